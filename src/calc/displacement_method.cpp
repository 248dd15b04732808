#include "calc/displacement_method.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace pilestab {
namespace {

struct SinCos {
    double s, c;
};

SinCos SinCosOf(double angle) { return {std::sin(angle), std::cos(angle)}; }

// The sine and cosine of a column's angle, angle = degrees * La. The lists
// offer whole degrees only, so those are worked out once, from the very same
// product, and any other value as it comes.
constexpr int kMostDegrees = 90;
struct WholeDegrees {
    SinCos of[2 * kMostDegrees + 1];
};
// Made on first use, so that a calculation run while statics are being made
// finds it made.
const WholeDegrees& WholeDegreesTable() {
    static const WholeDegrees table = [] {
        WholeDegrees t;
        for (int k = -kMostDegrees; k <= kMostDegrees; ++k)
            t.of[k + kMostDegrees] = SinCosOf(static_cast<double>(k) * DesignRecord::La);
        return t;
    }();
    return table;
}

inline SinCos ColumnSinCos(double degrees, double angle) {
    if (degrees >= -kMostDegrees && degrees <= kMostDegrees) {
        const int k = static_cast<int>(degrees);
        // -0 has a sine of its own sign.
        if (k == degrees && !(k == 0 && std::signbit(degrees))) [[likely]]
            return WholeDegreesTable().of[k + kMostDegrees];
    }
    return SinCosOf(angle);
}

// keisan11 as the record asks for it. The sums run in locals, in the
// record's order, and are stored once.
void SolveFooting(DesignRecord& r) {
    const double Kv = r.kv;
    const double K1 = r.k31, K2 = r.k32, K3 = r.k33, K4 = r.k34;

    double Ang = 0;
    double AXX = 0, AXY = 0, AYY = 0, AXA = 0, AYA = 0, AAA = 0;
    // The columns that exist in the arrays, whatever XN holds.
    const int columns = std::clamp(r.XN, 0, kColumns - 1);
    int i = 1;
    for (; i <= columns; ++i) {
        Ang = r.Ang1[i] * r.La;
        const auto [s, c] = ColumnSinCos(r.Ang1[i], Ang);
        const double n = r.Hon[i];
        const double x = r.X2[i];
        const double Q = c * Kv * c + s * K1 * s;  // one pile, vertical direction
        AXX += (c * K1 * c + s * Kv * s) * n;
        AXY += (Kv - K1) * s * c * n;
        AYY += Q * n;
        AAA += (Q * x * x + (K3 + K2) * x * s + K4) * n;
        AYA += (Q * x + s * K2) * n;
        AXA += ((Kv - K1) * x * s * c - c * K2) * n;
    }
    r.count = i;
    r.Ang = Ang;
    r.AXX = AXX;
    r.AXY = AXY;
    r.AYY = AYY;
    r.AXA = AXA;
    r.AYA = AYA;
    r.AAA = AAA;

    // Cofactors of the symmetric matrix.
    const double C11 = r.AAA * r.AYY - r.AYA * r.AYA;
    const double C12 = r.AXA * r.AYA - r.AAA * r.AXY;
    const double C13 = r.AYA * r.AXY - r.AYY * r.AXA;
    const double C22 = r.AAA * r.AXX - r.AXA * r.AXA;
    const double C23 = r.AXA * r.AXY - r.AYA * r.AXX;
    const double C33 = r.AYY * r.AXX - r.AXY * r.AXY;
    r.M9 = C11 * r.AXX + C12 * r.AXY + C13 * r.AXA;
    r.DX = (C11 * r.Pph3 + C12 * r.Ppn3 + C13 * r.Ppm3) / r.M9;
    r.DY = (C22 * r.Ppn3 + C12 * r.Pph3 + C23 * r.Ppm3) / r.M9;
    r.DM = (C23 * r.Ppn3 + C13 * r.Pph3 + C33 * r.Ppm3) / r.M9;
}

}  // namespace

void keisan11(DesignRecord& r) { SolveFooting(r); }

void FootingSystem::read(const DesignRecord& r, double (&inputs)[kInputs]) const {
    const double scalars[8] = {r.kv, r.k31, r.k32, r.k33, r.k34, r.Pph3, r.Ppn3, r.Ppm3};
    std::memcpy(inputs, scalars, sizeof scalars);
    std::memcpy(inputs + 8, r.Ang1, sizeof r.Ang1);
    std::memcpy(inputs + 8 + kColumns, r.Hon, sizeof r.Hon);
    std::memcpy(inputs + 8 + 2 * kColumns, r.X2, sizeof r.X2);
}

void FootingSystem::solve(DesignRecord& r) {
    XN_ = r.XN;
    read(r, inputs_);
    SolveFooting(r);
    count_ = r.count;
    Ang_ = r.Ang;
    AXX_ = r.AXX, AXY_ = r.AXY, AYY_ = r.AYY, AXA_ = r.AXA, AYA_ = r.AYA, AAA_ = r.AAA;
    M9_ = r.M9, DX_ = r.DX, DY_ = r.DY, DM_ = r.DM;
    kept_ = true;
}

void FootingSystem::solveAgain(DesignRecord& r) const {
    double inputs[kInputs];
    read(r, inputs);
    // Bit for bit: a NaN or a -0 among the inputs is an input of its own.
    if (!kept_ || r.XN != XN_ || std::memcmp(inputs, inputs_, sizeof inputs) != 0) {
        SolveFooting(r);
        return;
    }
    r.count = count_;
    r.Ang = Ang_;
    r.AXX = AXX_, r.AXY = AXY_, r.AYY = AYY_, r.AXA = AXA_, r.AYA = AYA_, r.AAA = AAA_;
    r.M9 = M9_, r.DX = DX_, r.DY = DY_, r.DM = DM_;
}

namespace {

// What keisan12 stores for column i, worked out without the record.
struct ColumnForces {
    double Ang;
    ColumnHeadForces f;
};

inline ColumnForces ForcesOfColumn(const DesignRecord& r, int i) {
    ColumnForces out;
    out.Ang = r.Ang1[i] * r.La;
    const auto [s, c] = ColumnSinCos(r.Ang1[i], out.Ang);
    const double v = r.X2[i] * r.DM + r.DY;  // vertical displacement at the column
    out.f.DX2 = c * r.DX - v * s;
    out.f.DY2 = v * c + s * r.DX;
    out.f.PNI = r.kv * out.f.DY2;
    out.f.PHI = r.k31 * out.f.DX2 - r.k32 * r.DM;
    out.f.MTI = r.k34 * r.DM - r.k33 * out.f.DX2;
    return out;
}

void StoreColumn(DesignRecord& r, const ColumnForces& c) {
    r.Ang = c.Ang;
    r.DX2 = c.f.DX2;
    r.DY2 = c.f.DY2;
    r.PNI = c.f.PNI;
    r.PHI = c.f.PHI;
    r.MTI = c.f.MTI;
}

}  // namespace

void keisan12(DesignRecord& r) { StoreColumn(r, ForcesOfColumn(r, std::clamp(r.count, 0, kColumns - 1))); }

bool FootingSolved(const DesignRecord& r) {
    return r.M9 != 0 && std::isfinite(r.DX) && std::isfinite(r.DY) && std::isfinite(r.DM);
}

void CopyCaseInputs(DesignRecord& r, LoadCase c) {
    if (c == LoadCase::Normal) {
        r.Pph3 = r.Ho1;
        r.Ppn3 = r.V1;
        r.Ppm3 = r.M1;
        r.k31 = r.k1;
        r.k32 = r.k2;
        r.k33 = r.k3;
        r.k34 = r.k4;
    } else {
        r.Pph3 = r.Ho2;
        r.Ppn3 = r.V2;
        r.Ppm3 = r.M2;
        r.k31 = r.k11;
        r.k32 = r.k12;
        r.k33 = r.k13;
        r.k34 = r.k14;
    }
}

namespace {

bool Finite(const ColumnHeadForces& f) {
    return std::isfinite(f.PNI) && std::isfinite(f.PHI) && std::isfinite(f.MTI) &&
           std::isfinite(f.DX2) && std::isfinite(f.DY2);
}

// Leaves no NaN or infinity in the working results of the record.
void ClearWorkingResults(DesignRecord& r) {
    r.DX = 0;
    r.DY = 0;
    r.DM = 0;
    r.DX2 = 0;
    r.DY2 = 0;
    r.PNI = 0;
    r.PHI = 0;
    r.MTI = 0;
}

void StoreCaseResults(DesignRecord& r, LoadCase c, const CaseResults& res) {
    double va = 0, pnMax = 0, pnMin = 0, ph = 0, mt = 0;
    if (res.status == SolveStatus::Solved) {
        va = res.DX * 1000;
        pnMax = pnMin = res.column[1].PNI;
        for (int i = 2; i <= res.columns; ++i) {
            if (res.column[i].PNI > pnMax) pnMax = res.column[i].PNI;
            if (res.column[i].PNI < pnMin) pnMin = res.column[i].PNI;
        }
        ph = res.column[res.columns].PHI;
        mt = res.column[res.columns].MTI;
    }
    if (c == LoadCase::Normal) {
        r.Va1 = va;
        r.PN1 = pnMax;
        r.PN3 = pnMin;
        r.PH1 = ph;
        r.MT5 = mt;
    } else {
        r.Va2 = va;
        r.PN2 = pnMax;
        r.PN4 = pnMin;
        r.PH2 = ph;
        r.MT6 = mt;
    }
}

bool Positive(double v) { return v > 0 && std::isfinite(v); }

void Unsolvable(DesignRecord& r, CaseResults& res, NotSolvableReason reason) {
    ClearWorkingResults(r);
    res = CaseResults{};
    res.reason = reason;
}

CaseResults SolveCase(DesignRecord& r, LoadCase c, FootingSystem* system = nullptr) {
    CaseResults res;
    CopyCaseInputs(r, c);
    if (r.XN <= 0 || r.XN >= kColumns) {  // the column arrays hold 1..20
        Unsolvable(r, res, NotSolvableReason::NoColumns);
        return res;
    }
    bool piles = false;
    for (int i = 1; i <= r.XN; ++i) piles = piles || r.Hon[i] > 0;
    if (!piles) {
        Unsolvable(r, res, NotSolvableReason::NoPiles);
        return res;
    }
    // Without a subgrade reaction (zero Eo, or a pile with no section) the
    // springs are zero, and a battered group would still "solve" on kv alone:
    // such figures mean nothing, so the case counts as not solvable. A kv
    // that is not positive would make the group pull itself into the ground.
    if (!Positive(r.k31) || !Positive(r.k32) || !Positive(r.k33) || !Positive(r.k34)) {
        Unsolvable(r, res, NotSolvableReason::LateralSprings);
        return res;
    }
    if (!Positive(r.kv)) {
        Unsolvable(r, res, NotSolvableReason::AxialSpring);
        return res;
    }
    if (system) {
        system->solve(r);
    } else {
        keisan11(r);
    }
    if (!FootingSolved(r)) {
        Unsolvable(r, res, r.M9 == 0 ? NotSolvableReason::Determinant : NotSolvableReason::NonFinite);
        // No NaN of a zero determinant stays in the record.
        if (!std::isfinite(r.M9)) r.M9 = 0;
        return res;
    }
    res.DX = r.DX;
    res.DY = r.DY;
    res.DM = r.DM;
    res.columns = r.XN;
    // keisan12 over the columns; the record keeps what the last one stores.
    ColumnForces last{};
    for (int i = 1; i <= res.columns; ++i) {
        last = ForcesOfColumn(r, i);
        res.column[i] = last.f;
        if (!Finite(last.f)) {
            r.Ang = last.Ang;
            Unsolvable(r, res, NotSolvableReason::NonFinite);
            r.count = r.XN + 1;
            return res;
        }
    }
    r.count = res.columns + 1;
    StoreColumn(r, last);
    res.status = SolveStatus::Solved;
    return res;
}

CaseResults Solve(DesignRecord& r, LoadCase c) { return SolveCase(r, c); }

}  // namespace

CaseResults SolveResultsCase(DesignRecord& r, LoadCase c, FootingSystem* system) {
    CaseResults res = SolveCase(r, c, system);
    StoreCaseResults(r, c, res);
    return res;
}

FootingSolution SolveResultsPage(DesignRecord& r) {
    FootingSolution s;
    s.normal = SolveResultsCase(r, LoadCase::Normal);
    s.seismic = SolveResultsCase(r, LoadCase::Seismic);
    return s;
}

bool CaseSolvable(const DesignRecord& r, LoadCase c) {
    DesignRecord scratch = r;
    return Solve(scratch, c).status == SolveStatus::Solved;
}

CaseHeadMaxima HeadMaxima(const DesignRecord& r, LoadCase c) {
    DesignRecord scratch = r;
    return HeadMaxima(Solve(scratch, c));
}

CaseHeadMaxima HeadMaxima(const CaseResults& res) {
    CaseHeadMaxima h;
    if (res.status != SolveStatus::Solved) return h;
    h.solved = true;
    for (int i = 1; i <= res.columns; ++i) {
        h.M = std::max(h.M, std::fabs(res.column[i].MTI));
        h.S = std::max(h.S, std::fabs(res.column[i].PHI));
    }
    return h;
}

}  // namespace pilestab
