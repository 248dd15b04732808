// Window sizes are given as outer sizes of a classic Windows frame. They are
// turned into client sizes with that frame's fixed measures, not with the
// measures of whatever window manager runs the program, so every page has
// the same drawing area everywhere.
#pragma once

#include <QSize>

namespace pilestab {

inline constexpr int kCaptionHeight = 19;
inline constexpr int kSizableBorder = 4;   // each side
inline constexpr int kFixed3DBorder = 5;   // fixed frame 3 plus the 3D edge 2, each side
inline constexpr int kMenuBarHeight = 20;  // outside the client area, like the caption

inline QSize ClientOfOuter(int width, int height, bool fixed3D, bool hasMenu) {
    const int border = fixed3D ? kFixed3DBorder : kSizableBorder;
    return {width - 2 * border, height - 2 * border - kCaptionHeight - (hasMenu ? kMenuBarHeight : 0)};
}

}  // namespace pilestab
