/*
 * Draws the page that lists the design conditions and checks which texts appear, and where, for
 * different pile types. The fixture supplies dimensions and loads; each test adds the pile type in
 * KUI and, where needed, the grade or tip codes that go with it. The type decides whether the
 * embedment line is drawn, and that line moves the rows beneath it. Screen and paper differ in
 * columns, number formats and notes, so some tests draw both.
 */
#include <gtest/gtest.h>

#include "fakes.h"
#include "ui/report/design_conditions_page.h"

namespace pilestab {
namespace {


struct DesignConditionsPage : testing::PageFixture<VrinForm8> {
    // KUI is left to each test. n5 = 1 stands for the first cycle, in which the note about
    // correcting data is drawn.
    DesignConditionsPage() {
        record.n5 = 1;
        record.Kei = 600;
        record.t5 = 12;
        record.H1 = 20;
        record.H2 = 0.5;
        record.H3 = 2.9;
        record.N1 = 30;
        record.V1 = 1234;
        record.Ho1 = 120;
        record.M1 = 300;
        record.V2 = 1000;
        record.Ho2 = 250;
        record.M2 = 600;
    }
};

// Without the embedment line, the own-weight row stands at 180 and the N-value row at 220. The tip
// code in Sen counts only for mid-bore piles.
TEST(DesignConditionsPageTest, CastInPlacePileHasNoMaterialTextsAndNoEmbedmentLine) {
    DesignConditionsPage f;
    f.record.KUI = 3;
    f.record.Sen = 1;  // left from an earlier mid-bore cycle: must not matter
    const auto c = f.screen();
    EXPECT_EQ(c.at(200, 100)->text, "場所打ち杭　");
    EXPECT_FALSE(c.contains("SKK 400"));
    EXPECT_FALSE(c.contains("：杭先端最終打撃方式"));
    EXPECT_FALSE(c.contains("根入れ換算長　H3　＝　　　  　(ｍ)"));
    EXPECT_FALSE(c.contains(" 厚さ ｔ＝　  　   (mm)"));
    EXPECT_EQ(c.at(60, 220)->text, "杭 先 端 Ｎ 値　N ＝　    　　　(回)");
    EXPECT_EQ(c.at(60, 180)->text, "杭の自重を考慮しない。");
    EXPECT_EQ(c.at(220, 220)->text, "30");
}

// The embedment line takes the row at 180, so own weight moves to 200 and the N-value to 240,
// under its design N-value label. W1 = 1 switches the own-weight sentence to "considered".
TEST(DesignConditionsPageTest, DrivenPhcTypeBShiftsEverythingBelowTheEmbedmentLine) {
    DesignConditionsPage f;
    f.record.KUI = 2;
    f.record.Kui = 2;
    f.record.W1 = 1;
    const auto c = f.screen();
    EXPECT_EQ(c.at(200, 100)->text, "打込みPHC杭　");
    EXPECT_EQ(c.at(300, 100)->text, ":Ｂ種");
    EXPECT_EQ(c.at(60, 180)->text, "根入れ換算長　H3　＝　　　  　(ｍ)");
    EXPECT_EQ(c.at(250, 180, DrawOp::Kind::TextRight)->text, "2.9");
    EXPECT_EQ(c.at(60, 200)->text, "杭の自重を考慮する。");
    EXPECT_EQ(c.at(60, 240)->text, "杭先端設計Ｎ値　N ＝　　　　　　(回)");
    EXPECT_EQ(c.at(100, 320)->text, "鉛直力   　V1 ＝　　　　　　　　     (KN)");
    EXPECT_EQ(c.at(600, 360, DrawOp::Kind::TextRight)->text, "600.0");
    EXPECT_EQ(c.at(100, 580)->text, "❋若しデーターの訂正をしたいときも最後まで進んで下さい。");
}

// The tip text has no fixed x: it starts where the measured grade text ends, and paper adds
// parentheses to the grade. It may not start before that end, apart from 0.01 for rounding, and
// must start less than 1 unit after it. Concrete placed at the tip also means no embedment line.
TEST(DesignConditionsPageTest, MidBoreSteelPipeTipTreatmentFollowsTheGradeWithoutOverlap) {
    DesignConditionsPage f;
    f.record.KUI = 4;
    f.record.SKK = 1;
    f.record.Sen = 2;
    for (Medium medium : {Medium::Screen, Medium::Paper}) {
        const auto c = medium == Medium::Screen ? f.screen() : f.paper();
        const auto grade = c.find(medium == Medium::Screen ? "SKK 490" : "(SKK 490)");
        const auto tip = c.find("：杭先端ｺﾝｸﾘｰﾄ打設方式");
        ASSERT_TRUE(grade && tip);
        EXPECT_EQ(grade->y, 100);
        EXPECT_EQ(tip->y, 100);
        EXPECT_GE(tip->x, grade->x + c.textWidth(grade->font, grade->text) - 0.01);
        EXPECT_LT(tip->x, grade->x + c.textWidth(grade->font, grade->text) + 1);
        EXPECT_FALSE(c.contains("根入れ換算長　H3　＝　　　  　(ｍ)"));
    }
}

// With Sen = 1 a mid-bore pile gets the embedment line and the design N-value row at 240, as a
// driven pile does.
TEST(DesignConditionsPageTest, MidBoreFinalBlowUsesTheDesignNValue) {
    DesignConditionsPage f;
    f.record.KUI = 5;
    f.record.Kui = 1;
    f.record.Sen = 1;
    const auto c = f.screen();
    EXPECT_EQ(c.at(300, 100)->text, ":Ａ種");
    EXPECT_EQ(c.at(360, 100)->text, "：杭先端最終打撃方式");
    EXPECT_TRUE(c.contains("根入れ換算長　H3　＝　　　  　(ｍ)"));
    EXPECT_EQ(c.at(60, 240)->text, "杭先端設計Ｎ値　N ＝　　　　　　(回)");
}

// Only the loads lose their decimal on paper: 1234 is drawn as 1,234.0 on screen and 1,234 on the
// sheet, while the diameter stays 600.0 on both.
TEST(DesignConditionsPageTest, LoadsAreWithOneDecimalOnScreenAndWholeOnPaper) {
    DesignConditionsPage f;
    f.record.KUI = 1;
    const auto screen = f.screen();
    EXPECT_EQ(screen.at(300, 320, DrawOp::Kind::TextRight)->text, "1,234.0");
    EXPECT_EQ(screen.at(250, 120, DrawOp::Kind::TextRight)->text, "600.0");
    EXPECT_EQ(screen.at(370, 120)->text, "12.0");
    EXPECT_EQ(screen.at(700, 10)->text, "(  1  )");

    const auto paper = f.paper();
    EXPECT_EQ(paper.at(340, 320, DrawOp::Kind::TextRight)->text, "1,234");
    EXPECT_EQ(paper.at(640, 320, DrawOp::Kind::TextRight)->text, "1,000");
    EXPECT_EQ(paper.at(300, 120, DrawOp::Kind::TextRight)->text, "600.0");
    EXPECT_EQ(paper.at(415, 120)->text, "12.0");
    EXPECT_EQ(paper.at(700, 40)->text, "( 1 )");
    EXPECT_EQ(paper.at(320, 50)->text, "設  計  条  件 ー　1");
    EXPECT_EQ(paper.at(240, 100)->text, "打込み鋼管杭　");
    EXPECT_EQ(paper.at(380, 100)->text, "(SKK 400)");
    EXPECT_EQ(paper.at(280, 240)->text, "30");
    EXPECT_FALSE(paper.contains("❋右上の☒をクッリクして次に進んで下さい"));
    EXPECT_FALSE(paper.contains("❋若しデーターの訂正をしたいときも最後まで進んで下さい。"));
}

// Calculate clears W, and painting or printing must leave it alone, since a repaint can come at
// any time after W has been set again.
TEST(DesignConditionsPageTest, ShowingClearsTheOwnWeightOnceAndPrintingDoesNot) {
    DesignConditionsPage f;
    f.record.KUI = 1;
    f.record.W = 55.5;
    VrinForm8 page(f.record, f.services);
    page.Calculate();
    EXPECT_EQ(f.record.W, 0);
    // Set again after the clearing, so that a second clearing by either drawing would show.
    f.record.W = 55.5;
    RecordingCanvas screen(Medium::Screen), paper(Medium::Paper);
    page.Form_Paint(screen);
    page.PrintAPage(paper);
    EXPECT_EQ(f.record.W, 55.5);
}

// From the second cycle on the note is left out, and the two remaining notes stand at 600 and 620.
TEST(DesignConditionsPageTest, LaterCyclesDropTheCorrectionNote) {
    DesignConditionsPage f;
    f.record.KUI = 1;
    f.record.n5 = 2;
    const auto c = f.screen();
    EXPECT_FALSE(c.contains("❋若しデーターの訂正をしたいときも最後まで進んで下さい。"));
    EXPECT_EQ(c.at(100, 600)->text, "❋印刷する場合は左上のファイル(F)・印刷(P)を順にクリックして下さい");
    EXPECT_EQ(c.at(100, 620)->text, "❋右上の☒をクッリクして次に進んで下さい");
}

}  // namespace
}  // namespace pilestab
