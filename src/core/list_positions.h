// How a list of the input windows shows a stored value: the one rule both
// the windows and the calculation without windows follow, so that a design
// played into the windows and a design applied without them store the same.
#pragma once

#include <cmath>
#include <vector>

namespace pilestab {

// Position of a list as an int, with an out-of-range stored value falling back to the prompt item.
inline int ListPosition(double value, int itemCount) {
    // trunc(value) lies in [0, itemCount) exactly when value lies in
    // (-1, itemCount); NaN and the infinities lie in neither.
    return value > -1 && value < itemCount ? static_cast<int>(value) : 0;
}

// The position of the item that shows `stored`, given the value of each
// position (the prompt's value first). A value that no item shows is
// cleared to the prompt's value, so the window asks for it again instead of
// keeping a value the user cannot see.
int ShowStored(double& stored, const std::vector<double>& values);
// The same over `count` positions whose values valueAt(p) gives, for lists
// whose values follow a rule: nothing is allocated.
template <class ValueAt>
int ShowStoredOf(double& stored, int count, ValueAt valueAt) {
    for (int p = 0; p < count; ++p) {
        const double d = stored - valueAt(p);
        if ((d < 0 ? -d : d) < 1e-9) return p;
    }
    stored = count > 0 ? valueAt(0) : 0;
    return 0;
}
template <class ValueAt>
int ShowStoredOf(int& stored, int count, ValueAt valueAt) {
    double value = stored;
    const int position = ShowStoredOf(value, count, valueAt);
    stored = static_cast<int>(value);
    return position;
}
// A list whose position is its value, 0 .. last (CountingValues).
template <class Stored>
int ShowStoredUpTo(Stored& stored, int last) {
    return ShowStoredOf(stored, last + 1, [](int p) { return static_cast<double>(p); });
}
int ShowStored(int& stored, const std::vector<double>& values);
// 0, 1, ..., last: the values of a list whose position is its value.
std::vector<double> CountingValues(int last);

}  // namespace pilestab
