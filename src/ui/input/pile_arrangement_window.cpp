/*
 * Asks for the number of pile columns and draws a fixed reference picture beside the list. The
 * pick goes straight into r.XN; the picture keeps its 6 x 4 piles whatever that number is, and
 * only the ◎ mark depends on it. Sakuzu and PrintAPage both call Calculate and then the same Draw,
 * so screen and paper share all the geometry and differ in the Layout values and in the titles and
 * notes at the end.
 */
#include "ui/input/pile_arrangement_window.h"

#include <QComboBox>
#include <cmath>
#include <cstdio>

#include "ui/drawing_ops.h"
#include "ui/window_registry.h"

namespace pilestab {
namespace {

// What differs between the drawing on screen and the printed sheet.
struct Layout {
    double spanLabelY;  // L3, L2, L1
    double tableX;
    // Points to a string literal. The first table row is spaced differently on the two media,
    // while the other three rows are shared in kOtherRows.
    const char* firstRow;
};

const Layout kScreen = {
    .spanLabelY = 88,
    .tableX = 550,
    .firstRow = "(X1 座標　＝   (L1 + L2/2) (m)　: ( 6本)",
};
const Layout kPaper = {
    .spanLabelY = 87,
    .tableX = 500,
    .firstRow = "(X1 座標　＝  (L1 + L2/2) (m) 　: ( 6本)",
};

// X is measured from the centroid line in the middle of span L2, positive to the right. With L1 =
// L2 = L3 = 2 m the four columns stand at 3, 1, -1 and -3 m.
const char* const kOtherRows[] = {"(X2 座標　＝　          L2/2 (m)　: ( 6本)", "(X3 座標　＝　      ー L2/2 (m)　: ( 6本)", "(X4 座標　＝ー(L3 + L2/2) (m)　: ( 6本)"};

// The prompt takes position 0, so an item's position equals its number of columns and can be
// stored as it is. The width of 3 keeps one-digit and two-digit numbers aligned.
std::vector<std::string> ColumnCountItems() {
    std::vector<std::string> items{"　選  択"};
    for (int k = 1; k <= 20; ++k) {
        char number[8];
        std::snprintf(number, sizeof number, "%3d", k);
        items.push_back(std::string(number) + "   列");
    }
    return items;
}

void LeftHead(Canvas& c, double x, double y) { DrawArrowhead(c, {x, y}, Head(Pointing::Left, 5, 2), 1); }

void RightHead(Canvas& c, double x, double y) { DrawArrowhead(c, {x, y}, Head(Pointing::Right, 5, 2), 1); }

}  // namespace

VrinForm11::VrinForm11(DesignRecord& record, Services& s)
    : ReportWindow(record, s, WindowId::VrinForm11) {
    Setup_Combo();
}

void VrinForm11::Setup_Combo() {
    // The known number of columns comes back on every showing, fresh or not.
    combo2 = AddList(clientArea(), "combo2", 70, 25, 660, 115, ColumnCountItems(), ShowStored(r.XN, CountingValues(20)));
    // The whole list opens at once.
    combo2->setMaxVisibleItems(21);
}

void VrinForm11::Combo_SelChanged(QComboBox* sender) {
    if (sender != combo2) return;
    Confirm("列の数");
    // Going back to the prompt stores 0, which counts as not given and brings the ◎ mark back
    // while n5 is 1.
    r.XN = combo2->currentIndex();
}

void VrinForm11::Sakuzu(Canvas& c) {
    Calculate();
    Draw(c, Medium::Screen);
}

void VrinForm11::PrintAPage(Canvas& c) {
    Calculate();
    Draw(c, Medium::Paper);
}

void VrinForm11::DrawPile(Canvas& c, int cx, int cy) {
    // Points cut to whole pixels; the step keeps those of the last circle.
    auto at = [&](int k) {
        const Point p = CirclePoint({double(cx), double(cy)}, 10, 10 * k);
        return Point{std::trunc(p.x), std::trunc(p.y)};
    };
    // 36 chords of 10 degrees each close the circle of radius 10; k + 1 reaches 36, the full turn.
    for (int k = 0; k < 36; ++k) DrawChord(c, at(k), at(k + 1), 1);
}

void VrinForm11::Draw(Canvas& c, Medium medium) {
    const Layout& L = medium == Medium::Screen ? kScreen : kPaper;

    // Pile centres lie 50 apart, x from 200 to 350 and y from 200 to 450. The outline and centre
    // lines below are fixed numbers derived from these: the footing edge lies 25 outside the outer
    // piles (175, 375, 475) and the centroid is at x 275, y 325. Moving the piles means changing
    // them all.
    for (int cy = 200; cy <= 450; cy += 50)
        for (int cx = 200; cx <= 350; cx += 50) DrawPile(c, cx, cy);

    c.line(175, 175, 375, 175, 2);
    c.line(375, 175, 375, 475, 2);
    c.line(375, 475, 175, 475, 2);
    c.line(175, 475, 175, 175, 2);

    c.line(135, 325, 415, 325, 1);
    c.line(275, 150, 275, 510, 1);
    c.line(275, 150, 310, 150, 1);
    for (int y = 200; y <= 450; y += 50) c.line(350, y, 425, y, 1);
    // One level per column, the leftmost deepest, so that the 30 pixel tails to the right do not
    // cross the leaders of the next columns. Columns are numbered from the right: x 200 ends at
    // 590 and carries the label of column 4.
    const int footY[] = {590, 560, 530, 500};
    for (int i = 0; i < 4; ++i) {
        const int x = 200 + 50 * i;
        c.line(x, 450, x, footY[i], 1);
        c.line(x, footY[i], x + 30, footY[i], 1);
    }
    for (int x = 200; x <= 350; x += 50) c.line(x, 100, x, 200, 1);
    c.line(200, 100, 350, 100, 1);

    // Each span has a left head at its left end and a right head at its right end, so the inner
    // lines at 250 and 300 get both. From left to right the spans are L3, L2 and L1.
    for (int x : {200, 250, 300}) LeftHead(c, x, 100);
    for (int i = 0; i < 4; ++i) LeftHead(c, 200 + 50 * i, footY[i]);
    LeftHead(c, 275, 150);
    for (int x : {250, 300, 350}) RightHead(c, x, 100);

    c.line(200, 200, 350, 200, 1, true);
    c.line(350, 200, 350, 450, 1, true);
    c.line(350, 450, 200, 450, 1, true);
    c.line(200, 450, 200, 200, 1, true);
    for (int x : {250, 300}) c.line(x, 200, x, 450, 1, true);
    for (int y = 250; y <= 400; y += 50) c.line(200, y, 350, y, 1, true);

    for (int i = 1; i <= 6; ++i) {
        std::string row("第 ");
        row += std::to_string(i);
        row += " 行";
        // Row i has its piles at y = 150 + 50 * i; the text starts 6 higher so that it stands
        // beside them.
        c.text(font1, 430, 144 + 50 * i, row);
    }
    c.text(font1, 385, 494, "第 1 列");
    c.text(font1, 335, 534, "第 2 列");
    c.text(font1, 285, 554, "第 3 列");
    c.text(font1, 235, 584, "第 4 列");
    c.text(font1, 315, 144, "図心");
    c.text(font1, 100, 320, "図心");
    c.text(font1, 215, L.spanLabelY, "L3");
    c.text(font1, 265, L.spanLabelY, "L2");
    c.text(font1, 315, L.spanLabelY, "L1");

    c.text(font1, L.tableX, 300, "(参考図　座標及び杭本数一覧表)");
    c.text(font1, L.tableX, 340, L.firstRow);
    for (int i = 0; i < 3; ++i) c.text(font1, L.tableX, 370 + 30 * i, kOtherRows[i]);

    if (medium == Medium::Screen) {
        c.text(font2, 220, 30, "(杭配置参考図)");
        c.text(font2, 650, 30, "(杭 配 置 入 力）");
        c.text(font1, 550, 80, "杭の配置列数を入力してください。");
        DrawInstructions(c, font1, 100, 650);
        c.text(font1, 650, 100, r.n5 == 1 && r.XN == 0 ? "◎ 杭配置列の数" : "杭配置列の数");
        if (r.n5 == 1) c.text(font1, 100, 630, "❋ ◎印の所は必ず選択してください。");
    } else {
        c.text(font1, 650, 30, "(参考－2)");
        c.text(font2, 400, 30, "杭配置参考図");
    }
}

PILESTAB_REGISTER_WINDOW(VrinForm11)

}  // namespace pilestab
