// VrinForm15: the displacement-method results, the normal case and below it
// the seismic case. Drawing the page solves both cases and stores what the
// later pages read; printing solves again and stores nothing.
#pragma once

#include "calc/displacement_method.h"
#include "ui/report/report_window.h"

namespace pilestab {

class VrinForm15 : public ReportWindow {
public:
    VrinForm15(DesignRecord& r, Services& services);
    void Form_Paint(Canvas& c) override;
    // The normal block with the page number and the instruction lines.
    void Sakuzu(Canvas& c) override;
    // The seismic block, below the last normal row.
    void Sakuzu1(Canvas& c);
    void PrintAPage(Canvas& c) override;

private:
    void DrawCase(Canvas& c, Medium medium, LoadCase loadCase, const CaseResults& res, double a0);
};

// Drawn in place of a block's values when the stiffness matrix is singular.
inline constexpr const char* kNotSolvableLine =
    "※杭群の剛性行列が解けない（行列式＝0）ため、変位と杭反力は求められません。";

}  // namespace pilestab
