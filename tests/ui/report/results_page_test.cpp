/*
 * Checks the results page against a pile group solved by hand: displacements, pile reactions and
 * their places on screen and paper for the normal and the seismic case. The fixture fills the
 * record with that group; tests then change the moment, the number of columns or one input before
 * painting, and read the recorded texts back by position. The seismic block starts at a0 = 185 +
 * 15 XN, so its expected places depend on the column count. Painting writes the results into the
 * record while printing must leave it as it was, which one test compares byte by byte.
 */
#include <gtest/gtest.h>

#include <cstring>

#include <QDialog>
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "fakes.h"
#include "ui/report/results_page.h"
#include "ui/window_registry.h"

namespace pilestab {
namespace {

using Kind = DrawOp::Kind;

// Two vertical columns at +-1 m with two piles each, kv = 1000, worked by hand.
// Normal: K1..K4 = 100, 50, 50, 200, H = 100, V = 2000, M = 300:
//   dx = 27/94 m, dy = 1/2 m, a = 7/94 rad; PNI = 54000/94, 40000/94 kN,
//   PHI = 25 kN, MTI = 50/94 kN m.
// Seismic: the springs doubled and H = 200: dx = 31/108 m, dy = 1/2 m,
//   a = 2/27 rad; PNI = 31000/54, 23000/54 kN, PHI = 50 kN, MTI = 100/108 kN m.
struct ResultsPage : testing::PageFixture<VrinForm15> {
    ResultsPage() {
        record.pag = 5;
        record.XN = 2;
        // Columns are numbered from 1, so index 0 of these arrays is not used here.
        record.X2[1] = 1;
        record.X2[2] = -1;
        record.Hon[1] = record.Hon[2] = 2;
        // With x = +-1 and two piles a column, the normal case has horizontal stiffness 4 * 100 =
        // 400, coupling 4 * 50 = 200 and rotational stiffness 4 * (1000 + 200) = 4800. The
        // determinant is 400 * 4800 - 200 * 200 = 1.88e6, and a = (400 * 300 + 200 * 100) / 1.88e6
        // = 7/94.
        record.kv = 1000;
        record.k1 = 100, record.k2 = 50, record.k3 = 50, record.k4 = 200;
        // Doubling the springs leaves kv alone, so the rotational stiffness becomes 4 * (1000 +
        // 400) = 5600 rather than twice 4800, and the seismic results are not simply the normal
        // ones scaled.
        record.k11 = 200, record.k12 = 100, record.k13 = 100, record.k14 = 400;
        record.Ho1 = 100, record.V1 = 2000, record.M1 = 300;
        record.Ho2 = 200, record.V2 = 2000, record.M2 = 300;
        // Neither beta is 0. The cases further down that set both to 0 expect an explanation in
        // place of the values, even though the springs are still filled in.
        record.beta1 = record.beta2 = 0.4;
    }
    // A group of vertical columns 1 m apart, centred on the reference point.
    void Columns(int xn) {
        record.XN = xn;
        for (int i = 1; i <= xn; ++i) {
            // Dividing by 2.0 keeps the halves: four columns stand at 1.5, 0.5, -0.5 and -1.5. The
            // places add up to 0, which keeps the group centred.
            record.X2[i] = (xn + 1) / 2.0 - i;
            record.Hon[i] = 2;
            record.Ang1[i] = 0;
        }
    }
};

// Values and column headings are drawn right-aligned, so a cell is found by its right edge and its
// top.
struct Cell {
    double right, top;
    std::string text;
};

void ExpectCells(const RecordingCanvas& c, const std::vector<Cell>& cells) {
    for (const Cell& cell : cells) {
        const auto op = c.at(cell.right, cell.top, Kind::TextRight);
        // A missing cell ends this helper, as there is no text to compare, but the calling test
        // goes on. A wrong text is reported and the remaining cells are still checked.
        ASSERT_TRUE(op) << cell.text << " at " << cell.right << ", " << cell.top;
        EXPECT_EQ(op->text, cell.text) << "at " << cell.right << ", " << cell.top;
    }
}

// The page number and its brackets (from x = 700 on) in font3, the block
// titles in font2, everything else (labels, headings, values) in font1.
void ExpectFonts(const RecordingCanvas& c) {
    for (const DrawOp& op : c.texts()) {
        // The later conditions override the earlier ones: 10 unless the text starts at 700 or
        // beyond, and 12 for a title with stars wherever it stands.
        double size = 10;
        if (op.x >= 700) size = 9;
        if (op.text.find("★") != std::string::npos) size = 12;
        EXPECT_EQ(op.font.family, "MS 明朝") << op.text;
        EXPECT_EQ(op.font.unit, FontSpec::Unit::Point) << op.text;
        EXPECT_EQ(op.font.size, size) << op.text;
    }
}

// The seismic block starts below the two normal rows: a0 = 185 + 15 * 2 = 215.
TEST(ResultsPageTest, WorkedPairOnScreen) {
    ResultsPage f;
    const RecordingCanvas c = f.screen();
    // Displacements are worked in metres and shown in millimetres: 27/94 m becomes 287.234043.
    // Reactions are rounded to two places, so 54000/94 = 574.468 kN reads 574.47.
    ExpectCells(c, {
        {330, 80, "287.234043"}, {330, 100, "500.000000"}, {330, 120, "0.074468"},
        {150, 200, "1"}, {228, 200, "1.000"}, {310, 200, "574.47"}, {396, 200, "25.00"}, {470, 200, "0.53"},
        {150, 215, "2"}, {228, 215, "-1.000"}, {310, 215, "425.53"}, {396, 215, "25.00"}, {470, 215, "0.53"},
        {330, 305, "287.037037"}, {330, 325, "500.000000"}, {330, 345, "0.074074"},
        {150, 435, "1"}, {228, 435, "1.000"}, {310, 435, "574.07"}, {396, 435, "50.00"}, {470, 435, "0.93"},
        {150, 450, "2"}, {228, 450, "-1.000"}, {310, 450, "425.93"}, {396, 450, "50.00"}, {470, 450, "0.93"},
        // Each heading word and unit over its own column.
        {150, 170, "列番号"}, {228, 170, "X座標"}, {310, 170, "鉛直力"}, {396, 170, "水平力"}, {470, 170, "モーメント"},
        {228, 185, "(m)"}, {310, 185, "(KN)"}, {396, 185, "(KN)"}, {470, 185, "(KN・m)"},
        {150, 405, "列番号"}, {470, 405, "モーメント"}, {228, 420, "(m)"}, {470, 420, "(KN・m)"},
    });
    struct Label {
        double x, y;
        std::string text;
    };
    for (const Label& l : std::vector<Label>{
             {700, 10, "(      )"}, {709, 10, "5"},
             {260, 30, " ★　計　算　結　果 (常時)　★"},
             {100, 60, "杭 頭  変 位"},
             {120, 80, "水平変位 　   δx ＝                          (mm)"},
             {120, 100, "鉛直変位　　  δy ＝                         (mm)"},
             {120, 120, "回 転 角    　 　 α ＝                         (rad)"},
             {100, 150, "杭　反　力"},
             {260, 265, " ★　計　算　結　果 (地震時)　★"},
             {100, 285, "杭 頭  変 位"},
             {120, 345, "回 転 角    　 　 α ＝                         (rad)"},
             {100, 385, "杭　反　力"},
             {100, 650, "❋印刷する場合は左上のファイル(F)・印刷(P)を順にクリックして下さい"},
             {100, 670, "❋右上の☒をクッリクして次に進んで下さい"},
         }) {
        const auto op = c.at(l.x, l.y);
        // The page number is drawn apart from its brackets, which is why (700, 10) and (709, 10)
        // are separate entries.
        ASSERT_TRUE(op) << l.text;
        EXPECT_EQ(op->text, l.text);
    }
    ExpectFonts(c);
}

TEST(ResultsPageTest, PaintingStoresBothCasesPrintingStoresNothing) {
    ResultsPage f;
    f.screen();
    // Va1 and Va2 are kept in millimetres, hence 27000/94 for 27/94 m.
    EXPECT_NEAR(f.record.Va1, 27000.0 / 94, 1e-9);
    EXPECT_NEAR(f.record.Va2, 31000.0 / 108, 1e-9);
    EXPECT_NEAR(f.record.PN1, 54000.0 / 94, 1e-9);
    EXPECT_NEAR(f.record.PN4, 23000.0 / 54, 1e-9);
    EXPECT_NEAR(f.record.MT6, 100.0 / 108, 1e-12);
    EXPECT_EQ(f.record.pag, 5);

    VrinForm15 page(f.record, f.services);
    // The results are worked out before the copy is taken, so that any later difference can only
    // come from Print.
    page.Calculate();
    const DesignRecord shown = f.record;
    page.Print();
    ASSERT_EQ(f.printer.sheets.size(), 1u);
    // Comparing the whole record as bytes catches a changed field without naming the fields one by
    // one.
    EXPECT_EQ(std::memcmp(&shown, &f.record, sizeof shown), 0);

    // Both blocks on the sheet, at the printed places; the seismic table's
    // last two columns end 4 units left and right of the normal ones.
    const RecordingCanvas& c = f.printer.sheets[0];
    ExpectCells(c, {
        {430, 80, "287.234043"}, {430, 100, "500.000000"}, {430, 120, "0.074468"},
        {250, 200, "1"}, {328, 200, "1.000"}, {410, 200, "574.47"}, {500, 200, "25.00"}, {586, 200, "0.53"},
        {250, 215, "2"}, {328, 215, "-1.000"}, {410, 215, "425.53"}, {500, 215, "25.00"}, {586, 215, "0.53"},
        {430, 305, "287.037037"}, {430, 325, "500.000000"}, {430, 345, "0.074074"},
        {250, 435, "1"}, {328, 435, "1.000"}, {410, 435, "574.07"}, {496, 435, "50.00"}, {590, 435, "0.93"},
        {250, 450, "2"}, {328, 450, "-1.000"}, {410, 450, "425.93"}, {496, 450, "50.00"}, {590, 450, "0.93"},
    });
    EXPECT_EQ(c.at(700, 30)->text, "(      )");
    EXPECT_EQ(c.at(709, 30)->text, "5");
    EXPECT_EQ(c.at(300, 30)->text, " ★　計　算　結　果 (常時)　★");
    EXPECT_EQ(c.at(300, 265)->text, " ★　計　算　結　果 (地震時)　★");
    EXPECT_EQ(c.at(200, 60)->text, "杭 頭  変 位");
    EXPECT_EQ(c.at(200, 385)->text, "杭　反　力");
    ExpectCells(c, {{250, 170, "列番号"}, {586, 170, "モーメント"}, {328, 185, "(m)"}, {500, 185, "(KN)"},
                    {250, 405, "列番号"}, {590, 405, "モーメント"}, {496, 420, "(KN)"}, {590, 420, "(KN・m)"}});
    EXPECT_FALSE(c.contains("❋右上の☒をクッリクして次に進んで下さい"));
    EXPECT_FALSE(c.contains("❋印刷する場合は左上のファイル(F)・印刷(P)を順にクリックして下さい"));
    ExpectFonts(c);
}

TEST(ResultsPageTest, DisplacementValuesStayClearOfTheirLabels) {
    // Paper runs the same text about 4 % wider than the screen; M = -300
    // turns the footing the other way: a = -100000 / 1.88e6 = -0.053191 rad.
    for (double moment : {300.0, -300.0}) {
        for (Medium medium : {Medium::Screen, Medium::Paper}) {
            SCOPED_TRACE(moment);
            ResultsPage f;
            f.record.M1 = moment;
            const RecordingCanvas c = medium == Medium::Screen ? f.screen() : f.paper();
            const double labelX = medium == Medium::Screen ? 120 : 220;
            const double right = medium == Medium::Screen ? 330 : 430;
            for (double y : {80.0, 100.0, 120.0}) {
                const auto label = c.at(labelX, y);
                const auto value = c.at(right, y, Kind::TextRight);
                ASSERT_TRUE(label && value);
                // The label carries blanks after its equals sign to leave room for the value, so
                // only the part up to the sign counts as ink. The sign takes 3 bytes in UTF-8,
                // hence the + 3.
                const std::string upToEquals = label->text.substr(0, label->text.find("＝") + 3);
                // The value is right-aligned, so its left edge is the right edge less its own
                // width, and that has to lie beyond the sign. The negative moment adds a minus
                // sign and so makes the angle's text one character longer.
                EXPECT_LT(labelX + c.textWidth(label->font, upToEquals),
                          right - c.textWidth(value->font, value->text))
                    << value->text;
            }
            if (moment < 0) {
                EXPECT_EQ(c.at(right, 120, Kind::TextRight)->text, "-0.053191");
            }
        }
    }
}

// Heights that move with the number of columns. For 4 columns a0 is 185 + 60 = 245: the last
// normal row is at a0 itself, the seismic title at a0 + 50 = 295 and the last seismic row at 390 +
// 120 = 510.
struct Placement {
    int columns;
    double seismicTitle, lastNormalRow, lastSeismicRow;
};

TEST(ResultsPageTest, SeismicBlockFollowsTheNormalRows) {
    // Last seismic row at 390 + 30 XN: past the instruction lines from 9
    // columns on, past the 900-pixel window from 17; the sheet holds all 20.
    for (const Placement& p : {Placement{4, 295, 245, 510}, Placement{20, 535, 485, 990}}) {
        for (Medium medium : {Medium::Screen, Medium::Paper}) {
            SCOPED_TRACE(p.columns);
            ResultsPage f;
            f.Columns(p.columns);
            const RecordingCanvas c = medium == Medium::Screen ? f.screen() : f.paper();
            const double numberRight = medium == Medium::Screen ? 150 : 250;
            const double titleX = medium == Medium::Screen ? 260 : 300;
            EXPECT_EQ(c.find(" ★　計　算　結　果 (地震時)　★")->y, p.seismicTitle);
            EXPECT_EQ(c.find(" ★　計　算　結　果 (地震時)　★")->x, titleX);
            const std::string last = std::to_string(p.columns);
            EXPECT_EQ(c.at(numberRight, p.lastNormalRow, Kind::TextRight)->text, last);
            EXPECT_EQ(c.at(numberRight, p.lastSeismicRow, Kind::TextRight)->text, last);
            // Rows are 15 apart, so a row too many would show up here.
            EXPECT_FALSE(c.at(numberRight, p.lastSeismicRow + 15, Kind::TextRight));
            // This heading occurs in both blocks; the one found belongs to the normal block, which
            // stays put however many columns there are.
            EXPECT_EQ(c.find("杭　反　力")->y, 150);
        }
    }
}

TEST(ResultsPageTest, InstructionLinesFollowRowsThatReachThem) {
    // Eight columns end at 630, above the lines; nine end at 660.
    for (auto [columns, printLine] : {std::pair{8, 650.0}, std::pair{9, 690.0}, std::pair{20, 1020.0}}) {
        SCOPED_TRACE(columns);
        ResultsPage f;
        f.Columns(columns);
        const RecordingCanvas c = f.screen();
        EXPECT_EQ(c.find(kPrintInstruction)->y, printLine);
        EXPECT_EQ(c.find(kNextInstruction)->y, printLine + 20);
    }
}

// One way to spoil the worked pair, with the line expected in each block. The change is a plain
// function pointer, so the lambdas in the table cannot capture anything.
struct Unsolvable {
    const char* name;
    void (*spoil)(DesignRecord&);
    const char* normalLine;   // nullptr: the normal block shows its values
    const char* seismicLine;
};

// Each spoils the worked pair in one way, and the page names that way.
const Unsolvable kUnsolvable[] = {
    {"NoColumns", [](DesignRecord& r) { r.XN = 0; }, "※杭列がないため、計算できません。",
     "※杭列がないため、計算できません。"},
    {"NoPiles", [](DesignRecord& r) { r.Hon[1] = r.Hon[2] = 0; }, "※どの杭列にも杭がないため、計算できません。",
     "※どの杭列にも杭がないため、計算できません。"},
    {"ZeroEo", [](DesignRecord& r) { r.KUI = 1, r.Kei = 600, r.t5 = 12, r.H1 = 20, r.beta1 = r.beta2 = 0; },
     "※地盤の変形係数 Eo が 0 で、βとばね定数がないため、計算できません。",
     "※地盤の変形係数 Eo が 0 で、βとばね定数がないため、計算できません。"},
    {"NoPhcSection", [](DesignRecord& r) { r.KUI = 2, r.Kui = 1, r.Kei = 1500, r.H1 = 20, r.beta1 = r.beta2 = 0; },
     "※このPHC杭は断面表になく、βとばね定数がないため、計算できません。",
     "※このPHC杭は断面表になく、βとばね定数がないため、計算できません。"},
    {"NoDiameter", [](DesignRecord& r) { r.KUI = 3, r.Kei = 0, r.H1 = 20, r.beta1 = r.beta2 = 0; },
     "※杭径Dが入力されていないため、計算できません。", "※杭径Dが入力されていないため、計算できません。"},
    {"ShortCastInPlacePile", [](DesignRecord& r) { r.kv = -3000; },
     "※軸方向バネ定数 kv が正でない（杭径に比べ杭長が短い）ため、計算できません。",
     "※軸方向バネ定数 kv が正でない（杭径に比べ杭長が短い）ため、計算できません。"},
    // One vertical column at the centroid with K1 K4 = K2 K2: the
    // horizontal and the rotational stiffness are one and the same.
    {"SingularMatrix",
     [](DesignRecord& r) {
         // At x = 0 the axial springs add nothing to the rotational stiffness. Two piles with
         // springs of 100 then give 200 for the horizontal, the coupling and the rotational term,
         // and the determinant 200 * 200 - 200 * 200 is 0.
         r.XN = 1, r.X2[1] = 0, r.Hon[1] = 2, r.Ang1[1] = 0;
         r.k1 = r.k2 = r.k3 = r.k4 = 100;
         // The seismic terms are 400 each and cancel in the same way, so both blocks show the
         // line.
         r.k11 = r.k12 = r.k13 = r.k14 = 200;
     },
     kNotSolvableLine, kNotSolvableLine},
    {"NoSeismicSprings", [](DesignRecord& r) { r.k11 = r.k12 = r.k13 = r.k14 = 0; }, nullptr,
     "※軸直角方向バネ定数 K1～K4 が正でないため、計算できません。"},
};

TEST(ResultsPageTest, UnsolvableCaseSaysSoInsteadOfItsValues) {
    for (const Unsolvable& u : kUnsolvable) {
        for (Medium medium : {Medium::Screen, Medium::Paper}) {
            SCOPED_TRACE(u.name);
            ResultsPage f;
            // Applied to the filled record before anything is painted, so the other inputs keep
            // their worked values.
            u.spoil(f.record);
            const RecordingCanvas c = medium == Medium::Screen ? f.screen() : f.paper();
            const double x = medium == Medium::Screen ? 100 : 200;
            // Read after the change, because some cases alter XN: without columns a0 is 185 and
            // the seismic line stands at 255, with one column at 270, with two at 285.
            const double a0 = 185 + 15 * f.record.XN;
            EXPECT_EQ(testing::BrokenValues(c), std::vector<std::string>{});
            EXPECT_TRUE(c.contains(" ★　計　算　結　果 (常時)　★"));
            // The explanation stands where the block's first heading would be, at a0 + 70; in the
            // normal block that place is 60.
            EXPECT_EQ(c.at(x, a0 + 70)->text, u.seismicLine);
            if (u.normalLine) {
                EXPECT_EQ(c.at(x, 60)->text, u.normalLine);
                EXPECT_FALSE(c.contains("杭　反　力"));
                // In the table, a case that stops the normal block stops the seismic one too, so
                // no right-aligned text, neither a value nor a column heading, may be left on the
                // page.
                for (const DrawOp& op : c.texts()) EXPECT_NE(op.kind, Kind::TextRight) << op.text;
            } else {
                // Only the seismic springs are missing here, and the normal block still has to
                // show its headings at their usual places.
                EXPECT_EQ(c.at(x, 60)->text, "杭 頭  変 位");
                EXPECT_EQ(c.find("杭　反　力")->y, 150);
            }
        }
    }
}

TEST(ResultsPageTest, IsRegistered) {
    testing::WindowFixture f;
    QDialog* w = CreateWindow(WindowId::VrinForm15, f.record, f.services);
    ASSERT_NE(w, nullptr);
    // The title ends in a full-width space, which is part of the comparison.
    EXPECT_EQ(w->windowTitle().toStdString(), "構造計算　－15　");
    // The window is handed over as a plain pointer without a parent to free it here, so the test
    // deletes it.
    delete w;
}

}  // namespace
}  // namespace pilestab
