#include "calc/subgrade_reaction.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "calc/phc_section.h"

namespace pilestab {

void Keisan1(DesignRecord& r) {
    r.beta = 0.5;
    r.K0 = r.alpha * r.E0 * r.jj / 0.3;
    const double EI4 = r.EE * 4 * r.II;

    if (!(r.K0 > 0 && EI4 > 0 && r.Kei > 0) || !std::isfinite(r.K0) || !std::isfinite(EI4) ||
        !std::isfinite(r.Kei)) {
        // Zero Eo or no section: the iteration would reach kH = β = 0 through
        // an infinite Bh, and K2, 1/β and the pile-group pages divide by β.
        r.kh = 0;
        r.beta = 0;
        r.S6 = 0;
        r.S8 = 0;
        if (r.jj == 1) r.BH = 0;
        return;
    }

    // Every value of a step follows from the β it starts with (and, for the
    // seismic case, from the fixed Bh), so once a step leaves β as it was,
    // the remaining steps of the 19 would write the very same values again.
    for (int step = 0; step < 19; ++step) {
        const double start = r.beta;
        if (r.jj == 1) r.BH = std::sqrt(r.Kei / r.beta / 1000);
        r.S6 = r.BH / 0.3;
        r.kh = std::pow(r.S6, DesignRecord::S7) * r.K0;
        r.S8 = r.kh * r.Kei / EI4 / 1000;
        r.beta = std::pow(r.S8, 0.25);
        if (std::bit_cast<std::uint64_t>(r.beta) == std::bit_cast<std::uint64_t>(start)) break;
        // With Bh fixed no value of a step depends on β: the next step would
        // write the same values again.
        if (r.jj != 1) break;
    }
}

void Keisan2(DesignRecord& r) {
    const double LD = r.H1 / r.Kei * 1000;
    switch (r.KUI) {
        case 1: r.c = 0.014 * LD + 0.78; break;
        case 2: r.c = 0.013 * LD + 0.61; break;
        case 3: r.c = 0.031 * LD - 0.15; break;
        case 4: r.c = 0.009 * LD + 0.39; break;
        case 5: r.c = 0.011 * LD + 0.36; break;
        default: break;
    }
    r.kv = r.A5 * r.c * r.EE / r.H1;
    // Without a pile length kv would be infinite and pass every "kv > 0".
    if (!std::isfinite(r.kv)) r.kv = 0;
}

namespace {

struct HeadSprings {
    double K1, K2, K3, K4;
};

HeadSprings FixedHeadSprings(const DesignRecord& r) {
    const double b = r.beta;
    if (!(b > 0) || !std::isfinite(b)) return {0, 0, 0, 0};
    const double h = r.H2;
    const double X = std::pow(1 + b * h, 3);
    const double K1 = 12 * r.EE * r.II * std::pow(b, 3) / (X + 2);
    const double K2 = K1 * (1 / b + h) * 0.5;
    const double K4 = 4 * r.EE * r.II * b * (X + 0.5) / ((1 + b * h) * (X + 2));
    return {K1, K2, K2, K4};
}

// One drawing of the page runs Keisan1 up to seven times on inputs that no
// longer change once Eo is set, so each load case is iterated once and its
// later calls write back what that iteration wrote. The inputs are compared
// bit for bit: anything that did change is iterated afresh.
// kH and β of one load case as Keisan1 leaves them. The page's formulas
// take each case several times over from the same inputs (the seismic case
// from the Bh of the normal one), so each case is worked once and stored
// again wherever the page takes it.
struct KhBeta {
    double K0, BH, S6, kh, S8, beta;
};

KhBeta WorkCase(DesignRecord& r, int jj) {
    r.jj = jj;
    pilestab::Keisan1(r);
    return {r.K0, r.BH, r.S6, r.kh, r.S8, r.beta};
}

void TakeCase(DesignRecord& r, int jj, const KhBeta& k) {
    r.jj = jj;
    r.K0 = k.K0;
    r.BH = k.BH;
    r.S6 = k.S6;
    r.kh = k.kh;
    r.S8 = k.S8;
    r.beta = k.beta;
}

struct BothCases {
    KhBeta normal, seismic;
};

}  // namespace

void StoreNormalSprings(DesignRecord& r) {
    const HeadSprings k = FixedHeadSprings(r);
    r.k1 = k.K1;
    r.k2 = k.K2;
    r.k3 = k.K3;
    r.k4 = k.K4;
}

void StoreSeismicSprings(DesignRecord& r) {
    const HeadSprings k = FixedHeadSprings(r);
    r.k11 = k.K1;
    r.k12 = k.K2;
    r.k13 = k.K3;
    r.k14 = k.K4;
}


bool StabilityConstantsValid(const DesignRecord& r) {
    return r.beta1 > 0 && r.beta2 > 0 && std::isfinite(r.beta1) && std::isfinite(r.beta2);
}

namespace {

// W, Pu, Pa, the section, Eo, and kH of both cases.
BothCases PullOutSectionAndKh(DesignRecord& r, StabilityConstantsResult& page) {
    const double pi = DesignRecord::pi;
    if (r.W1 == 1) r.W = r.Kei * pi * r.Kei * r.H1 * 15 / 4000000;
    r.Pu = r.lf1 * r.U;
    r.Pp1 = r.Pu / 6 + r.W;
    r.Pp2 = r.Pu / 3 + r.W;

    Keisan4(r);
    page.sectionAvailable = PileSectionAvailable(r);

    if (r.Z6 == 0) {
        // Kept in E0 even when it lies outside the list of entered values.
        r.E0 = 2800 * r.N3[1];
        r.alpha = 1;
    }

    BothCases k;
    k.normal = WorkCase(r, 1);
    page.khNormal = r.kh;
    k.seismic = WorkCase(r, 2);
    page.khSeismic = r.kh;
    return k;
}

// The normal case once more for Bh, kH0, 1/β and the long-pile check.
void NormalCaseFigures(DesignRecord& r, StabilityConstantsResult& page, const BothCases& k) {
    TakeCase(r, 1, k.normal);
    page.valid = r.beta > 0;
    page.Bh = r.BH;
    page.kH0 = r.alpha * 3.3333333333333335 * r.E0;
    page.invBeta = r.beta > 0 ? 1 / r.beta : 0;
    page.betaH1 = r.beta * r.H1;
    page.longPile = page.betaH1 >= 3.0;
}

// Without the inputs there is nothing to show: zeros in every result.
void ClearResults(DesignRecord& r, StabilityConstantsResult& page) {
    for (double* v : {&r.W, &r.Pu, &r.Pp1, &r.Pp2, &r.A5, &r.II, &r.EE, &r.K0, &r.BH, &r.S6, &r.S8, &r.kh,
                      &r.beta, &r.beta1, &r.beta2, &r.c, &r.kv, &r.k1, &r.k2, &r.k3, &r.k4, &r.k11,
                      &r.k12, &r.k13, &r.k14})
        *v = 0;
    page.valid = false;
    page.kvUsable = false;
}

bool Missing(DesignRecord& r, StabilityConstantsResult& page) {
    page.missing = MissingStabilityConstantsInput(r);
    if (page.missing == MissingInput::None) return false;
    ClearResults(r, page);
    return true;
}

}  // namespace

StabilityFailure StabilityConstantsFailure(const DesignRecord& r) {
    if (StabilityConstantsValid(r)) return StabilityFailure::None;
    if (MissingStabilityConstantsInput(r) != MissingInput::None) return StabilityFailure::MissingInput;
    if (!PileSectionAvailable(r)) return StabilityFailure::NoPhcSection;
    return StabilityFailure::ZeroEo;
}

StabilityConstantsResult ComputeStabilityConstants(DesignRecord& r) {
    StabilityConstantsResult page;
    if (Missing(r, page)) return page;
    const BothCases k = PullOutSectionAndKh(r, page);

    TakeCase(r, 1, k.normal);
    r.beta1 = r.beta;
    TakeCase(r, 2, k.seismic);
    r.beta2 = r.beta;

    Keisan2(r);

    NormalCaseFigures(r, page, k);

    TakeCase(r, 1, k.normal);  // Keisan3
    StoreNormalSprings(r);
    r.beta1 = r.beta;
    TakeCase(r, 2, k.seismic);  // Keisan23
    StoreSeismicSprings(r);
    r.beta2 = r.beta;
    page.kvUsable = r.kv > 0;
    return page;
}

}  // namespace pilestab
