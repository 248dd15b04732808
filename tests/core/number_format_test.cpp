#include "core/number_format.h"

#include <gtest/gtest.h>

#include <limits>

#include <climits>
#include <string>

namespace pilestab {
namespace {

struct PatternCase {
    double value;
    const char* pattern;
    const char* text;
};

void PrintTo(const PatternCase& c, std::ostream* os) {
    *os << c.value << " with " << c.pattern << " -> " << c.text;
}

class PatternTest : public testing::TestWithParam<PatternCase> {};

TEST_P(PatternTest, Formats) {
    const PatternCase& c = GetParam();
    EXPECT_EQ(FormatPattern(c.value, c.pattern), c.text) << c.value << " with " << c.pattern;
}

INSTANTIATE_TEST_SUITE_P(NumberFormat, PatternTest, testing::Values(
    // Halves away from zero, judged on the value taken to 15 digits (the stored
    // doubles of 0.15, 2.675, 1.005, 0.95 and 99.995 lie just below the half).
    PatternCase{0.15, "###,#0.0", "0.2"},
    PatternCase{2.675, "###,#0.00", "2.68"},
    PatternCase{1.005, "###,#0.00", "1.01"},
    PatternCase{0.95, "###,#0.0", "1.0"},
    PatternCase{99.995, "###,#0.00", "100.00"},
    PatternCase{0.05, "###,#0.0", "0.1"},
    PatternCase{1.28, "###,#0.0", "1.3"},
    PatternCase{1.24, "###,#0.0", "1.2"},
    // 15 significant digits make this one a half: 0.0499999999999999889 -> 0.0500000000000000.
    PatternCase{0.04999999999999999, "###,#0.0", "0.1"},
    // Exact halves round away from zero, not to even.
    PatternCase{2.5, "###,#0", "3"},
    PatternCase{-2.5, "###,#0", "-3"},
    PatternCase{0.125, "###,#0.00", "0.13"},
    PatternCase{12345.25, "##,#0.0", "12,345.3"},
    PatternCase{999999.5, "###,#0", "1,000,000"},
    // Sign only when the rounded result is not zero.
    PatternCase{-0.04, "###,#0.0", "0.0"},
    PatternCase{-0.4, "###,#0", "0"},
    PatternCase{-0.05, "###,#0.0", "-0.1"},
    PatternCase{-0.0, "###,#0.00", "0.00"},
    PatternCase{-0.00000004, "###,#0.0000000", "0.0000000"},
    // Integer part with at least one digit, groups of three from the units.
    PatternCase{0.5, "###,#0.0", "0.5"},
    PatternCase{0.0, "###,#0", "0"},
    PatternCase{0.0, "###,#0.000", "0.000"},
    PatternCase{100, "###,#0", "100"},
    PatternCase{999, "###,#0", "999"},
    PatternCase{1000, "###,#0", "1,000"},
    PatternCase{123456, "###,#0", "123,456"},
    PatternCase{1234567.8, "###,#0.0", "1,234,567.8"},
    PatternCase{1234.56, "###,#0.0", "1,234.6"},
    PatternCase{1234.56, "###,#0", "1,235"},
    PatternCase{1234.56, "###,#0.000", "1,234.560"},
    PatternCase{-1234567.891, "###,#0.00", "-1,234,567.89"},
    PatternCase{-1234.56, "###,#0", "-1,235"},
    // Carries of the rounding into a new digit and a new group.
    PatternCase{999.95, "###,#0.0", "1,000.0"},
    PatternCase{-999.95, "###,#0.0", "-1,000.0"},
    PatternCase{9.9996, "###,#0.000", "10.000"},
    // Exactly k decimals, padded with zeros.
    PatternCase{12, "###,#0.000", "12.000"},
    PatternCase{3.1, "###,#0.00", "3.10"},
    // Where the comma stands in the pattern makes no difference.
    PatternCase{1234567, "##,0", "1,234,567"},
    PatternCase{1234567, "##,#0", "1,234,567"},
    PatternCase{1234567, "#,##0", "1,234,567"},
    PatternCase{1234.5678, "#,##0.000", "1,234.568"},
    PatternCase{-12.25, "##,#0.0", "-12.3"},
    // Six and seven decimals (the stored doubles again lie just below the half).
    PatternCase{0.1234565, "###,#0.000000", "0.123457"},
    PatternCase{0.0000004, "###,#0.000000", "0.000000"},
    PatternCase{-0.00000151, "###,#0.000000", "-0.000002"},
    PatternCase{1.23456785, "###,#0.0000000", "1.2345679"},
    PatternCase{0.00000005, "###,#0.0000000", "0.0000001"},
    PatternCase{0.00012345, "###,#0.0000000", "0.0001235"},
    PatternCase{0.000000001, "###,#0.0000000", "0.0000000"},
    // Beyond 15 digits the value is known only to 15 digits.
    PatternCase{123456789012345678.0, "###,#0", "123,456,789,012,346,000"},
    PatternCase{1e15, "###,#0.0", "1,000,000,000,000,000.0"},
    // The ends of the double range.
    PatternCase{5e-324, "###,#0.0000000", "0.0000000"},
    PatternCase{-2.2250738585072014e-308, "###,#0.000", "0.000"}));

// The largest doubles need more room than a page figure ever does.
TEST(NumberFormatTest, LargestDoublesAreWrittenInFull) {
    const double max = std::numeric_limits<double>::max();
    const std::string plain = FormatPattern(max, "###,#0");
    EXPECT_EQ(plain.size(), 309u + 102u);
    EXPECT_EQ(plain.substr(0, 24), "179,769,313,486,232,000,");
    EXPECT_EQ(plain.substr(plain.size() - 8), ",000,000");
    const std::string decimals = FormatPattern(-max, "###,#0.0000000");
    EXPECT_EQ(decimals, "-" + plain + ".0000000");
}

struct GeneralCase {
    double value;
    const char* text;
};

void PrintTo(const GeneralCase& c, std::ostream* os) { *os << c.value << " -> " << c.text; }

class GeneralTest : public testing::TestWithParam<GeneralCase> {};

TEST_P(GeneralTest, Formats) {
    const GeneralCase& c = GetParam();
    EXPECT_EQ(FormatGeneral(c.value), c.text) << c.value;
}

INSTANTIATE_TEST_SUITE_P(NumberFormat, GeneralTest, testing::Values(
    GeneralCase{5.0, "5"},
    GeneralCase{318.5, "318.5"},
    GeneralCase{12.5, "12.5"},
    GeneralCase{100.0, "100"},
    GeneralCase{0.0, "0"},
    GeneralCase{-0.0, "0"},
    GeneralCase{-318.5, "-318.5"},
    GeneralCase{-2.0, "-2"},
    // 15 significant digits hide the noise of binary fractions.
    GeneralCase{0.1 + 0.2, "0.3"},
    GeneralCase{1.0 / 3.0, "0.333333333333333"},
    GeneralCase{2.0 / 3.0, "0.666666666666667"},
    GeneralCase{-2.0 / 3.0, "-0.666666666666667"},
    GeneralCase{123456789012345.6, "123456789012346"},
    // Plain form from 1E-4 up to below 1E15, exponent form outside.
    GeneralCase{0.0001, "0.0001"},
    GeneralCase{0.00015, "0.00015"},
    GeneralCase{0.00001, "1E-05"},
    GeneralCase{0.000099, "9.9E-05"},
    GeneralCase{-0.0000123, "-1.23E-05"},
    GeneralCase{1e14, "100000000000000"},
    GeneralCase{1e15, "1E+15"},
    GeneralCase{-1e15, "-1E+15"},
    GeneralCase{1.5e16, "1.5E+16"},
    GeneralCase{999999999999999.9, "1E+15"},
    GeneralCase{1e100, "1E+100"},
    GeneralCase{2.5e-300, "2.5E-300"}));

TEST(NumberFormatTest, GeneralFormOfIntegers) {
    EXPECT_EQ(FormatGeneral(0), "0");
    EXPECT_EQ(FormatGeneral(4), "4");
    EXPECT_EQ(FormatGeneral(11), "11");
    EXPECT_EQ(FormatGeneral(-7), "-7");
    EXPECT_EQ(FormatGeneral(1234567), "1234567");
    EXPECT_EQ(FormatGeneral(INT_MAX), "2147483647");
    EXPECT_EQ(FormatGeneral(INT_MIN), "-2147483648");
}

// A division by zero upstream must never put "inf" or "NaN" on a sheet.
TEST(NumberFormatTest, NonFiniteValuesAreWrittenAsADash) {
    const double values[] = {std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    for (double v : values) {
        EXPECT_EQ(FormatPattern(v, "###,#0.0"), "－");
        EXPECT_EQ(FormatPattern(v, "###,#0"), "－");
        EXPECT_EQ(FormatGeneral(v), "－");
    }
}

}  // namespace
}  // namespace pilestab
