// Each window's file registers how to build it, so that the host that shows
// a window needs no list of the window classes; the test of the registered
// windows pins which ones exist. A new window still needs its id, its place
// in the sequence and, for a report page, its look and its step
// (docs/architecture.md).
#pragma once

#include <functional>
#include <vector>

#include "core/design_record.h"
#include "core/window_id.h"
#include "ui/services.h"

class QDialog;

namespace pilestab {

using WindowFactory = std::function<QDialog*(DesignRecord&, Services&)>;

// False, with a warning on stderr, for a second registration of an id: the
// first one stays.
bool RegisterWindow(WindowId id, WindowFactory factory);
// nullptr when no window class is registered for the id.
QDialog* CreateWindow(WindowId id, DesignRecord& r, Services& services);
// The registered ids in the order of WindowId.
std::vector<WindowId> RegisteredWindows();

// In a window's .cpp: PILESTAB_REGISTER_WINDOW(VrinForm3)
#define PILESTAB_REGISTER_WINDOW(Class)                                                    \
    namespace {                                                                            \
    const bool registered_##Class = ::pilestab::RegisterWindow(                            \
        ::pilestab::WindowId::Class,                                                       \
        [](::pilestab::DesignRecord& r, ::pilestab::Services& s) -> QDialog* {             \
            return new Class(r, s);                                                        \
        });                                                                                \
    }

}  // namespace pilestab
