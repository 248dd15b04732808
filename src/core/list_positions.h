// How a list of the input windows shows a stored value: the one rule both
// the windows and the calculation without windows follow, so that a design
// played into the windows and a design applied without them store the same.
#pragma once

#include <vector>

namespace pilestab {

// Position of a list as an int, with an out-of-range stored value falling back to the prompt item.
int ListPosition(double value, int itemCount);

// The position of the item that shows `stored`, given the value of each
// position (the prompt's value first). A value that no item shows is
// cleared to the prompt's value, so the window asks for it again instead of
// keeping a value the user cannot see.
int ShowStored(double& stored, const std::vector<double>& values);
int ShowStored(int& stored, const std::vector<double>& values);
// 0, 1, ..., last: the values of a list whose position is its value.
std::vector<double> CountingValues(int last);

}  // namespace pilestab
