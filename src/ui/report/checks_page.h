// VrinForm21: the footing displacement and the pile forces against their
// allowable values. Drawing the page stores Sa1, Pp1, Pp2; printing draws
// with them as the screen left them.
#pragma once

#include "ui/report/report_window.h"

namespace pilestab {

class VrinForm21 : public ReportWindow {
public:
    VrinForm21(DesignRecord& r, Services& services);
    void Sakuzu(Canvas& c) override;
    void PrintAPage(Canvas& c) override;

private:
    void Draw(Canvas& c, Medium medium);
};

// In place of a case's check lines when its pile group has no solution.
inline constexpr const char* kChecksNotSolvedLines[2] = {
    "常　　時　　※杭群が解けないため、照査できません。",
    "地 震 時　　※杭群が解けないため、照査できません。",
};

}  // namespace pilestab
