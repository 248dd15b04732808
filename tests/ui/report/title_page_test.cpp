#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fakes.h"
#include "ui/report/title_page.h"

namespace pilestab {
namespace {

using testing::Left;

using TitlePage = testing::PageFixture<VrinForm2>;

struct Place {
    double x, y;
};

struct Sheet {
    Medium medium;
    std::vector<Place> head;   // title, units, version
    std::vector<Place> notes;  // the fourteen notes with the five methods under note 4
};

// The places of every line, as the page is laid out: each note follows the
// last by 20, 35 or 50 for the one, two or three lines the last took on that
// medium, so where a note breaks differently on paper the next one moves.
const Sheet kSheets[] = {
    {Medium::Screen,
     {{160, 0}, {270, 30}, {320, 50}},
     {{50, 110}, {50, 130}, {50, 165}, {50, 200}, {80, 220}, {80, 240}, {80, 260}, {80, 280}, {80, 300},
      {50, 320}, {50, 355}, {50, 375}, {50, 410}, {50, 460}, {50, 495}, {50, 515}, {50, 535}, {50, 555},
      {50, 575}}},
    {Medium::Paper,
     {{160, 50}, {270, 80}, {320, 110}},
     {{70, 200}, {70, 220}, {70, 255}, {70, 290}, {100, 310}, {100, 330}, {100, 350}, {100, 370},
      {100, 390}, {70, 410}, {70, 445}, {70, 465}, {70, 500}, {70, 550}, {70, 600}, {70, 620}, {70, 640},
      {70, 660}, {70, 695}}},
};

TEST(TitlePageTest, EveryLineStandsAtItsPlaceInItsFontOnBothMedia) {
    for (const Sheet& sheet : kSheets) {
        SCOPED_TRACE(sheet.medium == Medium::Screen ? "screen" : "paper");
        TitlePage f;
        const RecordingCanvas c = sheet.medium == Medium::Screen ? f.screen() : f.paper();
        const std::vector<DrawOp> texts = c.texts();
        const size_t lines = sheet.head.size() + sheet.notes.size();
        ASSERT_EQ(texts.size(), lines + (sheet.medium == Medium::Screen ? 2 : 0));
        for (size_t i = 0; i < lines; ++i) {
            const Place at = i < sheet.head.size() ? sheet.head[i] : sheet.notes[i - sheet.head.size()];
            EXPECT_EQ(texts[i].x, at.x) << i << " " << texts[i].text;
            EXPECT_EQ(texts[i].y, at.y) << i << " " << texts[i].text;
            EXPECT_EQ(texts[i].font.family, "MS 明朝");
            EXPECT_EQ(texts[i].font.unit, FontSpec::Unit::Point);
            EXPECT_EQ(texts[i].font.size, i == 0 ? 16 : 10) << i;
        }
        EXPECT_EQ(texts[0].text, "  ☆　基礎杭の変位法による安定計算　☆");
        EXPECT_EQ(texts[2].text, "Ver 7-3(02-2009)");
        EXPECT_TRUE(c.lines().empty());
    }
}

TEST(TitlePageTest, PaperWordsAndBreaksSomeNotesOtherwise) {
    TitlePage f;
    const RecordingCanvas screen = f.screen(), paper = f.paper();
    EXPECT_EQ(Left(screen, 50, 200), "４．本設計計算ソフトで設計計算出来る杭打工種は次の５種類です。");
    EXPECT_EQ(Left(paper, 70, 290), "４．本設計計算ソフトで計算出来る杭打工種は次の５種類です。");
    // Note 13: one line on screen, two on paper, so note 14 comes 20 or 35 lower.
    EXPECT_EQ(Left(screen, 50, 555).find('\n'), std::string::npos);
    EXPECT_EQ(Left(paper, 70, 660),
              "13．場所打ち杭の場合は杭本体が２次製品でないので杭本体の照査は出来ません。別途配筋計算を\n  して下さい。");
    // Note 9: two lines on screen, three on paper.
    const std::string nine = Left(paper, 70, 550);
    EXPECT_EQ(std::count(nine.begin(), nine.end(), '\n'), 2);
}

TEST(TitlePageTest, InstructionLinesOnScreenOnly) {
    TitlePage f;
    const RecordingCanvas screen = f.screen(), paper = f.paper();
    EXPECT_EQ(Left(screen, 50, 615), "❋印刷する場合は左上のファイル(F)・印刷(P)を順にクリックして下さい");
    EXPECT_EQ(Left(screen, 50, 635), "❋右上の☒をクッリクして次に進んで下さい");
    EXPECT_EQ(screen.at(50, 615)->font.size, 10);
    EXPECT_FALSE(paper.contains("❋右上の☒をクッリクして次に進んで下さい"));
}

}  // namespace
}  // namespace pilestab
