// VrinForm22: the stresses of a steel pipe pile body at the pile head for
// the largest and the smallest axial force and the shear, both cases.
// Drawing the page computes and stores them; printing draws what is stored.
#pragma once

#include "calc/pile_body_stress.h"
#include "ui/report/report_window.h"

namespace pilestab {

class VrinForm22 : public ReportWindow {
public:
    VrinForm22(DesignRecord& r, Services& services);
    void Sakuzu(Canvas& c) override;
    void PrintAPage(Canvas& c) override;

private:
    void Draw(Canvas& c, Medium medium, const PileHeads& heads);
};

// In place of the rows of a case that cannot be checked.
inline constexpr const char* kBodyNotSolvedLine = "※杭群が解けないため、照査できません。";
inline constexpr const char* kSteelNoSectionLine =
    "※鋼管の断面（径・肉厚）が成り立たないため、照査できません。";

}  // namespace pilestab
