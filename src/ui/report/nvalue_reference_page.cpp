#include "ui/report/nvalue_reference_page.h"

#include "ui/drawing_ops.h"
#include "ui/window_registry.h"

namespace pilestab {
namespace {

using namespace figure;

constexpr int kThick = 2;

constexpr ArrowShape kLeft = Head(Pointing::Left, 6, 2);
constexpr ArrowShape kRight = Head(Pointing::Right, 6, 2);
constexpr ArrowShape kUp = Head(Pointing::Up, 6, 2);
constexpr ArrowShape kDown = Head(Pointing::Down, 6, 2);

// The texts with bars over their mean values.
constexpr const char* kDesignN = "Ｎ₂＝36";
constexpr const char* kStep1 = "１．杭先端から上部へ、杭径４倍の長さまでの\n  平均Ｎ値を求める。";
constexpr const char* kN1 = "Ｎ₁＝((24+28)/2×4 ＋ (28+40)/2×20)/24 ≒ 33";
constexpr const char* kStep2 = "２．次にこのＮ₁値と杭先端Ｎ値との平均Ｎ値を求める。";
constexpr const char* kN2 = "Ｎ₂＝ (33＋40)/2 ≒ 36（杭先端設計Ｎ値） ";
constexpr const char* kSheetStep1 = "１．杭先端から上部へ、杭径４倍の長さまでの平均Ｎ値を求める。";
constexpr const char* kSheetN1 = "Ｎ₁＝((24+28)/2×4 + (28+40)/2×20)/24 ≒ 33";
constexpr const char* kSheetStep2 = "２．次にこのＮ₁値と杭先端Ｎ値との平均Ｎ値を求める。";
constexpr const char* kSheetN2 = "Ｎ₂＝ (33＋40)/2 ≒ 36（杭先端設計Ｎ値） ";

// In screen coordinates. The chart of N-value against depth has 10 units
// per N from x = 100 and 100 units per metre from 14 m at y = 100; a pile of
// 600 mm ends at 19 m. On paper the chart, the pile and their marks move
// 100 right and 100 down, except the rows that say where they stand; the
// explanation goes below the chart with its own line breaks.
const DrawingOp kFigure[] = {
    // Grid and its labels.
    Line(100, 100, 500, 100), Line(100, 200, 500, 200), Line(100, 300, 500, 300), Line(100, 400, 500, 400),
    Line(100, 500, 500, 500), Line(100, 600, 500, 600), Line(100, 700, 500, 700), Line(100, 80, 100, 700),
    Line(200, 80, 200, 700), Line(300, 80, 300, 700), Line(400, 80, 400, 700), Line(500, 80, 500, 700),
    Text(1, 60, 68, "Ｎ値"), Text(1, 95, 68, "0"), Text(1, 190, 68, "10"), Text(1, 290, 68, "20"),
    Text(1, 390, 68, "30"), Text(1, 490, 68, "40"),
    Text(1, 50, 95, "長さ"), Text(1, 80, 108, "(m)"),
    Text(1, 82, 95, "14 "), Text(1, 82, 195, "15 "), Text(1, 82, 295, "16 "), Text(1, 82, 395, "17 "),
    Text(1, 82, 495, "18 "), Text(1, 82, 595, "19 "), Text(1, 82, 695, "20 "),
    // N-value profile: 5 down to 15 m, 20 at 16 m, 28 at 17 m, 40 at the tip.
    Line(150, 80, 150, 200, kThick), Line(150, 200, 300, 300, kThick), Line(300, 300, 380, 400, kThick),
    Line(380, 400, 500, 600, kThick),
    // The pile with double walls, its tip line and its diameter.
    Line(520, 80, 520, 620), Line(580, 80, 580, 620), Line(523, 80, 523, 600), Line(577, 80, 577, 600),
    Line(520, 600, 580, 600),
    Line(520, 620, 580, 620), Arrow(520, 620, kLeft), Arrow(580, 620, kRight), Text(1, 540, 608, "600"),
    // The break line closing the top of the pile.
    Arc(535, 117, 40, 250, 295, 5), Arc(565, 117, 40, 250, 295, 5), Arc(535, 42, 40, 65, 110, 5),
    // Four diameters above the tip.
    Line(270, 360, 348, 360), Line(270, 360, 270, 600), Arrow(270, 360, kUp), Arrow(270, 600, kDown),
    Text(1, 208, 450, "杭径の４倍\n      ＝2.4m").paperAt(307, 550),
    // The design tip N-value, N = 36.
    Line(460, 460, 460, 600, kThick),
    Text(1, 414, 530, kDesignN).paperAt(510, 625), Overbar(1, 414, 529, kDesignN, 0, 5).paperAt(510, 625),
    // The converted embedment length, from 17.6 m to the tip.
    Line(380, 460, 460, 460), Line(380, 460, 380, 600), Arrow(380, 460, kUp), Arrow(380, 600, kDown),
    Text(1, 303, 515, "換算根入れ長\n          ＝1.4m").paperAt(400, 635),
    // Area 2: from the profile to N = 36, every 5 units, leaving out 500.
    Line(419, 465, 460, 465), Line(422, 470, 460, 470), Line(425, 475, 460, 475), Line(428, 480, 460, 480),
    Line(431, 485, 460, 485), Line(434, 490, 460, 490), Line(437, 495, 460, 495), Line(443, 505, 460, 505),
    Line(446, 510, 460, 510), Line(449, 515, 460, 515), Line(452, 520, 460, 520),
    Text(2, 461, 465, "②").paperAt(561, 575),
    // Area 1: from the profile down to the tip line, every 5 units.
    Line(465, 542, 465, 600), Line(470, 550, 470, 600), Line(475, 558, 475, 600), Line(480, 567, 480, 600),
    Line(485, 575, 485, 600), Line(490, 583, 490, 600), Line(495, 592, 495, 600),
    Text(2, 476, 542, "①"),
    // The points the construction goes through.
    Dot(300, 300), Dot(380, 400), Dot(500, 600), Dot(416, 460), Dot(460, 532), Dot(348, 360),
    // Title and note.
    Text(2, 50, 10, "杭先端設計Ｎ値、及び支持層への換算根入れ長の求め方").paperAt(100, 70),
    Text(1, 100, 40, "❋打込み杭、又は中堀工法の杭先端処理が打込みの場合この計算が必要となります。").screenOnly(),
    Text(1, 130, 110, "❋打込み杭、又は中堀工法の杭先端処理が打設の場合この計算が必要となります。").paperOnly(),
    // The explanation beside the chart, with the bars over the mean values.
    Text(3, 600, 50, "計算例　φ(600mm)の場合").screenOnly(),
    Text(3, 620, 90, "手順").screenOnly(),
    Text(3, 600, 110, kStep1).screenOnly(),
    Overbar(3, 600, 128, kStep1, 0, 7).screenOnly(),
    Text(3, 620, 155, kN1).screenOnly(),
    Overbar(3, 620, 156, kN1, 0, 6).screenOnly(),
    Text(3, 600, 185, kStep2).screenOnly(),
    Overbar(3, 600, 186, kStep2, 0, 5).screenOnly(),
    Overbar(3, 600, 186, kStep2, 2, 7).screenOnly(),
    Text(3, 620, 215, kN2).screenOnly(),
    Overbar(3, 620, 216, kN2, 0, 6).screenOnly(),
    Text(3, 600, 245, "３．上図に示すように①部分の面積と②部分の面積が").screenOnly(),
    Text(3, 610, 265, "等しくなる点から杭先端までの距離を換算根入れ長とする。").screenOnly(),
    Text(3, 600, 460, "❋印刷する場合は左上のファイル(F)・印刷(P)を順に\n  クリックして下さい。").screenOnly(),
    Text(3, 600, 515, "❋右上の☒をクッリクして次に進んで下さい。").screenOnly(),
    // The explanation below the chart on the sheet.
    Text(3, 100, 850, "計算例　φ(600mm)の場合").paperOnly(),
    Text(3, 130, 880, "手順").paperOnly(),
    Text(3, 130, 900, kSheetStep1).paperOnly(),
    Overbar(3, 130, 900, kSheetStep1, 0, 7).paperOnly(),
    Text(3, 150, 920, kSheetN1).paperOnly(),
    Overbar(3, 150, 920, kSheetN1, 0, 9).paperOnly(),
    Text(3, 130, 940, kSheetStep2).paperOnly(),
    Overbar(3, 130, 940, kSheetStep2, 0, 8).paperOnly(),
    Overbar(3, 130, 940, kSheetStep2, 2, 8).paperOnly(),
    Text(3, 150, 960, kSheetN2).paperOnly(),
    Overbar(3, 150, 960, kSheetN2, 0, 9).paperOnly(),
    Text(3, 130, 980, "３．上図に示すように①部分の面積と②部分の面積が等しくなる点").paperOnly(),
    Text(3, 160, 1000, "から杭先端までの距離を換算根入れ長とする。").paperOnly(),
};

}  // namespace

VrinDraw1::VrinDraw1(DesignRecord& record, Services& s) : ReportWindow(record, s, WindowId::VrinDraw1) {}

void VrinDraw1::Sakuzu(Canvas& c) { DrawFigure(c, kFigure, {font1, font2, font3}, {100, 100}); }

void VrinDraw1::PrintAPage(Canvas& c) { DrawFigure(c, kFigure, {font1, font2, font3}, {100, 100}); }

PILESTAB_REGISTER_WINDOW(VrinDraw1)

}  // namespace pilestab
