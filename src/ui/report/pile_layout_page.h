// VrinForm14: page (4), the plan of the pile group with its table of columns.
// Its step (PileLayoutStep) starts the page numbering of the following
// pages at 4.
#pragma once

#include "ui/report/report_window.h"

namespace pilestab {

class VrinForm14 : public ReportWindow {
public:
    VrinForm14(DesignRecord& r, Services& services);
    void Sakuzu(Canvas& c) override;
    void PrintAPage(Canvas& c) override;

private:
    void Draw(Canvas& c, Medium medium);
    void DrawColumnNumbers(Canvas& c, double scale);
};

}  // namespace pilestab
