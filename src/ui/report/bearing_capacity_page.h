// VrinForm9: page (2), the soil layers and the allowable push-in bearing
// capacity of one pile.
#pragma once

#include "calc/bearing_capacity.h"
#include "ui/report/report_window.h"

namespace pilestab {

class VrinForm9 : public ReportWindow {
public:
    VrinForm9(DesignRecord& r, Services& services);
    void Sakuzu(Canvas& c) override;
    void PrintAPage(Canvas& c) override;

private:
    void Draw(Canvas& c, Medium medium, const BearingCapacityResult& page);
};

}  // namespace pilestab
