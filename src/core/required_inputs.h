// What an input window must be given before the sequence goes on, named as
// the window names it: the driver shows the window again while anything is
// missing, and the question whether to stop lists what that is.
#pragma once

#include <string>
#include <vector>

#include "core/design_record.h"
#include "core/window_id.h"

namespace pilestab {

// The items of window `id` that are still missing or not valid, in the
// order the window shows them; empty when the window has all it needs. The
// load window reads HAN1 for its case, the soil window count for its layer
// (the first asks for the number of layers and every value, a later one
// only for depths in order), the coordinate window n for its column.
std::vector<std::string> MissingInputs(const DesignRecord& r, WindowId id);
// MissingInputs(r, id).empty(), without naming anything.
bool InputsGiven(const DesignRecord& r, WindowId id);

}  // namespace pilestab
