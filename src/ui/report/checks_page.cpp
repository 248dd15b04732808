#include "ui/report/checks_page.h"

#include <algorithm>
#include <string>
#include <vector>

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

constexpr double kLabelLeft = 120;
constexpr double kValueRight = 322;

// A label as the layer of the page cuts it: its pieces between blank runs,
// each where it stands in the whole label.
struct Piece {
    std::string text;
    size_t start;
    double left, right;
};

std::vector<Piece> Pieces(const Canvas& c, const FontSpec& font, const std::string& s) {
    const auto blankAt = [&](size_t i) -> size_t {
        if (s[i] == ' ') return 1;
        return s.compare(i, 3, "\u3000") == 0 ? 3 : 0;
    };
    std::vector<Piece> pieces;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && blankAt(i) != 0) i += blankAt(i);
        if (i == s.size()) break;
        size_t end = i;
        while (end < s.size() && blankAt(end) == 0) ++end;
        const double left = kLabelLeft + c.textWidth(font, s.substr(0, i));
        pieces.push_back({s.substr(i, end - i), i, left, left + c.textWidth(font, s.substr(i, end - i))});
        i = end;
    }
    return pieces;
}

// A check line split for drawing: the label up to the unit of the
// allowable value, and the verdict word after it, which stands in a column
// of its own.
struct LineGeometry {
    std::string head, verdict;
    std::vector<Piece> pieces;  // of the head
    double unitLeft;            // of the allowable value's unit
};

LineGeometry Geometry(const Canvas& c, const FontSpec& font, const char* label) {
    const std::string s = label;
    std::vector<Piece> pieces = Pieces(c, font, s);
    LineGeometry g;
    g.verdict = pieces.back().text;
    pieces.pop_back();
    g.head = s.substr(0, pieces.back().start + pieces.back().text.size());
    g.unitLeft = pieces.back().left;
    g.pieces = std::move(pieces);
    return g;
}

// Where the head of a line ends once its two values are in, as the layer
// lays a line out: a piece keeps its place unless it would cover what is
// before it, and then follows it one blank apart. The values go after the
// first and the second "＝".
double LaidOutEnd(const Canvas& c, const FontSpec& font, const LineGeometry& g, const std::string values[2],
                  const double rights[2]) {
    const double gap = c.textWidth(font, " ");
    double reached = -1e300;
    const auto place = [&](double natural, double width) {
        const double left = natural < reached - 0.01 ? reached + gap : natural;
        reached = std::max(reached, left + width);
    };
    int k = 0;
    for (const Piece& p : g.pieces) {
        place(p.left, p.right - p.left);
        if (k < 2 && p.text.ends_with("＝")) {
            const double width = c.textWidth(font, values[k]);
            place(rights[k] - width, width);
            ++k;
        }
    }
    return reached;
}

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

    // Every allowable value ends at one edge, a blank before the nearest
    // unit of any line, as the compared values end at one edge; the verdicts
    // stand in one column a blank after the farthest line, values included.
    const double gap = c.textWidth(font1, " ");
    LineGeometry lines[3][2][2];  // [check][case][ok, no]
    double allowableRight = 1e300, verdictLeft = -1e300;
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < 2; ++k) {
            lines[i][k][0] = Geometry(c, font1, kChecks[i].lines[k].ok);
            lines[i][k][1] = Geometry(c, font1, kChecks[i].lines[k].no);
            for (const LineGeometry& g : lines[i][k]) {
                allowableRight = std::min(allowableRight, g.unitLeft - gap);
                verdictLeft = std::max(verdictLeft, g.pieces.back().right + gap);
            }
        }
    }
    std::string texts[3][2][2];
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < 2; ++k) {
            const Verdict verdict = verdicts[i][k];
            if (verdict != Verdict::Ok && verdict != Verdict::No) continue;
            texts[i][k][0] = FormatPattern(values[i][k][0], "###,#0.0");
            texts[i][k][1] = FormatPattern(values[i][k][1], "###,#0.0");
            const double rights[2] = {kValueRight, allowableRight};
            const LineGeometry& g = lines[i][k][verdict == Verdict::Ok ? 0 : 1];
            verdictLeft = std::max(verdictLeft, LaidOutEnd(c, font1, g, texts[i][k], rights) + gap);
        }
    }

    for (int i = 0; i < 3; ++i) {
        const Check& check = kChecks[i];
        c.text(font1, 100, check.headingY, check.heading);
        for (int k = 0; k < 2; ++k) {
            const double y = check.lineY[k];
            switch (verdicts[i][k]) {
                case Verdict::NotSolved:
                    c.text(font1, kLabelLeft, y, kChecksNotSolvedLines[k]);
                    continue;
                case Verdict::NoPullOut:
                    c.text(font1, kLabelLeft, y, kNoPullOut[k]);
                    continue;
                case Verdict::Ok:
                case Verdict::No:
                    break;
            }
            const LineGeometry& g = lines[i][k][verdicts[i][k] == Verdict::Ok ? 0 : 1];
            c.text(font1, kLabelLeft, y, g.head);
            c.textRight(font1, kValueRight, y, texts[i][k][0]);
            c.textRight(font1, allowableRight, y, texts[i][k][1]);
            c.text(font1, verdictLeft, y, g.verdict);
        }
    }
}

PILESTAB_REGISTER_WINDOW(VrinForm21)

}  // namespace pilestab
