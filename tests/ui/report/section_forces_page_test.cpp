/*
 * Draws the section-force pages of a hand-worked pile group onto recording canvases and compares
 * texts, places and fonts with the worked figures. Each test starts from a fixture whose record
 * already holds the group, changes inputs where it needs to, and then takes the screen or the
 * paper drawing. Results come out in two ways, as text on the canvas and as numbers stored in the
 * record, and both are checked. Fixture and page share one record, so an input has to be changed
 * before the page computes if it is to count.
 */
#include <gtest/gtest.h>

#include <cstring>

#include <QAction>
#include <QDialog>
#include <cmath>
#include <string>
#include <vector>

#include "fakes.h"
#include "pile_groups.h"
#include "registered_page.h"
#include "ui/report/results_page.h"
#include "ui/report/section_forces_page.h"
#include "ui/window_registry.h"

namespace pilestab {
namespace {

using Kind = DrawOp::Kind;
using testing::Left;
using testing::Right;

void Group(DesignRecord& r) {
    r.pag = 6;
    testing::SectionForceGroup(r);
}

template <class Page>
struct SectionForces : testing::PageFixture<Page> {
    // Runs before the test body, so a test can still overwrite inputs ahead of its first screen().
    // The this-> is needed because record sits in a base class that depends on Page.
    SectionForces() { Group(this->record); }
};

// A figure is looked up by its right edge and top. Where no text ends at that place Right answers
// "<nothing>", which the tests use to prove that a row is absent.
struct Cell {
    double right, top;
    std::string text;
};

// Strings are compared, not values, so the number of decimals and the rounding count too. A wrong
// cell is reported with its place and the rest are still checked.
void ExpectCells(const RecordingCanvas& c, const std::vector<Cell>& cells) {
    for (const Cell& cell : cells) EXPECT_EQ(Right(c, cell.right, cell.top), cell.text) << cell.right << ", " << cell.top;
}

struct Label {
    double x, y;
    std::string text;
};

void ExpectLabels(const RecordingCanvas& c, const std::vector<Label>& labels) {
    for (const Label& l : labels) EXPECT_EQ(Left(c, l.x, l.y), l.text) << l.x << ", " << l.y;
}

const char* const kHeadCondition = "杭 頭    剛結　      　　　　　     杭頭　　ヒンジ ";
const char* const kHeading = "深さ　　 　水平変位　 　曲げモーメント　  　せん断力　 　曲げモーメント";
const char* const kUnits = " (m)         (mm)           (KN・m)           (KN)           (KN・m)  ";
// These stand at a + 40, a + 55, a + 80 and a + 95, so a = 260 puts them at 300, 315, 340 and 355.
// The blanks are part of the match: they leave room for figures drawn separately.
const char* const kBlock[4] = {
    "杭 頭 　 剛 結                                    杭 頭    ヒンジ",
    "地中部における最大モーメント　  　地中部における最大モーメント　",
    "深さ　＝　　　  　 　     (m) 　　    　　深さ　＝                         (m)",
    "モーメント＝ 　　　　 　(KN・m)　 　　モーメント＝                   (KN・m)",
};

// The counter and its brackets in font3, the title in font2, the rest in font1.
void ExpectFonts(const RecordingCanvas& c) {
    // The counter is told by its place and the title by its opening words, which the normal and
    // the seismic title share. Any other text must be 10 point.
    for (const DrawOp& op : c.texts()) {
        double size = 10;
        if (op.x >= 700) size = 9;
        if (op.text.rfind("杭の地中部断面力の計算", 0) == 0) size = 12;
        EXPECT_EQ(op.font.family, "MS 明朝") << op.text;
        EXPECT_EQ(op.font.unit, FontSpec::Unit::Point) << op.text;
        EXPECT_EQ(op.font.size, size) << op.text;
    }
}

// Rows at 95 + 15 count; the maximum block hangs from a = 95 + 15 (H1 + 1) = 260.
TEST(SectionForcesPageTest, NormalCaseOnScreen) {
    // Worked at z = 0 with a fixed head: p = 0.4 x 0.5319 / 25 = 0.00851, so y = 25 x 1.00851 / (2
    // x 2e5 x 0.064) = 0.000985 m, drawn as 0.985 mm, and M = -(25 / 0.4) x 0.00851 = -0.532.
    SectionForces<VrinForm16> f;
    const RecordingCanvas c = f.screen();
    ExpectLabels(c, {
        {700, 10, "(     )"}, {709, 10, "6"},
        {220, 30, "杭の地中部断面力の計算(常時) "},
        {250, 60, kHeadCondition}, {100, 80, kHeading}, {98, 95, kUnits},
        {200, 300, kBlock[0]}, {200, 315, kBlock[1]}, {200, 340, kBlock[2]}, {200, 355, kBlock[3]},
        {100, 650, "❋印刷する場合は左上のファイル(F)・印刷(P)を順にクリックして下さい"},
        {100, 670, "❋右上の☒をクッリクして次に進んで下さい"},
    });
    // By hand: y = PHI e^-x ((1 + p) cos x - p sin x) / (2 EI beta^3),
    // M = -(PHI / beta) e^-x (p cos x + (1 + p) sin x), S = -PHI e^-x (cos x
    // - (1 + 2p) sin x), x = beta z, p = beta MTI / PHI (0 hinged).
    ExpectCells(c, {
        {120, 110, "0"}, {214, 110, "0.985"}, {314, 110, "-0.532"}, {410, 110, "-25.000"}, {550, 110, "0.000"},
        {120, 155, "3"}, {214, 155, "0.105"}, {314, 155, "-17.753"}, {410, 155, "4.409"}, {550, 155, "-17.545"},
        {120, 260, "10"}, {214, 260, "-0.012"}, {314, 260, "0.880"}, {410, 260, "-0.053"}, {550, 260, "0.866"},
        // Fixed: lambda = 1 + 2 beta MTI / PHI; hinged: 0.7853981635 / beta.
        {334, 340, "1.942"}, {334, 355, "-20.494"}, {540, 340, "1.963"}, {540, 355, "-20.150"},
    });
    // Depth z has its row at 110 + 15 z, so an eleventh metre would stand at 275; the table must
    // stop at the pile tip.
    EXPECT_EQ(Right(c, 120, 275), "<nothing>");
    ExpectFonts(c);
    // The record keeps the unrounded maximum behind the drawn -20.494. M6 is the head moment with
    // its sign turned, -MTI, drawn as -0.532 in the first row.
    EXPECT_NEAR(f.record.Mm1, -20.49423554902437, 1e-9);
    EXPECT_NEAR(f.record.M6, -50.0 / 94, 1e-12);
}

TEST(SectionForcesPageTest, PrintedNormalPage) {
    SectionForces<VrinForm16> f;
    f.screen();
    const RecordingCanvas c = f.paper();
    ExpectLabels(c, {
        {700, 30, "(      )"}, {709, 30, "6"},
        {300, 30, "杭の地中部断面力の計算(常時) "},
        {340, 60, kHeadCondition}, {200, 80, kHeading}, {200, 95, kUnits},
        {200, 300, kBlock[0]}, {200, 315, kBlock[1]}, {200, 340, kBlock[2]}, {200, 355, kBlock[3]},
    });
    // Rows keep their tops on paper and only the columns move, so the same strings as on the
    // screen are expected at other right edges.
    ExpectCells(c, {
        {220, 155, "3"}, {320, 155, "0.105"}, {430, 155, "-17.753"}, {540, 155, "4.409"}, {660, 155, "-17.545"},
        {354, 340, "1.942"}, {354, 355, "-20.494"}, {590, 340, "1.963"}, {590, 355, "-20.150"},
    });
    EXPECT_FALSE(c.contains("❋印刷する場合は左上のファイル(F)・印刷(P)を順にクリックして下さい"));
    EXPECT_FALSE(c.contains("❋右上の☒をクッリクして次に進んで下さい"));
    ExpectFonts(c);
}

// The seismic page draws its own case with its own header places; the
// numbers are those of PHI = 50, MTI = 100/108 and beta = 0.25.
TEST(SectionForcesPageTest, SeismicCase) {
    SectionForces<VrinForm18> f;
    const RecordingCanvas screen = f.screen();
    ExpectLabels(screen, {
        {700, 10, "(      )"}, {709, 10, "6"},
        {210, 30, "杭の地中部断面力の計算(地震時) "},
        {100, 675, "❋印刷する場合は左上のファイル(F)・印刷(P)を順にクリックして下さい"},
        {100, 695, "❋右上の☒をクッリクして次に進んで下さい"},
    });
    ExpectCells(screen, {{214, 110, "8.037"}, {314, 110, "-0.926"}, {410, 110, "-50.000"},
                         {314, 155, "-65.015"}, {550, 155, "-64.397"}});
    // Lm3 is the fixed-head depth, atan(1 / 1.00926) / 0.25 = 3.123, and Mm4 the hinged maximum,
    // -(50 / 0.25) x e^-0.7854 x sin 0.7854 = -64.479.
    EXPECT_NEAR(f.record.Lm3, 3.1231596043493113, 1e-9);
    EXPECT_NEAR(f.record.Mm4, -64.4793884, 1e-9);
    EXPECT_EQ(f.record.beta3, 0.25);
    EXPECT_EQ(f.record.Lm1, 0);  // the normal page was not shown

    const RecordingCanvas paper = f.paper();
    ExpectLabels(paper, {{700, 50, "(      )"}, {709, 50, "6"}, {300, 30, "杭の地中部断面力の計算(地震時) "}});
    ExpectCells(paper, {{430, 155, "-65.015"}, {354, 340, "3.123"}});
    ExpectFonts(paper);
}

TEST(SectionForcesPageTest, CopiesItsLoadsAndSpringsWhenShown) {
    SectionForces<VrinForm18> f;
    {
        // Both pages write their loads and springs to the same fields: the normal page fills them
        // from Ho1, V1, M1 and k1 to k4, then the seismic page below overwrites them with its own
        // set.
        VrinForm16 normal(f.record, f.services);
        normal.Calculate();
        EXPECT_EQ(f.record.Pph3, 100);
        EXPECT_EQ(f.record.Ppn3, 2000);
        EXPECT_EQ(f.record.Ppm3, 300);
        EXPECT_EQ(f.record.k31, 100);
        EXPECT_EQ(f.record.k34, 200);
    }
    VrinForm18 page(f.record, f.services);
    page.Calculate();
    EXPECT_EQ(f.record.Pph3, 200);
    EXPECT_EQ(f.record.k31, 200);
    EXPECT_EQ(f.record.k34, 400);
    EXPECT_NEAR(f.record.PHI, 50, 1e-12);
    // A load changed after the showing does not reach the page's drawing.
    f.record.Ho2 = 400;
    // Taken after Ho2 has changed. If painting copied the loads again, Pph3 would turn from 200 to
    // 400 and the byte comparison would fail.
    const DesignRecord shown = f.record;
    RecordingCanvas c;
    page.Form_Paint(c);
    EXPECT_EQ(std::memcmp(&shown, &f.record, sizeof shown), 0);
}

// Printing draws what the showing computed and stores nothing, whatever the
// record holds by then.
TEST(SectionForcesPageTest, PrintingDrawsWhatTheShowingComputed) {
    SectionForces<VrinForm16> f;
    VrinForm16 page(f.record, f.services);
    RecordingCanvas screen;
    page.Form_Paint(screen);
    // Taken once the page has been painted, so the results it has stored by then are in the
    // snapshot and the comparison judges Print alone.
    const DesignRecord shown = f.record;
    page.Print();
    ASSERT_EQ(f.printer.sheets.size(), 1u);
    EXPECT_EQ(std::memcmp(&shown, &f.record, sizeof shown), 0);
    const RecordingCanvas& c = f.printer.sheets[0];
    ExpectCells(c, {{430, 155, "-17.753"}});
    EXPECT_NEAR(f.record.Mm1, -20.49423554902437, 1e-9);
}

// Fifty metres: 51 rows to y = 860 and the block below them. The screen
// keeps the page's size; the instruction lines follow the block.
TEST(SectionForcesPageTest, FiftyMetrePile) {
    SectionForces<VrinForm16> f;
    f.record.H1 = 50;
    const RecordingCanvas screen = f.screen();
    // The last row, for 50 m, stands at a = 860, and the block and the instruction lines are
    // measured from there. The maximum is the same as for 10 m because the formulas do not contain
    // the pile length.
    const double a = 95 + 15 * 51;
    EXPECT_EQ(Right(screen, 120, 110), "0");
    EXPECT_EQ(Right(screen, 120, 860), "50");
    EXPECT_EQ(Right(screen, 120, 875), "<nothing>");
    EXPECT_EQ(Left(screen, 200, a + 40), kBlock[0]);
    EXPECT_EQ(Right(screen, 334, a + 95), "-20.494");
    EXPECT_EQ(screen.find("❋印刷する場合は左上のファイル(F)・印刷(P)を順にクリックして下さい")->y, a + 120);
    EXPECT_EQ(screen.find("❋右上の☒をクッリクして次に進んで下さい")->y, a + 140);

    const RecordingCanvas paper = f.paper();
    EXPECT_EQ(Right(paper, 220, 860), "50");
    // At x = 0.4 x 50 = 20 the hinged moment is about -1e-7, which has to appear as zero without a
    // minus sign.
    EXPECT_EQ(Right(paper, 660, 860), "0.000");
    EXPECT_EQ(Right(paper, 590, a + 95), "-20.150");
    // An A4 sheet is 1169 hundredths of an inch high.
    for (const DrawOp& op : paper.texts()) EXPECT_LT(op.y + 20, 1169) << op.text;
}

struct Unsolvable {
    std::string name;
    void (*spoil)(DesignRecord&);
    const char* line;
};

TEST(SectionForcesPageTest, UnsolvableCaseSaysWhyInPlaceOfTheTable) {
    const std::vector<Unsolvable> cases = {
        // A whole steel pipe pile without β: the ground's Eo is zero.
        {"NoBeta", [](DesignRecord& r) { r.KUI = 1, r.Kei = 600, r.t5 = 12, r.beta1 = r.beta2 = 0; },
         "※地盤の変形係数 Eo が 0 で、βとばね定数がないため、計算できません。"},
        {"NoColumns", [](DesignRecord& r) { r.XN = 0; }, kSectionForcesNotSolvableLine},
        {"NoSprings", [](DesignRecord& r) { r.k1 = r.k2 = r.k3 = r.k4 = 0; }, kSectionForcesNotSolvableLine},
    };
    for (const Unsolvable& u : cases) {
        SCOPED_TRACE(u.name);
        SectionForces<VrinForm16> f;
        u.spoil(f.record);
        // Planted leftovers: the zeros expected at the end show that the page clears earlier
        // results when it cannot solve, instead of leaving them for a later reader.
        f.record.Lm1 = f.record.Mm1 = f.record.M6 = 77;
        const RecordingCanvas screen = f.screen();
        const RecordingCanvas paper = f.paper();
        EXPECT_EQ(Left(screen, 100, 60), u.line);
        EXPECT_EQ(Left(paper, 200, 60), u.line);
        for (const RecordingCanvas* c : {&screen, &paper}) {
            EXPECT_TRUE(c->contains("杭の地中部断面力の計算(常時) "));
            EXPECT_FALSE(c->contains(kHeading));
            // The table's figures are right-aligned, so a single TextRight operation would mean
            // that a number was drawn beside the explanation.
            for (const DrawOp& op : c->texts()) EXPECT_NE(op.kind, Kind::TextRight) << op.text;
        }
        EXPECT_TRUE(screen.contains("❋右上の☒をクッリクして次に進んで下さい"));
        EXPECT_EQ(f.record.Lm1, 0);
        EXPECT_EQ(f.record.Mm1, 0);
        EXPECT_EQ(f.record.M6, 0);
    }
}

TEST(SectionForcesPageTest, BothPagesAreRegistered) {
    // The first element names std::pair so that the type of the list can be deduced; the second
    // takes that type. The titles are matched with their trailing blanks.
    for (auto [id, title] : {std::pair{WindowId::VrinForm16, "構造計算　－16　"}, {WindowId::VrinForm18, "構造計算　－18"}}) {
        ASSERT_NO_FATAL_FAILURE(testing::ExpectRegisteredPage(id, title));
    }
}

}  // namespace
}  // namespace pilestab
