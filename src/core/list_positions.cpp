#include "core/list_positions.h"

#include <cmath>

namespace pilestab {

int ListPosition(double value, int itemCount) {
    if (!std::isfinite(value)) return 0;
    const double truncated = std::trunc(value);
    return truncated >= 0 && truncated < itemCount ? static_cast<int>(truncated) : 0;
}

int ShowStored(double& stored, const std::vector<double>& values) {
    for (int p = 0; p < static_cast<int>(values.size()); ++p)
        if (std::fabs(stored - values[p]) < 1e-9) return p;
    stored = values.empty() ? 0 : values[0];
    return 0;
}

int ShowStored(int& stored, const std::vector<double>& values) {
    double value = stored;
    const int position = ShowStored(value, values);
    stored = static_cast<int>(value);
    return position;
}

std::vector<double> CountingValues(int last) {
    std::vector<double> values;
    for (int k = 0; k <= last; ++k) values.push_back(k);
    return values;
}

}  // namespace pilestab
