// Cross-section properties of the pile: the standard PHC section table and
// the area, second moment of area and Young's modulus of the chosen pile.
#pragma once

#include "core/design_record.h"

namespace pilestab {

// Fills Ae, Ie, Ze (rows 0..35) with the standard PHC sections.
void data1(DesignRecord& r);

// Row of the PHC table for a diameter (mm) and type (1 A, 2 B, 3 C), or -1
// when the table has no such section (diameters above 1200 mm, bad type).
int PhcRow(double Kei, int Kui);

// True unless the pile is PHC and its section is missing from the table.
bool PileSectionAvailable(const DesignRecord& r);

// Section properties A5, II, EE (and N, D1, t1) of the pile in the record.
// A PHC pile without a table row leaves N as it was and gets A5 = II = 0,
// which the stability constants treat as "no section".
void Keisan4(DesignRecord& r);

}  // namespace pilestab
