/*
 * Draws report page 3: the allowable pull-out force, the subgrade reaction and pile constants, the
 * head springs and the long-pile check, closing with the formulas. Draw chooses the screen or
 * paper layout, prints the title, and stops after one line if an input is missing. Otherwise it
 * builds a ConstantsSheet, whose methods draw one section each and share the canvas, the record,
 * the layout and the vertical shift a. Figures come partly from the record and partly from the
 * StabilityConstantsResult, so both have to stem from the same calculation.
 */
#include "ui/report/stability_constants_page.h"

#include <cmath>

#include "core/number_format.h"
#include "ui/report/not_computable_lines.h"
#include "ui/window_registry.h"

namespace pilestab {
namespace {

// What differs between the page on screen and the printed sheet. Rows below
// the pull-out formula move down by a = 30 when the own weight is considered.
struct Layout {
    double numberY, titleY;
    const char* title;
    bool titleInFont3;
    double formulaY;
    double explanationY[5];  // Pa, n, Pu, then W and its formula (own weight only)
    double weightRight;
    // From here down, a is added to each y when drawing. On screen the PU row stands at 95, or at
    // 125 with own weight, where it clears the W formula at 105.
    double pullOutY;
    double puRight[3];  // U, Σlfi, Pu
    double pullHeadingY, paY;
    double paOwnWeightRight[3];  // Pu/n, W, Pa
    // Same order as share in PullOut: the normal case with 1/6 first, the seismic case with 1/3
    // second.
    const char* paPlain[2];
    double paPlainRight;
    double sectionHeadingY;
    const char* sectionHeading;
    double propertyY;  // I, E, A, Eo, 15 apart
    double propertyX, propertyRight, alphaRight;
    const char* modulus;
    double caseY, khY, betaY;
    // Right edges of the normal and the seismic column, shared by the kh and β rows. The spring
    // rows do not use them.
    double caseX, caseRight[2];
    const char* betaLabel;
    double kvY;
    const char* kvLabel;
    bool kvInFont2;
    double kvRight;
    double springHeadingY;
    const char* springHeading;
    double springCaseY, springRowY, figuresY;  // K rows and Bh, kho, 1/β 15 apart
    double judgeY, checkY, conclusionY;
    double betaH1Right;
    // On screen this text and noVerdict hold a line break, so two lines must fit between
    // conclusionY and formulaHeadingY: 500 to 545 there, against 600 to 630 for the single line on
    // paper.
    const char* shortPile;
    const char* noVerdict;
    double formulaHeadingY, formulaHeadingX;
    const char* formulas[5];
    bool notes;
};

// Labels carry blank runs into which the figures are drawn, so a label and the right edges for its
// row belong together. A member left out of this list would compile and become 0 or a null
// pointer.
const Layout kScreen = {
    .numberY = 0,
    .titleY = 0,
    .title = "2.杭の許容引き抜き力の計算及び安定計算に必要な係数、定数等の計算",
    .titleInFont3 = true,
    .formulaY = 25,
    .explanationY = {45, 60, 75, 90, 105},
    .weightRight = 400,
    .pullOutY = 95,
    .puRight = {270, 320, 380},
    .pullHeadingY = 115,
    .paY = 135,
    .paOwnWeightRight = {350, 400, 470},
    .paPlain = {"(常   時) Pa  ＝ 1/6 × Pu  ＝　      　   　(KN/本)", "(地震時) Pa'  ＝ 1/3 × Pu  ＝　   　     　(KN/本)"},
    .paPlainRight = 340,
    .sectionHeadingY = 170,
    .sectionHeading = "3. 水平方向地盤反力係数",
    .propertyY = 185,
    .propertyX = 130,
    .propertyRight = 350,
    .alphaRight = 460,
    .modulus = "地盤の変形係数 　  　　 Eo＝                   (KN/㎡) ：  α＝   　  (常時)",
    .caseY = 250,
    .khY = 265,
    .betaY = 280,
    .caseX = 130,
    .caseRight = {380, 540},
    .betaLabel = "(2) 杭の特性値　　　　　     　 β＝　  　　  　    　(m^-1)           β＝                     (m^-1) ",
    .kvY = 300,
    .kvLabel = "4. 杭の軸方向バネ定数　     kv＝　  　　　       (KN/m))",
    .kvInFont2 = true,
    .kvRight = 350,
    .springHeadingY = 315,
    .springHeading = "5.杭の軸直角方向バネ定数",
    .springCaseY = 330,
    .springRowY = 345,
    .figuresY = 410,
    .judgeY = 460,
    .checkY = 480,
    .conclusionY = 500,
    .betaH1Right = 370,
    .shortPile = "∴　したがって、長い杭として設計できない。データーの訂正をするときは、\n最後にデーターの訂正を選択するを選択してください。",
    .noVerdict = "∴　したがって、杭長の判定はできない。データーの訂正をするときは、\n最後にデーターの訂正を選択するを選択してください。",
    .formulaHeadingY = 545,
    .formulaHeadingX = 135,
    .formulas = {"kh ＝ kho(Bh/0.3)^(-3/4)", "kho ＝ 1/0.3・α・Eo ", "Bh  ＝ √(D/β) ", " β  ＝ (kh・D/4EI)^(1/4) ", "kv ＝ α・Ａ・Ｅ/H1 (KN/m) "},
    .notes = true,
};

const Layout kPaper = {
    .numberY = 30,
    .titleY = 60,
    .title = "2. 杭の許容引き抜き力の計算及び安定計算に必要な係数、定数等の計算 ",
    .titleInFont3 = false,
    .formulaY = 85,
    .explanationY = {110, 125, 140, 155, 170},
    .weightRight = 416,
    .pullOutY = 160,
    .puRight = {274, 326, 394},
    .pullHeadingY = 180,
    .paY = 200,
    .paOwnWeightRight = {362, 416, 484},
    .paPlain = {"(常   時) Pa   ＝ 1/6 × Pu  ＝　      　   (KN/本)", "(地震時) Pa'  ＝ 1/3 × Pu  ＝　   　      (KN/本)"},
    .paPlainRight = 340,
    .sectionHeadingY = 235,
    .sectionHeading = "3.  水平方向地盤反力係数",
    .propertyY = 250,
    .propertyX = 120,
    .propertyRight = 349,
    .alphaRight = 462,
    .modulus = "地盤の変形係数 　       Eo＝                   (KN/㎡) ：  α＝　　　　(常時)",
    .caseY = 320,
    .khY = 335,
    .betaY = 355,
    .caseX = 120,
    .caseRight = {370, 550},
    .betaLabel = "(2) 杭の特性値　　　　　     　 β＝　  　　  　    　(m^-1)         β＝                      (m^-1) ",
    .kvY = 385,
    .kvLabel = "4.  杭の軸方向バネ定数　     kv＝　  　　　       (KN/m)",
    .kvInFont2 = false,
    .kvRight = 360,
    .springHeadingY = 405,
    .springHeading = "5. 杭の軸直角方向バネ定数",
    .springCaseY = 425,
    .springRowY = 440,
    .figuresY = 510,
    .judgeY = 560,
    .checkY = 580,
    .conclusionY = 600,
    .betaH1Right = 380,
    .shortPile = "∴　したがって、長い杭として設計できない。",
    .noVerdict = "∴　したがって、杭長の判定はできない。",
    .formulaHeadingY = 630,
    .formulaHeadingX = 150,
    .formulas = {"kh  ＝  kho(Bh/0.3)^(-3/4)", "kho ＝ 1/0.3・α・Eo ", "Bh  ＝ √(D/β) ", "β   ＝ (kh・D/4EI)^(1/4) ", "kv  ＝ α・Ａ・Ｅ／H1 (KN/m) "},
    .notes = false,
};

// One string holds the row for both cases; HeadSprings puts the figures into its blanks at 258 and
// 454, on screen and on paper alike.
const char* const kSpringRows[] = {" K1 ＝                   (KN/m)             K1 ＝                    (KN/m)", " K2 ＝                   (kN/rad)            K2 ＝                    (kN/rad)", " K3 ＝                   (kN/･m/m)        K3 ＝                    (kN/･m/m)", " K4 ＝                   (kN/･m/rad)      K4 ＝                    (kN/･m/rad)"};

// What every section of the page draws with.
struct ConstantsSheet {
    // The sheet only refers to these objects, so it must not outlive the Draw call that builds it.
    // Draw fills the members by position, and swapping font1 and font2 there would still compile.
    Canvas& c;
    const DesignRecord& r;
    const Layout& L;
    const FontSpec& font1;
    const FontSpec& font2;
    double a;  // the own-weight rows push everything below them down

    // A figure the page cannot have (no subgrade reaction, no section) leaves
    // its box empty; the verdict rows say why.
    void value(double right, double y, double v, const char* pattern, bool known = true) const {
        // Callers draw the label themselves, so an unknown figure leaves its unit standing beside
        // a gap.
        if (known) c.textRight(font1, right, y, FormatPattern(v, pattern));
    }

    // Allowable pull-out force.
    void PullOut() const {
        // Must stay the same test as the one in Draw that sets a: the two extra lines drawn here
        // need the shift of the rows below.
        const bool own = r.W1 == 1;
        c.text(font1, 120, L.formulaY, own ? "Pa ＝ γ/n・Pu　＋　W " : "Ra ＝ γ/n・Pu");
        c.text(font1, 140, L.explanationY[0], "ここに　　Pa　 ： 杭の許容引き抜き力　（ｋN)");
        c.text(font1, 188, L.explanationY[1], "n　  ： 安全率　(常 　時)　6　 ：  (地震時)　3");
        c.text(font1, 188, L.explanationY[2], "Pu  ： Pu ＝ U × Σlfi　");
        if (own) {
            c.text(font1, 188, L.explanationY[3], "W   ：杭及び杭内部の土の有効重量（ｋN)");
            c.text(font1, 120, L.explanationY[4], "W = 1/4 × π × D × D × H1×(γ－ w) ＝         　（ｋN)");
            value(L.weightRight, L.explanationY[4], r.W, "###,#0");
        }
        c.text(font1, 120, L.pullOutY + a, "PU ＝ U  × Σlfi ＝　　  　　×　　 　 　＝　   　 　 （ｋN)");
        value(L.puRight[0], L.pullOutY + a, r.U, "###,#0.000");
        value(L.puRight[1], L.pullOutY + a, r.lf1, "###,#0");
        value(L.puRight[2], L.pullOutY + a, r.Pu, "###,#0");
        c.text(font1, 110, L.pullHeadingY + a, "● 杭の許容引抜き力");
        const char* const paOwnWeight[2] = {"(常   時) Pa   ＝ 1/6 × Pu + W ＝　　 　  　 +         　＝    　     　(KN/本)", "(地震時) Pa'  ＝ 1/3 × Pu + W ＝　 　　　   +           ＝   　   　    (KN/本)"};
        // Divided by the safety factors 6 and 3 named in the text above: 600 gives 100 for the
        // normal case and 200 for the seismic one. Without own weight this share is the result
        // itself. With it, the last figure of the row is read from the record, not added up here.
        const double share[2] = {r.Pu / 6, r.Pu / 3};
        const double pa[2] = {r.Pp1, r.Pp2};
        for (int k = 0; k < 2; ++k) {
            const double y = L.paY + a + 15 * k;
            if (own) {
                c.text(font1, 120, y, paOwnWeight[k]);
                value(L.paOwnWeightRight[0], y, share[k], "###,#0");
                value(L.paOwnWeightRight[1], y, r.W, "###,#0");
                value(L.paOwnWeightRight[2], y, pa[k], "###,#0");
            } else {
                c.text(font1, 120, y, L.paPlain[k]);
                value(L.paPlainRight, y, share[k], "###,#0");
            }
        }
    }

    // Section, ground and subgrade reaction.
    void SubgradeReaction(const StabilityConstantsResult& page) const {
        c.text(font2, 100, L.sectionHeadingY + a, L.sectionHeading);
        const double py = L.propertyY + a;
        c.text(font1, L.propertyX, py, "杭の断面２次　モーメント I ＝                    (m^4)");
        // Section figures depend on sectionAvailable alone, so they still show when only the
        // subgrade reaction is lacking.
        value(L.propertyRight, py, r.II, "###,#0.0000000", page.sectionAvailable);
        c.text(font1, L.propertyX, py + 15, "杭の弾性定数 　　　　　　Ｅ＝                    (KN/㎡)");
        value(L.propertyRight, py + 15, r.EE, "###,#0");
        c.text(font1, L.propertyX, py + 30, "杭の純断面積 　　　　　　Ａ＝                    (㎡)");
        value(L.propertyRight, py + 30, r.A5, "###,#0.0000000", page.sectionAvailable);
        c.text(font1, L.propertyX, py + 45, L.modulus);
        value(L.propertyRight, py + 45, r.E0, "###,#0");
        value(L.alphaRight, py + 45, r.alpha, "###,#0");
        c.text(font1, 300, L.caseY + a, "(常   時)");
        c.text(font1, 480, L.caseY + a, "(地 震 時)");
        c.text(font1, L.caseX, L.khY + a, "(1) 水平方向地盤反力係数　kh＝　  　　　     　(KN/m^3)       kh＝                     (KN/m^3) ");
        // kh and β share the flag because β is formed from kh, as the formulas at the foot of the
        // page show; without the one there is no other.
        value(L.caseRight[0], L.khY + a, page.khNormal, "###,#0.00", page.valid);
        value(L.caseRight[1], L.khY + a, page.khSeismic, "###,#0.00", page.valid);
        c.text(font1, L.caseX, L.betaY + a, L.betaLabel);
        value(L.caseRight[0], L.betaY + a, r.beta1, "###,#0.000000", page.valid);
        value(L.caseRight[1], L.betaY + a, r.beta2, "###,#0.000000", page.valid);
        c.text(L.kvInFont2 ? font2 : font1, 100, L.kvY + a, L.kvLabel);
        // By its printed formula kv needs the section and the pile length but not kh, so
        // sectionAvailable is enough here.
        value(L.kvRight, L.kvY + a, r.kv, "###,#0.00", page.sectionAvailable);
        // A kv of zero or less is still printed, with this note beside it. Without a section the
        // box is empty, and the note would refer to nothing.
        if (page.sectionAvailable && !page.kvUsable)
            c.text(font1, 440, L.kvY + a, "※この杭長では軸方向バネ定数を使えない（kv≦0）");
    }

    // Spring constants of the pile head.
    void HeadSprings(const StabilityConstantsResult& page) const {
        c.text(font2, 100, L.springHeadingY + a, L.springHeading);
        c.text(font1, 180, L.springCaseY + a, "( 常   時 )                                 ( 地 震 時 )");
        // Both arrays follow the order of kSpringRows, since one index picks the label and the two
        // figures: k = 2 draws K3 at 345 + 30 = 375 on screen, before the shift.
        const double normal[4] = {r.k1, r.k2, r.k3, r.k4};
        const double seismic[4] = {r.k11, r.k12, r.k13, r.k14};
        for (int k = 0; k < 4; ++k) {
            const double y = L.springRowY + a + 15 * k;
            c.text(font1, 150, y, kSpringRows[k]);
            value(258, y, normal[k], "###,#0.0", page.valid);
            value(454, y, seismic[k], "###,#0.0", page.valid);
        }
        const double fy = L.figuresY + a;
        c.text(font1, 150, fy, " Bh ＝                   (m)");
        value(257, fy, page.Bh, "###,#0.000", page.valid);
        c.text(font1, 150, fy + 15, " kho ＝                  (KN/m^3)");
        // Drawn without a flag, because kho takes only α and Eo. Bh and 1/β are formed from β and
        // stay empty without it.
        value(257, fy + 15, page.kH0, "###,#0.000");
        c.text(font1, 150, fy + 30, " 1/β ＝                 (m)");
        value(257, fy + 30, page.invBeta, "###,#0.000", page.valid);
    }

    // Long-pile check with the normal β.
    void LongPileCheck(const StabilityConstantsResult& page) const {
        c.text(font1, 100, L.judgeY + a, "杭長の判定");
        if (page.valid) {
            // The sign and the conclusion follow page.longPile, not the product drawn beside them,
            // which is printed with one decimal. For example, β 0.25 with H1 20.0 gives 5.0, which
            // belongs to the ≧ text.
            c.text(font1, 150, L.checkY + a, page.longPile ? "β・H1 ＝                 ×        　   ＝          ≧  3.0 (m)" : "β・H1 ＝                 ×        　   ＝          ＜  3.0 (m)");
            value(256, L.checkY + a, r.beta1, "###,#0.000000");
            value(316, L.checkY + a, r.H1, "###,#0.0");
            value(L.betaH1Right, L.checkY + a, page.betaH1, "###,#0.0");
            c.text(font1, 150, L.conclusionY + a, page.longPile ? "∴　したがって、長い杭として設計できる。" : L.shortPile);
        } else {
            // Without a subgrade reaction there is no β: say why instead of
            // drawing figures that do not exist.
            c.text(font1, 150, L.checkY + a,
                   page.sectionAvailable ? "地盤の変形係数 Eo が 0 のため、kh・β・バネ定数を計算できない。"
                                          : "このPHC杭の杭径・種別は断面表にないため、I・A・kv・kh・β・バネ定数を計算できない。");
            // The reason above names the section first, so an Eo of 0 is reported only when the
            // section is available. The conclusion then says that no verdict is possible, which is
            // not the same as a short pile.
            c.text(font1, 150, L.conclusionY + a, L.noVerdict);
        }
    }

    void Formulas() const {
        c.text(font1, L.formulaHeadingX, L.formulaHeadingY + a, "水平方向地盤反力係数等の算定式");
        // k + 1 leaves the heading a line of its own. On screen the last formula lands at 545 + 75
        // = 620, or at 650 with own weight, still above the instructions at 680.
        for (int k = 0; k < 5; ++k) c.text(font1, 150, L.formulaHeadingY + a + 15 * (k + 1), L.formulas[k]);
    }
};

}  // namespace

VrinForm10::VrinForm10(DesignRecord& record, Services& s)
    : ReportWindow(record, s, WindowId::VrinForm10) {}

// Screen and paper hand over the same stored result, so the two can differ in layout and wording
// but not in their source of figures.
void VrinForm10::Sakuzu(Canvas& c) { Draw(c, Medium::Screen, results().stability); }

void VrinForm10::PrintAPage(Canvas& c) { Draw(c, Medium::Paper, results().stability); }

void VrinForm10::Draw(Canvas& c, Medium medium, const StabilityConstantsResult& page) {
    const Layout& L = medium == Medium::Screen ? kScreen : kPaper;
    // The shift of 30 makes room for the two own-weight lines of 15 each. The page number and
    // title are drawn without it and stay in place.
    const ConstantsSheet sheet{c, r, L, font1, font2, r.W1 == 1 ? 30.0 : 0.0};

    c.text(font2, 700, L.numberY, "( 3 )");
    c.text(L.titleInFont3 ? font3 : font2, 100, L.titleY, L.title);
    // Returns before a section can draw figures from incomplete input. The message takes the place
    // of the first formula, and the screen keeps its instructions.
    if (page.missing != MissingInput::None) {
        c.text(font1, 120, L.formulaY, MissingInputLine(page.missing));
        if (L.notes) DrawInstructions(c, font1, 100, 680);
        return;
    }
    sheet.PullOut();
    sheet.SubgradeReaction(page);
    sheet.HeadSprings(page);
    sheet.LongPileCheck(page);
    sheet.Formulas();

    if (L.notes) DrawInstructions(c, font1, 100, 680);
}

PILESTAB_REGISTER_WINDOW(VrinForm10)

}  // namespace pilestab
