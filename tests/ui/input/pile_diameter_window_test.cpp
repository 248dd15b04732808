/*
 * Checks the window that takes pile diameter, material, self-weight, Eo option and tip treatment,
 * whose lists depend on the construction method in KUI. Tests set KUI and any stored values first,
 * then open the window, because opening decides which controls exist and also corrects the record.
 * Diameter lists differ in length and order between methods, so the stored diameter Kei decides
 * the item shown and the position W6 is brought into line with it. Later tests cover picks,
 * restoring, the radio buttons and the painted labels.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTextEdit>
#include <string>

#include "fakes.h"
#include "ui/input/pile_diameter_window.h"

namespace pilestab {
namespace {

using testing::PlacedAt;
using testing::WindowFixture;

// Sets no defaults, so each test chooses KUI itself before calling open().
struct PileDiameterWindow : WindowFixture {
    std::unique_ptr<VrinForm3> open() { return std::make_unique<VrinForm3>(record, services); }
};

std::string Item(QComboBox* combo, int i) { return combo->itemText(i).toStdString(); }

using testing::PaintedAt;

// The two prompts differ in the leading space and the closing full stop, so they are compared
// separately.
const std::string kSteelPrompt = " 選択して下さい。";
const std::string kOtherPrompt = "選択して下さい";

// Callers pass the diameter already padded and with one decimal, as in " 2000.0"; the other lists
// use plain whole numbers such as "1200".
std::string SteelItem(const char* diameter) { return std::string(" φ=") + diameter + "(mm)"; }
std::string OtherItem(const char* diameter) { return std::string(" φ=") + diameter + "(mm)"; }

TEST(PileDiameterWindowTest, ListsAndControlsFollowTheConstructionMethod) {
    struct Case {
        int KUI;
        int items;
        std::string prompt, first, last;
        bool grade, type, tipGroup;
    };
    // Methods 1 and 4 share the steel list of 30 diameters, 2 and 5 the PHC list of 12, and 3 has
    // its own list of 20; each count has the prompt added. Methods 4 and 5 also get the tip
    // treatment group.
    const Case cases[] = {
        {1, 31, kSteelPrompt, " φ=  318.5(mm)", SteelItem(" 2000.0"), true, false, false},
        {2, 13, kOtherPrompt, " φ=300(mm)", OtherItem("1200"), false, true, false},
        {3, 21, kOtherPrompt, " φ=300(mm)", " φ=2000(mm)", false, false, false},
        {4, 31, kSteelPrompt, " φ=  318.5(mm)", SteelItem(" 2000.0"), true, false, true},
        {5, 13, kOtherPrompt, " φ=300(mm)", OtherItem("1200"), false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.KUI);
        PileDiameterWindow f;
        f.record.KUI = c.KUI;
        auto w = f.open();
        auto* combo1 = w->findChild<QComboBox*>("combo1");
        ASSERT_TRUE(combo1);
        EXPECT_EQ(combo1->geometry(), QRect(100, 70, 130, 25));
        EXPECT_EQ(combo1->count(), c.items);
        EXPECT_EQ(Item(combo1, 0), c.prompt);
        EXPECT_EQ(Item(combo1, 1), c.first);
        // Reading the item at count - 1 ties the expected last diameter to the expected length.
        EXPECT_EQ(Item(combo1, c.items - 1), c.last);
        // A control the method does not use must be absent altogether, not just hidden, because
        // the lookup has to return null.
        EXPECT_EQ(w->findChild<QComboBox*>("combo5") != nullptr, c.grade);
        EXPECT_EQ(w->findChild<QComboBox*>("combo6") != nullptr, c.type);
        EXPECT_EQ(w->findChild<QGroupBox*>("gbox2") != nullptr, c.tipGroup);
        EXPECT_EQ(w->findChild<QTextEdit*>("text2") != nullptr, c.tipGroup);
        EXPECT_EQ(w->findChild<QComboBox*>("combo3")->geometry(), QRect(370, 70, 200, 25));
        EXPECT_TRUE(PlacedAt(w->findChild<QComboBox*>("combo4"), QRect(515, 250, 150, 25)));
        EXPECT_EQ(w->windowTitle().toStdString(), "構造計算　－4　");
        EXPECT_EQ(w->clientArea()->size(), QSize(790, 671));  // the drawing area: outer 800 x 700 less a fixed frame of 5 a side and the caption of 19
        // Equal minimum and maximum sizes mean the user cannot resize the window.
        EXPECT_EQ(w->minimumSize(), w->maximumSize());
    }
}

TEST(PileDiameterWindowTest, ListItemsOfGradeTypeSelfWeightAndEoOption) {
    PileDiameterWindow f;
    f.record.KUI = 1;
    auto steel = f.open();
    auto* combo5 = steel->findChild<QComboBox*>("combo5");
    EXPECT_EQ(combo5->geometry(), QRect(100, 250, 130, 25));
    EXPECT_EQ(Item(combo5, 0), "SKK(SS) 400");
    EXPECT_EQ(Item(combo5, 1), "SKK 490");
    auto* combo3 = steel->findChild<QComboBox*>("combo3");
    EXPECT_EQ(Item(combo3, 0), "杭の自重を考慮しない。");
    EXPECT_EQ(Item(combo3, 1), "杭の自重を考慮する。 ");
    auto* combo4 = steel->findChild<QComboBox*>("combo4");
    EXPECT_EQ(Item(combo4, 0), "Eo＝2,800Nを採用する。");
    EXPECT_EQ(Item(combo4, 1), "Eo＝2,800Nを採用しない。");

    // The method changes for the second window; the steel window is still open, but its lists have
    // been checked already.
    f.record.KUI = 2;
    auto phc = f.open();
    auto* combo6 = phc->findChild<QComboBox*>("combo6");
    EXPECT_EQ(combo6->geometry(), QRect(100, 250, 130, 25));
    ASSERT_EQ(combo6->count(), 4);
    EXPECT_EQ(Item(combo6, 0), "選択して下さい。");
    EXPECT_EQ(Item(combo6, 1), "　Ａ 種");
    EXPECT_EQ(Item(combo6, 2), "　Ｂ 種");
    EXPECT_EQ(Item(combo6, 3), "　Ｃ 種");
}

TEST(PileDiameterWindowTest, SteelDiameterPickStoresDiameterAndPosition) {
    PileDiameterWindow f;
    f.record.KUI = 1;
    auto w = f.open();
    auto* combo1 = w->findChild<QComboBox*>("combo1");
    EXPECT_EQ(Item(combo1, 8), " φ=  609.6(mm)");
    combo1->setCurrentIndex(8);
    EXPECT_EQ(f.messages.texts(), std::vector<std::string>{"杭　径"});
    EXPECT_DOUBLE_EQ(f.record.Kei, 609.6);
    // The position is stored next to the diameter: item 8 of the steel list is 609.6.
    EXPECT_EQ(f.record.W6, 8);

    combo1->setCurrentIndex(0);  // the prompt keeps the diameter but not its position
    EXPECT_DOUBLE_EQ(f.record.Kei, 609.6);
    // Kei and W6 now disagree on purpose. The next opening goes by the diameter and finds the
    // position again, as the restoring test below shows with 700.
    EXPECT_EQ(f.record.W6, 0);
}

// Every item stores the diameter it shows and its own position.
TEST(PileDiameterWindowTest, EveryPositionStoresTheDiameterItShows) {
    // These three methods cover the three different diameter lists.
    for (int KUI : {1, 2, 3}) {
        PileDiameterWindow f;
        f.record.KUI = KUI;
        auto w = f.open();
        auto* combo1 = w->findChild<QComboBox*>("combo1");
        // Starts at 1 because item 0 is the prompt and stands for no diameter.
        for (int p = 1; p < combo1->count(); ++p) {
            combo1->setCurrentIndex(p);
            const std::string text = Item(combo1, p);
            // Cuts the text after the equals sign; std::stod skips the padding spaces and stops at
            // "(mm)", so " φ=  318.5(mm)" gives 318.5.
            const double shown = std::stod(text.substr(text.find('=') + 1));
            // Compared exactly, so the stored value must be the same double that the item's text
            // parses to.
            EXPECT_EQ(f.record.Kei, shown) << text;
            EXPECT_EQ(f.record.W6, p) << text;
        }
    }
}

TEST(PileDiameterWindowTest, PhcTypeStoresTypeAndPrestress) {
    struct Case {
        int position, Kui;
        double Pls;
    };
    // Types 1, 2 and 3 bring prestress 4, 8 and 10. The last case picks type 2 and then the
    // prompt, and must still hold 2 and 8.
    for (const Case c : {Case{1, 1, 4.0}, Case{2, 2, 8.0}, Case{3, 3, 10.0}, Case{0, 2, 8.0}}) {
        PileDiameterWindow f;
        f.record.KUI = 5;
        auto w = f.open();
        auto* combo6 = w->findChild<QComboBox*>("combo6");
        if (c.position == 0) {  // the prompt after a type stores nothing
            combo6->setCurrentIndex(2);
            combo6->setCurrentIndex(0);
        } else {
            combo6->setCurrentIndex(c.position);
        }
        // Looks at the last message alone, since the prompt case makes two picks and the others
        // one.
        EXPECT_EQ(f.messages.texts().back(), "PHC杭の種別");
        EXPECT_EQ(f.record.Kui, c.Kui) << c.position;
        EXPECT_DOUBLE_EQ(f.record.Pls, c.Pls) << c.position;
    }
}

TEST(PileDiameterWindowTest, GradeSelfWeightAndEoOption) {
    PileDiameterWindow f;
    f.record.KUI = 4;
    // Values other than 1.0 are stored beforehand so that keeping them and resetting them can be
    // told apart.
    f.record.E0 = 3300;
    f.record.alpha = 4.0;
    auto w = f.open();
    // Item 1 is picked before item 0: the list opens on 0, and setting the same index again would
    // emit no signal and store nothing.
    w->findChild<QComboBox*>("combo5")->setCurrentIndex(1);
    EXPECT_EQ(f.record.SKK, 1);
    w->findChild<QComboBox*>("combo5")->setCurrentIndex(0);
    EXPECT_EQ(f.record.SKK, 0);
    w->findChild<QComboBox*>("combo3")->setCurrentIndex(1);
    EXPECT_EQ(f.record.W1, 1.0);

    auto* combo4 = w->findChild<QComboBox*>("combo4");
    combo4->setCurrentIndex(1);  // Eo will be entered: the kept values stay
    EXPECT_EQ(f.record.Z6, 1);
    EXPECT_EQ(f.record.E0, 3300);
    EXPECT_EQ(f.record.alpha, 4.0);
    combo4->setCurrentIndex(0);  // back to the 2800 N estimate
    EXPECT_EQ(f.record.Z6, 0);
    // Returning to the estimate overwrites both E0 and alpha with 1.0, so the entered 3300 and 4.0
    // are lost and picking item 1 again would not bring them back from here.
    EXPECT_EQ(f.record.E0, 1.0);
    EXPECT_EQ(f.record.alpha, 1.0);
    // Five picks, five messages in the same order; a pick that changes several fields still
    // reports once.
    EXPECT_EQ(f.messages.texts(),
              (std::vector<std::string>{"母材の記号", "母材の記号", "杭自重考慮", "地盤変形係数Eo", "地盤変形係数Eo"}));
}

// Every list opens on the item that shows the stored value, in any showing;
// a diameter the list of the current method does not offer is cleared, so
// the window asks for it again instead of keeping it unseen.
TEST(PileDiameterWindowTest, ListsOpenOnTheStoredValues) {
    // Stored values first, then the index each list must open on, then the diameter and PHC type
    // left in the record.
    struct Case {
        const char* what;
        int KUI, Mo;
        double Kei, W6, SKK, W1;
        int Z6, Kui;
        int combo1, combo5, combo6, combo3, combo4;  // -1: no such list
        double keptKei;
        int keptKui;
    };
    // The same diameter has different positions in different lists: 1500 is item 25 for steel and
    // item 15 for cast-in-place, 900 moves from 13 to 9. Going by W6 would therefore show another
    // pile, or none. A PHC type of 7 has no item and is cleared to 0 while the diameter 500 stays.
    const Case cases[] = {
        {"fresh record", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0},
        {"stored values restore without Mo", 1, 0, 609.6, 8, 1, 1, 1, 0, 8, 1, -1, 1, 1, 609.6, 0},
        {"no diameter, position ignored", 1, 1, 0, 8, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0},
        {"PHC type in a correction cycle", 2, 0, 500, 5, 0, 0, 0, 2, 5, -1, 2, 0, 0, 500, 2},
        {"PHC type on a re-show", 2, 1, 500, 5, 0, 0, 0, 2, 5, -1, 2, 0, 0, 500, 2},
        {"PHC type no item shows", 5, 1, 500, 5, 0, 0, 0, 7, 5, -1, 0, 0, 0, 500, 0},
        {"prompt picked last: the kept diameter", 3, 1, 700, 0, 0, 0, 0, 0, 7, -1, -1, 0, 0, 700, 0},
        // Changed from a steel pipe method: the stored diameter counts, not its position.
        {"steel pipe 1117.6 for cast-in-place", 3, 1, 1117.6, 18, 0, 0, 0, 0, 0, -1, -1, 0, 0, 0, 0},
        {"steel pipe 406.4 for cast-in-place", 3, 0, 406.4, 4, 0, 0, 0, 0, 0, -1, -1, 0, 0, 0, 0},
        {"steel pipe 1500.0 is a concrete diameter too", 3, 1, 1500.0, 25, 0, 0, 0, 0, 15, -1, -1, 0, 0, 1500, 0},
        {"steel pipe 600.0 for PHC", 5, 0, 600.0, 7, 0, 0, 0, 1, 6, -1, 1, 0, 0, 600, 1},
        // Changed to a steel pipe method: φ350 is no steel pipe, though its position holds 355.6.
        {"concrete 350 for a steel pipe", 1, 0, 350, 2, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0},
        {"PHC list is shorter", 5, 1, 900.0, 13, 0, 0, 0, 1, 9, -1, 1, 0, 0, 900, 1},
        // Changed from cast-in-place, where φ1200 was the 12th item, to a steel pipe, where it is the 19th.
        {"cast-in-place 1200 for a mid-bore steel pipe", 4, 0, 1200.0, 12, 0, 0, 0, 0, 19, 0, -1, 0, 0, 1200, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PileDiameterWindow f;
        f.record.KUI = c.KUI;
        f.record.Mo = c.Mo;
        f.record.Kei = c.Kei;
        f.record.W6 = c.W6;
        f.record.SKK = c.SKK;
        f.record.W1 = c.W1;
        f.record.Z6 = c.Z6;
        f.record.Kui = c.Kui;
        auto w = f.open();
        // A list that does not exist yields -1, so one table can serve all methods without
        // separate checks for missing controls.
        auto index = [&](const char* name) {
            auto* combo = w->findChild<QComboBox*>(name);
            return combo ? combo->currentIndex() : -1;
        };
        EXPECT_EQ(index("combo1"), c.combo1);
        EXPECT_EQ(index("combo5"), c.combo5);
        EXPECT_EQ(index("combo6"), c.combo6);
        EXPECT_EQ(index("combo3"), c.combo3);
        EXPECT_EQ(index("combo4"), c.combo4);
        // Restoring and clearing are both silent; messages belong to picks.
        EXPECT_TRUE(f.messages.shown.empty());
        EXPECT_EQ(f.record.Kei, c.keptKei);
        // The type must be corrected independently of the diameter.
        EXPECT_EQ(f.record.Kui, c.keptKui);
        // The stored position is that of the item shown, never one of another list.
        EXPECT_EQ(f.record.W6, c.combo1);
    }
}

// The section table has PHC piles up to 1200 mm only: a larger diameter kept
// from a cast-in-place cycle must be picked again before page (3).
TEST(PileDiameterWindowTest, PhcPileNeedsADiameterWithASection) {
    // Two diameters above the PHC range and one inside it that belongs to the steel list, so a
    // plain upper limit would not be enough.
    for (double kept : {1300.0, 2000.0, 609.6}) {
        PileDiameterWindow f;
        f.record.KUI = 2;
        f.record.Mo = 1;
        f.record.Kei = kept;
        // Position 8 exists in the PHC list, where it is 800; it must not rescue a diameter the
        // list lacks.
        f.record.W6 = 8;
        f.record.Kui = 1;
        auto w = f.open();
        EXPECT_EQ(f.record.Kei, 0) << kept;
        EXPECT_EQ(w->findChild<QComboBox*>("combo1")->currentIndex(), 0);
        // The label carries the ◎ mark again because the cleared diameter counts as not yet
        // entered.
        EXPECT_EQ(PaintedAt(*w, 100, 50), "◎ 杭   径 ");
    }
    PileDiameterWindow f;
    f.record.KUI = 5;
    // The largest PHC diameter is the boundary that must survive opening.
    f.record.Kei = 1200;
    f.record.W6 = 12;
    auto w = f.open();
    EXPECT_EQ(f.record.Kei, 1200);
    EXPECT_EQ(w->findChild<QComboBox*>("combo1")->currentText().toStdString(), OtherItem("1200"));
}

TEST(PileDiameterWindowTest, TipTreatmentCountsOnlyWhenClickedInThisShowing) {
    PileDiameterWindow f;
    f.record.KUI = 5;
    // A stored choice of 2 must check the second button, since Sen counts from 1 and the button
    // index from 0.
    f.record.Sen = 2;
    auto w = f.open();
    auto* gbox2 = w->findChild<QGroupBox*>("gbox2");
    EXPECT_EQ(gbox2->geometry(), QRect(15, 400, 200, 100));
    // No ◎ in the title here because a choice is already stored; the fresh record at the end of
    // this test gets the marked title.
    EXPECT_EQ(gbox2->title().toStdString(), "中堀工法杭先端の処理");
    const char* names[] = {"rb7", "rb8", "rb9"};
    const std::string texts[] = {"最終打撃方式", "コンクリート打設方式", "セメントミルク噴出攪拌方式"};
    for (int i = 0; i < 3; ++i) {
        auto* button = w->findChild<QRadioButton*>(names[i]);
        EXPECT_EQ(button->geometry(), QRect(10, 15 + 25 * i, 180, 20));
        EXPECT_EQ(button->text().toStdString(), texts[i]);
        EXPECT_EQ(button->isChecked(), i == 1);
    }
    // Checking the stored button on opening changes neither Sen nor the confirmation text, which
    // stays empty until a click.
    EXPECT_EQ(f.record.Sen, 2);
    auto* text2 = w->findChild<QTextEdit*>("text2");
    EXPECT_EQ(text2->geometry(), QRect(15, 510, 200, 20));
    EXPECT_TRUE(text2->toPlainText().isEmpty());

    const std::string confirmations[] = {"　「最終打撃方式」を選択。", "　「ｺﾝｸﾘｰﾄ打設方式」を選択。", "　「ｾﾒﾝﾄﾐﾙｸ噴出攪拌方式」を選択。"};
    // The button that is already checked comes last, so each click in this order really changes
    // the selection.
    for (int i : {2, 0, 1}) {
        w->findChild<QRadioButton*>(names[i])->click();
        EXPECT_EQ(f.record.Sen, i + 1);
        EXPECT_EQ(text2->toPlainText().toStdString(), confirmations[i]);
    }
    // Tip treatment is confirmed in the text field, unlike the lists, which report through
    // messages.
    EXPECT_TRUE(f.messages.shown.empty());

    PileDiameterWindow fresh;
    fresh.record.KUI = 4;
    auto w2 = fresh.open();
    EXPECT_EQ(w2->findChild<QGroupBox*>("gbox2")->title().toStdString(), "◎ 中堀工法杭先端の処理");
}

TEST(PileDiameterWindowTest, PaintedLabelsAndTheirConditions) {
    struct Case {
        int KUI, n5;
        double Kei;
        int Kui;
        std::string diameter, material, note;
    };
    // The diameter mark follows Kei being 0, the PHC mark follows Kui being 0, and the note at the
    // bottom follows n5. The diameters given must be in the list of their method, as 300 is for
    // PHC; otherwise opening would clear them and the mark would return.
    const Case cases[] = {
        {1, 1, 0, 0, "◎ 杭   径 ", "鋼管母材の記号 ", "❋ ◎印の所は必ず選択してください。"},
        {4, 2, 609.6, 0, " 杭   径 ", "鋼管母材の記号 ", "❋ 数値等の変更のみ再選択入力してください(なければそのまま）。"},
        {2, 1, 300, 0, " 杭   径 ", "◎PHC杭の種別。", "❋ ◎印の所は必ず選択してください。"},
        {5, 1, 300, 3, " 杭   径 ", "PHC杭の種別。", "❋ ◎印の所は必ず選択してください。"},
        {3, 2, 0, 0, "◎ 杭   径 ", "", "❋ 数値等の変更のみ再選択入力してください(なければそのまま）。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.KUI);
        PileDiameterWindow f;
        f.record.KUI = c.KUI;
        f.record.n5 = c.n5;
        f.record.Kei = c.Kei;
        f.record.Kui = c.Kui;
        auto w = f.open();
        RecordingCanvas canvas;
        w->Form_Paint(canvas);
        EXPECT_EQ(PaintedAt(*w, 280, 20), "設計条件入力 - 2");
        EXPECT_EQ(PaintedAt(*w, 100, 50), c.diameter);
        // For method 3 nothing is painted here, and the expected text is empty.
        EXPECT_EQ(PaintedAt(*w, 100, 230), c.material);
        EXPECT_EQ(PaintedAt(*w, 360, 50), " 杭の自重を考慮する。");
        EXPECT_EQ(PaintedAt(*w, 360, 230), " 地盤の変形係数を　Eo ＝ 2800N で 推定する。");
        EXPECT_EQ(PaintedAt(*w, 100, 580), "❋ 右上の☒をクッリクして次に進んで下さい");
        EXPECT_EQ(PaintedAt(*w, 100, 560), c.note);
        // Six texts are common to all methods and the material label makes seven, so a surplus
        // text is noticed even at a position not checked above.
        EXPECT_EQ(canvas.texts().size(), c.material.empty() ? 6u : 7u);
        for (const auto& op : canvas.texts()) {
            EXPECT_EQ(op.font.family, "MS 明朝") << op.text;
            EXPECT_EQ(op.font.size, 4) << op.text;
        }
    }
}

}  // namespace
}  // namespace pilestab
