#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "fakes.h"
#include "pile_groups.h"
#include "registered_page.h"
#include "text_boxes.h"
#include "ui/report/moment_diagram_page.h"
#include "ui/report/results_page.h"
#include "ui/report/section_forces_page.h"
#include "ui/window_registry.h"

namespace pilestab {
namespace {

using Kind = DrawOp::Kind;
using testing::Left;
using testing::Right;

// The group of the section-force page test, with the moments at the head as
// the results page left them.
void Group(DesignRecord& r) {
    r.pag = 7;
    testing::SectionForceGroup(r);
    r.MT5 = 1.234;  // as the results page left them; drawn with the opposite sign
    r.MT6 = -2.5;
}

// A diagram drawn after the section-force page of its case.
template <class Diagram, class SectionPage>
struct Diagrams : testing::PageFixture<Diagram> {
    Diagrams() { Group(this->record); }
    void sectionPage() {
        SectionPage page(this->record, this->services);
        RecordingCanvas c;
        page.Form_Paint(c);
    }
    RecordingCanvas drawn(Medium medium) {
        sectionPage();
        return medium == Medium::Screen ? this->screen() : this->paper();
    }
};
using Normal = Diagrams<VrinForm17, VrinForm16>;
using Seismic = Diagrams<VrinForm19, VrinForm18>;

// The lines of the curve that starts at (x, y0): its segments in order.
std::vector<DrawOp> Curve(const RecordingCanvas& c, double x, double y0) {
    std::vector<DrawOp> out;
    for (const DrawOp& op : c.lines()) {
        const bool axisOrSeparator = op.x == op.x2 && (op.x == 261 || op.x == 548 || op.x == 404) && op.y2 > op.y + 20;
        if (axisOrSeparator) continue;
        if (out.empty() ? (op.x == x && op.y == y0) : (op.x == out.back().x2 && op.y == out.back().y2))
            out.push_back(op);
    }
    return out;
}

// Normal case: MM = 180 / |Mm1| / 2.3 = 3.81868 (Mm1 = -20.494 is the
// largest of the four). The moment at z = N/3 m is the beam formula of the
// section-force page: M(0) = -0.532, M(2 m) = -20.4835, M(10 m) = 0.8801;
// hinged M(2 m) = -20.1456, M(10 m) = 0.8663.
struct CurvePoint {
    Medium medium;
    double axis, y0;
    size_t n;  // segment index = N
    double x, y;
};

TEST(MomentDiagramPageTest, CurvesFromThirdsOfAMetre) {
    const std::vector<CurvePoint> points = {
        {Medium::Screen, 261, 85, 0, 258, 85},    // the ground surface, level with the start
        {Medium::Screen, 261, 85, 6, 182, 115},   // 2 m, the largest moment 78 px left
        {Medium::Screen, 261, 85, 30, 264, 235},  // the pile tip
        {Medium::Screen, 548, 85, 0, 548, 85},    // no moment at the hinged head
        {Medium::Screen, 548, 85, 6, 471, 115},
        {Medium::Screen, 548, 85, 30, 551, 235},
        {Medium::Paper, 261, 125, 0, 258, 125},
        {Medium::Paper, 261, 125, 6, 182, 155},
        {Medium::Paper, 548, 125, 30, 551, 275},
    };
    for (const CurvePoint& p : points) {
        SCOPED_TRACE(std::to_string(p.axis) + " " + std::to_string(p.n));
        Normal f;
        const RecordingCanvas c = f.drawn(p.medium);
        EXPECT_NEAR(f.record.MM, 180 / 20.49423554902437 / 2.3, 1e-9);
        EXPECT_EQ(f.record.H13, 30);
        const std::vector<DrawOp> curve = Curve(c, p.axis, p.y0);
        ASSERT_EQ(curve.size(), 31u);  // 3 H1 + 1 points after the start
        EXPECT_EQ(curve[p.n].x2, p.x);
        EXPECT_EQ(curve[p.n].y2, p.y);
        EXPECT_EQ(curve[p.n].width, 1);
    }
}

TEST(MomentDiagramPageTest, NormalPageOnScreen) {
    Normal f;
    const RecordingCanvas c = f.drawn(Medium::Screen);
    EXPECT_EQ(Left(c, 700, 10), "(      )");
    EXPECT_EQ(Left(c, 709, 10), "7");
    EXPECT_EQ(Left(c, 200, 10), "杭の地中部断面力の曲げモーメント図(常時) ");
    EXPECT_EQ(Left(c, 100, 50), "深さ");
    EXPECT_EQ(Left(c, 100, 650), "❋印刷する場合は左上のファイル(F)・印刷(P)を順にクリックして下さい");
    EXPECT_EQ(Left(c, 100, 670), "❋右上の☒をクッリクして次に進んで下さい");
    for (int n = 0; n <= 10; ++n) EXPECT_EQ(Right(c, 120, 80 + 15 * n), std::to_string(n));
    EXPECT_EQ(Right(c, 120, 80 + 15 * 11), "<nothing>");

    // Head moment -MT5; the maxima 10 px above their depth: fixed Lm1 =
    // 1.942 m at a = 104, hinged Lm2 = 1.963 m at a = 104, its moment 15 lower.
    EXPECT_EQ(Left(c, 263, 73), "M＝                 (KN・m) ");
    EXPECT_EQ(Right(c, 336, 73), "-0.53");
    EXPECT_EQ(Left(c, 263, 104), "H＝                 (m) ");
    EXPECT_EQ(Right(c, 336, 104), "1.94");
    EXPECT_EQ(Left(c, 263, 116), "M＝                 (KN・m) ");
    EXPECT_EQ(Right(c, 336, 116), "-20.49");
    EXPECT_EQ(Left(c, 550, 104), "H＝                 (m) ");
    EXPECT_EQ(Right(c, 626, 104), "1.96");
    EXPECT_EQ(Left(c, 550, 119), "M＝                 (KN・m) ");
    EXPECT_EQ(Right(c, 626, 119), "-20.15");

    // Separator and axes to b = 10 x 15 + 100.
    const auto lines = c.lines();
    auto has = [&](double x1, double y1, double x2, double y2, int width) {
        return std::any_of(lines.begin(), lines.end(), [&](const DrawOp& l) {
            return l.x == x1 && l.y == y1 && l.x2 == x2 && l.y2 == y2 && l.width == width && !l.dashed;
        });
    };
    EXPECT_TRUE(has(404, 60, 404, 265, 2));
    EXPECT_TRUE(has(261, 85, 261, 250, 1));
    EXPECT_TRUE(has(548, 85, 548, 250, 1));

    for (const DrawOp& op : c.texts()) {
        if (op.font.family == " MS 明朝") {
            EXPECT_EQ(op.font.unit, FontSpec::Unit::Millimetre) << op.text;
            EXPECT_EQ(op.font.size, 3) << op.text;
        } else {
            EXPECT_EQ(op.font.family, "MS 明朝") << op.text;
            EXPECT_EQ(op.font.size, op.y == 10 ? 12 : 10) << op.text;
        }
    }
    ASSERT_TRUE(c.find("-0.53"));
    EXPECT_EQ(c.find("-0.53")->font.family, " MS 明朝");
    EXPECT_EQ(c.find("7")->font.family, " MS 明朝");
}

TEST(MomentDiagramPageTest, PrintedPagesAreFortyLower) {
    Normal f;
    const RecordingCanvas c = f.drawn(Medium::Paper);
    EXPECT_EQ(Left(c, 700, 50), "(       )");
    EXPECT_EQ(Left(c, 709, 50), "7");
    EXPECT_EQ(Left(c, 200, 50), "杭の地中部断面力の曲げモーメント図(常時) ");
    EXPECT_EQ(Right(c, 120, 120), "0");
    EXPECT_EQ(Right(c, 120, 270), "10");
    EXPECT_EQ(Right(c, 336, 113), "-0.53");
    // The fixed-head maximum with three decimals on the normal sheet, the
    // hinged "M＝" 12 below its "H＝".
    EXPECT_EQ(Right(c, 336, 144), "1.942");
    EXPECT_EQ(Right(c, 336, 156), "-20.494");
    EXPECT_EQ(Right(c, 626, 144), "1.96");
    EXPECT_EQ(Left(c, 550, 156), "M＝                 (KN・m) ");
    EXPECT_EQ(Right(c, 626, 156), "-20.15");
    EXPECT_FALSE(c.contains("❋右上の☒をクッリクして次に進んで下さい"));
    const auto lines = c.lines();
    auto has = [&](double x1, double y1, double x2, double y2, int width) {
        return std::any_of(lines.begin(), lines.end(), [&](const DrawOp& l) {
            return l.x == x1 && l.y == y1 && l.x2 == x2 && l.y2 == y2 && l.width == width;
        });
    };
    EXPECT_TRUE(has(404, 100, 404, 305, 1));
    EXPECT_TRUE(has(261, 125, 261, 290, 1));
    EXPECT_TRUE(has(548, 125, 548, 290, 1));
}

TEST(MomentDiagramPageTest, SeismicPage) {
    Seismic f;
    const RecordingCanvas screen = f.drawn(Medium::Screen);
    EXPECT_EQ(Left(screen, 700, 10), "(      )");
    EXPECT_EQ(Left(screen, 706, 10), "7");
    EXPECT_EQ(Left(screen, 200, 10), "杭の地中部断面力の曲げモーメント図(地震時) ");
    EXPECT_EQ(Right(screen, 336, 73), "-0.93");
    // Lm3 = 3.1232 m at a = 121, Lm4 = pi / (4 beta) = 3.1416 m at a = 122,
    // its moment 12 lower.
    EXPECT_EQ(Right(screen, 336, 121), "3.12");
    EXPECT_EQ(Right(screen, 336, 133), "-65.08");
    EXPECT_EQ(Right(screen, 626, 122), "3.14");
    EXPECT_EQ(Right(screen, 626, 134), "-64.48");
    EXPECT_EQ(screen.find("-0.93")->font.family, "MS UI Mintyou");
    EXPECT_EQ(screen.find("-0.93")->font.size, 3);

    const RecordingCanvas paper = f.paper();
    EXPECT_EQ(Left(paper, 700, 50), "(     )");
    EXPECT_EQ(Left(paper, 706, 50), "7");
    EXPECT_EQ(Right(paper, 336, 161), "3.12");  // two decimals on the seismic sheet
    EXPECT_EQ(Right(paper, 626, 174), "-64.48");
}

// Minus, zero and plus of each diagram: the zero ends on its axis, just left
// of the head moment's mark, minus and plus stand where the largest moment
// is drawn, and the fixed plus follows the head moment's mark.
TEST(MomentDiagramPageTest, TitlesStandOverTheirAxesAndSignsAroundThem) {
    for (Medium medium : {Medium::Screen, Medium::Paper}) {
        Normal f;
        const RecordingCanvas c = f.drawn(medium);
        const double d = medium == Medium::Screen ? 0 : 40;
        std::vector<DrawOp> zeros, minus, plus;
        for (const DrawOp& op : c.texts()) {
            if (op.y != 65 + d) continue;
            if (op.text == "０") zeros.push_back(op);
            if (op.text == "ー") minus.push_back(op);
            if (op.text == "＋") plus.push_back(op);
        }
        ASSERT_TRUE(zeros.size() == 2 && minus.size() == 2 && plus.size() == 2);
        auto left = [&](const DrawOp& op) { return op.x; };
        auto right = [&](const DrawOp& op) { return op.x + c.textWidth(op.font, op.text); };
        auto centre = [&](const DrawOp& op) { return (left(op) + right(op)) / 2; };
        EXPECT_NEAR(right(zeros[0]), 261, 0.01);
        EXPECT_NEAR(right(zeros[1]), 548, 0.01);
        EXPECT_NEAR(centre(minus[0]), 261 - 180 / 2.3, 0.01);
        EXPECT_NEAR(centre(minus[1]), 548 - 180 / 2.3, 0.01);
        EXPECT_NEAR(centre(plus[1]), 548 + 180 / 2.3, 0.01);
        const auto head = c.at(263, 73 + d);
        ASSERT_TRUE(head);
        EXPECT_GT(left(plus[0]), 263 + c.textWidth(head->font, head->text));
        EXPECT_LT(right(plus[0]), 404);  // short of the separator
        EXPECT_GT(left(minus[0]), right(*c.find("(m)")));

        const auto fixed = c.find("*　杭 頭    剛結　*");
        const auto hinged = c.find("*　杭頭　　ヒンジ　*");
        ASSERT_TRUE(fixed && hinged);
        EXPECT_NEAR(centre(*fixed), 261, 0.01);
        EXPECT_NEAR(centre(*hinged), 548, 0.01);
        EXPECT_EQ(fixed->y, 50 + d);
        EXPECT_EQ(c.find("(m)")->y, 65 + d);
    }
}

// Vertical piles, no horizontal load and no moment: every reference moment
// is 0. The curves lie on their axes instead of a division by zero.
TEST(MomentDiagramPageTest, NoMomentDrawsTheCurvesOnTheirAxes) {
    Normal f;
    f.record.Ho1 = 0;
    f.record.M1 = 0;
    f.record.MT5 = 0;
    const RecordingCanvas c = f.drawn(Medium::Screen);
    EXPECT_EQ(f.record.PHI, 0);
    EXPECT_EQ(f.record.MM, 0);
    for (double axis : {261.0, 548.0}) {
        const std::vector<DrawOp> curve = Curve(c, axis, 85);
        ASSERT_EQ(curve.size(), 31u);
        for (const DrawOp& segment : curve) EXPECT_EQ(segment.x2, axis);
        EXPECT_EQ(curve.back().y2, 235);
    }
    for (const DrawOp& op : c.texts())
        EXPECT_TRUE(op.text.find("nan") == std::string::npos && op.text.find("inf") == std::string::npos) << op.text;
    EXPECT_EQ(Right(c, 336, 85), "0.00");  // Lm1 = 0: the marks start below the head moment
}

// With no head force the largest fixed-head moment is at the head (Lm1 =
// 0): its marks would cover the head moment's and the sign line, so they
// start just below them.
TEST(MomentDiagramPageTest, MaximumAtTheHeadIsMarkedBelowTheHeadMoment) {
    for (Medium medium : {Medium::Screen, Medium::Paper}) {
        Normal f;
        f.record.Ho1 = 0;
        f.record.MT5 = 0.75;
        const RecordingCanvas c = f.drawn(medium);
        const double d = medium == Medium::Screen ? 0 : 40;
        ASSERT_EQ(f.record.PHI, 0);
        ASSERT_EQ(f.record.Lm1, 0);
        EXPECT_EQ(Left(c, 263, 73 + d), "M＝                 (KN・m) ");
        EXPECT_EQ(Left(c, 263, 85 + d), "H＝                 (m) ");
        EXPECT_EQ(Left(c, 263, 97 + d), "M＝                 (KN・m) ");
        EXPECT_EQ(Left(c, 550, 85 + d), "H＝                 (m) ");
        EXPECT_EQ(Right(c, 626, 85 + d), "0.00");
        // The curve is that of the head moment alone: -MTI at the ground,
        // 78 px from its axis as the largest.
        const std::vector<DrawOp> curve = Curve(c, 261, 85 + d);
        ASSERT_FALSE(curve.empty());
        EXPECT_EQ(curve[0].x2, std::trunc(261 + std::copysign(180 / 2.3, -f.record.MTI)));
    }
}

// The mark `label` of the fixed (left of the separator) or the hinged
// diagram nearest to `y`, and its value, right-aligned 73 (fixed) or 76
// (hinged) from the label's left. Through the layer that keeps texts apart
// a label whose value is wider than its blank run comes as its pieces.
struct Mark {
    double x = 0, y = 0;
    std::string value = "<nothing>";
};
Mark MarkNear(const RecordingCanvas& c, const char* label, bool fixed, double y) {
    Mark mark;
    double best = 1e9;
    for (const DrawOp& op : c.texts()) {
        const std::string first = std::string(label).substr(0, std::string(label).find(' '));
        if (op.kind != Kind::Text || (op.text != label && op.text != first) || (op.x < 404) != fixed ||
            std::abs(op.y - y) >= best)
            continue;
        best = std::abs(op.y - y);
        mark.x = op.x;
        mark.y = op.y;
    }
    mark.value = Right(c, mark.x + (fixed ? 73 : 76), mark.y);
    return mark;
}

const char* const kH = "H＝                 (m) ";
const char* const kM = "M＝                 (KN・m) ";

// A maximum deeper than the 10 m pile (soft ground puts it tens of metres
// down, below the sheet) is marked level with the tip, 10 px above it as
// every mark, and says its own depth. The curve ends just right of the
// fixed axis there, so that mark stands right of it.
TEST(MomentDiagramPageTest, MaximumBelowThePileIsMarkedAtTheTip) {
    for (Medium medium : {Medium::Screen, Medium::Paper}) {
        SCOPED_TRACE(medium == Medium::Screen ? "screen" : "paper");
        Normal f;
        f.sectionPage();
        f.record.Lm1 = 83.2;
        f.record.Lm2 = 10.5;
        const RecordingCanvas c = medium == Medium::Screen ? f.screen() : f.paper();
        const double d = medium == Medium::Screen ? 0 : 40, tip = 10 * 15 + 75 + d;
        const Mark fixedDepth = MarkNear(c, kH, true, tip), fixedMoment = MarkNear(c, kM, true, tip + 12);
        EXPECT_NEAR(fixedDepth.y, tip, 3);
        EXPECT_EQ(fixedDepth.value, medium == Medium::Screen ? "83.20" : "83.200");
        EXPECT_EQ(fixedMoment.y, fixedDepth.y + 12);
        EXPECT_EQ(fixedMoment.x, fixedDepth.x);
        EXPECT_GT(fixedDepth.x, Curve(c, 261, 85 + d).back().x2);
        const Mark hingedDepth = MarkNear(c, kH, false, tip);
        EXPECT_NEAR(hingedDepth.y, tip, 3);
        EXPECT_EQ(hingedDepth.value, "10.50");
        for (const DrawOp& op : c.texts())
            if (op.text.starts_with("H＝") || op.text.starts_with("M＝")) {
                EXPECT_LE(op.y, tip + 15) << op.text;
            }
    }
}

// The head moment of a diagram is that of the section forces its curves are
// drawn from: -MTI of the section-force page before it, in the sign of that
// page's table, so that without a projection it is the table's first
// fixed-head row. The results page's moments of the last column (MT5, MT6)
// play no part. No mark crosses a line, wherever it had to move.
TEST(MomentDiagramPageTest, HeadMomentIsThatOfTheSectionForcesDrawn) {
    const struct {
        const char* name;
        bool seismic;
        double H2;
        int batter;
    } cases[] = {
        {"vertical", false, 0, 0},       {"vertical, seismic", true, 0, 0},
        {"battered", false, 0, 5},       {"battered, seismic", true, 0, 5},
        {"projecting", false, 0.5, 5}, {"projecting, seismic", true, 1.4, 3},
    };
    for (const auto& k : cases) {
        for (Medium medium : {Medium::Screen, Medium::Paper}) {
            SCOPED_TRACE(std::string(k.name) + (medium == Medium::Screen ? " on screen" : " on paper"));
            testing::WindowFixture f;
            Group(f.record);
            f.record.H2 = k.H2;
            f.record.Ang1[1] = k.batter;
            f.record.Ang1[2] = -k.batter;
            f.record.MT5 = f.record.MT6 = 0.42;
            std::unique_ptr<ReportWindow> table, diagram;
            if (k.seismic) {
                table = std::make_unique<VrinForm18>(f.record, f.services);
            } else {
                table = std::make_unique<VrinForm16>(f.record, f.services);
            }
            const SectionForceTable rows = table->results().sections[k.seismic ? 1 : 0];
            ASSERT_EQ(rows.status, SectionForceStatus::Solved);
            const double MTI = f.record.MTI;
            if (k.seismic) {
                diagram = std::make_unique<VrinForm19>(f.record, f.services);
            } else {
                diagram = std::make_unique<VrinForm17>(f.record, f.services);
            }
            RecordingCanvas c(medium);
            if (medium == Medium::Screen) {
                diagram->PaintPage(c);
            } else {
                diagram->PrintPage(c);
            }
            const double d = medium == Medium::Screen ? 0 : 40;
            const Mark head = MarkNear(c, kM, true, 73 + d);
            EXPECT_NEAR(head.y, 73 + d, 3);
            EXPECT_EQ(head.value, FormatPattern(-MTI, "###,#0.00"));
            const std::string firstRow = FormatPattern(rows.rows[0].M5, "###,#0.00");
            if (k.H2 == 0) {
                EXPECT_EQ(head.value, firstRow);
            } else {
                EXPECT_NE(head.value, firstRow);  // the table starts at the ground, below the head
            }
            EXPECT_NE(head.value, "-0.42");
            EXPECT_EQ(testing::CrossedTexts(c), "");
        }
    }
}

TEST(MomentDiagramPageTest, LongPileMovesTheInstructionLinesBelowTheDrawing) {
    for (auto [H1, y] : {std::pair{30.0, 650.0}, std::pair{50.0, 50 * 15 + 100 + 15 + 20.0}}) {
        Normal f;
        f.record.H1 = H1;
        const RecordingCanvas c = f.drawn(Medium::Screen);
        EXPECT_EQ(c.find("❋印刷する場合は左上のファイル(F)・印刷(P)を順にクリックして下さい")->y, y) << H1;
        EXPECT_EQ(Right(c, 120, 80 + 15 * H1), std::to_string(static_cast<int>(H1)));
        EXPECT_EQ(Curve(c, 261, 85).back().y2, (3 * H1 + 17) * 5);
    }
}

struct Unsolvable {
    std::string name;
    void (*spoil)(DesignRecord&);
    const char* line;
};

TEST(MomentDiagramPageTest, UnsolvableCaseSaysWhyInPlaceOfTheDiagrams) {
    const std::vector<Unsolvable> cases = {
        // A whole steel pipe pile without β: the ground's Eo is zero.
        {"NoBeta", [](DesignRecord& r) { r.KUI = 1, r.Kei = 600, r.t5 = 12, r.beta1 = r.beta2 = 0; },
         "※地盤の変形係数 Eo が 0 で、βとばね定数がないため、計算できません。"},
        {"NoColumns", [](DesignRecord& r) { r.XN = 0; }, kMomentDiagramNotDrawableLine},
        // e never set: exp(-βz) becomes 0 to a negative power, without a size.
        {"NoE", [](DesignRecord& r) { r.E5 = 0; }, kMomentCurveNotFiniteLine},
    };
    for (const Unsolvable& u : cases) {
        for (Medium medium : {Medium::Screen, Medium::Paper}) {
            SCOPED_TRACE(u.name);
            Normal f;
            u.spoil(f.record);
            const RecordingCanvas c = f.drawn(medium);
            EXPECT_EQ(Left(c, 100, medium == Medium::Screen ? 50 : 90), u.line);
            EXPECT_TRUE(c.lines().empty());
            for (const DrawOp& op : c.texts()) EXPECT_NE(op.kind, Kind::TextRight) << op.text;
            EXPECT_EQ(f.record.MM, 0);
        }
    }
}

TEST(MomentDiagramPageTest, BothPagesAreRegistered) {
    for (auto [id, title] : {std::pair{WindowId::VrinForm17, "構造計算　－17　"}, {WindowId::VrinForm19, "構造計算　－19　"}}) {
        ASSERT_NO_FATAL_FAILURE(testing::ExpectRegisteredPage(id, title));
    }
}

}  // namespace
}  // namespace pilestab
