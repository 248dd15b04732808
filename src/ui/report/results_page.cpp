#include "ui/report/results_page.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calc/subgrade_reaction.h"
#include "core/number_format.h"
#include "ui/report/not_computable_lines.h"
#include "ui/window_registry.h"

namespace pilestab {
namespace {

const char* const kTitles[2] = {" ★　計　算　結　果 (常時)　★", " ★　計　算　結　果 (地震時)　★"};
const char* const kScreenLabels[3] = {"水平変位 　   δx ＝                          (mm)", "鉛直変位　　  δy ＝                         (mm)", "回 転 角    　 　 α ＝                         (rad)"};
// Paper is 1/100 inch against the screen's 1/96, so the same text runs about
// 4 % wider there; fewer blanks before δ and α keep "＝" clear of the values.
const char* const kPaperLabels[3] = {"水平変位 　  δx ＝                          (mm)", "鉛直変位　　 δy ＝                         (mm)", "回 転 角  　 　 α ＝                         (rad)"};

// Tops of a block's lines: the normal block from the top of the page, the
// seismic block from the top of the last normal row.
struct BlockTops {
    double title, displacement, firstLabel, reactions, heading, units;
};

const BlockTops kNormalTops = {
    .title = 30,
    .displacement = 60,
    .firstLabel = 80,
    .reactions = 150,
    .heading = 170,
    .units = 185,
};
const BlockTops kSeismicTops = {
    .title = 50,
    .displacement = 70,
    .firstLabel = 90,
    .reactions = 170,
    .heading = 190,
    .units = 205,
};

// What differs between the page on screen and the printed sheet.
struct Layout {
    double counterY;
    double titleX, sectionX, labelX;
    double valueRight;
    double columnRight[2][5];  // [normal, seismic][number, X2, PNI, PHI, MTI]
    const char* const* labels;  // δx, δy, α
    bool instructions;
};

const Layout kScreen = {
    .counterY = 10,
    .titleX = 260,
    .sectionX = 100,
    .labelX = 120,
    .valueRight = 330,
    .columnRight = {{150, 228, 310, 396, 470}, {150, 228, 310, 396, 470}},
    .labels = kScreenLabels,
    .instructions = true,
};
const Layout kPaper = {
    .counterY = 30,
    .titleX = 300,
    .sectionX = 200,
    .labelX = 220,
    .valueRight = 430,
    .columnRight = {{250, 328, 410, 500, 586}, {250, 328, 410, 496, 590}},
    .labels = kPaperLabels,
    .instructions = false,
};

const char* const kHeading = "列番号   　X座標　    　鉛直力　      　水平力　   　モーメント";
const char* const kUnits = "(m)   　      　(KN)    　         (KN) 　     (KN・m)";

// The words of `text` between its blank runs.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    const QStringList parts = QString::fromStdString(text).split(QRegularExpression(QStringLiteral("[ \u3000]+")), Qt::SkipEmptyParts);
    for (const QString& part : parts) words.push_back(part.toStdString());
    return words;
}

// Each word over its own column, ending where the column's values end: the
// blanks of the heading were measured for another face and would let the
// words drift a column to the right of their values.
void DrawOverColumns(Canvas& c, const FontSpec& font, double y, const std::vector<std::string>& words,
                     const double* right) {
    for (size_t k = 0; k < words.size(); ++k) c.textRight(font, right[k], y, words[k]);
}

int Columns(const DesignRecord& r) { return ColumnsInArrays(r); }

// Top of the last normal row; the seismic block hangs from it.
double LastNormalRow(const DesignRecord& r) { return 185 + 15 * Columns(r); }

bool AllFinite(const CaseResults& res) {
    if (!std::isfinite(res.DX * 1000) || !std::isfinite(res.DY * 1000) || !std::isfinite(res.DM))
        return false;
    for (int i = 1; i <= res.columns; ++i) {
        const ColumnHeadForces& f = res.column[i];
        if (!std::isfinite(f.PNI) || !std::isfinite(f.PHI) || !std::isfinite(f.MTI)) return false;
    }
    return true;
}

}  // namespace

VrinForm15::VrinForm15(DesignRecord& record, Services& s)
    : ReportWindow(record, s, WindowId::VrinForm15) {}

void VrinForm15::Form_Paint(Canvas& c) {
    Sakuzu(c);
    Sakuzu1(c);
}

void VrinForm15::Sakuzu(Canvas& c) {
    DrawPageCounter(c, font3, kScreen.counterY, "(      )", 709);
    DrawCase(c, Medium::Screen, LoadCase::Normal, results().footing.normal, 0);
}

void VrinForm15::Sakuzu1(Canvas& c) {
    DrawCase(c, Medium::Screen, LoadCase::Seismic, results().footing.seismic, LastNormalRow(r));
}

void VrinForm15::PrintAPage(Canvas& c) {
    DrawPageCounter(c, font3, kPaper.counterY, "(      )", 709);
    const FootingSolution& s = results().footing;
    DrawCase(c, Medium::Paper, LoadCase::Normal, s.normal, 0);
    DrawCase(c, Medium::Paper, LoadCase::Seismic, s.seismic, LastNormalRow(r));
}

void VrinForm15::DrawCase(Canvas& c, Medium medium, LoadCase loadCase, const CaseResults& res,
                          double a0) {
    const Layout& L = medium == Medium::Screen ? kScreen : kPaper;
    const int k = loadCase == LoadCase::Normal ? 0 : 1;
    const BlockTops& T = k == 0 ? kNormalTops : kSeismicTops;

    c.text(font2, L.titleX, a0 + T.title, kTitles[k]);
    if (k == 0 && L.instructions) {
        // From nine columns on the seismic rows reach the instruction lines;
        // these then follow one blank line below the last row.
        const double lastRow = LastNormalRow(r) + kSeismicTops.units + 15 * Columns(r);
        DrawInstructions(c, font1, 100, lastRow + 15 > 650 ? lastRow + 30 : 650);
    }

    // Without β and spring constants, or without a finite solution, a line
    // that says why stands where the values would be: never a NaN or an
    // infinity.
    const std::string why = AllFinite(res) ? NoResultsLine(r, res) : NoResultsLine(r, CaseResults{});
    if (!why.empty()) {
        c.text(font1, L.sectionX, a0 + T.displacement, why);
        return;
    }

    c.text(font1, L.sectionX, a0 + T.displacement, "杭 頭  変 位");
    const double values[3] = {res.DX * 1000, res.DY * 1000, res.DM};  // mm, mm, rad
    for (int i = 0; i < 3; ++i) {
        const double y = a0 + T.firstLabel + 20 * i;
        c.text(font1, L.labelX, y, L.labels[i]);
        c.textRight(font1, L.valueRight, y, FormatPattern(values[i], "###,#0.000000"));
    }

    c.text(font1, L.sectionX, a0 + T.reactions, "杭　反　力");
    const double* right = L.columnRight[k];
    // The words of the constant heading and units, split once.
    static const std::vector<std::string> heading = Words(kHeading), units = Words(kUnits);
    DrawOverColumns(c, font1, a0 + T.heading, heading, right);
    DrawOverColumns(c, font1, a0 + T.units, units, right + 1);
    for (int i = 1; i <= res.columns; ++i) {
        const double y = a0 + T.units + 15 * i;
        const ColumnHeadForces& f = res.column[i];
        c.textRight(font1, right[0], y, FormatPattern(i, "###,#0"));
        c.textRight(font1, right[1], y, FormatPattern(r.X2[i], "###,#0.000"));
        c.textRight(font1, right[2], y, FormatPattern(f.PNI, "###,#0.00"));
        c.textRight(font1, right[3], y, FormatPattern(f.PHI, "###,#0.00"));
        c.textRight(font1, right[4], y, FormatPattern(f.MTI, "###,#0.00"));
    }
}

PILESTAB_REGISTER_WINDOW(VrinForm15)

}  // namespace pilestab
