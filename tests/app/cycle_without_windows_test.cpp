// The calculation of a cycle without windows stores what the played windows
// store: the same pages in the same order and the same record, bit for bit,
// over random designs of the whole input space.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>

#include "calc/cycle.h"
#include "core/sequence_driver.h"
#include "random_designs.h"
#include "played_windows.h"
#include "ui/sheet_host.h"

namespace pilestab {
namespace {

struct Played {
    std::unique_ptr<DesignRecord> record = std::make_unique<DesignRecord>();
    std::vector<SheetPage> pages;
    std::vector<std::string> faults;
};

Played PlayThroughTheWindows(const Design& d) {
    Played out;
    DesignPlayer player(*out.record, d);
    std::ostringstream console;
    RunSequence(*out.record, player, console);
    out.pages = player.pages;
    out.faults = player.faults;
    return out;
}

std::string Pages(const std::vector<SheetPage>& pages) {
    std::string s;
    for (const SheetPage& p : pages) s += p.window + ":" + std::to_string(p.page) + " ";
    return s;
}

class CycleWithoutWindows : public ::testing::TestWithParam<unsigned> {};

// Each shard is its own seed, so that the shards run side by side.
TEST_P(CycleWithoutWindows, StoresWhatThePlayedWindowsStore) {
    testing::RandomDesigns designs(GetParam());
    for (int i = 0; i < 250; ++i) {
        const Design d = designs.next();
        ASSERT_FALSE(CheckDesign(d)) << *CheckDesign(d) << "\n" << DesignToJson(d);
        SCOPED_TRACE(DesignToJson(d));
        const Played played = PlayThroughTheWindows(d);
        ASSERT_TRUE(played.faults.empty()) << played.faults.front();
        const auto calculated = std::make_unique<CycleResult>(CalculateCycle(d));
        EXPECT_TRUE(calculated->problems.empty());
        EXPECT_EQ(Pages(calculated->pages), Pages(played.pages));
        EXPECT_EQ(SheetValuesJson(calculated->record, calculated->pages), SheetValuesJson(*played.record, played.pages));
        ASSERT_EQ(std::memcmp(&calculated->record, played.record.get(), sizeof(DesignRecord)), 0);
        // The verdicts alone leave the drawing's rows and points out, and
        // the record as it is.
        const auto verdicts = std::make_unique<CycleResult>(CalculateCycle(d, {}, CycleDetail::Verdicts));
        ASSERT_EQ(std::memcmp(&verdicts->record, played.record.get(), sizeof(DesignRecord)), 0);
        ASSERT_EQ(verdicts->checks.size(), calculated->checks.size());
        for (std::size_t k = 0; k < verdicts->checks.size(); ++k)
            EXPECT_EQ(verdicts->checks[k].outcome, calculated->checks[k].outcome) << verdicts->checks[k].key;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, CycleWithoutWindows, ::testing::Range(1u, 9u));

}  // namespace
}  // namespace pilestab
