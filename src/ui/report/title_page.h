// VrinForm2: the title and notes page, the first window of every run. It
// names the calculation and states its scope before any input is asked for.
#pragma once

#include "ui/report/report_window.h"

namespace pilestab {

class VrinForm2 : public ReportWindow {
public:
    VrinForm2(DesignRecord& r, Services& services);
    void Sakuzu(Canvas& c) override;
    void PrintAPage(Canvas& c) override;

private:
    void Draw(Canvas& c);
};

}  // namespace pilestab
