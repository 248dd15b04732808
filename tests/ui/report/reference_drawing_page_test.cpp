/*
 * Paints the reference drawing onto recording canvases for screen and paper, then looks for
 * particular strokes and labels at their exact places. The page fixture supplies the recordings;
 * IndexOf searches one for a stroke by means of Same, while labels are looked up by position. The
 * arc test also relies on drawing order, because it steps on from the index of the arc's first
 * chord. Paper places are the screen's moved by 100 right and 200 down, except for labels that the
 * table lists with places of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "fakes.h"
#include "ui/report/reference_drawing_page.h"

namespace pilestab {
namespace {

using testing::Left;

using ReferenceDrawing = testing::PageFixture<VrinDraw>;

struct Stroke {
    double x1, y1, x2, y2;
    int width;
};

// Coordinates are compared exactly, which works because the expected strokes are whole numbers.
// Direction counts: a line drawn from its other end is no match, and neither is a dashed one.
bool Same(const DrawOp& op, const Stroke& s) {
    return op.kind == DrawOp::Kind::Line && op.x == s.x1 && op.y == s.y1 && op.x2 == s.x2 && op.y2 == s.y2 &&
           op.width == s.width && !op.dashed;
}

// Where the stroke is among all that was drawn, or -1.
int IndexOf(const RecordingCanvas& c, const Stroke& s) {
    const auto& ops = c.ops();
    for (size_t i = 0; i < ops.size(); ++i)
        if (Same(ops[i], s)) return static_cast<int>(i);
    return -1;
}

TEST(ReferenceDrawingTest, MomentArcIsTenChordsCutTowardsZeroWithItsHeadAtThe220DegreeEnd) {
    ReferenceDrawing f;
    for (Medium medium : {Medium::Screen, Medium::Paper}) {
        SCOPED_TRACE(medium == Medium::Screen ? "screen" : "paper");
        // The shift is in whole units, so cutting off the fraction before or after adding it gives
        // the same point.
        const double dx = medium == Medium::Paper ? 100 : 0, dy = medium == Medium::Paper ? 200 : 0;
        const RecordingCanvas c = medium == Medium::Screen ? f.screen() : f.paper();
        // 220°: (250 - 61.28, 170 - 51.42); 230°: (250 - 51.42, 170 - 61.28).
        const int first = IndexOf(c, {188 + dx, 118 + dy, 198 + dx, 108 + dy, 2});
        ASSERT_GE(first, 0);
        const auto& ops = c.ops();
        // Ten chords and the two strokes of the head take the indexes first to first + 11; this
        // keeps the lookups below inside the list.
        ASSERT_LE(first + 12, static_cast<int>(ops.size()));
        // Ten chords have nine joints, and at each the next chord has to begin exactly where the
        // last one ended, or the cutting would leave gaps in the arc.
        for (int k = first; k < first + 9; ++k) {
            EXPECT_EQ(ops[k].x2, ops[k + 1].x) << k - first;
            EXPECT_EQ(ops[k].y2, ops[k + 1].y) << k - first;
        }
        // Chords span 10 degrees, so the sixth starts at 220 + 50 = 270 degrees, which is (250,
        // 170 - 80). Its end at 280 degrees is (263.89, 91.22), cut to (263, 91).
        EXPECT_TRUE(Same(ops[first + 5], {250 + dx, 90 + dy, 263 + dx, 91 + dy, 2}));  // from straight up
        EXPECT_TRUE(Same(ops[first + 9], {301 + dx, 108 + dy, 311 + dx, 118 + dy, 2}));
        // The head: two strokes from the arc's first point.
        EXPECT_TRUE(Same(ops[first + 10], {188 + dx, 118 + dy, 195 + dx, 106 + dy, 2}));
        EXPECT_TRUE(Same(ops[first + 11], {188 + dx, 118 + dy, 198 + dx, 112 + dy, 2}));
    }
}

TEST(ReferenceDrawingTest, LoadArrowsEndInHeadsAtTheirTips) {
    ReferenceDrawing f;
    const RecordingCanvas c = f.screen();
    // Vo down onto the column, Ho to the left, δx to the left, δy down.
    EXPECT_GE(IndexOf(c, {250, 20, 250, 123, 2}), 0);
    // A thick head runs 10 back from the tip and 4 to either side: the tip (250, 123) gives (246,
    // 113) and (254, 113).
    EXPECT_GE(IndexOf(c, {250, 123, 246, 113, 2}), 0);
    EXPECT_GE(IndexOf(c, {250, 123, 254, 113, 2}), 0);
    EXPECT_GE(IndexOf(c, {315, 130, 185, 130, 2}), 0);
    EXPECT_GE(IndexOf(c, {185, 130, 195, 126, 2}), 0);
    EXPECT_GE(IndexOf(c, {185, 130, 195, 134, 2}), 0);
    EXPECT_GE(IndexOf(c, {180, 450, 190, 446, 2}), 0);
    EXPECT_GE(IndexOf(c, {250, 470, 254, 460, 2}), 0);
    // The x axis points left, the H1 dimension both ways, thin.
    EXPECT_GE(IndexOf(c, {80, 140, 86, 138, 1}), 0);
    // Thin heads are smaller, 6 back and 2 aside. The stroke from the tip at 140 goes down to 146,
    // so this end points up; the one at 380 points down.
    EXPECT_GE(IndexOf(c, {400, 140, 398, 146, 1}), 0);
    EXPECT_GE(IndexOf(c, {400, 380, 402, 374, 1}), 0);
}

struct Label {
    const char* text;
    // Both places are written out, because deriving paper from screen would miss the labels that
    // do not follow the common shift.
    double screenX, screenY, paperX, paperY;
    double mm;
};

TEST(ReferenceDrawingTest, PaperMovesTheDrawing100Right200DownButThreeLabels) {
    const Label labels[] = {
        {"Vo", 238, 0, 338, 200, 5},
        {"設計地盤面", 450, 156, 550, 356, 3},
        {"θ＞0", 175, 290, 275, 490, 3},
        {"H1 : 杭の長さ", 380, 410, 480, 610, 3},
        {"δy : 原点の水平変位(y方向)", 380, 530, 480, 730, 3},
        // Off the shift by a unit or two.
        {"x", 70, 132, 168, 330, 5},
        {"H2", 360, 148, 459, 348, 3},
        {"θ＜0", 290, 290, 391, 490, 3},
    };
    ReferenceDrawing f;
    const RecordingCanvas screen = f.screen(), paper = f.paper();
    for (const Label& l : labels) {
        SCOPED_TRACE(l.text);
        const auto s = screen.at(l.screenX, l.screenY);
        const auto p = paper.at(l.paperX, l.paperY);
        ASSERT_TRUE(s && p);
        EXPECT_EQ(s->text, l.text);
        EXPECT_EQ(p->text, l.text);
        EXPECT_EQ(s->font.size, l.mm);
        EXPECT_EQ(p->font.size, l.mm);
    }
    EXPECT_GE(IndexOf(paper, {320, 210, 320, 260, 2}), 0);  // the column's left edge
    EXPECT_GE(IndexOf(paper, {268, 490, 280, 490, 1}), 0);  // left pile angle
}

TEST(ReferenceDrawingTest, TitleBelowTheDrawingOnScreenAboveItOnPaper) {
    ReferenceDrawing f;
    const RecordingCanvas screen = f.screen(), paper = f.paper();
    // Either end of a line may be the lower one, so both count; y grows downwards, so the lowest
    // has the greatest y.
    auto lowest = [](const RecordingCanvas& c) {
        double y = 0;
        for (const DrawOp& op : c.lines()) y = std::max({y, op.y, op.y2});
        return y;
    };
    auto highest = [](const RecordingCanvas& c) {
        double y = 1e9;
        for (const DrawOp& op : c.lines()) y = std::min({y, op.y, op.y2});
        return y;
    };

    const auto title = screen.find("断　面　参　考　図");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->x, 250);
    EXPECT_EQ(title->y, 550);
    EXPECT_EQ(title->font.size, 5);
    EXPECT_GT(title->y, lowest(screen));
    EXPECT_FALSE(screen.contains("(参考－１)"));
    // The two titles differ only in their spaces, full width on screen and half width on paper, so
    // finding the other spelling would mean the wrong medium's title was drawn.
    EXPECT_FALSE(screen.contains("断 面 参 考 図"));
    EXPECT_EQ(Left(screen, 100, 630), kPrintInstruction);
    EXPECT_EQ(Left(screen, 100, 650), kNextInstruction);
    EXPECT_EQ(screen.at(100, 630)->font.size, 3);

    const auto mark = paper.at(650, 50), heading = paper.at(300, 80);
    ASSERT_TRUE(mark && heading);
    EXPECT_EQ(mark->text, "(参考－１)");
    EXPECT_EQ(mark->font.size, 3);
    EXPECT_EQ(heading->text, "断 面 参 考 図");
    EXPECT_EQ(heading->font.size, 5);
    EXPECT_LT(heading->y + 20, highest(paper));  // a 5 mm line is under 20 hundredths of an inch
    EXPECT_FALSE(paper.contains("断　面　参　考　図"));
    EXPECT_FALSE(paper.contains(kPrintInstruction));
    EXPECT_FALSE(paper.contains(kNextInstruction));
}

}  // namespace
}  // namespace pilestab
