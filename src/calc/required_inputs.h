// The inputs without which a page's figures do not exist. The driver shows
// an input window again while one of them is missing, but only so often;
// after that the sequence goes on, and a page must say what is missing
// instead of computing with it.
#pragma once

#include "core/design_record.h"

namespace pilestab {

enum class MissingInput { None, Method, Diameter, PhcType, WallThickness, PileLength };

// Page (2): the construction method and the diameter.
MissingInput MissingBearingCapacityInput(const DesignRecord& r);
// Page (3): besides those, the PHC type, a steel pipe's wall thickness and
// the pile length.
MissingInput MissingStabilityConstantsInput(const DesignRecord& r);

}  // namespace pilestab
