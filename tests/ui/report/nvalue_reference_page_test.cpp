/*
 * Holds a fixed N value chart to its exact drawing on screen and on paper: break-line arcs, dots,
 * hatching, labels, explanation and mean value bars. Each test records the page through the
 * fixture and picks operations out by position, without changing the record first. On paper the
 * chart's lines and dots stand 100 further right and 100 lower, which the tests add as d, while
 * texts are checked at positions written out for each medium.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fakes.h"
#include "ui/report/nvalue_reference_page.h"

namespace pilestab {
namespace {

using testing::Left;

using NValueReference = testing::PageFixture<VrinDraw1>;

// The lines drawn from the given one on, in order.
std::vector<DrawOp> LinesFrom(const RecordingCanvas& c, double x, double y, double x2, double y2) {
    // Returns everything from the first exact match to the end, so the result can run far past the
    // shape asked for. With no match it is empty, which is why callers assert a size before
    // indexing.
    const std::vector<DrawOp> lines = c.lines();
    for (size_t i = 0; i < lines.size(); ++i) {
        const DrawOp& op = lines[i];
        if (op.x == x && op.y == y && op.x2 == x2 && op.y2 == y2) return {lines.begin() + i, lines.end()};
    }
    return {};
}

TEST(NValueReferenceTest, BreakLineArcsAreNineChordsBetweenPointsCutTowardsZero) {
    NValueReference f;
    for (Medium medium : {Medium::Screen, Medium::Paper}) {
        SCOPED_TRACE(medium == Medium::Screen ? "screen" : "paper");
        const double d = medium == Medium::Paper ? 100 : 0;
        const RecordingCanvas c = medium == Medium::Screen ? f.screen() : f.paper();
        // About (535, 117) from 250° to 295°: the 270° point has cos a hair
        // above zero and stays at x = 535.
        const std::vector<DrawOp> upper = LinesFrom(c, 521 + d, 79 + d, 524 + d, 78 + d);
        // Eighteen lines are two arcs of nine chords, 5° each. Chord k starts at 250° + 5k, so the
        // 270° point is the start of chord 4. With radius 40 the first point is 535 - 13.7 = 521.3
        // and 117 - 37.6 = 79.4, cut to (521, 79).
        ASSERT_GE(upper.size(), 18u);
        EXPECT_EQ(upper[4].x, 535 + d);
        EXPECT_EQ(upper[4].y, 77 + d);
        EXPECT_EQ(upper[8].x2, 551 + d);
        EXPECT_EQ(upper[8].y2, 80 + d);
        // The next arc starts where this one ended.
        EXPECT_EQ(upper[9].x, 551 + d);
        EXPECT_EQ(upper[9].y, 79 + d);
        // About (535, 42) from 65° to 110°: at 90° cos is a hair below zero
        // with the program's π, so x cuts to 534, not 535.
        const std::vector<DrawOp> lower = LinesFrom(c, 551 + d, 78 + d, 548 + d, 79 + d);
        // Chord 5 starts at 65° + 25° = 90°, the lowest point, 42 + 40 = 82. A y computed slightly
        // differently, or rounding in place of cutting, would move these points by a pixel.
        ASSERT_GE(lower.size(), 9u);
        EXPECT_EQ(lower[5].x, 534 + d);
        EXPECT_EQ(lower[5].y, 82 + d);
        EXPECT_EQ(lower[8].x, 524 + d);
        EXPECT_EQ(lower[8].x2, 521 + d);
        EXPECT_EQ(lower[8].y2, 79 + d);
        // Stops at the eighth chord because the list continues with other lines after the ninth.
        // Each chord must start exactly where the one before ended, or the arc would show gaps.
        for (size_t k = 0; k + 1 < 9; ++k) {
            EXPECT_EQ(lower[k].x2, lower[k + 1].x) << k;
            EXPECT_EQ(lower[k].y2, lower[k + 1].y) << k;
            EXPECT_EQ(lower[k].width, 1);
        }
    }
}

TEST(NValueReferenceTest, ConstructionPointsAreFilledDots) {
    // Listed in drawing order, since the dots are compared by index. The profile has two slopes:
    // (348, 360) lies on the upper one, 300 + 0.8 x 60 = 348, and (416, 460) on the lower, 380 +
    // 0.6 x 60 = 416.
    const double points[][2] = {{300, 300}, {380, 400}, {500, 600}, {416, 460}, {460, 532}, {348, 360}};
    NValueReference f;
    for (Medium medium : {Medium::Screen, Medium::Paper}) {
        const double d = medium == Medium::Paper ? 100 : 0;
        const std::vector<DrawOp> dots = (medium == Medium::Screen ? f.screen() : f.paper()).discs();
        ASSERT_EQ(dots.size(), std::size(points));
        for (size_t i = 0; i < dots.size(); ++i) {
            EXPECT_EQ(dots[i].x, points[i][0] + d) << i;
            EXPECT_EQ(dots[i].y, points[i][1] + d) << i;
            EXPECT_EQ(dots[i].radius, 2.5) << i;
        }
    }
}

// The hatching fills the two areas whose equality gives the embedment
// length: every stroke must start on the profile from N = 28 at 17 m to
// N = 40 at the tip, x = 380 + 0.6 (y - 400).
TEST(NValueReferenceTest, HatchStrokesStartOnTheProfile) {
    NValueReference f;
    const RecordingCanvas c = f.screen();
    std::vector<double> horizontal, vertical;
    for (const DrawOp& op : c.lines()) {
        if (op.width != 1) continue;
        // Strokes of area 2 run right to x = 460, where N is 36 at 10 px per N. The bounds are
        // open, so the edges of the area are not taken for strokes.
        if (op.x2 == 460 && op.y == op.y2 && op.y > 460 && op.y < 530) {
            horizontal.push_back(op.y);
            EXPECT_NEAR(op.x, 380 + 0.6 * (op.y - 400), 0.5) << "area 2 at y " << op.y;
        }
        // Strokes of area 1 run down to the tip at y = 600. The stroke at x = 465 starts at 400 +
        // 85 / 0.6 = 541.67; the tolerance of 0.5 accepts 542 but not 541.
        if (op.y2 == 600 && op.x == op.x2 && op.x > 460 && op.x < 500) {
            vertical.push_back(op.x);
            EXPECT_NEAR(op.y, 400 + (op.x - 380) / 0.6, 0.5) << "area 1 at x " << op.x;
        }
    }
    // Whole lists are compared, so a missing, extra, repeated or reordered stroke fails too. No
    // stroke is expected at y = 500.
    EXPECT_EQ(horizontal, (std::vector<double>{465, 470, 475, 480, 485, 490, 495, 505, 510, 515, 520}));
    EXPECT_EQ(vertical, (std::vector<double>{465, 470, 475, 480, 485, 490, 495}));
}

// Both positions are written out instead of deriving one from the other, because some labels do
// not follow the common shift: ② moves by (100, 110).
struct Label {
    const char* text;
    double screenX, screenY, paperX, paperY;
};

TEST(NValueReferenceTest, PaperMovesTheChart100Right100DownButFourLabels) {
    const Label labels[] = {
        {"Ｎ値", 60, 68, 160, 168},
        {"20 ", 82, 695, 182, 795},
        {"600", 540, 608, 640, 708},
        {"①", 476, 542, 576, 642},
        // Placed apart from the shift.
        {"②", 461, 465, 561, 575},
        {"杭径の４倍\n      ＝2.4m", 208, 450, 307, 550},
        {"換算根入れ長\n          ＝1.4m", 303, 515, 400, 635},
        {"Ｎ₂＝36", 414, 530, 510, 625},
        {"杭先端設計Ｎ値、及び支持層への換算根入れ長の求め方", 50, 10, 100, 70},
    };
    NValueReference f;
    const RecordingCanvas screen = f.screen(), paper = f.paper();
    for (const Label& l : labels) {
        EXPECT_EQ(Left(screen, l.screenX, l.screenY), l.text);
        EXPECT_EQ(Left(paper, l.paperX, l.paperY), l.text);
    }
    // The two media word this sentence differently, 打込み on screen and 打設 on paper, so each is
    // pinned whole and the screen's wording must not turn up on paper.
    EXPECT_EQ(Left(screen, 100, 40), "❋打込み杭、又は中堀工法の杭先端処理が打込みの場合この計算が必要となります。");
    EXPECT_EQ(Left(paper, 130, 110), "❋打込み杭、又は中堀工法の杭先端処理が打設の場合この計算が必要となります。");
    EXPECT_FALSE(paper.contains("❋打込み杭、又は中堀工法の杭先端処理が打込みの場合この計算が必要となります。"));
    EXPECT_EQ(screen.find("②")->font.size, 5);
    EXPECT_EQ(screen.find("Ｎ₂＝36")->font.size, 3);
}

TEST(NValueReferenceTest, ExplanationBesideTheChartOnScreenBelowItOnPaper) {
    NValueReference f;
    const RecordingCanvas screen = f.screen(), paper = f.paper();
    EXPECT_EQ(Left(screen, 600, 110), "１．杭先端から上部へ、杭径４倍の長さまでの\n  平均Ｎ値を求める。");
    EXPECT_EQ(Left(screen, 610, 265), "等しくなる点から杭先端までの距離を換算根入れ長とする。");
    EXPECT_EQ(Left(screen, 600, 460), "❋印刷する場合は左上のファイル(F)・印刷(P)を順に\n  クリックして下さい。");
    EXPECT_EQ(Left(screen, 600, 515), "❋右上の☒をクッリクして次に進んで下さい。");
    EXPECT_EQ(screen.at(600, 460)->font.size, 4);
    EXPECT_EQ(Left(paper, 130, 900), "１．杭先端から上部へ、杭径４倍の長さまでの平均Ｎ値を求める。");
    // The mean over 24 units of length: (26 x 4 + 34 x 20) / 24 = 784 / 24 = 32.67, shown as 33.
    EXPECT_EQ(Left(paper, 150, 920), "Ｎ₁＝((24+28)/2×4 + (28+40)/2×20)/24 ≒ 33");
    EXPECT_EQ(Left(paper, 160, 1000), "から杭先端までの距離を換算根入れ長とする。");
    EXPECT_EQ(paper.at(130, 900)->font.size, 4);
    // Paper has room for the first step on one line, so the broken form must be gone, and the
    // print and close instructions belong to the screen alone.
    for (const char* s : {"１．杭先端から上部へ、杭径４倍の長さまでの\n  平均Ｎ値を求める。", "等しくなる点から杭先端までの距離を換算根入れ長とする。", "❋印刷する場合は左上のファイル(F)・印刷(P)を順に\n  クリックして下さい。", "❋右上の☒をクッリクして次に進んで下さい。"}) EXPECT_FALSE(paper.contains(s)) << s;
    EXPECT_FALSE(screen.contains("１．杭先端から上部へ、杭径４倍の長さまでの平均Ｎ値を求める。"));
}

// A bar marks a mean value; over the wrong letter it would mark the tip N.
TEST(NValueReferenceTest, MeanValueBarsStandOverTheirN) {
    NValueReference f;
    const RecordingCanvas c = f.screen();
    const auto line = c.at(600, 185);
    ASSERT_TRUE(line);
    const std::string text = line->text;
    // Three bytes are one full-width letter in UTF-8; a shorter cut would split it and the search
    // would match parts of other characters.
    const std::string n = std::string("Ｎ₂＝36").substr(0, 3);  // its N
    std::vector<double> middles;  // of the three N of the line
    for (size_t at = text.find(n); at != std::string::npos; at = text.find(n, at + 1))
        middles.push_back(600 + c.textWidth(line->font, text.substr(0, at)) + c.textWidth(line->font, n) / 2);
    // Each middle is the text's left edge, plus the width of what precedes the letter, plus half
    // the letter. The count is asserted because the bars are matched to the first and third
    // letters by index.
    ASSERT_EQ(middles.size(), 3u);
    std::vector<DrawOp> bars;
    for (const DrawOp& op : c.lines())
        if (op.y == 186 && op.y2 == 186) bars.push_back(op);
    ASSERT_EQ(bars.size(), 2u);
    // N₁ and the mean N of the end, not the tip N between them.
    EXPECT_NEAR((bars[0].x + bars[0].x2) / 2, middles[0], 0.01);
    // The bars differ in length, 5 and 7, so the centres alone would not pin them.
    EXPECT_NEAR(bars[0].x2 - bars[0].x, 5, 1e-9);
    EXPECT_NEAR((bars[1].x + bars[1].x2) / 2, middles[2], 0.01);
    EXPECT_NEAR(bars[1].x2 - bars[1].x, 7, 1e-9);
}

}  // namespace
}  // namespace pilestab
