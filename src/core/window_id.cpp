#include "core/window_id.h"

namespace pilestab {

const char* WindowName(WindowId id) {
    switch (id) {
        case WindowId::VrinForm2: return "VrinForm2";
        case WindowId::VrinDraw: return "VrinDraw";
        case WindowId::VrinDraw1: return "VrinDraw1";
        case WindowId::VrinForm: return "VrinForm";
        case WindowId::VrinForm3: return "VrinForm3";
        case WindowId::VrinForm5: return "VrinForm5";
        case WindowId::VrinForm4: return "VrinForm4";
        case WindowId::VrinForm6: return "VrinForm6";
        case WindowId::VrinForm8: return "VrinForm8";
        case WindowId::VrinForm9: return "VrinForm9";
        case WindowId::VrinForm10: return "VrinForm10";
        case WindowId::VrinForm11: return "VrinForm11";
        case WindowId::VrinForm12: return "VrinForm12";
        case WindowId::VrinForm14: return "VrinForm14";
        case WindowId::VrinForm15: return "VrinForm15";
        case WindowId::VrinForm16: return "VrinForm16";
        case WindowId::VrinForm17: return "VrinForm17";
        case WindowId::VrinForm18: return "VrinForm18";
        case WindowId::VrinForm19: return "VrinForm19";
        case WindowId::VrinForm21: return "VrinForm21";
        case WindowId::VrinForm22: return "VrinForm22";
        case WindowId::VrinForm23: return "VrinForm23";
        case WindowId::VrinForm20: return "VrinForm20";
    }
    return "";
}

int PageNumberOf(WindowId id, const DesignRecord& r) {
    switch (id) {
        case WindowId::VrinForm8: return 1;
        case WindowId::VrinForm9: return 2;
        case WindowId::VrinForm10: return 3;
        case WindowId::VrinForm14: return 4;
        case WindowId::VrinForm15: case WindowId::VrinForm16: case WindowId::VrinForm17:
        case WindowId::VrinForm18: case WindowId::VrinForm19: case WindowId::VrinForm21:
        case WindowId::VrinForm22: case WindowId::VrinForm23:
            return r.pag;
        default:
            return 0;
    }
}

}  // namespace pilestab
