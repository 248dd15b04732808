// What the title page and the two reference drawings share: they are shown
// before any input, so they must draw the same sheet from any record, leave
// the record alone, and offer printing but no exit.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <cmath>
#include <limits>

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
