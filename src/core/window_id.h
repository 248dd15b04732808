// Every window the sequence driver can show. The enumerator is the window's
// class name, so a host can map one to the other without a second table.
#pragma once

#include "core/design_record.h"

namespace pilestab {

enum class WindowId {
    VrinForm2, VrinDraw, VrinDraw1,
    VrinForm, VrinForm3, VrinForm5, VrinForm4, VrinForm6,
    VrinForm8, VrinForm9, VrinForm10,
    VrinForm11, VrinForm12,
    VrinForm14, VrinForm15, VrinForm16, VrinForm17, VrinForm18, VrinForm19,
    VrinForm21, VrinForm22, VrinForm23,
    VrinForm20,
};

inline constexpr WindowId kAllWindowIds[] = {
    WindowId::VrinForm2, WindowId::VrinDraw, WindowId::VrinDraw1,
    WindowId::VrinForm, WindowId::VrinForm3, WindowId::VrinForm5, WindowId::VrinForm4, WindowId::VrinForm6,
    WindowId::VrinForm8, WindowId::VrinForm9, WindowId::VrinForm10,
    WindowId::VrinForm11, WindowId::VrinForm12,
    WindowId::VrinForm14, WindowId::VrinForm15, WindowId::VrinForm16, WindowId::VrinForm17, WindowId::VrinForm18,
    WindowId::VrinForm19, WindowId::VrinForm21, WindowId::VrinForm22, WindowId::VrinForm23,
    WindowId::VrinForm20,
};

const char* WindowName(WindowId id);

// The page number the header of the window shows when it is shown now:
// (1) to (4) fixed, the page counter pag from the results page on; 0 for
// the title page, the reference drawings and the input windows.
int PageNumberOf(WindowId id, const DesignRecord& r);

}  // namespace pilestab
