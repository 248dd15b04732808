// VrinDraw1: the worked example of the design tip N-value and the converted
// embedment length, found from a boring log. A fixed drawing: it needs no
// design values.
#pragma once

#include "ui/report/report_window.h"

namespace pilestab {

class VrinDraw1 : public ReportWindow {
public:
    VrinDraw1(DesignRecord& r, Services& services);
    void Sakuzu(Canvas& c) override;
    void PrintAPage(Canvas& c) override;
};

}  // namespace pilestab
