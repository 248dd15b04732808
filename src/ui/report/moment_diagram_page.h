// VrinForm17 (normal case) and VrinForm19 (seismic case): the bending moment
// along the embedded pile, head fixed on the left and hinged on the right,
// drawn from what the section-force page of the same case left in the
// record. The page computes no results of its own.
#pragma once

#include "calc/section_forces.h"
#include "ui/report/report_window.h"

namespace pilestab {

class MomentDiagramPage : public ReportWindow {
public:
    void Sakuzu(Canvas& c) override;
    void PrintAPage(Canvas& c) override;

protected:
    MomentDiagramPage(DesignRecord& r, Services& services, WindowId id, LoadCase loadCase);

private:
    void Draw(Canvas& c, Medium medium, const MomentCurves& curves);

    LoadCase loadCase_;
};

class VrinForm17 : public MomentDiagramPage {
public:
    VrinForm17(DesignRecord& r, Services& services);
};

class VrinForm19 : public MomentDiagramPage {
public:
    VrinForm19(DesignRecord& r, Services& services);
};

// Drawn in place of the diagrams when the footing of the case has no solution.
inline constexpr const char* kMomentDiagramNotDrawableLine =
    "※杭群の変位が求められないため、曲げモーメント図は描けません。";
// Drawn in place of the diagrams when the moments along the pile have no finite value.
inline constexpr const char* kMomentCurveNotFiniteLine =
    "※曲げモーメントが有限の値にならないため、曲げモーメント図は描けません。";

}  // namespace pilestab
