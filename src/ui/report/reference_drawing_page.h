// VrinDraw: the reference cross-section shown at start-up, with the names and
// sign conventions of the loads, displacements, lengths and pile angles that
// the inputs and the solution use. A fixed drawing: it needs no design values.
#pragma once

#include "ui/report/report_window.h"

namespace pilestab {

class VrinDraw : public ReportWindow {
public:
    VrinDraw(DesignRecord& r, Services& services);
    void Sakuzu(Canvas& c) override;
    void PrintAPage(Canvas& c) override;
};

}  // namespace pilestab
