/*
 * Writes a design record and a list of pages as one JSON object, for scripts to read. Most values
 * are copied from the record as it stands, under their field names. The footing and column forces
 * of both load cases are solved anew on copies, and the verdicts come from the judging functions,
 * put into words here. The record is only read, so values of the load case it held last stay
 * beside those solved per case.
 */
#include "calc/sheet_values.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "calc/allowable_checks.h"
#include "calc/displacement_method.h"
#include "calc/pile_body_stress.h"

namespace pilestab {
namespace {

using Json = nlohmann::json;

// JSON has no NaN or infinity; a script must see that the value is missing.
Json Number(double x) { return std::isfinite(x) ? Json(x) : Json(nullptr); }
// Integer fields take this overload and print without a decimal point: 3, not 3.0.
Json Number(int x) { return Json(x); }

// The record's arrays count from 1, so values[1] becomes element 0 of the JSON array. `count` may
// be at most kLayers - 1, which the caller ensures; 0 gives an empty array.
template <typename T>
Json Layers(const T (&values)[kLayers], int count) {
    Json out = Json::array();
    for (int i = 1; i <= count; ++i) out.push_back(Number(values[i]));
    return out;
}

// The verdicts as the checks page draws them.
const char* Said(Verdict v) {
    switch (v) {
        case Verdict::Ok: return "Ok";
        case Verdict::No: return "No";
        case Verdict::NoPullOut: return "none";
        // Leaves the switch for the "n/a" below, which also catches a value outside the
        // enumeration.
        case Verdict::NotSolved: break;
    }
    return "n/a";
}

// A body stress verdict; a row that could not be checked has none.
const char* Body(bool checked, bool ok) { return checked ? (ok ? "OK" : "NO") : "n/a"; }

// `footing` is an object, `columns` an array of objects with column 1 at index 0.
struct CaseValues {
    Json footing, columns;
};

// The results page's solution of one case, solved again on a copy so that
// the record stays as the cycle left it. A case that cannot be solved still
// has one entry per column, all 0, so that a script finds every column.
CaseValues Solution(const DesignRecord& r, LoadCase c) {
    DesignRecord copy = r;
    const CaseResults res = SolveResultsCase(copy, c);
    Json columns = Json::array();
    // XN comes from the record, so the second condition keeps the index inside the column array.
    for (int i = 1; i <= r.XN && i < kColumns; ++i) {
        const ColumnHeadForces& f = res.column[i];
        columns.push_back({{"PNI", Number(f.PNI)}, {"PHI", Number(f.PHI)}, {"MTI", Number(f.MTI)}});
    }
    return {{{"DX", Number(res.DX)}, {"DY", Number(res.DY)}, {"DM", Number(res.DM)}}, columns};
}

}  // namespace

std::string SheetValuesJson(const DesignRecord& r, const std::vector<SheetPage>& pages) {
    Json v = Json::object();
    // The type of the field picks the overload of Number. The object sorts its keys, so the order
    // of the calls does not show in the text; a key put twice keeps the later value.
    auto put = [&](const char* key, auto value) { v[key] = Number(value); };

    // The design.
    put("H1", r.H1), put("H2", r.H2), put("KUI", r.KUI), put("Kei", r.Kei), put("SKK", r.SKK);
    put("Kui", r.Kui), put("Pls", r.Pls), put("W1", r.W1), put("Z6", r.Z6), put("Sen", r.Sen);
    put("N1", r.N1), put("H3", r.H3), put("t5", r.t5);
    put("V1", r.V1), put("Ho1", r.Ho1), put("M1", r.M1), put("V2", r.V2), put("Ho2", r.Ho2), put("M2", r.M2);
    put("Ti", r.Ti), put("XN", r.XN);

    // Bearing capacity.
    put("ma1", r.ma1), put("ma2", r.ma2), put("f", r.f), put("SO1", r.SO1), put("lf1", r.lf1), put("Ws", r.Ws);
    put("Qd", r.Qd), put("A1", r.A1), put("U", r.U), put("Wa", r.Wa), put("Ru", r.Ru), put("Ra1", r.Ra1);
    put("Ra2", r.Ra2);
    // Clamped to the indices the arrays have: a Ti of -1 gives empty lists, one above kLayers - 1
    // gives kLayers - 1 entries. The "Ti" written above stays unclamped.
    const int layers = r.Ti < 0 ? 0 : (r.Ti > kLayers - 1 ? kLayers - 1 : r.Ti);
    v["m1"] = Layers(r.m1, layers);
    v["WA1"] = Layers(r.WA1, layers);

    // Stability constants.
    put("W", r.W), put("Pu", r.Pu), put("Pp1", r.Pp1), put("Pp2", r.Pp2), put("A5", r.A5), put("II", r.II);
    put("EE", r.EE), put("N", r.N), put("D1", r.D1), put("t1", r.t1), put("E0", r.E0), put("alpha", r.alpha);
    put("jj", r.jj), put("K0", r.K0), put("BH", r.BH), put("S6", r.S6), put("S8", r.S8), put("kh", r.kh);
    put("beta", r.beta), put("beta1", r.beta1), put("beta2", r.beta2), put("c", r.c), put("kv", r.kv);
    put("k1", r.k1), put("k2", r.k2), put("k3", r.k3), put("k4", r.k4);
    put("k11", r.k11), put("k12", r.k12), put("k13", r.k13), put("k14", r.k14);
    // Judged with beta1, the value of the normal case: 0.25 times 12 gives 3 and true, 0.25 times
    // 11 gives 2.75 and false. A NaN compares as false.
    v["long_pile"] = r.beta1 * r.H1 >= 3.0;

    // The pile group.
    put("HonMax", r.HonMax), put("pag", r.pag), put("Pph3", r.Pph3), put("Ppn3", r.Ppn3), put("Ppm3", r.Ppm3);
    put("k31", r.k31), put("k32", r.k32), put("k33", r.k33), put("k34", r.k34);
    put("AXX", r.AXX), put("AXY", r.AXY), put("AYY", r.AYY), put("AXA", r.AXA), put("AYA", r.AYA);
    put("AAA", r.AAA), put("M9", r.M9), put("DX", r.DX), put("DY", r.DY), put("DM", r.DM);
    put("Va1", r.Va1), put("Va2", r.Va2), put("PN1", r.PN1), put("PN2", r.PN2), put("PN3", r.PN3);
    put("PN4", r.PN4), put("PH1", r.PH1), put("PH2", r.PH2), put("MT5", r.MT5), put("MT6", r.MT6);
    const CaseValues normal = Solution(r, LoadCase::Normal);
    const CaseValues seismic = Solution(r, LoadCase::Seismic);
    v["footing_normal"] = normal.footing;
    v["footing_seismic"] = seismic.footing;
    v["columns_normal"] = normal.columns;
    v["columns_seismic"] = seismic.columns;
    // Tells a script which zeros above mean "not solved" and not a true result. The list is empty
    // when both cases can be solved.
    Json unsolvable = Json::array();
    if (!CaseSolvable(r, LoadCase::Normal)) unsolvable.push_back("normal");
    if (!CaseSolvable(r, LoadCase::Seismic)) unsolvable.push_back("seismic");
    v["unsolvable"] = unsolvable;

    // Section forces and checks.
    put("PHI", r.PHI), put("MTI", r.MTI), put("beta3", r.beta3);
    // Numbers 1 and 2 are the normal case with the head fixed and hinged, 3 and 4 the seismic case
    // likewise.
    put("Lm1", r.Lm1), put("Mm1", r.Mm1), put("Lm2", r.Lm2), put("Mm2", r.Mm2);
    put("Lm3", r.Lm3), put("Mm3", r.Mm3), put("Lm4", r.Lm4), put("Mm4", r.Mm4);
    // M6, M7 and M8 have no field per case: each SolveSectionForces call overwrites them,
    // whichever case it is given.
    put("M6", r.M6), put("M7", r.M7), put("M8", r.M8), put("Sa1", r.Sa1);
    const AllowableVerdicts checks = JudgeAllowableValues(r);
    const char* const cases[2] = {"normal", "seismic"};
    for (int k = 0; k < 2; ++k) {
        v[std::string("check_disp_") + cases[k]] = Said(checks.displacement[k]);
        v[std::string("check_push_") + cases[k]] = Said(checks.pushIn[k]);
        v[std::string("check_pull_") + cases[k]] = Said(checks.pullOut[k]);
    }

    // The body stress page of the pile material.
    if (IsSteelPipePile(r)) {
        put("D2", r.D2), put("sk1", r.sk1), put("sk2", r.sk2), put("sk3", r.sk3), put("sk4", r.sk4);
        put("Ae1", r.Ae1), put("Ze1", r.Ze1), put("DCA1", r.DCA1), put("DCA2", r.DCA2), put("DCA3", r.DCA3);
        put("DCA4", r.DCA4), put("S1", r.S1), put("S2", r.S2);
        const SteelPipeVerdicts steel = JudgeSteelPipe(r, PileHeadsOf(r));
        // One flag covers three verdicts, checked[0] those of DCA1, DCA2 and S1, so they turn
        // "n/a" together whatever their ok flags hold.
        v["check_DCA1"] = Body(steel.checked[0], steel.largestOk[0]);
        v["check_DCA2"] = Body(steel.checked[0], steel.smallestOk[0]);
        v["check_DCA3"] = Body(steel.checked[1], steel.largestOk[1]);
        v["check_DCA4"] = Body(steel.checked[1], steel.smallestOk[1]);
        v["check_S1"] = Body(steel.checked[0], steel.shearOk[0]);
        v["check_S2"] = Body(steel.checked[1], steel.shearOk[1]);
    } else if (IsPhcPile(r)) {
        // The same keys carry other checks than for a steel pipe, and DCA4 and S2 are absent. A
        // pile that is neither kind gets none of these keys, not even as null.
        put("Ae1", r.Ae1), put("Ze1", r.Ze1), put("M10", r.M10), put("DCA1", r.DCA1), put("DCA2", r.DCA2);
        put("DCA3", r.DCA3), put("S1", r.S1);
        const PhcVerdicts phc = JudgePhc(r, PileHeadsOf(r));
        v["check_DCA1"] = Body(phc.normalChecked, phc.normalOk);
        v["check_DCA2"] = Body(phc.seismicChecked, phc.compressionOk);
        v["check_DCA3"] = Body(phc.seismicChecked, phc.tensionOk);
        v["check_S1"] = Body(phc.seismicChecked, phc.shearOk);
    }

    Json shown = Json::array();
    for (const SheetPage& p : pages) shown.push_back({{"window", p.window}, {"page", p.page}});
    v["pages"] = shown;

    // Indented by two spaces. The dump throws if a string in the object is not valid UTF-8.
    return v.dump(2) + "\n";
}

}  // namespace pilestab
