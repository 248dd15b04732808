// VrinForm10: page (3), the allowable pull-out force and the constants of
// the pile for the displacement method.
#pragma once

#include "calc/subgrade_reaction.h"
#include "ui/report/report_window.h"

namespace pilestab {

class VrinForm10 : public ReportWindow {
public:
    VrinForm10(DesignRecord& r, Services& services);
    void Sakuzu(Canvas& c) override;
    void PrintAPage(Canvas& c) override;

private:
    void Draw(Canvas& c, Medium medium, const StabilityConstantsResult& page);
};

}  // namespace pilestab
