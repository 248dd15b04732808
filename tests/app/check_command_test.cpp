// `pilestab check` as a script runs it: the table on stdout, the exit status,
// and the values file it writes, which is the one `sheet --values` writes.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "pilestab_process.h"

namespace pilestab {
namespace {

using Json = nlohmann::ordered_json;

// Read afresh on each call, so a case may change its copy. Ordered JSON keeps the file's key order
// when the copy is dumped.
Json ExampleDesign(const char* name) { return Json::parse(ReadAll(Example(name))); }

// A design for each method, each page of it asked for.
Json PhcDesign() {
    // At Ho2 = 300 no check fails; the tension case below raises Ho2 alone to 2000, and the one
    // verdict that becomes No is DCA3.
    return Json::parse(R"({
      "H1": 15, "H2": 0.5, "KUI": 2, "Kei": 600, "Kui": 2, "W1": 1, "Z6": 0, "N1": 30, "H3": 2.0,
      "V1": 1500, "Ho1": 0, "M1": 100, "V2": 1500, "Ho2": 300, "M2": 300,
      "layers": [{"B1": 0, "B2": 6, "SI": 2, "N3": 4.0, "WA": 8}, {"B2": 15, "SI": 3, "N3": 25.0, "WA": 9}],
      "columns": [{"X2": 1.5, "Hon": 4, "Ang1": 0}, {"X2": 0.0, "Hon": 4, "Ang1": 0},
                  {"X2": -1.5, "Hon": 4, "Ang1": 0}]})");
}

Json CastInPlaceDesign() {
    // No H3 and no WA here, unlike PhcDesign: the expected table is the checks page alone, six
    // rows.
    return Json::parse(R"({
      "H1": 20, "H2": 0.0, "KUI": 3, "Kei": 1200, "W1": 0, "Z6": 0, "N1": 30,
      "V1": 6000, "Ho1": 0, "M1": 0, "V2": 6000, "Ho2": 800, "M2": 600,
      "layers": [{"B1": 0, "B2": 8, "SI": 2, "N3": 5.0}, {"B2": 20, "SI": 3, "N3": 30.0}],
      "columns": [{"X2": 1.5, "Hon": 2, "Ang1": 0}, {"X2": -1.5, "Hon": 2, "Ang1": 0}]})");
}

// A 5 m cast-in-place pile of 1500 mm in soft clay: the vertical spring
// constant comes out negative, so neither load case can be solved.
Json UnsolvableDesign() {
    // Accepted as input all the same: `check` ends with 3, not with the 2 of a refused design, and
    // all six rows say that the load case cannot be solved.
    return Json::parse(R"({
      "H1": 5, "H2": 0.0, "KUI": 3, "Kei": 1500, "W1": 0, "Z6": 0, "N1": 10,
      "V1": 2000, "Ho1": 0, "M1": 0, "V2": 2000, "Ho2": 100, "M2": 100,
      "layers": [{"B1": 0, "B2": 5, "SI": 2, "N3": 5.0}],
      "columns": [{"X2": 0.0, "Hon": 1, "Ang1": 0}]})");
}

Json MidBoreSteelDesign() {
    // The layers start at B1 = 1, so with H1 = 20 the last one ends at B2 = 21. Two columns have
    // an Ang1 other than 0. Used for its keys only: no verdict of it is expected.
    return Json::parse(R"({
      "H1": 20, "H2": 0.3, "KUI": 4, "Kei": 609.6, "SKK": 1, "W1": 1, "Z6": 1, "Sen": 1,
      "N1": 40, "H3": 2.5, "t5": 12.0, "E0": 5600, "alpha": 4,
      "V1": 2500, "Ho1": 100, "M1": 300, "V2": 2500, "Ho2": 500, "M2": 300,
      "layers": [{"B1": 1, "B2": 6, "SI": 2, "N3": 4.5, "WA": 8}, {"B2": 12, "SI": 3, "N3": 18.0, "WA": 9},
                 {"B2": 21, "SI": 4, "N3": 45.0, "WA": 10}],
      "columns": [{"X2": 2.4, "Hon": 3, "Ang1": 5}, {"X2": 0.8, "Hon": 3, "Ang1": 0},
                  {"X2": -0.8, "Hon": 3, "Ang1": 0}, {"X2": -2.4, "Hon": 3, "Ang1": -5}]})");
}

Json MidBorePhcDesign() {
    // H3 is left out, yet the values file must still have an H3: kEveryDesign lists it whatever
    // the method.
    return Json::parse(R"({
      "H1": 18, "H2": 0.2, "KUI": 5, "Kei": 800, "Kui": 3, "W1": 0, "Z6": 0, "Sen": 2, "N1": 35,
      "V1": 3000, "Ho1": 50, "M1": 100, "V2": 3000, "Ho2": 600, "M2": 400,
      "layers": [{"B1": 0, "B2": 7, "SI": 1, "N3": 3.0}, {"B2": 18, "SI": 4, "N3": 40.0}],
      "columns": [{"X2": 1.2, "Hon": 4, "Ang1": 0}, {"X2": -1.2, "Hon": 4, "Ang1": 0}]})");
}

Json Changed(Json design, const std::function<void(Json&)>& change) {
    change(design);
    return design;
}

// A row of the table: the values file's key of its verdict (check_ + key),
// and the case and check as the table names them.
struct Row {
    // Also the key under which CheckCase::verdicts names an expected verdict other than Ok.
    const char* key;
    const char* loadCase;
    const char* check;
};

// The length of this list, 6, is also where the body page's rows begin: the table test takes row
// index 6 and later for body rows.
const Row kChecksPage[] = {
    {"disp_normal", "常時", "水平変位 δx (mm)"},
    {"disp_seismic", "地震時", "水平変位 δx (mm)"},
    {"push_normal", "常時", "軸方向押し込み力 Pn Max (KN)"},
    {"push_seismic", "地震時", "軸方向押し込み力 Pn Max (KN)"},
    {"pull_normal", "常時", "引抜き力 Pn Min (KN)"},
    {"pull_seismic", "地震時", "引抜き力 Pn Min (KN)"},
};
// A key is not tied to one load case: DCA2 is a 常時 row here and a 地震時 row in kPhcPage, and S1
// differs in the same way.
const Row kSteelPage[] = {
    {"DCA1", "常時", "鋼管杭本体の応力度（最大） σ (N/mm^2)"},
    {"DCA2", "常時", "鋼管杭本体の応力度（最小） σ (N/mm^2)"},
    {"S1", "常時", "鋼管杭本体のせん断応力度 τ (N/mm^2)"},
    {"DCA3", "地震時", "鋼管杭本体の応力度（最大） σ (N/mm^2)"},
    {"DCA4", "地震時", "鋼管杭本体の応力度（最小） σ (N/mm^2)"},
    {"S2", "地震時", "鋼管杭本体のせん断応力度 τ (N/mm^2)"},
};
const Row kPhcPage[] = {
    {"DCA1", "常時", "PHC杭本体の圧縮応力度 σc (N/mm^2)"},
    {"DCA2", "地震時", "PHC杭本体の圧縮応力度 σc (N/mm^2)"},
    {"DCA3", "地震時", "PHC杭本体の引張応力度 σc' (N/mm^2)"},
    {"S1", "地震時", "PHC杭本体のせん断応力度 τ (N/mm^2)"},
};

// Stated by each case rather than read from the output, so a table that lacks its body page fails.
enum class BodyPage { None, Steel, Phc };

// The rows the table must have, in order: the checks page, then the body
// stress page of the method, if it has one.
std::vector<Row> RowsOf(BodyPage body) {
    // Gives 6 rows for None, 6 + 6 = 12 for Steel and 6 + 4 = 10 for Phc; the printed table has
    // three more lines than that.
    std::vector<Row> rows(std::begin(kChecksPage), std::end(kChecksPage));
    if (body == BodyPage::Steel) rows.insert(rows.end(), std::begin(kSteelPage), std::end(kSteelPage));
    if (body == BodyPage::Phc) rows.insert(rows.end(), std::begin(kPhcPage), std::end(kPhcPage));
    return rows;
}

// Shares its "n/a: " start with kNotSolved, but stands for a check with nothing to judge, not for
// one that could not be made: it does not fail the design.
const char* const kNoPullOut = "n/a: 引抜き力は生じない";
const char* const kNotSolved = "n/a: この荷重状態は解けない";
const char* const kEveryCheckPasses = "判定: すべての照査を満たしています。 / every check passes";

// The table's cells are padded and kept two blanks apart; a check's name
// has single blanks inside.
std::vector<std::string> Cells(const std::string& line) {
    // Two blanks or more split, one does not: "常時  引抜き力 Pn Min (KN)  -" gives three cells, the
    // second with its single blanks kept.
    static const std::regex gap(" {2,}");
    std::vector<std::string> cells;
    std::sregex_token_iterator it(line.begin(), line.end(), gap, -1), end;
    for (; it != end; ++it) cells.push_back(*it);
    return cells;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    // "a\n\nb" gives "a", "" and "b", and "a\n" just "a": start moves past a newline before the
    // next search uses it, and a final newline leaves start at the end of the text.
    size_t start = 0;
    for (size_t at = text.find('\n'); at != std::string::npos; start = at + 1, at = text.find('\n', start))
        lines.push_back(text.substr(start, at - start));
    if (start < text.size()) lines.push_back(text.substr(start));  // a last line without its newline
    return lines;
}

int PageOf(const nlohmann::json& values, const char* window) {
    for (const auto& p : values["pages"])
        if (p["window"] == window) return p["page"].get<int>();
    return 0;
}

// What the values file says for a verdict of the table: the checks page
// writes "Ok"/"No" and "none" for the no-pull-out sentence, the body pages
// "OK"/"NO", both "n/a" for a check not made.
std::string ValuesWord(const std::string& verdict, bool bodyPage) {
    // The table has one spelling for both kinds of page, so the page decides the spelling expected
    // of the values file.
    if (verdict == "Ok") return bodyPage ? "OK" : "Ok";
    if (verdict == "No") return bodyPage ? "NO" : "No";
    // Has to come before the prefix test below, which this sentence would pass as well and come
    // out as "n/a".
    if (verdict == kNoPullOut && !bodyPage) return "none";
    if (verdict.rfind("n/a: ", 0) == 0) return "n/a";
    // An unforeseen verdict comes back in brackets, so the comparison fails and its message shows
    // the text.
    return "(" + verdict + ")";
}

struct CheckCase {
    const char* name;
    // A function, so the design is built, and an example file read, when the case runs and not
    // when the list is made.
    std::function<Json()> design;
    BodyPage body;
    // 0 when no check fails, 3 when one does or a load case cannot be solved.
    int exitCode;
    std::map<std::string, std::string> verdicts;  // by row key; every row not named is "Ok"
    const char* lastLine;
};

// In the failing cases lastLine names the failures in row order. An unsolvable load case is named
// once there, though three rows of the table carry its verdict: six rows, two names.
const std::vector<CheckCase>& CheckCases() {
    // In the PHC tension case pull_seismic is left out of the map, so Ok is expected: there is a
    // pull-out force, but within what is allowed.
    static const std::vector<CheckCase> cases = {
        {"example passes", [] { return ExampleDesign("driven-steel-pipe.json"); }, BodyPage::Steel, 0,
         {{"pull_normal", kNoPullOut}, {"pull_seismic", kNoPullOut}}, kEveryCheckPasses},
        // See VerdictsNameTheCaseThatFails of the sheet: the footing moves 26 mm
        // and the last column is pulled out.
        {"example with a seismic force it cannot take",
         [] { return Changed(ExampleDesign("driven-steel-pipe.json"), [](Json& d) { d["Ho2"] = 20000; }); },
         BodyPage::Steel, 3,
         {{"disp_seismic", "No"}, {"pull_normal", kNoPullOut}, {"pull_seismic", "No"}, {"DCA3", "No"},
          {"DCA4", "No"}},
         "判定: 満たしていない照査があります / failing: 地震時 水平変位 δx、地震時 引抜き力 Pn Min、"
         "地震時 鋼管杭本体の応力度（最大） σ、地震時 鋼管杭本体の応力度（最小） σ"},
        {"PHC pile passes", PhcDesign, BodyPage::Phc, 0, {{"pull_normal", kNoPullOut}, {"pull_seismic", kNoPullOut}},
         kEveryCheckPasses},
        {"PHC pile in tension",
         [] { return Changed(PhcDesign(), [](Json& d) { d["Ho2"] = 2000; }); }, BodyPage::Phc, 3,
         {{"pull_normal", kNoPullOut}, {"DCA3", "No"}},
         "判定: 満たしていない照査があります / failing: 地震時 PHC杭本体の引張応力度 σc'"},
        {"cast-in-place pile passes, without a body page", CastInPlaceDesign, BodyPage::None, 0,
         {{"pull_normal", kNoPullOut}, {"pull_seismic", kNoPullOut}}, kEveryCheckPasses},
        {"no case can be solved", UnsolvableDesign, BodyPage::None, 3,
         {{"disp_normal", kNotSolved}, {"disp_seismic", kNotSolved}, {"push_normal", kNotSolved},
          {"push_seismic", kNotSolved}, {"pull_normal", kNotSolved}, {"pull_seismic", kNotSolved}},
         "判定: 満たしていない照査があります / failing: 常時は解けません、地震時は解けません"},
    };
    return cases;
}

TEST(CheckCommandTest, TheTableNamesEveryCheckWithTheVerdictsOfTheValuesFile) {
    QTemporaryDir dir;
    const QString design = dir.filePath("design.json"), values = dir.filePath("values.json");
    for (const CheckCase& c : CheckCases()) {
        SCOPED_TRACE(c.name);
        WriteAll(design, c.design().dump());
        // The last case's values must go first, or a run that wrote nothing would be judged by
        // them.
        QFile::remove(values);
        const ProcessRun run = Pilestab({"check", design, "--values", values});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        // A failed check is a result and not an error: it shows in the exit status and the table,
        // not on stderr.
        EXPECT_EQ(run.err, "");
        // The false turns exceptions off: text that is not JSON gives a discarded value, which is
        // no object, so the assertion below reports it.
        const auto v = nlohmann::json::parse(ReadAll(values), nullptr, false);
        ASSERT_TRUE(v.is_object()) << "no values file";

        const std::vector<std::string> lines = Lines(run.out);
        const std::vector<Row> rows = RowsOf(c.body);
        // Three lines besides the rows: the design's path, the headings and the judgement, so 15,
        // 13 or 9 in all. Asserted, since the lines are indexed below.
        ASSERT_EQ(lines.size(), rows.size() + 3) << run.out;
        EXPECT_EQ(lines.front(), design.toStdString());
        EXPECT_EQ(Cells(lines[1]), (std::vector<std::string>{"case", "check", "value", "allowable", "ratio",
                                                              "verdict", "page"}));
        EXPECT_EQ(lines.back(), c.lastLine);
        // Lines() hides whether the last line ended in a newline, so that is looked at here.
        EXPECT_EQ(run.out.back(), '\n');

        std::set<std::string> tableKeys;
        for (size_t i = 0; i < rows.size(); ++i) {
            const Row& row = rows[i];
            const bool body = i >= std::size(kChecksPage);
            SCOPED_TRACE(std::string(row.loadCase) + " " + row.check);
            const std::vector<std::string> cells = Cells(lines[i + 2]);
            ASSERT_EQ(cells.size(), 7u) << lines[i + 2];
            EXPECT_EQ(cells[0], row.loadCase);
            EXPECT_EQ(cells[1], row.check);
            const auto expected = c.verdicts.find(row.key);
            const std::string verdict = cells[5];
            EXPECT_EQ(verdict, expected == c.verdicts.end() ? "Ok" : expected->second);
            // The ratio says how much of the allowable value is used.
            if (verdict == "Ok") {
                EXPECT_LE(std::stod(cells[4]), 1.0);
            } else if (verdict == "No") {
                EXPECT_GT(std::stod(cells[4]), 1.0);
            } else {
                // Cells 2 to 4 are value, allowable and ratio: a verdict with no comparison behind
                // it has a dash in all three.
                EXPECT_EQ((std::vector<std::string>(cells.begin() + 2, cells.begin() + 5)),
                          (std::vector<std::string>{"-", "-", "-"}));
            }
            // The window whose page holds the row: its page number in the values file, put in
            // brackets, must agree with the table's last cell.
            const char* window = !body ? "VrinForm21" : c.body == BodyPage::Steel ? "VrinForm22" : "VrinForm23";
            EXPECT_EQ(cells[6], "(" + std::to_string(PageOf(v, window)) + ")");

            const std::string key = std::string("check_") + row.key;
            tableKeys.insert(key);
            ASSERT_TRUE(v.contains(key)) << key;
            EXPECT_EQ(v[key], ValuesWord(verdict, body)) << key;
        }
        // A case whose checks are not made for want of a solution is one the values call unsolvable.
        nlohmann::json unsolvable = nlohmann::json::array();
        // One row stands for its load case here: disp_ is given kNotSolved in the same cases as
        // push_ and pull_. The order normal, seismic counts, as arrays are compared.
        for (const char* loadCase : {"normal", "seismic"}) {
            const auto disp = c.verdicts.find(std::string("disp_") + loadCase);
            if (disp != c.verdicts.end() && disp->second == kNotSolved) unsolvable.push_back(loadCase);
        }
        EXPECT_EQ(v["unsolvable"], unsolvable);
        // And the values file has no verdict the table leaves out.
        std::set<std::string> valueKeys;
        for (const auto& item : v.items())
            if (item.key().rfind("check_", 0) == 0) valueKeys.insert(item.key());
        EXPECT_EQ(valueKeys, tableKeys);
    }
}

// The keys of the values file, as scripts are promised them.
const std::vector<std::string> kEveryDesign = {
    "H1", "H2", "KUI", "Kei", "SKK", "Kui", "Pls", "W1", "Z6", "Sen", "N1", "H3", "t5", "V1", "Ho1", "M1", "V2",
    "Ho2", "M2", "Ti", "XN", "ma1", "ma2", "f", "SO1", "lf1", "Ws", "Qd", "A1", "U", "Wa", "Ru", "Ra1", "Ra2",
    "m1", "WA1", "W", "Pu", "Pp1", "Pp2", "A5", "II", "EE", "N", "D1", "t1", "E0", "alpha", "jj", "K0", "BH",
    "S6", "S8", "kh", "beta", "beta1", "beta2", "c", "kv", "k1", "k2", "k3", "k4", "k11", "k12", "k13", "k14",
    "long_pile", "HonMax", "pag", "Pph3", "Ppn3", "Ppm3", "k31", "k32", "k33", "k34", "AXX", "AXY", "AYY",
    "AXA", "AYA", "AAA", "M9", "DX", "DY", "DM", "Va1", "Va2", "PN1", "PN2", "PN3", "PN4", "PH1", "PH2", "MT5",
    "MT6", "footing_normal", "footing_seismic", "columns_normal", "columns_seismic", "PHI", "MTI", "beta3",
    "Lm1", "Mm1", "Lm2", "Mm2", "Lm3", "Mm3", "Lm4", "Mm4", "M6", "M7", "M8", "Sa1", "check_disp_normal",
    "check_disp_seismic", "check_push_normal", "check_push_seismic", "check_pull_normal", "check_pull_seismic",
    "pages", "unsolvable",
};
// Only for the method whose body stress page the cycle shows.
const std::vector<std::string> kSteelBodyPage = {
    "D2", "sk1", "sk2", "sk3", "sk4", "Ae1", "Ze1", "DCA1", "DCA2", "DCA3", "DCA4", "S1", "S2", "check_DCA1",
    "check_DCA2", "check_DCA3", "check_DCA4", "check_S1", "check_S2",
};
// Shares Ae1, Ze1, DCA1 to DCA3 and S1 with the steel page; D2, sk1 to sk4, DCA4 and S2 must not
// appear for a PHC pile.
const std::vector<std::string> kPhcBodyPage = {
    "Ae1", "Ze1", "M10", "DCA1", "DCA2", "DCA3", "S1", "check_DCA1", "check_DCA2", "check_DCA3", "check_S1",
};

std::set<std::string> KeysOf(const nlohmann::json& object) {
    std::set<std::string> keys;
    for (const auto& item : object.items()) keys.insert(item.key());
    return keys;
}

// The key lists bind in both directions: a key gone and a key added fail alike, so a new value has
// to be entered in the lists above.
TEST(CheckCommandTest, TheValuesFileHasTheDocumentedKeysOfItsMethod) {
    struct Case {
        const char* name;
        std::function<Json()> design;
        BodyPage body;
    };
    // The designs built in this file have KUI 2 to 5. The cast-in-place method comes twice, since
    // the file must have the same keys when nothing could be solved.
    const Case cases[] = {
        {"driven steel pipe example", [] { return ExampleDesign("driven-steel-pipe.json"); }, BodyPage::Steel},
        {"largest example", [] { return ExampleDesign("largest.json"); }, BodyPage::Steel},
        {"driven PHC pile", PhcDesign, BodyPage::Phc},
        {"cast-in-place pile", CastInPlaceDesign, BodyPage::None},
        {"cast-in-place pile without a solution", UnsolvableDesign, BodyPage::None},
        {"mid-bore steel pipe pile", MidBoreSteelDesign, BodyPage::Steel},
        {"mid-bore PHC pile", MidBorePhcDesign, BodyPage::Phc},
    };
    QTemporaryDir dir;
    const QString design = dir.filePath("design.json"), values = dir.filePath("values.json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(design, c.design().dump());
        const ProcessRun run = Pilestab({"check", design, "--values", values});
        // Whether the checks pass is of no concern here; 1 and 2 would mean that the output or the
        // input failed.
        EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 3) << run.err;
        const auto v = nlohmann::json::parse(ReadAll(values), nullptr, false);
        ASSERT_TRUE(v.is_object());

        std::set<std::string> expected(kEveryDesign.begin(), kEveryDesign.end());
        if (c.body == BodyPage::Steel) expected.insert(kSteelBodyPage.begin(), kSteelBodyPage.end());
        if (c.body == BodyPage::Phc) expected.insert(kPhcBodyPage.begin(), kPhcBodyPage.end());
        const std::set<std::string> keys = KeysOf(v);
        // Two differences instead of one comparison of the sets, so a failure prints just the keys
        // that are wrong, and on which side.
        std::vector<std::string> missing, unexpected;
        std::set_difference(expected.begin(), expected.end(), keys.begin(), keys.end(), std::back_inserter(missing));
        std::set_difference(keys.begin(), keys.end(), expected.begin(), expected.end(),
                            std::back_inserter(unexpected));
        EXPECT_EQ(missing, std::vector<std::string>{});
        EXPECT_EQ(unexpected, std::vector<std::string>{});

        // The members of the new keys.
        const std::set<std::string> footing{"DX", "DY", "DM"}, column{"PNI", "PHI", "MTI"}, page{"window", "page"};
        EXPECT_EQ(KeysOf(v["footing_normal"]), footing);
        EXPECT_EQ(KeysOf(v["footing_seismic"]), footing);
        for (const char* loadCase : {"normal", "seismic"}) {
            const std::string list = std::string("columns_") + loadCase;
            ASSERT_TRUE(v[list].is_array()) << list;
            // Every column, even of a case that cannot be solved, where all is 0.
            EXPECT_EQ(v[list].size(), v["XN"].get<size_t>()) << list;
            const bool solved = std::find(v["unsolvable"].begin(), v["unsolvable"].end(), loadCase) ==
                                v["unsolvable"].end();
            for (const auto& each : v[list]) {
                EXPECT_EQ(KeysOf(each), column) << list;
                if (solved) continue;
                // PNI, PHI and MTI; JSON numbers compare by value, so 0 and 0.0 are both taken.
                for (const auto& member : each) EXPECT_EQ(member, 0) << list;
            }
            if (solved) continue;
            for (const auto& member : v[std::string("footing_") + loadCase]) EXPECT_EQ(member, 0) << loadCase;
        }
        for (const char* list : {"m1", "WA1"}) EXPECT_EQ(v[list].size(), v["Ti"].get<size_t>()) << list;
        // An empty list would let the loop below pass without looking at anything.
        ASSERT_FALSE(v["pages"].empty());
        for (const auto& each : v["pages"]) EXPECT_EQ(KeysOf(each), page);
    }
}

// The two commands write the values of the same cycle, byte for byte.
TEST(CheckCommandTest, CheckWritesTheValuesFileOfTheSheet) {
    struct Case {
        const char* name;
        std::function<Json()> design;
    };
    const Case cases[] = {
        {"driven steel pipe example", [] { return ExampleDesign("driven-steel-pipe.json"); }},
        {"largest example", [] { return ExampleDesign("largest.json"); }},
        {"driven PHC pile", PhcDesign},
        {"no case can be solved", UnsolvableDesign},
    };
    QTemporaryDir dir;
    const QString design = dir.filePath("design.json");
    const QString fromCheck = dir.filePath("check.json"), fromSheet = dir.filePath("sheet.json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(design, c.design().dump());
        const ProcessRun check = Pilestab({"check", design, "--values", fromCheck});
        // The exit statuses differ for the unsolvable design: check reports 3, while sheet must
        // still write its files and end with 0.
        EXPECT_TRUE(check.exitCode == 0 || check.exitCode == 3) << check.err;
        const ProcessRun sheet = Pilestab({"sheet", design, "-o", dir.filePath("sheet.pdf"), "--values", fromSheet});
        ASSERT_EQ(sheet.exitCode, 0) << sheet.err;
        const std::string bytes = ReadAll(fromCheck);
        EXPECT_FALSE(bytes.empty());
        // Not EXPECT_EQ, which would print both files in full on a difference. Two empty texts
        // would be equal too, hence the line above.
        EXPECT_TRUE(bytes == ReadAll(fromSheet));
    }
}

// Bad input ends with 2 and a bad output path with 1; either way the user gets one line on stderr
// and no table.
TEST(CheckCommandTest, RefusedInputAndOutputErrorsWriteNothing) {
    QTemporaryDir dir;
    const QString design = dir.filePath("design.json"), values = dir.filePath("values.json");
    struct Case {
        const char* name;
        std::string designText;
        QStringList args;
        int exitCode;
        std::string message;  // how the one line on stderr begins
    };
    const std::string example = ReadAll(Example("driven-steel-pipe.json"));
    const std::string d = design.toStdString();
    // A message starts with the path at fault, the design's for input and the values file's for
    // output, then the key if one is to blame. /proc exists as a folder but takes no new file even
    // from root, whom a missing write permission would not stop.
    const Case cases[] = {
        {"not JSON", "杭長 12 m", {"check", design, "--values", values}, 2, d + ": JSON として読めません"},
        {"missing key", Changed(Json::parse(example), [](Json& j) { j.erase("N1"); }).dump(),
         {"check", design, "--values", values}, 2, d + ": N1: キーがありません。"},
        {"value out of its list", Changed(Json::parse(example), [](Json& j) { j["Kei"] = 610; }).dump(),
         {"check", design, "--values", values}, 2, d + ": Kei: この工法の杭径"},
        {"no such design file", example, {"check", dir.filePath("none.json"), "--values", values}, 2,
         dir.filePath("none.json").toStdString() + ": 読めません"},
        {"values into a missing folder", example, {"check", design, "--values", dir.filePath("no/values.json")}, 1,
         dir.filePath("no/values.json").toStdString() + ": 出力先のフォルダ "},
        {"values into a folder that takes no files", example,
         {"check", design, "--values", "/proc/pilestab-values.json"}, 1, "/proc/pilestab-values.json: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(design, c.designText);
        const ProcessRun run = Pilestab(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        // Even when the calculation could be done, a values file that cannot be written keeps the
        // table back.
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        // Hidden entries are listed as well, so a temporary file left behind would be found. The
        // folder is shared by the cases, so nothing of an earlier one may remain either.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"design.json"});
    }
}

TEST(CheckCommandTest, WrongArgumentsShowTheUsage) {
    const QString design = Example("driven-steel-pipe.json");
    // In order: no design, --values without its path, the -o that belongs to sheet, and two
    // designs.
    const QStringList wrong[] = {
        {"check"},
        {"check", design, "--values"},
        {"check", design, "-o", "x.pdf"},
        {"check", design, design},
    };
    for (const QStringList& args : wrong) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const ProcessRun run = Pilestab(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("Usage"), std::string::npos);
        EXPECT_FALSE(QFile::exists("x.pdf"));
    }
}

// The calculation needs no display: where the windows cannot start, check
// runs all the same.
TEST(CheckCommandTest, NeedsNoDisplay) {
    QProcessEnvironment noDisplay = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) noDisplay.remove(name);
    // Without a display the windows do not come up: the environment is what it claims.
    noDisplay.insert("PILESTAB_EXIT_AFTER_FIRST_PAINT", "1");
    // The counter-proof: started without arguments in this environment, the program must fail, or
    // the check run below would say nothing about running without a display.
    EXPECT_NE(Pilestab({}, noDisplay).exitCode, 0);

    QTemporaryDir dir;
    const QString values = dir.filePath("values.json");
    const ProcessRun run = Pilestab({"check", Example("driven-steel-pipe.json"), "--values", values}, noDisplay);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find(kEveryCheckPasses), std::string::npos) << run.out;
    EXPECT_TRUE(nlohmann::json::parse(ReadAll(values), nullptr, false).is_object());
}

}  // namespace
}  // namespace pilestab
