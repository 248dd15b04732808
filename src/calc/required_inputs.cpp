/*
 * Names the first input that is missing for a page, testing them in a fixed order, so a caller
 * learns of one at a time.
 */
#include "calc/required_inputs.h"

#include <cmath>

namespace pilestab {
namespace {

// Zero, negative, NaN and infinite values all count as not given.
bool Given(double v) { return std::isfinite(v) && v > 0; }

}  // namespace

MissingInput MissingBearingCapacityInput(const DesignRecord& r) {
    if (r.KUI < 1 || r.KUI > 5) return MissingInput::Method;
    if (!Given(r.Kei)) return MissingInput::Diameter;
    return MissingInput::None;
}

MissingInput MissingStabilityConstantsInput(const DesignRecord& r) {
    // Page (2)'s inputs come first, so a bad method hides a missing pile length until it is
    // corrected.
    const MissingInput m = MissingBearingCapacityInput(r);
    if (m != MissingInput::None) return m;
    if (IsPhcPile(r) && (r.Kui < 1 || r.Kui > 3)) return MissingInput::PhcType;
    if (IsSteelPipePile(r) && !Given(r.t5)) return MissingInput::WallThickness;
    if (!Given(r.H1)) return MissingInput::PileLength;
    return MissingInput::None;
}

}  // namespace pilestab
