#include "ui/report/checks_page.h"

#include "calc/allowable_checks.h"
#include "core/number_format.h"
#include "ui/window_registry.h"

namespace pilestab {
namespace {

// One line of a check: the text that holds the verdict, passed and failed.
struct CheckLine {
    const char* ok;
    const char* no;
};

struct Check {
    const char* heading;
    double headingY;
    double lineY[2];       // normal, seismic
    CheckLine lines[2];
};

const Check kChecks[3] = {
    {"（１）水 平 変 位 位 置", 80, {120, 140}, {{"常　　時　　    δx ＝　　　　　   　    (mm)  <  δa  ＝ 　　　　　　 　  (mm)  Ok", "常　　時　　    δx ＝　　　　　   　    (mm)  >  δa  ＝ 　　　　　　 　  (mm)  No"}, {"地 震 時　      δx ＝　　　　　　       (mm)  <  δa' ＝　　　　　　       (mm)  Ok", "地 震 時　      δx ＝　　　　　　       (mm)  >  δa' ＝　　　　　　       (mm)  No"}}},
    {"（２）軸方向押し込み力", 190, {230, 250}, {{"常　　時　Pn Max ＝　　　　　  　     (KN)  <  Ra  ＝　　　　　　　   (KN)  Ok", "常　　時　Pn Max ＝　　　　　　       (KN)  >  Ra  ＝　　　　　   　　(KN)  No"}, {"地 震 時  Pn Max ＝　　　　　　       (KN)  <  Ra' ＝　　　　　　   　(KN)  Ok", "地 震 時　Pn Max ＝　　　　　　       (KN)  >  Ra' ＝　　　　　　  　 (KN)  No"}}},
    {"（3) 引抜き力", 300, {340, 360}, {{"常　　時　Pn Min ＝　  　　　　　    (KN)  >  Pa  ＝　　　　   　　　　(KN)  Ok", "常　　時　Pn Min ＝  　　　　　　    (KN)  <  Pa  ＝　　　　　　　　   (KN)  No"}, {"地 震 時　Pn Min ＝　　　　　　      (KN)  >  Pa' ＝　　   　　　　　　(KN)  Ok", "地 震 時　Pn Min ＝　　　　　　      (KN)  <  Pa' ＝　　　   　　　　　(KN)  No"}}},
};

const char* const kNoPullOut[2] = {"常時においては引き抜き力は生じない。", "地震時においては引き抜き力は生じない。"};

constexpr double kValueRight = 322;
constexpr double kAllowableRight = 498;

}  // namespace

VrinForm21::VrinForm21(DesignRecord& record, Services& s)
    : ReportWindow(record, s, WindowId::VrinForm21) {}

void VrinForm21::Sakuzu(Canvas& c) { Draw(c, Medium::Screen); }

void VrinForm21::PrintAPage(Canvas& c) { Draw(c, Medium::Paper); }

void VrinForm21::Draw(Canvas& c, Medium medium) {
    if (medium == Medium::Screen) {
        DrawPageCounter(c, font3, 10, "(     )", 705);
    } else {
        DrawPageCounter(c, font3, 50, "(      )", 706);
    }
    c.text(font2, 300, 30, "許容値との照査");
    if (medium == Medium::Screen) DrawInstructions(c, font1, 100, 650);

    const AllowableVerdicts& v = results().checks;
    const Verdict* verdicts[3] = {v.displacement, v.pushIn, v.pullOut};
    // The pile and its allowable value on each line; pull-out forces are
    // compared as negative numbers, so the allowable force is drawn negative.
    const double values[3][2][2] = {
        {{r.Va1, r.Sa1}, {r.Va2, r.Sa1}},
        {{r.PN1, r.Ra1}, {r.PN2, r.Ra2}},
        {{r.PN3, -r.Pp1}, {r.PN4, -r.Pp2}},
    };
    for (int i = 0; i < 3; ++i) {
        const Check& check = kChecks[i];
        c.text(font1, 100, check.headingY, check.heading);
        for (int k = 0; k < 2; ++k) {
            const double y = check.lineY[k];
            switch (verdicts[i][k]) {
                case Verdict::NotSolved:
                    c.text(font1, 120, y, kChecksNotSolvedLines[k]);
                    continue;
                case Verdict::NoPullOut:
                    c.text(font1, 120, y, kNoPullOut[k]);
                    continue;
                case Verdict::Ok:
                    c.text(font1, 120, y, check.lines[k].ok);
                    break;
                case Verdict::No:
                    c.text(font1, 120, y, check.lines[k].no);
                    break;
            }
            c.textRight(font1, kValueRight, y, FormatPattern(values[i][k][0], "###,#0.0"));
            c.textRight(font1, kAllowableRight, y, FormatPattern(values[i][k][1], "###,#0.0"));
        }
    }
}

PILESTAB_REGISTER_WINDOW(VrinForm21)

}  // namespace pilestab
