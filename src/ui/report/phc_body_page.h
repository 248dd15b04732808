// VrinForm23: the concrete stresses of a PHC pile body with its effective
// prestress, the normal compression, the seismic compression and tension,
// and the seismic shear. Drawing the page computes and stores them; printing
// draws what is stored.
#pragma once

#include "calc/pile_body_stress.h"
#include "ui/report/report_window.h"

namespace pilestab {

class VrinForm23 : public ReportWindow {
public:
    VrinForm23(DesignRecord& r, Services& services);
    void Sakuzu(Canvas& c) override;
    void PrintAPage(Canvas& c) override;

private:
    void Draw(Canvas& c, Medium medium, const PileHeads& heads);
};

inline constexpr const char* kPhcNoSectionLine =
    "※PHC杭の断面表にこの杭径・種別の断面がないため、照査できません。";

}  // namespace pilestab
