// The two ways the pages turn numbers into text: the pattern strings
// ("###,#0.0" and the like) and the general form of an unformatted number.
#pragma once

#include <string>
#include <string_view>

namespace pilestab {

// Pattern rule: the value taken to 15 significant digits, rounded to the
// pattern's decimals with halves away from zero, groups of three in the
// integer part, and "-" only when the rounded value is not zero. It works on
// the stack: the returned text is its only allocation, and texts of up to 15
// characters need none.
std::string FormatPattern(double value, std::string_view pattern);

// What both forms write for a value that is not a number or is infinite, so
// that a signed sheet never shows "inf" or "NaN".
inline constexpr const char* kNotANumber = "－";

// General form: up to 15 significant digits, no trailing zeros, exponent
// form (1E-05, 1E+15) only outside 1E-4 .. 1E14.
std::string FormatGeneral(double value);
std::string FormatGeneral(int value);

}  // namespace pilestab
