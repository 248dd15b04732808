// What every input window owes its user, checked on all of them: lists
// that show their items whole and do not collide, a confirmation box that
// cannot be typed into, a wheel that changes nothing by passing over a list,
// and required marks that go the moment their value is stored.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextEdit>
#include <QWheelEvent>
#include <functional>
#include <algorithm>
#include <memory>

#include "fakes.h"
#include "ui/input/input_window.h"
#include "ui/report/report_window.h"
#include "ui/window_frame.h"
#include "ui/window_registry.h"

namespace pilestab {
namespace {

using testing::WindowFixture;

struct Showing {
    const char* what;
    WindowId id;
    std::function<void(DesignRecord&)> setup;
};

const std::vector<Showing>& Showings() {
    static const std::vector<Showing> showings = {
        {"pile length", WindowId::VrinForm, [](DesignRecord&) {}},
        {"diameter of a mid-bore steel pipe", WindowId::VrinForm3, [](DesignRecord& r) { r.KUI = 4; }},
        {"diameter of a mid-bore PHC pile", WindowId::VrinForm3, [](DesignRecord& r) { r.KUI = 5; }},
        {"diameter of a cast-in-place pile", WindowId::VrinForm3, [](DesignRecord& r) { r.KUI = 3; }},
        {"tip of a steel pipe, Eo entered", WindowId::VrinForm5,
         [](DesignRecord& r) {
             r.KUI = 1;
             r.Z6 = 1;
             r.Kei = 600;
         }},
        {"normal loads", WindowId::VrinForm4, [](DesignRecord&) {}},
        {"seismic loads", WindowId::VrinForm4, [](DesignRecord& r) { r.HAN1 = 1; }},
        {"first soil layer", WindowId::VrinForm6, [](DesignRecord& r) { r.W1 = 1; }},
        {"later soil layer", WindowId::VrinForm6,
         [](DesignRecord& r) {
             r.W1 = 1;
             r.count = 2;
             r.B1[2] = 10;
         }},
        {"pile arrangement", WindowId::VrinForm11, [](DesignRecord&) {}},
        {"pile coordinates", WindowId::VrinForm12,
         [](DesignRecord& r) {
             r.XN = 4;
             r.n = 1;
         }},
        {"correction prompt", WindowId::VrinForm20, [](DesignRecord&) {}},
    };
    return showings;
}

struct OpenWindow : WindowFixture {
    explicit OpenWindow(const Showing& s) {
        record.n5 = 1;
        record.h7 = 1;
        s.setup(record);
        window.reset(CreateWindow(s.id, record, services));
    }
    std::string paintedAt(double x, double y) {
        RecordingCanvas canvas;
        if (auto* input = dynamic_cast<InputWindow*>(window.get())) input->Form_Paint(canvas);
        if (auto* page = dynamic_cast<ReportWindow*>(window.get())) page->Form_Paint(canvas);
        const auto op = canvas.at(x, y);
        return op ? op->text : "<nothing>";
    }
    // The widget the window's texts are painted on.
    QWidget* canvasWidget() {
        if (auto* page = dynamic_cast<ReportWindow*>(window.get())) return page->clientArea();
        if (auto* input = dynamic_cast<InputWindow*>(window.get())) return input->clientArea();
        return window.get();
    }
    std::unique_ptr<QDialog> window;
};

// Room the style leaves for the text of a closed list, as QComboBox paints it.
int TextRoom(QComboBox* combo) {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = false;
    option.frame = combo->hasFrame();
    return combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width() - 2;
}

TEST(InputWindowTest, EveryListShowsItsItemsWholeAndNoControlsCollide) {
    for (const Showing& s : Showings()) {
        SCOPED_TRACE(s.what);
        OpenWindow f(s);
        ASSERT_TRUE(f.window);
        f.window->show();
        QWidget* area = f.canvasWidget();
        std::vector<std::pair<std::string, QRect>> controls;
        for (QWidget* control : area->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!qobject_cast<QComboBox*>(control) && !qobject_cast<QGroupBox*>(control) &&
                !qobject_cast<QTextEdit*>(control))
                continue;
            controls.push_back({control->objectName().toStdString(), control->geometry()});
            EXPECT_TRUE(area->rect().contains(control->geometry())) << control->objectName().toStdString();
        }
        for (std::size_t i = 0; i < controls.size(); ++i)
            for (std::size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(controls[i].second.intersects(controls[j].second))
                    << controls[i].first << " and " << controls[j].first;

        for (QComboBox* combo : area->findChildren<QComboBox*>()) {
            const std::string name = combo->objectName().toStdString();
            for (int i = 0; i < combo->count(); ++i)
                EXPECT_LE(combo->fontMetrics().horizontalAdvance(combo->itemText(i)), TextRoom(combo))
                    << name << " closed on \"" << combo->itemText(i).toStdString() << '"';
            combo->showPopup();
            QAbstractItemView* view = combo->view();
            // An opened list draws its items some pixels in from both sides; 12 each
            // is more than the styles of Qt take.
            int widest = 0;
            for (int i = 0; i < combo->count(); ++i)
                widest = std::max(widest, combo->fontMetrics().horizontalAdvance(combo->itemText(i)));
            EXPECT_GE(view->viewport()->width(), widest + 24) << name << " opened";
            combo->hidePopup();
        }
        EXPECT_TRUE(f.messages.shown.empty());
    }
}

TEST(InputWindowTest, ConfirmationBoxesCannotBeTypedInto) {
    for (const Showing& s : Showings()) {
        OpenWindow f(s);
        for (QTextEdit* box : f.window->findChildren<QTextEdit*>()) {
            EXPECT_TRUE(box->isReadOnly()) << s.what;
            box->setFocus();
            QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            QApplication::sendEvent(box, &key);
            EXPECT_TRUE(box->toPlainText().isEmpty()) << s.what;
        }
    }
    OpenWindow method(Showings()[0]);
    method.window->findChild<QRadioButton*>("rb3")->click();  // the program writes there still
    EXPECT_EQ(method.window->findChild<QTextEdit*>("text1")->toPlainText().toStdString(), "   「場所打ち杭」を選択。");
}

// One notch of the wheel, turned towards the user.
void Wheel(QWidget* target) {
    QWheelEvent event(QPointF(10, 10), target->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

// Scrolling over a window must not pick a pile length on its way; a list
// that has the focus turns as usual.
TEST(InputWindowTest, TheWheelTurnsAListOnlyWhenItHasTheFocus) {
    OpenWindow f(Showings()[0]);
    f.window->show();
    QApplication::setActiveWindow(f.window.get());
    auto* lengths = f.window->findChild<QComboBox*>("combo2");
    auto* projections = f.window->findChild<QComboBox*>("combo3");
    projections->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(projections->hasFocus()) << "the offscreen window took no focus";

    Wheel(lengths);
    EXPECT_EQ(lengths->currentIndex(), 0);
    EXPECT_FALSE(lengths->hasFocus());
    EXPECT_EQ(f.record.H1, 0);
    EXPECT_TRUE(f.messages.shown.empty());

    Wheel(projections);
    Wheel(projections);
    EXPECT_EQ(projections->currentIndex(), 2);
    EXPECT_DOUBLE_EQ(f.record.H2, 0.2);
    EXPECT_EQ(f.messages.texts(), (std::vector<std::string>{"突出長 H2　 (m)", "突出長 H2　 (m)"}));
}

void Key(QWidget* target, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

// Twenty steps down a closed list to a 20 m pile show no message box on the
// way: the value counts, with its one message, once the pick is made.
TEST(InputWindowTest, SteppingAClosedListConfirmsOnceWhenThePickIsMade) {
    struct Case {
        const char* how;
        std::function<void(QDialog&, QComboBox& lengths)> pick;
    };
    const Case cases[] = {
        {"Enter", [](QDialog&, QComboBox& lengths) { Key(&lengths, Qt::Key_Return); }},
        {"the focus leaving the list",
         [](QDialog& w, QComboBox&) {
             w.findChild<QComboBox*>("combo3")->setFocus();
             QApplication::processEvents();
         }},
        {"the window closing", [](QDialog& w, QComboBox&) { w.close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        OpenWindow f(Showings()[0]);
        f.window->show();
        QApplication::setActiveWindow(f.window.get());
        auto* lengths = f.window->findChild<QComboBox*>("combo2");
        lengths->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(lengths->hasFocus()) << "the offscreen window took no focus";
        for (int step = 0; step < 21; ++step) Key(lengths, Qt::Key_Down);
        Key(lengths, Qt::Key_Up);
        EXPECT_EQ(lengths->currentIndex(), 20);
        EXPECT_TRUE(f.messages.shown.empty());
        EXPECT_EQ(f.record.H1, 0);
        c.pick(*f.window, *lengths);
        EXPECT_EQ(f.messages.texts(), std::vector<std::string>{"杭長 H1 (m)"});
        EXPECT_EQ(f.record.H1, 20);
    }
}

// Stepping away and back to the value already counted is no pick; a pick
// made by a program (as the sheet makes its picks) counts at once.
TEST(InputWindowTest, SteppingBackIsNoPickAndAProgramsPickCountsAtOnce) {
    OpenWindow f(Showings()[0]);
    f.window->show();
    QApplication::setActiveWindow(f.window.get());
    auto* lengths = f.window->findChild<QComboBox*>("combo2");
    lengths->setCurrentIndex(12);
    EXPECT_EQ(f.messages.texts(), std::vector<std::string>{"杭長 H1 (m)"});
    EXPECT_EQ(f.record.H1, 12);
    lengths->setFocus();
    QApplication::processEvents();
    Key(lengths, Qt::Key_Down);
    Key(lengths, Qt::Key_Up);
    Key(lengths, Qt::Key_Return);
    f.window->close();
    EXPECT_EQ(f.messages.shown.size(), 1u);
    EXPECT_EQ(f.record.H1, 12);
}

// Every input window fits the screen it opens on, its frame included; its
// drawing area keeps the window's own size and scrolls where the screen is
// smaller.
TEST(InputWindowTest, EveryWindowFitsTheScreen) {
    const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size();
    bool scrolls = false;
    for (const Showing& s : Showings()) {
        SCOPED_TRACE(s.what);
        OpenWindow f(s);
        auto* input = dynamic_cast<InputWindow*>(f.window.get());
        if (input == nullptr) continue;
        f.window->show();
        QApplication::processEvents();
        EXPECT_LE(f.window->width() + 2 * kFixed3DBorder, room.width());
        EXPECT_LE(f.window->height() + 2 * kFixed3DBorder + kCaptionHeight, room.height());
        EXPECT_EQ(f.window->minimumSize(), f.window->maximumSize());
        auto* scroll = f.window->findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        EXPECT_EQ(scroll->widget(), input->clientArea());
        const QSize area = input->clientArea()->size();
        if (area.width() > f.window->width() || area.height() > f.window->height()) {
            scrolls = true;
            // Scrolled to its end, the area shows its lower right corner.
            scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->maximum());
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            const QPoint corner = input->clientArea()->mapTo(scroll->viewport(), QPoint(area.width(), area.height()));
            EXPECT_LE(corner.x(), scroll->viewport()->width());
            EXPECT_LE(corner.y(), scroll->viewport()->height());
        }
    }
    // The offscreen screen is narrower than the load window.
    EXPECT_TRUE(scrolls);
}

// Collects what a widget is asked to paint again.
class PaintedRegion : public QObject {
public:
    explicit PaintedRegion(QWidget* w) : QObject(w) { w->installEventFilter(this); }
    QRegion region;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

TEST(InputWindowTest, ARequiredMarkGoesAsSoonAsItsValueIsStored) {
    struct Case {
        const char* what;
        int showing;  // of Showings()
        double x, y;  // painted label; x < 0: the title of the group box named `control`
        const char* control;
        int pick;  // position to pick, or the 1-based button of the group
        std::string marked, unmarked;
    };
    const Case cases[] = {
        {"pile length", 0, 350, 50, "combo2", 12, "◎ 杭長   H1=  (m)", " 杭長   H1=  (m)"},
        {"construction method", 0, -1, 0, "gbox1", 2, "◎ 工法の種類", " 工法の種類"},
        {"diameter", 2, 100, 50, "combo1", 3, "◎ 杭   径 ", " 杭   径 "},
        {"PHC type", 2, 100, 230, "combo6", 2, "◎PHC杭の種別。", "PHC杭の種別。"},
        {"tip treatment", 2, -1, 0, "gbox2", 2, "◎ 中堀工法杭先端の処理", "中堀工法杭先端の処理"},
        {"tip N-value", 4, 100, 50, "combo1", 21, "◎ 杭先端設計Ｎ値", "杭先端設計Ｎ値"},
        {"embedment", 4, 350, 50, "combo2", 5, "◎ 杭先端の支持層への換算根入れ長(m)", "杭先端の支持層への換算根入れ長(m)"},
        {"wall thickness", 4, 100, 250, "combo6", 1, "◎ 鋼管の厚さ(mm)", "鋼管の厚さ(mm)"},
        {"Eo", 4, 90, 480, "combo4", 30, "◎ 変 形 係 数　Eo", "  変 形 係 数　Eo"},
        {"alpha", 4, 280, 480, "combo5", 2, "◎　α　 の　値 ", "　　α　 の　値 "},
        {"normal vertical force", 5, 120, 110, "combo8", 5, "◎ 鉛 直 力 Vo(KN)", " 鉛 直 力 Vo(KN)"},
        {"seismic horizontal force", 6, 420, 110, "combo15", 1, "◎ 水平力 Ho(KN)", "水平力 Ho(KN)"},
        {"seismic moment", 6, 720, 110, "combo23", 1, "◎ モーメントMo(KN・m)", "モーメントMo(KN・m)"},
        {"number of layers", 7, 330, 80, "combo5", 2, "◎ 地層数", "地層数"},
        {"lower depth", 7, 240, 200, "combo2", 5, " ◎～深度 ", "～深度 "},
        {"soil type", 7, 420, 200, "combo3", 1, "◎ 土 質 ", "土 質 "},
        {"number of columns", 9, 650, 100, "combo2", 3, "◎ 杭配置列の数", "杭配置列の数"},
        {"X coordinate", 10, 220, 130, "combo3", 2, "◎ X座標 (m)", " X座標 (m)"},
        {"pile count", 10, 440, 130, "combo7", 3, "◎杭の本数", "杭の本数"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenWindow f(Showings()[c.showing]);
        f.window->show();
        QApplication::processEvents();
        auto label = [&] {
            if (c.x >= 0) return f.paintedAt(c.x, c.y);
            return f.window->findChild<QGroupBox*>(c.control)->title().toStdString();
        };
        EXPECT_EQ(label(), c.marked);
        auto* painted = new PaintedRegion(f.canvasWidget());
        if (c.x >= 0) {
            f.window->findChild<QComboBox*>(c.control)->setCurrentIndex(c.pick);
        } else {
            auto* group = f.window->findChild<QGroupBox*>(c.control);
            group->findChildren<QRadioButton*>().at(c.pick - 1)->click();
        }
        QApplication::processEvents();
        EXPECT_EQ(label(), c.unmarked);
        // The label is painted again, not only the list that changed.
        if (c.x >= 0) {
            EXPECT_TRUE(painted->region.contains(QPoint(c.x + 4, c.y + 4))) << "not painted again";
        }
    }
}

// No text of a window runs past its right edge, on the first showing (with
// the longer instructions for a new user) and on a correction cycle.
TEST(InputWindowTest, EveryTextEndsInsideTheWindow) {
    for (int cycle : {1, 2}) {
        for (const Showing& s : Showings()) {
            SCOPED_TRACE(std::string(s.what) + (cycle == 1 ? ", first cycle" : ", correction cycle"));
            WindowFixture f;
            f.record.n5 = cycle;
            f.record.h7 = 1;
            s.setup(f.record);
            std::unique_ptr<QDialog> window(CreateWindow(s.id, f.record, f.services));
            RecordingCanvas canvas;
            QWidget* area = nullptr;
            if (auto* input = dynamic_cast<InputWindow*>(window.get())) {
                input->Form_Paint(canvas);
                area = input->clientArea();
            } else if (auto* page = dynamic_cast<ReportWindow*>(window.get())) {
                page->Form_Paint(canvas);
                area = page->clientArea();
            }
            ASSERT_NE(area, nullptr);
            for (const DrawOp& op : canvas.texts()) {
                const QStringList lines = QString::fromStdString(op.text).split('\n');
                for (const QString& line : lines) {
                    const double left = op.kind == DrawOp::Kind::TextRight ? op.x - canvas.textWidth(op.font, line.toStdString()) : op.x;
                    EXPECT_GE(left, 0) << line.toStdString();
                    EXPECT_LE(left + canvas.textWidth(op.font, line.toStdString()), area->width()) << line.toStdString();
                }
            }
        }
    }
}

}  // namespace
}  // namespace pilestab
