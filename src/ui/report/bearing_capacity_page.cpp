/*
 * Draws page (2) of the report, the soil layers, skin friction, end bearing and allowable push-in
 * force of one pile, for the screen or a printed sheet. Draw picks one of two Layout tables and
 * hands it to the section functions, which read the record and the BearingCapacityResult without
 * changing either. The capacities are not worked out here: finished values are set into the blanks
 * of fixed formula texts. What lies below the layer table slides down with the number of layers,
 * through the offsets T and s that Draw computes. When input is missing, one message replaces all
 * the sections.
 */
#include "ui/report/bearing_capacity_page.h"

#include <algorithm>
#include <cmath>

#include "core/number_format.h"
#include "ui/report/not_computable_lines.h"
#include "ui/window_registry.h"

namespace pilestab {
namespace {

// What differs between the page on screen and the printed sheet.
struct Layout {
    // Texts differ between the media along with positions, because a value is drawn by a separate
    // call over the blanks left in its label. A change to a label's spacing has to be matched by
    // the x of its value, for each medium on its own.
    double numberY, titleY;
    const char* title;
    const char* methods[5];
    double methodY, tipNY;
    bool diameterInFont2;
    const char* tipN[2];  // design N, plain N
    const char* embedment;
    double embedmentValueX;
    double pushHeadingY, formulaY;
    const char* formulaOwnWeight;
    // One y for each line from Ra to W. DrawFormula takes them by index, so another line needs a
    // larger array and a y in both tables.
    double explanationY[7];
    double seismicFactorX;
    const char* weightExplanation;
    double frictionHeadingY;
    const char* frictionHeading;
    double softLayerY, frictionRuleY;
    double headerY[2];
    const char* headers[2][2];  // [own weight considered, not][line]
    double rowY0, rowPitch;     // row i at rowY0 + rowPitch i
    double totalsY0, totalsX;   // totals at totalsY0 + rowPitch Ti
    // The other three soil names are the same on both media and stand in DrawSkinFriction.
    const char* gravel;
    double tipY0;  // T = tipY0 + rowPitch Ti
    const char* steelHeading;
    // Two offsets, since on paper the open-ended rule starts at 20 and the other rules at 40; on
    // screen both are 20.
    double openEndedRuleY, otherRuleY;  // R - T - s
    double areaY;                       // then 15 apart down to the Ru substitution
    double areaRight;
    const char* perimeter;
    double wsRight[3];      // Ws, A, ΣWs
    double weightAreaRight;  // A on the W line
    double ruRight[5];      // qd, A, U, Σlf, Ru
    // Both count from T + s, as areaY does, and not from the end of the area block. A line added
    // to that block therefore needs these two raised as well.
    double pushY, raY;
    double raOwnWeightRight[5];  // Ru, ΣWs, ΣWs, W, Ra
    const char* raPlain[2];
    double raPlainRight[2];  // Ru, Ra
    bool notes;
};

// The designators have to stay in the order of the struct's members, and a member left out
// silently becomes zero or a null pointer. The heights interlock: with three layers the rows stand
// at 290, 305 and 320, the totals at 340 and the tip heading at 360.
const Layout kScreen = {
    .numberY = 0,
    .titleY = 0,
    .title = "設計条件ー2（地盤条件）・杭の許容支持力の計算",
    .methods = {"〇　打込み鋼管杭　", "〇　打込みPHC杭　", "〇　場所打ち杭　", "〇　中堀 鋼管杭　", "〇　中堀 PHC 杭　"},
    .methodY = 25,
    .tipNY = 40,
    .diameterInFont2 = true,
    .tipN = {"杭先端設計N値 ＝           (回)", "杭 先 端 N 値 ＝           (回)"},
    .embedment = "：　支持層への換算根入長 H3 ＝         (ｍ)",
    .embedmentValueX = 510,
    .pushHeadingY = 60,
    .formulaY = 75,
    .formulaOwnWeight = "Ra ＝ γ/n(Ru ー ΣWs) ＋ ΣWs －　W",
    .explanationY = {90, 105, 120, 135, 150, 165, 180},
    .seismicFactorX = 252,
    .weightExplanation = "W   ：杭及び杭内部の土の有効重量　　（ｋN)",
    .frictionHeadingY = 195,
    .frictionHeading = "(1)杭周面摩擦力の計算",
    .softLayerY = 210,
    .frictionRuleY = 240,
    .headerY = {260, 275},
    .headers = {{"層番号　      深度　     　 層厚　         土質　         平均N値       Maf            ｌi・ｆi 　     有効重量       Ws・i ", "    i　           　(m) 　        l(m)　 　  　　                   N(回)         fi(kN/㎡)       (KN/m)    (KN/m^3)   (KN/㎡)"}, {"層番号　      深度　     　 層厚　          土質　       平均N値　      Maf　  　      ｌi・ｆi　", "    i　           　(m) 　   　   l(m)　 　  　　                   N(回)　        fi(KN/㎡)       (KN/m) "}},
    .rowY0 = 275,
    .rowPitch = 15,
    .totalsY0 = 295,
    .totalsX = 175,
    .gravel = "砂  　礫",
    .tipY0 = 315,
    .steelHeading = " (２) 鋼管杭(開端)の先端支持力度 ： Ra",
    .openEndedRuleY = 20,
    .otherRuleY = 20,
    .areaY = 65,
    .areaRight = 357,
    .perimeter = "杭 の 周 長  ： U  ＝  π × D    ＝　          (ｍ) ",
    .wsRight = {198, 250, 295},
    .weightAreaRight = 418,
    .ruRight = {204, 255, 300, 352, 410},
    .pushY = 160,
    .raY = 180,
    .raOwnWeightRight = {316, 360, 424, 480, 540},
    .raPlain = {"(常　 時) Ra  ＝  1/3  ×     　   　＝ 　　  　　　(KN/本) ", "(地震時) Ra' ＝  1/2  ×    　    　＝ 　　  　　　(KN/本) "},
    .raPlainRight = {316, 382},
    .notes = true,
};

// Rows are 16 apart here, so three layers give rows at 496, 512 and 528, totals at 548 and the tip
// heading at 568. Because rowPitch also moves the totals and the tip, 20 remains between last row,
// totals and heading whatever the number of layers.
const Layout kPaper = {
    .numberY = 50,
    .titleY = 60,
    .title = "設計条件ー2(地盤条件)・杭の許容支持力の計算",
    .methods = {"〇 打込み鋼管杭　", "〇 打込みPHC杭　", "〇 場所打ち杭　", "〇 中堀 鋼管杭　", "〇 中堀 PHC 杭　"},
    .methodY = 90,
    .tipNY = 110,
    .diameterInFont2 = false,
    .tipN = {"杭先端設計N値＝         (回)", "杭 先 端 N 値＝         (回)"},
    .embedment = "：　支持層への換算根入長 H3 ＝        (ｍ)",
    .embedmentValueX = 520,
    .pushHeadingY = 140,
    .formulaY = 170,
    .formulaOwnWeight = "Ra ＝ γ/n(Ru ー ΣWs)＋ΣWs －　W",
    .explanationY = {200, 220, 240, 260, 280, 300, 320},
    .seismicFactorX = 255,
    .weightExplanation = "W   ：杭及び杭内部の土の有効重量（ｋN)",
    .frictionHeadingY = 350,
    .frictionHeading = "(1) 杭周面摩擦力の計算",
    .softLayerY = 370,
    .frictionRuleY = 420,
    .headerY = {460, 475},
    .headers = {{"層番号　     深度　     　  層厚　        土質　       平均N値　        Maf           ｌi・ｆi  　  有効重量     Ws・i ", "    i　         　(m)  　         l(m)　 　      　　              N(回)       fi(kN/㎡)     (KN/m)   (KN/m^3)  (KN/㎡)"}, {"層番号　     深度　        層厚　        土質　        平均N値　        Maf　       　ｌi・ｆi　", "    i　         　(m) 　     　　l(m)　 　  　　                 N(回)　       fi(KN/㎡)     (KN/m) "}},
    .rowY0 = 480,
    .rowPitch = 16,
    .totalsY0 = 500,
    .totalsX = 165,
    .gravel = "砂 　 礫",
    .tipY0 = 520,
    .steelHeading = "(2)  鋼管杭(開端)の先端支持力度 ： Ra",
    .openEndedRuleY = 20,
    .otherRuleY = 40,
    .areaY = 85,
    .areaRight = 363,
    .perimeter = "杭 の 周 長  ： U ＝  π × D    ＝　           (ｍ) ",
    .wsRight = {202, 254, 295},
    .weightAreaRight = 420,
    .ruRight = {204, 259, 306, 356, 414},
    .pushY = 180,
    .raY = 200,
    .raOwnWeightRight = {320, 370, 434, 490, 569},
    .raPlain = {"(常　 時) Ra  ＝ 1/3  ×        　　＝ 　　   　　　(KN/本) ", "(地震時) Ra' ＝ 1/2  × 　　 　    ＝ 　　  　 　　(KN/本) "},
    .raPlainRight = {320, 392},
    .notes = false,
};

// The friction rule of the method: driven, cast-in-place, mid-bore.
const char* FrictionRule(const DesignRecord& r) {
    // The mid-bore rule is the fallback: a pile that is neither driven nor cast in place gets it.
    // The limits are wording for the reader, and nothing on this page applies them.
    if (IsDrivenPile(r)) return "周面摩擦力度(Maf)　粘性土：C又は10N(≦150) 砂質土：2N(≦100)";
    if (IsCastInPlacePile(r)) return "周面摩擦力度(Maf)　粘性土：C又は10N(≦150) 砂質土：5N(≦200)";
    return "周面摩擦力度(Maf)　粘性土：1/2C又は5N(≦100) 砂質土：N(≦50)";
}

// The order carries meaning in both tables: Kui 1 to 3 picks the type and Sen 1 to 3 the tip
// treatment, each less one.
const char* const kTypes[] = {"：　Ａ種", "：　Ｂ種", "：　Ｃ種"};
const char* const kTipTreatments[] = {" 先端処理方法 ： 最終打撃方式", " 先端処理方法 ： コンクリート打設方式", " 先端処理方法 ： セメントミルク噴出攪拌方式"};
// A layer without one of the four soil codes gets no friction (fi = 0).
constexpr const char* kUnknownSoil = "不　　明";

// The pile, its size and the tip N-value.
void DrawPileAndTip(Canvas& c, const DesignRecord& r, const Layout& L, const FontSpec& font1, const FontSpec& font2) {
    const bool steel = IsSteelPipePile(r);
    const bool designN = DesignNApplies(r);
    const double y1 = L.methodY;
    // KUI counts from 1 and the table from 0. The range test keeps another code from reading
    // outside the array; the name then stays blank while the rest of the line is still drawn. Kui
    // is guarded the same way below.
    if (r.KUI >= 1 && r.KUI <= 5) c.text(font1, 100, y1, L.methods[r.KUI - 1]);
    if (IsPhcPile(r) && r.Kui >= 1 && r.Kui <= 3) c.text(font1, 250, y1, kTypes[r.Kui - 1]);
    c.text(L.diameterInFont2 ? font2 : font1, 310, y1, "φ(D) ＝           (mm)");
    c.text(font1, 370, y1, FormatPattern(r.Kei, "##,#0"));
    // For other piles this stretch of the line stays empty, since H1 keeps its fixed x.
    if (steel) {
        c.text(font1, 438, y1, "厚t ＝        (mm)");
        c.text(font1, 478, y1, FormatPattern(r.t5, "##,#0.0"));
    }
    c.text(font1, 535, y1, "： H1 ＝         (m)");
    c.text(font1, 583, y1, FormatPattern(r.H1, "##,#0.0"));
    // N1 is printed under either label. The design N-value adds the converted embedment H3 on the
    // same line, so no height changes.
    c.text(font1, 128, L.tipNY, L.tipN[designN ? 0 : 1]);
    c.text(font1, 240, L.tipNY, FormatGeneral(r.N1));
    if (designN) {
        c.text(font1, 330, L.tipNY, L.embedment);
        c.text(font1, L.embedmentValueX, L.tipNY, FormatPattern(r.H3, "###,#0.0"));
    }
}

// The formula and what its symbols mean.
void DrawFormula(Canvas& c, const DesignRecord& r, const Layout& L, const FontSpec& font1) {
    // W1 equal to 1 means the own weight counts; any other value selects the short formula. The
    // later sections repeat this test, and they must agree with it, or the page would state one
    // formula and fill in another.
    const bool own = r.W1 == 1;
    c.text(font1, 100, L.pushHeadingY, "1. 杭軸方向許容押し支持力");
    c.text(font1, 120, L.formulaY, own ? L.formulaOwnWeight : "Ra ＝ γ/n・Ru");
    // The lines for Ws and W are printed whichever formula was chosen, so the heights below do not
    // depend on W1.
    const double* ey = L.explanationY;
    c.text(font1, 120, ey[0], "ここに　　Ra　：杭頭における杭の軸方向許容押し込み支持力　（ｋN)");
    c.text(font1, 180, ey[1], "γ　：[補正係数]　（支持公式採用の場合）＝　1.0");
    c.text(font1, 180, ey[2], " n　：安全率　(常 　時)　支持杭　ｎ＝　３　：摩擦杭　＝４");
    c.text(font1, L.seismicFactorX, ey[3], "(地震時)　支持杭　ｎ＝　２　：摩擦杭　＝３");
    c.text(font1, 180, ey[4], "Ru　：地盤から決まる極限支持杭（ｋN)");
    c.text(font1, 180, ey[5], "Ws ：杭で置き換えられる部分の有効重量（ｋN)");
    c.text(font1, 180, ey[6], L.weightExplanation);
}

// Skin friction, one row per layer.
void DrawSkinFriction(Canvas& c, const DesignRecord& r, const Layout& L, const FontSpec& font1, const BearingCapacityResult& page, int layers) {
    const bool own = r.W1 == 1;
    c.text(font1, 120, L.frictionHeadingY, L.frictionHeading);
    c.text(font1, 140, L.softLayerY, "N≦２の軟弱層周面摩擦抵抗は無視する。");
    if (page.layerEnd != BearingCapacityResult::LayerEnd::AtTip) {
        // The friction is summed over the layers as given; the engineer is
        // told when they do not end at the tip.
        const std::string depths = "※土層の下端の深度 " + FormatGeneral(page.layerBottom) + " m は杭先端の深度 " +
                                   FormatGeneral(page.tipDepth) + " m（H1－H2）より";
        const bool above = page.layerEnd == BearingCapacityResult::LayerEnd::AboveTip;
        // The warning goes midway between its neighbours: (210 + 240) / 2 = 225 on screen, (370 +
        // 420) / 2 = 395 on paper. Nothing moves down for it, so that gap has to stay free in both
        // tables.
        c.text(font1, 140, (L.softLayerY + L.frictionRuleY) / 2, depths + (above ? "浅い。" : " 1 m 以上深い。"));
    }
    c.text(font1, 140, L.frictionRuleY, FrictionRule(r));
    // The second pair of headings lacks the two weight columns, matching the test on own inside
    // the row loop.
    c.text(font1, 110, L.headerY[0], L.headers[own ? 0 : 1][0]);
    c.text(font1, 110, L.headerY[1], L.headers[own ? 0 : 1][1]);
    // Ordered by soil code: 1 silt, 2 clay, 3 sand, 4 gravel.
    const char* const soils[] = {"シ ル ト", "粘 性 土", "砂 質 土", L.gravel};
    // Layers count from 1, and index 0 is not read by this loop. With no layers it draws nothing
    // and the totals follow the headings.
    for (int i = 1; i <= layers; ++i) {
        const double y = L.rowY0 + L.rowPitch * i;
        c.text(font1, 125, y, FormatGeneral(i));
        c.textRight(font1, 182, y, FormatPattern(r.B1[i], "###,#0"));
        c.text(font1, 185, y, "～");
        c.textRight(font1, 222, y, FormatPattern(r.B2[i], "###,#0"));
        c.textRight(font1, 270, y, FormatGeneral(r.so[i]));
        // soilRuleFound has to be tested before the lookup, as nothing else here keeps SI[i] - 1
        // within the four names.
        c.text(font1, 310, y, page.soilRuleFound[i] ? soils[r.SI[i] - 1] : kUnknownSoil);
        c.textRight(font1, 420, y, FormatPattern(r.N3[i], "###,#0.0"));
        c.textRight(font1, 485, y, FormatPattern(page.fi[i], "###,#0"));
        c.textRight(font1, 560, y, FormatPattern(r.m1[i], "###,#0"));
        if (own) {
            c.textRight(font1, 620, y, FormatPattern(r.WA[i], "###,#0"));
            c.textRight(font1, 680, y, FormatPattern(r.WA1[i], "###,#0"));
        }
    }
    // The totals are stored sums, not added up from the rows, so rows rounded for display may
    // differ slightly from them. lf1 and Ws come back as factors in DrawAreaAndRu.
    const double totalsY = L.totalsY0 + L.rowPitch * layers;
    c.text(font1, L.totalsX, totalsY, "合　　計");
    c.textRight(font1, 270, totalsY, FormatPattern(r.SO1, "###,#0"));
    c.textRight(font1, 560, totalsY, FormatPattern(r.lf1, "###,#0"));
    if (own) c.textRight(font1, 680, totalsY, FormatGeneral(r.Ws));
}

// End bearing at the tip, from the top T of the tip section; s is the extra line of a
// mid-bore tip treatment.
void DrawEndBearing(Canvas& c, const DesignRecord& r, const Layout& L, const FontSpec& font1, const BearingCapacityResult& page, int layers, double T, double s) {
    const bool midBore = IsMidBorePile(r);
    if (IsSteelPipePile(r)) c.text(font1, 120, T, L.steelHeading);
    if (IsPhcPile(r)) c.text(font1, 120, T, "(２) PHC杭の先端支持力度 ： Ra");
    if (IsCastInPlacePile(r)) c.text(font1, 120, T, "(２) 場所杭の先端支持力度 ： Ra");
    // This line is what s makes room for: a rule that starts 20 below T would otherwise be drawn
    // on top of it.
    if (midBore && r.Sen >= 1 && r.Sen <= 3) c.text(font1, 120, T + 20, kTipTreatments[static_cast<int>(r.Sen) - 1]);
    // Millimetres to metres, as the formulas need: 600 becomes 0.6.
    const double D = r.Kei / 1000;
    const double R = T + s + (page.rule == EndBearingRule::OpenEndedSteelPipe ? L.openEndedRuleY : L.otherRuleY);
    switch (page.rule) {
        case EndBearingRule::OpenEndedSteelPipe:
            c.text(font1, 150, R, "qd ＝ N × (300/5) × (H3/D)");
            // The 60 is 300/5 already worked out. With H3 = 3 m and D = 0.6 m the ratio reads
            // 5.000, so the formula comes to 300 N.
            c.text(font1, 150, R + 15, "    ＝       × 60 ×          ＝            (KN/㎡) ");
            c.textRight(font1, 200, R + 15, FormatPattern(r.N1, "#,##0"));
            c.textRight(font1, 290, R + 15, FormatPattern(r.H3 / D, "###,#0.000"));
            c.textRight(font1, 350, R + 15, FormatPattern(r.Qd, "###,#0"));
            break;
        case EndBearingRule::PhcPile:
            c.text(font1, 120, R, "qd ＝　 N × 　(( H3 × 200 )/5D　 +　 100)");
            // The third blank takes 5D, not D: for D = 0.6 m it reads 3.0, and with H3 = 3 m the
            // bracket is 3 × 200 / 3.0 + 100 = 300.
            c.text(font1, 137, R + 15, "＝　  　×   ((  　 × 200 )/　 　  +　 100) ＝         (KN/㎡)");
            c.textRight(font1, 174, R + 15, FormatPattern(r.N1, "###,#0"));
            c.textRight(font1, 230, R + 15, FormatPattern(r.H3, "###,#0.00"));
            c.textRight(font1, 300, R + 15, FormatPattern(5 * D, "###,#0.0"));
            c.textRight(font1, 400, R + 15, FormatPattern(r.Qd, "###,#0"));
            break;
        case EndBearingRule::CementMilkSand:
            c.text(font1, 125, R, "杭先端土質　砂質層");
            c.text(font1, 255, R, ":  qd ≦ 7500 (KN/㎡)");
            c.text(font1, 125, R + 15, "qd ＝ 150 × N　＝  150 ×      　＝　　　　　　　 ");
            c.textRight(font1, 300, R + 15, FormatPattern(r.N1, "###,#0"));
            c.textRight(font1, 360, R + 15, FormatPattern(page.qdBeforeLimit, "###,#0"));
            // The line above shows the value before the limit, so the reader can see what was cut:
            // N = 60 gives 9000 there and 7500 here. N = 40 gives 6000, and Qd is printed instead.
            // Exactly 7500, from N = 50, takes the fixed text.
            if (page.qdBeforeLimit >= 7500) {
                c.text(font1, 150, R + 30, "∴　qd ＝　7500 (KN/㎡)");
            } else {
                c.text(font1, 150, R + 30, "∴　qd ＝　        (KN/㎡)");
                c.textRight(font1, 240, R + 30, FormatPattern(r.Qd, "###,#0"));
            }
            break;
        case EndBearingRule::CementMilkGravel:
            c.text(font1, 125, R, "杭先端土質　砂礫層");
            c.text(font1, 255, R, ":  qd ≦ 10,000 (KN/㎡)");
            c.text(font1, 125, R + 15, "qd ＝ 200 × N　＝  200 ×      　＝　　　　　　　 ");
            c.textRight(font1, 300, R + 15, FormatPattern(r.N1, "###,#0"));
            c.textRight(font1, 360, R + 15, FormatPattern(r.Qd, "###,#0"));
            c.text(font1, 150, R + 30, "∴　qd ＝　        (KN/㎡)");
            c.textRight(font1, 240, R + 30, FormatPattern(r.Qd, "###,#0"));
            break;
        // Neither this case nor the next reads Qd, as 3,000 and 0 are part of their texts.
        // DrawAreaAndRu does print Qd, so the calculation has to keep to the same two numbers.
        case EndBearingRule::Fixed3000:
            c.text(font1, 125, R, "杭先端土質　砂質層 N ＝ ≦ 30 ");
            c.text(font1, 125, R + 15, "∴　qd ＝　3,000 (KN/㎡) ");
            break;
        case EndBearingRule::None:
            // A cement-milk tip in silt or clay (or in a layer without a soil
            // code): there is no end-bearing rule, so none is counted.
            c.text(font1, 125, R, r.SI[layers] == 1   ? "杭先端土質　シルト層"
                                  : r.SI[layers] == 2 ? "杭先端土質　粘性土層"
                                                      : "杭先端土質　不明");
            c.text(font1, 255, R, ":  先端支持力度の算定式がないため見込まない");
            c.text(font1, 150, R + 15, "∴　qd ＝　0 (KN/㎡)");
            break;
    }
}

// Tip area, perimeter, weights and Ru, from y down.
void DrawAreaAndRu(Canvas& c, const DesignRecord& r, const Layout& L, const FontSpec& font1, double y) {
    const bool own = r.W1 == 1;
    c.text(font1, 125, y, "杭先端面積 ： A ＝ π×D×D/4 ＝　        (㎡) ");
    c.textRight(font1, L.areaRight, y, FormatPattern(r.A1, "###,#0.000"));
    c.text(font1, 125, y + 15, L.perimeter);
    c.textRight(font1, L.areaRight, y + 15, FormatPattern(r.U, "###,#0.000"));
    // Without own weight these two lines stay blank and Ru still starts at y + 60, which keeps the
    // sections below in place.
    if (own) {
        c.text(font1, 125, y + 30, "ΣWs ＝        ×         ＝　        (KN) ");
        // Ws is a load per square metre, the total of the table's last column. Times the tip area
        // it becomes Wa, the force that DrawAllowable uses: 140 × 0.283 is about 40 kN.
        c.textRight(font1, L.wsRight[0], y + 30, FormatPattern(r.Ws, "###,#0"));
        c.textRight(font1, L.wsRight[1], y + 30, FormatPattern(r.A1, "###,#0.000"));
        c.textRight(font1, L.wsRight[2], y + 30, FormatPattern(r.Wa, "###,#0"));
        c.text(font1, 125, y + 45, "W ＝ (24 - 9) × H1 ×  A   ＝　      ×         ×         ＝          (KN) ");
        // This 15 is the 24 - 9 of the label, so the two have to change together. With H1 = 20 m
        // and A = 0.283 the formula gives about 85 kN.
        c.textRight(font1, 314, y + 45, FormatPattern(15, "###,#0"));
        c.textRight(font1, 360, y + 45, FormatPattern(r.H1, "###,#0"));
        c.textRight(font1, L.weightAreaRight, y + 45, FormatPattern(r.A1, "###,#0.000"));
        c.textRight(font1, 464, y + 45, FormatPattern(r.W, "###,#0"));
    }
    c.text(font1, 125, y + 60, "Ru ＝ qd × A +　U　× Σlf ");
    // For example, qd = 3000, A = 0.283, U = 1.885 and Σlf = 400 give 849 + 754 = 1603 kN.
    c.text(font1, 145, y + 75, "＝            ×          +　     　×          ＝            (KN)");
    c.textRight(font1, L.ruRight[0], y + 75, FormatPattern(r.Qd, "###,#0"));
    c.textRight(font1, L.ruRight[1], y + 75, FormatPattern(r.A1, "###,#0.000"));
    c.textRight(font1, L.ruRight[2], y + 75, FormatPattern(r.U, "###,#0.000"));
    c.textRight(font1, L.ruRight[3], y + 75, FormatPattern(r.lf1, "###,#0"));
    c.textRight(font1, L.ruRight[4], y + 75, FormatPattern(r.Ru, "###,#0"));
}

// Allowable push-in force, normal and seismic, from the tip section's top T + s.
void DrawAllowable(Canvas& c, const DesignRecord& r, const Layout& L, const FontSpec& font1, double top) {
    const bool own = r.W1 == 1;
    c.text(font1, 120, top + L.pushY, "●　押込み力に対する許容支持力");
    const char* const raOwnWeight[2] = {"(常　 時) Ra  ＝ 1/3 × (　　  　　－　　　　　) ＋　      　－      　　＝ 　　  　　　(KN/本) ", "(地震時) Ra' ＝ 1/2 × (　　 　 　－　　　　　) ＋　      　－      　　＝ 　　  　　　(KN/本) "};
    // Normal case first, seismic second, in step with raOwnWeight and L.raPlain; a swap in one of
    // them would put a value beside the wrong safety factor.
    const double ra[2] = {r.Ra1, r.Ra2};
    for (int k = 0; k < 2; ++k) {
        const double yk = top + L.raY + 15 * k;
        // By the printed formula, Ru = 1603, Wa = 40 and W = 85 give 1563 / 3 + 40 - 85 = 476 in
        // the normal case and 1563 / 2 + 40 - 85 = 736.5 in the seismic one.
        if (own) {
            const double* x = L.raOwnWeightRight;
            c.text(font1, 140, yk, raOwnWeight[k]);
            c.textRight(font1, x[0], yk, FormatPattern(r.Ru, "###,#0"));
            // Wa is drawn twice because it is taken off Ru before the division and added back
            // undivided.
            c.textRight(font1, x[1], yk, FormatPattern(r.Wa, "###,#0"));
            c.textRight(font1, x[2], yk, FormatPattern(r.Wa, "###,#0"));
            c.textRight(font1, x[3], yk, FormatPattern(r.W, "###,#0"));
            c.textRight(font1, x[4], yk, FormatPattern(ra[k], "###,#0"));
        } else {
            c.text(font1, 140, yk, L.raPlain[k]);
            c.textRight(font1, L.raPlainRight[0], yk, FormatPattern(r.Ru, "###,#0"));
            c.textRight(font1, L.raPlainRight[1], yk, FormatPattern(ra[k], "###,#0"));
        }
    }
}

}  // namespace

// Only the window id is set here; the record, the fonts and results() are reached through
// ReportWindow.
VrinForm9::VrinForm9(DesignRecord& record, Services& s)
    : ReportWindow(record, s, WindowId::VrinForm9) {}

// Screen and paper read the same stored result with the same number formats, so their figures
// agree and only the layout differs.
void VrinForm9::Sakuzu(Canvas& c) { Draw(c, Medium::Screen, results().bearing); }

void VrinForm9::PrintAPage(Canvas& c) { Draw(c, Medium::Paper, results().bearing); }

void VrinForm9::Draw(Canvas& c, Medium medium, const BearingCapacityResult& page) {
    const Layout& L = medium == Medium::Screen ? kScreen : kPaper;
    // The clamp bounds the index used on the layer arrays, and the same count places everything
    // below the table. A negative Ti is taken as no layers.
    const int layers = std::clamp(r.Ti, 0, kLayers - 1);

    // Drawn before the test for missing input, so the page can still be recognised when nothing
    // else can be shown.
    c.text(font2, 700, L.numberY, "( 2 )");
    c.text(font3, 100, L.titleY, L.title);
    // The message takes the place of the method line, and the early return keeps the sections from
    // presenting figures that rest on incomplete input.
    if (page.missing != MissingInput::None) {
        c.text(font1, 100, L.methodY, MissingInputLine(page.missing));
        if (L.notes) DrawInstructions(c, font2, 100, 630);
        return;
    }
    DrawPileAndTip(c, r, L, font1, font2);
    DrawFormula(c, r, L, font1);
    DrawSkinFriction(c, r, L, font1, page, layers);
    // On screen three layers give T = 360. With s = 0 the rule then starts at 380, the area block
    // at 425, the push-in heading at 520, and the two Ra lines stand at 540 and 555.
    const double T = L.tipY0 + L.rowPitch * layers;
    // Depends on the pile type alone: the 15 is kept even when Sen is out of range and no
    // treatment line is drawn.
    const double s = IsMidBorePile(r) ? 15 : 0;
    DrawEndBearing(c, r, L, font1, page, layers, T, s);
    DrawAreaAndRu(c, r, L, font1, T + s + L.areaY);
    DrawAllowable(c, r, L, font1, T + s);

    if (L.notes) {
        // With eight layers or more the section reaches the notes at 630;
        // they then follow one blank line below it instead of covering Ra.
        const double lastLine = T + s + L.raY + 15;
        // With s = 0, seven layers put the last line at 615 and the notes stay at 630; eight put
        // it at 630 and the notes go to 660. The 15 of a mid-bore pile brings this on one layer
        // earlier.
        DrawInstructions(c, font2, 100, lastLine + 15 > 630 ? lastLine + 30 : 630);
    }
}

PILESTAB_REGISTER_WINDOW(VrinForm9)

}  // namespace pilestab
