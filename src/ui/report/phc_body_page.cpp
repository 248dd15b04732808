/*
 * Draws the concrete stress check of a PHC pile body: formulas, legend, the normal case, two
 * seismic rows and the shear. Screen and print share Draw, which differs between them only in the
 * Layout table it picks. Draw computes no stress: it formats figures from the record r and the
 * pile heads, and the flags in results().phc choose the passing or failing wording, so all of
 * these must be filled in before either entry point runs. A missing section or an unchecked case
 * puts a note where the figures would stand.
 */
#include "ui/report/phc_body_page.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "core/number_format.h"
#include "ui/report/label_clearance.h"
#include "ui/report/steel_body_page.h"
#include "ui/window_registry.h"

namespace pilestab {
namespace {

// Horizontal extent of a fraction bar; its height comes from a separate Layout or row value.
struct Bar {
    double x1, x2;
};

// A seismic row: prestress, moment over Ze1 and axial force over Ae1.
struct SeismicRow {
    double y;
    // Right edge of the axial force only; the area under it ends at x = 370 in both rows and both
    // layouts.
    double axialRight;
    // Brings the units to N/mm^2: 10e5 is 1,000,000, from KN・m to N・mm, and 10e2 is 1,000, from KN
    // to N.
    const char* multiplier;
    // Zero puts the result on the row line. The screen's tension row has -1, so its result stands
    // at 454 - 1 = 453 unless it would reach the text.
    double stressRight, stressTop;  // stressTop relative to the row line
    // The runs of blanks are the gaps the numbers are drawn into, so changing their count shifts
    // the signs away from the figures.
    const char* texts[2];           // passes, fails
};

// What differs between the page on screen and the printed sheet.
struct Layout {
    // Both tables below fill these fields by position. A field added or moved here must be added
    // or moved in both, since a swapped pair of doubles still compiles.
    double counterY, titleY;
    const char* heading;
    double headingY, formulaHeadY;
    // Compression first, then tension, the same order as the seismic rows.
    const char* formulas[2];
    double formulaY[2], formulaUnder;
    // pnRight holds the right edges for PN1, PN2 and PN4, which share the N line of the list.
    double legendY, listY, listStep, listRight, pnRight[3], mmaxRight;
    const char* listN;
    const char* listAe;
    const char* listZe;
    // Used for Ae1 and Ze1 wherever they appear. The screen pattern has no decimal place and the
    // paper pattern has one, so the numbers take different widths.
    const char* areaFormat;
    double caseHeadingY[2];
    // normal row
    double normalY, normalAxialAbove, normalAreaBelow;
    Bar normalBar;
    double normalBarBelow, normalStressRight;
    const char* normalTexts[2];
    // seismic rows
    double seismicPlsRight, momentRight, modulusRight, seismicAbove, seismicBarBelow, multiplierX;
    Bar seismicBars[2];
    SeismicRow seismic[2];  // compression, tension
    // shear
    double shearHeadingY, shearCaseY, shearY, smaxY, aeY, shearBarY;
    Bar shearBars[2];
};

// The ten list lines run from 155 to 155 + 9 * 15 = 290, which leaves room before the first case
// heading at 320.
const Layout kScreen{
    10, 0,
    "PHC杭本体の応力度の計算　　PHC φ　     　　(mm)", 20, 40,
    {"σc  ＝ σce   ＋　　　　       　                ＋　　  　 　　　　　　　　　　　≦  δca", "σc' ＝ σce   －　　　　       　                ＋　　  　 　　　　　　　　　　　≧  δca'"}, {65, 105}, 10,
    140, 155, 15, 450, {384, 470, 520}, 450,
    "N 　　    ：　杭体の応力(鉛直力)；  常時      　　　地震時              ～ 　           (KN)", "AE　     ：　杭の換算断面積                                                       (mm^2)", "Ze        ：　杭の換算断面係数　　　　　　　　                   　　  　(mm^3)", "###,#0",
    {320, 375},
    342, 5, 10, {215, 315}, 8, 386,
    {"σc  ＝          ＋  0   +　　　       　       　 　 　　＝ 　             N/mm^2  ≦  σca ＝ 27.0 N/mm^2 OK", "σc  ＝          ＋  0   +　　　       　       　 　 　　＝ 　             N/mm^2  ≧  σca ＝ 27.0 N/mm^2 NO"},
    152, 220, 256, 7, 6, 220, {{180, 270}, {300, 390}},
    {{404, 345, " ☓ 10e5                          ☓ 10e2 ", 456, 0, {"σc ＝         ＋                                 ＋　　　       　           　  　＝ 　            N/mm^2  ≦  σca ＝ 40.0 N/mm^2 OK", "σc ＝         ＋                                 ＋　　　       　           　  　＝ 　            N/mm^2  ≧  σca ＝ 40.0 N/mm^2 NO"}},
     {454, 345, " ☓ 10e5                        　☓ 10e2 ", 456, -1, {"σc' ＝        －                                  ＋　　　       　          　   　＝ 　            N/mm^2  ≧  σca' ＝ -5.0 N/mm^2 OK", "σc' ＝        －　                                ＋　　　       　          　   　＝ 　            N/mm^2  ≦  σca'＝ -5.0 N/mm^2 NO"}}},
    490, 520, 546, 538, 554, 552, {{150, 220}, {260, 360}},
};

// Rows stand further apart than on screen: the list runs from 280 to 280 + 9 * 20 = 460, ahead of
// the case heading at 490.
const Layout kPaper{
    40, 50,
    "PHC杭本体の応力度の計算　　PHC φ　　　   (mm)", 100, 140,
    {"σc  ＝ σce   ＋　　　　       　             ＋　　  　 　　　　　　　　≦  δca", "σc' ＝ σce   －　　　　       　             ＋　　  　 　　　　　　　　≧  δca'"}, {170, 220}, 8,
    260, 280, 20, 460, {394, 486, 536}, 466,
    "N 　　    ：　杭体の応力(鉛直力)；  常時      　　　地震時              ～　           (KN)", "AE　     ：　杭の換算断面積                                                         (mm^2)", "Ze        ：　杭の換算断面係数　　　　　　　　                   　　   　(mm^3)", "###,#0.0",
    {490, 555},
    520, 6, 8, {225, 325}, 7, 402,
    {"σc  ＝            ＋  0   +　　　       　       　 　 　　＝ 　            N/mm^2  ≦  σca ＝ 27.0 N/mm^2 OK", "σc  ＝            ＋  0   +　　　       　       　 　 　　＝ 　            N/mm^2  ≧  σca ＝ 27.0 N/mm^2 NO"},
    // On the sheet the moment ends past the x = 220 of the multiplier text:
    // it starts just after the moment instead, clear of both numbers.
    160, 224, 266, 6, 7, 228, {{185, 275}, {310, 410}},
    {{580, 349, " ☓ 10e5                          ☓ 10e2 ", 478, 0, {"σc ＝         ＋                                   ＋　　　       　           　  　＝ 　           N/mm^2  ≦  σca ＝ 40.0 N/mm^2 OK", "σc ＝         ＋                                   ＋　　　       　           　  　＝ 　           N/mm^2  ≧  σca ＝ 40.0 N/mm^2 NO"}},
     {630, 353, " ☓ 10e5                        　☓ 10e2 ", 478, 0, {"σc' ＝         －                                   ＋　　　       　          　   　＝ 　           N/mm^2  ≧  σca' ＝ -5.0 N/mm^2 OK", "σc' ＝         －                                   ＋　　　       　          　   　＝ 　           N/mm^2  ≦  σca'＝ -5.0 N/mm^2 NO"}}},
    680, 720, 760, 753, 768, 767, {{150, 220}, {267, 372}},
};

// Indexed by Kui - 1, so the order has to follow the values 1 to 3.
const char* const kTypes[3] = {"A 種", "B 種", "C 種"};
const char* const kCaseHeadings[2] = {"(1) 常　 　時", "(2) 地 震 時"};

// One decimal place, for forces, moments and normal stresses; the shear stress has its own
// two-decimal pattern.
std::string F(double v) { return FormatPattern(v, "###,#0.0"); }

}  // namespace

VrinForm23::VrinForm23(DesignRecord& record, Services& s)
    : ReportWindow(record, s, WindowId::VrinForm23) {}

void VrinForm23::Sakuzu(Canvas& c) { Draw(c, Medium::Screen, results().heads); }

void VrinForm23::PrintAPage(Canvas& c) { Draw(c, Medium::Paper, results().heads); }

// Both callers pass the same stored heads, so screen and sheet show the same solution.
void VrinForm23::Draw(Canvas& c, Medium medium, const PileHeads& heads) {
    const Layout& L = medium == Medium::Screen ? kScreen : kPaper;
    const PhcVerdicts& v = results().phc;
    // Formatted once because the same string is first measured for crowding and then drawn.
    const std::string area = FormatPattern(r.Ae1, L.areaFormat);
    const std::string modulus = FormatPattern(r.Ze1, L.areaFormat);

    DrawPageCounter(c, font1, L.counterY, "(      )", 707);
    c.text(font2, 300, L.titleY, "PHC杭本体の応力度の照査");
    c.text(font1, 100, L.headingY, L.heading);
    c.text(font1, 310, L.headingY, FormatGeneral(r.Kei));
    // The range test guards the array index; any other Kui leaves the type blank.
    if (r.Kui >= 1 && r.Kui <= 3) c.text(font1, 380, L.headingY, kTypes[r.Kui - 1]);
    c.text(font1, 100, L.formulaHeadY, "PHC杭本体の応力度を求める式");
    for (int i = 0; i < 2; ++i) {
        const double y = L.formulaY[i];
        c.text(font1, 100, y, L.formulas[i]);
        // One string carries both numerators, and its blanks place NE over the second bar. On
        // screen, with y = 65, the numerators stand at 58, the bars at 72 and the denominators at
        // 75.
        c.text(font1, 220, y - 7, "M                                        NE");
        c.text(font1, 220, y + L.formulaUnder, "Ze                                       Ae");
        c.line(190, y + 7, 270, y + 7, 1);
        c.line(320, y + 7, 400, y + 7, 1);
    }

    // Legend. Figures of a case without a solution, or of a missing
    // section, would only be zeros: left out.
    c.text(font1, 108, L.legendY, "ここに、σc　 　 ：　コンクリート圧縮縁の応力度                                    (N/mm^2)");
    const bool normal = heads.normal.solved, seismic = heads.seismic.solved;
    // A line with shown false prints its text alone, and its format may then be null because it is
    // never used.
    struct ListLine {
        const char* text;
        double value;
        bool shown;
        const char* format;
    };
    // The order matters: index 5 is the N line, filled in after the loop, and index 6 is Mmax,
    // which has its own right edge. Mmax needs both cases solved, Smax only the seismic one.
    const ListLine list[10] = {
        {"σc'　　  ：　コンクリート引張り縁の応力度                                   (N/mm^2)", 0, false, nullptr},
        {"σca　    ：  コンクリートの許容曲げ圧縮応力度                          (N/mm^2)", kPhcCompressionNormal, true, "###,#0.0"},
        // The limit the tension row checks against, not the seismic compression limit.
        {"σca'　   ：　コンクリートの許容曲げ引張り応力度                       (N/mm^2)", kPhcTensionSeismic, true, "###,#0.0"},
        {"γal       ：  コンクリートの許容曲げせん断応力度                        (N/mm^2)", kPhcShearSeismic, true, "###,#0.0"},
        {"σce　    ：　 有効プレストレス                                                       (N/mm^2)", r.Pls, true, "###,#0.0"},
        {L.listN, 0, false, nullptr},
        {"Mmax   ：　杭体の応力(モーメント)；                                            (KN・m)", r.M10, normal && seismic, "###,#0.0"},
        {"Smax   ：　杭体の応力度(せん断力)；                                         (KN)", heads.seismic.S, seismic, "###,#0.0"},
        {L.listAe, r.Ae1, v.section, L.areaFormat},
        {L.listZe, r.Ze1, v.section, L.areaFormat},
    };
    for (int i = 0; i < 10; ++i) {
        const double y = L.listY + L.listStep * i;
        c.text(font1, 140, y, list[i].text);
        const double right = i == 6 ? L.mmaxRight : L.listRight;
        if (list[i].shown) c.textRight(font1, right, y, FormatPattern(list[i].value, list[i].format));
    }
    const double nY = L.listY + L.listStep * 5;
    if (normal) c.textRight(font1, L.pnRight[0], nY, F(r.PN1));
    if (seismic) {
        c.textRight(font1, L.pnRight[1], nY, F(r.PN2));
        c.textRight(font1, L.pnRight[2], nY, F(r.PN4));
    }

    // The missing section is tested first, so its note wins when the case is unsolved as well.
    const char* normalNote = !v.section ? kPhcNoSectionLine : !v.normalChecked ? kBodyNotSolvedLine : nullptr;
    const char* seismicNote = !v.section ? kPhcNoSectionLine : !v.seismicChecked ? kBodyNotSolvedLine : nullptr;

    // A row whose numbers would reach its text spreads its fractions.
    auto spread = [&](const char* text, std::initializer_list<std::pair<double, std::string>> numbers) {
        // Texts are measured from x = 100 in font1, so a row checked here must be drawn there in
        // that font. One crowded number is enough to spread the whole row, which keeps its
        // fractions level with each other.
        for (const auto& [right, value] : numbers)
            if (ReachesLabel(c, font1, 100, text, right, value)) return kCrowdedRowSpread;
        return 0.0;
    };

    // Normal case: axial force and prestress, no bending.
    for (int k = 0; k < 2; ++k) c.text(font1, 100, L.caseHeadingY[k], kCaseHeadings[k]);
    if (normalNote) {
        c.text(font1, 100, L.normalY, normalNote);
    } else {
        const double y = L.normalY;
        const char* text = L.normalTexts[v.normalOk ? 0 : 1];
        const std::string force = F(r.PN1);
        // Only the numbers of the fraction are tested, since only they can move; the prestress and
        // the result stay on the row line.
        const double apart = spread(text, {{260, force}, {295, area}});
        c.text(font1, 100, y, text);
        c.textRight(font1, 160, y, F(r.Pls));
        // The force moves up by apart and the area down by the same amount, while the bar stays.
        // On screen, with y = 342 and no spread, they stand at 337 and 352 with the bar at 350.
        c.textRight(font1, 260, y - L.normalAxialAbove - apart, force);
        c.text(font1, 262, y - L.normalAxialAbove - apart, " ☓  10e2 ");
        c.textRight(font1, 295, y + L.normalAreaBelow + apart, area);
        c.line(L.normalBar.x1, y + L.normalBarBelow, L.normalBar.x2, y + L.normalBarBelow, 1);
        c.textRight(font1, L.normalStressRight, y, F(r.DCA1));
    }

    // Seismic case: the design moment M10 over Ze1, axial force over Ae1.
    if (seismicNote) {
        // One note stands for both rows, at the place of the compression row.
        c.text(font1, 100, L.seismic[0].y, seismicNote);
    } else {
        // These three arrays run parallel to L.seismic: PN2 with DCA2 for compression, PN4 with
        // DCA3 for tension.
        const double axial[2] = {r.PN2, r.PN4};
        const double stress[2] = {r.DCA2, r.DCA3};
        const bool passes[2] = {v.compressionOk, v.tensionOk};
        for (int i = 0; i < 2; ++i) {
            const SeismicRow& row = L.seismic[i];
            const char* text = row.texts[passes[i] ? 0 : 1];
            const std::string moment = F(r.M10), force = F(axial[i]);
            const double apart = spread(text, {{L.momentRight, moment}, {row.axialRight, force},
                                               {L.modulusRight, modulus}, {370, area}});
            // Shared by both numerators and the multiplier, so they stay on one line. The screen's
            // compression row, y = 404, gives top 397 and bottom 412 without a spread.
            const double top = row.y - L.seismicAbove - apart;
            const double bottom = row.y + 8 + apart;
            c.text(font1, 100, row.y, text);
            c.textRight(font1, L.seismicPlsRight, row.y, F(r.Pls));
            c.textRight(font1, L.momentRight, top, moment);
            c.textRight(font1, row.axialRight, top, force);
            c.text(font1, L.multiplierX, top, row.multiplier);
            c.textRight(font1, L.modulusRight, bottom, modulus);
            c.textRight(font1, 370, bottom, area);
            for (const Bar& b : L.seismicBars)
                c.line(b.x1, row.y + L.seismicBarBelow, b.x2, row.y + L.seismicBarBelow, 1);
            // Drawn on the row line when it would reach the row text from one above.
            const std::string result = F(stress[i]);
            // The exact comparison with zero works because stressTop is a literal from the tables,
            // never a computed value.
            const bool onRow = row.stressTop == 0 || ReachesLabel(c, font1, 100, text, row.stressRight, result);
            c.textRight(font1, row.stressRight, onRow ? row.y : row.y + row.stressTop, result);
        }
    }

    // Seismic shear.
    c.text(font1, 100, L.shearHeadingY, "○ せん断応力度の計算 ： 最大せん断力に対して計算する。");
    c.text(font1, 100, L.shearCaseY, " 地 震 時");
    if (seismicNote) {
        c.text(font1, 100, L.shearY, seismicNote);
        // Shear is the last block, so leaving here skips nothing else; anything added below would
        // be skipped along with it.
        return;
    }
    const std::string shear = F(heads.seismic.S);
    // The text measured here has to stay identical to the one drawn next, or the spread is decided
    // for a different row.
    const double apart = spread("γ    ＝    　　　　     　           ＝ 　　　　　　　　   　 　　 　  ＝", {{316, shear}, {340, area}});
    c.text(font1, 100, L.shearY, "γ    ＝    　　　　     　           ＝ 　　　　　　　　   　 　　 　  ＝");
    // The label and multiplier move with the shear figure, as they share its line.
    c.text(font1, 168, L.smaxY - apart, "Smax                                      ☓ 10e2 ");
    c.textRight(font1, 316, L.smaxY - apart, shear);
    c.text(font1, 180, L.aeY + apart, "Ae");
    c.textRight(font1, 340, L.aeY + apart, area);
    for (const Bar& b : L.shearBars) c.line(b.x1, L.shearBarY, b.x2, L.shearBarY, 1);
    c.textRight(font1, 440, L.shearY, FormatPattern(r.S1, "###,#0.00"));
    // The limit is written into the text and does not follow kPhcShearSeismic, which the legend
    // prints, so a changed limit has to be changed here too. The same holds for the limits in the
    // normal and seismic row texts.
    c.text(font1, 443, L.shearY, v.shearOk ? "N/mm^2  ≦ γa ＝ 1.28 N/mm^2   OK" : "N/mm^2  ≧ γa ＝ 1.28 N/mm^2   NO");
}

PILESTAB_REGISTER_WINDOW(VrinForm23)

}  // namespace pilestab
