/*
 * Draws the page that sets displacements and pile forces against their allowable values onto a
 * recording canvas, then compares the recorded texts and places with expected ones. One fixture
 * holds a design that passes all six checks. The tests alter its record, draw it on screen or
 * paper, and read the line at a given height back as label, value, allowable value and verdict.
 * Paper is drawn after a screen drawing of the same record, because the sheet reuses the allowable
 * pull-out forces that the screen drawing stored.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fakes.h"
#include "ui/report/checks_page.h"

namespace pilestab {
namespace {

using Kind = DrawOp::Kind;
using testing::Left;
using testing::Right;

// In each pair, index 0 is the ordinary case and index 1 the seismic one. The mix of full-width
// and ASCII spaces is part of the expected text and differs between entries, so it must not be
// evened out. Each of the Ok and No labels ends in two ASCII spaces and a two-letter verdict,
// which the helpers below cut off by byte count.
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
    // Each value lies inside its limit: 5.04 and 12.5 below 15, 812.34 below 951.6, 950 below
    // 1433.7, -150 above -200 and -250 above -400. A test can therefore break one check and leave
    // the others passing. Pulling forces are negative. 5.04 and 812.34 carry a second decimal so
    // that the rounding to 5.0 and 812.3 shows.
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

// An expected line: the text is a whole label constant, verdict included, and the numbers are
// given as formatted strings, so the thousands separators and the single decimal are compared too.
struct Line {
    double y;
    std::string text, value, allowable;
};

// A check line as drawn: its label without the verdict at 120, the value
// ending at 322, the allowable value and the verdict word.
struct DrawnLine {
    std::string label, value, allowable, verdict;
    // Both edges stay 0 when the line has no such text.
    double allowableRight = 0, verdictLeft = 0;
};

// Sorts the texts at exactly this height by alignment and x alone. A left-aligned text that does
// not start at 120 counts as the verdict, and a right-aligned one that does not end at 322 as the
// allowable value. What is not drawn stays empty, which the tests for lines without numbers rely
// on. If two texts fit one role, the later one wins.
DrawnLine LineAt(const RecordingCanvas& c, double y) {
    DrawnLine d;
    for (const DrawOp& op : c.texts()) {
        if (op.y != y) continue;
        if (op.kind == Kind::Text && op.x == 120) {
            d.label = op.text;
        } else if (op.kind == Kind::Text) {
            d.verdict = op.text, d.verdictLeft = op.x;
        } else if (op.x == 322) {
            d.value = op.text;
        } else {
            d.allowable = op.text, d.allowableRight = op.x;
        }
    }
    return d;
}

// The label of the page without its verdict, which is drawn on its own.
std::string WithoutVerdict(const std::string& label) { return label.substr(0, label.size() - 4); }

// Each line with its values, every allowable value ending at one edge and
// every verdict word in one column.
void ExpectLines(const RecordingCanvas& c, const std::vector<Line>& lines) {
    std::vector<double> rights, lefts;
    for (const Line& l : lines) {
        SCOPED_TRACE("line at " + std::to_string(l.y));
        const DrawnLine d = LineAt(c, l.y);
        EXPECT_EQ(d.label, WithoutVerdict(l.text));
        // The verdict is two ASCII letters, so counting bytes from the end works although the rest
        // of the label is multi-byte.
        EXPECT_EQ(d.verdict, l.text.substr(l.text.size() - 2));
        EXPECT_EQ(d.value, l.value);
        EXPECT_EQ(d.allowable, l.allowable);
        rights.push_back(d.allowableRight);
        lefts.push_back(d.verdictLeft);
    }
    // Edges are compared with the first line's instead of a fixed number, so the column may move
    // as a whole. With a single expected line these two loops cannot fail.
    for (double x : rights) EXPECT_EQ(x, rights.front());
    for (double x : lefts) EXPECT_EQ(x, lefts.front());
}

TEST(ChecksPageTest, EveryCheckPassingOnScreen) {
    ChecksPage f;
    const RecordingCanvas c = f.screen();
    // The fixture does not set these three; they are read after the drawing, which fills them in.
    // Pp1 and Pp2 are kept positive, while the page shows them as -200.0 and -400.0 to match the
    // sign of a pull.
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
    // The page number is two texts: the empty parentheses at 700 and the number placed inside them
    // at 705.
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
    EXPECT_EQ(c.find("1,433.7")->font.size, 3.5);
}

// Drawn as the window and the sheet draw it, through the layer that keeps
// texts apart: ordinary values stay at their edges, and the verdicts stand
// in one column clear of everything before them, however wide the values.
TEST(ChecksPageTest, VerdictsStandInOneColumnThroughTheLayer) {
    struct Case {
        std::string name;
        void (*change)(DesignRecord&);
        bool valuesAtTheirEdges;
    };
    for (const Case& k : std::vector<Case>{
             {"ordinary values", [](DesignRecord&) {}, true},
             {"widest values", [](DesignRecord& r) {
                  // Covers both signs and both number columns. Values this wide may be moved off
                  // their edges, so for this case only the place of the verdicts is checked.
                  r.Va1 = -12345678.9, r.PN1 = 99999999, r.Ra1 = 12345678.9, r.PN2 = 1e8, r.PN3 = -99999999;
              }, false},
         }) {
        for (Medium medium : {Medium::Screen, Medium::Paper}) {
            SCOPED_TRACE(k.name + (medium == Medium::Screen ? " on screen" : " on paper"));
            ChecksPage f;
            k.change(f.record);
            VrinForm21 page(f.record, f.services);
            RecordingCanvas screen(Medium::Screen), c(medium);
            // The screen is painted first for paper as well, on the same page object, since
            // printing takes the allowable pull-out values from that pass.
            page.PaintPage(screen);
            if (medium == Medium::Screen) {
                c = screen;
            } else {
                page.PrintPage(c);
            }
            std::vector<double> verdicts, allowables;
            for (double y : {120, 140, 230, 250, 340, 360}) {
                // Tracks how far right anything before the verdict extends; -1 marks a line on
                // which no verdict was found.
                double reached = 0, verdict = -1;
                for (const DrawOp& op : c.texts()) {
                    if (op.y != y) continue;
                    if (op.text == "Ok" || op.text == "No") {
                        verdict = op.x;
                        continue;
                    }
                    const double width = c.textWidth(op.font, op.text);
                    // A right-aligned text ends at its x, whereas a left-aligned one ends at its x
                    // plus its measured width.
                    reached = std::max(reached, op.kind == Kind::TextRight ? op.x : op.x + width);
                    if (op.kind == Kind::TextRight && op.x != 322) allowables.push_back(op.x);
                }
                ASSERT_GE(verdict, 0) << y;
                // The gap must be at least one space in the page font; the 0.01 absorbs rounding
                // in the measured widths.
                EXPECT_GE(verdict, reached + c.textWidth(Mm("MS 明朝", 3.5), " ") - 0.01) << y;
                verdicts.push_back(verdict);
            }
            for (double x : verdicts) EXPECT_EQ(x, verdicts.front());
            if (k.valuesAtTheirEdges) {
                // One allowable value for each of the six lines; the count also guarantees that
                // front() below has an element.
                ASSERT_EQ(allowables.size(), 6u);
                for (double x : allowables) EXPECT_EQ(x, allowables.front());
                for (double y : {120, 140, 230, 250, 340, 360})
                    EXPECT_NE(c.at(322, y, Kind::TextRight), std::nullopt) << y;
            }
        }
    }
}

// Each case moves one value of the passing design to a limit of its check.
struct Boundary {
    std::string name;
    void (*change)(DesignRecord&);
    double y;
    std::string text, value, allowable;
};

// A value equal to its limit fails, in all three kinds of check. Displacement is judged by its
// size but shown with its sign, so -20 fails against 15 and -14.9 passes. The judgement uses the
// unrounded value: 14.96 is drawn as 15.0 beside a limit of 15.0 and still gets Ok. Own weight
// adds to the pull-out resistance: 200 + 30 = 230, so a pull of 220 passes.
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
            // A fresh fixture for each medium keeps one drawing's stored results out of the next.
            ChecksPage f;
            b.change(f.record);
            const RecordingCanvas screen = f.screen();
            const RecordingCanvas c = medium == Medium::Screen ? screen : f.paper();
            ExpectLines(c, {{b.y, b.text, b.value, b.allowable}});
        }
    }
}

// A least pile force of zero or more means nothing is pulled, and one sentence then replaces the
// whole line, numbers and verdict included. This holds even with no resistance at all, as the
// third case shows; the limits test above has the opposite, a pulled pile with zero resistance,
// which fails.
TEST(ChecksPageTest, NoPullOutSentenceWithoutValues) {
    struct Case {
        std::string name;
        void (*change)(DesignRecord&);
        // 0 expects the sentence in the ordinary case, 1 in the seismic case, 2 in both.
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
                EXPECT_EQ(LineAt(c, y).value, "");
                EXPECT_EQ(LineAt(c, y).allowable, "");
                EXPECT_EQ(LineAt(c, y).verdict, "");
            } else {
                // The case that was not changed must keep its normal check line.
                EXPECT_EQ(Left(c, 120, y), WithoutVerdict(kPullOutOk[i]));
            }
        }
    }
}

TEST(ChecksPageTest, PrintedSheetKeepsTheScreensAllowableValues) {
    ChecksPage f;
    f.record.PN4 = -400;
    // Called for what it stores in the record; the drawing itself is not needed.
    f.screen();
    f.record.Pu = 600;  // not taken: the sheet uses Pa as the screen computed it
    const RecordingCanvas c = f.paper();
    EXPECT_EQ(Left(c, 700, 50), "(      )");
    EXPECT_EQ(Left(c, 706, 50), "9");
    EXPECT_EQ(c.at(706, 50)->font.size, 3);
    EXPECT_EQ(Left(c, 300, 30), "許容値との照査");
    EXPECT_FALSE(c.contains("❋印刷する場合は左上のファイル(F)・印刷(P)を順にクリックして下さい"));
    EXPECT_FALSE(c.contains("❋右上の☒をクッリクして次に進んで下さい"));
    // Had the sheet computed Pa again from 600, it would be 100 and the pull of 150 would fail.
    // The expected -200.0 with Ok shows that the stored value was used.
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
    // With all four seismic spring values at zero the seismic case has no solution, while the
    // ordinary case keeps its springs.
    f.record.k11 = f.record.k12 = f.record.k13 = f.record.k14 = 0;
    f.record.Va2 = f.record.PN2 = f.record.PN4 = 0;
    for (Medium medium : {Medium::Screen, Medium::Paper}) {
        const RecordingCanvas screen = f.screen();
        const RecordingCanvas c = medium == Medium::Screen ? screen : f.paper();
        for (double y : {140, 250, 360}) {
            EXPECT_EQ(Left(c, 120, y), kChecksNotSolvedLines[1]) << y;
            EXPECT_EQ(LineAt(c, y).value, "") << y;
            EXPECT_EQ(LineAt(c, y).allowable, "") << y;
            EXPECT_EQ(LineAt(c, y).verdict, "") << y;
        }
        // The ordinary case is still judged as before, so one unsolved case must not silence the
        // other.
        ExpectLines(c, {{120, kDisplacementOk[0], "5.0", "15.0"}, {230, kPushInOk[0], "812.3", "951.6"}});
    }
    // The seismic springs are still zero, so now neither case can be solved. Numbers are the
    // right-aligned texts of this page, hence none may remain.
    f.record.k1 = f.record.k2 = f.record.k3 = f.record.k4 = 0;
    const RecordingCanvas c = f.screen();
    for (double y : {120, 230, 340}) EXPECT_EQ(Left(c, 120, y), kChecksNotSolvedLines[0]) << y;
    for (const DrawOp& op : c.texts()) EXPECT_NE(op.kind, Kind::TextRight) << op.text;
}

}  // namespace
}  // namespace pilestab
