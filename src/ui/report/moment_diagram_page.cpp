#include "ui/report/moment_diagram_page.h"

#include <algorithm>
#include <cmath>

#include "core/number_format.h"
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

void Centred(Canvas& c, const FontSpec& font, double x, double y, const char* s) {
    c.text(font, x - c.textWidth(font, s) / 2, y, s);
}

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

    c.text(font1, 100, 50 + d, kDepthHeading);
    Centred(c, font1, kFixedAxis, 50 + d, kFixedHeading);
    Centred(c, font1, kHingedAxis, 50 + d, kHingedHeading);
    c.text(font1, 100 + c.textWidth(font1, " "), 65 + d, kMetres);
    for (double axis : {kFixedAxis, kHingedAxis}) {
        Centred(c, font1, axis - kReach, 65 + d, kMinus);
        c.text(font1, axis - c.textWidth(font1, kZero), 65 + d, kZero);
        double plusLeft = axis + kReach - c.textWidth(font1, kPlus) / 2;
        if (axis == kFixedAxis)
            plusLeft = std::max(plusLeft, 263 + c.textWidth(font3, kMomentLabel) + c.textWidth(font1, " "));
        c.text(font1, plusLeft, 65 + d, kPlus);
    }
    for (int n = 0; n <= r.H1; ++n) c.textRight(font1, 120, 80 + d + 15 * n, FormatPattern(n, "###,#0"));

    const double headMoment = normal ? r.MT5 : r.MT6;
    const double Lm1 = normal ? r.Lm1 : r.Lm3, Mm1 = normal ? r.Mm1 : r.Mm3;
    const double Lm2 = normal ? r.Lm2 : r.Lm4, Mm2 = normal ? r.Mm2 : r.Mm4;
    const bool paper = medium == Medium::Paper;
    const char* fixedFormat = paper ? K.paperFixedFormat : "###,#0.00";
    const double hingedMomentBelow = paper ? 12 : K.screenHingedMomentBelow;

    const double headY = 73 + d;
    c.text(font3, 263, headY, kMomentLabel);
    c.textRight(font3, 336, headY, FormatPattern(-headMoment, "###,#0.00"));
    // A maximum at or near the head would be marked over the sign line and
    // the head moment; its marks then start just below them. A maximum
    // deeper than the pile (a soft ground can put it a hundred metres down,
    // below the sheet) is marked at the tip, where the curve ends, with its
    // own depth in the label.
    const double highestMark = headY + 12;
    const auto markAt = [&](double Lm) {
        return std::max<double>(WholePart(std::min(Lm, r.H1) * 15 + 75 + d), highestMark);
    };
    const double aFixed = markAt(Lm1);
    c.text(font3, 263, aFixed, kDepthLabel);
    c.textRight(font3, 336, aFixed, FormatPattern(Lm1, fixedFormat));
    c.text(font3, 263, aFixed + 12, kMomentLabel);
    c.textRight(font3, 336, aFixed + 12, FormatPattern(Mm1, fixedFormat));
    const double aHinged = markAt(Lm2);
    c.text(font3, 550, aHinged, kDepthLabel);
    c.textRight(font3, 626, aHinged, FormatPattern(Lm2, "###,#0.00"));
    c.text(font3, 550, aHinged + hingedMomentBelow, kMomentLabel);
    c.textRight(font3, 626, aHinged + hingedMomentBelow, FormatPattern(Mm2, "###,#0.00"));

    const double b = WholePart(r.H1 * 15 + 100 + d);
    c.line(404, L.separatorTop, 404, b + 15, L.separatorWidth, false);
    c.line(kFixedAxis, 85 + d, kFixedAxis, b, 1, false);
    c.line(kHingedAxis, 85 + d, kHingedAxis, b, 1, false);

    // Depth N / 3 m at (N + 17) * 5 on screen, (N + 25) * 5 on paper.
    const int firstStep = paper ? 25 : 17;
    for (const auto& [moments, axis] : {std::pair{&curves.fixed, kFixedAxis}, std::pair{&curves.hinged, kHingedAxis}}) {
        double x = axis, y = 85 + d;
        for (size_t n = 0; n < moments->size(); ++n) {
            const double nextX = WholePart((*moments)[n] * r.MM + axis);
            const double nextY = (static_cast<double>(n) + firstStep) * 5;
            c.line(x, y, nextX, nextY, 1, false);
            x = nextX;
            y = nextY;
        }
    }

    // Long piles reach the instruction lines; they then follow the drawing.
    if (L.instructions) {
        const double bottom = std::max({b + 15, aFixed + 24, aHinged + hingedMomentBelow + 12});
        DrawInstructions(c, font1, 100, std::max(650.0, bottom + 20));
    }
}

PILESTAB_REGISTER_WINDOW(VrinForm17)
PILESTAB_REGISTER_WINDOW(VrinForm19)

}  // namespace pilestab
