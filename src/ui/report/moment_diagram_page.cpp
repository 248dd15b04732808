#include "ui/report/moment_diagram_page.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/number_format.h"
#include "ui/no_overlap_canvas.h"
#include "ui/report/results_page.h"
#include "ui/report/not_computable_lines.h"
#include "ui/window_registry.h"

namespace pilestab {
namespace {

constexpr double kFixedAxis = 261;
constexpr double kHingedAxis = 548;

// What differs between the normal and the seismic page.
struct CaseLook {
    const char* title;
    double counterX;
    const char* paperBrackets;
    double screenHingedMomentBelow;  // the hinged "M＝" line below its "H＝" line
    const char* paperFixedFormat;
};

const CaseLook kNormal{
    .title = "杭の地中部断面力の曲げモーメント図(常時) ",
    .counterX = 709,
    .paperBrackets = "(       )",
    .screenHingedMomentBelow = 15,
    .paperFixedFormat = "###,#0.000",
};
const CaseLook kSeismic{
    .title = "杭の地中部断面力の曲げモーメント図(地震時) ",
    .counterX = 706,
    .paperBrackets = "(     )",
    .screenHingedMomentBelow = 12,
    .paperFixedFormat = "###,#0.00",
};

// The sheet is the screen drawing moved 40 down, apart from the separator.
struct Layout {
    double down;
    double separatorTop;
    int separatorWidth;
    bool instructions;
};

const Layout kScreen{.down = 0, .separatorTop = 60, .separatorWidth = 2, .instructions = true};
const Layout kPaper{.down = 40, .separatorTop = 100, .separatorWidth = 1, .instructions = false};

// The heading and the sign line, as pieces: with the program's Mincho face
// the blank runs between them would put the zeros 80 pixels right of their
// axes and the hinged diagram's signs past the edge of the page. Each title
// stands centred over its axis and each zero ends on it (the head moment's
// mark begins just right of the fixed axis); minus and plus stand where the
// largest moment is drawn, the fixed plus after the head moment's mark.
const char* const kDepthHeading = "深さ";
const char* const kFixedHeading = "*　杭 頭    剛結　*";
const char* const kHingedHeading = "*　杭頭　　ヒンジ　*";
const char* const kMetres = "(m)";
const char* const kMinus = "ー";
const char* const kZero = "０";
const char* const kPlus = "＋";
constexpr double kReach = 180 / 2.3;  // of the largest moment from its axis

const char* const kMomentLabel = "M＝                 (KN・m) ";
const char* const kDepthLabel = "H＝                 (m) ";

// Whole pixels, cut towards zero as the curves are; a position far off the
// page stays far off without overflowing.
int WholePart(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::trunc(std::clamp(v, -1.0e6, 1.0e6)));
}

// The farthest right a mark of the hinged diagram reaches, inside the
// window and the sheet; the lowest a mark reaches on the sheet, 5 mm above
// its edge.
constexpr double kRightmostMark = 780;
constexpr double kPaperBottom = 1149;

struct Segment {
    double x1, y1, x2, y2;
    int width = 1;
};

struct Place {
    double x, y;
};

// The part of the page a diagram's marks stay in.
struct Region {
    double left, right, bottom;
};

// One line of a mark: its label, the right edge of its value from the
// label's left, and how far below the mark's first line it stands.
struct MarkLine {
    const char* label;
    double valueRight;
    std::string value;
    double below;
};

// How far right of its left edge a line of a mark reaches once the layer
// that keeps texts apart has laid it out: a value wider than the blank run
// pushes the unit after it to the right.
double LineWidth(const Canvas& c, const FontSpec& font, const MarkLine& m) {
    const std::string label = m.label;
    const size_t headEnd = label.find(' ');
    const size_t unitStart = label.find_first_not_of(' ', headEnd);
    const std::string unit = label.substr(unitStart, label.find(' ', unitStart) - unitStart);
    const double gap = c.textWidth(font, " ");
    double reached = c.textWidth(font, label.substr(0, headEnd));
    const double width = c.textWidth(font, m.value);
    double valueLeft = m.valueRight - width;
    if (valueLeft < reached - 0.01) valueLeft = reached + gap;
    reached = std::max(reached, valueLeft + width);
    double unitLeft = c.textWidth(font, label.substr(0, unitStart));
    if (unitLeft < reached - 0.01) unitLeft = reached + gap;
    return unitLeft + c.textWidth(font, unit);
}

// Places the marks of the diagrams where they cross no line of the curves,
// the axes or the separator, and cover no text: at their own place when it
// is clear, otherwise as near to it across the page as the room allows, and
// only when no place on their line is clear, lower down. The curves stay as
// they are.
class MarkPlacer {
public:
    MarkPlacer(const Canvas& c, Medium medium, const std::vector<Segment>& lines)
        : c_(c), medium_(medium), lines_(lines) {}

    void avoid(const FontSpec& font, double left, double top, const std::string& text) {
        const TextInk ink = InkOf(font, medium_, text);
        boxes_.push_back({left, left + c_.textWidth(font, text), top + ink.top, top + ink.bottom});
    }

    Place place(const Region& region, Place wanted, const FontSpec& font, const std::vector<MarkLine>& lines) {
        double width = 0, top = std::numeric_limits<double>::max(), bottom = -top;
        for (const MarkLine& m : lines) {
            width = std::max(width, LineWidth(c_, font, m));
            const TextInk ink = InkOf(font, medium_, std::string(m.label) + m.value);
            top = std::min(top, m.below + ink.top);
            bottom = std::max(bottom, m.below + ink.bottom);
        }
        // Where it stands clear, it stays; otherwise it moves up or down a
        // little, still level with its depth, and only then across the page,
        // keeping a blank from the texts and a little more from the lines, or
        // further down.
        const auto clearAt = [&](double y) {
            return nearestClear(blockedBetween(y + top, y + bottom, kTight, kTight), region, width, wanted.x, 0, true);
        };
        for (double dy : {0.0, -1.0, 1.0, -2.0, 2.0, -3.0, 3.0})
            if (clearAt(wanted.y + dy)) return keep({wanted.x, wanted.y + dy}, width, top, bottom);
        const double textGap = c_.textWidth(font, " ");
        for (double y = wanted.y; y + bottom <= region.bottom && y < wanted.y + kFarthestDown; y += kStep) {
            const std::vector<Blocked> blocked = blockedBetween(y + top - 1, y + bottom + 1, textGap, kLineGap);
            if (const auto x = nearestClear(blocked, region, width, wanted.x, textGap, false))
                return keep({*x, y}, width, top, bottom);
        }
        return wanted;
    }

private:
    struct Box {
        double left, right, top, bottom;
    };
    struct Blocked {
        double left, right;
    };
    static constexpr double kTight = 0.5;
    static constexpr double kLineRise = 1.5;
    static constexpr double kLineGap = 3;
    static constexpr double kStep = 3;
    static constexpr double kFarthestDown = 3000;

    Place keep(Place at, double width, double top, double bottom) {
        boxes_.push_back({at.x, at.x + width, at.y + top, at.y + bottom});
        return at;
    }

    // What a mark between top and bottom may not reach across the page:
    // texts `textGap` to either side, lines `lineGap`, and lines above and
    // below it closer than kLineRise.
    std::vector<Blocked> blockedBetween(double inkTop, double inkBottom, double textGap, double lineGap) const {
        std::vector<Blocked> out;
        for (const Box& b : boxes_)
            if (b.top < inkBottom && inkTop < b.bottom) out.push_back({b.left - textGap, b.right + textGap});
        const double top = inkTop - kLineRise, bottom = inkBottom + kLineRise;
        for (const Segment& s : lines_) {
            // The part of the segment between top and bottom.
            const double lowY = std::min(s.y1, s.y2), highY = std::max(s.y1, s.y2);
            if (highY < top || lowY > bottom) continue;
            double from = s.x1, to = s.x2;
            if (s.y1 != s.y2) {
                const auto xAt = [&](double y) { return s.x1 + (s.x2 - s.x1) * (y - s.y1) / (s.y2 - s.y1); };
                from = xAt(std::clamp(s.y1, top, bottom));
                to = xAt(std::clamp(s.y2, top, bottom));
            }
            out.push_back({std::min(from, to) - lineGap, std::max(from, to) + lineGap});
        }
        return out;
    }

    // The left edge nearest to `wanted` where the mark crosses nothing
    // blocked and stays in its region; only `wanted` itself when `only`.
    static std::optional<double> nearestClear(const std::vector<Blocked>& blocked, const Region& region,
                                              double width, double wanted, double textGap, bool only) {
        const double lo = region.left + textGap, hi = region.right - textGap - width;
        std::vector<double> candidates{wanted};
        if (!only) candidates.insert(candidates.end(), {lo, hi});
        for (const Blocked& b : blocked) {
            if (only) break;
            candidates.push_back(b.right);
            candidates.push_back(b.left - width);
        }
        std::optional<double> best;
        for (double x : candidates) {
            if (x < lo - 0.01 || x > hi + 0.01) continue;
            const bool clear = std::none_of(blocked.begin(), blocked.end(), [&](const Blocked& b) {
                return x < b.right - 0.01 && x + width > b.left + 0.01;
            });
            if (clear && (!best || std::abs(x - wanted) < std::abs(*best - wanted))) best = x;
        }
        return best;
    }

    const Canvas& c_;
    Medium medium_;
    const std::vector<Segment>& lines_;
    std::vector<Box> boxes_;
};

}  // namespace

MomentDiagramPage::MomentDiagramPage(DesignRecord& record, Services& s, WindowId id, LoadCase loadCase)
    : ReportWindow(record, s, id), loadCase_(loadCase) {}

VrinForm17::VrinForm17(DesignRecord& r, Services& s)
    : MomentDiagramPage(r, s, WindowId::VrinForm17, LoadCase::Normal) {}

VrinForm19::VrinForm19(DesignRecord& r, Services& s)
    : MomentDiagramPage(r, s, WindowId::VrinForm19, LoadCase::Seismic) {}

void MomentDiagramPage::Sakuzu(Canvas& c) { Draw(c, Medium::Screen, results().curves[loadCase_ == LoadCase::Normal ? 0 : 1]); }

void MomentDiagramPage::PrintAPage(Canvas& c) { Draw(c, Medium::Paper, results().curves[loadCase_ == LoadCase::Normal ? 0 : 1]); }

void MomentDiagramPage::Draw(Canvas& c, Medium medium, const MomentCurves& curves) {
    const Layout& L = medium == Medium::Screen ? kScreen : kPaper;
    const CaseLook& K = loadCase_ == LoadCase::Normal ? kNormal : kSeismic;
    const bool normal = loadCase_ == LoadCase::Normal;
    const double d = L.down;

    DrawPageCounter(c, font3, 10 + d, medium == Medium::Screen ? "(      )" : K.paperBrackets, K.counterX);
    c.text(font2, 200, 10 + d, K.title);

    if (curves.status != SectionForceStatus::Solved) {
        const std::string why = curves.status == SectionForceStatus::NoStabilityConstants
                                    ? NoStabilityConstantsLine(r)
                                : curves.status == SectionForceStatus::CurveNotFinite
                                    ? std::string(kMomentCurveNotFiniteLine)
                                    : std::string(kMomentDiagramNotDrawableLine);
        c.text(font1, 100, 50 + d, why);
        if (L.instructions) DrawInstructions(c, font1, 100, 650);
        return;
    }

    // The headings, the sign line and the depths, which the marks keep clear of.
    struct Heading {
        double left, top;
        std::string text;
    };
    std::vector<Heading> headings;
    const auto heading = [&](double left, double top, const std::string& text) {
        c.text(font1, left, top, text);
        headings.push_back({left, top, text});
    };
    const auto centred = [&](double x, double top, const char* text) {
        heading(x - c.textWidth(font1, text) / 2, top, text);
    };
    heading(100, 50 + d, kDepthHeading);
    centred(kFixedAxis, 50 + d, kFixedHeading);
    centred(kHingedAxis, 50 + d, kHingedHeading);
    heading(100 + c.textWidth(font1, " "), 65 + d, kMetres);
    for (double axis : {kFixedAxis, kHingedAxis}) {
        centred(axis - kReach, 65 + d, kMinus);
        heading(axis - c.textWidth(font1, kZero), 65 + d, kZero);
        double plusLeft = axis + kReach - c.textWidth(font1, kPlus) / 2;
        if (axis == kFixedAxis)
            plusLeft = std::max(plusLeft, 263 + c.textWidth(font3, kMomentLabel) + c.textWidth(font1, " "));
        heading(plusLeft, 65 + d, kPlus);
    }
    for (int n = 0; n <= r.H1; ++n) {
        const std::string depth = FormatPattern(n, "###,#0");
        c.textRight(font1, 120, 80 + d + 15 * n, depth);
        headings.push_back({120 - c.textWidth(font1, depth), 80 + d + 15 * n, depth});
    }

    const double Lm1 = normal ? r.Lm1 : r.Lm3, Mm1 = normal ? r.Mm1 : r.Mm3;
    const double Lm2 = normal ? r.Lm2 : r.Lm4, Mm2 = normal ? r.Mm2 : r.Mm4;
    const bool paper = medium == Medium::Paper;
    const char* fixedFormat = paper ? K.paperFixedFormat : "###,#0.00";
    const double hingedMomentBelow = paper ? 12 : K.screenHingedMomentBelow;
    const double b = WholePart(r.H1 * 15 + 100 + d);

    // The lines first: the marks are placed where they cross none of them.
    std::vector<Segment> lines;
    lines.push_back({404, L.separatorTop, 404, b + 15, L.separatorWidth});
    lines.push_back({kFixedAxis, 85 + d, kFixedAxis, b});
    lines.push_back({kHingedAxis, 85 + d, kHingedAxis, b});
    // Depth N / 3 m at (N + 17) * 5 on screen, (N + 25) * 5 on paper.
    const int firstStep = paper ? 25 : 17;
    for (const auto& [moments, axis] : {std::pair{&curves.fixed, kFixedAxis}, std::pair{&curves.hinged, kHingedAxis}}) {
        double x = axis, y = 85 + d;
        for (size_t n = 0; n < moments->size(); ++n) {
            const double nextX = WholePart((*moments)[n] * r.MM + axis);
            const double nextY = (static_cast<double>(n) + firstStep) * 5;
            lines.push_back({x, y, nextX, nextY});
            x = nextX;
            y = nextY;
        }
    }
    MarkPlacer marks(c, medium, lines);
    for (const Heading& h : headings) marks.avoid(font1, h.left, h.top, h.text);

    // A maximum at or near the head would be marked over the sign line and
    // the head moment; its marks then start just below them. A maximum
    // deeper than the pile (a soft ground can put it a hundred metres down,
    // below the sheet) is marked at the tip, where the curve ends, with its
    // own depth in the label.
    const double headY = 73 + d;
    const double highestMark = headY + 12;
    const auto markAt = [&](double Lm) {
        return std::max<double>(WholePart(std::min(Lm, r.H1) * 15 + 75 + d), highestMark);
    };
    const double bottom = paper ? kPaperBottom : std::numeric_limits<double>::max();
    const Region fixedSide{120, 404, bottom}, hingedSide{404, kRightmostMark, bottom};
    const std::string head = FormatPattern(curves.headMoment, "###,#0.00");
    // The head moment of the pile whose curves are drawn, in the sign of the
    // section-force table.
    const Place headAt = marks.place(fixedSide, {263, headY}, font3, {{kMomentLabel, 73, head, 0}});
    const Place fixedAt = marks.place(fixedSide, {263, markAt(Lm1)}, font3,
                                      {{kDepthLabel, 73, FormatPattern(Lm1, fixedFormat), 0},
                                       {kMomentLabel, 73, FormatPattern(Mm1, fixedFormat), 12}});
    const Place hingedAt = marks.place(hingedSide, {550, markAt(Lm2)}, font3,
                                       {{kDepthLabel, 76, FormatPattern(Lm2, "###,#0.00"), 0},
                                        {kMomentLabel, 76, FormatPattern(Mm2, "###,#0.00"), hingedMomentBelow}});
    const auto mark = [&](const Place& at, const char* label, double valueRight, const std::string& value,
                          double below) {
        c.text(font3, at.x, at.y + below, label);
        c.textRight(font3, at.x + valueRight, at.y + below, value);
    };
    mark(headAt, kMomentLabel, 73, head, 0);
    mark(fixedAt, kDepthLabel, 73, FormatPattern(Lm1, fixedFormat), 0);
    mark(fixedAt, kMomentLabel, 73, FormatPattern(Mm1, fixedFormat), 12);
    mark(hingedAt, kDepthLabel, 76, FormatPattern(Lm2, "###,#0.00"), 0);
    mark(hingedAt, kMomentLabel, 76, FormatPattern(Mm2, "###,#0.00"), hingedMomentBelow);
    const double aFixed = fixedAt.y, aHinged = hingedAt.y;

    for (const Segment& s : lines) c.line(s.x1, s.y1, s.x2, s.y2, s.width, false);

    // Long piles reach the instruction lines; they then follow the drawing.
    if (L.instructions) {
        const double bottom = std::max({b + 15, aFixed + 24, aHinged + hingedMomentBelow + 12});
        DrawInstructions(c, font1, 100, std::max(650.0, bottom + 20));
    }
}

PILESTAB_REGISTER_WINDOW(VrinForm17)
PILESTAB_REGISTER_WINDOW(VrinForm19)

}  // namespace pilestab
