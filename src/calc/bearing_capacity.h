// Allowable vertical (push-in) bearing capacity of one pile: skin friction
// per layer, end bearing at the tip, Ru and Ra for both load cases.
#pragma once

#include "calc/required_inputs.h"
#include "core/design_record.h"

namespace pilestab {

// Which end-bearing rule gave Qd.
enum class EndBearingRule {
    OpenEndedSteelPipe,  // 60 N H3 / D
    PhcPile,             // (200 H3 / 5D + 100) N
    Fixed3000,           // cast-in-place, or concrete placed at the tip
    CementMilkSand,      // 150 N, at most 7500
    CementMilkGravel,    // 200 N
    None,                // cement-milk tip in silt or clay: no end bearing, Qd = 0
};

// What the page draws that the record keeps only for the last layer, or not
// at all.
struct BearingCapacityResult {
    double fi[kLayers] = {};           // skin-friction intensity of each layer
    bool soilRuleFound[kLayers] = {};  // false: the soil code matched no rule and fi = 0
    EndBearingRule rule = EndBearingRule::None;
    double qdBeforeLimit = 0;          // 150 N of the cement-milk sand rule, before the 7500 cap
    // An input the page cannot do without; every result is then stored as 0.
    MissingInput missing = MissingInput::None;
    // Where the soil layers end against the pile tip, H1 - H2 below the
    // ground. The depths are whole metres, so the last layer may reach up to
    // a metre below the tip before it counts as ending below it.
    enum class LayerEnd { AtTip, AboveTip, BelowTip };
    LayerEnd layerEnd = LayerEnd::AtTip;
    double layerBottom = 0, tipDepth = 0;
};

// Everything one screen drawing of the page computes, in its order; stores
// D, ma1, ma2, f, m1, WA1, SO1, lf1, Ws, Qd, A1, U, Wa, W, Ru, Ra1, Ra2.
BearingCapacityResult ComputeBearingCapacity(DesignRecord& r);


}  // namespace pilestab
