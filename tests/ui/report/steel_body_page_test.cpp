/*
 * Checks how the page for a steel pipe pile body draws its axial, bending and shear stresses, by
 * recording the draw operations and comparing them with numbers worked by hand. A fixture supplies
 * a record with a known pipe, and a text is then looked up by its anchor point and by whether it
 * is left or right aligned. Screen and paper have separate layouts, so they have separate expected
 * positions. Tests of the sheet paint the screen first, because the sheet draws stresses already
 * stored; some replace a stored stress in between and judge the pipe again before printing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "body_design.h"
#include "fakes.h"
#include "ui/report/steel_body_page.h"

namespace pilestab {
namespace {

using Kind = DrawOp::Kind;
using testing::Left;
using testing::Right;

// The battered group in a 609.6 x 9 pipe of SKK490. By hand: D1 = 607.6,
// t1 = 8.0, D2 = 591.6, Ae1 = 15069.59 mm², Ze1 = 2229586.26 mm³; stresses
// 42.36, 25.83 (normal), 121.77, -53.59 (seismic); shear 1.02 and 8.36.
struct SteelBodyPage : testing::PageFixture<VrinForm22> {
    // Starts from a battered group and then sets the pipe. The page takes the 1 mm of corrosion
    // named in its heading off the outside: 609.6 - 2 x 1 = 607.6 for the diameter and 9.0 - 1 =
    // 8.0 for the wall, and the inner diameter stays 607.6 - 2 x 8.0 = 591.6. Changing the
    // diameter, wall or steel grade here changes nearly every expected number below.
    SteelBodyPage() {
        record = testing::OnPage10(testing::BatteredGroup());
        record.KUI = 1;
        record.Kei = 609.6;
        record.t5 = 9.0;
        record.SKK = 1;
    }
};

using testing::ExpectDrawn;
using testing::HasLine;
// The kind is part of the lookup, because two texts can share one anchor. At (420, 310) the
// right-aligned stress "42.4" ends exactly where the left-aligned unit and verdict begin.
constexpr Kind T = Kind::Text;
constexpr Kind R = Kind::TextRight;

TEST(SteelBodyPageTest, WholePageOnScreen) {
    SteelBodyPage f;
    const RecordingCanvas c = f.screen();
    // A fraction is drawn around its row's y: the numerator 7 or 8 above, the denominator 7 or 8
    // below. For the row at 310 that gives 302 and 318. The largest stress adds the bending part
    // and the smallest subtracts it: 523.1 kN over 15,069.6 mm² is about 34.7, 17.0 kN m over
    // 2,229,586.3 mm³ is about 7.6, so the sum is 42.4 and the difference of 504.5 kN's 33.5 and
    // 7.6 is 25.8.
    ExpectDrawn(c, {
        {T, 700, 0, "(       )"}, {T, 707, 0, "10"},
        {T, 250, 0, "鋼管杭本体の応力度の照査"},
        {T, 50, 20, "鋼管杭本体の応力度の計算　　鋼管 径φ＝　　          (mm) (厚t ＝     　　(mm) 腐食代 1 (mm))"}, {T, 293, 20, "607.6"}, {T, 398, 20, "8.0"},
        {T, 50, 40, "鋼管杭本体の応力度を求める式"}, {T, 50, 65, "δ  ＝   　　　　        　                    ±　　  　 　　　　　　　　　　　≦  δ sa"}, {T, 145, 58, "N                                            M"}, {T, 145, 75, "A                                            Z"},
        {T, 58, 95, "ここに、δ　　　：　杭本体の応力度"}, {T, 93, 108, "γ　　　：　杭本体のせん断応力度"}, {T, 92, 121, "δsa　  ：　杭本体の許容応力度              常時            : 地震時            (N/mm^2)"}, {T, 92, 134, "γa　 　：　杭本体の許容せん断応力度   常時　         : 地震時             (N/mm^2)"},
        {R, 358, 121, "185.0"}, {R, 440, 121, "277.0"}, {R, 358, 134, "105.0"}, {R, 440, 134, "157.0"},
        {T, 90, 147, "N 　　  ：　杭本体の応力(鉛直力)；常  時 Max                                        (KN)"}, {R, 440, 147, "523.1"},
        {T, 90, 160, "N 　 　 ：　杭本体の応力(鉛直力)；常  時 Mni                                         (KN)"}, {R, 440, 160, "504.5"},
        {T, 90, 173, "N 　　  ：　杭本体の応力(鉛直力)；地震時Max                                       (KN)"}, {R, 440, 173, "701.1"},
        {T, 90, 186, "N 　 　 ：　杭本体の応力(鉛直力)；地震時Mni                                        (KN)"}, {R, 440, 186, "326.3"},
        {T, 90, 199, "M　　  ：　杭本体の応力度(モーメント)；常  時 Max                               (KN・m)"}, {R, 440, 199, "17.0"},
        {T, 90, 212, "M　　  ：　杭本体の応力度(モーメント)；地震時 Max                             (KN・m)"}, {R, 440, 212, "167.8"},
        {T, 90, 225, "Smax ：　杭本体の応力度(せん断力)；常  時 Max                                 (KN)"}, {R, 440, 225, "15.3"},
        {T, 90, 238, "Smax ：　杭本体の応力度(せん断力)；地震時 Max                               (KN)"}, {R, 440, 238, "126.0"},
        {T, 90, 251, "A　　　：　杭本体の有効断面積                                                               (mm^2)"}, {R, 440, 251, "15,069.6"},
        {T, 90, 264, "Z　　　：　杭本体の有効断面係数                                                           (mm^3)"}, {R, 440, 264, "2,229,586.3"},
        {T, 60, 284, "(1) 常　 　時"}, {T, 60, 380, "(2) 地 震 時"},
        // Largest and smallest axial force, normal case.
        {T, 50, 310, "PnMaxδ＝   　　　　     　                 ＋ 　　　　　　　　   　 　　 　 ＝"}, {R, 170, 302, "523.1"}, {R, 295, 302, "17.0"}, {T, 172, 302, "☓  10e2                            ☓  10e5 "},
        {R, 197, 318, "15,069.6"}, {R, 327, 318, "2,229,586.3"},
        {R, 420, 310, "42.4"}, {T, 420, 310, "N/mm^2  ≦ δ sa ＝                   N/mm^2   OK"}, {R, 580, 310, "185.0"},
        {T, 50, 350, "PnMinδ＝    　　　　     　                 － 　　　　　　　　   　 　　 　  ＝"}, {R, 170, 343, "504.5"}, {R, 295, 343, "17.0"}, {T, 172, 343, "☓  10e2                            ☓  10e5 "},
        {R, 197, 358, "15,069.6"}, {R, 327, 358, "2,229,586.3"},
        {R, 420, 350, "25.8"}, {T, 420, 350, "N/mm^2  ≧ δ sa ＝ －               N/mm^2   OK"}, {R, 580, 350, "185.0"},
        // Seismic case.
        {T, 50, 406, "PnMaxδ＝   　　　　     　                 ＋ 　　　　　　　　   　 　　 　 ＝"}, {R, 170, 399, "701.1"}, {R, 295, 399, "167.8"},
        {R, 420, 406, "121.8"}, {T, 420, 406, "N/mm^2  ≦ δ sa ＝                 　N/mm^2   OK"}, {R, 580, 406, "277.0"},
        {T, 50, 446, "PnMinδ＝    　　　　     　                 － 　　　　　　　　   　 　　 　  ＝"}, {R, 170, 439, "326.3"}, {R, 295, 439, "167.8"}, {R, 327, 454, "2,229,586.3"},
        {R, 420, 446, "-53.6"}, {T, 420, 446, "N/mm^2  ≧ δ sa ＝ －　   　        N/mm^2   OK"}, {R, 580, 446, "277.0"},
        // Shear.
        {T, 50, 480, "○ せん断応力度の計算 ： 最大せん断力に対して計算する。"}, {T, 60, 500, "(1) 常　 　時"}, {T, 60, 560, "(2) 地 震 時"},
        {T, 50, 526, "γ    ＝     　　　　     　                  ＝ 　　　　　　　　   　 　　 　 ＝"}, {T, 138, 518, "Smax                                         ☓ 10e2 "}, {R, 295, 518, "15.3"},
        {T, 145, 533, "A"}, {R, 309, 533, "15,069.6"},
        {R, 432, 526, "1.0"}, {T, 440, 526, "N/mm^2  ≦ γa ＝                N/mm^2   OK"}, {R, 580, 526, "105.0"},
        {T, 50, 586, "γ    ＝    　　　　     　                    ＝ 　　　　　　　　   　 　　 　  ＝"}, {T, 138, 578, "Smax                                         ☓ 10e2 "}, {R, 295, 578, "126.0"},
        {T, 145, 593, "A"}, {R, 309, 593, "15,069.6"},
        {R, 432, 586, "8.4"}, {T, 440, 586, "N/mm^2  ≦ γa ＝                N/mm^2   OK"}, {R, 580, 586, "157.0"},
        {T, 100, 650, "❋印刷する場合は左上のファイル(F)・印刷(P)を順にクリックして下さい"}, {T, 100, 670, "❋右上の☒をクッリクして次に進んで下さい"},
    });
    // This heading belongs to the sheet, where the printing test expects it at (300, 30).
    EXPECT_FALSE(c.contains("許容値との照査"));
    // The general formula has its bars 7 below its text line, at 65 + 7 = 72, between the letters
    // at 58 and 75.
    for (double y : {72.0}) {
        EXPECT_TRUE(HasLine(c, 100, 200, y));
        EXPECT_TRUE(HasLine(c, 240, 340, y));
    }
    // In the numeric rows the bars lie 6 below the row, so 310 gives 316 and 446 gives 452.
    for (double y : {316.0, 356.0, 412.0, 452.0}) {
        EXPECT_TRUE(HasLine(c, 120, 220, y)) << y;
        EXPECT_TRUE(HasLine(c, 250, 350, y)) << y;
    }
    // The shear rows keep the same offset of 6, but their bars start and end farther left than
    // those of the axial rows, at the x values of the general formula.
    for (double y : {532.0, 592.0}) {
        EXPECT_TRUE(HasLine(c, 100, 200, y)) << y;
        EXPECT_TRUE(HasLine(c, 240, 340, y)) << y;
    }
    // The title is told apart by its exact text, so rewording it in the page without changing it
    // here makes the size check fail as well.
    for (const DrawOp& op : c.texts()) {
        EXPECT_EQ(op.font.family, "MS UI 明朝") << op.text;
        const bool title = op.text == "鋼管杭本体の応力度の照査";
        EXPECT_EQ(op.font.size, title ? 4 : 3) << op.text;
    }
}

// Shows that printing takes over what the screen run worked out. The wall is changed to 12 after
// that run, yet the sheet must still show 8.0 and an area of 15,069.6; a sheet that worked the
// section out again would show a wall of 11.0.
TEST(SteelBodyPageTest, PrintedSheetDrawsTheStoredStresses) {
    SteelBodyPage f;
    f.screen();
    f.record.DCA3 = 300;  // drawn as stored, and judged as the page's step judges it
    // Judging again is needed because the verdict kept from the screen run belongs to the computed
    // 121.8. With 300 against the allowable 277 the row must turn to "≧" and "NO", while its
    // forces stay 701.1 and 167.8.
    f.shown->steel = JudgeSteelPipe(f.record, f.shown->heads);
    f.record.t5 = 12;
    const RecordingCanvas c = f.paper();
    // The sheet has its own spacing and label texts, so these positions can't be derived from the
    // screen's by one fixed shift: the row at 310 moves to 530, the one at 586 to 950.
    ExpectDrawn(c, {
        {T, 700, 30, "(       )"}, {T, 707, 30, "10"},
        {T, 300, 30, "許容値との照査"}, {T, 300, 60, "鋼管杭本体の応力度の照査"},
        {T, 150, 100, "鋼管杭本体の応力度の計算　　鋼管 φ ＝　     　　(mm)　( t ＝　   　　(mm) 腐食代 1 (mm))"}, {T, 390, 100, "607.6"}, {T, 496, 100, "8.0"},
        {T, 150, 140, "鋼管杭本体の応力度を求める式"}, {T, 150, 170, "δ  ＝   　　　　        　                    ±　　  　 　　　　　　　　　　≦  δ sa"}, {T, 245, 163, "N                                            M"}, {T, 245, 180, "A                                            Z"},
        {T, 158, 210, "ここに、δ　　　：　杭本体の応力度"}, {T, 193, 230, "γ　　　：　杭本体のせん断応力度"}, {T, 192, 250, "δsa　  ：　杭本体の許容応力度              常時            : 地震時            (N/mm^2)"}, {T, 192, 270, "γa　 　：　杭本体の許容せん断応力度   常時　         : 地震時             (N/mm^2)"},
        {R, 464, 250, "185.0"}, {R, 550, 250, "277.0"}, {R, 464, 270, "105.0"}, {R, 550, 270, "157.0"},
        {T, 190, 290, "N 　　  ：　杭本体の応力(鉛直力)；常  時 Max                                        (KN)"}, {R, 550, 290, "523.1"},
        {T, 190, 390, "M　　  ：　杭本体の応力度(モーメント)；地震時 Max                             (KN・m)"}, {R, 550, 390, "167.8"},
        {T, 190, 470, "Z　　　：　杭本体の有効断面係数                                                           (mm^3)"}, {R, 550, 470, "2,229,586.3"},
        {T, 160, 500, "(1) 常　 　時"}, {T, 160, 610, "(2) 地 震 時"},
        {T, 150, 530, "PnMaxδ＝   　　　　     　             ＋ 　　　　   　 　　 　＝                "}, {R, 270, 522, "523.1"}, {T, 272, 522, "☓  10e2                            ☓  10e5 "}, {R, 400, 522, "17.0"},
        {R, 297, 538, "15,069.6"}, {R, 427, 538, "2,229,586.3"},
        {R, 516, 530, "42.4"}, {T, 515, 530, "N/mm^2  ≦ δ sa ＝                 N/mm^2  OK"}, {R, 676, 530, "185.0"},
        {R, 516, 580, "25.8"}, {T, 515, 580, "N/mm^2  ≧ δ sa ＝－             N/mm^2  OK"}, {R, 676, 580, "185.0"},
        {T, 150, 650, "PnMaxδ＝   　　　　     　             ＋ 　　　　   　 　　 　＝                "}, {R, 270, 643, "701.1"}, {R, 400, 643, "167.8"},
        {R, 516, 650, "300.0"}, {T, 520, 650, "N/mm^2  ≧ δ sa ＝              N/mm^2  NO"}, {R, 672, 650, "277.0"},
        {R, 516, 700, "-53.6"}, {T, 520, 700, "N/mm^2  ≧ δ sa ＝－           N/mm^2  OK"}, {R, 672, 700, "277.0"},
        {T, 150, 750, "○ せん断応力度の計算 "}, {T, 160, 780, "(1) 常　 　時"}, {T, 160, 890, "(2) 地 震 時"},
        {T, 150, 840, "γ    ＝     　　　　     　                ＝ 　　　　　   　 　　 　 ＝                    "}, {T, 238, 832, "Smax                                         ☓ 10e2 "}, {R, 395, 832, "15.3"},
        {T, 245, 847, "Ae"}, {R, 409, 847, "15,069.6"},
        {R, 532, 840, "1.0"}, {T, 535, 840, "N/mm^2  ≦ γa ＝            N/mm^2  OK"}, {R, 672, 840, "105.0"},
        {T, 150, 950, "γ    ＝    　　　　     　                 ＝ 　　　　　   　 　　 　＝                    "}, {R, 395, 942, "126.0"},
        {R, 532, 950, "8.4"}, {T, 535, 950, "N/mm^2  ≦ γa ＝            N/mm^2  OK"}, {R, 672, 950, "157.0"},
    });
    // The bars keep the screen's offsets: 170 + 7 = 177 for the formula, and 6 below a numeric
    // row, as in 530 + 6 = 536 and 950 + 6 = 956.
    EXPECT_TRUE(HasLine(c, 200, 300, 177));
    EXPECT_TRUE(HasLine(c, 340, 440, 177));
    EXPECT_TRUE(HasLine(c, 220, 320, 536));
    EXPECT_TRUE(HasLine(c, 350, 450, 706));
    EXPECT_TRUE(HasLine(c, 200, 300, 956));
    EXPECT_TRUE(HasLine(c, 340, 440, 846));
    // The hints on how to print and go on are for the window, so they must not reach the paper.
    EXPECT_FALSE(c.contains("❋印刷する場合は左上のファイル(F)・印刷(P)を順にクリックして下さい"));
    EXPECT_FALSE(c.contains("❋右上の☒をクッリクして次に進んで下さい"));
}

// The sheet runs every text about 4 % wider than the screen; its row labels
// keep each operator between the two fraction bars (paper x 320 to 350 for
// the stresses, 300 to 340 for the shear) and the last "＝" before the
// stress, in the blank run that ends the label.
TEST(SteelBodyPageTest, PaperRowLabelsKeepTheirOperatorsBetweenTheFractions) {
    SteelBodyPage f;
    f.screen();
    const RecordingCanvas c = f.paper();
    // barsFrom is the right end of the left bar and barsTo the left end of the right bar, so the
    // operator has to fit between them. stressRight is the anchor at which the right-aligned
    // stress ends.
    struct Row {
        double y, barsFrom, barsTo, stressRight;
        std::string op;
    };
    for (const Row& row : std::vector<Row>{{530, 320, 350, 516, "＋"}, {580, 320, 350, 516, "－"},
                                           {650, 320, 350, 516, "＋"}, {700, 320, 350, 516, "－"},
                                           {840, 300, 340, 532, "＝ "}, {950, 300, 340, 532, "＝ "}}) {
        // Both lookups may come back empty, so the assertion has to stand before either is
        // dereferenced.
        const auto label = c.at(150, row.y);
        const auto stress = c.at(row.stressRight, row.y, Kind::TextRight);
        ASSERT_TRUE(label && stress) << row.y;
        const std::string& t = label->text;
        // The search starts after the first "＝", which belongs to the symbol at the left of the
        // row; otherwise the shear rows would find that one instead of the operator. The 3 is the
        // length of a full-width sign in UTF-8 bytes.
        const size_t op = t.find(row.op, t.find("＝") + 3);
        const double opLeft = 150 + c.textWidth(label->font, t.substr(0, op));
        // Adding 3 takes in the sign alone, even for the shear rows, whose search text also has a
        // blank after it.
        const double opRight = 150 + c.textWidth(label->font, t.substr(0, op + 3));
        const double lastEquals = 150 + c.textWidth(label->font, t.substr(0, t.rfind("＝") + 3));
        EXPECT_GT(opLeft, row.barsFrom) << row.y;
        EXPECT_LT(opRight, row.barsTo) << row.y;
        // Room is measured for "-143.3", a wider stress than the ones this group gives, so that a
        // longer negative number also clears the last "＝".
        EXPECT_LT(lastEquals, row.stressRight - c.textWidth(stress->font, "-143.3")) << row.y;
        // The blank run after it holds the stress.
        EXPECT_GE(150 + c.textWidth(label->font, t), row.stressRight) << row.y;
    }
}

// The stored stresses at the allowable stresses of SKK490, as the sheet draws them.
TEST(SteelBodyPageTest, LimitsOfEveryRow) {
    // The pointer to member picks which stored stress a case replaces. x and y locate the verdict
    // text, and shown is the stress as printed, to one decimal.
    struct Case {
        std::string name;
        double DesignRecord::*stress;
        double value;
        double x, y;
        std::string verdict, shown;
    };
    // Cases come in pairs, one exactly at the limit and one 0.01 beyond it. Both print the same
    // number, 185 and 185.01 as "185.0", so the verdict must come from the unrounded stress, and
    // the limit itself still passes. For the smallest stress the limit is negative: -185 passes
    // and -185.01 fails. The comparison sign turns together with the word.
    const std::vector<Case> cases = {
        {"largest, normal, at the limit", &DesignRecord::DCA1, 185, 515, 530, "N/mm^2  ≦ δ sa ＝                 N/mm^2  OK", "185.0"},
        {"largest, normal, over", &DesignRecord::DCA1, 185.01, 515, 530, "N/mm^2  ≧ δ sa ＝                 N/mm^2  NO", "185.0"},
        {"smallest, normal, at minus the limit", &DesignRecord::DCA2, -185, 515, 580, "N/mm^2  ≧ δ sa ＝－             N/mm^2  OK", "-185.0"},
        {"smallest, normal, under", &DesignRecord::DCA2, -185.01, 515, 580, "N/mm^2  ≦ δ sa ＝－             N/mm^2  NO", "-185.0"},
        {"largest, seismic, at the limit", &DesignRecord::DCA3, 277, 520, 650, "N/mm^2  ≦ δ sa ＝              N/mm^2  OK", "277.0"},
        {"largest, seismic, over", &DesignRecord::DCA3, 277.01, 520, 650, "N/mm^2  ≧ δ sa ＝              N/mm^2  NO", "277.0"},
        {"smallest, seismic, at minus the limit", &DesignRecord::DCA4, -277, 520, 700, "N/mm^2  ≧ δ sa ＝－           N/mm^2  OK", "-277.0"},
        {"smallest, seismic, under", &DesignRecord::DCA4, -277.01, 520, 700, "N/mm^2  ≦ δ sa ＝－           N/mm^2  NO", "-277.0"},
        {"shear, normal, at the limit", &DesignRecord::S1, 105, 535, 840, "N/mm^2  ≦ γa ＝            N/mm^2  OK", "105.0"},
        {"shear, normal, over", &DesignRecord::S1, 105.01, 535, 840, "N/mm^2  ≧ γa ＝            N/mm^2  NO", "105.0"},
        {"shear, seismic, at the limit", &DesignRecord::S2, 157, 535, 950, "N/mm^2  ≦ γa ＝            N/mm^2  OK", "157.0"},
        {"shear, seismic, over", &DesignRecord::S2, 157.01, 535, 950, "N/mm^2  ≧ γa ＝            N/mm^2  NO", "157.0"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A new fixture for each case keeps a replaced stress from reaching the next one.
        SteelBodyPage f;
        f.screen();
        // Member access binds tighter than ".*", so this reads k.stress first and then applies it
        // to the record. It has to follow the screen run and come before the judging, which reads
        // the record.
        f.record.*k.stress = k.value;
        f.shown->steel = JudgeSteelPipe(f.record, f.shown->heads);
        const RecordingCanvas c = f.paper();
        EXPECT_EQ(Left(c, k.x, k.y), k.verdict);
        // The shear rows, from 840 down, end their stress at 532, the axial rows at 516.
        EXPECT_EQ(Right(c, k.y >= 840 ? 532 : 516, k.y), k.shown);
    }
}

// A positive head moment (two columns at +-1 m, a large footing moment, no
// horizontal force): MTI = 375 kN m, PN 1625 and 375 kN, by hand. The edge
// under the larger force: 107.83 + 168.19 = 276.0 N/mm², far over 185.
TEST(SteelBodyPageTest, APositiveHeadMomentIsDrawnAndAddedByItsSize) {
    // By hand, four piles share 4000 kN, 1000 each, and the moment adds or takes 625, giving 1625
    // and 375. The 625 kN on four piles at 1 m carries 2500 kN m, and the four head moments of 375
    // carry the other 1500. The smaller force gives 24.9 - 168.2 = -143.3, still within -185.
    SteelBodyPage f;
    const testing::GroupSprings springs{100000, 10000, 20000, 20000, 100000};
    f.record = testing::OnPage10(
        testing::SolvedGroup({{1, 2, 0}, {-1, 2, 0}}, springs, springs, {0, 4000, 4000}, {0, 4000, 4000}));
    // The whole record was replaced, so the pipe set by the fixture has to be entered again.
    f.record.KUI = 4;
    f.record.Kei = 609.6;
    f.record.t5 = 9;
    f.record.SKK = 1;
    // Guards the premise: with a head moment of zero or below, the drawn values would say nothing
    // about how a positive one is treated.
    ASSERT_GT(f.record.MT5, 0);
    const RecordingCanvas c = f.screen();
    ExpectDrawn(c, {
        {R, 440, 199, "375.0"}, {R, 295, 302, "375.0"}, {R, 295, 343, "375.0"},
        {R, 420, 310, "276.0"}, {T, 420, 310, "N/mm^2  ≧ δ sa ＝                   N/mm^2   NO"},
        {R, 420, 350, "-143.3"}, {T, 420, 350, "N/mm^2  ≧ δ sa ＝ －               N/mm^2   OK"},
    });
}

// The largest loads the windows offer give numbers wider than their
// fractions: such a row moves its numerators up and its denominators down,
// clear of the row label, and keeps its label, stress and verdict in place.
TEST(SteelBodyPageTest, NumbersTooWideForTheirFractionsStandFartherFromTheRow) {
    SteelBodyPage f;
    const testing::GroupSprings springs{252890, 48032, 58640, 58640, 143181};
    f.record = testing::OnPage10(testing::SolvedGroup({{1.25, 3, 5}, {-1.25, 3, -5}}, springs, springs,
                                                     {9999999, 99999999, 99999999}, {9999999, 99999999, -99999999}));
    f.record.KUI = 1;
    f.record.Kei = 609.6;
    f.record.t5 = 9;
    f.record.SKK = 1;
    const RecordingCanvas c = f.screen();
    // Makes sure the force really is wide, at least seven digits before the decimal point, so that
    // the shifted layout is the one being tested.
    ASSERT_GT(f.record.PN1, 1e6);
    // The usual distance of 8 grows by 6 on both sides: the numerator goes from 302 to 296 and the
    // denominator from 318 to 324. The check at 302 shows that the number was moved and not drawn
    // twice.
    EXPECT_TRUE(c.at(170, 310 - 8 - 6, Kind::TextRight));
    EXPECT_TRUE(c.at(197, 310 + 8 + 6, Kind::TextRight));
    EXPECT_FALSE(c.at(170, 302, Kind::TextRight));
    EXPECT_EQ(Left(c, 50, 310), "PnMaxδ＝   　　　　     　                 ＋ 　　　　　　　　   　 　　 　 ＝");
    EXPECT_TRUE(c.at(420, 310, Kind::TextRight));
    EXPECT_EQ(Left(c, 420, 310), "N/mm^2  ≧ δ sa ＝                   N/mm^2   NO");
}

TEST(SteelBodyPageTest, RowsThatCannotBeCheckedSaySoInOneLine) {
    // No wall: a thickness that was never picked.
    SteelBodyPage f;
    f.record.t5 = 0;
    for (Medium medium : {Medium::Screen, Medium::Paper}) {
        // The screen is painted in the paper pass too, so that the sheet is again drawn after a
        // screen run.
        const RecordingCanvas screen = f.screen();
        const RecordingCanvas c = medium == Medium::Screen ? screen : f.paper();
        const double x = medium == Medium::Screen ? 50 : 150;
        // One line stands for a whole block, at the place of its first row: the largest-stress row
        // of each case, then the two shear rows.
        const std::vector<double> rows = medium == Medium::Screen ? std::vector<double>{310, 406, 526, 586}
                                                                  : std::vector<double>{530, 650, 840, 950};
        for (double y : rows) EXPECT_EQ(Left(c, x, y), kSteelNoSectionLine) << y;
        // A pipe without a section must get no verdict anywhere on the page, neither a pass nor a
        // fail.
        for (const DrawOp& op : c.texts()) {
            EXPECT_EQ(op.text.find("OK"), std::string::npos) << op.text;
            EXPECT_EQ(op.text.find("NO"), std::string::npos) << op.text;
        }
    }

    // The seismic case without a solution: its rows and figures only.
    SteelBodyPage g;
    // The group is solved again after these values are zeroed, so that the record holds a seismic
    // case without a solution while the normal case stays solved.
    g.record.k11 = g.record.k12 = g.record.k13 = g.record.k14 = 0;
    SolveResultsPage(g.record);
    const RecordingCanvas c = g.screen();
    EXPECT_EQ(Left(c, 50, 406), kBodyNotSolvedLine);
    EXPECT_EQ(Left(c, 50, 586), kBodyNotSolvedLine);
    // The message at 406 covers both seismic stresses, so the row of the smallest one stays empty.
    EXPECT_FALSE(c.at(50, 446));
    EXPECT_EQ(Left(c, 420, 310), "N/mm^2  ≦ δ sa ＝                   N/mm^2   OK");
    EXPECT_EQ(Left(c, 440, 526), "N/mm^2  ≦ γa ＝                N/mm^2   OK");
    // These are the seismic axial, moment and shear figures of the list. They are left blank,
    // while the normal ones, such as 523.1 at 147, are still drawn.
    for (double y : {173, 186, 212, 238}) EXPECT_FALSE(c.at(440, y, Kind::TextRight)) << y;
    EXPECT_EQ(Right(c, 440, 147), "523.1");
}

}  // namespace
}  // namespace pilestab
