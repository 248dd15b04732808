/*
 * Passes lists held as vectors to the ShowStoredOf templates, so an empty vector clears the stored
 * value to 0.
 */
#include "core/list_positions.h"

#include <cmath>

namespace pilestab {

int ShowStored(double& stored, const std::vector<double>& values) {
    return ShowStoredOf(stored, static_cast<int>(values.size()), [&](int p) { return values[p]; });
}

int ShowStored(int& stored, const std::vector<double>& values) {
    return ShowStoredOf(stored, static_cast<int>(values.size()), [&](int p) { return values[p]; });
}

std::vector<double> CountingValues(int last) {
    std::vector<double> values;
    // Includes 0, so last = 3 gives four items; a negative last gives none.
    for (int k = 0; k <= last; ++k) values.push_back(k);
    return values;
}

}  // namespace pilestab
