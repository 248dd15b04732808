#include <gtest/gtest.h>

#include <cmath>

#include "fakes.h"
#include "ui/drawing_ops.h"

namespace pilestab {
namespace {

using namespace figure;

const std::array<FontSpec, 3> kFonts = {Mm("MS 明朝", 3), Mm("MS 明朝", 5), Mm("MS 明朝", 4)};

// One row of each kind and of each paper column.
const DrawingOp kRows[] = {
    Line(10, 20, 30, 40, 2),
    Text(2, 50, 60, "moved"),
    Text(1, 50, 80, "own place").paperAt(7, 9),
    Line(1, 2, 3, 4).paperAt(5, 6, 7, 8),
    Text(3, 50, 100, "screen").screenOnly(),
    Text(3, 500, 900, "paper").paperOnly(),
    Dot(70, 80),
    Arrow(90, 100, {{5, -2}, {5, 2}}),
    Arc(20, 20, 10, 0, 90, 45),
};

TEST(DrawingOpsTest, EachRowGoesWhereItsPaperColumnSays) {
    RecordingCanvas screen(Medium::Screen), paper(Medium::Paper);
    DrawFigure(screen, kRows, kFonts, {100, 200});
    DrawFigure(paper, kRows, kFonts, {100, 200});
    EXPECT_EQ(testing::Dump(screen),
              "line 10 20 30 40 2 0 0 \n"
              "text 50 60 0 0 1 0 0 moved\n"
              "text 50 80 0 0 1 0 0 own place\n"
              "line 1 2 3 4 1 0 0 \n"
              "text 50 100 0 0 1 0 0 screen\n"
              "disc 70 80 0 0 1 0 2.5 \n"
              "line 90 100 95 98 1 0 0 \n"
              "line 90 100 95 102 1 0 0 \n"
              "line 30 20 27 27 1 0 0 \n"
              "line 27 27 19 30 1 0 0 \n");
    EXPECT_EQ(testing::Dump(paper),
              "line 110 220 130 240 2 0 0 \n"
              "text 150 260 0 0 1 0 0 moved\n"
              "text 7 9 0 0 1 0 0 own place\n"
              "line 5 6 7 8 1 0 0 \n"
              "text 500 900 0 0 1 0 0 paper\n"
              "disc 170 280 0 0 1 0 2.5 \n"
              "line 190 300 195 298 1 0 0 \n"
              "line 190 300 195 302 1 0 0 \n"
              "line 130 220 127 227 1 0 0 \n"
              "line 127 227 119 230 1 0 0 \n");
    EXPECT_EQ(screen.find("moved")->font.size, 5);
    EXPECT_EQ(paper.find("paper")->font.size, 4);
}

// Both strokes lean back from the tip against the way the arrow points,
// one to either side of the shaft.
TEST(DrawingOpsTest, ArrowheadStrokesLeanBackFromTheTip) {
    struct Case {
        Pointing towards;
        double alongX, alongY;  // unit vector of the pointing
    };
    for (const Case& t : {Case{Pointing::Left, -1, 0}, Case{Pointing::Right, 1, 0}, Case{Pointing::Up, 0, -1},
                          Case{Pointing::Down, 0, 1}}) {
        const ArrowShape head = Head(t.towards, 6, 2);
        for (const Point& back : {head.back1, head.back2}) {
            EXPECT_EQ(back.x * t.alongX + back.y * t.alongY, -6);
            EXPECT_EQ(std::abs(back.x * t.alongY - back.y * t.alongX), 2);
        }
        EXPECT_EQ(head.back1.x + head.back2.x, -12 * t.alongX);
        EXPECT_EQ(head.back1.y + head.back2.y, -12 * t.alongY);
    }
}

// Steps that do not add up exactly in binary still give their whole number
// of chords, and a whole circle closes on its first point.
TEST(DrawingOpsTest, ArcsHaveAWholeNumberOfChords) {
    RecordingCanvas c;
    DrawArc(c, {100, 100}, 50, 0, 1, 0.1, 1);
    EXPECT_EQ(c.lines().size(), 10u);
    c.clear();
    DrawArc(c, {100, 100}, 50, 0, 360, 10, 1);
    ASSERT_EQ(c.lines().size(), 36u);
    EXPECT_EQ(c.lines().front().x, 150);
    EXPECT_EQ(c.lines().front().y, 100);
    EXPECT_EQ(c.lines()[8].x2, 99);  // cos 90° with the program's π is a hair below zero
    EXPECT_EQ(c.lines()[8].y2, 150);
    EXPECT_EQ(c.lines().back().x2, 150);
    EXPECT_EQ(c.lines().back().y2, 100);
}

}  // namespace
}  // namespace pilestab
