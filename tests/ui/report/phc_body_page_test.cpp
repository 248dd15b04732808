/*
 * Checks the PHC pile stress page: its texts and fraction bars on screen and paper, the verdict at
 * each limit, the type label, and the lines that replace rows without a result. Drawing on screen
 * computes the stresses and leaves them in the record and in the shown page; a following paper
 * drawing uses what is stored there. Tests of the limits rely on this: they draw the screen,
 * overwrite one stored value, run JudgePhc again and then print. Inputs such as the pile type must
 * therefore be set before the screen is drawn, stored results after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "body_design.h"
#include "fakes.h"
#include "ui/report/phc_body_page.h"
#include "ui/report/steel_body_page.h"

namespace pilestab {
namespace {

using Kind = DrawOp::Kind;
using testing::Left;
using testing::Right;

// The battered group in PHC 600 B (Ae = 149800 mm², Ze = 16750 x 10³ mm³,
// σce = 8.0), embedded maxima set by hand. The design moment is the head
// moment of column 1 in the seismic case, 167.77 kN m: larger than |Mm4|
// (160.5) and than the head moment of the last column (142.89). By hand:
// σc = 11.49, seismic σc = 22.70, σc' = 0.16, γ = 125.96 / 149.8 = 0.84.
struct PhcBodyPage : testing::PageFixture<VrinForm23> {
    // The record is replaced as a whole first, so the pile's own fields must be set after it. Kui
    // = 2 is type B and goes with Pls = 8.0, the prestress σce. Raising the size of Mm4 above
    // 167.77 would make it the design moment and change most of the seismic figures below.
    PhcBodyPage() {
        record = testing::OnPage10(testing::BatteredGroup());
        record.KUI = 2;
        record.Kei = 600;
        record.Kui = 2;
        record.Pls = 8.0;
        record.Mm1 = -25.5, record.Mm2 = -30.25, record.Mm3 = -150.0, record.Mm4 = -160.5;
    }
};

using testing::ExpectDrawn;
using testing::HasLine;
// The kind decides what x means in the tables below: the left edge for T, the right edge for R.
// Numbers are R entries, so they keep their place whatever their digits.
constexpr Kind T = Kind::Text;
constexpr Kind R = Kind::TextRight;

// The rows can be followed by hand from the figures they show. Normal compression is 8.0 + 523.1 x
// 10³ / 149800 = 8.0 + 3.49 = 11.49, drawn 11.5. Seismic compression adds bending: 8.0 + 10.02 +
// 4.68 = 22.70. Tension subtracts the bending and takes the smallest axial force, 8.0 - 10.02 +
// 326.3 x 10³ / 149800 = 0.16, drawn 0.2.
TEST(PhcBodyPageTest, WholePageOnScreen) {
    PhcBodyPage f;
    const RecordingCanvas c = f.screen();
    ExpectDrawn(c, {
        {T, 700, 10, "(      )"}, {T, 707, 10, "10"},
        {T, 300, 0, "PHC杭本体の応力度の照査"},
        {T, 100, 20, "PHC杭本体の応力度の計算　　PHC φ　     　　(mm)"}, {T, 310, 20, "600"}, {T, 380, 20, "B 種"},
        {T, 100, 40, "PHC杭本体の応力度を求める式"},
        {T, 100, 65, "σc  ＝ σce   ＋　　　　       　                ＋　　  　 　　　　　　　　　　　≦  δca"}, {T, 220, 58, "M                                        NE"}, {T, 220, 75, "Ze                                       Ae"},
        {T, 100, 105, "σc' ＝ σce   －　　　　       　                ＋　　  　 　　　　　　　　　　　≧  δca'"}, {T, 220, 98, "M                                        NE"}, {T, 220, 115, "Ze                                       Ae"},
        {T, 108, 140, "ここに、σc　 　 ：　コンクリート圧縮縁の応力度                                    (N/mm^2)"},
        {T, 140, 155, "σc'　　  ：　コンクリート引張り縁の応力度                                   (N/mm^2)"},
        {T, 140, 170, "σca　    ：  コンクリートの許容曲げ圧縮応力度                          (N/mm^2)"}, {R, 450, 170, "27.0"},
        {T, 140, 185, "σca'　   ：　コンクリートの許容曲げ引張り応力度                       (N/mm^2)"}, {R, 450, 185, "-5.0"},
        {T, 140, 200, "γal       ：  コンクリートの許容曲げせん断応力度                        (N/mm^2)"}, {R, 450, 200, "1.3"},
        {T, 140, 215, "σce　    ：　 有効プレストレス                                                       (N/mm^2)"}, {R, 450, 215, "8.0"},
        {T, 140, 230, "N 　　    ：　杭体の応力(鉛直力)；  常時      　　　地震時              ～ 　           (KN)"}, {R, 384, 230, "523.1"}, {R, 470, 230, "701.1"}, {R, 520, 230, "326.3"},
        {T, 140, 245, "Mmax   ：　杭体の応力(モーメント)；                                            (KN・m)"}, {R, 450, 245, "167.8"},
        {T, 140, 260, "Smax   ：　杭体の応力度(せん断力)；                                         (KN)"}, {R, 450, 260, "126.0"},
        {T, 140, 275, "AE　     ：　杭の換算断面積                                                       (mm^2)"}, {R, 450, 275, "149,800"},
        {T, 140, 290, "Ze        ：　杭の換算断面係数　　　　　　　　                   　　  　(mm^3)"}, {R, 450, 290, "16,750,000"},
        {T, 100, 320, "(1) 常　 　時"}, {T, 100, 375, "(2) 地 震 時"},
        {T, 100, 342, "σc  ＝          ＋  0   +　　　       　       　 　 　　＝ 　             N/mm^2  ≦  σca ＝ 27.0 N/mm^2 OK"}, {R, 160, 342, "8.0"}, {R, 260, 337, "523.1"}, {T, 262, 337, " ☓  10e2 "},
        {R, 295, 352, "149,800"}, {R, 386, 342, "11.5"},
        {T, 100, 404, "σc ＝         ＋                                 ＋　　　       　           　  　＝ 　            N/mm^2  ≦  σca ＝ 40.0 N/mm^2 OK"}, {R, 152, 404, "8.0"}, {R, 220, 397, "167.8"}, {R, 345, 397, "701.1"},
        {T, 220, 397, " ☓ 10e5                          ☓ 10e2 "}, {R, 256, 412, "16,750,000"}, {R, 370, 412, "149,800"}, {R, 456, 404, "22.7"},
        {T, 100, 454, "σc' ＝        －                                  ＋　　　       　          　   　＝ 　            N/mm^2  ≧  σca' ＝ -5.0 N/mm^2 OK"}, {R, 152, 454, "8.0"}, {R, 220, 447, "167.8"}, {R, 345, 447, "326.3"},
        {T, 220, 447, " ☓ 10e5                        　☓ 10e2 "}, {R, 256, 462, "16,750,000"}, {R, 370, 462, "149,800"}, {R, 456, 453, "0.2"},
        {T, 100, 490, "○ せん断応力度の計算 ： 最大せん断力に対して計算する。"}, {T, 100, 520, " 地 震 時"}, {T, 100, 546, "γ    ＝    　　　　     　           ＝ 　　　　　　　　   　 　　 　  ＝"},
        {T, 168, 538, "Smax                                      ☓ 10e2 "}, {R, 316, 538, "126.0"}, {T, 180, 554, "Ae"}, {R, 340, 554, "149,800"},
        {R, 440, 546, "0.84"}, {T, 443, 546, "N/mm^2  ≦ γa ＝ 1.28 N/mm^2   OK"},
    });
    // The sheet rounds this to 167.8; the record keeps the full value, which the stresses need.
    EXPECT_NEAR(f.record.M10, 167.76728336691085, 1e-9);
    EXPECT_FALSE(c.contains("A 種"));
    EXPECT_FALSE(c.contains("C 種"));
    // Unlike the moment diagram page, this one carries no instruction lines, not even on screen.
    EXPECT_FALSE(c.contains("❋印刷する場合は左上のファイル(F)・印刷(P)を順にクリックして下さい"));
    EXPECT_FALSE(c.contains("❋右上の☒をクッリクして次に進んで下さい"));
    // Each bar lies between the numerator and the denominator of its fraction: y = 72 between the
    // texts at 58 and 75, y = 112 between those at 98 and 115. A text moved without its bar would
    // be struck through.
    for (double y : {72.0, 112.0}) {
        EXPECT_TRUE(HasLine(c, 190, 270, y)) << y;
        EXPECT_TRUE(HasLine(c, 320, 400, y)) << y;
    }
    EXPECT_TRUE(HasLine(c, 215, 315, 350));
    for (double y : {410.0, 460.0}) {
        EXPECT_TRUE(HasLine(c, 180, 270, y)) << y;
        EXPECT_TRUE(HasLine(c, 300, 390, y)) << y;
    }
    EXPECT_TRUE(HasLine(c, 150, 220, 552));
    EXPECT_TRUE(HasLine(c, 260, 360, 552));
    for (const DrawOp& op : c.texts()) {
        EXPECT_EQ(op.font.family, "MS UI 明朝") << op.text;
        EXPECT_EQ(op.font.size, op.text == "PHC杭本体の応力度の照査" ? 4 : 3) << op.text;
    }
}

// The order of the steps matters. The screen pass fills the record and f.shown, which JudgePhc and
// the paper pass then use. DCA3 is overwritten after it and judged again, since the verdict is
// stored apart from the stress. Kei changes last, so the judgement is still that of the 600 pile.
TEST(PhcBodyPageTest, PrintedSheetDrawsTheStoredStresses) {
    PhcBodyPage f;
    f.screen();
    f.record.DCA3 = -5.5;  // drawn as stored, and judged as the page's step judges it
    f.shown->phc = JudgePhc(f.record, f.shown->heads);
    f.record.Kei = 400;
    const RecordingCanvas c = f.paper();
    // The sheet differs from the screen in more than position: section values carry a decimal,
    // 149,800.0 for 149,800, and the formula texts have other blank runs. The tension row shows
    // -5.5, below the limit of -5.0, so its sign turns to ≦ and it ends in NO.
    ExpectDrawn(c, {
        {T, 700, 40, "(      )"}, {T, 707, 40, "10"},
        {T, 300, 50, "PHC杭本体の応力度の照査"},
        {T, 100, 100, "PHC杭本体の応力度の計算　　PHC φ　　　   (mm)"}, {T, 380, 100, "B 種"},
        {T, 100, 140, "PHC杭本体の応力度を求める式"},
        {T, 100, 170, "σc  ＝ σce   ＋　　　　       　             ＋　　  　 　　　　　　　　≦  δca"}, {T, 220, 163, "M                                        NE"}, {T, 220, 178, "Ze                                       Ae"},
        {T, 100, 220, "σc' ＝ σce   －　　　　       　             ＋　　  　 　　　　　　　　≧  δca'"}, {T, 220, 213, "M                                        NE"}, {T, 220, 228, "Ze                                       Ae"},
        {T, 108, 260, "ここに、σc　 　 ：　コンクリート圧縮縁の応力度                                    (N/mm^2)"},
        {T, 140, 300, "σca　    ：  コンクリートの許容曲げ圧縮応力度                          (N/mm^2)"}, {R, 460, 300, "27.0"},
        {T, 140, 320, "σca'　   ：　コンクリートの許容曲げ引張り応力度                       (N/mm^2)"}, {R, 460, 320, "-5.0"},
        {T, 140, 380, "N 　　    ：　杭体の応力(鉛直力)；  常時      　　　地震時              ～　           (KN)"}, {R, 394, 380, "523.1"}, {R, 486, 380, "701.1"}, {R, 536, 380, "326.3"},
        {T, 140, 400, "Mmax   ：　杭体の応力(モーメント)；                                            (KN・m)"}, {R, 466, 400, "167.8"},
        {T, 140, 420, "Smax   ：　杭体の応力度(せん断力)；                                         (KN)"}, {R, 460, 420, "126.0"},
        {T, 140, 440, "AE　     ：　杭の換算断面積                                                         (mm^2)"}, {R, 460, 440, "149,800.0"},
        {T, 140, 460, "Ze        ：　杭の換算断面係数　　　　　　　　                   　　   　(mm^3)"}, {R, 460, 460, "16,750,000.0"},
        {T, 100, 490, "(1) 常　 　時"}, {T, 100, 555, "(2) 地 震 時"},
        {T, 100, 520, "σc  ＝            ＋  0   +　　　       　       　 　 　　＝ 　            N/mm^2  ≦  σca ＝ 27.0 N/mm^2 OK"}, {R, 160, 520, "8.0"}, {R, 260, 514, "523.1"}, {T, 262, 514, " ☓  10e2 "},
        {R, 295, 528, "149,800.0"}, {R, 402, 520, "11.5"},
        {T, 100, 580, "σc ＝         ＋                                   ＋　　　       　           　  　＝ 　           N/mm^2  ≦  σca ＝ 40.0 N/mm^2 OK"}, {R, 160, 580, "8.0"}, {R, 224, 574, "167.8"}, {R, 349, 574, "701.1"},
        {T, 228, 574, " ☓ 10e5                          ☓ 10e2 "}, {R, 266, 588, "16,750,000.0"}, {R, 370, 588, "149,800.0"}, {R, 478, 580, "22.7"},
        {T, 100, 630, "σc' ＝         －                                   ＋　　　       　          　   　＝ 　           N/mm^2  ≦  σca'＝ -5.0 N/mm^2 NO"}, {R, 353, 624, "326.3"}, {T, 228, 624, " ☓ 10e5                        　☓ 10e2 "}, {R, 478, 630, "-5.5"},
        {T, 100, 680, "○ せん断応力度の計算 ： 最大せん断力に対して計算する。"}, {T, 100, 720, " 地 震 時"}, {T, 100, 760, "γ    ＝    　　　　     　           ＝ 　　　　　　　　   　 　　 　  ＝"},
        {T, 168, 753, "Smax                                      ☓ 10e2 "}, {R, 316, 753, "126.0"}, {T, 180, 768, "Ae"}, {R, 340, 768, "149,800.0"},
        {R, 440, 760, "0.84"}, {T, 443, 760, "N/mm^2  ≦ γa ＝ 1.28 N/mm^2   OK"},
    });
    EXPECT_EQ(Left(c, 310, 100), "400");  // the heading shows the record, the rows its stored results
    // The bars follow the sheet's wider line spacing: y = 177 lies between the texts at 163 and
    // 178, y = 227 between those at 213 and 228.
    for (double y : {177.0, 227.0}) {
        EXPECT_TRUE(HasLine(c, 190, 270, y)) << y;
        EXPECT_TRUE(HasLine(c, 320, 400, y)) << y;
    }
    EXPECT_TRUE(HasLine(c, 225, 325, 527));
    EXPECT_TRUE(HasLine(c, 185, 275, 637));
    EXPECT_TRUE(HasLine(c, 310, 410, 587));
    EXPECT_TRUE(HasLine(c, 267, 372, 767));
}

// The stored stresses at their limits, as the sheet draws them.
TEST(PhcBodyPageTest, LimitsOfEveryRow) {
    // The member pointer lets one loop overwrite whichever stress a case is about, and the row's y
    // and the value's right edge say where that stress is drawn.
    struct Case {
        std::string name;
        double DesignRecord::*stress;
        double value;
        double textY, valueRight;
        std::string text, shown;
    };
    // Limits are inclusive: 27.0, 40.0 and -5.0 pass, and a step of 0.1 beyond fails. Compression
    // fails upwards and tension downwards, so the failing sign is ≧ in the first two rows and ≦ in
    // the third. Sign, verdict and spacing change together, which is why whole texts are compared.
    const std::vector<Case> cases = {
        {"normal compression at 27.0", &DesignRecord::DCA1, 27.0, 520, 402, "σc  ＝            ＋  0   +　　　       　       　 　 　　＝ 　            N/mm^2  ≦  σca ＝ 27.0 N/mm^2 OK", "27.0"},
        {"normal compression over", &DesignRecord::DCA1, 27.1, 520, 402, "σc  ＝            ＋  0   +　　　       　       　 　 　　＝ 　            N/mm^2  ≧  σca ＝ 27.0 N/mm^2 NO", "27.1"},
        {"seismic compression at 40.0", &DesignRecord::DCA2, 40.0, 580, 478, "σc ＝         ＋                                   ＋　　　       　           　  　＝ 　           N/mm^2  ≦  σca ＝ 40.0 N/mm^2 OK", "40.0"},
        {"seismic compression over", &DesignRecord::DCA2, 40.1, 580, 478, "σc ＝         ＋                                   ＋　　　       　           　  　＝ 　           N/mm^2  ≧  σca ＝ 40.0 N/mm^2 NO", "40.1"},
        {"tension at -5.0", &DesignRecord::DCA3, -5.0, 630, 478, "σc' ＝         －                                   ＋　　　       　          　   　＝ 　           N/mm^2  ≧  σca' ＝ -5.0 N/mm^2 OK", "-5.0"},
        {"tension past", &DesignRecord::DCA3, -5.1, 630, 478, "σc' ＝         －                                   ＋　　　       　          　   　＝ 　           N/mm^2  ≦  σca'＝ -5.0 N/mm^2 NO", "-5.1"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A new fixture for each case keeps the stress overwritten in one from failing a row in
        // the next.
        PhcBodyPage f;
        f.screen();
        f.record.*k.stress = k.value;
        // Without this call the sheet would pair the new stress with the verdict reached for the
        // old one.
        f.shown->phc = JudgePhc(f.record, f.shown->heads);
        const RecordingCanvas c = f.paper();
        EXPECT_EQ(Left(c, 100, k.textY), k.text);
        EXPECT_EQ(Right(c, k.valueRight, k.textY), k.shown);
    }
    // Type C without axial force: the prestress alone, 10.0, as computed on screen.
    {
        // Here the inputs change before the screen pass, so the value is computed and not
        // overwritten: 10.0 + 0 / Ae, with the bending term 0 as the normal row prints it.
        PhcBodyPage f;
        f.record.Kui = 3;
        f.record.Pls = 10.0;
        f.record.PN1 = 0;
        const RecordingCanvas c = f.screen();
        EXPECT_EQ(Right(c, 386, 342), "10.0");
        EXPECT_EQ(Left(c, 100, 342), "σc  ＝          ＋  0   +　　　       　       　 　 　　＝ 　             N/mm^2  ≦  σca ＝ 27.0 N/mm^2 OK");
        EXPECT_EQ(Left(c, 380, 20), "C 種");
    }
    struct Shear {
        double S1;
        std::string text, shown;
    };
    // The verdict compares with 1.28, although the list of symbols on the same page shows this
    // limit as 1.3. A stress of 1.29 would pass against the rounded figure and must fail here.
    for (const Shear& s : std::vector<Shear>{{1.28, "N/mm^2  ≦ γa ＝ 1.28 N/mm^2   OK", "1.28"}, {1.29, "N/mm^2  ≧ γa ＝ 1.28 N/mm^2   NO", "1.29"}}) {
        PhcBodyPage f;
        f.screen();
        f.record.S1 = s.S1;
        f.shown->phc = JudgePhc(f.record, f.shown->heads);
        const RecordingCanvas c = f.paper();
        EXPECT_EQ(Left(c, 443, 760), s.text);
        EXPECT_EQ(Right(c, 440, 760), s.shown);
    }
}

TEST(PhcBodyPageTest, ExactlyOneTypeLabel) {
    const char* const labels[3] = {"A 種", "B 種", "C 種"};
    for (int type = 1; type <= 3; ++type) {
        PhcBodyPage f;
        f.record.Kui = type;
        // The type and its prestress are separate fields, so they are set as a pair; changing Kui
        // alone would leave type B's 8.0 in the stresses.
        f.record.Pls = type == 1 ? 4.0 : type == 2 ? 8.0 : 10.0;
        const RecordingCanvas c = f.screen();
        EXPECT_EQ(Left(c, 380, 20), labels[type - 1]);
        int drawn = 0;
        for (const DrawOp& op : c.texts()) {
            // Counts whatever text starts at or right of x = 380 on the heading line, not just the
            // known labels, so a second text over the type is found whatever it says. The diameter
            // at x = 310 stays out of the count.
            if (op.y == 20 && op.x >= 380) ++drawn;
            for (const char* label : labels) {
                // Comparing the pointers is enough, since both come from the same array; the texts
                // themselves are compared inside.
                if (label != labels[type - 1]) {
                    EXPECT_NE(op.text, label);
                }
            }
        }
        EXPECT_EQ(drawn, 1) << "nothing drawn over the type";
    }
}

TEST(PhcBodyPageTest, RowsThatCannotBeCheckedSaySoInOneLine) {
    // The seismic line stands for the compression row and the shear row alike, so one field serves
    // both.
    struct Case {
        std::string name;
        void (*spoil)(DesignRecord&);
        const char* normal;  // nullptr: the normal row is drawn
        const char* seismic;
        bool designMomentShown;
    };
    // The cases differ in what is left to show. A diameter of 1300 has no section, but the head
    // forces are solved, so the design moment still appears. Without a normal solution the seismic
    // rows are given up as well, while a failed seismic case leaves the normal row intact. The
    // design moment is missing in both of these.
    const std::vector<Case> cases = {
        {"diameter without a section", [](DesignRecord& r) { r.Kei = 1300; }, kPhcNoSectionLine,
         kPhcNoSectionLine, true},
        {"normal case without solution", [](DesignRecord& r) { r.k1 = r.k2 = r.k3 = r.k4 = 0; },
         kBodyNotSolvedLine, kBodyNotSolvedLine, false},
        {"seismic case without solution", [](DesignRecord& r) { r.k11 = r.k12 = r.k13 = r.k14 = 0; },
         nullptr, kBodyNotSolvedLine, false},
    };
    for (const Case& k : cases) {
        for (Medium medium : {Medium::Screen, Medium::Paper}) {
            SCOPED_TRACE(k.name);
            PhcBodyPage f;
            k.spoil(f.record);
            // The results have to be solved again after the change, or the page would find those
            // of the group before it was spoiled.
            SolveResultsPage(f.record);
            // The screen is drawn for the paper case too, so the sheet is printed from a page
            // already shown, as in the tests above.
            const RecordingCanvas screen = f.screen();
            const RecordingCanvas c = medium == Medium::Screen ? screen : f.paper();
            const bool onScreen = medium == Medium::Screen;
            const double normalY = onScreen ? 342 : 520, seismicY = onScreen ? 404 : 580;
            const double tensionY = onScreen ? 454 : 630, shearY = onScreen ? 546 : 760;
            if (k.normal) {
                EXPECT_EQ(Left(c, 100, normalY), k.normal);
            } else {
                // The normal row must come out complete with its verdict, not merely be present: a
                // seismic failure may not alter it.
                EXPECT_EQ(Left(c, 100, normalY), onScreen ? "σc  ＝          ＋  0   +　　　       　       　 　 　　＝ 　             N/mm^2  ≦  σca ＝ 27.0 N/mm^2 OK" : "σc  ＝            ＋  0   +　　　       　       　 　 　　＝ 　            N/mm^2  ≦  σca ＝ 27.0 N/mm^2 OK");
            }
            EXPECT_EQ(Left(c, 100, seismicY), k.seismic);
            // A single line at the compression row speaks for the tension row too, whose place
            // stays empty.
            EXPECT_FALSE(c.at(100, tensionY));
            EXPECT_EQ(Left(c, 100, shearY), k.seismic);
            // The shear row's formula gives way to the message at x = 100. Its verdict is a
            // separate text at x = 443, which would otherwise stand beside the message as if
            // something had been checked.
            EXPECT_FALSE(c.at(443, shearY));
            // Asks only whether a right-aligned number stands in the Mmax row, whatever its value;
            // the row's x and y differ between the media.
            EXPECT_EQ(c.at(onScreen ? 450 : 466, onScreen ? 245 : 400, Kind::TextRight).has_value(),
                      k.designMomentShown);
        }
    }
}

}  // namespace
}  // namespace pilestab
