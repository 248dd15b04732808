// The digit stores of the load and coordinate windows: a number picked digit
// by digit, list by list. The windows and the calculation without windows
// both keep them by these rules, so the two store the same.
#pragma once

#include "core/design_record.h"

namespace pilestab {

// The number of `count` digits, digits[0] the units.
double AssembleDigits(const double* digits, int count);

// The digits of a stored load, so the lists show the load and the first
// change of any list keeps the other two loads. A load the digits cannot
// show (negative, fractional, too large) is cleared, and asked for again.
void ShowLoadDigits(double& load, double* digits, int count);

// The digits of column n's stored coordinate into v[1] (thousandths) to
// v[5] (tens) and its sign into v[6], so the lists show it and a change of
// any list keeps the rest of it. A coordinate the lists cannot show is
// cleared.
void ShowCoordinateDigits(DesignRecord& r, int n);

// The coordinate the digit store v holds, with its sign.
double CoordinateOfDigits(const DesignRecord& r);

// The angle list shows the size of the angle; its sign follows the side of
// the column (the left half leans the other way).
inline bool LeansNegative(const DesignRecord& r) { return r.n >= (r.XN / 2) + 0.5; }

}  // namespace pilestab
