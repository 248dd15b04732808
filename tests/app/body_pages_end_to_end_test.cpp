// The real windows through one cycle for each kind of pile body: the checks
// page and then the body stress page of the pile's material, or no body page
// for a cast-in-place pile. A scripted user picks by control name and closes
// every window.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/qt_window_host.h"
#include "core/sequence_driver.h"
#include "fakes.h"
#include "ui/report/checks_page.h"
#include "ui/report/report_window.h"
#include "ui/report/steel_body_page.h"
#include "ui/report/phc_body_page.h"

namespace pilestab {
namespace {

struct Pile {
    const char* name;
    const char* method;  // radio button of the construction method
    int diameter;        // position in the diameter list
    int type;            // PHC type position, 0 for none
    int thickness;       // wall thickness position, 0 for none
    bool designN;        // the embedment H3 is asked for
};

void PrintTo(const Pile& p, std::ostream* os) { *os << p.name; }

class OneCycle : public testing::WindowFixture {
public:
    explicit OneCycle(const Pile& pile) : pile_(pile) {
        host.beforeShow = [this](QDialog* w, WindowId id) {
            shown.push_back(id);
            QTimer::singleShot(0, w, [this, w, id] {
                act(w, id);
                w->close();
            });
        };
    }

    void run() {
        std::ostringstream console;
        RunSequence(record, host, console);
    }

    QtWindowHost host{record, services};
    std::vector<WindowId> shown;
    std::map<WindowId, RecordingCanvas> drawn;  // the report pages as last drawn

private:
    void pick(QDialog* w, const char* name, int position) {
        auto* c = w->findChild<QComboBox*>(name);
        if (!c) {
            ADD_FAILURE() << WindowName(current_) << " has no " << name;
            return;
        }
        c->setCurrentIndex(position);
    }

    void act(QDialog* w, WindowId id) {
        current_ = id;
        // The arrangement window is drawn like a page but takes a pick.
        auto* page = dynamic_cast<ReportWindow*>(w);
        if (page && id != WindowId::VrinForm11) {
            w->grab();  // painted (and computed) as the user sees it
            RecordingCanvas c;
            page->Form_Paint(c);
            drawn[id] = c;
            return;
        }
        switch (id) {
            case WindowId::VrinForm:
                if (auto* b = w->findChild<QRadioButton*>(pile_.method)) b->click();
                pick(w, "combo2", 12);  // H1 = 12.0 m
                pick(w, "combo3", 5);   // H2 = 0.5 m
                break;
            case WindowId::VrinForm3:
                pick(w, "combo1", pile_.diameter);
                if (pile_.type) pick(w, "combo6", pile_.type);
                break;
            case WindowId::VrinForm5:
                pick(w, "combo1", 31);  // N = 30
                if (pile_.designN) pick(w, "combo2", 20);  // H3 = 2.0 m
                if (pile_.thickness) pick(w, "combo6", pile_.thickness);
                break;
            case WindowId::VrinForm4:
                // V = 1234 in both cases; H = 0 and M = 150 normal, H = 300 and M = 450 seismic.
                for (auto [name, digit] : {std::pair{"combo5", 1}, {"combo6", 2}, {"combo7", 3}, {"combo8", 4}})
                    pick(w, name, digit);
                if (record.HAN1 == 1) pick(w, "combo13", 3);
                pick(w, "combo21", record.HAN1 == 0 ? 1 : 4);
                pick(w, "combo22", 5);
                break;
            case WindowId::VrinForm6:
                if (record.count == 1) pick(w, "combo5", 2);
                pick(w, "combo2", record.count == 1 ? 6 : 15);
                pick(w, "combo3", record.count == 1 ? 2 : 3);
                pick(w, "combo4", record.count == 1 ? 4 : 30);
                break;
            case WindowId::VrinForm11:
                pick(w, "combo2", 2);
                break;
            case WindowId::VrinForm12: {
                // +1.500 m and -1.500 m, three vertical piles each.
                const int digits[6] = {record.n == 1 ? 0 : 1, 0, 1, 5, 0, 0};
                const char* const lists[] = {"combo1", "combo2", "combo3", "combo4", "combo5", "combo6"};
                for (int i = 0; i < 6; ++i) pick(w, lists[i], digits[i]);
                pick(w, "combo7", 3);
                pick(w, "combo8", 0);
                break;
            }
            case WindowId::VrinForm20:
                pick(w, "combo1", 1);  // finish
                break;
            default:
                break;
        }
    }

    Pile pile_;
    WindowId current_ = WindowId::VrinForm2;
};

class BodyPagesEndToEndTest : public ::testing::TestWithParam<Pile> {};

// The verdict texts a page drew (texts that end in OK or NO).
int Verdicts(const RecordingCanvas& c) {
    int n = 0;
    for (const DrawOp& op : c.texts()) {
        const std::string& t = op.text;
        if (t.size() >= 2 && (t.ends_with("OK") || t.ends_with("NO"))) ++n;
    }
    return n;
}

int CheckLines(const RecordingCanvas& c) {
    int n = 0;
    for (const DrawOp& op : c.texts())
        if (op.text.ends_with("Ok") || op.text.ends_with("No") || op.text.ends_with("生じない。")) ++n;
    return n;
}

TEST_P(BodyPagesEndToEndTest, ChecksThenTheBodyPageOfTheMaterial) {
    const Pile& pile = GetParam();
    OneCycle user(pile);
    user.run();
    const DesignRecord& r = user.record;

    const auto checks = std::find(user.shown.begin(), user.shown.end(), WindowId::VrinForm21);
    ASSERT_NE(checks, user.shown.end());
    ASSERT_TRUE(user.drawn.count(WindowId::VrinForm21));
    // Six judged lines, none of them "cannot be checked".
    EXPECT_EQ(CheckLines(user.drawn[WindowId::VrinForm21]), 6);
    EXPECT_FALSE(user.drawn[WindowId::VrinForm21].contains(kChecksNotSolvedLines[0]));
    EXPECT_DOUBLE_EQ(r.Pp1, r.Pu / 6 + r.W);

    const WindowId next = *(checks + 1);
    if (r.KUI == 1) {
        ASSERT_EQ(next, WindowId::VrinForm22);
        const RecordingCanvas& c = user.drawn[WindowId::VrinForm22];
        EXPECT_EQ(Verdicts(c), 6);
        EXPECT_EQ(testing::Left(c, 293, 20), "598.0");  // 600 x 12 less 1 mm outside
        EXPECT_EQ(testing::Left(c, 398, 20), "11.0");
        EXPECT_NEAR(r.Ae1, 20285.263766878, 1e-6);
        // Vertical piles: every column carries the head moment of the last.
        EXPECT_NEAR(r.DCA1, r.PN1 * 1000 / r.Ae1 + std::fabs(r.MT5) * 1e6 / r.Ze1, 1e-9);
        EXPECT_NEAR(r.S2, std::fabs(r.PH2) / r.Ae1 * 1000, 1e-12);
    } else if (r.KUI == 2) {
        ASSERT_EQ(next, WindowId::VrinForm23);
        const RecordingCanvas& c = user.drawn[WindowId::VrinForm23];
        EXPECT_EQ(Verdicts(c), 4);
        EXPECT_EQ(testing::Left(c, 310, 20), "600");
        EXPECT_EQ(testing::Left(c, 380, 20), "B 種");
        EXPECT_EQ(r.Ae1, 149800);
        EXPECT_EQ(r.Ze1, 16750000);
        EXPECT_NEAR(r.DCA1, r.PN1 * 1000 / 149800 + 8.0, 1e-12);
        EXPECT_NEAR(r.S1, std::fabs(r.PH2) * 1000 / 149800, 1e-12);
    } else {
        EXPECT_EQ(next, WindowId::VrinForm20);
        EXPECT_FALSE(user.drawn.count(WindowId::VrinForm22));
        EXPECT_FALSE(user.drawn.count(WindowId::VrinForm23));
    }
    for (const auto& [id, c] : user.drawn) {
        for (const DrawOp& op : c.texts()) {
            EXPECT_EQ(op.text.find("nan"), std::string::npos) << WindowName(id) << ": " << op.text;
            EXPECT_EQ(op.text.find("inf"), std::string::npos) << WindowName(id) << ": " << op.text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Piles, BodyPagesEndToEndTest,
                         ::testing::Values(Pile{"DrivenSteelPipe", "rb1", 7, 0, 2, true},
                                           Pile{"DrivenPhcTypeB", "rb2", 6, 2, 0, true},
                                           Pile{"CastInPlace", "rb3", 10, 0, 0, false}),
                         [](const ::testing::TestParamInfo<Pile>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pilestab
