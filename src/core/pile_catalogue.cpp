/*
 * Looks up pile sizes by searching short tables from the front. Positions count from 1, while the
 * PHC index counts from 0.
 */
#include "core/pile_catalogue.h"

namespace pilestab {
namespace {

// Rows must stay in ascending order, as the lookup takes the first that reaches the position: 5
// passes 1, 2 and 4 and gets 9, 12 and 14 mm.
struct ThicknessRow {
    int lastPosition;  // the row holds the diameter positions up to this one
    std::vector<double> thicknesses;
};

const std::vector<ThicknessRow>& ThicknessRows() {
    static const std::vector<ThicknessRow> rows = {
        {1, {6.9, 10.3}},
        {2, {6.4, 7.9, 11.1}},
        {4, {9.0, 12.0}},
        {6, {9.0, 12.0, 14.0}},
        {12, {9.0, 12.0, 14.0, 16.0}},
        {18, {12.0, 14.0, 16.0, 19.0}},
        {24, {14.0, 16.0, 19.0, 22.0}},
        {28, {16.0, 19.0, 22.0, 25.0}},
        {30, {19.0, 22.0, 25.0}},
    };
    return rows;
}

}  // namespace

int PhcDiameterIndex(double diameter) {
    for (int p = 1; p <= kPhcDiameterCount; ++p)
        if (diameter == kConcretePileDiameters[p]) return p - 1;
    return -1;
}

int SteelPipePositionFor(double diameter) {
    // The last diameter needs no test, being the fallback: 450 gives position 5 (500 mm), 2500
    // gives 30.
    for (int p = 1; p < kSteelPipeDiameterCount; ++p)
        if (kSteelPipeDiameters[p] >= diameter) return p;
    return kSteelPipeDiameterCount;
}

const std::vector<double>& SteelPipeThicknesses(int diameterPosition) {
    static const std::vector<double> none;
    if (diameterPosition < 1) return none;
    for (const auto& row : ThicknessRows())
        if (diameterPosition <= row.lastPosition) return row.thicknesses;
    return none;
}

}  // namespace pilestab
