// Every window the sequence driver can show. The enumerator is the window's
// class name, so a host can map one to the other without a second table.
#pragma once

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

const char* WindowName(WindowId id);

// The driver's only way to show a window: construct it from the record, let
// the user work in it modally, destroy it. Returns when the window is closed.
class WindowHost {
public:
    virtual ~WindowHost() = default;
    virtual void show(WindowId id) = 0;
};

}  // namespace pilestab
