// The program's own host and driver with the real windows, for a group of
// vertical steel pipe piles under a moment and no horizontal force in the
// normal case: the section-force pages and their moment diagrams appear
// after the results page, each numbered, printed once and closed.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "app/qt_window_host.h"
#include "core/sequence_driver.h"
#include "fakes.h"
#include "core/number_format.h"
#include "ui/report/report_window.h"

namespace pilestab {
namespace {

using W = WindowId;

bool IsSectionForcePage(WindowId id) {
    return id == W::VrinForm16 || id == W::VrinForm17 || id == W::VrinForm18 || id == W::VrinForm19;
}

void Trigger(QDialog* w, const char* text) {
    for (QAction* a : w->findChildren<QAction*>())
        if (a->text() == QString::fromUtf8(text)) a->trigger();
}

// Picks by list position; a pile is 12 m of 600 x 12 mm steel pipe without
// projection, in one sand layer, in four vertical columns of six piles.
class VerticalGroupUser : public testing::WindowFixture {
public:
    VerticalGroupUser() {
        host.beforeShow = [this](QDialog* w, WindowId id) {
            shown.push_back(id);
            QTimer::singleShot(0, w, [this, w, id] {
                act(w, id);
                w->close();
            });
        };
    }

    QtWindowHost host{record, services};
    std::ostringstream console;
    std::vector<WindowId> shown;
    std::map<WindowId, std::string> counters;  // the page number each page drew
    std::map<WindowId, DesignRecord> afterPage;

private:
    void pick(QDialog* w, const char* name, int position) {
        auto* c = w->findChild<QComboBox*>(name);
        if (c) {
            c->setCurrentIndex(position);
        } else {
            ADD_FAILURE() << name;
        }
    }

    void act(QDialog* w, WindowId id) {
        auto* page = dynamic_cast<ReportWindow*>(w);
        if (page && id != W::VrinForm11) {  // the arrangement window is one too
            w->grab();  // a page draws, and computes, before it is read
            if (IsSectionForcePage(id)) {
                RecordingCanvas c;
                page->Form_Paint(c);
                const auto counter = c.at(id == W::VrinForm19 ? 706 : 709, 10);
                counters[id] = counter ? counter->text : "";
                Trigger(w, "印刷(&P)...");
                afterPage[id] = record;
            }
            Trigger(w, "終了(&X)");
            return;
        }
        switch (id) {
            case W::VrinForm:
                if (auto* b = w->findChild<QRadioButton*>("rb1")) b->click();
                pick(w, "combo2", 12);  // H1 = 12 m
                break;
            case W::VrinForm3:
                pick(w, "combo1", 7);  // 600 mm
                break;
            case W::VrinForm5:
                pick(w, "combo1", 31);  // N = 30
                pick(w, "combo2", 20);  // H3 = 2.0 m
                pick(w, "combo6", 2);   // t = 12 mm
                break;
            case W::VrinForm4:
                // V = 1234; normal M = 150 and no H; seismic H = 300, M = 450.
                for (auto [name, digit] : {std::pair{"combo5", 1}, {"combo6", 2}, {"combo7", 3}, {"combo8", 4}})
                    pick(w, name, digit);
                if (record.HAN1 == 1) pick(w, "combo13", 3);
                pick(w, "combo21", record.HAN1 == 0 ? 1 : 4);
                pick(w, "combo22", 5);
                break;
            case W::VrinForm6:
                pick(w, "combo5", 1);   // one layer
                pick(w, "combo2", 15);  // down to 15 m
                pick(w, "combo3", 3);   // sand
                pick(w, "combo4", 20);  // N = 20
                break;
            case W::VrinForm11:
                pick(w, "combo2", 4);
                break;
            case W::VrinForm12: {
                // 2.25, 0.75, -0.75, -2.25 m: sign, tens, units, tenths, hundredths, thousandths.
                const int digits[4][6] = {{0, 0, 2, 2, 5, 0}, {0, 0, 0, 7, 5, 0}, {1, 0, 0, 7, 5, 0}, {1, 0, 2, 2, 5, 0}};
                const char* const lists[] = {"combo1", "combo2", "combo3", "combo4", "combo5", "combo6"};
                for (int i = 0; i < 6; ++i) pick(w, lists[i], digits[record.n - 1][i]);
                pick(w, "combo7", 6);
                pick(w, "combo8", 0);  // vertical
                break;
            }
            case W::VrinForm20:
                pick(w, "combo1", 1);  // finish
                break;
            default:
                break;
        }
    }
};

bool FiniteTexts(const RecordingCanvas& c) {
    for (const DrawOp& op : c.texts())
        if (op.text.find("nan") != std::string::npos || op.text.find("inf") != std::string::npos ||
            op.text == kNotANumber)
            return false;
    return true;
}

TEST(SectionForcesEndToEndTest, VerticalGroupWithoutHorizontalLoad) {
    VerticalGroupUser user;
    EXPECT_EQ(RunSequence(user.record, user.host, user.console), 0);

    // The four pages follow the results page in the order of the sequence.
    std::vector<WindowId> pages;
    for (WindowId id : user.shown)
        if (id == W::VrinForm15 || IsSectionForcePage(id)) pages.push_back(id);
    EXPECT_EQ(pages, (std::vector<WindowId>{W::VrinForm15, W::VrinForm16, W::VrinForm17, W::VrinForm18,
                                            W::VrinForm19}));
    EXPECT_EQ(user.counters, (std::map<WindowId, std::string>{
                                 {W::VrinForm16, "6"}, {W::VrinForm17, "7"}, {W::VrinForm18, "8"}, {W::VrinForm19, "9"}}));
    EXPECT_EQ(user.record.pag, 11);

    // Each page printed once, finite.
    ASSERT_EQ(user.printer.sheets.size(), 4u);
    const char* const titles[] = {"杭の地中部断面力の計算(常時) ", "杭の地中部断面力の曲げモーメント図(常時) ", "杭の地中部断面力の計算(地震時) ", "杭の地中部断面力の曲げモーメント図(地震時) "};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(user.printer.sheets[i].contains(titles[i])) << titles[i];
        EXPECT_TRUE(FiniteTexts(user.printer.sheets[i])) << titles[i];
    }

    // Normal case: vertical piles and no horizontal load leave no head force;
    // the largest fixed-head moment is the head moment, the hinged head none.
    ASSERT_TRUE(user.afterPage.count(W::VrinForm16));
    const DesignRecord& normal = user.afterPage[W::VrinForm16];
    EXPECT_EQ(normal.PHI, 0);
    EXPECT_EQ(normal.MTI, normal.MT5);
    EXPECT_NE(normal.MTI, 0);
    EXPECT_EQ(normal.Lm1, 0);
    EXPECT_EQ(normal.Mm1, -normal.MT5);
    EXPECT_EQ(normal.Lm2, 0);
    EXPECT_EQ(normal.Mm2, 0);

    // Seismic case: 300 kN over 24 vertical piles is 12.5 kN a pile.
    const DesignRecord& r = user.record;
    const double beta = r.beta2, PHI = 12.5;
    EXPECT_NEAR(r.PHI, PHI, 1e-9);
    EXPECT_EQ(r.beta3, beta);
    EXPECT_EQ(r.MTI, r.MT6);
    const double lambda = 1 + 2 * beta * r.MTI / PHI;
    ASSERT_GT(lambda, 0);
    EXPECT_NEAR(r.Lm3, std::atan(1 / lambda) / beta, 1e-9);
    EXPECT_NEAR(r.Mm3, -0.5 * PHI / beta * std::sqrt(lambda * lambda + 1) * std::exp(-beta * r.Lm3), 1e-8);
    EXPECT_NEAR(r.Lm4, 0.7853981635 / beta, 1e-12);
    EXPECT_NEAR(r.Mm4, -0.322396942 * PHI / beta, 1e-9);
    EXPECT_EQ(r.M7, r.Mm3);
    EXPECT_EQ(r.M8, r.Mm4);
    EXPECT_EQ(r.Lm1, normal.Lm1);  // the normal maxima stay for the later pages
    EXPECT_EQ(r.Mm1, normal.Mm1);
}

}  // namespace
}  // namespace pilestab
