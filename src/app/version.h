// What `pilestab --version` prints, and the name the desktop knows the program by.
#pragma once

#include <string>

#include "app/build_version.h"

namespace pilestab {

// "pilestab 0.1.0 (git 1a2b3c4)"; outside a checkout only "pilestab 0.1.0".
inline std::string VersionLine() {
    std::string line = "pilestab " PILESTAB_VERSION;
    if (*PILESTAB_COMMIT) line += " (git " PILESTAB_COMMIT ")";
    return line;
}

// The base name of the installed .desktop entry and metainfo file: on Wayland
// the desktop finds the program's menu entry and icon by it.
inline constexpr const char* kDesktopId = PILESTAB_APP_ID;

}  // namespace pilestab
