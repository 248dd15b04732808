/*
 * Drives the VrinForm5 window through its combo boxes and checks it against the record behind it.
 * A test fills f.record first and then calls open(), because the lists that exist, their items and
 * their opening positions all come from the record at that moment. Picking an item writes back
 * into the same record and shows a message, so the tests read f.record, f.messages and the painted
 * labels afterwards. Opening alone may also change the record, by clearing a value that no item
 * shows, but it shows no message. Many tests open a second window on the same record to prove that
 * what was stored is found again.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <string>

#include "fakes.h"
#include "ui/input/tip_nvalue_window.h"

namespace pilestab {
namespace {

using testing::PlacedAt;
using testing::WindowFixture;

// Each test, and in the table tests each case, makes its own fixture, so the record and the
// collected messages start fresh and nothing leaks from one case to the next.
struct TipNValueWindow : WindowFixture {
    // The window works on the fixture's record itself, which is why a selection can be read from
    // f.record while the window is still open, and why a second open() starts from what the first
    // one stored.
    std::unique_ptr<VrinForm5> open() { return std::make_unique<VrinForm5>(record, services); }
};

std::string Item(QComboBox* combo, int i) { return combo->itemText(i).toStdString(); }

using testing::PaintedAt;

// The design heading and the embedment list come together: KUI 1 and 2 have them with Sen 0 and 3,
// KUI 3 lacks them even with Sen 1, and KUI 4 and 5 have them with Sen 1 but not with 2 or 3. The
// thickness list belongs to KUI 1 and 4 whatever Sen is, and the Eo and α lists depend on Z6
// alone.
TEST(TipNValueWindowTest, ListsFollowMethodTipTreatmentAndEoOption) {
    struct Case {
        int KUI;
        double Sen;
        int Z6;
        std::string heading, message;
        bool embedment, thickness;
    };
    const std::string designN = "杭先端設計Ｎ値(回)", plainN = "杭先端Ｎ値(回)";
    const Case cases[] = {
        {1, 0, 0, designN, "杭先端設計N値 (回)", true, true},  {2, 3, 1, designN, "杭先端設計N値 (回)", true, false},
        {3, 1, 0, plainN, "杭先端N値 (回)", false, false}, {4, 1, 0, designN, "杭先端設計N値 (回)", true, true},
        {4, 2, 1, plainN, "杭先端N値 (回)", false, true},  {5, 1, 0, designN, "杭先端設計N値 (回)", true, false},
        {5, 3, 0, plainN, "杭先端N値 (回)", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "KUI " << c.KUI << " Sen " << c.Sen << " Z6 " << c.Z6);
        TipNValueWindow f;
        f.record.KUI = c.KUI;
        f.record.Sen = c.Sen;
        f.record.Z6 = c.Z6;
        f.record.W6 = 8;
        auto w = f.open();
        EXPECT_EQ(w->windowTitle().toStdString(), "構造計算　－　5");
        EXPECT_EQ(w->clientArea()->size(), QSize(890, 871));  // the drawing area: outer 900 x 900 less a fixed frame of 5 a side and the caption of 19
        // Equal minimum and maximum sizes keep the user from resizing the window, so the fixed
        // coordinates checked below stay valid.
        EXPECT_EQ(w->minimumSize(), w->maximumSize());
        auto* combo1 = w->findChild<QComboBox*>("combo1");
        EXPECT_EQ(combo1->geometry(), QRect(100, 70, 130, 25));
        EXPECT_EQ(Item(combo1, 0), c.heading);
        auto* combo2 = w->findChild<QComboBox*>("combo2");
        // findChild gives null when no child has the name, so the pointer itself tells whether the
        // list was built. A failed ASSERT leaves the whole test, and the remaining cases are then
        // not run.
        ASSERT_EQ(combo2 != nullptr, c.embedment);
        if (combo2) {
            EXPECT_EQ(combo2->geometry(), QRect(365, 70, 120, 25));
        }
        auto* combo6 = w->findChild<QComboBox*>("combo6");
        ASSERT_EQ(combo6 != nullptr, c.thickness);
        if (combo6) {
            EXPECT_TRUE(PlacedAt(combo6, QRect(100, 270, 170, 25)));
        }
        auto* combo4 = w->findChild<QComboBox*>("combo4");
        auto* combo5 = w->findChild<QComboBox*>("combo5");
        ASSERT_EQ(combo4 != nullptr, c.Z6 == 1);
        ASSERT_EQ(combo5 != nullptr, c.Z6 == 1);
        if (combo4) {
            EXPECT_TRUE(PlacedAt(combo4, QRect(90, 500, 140, 25)));
        }
        if (combo5) {
            EXPECT_EQ(combo5->geometry(), QRect(275, 500, 140, 25));
        }

        // Position 11 stands for N = 10, because the heading and the prompt take positions 0 and
        // 1. The exact one-element comparison also proves that opening the window added no message
        // and that one selection reports once.
        combo1->setCurrentIndex(11);
        EXPECT_EQ(f.messages.texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(f.record.N1, 10);
    }
}

// The 52 items are the heading, the prompt and the numbers 1 to 50, so number k sits at position k
// + 1.
TEST(TipNValueWindowTest, NValueItemsLineUpAndStoreTheirNumber) {
    TipNValueWindow f;
    f.record.KUI = 3;
    auto w = f.open();
    auto* combo1 = w->findChild<QComboBox*>("combo1");
    ASSERT_EQ(combo1->count(), 52);
    EXPECT_EQ(Item(combo1, 1), "選択して下さい。");
    EXPECT_EQ(Item(combo1, 2), "　　　　　1 (回)");
    EXPECT_EQ(Item(combo1, 11), "　　　　 10 (回)");
    const std::string one = "　　　　　1 (回)", ten = "　　　　 10 (回)";
    for (int k = 1; k <= 50; ++k) {
        const std::string& pattern = k < 10 ? one : ten;
        // Takes the padding in front of the digit and puts k behind it: 37 uses the pattern of
        // ten, giving four wide blanks, one narrow blank and "37 (回)". No byte of a wide blank in
        // UTF-8 equals '1', so the cut falls between characters.
        const std::string expected = pattern.substr(0, pattern.find('1')) + std::to_string(k) + " (回)";
        EXPECT_EQ(Item(combo1, k + 1), expected);
        combo1->setCurrentIndex(k + 1);
        EXPECT_EQ(f.record.N1, k);
    }
    // Picking the prompt here stores 0, the missing value. The prompts of the α and thickness
    // lists behave differently and keep the stored value.
    combo1->setCurrentIndex(1);
    EXPECT_EQ(f.record.N1, 0);
}

// The heading item is no value; storing position - 1 there gave N1 = -1,
// which counted as given and made the end bearing negative.
TEST(TipNValueWindowTest, HeadingItemLeavesTheNValueMissing) {
    TipNValueWindow f;
    f.record.KUI = 1;
    f.record.Mo = 1;
    f.record.N1 = 30;
    auto w = f.open();
    auto* combo1 = w->findChild<QComboBox*>("combo1");
    // 30 is found again at 30 + 1, past the heading and the prompt.
    EXPECT_EQ(combo1->currentIndex(), 31);
    combo1->setCurrentIndex(0);
    EXPECT_EQ(f.messages.texts(), std::vector<std::string>{"杭先端設計N値 (回)"});
    EXPECT_EQ(f.record.N1, 0);
    // The label is read from the window that is still open, so the mark must follow the record as
    // it is now and not as it was at opening.
    EXPECT_EQ(PaintedAt(*w, 100, 50), "◎ 杭先端設計Ｎ値");
    // With N1 at 0 a new window opens on the heading at position 0, not on the prompt at position
    // 1.
    auto again = f.open();
    EXPECT_EQ(again->findChild<QComboBox*>("combo1")->currentIndex(), 0);
}

TEST(TipNValueWindowTest, NValueAndEmbedmentShowTheStoredValuesOrClearThem) {
    // The shown columns are list positions and the kept columns are the record after opening. A
    // whole N1 from 1 to 50 opens at N1 + 1 and an H3 in tenths up to 3.0 opens at ten times its
    // value, so 2.9 gives 29. Fractions between items and values beyond either end open at 0 and
    // are cleared in the record before the user touches anything.
    struct Case {
        double N1, H3;
        int shownN1, shownH3;
        double keptN1, keptH3;
    };
    const Case cases[] = {
        {50, 3.0, 51, 30, 50, 3.0},
        {1, 2.9, 2, 29, 1, 2.9},
        {-1, 0.15, 0, 0, 0, 0},  // the heading item is no N-value
        {12.5, 3.5, 0, 0, 0, 0},
        {51, -0.1, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.N1 << " " << c.H3);
        TipNValueWindow f;
        f.record.KUI = 2;
        f.record.N1 = c.N1;
        f.record.H3 = c.H3;
        auto w = f.open();
        EXPECT_EQ(w->findChild<QComboBox*>("combo1")->currentIndex(), c.shownN1);
        EXPECT_EQ(w->findChild<QComboBox*>("combo2")->currentIndex(), c.shownH3);
        EXPECT_EQ(f.record.N1, c.keptN1);
        EXPECT_DOUBLE_EQ(f.record.H3, c.keptH3);
        EXPECT_TRUE(f.messages.shown.empty());
    }
}

TEST(TipNValueWindowTest, EmbedmentItemsAndEveryTenthRoundTrips) {
    TipNValueWindow f;
    f.record.KUI = 2;
    f.record.Mo = 1;
    auto w = f.open();
    auto* combo2 = w->findChild<QComboBox*>("combo2");
    ASSERT_EQ(combo2->count(), 31);
    EXPECT_EQ(Item(combo2, 0), "  選択して下さい。");
    EXPECT_EQ(Item(combo2, 1), "     H3 ＝ 0.1 (m)");
    EXPECT_EQ(Item(combo2, 2), "     H3 ＝ 0.2 (m)");
    // The texts are compared character by character, and the blanks around the sign are not the
    // same in each item, so one format for the whole list would not pass.
    EXPECT_EQ(Item(combo2, 29), "     H3＝  2.9 (m)");
    EXPECT_EQ(Item(combo2, 30), "     H3 ＝ 3.0 (m)");
    // The stored value must equal p / 10.0 to the last bit. Most tenths have no exact binary form,
    // and adding 0.1 three times already gives something other than 0.3, so a value reached by
    // another calculation could fail here. The second window then has to find each of the thirty
    // values at its own position.
    for (int p = 1; p <= 30; ++p) {
        combo2->setCurrentIndex(p);
        EXPECT_EQ(f.record.H3, p / 10.0);
        auto again = f.open();
        EXPECT_EQ(again->findChild<QComboBox*>("combo2")->currentIndex(), p);
    }
    EXPECT_EQ(f.messages.texts().back(), "根入れ換算長 (m)");
}

TEST(TipNValueWindowTest, DeformationModulusAndAlpha) {
    TipNValueWindow f;
    f.record.KUI = 3;
    f.record.Z6 = 1;
    auto w = f.open();
    auto* combo4 = w->findChild<QComboBox*>("combo4");
    // The prompt and 110 steps of 100, so position p stands for Eo = 100 p: position 33 stores
    // 3300 and the last one 11000.
    ASSERT_EQ(combo4->count(), 111);
    EXPECT_EQ(Item(combo4, 0), " 選択してください。");
    EXPECT_EQ(Item(combo4, 1), " Eo ＝   100 (KN/㎡)");
    EXPECT_EQ(Item(combo4, 2), " Eo ＝   200 (KN/㎡)");
    EXPECT_EQ(Item(combo4, 110), " Eo ＝ 11000 (KN/㎡)");
    combo4->setCurrentIndex(33);
    // This message ends in a blank and the one of the α list does not. That blank is all that
    // tells the two apart, so trimming the texts would break these checks.
    EXPECT_EQ(f.messages.texts().back(), "地盤の変形係数Eo ");
    EXPECT_EQ(f.record.E0, 3300);

    auto* combo5 = w->findChild<QComboBox*>("combo5");
    ASSERT_EQ(combo5->count(), 3);
    EXPECT_EQ(Item(combo5, 0), " 選択してください。");
    EXPECT_EQ(Item(combo5, 1), " 常時　α ＝１");
    EXPECT_EQ(Item(combo5, 2), " 常時  α ＝ 4");
    combo5->setCurrentIndex(2);
    EXPECT_EQ(f.messages.texts().back(), "地盤の変形係数Eo");
    EXPECT_EQ(f.record.alpha, 4.0);
    // n9 records the position of the α list, while alpha holds the factor itself: position 2 is
    // 4.0 and position 1 is 1.0.
    EXPECT_EQ(f.record.n9, 2);
    combo5->setCurrentIndex(1);
    EXPECT_EQ(f.record.alpha, 1.0);
    EXPECT_EQ(f.record.n9, 1);
    combo5->setCurrentIndex(0);  // the prompt keeps the factor
    EXPECT_EQ(f.record.alpha, 1.0);
    EXPECT_EQ(f.record.n9, 1);
}

// The lists open on the items that show the stored values; a value no item
// shows is cleared, so the required mark asks for it again.
TEST(TipNValueWindowTest, EoAndAlphaListsOpenAtTheirStoredItems) {
    // The positions are found from E0 and alpha, not from n9. In the case after the 2800 N option
    // n9 is 0 and the list still opens on α = 1, and with α = 2.5 it opens on the prompt although
    // n9 is 2. Eo and α are judged apart, so one can be cleared while the other stays.
    struct Case {
        const char* what;
        double E0, alpha;
        int n9, combo4, combo5;
        std::string eoLabel, alphaLabel;
        double keptE0, keptAlpha;
    };
    const Case cases[] = {
        {"nothing entered", 0, 0, 0, 0, 0, "◎ 変 形 係 数　Eo", "◎　α　 の　値 ", 0, 0},
        {"entered values", 3300, 4.0, 2, 33, 2, "  変 形 係 数　Eo", "　　α　 の　値 ", 3300, 4.0},
        {"last item", 11000, 1.0, 1, 110, 1, "  変 形 係 数　Eo", "　　α　 の　値 ", 11000, 1.0},
        // The 2800 N option stored 1.0 for both: no item is Eo = 1, but α = 1 is one.
        {"after the 2800 N option", 1.0, 1.0, 0, 0, 1, "◎ 変 形 係 数　Eo", "　　α　 の　値 ", 0, 1.0},
        // Page (3) keeps its estimate 2800 N, which can lie past the list.
        {"estimate past the end", 37520, 4.0, 2, 0, 2, "◎ 変 形 係 数　Eo", "　　α　 の　値 ", 0, 4.0},
        {"between two items", 3350, 2.5, 2, 0, 0, "◎ 変 形 係 数　Eo", "◎　α　 の　値 ", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TipNValueWindow f;
        f.record.KUI = 3;
        f.record.Z6 = 1;
        f.record.E0 = c.E0;
        f.record.alpha = c.alpha;
        f.record.n9 = c.n9;
        auto w = f.open();
        EXPECT_EQ(w->findChild<QComboBox*>("combo4")->currentIndex(), c.combo4);
        EXPECT_EQ(w->findChild<QComboBox*>("combo5")->currentIndex(), c.combo5);
        EXPECT_EQ(PaintedAt(*w, 90, 480), c.eoLabel);
        EXPECT_EQ(PaintedAt(*w, 280, 480), c.alphaLabel);
        EXPECT_EQ(f.record.E0, c.keptE0);
        EXPECT_EQ(f.record.alpha, c.keptAlpha);
        // Where an item is shown, n9 must agree with it after opening, even if it started out
        // different: the 2800 N case goes in with 0 and comes out with 1.
        if (c.combo5 != 0) {
            EXPECT_EQ(f.record.n9, c.combo5);
        }
        EXPECT_TRUE(f.messages.shown.empty());
    }
}

TEST(TipNValueWindowTest, ThicknessListOfTheSecondDiameter) {
    TipNValueWindow f;
    f.record.KUI = 1;
    f.record.Kei = 355.6;
    f.record.W6 = 2;
    auto w = f.open();
    auto* combo6 = w->findChild<QComboBox*>("combo6");
    ASSERT_EQ(combo6->count(), 4);
    EXPECT_EQ(Item(combo6, 0), " 管厚(mm)選択してください。");
    EXPECT_EQ(Item(combo6, 1), "   t ＝   6.4");
    EXPECT_EQ(Item(combo6, 2), "   t ＝   7.9");
    EXPECT_EQ(Item(combo6, 3), "   t ＝  11.1");
    combo6->setCurrentIndex(3);
    EXPECT_EQ(f.messages.texts(), std::vector<std::string>{"鋼管の厚(mm)"});
    EXPECT_DOUBLE_EQ(f.record.t5, 11.1);
    EXPECT_EQ(f.record.n4, 3);
    combo6->setCurrentIndex(0);  // the prompt keeps the thickness
    EXPECT_DOUBLE_EQ(f.record.t5, 11.1);
    // Unlike n9, n4 does drop to 0 on the prompt while the thickness stays. n4 can therefore
    // disagree with t5, and a reopened window has to look for t5 itself.
    EXPECT_EQ(f.record.n4, 0);
}

TEST(TipNValueWindowTest, ThicknessesOfEveryDiameterRow) {
    // Indexed by W6, which counts from 1. The leading 0 only fills the unused place, so that
    // diameters[W6] is the diameter at that position.
    const double diameters[] = {0,      318.5,  355.6,  400.0,  406.4,  500.0,  508.0,  600.0,  609.6,  700.0,  711.2,
                                800.0,  812.8,  900.0,  914.4,  1000.0, 1016.0, 1100.0, 1117.6, 1200.0, 1219.2,
                                1300.0, 1320.8, 1400.0, 1422.4, 1500.0, 1524.0, 1600.0, 1625.6, 1800.0, 2000.0};
    // Both ends of a W6 range are included, and the ranges together cover 1 to 30 without a gap or
    // an overlap.
    struct Case {
        int firstW6, lastW6;
        std::vector<double> thicknesses;
    };
    const Case cases[] = {
        {1, 1, {6.9, 10.3}},
        {2, 2, {6.4, 7.9, 11.1}},
        {3, 4, {9.0, 12.0}},
        {5, 6, {9.0, 12.0, 14.0}},
        {7, 12, {9.0, 12.0, 14.0, 16.0}},
        {13, 18, {12.0, 14.0, 16.0, 19.0}},
        {19, 24, {14.0, 16.0, 19.0, 22.0}},
        {25, 28, {16.0, 19.0, 22.0, 25.0}},
        {29, 30, {19.0, 22.0, 25.0}},
    };
    for (const auto& c : cases) {
        for (int W6 = c.firstW6; W6 <= c.lastW6; ++W6) {
            TipNValueWindow f;
            f.record.KUI = 4;
            f.record.Kei = diameters[W6];
            f.record.W6 = W6;
            auto w = f.open();
            auto* combo6 = w->findChild<QComboBox*>("combo6");
            // An ASSERT, because the loop below uses the item count to index the expected
            // thicknesses and would run past their end if the list were longer.
            ASSERT_EQ(combo6->count(), static_cast<int>(c.thicknesses.size()) + 1) << W6;
            for (int p = 1; p < combo6->count(); ++p) {
                combo6->setCurrentIndex(p);
                EXPECT_EQ(f.record.t5, c.thicknesses[p - 1]) << W6;
                const std::string text = Item(combo6, p);
                // Reads the number back from the label, starting at the last narrow blank, so that
                // the text the user sees and the value stored in t5 cannot drift apart.
                EXPECT_EQ(std::stod(text.substr(text.rfind(' '))), c.thicknesses[p - 1]) << text;
            }
        }
    }
    // Row 1 again for its layout: 6.9 has one more blank in front than 10.3, which lines up the
    // decimal points.
    TipNValueWindow f;
    f.record.KUI = 1;
    f.record.Kei = 318.5;
    f.record.W6 = 1;
    auto w = f.open();
    EXPECT_EQ(Item(w->findChild<QComboBox*>("combo6"), 1), "   t ＝   6.9");
    EXPECT_EQ(Item(w->findChild<QComboBox*>("combo6"), 2), "   t ＝  10.3");
}

// The thicknesses offered are those of the stored diameter, whatever
// position the diameter list last recorded, and the list opens on the stored
// thickness; one the row does not hold is cleared and asked for again.
TEST(TipNValueWindowTest, ThicknessListOfTheStoredDiameter) {
    // items counts the prompt too. W6 and n4 often contradict Kei and t5 here, and Kei and t5 must
    // win: Kei 600.0 offers 9, 12, 14 and 16, so t5 = 16.0 opens at 4 although W6 says 6. A
    // diameter without a row, such as 450, leaves the prompt alone and clears the thickness.
    struct Case {
        const char* what;
        double W6, Kei, t5;
        int n4;
        int items, initial;
        double keptT5;
    };
    const Case cases[] = {
        {"restored", 8, 609.6, 14.0, 3, 5, 3, 14.0},
        {"prompt picked last: the kept thickness", 8, 609.6, 14.0, 0, 5, 3, 14.0},
        {"no thickness yet", 8, 609.6, 0, 3, 5, 0, 0},
        // The prompt of the diameter list was picked last: the kept diameter's row.
        {"no diameter position", 0, 355.6, 0, 0, 4, 0, 0},
        // A position of the concrete diameters' list, where 6 is 500 mm.
        {"position of another list", 6, 600.0, 16.0, 4, 5, 4, 16.0},
        {"position past the row, thickness offered", 3, 400.0, 12.0, 4, 3, 2, 12.0},
        // 318.5 offers 6.9 and 10.3: the position 2 of 12.0 must not show 10.3.
        {"thickness of another diameter", 1, 318.5, 12.0, 2, 3, 0, 0},
        {"no steel pipe diameter", 0, 450, 9.0, 1, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TipNValueWindow f;
        f.record.KUI = 1;
        f.record.W6 = c.W6;
        f.record.Kei = c.Kei;
        f.record.t5 = c.t5;
        f.record.n4 = c.n4;
        auto w = f.open();
        auto* combo6 = w->findChild<QComboBox*>("combo6");
        EXPECT_EQ(combo6->count(), c.items);
        EXPECT_EQ(combo6->currentIndex(), c.initial);
        EXPECT_EQ(f.record.t5, c.keptT5);
        EXPECT_EQ(PaintedAt(*w, 100, 250), c.keptT5 == 0 ? "◎ 鋼管の厚さ(mm)" : "鋼管の厚さ(mm)");
        EXPECT_TRUE(f.messages.shown.empty());
    }
}

TEST(TipNValueWindowTest, PaintedLabelsAndTheirConditions) {
    struct Case {
        int KUI;
        double Sen;
        int Z6, n5;
        double N1, H3, t5;
        std::string n, embedment, thickness, note;
    };
    const Case cases[] = {
        {1, 0, 0, 1, 0, 0, 0, "◎ 杭先端設計Ｎ値", "◎ 杭先端の支持層への換算根入れ長(m)", "◎ 鋼管の厚さ(mm)", "❋ ◎印の所は必ず選択してください。"},
        {1, 0, 0, 2, 12, 1.5, 9.0, "杭先端設計Ｎ値", "杭先端の支持層への換算根入れ長(m)", "鋼管の厚さ(mm)", "❋ 数値等の変更のみ再選択入力してください(なければそのまま）。"},
        {3, 0, 1, 1, 0, 0, 0, "◎ 杭先端Ｎ値", "", "", "❋ ◎印の所は必ず選択してください。"},
        {5, 2, 0, 2, 7, 0, 0, "杭先端Ｎ値", "", "", "❋ 数値等の変更のみ再選択入力してください(なければそのまま）。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.KUI);
        TipNValueWindow f;
        f.record.KUI = c.KUI;
        f.record.Sen = c.Sen;
        f.record.Z6 = c.Z6;
        f.record.n5 = c.n5;
        f.record.N1 = c.N1;
        f.record.H3 = c.H3;
        f.record.t5 = c.t5;
        // The 600 mm row offers 9.0, so the t5 of the second case survives opening. With a
        // diameter that lacks it, the value would be cleared and the label would carry the mark.
        f.record.Kei = 600;
        auto w = f.open();
        EXPECT_EQ(PaintedAt(*w, 300, 20), "設計条件入力 - 3");
        EXPECT_EQ(PaintedAt(*w, 100, 670), "❋ 右上の☒をクッリクして次に進んで下さい");
        EXPECT_EQ(PaintedAt(*w, 100, 650), c.note);
        EXPECT_EQ(PaintedAt(*w, 100, 50), c.n);
        EXPECT_EQ(PaintedAt(*w, 350, 50), c.embedment);
        EXPECT_EQ(PaintedAt(*w, 100, 250), c.thickness);
        const bool z6 = c.Z6 == 1;
        EXPECT_EQ(PaintedAt(*w, 80, 395), z6 ? "Eo：変形係数の計算において「2800N」を使用しない場合は下記の方法で測定又は推定した\n　 変形係数及び α の数値を選択してください。" : "");
        EXPECT_EQ(PaintedAt(*w, 80, 435), z6 ? "1.平板載苛試験の繰返し曲線から求めた変形係数の1/2(KN/㎡): α ＝ 1(常時)" : "");
        EXPECT_EQ(PaintedAt(*w, 80, 455), z6 ? "2.ボーリング孔内で測定した変形係数,または一軸/三軸圧縮試験で求めた変形係数(KN/㎡): α＝ 4（常時）" : "");
        EXPECT_EQ(PaintedAt(*w, 90, 480), z6 ? "◎ 変 形 係 数　Eo" : "");
        EXPECT_EQ(PaintedAt(*w, 280, 480), z6 ? "◎　α　 の　値 " : "");
        // Paints once more onto a canvas of the test's own, since the font of each text is needed
        // here and not just its wording.
        RecordingCanvas canvas;
        w->Form_Paint(canvas);
        for (const auto& op : canvas.texts()) {
            EXPECT_EQ(op.font.family, "MS UI 明朝") << op.text;
            EXPECT_EQ(op.font.size, 4) << op.text;
        }
    }
}

}  // namespace
}  // namespace pilestab
