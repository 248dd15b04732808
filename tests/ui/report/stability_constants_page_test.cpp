/*
 * Feeds a pile and its ground into the record, lets the stability-constants page compute pull-out
 * capacity, section values, subgrade reaction, β and springs, and reads the figures back from
 * recorded drawings. The fixture holds one steel pipe worked by hand; each test changes the few
 * inputs it is about and then draws on screen or paper. Screen and paper place the same figures
 * differently, so each medium has its own coordinates. The later tests cover inputs that leave
 * part of the page without a value, where a sentence has to stand in place of figures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>

#include "fakes.h"
#include "ui/report/stability_constants_page.h"

namespace pilestab {
namespace {

using Kind = DrawOp::Kind;

using testing::Left;
using testing::Right;
using testing::Dump;

// The value drawn right at (x, y): checks its number of decimals and
// returns it as a number.
double Number(const RecordingCanvas& c, double x, double y, int decimals) {
    const std::string s = Right(c, x, y);
    // Whole part in groups of three, then exactly the decimals asked for: with decimals = 2,
    // "32,786.00" passes and "32786.00" does not. With 0 no decimal point is allowed.
    const std::string pattern = "-?\\d{1,3}(,\\d{3})*" + (decimals ? "\\.\\d{" + std::to_string(decimals) + "}" : "");
    EXPECT_TRUE(std::regex_match(s, std::regex(pattern))) << s << " at " << x << "," << y;
    // The separators have to go first, because atof stops at a comma and would read "32,786.00" as
    // 32.
    std::string digits;
    for (char ch : s)
        if (ch != ',') digits += ch;
    // NAN lets a following EXPECT_NEAR fail when nothing was drawn; atof would give 0 there, which
    // could pass for a small figure.
    return digits.empty() || digits == "<nothing>" ? NAN : std::atof(digits.c_str());
}

// Driven steel pipe 600 × 12 mm, H1 = 20 m, h = 0, Eo = 2800 × 10, α = 1,
// Σli·fi = 800 and U = π × 0.6 from page (2). Worked figures: A ≈ 0.0202853,
// I ≈ 0.000874016, kH0 ≈ 93 333.3, kH ≈ 32 786 (seismic 65 572), β ≈ 0.409550
// (seismic 0.487040), Bh ≈ 1.210, kv ≈ 252 890, K1 ≈ 48 032, K2 = K3 ≈ 58 640,
// K4 ≈ 143 181, β·H1 ≈ 8.2. Pu = 800 × 1.885 ≈ 1508, Pu/6 ≈ 251, Pu/3 ≈ 503;
// with the own weight W = 0.2827 × 20 × 15 ≈ 85.
struct ConstantsPage : testing::PageFixture<VrinForm10> {
    ConstantsPage() {
        record.KUI = 1;
        record.Kei = 600;
        record.t5 = 12;
        record.H1 = 20;
        record.H2 = 0;
        record.Z6 = 0;
        // The N value of the top layer, from which Eo = 2800 × 10 = 28,000 follows.
        record.N3[1] = 10;
        // lf1 and U are results of page (2), which does not run here, so they are put into the
        // record directly.
        record.lf1 = 800;
        record.U = 600 * 3.141592654 / 1000;
    }
};

TEST(StabilityConstantsPageTest, SteelPipeFiguresOnScreen) {
    ConstantsPage f;
    const auto c = f.screen();
    EXPECT_EQ(Left(c, 700, 0), "( 3 )");
    EXPECT_EQ(Left(c, 120, 25), "Ra ＝ γ/n・Pu");
    EXPECT_FALSE(c.contains("W   ：杭及び杭内部の土の有効重量（ｋN)"));
    EXPECT_EQ(Right(c, 270, 95), "1.885");
    EXPECT_EQ(Right(c, 320, 95), "800");
    EXPECT_EQ(Right(c, 380, 95), "1,508");
    EXPECT_EQ(Right(c, 340, 135), "251");
    EXPECT_EQ(Right(c, 340, 150), "503");

    EXPECT_EQ(Left(c, 100, 170), "3. 水平方向地盤反力係数");
    EXPECT_EQ(c.at(100, 170)->font.size, 3.5);
    EXPECT_EQ(Right(c, 350, 185), "0.0008740");
    EXPECT_EQ(Right(c, 350, 200), "200,000,000");
    EXPECT_EQ(Right(c, 350, 215), "0.0202853");
    EXPECT_EQ(Right(c, 350, 230), "28,000");
    EXPECT_EQ(Right(c, 460, 230), "1");
    EXPECT_NEAR(Number(c, 380, 265, 2), 32786, 1);
    EXPECT_NEAR(Number(c, 540, 265, 2), 65572, 1);
    // β is the fourth root of kH·D / 4EI: 32,786 × 0.6 / (4 × 2e8 × 0.000874016) ≈ 0.028134, whose
    // fourth root is 0.40955. The seismic kH is twice as large, so its β is greater by the fourth
    // root of 2, about 1.189.
    EXPECT_EQ(Right(c, 380, 280), "0.409550");
    EXPECT_EQ(Right(c, 540, 280), "0.487040");
    // A·E/H1 is 202,853, so the factor α in the formula for kv is about 1.247 here. It is not the
    // α = 1 drawn beside Eo at (460, 230).
    EXPECT_NEAR(Number(c, 350, 300, 2), 252890, 1);

    // One string carries the labels of both cases; the normal figures end at x = 258 and the
    // seismic ones at 454, inside its blanks.
    EXPECT_EQ(Left(c, 150, 345), " K1 ＝                   (KN/m)             K1 ＝                    (KN/m)");
    EXPECT_NEAR(Number(c, 258, 345, 1), 48032, 1);
    EXPECT_NEAR(Number(c, 258, 360, 1), 58640, 1);
    EXPECT_NEAR(Number(c, 258, 375, 1), 58640, 1);
    EXPECT_NEAR(Number(c, 258, 390, 1), 143181, 1);
    // Seismic, h = 0: K1 = 4EIβ³, K2 = K3 = K1/2β, K4 = 2EIβ with β = 0.487040.
    const double EI = 2e8 * 0.000874016, b = 0.487040;
    EXPECT_NEAR(Number(c, 454, 345, 1), 4 * EI * b * b * b, 2);
    EXPECT_NEAR(Number(c, 454, 360, 1), 4 * EI * b * b * b / (2 * b), 2);
    EXPECT_NEAR(Number(c, 454, 375, 1), 4 * EI * b * b * b / (2 * b), 2);
    EXPECT_NEAR(Number(c, 454, 390, 1), 2 * EI * b, 2);

    EXPECT_EQ(Right(c, 257, 410), "1.210");
    EXPECT_EQ(Right(c, 257, 425), "93,333.333");
    EXPECT_EQ(Right(c, 257, 440), "2.442");  // 1 / 0.409550
    EXPECT_EQ(Left(c, 150, 480), "β・H1 ＝                 ×        　   ＝          ≧  3.0 (m)");
    EXPECT_EQ(Right(c, 256, 480), "0.409550");
    EXPECT_EQ(Right(c, 316, 480), "20.0");
    EXPECT_EQ(Right(c, 370, 480), "8.2");
    EXPECT_EQ(Left(c, 150, 500), "∴　したがって、長い杭として設計できる。");
    EXPECT_EQ(Left(c, 135, 545), "水平方向地盤反力係数等の算定式");
    EXPECT_EQ(Left(c, 150, 620), "kv ＝ α・Ａ・Ｅ/H1 (KN/m) ");
    EXPECT_EQ(Left(c, 100, 700), "❋右上の☒をクッリクして次に進んで下さい");
}

TEST(StabilityConstantsPageTest, OwnWeightMovesTheLowerRowsDownBy30) {
    ConstantsPage f;
    // Switches the own weight on. The formula line changes, a line for W appears, and what stands
    // below is drawn 30 lower.
    f.record.W1 = 1;
    const auto c = f.screen();
    EXPECT_EQ(Left(c, 120, 25), "Pa ＝ γ/n・Pu　＋　W ");
    EXPECT_EQ(Left(c, 188, 90), "W   ：杭及び杭内部の土の有効重量（ｋN)");
    EXPECT_EQ(Right(c, 400, 105), "85");
    EXPECT_EQ(Right(c, 380, 125), "1,508");
    EXPECT_EQ(Right(c, 350, 165), "251");
    EXPECT_EQ(Right(c, 400, 165), "85");
    EXPECT_EQ(Right(c, 470, 165), "336");
    EXPECT_EQ(Right(c, 350, 180), "503");
    // The sum is formed before rounding: 502.65 + 84.82 = 587.47 gives 587, whereas adding the
    // drawn 503 and 85 would give 588.
    EXPECT_EQ(Right(c, 470, 180), "587");
    EXPECT_EQ(Right(c, 380, 310), "0.409550");
    EXPECT_EQ(Left(c, 150, 530), "∴　したがって、長い杭として設計できる。");
    EXPECT_EQ(Left(c, 150, 650), "kv ＝ α・Ａ・Ｅ/H1 (KN/m) ");

    const auto p = f.paper();
    EXPECT_EQ(Left(p, 700, 30), "( 3 )");
    EXPECT_EQ(Left(p, 100, 60), "2. 杭の許容引き抜き力の計算及び安定計算に必要な係数、定数等の計算 ");
    EXPECT_EQ(p.at(100, 60)->font.size, 3.5);
    EXPECT_EQ(Left(p, 120, 85), "Pa ＝ γ/n・Pu　＋　W ");
    EXPECT_EQ(Right(p, 416, 170), "85");
    EXPECT_EQ(Right(p, 274, 190), "1.885");
    EXPECT_EQ(Right(p, 326, 190), "800");
    EXPECT_EQ(Right(p, 394, 190), "1,508");
    EXPECT_EQ(Right(p, 362, 230), "251");
    EXPECT_EQ(Right(p, 416, 230), "85");
    EXPECT_EQ(Right(p, 484, 245), "587");
    EXPECT_EQ(Left(p, 100, 265), "3.  水平方向地盤反力係数");
    EXPECT_EQ(Right(p, 349, 280), "0.0008740");
    EXPECT_EQ(Right(p, 462, 325), "1");
    EXPECT_NEAR(Number(p, 370, 365, 2), 32786, 1);
    EXPECT_EQ(Right(p, 370, 385), "0.409550");
    EXPECT_EQ(Right(p, 550, 385), "0.487040");
    EXPECT_EQ(p.at(100, 415)->font.size, 3.3);
    EXPECT_NEAR(Number(p, 360, 415, 2), 252890, 1);
    EXPECT_EQ(Left(p, 100, 435), "5. 杭の軸直角方向バネ定数");
    EXPECT_NEAR(Number(p, 258, 470, 1), 48032, 1);
    EXPECT_NEAR(Number(p, 258, 515, 1), 143181, 1);
    EXPECT_EQ(Right(p, 257, 540), "1.210");
    // The shift of 30 holds on paper too: without own weight this figure stands at 540.
    EXPECT_EQ(Right(p, 257, 570), "2.442");
    EXPECT_EQ(Right(p, 380, 610), "8.2");
    EXPECT_EQ(Left(p, 150, 660), "水平方向地盤反力係数等の算定式");
    EXPECT_EQ(Left(p, 150, 735), "kv  ＝ α・Ａ・Ｅ／H1 (KN/m) ");
    EXPECT_FALSE(p.contains("❋右上の☒をクッリクして次に進んで下さい"));
}

TEST(StabilityConstantsPageTest, ShortPileVerdict) {
    // β does not depend on the length: 0.409550 × 7 ≈ 2.87 < 3.
    ConstantsPage f;
    // The verdict goes by the normal β. The seismic one would give 0.487040 × 7 ≈ 3.41 and pass
    // the limit of 3.
    f.record.H1 = 7;
    const auto c = f.screen();
    EXPECT_EQ(Left(c, 150, 480), "β・H1 ＝                 ×        　   ＝          ＜  3.0 (m)");
    EXPECT_EQ(Right(c, 370, 480), "2.9");
    // Only the screen adds how to correct the data; the sheet ends after the verdict.
    EXPECT_EQ(Left(c, 150, 500),
              "∴　したがって、長い杭として設計できない。データーの訂正をするときは、\n最後にデーターの訂正を選択するを選択してください。");
    const auto p = f.paper();
    EXPECT_EQ(Left(p, 150, 580), "β・H1 ＝                 ×        　   ＝          ＜  3.0 (m)");
    EXPECT_EQ(Left(p, 150, 600), "∴　したがって、長い杭として設計できない。");
}

TEST(StabilityConstantsPageTest, PaperWithoutOwnWeight) {
    ConstantsPage f;
    f.screen();
    const auto p = f.paper();
    EXPECT_EQ(Left(p, 120, 85), "Ra ＝ γ/n・Pu");
    EXPECT_FALSE(p.contains("W   ：杭及び杭内部の土の有効重量（ｋN)"));
    EXPECT_EQ(Right(p, 274, 160), "1.885");
    EXPECT_EQ(Right(p, 326, 160), "800");
    EXPECT_EQ(Right(p, 394, 160), "1,508");
    EXPECT_EQ(Left(p, 120, 200), "(常   時) Pa   ＝ 1/6 × Pu  ＝　      　   (KN/本)");
    EXPECT_EQ(Left(p, 120, 215), "(地震時) Pa'  ＝ 1/3 × Pu  ＝　   　      (KN/本)");
    EXPECT_EQ(Right(p, 340, 200), "251");
    EXPECT_EQ(Right(p, 340, 215), "503");
    EXPECT_EQ(Left(p, 100, 235), "3.  水平方向地盤反力係数");
    EXPECT_EQ(Right(p, 257, 540), "2.442");
}

TEST(StabilityConstantsPageTest, WithoutSubgradeReactionThePageSaysWhyInsteadOfFigures) {
    // A top layer with N = 0.0 gives Eo = 0.
    ConstantsPage f;
    // With Eo = 0, kH and β would be 0 as well, and Bh and 1/β would divide by zero. A product
    // β·H1 = 0 would also read as a pile that is too short, so neither form of the comparison line
    // may appear.
    f.record.N3[1] = 0;
    for (Medium medium : {Medium::Screen, Medium::Paper}) {
        SCOPED_TRACE(medium == Medium::Screen ? "screen" : "paper");
        const bool screen = medium == Medium::Screen;
        const auto c = screen ? f.screen() : f.paper();
        EXPECT_EQ(testing::BrokenValues(c), std::vector<std::string>{});
        EXPECT_EQ(Left(c, 150, screen ? 480 : 580), "地盤の変形係数 Eo が 0 のため、kh・β・バネ定数を計算できない。");
        EXPECT_EQ(Left(c, 150, screen ? 500 : 600),
                  screen ? "∴　したがって、杭長の判定はできない。データーの訂正をするときは、\n"
                           "最後にデーターの訂正を選択するを選択してください。"
                         : "∴　したがって、杭長の判定はできない。");
        EXPECT_FALSE(c.contains("β・H1 ＝                 ×        　   ＝          ≧  3.0 (m)"));
        EXPECT_FALSE(c.contains("β・H1 ＝                 ×        　   ＝          ＜  3.0 (m)"));
        // kH, β, the K values, Bh and 1/β are left out, their labels stay.
        EXPECT_EQ(Right(c, screen ? 380 : 370, screen ? 265 : 335), "<nothing>");
        EXPECT_EQ(Right(c, screen ? 540 : 550, screen ? 280 : 355), "<nothing>");
        EXPECT_EQ(Right(c, 258, screen ? 345 : 440), "<nothing>");
        EXPECT_EQ(Right(c, 454, screen ? 390 : 485), "<nothing>");
        EXPECT_EQ(Right(c, 257, screen ? 410 : 510), "<nothing>");
        EXPECT_EQ(Right(c, 257, screen ? 440 : 540), "<nothing>");
        EXPECT_TRUE(c.contains(" K1 ＝                   (KN/m)             K1 ＝                    (KN/m)"));
        // What does not need Eo is still given.
        EXPECT_EQ(Right(c, screen ? 350 : 349, screen ? 185 : 250), "0.0008740");
        EXPECT_EQ(Right(c, screen ? 350 : 349, screen ? 230 : 295), "0");
        // kH0 is Eo divided by a constant, so it has a proper value of zero and is still drawn. kv
        // depends on the section and the length alone and keeps its figure.
        EXPECT_EQ(Right(c, 257, screen ? 425 : 525), "0.000");
        EXPECT_NEAR(Number(c, screen ? 350 : 360, screen ? 300 : 385, 2), 252890, 1);
    }
}

TEST(StabilityConstantsPageTest, PhcPileWithoutSectionSaysWhy) {
    // The section table ends at 1200 mm.
    ConstantsPage f;
    f.record.KUI = 2;
    f.record.Kui = 1;
    f.record.Kei = 1500;
    const auto c = f.screen();
    EXPECT_EQ(testing::BrokenValues(c), std::vector<std::string>{});
    EXPECT_EQ(Left(c, 150, 480), "このPHC杭の杭径・種別は断面表にないため、I・A・kv・kh・β・バネ定数を計算できない。");
    EXPECT_EQ(Right(c, 350, 185), "<nothing>");
    EXPECT_EQ(Right(c, 350, 200), "40,000,000");
    EXPECT_EQ(Right(c, 350, 215), "<nothing>");
    EXPECT_EQ(Right(c, 350, 300), "<nothing>");
    EXPECT_EQ(Right(c, 540, 280), "<nothing>");
    EXPECT_EQ(Right(c, 350, 230), "28,000");
}

TEST(StabilityConstantsPageTest, RepaintingAndPrintingGiveTheSameDrawing) {
    ConstantsPage f;
    f.record.W1 = 1;
    // One page object paints and prints twice in turn, so anything a pass left behind in the page
    // or the record would show up as a difference in the second drawing.
    VrinForm10 page(f.record, f.services);
    RecordingCanvas first(Medium::Screen), second(Medium::Screen);
    page.Sakuzu(first);
    page.Print();
    page.Sakuzu(second);
    page.Print();
    EXPECT_EQ(Dump(first), Dump(second));
    ASSERT_EQ(f.printer.sheets.size(), 2u);
    EXPECT_EQ(Dump(f.printer.sheets[0]), Dump(f.printer.sheets[1]));
    // The printed figures are those of the screen (the sheet may have moved
    // them clear of their labels).
    EXPECT_TRUE(f.printer.sheets[0].contains(Right(first, 540, 310)));
    // With the shift of 30 these places hold the seismic β and the seismic K4. They are looked for
    // by text and not by position.
    EXPECT_TRUE(f.printer.sheets[0].contains(Right(first, 454, 420)));
}

TEST(StabilityConstantsPageTest, WithoutAPileLengthOneLineSaysSo) {
    ConstantsPage f;
    // kv divides by H1, so a zero length leaves it undefined. The message takes the place of the
    // capacity formula at the top of the page.
    f.record.H1 = 0;
    const auto screen = f.screen();
    const auto paper = f.paper();
    EXPECT_EQ(Left(screen, 120, 25), "※杭長H1が入力されていないため、この頁の値は計算できません。");
    EXPECT_EQ(Left(paper, 120, 85), "※杭長H1が入力されていないため、この頁の値は計算できません。");
    for (const auto& c : {screen, paper}) EXPECT_FALSE(c.contains("杭長の判定"));
    // Both stay at 0 in the record, so no stale or infinite spring value is there for a page that
    // reads them afterwards.
    EXPECT_EQ(f.record.kv, 0);
    EXPECT_EQ(f.record.beta1, 0);
}

// Cast-in-place, D = 1.5 m, H1 = 5 m: a = 0.031 x 3.333 - 0.15 < 0, so kv
// is negative. It is shown, with the line that it cannot be used.
TEST(StabilityConstantsPageTest, ShortCastInPlacePileShowsKvAndThatItCannotBeUsed) {
    ConstantsPage f;
    // Worked: A = π/4 × 1.5² ≈ 1.76715 and a ≈ −0.046667, so with E = 25,000,000 kv = −0.046667 ×
    // 1.76715 × 25,000,000 / 5 ≈ −412,334.
    f.record.KUI = 3, f.record.Kei = 1500, f.record.H1 = 5;
    const auto screen = f.screen();
    const auto paper = f.paper();
    EXPECT_EQ(Right(screen, 350, 300), "-412,334.04");
    EXPECT_EQ(Right(paper, 360, 385), "-412,334.04");
    EXPECT_EQ(Left(screen, 440, 300), "※この杭長では軸方向バネ定数を使えない（kv≦0）");
    EXPECT_EQ(Left(paper, 440, 385), "※この杭長では軸方向バネ定数を使えない（kv≦0）");

    // At 20 m a = 0.031 × 13.333 − 0.15 ≈ 0.263, so kv is positive and the remark has to go. For
    // this diameter the sign turns at about 7.26 m.
    f.record.H1 = 20;
    EXPECT_FALSE(f.screen().contains("※この杭長では軸方向バネ定数を使えない（kv≦0）"));
}

}  // namespace
}  // namespace pilestab
