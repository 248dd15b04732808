// Pages format a few hundred figures on every paint: a figure must cost no
// heap allocation unless its text is longer than a short string holds.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>

#include "core/number_format.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t n) {
    ++allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace pilestab {
namespace {

TEST(NumberFormatAllocation, ShortFiguresNeedNoHeap) {
    struct Case {
        double value;
        const char* pattern;
    };
    const Case cases[] = {
        {0, "###,#0"},           {-0.04, "###,#0.0"},         {999.95, "###,#0.0"},
        {1234567.891, "###,#0.00"}, {0.1234565, "###,#0.000000"}, {-1.23456785, "###,#0.0000000"},
        {65571.65, "###,#0.00"},  {40000000, "###,#0"},       {-99999999999.4, "###,#0"},
        {std::numeric_limits<double>::quiet_NaN(), "###,#0.0"},
    };
    for (const Case& c : cases) {
        const long before = allocations;
        const std::string text = FormatPattern(c.value, c.pattern);
        EXPECT_EQ(allocations - before, 0) << text;
    }
    for (double v : {0.0, 318.5, -0.25, 1e15, 2.5e-300}) {
        const long before = allocations;
        const std::string text = FormatGeneral(v);
        EXPECT_EQ(allocations - before, 0) << text;
    }
}

}  // namespace
}  // namespace pilestab
