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

// The project of a sheet: kept member by member as read, absent members
// absent, written back to the same bytes; a file without it is written as
// before.
TEST(DesignFileTest, AProjectIsWrittenBackAsRead) {
    const std::string project =
        R"("project": {"name": "一般国道１号 \"西橋\"\\改築", "structure": "P3橋脚", "checker": "", )"
        R"("date": "2024-02-29", "note": ")" + std::string(400, 'x') + R"("},)";
    const DesignReadResult read = ParseDesign(With(kSteelPipe, "\"H1\": 20,", project + " \"H1\": 20,"), "with");
    ASSERT_TRUE(read.design) << read.error;
    ASSERT_TRUE(read.design->project);
    const DesignProject& p = *read.design->project;
    EXPECT_EQ(p.name, "一般国道１号 \"西橋\"\\改築");
    EXPECT_EQ(p.structure, "P3橋脚");
    EXPECT_EQ(p.designer, std::nullopt);
    EXPECT_EQ(p.checker, "");
    EXPECT_EQ(p.date, "2024-02-29");
    EXPECT_EQ(p.note->size(), 400u);

    const std::string written = DesignToJson(*read.design);
    EXPECT_NE(written.find("  \"format\": \"pilestab-design/1\",\n  " + project.substr(0, project.size() - 1) + ",\n"),
              std::string::npos)
        << written;
    const DesignReadResult back = ParseDesign(written, "saved");
    ASSERT_TRUE(back.design) << back.error;
    EXPECT_EQ(back.design->project, read.design->project);
    EXPECT_EQ(DesignToJson(*back.design), written);

    const Design bare = *ParseDesign(kSteelPipe, "bare").design;
    EXPECT_EQ(bare.project, std::nullopt);
    EXPECT_EQ(DesignToJson(bare).find("project"), std::string::npos);
    Design empty = bare;
    empty.project = DesignProject{};
    EXPECT_NE(DesignToJson(empty).find("\"project\": {},\n"), std::string::npos);
    EXPECT_EQ(ParseDesign(DesignToJson(empty), "empty").design->project, DesignProject{});
}

TEST(DesignFileTest, AProjectIsCheckedLikeEveryOtherKey) {
    const auto withProject = [](const std::string& json) {
        return With(kSteelPipe, "\"H1\": 20,", "\"project\": " + json + ", \"H1\": 20,");
    };
    const std::string eighty(80, 'a'), kanji80 = [] {
        std::string s;
        for (int i = 0; i < 80; ++i) s += "橋";
        return s;
    }();
    const struct {
        std::string project;
        const char* message;  // "" for a project that is read
    } cases[] = {
        {R"({"name": ")" + eighty + R"("})", ""},
        {R"({"structure": ")" + kanji80 + R"("})", ""},
        {R"({"date": "2000-02-29"})", ""},
        {R"({"date": "2026-12-31", "note": "第２回照査"})", ""},
        {R"({"name": ")" + eighty + R"(b"})", "with: project.name: 80 文字までの文字列（工事名）が必要です（81 文字）。"},
        {R"({"structure": ")" + kanji80 + R"(橋"})", "with: project.structure: 80 文字までの文字列（構造物名）が必要です（81 文字）。"},
        {R"({"note": ")" + std::string(401, 'n') + R"("})", "with: project.note: 400 文字までの文字列（備考）が必要です（401 文字）。"},
        {R"({"designer": "山田\n太郎"})", "with: project.designer: 改行やタブなどの制御文字は書けません（設計者）。"},
        {R"({"checker": "a\tb"})", "with: project.checker: 改行やタブなどの制御文字は書けません（照査者）。"},
        {R"({"note": "\u0085"})", "with: project.note: 改行やタブなどの制御文字は書けません（備考）。"},
        {R"({"note": "\u007f"})", "with: project.note: 改行やタブなどの制御文字は書けません（備考）。"},
        {R"({"date": "2026-1-5"})", "with: project.date: YYYY-MM-DD の日付（作成日）が必要です（値: 2026-1-5）。"},
        {R"({"date": "2026-13-01"})", "with: project.date: YYYY-MM-DD の日付（作成日）が必要です（値: 2026-13-01）。"},
        {R"({"date": "2023-02-29"})", "with: project.date: YYYY-MM-DD の日付（作成日）が必要です（値: 2023-02-29）。"},
        {R"({"date": "1900-02-29"})", "with: project.date: YYYY-MM-DD の日付（作成日）が必要です（値: 1900-02-29）。"},
        {R"({"date": "2026/12/20"})", "with: project.date: YYYY-MM-DD の日付（作成日）が必要です（値: 2026/12/20）。"},
        {R"({"date": "令和８年"})", "with: project.date: YYYY-MM-DD の日付（作成日）が必要です（値: 令和８年）。"},
        {R"({"date": 20261220})", "with: project.date: 文字列が必要です。"},
        {R"({"name": null})", "with: project.name: 文字列が必要です。"},
        {R"({"client": "○○県"})", "with: project.client: 設計データのキーではありません。"},
        {R"({"Name": "大文字"})", "with: project.Name: 設計データのキーではありません。"},
        {R"("一般国道")", "with: project: オブジェクト {...} が必要です。"},
        {R"([])", "with: project: オブジェクト {...} が必要です。"},
        {R"({"name": "a", "name": "b"})", "with: project.name: 同じキーが 2 度あります（どちらの値か決められません）。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.project);
        const DesignReadResult read = ParseDesign(withProject(c.project), "with");
        EXPECT_EQ(read.error, c.message);
        EXPECT_EQ(read.design.has_value(), *c.message == '\0');
        if (read.design) {
            EXPECT_EQ(CheckDesign(*read.design), std::nullopt);
        }
    }
    // A design made otherwise (the windows, an editor) is held to the same rules.
    Design d = *ParseDesign(kSteelPipe, "bare").design;
    d.project.emplace().date = "2026-02-30";
    EXPECT_EQ(CheckDesign(d), "project.date: YYYY-MM-DD の日付（作成日）が必要です（値: 2026-02-30）。");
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
