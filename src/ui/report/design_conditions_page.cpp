/*
 * Draws page (1) of the report, the pile, its dimensions, the tip N-value and the design loads,
 * for the screen or a printed sheet. Both entry points run Calculate() and then the shared Draw,
 * which takes wording and positions from one of two Layout tables and its figures from the record.
 * Heights are fixed down to the projection length; the embedment line below it appears only when
 * the design N-value applies, and what follows then moves down by 20.
 */
#include "ui/report/design_conditions_page.h"

#include "core/number_format.h"
#include "ui/window_registry.h"

namespace pilestab {
namespace {

// What differs between the page on screen and the printed sheet.
struct Layout {
    // Labels carry blanks that the values are drawn into by separate calls, so the spacing of a
    // label and the x of its value belong together and are set per medium.
    const char* number;
    double numberY;
    const char* title;
    double titleX;
    double labelX, valueRight;
    const char* methodLabel;
    double methodX;
    const char* grade[2];
    double gradeX;
    const char* type[3];
    double typeX;
    double tipX;
    const char* diameter;
    const char* diameterFormat;
    const char* thickness;
    double thicknessX, thicknessValueX;
    const char* length;
    const char* projection;
    const char* embedment;
    const char* ownWeight[2];  // considered, not considered
    const char* cohesion;
    const char* tipN[2];       // design N, plain N
    double tipNValueX;
    const char* loads;
    double axisX;
    const char* normal;
    double normalX;
    const char* seismic;
    double seismicX;
    double loadLabelX[2];
    const char* loadLabels[2][3];  // [case][V, Ho, M]
    double loadRight[2];
    const char* loadFormat;
    bool notes;
};

// Keep the designators in the order of the struct's members. One left out gives a zero position or
// a null text, not an error.
const Layout kScreen = {
    .number = "(  1  )",
    .numberY = 10,
    .title = "設計条件 ー 1",
    .titleX = 300,
    .labelX = 60,
    .valueRight = 250,
    .methodLabel = "杭基礎の種類　 ：",
    .methodX = 200,
    .grade = {"SKK 400", "SKK 490"},
    .gradeX = 350,
    .type = {":Ａ種", ":Ｂ種", ":Ｃ種"},
    .typeX = 300,
    .tipX = 360,
    .diameter = "杭    径     φ ＝　　　　　　　　(mm)",
    .diameterFormat = "###,#0.0",
    .thickness = " 厚さ ｔ＝　  　   (mm)",
    .thicknessX = 300,
    .thicknessValueX = 370,
    .length = "杭    長     H1＝　　　　　　　 　(ｍ)",
    .projection = "杭突出長  H2 ＝　　　　　　　   (ｍ)",
    .embedment = "根入れ換算長　H3　＝　　　  　(ｍ)",
    .ownWeight = {"杭の自重を考慮する。", "杭の自重を考慮しない。"},
    .cohesion = "土質試験の周面摩擦度に粘着力データーを使用しない。",
    .tipN = {"杭先端設計Ｎ値　N ＝　　　　　　(回)", "杭 先 端 Ｎ 値　N ＝　    　　　(回)"},
    .tipNValueX = 220,
    .loads = "設計外力（作用荷重）",
    .axisX = 80,
    .normal = "常   時",
    .normalX = 130,
    .seismic = "地 震 時",
    .seismicX = 430,
    .loadLabelX = {100, 400},
    .loadLabels = {{"鉛直力   　V1 ＝　　　　　　　　     (KN)", "水平力    Ho1 ＝　　　　　　　　     (KN)", "モーメント Mo1 ＝ 　  　　　　　　　  (m・KN)"}, {"鉛直力　  V2　＝　　　　　　　　     (KN)", "水平力 　Ho2 ＝　　　　　　　　      (KN)", "モーメント Mo2＝ 　　　　　　　　      (m・KN)"}},
    .loadRight = {300, 600},
    .loadFormat = "##,#0.0",
    .notes = true,
};

// The sheet prints the loads without decimals, while the screen shows one; loadFormat makes that
// difference.
const Layout kPaper = {
    .number = "( 1 )",
    .numberY = 40,
    .title = "設  計  条  件 ー　1",
    .titleX = 320,
    .labelX = 100,
    .valueRight = 300,
    .methodLabel = "※杭基礎の種類　：",
    .methodX = 240,
    .grade = {"(SKK 400)", "(SKK 490)"},
    .gradeX = 380,
    .type = {"：Ａ種", "：Ｂ種", "：Ｃ種"},
    .typeX = 340,
    .tipX = 400,
    .diameter = "※杭　径 　φ(D) ＝　　 　   　(mm)",
    .diameterFormat = "##,#0.0",
    .thickness = "厚さ ｔ＝　  　   (mm)",
    .thicknessX = 350,
    .thicknessValueX = 415,
    .length = "※杭　長  　H1　＝    　　　　　(ｍ)",
    .projection = "※杭突出長 H2 ＝　     　　　 (ｍ)",
    .embedment = "※根入れ換算長H3 ＝ 　　　  (ｍ)",
    .ownWeight = {"※杭の自重を考慮する。", "※杭の自重を考慮しない。"},
    .cohesion = "※土質試験の周面摩擦度に粘着力データーを使用しない。",
    .tipN = {"※杭先端設計Ｎ値　N ＝　　　　 (回)", "※杭 先 端 Ｎ 値　N ＝　    　 (回)"},
    .tipNValueX = 280,
    .loads = "※設計外力(作用荷重)",
    .axisX = 120,
    .normal = "常時",
    .normalX = 180,
    .seismic = "地震時",
    .seismicX = 460,
    .loadLabelX = {120, 420},
    .loadLabels = {{"鉛直力　V1　＝　　　　　　　　      (KN)", "水平力　Ho1 ＝　　　　　　  　　    (KN)", "モーメントMo1 ＝ 　　　　　　　 　   (m・KN)"}, {"鉛直力　V2　＝　　　　　　　　        (KN)", "水平力　Ho2 ＝　　　　　  　　　      (KN)", "モーメントMo2 ＝ 　　　　　　　  　    (m・KN)"}},
    .loadRight = {340, 640},
    .loadFormat = "##,#0",
    .notes = false,
};

// Both tables are ordered by code, KUI 1 to 5 here and Sen 1 to 3 below, and are read at the code
// less one.
const char* const kMethods[] = {"打込み鋼管杭　", "打込みPHC杭　", "場所打ち杭　", "中堀鋼管杭　", "中堀PHC杭　"};
const char* const kTipTreatments[] = {"：杭先端最終打撃方式", "：杭先端ｺﾝｸﾘｰﾄ打設方式", "：杭先端ｾﾒﾝﾄﾐﾙｸ噴出攪拌方式"};

}  // namespace

VrinForm8::VrinForm8(DesignRecord& record, Services& s)
    : ReportWindow(record, s, WindowId::VrinForm8) {}

void VrinForm8::Sakuzu(Canvas& c) {
    // Has to come before Draw, which formats what it finds in the record and works out no results
    // itself. Printing repeats the call, so it does not rely on the page having been shown.
    Calculate();
    Draw(c, Medium::Screen);
}

void VrinForm8::PrintAPage(Canvas& c) {
    Calculate();
    Draw(c, Medium::Paper);
}

void VrinForm8::Draw(Canvas& c, Medium medium) {
    const Layout& L = medium == Medium::Screen ? kScreen : kPaper;
    const bool steel = IsSteelPipePile(r);
    const bool designN = DesignNApplies(r);

    c.text(font2, 700, L.numberY, L.number);
    c.text(font3, L.titleX, 50, L.title);

    c.text(font1, L.labelX, 100, L.methodLabel);
    // A code outside 1 to 5 leaves the name blank instead of reading outside the table; Kui and
    // Sen are guarded likewise below.
    if (r.KUI >= 1 && r.KUI <= 5) c.text(font1, L.methodX, 100, kMethods[r.KUI - 1]);
    // SKK 0 means the first grade and any other value the second. It is chosen for every pile but
    // used for steel pipes alone.
    const char* grade = L.grade[r.SKK == 0 ? 0 : 1];
    if (steel) c.text(font1, L.gradeX, 100, grade);
    if (IsPhcPile(r) && r.Kui >= 1 && r.Kui <= 3)
        c.text(font1, L.typeX, 100, L.type[r.Kui - 1]);
    if (IsMidBorePile(r) && r.Sen >= 1 && r.Sen <= 3) {
        // After the grade of a mid-bore steel pipe, so that the two never overlap.
        const double x = steel ? L.gradeX + c.textWidth(font1, grade) : L.tipX;
        // On screen a steel pipe puts this at 350 plus the measured width of the grade, while a
        // PHC pile uses the fixed 360, to the right of its type at 300.
        c.text(font1, x, 100, kTipTreatments[static_cast<int>(r.Sen) - 1]);
    }

    c.text(font1, L.labelX, 120, L.diameter);
    // Right-aligned, so that figures of different length end at one edge within the label's
    // blanks, before the unit.
    c.textRight(font1, L.valueRight, 120, FormatPattern(r.Kei, L.diameterFormat));
    if (steel) {
        c.text(font1, L.thicknessX, 120, L.thickness);
        c.text(font1, L.thicknessValueX, 120, FormatPattern(r.t5, "###,#0.0"));
    }
    c.text(font1, L.labelX, 140, L.length);
    c.textRight(font1, L.valueRight, 140, FormatPattern(r.H1, "##,#0.0"));
    c.text(font1, L.labelX, 160, L.projection);
    c.textRight(font1, L.valueRight, 160, FormatPattern(r.H2, "##,#0.0"));

    // Shift for everything below the optional embedment line. The own-weight line stands at 180
    // without it and at 200 with it, and the last load row at 340 or 360.
    double s = 0;
    if (designN) {
        c.text(font1, L.labelX, 180, L.embedment);
        c.textRight(font1, L.valueRight, 180, FormatPattern(r.H3, "##,#0.0"));
        s = 20;
    }
    c.text(font1, L.labelX, 180 + s, L.ownWeight[r.W1 == 1 ? 0 : 1]);
    c.text(font1, L.labelX, 200 + s, L.cohesion);
    // The same N1 goes under either label; designN changes the wording, not the figure.
    c.text(font1, L.labelX, 220 + s, L.tipN[designN ? 0 : 1]);
    c.text(font1, L.tipNValueX, 220 + s, FormatGeneral(r.N1));
    c.text(font1, L.labelX, 240 + s, L.loads);
    c.text(font1, L.axisX, 260 + s, "Ｘ軸方向");
    c.text(font1, L.normalX, 280 + s, L.normal);
    c.text(font1, L.seismicX, 280 + s, L.seismic);

    // Cases by row, then V, Ho, M: the order of loadLabels, which the loop reads with the same two
    // indices.
    const double loads[2][3] = {{r.V1, r.Ho1, r.M1}, {r.V2, r.Ho2, r.M2}};
    for (int loadCase = 0; loadCase < 2; ++loadCase) {
        for (int i = 0; i < 3; ++i) {
            const double y = 300 + 20 * i + s;
            c.text(font1, L.loadLabelX[loadCase], y, L.loadLabels[loadCase][i]);
            c.textRight(font1, L.loadRight[loadCase], y, FormatPattern(loads[loadCase][i], L.loadFormat));
        }
    }

    if (L.notes) {
        // The fixed heights 580 and 600 are free in either case, as the load rows end at 360 at
        // the latest. The hint on correcting data depends on n5, the instructions do not.
        if (r.n5 == 1) c.text(font1, 100, 580, "❋若しデーターの訂正をしたいときも最後まで進んで下さい。");
        DrawInstructions(c, font1, 100, 600);
    }
}

PILESTAB_REGISTER_WINDOW(VrinForm8)

}  // namespace pilestab
