// VrinForm8: page (1), the design conditions as picked.
#pragma once

#include "ui/report/report_window.h"

namespace pilestab {

class VrinForm8 : public ReportWindow {
public:
    VrinForm8(DesignRecord& r, Services& services);
    void Sakuzu(Canvas& c) override;
    void PrintAPage(Canvas& c) override;

private:
    void Draw(Canvas& c, Medium medium);
};

}  // namespace pilestab
