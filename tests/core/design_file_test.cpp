// Design files without windows: what a cycle's record saves, and how a file
// is replaced.
#include "core/design_file.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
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

struct Folder {
    Folder() : path(fs::temp_directory_path() / ("pilestab-design-file-" + std::to_string(::getpid()))) {
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }
    std::string file(const char* name) const { return (path / name).string(); }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(path)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    fs::path path;
};

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(DesignFileTest, WritingReplacesTheWholeFileOrNothing) {
    Folder folder;
    const std::string target = folder.file("design.json");
    EXPECT_EQ(WriteFileAtomically(target, "first"), std::nullopt);
    EXPECT_EQ(WriteFileAtomically(target, "second, longer"), std::nullopt);
    EXPECT_EQ(Read(target), "second, longer");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"design.json"});

    // A folder where the target should be: the rename fails, the temporary goes.
    fs::create_directories(folder.path / "taken.json" / "inside");
    const auto fault = WriteFileAtomically(folder.file("taken.json"), "lost");
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->rfind(folder.file("taken.json") + ": 書き込めません", 0), 0u) << *fault;
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"design.json", "taken.json"}));

    const auto missing = WriteFileAtomically(folder.file("none/design.json"), "x");
    ASSERT_TRUE(missing);
    EXPECT_NE(missing->find("がありません"), std::string::npos);
}

}  // namespace
}  // namespace pilestab
