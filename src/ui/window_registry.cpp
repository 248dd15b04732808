/*
 * Maps window ids to factories: registrations fill the map, and CreateWindow calls the factory it
 * finds or returns nullptr.
 */
#include "ui/window_registry.h"

#include <iostream>
#include <map>

namespace pilestab {
namespace {

// Built on the first call, so registrations made while other files' static objects are initialized
// find the map ready, in whatever order they run.
std::map<WindowId, WindowFactory>& Registry() {
    static std::map<WindowId, WindowFactory> registry;
    return registry;
}

}  // namespace

bool RegisterWindow(WindowId id, WindowFactory factory) {
    if (!Registry().emplace(id, std::move(factory)).second) {
        std::cerr << "pilestab: " << WindowName(id) << " is registered twice; the second is ignored\n";
        return false;
    }
    return true;
}

QDialog* CreateWindow(WindowId id, DesignRecord& r, Services& services) {
    const auto it = Registry().find(id);
    return it == Registry().end() ? nullptr : it->second(r, services);
}

std::vector<WindowId> RegisteredWindows() {
    std::vector<WindowId> ids;
    for (const auto& entry : Registry()) ids.push_back(entry.first);
    return ids;
}

}  // namespace pilestab
