#include "ui/window_registry.h"

#include <map>

namespace pilestab {
namespace {

std::map<WindowId, WindowFactory>& Registry() {
    static std::map<WindowId, WindowFactory> registry;
    return registry;
}

}  // namespace

bool RegisterWindow(WindowId id, WindowFactory factory) {
    Registry()[id] = std::move(factory);
    return true;
}

QDialog* CreateWindow(WindowId id, DesignRecord& r, Services& services) {
    const auto it = Registry().find(id);
    return it == Registry().end() ? nullptr : it->second(r, services);
}

}  // namespace pilestab
