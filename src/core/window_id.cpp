/*
 * Expands the window list into one switch for names and one for page numbers, so a window added to
 * the list reaches both without an edit here.
 */
#include "core/window_id.h"

namespace pilestab {

const char* WindowName(WindowId id) {
    switch (id) {
#define PILESTAB_NAME(name, page) \
    case WindowId::name: return #name;
        PILESTAB_WINDOWS(PILESTAB_NAME)
#undef PILESTAB_NAME
    }
    return "";
}

int PageNumberOf(WindowId id, const DesignRecord& r) {
    switch (id) {
#define PILESTAB_PAGE(name, page) \
    case WindowId::name: return (page) == kCounter ? r.pag : (page);
        PILESTAB_WINDOWS(PILESTAB_PAGE)
#undef PILESTAB_PAGE
    }
    return 0;
}

}  // namespace pilestab
