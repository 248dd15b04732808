/*
 * Opens VrinForm on a design record and drives it through child widgets looked up by object name.
 * Record fields are set before the window opens, because its opening selections come from them and
 * values that no list item shows are cleared. Choices made in the widgets are then checked in the
 * same record, in the recorded messages or in the text box. Form_Paint is called directly on a
 * recording canvas, so drawn texts are checked by position instead of by pixels.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTextEdit>
#include <QApplication>

#include "fakes.h"
#include "ui/input/pile_length_window.h"

namespace pilestab {
namespace {

using testing::Left;
using testing::WindowFixture;

// The form writes to the fixture's own record, so the fixture has to outlive the window. Declaring
// it before the window gives that order, since locals are destroyed in reverse.
struct PileLengthWindow : WindowFixture {
    std::unique_ptr<VrinForm> open() { return std::make_unique<VrinForm>(record, services); }
};

TEST(PileLengthWindowTest, FirstShowingStartsFromThePromptAndMarksRequiredValues) {
    PileLengthWindow f;
    f.record.n5 = 1;
    f.record.h7 = 1;
    auto w = f.open();
    auto* combo2 = w->findChild<QComboBox*>("combo2");
    auto* combo3 = w->findChild<QComboBox*>("combo3");
    ASSERT_TRUE(combo2 && combo3);
    // One prompt item plus the lengths 1 to 50, so the index equals the length in metres: index 12
    // reads 12.0.
    EXPECT_EQ(combo2->count(), 51);
    EXPECT_EQ(combo2->currentIndex(), 0);
    EXPECT_EQ(combo2->itemText(1).toStdString(), "  H1= 1.0(ｍ)");
    EXPECT_EQ(combo2->itemText(12).toStdString(), "  H1=12.0(ｍ)");
    EXPECT_EQ(combo2->itemText(50).toStdString(), "  H1=50.0(ｍ)");
    // This list has no prompt item: index 0 is the real value 0.0 and each step adds 0.1, up to
    // 1.4 at index 14.
    EXPECT_EQ(combo3->count(), 15);
    EXPECT_EQ(combo3->itemText(0).toStdString(), "  H2 ＝  0.0 (ｍ)");
    EXPECT_EQ(combo3->itemText(14).toStdString(), "  H2 ＝  1.4 (ｍ)");
    EXPECT_EQ(w->findChild<QGroupBox*>("gbox1")->title().toStdString(), "◎ 工法の種類");
    for (const char* name : {"rb1", "rb2", "rb3", "rb4", "rb5"})
        EXPECT_FALSE(w->findChild<QRadioButton*>(name)->isChecked()) << name;
    // Setting the opening positions must not raise the confirmation that a choice in the lists
    // raises.
    EXPECT_TRUE(f.messages.shown.empty());

    RecordingCanvas canvas;
    w->Form_Paint(canvas);
    EXPECT_TRUE(canvas.at(350, 50).has_value());
    EXPECT_EQ(canvas.at(350, 50)->text, "◎ 杭長   H1=  (m)");
}

TEST(PileLengthWindowTest, TitleSizeControlsAndFontsStandWhereTheLayoutPutsThem) {
    PileLengthWindow f;
    f.record.n5 = 1;
    auto w = f.open();
    EXPECT_EQ(w->windowTitle().toStdString(), "構造計算ー3");
    EXPECT_EQ(w->clientArea()->size(), QSize(790, 571));  // the drawing area: outer 800 x 600 less a fixed frame of 5 a side and the caption of 19
    // Equal minimum and maximum sizes keep the user from resizing the window, which the fixed
    // coordinates below depend on.
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_EQ(w->findChild<QGroupBox*>("gbox1")->geometry(), QRect(20, 60, 150, 150));
    EXPECT_EQ(w->findChild<QComboBox*>("combo2")->geometry(), QRect(350, 70, 130, 25));
    EXPECT_EQ(w->findChild<QComboBox*>("combo3")->geometry(), QRect(500, 70, 130, 25));
    auto* text1 = w->findChild<QTextEdit*>("text1");
    EXPECT_EQ(text1->geometry(), QRect(20, 220, 150, 20));
    EXPECT_TRUE(text1->toPlainText().isEmpty());
    const char* buttons[] = {"rb1", "rb2", "rb3", "rb4", "rb5"};
    const std::string texts[] = {"打込み鋼管杭", "打ち込みPHC杭", "場所打ち杭", "中堀鋼管杭", "中堀PHC杭"};
    for (int i = 0; i < 5; ++i) {
        auto* button = w->findChild<QRadioButton*>(buttons[i]);
        EXPECT_EQ(button->pos(), QPoint(10, 15 + 25 * i)) << buttons[i];
        EXPECT_EQ(button->text().toStdString(), texts[i]);
    }

    RecordingCanvas canvas;
    w->Form_Paint(canvas);
    EXPECT_EQ(Left(canvas, 300, 20), "設計条件入力 - 1");
    EXPECT_EQ(Left(canvas, 60, 515), "❋ 右上の☒をクッリクして次に進んで下さい");
    EXPECT_EQ(Left(canvas, 500, 50), " 杭突出長 H2= (m)");
    for (const auto& op : canvas.texts()) {
        EXPECT_EQ(op.font.family, "MS 明朝") << op.text;
        EXPECT_EQ(op.font.size, 4) << op.text;
    }
}

TEST(PileLengthWindowTest, CorrectionCycleRestoresTheListsAndKeepsTheMethod) {
    PileLengthWindow f;
    f.record.Mo = 1;
    f.record.n5 = 2;
    f.record.h7 = 1;
    f.record.KUI = 2;
    f.record.H1 = 20;
    f.record.H2 = 0.5;
    auto w = f.open();
    EXPECT_TRUE(w->findChild<QRadioButton*>("rb2")->isChecked());
    EXPECT_EQ(w->findChild<QComboBox*>("combo2")->currentText().toStdString(), "  H1=20.0(ｍ)");
    EXPECT_EQ(w->findChild<QComboBox*>("combo3")->currentText().toStdString(), "  H2 ＝  0.5 (ｍ)");
    EXPECT_EQ(w->findChild<QGroupBox*>("gbox1")->title().toStdString(), " 工法の種類");
    EXPECT_EQ(f.record.KUI, 2);  // kept: closing without a click goes on
    EXPECT_TRUE(f.messages.shown.empty());
    // Opening only reads values that the lists can show; it must not round or rewrite them.
    EXPECT_EQ(f.record.H1, 20);
    EXPECT_DOUBLE_EQ(f.record.H2, 0.5);

    RecordingCanvas canvas;
    w->Form_Paint(canvas);
    EXPECT_EQ(canvas.at(60, 480)->text, "❋ 数値等の変更のみ再選択入力してください(なければそのまま）。");

    // A click on the button already shown checked is the choice of this showing.
    w->findChild<QRadioButton*>("rb2")->click();
    EXPECT_EQ(f.record.KUI, 2);
    // The button was already checked, so Qt emits clicked but not toggled, and the text appears
    // only if the form reacts to clicked. The message also has its own wording, which differs from
    // the button's label by one character.
    EXPECT_EQ(w->findChild<QTextEdit*>("text1")->toPlainText().toStdString(), "   「打込みPHC杭」を選択。");
}

// The lists open on the stored values in any showing; a value no item shows
// is cleared, so the window asks for the pile length again.
TEST(PileLengthWindowTest, ListsShowTheStoredValuesOrClearThem) {
    struct Case {
        double H1, H2;
        int shownH1, shownH2;
        double keptH1, keptH2;
    };
    // The rows take the last items, the first ones above zero, values between two items (12.5 and
    // 0.75), values one step past the end, and negative ones. Index 0 of the second list also
    // stands for a real 0.0, so only the kept value proves that H2 was cleared.
    const Case cases[] = {
        {50, 1.4, 50, 14, 50, 1.4},
        {1, 0.1, 1, 1, 1, 0.1},
        {12.5, 0.75, 0, 0, 0, 0},
        {51, 1.5, 0, 0, 0, 0},
        {-3, -0.1, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.H1 << " " << c.H2);
        PileLengthWindow f;
        f.record.n5 = 2;
        f.record.H1 = c.H1;
        f.record.H2 = c.H2;
        auto w = f.open();
        EXPECT_EQ(w->findChild<QComboBox*>("combo2")->currentIndex(), c.shownH1);
        EXPECT_EQ(w->findChild<QComboBox*>("combo3")->currentIndex(), c.shownH2);
        EXPECT_EQ(f.record.H1, c.keptH1);
        EXPECT_DOUBLE_EQ(f.record.H2, c.keptH2);
        RecordingCanvas canvas;
        w->Form_Paint(canvas);
        // The mark follows the value left after opening: 12.5 is cleared to 0 and gets the mark,
        // while 50 is kept and does not.
        EXPECT_EQ(canvas.at(350, 50)->text, c.keptH1 == 0 ? "◎ 杭長   H1=  (m)" : " 杭長   H1=  (m)");
        EXPECT_TRUE(f.messages.shown.empty());
    }
}

TEST(PileLengthWindowTest, EveryProjectionPositionRoundTripsThroughTheRecord) {
    for (int position = 0; position < 15; ++position) {
        PileLengthWindow f;
        f.record.Mo = 1;
        {
            // The inner scope destroys the first window, so only the record can carry the position
            // over. Tenths have no exact binary form (3 * 0.1 is not equal to 0.3 in double), so
            // finding the item again needs rounding or a tolerance.
            auto w = f.open();
            w->findChild<QComboBox*>("combo3")->setCurrentIndex(position);
        }
        auto again = f.open();
        EXPECT_EQ(again->findChild<QComboBox*>("combo3")->currentIndex(), position);
    }
}

// Arrow steps through the closed list confirm and store once, on Enter.
TEST(PileLengthWindowTest, ArrowStepsConfirmAndStoreOnEnter) {
    PileLengthWindow f;
    auto w = f.open();
    auto* combo2 = w->findChild<QComboBox*>("combo2");
    for (int i = 0; i < 3; ++i) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(combo2, &down);
    }
    // Three steps have moved the selection from 0 to 3, yet nothing is confirmed until Enter;
    // otherwise the user would answer a message for each step.
    EXPECT_TRUE(f.messages.shown.empty());
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(combo2, &enter);
    EXPECT_EQ(f.messages.texts(), std::vector<std::string>(1, "杭長 H1 (m)"));
    EXPECT_EQ(f.record.H1, 3);

    // With no arrow steps pending, a change of index is confirmed and stored at once: position 7
    // gives 0.7.
    w->findChild<QComboBox*>("combo3")->setCurrentIndex(7);
    EXPECT_EQ(f.messages.texts().back(), "突出長 H2　 (m)");
    EXPECT_DOUBLE_EQ(f.record.H2, 0.7);

    combo2->setCurrentIndex(0);  // the prompt item takes the length back
    EXPECT_EQ(f.record.H1, 0);
    RecordingCanvas canvas;
    w->Form_Paint(canvas);
    EXPECT_EQ(Left(canvas, 350, 50), "◎ 杭長   H1=  (m)");
}

TEST(PileLengthWindowTest, RadioButtonsConfirmInTheTextBoxAndStoreTheMethod) {
    PileLengthWindow f;
    auto w = f.open();
    w->findChild<QRadioButton*>("rb3")->click();
    EXPECT_EQ(w->findChild<QTextEdit*>("text1")->toPlainText().toStdString(), "   「場所打ち杭」を選択。");
    EXPECT_EQ(f.record.KUI, 3);
    w->findChild<QRadioButton*>("rb1")->click();
    EXPECT_EQ(f.record.KUI, 1);
    EXPECT_TRUE(f.messages.shown.empty());
}

TEST(PileLengthWindowTest, EscapeDoesNotCloseTheWindow) {
    PileLengthWindow f;
    auto w = f.open();
    // The window has to be shown first, or the visibility check below would fail whatever Escape
    // does.
    w->show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &escape);
    EXPECT_TRUE(w->isVisible());
    // A rejected QDialog also has the result 0, so the visibility check is the one that tells an
    // ignored Escape from a closed window.
    EXPECT_EQ(w->result(), 0);
}

}  // namespace
}  // namespace pilestab
