// Which keys a design file must have: each that the method asks for is
// refused when absent, with a message that names it; each it does not ask
// for may be left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/design_file.h"

namespace pilestab {
namespace {

using Json = nlohmann::ordered_json;

struct Method {
    const char* name;
    const char* text;  // every key present, values the method accepts
    std::vector<std::string> required;  // of the top level
    bool unitWeights;  // WA of each layer required (own weight considered)
};

// Between them the methods ask for every key there is: the steel pipe for
// SKK and t5, the PHC pile for Kui, the mid-bore pile for Sen, the design
// N-value for H3, an entered Eo for E0 and alpha, the pile's own weight for WA.
const std::vector<Method>& Methods() {
    static const std::vector<Method> methods = {
        {"driven steel pipe, nothing optional asked",
         R"({"format": "pilestab-design/1",
             "H1": 12, "H2": 0.5, "KUI": 1, "Kei": 600.0, "SKK": 0, "Kui": 0, "W1": 0, "Z6": 0, "Sen": 0,
             "N1": 30, "H3": 2.0, "t5": 12.0, "E0": 0, "alpha": 0,
             "V1": 1234, "Ho1": 0, "M1": 150, "V2": 1234, "Ho2": 300, "M2": 450,
             "layers": [{"B1": 0, "B2": 5, "SI": 2, "N3": 4.0, "WA": 0}, {"B2": 12, "SI": 3, "N3": 15.5, "WA": 0}],
             "columns": [{"X2": 1.5, "Hon": 3, "Ang1": 2}, {"X2": -1.5, "Hon": 3, "Ang1": -2}]})",
         {"H1", "H2", "KUI", "Kei", "SKK", "W1", "Z6", "N1", "H3", "t5", "V1", "Ho1", "M1", "V2", "Ho2", "M2",
          "layers", "columns"},
         false},
        {"mid-bore steel pipe with the final blow, entered Eo and own weight",
         R"({"format": "pilestab-design/1",
             "H1": 20, "H2": 0.3, "KUI": 4, "Kei": 609.6, "SKK": 1, "Kui": 0, "W1": 1, "Z6": 1, "Sen": 1,
             "N1": 40, "H3": 2.5, "t5": 12.0, "E0": 5600, "alpha": 4,
             "V1": 2500, "Ho1": 100, "M1": 300, "V2": 2500, "Ho2": 500, "M2": 300,
             "layers": [{"B1": 1, "B2": 6, "SI": 2, "N3": 4.5, "WA": 8}, {"B2": 12, "SI": 3, "N3": 18.0, "WA": 9},
                        {"B2": 21, "SI": 4, "N3": 45.0, "WA": 10}],
             "columns": [{"X2": 2.4, "Hon": 3, "Ang1": 5}, {"X2": 0.8, "Hon": 3, "Ang1": 0},
                         {"X2": -0.8, "Hon": 3, "Ang1": 0}, {"X2": -2.4, "Hon": 3, "Ang1": -5}]})",
         {"H1", "H2", "KUI", "Kei", "SKK", "W1", "Z6", "Sen", "N1", "H3", "t5", "E0", "alpha", "V1", "Ho1", "M1",
          "V2", "Ho2", "M2", "layers", "columns"},
         true},
        {"mid-bore PHC pile without the final blow",
         R"({"H1": 18, "H2": 0.2, "KUI": 5, "Kei": 800, "SKK": 0, "Kui": 3, "W1": 1, "Z6": 1, "Sen": 2,
             "N1": 35, "H3": 0.0, "t5": 0.0, "E0": 2800, "alpha": 1,
             "V1": 3000, "Ho1": 50, "M1": 100, "V2": 3000, "Ho2": 600, "M2": 400,
             "layers": [{"B1": 0, "B2": 7, "SI": 1, "N3": 3.0, "WA": 7}, {"B2": 18, "SI": 4, "N3": 40.0, "WA": 10}],
             "columns": [{"X2": 1.2, "Hon": 4, "Ang1": 0}, {"X2": -1.2, "Hon": 4, "Ang1": 0}]})",
         {"H1", "H2", "KUI", "Kei", "Kui", "W1", "Z6", "Sen", "N1", "E0", "alpha", "V1", "Ho1", "M1", "V2", "Ho2",
          "M2", "layers", "columns"},
         true},
        {"cast-in-place pile",
         R"({"H1": 20, "H2": 0.0, "KUI": 3, "Kei": 1200, "SKK": 0, "Kui": 0, "W1": 0, "Z6": 0, "Sen": 0,
             "N1": 30, "H3": 0.0, "t5": 0.0, "E0": 0, "alpha": 0,
             "V1": 6000, "Ho1": 0, "M1": 0, "V2": 6000, "Ho2": 800, "M2": 600,
             "layers": [{"B1": 0, "B2": 8, "SI": 2, "N3": 5.0, "WA": 0}, {"B2": 20, "SI": 3, "N3": 30.0, "WA": 0}],
             "columns": [{"X2": 0.0, "Hon": 2, "Ang1": 0}]})",
         {"H1", "H2", "KUI", "Kei", "W1", "Z6", "N1", "V1", "Ho1", "M1", "V2", "Ho2", "M2", "layers", "columns"},
         false},
    };
    return methods;
}

// Nothing but the absent key: "design: KEY: キーがありません。", or no refusal at all.
void ExpectRefusal(const Json& design, const std::string& key, bool required) {
    SCOPED_TRACE(key + (required ? " (required)" : " (may be absent)"));
    const DesignReadResult read = ParseDesign(design.dump(), "design");
    if (required) {
        EXPECT_FALSE(read.design);
        EXPECT_EQ(read.error, "design: " + key + ": キーがありません。");
    } else {
        EXPECT_TRUE(read.design) << read.error;
    }
}

bool Listed(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::vector<size_t> FirstAndLast(size_t count) {
    if (count <= 1) return {0};
    return {0, count - 1};
}

TEST(DesignFileRequiredKeysTest, EachKeyTheMethodAsksForIsNamedWhenAbsent) {
    for (const Method& m : Methods()) {
        SCOPED_TRACE(m.name);
        const Json design = Json::parse(m.text);
        ASSERT_TRUE(ParseDesign(design.dump(), "design").design) << ParseDesign(design.dump(), "design").error;

        for (const auto& item : design.items()) {
            Json without = design;
            without.erase(item.key());
            ExpectRefusal(without, item.key(), Listed(m.required, item.key()));
        }

        // The first layer and a later one, the first column and the last.
        for (size_t i : FirstAndLast(design["layers"].size())) {
            for (const auto& item : design["layers"][i].items()) {
                Json without = design;
                without["layers"][i].erase(item.key());
                const bool required = item.key() != "WA" || m.unitWeights;
                ExpectRefusal(without, "layers[" + std::to_string(i + 1) + "]." + item.key(), required);
            }
        }
        for (size_t i : FirstAndLast(design["columns"].size())) {
            for (const auto& item : design["columns"][i].items()) {
                Json without = design;
                without["columns"][i].erase(item.key());
                ExpectRefusal(without, "columns[" + std::to_string(i + 1) + "]." + item.key(), true);
            }
        }
    }
}

}  // namespace
}  // namespace pilestab
