#include "calc/section_forces.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "calc/subgrade_reaction.h"

namespace pilestab {
namespace {

// PHI times p = beta3 h0 without dividing by PHI: h0 is H2 + MTI / PHI for
// the fixed head and H2 for the hinged head.
template <class Head>
double HeadTerm(const Head& r) {
    if (r.hg == 2) return r.beta3 * (r.PHI * r.H2);
    return r.beta3 * (r.MTI + r.PHI * r.H2);
}

// SetFixedHead and SetHingedHead, for the record and for a probe with the
// same members.
template <class Head>
void FixedHeadOf(Head& r) {
    r.hg = 0;
    if (r.PHI == 0) {
        r.B14 = 0;
        r.B12 = 0;
        return;
    }
    r.B14 = r.MTI / r.PHI;
    r.B12 = r.B14 * r.beta3;
}

template <class Head>
void HingedHeadOf(Head& r) {
    if (r.H2 == 0) {
        r.B12 = 0;
    } else {
        r.B14 = 0;
    }
    r.hg = 2;
}

bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// The terms of the row at depth index m that `table` kept, if it kept them.
const RowTerms* KeptTerms(const SectionForceTable& table, int m) {
    const std::vector<RowTerms>& terms = table.terms;
    if (m >= 0 && static_cast<std::size_t>(m) < terms.size() && terms[m].N == m) return &terms[m];
    if (!terms.empty() && terms.back().N == m) return &terms.back();
    return nullptr;
}

// What keisan13 computes for the row in count before the head condition
// enters: the row's depth and its decay terms. The terms are functions of
// B13 and E5 alone, so where `shared` holds terms of the same B13 and E5,
// to the bit, they are taken from it.
[[gnu::always_inline]] inline RowTerms RowTermsOf(const DesignRecord& r, const SectionForceTable* shared = nullptr) {
    RowTerms t;
    t.N = r.count - 1;
    t.B13 = r.ZZ == 1 ? t.N * r.beta3 / 3 : t.N * r.beta3;
    if (t.B13 == 0) {
        // cos(±0) = 1, sin(±0) = ±0 and x^±0 = 1, exactly, for every x.
        t.c = 1;
        t.s = t.B13;
        t.e = 1;
        return t;
    }
    if (shared && r.ZZ == 1 && t.N % 3 == 0 && SameBits(shared->termsE5, r.E5)) {
        const RowTerms* row = KeptTerms(*shared, t.N / 3);
        if (row && SameBits(row->B13, t.B13)) {
            t.c = row->c;
            t.s = row->s;
            t.e = row->e;
            return t;
        }
    }
    t.c = std::cos(t.B13);
    t.s = std::sin(t.B13);
    t.e = std::pow(r.E5, -t.B13);
    return t;
}

// What the rest of keisan13 takes from the head condition set: the same
// for every row, so formed once per head condition.
struct HeadTerms {
    double EI2beta3, beta, PHI;
    double p;               // head force present
    double q, PHIq, PHI2q;  // no head force: PHI p, PHI + q, PHI + 2q
    double PHIbyBeta;
};

template <class Head>
HeadTerms HeadTermsOf(const Head& r, double EI2beta3) {
    HeadTerms h{};
    h.EI2beta3 = EI2beta3;
    h.beta = r.beta3;
    h.PHI = r.PHI;
    if (r.PHI != 0) {
        h.p = r.H2 == 0 ? r.B12 : (r.B14 + r.H2) * h.beta;
        h.PHIbyBeta = r.PHI / h.beta;
    } else {
        h.q = HeadTerm(r);  // PHI p
        h.PHIq = r.PHI + h.q;
        h.PHI2q = r.PHI + 2 * h.q;
    }
    return h;
}

// The rest of keisan13: Y5, M5 and S5 of the row for the head condition set.
void HeadResponse(DesignRecord& r, const RowTerms& row, const HeadTerms& h) {
    r.N = row.N;
    r.B13 = row.B13;
    const double c = row.c, s = row.s, e = row.e;
    if (h.PHI != 0) {
        const double p = h.p;
        r.Y5 = ((1 + p) * c - p * s) * (e * h.PHI) / h.EI2beta3;
        r.M5 = (p * c + (1 + p) * s) * (-(h.PHIbyBeta * e));
        r.S5 = -((c - (1 + 2 * p) * s) * (e * h.PHI));
    } else {
        const double q = h.q;
        r.Y5 = (h.PHIq * c - q * s) * e / h.EI2beta3;
        r.M5 = (q * c + h.PHIq * s) * (-(e / h.beta));
        r.S5 = -((h.PHI * c - h.PHI2q * s) * e);
    }
}

// The terms of rows count = 1 .. last: a row's terms do not depend on the
// head condition, so both conditions share them.
void RowTermsUpTo(DesignRecord& r, double last, std::vector<RowTerms>& rows, const SectionForceTable* shared) {
    rows.clear();
    rows.reserve(last >= 1 && last < 10000 ? static_cast<std::size_t>(last) : 0);
    for (r.count = 1; r.count <= last; ++r.count) rows.push_back(RowTermsOf(r, shared));
}

// keisan13 down the rows count = 1 .. last, first with the head fixed and
// then hinged, handing each row to `fixed` and `hinged`. A row's terms do
// not depend on the head condition, so they are computed once for both, and
// left in `rows`.
template <class Fixed, class Hinged>
void BothHeadConditions(DesignRecord& r, double last, Fixed fixed, Hinged hinged, std::vector<RowTerms>& rows,
                        const SectionForceTable* shared = nullptr) {
    const double EI2beta3 = r.EE * 2 * r.II * std::pow(r.beta3, 3);
    RowTermsUpTo(r, last, rows, shared);
    SetFixedHead(r);
    const HeadTerms fixedHead = HeadTermsOf(r, EI2beta3);
    std::size_t k = 0;
    for (r.count = 1; r.count <= last; ++r.count) {
        HeadResponse(r, rows[k++], fixedHead);
        fixed(r);
    }
    SetHingedHead(r);
    const HeadTerms hingedHead = HeadTermsOf(r, EI2beta3);
    k = 0;
    for (r.count = 1; r.count <= last; ++r.count) {
        HeadResponse(r, rows[k++], hingedHead);
        hinged(r);
    }
}

// The rows count = 1, 2, ... that a loop `count <= last` runs through.
int RowsUpTo(double last) {
    if (!(last >= 1)) return 0;
    constexpr int kMost = std::numeric_limits<int>::max() - 1;
    return last >= kMost ? kMost : static_cast<int>(last);
}

// The record as BothHeadConditions leaves it, from the rows that leave
// something in it: the first row with the head fixed (handed to `first`)
// and the last row with the head hinged. No other row's values stay in the
// record, so a caller that needs no rows is spared computing them. The two
// rows take their terms from `shared` where they can, and leave them in
// `kept`.
template <class First>
void BothHeadConditionsEnds(DesignRecord& r, double last, First first, const SectionForceTable* shared = nullptr,
                            std::vector<RowTerms>* kept = nullptr) {
    const double EI2beta3 = r.EE * 2 * r.II * std::pow(r.beta3, 3);
    const int rows = RowsUpTo(last);
    if (kept) {
        kept->clear();
        kept->reserve(2);
    }
    SetFixedHead(r);
    if (rows > 0) {
        const HeadTerms fixedHead = HeadTermsOf(r, EI2beta3);
        r.count = 1;
        const RowTerms row = RowTermsOf(r, shared);
        HeadResponse(r, row, fixedHead);
        if (kept) kept->push_back(row);
        first(r);
    }
    SetHingedHead(r);
    if (rows > 0) {
        const HeadTerms hingedHead = HeadTermsOf(r, EI2beta3);
        r.count = rows;
        const RowTerms row = RowTermsOf(r, shared);
        HeadResponse(r, row, hingedHead);
        if (kept && rows > 1) kept->push_back(row);
    }
    r.count = rows + 1;
}

// Whether every moment of a curve times MM is finite, known without the
// rows: e = E5^-B13 lies in (0, 1] and |cos|, |sin| <= 1, so |M5| is at most
// (|p| + |1 + p|) |PHI / beta| with a head force and (|q| + |PHI + q|) / beta
// without. Where the bound says nothing, the rows are computed.
bool MomentsSurelyFinite(const DesignRecord& r) {
    if (!(r.E5 > 1) || !std::isfinite(r.E5) || !(r.beta3 > 0) || !std::isfinite(r.beta3)) return false;
    // What SetFixedHead and SetHingedHead change and HeadTermsOf reads, so
    // that the record itself is not copied.
    struct {
        double hg, PHI, H2, B12, B14, beta3, MTI;
    } probe{r.hg, r.PHI, r.H2, r.B12, r.B14, r.beta3, r.MTI};
    const double EI2beta3 = r.EE * 2 * r.II * std::pow(probe.beta3, 3);
    double bound = 0;
    for (int head = 0; head < 2; ++head) {
        if (head == 0) FixedHeadOf(probe); else HingedHeadOf(probe);
        const HeadTerms h = HeadTermsOf(probe, EI2beta3);
        const double b = h.PHI != 0 ? (std::fabs(h.p) + std::fabs(1 + h.p)) * std::fabs(h.PHIbyBeta)
                                    : (std::fabs(h.q) + std::fabs(h.PHIq)) / h.beta;
        bound = std::max(bound, b);
    }
    return std::isfinite(bound) && std::isfinite(bound * std::fabs(r.MM) * 4);
}

double CaseBeta(const DesignRecord& r, LoadCase c) {
    return c == LoadCase::Normal ? r.beta1 : r.beta2;
}

SectionForceStatus Solvability(const DesignRecord& r, LoadCase c, std::optional<bool> solvable) {
    const double EI = r.EE * r.II;
    if (!StabilityConstantsValid(r) || !(EI > 0) || !std::isfinite(EI))
        return SectionForceStatus::NoStabilityConstants;
    if (!(solvable ? *solvable : CaseSolvable(r, c))) return SectionForceStatus::FootingNotSolved;
    return SectionForceStatus::Solved;
}

bool AllPilesVertical(const DesignRecord& r) {
    for (int i = 1; i <= r.XN && i < kColumns; ++i)
        if (r.Hon[i] != 0 && r.Ang1[i] != 0) return false;
    return true;
}

// keisan12 for a vertical pile at the reference point (angle 0, x = 0).
void HeadForcesAtReferencePoint(DesignRecord& r) {
    r.Ang = 0;
    r.DX2 = r.DX;
    r.DY2 = r.DY;
    r.PNI = r.kv * r.DY2;
    r.PHI = r.k31 * r.DX2 - r.k32 * r.DM;
    r.MTI = r.k34 * r.DM - r.k33 * r.DX2;
    // Vertical piles take the horizontal load alone, so without one they
    // carry no head force: K1 DX and K2 DM are then equal, and their
    // difference is only a rounding residue of either sign. Taken as a force
    // it would make MTI / PHI a lever arm of some 1e13 m and could put the
    // largest moment at the wrong stationary point. Decided from the input,
    // not from the size of the residue, so that a small real head force
    // under a large moment is kept.
    if (r.Pph3 == 0 && AllPilesVertical(r)) r.PHI = 0;
}

void StoreMaxima(DesignRecord& r, LoadCase c, const SectionForceTable& t) {
    if (c == LoadCase::Normal) {
        r.Lm1 = t.LmFixed;
        r.Mm1 = t.MmFixed;
        r.Lm2 = t.LmHinged;
        r.Mm2 = t.MmHinged;
    } else {
        r.Lm3 = t.LmFixed;
        r.Mm3 = t.MmFixed;
        r.Lm4 = t.LmHinged;
        r.Mm4 = t.MmHinged;
    }
}

// What an unsolvable case leaves: zeros, never a value of another case.
void StoreNothingSolved(DesignRecord& r, LoadCase c) {
    r.PHI = r.MTI = 0;
    r.beta3 = r.B12 = r.B14 = 0;
    r.Lm = r.Mm = 0;
    r.M6 = r.M7 = r.M8 = 0;
    StoreMaxima(r, c, SectionForceTable{});
}

// Both columns of the table at whole metres, from PHI, MTI and beta3 as
// they stand. Leaves the hinged head set. Without `rows` the record is left
// as the table leaves it, and the table has no rows.
void Tabulate(DesignRecord& r, SectionForceTable& t, bool storeM6, bool rows = true) {
    r.ZZ = 0;
    if (!rows) {
        t.termsE5 = r.E5;
        BothHeadConditionsEnds(
            r, r.H1 + 1,
            [&](DesignRecord& d) {
                if (d.N == 0 && storeM6) d.M6 = d.M5;
            },
            nullptr, &t.terms);
        return;
    }
    t.rows.clear();
    t.rows.reserve(r.H1 >= 0 && r.H1 < 10000 ? static_cast<std::size_t>(r.H1) + 1 : 0);
    t.termsE5 = r.E5;
    BothHeadConditions(
        r, r.H1 + 1,
        [&](DesignRecord& d) {
            if (d.N == 0 && storeM6) d.M6 = d.M5;
            t.rows.push_back({d.Y5, d.M5, d.S5, 0});
        },
        [&](DesignRecord& d) { t.rows[d.N].M5hinged = d.M5; }, t.terms);
}

}  // namespace

void keisan13(DesignRecord& r) {
    const RowTerms row = RowTermsOf(r);
    HeadResponse(r, row, HeadTermsOf(r, r.EE * 2 * r.II * std::pow(r.beta3, 3)));
}

void keisan14(DesignRecord& r) {
    const double beta = r.beta3;
    if (r.PHI == 0) {
        // The head moment alone decays from the head downwards.
        r.Lm = 0;
        r.Mm = r.hg == 2 ? 0 : -r.MTI;
        return;
    }
    if (r.H2 == 0 && r.hg == 2) {
        r.Lm = 0.7853981635 / beta;
        r.Mm = r.PHI * DesignRecord::ti / beta;
        return;
    }
    double lambda;
    if (r.H2 == 0) {
        lambda = r.B12 * 2 + 1;
    } else if (r.hg == 2) {
        lambda = beta * 2 * r.H2 + 1;
    } else {
        lambda = (r.B14 + r.H2) * (beta * 2) + 1;
    }
    // The moment is stationary where tan(beta z) = 1 / lambda. For lambda < 0
    // the principal value lies above the ground; the first stationary point
    // in the pile is one half period further down.
    double angle = std::atan(1 / lambda);
    if (angle < 0) angle += DesignRecord::pi;
    r.Lm = angle * (1 / beta);
    r.Mm = std::sqrt(lambda * lambda + 1) * (r.PHI * (-0.5) / beta) * std::exp(-(beta * r.Lm));
}

void SetFixedHead(DesignRecord& r) { FixedHeadOf(r); }
void SetHingedHead(DesignRecord& r) { HingedHeadOf(r); }

void CopySectionForceInputs(DesignRecord& r, LoadCase c) { CopyCaseInputs(r, c); }

SectionForceTable SolveSectionForces(DesignRecord& r, LoadCase c, std::optional<bool> solvable, bool rows,
                                     const FootingSystem* system) {
    SectionForceTable t;
    r.hg = 0;
    t.status = Solvability(r, c, solvable);
    if (t.status == SectionForceStatus::Solved) {
        if (system) {
            system->solveAgain(r);
        } else {
            keisan11(r);
        }
        if (!FootingSolved(r)) t.status = SectionForceStatus::FootingNotSolved;
    }
    if (t.status != SectionForceStatus::Solved) {
        StoreNothingSolved(r, c);
        return t;
    }
    HeadForcesAtReferencePoint(r);

    r.beta3 = CaseBeta(r, c);
    SetFixedHead(r);
    keisan14(r);
    r.M7 = r.Mm;
    t.LmFixed = r.Lm;
    t.MmFixed = r.Mm;

    Tabulate(r, t, true, rows);

    keisan14(r);
    r.M8 = r.Mm;
    t.LmHinged = r.Lm;
    t.MmHinged = r.Mm;
    StoreMaxima(r, c, t);
    return t;
}

void SetMomentScale(DesignRecord& r) {
    double largest = std::abs(r.MTI);
    for (double m : {r.M6, r.M7, r.M8})
        if (std::abs(m) > largest) largest = std::abs(m);
    r.MM = largest > 0 ? 180 / largest / 2.3 : 0;
}

MomentCurves ComputeMomentCurves(DesignRecord& r, LoadCase c, std::optional<bool> solvable, bool points,
                                 const SectionForceTable* sections) {
    MomentCurves curves;
    SetMomentScale(r);
    curves.status = Solvability(r, c, solvable);
    // beta3 is that of the section-force page shown last; zero if it had
    // nothing to solve.
    if (curves.status == SectionForceStatus::Solved && !(r.beta3 > 0 && std::isfinite(r.MM)))
        curves.status = SectionForceStatus::NoStabilityConstants;
    if (curves.status != SectionForceStatus::Solved) {
        r.MM = 0;
        return curves;
    }
    r.H13 = 3 * r.H1;
    r.ZZ = 1;
    curves.headMoment = -r.MTI;
    if (!points && MomentsSurelyFinite(r)) {
        BothHeadConditionsEnds(r, r.H13 + 1, [](DesignRecord&) {}, sections);
        return curves;
    }
    const std::size_t pointCount = r.H13 >= 0 && r.H13 < 30000 ? static_cast<std::size_t>(r.H13) + 1 : 0;
    curves.fixed.reserve(pointCount);
    curves.hinged.reserve(pointCount);
    std::vector<RowTerms> terms;
    // A record that was never set up as the sequence sets it (e without its
    // value, say) gives moments without a size: no curve is drawn from them.
    const double scale = r.MM;
    bool finite = true;
    BothHeadConditions(
        r, r.H13 + 1,
        [&](DesignRecord& d) {
            curves.fixed.push_back(d.M5);
            finite &= std::isfinite(d.M5 * scale);
        },
        [&](DesignRecord& d) {
            curves.hinged.push_back(d.M5);
            finite &= std::isfinite(d.M5 * scale);
        },
        terms, sections);
    if (!finite) {
        curves = MomentCurves{SectionForceStatus::CurveNotFinite, {}, {}, 0};
        r.MM = 0;
    }
    return curves;
}

}  // namespace pilestab
