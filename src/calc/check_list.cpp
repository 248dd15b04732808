/*
 * Turns verdicts that were already reached into one flat list of rows, so no limit is judged again
 * here. ListChecks looks up each of three windows among the sheet's pages and runs that window's
 * row builder only when it is found. A builder adds a row with its value and limit, then Judge
 * settles outcome, reason and ratio, directly or through Verdicted. The ratio is worked out beside
 * the verdict and never changes it.
 */
#include "calc/check_list.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pilestab {
namespace {

// NaN is unequal even to itself, so a reader has to test for it with isnan.
constexpr double kNoRatio = std::numeric_limits<double>::quiet_NaN();

// Rows keep only the pointer to a reason, so reasons must be literals or otherwise outlive the
// list.
const char* const kNotSolved = "この荷重状態は解けない";
const char* const kNoSection = "断面がない";

// The first page with this window name wins; 0 means the sheet does not show it.
int PageOf(const std::vector<SheetPage>& pages, std::string_view window) {
    for (const SheetPage& p : pages)
        if (std::string_view(p.window) == window) return p.page;
    return 0;
}

// The share of the allowable value used. A value on the other side of zero
// (a compressive stress against a tension limit, a pile pushed in against a
// pull-out limit) uses none of it.
double Ratio(double value, double allowable) {
    // Without the finite test a NaN value would come out of std::max as 0.0 and read as nothing
    // used.
    if (allowable == 0 || !std::isfinite(value) || !std::isfinite(allowable)) return kNoRatio;
    // Two negatives give a positive share: -180 against -200 is 0.9, while 50 against -200 is
    // -0.25 and becomes 0.
    return std::max(0.0, value / allowable);
}

struct Rows {
    int page = 0;  // of the window whose rows are added
    std::vector<CheckRow> out;

    // The reference holds only until a later add makes the vector grow, so each builder finishes a
    // row before adding the next.
    CheckRow& add(const char* window, const char* key, const char* name, const char* symbol, const char* unit,
                  int k, double value, double allowable) {
        CheckRow row;
        row.key = key;
        row.name = name;
        row.symbol = symbol;
        row.unit = unit;
        row.loadCase = k == 0 ? LoadCase::Normal : LoadCase::Seismic;
        row.value = value;
        row.allowable = allowable;
        row.window = window;
        row.page = page;
        out.push_back(row);
        return out.back();
    }
};

// The outcome of a row that was checked; a row not checked gets its reason.
void Judge(CheckRow& row, bool checked, bool ok, const char* reason, double ratio) {
    // The ratio passed in is dropped here, but the row keeps its value and allowable.
    if (!checked) {
        row.outcome = CheckOutcome::NotApplicable;
        row.reason = reason;
        row.ratio = kNoRatio;
        return;
    }
    row.outcome = ok ? CheckOutcome::Ok : CheckOutcome::No;
    row.ratio = ratio;
}

void Verdicted(CheckRow& row, Verdict v, double ratio) {
    switch (v) {
        case Verdict::Ok: Judge(row, true, true, "", ratio); break;
        case Verdict::No: Judge(row, true, false, "", ratio); break;
        // A pile that is not pulled counts as not checked, not as passed.
        case Verdict::NoPullOut: Judge(row, false, false, "引抜き力は生じない", 0); break;
        case Verdict::NotSolved: Judge(row, false, false, kNotSolved, 0); break;
    }
}

void AllowableRows(Rows& rows, const DesignRecord& r, const AllowableVerdicts& v) {
    const char* w = "VrinForm21";
    const double va[2] = {r.Va1, r.Va2}, pnMax[2] = {r.PN1, r.PN2}, pnMin[2] = {r.PN3, r.PN4};
    const double ra[2] = {r.Ra1, r.Ra2}, pa[2] = {r.Pp1, r.Pp2};
    const char* const disp[2] = {"disp_normal", "disp_seismic"};
    const char* const push[2] = {"push_normal", "push_seismic"};
    const char* const pull[2] = {"pull_normal", "pull_seismic"};
    for (int k = 0; k < 2; ++k) {
        CheckRow& d = rows.add(w, disp[k], "水平変位", "δx", "mm", k, va[k], r.Sa1);
        // The row keeps the sign of the displacement, the ratio takes its size: -12 against 15
        // gives 0.8, where the signed value would give 0.
        Verdicted(d, v.displacement[k], Ratio(std::fabs(va[k]), r.Sa1));
    }
    for (int k = 0; k < 2; ++k) {
        CheckRow& p = rows.add(w, push[k], "軸方向押し込み力", "Pn Max", "KN", k, pnMax[k], ra[k]);
        Verdicted(p, v.pushIn[k], Ratio(pnMax[k], ra[k]));
    }
    for (int k = 0; k < 2; ++k) {
        // Pull-out forces are negative, and so is the allowable force drawn beside them.
        CheckRow& p = rows.add(w, pull[k], "引抜き力", "Pn Min", "KN", k, pnMin[k], -pa[k]);
        // With an allowable force of 0 there is no ratio, yet a pulled pile still gets No.
        Verdicted(p, v.pullOut[k], Ratio(pnMin[k], -pa[k]));
    }
}

void SteelRows(Rows& rows, const DesignRecord& r, const SteelPipeVerdicts& v) {
    const char* w = "VrinForm22";
    struct Row {
        const char* key;
        const char* name;
        const char* symbol;
        int k;
        double value, allowable;
        bool ok;
    };
    // k picks both the load case of the row and the checked flag that applies to it.
    const Row table[] = {
        {"DCA1", "鋼管杭本体の応力度（最大）", "σ", 0, r.DCA1, r.sk1, v.largestOk[0]},
        {"DCA2", "鋼管杭本体の応力度（最小）", "σ", 0, r.DCA2, -r.sk1, v.smallestOk[0]},
        {"S1", "鋼管杭本体のせん断応力度", "τ", 0, r.S1, r.sk3, v.shearOk[0]},
        {"DCA3", "鋼管杭本体の応力度（最大）", "σ", 1, r.DCA3, r.sk2, v.largestOk[1]},
        {"DCA4", "鋼管杭本体の応力度（最小）", "σ", 1, r.DCA4, -r.sk2, v.smallestOk[1]},
        {"S2", "鋼管杭本体のせん断応力度", "τ", 1, r.S2, r.sk4, v.shearOk[1]},
    };
    for (const Row& t : table) {
        CheckRow& row = rows.add(w, t.key, t.name, t.symbol, "N/mm^2", t.k, t.value, t.allowable);
        // The reason is always passed, but Judge uses it only for an unchecked row; a missing
        // section is named before an unsolved case.
        Judge(row, v.checked[t.k], t.ok, v.section ? kNotSolved : kNoSection, Ratio(t.value, t.allowable));
    }
}

void PhcRows(Rows& rows, const DesignRecord& r, const PhcVerdicts& v) {
    const char* w = "VrinForm23";
    const char* why = v.section ? kNotSolved : kNoSection;
    // Only compression is listed for the normal case. DCA2 and S1 are seismic here but normal in
    // SteelRows, so the key alone does not tell the load case.
    CheckRow& c1 = rows.add(w, "DCA1", "PHC杭本体の圧縮応力度", "σc", "N/mm^2", 0, r.DCA1, kPhcCompressionNormal);
    Judge(c1, v.normalChecked, v.normalOk, why, Ratio(r.DCA1, kPhcCompressionNormal));
    CheckRow& c2 = rows.add(w, "DCA2", "PHC杭本体の圧縮応力度", "σc", "N/mm^2", 1, r.DCA2, kPhcCompressionSeismic);
    Judge(c2, v.seismicChecked, v.compressionOk, why, Ratio(r.DCA2, kPhcCompressionSeismic));
    CheckRow& c3 = rows.add(w, "DCA3", "PHC杭本体の引張応力度", "σc'", "N/mm^2", 1, r.DCA3, kPhcTensionSeismic);
    Judge(c3, v.seismicChecked, v.tensionOk, why, Ratio(r.DCA3, kPhcTensionSeismic));
    CheckRow& s1 = rows.add(w, "S1", "PHC杭本体のせん断応力度", "τ", "N/mm^2", 1, r.S1, kPhcShearSeismic);
    Judge(s1, v.seismicChecked, v.shearOk, why, Ratio(r.S1, kPhcShearSeismic));
}

}  // namespace

std::vector<CheckRow> ListChecks(const DesignRecord& r, const PageResults& res, const std::vector<SheetPage>& pages) {
    Rows rows;
    rows.out.reserve(12);
    // The assignment is intended: it sets the page number for the rows that follow, and 0 skips
    // the builder.
    if ((rows.page = PageOf(pages, "VrinForm21"))) AllowableRows(rows, r, res.checks);
    if ((rows.page = PageOf(pages, "VrinForm22"))) SteelRows(rows, r, res.steel);
    if ((rows.page = PageOf(pages, "VrinForm23"))) PhcRows(rows, r, res.phc);
    // A member is not moved implicitly on return, so without std::move the vector would be copied.
    return std::move(rows.out);
}

const char* OutcomeWord(CheckOutcome outcome) {
    switch (outcome) {
        case CheckOutcome::Ok: return "Ok";
        case CheckOutcome::No: return "No";
        case CheckOutcome::NotApplicable: break;
    }
    return "n/a";
}

}  // namespace pilestab
