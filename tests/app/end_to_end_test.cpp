// The program's own host and driver with the real windows: a scripted user
// finds the controls by their names, prints the title page and the two
// reference drawings and closes them, enters a driven steel pipe pile on
// three layers in four columns, closes every page in between, asks for a
// correction and finishes in the second cycle.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <sstream>

#include "app/qt_window_host.h"
#include "core/sequence_driver.h"
#include "fakes.h"
#include "ui/input/input_window.h"
#include "ui/report/report_window.h"

namespace pilestab {
namespace {

using testing::WindowFixture;

bool IsStartupPage(WindowId id) {
    return id == WindowId::VrinForm2 || id == WindowId::VrinDraw || id == WindowId::VrinDraw1;
}

bool IsInputWindow(WindowId id) {
    switch (id) {
        case WindowId::VrinForm: case WindowId::VrinForm3: case WindowId::VrinForm5: case WindowId::VrinForm4:
        case WindowId::VrinForm6: case WindowId::VrinForm11: case WindowId::VrinForm12: case WindowId::VrinForm20:
            return true;
        default:
            return false;
    }
}

// The column data of the group: coordinate digits (sign, tens, units,
// tenths, hundredths, thousandths), piles and angle as picked.
struct Column {
    int digits[6];
    int piles, angle;
};
const Column kColumns[] = {
    {{0, 0, 2, 2, 5, 0}, 6, 5},
    {{0, 0, 0, 7, 5, 0}, 6, 0},
    {{1, 0, 0, 7, 5, 0}, 6, 0},
    {{1, 0, 2, 2, 5, 0}, 6, 5},
};

struct Layer {
    int lower, soil, whole, tenths, weight;
};
const Layer kLayers[] = {{5, 2, 4, 0, 8}, {10, 3, 15, 5, 9}, {15, 4, 30, 0, 10}};

class ScriptedUser : public WindowFixture {
public:
    ScriptedUser() {
        host.beforeShow = [this](QDialog* w, WindowId id) {
            shown.push_back(id);
            QTimer::singleShot(0, w, [this, w, id] {
                act(w, id);
                w->close();  // the close box, whatever the script did
            });
        };
    }

    int run() { return RunSequence(record, host, console); }

    QtWindowHost host{record, services};
    std::ostringstream console;
    std::vector<WindowId> shown;
    std::function<void()> checkFirstCycle;
    std::vector<std::string> restored;  // what the second cycle found in its lists
    std::vector<size_t> startupSheets;  // ops on the sheet each start-up page printed

private:
    QComboBox* combo(QDialog* w, const char* name) {
        auto* c = w->findChild<QComboBox*>(name);
        if (!c) ADD_FAILURE() << WindowName(current) << " has no " << name;
        return c;
    }
    void pick(QDialog* w, const char* name, int position) {
        if (auto* c = combo(w, name)) c->setCurrentIndex(position);
    }
    int position(QDialog* w, const char* name) {
        auto* c = combo(w, name);
        return c ? c->currentIndex() : -1;
    }
    void click(QDialog* w, const char* name) {
        if (auto* b = w->findChild<QRadioButton*>(name)) {
            b->click();
        } else {
            ADD_FAILURE() << WindowName(current) << " has no " << name;
        }
    }
    std::string paintedAt(QDialog* w, double x, double y) {
        RecordingCanvas canvas;
        static_cast<InputWindow*>(w)->Form_Paint(canvas);
        auto op = canvas.at(x, y);
        return op ? op->text : "";
    }

    void act(QDialog* w, WindowId id) {
        current = id;
        if (!IsInputWindow(id) || id == WindowId::VrinForm11) {
            // A page draws (and computes) before the user reads it.
            w->grab();
        }
        if (IsStartupPage(id)) {
            printStartupPage(w);
            return;  // no exit item: the close box is the only way on
        }
        if (!IsInputWindow(id)) {
            if (auto* page = dynamic_cast<ReportWindow*>(w)) {
                for (QAction* a : page->findChildren<QAction*>())
                    if (a->text() == QStringLiteral("終了(&X)")) a->trigger();
            }
            return;
        }
        if (record.n5 == 1) {
            firstCycle(w, id);
        } else {
            secondCycle(w, id);
        }
    }

    void printStartupPage(QDialog* w) {
        const size_t before = printer.sheets.size();
        for (QAction* a : w->findChildren<QAction*>()) {
            if (a->text() == QStringLiteral("終了(&X)")) ADD_FAILURE() << WindowName(current) << " offers exit";
            if (a->text() == QStringLiteral("印刷(&P)...")) a->trigger();
        }
        if (printer.sheets.size() != before + 1) {
            ADD_FAILURE() << WindowName(current) << " printed " << printer.sheets.size() - before << " sheets";
            return;
        }
        startupSheets.push_back(printer.sheets.back().ops().size());
    }

    void firstCycle(QDialog* w, WindowId id) {
        switch (id) {
            case WindowId::VrinForm:
                click(w, "rb1");
                pick(w, "combo2", 12);  // H1 = 12.0 m
                pick(w, "combo3", 5);   // H2 = 0.5 m
                break;
            case WindowId::VrinForm3:
                pick(w, "combo1", 7);  // 600.0 mm
                pick(w, "combo3", 1);  // own weight considered
                break;
            case WindowId::VrinForm5:
                pick(w, "combo1", 31);  // N = 30
                pick(w, "combo2", 20);  // H3 = 2.0 m
                pick(w, "combo6", 2);   // t = 12.0 mm
                break;
            case WindowId::VrinForm4:
                // V = 1234 in both cases; M = 150 normal, H = 300 and M = 450 seismic.
                for (auto [name, digit] : {std::pair{"combo5", 1}, {"combo6", 2}, {"combo7", 3}, {"combo8", 4}})
                    pick(w, name, digit);
                if (record.HAN1 == 0) {
                    pick(w, "combo21", 1);
                    pick(w, "combo22", 5);
                } else {
                    pick(w, "combo13", 3);
                    pick(w, "combo21", 4);
                    pick(w, "combo22", 5);
                }
                break;
            case WindowId::VrinForm6: {
                const Layer& layer = kLayers[record.count - 1];
                if (record.count == 1) {
                    EXPECT_EQ(paintedAt(w, 590, 200), "◎有効重量  ");
                    pick(w, "combo5", 3);
                }
                pick(w, "combo2", layer.lower);
                pick(w, "combo3", layer.soil);
                pick(w, "combo4", layer.whole);
                pick(w, "combo7", layer.tenths);
                pick(w, "combo6", layer.weight);
                break;
            }
            case WindowId::VrinForm11: {
                pick(w, "combo2", 4);
                // The reference drawing on paper, from the File menu.
                for (QAction* a : w->findChildren<QAction*>())
                    if (a->text() == QStringLiteral("印刷(&P)...")) a->trigger();
                break;
            }
            case WindowId::VrinForm12: {
                const Column& column = kColumns[record.n - 1];
                const char* const lists[] = {"combo1", "combo2", "combo3", "combo4", "combo5", "combo6"};
                for (int i = 0; i < 6; ++i) pick(w, lists[i], column.digits[i]);
                pick(w, "combo7", column.piles);
                pick(w, "combo8", column.angle);
                break;
            }
            case WindowId::VrinForm20:
                if (checkFirstCycle) checkFirstCycle();
                pick(w, "combo1", 1);
                pick(w, "combo1", 0);  // changed back: correct the data
                break;
            default:
                break;
        }
    }

    void note(const char* what, int value) { restored.push_back(std::string(what) + "=" + std::to_string(value)); }

    void secondCycle(QDialog* w, WindowId id) {
        switch (id) {
            case WindowId::VrinForm:
                note("H1", position(w, "combo2"));
                note("H2", position(w, "combo3"));
                note("rb1", w->findChild<QRadioButton*>("rb1")->isChecked());
                note("KUI", record.KUI);
                // The stored method stays: the window is closed without a click.
                break;
            case WindowId::VrinForm3:
                note("Kei", position(w, "combo1"));
                note("W1", position(w, "combo3"));
                break;
            case WindowId::VrinForm5:
                note("N1", position(w, "combo1"));
                note("H3", position(w, "combo2"));
                note("t5", position(w, "combo6"));
                break;
            case WindowId::VrinForm4: {
                std::string digits;
                for (int number = 1; number <= 23; ++number)
                    digits += std::to_string(position(w, ("combo" + std::to_string(number)).c_str()));
                restored.push_back((record.HAN1 == 0 ? "normal=" : "seismic=") + digits);
                // Only the moment of the normal case changes: the forces stay.
                if (record.HAN1 == 0) pick(w, "combo23", 5);
                break;
            }
            case WindowId::VrinForm6:
                if (record.count == 1) {
                    note("Ti", position(w, "combo5"));
                    EXPECT_EQ(paintedAt(w, 590, 200), "有効重量 ");  // given: no mark
                }
                note("B2", position(w, "combo2"));
                note("N3", position(w, "combo4") * 10 + position(w, "combo7"));
                break;
            case WindowId::VrinForm12: {
                std::string lists;
                for (const char* name : {"combo1", "combo2", "combo3", "combo4", "combo5", "combo6", "combo7", "combo8"})
                    lists += std::to_string(position(w, name));
                restored.push_back("column" + std::to_string(record.n) + "=" + lists);
                break;
            }
            case WindowId::VrinForm11:
                note("XN", position(w, "combo2"));
                break;
            case WindowId::VrinForm20:
                pick(w, "combo1", 1);  // finish
                break;
            default:
                break;
        }
    }

    WindowId current = WindowId::VrinForm2;
};

TEST(EndToEndTest, DrivenSteelPipePileThroughACorrectionCycle) {
    ScriptedUser user;
    DesignRecord firstCycle;
    user.checkFirstCycle = [&] { firstCycle = user.record; };

    EXPECT_EQ(user.run(), 0);
    EXPECT_EQ(user.console.str(), "フォームサンプル\n");

    // Every input window was done at its first showing, in both cycles.
    std::vector<WindowId> inputs;
    for (WindowId id : user.shown)
        if (IsInputWindow(id)) inputs.push_back(id);
    using W = WindowId;
    const std::vector<WindowId> cycle = {W::VrinForm3, W::VrinForm5, W::VrinForm4, W::VrinForm4,
                                         W::VrinForm6, W::VrinForm6, W::VrinForm6, W::VrinForm11,
                                         W::VrinForm12, W::VrinForm12, W::VrinForm12, W::VrinForm12,
                                         W::VrinForm20};
    std::vector<WindowId> expected{W::VrinForm};
    for (WindowId id : cycle) expected.push_back(id);
    expected.push_back(W::VrinForm);
    for (WindowId id : cycle) expected.push_back(id);
    EXPECT_EQ(inputs, expected);

    // The design as it stood at the correction prompt of the first cycle.
    const DesignRecord& r = firstCycle;
    EXPECT_EQ(r.n5, 1);
    EXPECT_EQ(r.KUI, 1);
    EXPECT_EQ(r.H1, 12);
    EXPECT_DOUBLE_EQ(r.H2, 0.5);
    EXPECT_EQ(r.Kei, 600.0);
    EXPECT_EQ(r.W6, 7);
    EXPECT_EQ(r.SKK, 0);
    EXPECT_EQ(r.W1, 1);
    EXPECT_EQ(r.Z6, 0);
    EXPECT_EQ(r.N1, 30);
    EXPECT_DOUBLE_EQ(r.H3, 2.0);
    EXPECT_EQ(r.t5, 12.0);
    EXPECT_EQ(r.V1, 1234);
    EXPECT_EQ(r.Ho1, 0);
    EXPECT_EQ(r.M1, 150);
    EXPECT_EQ(r.V2, 1234);
    EXPECT_EQ(r.Ho2, 300);
    EXPECT_EQ(r.M2, 450);
    EXPECT_EQ(r.Ti, 3);
    const int upper[] = {0, 0, 5, 10, 15}, lower[] = {0, 5, 10, 15}, soil[] = {0, 2, 3, 4};
    const double nValue[] = {0, 4.0, 15.5, 30.0}, tenths[] = {0, 0, 5, 0};
    const int weight[] = {0, 8, 9, 10};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(r.B1[i], upper[i]) << i;
        EXPECT_EQ(r.B2[i], lower[i]) << i;
        EXPECT_EQ(r.so[i], 5) << i;
        EXPECT_EQ(r.SI[i], soil[i]) << i;
        EXPECT_DOUBLE_EQ(r.N3[i], nValue[i]) << i;
        EXPECT_EQ(r.N4[i], tenths[i]) << i;
        EXPECT_EQ(r.WA[i], weight[i]) << i;
    }
    EXPECT_EQ(r.B1[4], 15);
    EXPECT_EQ(r.XN, 4);
    const double x[] = {0, 2.25, 0.75, -0.75, -2.25}, angle[] = {0, 5, 0, 0, -5};
    for (int n = 1; n <= 4; ++n) {
        EXPECT_NEAR(r.X2[n], x[n], 1e-12) << n;
        EXPECT_EQ(r.Hon[n], 6) << n;
        EXPECT_EQ(r.Ang1[n], angle[n]) << n;
    }
    EXPECT_EQ(r.X2[5], 0);
    EXPECT_EQ(r.Hon[5], 0);
    // Page (4) restarts the counter at 4; the driver counts seven numbered pages after it.
    EXPECT_EQ(r.pag, 11);
    // Page (2) by hand: fi = 10 x 4, 2 x 15.5, 2 x 30 over 5 m each; qd = 60 x 30 x 2.0 / 0.6.
    EXPECT_EQ(r.SO1, 15);
    EXPECT_DOUBLE_EQ(r.lf1, 655);
    EXPECT_DOUBLE_EQ(r.Ws, 135);
    EXPECT_DOUBLE_EQ(r.Qd, 6000);
    EXPECT_NEAR(r.Ru, 2931.10594592, 1e-6);
    EXPECT_NEAR(r.Ra1, 951.588414808, 1e-6);
    EXPECT_NEAR(r.Ra2, 1433.74434734, 1e-6);
    // The three start-up pages came first, once in the run, each printing one
    // sheet; then the reference drawing of VrinForm11.
    ASSERT_GE(user.shown.size(), 3u);
    EXPECT_EQ(std::vector<WindowId>(user.shown.begin(), user.shown.begin() + 3),
              (std::vector<WindowId>{W::VrinForm2, W::VrinDraw, W::VrinDraw1}));
    EXPECT_EQ(std::count_if(user.shown.begin(), user.shown.end(), IsStartupPage), 3);
    ASSERT_EQ(user.startupSheets.size(), 3u);
    for (size_t ops : user.startupSheets) EXPECT_GT(ops, 20u);
    EXPECT_EQ(user.printer.requests, 4);

    // The second cycle found the selections of the first, the method included.
    // Every list showed what the record held: loads, layers, columns.
    EXPECT_EQ(user.restored,
              (std::vector<std::string>{"H1=12", "H2=5", "rb1=1", "KUI=1", "Kei=7",
                                        "W1=1", "N1=31", "H3=20", "t5=2",
                                        "normal=00001234000000000000150", "seismic=00001234000030000000450",
                                        "Ti=3", "B2=5", "N3=40", "B2=10", "N3=155", "B2=15", "N3=300", "XN=4",
                                        "column1=00225065", "column2=00075060", "column3=10075060",
                                        "column4=10225065"}));

    // Finished in the second cycle with the design unchanged.
    EXPECT_EQ(user.record.n5, 2);
    EXPECT_EQ(user.record.Mo, 1);
    EXPECT_EQ(user.record.KUI, 1);
    EXPECT_EQ(user.record.XN, 4);
    EXPECT_EQ(user.record.Ti, 3);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(user.record.so[i], 5) << i;
    for (int n = 1; n <= 4; ++n) EXPECT_NEAR(user.record.X2[n], x[n], 1e-12) << n;
    EXPECT_EQ(user.record.V2, 1234);
    EXPECT_EQ(user.record.V1, 1234);
    EXPECT_EQ(user.record.Ho1, 0);
    EXPECT_EQ(user.record.M1, 155);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(user.record.Ang1[n], angle[n]) << n;
}

// A user who closes the first window without choosing a method is asked,
// in the program's own message box, whether to stop; "いいえ" brings the
// window back, "はい" ends the program normally.
TEST(EndToEndTest, ClosingAWindowWithAValueMissingOffersToStop) {
    for (int yesAt : {1, 3}) {
        SCOPED_TRACE(yesAt);
        WindowFixture f;
        for (int i = 1; i < yesAt; ++i) f.messages.answers.push_back(false);
        f.messages.answers.push_back(true);
        QtWindowHost host(f.record, f.services);
        std::vector<WindowId> shown;
        host.beforeShow = [&shown](QDialog* w, WindowId id) {
            shown.push_back(id);
            QTimer::singleShot(0, w, [w] { w->close(); });
        };
        std::ostringstream console;
        EXPECT_EQ(RunSequence(f.record, host, console), 0);
        std::vector<WindowId> inputs;
        for (WindowId id : shown)
            if (IsInputWindow(id)) inputs.push_back(id);
        EXPECT_EQ(inputs, std::vector<WindowId>(yesAt, WindowId::VrinForm));
        ASSERT_EQ(static_cast<int>(f.messages.asked.size()), yesAt);
        for (const auto& question : f.messages.asked) {
            EXPECT_EQ(question.text, "◎印の項目が選択されていないか、正しくありません。\n　・工法の種類\n　・杭長 H1\n"
                                     "計算を中止して終了しますか？\n（「いいえ」を選ぶと入力画面に戻ります。）");
            EXPECT_EQ(question.caption, "計算の中止");
        }
        EXPECT_TRUE(f.messages.shown.empty());
        EXPECT_EQ(f.record.n5, 1);
    }
}

}  // namespace
}  // namespace pilestab
