#include <gtest/gtest.h>

#include <QDialog>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "fakes.h"
#include "ui/report/pile_layout_page.h"
#include "ui/window_registry.h"

namespace pilestab {
namespace {

using Kind = DrawOp::Kind;

struct Column {
    double x, n, ang;
};

struct Circle {
    double cx, cy, radius;
};

// A pile circle is 36 solid thin chords, each starting where the last ended
// and the last closing on the first; its centre and radius come from the
// box around its points.
std::vector<Circle> Circles(const RecordingCanvas& c) {
    std::vector<Circle> out;
    const std::vector<DrawOp> ops = c.lines();
    for (size_t i = 0; i + 36 <= ops.size();) {
        // Truncating the points may leave the last chord a pixel short of the first.
        bool chain = std::abs(ops[i + 35].x2 - ops[i].x) <= 1 && std::abs(ops[i + 35].y2 - ops[i].y) <= 1;
        for (size_t k = i; k < i + 36 && chain; ++k) {
            const DrawOp& a = ops[k];
            chain = !a.dashed && a.width == 1 &&
                    (k + 1 == i + 36 || (a.x2 == ops[k + 1].x && a.y2 == ops[k + 1].y));
        }
        if (!chain) {
            ++i;
            continue;
        }
        double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
        for (size_t k = i; k < i + 36; ++k) {
            x0 = std::min(x0, ops[k].x), x1 = std::max(x1, ops[k].x);
            y0 = std::min(y0, ops[k].y), y1 = std::max(y1, ops[k].y);
        }
        out.push_back({(x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2});
        i += 36;
    }
    return out;
}

bool HasLine(const RecordingCanvas& c, double x1, double y1, double x2, double y2, int width,
             bool dashed) {
    for (const DrawOp& op : c.lines()) {
        if (op.x == x1 && op.y == y1 && op.x2 == x2 && op.y2 == y2 && op.width == width &&
            op.dashed == dashed)
            return true;
    }
    return false;
}

bool HasText(const RecordingCanvas& c, double right, double top, const std::string& text) {
    for (const DrawOp& op : c.texts()) {
        if (op.kind == Kind::TextRight && op.x == right && op.y == top && op.text == text) return true;
    }
    return false;
}

struct LayoutPage : testing::PageFixture<VrinForm14> {
    explicit LayoutPage(const std::vector<Column>& cols) {
        record.Kei = 600;
        record.XN = static_cast<int>(cols.size());
        for (int i = 1; i <= record.XN; ++i) {
            record.X2[i] = cols[i - 1].x;
            record.Hon[i] = cols[i - 1].n;
            record.Ang1[i] = cols[i - 1].ang;
        }
    }
};

struct LayoutCase {
    std::string name;
    std::vector<Column> cols;
    double Z, D, Z3;
    std::vector<Circle> circles;  // in drawing order
    std::vector<double> rowLines;  // dashed pile rows below the first
    std::vector<std::string> coordinates;  // table, column 1 first
};

class PileLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PileLayout, DrawsTheGroupToScale) {
    const LayoutCase& t = GetParam();
    LayoutPage f(t.cols);
    const RecordingCanvas c = f.screen();
    EXPECT_NEAR(f.record.Z, t.Z, 1e-9);
    EXPECT_NEAR(f.record.D, t.D, 1e-9);
    EXPECT_NEAR(f.record.Z3, t.Z3, 1e-9);
    // One pile per column leaves no pitch to divide out; no layout value is left NaN.
    for (double v : {f.record.Z1, f.record.Z2}) EXPECT_TRUE(std::isfinite(v)) << v;

    const std::vector<Circle> circles = Circles(c);
    ASSERT_EQ(circles.size(), t.circles.size());
    for (size_t i = 0; i < circles.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(circles[i].cx, t.circles[i].cx, 1);
        EXPECT_NEAR(circles[i].cy, t.circles[i].cy, 1);
        EXPECT_NEAR(circles[i].radius, t.circles[i].radius, 1);
    }

    // Every column's dashed line runs to the bottom, however many piles it has.
    for (size_t i = 0; i < t.cols.size(); ++i) {
        const double x = std::trunc(t.cols[i].x * t.Z + 300);
        EXPECT_TRUE(HasLine(c, x, 200, x, t.Z3 + 26, 1, true)) << "column " << i + 1;
        // A second column at the same place puts its number on the next line.
        EXPECT_TRUE(HasText(c, 2 * std::trunc(x / 2 + 4), t.Z3 + 25, std::to_string(i + 1)) ||
                    HasText(c, 2 * std::trunc(x / 2 + 4), t.Z3 + 40, std::to_string(i + 1)))
            << "number of column " << i + 1;
        EXPECT_EQ(c.at(570, 150 + 15 * i, Kind::TextRight)->text, t.coordinates[i]);
    }
    for (double y : t.rowLines) EXPECT_TRUE(HasLine(c, 200, y, 400, y, 1, true)) << y;
    EXPECT_TRUE(HasLine(c, 200, 200, 400, 200, 1, true));

    EXPECT_TRUE(HasLine(c, 150, 150, 450, 150, 2, false));
    EXPECT_TRUE(HasLine(c, 450, t.Z3, 150, t.Z3, 2, false));
    const double m = std::trunc((t.Z3 - 150) / 2 + 150);
    EXPECT_TRUE(HasLine(c, 130, m, 470, m, 1, false));
    EXPECT_TRUE(HasLine(c, 300, 130, 300, t.Z3 + 20, 1, false));
    EXPECT_EQ(c.at(97, m - 5)->text, "図心");
}

// Kei 600 mm, so D = 0.3 m x Z.
INSTANTIATE_TEST_SUITE_P(
    Layouts, PileLayout,
    ::testing::Values(
        // Equal spacing: horizontal and vertical pitch both 200 / 4 = 50.
        LayoutCase{"SymmetricSquareGrid",
                   {{2, 3, 5}, {1, 3, 0}, {0, 2, 0}, {-1, 3, 0}, {-2, 3, -5}},
                   50, 15, 350,
                   {{400, 200, 15}, {400, 250, 15}, {400, 300, 15}, {350, 200, 15},
                    {350, 250, 15}, {350, 300, 15}, {300, 200, 15}, {300, 250, 15},
                    {250, 200, 15}, {250, 250, 15}, {250, 300, 15}, {200, 200, 15},
                    {200, 250, 15}, {200, 300, 15}},
                   {250, 300},
                   {"2.000", "1.000", "0.000", "-1.000", "-2.000"}},
        // Coordinates increasing: Z < 0 puts column 1 (at -2 m) on the right.
        LayoutCase{"Mirrored",
                   {{-2, 2, -5}, {0, 1, 0}, {2, 2, 5}},
                   -50, -15, 350,
                   {{400, 200, 15}, {400, 300, 15}, {300, 200, 15}, {200, 200, 15},
                    {200, 300, 15}},
                   {300},
                   {"-2.000", "0.000", "2.000"}},
        // Unequal spacing, HonMax 4 over 3 gaps: pitch 200 / 3.
        LayoutCase{"UnequalFourColumns",
                   {{1.5, 4, 0}, {0.5, 1, 0}, {-0.5, 0, 0}, {-2.5, 2, 0}},
                   50, 15, 450,
                   {{375, 200, 15}, {375, 266, 15}, {375, 333, 15}, {375, 400, 15},
                    {325, 200, 15}, {275, 200, 15}, {175, 200, 15}, {175, 266, 15}},
                   {266, 333, 400},
                   {"1.500", "0.500", "-0.500", "-2.500"}},
        // One column: no span to scale by; it goes 100 pixels off the centre
        // line and its piles share 200 pixels.
        LayoutCase{"OneColumn", {{2, 3, 0}}, 50, 15, 450,
                   {{400, 200, 15}, {400, 300, 15}, {400, 400, 15}}, {300, 400}, {"2.000"}},
        LayoutCase{"OneColumnAtTheCentroid", {{0, 2, 0}}, 100, 30, 450,
                   {{300, 200, 30}, {300, 400, 30}}, {400}, {"0.000"}},
        // First and last column at one coordinate.
        LayoutCase{"EndColumnsCoincide", {{1, 2, 0}, {-1, 2, 0}, {1, 1, 0}}, 100, 30, 350,
                   {{400, 200, 30}, {400, 300, 30}, {200, 200, 30}, {200, 300, 30},
                    {400, 200, 30}},
                   {300},
                   {"1.000", "-1.000", "1.000"}},
        // One pile per column: h = 0, so the outline closes 50 below the only row.
        LayoutCase{"OnePilePerColumn", {{1, 1, 0}, {-1, 1, 0}}, 100, 30, 250,
                   {{400, 200, 30}, {200, 200, 30}}, {}, {"1.000", "-1.000"}},
        // No piles at all: every column still shows its first circle, and the
        // outline holds that one row.
        LayoutCase{"NoPiles", {{1, 0, 0}, {-1, 0, 0}}, 100, 30, 250,
                   {{400, 200, 30}, {200, 200, 30}}, {}, {"1.000", "-1.000"}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

TEST(PileLayoutPage, TableRowsAndTextsOnScreen) {
    LayoutPage f({{2.25, 3, 5}, {0, 9, 0}, {-2.25, 1, -5}});
    f.record.pag = 11;  // from the pages of an earlier cycle
    const RecordingCanvas c = f.screen();
    EXPECT_EQ(f.record.pag, 4);
    EXPECT_EQ(f.record.HonMax, 9);
    EXPECT_EQ(c.at(700, 10)->text, "(  4  )");
    EXPECT_EQ(c.at(253, 80)->text, "(杭 配 置 図)");
    EXPECT_EQ(c.at(530, 100)->text, "(杭位置X座標値等一覧表)");
    EXPECT_EQ(c.at(460, 120)->text, "X座標");
    EXPECT_EQ(c.at(467, 135)->text, "番号     座標値   杭本数  杭角度");
    EXPECT_EQ(c.at(325, 125)->text, "図心");
    EXPECT_EQ(c.at(100, 650)->text, "❋印刷する場合は左上のファイル(F)・印刷(P)を順にクリックして下さい");
    EXPECT_EQ(c.at(100, 670)->text, "❋右上の☒をクッリクして次に進んで下さい");

    struct Cell {
        double right, y;
        const char* text;
    };
    for (const Cell& cell : {Cell{498, 150, "1"}, Cell{570, 150, "2.250"}, Cell{620, 150, "3"},
                             Cell{678, 150, "5.0"}, Cell{498, 165, "2"}, Cell{570, 165, "0.000"},
                             Cell{620, 165, "9"}, Cell{678, 165, "0.0"}, Cell{498, 180, "3"},
                             Cell{570, 180, "-2.250"}, Cell{620, 180, "1"}, Cell{678, 180, "-5.0"}}) {
        const auto op = c.at(cell.right, cell.y, Kind::TextRight);
        ASSERT_TRUE(op) << cell.text;
        EXPECT_EQ(op->text, cell.text);
        EXPECT_EQ(op->font.size, 4);
    }
    EXPECT_EQ(c.find("(  4  )")->font.family, "MS UI Gothic");
    EXPECT_EQ(c.at(100, 650)->font.size, 3.5);
}

TEST(PileLayoutPage, PrintedSheetKeepsTheScreensPileCountAndPageCounter) {
    LayoutPage f({{2, 3, 0}, {0, 3, 0}, {-2, 3, 0}});
    f.screen();
    // Changed after the screen drawing: the sheet keeps HonMax and pag.
    f.record.Hon[2] = 5;
    f.record.pag = 6;
    const RecordingCanvas c = f.paper();
    EXPECT_EQ(f.record.pag, 6);
    EXPECT_EQ(f.record.HonMax, 3);
    EXPECT_EQ(f.record.Z3, 450);
    EXPECT_EQ(Circles(c).size(), 11u);

    EXPECT_TRUE(HasLine(c, 400, 200, 400, 475, 1, true));
    EXPECT_TRUE(HasLine(c, 300, 130, 300, 468, 1, false));
    EXPECT_EQ(c.at(98, 295)->text, "図心");
    EXPECT_EQ(c.at(500, 100)->text, "(杭位置X座標値等一覧表)");
    EXPECT_EQ(c.at(700, 30)->text, "(  4  )");
    EXPECT_FALSE(c.contains("❋右上の☒をクッリクして次に進んで下さい"));
    EXPECT_FALSE(c.contains("❋印刷する場合は左上のファイル(F)・印刷(P)を順にクリックして下さい"));
}

TEST(PileLayoutPage, CircleChordsJoinTruncatedPoints) {
    // Z = 50, D = 15: point 1 is (400 + 15 cos 10°, 200 + 15 sin 10°) = (414.77, 202.60).
    LayoutPage f({{2, 1, 0}, {-2, 1, 0}});
    for (const RecordingCanvas& c : {f.screen(), f.paper()}) {
        const DrawOp first = c.lines().front();
        EXPECT_EQ(first.x, 415);
        EXPECT_EQ(first.y, 200);
        EXPECT_EQ(first.x2, 414);
        EXPECT_EQ(first.y2, 202);
        EXPECT_EQ(Circles(c).size(), 2u);
    }
    // X10, Y10 keep the points of the last circle drawn, column 2 at x = 200.
    EXPECT_NEAR(f.record.X10[1], 200 + 15 * std::cos(3.141592654 / 18), 1e-9);
}

TEST(PileLayoutPage, NoColumnsDrawsTheEmptyOutline) {
    LayoutPage f({});
    const RecordingCanvas c = f.screen();
    EXPECT_TRUE(Circles(c).empty());
    for (const DrawOp& op : c.ops()) {
        EXPECT_TRUE(std::isfinite(op.x) && std::isfinite(op.y) && std::isfinite(op.x2) &&
                    std::isfinite(op.y2));
    }
    EXPECT_TRUE(HasLine(c, 450, 250, 150, 250, 2, false));
}

// Everything the page draws for two columns, X2 = 1 and -1 m with 2 and 1
// piles, worked from the layout rules: Z = 200 / 2 = 100, D = 0.6 / 2 x 100 =
// 30, HonMax 2, h = 1 / 1 x 200 = 200, Z2 = 200, Z3 = 450, m = 300; columns
// at x = 400 and 200, their numbers ending at 2 x (200 + 4) = 408 and 208.
std::string LineKey(double x1, double y1, double x2, double y2, int width, bool dashed) {
    // The sides of a rectangle may be drawn either way round.
    if (std::make_pair(x2, y2) < std::make_pair(x1, y1)) std::swap(x1, x2), std::swap(y1, y2);
    std::ostringstream out;
    out << "line " << x1 << ',' << y1 << ' ' << x2 << ',' << y2 << " w" << width << (dashed ? " dashed" : "");
    return out.str();
}

std::string TextKey(bool right, double x, double y, const FontSpec& font, const std::string& s) {
    std::ostringstream out;
    out << (right ? "right " : "left ") << x << ',' << y << ' ' << font.family << ' ' << font.size
        << (font.unit == FontSpec::Unit::Millimetre ? "mm " : "pt ") << '[' << s << ']';
    return out.str();
}

std::vector<std::string> Inventory(const RecordingCanvas& c) {
    std::vector<std::string> out;
    for (const DrawOp& op : c.ops()) {
        out.push_back(op.kind == Kind::Line ? LineKey(op.x, op.y, op.x2, op.y2, op.width, op.dashed)
                                            : TextKey(op.kind == Kind::TextRight, op.x, op.y, op.font, op.text));
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The 36 chords of a pile circle: points at k x 10 degrees, each coordinate
// truncated; (429, 205) is the second point of the circle round (400, 200).
void AddCircle(std::vector<std::string>& out, double cx, double cy, double radius) {
    const double La = 0.017453292522222223;
    auto x = [&](int k) { return std::trunc(cx + std::cos(k * 10 * La) * radius); };
    auto y = [&](int k) { return std::trunc(cy + std::sin(k * 10 * La) * radius); };
    for (int k = 0; k < 36; ++k) out.push_back(LineKey(x(k), y(k), x(k + 1), y(k + 1), 1, false));
}

TEST(PileLayoutPage, DrawsEveryItemAndNothingElse) {
    for (Medium medium : {Medium::Screen, Medium::Paper}) {
        const bool screen = medium == Medium::Screen;
        SCOPED_TRACE(screen ? "screen" : "paper");
        LayoutPage f({{1, 2, 5}, {-1, 1, -5}});
        f.screen();  // the sheet takes HonMax from the screen drawing
        const RecordingCanvas c = screen ? f.screen() : f.paper();
        EXPECT_EQ(f.record.HonMax, 2);
        EXPECT_EQ(f.record.Z, 100);
        EXPECT_EQ(f.record.D, 30);
        EXPECT_EQ(f.record.Z1, 300);
        EXPECT_EQ(f.record.Z2, 200);
        EXPECT_EQ(f.record.Z3, 450);

        const FontSpec font1 = Mm("MS UI Gothic", 3.5), font2 = Mm("MS UI Gothic", 4), font3 = Mm("MS UI Gothic", 4);
        const double columnEnd = screen ? 476 : 475, centreEnd = screen ? 470 : 468;
        std::vector<std::string> want = {
            LineKey(400, 200, 400, columnEnd, 1, true),
            LineKey(200, 400, 400, 400, 1, true),
            LineKey(200, 200, 200, columnEnd, 1, true),
            LineKey(200, 200, 400, 200, 1, true),
            LineKey(150, 150, 450, 150, 2, false),
            LineKey(450, 150, 450, 450, 2, false),
            LineKey(450, 450, 150, 450, 2, false),
            LineKey(150, 450, 150, 150, 2, false),
            LineKey(300, 130, 300, centreEnd, 1, false),
            LineKey(130, 300, 470, 300, 1, false),
            LineKey(300, 130, 320, 130, 1, false),
            TextKey(false, 700, screen ? 10 : 30, font3, "(  4  )"),
            TextKey(false, screen ? 97 : 98, 295, font3, "図心"),
            TextKey(false, 325, 125, font3, "図心"),
            TextKey(false, 460, 120, font3, "X座標"),
            TextKey(false, 467, 135, font3, "番号     座標値   杭本数  杭角度"),
            TextKey(true, 498, 150, font3, "1"),
            TextKey(true, 570, 150, font3, "1.000"),
            TextKey(true, 620, 150, font3, "2"),
            TextKey(true, 678, 150, font3, "5.0"),
            TextKey(true, 498, 165, font3, "2"),
            TextKey(true, 570, 165, font3, "-1.000"),
            TextKey(true, 620, 165, font3, "1"),
            TextKey(true, 678, 165, font3, "-5.0"),
            TextKey(true, 408, 475, font3, "1"),
            TextKey(true, 208, 475, font3, "2"),
            TextKey(false, 253, 80, font2, "(杭 配 置 図)"),
            TextKey(false, screen ? 530 : 500, 100, font2, "(杭位置X座標値等一覧表)"),
        };
        if (screen) {
            want.push_back(TextKey(false, 100, 650, font1, "❋印刷する場合は左上のファイル(F)・印刷(P)を順にクリックして下さい"));
            want.push_back(TextKey(false, 100, 670, font1, "❋右上の☒をクッリクして次に進んで下さい"));
        }
        AddCircle(want, 400, 200, 30);
        AddCircle(want, 400, 400, 30);
        AddCircle(want, 200, 200, 30);
        ASSERT_NE(std::find(want.begin(), want.end(), LineKey(430, 200, 429, 205, 1, false)), want.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(Inventory(c), want);
    }
}

TEST(PileLayoutPage, IsRegistered) {
    testing::WindowFixture f;
    QDialog* w = CreateWindow(WindowId::VrinForm14, f.record, f.services);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle().toStdString(), "構造計算　－14　");
    delete w;
}

// Nine piles in two columns 2 m apart would reach y = 1850: the plan shrinks
// until its rows end 330 below the first, and stays a square grid.
TEST(PileLayoutPage, ManyPilesInFewColumnsShrinkThePlanToFit) {
    LayoutPage f({{1, 9, 0}, {-1, 9, 0}});
    for (const RecordingCanvas& c : {f.screen(), f.paper()}) {
        const double fit = 330.0 / 1600;
        EXPECT_NEAR(f.record.Z, 100 * fit, 1e-9);
        EXPECT_NEAR(f.record.D, 30 * fit, 1e-9);
        EXPECT_NEAR(f.record.Z3, 580, 1e-9);
        const std::vector<Circle> circles = Circles(c);
        ASSERT_EQ(circles.size(), 18u);
        const double across = circles[0].cx - circles[9].cx, down = circles[1].cy - circles[0].cy;
        EXPECT_NEAR(across, 330.0 / 8, 1.5);
        EXPECT_NEAR(down, 330.0 / 8, 1.5);
        EXPECT_NEAR(circles[8].cy, 530, 1);
        EXPECT_TRUE(HasLine(c, 300 - 100 * fit, 200, 300 + 100 * fit, 200, 1, true));
        for (const DrawOp& op : c.lines()) EXPECT_LE(std::max(op.y, op.y2), 610);
    }
}

// Twenty columns 10.5 pixels apart: the numbers take turns on three lines,
// and none is left out.
TEST(PileLayoutPage, CrowdedColumnNumbersTakeTurnsOnLines) {
    std::vector<Column> cols;
    for (int i = 0; i < 20; ++i) cols.push_back({9.5 - i, 2, 0});
    LayoutPage f(cols);
    for (const RecordingCanvas& c : {f.screen(), f.paper()}) {
        std::vector<std::string> lines[3];
        for (const DrawOp& op : c.texts()) {
            if (op.kind != Kind::TextRight || op.x > 450) continue;
            for (int k = 0; k < 3; ++k)
                if (op.y == f.record.Z3 + 25 + 15 * k) lines[k].push_back(op.text);
        }
        EXPECT_EQ(lines[0], (std::vector<std::string>{"20", "17", "14", "11", "8", "5", "2"}));
        EXPECT_EQ(lines[1], (std::vector<std::string>{"19", "16", "13", "10", "7", "4", "1"}));
        EXPECT_EQ(lines[2], (std::vector<std::string>{"18", "15", "12", "9", "6", "3"}));
    }
}

// Columns in no order, far off the centre line or close together: the record
// keeps the layout values of the first and the last column, while the plan
// is drawn to one scale from its real extent, every circle inside the
// outline, and the table keeps the real coordinates.
struct FittedCase {
    std::string name;
    std::vector<Column> cols;
    double Kei;
};

class FittedPlan : public ::testing::TestWithParam<FittedCase> {};

TEST_P(FittedPlan, StaysInsideTheOutlineAtOneScale) {
    const FittedCase& t = GetParam();
    LayoutPage f(t.cols);
    f.record.Kei = t.Kei;
    for (Medium medium : {Medium::Screen, Medium::Paper}) {
        SCOPED_TRACE(medium == Medium::Screen ? "screen" : "paper");
        const RecordingCanvas c = medium == Medium::Screen ? f.screen() : f.paper();
        const double span = t.cols.front().x - t.cols.back().x;
        const double Z = span != 0 ? 200 / span : 100 / std::abs(t.cols.front().x);
        EXPECT_DOUBLE_EQ(f.record.Z, Z);
        EXPECT_DOUBLE_EQ(f.record.D, t.Kei / 2000 * Z);

        const std::vector<Circle> circles = Circles(c);
        ASSERT_FALSE(circles.empty());
        for (const Circle& k : circles) {
            EXPECT_GE(k.cx - std::abs(k.radius), 149);
            EXPECT_LE(k.cx + std::abs(k.radius), 451);
            EXPECT_GE(k.cy - std::abs(k.radius), 149);
            EXPECT_LE(k.cy + std::abs(k.radius), f.record.Z3 + 1);
        }
        // The first circle of each column in column order, on the side the
        // record's Z puts it, at one scale for all.
        std::vector<double> firstRow;
        for (const Circle& k : circles)
            if (std::abs(k.cy - 200) <= 1) firstRow.push_back(k.cx);
        ASSERT_EQ(firstRow.size(), t.cols.size());
        size_t farthest = 0;
        for (size_t i = 1; i < t.cols.size(); ++i)
            if (std::abs(t.cols[i].x) > std::abs(t.cols[farthest].x)) farthest = i;
        const double scale = (firstRow[farthest] - 300) / t.cols[farthest].x;
        EXPECT_GT(scale * f.record.Z, 0);
        for (size_t i = 0; i < t.cols.size(); ++i)
            EXPECT_NEAR(firstRow[i], 300 + t.cols[i].x * scale, 1.5) << "column " << i + 1;
        for (const DrawOp& op : c.lines()) {
            EXPECT_GE(std::min(op.x, op.x2), 130);
            EXPECT_LE(std::max(op.x, op.x2), 470);
        }
        // The dashed first row joins the end columns.
        const auto [left, right] = std::minmax_element(firstRow.begin(), firstRow.end());
        bool joined = false;
        for (const DrawOp& op : c.lines())
            joined = joined || (op.dashed && op.y == 200 && op.y2 == 200 && std::abs(op.x - *left) <= 1 &&
                                std::abs(op.x2 - *right) <= 1);
        EXPECT_TRUE(joined);
        for (size_t i = 0; i < t.cols.size(); ++i) {
            char real[16];
            std::snprintf(real, sizeof real, "%.3f", t.cols[i].x);
            EXPECT_EQ(c.at(570, 150 + 15 * i, Kind::TextRight)->text, real);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Plans, FittedPlan,
    ::testing::Values(
        FittedCase{"WideFootingInNoOrder",
                   {{-3.2, 2, 0}, {1.04, 3, 5}, {-10.353, 2, -5}, {-6.8, 1, 0}, {0, 2, 0}, {-8.5, 3, 0}},
                   1000},
        FittedCase{"LimitsOfTheWindow", {{99.999, 2, 0}, {-99.999, 1, 0}, {0.001, 2, 0}}, 600},
        FittedCase{"CloseTogetherFarOff", {{99.999, 2, 0}, {99.998, 2, 0}}, 600},
        FittedCase{"IncreasingInNoOrder", {{-2, 2, 0}, {3, 1, 0}, {-4, 2, 0}, {1, 1, 0}}, 600},
        FittedCase{"BigPilesCloseTogether", {{0.5, 2, 0}, {-0.2, 2, 0}}, 1500}),
    [](const ::testing::TestParamInfo<FittedCase>& info) { return info.param.name; });

}  // namespace
}  // namespace pilestab
