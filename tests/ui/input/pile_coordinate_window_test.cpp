/*
 * Checks the window that edits one pile column: its X coordinate built from a sign and five digit
 * lists, its pile count and its angle. The fixture puts the column number into the record before
 * the window is built, because the window reads and writes the record's arrays at that index.
 * Tests go both ways: stored values must open on the right list positions, and picks must come
 * back as the right numbers. The angle's sign is not picked but follows from the column's place
 * among XN columns.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <array>

#include "fakes.h"
#include "ui/input/pile_coordinate_window.h"

namespace pilestab {
namespace {

using testing::WindowFixture;

// Four columns by default, so columns 1 and 2 lie on one side and 3 and 4 on the other; tests of
// other group sizes change XN before open().
struct PileCoordinateWindow : WindowFixture {
    PileCoordinateWindow() {
        record.n5 = 1;
        record.XN = 4;
    }
    // Sets n first, since the new window is meant to open on that column.
    std::unique_ptr<VrinForm12> open(int column) {
        record.n = column;
        return std::make_unique<VrinForm12>(record, services);
    }
};

using testing::Combo;

TEST(PileCoordinateWindowTest, ListsOpenAtZeroAndTheDigitStoresAreCleared) {
    PileCoordinateWindow f;
    // Fills the stores with a non-zero value so that clearing can be told from never having been
    // written.
    for (int i = 0; i < kDigits; ++i) f.record.v[i] = 7;
    auto w = f.open(1);
    EXPECT_EQ(w->windowTitle().toStdString(), "構造計算　－　12");
    EXPECT_EQ(w->clientArea()->size(), QSize(790, 771));  // the drawing area: outer 800 x 800 less a fixed frame of 5 a side and the caption of 19
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    // Opening clears stores 1 to 8; the neighbours 0 and 9 keep their 7, which pins both ends of
    // the range.
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(f.record.v[i], 0) << i;
    EXPECT_EQ(f.record.v[0], 7);
    EXPECT_EQ(f.record.v[9], 7);

    auto* combo1 = Combo(w.get(), "combo1");
    ASSERT_EQ(combo1->count(), 2);
    EXPECT_EQ(combo1->itemText(0).toStdString(), "＋");
    EXPECT_EQ(combo1->itemText(1).toStdString(), "－");
    // The step from combo3 to combo4 is 40 where the other coordinate digits are 30 apart; the
    // extra room holds the decimal point.
    const std::array<std::pair<const char*, int>, 6> digits = {
        {{"combo2", 230}, {"combo3", 260}, {"combo4", 300}, {"combo5", 330}, {"combo6", 360}, {"combo8", 550}}};
    for (const auto& [name, x] : digits) {
        auto* combo = Combo(w.get(), name);
        ASSERT_EQ(combo->count(), 10) << name;
        EXPECT_EQ(combo->itemText(0).toStdString(), "0");
        EXPECT_EQ(combo->itemText(9).toStdString(), "9");
        EXPECT_EQ(combo->pos(), QPoint(x, 150)) << name;
    }
    auto* combo7 = Combo(w.get(), "combo7");
    ASSERT_EQ(combo7->count(), 10);
    EXPECT_EQ(combo7->itemText(0).toStdString(), "選択");
    // Index 0 is the prompt, so an index from 1 to 9 equals the pile count.
    EXPECT_EQ(combo7->itemText(1).toStdString(), " 1 本");
    EXPECT_EQ(combo7->itemText(9).toStdString(), " 9 本");
    EXPECT_TRUE(f.messages.shown.empty());
}

// Gives the current positions in the order combo1 to combo8, so one vector comparison covers the
// whole window.
std::vector<int> Shown(QWidget* w) {
    std::vector<int> positions;
    for (const char* name : {"combo1", "combo2", "combo3", "combo4", "combo5", "combo6", "combo7", "combo8"})
        positions.push_back(Combo(w, name)->currentIndex());
    return positions;
}

// Every showing opens on the column as stored, in a correction cycle as in
// a re-show; what the lists cannot show for this column is cleared.
TEST(PileCoordinateWindowTest, EveryShowingOpensOnTheStoredColumn) {
    // One stored column, the list positions it must open on, and the coordinate and angle that
    // must remain in the record afterwards.
    struct Case {
        const char* what;
        int XN, n, Mo;
        double X2, Hon, Ang1;
        std::vector<int> shown;  // sign, five digits, count, angle
        double keptX2, keptAng1;
    };
    // For example -4.25 opens as sign 1 and digits 0, 4, 2, 5, 0. An angle of -5 in column 3 fits
    // when XN is 4, but with XN at 20 that column is on the positive side, so the angle is
    // cleared. 1.2345 has a fourth decimal and -123.5 a hundreds digit; both coordinates become 0
    // while count and angle stay.
    const Case cases[] = {
        {"left column, correction cycle", 4, 3, 0, -4.25, 6, -5, {1, 0, 4, 2, 5, 0, 6, 5}, -4.25, -5},
        {"left column, re-show", 4, 3, 1, -4.25, 6, -5, {1, 0, 4, 2, 5, 0, 6, 5}, -4.25, -5},
        {"every digit", 4, 1, 0, 98.765, 9, 9, {0, 9, 8, 7, 6, 5, 9, 9}, 98.765, 9},
        {"right column of a wider group now", 20, 3, 0, 2.5, 3, -5, {0, 0, 2, 5, 0, 0, 3, 0}, 2.5, 0},
        {"left column of a wider group now", 20, 15, 0, -8, 3, 4, {1, 0, 8, 0, 0, 0, 3, 0}, -8, 0},
        {"more than five digits", 4, 2, 0, 1.2345, 2, 1, {0, 0, 0, 0, 0, 0, 2, 1}, 0, 1},
        {"beyond the tens", 4, 2, 0, -123.5, 2, 1, {0, 0, 0, 0, 0, 0, 2, 1}, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PileCoordinateWindow f;
        DesignRecord& r = f.record;
        r.n5 = 2;
        r.XN = c.XN;
        r.Mo = c.Mo;
        r.X2[c.n] = c.X2;
        r.Hon[c.n] = c.Hon;
        r.Ang1[c.n] = c.Ang1;
        for (int i = 0; i < kDigits; ++i) r.v[i] = 7;  // left by the load window
        auto w = f.open(c.n);
        EXPECT_EQ(Shown(w.get()), c.shown);
        EXPECT_EQ(r.X2[c.n], c.keptX2);
        EXPECT_EQ(r.Ang1[c.n], c.keptAng1);
        // Positioning eight lists on stored values must not set off the messages that a pick
        // gives.
        EXPECT_TRUE(f.messages.shown.empty());
    }
}

TEST(PileCoordinateWindowTest, CoordinateFromSignAndDigits) {
    PileCoordinateWindow f;
    auto w = f.open(1);
    Combo(w.get(), "combo1")->setCurrentIndex(1);
    Combo(w.get(), "combo2")->setCurrentIndex(1);
    Combo(w.get(), "combo3")->setCurrentIndex(2);
    Combo(w.get(), "combo4")->setCurrentIndex(5);
    // The sign applies to the whole sum: -(1 x 10 + 2 + 5 x 0.1) = -12.5. Digits not picked count
    // as 0.
    EXPECT_DOUBLE_EQ(f.record.X2[1], -12.5);
    EXPECT_EQ(f.messages.texts(), (std::vector<std::string>{"正・負の別", "X座標　2桁目", "X座標　1桁目",
                                                            "X座標値.以下1桁目"}));
    // The stores run against the list order: the sign is in v[6], the tens in v[5], the units in
    // v[4] and the tenths in v[3].
    EXPECT_EQ(f.record.v[6], 1);
    EXPECT_EQ(f.record.v[5], 1);
    EXPECT_EQ(f.record.v[4], 2);
    EXPECT_EQ(f.record.v[3], 5);

    struct Case {
        std::array<int, 6> positions;  // combo1 .. combo6
        double X2;
    };
    // Covers both ends of the range, the smallest step, zeros between digits (3 + 0.07 + 0.005 =
    // 3.075) and a minus sign with no digits, which must still give zero.
    const Case cases[] = {
        {{0, 9, 9, 9, 9, 9}, 99.999},
        {{1, 9, 9, 9, 9, 9}, -99.999},
        {{1, 0, 0, 0, 0, 1}, -0.001},
        {{0, 0, 3, 0, 7, 5}, 3.075},
        {{1, 0, 0, 0, 0, 0}, 0},
    };
    const char* const names[] = {"combo1", "combo2", "combo3", "combo4", "combo5", "combo6"};
    for (const auto& c : cases) {
        // A new fixture for each case keeps digits of the previous case out of the sum.
        PileCoordinateWindow g;
        auto window = g.open(2);
        for (int i = 0; i < 6; ++i) Combo(window.get(), names[i])->setCurrentIndex(c.positions[i]);
        // A sum of decimal fractions need not be exact in binary, hence the small tolerance.
        EXPECT_NEAR(g.record.X2[2], c.X2, 1e-12) << c.X2;
        // Setting a combo box to the index it already has emits no change signal, so a last digit
        // of 0 leaves the final message to an earlier list.
        if (c.positions[5] != 0) {
            EXPECT_EQ(g.messages.texts().back(), "X座標値.以下3桁目");
        }
    }
}

TEST(PileCoordinateWindowTest, PileCountAloneStoresTheCoordinateAsShown) {
    PileCoordinateWindow f;
    f.record.X2[2] = -5.5;
    f.record.Ang1[2] = 3;
    auto w = f.open(2);
    // Picking the count must not rebuild the coordinate from empty digits: the lists opened on
    // -5.5 and 3, and both values stay.
    Combo(w.get(), "combo7")->setCurrentIndex(3);
    EXPECT_EQ(f.messages.texts(), std::vector<std::string>{"杭の本数"});
    EXPECT_EQ(f.record.Hon[2], 3);
    EXPECT_EQ(f.record.X2[2], -5.5);
    EXPECT_EQ(f.record.Ang1[2], 3);
    // The thousandths digit joins the digits restored on opening: -(5.5 + 0.001) = -5.501.
    Combo(w.get(), "combo6")->setCurrentIndex(1);  // one digit more keeps the others and the sign
    EXPECT_NEAR(f.record.X2[2], -5.501, 1e-12);
}

TEST(PileCoordinateWindowTest, AngleSignFollowsTheSideOfTheColumn) {
    struct Case {
        int XN, n, position;
        double Ang1;
    };
    // The expected signs fit "positive while n <= XN / 2" in integer division. With XN at 5 the
    // limit is 2, so the middle column 3 is negative; with XN at 1 the limit is 0, so the single
    // column is negative too.
    const Case cases[] = {
        {1, 1, 5, -5},
        {4, 1, 5, 5}, {4, 2, 5, 5}, {4, 3, 5, -5}, {4, 4, 5, -5},
        {5, 2, 5, 5}, {5, 3, 5, -5}, {5, 5, 5, -5},
        {20, 10, 9, 9}, {20, 11, 9, -9}, {20, 20, 2, -2},
    };
    for (const auto& c : cases) {
        PileCoordinateWindow f;
        f.record.XN = c.XN;
        auto w = f.open(c.n);
        Combo(w.get(), "combo8")->setCurrentIndex(c.position);
        EXPECT_EQ(f.record.Ang1[c.n], c.Ang1) << "XN " << c.XN << " column " << c.n;
        EXPECT_EQ(f.messages.texts(), std::vector<std::string>{"杭の角度"});
        // An angle pick must write the column being edited and leave the others at 0.
        for (int other = 1; other < kColumns; ++other) {
            if (other == c.n) continue;
            EXPECT_EQ(f.record.Ang1[other], 0) << other;
        }
    }
}

TEST(PileCoordinateWindowTest, LabelsAndColumnNumber) {
    for (int n5 : {1, 2}) {
        PileCoordinateWindow f;
        f.record.n5 = n5;
        f.record.XN = 12;
        auto w = f.open(12);
        RecordingCanvas c;
        w->Form_Paint(c);
        // The number is a separate, right-aligned text in the gap of the label painted at the same
        // height, so one and two digits end at the same place.
        EXPECT_EQ(c.at(135, 150, DrawOp::Kind::TextRight)->text, "12");
        EXPECT_EQ(c.at(100, 150)->text, "第　　　列");
        EXPECT_EQ(c.at(100, 150)->font.size, 3.5);
        EXPECT_EQ(c.at(135, 150, DrawOp::Kind::TextRight)->font.size, 3.5);
        EXPECT_EQ(c.at(220, 130)->font.size, 3.5);
        EXPECT_EQ(c.at(550, 130)->font.size, 3.5);
        EXPECT_EQ(c.at(440, 130)->font.size, 4);
        EXPECT_EQ(c.at(300, 20)->font.family, "MS UI Gothic");
        EXPECT_EQ(c.at(220, 130)->text, n5 == 1 ? "◎ X座標 (m)" : " X座標 (m)");
        EXPECT_EQ(c.at(440, 130)->text, n5 == 1 ? "◎杭の本数" : "杭の本数");
        EXPECT_EQ(c.at(100, 660).has_value(), n5 == 1);
        EXPECT_EQ(c.at(100, 680)->text, "❋右上の☒をクッリクして次に進んで下さい");
        EXPECT_EQ(c.find(".")->font.size, 4);
        EXPECT_EQ(c.find(".")->y, 150);
        // The decimal point stands between the units and the tenths, on no list.
        int points = 0;
        // The helper returns the lists that cover the mark and counts the marks through its last
        // argument. The count of 1 checked next shows that the empty result does not come from
        // finding no point at all.
        EXPECT_EQ(testing::ListsOverMarks(*w, ".", points), std::vector<std::string>{});
        EXPECT_EQ(points, 1);
        EXPECT_GT(c.find(".")->x, w->findChild<QComboBox*>("combo3")->x());
        EXPECT_LT(c.find(".")->x, w->findChild<QComboBox*>("combo4")->x());
        EXPECT_EQ(c.at(300, 20)->text, "設計条件の入力　－５（X座標)");
        EXPECT_EQ(c.at(550, 130)->text, "角度（鉛直）は　０度");
        EXPECT_EQ(c.at(100, 640)->text, "❋角度（鉛直で無いとき）の数値の正負の別(+,-) は自動的につけられます。");
    }
}

}  // namespace
}  // namespace pilestab
