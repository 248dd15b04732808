// Design files without windows: what a cycle's record saves, and how a read
// value is settled on the item the windows store.
#include "core/design_file.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

namespace pilestab {
namespace {

namespace fs = std::filesystem;

// A cast-in-place design entered after a correction cycle that began as a
// steel pipe, a PHC and a mid-bore pile: the record still holds their values,
// and page (3) has put its estimate 2800 N into E0.
DesignRecord CorrectedToCastInPlace() {
    DesignRecord r;
    r.KUI = 3, r.H1 = 15, r.H2 = 0.2, r.Kei = 1200, r.W1 = 0, r.Z6 = 0, r.N1 = 20;
    r.SKK = 1, r.t5 = 12, r.Kui = 2, r.Pls = 8, r.Sen = 2, r.H3 = 1.5, r.E0 = 37520, r.alpha = 1;
    r.V1 = 2000, r.V2 = 2000, r.Ho2 = 100, r.M2 = 100;
    r.Ti = 1, r.B1[1] = 0, r.B2[1] = 15, r.SI[1] = 3, r.N3[1] = 13.4, r.WA[1] = 9;
    r.XN = 1, r.X2[1] = 0.0, r.Hon[1] = 2, r.Ang1[1] = 0;
    r.SI[2] = 4, r.X2[2] = 1.5;  // beyond Ti and XN: not part of the design
    return r;
}

TEST(DesignFileTest, ACorrectedRecordSavesOnlyWhatItsMethodUses) {
    const Design d = DesignFromRecord(CorrectedToCastInPlace());
    EXPECT_EQ(CheckDesign(d), std::nullopt);
    EXPECT_EQ(DesignToJson(d),
              "{\n"
              "  \"format\": \"pilestab-design/1\",\n"
              "  \"H1\": 15, \"H2\": 0.2, \"KUI\": 3, \"Kei\": 1200.0, \"SKK\": 0, \"Kui\": 0, \"W1\": 0, \"Z6\": 0, \"Sen\": 0,\n"
              "  \"N1\": 20, \"H3\": 0.0, \"t5\": 0.0, \"E0\": 0, \"alpha\": 0,\n"
              "  \"V1\": 2000, \"Ho1\": 0, \"M1\": 0, \"V2\": 2000, \"Ho2\": 100, \"M2\": 100,\n"
              "  \"layers\": [\n"
              "    {\"B1\": 0, \"B2\": 15, \"SI\": 3, \"N3\": 13.4, \"WA\": 0}\n"
              "  ],\n"
              "  \"columns\": [\n"
              "    {\"X2\": 0.0, \"Hon\": 2, \"Ang1\": 0}\n"
              "  ]\n"
              "}\n");
    // And it reads back as the same design.
    const DesignReadResult back = ParseDesign(DesignToJson(d), "saved");
    ASSERT_TRUE(back.design) << back.error;
    EXPECT_EQ(DesignToJson(*back.design), DesignToJson(d));
}

TEST(DesignFileTest, UnusedValuesMayStandInTheFileWhenTheyAreValues) {
    // The short example of the format: own weight not considered, yet unit weights given.
    const char* text = R"({"format": "pilestab-design/1",
 "H1": 20, "H2": 0.0, "KUI": 1, "Kei": 600.0, "SKK": 0, "Kui": 0, "W1": 0, "Z6": 0, "Sen": 0,
 "N1": 40, "H3": 2.0, "t5": 12.0, "E0": 0, "alpha": 0,
 "V1": 2500, "Ho1": 0, "M1": 0, "V2": 2500, "Ho2": 500, "M2": 300,
 "layers": [{"B1": 0, "B2": 10, "SI": 2, "N3": 4.0, "WA": 8}, {"B2": 20, "SI": 3, "N3": 20.0, "WA": 10}],
 "columns": [{"X2": 1.5, "Hon": 3, "Ang1": 0}, {"X2": -1.5, "Hon": 3, "Ang1": 0}]})";
    const DesignReadResult read = ParseDesign(text, "example");
    ASSERT_TRUE(read.design) << read.error;
    EXPECT_EQ(read.design->layers[1].WA, 10);
    EXPECT_EQ(read.design->columns[1].X2, -1.5);
}


// The example of the format with a steel pipe of 711.2 mm.
const char* const kSteelPipe = R"({"format": "pilestab-design/1",
 "H1": 20, "H2": 0.3, "KUI": 1, "Kei": 711.2, "SKK": 0, "Kui": 0, "W1": 0, "Z6": 0, "Sen": 0,
 "N1": 40, "H3": 2.5, "t5": 12.0, "E0": 0, "alpha": 0,
 "V1": 2500, "Ho1": 0, "M1": 0, "V2": 2500, "Ho2": 500, "M2": 300,
 "layers": [{"B1": 0, "B2": 10, "SI": 2, "N3": 15.5, "WA": 8}, {"B2": 20, "SI": 3, "N3": 20.0, "WA": 10}],
 "columns": [{"X2": 1.5, "Hon": 3, "Ang1": 0}, {"X2": -1.5, "Hon": 3, "Ang1": 0}]})";

std::string With(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// A decimal written a little off its item (a diameter converted from inches,
// a value from a spreadsheet) is accepted and kept as the item itself: the
// windows' lists hold the item, and an equal value is what finds it there.
TEST(DesignFileTest, AValueWithinTheToleranceIsStoredAsItsItem) {
    const Design exact = *ParseDesign(kSteelPipe, "exact").design;
    const struct {
        const char* from;
        const char* to;
    } cases[] = {
        {"\"Kei\": 711.2", "\"Kei\": 711.1999999999999"},
        {"\"Kei\": 711.2", "\"Kei\": 711.2000000004"},
        {"\"t5\": 12.0", "\"t5\": 12.0000001"},
        {"\"t5\": 12.0", "\"t5\": 11.9999999"},
        {"\"H2\": 0.3", "\"H2\": 0.30000000000000004"},
        {"\"H3\": 2.5", "\"H3\": 2.49999999"},
        {"\"N3\": 15.5", "\"N3\": 15.50000001"},
        {"\"X2\": 1.5", "\"X2\": 1.4999999999"},
        {"\"X2\": -1.5", "\"X2\": -1.5000000001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        const DesignReadResult read = ParseDesign(With(kSteelPipe, c.from, c.to), "near");
        ASSERT_TRUE(read.design) << read.error;
        const Design& d = *read.design;
        EXPECT_EQ(d.Kei, exact.Kei);
        EXPECT_EQ(d.t5, exact.t5);
        EXPECT_EQ(d.H2, exact.H2);
        EXPECT_EQ(d.H3, exact.H3);
        EXPECT_EQ(d.layers[0].N3, exact.layers[0].N3);
        EXPECT_EQ(d.columns[0].X2, exact.columns[0].X2);
        EXPECT_EQ(d.columns[1].X2, exact.columns[1].X2);
    }
    EXPECT_EQ(exact.Kei, 711.2);
    EXPECT_EQ(exact.t5, 12.0);
}

// What a played cycle must have stored: every value the method uses, each
// decimal on its steps.
TEST(DesignFileTest, TheFirstValueACycleDidNotStoreIsNamed) {
    const Design wanted = *ParseDesign(kSteelPipe, "wanted").design;
    const struct {
        const char* what;
        std::function<void(Design&)> change;
        std::optional<std::string> key;
    } cases[] = {
        {"all stored", [](Design&) {}, std::nullopt},
        {"no diameter", [](Design& d) { d.Kei = 0; }, "Kei"},
        {"no thickness", [](Design& d) { d.t5 = 0; }, "t5"},
        {"another soil", [](Design& d) { d.layers[1].SI = 4; }, "layers[2].SI"},
        {"a layer short", [](Design& d) { d.layers.pop_back(); }, "layers"},
        {"a coordinate a step off", [](Design& d) { d.columns[1].X2 = -1.501; }, "columns[2].X2"},
        {"a coordinate summed from its digits", [](Design& d) { d.columns[1].X2 = -1.5000000000000002; }, std::nullopt},
        {"the unit weight, not considered", [](Design& d) { d.layers[0].WA = 0; }, std::nullopt},
        {"Eo estimated, so not compared", [](Design& d) { d.E0 = 2800; }, std::nullopt},
        {"a load", [](Design& d) { d.Ho2 = 0; }, "Ho2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Design played = wanted;
        c.change(played);
        EXPECT_EQ(FirstUnplayedKey(wanted, played), c.key);
    }
}

}  // namespace
}  // namespace pilestab
