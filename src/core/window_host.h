// The driver's only way to show a window, so that the program, the tests and
// a batch run can each put their own windows (or none) behind the sequence.
#pragma once

#include "core/window_id.h"

namespace pilestab {

// Constructs the window of the id from the record, lets the user work in it
// modally and destroys it. Returns when the window is closed.
class WindowHost {
public:
    virtual ~WindowHost() = default;
    virtual void show(WindowId id) = 0;
    // The user closed input window `id` with a value it must supply still
    // missing: asks whether to stop the calculation, true to stop. A host
    // that cannot ask keeps going, and the window is shown again.
    virtual bool askToStop(WindowId id) {
        (void)id;
        return false;
    }
};

}  // namespace pilestab
