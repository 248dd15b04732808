// The pile group under a rigid footing, solved by the displacement method in
// the plane of the pile columns: the group's stiffness matrix, the footing
// displacements and the forces at the head of one pile of each column.
#pragma once

#include "core/design_record.h"

namespace pilestab {

// Assembles AXX..AAA over the columns 1..XN (count runs the loop and is left
// at XN + 1) from kv, k31..k34, and solves for DX, DY, DM by Cramer's rule.
// A zero M9 is not guarded here: callers check FootingSolved.
void keisan11(DesignRecord& r);

// What keisan11 reads and what it leaves in the record. The results page
// hands its solution of each case on to the section-force page of the case,
// which solves the same footing again from its own copies of the same inputs.
class FootingSystem {
public:
    // keisan11, kept with the inputs it was solved from.
    void solve(DesignRecord& r);
    // keisan11: what solve() left, when it solved the inputs the record holds
    // now; otherwise solved afresh (and not kept).
    void solveAgain(DesignRecord& r) const;

private:
    static constexpr int kInputs = 8 + 3 * kColumns;
    void read(const DesignRecord& r, double (&inputs)[kInputs]) const;

    bool kept_ = false;
    int XN_ = 0;
    double inputs_[kInputs] = {};  // kv, K1..K4, the loads, then Ang1, Hon, X2
    int count_ = 0;
    double Ang_ = 0, AXX_ = 0, AXY_ = 0, AYY_ = 0, AXA_ = 0, AYA_ = 0, AAA_ = 0;
    double M9_ = 0, DX_ = 0, DY_ = 0, DM_ = 0;
};

// Head displacements DX2, DY2 and forces PNI, PHI, MTI of one pile of the
// column in count, from the footing displacements of the last keisan11.
void keisan12(DesignRecord& r);

// True when the last keisan11 left a usable solution: M9 non-zero and DX, DY,
// DM finite.
bool FootingSolved(const DesignRecord& r);

enum class LoadCase { Normal = 1, Seismic = 2 };

enum class SolveStatus { Solved, NotSolvable };
// Why a case is not solvable, so that the page can say it.
enum class NotSolvableReason {
    None,
    NoColumns,       // XN = 0
    NoPiles,         // every column has a pile count of 0
    AxialSpring,     // kv not positive (a cast-in-place pile too short for its diameter)
    LateralSprings,  // K1..K4 not positive (no β)
    Determinant,     // the stiffness matrix is singular
    NonFinite,       // a result that is not a finite number
};

// The case's loads and spring constants into the solver inputs: Pph3, Ppn3,
// Ppm3 from Ho, V, M and k31..k34 from k1..k4 (normal) or k11..k14 (seismic).
void CopyCaseInputs(DesignRecord& r, LoadCase c);

struct ColumnHeadForces {
    double PNI = 0, PHI = 0, MTI = 0;
    double DX2 = 0, DY2 = 0;
};

// What the results page draws for one load case. Element i of column is
// column i (1..columns); everything is 0 when the case is not solvable.
struct CaseResults {
    SolveStatus status = SolveStatus::NotSolvable;
    NotSolvableReason reason = NotSolvableReason::None;
    double DX = 0, DY = 0, DM = 0;
    int columns = 0;
    ColumnHeadForces column[kColumns] = {};
};

struct FootingSolution {
    CaseResults normal;
    CaseResults seismic;
};

// The results page's solution of one case: copies the case's loads and
// springs into Pph3, Ppn3, Ppm3, k31..k34, solves, runs keisan12 over the
// columns (count ends at XN + 1) and stores Va, the largest and the smallest
// PNI over all columns (PN1/PN3 normal, PN2/PN4 seismic), and PHI, MTI of
// column XN (PH1/MT5, PH2/MT6).
// Not solvable (no columns, no piles, a zero determinant, a non-finite
// result): the case's Va, PN, PH, MT are stored as 0 and DX, DY, DM, DX2,
// DY2, PNI, PHI, MTI are left 0, so no NaN or infinity enters the record.
// With `system`, the footing's solution is kept there for the section-force
// page of the case.
CaseResults SolveResultsCase(DesignRecord& r, LoadCase c, FootingSystem* system = nullptr);

// Normal case, then seismic case, as the screen drawing runs them.
FootingSolution SolveResultsPage(DesignRecord& r);

// Whether the case can be solved from the record as it stands; the record is
// not touched. Later pages use it to tell the zeros stored for an unsolvable
// case from real results.
bool CaseSolvable(const DesignRecord& r, LoadCase c);

// The pile-head moment and shear that the body checks design for: the
// largest magnitudes over all columns of the case, since in a battered group
// the column with the largest moment need not be the last one. Solved on a
// copy, so the record is not touched; all zero when the case is not solvable.
struct CaseHeadMaxima {
    bool solved = false;
    double M = 0;  // max |MTI|, kN m
    double S = 0;  // max |PHI|, kN
};
CaseHeadMaxima HeadMaxima(const DesignRecord& r, LoadCase c);
// The same from a solution of the case.
CaseHeadMaxima HeadMaxima(const CaseResults& res);

}  // namespace pilestab
