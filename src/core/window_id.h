// Every window the sequence driver can show, in one list: the enumerator is
// the window's class name, so a host can map one to the other without a
// second table, and the page number its header shows comes with it.
#pragma once

#include "core/design_record.h"

namespace pilestab {

// X(window, page): page is the fixed number of pages (1) to (4), kCounter
// for the pages that show the page counter pag, or 0 for none.
#define PILESTAB_WINDOWS(X)                                                                      \
    X(VrinForm2, 0) X(VrinDraw, 0) X(VrinDraw1, 0)                                               \
    X(VrinForm, 0) X(VrinForm3, 0) X(VrinForm5, 0) X(VrinForm4, 0) X(VrinForm6, 0)               \
    X(VrinForm8, 1) X(VrinForm9, 2) X(VrinForm10, 3)                                             \
    X(VrinForm11, 0) X(VrinForm12, 0)                                                            \
    X(VrinForm14, 4) X(VrinForm15, kCounter) X(VrinForm16, kCounter) X(VrinForm17, kCounter)     \
    X(VrinForm18, kCounter) X(VrinForm19, kCounter)                                              \
    X(VrinForm21, kCounter) X(VrinForm22, kCounter) X(VrinForm23, kCounter)                      \
    X(VrinForm20, 0)

inline constexpr int kCounter = -1;

enum class WindowId {
#define PILESTAB_ENUMERATOR(name, page) name,
    PILESTAB_WINDOWS(PILESTAB_ENUMERATOR)
#undef PILESTAB_ENUMERATOR
};

inline constexpr WindowId kAllWindowIds[] = {
#define PILESTAB_ID(name, page) WindowId::name,
    PILESTAB_WINDOWS(PILESTAB_ID)
#undef PILESTAB_ID
};

const char* WindowName(WindowId id);

// The page number the header of the window shows when it is shown now:
// (1) to (4) fixed, the page counter pag from the results page on; 0 for
// the title page, the reference drawings and the input windows.
int PageNumberOf(WindowId id, const DesignRecord& r);

}  // namespace pilestab
