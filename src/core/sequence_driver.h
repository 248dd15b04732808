// The whole control flow of the program: the fixed order of the windows,
// their re-showing while required values are missing, the page counter and
// the correction cycles. Reads and writes only the design record.
#pragma once

#include <ostream>

#include "core/design_record.h"
#include "core/window_host.h"

namespace pilestab {

// Runs the sequence to its end and returns main's exit code (always 0).
int RunSequence(DesignRecord& r, WindowHost& host, std::ostream& console);
// The same for a host that shows no console: nothing is written.
int RunSequence(DesignRecord& r, WindowHost& host);

}  // namespace pilestab
