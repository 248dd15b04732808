#include "ui/report/reference_drawing_page.h"

#include "ui/drawing_ops.h"
#include "ui/window_registry.h"

namespace pilestab {
namespace {

using namespace figure;

constexpr int kThin = 1, kThick = 2;

// Heads of the loads and displacements, of the dimension lines and of the
// short pile-angle strokes.
constexpr ArrowShape kLoadLeft = Head(Pointing::Left, 10, 4);
constexpr ArrowShape kLoadDown = Head(Pointing::Down, 10, 4);
constexpr ArrowShape kLeft = Head(Pointing::Left, 6, 2);
constexpr ArrowShape kUp = Head(Pointing::Up, 6, 2);
constexpr ArrowShape kDown = Head(Pointing::Down, 6, 2);
constexpr ArrowShape kAngleLeft = Head(Pointing::Left, 3, 2);
constexpr ArrowShape kAngleRight = Head(Pointing::Right, 3, 2);
// The moment arrow ends at the arc's 220 degree point, turning down to the left.
constexpr ArrowShape kMomentHead{{7, -12}, {10, -6}};

// In screen coordinates; on paper everything moves 100 right and 200 down
// except the rows that say where they stand.
const DrawingOp kFigure[] = {
    // Footing with its column.
    Line(220, 10, 220, 60, kThick), Line(220, 60, 150, 60, kThick), Line(150, 60, 150, 140, kThick),
    Line(150, 140, 350, 140, kThick), Line(350, 140, 350, 60, kThick), Line(350, 60, 280, 60, kThick),
    Line(280, 60, 280, 10, kThick),
    // Five piles, each band closed at its tip.
    Line(174, 140, 154, 380, kThick), Line(186, 140, 166, 380, kThick), Line(154, 380, 166, 380, kThick),
    Line(209, 140, 209, 380, kThick), Line(221, 140, 221, 380, kThick), Line(209, 380, 221, 380, kThick),
    Line(244, 140, 244, 380, kThick), Line(256, 140, 256, 380, kThick), Line(244, 380, 256, 380, kThick),
    Line(279, 140, 279, 380, kThick), Line(291, 140, 291, 380, kThick), Line(279, 380, 291, 380, kThick),
    Line(314, 140, 334, 380, kThick), Line(326, 140, 346, 380, kThick), Line(334, 380, 346, 380, kThick),
    // Pile axes, and the verticals the battered piles lean from.
    Line(180, 140, 160, 380), Line(215, 140, 215, 380), Line(250, 140, 250, 410), Line(285, 140, 285, 380),
    Line(320, 140, 340, 380),
    Line(180, 140, 180, 292), Line(320, 140, 320, 292),
    // Ground surface beside the column, design ground surface between the pile bands, soil strokes.
    Line(50, 40, 220, 40), Line(280, 40, 510, 40),
    Line(60, 40, 52, 48), Line(68, 40, 60, 48), Line(76, 40, 68, 48),
    Line(84, 40, 76, 48), Line(92, 40, 84, 48), Line(100, 40, 92, 48),
    Line(460, 40, 452, 48), Line(468, 40, 460, 48), Line(476, 40, 468, 48),
    Line(484, 40, 476, 48), Line(492, 40, 484, 48), Line(500, 40, 492, 48),
    Line(50, 170, 171, 170), Line(184, 170, 209, 170), Line(221, 170, 244, 170), Line(256, 170, 279, 170),
    Line(291, 170, 316, 170), Line(329, 170, 510, 170),
    Line(60, 170, 52, 178), Line(68, 170, 60, 178), Line(76, 170, 68, 178),
    Line(84, 170, 76, 178), Line(92, 170, 84, 178), Line(100, 170, 92, 178),
    Line(460, 170, 452, 178), Line(468, 170, 460, 178), Line(476, 170, 468, 178),
    Line(484, 170, 476, 178), Line(492, 170, 484, 178), Line(500, 170, 492, 178),
    Text(1, 450, 156, "設計地盤面"),
    // Axes: x positive to the left along the footing base, y downward along the middle pile.
    Line(80, 140, 150, 140), Line(350, 140, 510, 140), Arrow(80, 140, kLeft),
    Text(2, 70, 132, "x").paperAt(168, 330),
    Arrow(250, 410, kDown), Text(2, 244, 406, "y"),
    // Loads.
    Text(2, 238, 0, "Vo"), Line(250, 20, 250, 123, kThick), Arrow(250, 123, kLoadDown, kThick),
    Text(2, 315, 120, "Ho"), Line(315, 130, 185, 130, kThick), Arrow(185, 130, kLoadLeft, kThick),
    Text(2, 313, 105, "Mo"), Arc(250, 170, 80, 220, 320, 10, kThick), Arrow(188, 118, kMomentHead, kThick),
    // H1, footing base to pile tips.
    Line(400, 140, 400, 380), Arrow(400, 140, kUp), Arrow(400, 380, kDown), Line(334, 380, 510, 380),
    Text(1, 400, 260, "H1"),
    // H2, footing base to design ground surface.
    Line(326, 140, 366, 137), Line(328, 170, 366, 167), Line(356, 138, 358, 168), Arrow(356, 138, kUp),
    Arrow(358, 168, kDown), Text(1, 360, 148, "H2").paperAt(459, 348),
    // Pile angles, between each battered axis and its vertical.
    Line(168, 290, 180, 290), Arrow(168, 290, kAngleLeft), Arrow(180, 290, kAngleRight),
    Text(1, 175, 290, "θ＞0"),
    Line(320, 290, 332, 290), Arrow(320, 290, kAngleLeft), Arrow(332, 290, kAngleRight),
    Text(1, 290, 290, "θ＜0").paperAt(391, 490),
    // Displacements of the origin.
    Line(320, 450, 180, 450, kThick), Arrow(180, 450, kLoadLeft, kThick), Text(1, 160, 440, "δx"),
    Line(250, 445, 250, 470, kThick), Arrow(250, 470, kLoadDown, kThick), Text(1, 239, 470, "δy"),
    Text(1, 243, 428, "0"),
    Line(180, 470, 320, 430), Line(320, 450, 318, 430), Text(1, 322, 430, "α"),
    // Legend.
    Text(1, 380, 410, "H1 : 杭の長さ"),
    Text(1, 380, 425, "H2 : 杭の突出長"),
    Text(1, 380, 440, "θ :　杭軸が鉛直軸都となす角度(度)"),
    Text(1, 380, 455, "Vo  : 鉛直荷重"),
    Text(1, 380, 470, "Ho  : 水平荷重"),
    Text(1, 380, 485, "Mo  : モーメント"),
    Text(1, 380, 500, "α  : フーチングの回転角(rad)　"),
    Text(1, 380, 515, "δx : 原点の水平変位(x方向)"),
    Text(1, 380, 530, "δy : 原点の水平変位(y方向)"),
    // The title: below the drawing on screen, above it on paper with the sheet's mark.
    Text(2, 250, 550, "断　面　参　考　図").screenOnly(),
    Text(1, 650, 50, "(参考－１)").paperOnly(), Text(2, 300, 80, "断 面 参 考 図").paperOnly(),
};

}  // namespace

VrinDraw::VrinDraw(DesignRecord& record, Services& s) : ReportWindow(record, s, WindowId::VrinDraw) {}

void VrinDraw::Sakuzu(Canvas& c) {
    DrawFigure(c, kFigure, {font1, font2, font3}, {100, 200});
    DrawInstructions(c, font1, 100, 630);
}

void VrinDraw::PrintAPage(Canvas& c) { DrawFigure(c, kFigure, {font1, font2, font3}, {100, 200}); }

PILESTAB_REGISTER_WINDOW(VrinDraw)

}  // namespace pilestab
