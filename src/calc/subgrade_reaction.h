// Allowable pull-out force and the stability constants of one pile: kH and
// β for both load cases, the axial spring constant kv and the pile-head
// spring constants K1..K4.
#pragma once

#include "calc/required_inputs.h"
#include "core/design_record.h"

namespace pilestab {

// kH and β of the load case in jj by 19 fixed-point steps. The seismic case
// (jj = 2) keeps the Bh of the last normal call. Without a positive kH0, EI
// and diameter there is no subgrade reaction: kh = beta = 0 (and Bh = 0 for
// the normal case) instead of infinities.
void Keisan1(DesignRecord& r);

// Axial spring constant kv = a A E / L with a by construction method.
void Keisan2(DesignRecord& r);

// The pile-head spring constants of the β in the record: k1..k4 of the
// normal case, k11..k14 of the seismic case.
void StoreNormalSprings(DesignRecord& r);
void StoreSeismicSprings(DesignRecord& r);

// False when the record holds no usable β for the pile group (zero Eo, or a
// PHC pile without a section): later pages check this before dividing by β.
bool StabilityConstantsValid(const DesignRecord& r);

// What the page draws that the record keeps only as the last value.
struct StabilityConstantsResult {
    double khNormal = 0, khSeismic = 0;
    double Bh = 0;       // of the normal case
    double kH0 = 0;      // of the normal case, as the page writes it
    double invBeta = 0;  // 1/β of the normal case; 0 when β is 0
    double betaH1 = 0;   // long-pile check with the normal β
    bool longPile = false;
    bool sectionAvailable = true;  // false: PHC pile without a table row
    bool valid = true;             // false: no kH/β (zero Eo or no section)
    // An input the page cannot do without; every result is then stored as 0.
    MissingInput missing = MissingInput::None;
    // kv > 0: false for a cast-in-place pile with L/D below about 4.84,
    // where the factor a = 0.031 L/D - 0.15 is not positive.
    bool kvUsable = true;
};

// Why the record holds no β and no spring constants.
enum class StabilityFailure { None, MissingInput, NoPhcSection, ZeroEo };
StabilityFailure StabilityConstantsFailure(const DesignRecord& r);

// Everything one screen drawing of the page computes, in its order.
StabilityConstantsResult ComputeStabilityConstants(DesignRecord& r);


}  // namespace pilestab
