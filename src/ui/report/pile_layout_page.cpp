#include "ui/report/pile_layout_page.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/number_format.h"
#include "ui/drawing_ops.h"
#include "ui/window_registry.h"

namespace pilestab {
namespace {

// What differs between the page on screen and the printed sheet.
struct Layout {
    double columnLineBelow;  // end of the dashed column lines below Z3
    double centreLineBelow;  // end of the vertical centre line below Z3
    double leftCentroidX;
    double tableTitleX;
    double numberY;  // on paper 5 mm at least from the edge, where a printer may cut
    bool instructions;
};

const Layout kScreen = {
    .columnLineBelow = 26,
    .centreLineBelow = 20,
    .leftCentroidX = 97,
    .tableTitleX = 530,
    .numberY = 10,
    .instructions = true,
};
const Layout kPaper = {
    .columnLineBelow = 25,
    .centreLineBelow = 18,
    .leftCentroidX = 98,
    .tableTitleX = 500,
    .numberY = 30,
    .instructions = false,
};

int Columns(const DesignRecord& r) { return ColumnsInArrays(r); }

// Column numbers that do not fit side by side take turns on up to three
// lines below the outline; the plan leaves room for them above the
// instruction lines.
constexpr double kNumberLineStep = 15;
constexpr size_t kMostNumberLines = 3;

// The plan's own drawing scale. The record keeps Z, D, Z1..Z3 as the layout
// rules compute them from the first and the last column; the drawing takes
// them as they are for columns in order, and otherwise scales by the real
// extent of the columns. Then it shrinks about the centre line, if need be,
// until every pile circle stands inside the outline (150..450 across, 50
// above the first row and below the last), so that any coordinates the
// windows accept, in any order, stay on the page and clear of the table.
struct PlanScale {
    double scale;   // pixels a metre, with the sign of Z (Z < 0 mirrors)
    double radius;  // of a pile circle, in pixels, signed as D
    // The dashed pile rows: 200 pixels about the centre line, as the record's
    // layout puts its end columns; across the group where it is fitted.
    double rowLeft, rowRight;
};

PlanScale FitPlan(const DesignRecord& r, int xn, double fit) {
    PlanScale p{r.Z, r.D, 300 - 100 * fit, 300 + 100 * fit};
    if (xn < 1) return p;
    double lo = r.X2[1], hi = r.X2[1];
    for (int i = 2; i <= xn; ++i) lo = std::min(lo, r.X2[i]), hi = std::max(hi, r.X2[i]);
    const double span = hi - lo;
    if (std::abs(r.X2[1] - r.X2[xn]) != span) p.scale = std::copysign(200 / span * fit, r.Z);
    const double farthest = std::max(std::abs(lo), std::abs(hi));
    const double pileRadius = std::abs(r.Kei) / 2000;  // metres
    double most = 150 / (farthest + pileRadius);
    if (pileRadius > 0) most = std::min(most, 50 / pileRadius);
    const double base = p.scale;
    if (std::abs(p.scale) > most) p.scale = std::copysign(most, p.scale);
    if (p.scale == r.Z) return p;
    p.radius = r.Kei / 2000 * p.scale;
    if (span > 0) {
        const double a = std::trunc(lo * p.scale + 300), b = std::trunc(hi * p.scale + 300);
        p.rowLeft = std::min(a, b), p.rowRight = std::max(a, b);
    } else {
        const double half = 100 * fit * p.scale / base;
        p.rowLeft = 300 - std::abs(half), p.rowRight = 300 + std::abs(half);
    }
    return p;
}

// The cosines and sines of CirclePoint's angles, 10 degrees apart, taken
// once: a plan draws up to 180 circles, and each point comes out as
// CirclePoint gives it, term by term.
struct CircleTurns {
    double cos[kCirclePoints], sin[kCirclePoints];
    CircleTurns() {
        for (int k = 0; k < kCirclePoints; ++k) {
            cos[k] = std::cos(k * 10 * DesignRecord::La);
            sin[k] = std::sin(k * 10 * DesignRecord::La);
        }
    }
};

void DrawPileCircle(Canvas& c, Point centre, double radius) {
    static const CircleTurns turns;
    const auto at = [&](int k) -> Point {
        return {centre.x + turns.cos[k] * radius, centre.y + turns.sin[k] * radius};
    };
    Point a = at(0);
    for (int k = 1; k < kCirclePoints; ++k) {
        const Point b = at(k);
        DrawChord(c, a, b, 1);
        a = b;
    }
}

}  // namespace

VrinForm14::VrinForm14(DesignRecord& record, Services& s)
    : ReportWindow(record, s, WindowId::VrinForm14) {}

void VrinForm14::Sakuzu(Canvas& c) { Draw(c, Medium::Screen); }

void VrinForm14::PrintAPage(Canvas& c) { Draw(c, Medium::Paper); }

// Each number a little right of its column line. Where columns stand too
// close for their numbers (or at one coordinate), the numbers take turns on
// two or three lines, and a number that would still come closer than a
// blank to its neighbour on its line is left out: the table on the right
// names every column.
void VrinForm14::DrawColumnNumbers(Canvas& c, double scale) {
    struct Number {
        double left, right;
        std::string text;
    };
    std::vector<Number> numbers;
    for (int i = 1; i <= Columns(r); ++i) {
        const double right = 2 * std::trunc((r.X2[i] * scale + 300) * 0.5 + 4);
        const std::string text = FormatPattern(i, "##,#0");
        numbers.push_back({right - c.textWidth(font3, text), right, text});
    }
    std::stable_sort(numbers.begin(), numbers.end(),
                     [](const Number& a, const Number& b) { return a.right < b.right; });
    const double gap = c.textWidth(font3, " ");
    const auto fitOn = [&](size_t lines) {
        for (size_t k = lines; k < numbers.size(); ++k)
            if (numbers[k].left < numbers[k - lines].right + gap) return false;
        return true;
    };
    size_t lines = 1;
    while (lines < kMostNumberLines && !fitOn(lines)) ++lines;
    std::vector<double> lineEnd(lines, -1e9);
    for (size_t k = 0; k < numbers.size(); ++k) {
        const size_t line = k % lines;
        if (numbers[k].left < lineEnd[line] + gap) continue;
        c.textRight(font3, numbers[k].right, r.Z3 + 25 + kNumberLineStep * line, numbers[k].text);
        lineEnd[line] = numbers[k].right;
    }
}

void VrinForm14::Draw(Canvas& c, Medium medium) {
    const Layout& L = medium == Medium::Screen ? kScreen : kPaper;
    const double fit_ = results().layout.fit;
    const int xn = Columns(r);
    const PlanScale plan = FitPlan(r, xn, fit_);

    // The page's step kept the points of the last circle, at the record's
    // own scale, in X10 and Y10; the drawing takes its own.
    const auto circle = [&](int i, double y) {
        DrawPileCircle(c, {std::trunc(r.X2[i] * plan.scale + 300), y}, plan.radius);
    };
    for (int i = 1; i <= xn; ++i) {
        const double x = std::trunc(r.X2[i] * plan.scale + 300);
        circle(i, 200);
        c.line(x, 200, x, r.Z3 + L.columnLineBelow, 1, true);
        // A column holds at most the 9 piles of its list: the page stays one sheet.
        const double piles = std::min(r.Hon[i], 9.0);
        for (int row = 1; row <= piles - 1; ++row) {
            const double y = std::trunc(row * r.Z2 + 200);
            c.line(plan.rowLeft, y, plan.rowRight, y, 1, true);
            circle(i, y);
        }
    }
    c.line(plan.rowLeft, 200, plan.rowRight, 200, 1, true);

    c.line(150, 150, 450, 150, 2);
    c.line(450, 150, 450, r.Z3, 2);
    c.line(450, r.Z3, 150, r.Z3, 2);
    c.line(150, r.Z3, 150, 150, 2);

    const double m = std::trunc((r.Z3 - 150) * 0.5 + 150);
    c.line(300, 130, 300, r.Z3 + L.centreLineBelow);
    c.line(130, m, 470, m);
    c.line(300, 130, 320, 130);

    c.text(font3, 700, L.numberY, "(  4  )");
    c.text(font3, L.leftCentroidX, m - 5, "図心");
    c.text(font3, 325, 125, "図心");
    c.text(font3, 460, 120, "X座標");
    c.text(font3, 467, 135, "番号     座標値   杭本数  杭角度");
    if (L.instructions) DrawInstructions(c, font1, 100, 650);

    for (int i = 1; i <= xn; ++i) {
        const double y = 135 + 15 * i;
        c.textRight(font3, 498, y, FormatPattern(i, "##,#0"));
        c.textRight(font3, 570, y, FormatPattern(r.X2[i], "#,##0.000"));
        c.textRight(font3, 620, y, FormatPattern(r.Hon[i], "##,#0"));
        c.textRight(font3, 678, y, FormatPattern(r.Ang1[i], "##,#0.0"));
    }
    DrawColumnNumbers(c, plan.scale);

    c.text(font2, 253, 80, "(杭 配 置 図)");
    c.text(font2, L.tableTitleX, 100, "(杭位置X座標値等一覧表)");
}

PILESTAB_REGISTER_WINDOW(VrinForm14)

}  // namespace pilestab
