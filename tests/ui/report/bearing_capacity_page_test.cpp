#include <gtest/gtest.h>

#include <sstream>

#include "fakes.h"
#include "ui/report/bearing_capacity_page.h"

namespace pilestab {
namespace {

using Kind = DrawOp::Kind;

using testing::Left;
using testing::Right;
using testing::Dump;

using testing::SetLayer;

// Driven steel pipe 600 × 12 mm, H1 = 20 m, H3 = 2.0 m, tip N 40; clay
// 0-10 m with N 4.0 over sand 10-20 m with N 20.0 (unit weights 8 and 10).
// By hand: fi = 40 and 40, Σli·fi = 800, qd = 60 × 40 × 2.0/0.6 = 8000,
// A = 0.283, U = 1.885, Ru ≈ 3770; Ra ≈ 1257, Ra' ≈ 1885; with the own
// weight ΣWs·i = 180, ΣWs ≈ 51, W ≈ 85, Ra ≈ 1206, Ra' ≈ 1826.
struct BearingPage : testing::PageFixture<VrinForm9> {
    BearingPage() {
        record.KUI = 1;
        record.Kei = 600;
        record.t5 = 12;
        record.H1 = 20;
        record.H3 = 2.0;
        record.N1 = 40;
        record.Ti = 2;
        SetLayer(record, 1, 0, 10, 2, 4.0, 8);
        SetLayer(record, 2, 10, 20, 3, 20.0, 10);
    }
};

TEST(BearingCapacityPageTest, SteelPipeWithoutOwnWeightOnScreen) {
    BearingPage f;
    const auto c = f.screen();
    EXPECT_EQ(Left(c, 700, 0), "( 2 )");
    EXPECT_EQ(Left(c, 100, 25), "〇　打込み鋼管杭　");
    EXPECT_EQ(Left(c, 370, 25), "600");
    EXPECT_EQ(Left(c, 478, 25), "12.0");
    EXPECT_EQ(Left(c, 583, 25), "20.0");
    EXPECT_EQ(Left(c, 128, 40), "杭先端設計N値 ＝           (回)");
    EXPECT_EQ(Left(c, 240, 40), "40");
    EXPECT_EQ(Left(c, 510, 40), "2.0");
    EXPECT_EQ(Left(c, 120, 75), "Ra ＝ γ/n・Ru");
    EXPECT_EQ(Left(c, 140, 240), "周面摩擦力度(Maf)　粘性土：C又は10N(≦150) 砂質土：2N(≦100)");
    EXPECT_EQ(Left(c, 110, 260).rfind("層番号", 0), 0u);
    EXPECT_EQ(Left(c, 110, 260).find("有効重量"), std::string::npos);

    // Row 1 at 275 + 15: clay 0～10 m, N 4.0, fi 40, li·fi 400.
    EXPECT_EQ(Left(c, 125, 290), "1");
    EXPECT_EQ(Right(c, 182, 290), "0");
    EXPECT_EQ(Left(c, 185, 290), "～");
    EXPECT_EQ(Right(c, 222, 290), "10");
    EXPECT_EQ(Right(c, 270, 290), "10");
    EXPECT_EQ(Left(c, 310, 290), "粘 性 土");
    EXPECT_EQ(Right(c, 420, 290), "4.0");
    EXPECT_EQ(Right(c, 485, 290), "40");
    EXPECT_EQ(Right(c, 560, 290), "400");
    EXPECT_EQ(Left(c, 310, 305), "砂 質 土");
    EXPECT_EQ(Right(c, 420, 305), "20.0");
    EXPECT_EQ(Right(c, 620, 290), "<nothing>");
    // Totals 20 below the last row.
    EXPECT_EQ(Left(c, 175, 325), "合　　計");
    EXPECT_EQ(Right(c, 270, 325), "20");
    EXPECT_EQ(Right(c, 560, 325), "800");

    // Tip section from T = 315 + 15 × 2.
    EXPECT_EQ(Left(c, 120, 345), " (２) 鋼管杭(開端)の先端支持力度 ： Ra");
    EXPECT_EQ(Left(c, 150, 365), "qd ＝ N × (300/5) × (H3/D)");
    EXPECT_EQ(Right(c, 200, 380), "40");
    EXPECT_EQ(Right(c, 290, 380), "3.333");
    EXPECT_EQ(Right(c, 350, 380), "8,000");
    EXPECT_EQ(Right(c, 357, 410), "0.283");
    EXPECT_EQ(Right(c, 357, 425), "1.885");
    EXPECT_FALSE(c.contains("ΣWs ＝        ×         ＝　        (KN) "));
    EXPECT_EQ(Left(c, 125, 470), "Ru ＝ qd × A +　U　× Σlf ");
    EXPECT_EQ(Right(c, 204, 485), "8,000");
    EXPECT_EQ(Right(c, 255, 485), "0.283");
    EXPECT_EQ(Right(c, 300, 485), "1.885");
    EXPECT_EQ(Right(c, 352, 485), "800");
    EXPECT_EQ(Right(c, 410, 485), "3,770");
    EXPECT_EQ(Left(c, 120, 505), "●　押込み力に対する許容支持力");
    EXPECT_EQ(Left(c, 140, 525).rfind("(常", 0), 0u);
    EXPECT_EQ(Left(c, 140, 540).rfind("(地震時) Ra'", 0), 0u);
    EXPECT_EQ(Right(c, 316, 525), "3,770");
    EXPECT_EQ(Right(c, 382, 525), "1,257");
    EXPECT_EQ(Right(c, 316, 540), "3,770");
    EXPECT_EQ(Right(c, 382, 540), "1,885");

    EXPECT_EQ(Left(c, 100, 630), "❋印刷する場合は左上のファイル(F)・印刷(P)を順にクリックして下さい");
    EXPECT_EQ(c.at(100, 630)->font.size, 3.5);
}

TEST(BearingCapacityPageTest, OwnWeightAddsItsColumnsAndLinesOnScreenAndPaper) {
    BearingPage f;
    f.record.W1 = 1;
    const auto c = f.screen();
    EXPECT_EQ(Left(c, 120, 75), "Ra ＝ γ/n(Ru ー ΣWs) ＋ ΣWs －　W");
    EXPECT_NE(Left(c, 110, 260).find("有効重量"), std::string::npos);
    EXPECT_EQ(Right(c, 620, 290), "8");
    EXPECT_EQ(Right(c, 680, 290), "80");
    EXPECT_EQ(Right(c, 680, 305), "100");
    EXPECT_EQ(Right(c, 680, 325), "180");
    // ΣWs and W lines at T + 95 and T + 110.
    EXPECT_EQ(Left(c, 125, 440), "ΣWs ＝        ×         ＝　        (KN) ");
    EXPECT_EQ(Right(c, 198, 440), "180");
    EXPECT_EQ(Right(c, 250, 440), "0.283");
    EXPECT_EQ(Right(c, 295, 440), "51");
    EXPECT_EQ(Right(c, 314, 455), "15");
    EXPECT_EQ(Right(c, 360, 455), "20");
    EXPECT_EQ(Right(c, 418, 455), "0.283");
    EXPECT_EQ(Right(c, 464, 455), "85");
    for (double y : {525.0, 540.0}) {
        EXPECT_EQ(Right(c, 316, y), "3,770");
        EXPECT_EQ(Right(c, 360, y), "51");
        EXPECT_EQ(Right(c, 424, y), "51");
        EXPECT_EQ(Right(c, 480, y), "85");
    }
    EXPECT_EQ(Right(c, 540, 525), "1,206");
    EXPECT_EQ(Right(c, 540, 540), "1,826");

    // On paper T' = 520 + 16 × 2; rows 16 apart.
    const auto p = f.paper();
    EXPECT_EQ(Left(p, 700, 50), "( 2 )");
    EXPECT_EQ(Left(p, 100, 60), "設計条件ー2(地盤条件)・杭の許容支持力の計算");
    EXPECT_EQ(Left(p, 100, 90), "〇 打込み鋼管杭　");
    EXPECT_EQ(Left(p, 520, 110), "2.0");
    EXPECT_EQ(Left(p, 120, 170), "Ra ＝ γ/n(Ru ー ΣWs)＋ΣWs －　W");
    EXPECT_EQ(Left(p, 255, 260), "(地震時)　支持杭　ｎ＝　２　：摩擦杭　＝３");
    EXPECT_EQ(Right(p, 680, 496), "80");
    EXPECT_EQ(Right(p, 680, 512), "100");
    EXPECT_EQ(Left(p, 165, 532), "合　　計");
    EXPECT_EQ(Right(p, 680, 532), "180");
    EXPECT_EQ(Left(p, 120, 552), "(2)  鋼管杭(開端)の先端支持力度 ： Ra");
    EXPECT_EQ(Right(p, 350, 587), "8,000");
    EXPECT_EQ(Right(p, 363, 637), "0.283");
    EXPECT_EQ(Right(p, 363, 652), "1.885");
    EXPECT_EQ(Right(p, 254, 667), "0.283");
    EXPECT_EQ(Right(p, 420, 682), "0.283");
    EXPECT_EQ(Right(p, 414, 712), "3,770");
    EXPECT_EQ(Left(p, 120, 732), "●　押込み力に対する許容支持力");
    EXPECT_EQ(Right(p, 320, 752), "3,770");
    EXPECT_EQ(Right(p, 370, 752), "51");
    EXPECT_EQ(Right(p, 434, 752), "51");
    EXPECT_EQ(Right(p, 490, 752), "85");
    EXPECT_EQ(Right(p, 569, 752), "1,206");
    EXPECT_EQ(Right(p, 569, 767), "1,826");
    EXPECT_FALSE(p.contains("❋右上の☒をクッリクして次に進んで下さい"));
}

TEST(BearingCapacityPageTest, PaperWithoutOwnWeight) {
    // Gravel in place of the sand: 2 × 20 = 40 again, so the figures stay.
    BearingPage f;
    f.record.SI[2] = 4;
    f.screen();
    const auto p = f.paper();
    EXPECT_EQ(Left(p, 110, 460), "層番号　     深度　        層厚　        土質　        平均N値　        Maf　       　ｌi・ｆi　");
    EXPECT_EQ(Left(p, 110, 475), "    i　         　(m) 　     　　l(m)　 　  　　                 N(回)　       fi(KN/㎡)     (KN/m) ");
    EXPECT_EQ(Left(p, 310, 512), "砂 　 礫");
    EXPECT_EQ(Right(p, 680, 532), "<nothing>");
    // T' = 552: the Ra lines at T' + 200 and T' + 215.
    EXPECT_EQ(Left(p, 140, 752), "(常　 時) Ra  ＝ 1/3  ×        　　＝ 　　   　　　(KN/本) ");
    EXPECT_EQ(Left(p, 140, 767), "(地震時) Ra' ＝ 1/2  × 　　 　    ＝ 　　  　 　　(KN/本) ");
    for (double y : {752.0, 767.0}) EXPECT_EQ(Right(p, 320, y), "3,770");
    EXPECT_EQ(Right(p, 392, 752), "1,257");
    EXPECT_EQ(Right(p, 392, 767), "1,885");
}

// Heading, tip treatment, first qd line and the tip area line follow the
// number of layers, and for mid-bore piles move down by the treatment line.
struct TipSectionCase {
    int KUI;
    double Sen;
    int Ti;
    Medium medium;
    double heading, treatment, firstRule, area;  // treatment 0: none drawn
};

class TipSectionPosition : public ::testing::TestWithParam<TipSectionCase> {};

TEST_P(TipSectionPosition, FollowsTheLayersAndTheTreatment) {
    const TipSectionCase& t = GetParam();
    BearingPage f;
    f.record.KUI = t.KUI;
    f.record.Sen = t.Sen;
    f.record.Kui = 1;
    f.record.Ti = t.Ti;
    for (int i = 1; i <= t.Ti; ++i) SetLayer(f.record, i, 2 * (i - 1), 2 * i, 3, 10.0);
    const auto c = t.medium == Medium::Screen ? f.screen() : f.paper();
    const bool steel = t.KUI == 1 || t.KUI == 4;
    const auto heading = c.find(steel ? (t.medium == Medium::Screen ? " (２) 鋼管杭(開端)の先端支持力度 ： Ra"
                                                                    : "(2)  鋼管杭(開端)の先端支持力度 ： Ra")
                                      : "(２) PHC杭の先端支持力度 ： Ra");
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->y, t.heading);
    const auto treatment = c.find(" 先端処理方法 ： 最終打撃方式");
    if (t.treatment == 0) {
        EXPECT_FALSE(treatment);
    } else {
        ASSERT_TRUE(treatment);
        EXPECT_EQ(treatment->y, t.treatment);
    }
    const auto rule = c.find(steel ? "qd ＝ N × (300/5) × (H3/D)" : "qd ＝　 N × 　(( H3 × 200 )/5D　 +　 100)");
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->y, t.firstRule);
    EXPECT_EQ(c.find("杭先端面積 ： A ＝ π×D×D/4 ＝　        (㎡) ")->y, t.area);
    // The last table row and the totals stand just above the section.
    EXPECT_EQ(Left(c, 125, t.heading - 40), std::to_string(t.Ti));
    EXPECT_EQ(c.find("合　　計")->y, t.heading - 20);
}

INSTANTIATE_TEST_SUITE_P(
    Layers, TipSectionPosition,
    ::testing::Values(
        // screen: T = 315 + 15 Ti, rule at T + 20 + s, area at T + 65 + s
        TipSectionCase{1, 0, 1, Medium::Screen, 330, 0, 350, 395},
        TipSectionCase{1, 0, 10, Medium::Screen, 465, 0, 485, 530},
        TipSectionCase{4, 1, 1, Medium::Screen, 330, 350, 365, 410},
        TipSectionCase{5, 1, 10, Medium::Screen, 465, 485, 500, 545},
        // paper: T' = 520 + 16 Ti; steel rule at T' + 20 + s, others at T' + 40 + s, area at T' + 85 + s
        TipSectionCase{1, 0, 1, Medium::Paper, 536, 0, 556, 621},
        TipSectionCase{4, 1, 10, Medium::Paper, 680, 700, 715, 780},
        TipSectionCase{2, 0, 10, Medium::Paper, 680, 0, 720, 765},
        TipSectionCase{5, 1, 1, Medium::Paper, 536, 556, 591, 636}),
    [](const ::testing::TestParamInfo<TipSectionCase>& info) {
        const TipSectionCase& c = info.param;
        return "KUI" + std::to_string(c.KUI) + "Sen" + std::to_string(static_cast<int>(c.Sen)) + "Ti" +
               std::to_string(c.Ti) + (c.medium == Medium::Screen ? "Screen" : "Paper");
    });

TEST(BearingCapacityPageTest, NotesMoveBelowALongTipSection) {
    // Ten layers: T = 465 and the seismic Ra line at T + 195 = 660, past the
    // notes' place at 630; seven layers end at 615 and leave them there.
    BearingPage f;
    f.record.KUI = 3;
    for (int ti : {7, 10}) {
        f.record.Ti = ti;
        for (int i = 1; i <= ti; ++i) SetLayer(f.record, i, i - 1, i, 3, 10.0);
        const auto c = f.screen();
        const double lastRa = 315 + 15 * ti + 195;
        EXPECT_EQ(c.find("(地震時) Ra' ＝  1/2  ×    　    　＝ 　　  　　　(KN/本) ")->y, lastRa);
        const double notes = ti == 7 ? 630 : lastRa + 30;
        EXPECT_EQ(c.find("❋印刷する場合は左上のファイル(F)・印刷(P)を順にクリックして下さい")->y, notes);
        EXPECT_EQ(c.find("❋右上の☒をクッリクして次に進んで下さい")->y, notes + 20);
    }
}

TEST(BearingCapacityPageTest, MidBorePhcFinalBlowUsesThePhcRule) {
    // D = 500 mm, H3 = 1.5 m, N = 30: qd = (1.5 × 200 / 2.5 + 100) × 30 = 6600.
    BearingPage f;
    f.record.KUI = 5;
    f.record.Kui = 2;
    f.record.Sen = 1;
    f.record.Kei = 500;
    f.record.H3 = 1.5;
    f.record.N1 = 30;
    const auto c = f.screen();
    EXPECT_EQ(Left(c, 100, 25), "〇　中堀 PHC 杭　");
    EXPECT_EQ(Left(c, 250, 25), "：　Ｂ種");
    EXPECT_FALSE(c.contains("厚t ＝        (mm)"));
    EXPECT_EQ(Left(c, 140, 240), "周面摩擦力度(Maf)　粘性土：1/2C又は5N(≦100) 砂質土：N(≦50)");
    // T = 345, treatment at T + 20, rule lines from R = T + 35.
    EXPECT_EQ(Left(c, 120, 365), " 先端処理方法 ： 最終打撃方式");
    EXPECT_EQ(Left(c, 120, 380), "qd ＝　 N × 　(( H3 × 200 )/5D　 +　 100)");
    EXPECT_EQ(Right(c, 174, 395), "30");
    EXPECT_EQ(Right(c, 230, 395), "1.50");
    EXPECT_EQ(Right(c, 300, 395), "2.5");
    EXPECT_EQ(Right(c, 400, 395), "6,600");
    EXPECT_EQ(Right(c, 204, 500), "6,600");
}

TEST(BearingCapacityPageTest, CementMilkTips) {
    BearingPage f;
    f.record.KUI = 4;
    f.record.Sen = 3;
    f.record.N1 = 50;

    // Sand, 150 × 50 = 7500: the cap line. T = 345, R = T + 35.
    auto c = f.screen();
    EXPECT_EQ(Left(c, 120, 365), " 先端処理方法 ： セメントミルク噴出攪拌方式");
    EXPECT_EQ(Left(c, 125, 380), "杭先端土質　砂質層");
    EXPECT_EQ(Right(c, 300, 395), "50");
    EXPECT_EQ(Right(c, 360, 395), "7,500");
    EXPECT_EQ(Left(c, 150, 410), "∴　qd ＝　7500 (KN/㎡)");
    f.record.N1 = 40;  // 6000, below the cap
    c = f.screen();
    EXPECT_EQ(Left(c, 150, 410), "∴　qd ＝　        (KN/㎡)");
    EXPECT_EQ(Right(c, 240, 410), "6,000");

    // Gravel: 200 × 40 = 8000.
    f.record.SI[2] = 4;
    c = f.screen();
    EXPECT_EQ(Left(c, 125, 380), "杭先端土質　砂礫層");
    EXPECT_EQ(Right(c, 360, 395), "8,000");
    EXPECT_EQ(Right(c, 240, 410), "8,000");

    // Clay: no end-bearing rule, the page says so and Ru is friction only.
    f.record.SI[2] = 2;
    f.record.Qd = 9999;  // from an earlier drawing: must not be used
    c = f.screen();
    EXPECT_EQ(Left(c, 125, 380), "杭先端土質　粘性土層");
    EXPECT_EQ(Left(c, 150, 395), "∴　qd ＝　0 (KN/㎡)");
    EXPECT_EQ(Right(c, 204, 500), "0");
    // Mid-bore friction of the two clay layers: 5 × 4 = 20 and 5 × 20 = 100
    // (at its limit), so Σli·fi = 200 + 1000 and Ru = 1200 × 1.885 ≈ 2262.
    EXPECT_EQ(Right(c, 352, 500), "1,200");
    EXPECT_EQ(Right(c, 410, 500), "2,262");
}

TEST(BearingCapacityPageTest, LayerWithoutSoilCodeShowsNoFriction) {
    BearingPage f;
    f.record.SI[2] = 0;
    const auto c = f.screen();
    EXPECT_EQ(Left(c, 310, 305), "不　　明");
    EXPECT_EQ(Right(c, 485, 305), "0");
    EXPECT_EQ(Right(c, 560, 305), "0");
    EXPECT_EQ(Right(c, 560, 325), "400");
}

TEST(BearingCapacityPageTest, RepaintingAndPrintingGiveTheSameDrawing) {
    BearingPage f;
    f.record.W1 = 1;
    VrinForm9 page(f.record, f.services);
    RecordingCanvas first(Medium::Screen), second(Medium::Screen);
    page.Sakuzu(first);
    page.Sakuzu(second);
    EXPECT_EQ(Dump(first), Dump(second));
    EXPECT_EQ(f.record.lf1, 800);
    EXPECT_EQ(f.record.SO1, 20);
    EXPECT_EQ(f.record.Ws, 180);

    page.Print();
    page.Print();
    ASSERT_EQ(f.printer.sheets.size(), 2u);
    EXPECT_EQ(Dump(f.printer.sheets[0]), Dump(f.printer.sheets[1]));
    EXPECT_EQ(f.record.lf1, 800);
    second.clear();
    page.Sakuzu(second);
    EXPECT_EQ(Dump(first), Dump(second));
}

TEST(BearingCapacityPageTest, NoNonFiniteNumberIsEverWritten) {
    // A zero diameter divides by zero in qd and H3/D.
    BearingPage f;
    f.record.Kei = 0;
    for (const auto& c : {f.screen(), f.paper()}) EXPECT_EQ(testing::BrokenValues(c), std::vector<std::string>{});
}

// After the last re-show of the diameter window the sequence goes on
// without a diameter: one line says so, on screen and on paper.
TEST(BearingCapacityPageTest, WithoutADiameterOneLineSaysSo) {
    BearingPage f;
    f.record.Kei = 0;
    const auto screen = f.screen();
    const auto paper = f.paper();
    EXPECT_EQ(Left(screen, 100, 25), "※杭径Dが入力されていないため、この頁の値は計算できません。");
    EXPECT_EQ(Left(paper, 100, 90), "※杭径Dが入力されていないため、この頁の値は計算できません。");
    for (const auto& c : {screen, paper}) {
        EXPECT_FALSE(c.contains("1. 杭軸方向許容押し支持力"));
        EXPECT_EQ(testing::BrokenValues(c), std::vector<std::string>{});
    }
    EXPECT_EQ(f.record.Ru, 0);
    EXPECT_EQ(f.record.Ra1, 0);
}

TEST(BearingCapacityPageTest, WarnsWhenTheLayersDoNotEndAtTheTip) {
    struct Case {
        double H1, H2;
        const char* line;  // nullptr: no warning
    };
    for (const Case& k : {Case{20, 0, nullptr}, Case{20, 0.5, nullptr},
                          Case{22.5, 0, "※土層の下端の深度 20 m は杭先端の深度 22.5 m（H1－H2）より浅い。"},
                          Case{18, 0.5, "※土層の下端の深度 20 m は杭先端の深度 17.5 m（H1－H2）より 1 m 以上深い。"}}) {
        SCOPED_TRACE(k.H1);
        BearingPage f;
        f.record.H1 = k.H1, f.record.H2 = k.H2;
        const auto screen = f.screen();
        const auto paper = f.paper();
        EXPECT_EQ(Left(screen, 140, 225), k.line ? k.line : "<nothing>");
        EXPECT_EQ(Left(paper, 140, 395), k.line ? k.line : "<nothing>");
        EXPECT_EQ(Right(screen, 560, 325), "800");  // Σli·fi over the layers as given
    }
}

}  // namespace
}  // namespace pilestab
