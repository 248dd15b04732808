/*
 * Drives the window that asks for the number of pile columns and paints the reference drawing,
 * checking what it stores, says, paints and prints. Each test fills the fixture's record, opens a
 * window over it, then works the list or paints onto a recording canvas and reads the result back.
 * Window and test share the same record, so values meant to affect opening are set before open().
 * Drawing checks go through HasLine for single strokes and CountLines for totals, so both missing
 * and surplus strokes show up.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <algorithm>

#include "fakes.h"
#include "ui/input/pile_arrangement_window.h"

namespace pilestab {
namespace {

using testing::WindowFixture;

// Starts with n5 at 1, the value for which the required-input marks are painted; a test that needs
// the unmarked form changes n5 before painting.
struct PileArrangementWindow : WindowFixture {
    PileArrangementWindow() { record.n5 = 1; }
    std::unique_ptr<VrinForm11> open() { return std::make_unique<VrinForm11>(record, services); }
};

// Accepts a stroke drawn from either end, so the painting order of the two end points is free.
// Coordinates, width and dash style must match exactly; a solid line does not satisfy a dashed
// query.
bool HasLine(const RecordingCanvas& c, double x1, double y1, double x2, double y2, int width,
             bool dashed = false) {
    const auto lines = c.lines();
    return std::any_of(lines.begin(), lines.end(), [&](const DrawOp& l) {
        const bool forward = l.x == x1 && l.y == y1 && l.x2 == x2 && l.y2 == y2;
        const bool backward = l.x == x2 && l.y == y2 && l.x2 == x1 && l.y2 == y1;
        return (forward || backward) && l.width == width && l.dashed == dashed;
    });
}

// Counts by exact width and style. Lines of another width or style are left out, so the total has
// to be compared separately.
int CountLines(const RecordingCanvas& c, int width, bool dashed) {
    const auto lines = c.lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const DrawOp& l) {
        return l.width == width && l.dashed == dashed;
    }));
}

TEST(PileArrangementWindowTest, ListOpensAtTheKnownNumberOfColumnsAndStoresPicks) {
    PileArrangementWindow f;
    auto w = f.open();
    EXPECT_EQ(w->windowTitle().toStdString(), "構造計算　－11　");
    auto* combo2 = w->clientArea()->findChild<QComboBox*>("combo2");
    ASSERT_NE(combo2, nullptr);
    EXPECT_EQ(combo2->geometry(), QRect(660, 115, 70, 25));
    // One prompt plus 20 column counts, so an item's index equals the number of columns it stands
    // for.
    ASSERT_EQ(combo2->count(), 21);
    EXPECT_EQ(combo2->currentIndex(), 0);
    EXPECT_EQ(combo2->itemText(0).toStdString(), "　選  択");
    EXPECT_EQ(combo2->itemText(1).toStdString(), "  1   列");
    EXPECT_EQ(combo2->itemText(2).toStdString(), "  2   列");
    EXPECT_EQ(combo2->itemText(9).toStdString(), "  9   列");
    EXPECT_EQ(combo2->itemText(10).toStdString(), " 10   列");
    EXPECT_EQ(combo2->itemText(20).toStdString(), " 20   列");
    EXPECT_TRUE(f.messages.shown.empty());

    combo2->setCurrentIndex(4);
    // The exact one-element list shows that a single pick gives a single message and that opening
    // the window added none.
    EXPECT_EQ(f.messages.texts(), std::vector<std::string>{"列の数"});
    EXPECT_EQ(f.record.XN, 4);
    combo2->setCurrentIndex(0);
    // Going back to the prompt stores 0 and does not keep the earlier 4.
    EXPECT_EQ(f.record.XN, 0);

    f.record.XN = 4;
    // The stored count must come back on opening for both values of Mo, so restoring cannot depend
    // on that flag.
    for (int Mo : {0, 1}) {
        f.record.Mo = Mo;
        auto again = f.open();
        EXPECT_EQ(again->clientArea()->findChild<QComboBox*>("combo2")->currentText().toStdString(), "  4   列")
            << "Mo " << Mo;
    }
    // The highest index is 20, so 21 is the first value past the list; opening falls back to the
    // prompt and overwrites the stored count with 0.
    f.record.XN = 21;  // no item shows it: asked for again
    auto past = f.open();
    EXPECT_EQ(past->clientArea()->findChild<QComboBox*>("combo2")->currentIndex(), 0);
    EXPECT_EQ(f.record.XN, 0);
}

TEST(PileArrangementWindowTest, ScreenCarriesTheInputLabelsAndInstructions) {
    for (int n5 : {1, 2}) {
        PileArrangementWindow f;
        f.record.n5 = n5;
        auto w = f.open();
        RecordingCanvas canvas;
        w->Sakuzu(canvas);
        EXPECT_EQ(canvas.at(650, 100)->text, n5 == 1 ? "◎ 杭配置列の数" : "杭配置列の数");
        // The explanation of the ◎ mark is tied to the mark itself: with n5 at 2 nothing at all is
        // painted at this spot.
        EXPECT_EQ(canvas.at(100, 630).has_value(), n5 == 1);
        if (n5 == 1) {
            EXPECT_EQ(canvas.at(100, 630)->text, "❋ ◎印の所は必ず選択してください。");
        }
        EXPECT_EQ(canvas.at(220, 30)->text, "(杭配置参考図)");
        EXPECT_EQ(canvas.at(650, 30)->text, "(杭 配 置 入 力）");
        EXPECT_EQ(canvas.at(550, 80)->text, "杭の配置列数を入力してください。");
        EXPECT_EQ(canvas.at(100, 650)->text, "❋印刷する場合は左上のファイル(F)・印刷(P)を順にクリックして下さい");
        EXPECT_EQ(canvas.at(100, 670)->text, "❋右上の☒をクッリクして次に進んで下さい");
    }
}

// The drawing is the same on both media except for the table's place, the
// span labels and the texts that belong to one medium only.
TEST(PileArrangementWindowTest, ReferenceDrawingOnScreenAndOnPaper) {
    // Holds what differs between the two media. This local name hides the enum of the same name,
    // which is why the canvas below is built with the qualified pilestab::Medium.
    struct Medium {
        bool paper;
        double tableX, spanY;
        const char* firstRow;
    };
    // The first table row differs between screen and paper in the placing of its spaces, so each
    // medium carries its own exact string.
    const Medium media[] = {
        {false, 550, 88, "(X1 座標　＝   (L1 + L2/2) (m)　: ( 6本)"},
        {true, 500, 87, "(X1 座標　＝  (L1 + L2/2) (m) 　: ( 6本)"},
    };
    for (const auto& m : media) {
        PileArrangementWindow f;
        auto w = f.open();
        RecordingCanvas c(m.paper ? pilestab::Medium::Paper : pilestab::Medium::Screen);
        if (m.paper) {
            w->PrintAPage(c);
        } else {
            w->Sakuzu(c);
        }
        SCOPED_TRACE(m.paper ? "paper" : "screen");

        // 24 circles of 36 chords, the outline, 20 leaders and dimension lines, 11 heads.
        EXPECT_EQ(CountLines(c, 1, false), 24 * 36 + 3 + 6 + 8 + 5 + 22);
        // The pile cap outline is the sole thing drawn with width 2: four sides, two of which are
        // checked by position below.
        EXPECT_EQ(CountLines(c, 2, false), 4);
        EXPECT_EQ(CountLines(c, 1, true), 10);
        // The sum is 864 + 4 + 44 + 10 = 922. As the three counts above add up to the same number,
        // no line of another width or style can slip in unnoticed.
        EXPECT_EQ(c.lines().size(), 24u * 36 + 4 + 44 + 10);

        // Points of the circle round (200, 200), truncated: cos 90° with the
        // program's pi is just below 0, sin 180° just below 0, 10 cos 60° just below 5.
        EXPECT_TRUE(HasLine(c, 210, 200, 209, 201, 1));   // chord 0
        EXPECT_TRUE(HasLine(c, 204, 208, 203, 209, 1));   // chord 6: 60°, 70°
        EXPECT_TRUE(HasLine(c, 201, 209, 199, 210, 1));   // chord 8: 80°, 90°
        EXPECT_TRUE(HasLine(c, 190, 201, 190, 199, 1));   // chord 17: 170°, 180°
        EXPECT_TRUE(HasLine(c, 198, 190, 200, 190, 1));   // chord 26: 260°, 270°
        EXPECT_TRUE(HasLine(c, 209, 198, 210, 200, 1));   // chord 35 closes the circle
        // Chord 8 again, moved by (150, 250) from the first circle, so the truncation works the
        // same way at another centre.
        EXPECT_TRUE(HasLine(c, 351, 459, 349, 460, 1));   // the last circle, (350, 450)

        EXPECT_TRUE(HasLine(c, 175, 175, 375, 175, 2));
        EXPECT_TRUE(HasLine(c, 175, 475, 175, 175, 2));
        // The centroid lines: y = 325 is halfway between the rows at 200 and 450, and x = 275 is
        // halfway between the columns at 200 and 350.
        EXPECT_TRUE(HasLine(c, 135, 325, 415, 325, 1));
        EXPECT_TRUE(HasLine(c, 275, 150, 275, 510, 1));
        EXPECT_TRUE(HasLine(c, 275, 150, 310, 150, 1));
        EXPECT_TRUE(HasLine(c, 350, 450, 425, 450, 1));
        EXPECT_TRUE(HasLine(c, 250, 450, 250, 560, 1));
        EXPECT_TRUE(HasLine(c, 300, 530, 330, 530, 1));
        EXPECT_TRUE(HasLine(c, 200, 100, 350, 100, 1));
        EXPECT_TRUE(HasLine(c, 350, 100, 350, 200, 1));
        // Heads whose strokes run to the right of the tip, so they point left. These eight and the
        // three below make the 11 heads, or 22 strokes, in the count above.
        for (auto [x, y] : {std::pair{200, 100}, {250, 100}, {300, 100}, {200, 590}, {250, 560}, {300, 530},
                            {350, 500}, {275, 150}}) {
            EXPECT_TRUE(HasLine(c, x, y, x + 5, y - 2, 1)) << x << "," << y;
            EXPECT_TRUE(HasLine(c, x, y, x + 5, y + 2, 1)) << x << "," << y;
        }
        // Heads pointing right. The points 250 and 300 appear in both loops because one dimension
        // ends there and the next begins.
        for (int x : {250, 300, 350}) {
            EXPECT_TRUE(HasLine(c, x, 100, x - 5, 98, 1)) << x;
            EXPECT_TRUE(HasLine(c, x, 100, x - 5, 102, 1)) << x;
        }
        // Samples of the ten dashed grid lines, which fit six rows and four columns of piles; the
        // two horizontal ones are rows 1 and 5.
        EXPECT_TRUE(HasLine(c, 200, 200, 350, 200, 1, true));
        EXPECT_TRUE(HasLine(c, 300, 200, 300, 450, 1, true));
        EXPECT_TRUE(HasLine(c, 200, 400, 350, 400, 1, true));

        // Row labels sit 6 above their row: row 1 at y = 200 gives 194, row 6 at 450 gives 444.
        // Columns are numbered from the right, so column 4 is the leftmost.
        EXPECT_EQ(c.at(430, 194)->text, "第 1 行");
        EXPECT_EQ(c.at(430, 344)->text, "第 4 行");
        EXPECT_EQ(c.at(430, 444)->text, "第 6 行");
        EXPECT_EQ(c.at(385, 494)->text, "第 1 列");
        EXPECT_EQ(c.at(235, 584)->text, "第 4 列");
        EXPECT_EQ(c.at(315, 144)->text, "図心");
        EXPECT_EQ(c.at(100, 320)->text, "図心");
        // The span labels stand one unit higher on paper, 87 against 88 on the screen.
        EXPECT_EQ(c.at(215, m.spanY)->text, "L3");
        EXPECT_EQ(c.at(315, m.spanY)->text, "L1");
        EXPECT_EQ(c.at(m.tableX, 300)->text, "(参考図　座標及び杭本数一覧表)");
        EXPECT_EQ(c.at(m.tableX, 340)->text, m.firstRow);
        EXPECT_EQ(c.at(m.tableX, 370)->text, "(X2 座標　＝　          L2/2 (m)　: ( 6本)");
        EXPECT_EQ(c.at(m.tableX, 400)->text, "(X3 座標　＝　      ー L2/2 (m)　: ( 6本)");
        EXPECT_EQ(c.at(m.tableX, 430)->text, "(X4 座標　＝ー(L3 + L2/2) (m)　: ( 6本)");
        // font2 (4 mm) for the drawing's title and the input heading, font1 (3.5 mm) for the rest.
        for (const auto& t : c.texts()) {
            // The list joins the titles of both media; whichever of them are present must be 4 mm,
            // and every other text 3.5 mm.
            const bool title = t.text == "(杭配置参考図)" || t.text == "(杭 配 置 入 力）" || t.text == "杭配置参考図";
            EXPECT_EQ(t.font.family, "MS UI Gothic") << t.text;
            EXPECT_EQ(t.font.unit, FontSpec::Unit::Millimetre) << t.text;
            EXPECT_EQ(t.font.size, title ? 4 : 3.5) << t.text;
        }

        EXPECT_EQ(c.contains("(参考－2)"), m.paper);
        // The screen title contains this wording inside brackets, so the check relies on
        // contains() comparing whole texts and not parts of them.
        EXPECT_EQ(c.contains("杭配置参考図"), m.paper);
        EXPECT_EQ(c.contains("(杭配置参考図)"), !m.paper);
        EXPECT_EQ(c.contains("◎ 杭配置列の数"), !m.paper);
        EXPECT_EQ(c.contains("❋右上の☒をクッリクして次に進んで下さい"), !m.paper);
        if (m.paper) {
            EXPECT_EQ(c.at(650, 30)->text, "(参考－2)");
            EXPECT_EQ(c.at(400, 30)->text, "杭配置参考図");
            EXPECT_EQ(c.at(400, 30)->font.size, 4);
        }
    }
}

// The last circle drawn leaves its points in the record; printing draws the
// same circles and so leaves every value as it was.
TEST(PileArrangementWindowTest, PrintingChangesNothingInTheRecord) {
    PileArrangementWindow f;
    f.record.XN = 3;
    auto w = f.open();
    RecordingCanvas screen;
    w->Sakuzu(screen);
    // Index 9 is the 90° point of the circle round (350, 450): x falls just below 350 and
    // truncates to 349, y is 460. Index 18 is the 180° point, where y truncates to 449 in the same
    // way.
    EXPECT_EQ(f.record.X10[9], 349);
    EXPECT_EQ(f.record.Y10[9], 460);
    EXPECT_EQ(f.record.X10[18], 340);
    EXPECT_EQ(f.record.Y10[18], 449);
    // A full copy taken after painting, since painting itself writes the points; comparing with
    // the state before Sakuzu would mix the two effects.
    const DesignRecord before = f.record;

    w->Print();
    ASSERT_EQ(f.printer.sheets.size(), 1u);
    EXPECT_TRUE(f.printer.sheets[0].contains("(参考－2)"));
    EXPECT_EQ(f.record.n5, before.n5);
    EXPECT_EQ(f.record.XN, 3);
    // 36 chords have 37 end points, so index 36 belongs to the circle as well.
    for (int k = 0; k <= 36; ++k) {
        EXPECT_EQ(f.record.X10[k], before.X10[k]) << k;
        EXPECT_EQ(f.record.Y10[k], before.Y10[k]) << k;
    }

    f.printer.accept = false;
    w->Print();
    // The cancelled print gives the one message in the list, which also shows that the accepted
    // print before it was silent.
    EXPECT_EQ(f.messages.texts(), std::vector<std::string>{"印刷が取り消されました。"});
    EXPECT_EQ(f.messages.shown[0].caption, "情報");
}

}  // namespace
}  // namespace pilestab
