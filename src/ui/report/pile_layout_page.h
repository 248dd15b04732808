// VrinForm14: page (4), the plan of the pile group with its table of columns.
// Drawing it starts the page numbering of the following pages at 4.
#pragma once

#include "ui/report/report_window.h"

namespace pilestab {

class VrinForm14 : public ReportWindow {
public:
    VrinForm14(DesignRecord& r, Services& services);
    void Sakuzu(Canvas& c) override;
    void PrintAPage(Canvas& c) override;

    // The pile circle of radius D around p1.
    void EN(Canvas& c);

private:
    struct Point {
        double X = 0, Y = 0;
    };

    void Draw(Canvas& c, Medium medium);
    void DrawColumnNumbers(Canvas& c, double scale);

    Point p1;
};

}  // namespace pilestab
