#include "calc/sheet_values.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "calc/allowable_checks.h"
#include "calc/displacement_method.h"
#include "calc/pile_body_stress.h"

namespace pilestab {
namespace {

std::string Number(double x) {
    // JSON has no NaN or infinity; a script must see that the value is missing.
    if (!std::isfinite(x)) return "null";
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", x);
    return text;
}

std::string Number(int x) { return std::to_string(x); }

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// An object with its keys sorted, on one line.
std::string Object(const std::map<std::string, std::string>& fields) {
    std::string out = "{";
    for (const auto& [key, value] : fields) {
        if (out.size() > 1) out += ", ";
        out.append(Quoted(key)).append(": ").append(value);
    }
    return out + "}";
}

std::string List(const std::vector<std::string>& items) {
    std::string out(1, '[');
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out.append(", ");
        out.append(items[i]);
    }
    out.push_back(']');
    return out;
}

template <typename T>
std::string Layers(const T (&values)[kLayers], int count) {
    std::string out = "[";
    for (int i = 1; i <= count; ++i) {
        if (i > 1) out += ", ";
        out += Number(values[i]);
    }
    return out + "]";
}

// The verdicts as the checks page draws them.
std::string Said(Verdict v) {
    switch (v) {
        case Verdict::Ok: return Quoted("Ok");
        case Verdict::No: return Quoted("No");
        case Verdict::NoPullOut: return Quoted("none");
        case Verdict::NotSolved: break;
    }
    return Quoted("n/a");
}

// A body stress verdict; a row that could not be checked has none.
std::string Body(bool checked, bool ok) { return Quoted(checked ? (ok ? "OK" : "NO") : "n/a"); }

struct CaseValues {
    std::string footing, columns;
};

// The results page's solution of one case, from a copy so the record stays
// as the cycle left it.
CaseValues Solution(const DesignRecord& r, LoadCase c) {
    DesignRecord copy = r;
    const CaseResults res = SolveCaseForPrint(copy, c);
    std::vector<std::string> columns;
    for (int i = 1; i <= res.columns && i < kColumns; ++i) {
        const ColumnHeadForces& f = res.column[i];
        columns.push_back(Object({{"PNI", Number(f.PNI)}, {"PHI", Number(f.PHI)}, {"MTI", Number(f.MTI)}}));
    }
    return {Object({{"DX", Number(res.DX)}, {"DY", Number(res.DY)}, {"DM", Number(res.DM)}}), List(columns)};
}

}  // namespace

std::string SheetValuesJson(const DesignRecord& r, const std::vector<SheetPage>& pages) {
    std::map<std::string, std::string> v;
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
    v["long_pile"] = r.beta1 * r.H1 >= 3.0 ? "true" : "false";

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
    std::string unsolvable;
    if (!CaseSolvable(r, LoadCase::Normal)) unsolvable += Quoted("normal");
    if (!CaseSolvable(r, LoadCase::Seismic)) {
        if (!unsolvable.empty()) unsolvable += ", ";
        unsolvable += Quoted("seismic");
    }
    v["unsolvable"] = "[" + unsolvable + "]";

    // Section forces and checks.
    put("PHI", r.PHI), put("MTI", r.MTI), put("beta3", r.beta3);
    put("Lm1", r.Lm1), put("Mm1", r.Mm1), put("Lm2", r.Lm2), put("Mm2", r.Mm2);
    put("Lm3", r.Lm3), put("Mm3", r.Mm3), put("Lm4", r.Lm4), put("Mm4", r.Mm4);
    put("M6", r.M6), put("M7", r.M7), put("M8", r.M8), put("Sa1", r.Sa1);
    const AllowableVerdicts checks = JudgeAllowableValues(r);
    const char* const cases[2] = {"normal", "seismic"};
    for (int k = 0; k < 2; ++k) {
        v[std::string("check_disp_") + cases[k]] = Said(checks.displacement[k]);
        v[std::string("check_push_") + cases[k]] = Said(checks.pushIn[k]);
        v[std::string("check_pull_") + cases[k]] = Said(checks.pullOut[k]);
    }

    // The body stress page of the pile material.
    if (r.KUI == 1 || r.KUI == 4) {
        put("D2", r.D2), put("sk1", r.sk1), put("sk2", r.sk2), put("sk3", r.sk3), put("sk4", r.sk4);
        put("Ae1", r.Ae1), put("Ze1", r.Ze1), put("DCA1", r.DCA1), put("DCA2", r.DCA2), put("DCA3", r.DCA3);
        put("DCA4", r.DCA4), put("S1", r.S1), put("S2", r.S2);
        const SteelPipeVerdicts steel = JudgeSteelPipe(r, PileHeadsOf(r));
        v["check_DCA1"] = Body(steel.checked[0], steel.largestOk[0]);
        v["check_DCA2"] = Body(steel.checked[0], steel.smallestOk[0]);
        v["check_DCA3"] = Body(steel.checked[1], steel.largestOk[1]);
        v["check_DCA4"] = Body(steel.checked[1], steel.smallestOk[1]);
        v["check_S1"] = Body(steel.checked[0], steel.shearOk[0]);
        v["check_S2"] = Body(steel.checked[1], steel.shearOk[1]);
    } else if (r.KUI == 2 || r.KUI == 5) {
        put("Ae1", r.Ae1), put("Ze1", r.Ze1), put("M10", r.M10), put("DCA1", r.DCA1), put("DCA2", r.DCA2);
        put("DCA3", r.DCA3), put("S1", r.S1);
        const PhcVerdicts phc = JudgePhc(r, PileHeadsOf(r));
        v["check_DCA1"] = Body(phc.normalChecked, phc.normalOk);
        v["check_DCA2"] = Body(phc.seismicChecked, phc.compressionOk);
        v["check_DCA3"] = Body(phc.seismicChecked, phc.tensionOk);
        v["check_S1"] = Body(phc.seismicChecked, phc.shearOk);
    }

    std::string shown = "[";
    for (const SheetPage& p : pages) {
        if (shown.size() > 1) shown += ", ";
        shown += Object({{"window", Quoted(p.window)}, {"page", Number(p.page)}});
    }
    v["pages"] = shown + "]";

    std::string out = "{\n";
    size_t i = 0;
    for (const auto& [key, value] : v) out.append("  ").append(Quoted(key)).append(": ").append(value).append(++i < v.size() ? ",\n" : "\n");
    return out + "}\n";
}

}  // namespace pilestab
