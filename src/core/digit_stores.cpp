#include "core/digit_stores.h"

#include <cmath>

namespace pilestab {

double AssembleDigits(const double* digits, int count) {
    double sum = 0, weight = 1;
    for (int i = 0; i < count; ++i, weight *= 10) sum += digits[i] * weight;
    return sum;
}

void ShowLoadDigits(double& load, double* digits, int count) {
    if (load == 0 && !std::signbit(load)) {
        // Nothing stored yet, as on a fresh record.
        for (int i = 0; i < count; ++i) digits[i] = 0;
        return;
    }
    double limit = 1;
    for (int i = 0; i < count; ++i) limit *= 10;
    if (!(load >= 0 && load < limit && load == std::floor(load))) load = 0;
    if (std::signbit(load)) {
        // -0: every digit keeps its sign.
        for (int i = 0; i < count; ++i) digits[i] = -0.0;
        return;
    }
    // A whole number below 10^count: its remainders and quotients by ten are
    // whole numbers too, exactly those that fmod and floor give.
    long long rest = static_cast<long long>(load);
    for (int i = 0; i < count; ++i) {
        digits[i] = static_cast<double>(rest % 10);
        rest /= 10;
    }
}

void ShowCoordinateDigits(DesignRecord& r, int n) {
    double& x = r.X2[n];
    if (x == 0) {
        // No coordinate yet, as on a fresh record (-0 shows as 0 too).
        for (int element = 1; element <= 6; ++element) r.v[element] = 0;
        return;
    }
    double thousandths = std::round(std::fabs(x) * 1000.0);
    if (!(thousandths <= 99999 && std::fabs(std::fabs(x) * 1000.0 - thousandths) < 1e-6)) {
        x = 0;
        thousandths = 0;
    }
    r.v[6] = x < 0 ? 1 : 0;
    // 0 .. 99999, whole: the digits are the remainders of whole numbers.
    int rest = static_cast<int>(thousandths);
    for (int element = 1; element <= 5; ++element) {
        r.v[element] = rest % 10;
        rest /= 10;
    }
}

double CoordinateOfDigits(const DesignRecord& r) {
    const double x = r.v[5] * 10.0 + r.v[4] + r.v[3] / 10.0 + r.v[2] / 100.0 + r.v[1] / 1000.0;
    return r.v[6] == 1 ? -x : x;
}

}  // namespace pilestab
