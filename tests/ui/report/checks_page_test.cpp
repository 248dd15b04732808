#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes.h"
#include "ui/report/checks_page.h"

namespace pilestab {
namespace {

using Kind = DrawOp::Kind;
using testing::Left;
using testing::Right;

const char* const kDisplacementOk[2] = {"常　　時　　    δx ＝　　　　　   　    (mm)  <  δa  ＝ 　　　　　　 　  (mm)  Ok", "地 震 時　      δx ＝　　　　　　       (mm)  <  δa' ＝　　　　　　       (mm)  Ok"};
const char* const kDisplacementNo[2] = {"常　　時　　    δx ＝　　　　　   　    (mm)  >  δa  ＝ 　　　　　　 　  (mm)  No", "地 震 時　      δx ＝　　　　　　       (mm)  >  δa' ＝　　　　　　       (mm)  No"};
const char* const kPushInOk[2] = {"常　　時　Pn Max ＝　　　　　  　     (KN)  <  Ra  ＝　　　　　　　   (KN)  Ok", "地 震 時  Pn Max ＝　　　　　　       (KN)  <  Ra' ＝　　　　　　   　(KN)  Ok"};
const char* const kPushInNo[2] = {"常　　時　Pn Max ＝　　　　　　       (KN)  >  Ra  ＝　　　　　   　　(KN)  No", "地 震 時　Pn Max ＝　　　　　　       (KN)  >  Ra' ＝　　　　　　  　 (KN)  No"};
const char* const kPullOutOk[2] = {"常　　時　Pn Min ＝　  　　　　　    (KN)  >  Pa  ＝　　　　   　　　　(KN)  Ok", "地 震 時　Pn Min ＝　　　　　　      (KN)  >  Pa' ＝　　   　　　　　　(KN)  Ok"};
const char* const kPullOutNo[2] = {"常　　時　Pn Min ＝  　　　　　　    (KN)  <  Pa  ＝　　　　　　　　   (KN)  No", "地 震 時　Pn Min ＝　　　　　　      (KN)  <  Pa' ＝　　　   　　　　　(KN)  No"};
const char* const kNoPullOut[2] = {"常時においては引き抜き力は生じない。", "地震時においては引き抜き力は生じない。"};

// One column of vertical piles with springs, so that both cases solve; the
// results are set by hand. Pa = 1200 / 6 = 200 and Pa' = 1200 / 3 = 400.
struct ChecksPage : testing::PageFixture<VrinForm21> {
    ChecksPage() {
        record.pag = 9;
        record.XN = 1;
        record.Hon[1] = 4;
        record.kv = 1000;
        record.k1 = record.k11 = 100;
        record.k2 = record.k12 = record.k3 = record.k13 = 50;
        record.k4 = record.k14 = 200;
        record.Va1 = 5.04;
        record.Va2 = 12.5;
        record.PN1 = 812.34;
        record.PN2 = 950;
        record.Ra1 = 951.6;
        record.Ra2 = 1433.7;
        record.PN3 = -150;
        record.PN4 = -250;
        record.Pu = 1200;
    }
};

struct Line {
    double y;
    std::string text, value, allowable;
};

void ExpectLines(const RecordingCanvas& c, const std::vector<Line>& lines) {
    for (const Line& l : lines) {
        EXPECT_EQ(Left(c, 120, l.y), l.text) << "line at " << l.y;
        EXPECT_EQ(Right(c, 322, l.y), l.value) << "line at " << l.y;
        EXPECT_EQ(Right(c, 498, l.y), l.allowable) << "line at " << l.y;
    }
}

TEST(ChecksPageTest, EveryCheckPassingOnScreen) {
    ChecksPage f;
    const RecordingCanvas c = f.screen();
    EXPECT_EQ(f.record.Sa1, 15.0);
    EXPECT_EQ(f.record.Pp1, 200);
    EXPECT_EQ(f.record.Pp2, 400);
    ExpectLines(c, {
        {120, kDisplacementOk[0], "5.0", "15.0"},
        {140, kDisplacementOk[1], "12.5", "15.0"},
        {230, kPushInOk[0], "812.3", "951.6"},
        {250, kPushInOk[1], "950.0", "1,433.7"},
        {340, kPullOutOk[0], "-150.0", "-200.0"},
        {360, kPullOutOk[1], "-250.0", "-400.0"},
    });
    struct Label {
        double x, y;
        std::string text;
        double size;
    };
    for (const Label& l : std::vector<Label>{
             {700, 10, "(     )", 3}, {705, 10, "9", 3},
             {300, 30, "許容値との照査", 4},
             {100, 80, "（１）水 平 変 位 位 置", 3.5}, {100, 190, "（２）軸方向押し込み力", 3.5}, {100, 300, "（3) 引抜き力", 3.5},
             {100, 650, "❋印刷する場合は左上のファイル(F)・印刷(P)を順にクリックして下さい", 3.5}, {100, 670, "❋右上の☒をクッリクして次に進んで下さい", 3.5},
         }) {
        const auto op = c.at(l.x, l.y);
        ASSERT_TRUE(op) << l.text;
        EXPECT_EQ(op->text, l.text);
        EXPECT_EQ(op->font.family, "MS 明朝");
        EXPECT_EQ(op->font.size, l.size) << l.text;
        EXPECT_EQ(op->font.unit, FontSpec::Unit::Millimetre);
    }
    EXPECT_EQ(c.at(498, 250, Kind::TextRight)->font.size, 3.5);
}

// Each case moves one value of the passing design to a limit of its check.
struct Boundary {
    std::string name;
    void (*change)(DesignRecord&);
    double y;
    std::string text, value, allowable;
};

TEST(ChecksPageTest, LimitsOfEveryCheck) {
    const std::vector<Boundary> cases = {
        {"displacement of 15 mm", [](DesignRecord& r) { r.Va1 = 15; }, 120, kDisplacementNo[0], "15.0", "15.0"},
        {"seismic displacement just under 15 mm", [](DesignRecord& r) { r.Va2 = 14.96; }, 140, kDisplacementOk[1], "15.0", "15.0"},
        {"20 mm against the horizontal force", [](DesignRecord& r) { r.Va1 = -20; }, 120, kDisplacementNo[0], "-20.0", "15.0"},
        {"seismic 20 mm against the force", [](DesignRecord& r) { r.Va2 = -20; }, 140, kDisplacementNo[1], "-20.0", "15.0"},
        {"14.9 mm against the force", [](DesignRecord& r) { r.Va1 = -14.9; }, 120, kDisplacementOk[0], "-14.9", "15.0"},
        {"push-in equal to Ra", [](DesignRecord& r) { r.PN1 = r.Ra1; }, 230, kPushInNo[0], "951.6", "951.6"},
        {"seismic push-in equal to Ra'", [](DesignRecord& r) { r.PN2 = r.Ra2; }, 250, kPushInNo[1], "1,433.7", "1,433.7"},
        {"push-in over Ra", [](DesignRecord& r) { r.PN1 = 2000; }, 230, kPushInNo[0], "2,000.0", "951.6"},
        {"pull-out equal to Pa", [](DesignRecord& r) { r.PN3 = -200; }, 340, kPullOutNo[0], "-200.0", "-200.0"},
        {"seismic pull-out equal to Pa'", [](DesignRecord& r) { r.PN4 = -400; }, 360, kPullOutNo[1], "-400.0", "-400.0"},
        {"pull-out just under Pa", [](DesignRecord& r) { r.PN3 = -199.9; }, 340, kPullOutOk[0], "-199.9", "-200.0"},
        {"pull-out over Pa", [](DesignRecord& r) { r.PN3 = -250; }, 340, kPullOutNo[0], "-250.0", "-200.0"},
        {"own weight in Pa", [](DesignRecord& r) { r.W = 30, r.PN3 = -220; }, 340, kPullOutOk[0], "-220.0", "-230.0"},
        // Nothing resists pulling: a pulled pile fails, it is not "no pull-out".
        {"pulled without pull-out resistance", [](DesignRecord& r) { r.Pu = 0; }, 340, kPullOutNo[0], "-150.0", "0.0"},
        {"seismic, pulled without resistance", [](DesignRecord& r) { r.Pu = 0; }, 360, kPullOutNo[1], "-250.0", "0.0"},
    };
    for (const Boundary& b : cases) {
        for (Medium medium : {Medium::Screen, Medium::Paper}) {
            SCOPED_TRACE(b.name);
            ChecksPage f;
            b.change(f.record);
            const RecordingCanvas screen = f.screen();
            const RecordingCanvas c = medium == Medium::Screen ? screen : f.paper();
            ExpectLines(c, {{b.y, b.text, b.value, b.allowable}});
        }
    }
}

TEST(ChecksPageTest, NoPullOutSentenceWithoutValues) {
    struct Case {
        std::string name;
        void (*change)(DesignRecord&);
        int loadCase;
    };
    for (const Case& k : std::vector<Case>{
             {"every pile pushed", [](DesignRecord& r) { r.PN3 = 25; }, 0},
             {"least pushed pile at zero", [](DesignRecord& r) { r.PN4 = 0; }, 1},
             {"neither pulled nor resisted", [](DesignRecord& r) { r.Pu = 0, r.PN3 = 25, r.PN4 = 0; }, 2},
         }) {
        SCOPED_TRACE(k.name);
        ChecksPage f;
        k.change(f.record);
        const RecordingCanvas c = f.screen();
        for (int i = 0; i < 2; ++i) {
            const double y = 340 + 20 * i;
            if (k.loadCase == i || k.loadCase == 2) {
                EXPECT_EQ(Left(c, 120, y), kNoPullOut[i]);
                EXPECT_FALSE(c.at(322, y, Kind::TextRight));
                EXPECT_FALSE(c.at(498, y, Kind::TextRight));
            } else {
                EXPECT_EQ(Left(c, 120, y), kPullOutOk[i]);
            }
        }
    }
}

TEST(ChecksPageTest, PrintedSheetKeepsTheScreensAllowableValues) {
    ChecksPage f;
    f.record.PN4 = -400;
    f.screen();
    f.record.Pu = 600;  // not taken: the sheet uses Pa as the screen computed it
    const RecordingCanvas c = f.paper();
    EXPECT_EQ(Left(c, 700, 50), "(      )");
    EXPECT_EQ(Left(c, 706, 50), "9");
    EXPECT_EQ(c.at(706, 50)->font.size, 3);
    EXPECT_EQ(Left(c, 300, 30), "許容値との照査");
    EXPECT_FALSE(c.contains("❋印刷する場合は左上のファイル(F)・印刷(P)を順にクリックして下さい"));
    EXPECT_FALSE(c.contains("❋右上の☒をクッリクして次に進んで下さい"));
    ExpectLines(c, {
        {120, kDisplacementOk[0], "5.0", "15.0"},
        {250, kPushInOk[1], "950.0", "1,433.7"},
        {340, kPullOutOk[0], "-150.0", "-200.0"},
        {360, kPullOutNo[1], "-400.0", "-400.0"},
    });
}

TEST(ChecksPageTest, ACaseWithoutSolutionDrawsNoVerdict) {
    // The results page stores zeros for a case it cannot solve; judged, they
    // would all pass.
    ChecksPage f;
    f.record.k11 = f.record.k12 = f.record.k13 = f.record.k14 = 0;
    f.record.Va2 = f.record.PN2 = f.record.PN4 = 0;
    for (Medium medium : {Medium::Screen, Medium::Paper}) {
        const RecordingCanvas screen = f.screen();
        const RecordingCanvas c = medium == Medium::Screen ? screen : f.paper();
        for (double y : {140, 250, 360}) {
            EXPECT_EQ(Left(c, 120, y), kChecksNotSolvedLines[1]) << y;
            EXPECT_FALSE(c.at(322, y, Kind::TextRight)) << y;
            EXPECT_FALSE(c.at(498, y, Kind::TextRight)) << y;
        }
        ExpectLines(c, {{120, kDisplacementOk[0], "5.0", "15.0"}, {230, kPushInOk[0], "812.3", "951.6"}});
    }
    f.record.k1 = f.record.k2 = f.record.k3 = f.record.k4 = 0;
    const RecordingCanvas c = f.screen();
    for (double y : {120, 230, 340}) EXPECT_EQ(Left(c, 120, y), kChecksNotSolvedLines[0]) << y;
    for (const DrawOp& op : c.texts()) EXPECT_NE(op.kind, Kind::TextRight) << op.text;
}

}  // namespace
}  // namespace pilestab
