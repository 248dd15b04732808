#include "core/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace pilestab {
namespace {

int DecimalsOf(const std::string& pattern) {
    const auto point = pattern.find('.');
    if (point == std::string::npos) return 0;
    int k = 0;
    for (auto i = point + 1; i < pattern.size(); ++i)
        if (pattern[i] == '0') ++k;
    return k;
}

std::string Grouped(const std::string& digits) {
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

}  // namespace

std::string FormatPattern(double value, const std::string& pattern) {
    const int k = DecimalsOf(pattern);
    if (!std::isfinite(value)) return kNotANumber;

    // 15 significant digits as a decimal string: d0.d1..d14 x 10^exp.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    std::vector<int> mantissa;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') mantissa.push_back(*p - '0');
    const int exp = std::atoi(p + 1);

    // Digits of the value scaled by 10^k, as an integer: units sit at index exp + k.
    const int kept = exp + k + 1;  // digits before the rounding position
    std::vector<int> digits;
    bool roundUp = false;
    if (kept > 0) {
        for (int i = 0; i < kept; ++i)
            digits.push_back(i < static_cast<int>(mantissa.size()) ? mantissa[i] : 0);
        roundUp = kept < static_cast<int>(mantissa.size()) && mantissa[kept] >= 5;
    } else {
        roundUp = kept == 0 && mantissa[0] >= 5;
    }
    if (digits.empty()) digits.push_back(0);
    if (roundUp) {
        int i = static_cast<int>(digits.size()) - 1;
        for (; i >= 0; --i) {
            if (++digits[i] < 10) break;
            digits[i] = 0;
        }
        if (i < 0) digits.insert(digits.begin(), 1);
    }
    // Pad so that there is at least one integer digit.
    while (static_cast<int>(digits.size()) < k + 1) digits.insert(digits.begin(), 0);

    std::string all;
    bool zero = true;
    for (int d : digits) {
        all += static_cast<char>('0' + d);
        if (d != 0) zero = false;
    }
    std::string intPart = all.substr(0, all.size() - k);
    const auto firstNonZero = intPart.find_first_not_of('0');
    intPart = firstNonZero == std::string::npos ? "0" : intPart.substr(firstNonZero);

    std::string out = (value < 0 && !zero) ? "-" : "";
    out += Grouped(intPart);
    if (k > 0) {
        out += '.';
        out += all.substr(all.size() - k);
    }
    return out;
}

std::string FormatGeneral(double value) {
    if (!std::isfinite(value)) return kNotANumber;
    if (value == 0) return "0";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15G", value);
    return buf;
}

std::string FormatGeneral(int value) { return std::to_string(value); }

}  // namespace pilestab
