// Each window's file registers how to build it, so the host needs no list of
// its own and a window that does not exist yet is simply not shown.
#pragma once

#include <functional>

#include "core/design_record.h"
#include "core/window_id.h"
#include "ui/services.h"

class QDialog;

namespace pilestab {

using WindowFactory = std::function<QDialog*(DesignRecord&, Services&)>;

bool RegisterWindow(WindowId id, WindowFactory factory);
// nullptr when no window class is registered for the id.
QDialog* CreateWindow(WindowId id, DesignRecord& r, Services& services);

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
