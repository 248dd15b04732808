#include <stdexcept>

#include "ui/report/report_window.h"

namespace pilestab {
namespace {

// Title, size, border, fonts and menu of every report window.
const ReportLook kLooks[] = {
    {WindowId::VrinForm2, "構造計算　－1　", 800, 750, false, false, Pt("MS 明朝", 10), Pt("MS 明朝", 16), {}, false},
    {WindowId::VrinDraw, "構造計算　－2　", 800, 1000, false, false, Mm("MS 明朝", 3), Mm("MS 明朝", 5), {}, false},
    {WindowId::VrinDraw1, "構造計算　－2-1　", 1200, 1000, false, false, Mm("MS 明朝", 3), Mm("MS 明朝", 5), Mm("MS 明朝", 4), false},
    {WindowId::VrinForm8, "構造計算　－8", 800, 1000, true, true, Mm("MS UI Gothic", 4), Mm("MS UI Gothic", 3.5), Mm("MS UI Gothic", 5), true},
    {WindowId::VrinForm9, "構造計算　－9", 800, 800, true, false, Mm("MS UI Gothic", 3.3), Mm("MS UI Gothic", 3.5), Mm("MS UI Gothic", 5), true},
    {WindowId::VrinForm10, "構造計算　－10　", 800, 1000, false, false, Mm("MS UI Gothic", 3.3), Mm("MS UI Gothic", 3.5), Mm("MS UI Gothic", 4), true},
    {WindowId::VrinForm11, "構造計算　－11　", 900, 800, false, false, Mm("MS UI Gothic", 3.5), Mm("MS UI Gothic", 4), {}, true},
    {WindowId::VrinForm14, "構造計算　－14　", 800, 800, false, false, Mm("MS UI Gothic", 3.5), Mm("MS UI Gothic", 4), Mm("MS UI Gothic", 4), true},
    {WindowId::VrinForm15, "構造計算　－15　", 800, 900, false, false, Pt("MS 明朝", 10), Pt("MS 明朝", 12), Pt("MS 明朝", 9), true},
    {WindowId::VrinForm16, "構造計算　－16　", 800, 900, false, false, Pt("MS 明朝", 10), Pt("MS 明朝", 12), Pt("MS 明朝", 9), true},
    {WindowId::VrinForm17, "構造計算　－17　", 800, 900, false, false, Pt("MS 明朝", 10), Pt("MS 明朝", 12), Mm(" MS 明朝", 3), true},
    {WindowId::VrinForm18, "構造計算　－18", 800, 900, false, false, Pt("MS 明朝", 10), Pt("MS 明朝", 12), Pt("MS 明朝", 9), true},
    {WindowId::VrinForm19, "構造計算　－19　", 800, 900, false, false, Pt("MS 明朝", 10), Pt("MS 明朝", 12), Mm("MS UI Mintyou", 3), true},
    {WindowId::VrinForm21, "構造計算　－21　", 800, 1000, false, false, Mm("MS 明朝", 3.5), Mm("MS 明朝", 4), Mm("MS 明朝", 3), true},
    {WindowId::VrinForm22, "構造計算　－22　", 800, 1000, false, false, Mm("MS UI 明朝", 3), Mm("MS UI 明朝", 4), {}, true},
    {WindowId::VrinForm23, "構造計算　－23　", 800, 1000, false, false, Mm("MS UI 明朝", 3), Mm("MS UI 明朝", 4), {}, true},};

}  // namespace

const ReportLook& ReportLookOf(WindowId id) {
    for (const auto& look : kLooks)
        if (look.id == id) return look;
    throw std::logic_error("no report look for this window");
}

}  // namespace pilestab
