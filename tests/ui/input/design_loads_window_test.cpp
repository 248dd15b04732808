/*
 * Checks the window where the three loads of a case are entered digit by digit in 23 lists: 1 to 8
 * for the vertical force, 9 to 15 for the horizontal force, 16 to 23 for the moment, highest place
 * first. A pick shows a message naming its place and stores the assembled load, in V1, Ho1 and M1
 * when HAN1 is 0 and in V2, Ho2 and M2 when it is 1, and in V0, Ho0 and M0 as well. Opening goes
 * the other way and splits the stored loads into digits, so a test sets the record before it opens
 * the window.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <cmath>
#include <string>
#include <utility>

#include "fakes.h"
#include "ui/input/design_loads_window.h"

namespace pilestab {
namespace {

using testing::WindowFixture;

struct DesignLoadsWindow : WindowFixture {
    std::unique_ptr<VrinForm4> open() { return std::make_unique<VrinForm4>(record, services); }
};

// Gives null when the window has no list of that number; the layout test asserts on this for all
// 23 before the others rely on it.
QComboBox* Combo(VrinForm4& w, int number) {
    return w.findChild<QComboBox*>(QString("combo%1").arg(number));
}

using testing::PaintedAt;

// The message of a digit's place, from the texts of the eighth place.
std::string Place(const std::string& text, char highest, int place) {
    // The highest digit must occur in the text, as its first match is the one replaced: '8' with
    // place 3 turns 8桁目 into 3桁目. The search goes by bytes, which is sound in UTF-8 because an
    // ASCII digit is never part of a longer character.
    const auto at = text.find(highest);
    return text.substr(0, at) + std::to_string(place) + text.substr(at + 1);
}

TEST(DesignLoadsWindowTest, DigitListsStandInThreeGroupsPerLoad) {
    DesignLoadsWindow f;
    auto w = f.open();
    EXPECT_EQ(w->windowTitle().toStdString(), "構造計算　－　6");
    EXPECT_EQ(w->clientArea()->size(), QSize(990, 771));  // the drawing area: outer 1000 x 800 less a fixed frame of 5 a side and the caption of 19
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    // Lists are 30 wide, so a step of 30 puts them edge to edge. A step of 40 leaves 10 for a
    // thousands comma, after lists 2, 5, 9, 12, 17 and 20, and a step of 90 starts the next load.
    const int x[] = {50, 80, 120, 150, 180, 220, 250, 280, 370, 410, 440, 470, 510, 540, 570,
                     660, 690, 730, 760, 790, 830, 860, 890};
    for (int number = 1; number <= 23; ++number) {
        SCOPED_TRACE(number);
        auto* combo = Combo(*w, number);
        ASSERT_TRUE(combo);
        EXPECT_EQ(combo->geometry(), QRect(x[number - 1], 150, 30, 25));
        ASSERT_EQ(combo->count(), 10);
        // The second list of each load has "0," as its zero item; its items 1 to 9 are bare digits
        // like those of the other lists.
        const bool comma = number == 2 || number == 10 || number == 18;
        EXPECT_EQ(combo->itemText(0).toStdString(), comma ? "0," : "0");
        for (int d = 1; d <= 9; ++d) EXPECT_EQ(combo->itemText(d).toStdString(), std::to_string(d));
        EXPECT_EQ(combo->currentIndex(), 0);
    }
    EXPECT_TRUE(f.messages.shown.empty());
}

TEST(DesignLoadsWindowTest, DigitEntryAssemblesTheLoadsOfTheCase) {
    struct Case {
        const char* what;
        int HAN1;
        std::vector<std::pair<int, int>> picks;  // list number, digit
        std::vector<std::string> messages;
        double V, Ho, M;
    };
    std::vector<std::pair<int, int>> nines;
    std::vector<std::string> nineMessages;
    for (int number = 1; number <= 23; ++number) {
        nines.push_back({number, 9});
        // The place counts down to 1 within each load: list 3 is place 9 - 3 = 6, list 12 is place
        // 16 - 12 = 4 and list 20 is place 24 - 20 = 4.
        nineMessages.push_back(number <= 8    ? Place("設計外力Ｖ8桁目", '8', 9 - number)
                               : number <= 15 ? Place("設計外力h7桁目", '7', 16 - number)
                                              : "設計外力Ｍ" + std::to_string(24 - number) + "桁目");
    }
    // List 5 is the thousands and list 6 the hundreds of the vertical force, so 2 and 5 give 2500.
    // Lists 9 and 12 are the millions and thousands of the horizontal force, so 1 and 3 give
    // 1003000. In the last row the 4 in list 1 is set back to 0, which removes its 40000000 and
    // leaves the moment of 70000000 alone.
    const Case cases[] = {
        {"normal 2500", 0, {{5, 2}, {6, 5}}, {"設計外力Ｖ4桁目", "設計外力Ｖ3桁目"}, 2500, 0, 0},
        {"seismic horizontal", 1, {{9, 1}, {12, 3}}, {"設計外力h7桁目", Place("設計外力h7桁目", '7', 4)}, 0, 1003000, 0},
        {"all nines, normal", 0, nines, nineMessages, 99999999, 9999999, 99999999},
        {"all nines, seismic", 1, nines, nineMessages, 99999999, 9999999, 99999999},
        {"a digit taken back", 0, {{1, 4}, {16, 7}, {1, 0}}, {"設計外力Ｖ8桁目", "設計外力Ｍ8桁目", "設計外力Ｖ8桁目"}, 0, 0, 70000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DesignLoadsWindow f;
        f.record.HAN1 = c.HAN1;
        // The other case's loads are never written.
        double& otherV = c.HAN1 == 0 ? f.record.V2 : f.record.V1;
        double& otherHo = c.HAN1 == 0 ? f.record.Ho2 : f.record.Ho1;
        double& otherM = c.HAN1 == 0 ? f.record.M2 : f.record.M1;
        // Three different values, so that a load written to the wrong field of the other case
        // shows as well.
        otherV = 111, otherHo = 222, otherM = 333;
        auto w = f.open();
        for (auto [number, digit] : c.picks) Combo(*w, number)->setCurrentIndex(digit);
        EXPECT_EQ(f.messages.texts(), c.messages);
        const DesignRecord& r = f.record;
        EXPECT_EQ(c.HAN1 == 0 ? r.V1 : r.V2, c.V);
        EXPECT_EQ(c.HAN1 == 0 ? r.Ho1 : r.Ho2, c.Ho);
        EXPECT_EQ(c.HAN1 == 0 ? r.M1 : r.M2, c.M);
        // V0, Ho0 and M0 follow the case being entered, whichever it is.
        EXPECT_EQ(r.V0, c.V);
        EXPECT_EQ(r.Ho0, c.Ho);
        EXPECT_EQ(r.M0, c.M);
        EXPECT_EQ(otherV, 111);
        EXPECT_EQ(otherHo, 222);
        EXPECT_EQ(otherM, 333);
    }
}

// The first window is destroyed at the end of the inner block, so what the second one shows can
// come only from the record. The index in v, h and m is the power of ten: v[6] = 3 is 3000000,
// h[2] = 8 is 800 and m[0] = 6 is 6.
TEST(DesignLoadsWindowTest, ReShowRestoresTheDigitsOfThePreviousShowing) {
    DesignLoadsWindow f;
    {
        auto w = f.open();
        Combo(*w, 2)->setCurrentIndex(3);   // v[6]
        Combo(*w, 13)->setCurrentIndex(8);  // h[2]
        Combo(*w, 23)->setCurrentIndex(6);  // m[0]
    }
    EXPECT_EQ(f.record.V1, 3000000);
    EXPECT_EQ(f.record.Ho1, 800);
    EXPECT_EQ(f.record.M1, 6);
    f.record.Mo = 1;
    auto again = f.open();
    EXPECT_EQ(Combo(*again, 2)->currentIndex(), 3);
    EXPECT_EQ(Combo(*again, 13)->currentIndex(), 8);
    EXPECT_EQ(Combo(*again, 23)->currentIndex(), 6);
    EXPECT_EQ(Combo(*again, 1)->currentIndex(), 0);
    EXPECT_EQ(f.record.v[6], 3);
    // These are the messages of the three picks; filling the lists on opening again adds none.
    EXPECT_TRUE(f.messages.shown.size() == 3);
}

// The lists of every showing show the loads stored for the case, whatever
// the shared digit store holds (the coordinate window uses it too), so
// changing one load keeps the other two.
TEST(DesignLoadsWindowTest, EveryShowingOpensOnTheStoredLoadsOfItsCase) {
    struct Case {
        const char* what;
        int HAN1, Mo;
        double V, Ho, M;
        std::vector<int> digits;  // lists 1 to 23 as shown
    };
    const Case cases[] = {
        {"normal, correction cycle", 0, 0, 2500, 40, 100,
         {0, 0, 0, 0, 2, 5, 0, 0, /**/ 0, 0, 0, 0, 0, 4, 0, /**/ 0, 0, 0, 0, 0, 1, 0, 0}},
        {"seismic, re-show", 1, 1, 12345678, 1234567, 87654321,
         {1, 2, 3, 4, 5, 6, 7, 8, /**/ 1, 2, 3, 4, 5, 6, 7, /**/ 8, 7, 6, 5, 4, 3, 2, 1}},
        {"nothing stored yet", 0, 0, 0, 0, 0, std::vector<int>(23, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DesignLoadsWindow f;
        DesignRecord& r = f.record;
        r.n5 = 2;
        r.HAN1 = c.HAN1;
        r.Mo = c.Mo;
        (c.HAN1 == 0 ? r.V1 : r.V2) = c.V;
        (c.HAN1 == 0 ? r.Ho1 : r.Ho2) = c.Ho;
        (c.HAN1 == 0 ? r.M1 : r.M2) = c.M;
        // With nines everywhere, a list filled from the old digit store instead of the stored load
        // would show 9.
        for (int i = 0; i < 8; ++i) r.v[i] = r.h[i] = r.m[i] = 9;  // left by other showings
        auto w = f.open();
        std::vector<int> shown;
        for (int number = 1; number <= 23; ++number) shown.push_back(Combo(*w, number)->currentIndex());
        EXPECT_EQ(shown, c.digits);
        EXPECT_TRUE(f.messages.shown.empty());

        Combo(*w, 21)->setCurrentIndex(2);  // only the hundreds of the moment change
        // Takes the old hundreds out and puts 200 in. For 87654321, floor(M / 100) is 876543 and
        // its last digit 3, so 300 goes and 200 comes, which gives 87654221.
        const double moment = c.M - std::fmod(std::floor(c.M / 100), 10) * 100 + 200;
        EXPECT_EQ(c.HAN1 == 0 ? r.M1 : r.M2, moment);
        EXPECT_EQ(c.HAN1 == 0 ? r.V1 : r.V2, c.V);
        EXPECT_EQ(c.HAN1 == 0 ? r.Ho1 : r.Ho2, c.Ho);
    }
}

TEST(DesignLoadsWindowTest, ALoadTheDigitsCannotShowIsAskedForAgain) {
    struct Case {
        double load;
        double kept;
    };
    // Eight lists show whole numbers from 0 to 99999999. A negative load, a fraction, a ninth
    // digit and NaN do not fit and are set to 0 on opening, while the largest number that fits is
    // kept.
    const Case cases[] = {{-500, 0}, {12.5, 0}, {100000000, 0}, {99999999, 99999999}, {std::nan(""), 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.load);
        DesignLoadsWindow f;
        f.record.V1 = c.load;
        f.record.M1 = c.load;
        auto w = f.open();
        EXPECT_EQ(f.record.V1, c.kept);
        EXPECT_EQ(f.record.M1, c.kept);
        EXPECT_EQ(PaintedAt(*w, 120, 110), c.kept == 0 ? "◎ 鉛 直 力 Vo(KN)" : " 鉛 直 力 Vo(KN)");
        const int digit = c.kept == 0 ? 0 : 9;
        // The first and last lists of the vertical force and of the moment.
        for (int number : {1, 8, 16, 23}) EXPECT_EQ(Combo(*w, number)->currentIndex(), digit) << number;
    }
}

TEST(DesignLoadsWindowTest, PaintedLabelsOfBothPassesAndCycles) {
    struct Case {
        int HAN1, n5;
        double V1, V2, Ho2, M2;
        std::string heading, caseName, vertical, horizontal, moment, at540, at580, at600;
    };
    // The third row has a normal vertical force stored, yet all three labels are marked, because
    // the seismic case goes by its own loads, which are still 0. The blanks count in the
    // comparison: without its mark the vertical label keeps a leading blank in the normal case and
    // has none in the seismic one.
    const Case cases[] = {
        {0, 1, 0, 0, 0, 0, "設計条件の入力 - 4", "常   時", "◎ 鉛 直 力 Vo(KN)", "水平力 Ho(KN)", "モーメントMo(KN・m)", "", "❋ ◎印の所は必ず選択してください。", "❋ 常時においては、通常、鉛直荷重だけの作用荷重ですですが、土圧,水圧荷重等があれば鉛直力以外に\n    水平力・モーメート等の作用荷重もあります。"},
        {0, 2, 2500, 0, 0, 0, "設計条件の入力 - 4", "常   時", " 鉛 直 力 Vo(KN)", "水平力 Ho(KN)", "モーメントMo(KN・m)", "", "❋ 数値等の変更のみ再選択入力してください(なければそのまま）。", ""},
        {1, 1, 2500, 0, 0, 0, "設計条件の入力 - 5", "地 震 時", "◎ 鉛 直 力 Vo(KN)", "◎ 水平力 Ho(KN)", "◎ モーメントMo(KN・m)", "", "❋ ◎印の所は必ず選択してください。", ""},
        {1, 3, 0, 3000, 40, 50, "設計条件の入力 - 5", "地 震 時", "鉛 直 力 Vo(KN)", "水平力 Ho(KN)", "モーメントMo(KN・m)", "", "❋ 数値等の変更のみ再選択入力してください(なければそのまま）。", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "HAN1 " << c.HAN1 << " n5 " << c.n5);
        DesignLoadsWindow f;
        f.record.HAN1 = c.HAN1;
        f.record.n5 = c.n5;
        f.record.V1 = c.V1;
        f.record.V2 = c.V2;
        f.record.Ho2 = c.Ho2;
        f.record.M2 = c.M2;
        auto w = f.open();
        EXPECT_EQ(PaintedAt(*w, 400, 20), c.heading);
        // The name of the case starts at x 460 for normal and 440 for seismic loads.
        EXPECT_EQ(PaintedAt(*w, c.HAN1 == 0 ? 460 : 440, 50), c.caseName);
        EXPECT_EQ(PaintedAt(*w, 120, 110), c.vertical);
        EXPECT_EQ(PaintedAt(*w, 420, 110), c.horizontal);
        EXPECT_EQ(PaintedAt(*w, 720, 110), c.moment);
        EXPECT_EQ(PaintedAt(*w, 100, 540), c.at540);
        EXPECT_EQ(PaintedAt(*w, 120, 560), "");
        EXPECT_EQ(PaintedAt(*w, 100, 580), c.at580);
        EXPECT_EQ(PaintedAt(*w, 100, 600), c.at600);
        EXPECT_EQ(PaintedAt(*w, 100, 640), "❋ 右上の☒をクッリクして次に進んで下さい。");
        // The thousands commas stand between the lists, none covered by one.
        int commas = 0;
        EXPECT_EQ(testing::ListsOverMarks(*w, "，", commas), std::vector<std::string>{});
        // Without this count, the check for covered commas would also pass if no comma had been
        // painted at all.
        EXPECT_EQ(commas, 6);
        // The family is asked for with its trailing blank.
        RecordingCanvas canvas;
        w->Form_Paint(canvas);
        for (const auto& op : canvas.texts()) {
            EXPECT_EQ(op.font.family, "MS UI mintyo ") << op.text;
            EXPECT_EQ(op.font.size, 4) << op.text;
        }
    }
}

}  // namespace
}  // namespace pilestab
