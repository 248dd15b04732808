// The pile sizes the program offers: the diameters of steel pipes with the
// wall thicknesses of each, the diameters of concrete piles, and which of
// those have a standard PHC section. The lists, the section table and the
// calculations all read these, so a size is added in one place.
#pragma once

#include <vector>

namespace pilestab {

// Steel pipe diameters (mm) at list positions 1..30; position 0 is the prompt.
inline constexpr int kSteelPipeDiameterCount = 30;
inline constexpr double kSteelPipeDiameters[kSteelPipeDiameterCount + 1] = {
    0,      318.5,  355.6,  400.0,  406.4,  500.0,  508.0,  600.0,  609.6,  700.0,  711.2,
    800.0,  812.8,  900.0,  914.4,  1000.0, 1016.0, 1100.0, 1117.6, 1200.0, 1219.2,
    1300.0, 1320.8, 1400.0, 1422.4, 1500.0, 1524.0, 1600.0, 1625.6, 1800.0, 2000.0,
};

// Diameters (mm) of PHC and cast-in-place piles at list positions 1..20.
inline constexpr int kConcretePileDiameterCount = 20;
inline constexpr double kConcretePileDiameters[kConcretePileDiameterCount + 1] = {
    0, 300, 350, 400, 450, 500, 600, 700, 800, 900, 1000, 1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800, 1900, 2000,
};

// The standard PHC sections exist for the first twelve concrete diameters
// (300 to 1200 mm) only.
inline constexpr int kPhcDiameterCount = 12;
// Effective prestress of PHC types A, B and C (N/mm²), Kui 1..3.
inline constexpr double kPhcPrestress[] = {4.0, 8.0, 10.0};

// Position 0..11 of a PHC diameter in the section table, or -1.
int PhcDiameterIndex(double diameter);
inline bool IsPhcDiameter(double diameter) { return PhcDiameterIndex(diameter) >= 0; }

// Position of the first steel pipe diameter not below `diameter` (the last
// one for larger values): the pipe's own position for a listed diameter.
int SteelPipePositionFor(double diameter);
// One of the listed steel pipe diameters.
inline bool IsSteelPipeDiameter(double diameter) {
    return diameter == kSteelPipeDiameters[SteelPipePositionFor(diameter)];
}

// Wall thicknesses (mm) of the steel pipe at diameter position 1..30; empty
// for any other position.
const std::vector<double>& SteelPipeThicknesses(int diameterPosition);

}  // namespace pilestab
