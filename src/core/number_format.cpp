#include "core/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace pilestab {
namespace {

int DecimalsOf(std::string_view pattern) {
    const auto point = pattern.find('.');
    if (point == std::string_view::npos) return 0;
    int k = 0;
    for (auto i = point + 1; i < pattern.size(); ++i)
        if (pattern[i] == '0') ++k;
    return k;
}

// Working room on the stack for every figure a page draws; only a value near
// the limits of a double with many decimals needs the heap.
template <std::size_t N>
class Scratch {
public:
    explicit Scratch(std::size_t size)
        : heap_(size > N ? std::make_unique<char[]>(size) : nullptr), p_(heap_ ? heap_.get() : stack_) {}
    char* get() { return p_; }

private:
    char stack_[N];
    std::unique_ptr<char[]> heap_;
    char* p_;
};

}  // namespace

std::string FormatPattern(double value, std::string_view pattern) {
    const int k = DecimalsOf(pattern);
    if (!std::isfinite(value)) return kNotANumber;

    // 15 significant digits as a decimal string: d0.d1..d14 x 10^exp.
    char buf[40];
    *std::to_chars(buf, buf + sizeof buf - 1, std::fabs(value), std::chars_format::scientific, 14).ptr = '\0';
    char mantissa[15];
    int m = 0;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') mantissa[m++] = static_cast<char>(*p - '0');
    const int exp = std::atoi(p + 1);

    // Digits of the value scaled by 10^k, as an integer: units sit at index
    // exp + k. One place in front for a carry, and zeros in front so that
    // there is at least one integer digit.
    const int kept = exp + k + 1;  // digits before the rounding position
    const int count = kept > 0 ? kept : 1;
    const int lead = 1 + (count < k + 1 ? k + 1 - count : 0);
    Scratch<128> digitRoom(static_cast<std::size_t>(lead + count));
    char* digits = digitRoom.get();
    for (int i = 0; i < lead; ++i) digits[i] = 0;
    char* scaled = digits + lead;
    bool roundUp = false;
    if (kept > 0) {
        for (int i = 0; i < kept; ++i) scaled[i] = i < m ? mantissa[i] : 0;
        roundUp = kept < m && mantissa[kept] >= 5;
    } else {
        scaled[0] = 0;
        roundUp = kept == 0 && mantissa[0] >= 5;
    }
    const int n = lead + count;
    if (roundUp) {
        for (int i = n - 1; i >= 0; --i) {
            if (++digits[i] < 10) break;
            digits[i] = 0;
        }
    }

    bool zero = true;
    for (int i = 0; i < n; ++i)
        if (digits[i] != 0) zero = false;
    int first = 0;  // first integer digit to write: no leading zeros, but at least one
    while (first < n - k - 1 && digits[first] == 0) ++first;
    const int integerDigits = n - k - first;

    const bool minus = value < 0 && !zero;
    const int size = (minus ? 1 : 0) + integerDigits + (integerDigits - 1) / 3 + (k > 0 ? k + 1 : 0);
    Scratch<64> textRoom(static_cast<std::size_t>(size));
    char* out = textRoom.get();
    int o = 0;
    if (minus) out[o++] = '-';
    for (int i = 0; i < integerDigits; ++i) {
        if (i > 0 && (integerDigits - i) % 3 == 0) out[o++] = ',';
        out[o++] = static_cast<char>('0' + digits[first + i]);
    }
    if (k > 0) {
        out[o++] = '.';
        for (int i = n - k; i < n; ++i) out[o++] = static_cast<char>('0' + digits[i]);
    }
    return std::string(out, static_cast<std::size_t>(o));
}

std::string FormatGeneral(double value) {
    if (!std::isfinite(value)) return kNotANumber;
    if (value == 0) return "0";
    char buf[40];
    const int n = std::snprintf(buf, sizeof buf, "%.15G", value);
    return std::string(buf, static_cast<std::size_t>(n));
}

std::string FormatGeneral(int value) { return std::to_string(value); }

}  // namespace pilestab
