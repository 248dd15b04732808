/*
 * Turns the pile choice in the record into section properties in metres. Keisan4 takes PHC figures
 * from a fixed table and computes those of steel pipe and cast-in-place piles from the diameter.
 * PhcRow alone maps diameter and type to a table row, so Keisan4 and PileSectionAvailable agree on
 * which sections exist.
 */
#include "calc/phc_section.h"

#include <cmath>

#include "core/pile_catalogue.h"

namespace pilestab {

namespace {

struct PhcSection {
    double Ae, Ie, Ze;
};

// Rows 3p + type - 1: PHC diameter index p, types A, B, C.
constexpr PhcSection kPhcTable[3 * kPhcDiameterCount] = {
    {46200, 352.7, 2352},    {47000, 359, 2393},      {47600, 363.4, 2422},
    {55800, 611, 3492},      {56700, 620.8, 3547},    {57500, 629, 3594},
    {69900, 1017, 5087},     {71000, 1032, 5158},     {72000, 1046, 5231},
    {85400, 1592, 7075},     {87200, 1624, 7219},     {88000, 1639, 7284},
    {107600, 2459, 9837},    {109700, 2507, 10030},   {111200, 2541, 10170},
    {147000, 4928, 16430},   {149800, 5025, 16750},   {151700, 5089, 16960},
    {192200, 8884, 25380},   {196400, 9074, 25930},   {198900, 9186, 26250},
    {243400, 14850, 37130},  {248500, 15170, 37920},  {251200, 15340, 38340},
    {300200, 23370, 51930},  {306000, 23820, 52940},  {309300, 24080, 53510},
    {362500, 35060, 70130},  {369700, 35760, 71520},  {373700, 36150, 72300},
    {431000, 50730, 92240},  {439800, 51790, 94160},  {444200, 52320, 95120},
    {505200, 71100, 118500}, {514800, 72500, 120800}, {520400, 73310, 122200},
};
static_assert(3 * kPhcDiameterCount == kPhcRows, "one section row per PHC diameter and type");

}  // namespace

void data1(DesignRecord& r) {
    for (int i = 0; i < kPhcRows; ++i) {
        r.Ae[i] = kPhcTable[i].Ae;
        r.Ie[i] = kPhcTable[i].Ie;
        r.Ze[i] = kPhcTable[i].Ze;
    }
}

int PhcRow(double Kei, int Kui) {
    const int p = PhcDiameterIndex(Kei);
    if (Kui < 1 || Kui > 3 || p < 0) return -1;
    // Types 1 to 3 of one diameter lie next to each other: diameter index 2 with type 3 gives row
    // 3 × 2 + 3 - 1 = 8.
    return 3 * p + Kui - 1;
}

bool PileSectionAvailable(const DesignRecord& r) {
    return !IsPhcPile(r) || PhcRow(r.Kei, r.Kui) >= 0;
}

void Keisan4(DesignRecord& r) {
    const double pi = DesignRecord::pi;

    if (IsPhcPile(r)) {
        const int row = PhcRow(r.Kei, r.Kui);
        if (row >= 0) r.N = row;
        // Must run before Ae and Ie are read below.
        data1(r);
        if (row >= 0) {
            // The table holds mm² and 10⁶ mm⁴, so one divisor serves both: row 0 gives 0.0462 m²
            // and 0.0003527 m⁴.
            r.A5 = r.Ae[row] / 1000000;
            r.II = r.Ie[row] / 1000000;
        } else {
            // N may hold a depth index of another routine: never index with it.
            r.A5 = 0;
            r.II = 0;
        }
        r.EE = 40000000;
    }

    if (IsSteelPipePile(r)) {
        // 1 mm corrosion allowance on the outer surface only.
        r.t1 = (r.t5 - 1) / 1000;
        // The lost millimetre comes off the diameter twice and off the wall once, so the inner
        // diameter stays. With Kei 500 and t5 9, D1 is 0.498, t1 0.008 and di 0.482, which is 500
        // - 2 × 9 mm.
        r.D1 = (r.Kei - 2) / 1000;
        const double di = r.D1 - 2 * r.t1;
        r.A5 = (std::pow(r.D1, 2) - std::pow(di, 2)) * pi * 0.25;
        r.EE = 200000000;
        // 0.015625 is 1/64, from I = π(D⁴ - d⁴)/64.
        r.II = (std::pow(r.D1, 4) - std::pow(di, 4)) * pi * 0.015625;
    }

    if (IsCastInPlacePile(r)) {
        r.D1 = r.Kei / 1000;
        r.A5 = r.D1 * pi * r.D1 * 0.25;
        r.II = std::pow(r.D1, 4) * pi * 0.015625;
        r.EE = 25000000;
    }
}

}  // namespace pilestab
