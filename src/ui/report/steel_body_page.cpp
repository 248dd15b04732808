/*
 * Draws the stress check of a steel pipe pile body: the formula and legend with the input figures,
 * then for each load case two rows for axial force with bending and one for shear. Stresses and
 * allowable values are read from the record and verdicts from results().steel; the page judges
 * nothing itself. Draw first settles a note for each case that lacks a section or a solution, and
 * the rows of such a case give way to that note. Screen and paper run through the same code with a
 * Layout each.
 */
#include "ui/report/steel_body_page.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "core/number_format.h"
#include "ui/report/label_clearance.h"
#include "ui/window_registry.h"

namespace pilestab {
namespace {

// Left and right end of a fraction bar; its height comes from the row it is drawn in.
struct Bar {
    double x1, x2;
};

// A stress row: axial force over Ae1 and moment over Ze1, the stress, its
// verdict text and the allowable stress.
struct StressRow {
    double y;
    // How far the numerators stand above y. The denominators have no member of their own: Draw
    // sets them 8 below y in each stress row.
    double numeratorAbove;
    const char* label;
};

// What differs between the page on screen and the printed sheet.
struct Layout {
    double counterY;
    bool checksTitle;  // "許容値との照査" above the title, paper only
    double titleX, titleY;
    const char* heading;
    double headingX, headingY, d1X, t1X;
    double formulaHeadX, formulaHeadY;
    const char* formula;
    double formulaX, formulaY, termsX, overY, underY, formulaBarY;
    Bar formulaBars[2];
    double legendX[4], legendY[4];
    double skRight[2];
    double listX, listY, listStep, listRight;
    double caseHeadingX, stressHeadingY[2];
    double labelX;
    StressRow rows[4];  // normal largest, normal smallest, seismic largest, seismic smallest
    double axialRight, areaRight, momentRight, modulusRight, multiplierX;
    Bar rowBars[2];
    // On screen the verdict text starts at 420, where the stress ends, so its leading unit follows
    // the number. The allowable value is drawn into the blank run inside that text.
    double stressRight, verdictX[2], allowableRight[2];  // verdict and allowable: normal, seismic
    // The texts for the smallest force contain the minus sign of the limit, so the allowable value
    // is drawn as stored. With 140.0 allowed, a stress of -100.0 passes because it is ≧ -140.0.
    const char* verdicts[4][2];                           // per row: passes, fails
    const char* shearHeading;
    double shearHeadingX, shearHeadingY, shearCaseY[2], shearY[2];
    double smaxX, forceRight, areaTextX;
    const char* areaText;
    double shearAreaRight;
    Bar shearBars[2];
    double shearStressRight, shearVerdictX, shearAllowableRight;
    const char* shearVerdicts[2][2];
    const char* shearLabels[2];
    bool instructions;
};

// One string spans the whole row, with gaps for the two fractions. Long figures can therefore run
// into it, which is what spread in Draw tests for.
const char* const kLargest = "PnMaxδ＝   　　　　     　                 ＋ 　　　　　　　　   　 　　 　 ＝";
const char* const kSmallest = "PnMinδ＝    　　　　     　                 － 　　　　　　　　   　 　　 　  ＝";
// The sheet runs the same text about 4 % wider than the screen: shorter
// blank runs keep each operator between its fractions and "＝" before the
// stress.
const char* const kLargestPaper = "PnMaxδ＝   　　　　     　             ＋ 　　　　   　 　　 　＝                ";
const char* const kSmallestPaper = "PnMinδ＝    　　　　     　             － 　　　　   　 　　 　＝                ";
const char* const kCaseHeadings[2] = {"(1) 常　 　時", "(2) 地 震 時"};

// Filled by position, so a new member of Layout needs its value at the same place in both tables.
// Most members are doubles, and a shifted value would usually compile and only misplace the
// drawing.
const Layout kScreen{
    0, false, 250, 0,
    "鋼管杭本体の応力度の計算　　鋼管 径φ＝　　          (mm) (厚t ＝     　　(mm) 腐食代 1 (mm))", 50, 20, 293, 398,
    50, 40,
    "δ  ＝   　　　　        　                    ±　　  　 　　　　　　　　　　　≦  δ sa", 50, 65, 145, 58, 75, 72, {{100, 200}, {240, 340}},
    {58, 93, 92, 92}, {95, 108, 121, 134}, {358, 440},
    90, 147, 13, 440,
    60, {284, 380},
    50,
    {{310, 8, kLargest}, {350, 7, kSmallest}, {406, 7, kLargest}, {446, 7, kSmallest}},
    170, 197, 295, 327, 172, {{120, 220}, {250, 350}},
    420, {420, 420}, {580, 580},
    {{"N/mm^2  ≦ δ sa ＝                   N/mm^2   OK", "N/mm^2  ≧ δ sa ＝                   N/mm^2   NO"}, {"N/mm^2  ≧ δ sa ＝ －               N/mm^2   OK", "N/mm^2  ≦ δ sa ＝ －　　     　  　N/mm^2   NO"}, {"N/mm^2  ≦ δ sa ＝                 　N/mm^2   OK", "N/mm^2  ≧ δ sa ＝           　      N/mm^2   NO"}, {"N/mm^2  ≧ δ sa ＝ －　   　        N/mm^2   OK", "N/mm^2  ≦ δ sa ＝ －               N/mm^2   NO"}},
    "○ せん断応力度の計算 ： 最大せん断力に対して計算する。", 50, 480, {500, 560}, {526, 586},
    138, 295, 145, "A", 309, {{100, 200}, {240, 340}},
    432, 440, 580,
    {{"N/mm^2  ≦ γa ＝                N/mm^2   OK", "N/mm^2  ≧ γa ＝                N/mm^2   NO"}, {"N/mm^2  ≦ γa ＝                N/mm^2   OK", "N/mm^2  ≧ γa ＝             　 N/mm^2   NO"}},
    {"γ    ＝     　　　　     　                  ＝ 　　　　　　　　   　 　　 　 ＝", "γ    ＝    　　　　     　                    ＝ 　　　　　　　　   　 　　 　  ＝"},
    true,
};

// Here the verdict and allowable columns differ a little between the cases, 515 against 520 and
// 676 against 672, so those members hold one value per case.
const Layout kPaper{
    30, true, 300, 60,
    "鋼管杭本体の応力度の計算　　鋼管 φ ＝　     　　(mm)　( t ＝　   　　(mm) 腐食代 1 (mm))", 150, 100, 390, 496,
    150, 140,
    "δ  ＝   　　　　        　                    ±　　  　 　　　　　　　　　　≦  δ sa", 150, 170, 245, 163, 180, 177, {{200, 300}, {340, 440}},
    {158, 193, 192, 192}, {210, 230, 250, 270}, {464, 550},
    190, 290, 20, 550,
    160, {500, 610},
    150,
    {{530, 8, kLargestPaper}, {580, 7, kSmallestPaper}, {650, 7, kLargestPaper}, {700, 7, kSmallestPaper}},
    270, 297, 400, 427, 272, {{220, 320}, {350, 450}},
    516, {515, 520}, {676, 672},
    {{"N/mm^2  ≦ δ sa ＝                 N/mm^2  OK", "N/mm^2  ≧ δ sa ＝                 N/mm^2  NO"}, {"N/mm^2  ≧ δ sa ＝－             N/mm^2  OK", "N/mm^2  ≦ δ sa ＝－             N/mm^2  NO"}, {"N/mm^2  ≦ δ sa ＝              N/mm^2  OK", "N/mm^2  ≧ δ sa ＝              N/mm^2  NO"}, {"N/mm^2  ≧ δ sa ＝－           N/mm^2  OK", "N/mm^2  ≦ δ sa ＝－           N/mm^2  NO"}},
    "○ せん断応力度の計算 ", 150, 750, {780, 890}, {840, 950},
    238, 395, 245, "Ae", 409, {{200, 300}, {340, 440}},
    532, 535, 672,
    {{"N/mm^2  ≦ γa ＝            N/mm^2  OK", "N/mm^2  ≧ γa ＝            N/mm^2  NO"}, {"N/mm^2  ≦ γa ＝            N/mm^2  OK", "N/mm^2  ≧ γa ＝            N/mm^2  NO"}},
    {"γ    ＝     　　　　     　                ＝ 　　　　　   　 　　 　 ＝                    ", "γ    ＝    　　　　     　                 ＝ 　　　　　   　 　　 　＝                    "},
    false,
};

const char* const kLegendHead[4] = {"ここに、δ　　　：　杭本体の応力度", "γ　　　：　杭本体のせん断応力度", "δsa　  ：　杭本体の許容応力度              常時            : 地震時            (N/mm^2)", "γa　 　：　杭本体の許容せん断応力度   常時　         : 地震時             (N/mm^2)"};
// Same order as the list in Draw, which pairs text and figure by index.
const char* const kLegendList[10] = {
    "N 　　  ：　杭本体の応力(鉛直力)；常  時 Max                                        (KN)", "N 　 　 ：　杭本体の応力(鉛直力)；常  時 Mni                                         (KN)", "N 　　  ：　杭本体の応力(鉛直力)；地震時Max                                       (KN)", "N 　 　 ：　杭本体の応力(鉛直力)；地震時Mni                                        (KN)", "M　　  ：　杭本体の応力度(モーメント)；常  時 Max                               (KN・m)",
    "M　　  ：　杭本体の応力度(モーメント)；地震時 Max                             (KN・m)", "Smax ：　杭本体の応力度(せん断力)；常  時 Max                                 (KN)", "Smax ：　杭本体の応力度(せん断力)；地震時 Max                               (KN)", "A　　　：　杭本体の有効断面積                                                               (mm^2)", "Z　　　：　杭本体の有効断面係数                                                           (mm^3)",
};

// The single format for the figures of this page, including those measured before they are drawn.
std::string F(double v) { return FormatPattern(v, "###,#0.0"); }

}  // namespace

VrinForm22::VrinForm22(DesignRecord& record, Services& s)
    : ReportWindow(record, s, WindowId::VrinForm22) {}

void VrinForm22::Sakuzu(Canvas& c) { Draw(c, Medium::Screen, results().heads); }

void VrinForm22::PrintAPage(Canvas& c) { Draw(c, Medium::Paper, results().heads); }

void VrinForm22::Draw(Canvas& c, Medium medium, const PileHeads& heads) {
    const Layout& L = medium == Medium::Screen ? kScreen : kPaper;
    const SteelPipeVerdicts& v = results().steel;
    // Lets the rows pick a case by index, 0 for normal and 1 for seismic, the order that the
    // verdict arrays and the layout share.
    const CaseHeadMaxima* head[2] = {&heads.normal, &heads.seismic};

    DrawPageCounter(c, font1, L.counterY, "(       )", 707);
    if (L.checksTitle) c.text(font2, 300, 30, "許容値との照査");
    c.text(font2, L.titleX, L.titleY, "鋼管杭本体の応力度の照査");
    c.text(font1, L.headingX, L.headingY, L.heading);
    // Only two figures of this heading are filled in. The corrosion allowance of 1 mm is fixed
    // text in both layouts and does not follow the record.
    c.text(font1, L.d1X, L.headingY, F(r.D1));
    c.text(font1, L.t1X, L.headingY, F(r.t1));

    c.text(font1, L.formulaHeadX, L.formulaHeadY, "鋼管杭本体の応力度を求める式");
    c.text(font1, L.formulaX, L.formulaY, L.formula);
    c.text(font1, L.termsX, L.overY, "N                                            M");
    c.text(font1, L.termsX, L.underY, "A                                            Z");
    for (const Bar& b : L.formulaBars) c.line(b.x1, L.formulaBarY, b.x2, L.formulaBarY, 1);

    for (int i = 0; i < 4; ++i) c.text(font1, L.legendX[i], L.legendY[i], kLegendHead[i]);
    // The last two legend lines show the normal value left of the colon and the seismic value
    // right of it.
    c.textRight(font1, L.skRight[0], L.legendY[2], F(r.sk1));
    c.textRight(font1, L.skRight[1], L.legendY[2], F(r.sk2));
    c.textRight(font1, L.skRight[0], L.legendY[3], F(r.sk3));
    c.textRight(font1, L.skRight[1], L.legendY[3], F(r.sk4));
    // Figures of a case without a solution would only be zeros: left out.
    const bool solved[2] = {heads.normal.solved, heads.seismic.solved};
    // Each figure carries its own condition: the last two depend on the section and can show even
    // when neither case is solved.
    struct ListValue {
        double value;
        bool known;
    };
    // The numbering of the axial forces goes 1, 3, 2, 4 here because the legend lists largest and
    // smallest of the normal case before those of the seismic case.
    const ListValue list[10] = {
        {r.PN1, solved[0]}, {r.PN3, solved[0]}, {r.PN2, solved[1]}, {r.PN4, solved[1]},
        {heads.normal.M, solved[0]}, {heads.seismic.M, solved[1]},
        {heads.normal.S, solved[0]}, {heads.seismic.S, solved[1]},
        {r.Ae1, v.section}, {r.Ze1, v.section},
    };
    for (int i = 0; i < 10; ++i) {
        // Ten lines end at 147 + 9 × 13 = 264 on screen and at 290 + 9 × 20 = 470 on paper, ahead
        // of the case headings at 284 and 500.
        const double y = L.listY + L.listStep * i;
        c.text(font1, L.listX, y, kLegendList[i]);
        if (list[i].known) c.textRight(font1, L.listRight, y, F(list[i].value));
    }

    // Null means that the case is drawn in full. A lacking section comes first and applies to both
    // cases; otherwise each case is decided alone, so one may show its rows while the other shows
    // its note.
    const char* note[2] = {nullptr, nullptr};
    for (int k = 0; k < 2; ++k) {
        if (!v.section) note[k] = kSteelNoSectionLine;
        else if (!v.checked[k]) note[k] = kBodyNotSolvedLine;
    }

    // A row whose numbers would reach its label spreads its fractions.
    auto spread = [&](const char* label, std::initializer_list<std::pair<double, std::string>> numbers) {
        // One number reaching the label is enough to spread the whole row, which keeps its two
        // fractions at the same height.
        for (const auto& [right, value] : numbers)
            if (ReachesLabel(c, font1, L.labelX, label, right, value)) return kCrowdedRowSpread;
        return 0.0;
    };

    // Stress rows: the larger axial force takes + M/Z, the smaller - M/Z.
    const double axial[4] = {r.PN1, r.PN3, r.PN2, r.PN4};
    // Already in row order, unlike the axial forces above it.
    const double stress[4] = {r.DCA1, r.DCA2, r.DCA3, r.DCA4};
    const bool passes[4] = {v.largestOk[0], v.smallestOk[0], v.largestOk[1], v.smallestOk[1]};
    const double allowable[2] = {r.sk1, r.sk2};
    for (int k = 0; k < 2; ++k) c.text(font1, L.caseHeadingX, L.stressHeadingY[k], kCaseHeadings[k]);
    for (int i = 0; i < 4; ++i) {
        // Two rows per case: i = 0 and 1 give the normal case, 2 and 3 the seismic one.
        const int k = i / 2;
        const StressRow& row = L.rows[i];
        if (note[k]) {
            // Written once, at the place of the case's first row; the second row stays blank.
            if (i % 2 == 0) c.text(font1, L.labelX, row.y, note[k]);
            continue;
        }
        // Formatted before the test, since spread has to measure the same text that is drawn
        // below.
        const std::string force = F(axial[i]), moment = F(head[k]->M), area = F(r.Ae1), modulus = F(r.Ze1);
        const double apart = spread(row.label, {{L.axialRight, force}, {L.momentRight, moment},
                                                {L.areaRight, area}, {L.modulusRight, modulus}});
        // Spreading moves numerators up and denominators down by the same amount, while the bar
        // stays at y + 6. Without it, the first screen row at 310 has its numerators at 302, the
        // bar at 316 and the denominators at 318.
        const double top = row.y - row.numeratorAbove - apart;
        const double bottom = row.y + 8 + apart;
        c.text(font1, L.labelX, row.y, row.label);
        c.textRight(font1, L.axialRight, top, force);
        c.textRight(font1, L.momentRight, top, moment);
        // These factors bring the legend's units to N/mm^2: 10e2 is 1000 and turns KN into N, 10e5
        // is a million and turns KN・m into N・mm. So 1500 KN over 15000 mm^2 gives 100 N/mm^2.
        c.text(font1, L.multiplierX, top, "☓  10e2                            ☓  10e5 ");
        c.textRight(font1, L.areaRight, bottom, area);
        c.textRight(font1, L.modulusRight, bottom, modulus);
        for (const Bar& b : L.rowBars) c.line(b.x1, row.y + 6, b.x2, row.y + 6, 1);
        c.textRight(font1, L.stressRight, row.y, F(stress[i]));
        c.text(font1, L.verdictX[k], row.y, L.verdicts[i][passes[i] ? 0 : 1]);
        c.textRight(font1, L.allowableRight[k], row.y, F(allowable[k]));
    }

    // Shear rows.
    c.text(font1, L.shearHeadingX, L.shearHeadingY, L.shearHeading);
    const double shear[2] = {r.S1, r.S2};
    const double shearAllowable[2] = {r.sk3, r.sk4};
    for (int k = 0; k < 2; ++k) {
        const double y = L.shearY[k];
        c.text(font1, L.caseHeadingX, L.shearCaseY[k], kCaseHeadings[k]);
        if (note[k]) {
            c.text(font1, L.labelX, y, note[k]);
            continue;
        }
        // Force and area are shown as the operands only; the stress after them comes from the
        // record and is not divided here.
        const std::string force = F(head[k]->S), area = F(r.Ae1);
        const double apart = spread(L.shearLabels[k], {{L.forceRight, force}, {L.shearAreaRight, area}});
        c.text(font1, L.labelX, y, L.shearLabels[k]);
        // The symbol and its factor form one string, moved together with the figure so that they
        // stay on one line in a spread row.
        c.text(font1, L.smaxX, y - 8 - apart, "Smax                                         ☓ 10e2 ");
        c.textRight(font1, L.forceRight, y - 8 - apart, force);
        // For the normal row on screen at 526 this gives the force at 518, the bar at 532 and the
        // area at 533, before spreading.
        c.text(font1, L.areaTextX, y + 7 + apart, L.areaText);
        c.textRight(font1, L.shearAreaRight, y + 7 + apart, area);
        for (const Bar& b : L.shearBars) c.line(b.x1, y + 6, b.x2, y + 6, 1);
        c.textRight(font1, L.shearStressRight, y, F(shear[k]));
        c.text(font1, L.shearVerdictX, y, L.shearVerdicts[k][v.shearOk[k] ? 0 : 1]);
        c.textRight(font1, L.shearAllowableRight, y, F(shearAllowable[k]));
    }

    // The last shear row on screen has its area at 586 + 7 = 593 before spreading, so the fixed
    // 650 lies below it.
    if (L.instructions) DrawInstructions(c, font1, 100, 650);
}

PILESTAB_REGISTER_WINDOW(VrinForm22)

}  // namespace pilestab
