// VrinForm16 (normal case) and VrinForm18 (seismic case): displacement,
// moment and shear along the embedded pile at every metre, with the head
// fixed and hinged, and the largest moments in the ground. Drawing the page
// solves the footing again and stores what the moment diagram that follows
// it reads.
#pragma once

#include "calc/section_forces.h"
#include "ui/report/report_window.h"

namespace pilestab {

class SectionForcePage : public ReportWindow {
public:
    void Sakuzu(Canvas& c) override;
    void PrintAPage(Canvas& c) override;

protected:
    SectionForcePage(DesignRecord& r, Services& services, WindowId id, LoadCase loadCase);

private:
    void Draw(Canvas& c, Medium medium, const SectionForceTable& table);

    LoadCase loadCase_;
};

class VrinForm16 : public SectionForcePage {
public:
    VrinForm16(DesignRecord& r, Services& services);
};

class VrinForm18 : public SectionForcePage {
public:
    VrinForm18(DesignRecord& r, Services& services);
};

// Drawn in place of the table when the footing of the case has no solution.
inline constexpr const char* kSectionForcesNotSolvableLine =
    "※杭群の変位が求められないため、杭の地中部断面力は計算できません。";

}  // namespace pilestab
