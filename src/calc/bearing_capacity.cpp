#include "calc/bearing_capacity.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pilestab {

namespace {

// An integer of the record from a real: truncated, saturated at the int
// range, and 0 for NaN, so that no layer value can overflow or be undefined.
int TruncatedInt(double x) {
    if (std::isnan(x)) return 0;
    if (x >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (x <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(x);
}

// The layers that exist in the arrays, whatever Ti holds.
int Layers(const DesignRecord& r) { return std::clamp(r.Ti, 0, kLayers - 1); }

struct FrictionLimits {
    double cohesive, sandy;
};

FrictionLimits SetMultipliers(DesignRecord& r) {
    switch (r.KUI) {
        case 1:
        case 2:
            r.ma1 = 10;
            r.ma2 = 2;
            return {150, 100};
        case 3:
            r.ma1 = 10;
            r.ma2 = 5;
            return {150, 200};
        default:  // 4, 5: mid-bore piles
            r.ma1 = 5;
            r.ma2 = 1;
            return {100, 50};
    }
}

// fi, li·fi and the layer's effective weight; the sums are the caller's.
void LayerFriction(DesignRecord& r, int i, const FrictionLimits& lim, BearingCapacityResult& page) {
    const int soil = r.SI[i];
    page.soilRuleFound[i] = soil >= 1 && soil <= 4;
    if (soil == 1 || soil == 2) {
        r.f = r.N3[i] * r.ma1;
        if (r.f > lim.cohesive) r.f = lim.cohesive;
    } else if (soil == 3 || soil == 4) {
        r.f = r.N3[i] * r.ma2;
        if (r.f > lim.sandy) r.f = lim.sandy;
    } else {
        // Unknown soil: no friction, never the fi of the layer before.
        r.f = 0;
    }
    if (r.N3[i] <= 2) r.f = 0;
    r.m1[i] = TruncatedInt(r.so[i] * r.f);
    if (r.W1 == 1) r.WA1[i] = TruncatedInt(static_cast<double>(r.so[i]) * r.WA[i]);
    page.fi[i] = r.f;
}

void EndBearing(DesignRecord& r, BearingCapacityResult& page) {
    const double N = r.N1;
    const double D = r.Kei / 1000;
    const bool midBore = IsMidBorePile(r);
    const int tipSoil = r.SI[Layers(r)];
    page.qdBeforeLimit = 0;

    if (IsSteelPipePile(r) && DesignNApplies(r)) {
        page.rule = EndBearingRule::OpenEndedSteelPipe;
        r.Qd = r.H3 * 300 * N / (5 * D);
    } else if (IsPhcPile(r) && DesignNApplies(r)) {
        page.rule = EndBearingRule::PhcPile;
        r.Qd = (r.H3 * 200 / (5 * D) + 100) * N;
    } else if (IsCastInPlacePile(r) || (midBore && r.Sen == 2)) {
        page.rule = EndBearingRule::Fixed3000;
        r.Qd = 3000;
    } else if (midBore && r.Sen == 3 && tipSoil == 3) {
        page.rule = EndBearingRule::CementMilkSand;
        page.qdBeforeLimit = 150 * N;
        r.Qd = page.qdBeforeLimit;
        if (r.Qd >= 7500) r.Qd = 7500;
    } else if (midBore && r.Sen == 3 && tipSoil == 4) {
        page.rule = EndBearingRule::CementMilkGravel;
        r.Qd = 200 * N;
    } else {
        // No end-bearing rule for this tip: count none rather than keep the
        // Qd of an earlier drawing.
        page.rule = EndBearingRule::None;
        r.Qd = 0;
    }
}

void OwnWeight(DesignRecord& r) {
    if (r.W1 == 1) {
        r.Wa = r.Ws * r.A1;
        r.W = r.H1 * 15 * r.A1;  // (24 - 9) kN/m³: pile less buoyancy
    } else {
        r.Wa = 0;
        r.W = 0;
    }
}

// Without a method or a diameter nothing of the page exists: zeros, never
// the NaN of a division by a zero diameter.
void ClearResults(DesignRecord& r) {
    r.f = 0;
    for (int i = 1; i < kLayers; ++i) {
        r.m1[i] = 0;
        r.WA1[i] = 0;
    }
    r.SO1 = 0;
    r.lf1 = 0;
    r.Ws = 0;
    r.Qd = 0;
    r.A1 = 0;
    r.U = 0;
    r.Wa = 0;
    r.W = 0;
    r.Ru = 0;
    r.Ra1 = 0;
    r.Ra2 = 0;
}

void CompareLayersWithTip(const DesignRecord& r, BearingCapacityResult& page) {
    page.tipDepth = r.H1 - r.H2;
    page.layerBottom = r.Ti >= 1 && r.Ti < kLayers ? r.B2[r.Ti] : 0;
    if (page.layerBottom < page.tipDepth - 1e-9) {
        page.layerEnd = BearingCapacityResult::LayerEnd::AboveTip;
    } else if (page.layerBottom >= page.tipDepth + 1 - 1e-9) {
        page.layerEnd = BearingCapacityResult::LayerEnd::BelowTip;
    }
}

}  // namespace

BearingCapacityResult ComputeBearingCapacity(DesignRecord& r) {
    const double pi = DesignRecord::pi;
    BearingCapacityResult page;

    r.D = r.Kei;
    page.missing = MissingBearingCapacityInput(r);
    if (page.missing != MissingInput::None) {
        ClearResults(r);
        return page;
    }
    CompareLayersWithTip(r, page);
    const FrictionLimits lim = SetMultipliers(r);

    r.lf1 = 0;
    r.Ws = 0;
    r.SO1 = 0;
    for (int i = 1; i <= Layers(r); ++i) {
        LayerFriction(r, i, lim, page);
        r.SO1 = TruncatedInt(static_cast<double>(r.SO1) + r.so[i]);
        r.lf1 += r.m1[i];
        if (r.W1 == 1) r.Ws += r.WA1[i];
    }

    EndBearing(r, page);

    const double d = r.Kei / 1000;
    r.A1 = d * d * 0.25 * pi;
    r.U = r.Kei * pi / 1000;

    OwnWeight(r);

    r.Ru = r.Qd * r.A1 + r.lf1 * r.U;
    r.Ra1 = (r.Ru - r.Wa) / 3 + r.Wa - r.W;
    r.Ra2 = (r.Ru - r.Wa) * 0.5 + r.Wa - r.W;
    return page;
}

}  // namespace pilestab
