// What the title page and the two reference drawings share: they are shown
// before any input, so they must draw the same sheet from any record, leave
// the record alone, and offer printing but no exit.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "fakes.h"
#include "ui/report/nvalue_reference_page.h"
#include "ui/report/reference_drawing_page.h"
#include "ui/report/title_page.h"

namespace pilestab {
namespace {

using testing::Dump;

template <class Page>
class StartupPage : public ::testing::Test {};

using StartupPages = ::testing::Types<VrinForm2, VrinDraw, VrinDraw1>;
TYPED_TEST_SUITE(StartupPage, StartupPages);

// A record as a later cycle might leave it, with values no fixed page may use.
void FillWithOddValues(DesignRecord& r) {
    r.KUI = 5;
    r.Kui = 3;
    r.Kei = 1200;
    r.H1 = 50;
    r.n5 = 7;
    r.pag = 11;
    r.XN = 20;
    r.D = std::numeric_limits<double>::quiet_NaN();
    r.Z = std::numeric_limits<double>::infinity();
    for (int k = 0; k < kCirclePoints; ++k) r.X10[k] = r.Y10[k] = -1;
}

TYPED_TEST(StartupPage, DrawsOneFixedSheetFromAnyRecordAndLeavesTheRecordAlone) {
    testing::PageFixture<TypeParam> fresh;
    const std::string screen = Dump(fresh.screen());
    const std::string paper = Dump(fresh.paper());
    ASSERT_FALSE(screen.empty());
    EXPECT_NE(screen, paper);

    testing::PageFixture<TypeParam> used;
    FillWithOddValues(used.record);
    TypeParam page(used.record, used.services);
    for (int repaint = 0; repaint < 2; ++repaint) {
        RecordingCanvas c(Medium::Screen);
        page.Form_Paint(c);
        EXPECT_EQ(Dump(c), screen) << "repaint " << repaint;
    }
    RecordingCanvas sheet(Medium::Paper);
    page.PrintAPage(sheet);
    EXPECT_EQ(Dump(sheet), paper);

    EXPECT_EQ(used.record.pag, 11);
    EXPECT_TRUE(std::isnan(used.record.D));
    for (int k = 0; k < kCirclePoints; ++k) {
        EXPECT_EQ(used.record.X10[k], -1) << k;
        EXPECT_EQ(used.record.Y10[k], -1) << k;
    }
}

// The layer that keeps texts apart was made for labels with numbers over
// their blanks. These drawings carry none, and a label it pushed aside would
// no longer point at its stroke: every text keeps its place, a text of
// several lines only comes out line by line, each below the last.
TYPED_TEST(StartupPage, TheLayerLeavesEveryTextWhereTheDrawingPutsIt) {
    for (Medium medium : {Medium::Screen, Medium::Paper}) {
        SCOPED_TRACE(medium == Medium::Screen ? "screen" : "paper");
        testing::WindowFixture f;
        TypeParam page(f.record, f.services);
        RecordingCanvas drawn(medium), layered(medium);
        if (medium == Medium::Screen) {
            page.Form_Paint(drawn);
            page.PaintPage(layered);
        } else {
            page.PrintAPage(drawn);
            page.PrintPage(layered);
        }
        const std::vector<DrawOp>& out = layered.ops();
        size_t next = 0;
        for (const DrawOp& op : drawn.ops()) {
            if (op.kind != DrawOp::Kind::Text) {
                ASSERT_LT(next, out.size());
                const DrawOp& got = out[next++];
                EXPECT_TRUE(got.kind == op.kind && got.x == op.x && got.y == op.y && got.x2 == op.x2 &&
                            got.y2 == op.y2 && got.width == op.width && got.radius == op.radius)
                    << "stroke from " << op.x << ", " << op.y;
                continue;
            }
            double top = op.y;
            std::string rest = op.text;
            for (bool first = true;; first = false) {
                const size_t br = rest.find('\n');
                const std::string line = rest.substr(0, br);
                ASSERT_LT(next, out.size()) << line;
                const DrawOp& got = out[next++];
                EXPECT_EQ(got.kind, DrawOp::Kind::Text) << line;
                EXPECT_EQ(got.text, line);
                EXPECT_EQ(got.x, op.x) << line;
                if (first) {
                    EXPECT_EQ(got.y, op.y) << line;
                } else {
                    EXPECT_GT(got.y, top) << line;
                }
                top = got.y;
                if (br == std::string::npos) break;
                rest = rest.substr(br + 1);
            }
        }
        EXPECT_EQ(next, out.size());
    }
}

TYPED_TEST(StartupPage, FileMenuPrintsOneSheetAndHasNoExit) {
    testing::WindowFixture f;
    TypeParam page(f.record, f.services);
    auto* bar = page.template findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 1);
    std::vector<std::string> items;
    for (QAction* a : bar->actions()[0]->menu()->actions())
        items.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    EXPECT_EQ(items, (std::vector<std::string>{"印刷(&P)...", "-"}));

    // Before any data is entered.
    bar->actions()[0]->menu()->actions()[0]->trigger();
    ASSERT_EQ(f.printer.sheets.size(), 1u);
    // The sheet is the page as it prints, through the layer that keeps texts apart.
    testing::WindowFixture other;
    TypeParam fresh(other.record, other.services);
    RecordingCanvas sheet(Medium::Paper);
    fresh.PrintPage(sheet);
    EXPECT_EQ(Dump(f.printer.sheets[0]), Dump(sheet));
    EXPECT_TRUE(f.messages.shown.empty());
}

}  // namespace
}  // namespace pilestab
