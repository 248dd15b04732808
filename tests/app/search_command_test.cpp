// `pilestab search` as a script or a batch scheduler sees it: the program
// itself is run on search files, and its files, exit status and stderr read.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "pilestab_process.h"

namespace pilestab {
namespace {

using Json = nlohmann::json;

// Counts newline characters, so a message ended by its newline counts as 1 and text whose last
// line has no newline counts one less than its lines. The tests use it to hold stderr to exactly
// one complete line.
int Lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

// Hidden files are listed too, so a leftover temporary with a dot name would show up in the
// comparisons. Subfolders are not listed, which lets a test keep a folder beside its files. The
// list comes sorted by name, the order in which the expected lists are written.
QStringList Files(const QTemporaryDir& dir) { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

const QString kExample = QStringLiteral(PILESTAB_EXAMPLES "/search-driven-steel-pipe.json");
// A std::string because it is spliced into JSON text, while kExample goes into Qt argument lists.
const std::string kBaseFile = PILESTAB_EXAMPLES "/driven-steel-pipe.json";

// The results as a table: the header's names and the rows' cells.
struct Csv {
    // Maps a header name to its position in a row. Looking cells up by name keeps the tests
    // independent of the column order, and a name missing from the header throws from at() instead
    // of reading a wrong cell.
    std::map<std::string, size_t> column;
    std::vector<std::vector<std::string>> rows;

    const std::string& at(size_t row, const std::string& name) const { return rows.at(row).at(column.at(name)); }
    // A cell that does not begin with a number, such as an empty one or "n/a", reads as 0. Callers
    // must look at the verdict word first where that matters.
    double number(size_t row, const std::string& name) const { return std::strtod(at(row, name).c_str(), nullptr); }
};

// Cuts at every comma and knows no quoting, so it suits only cells without commas. An empty line
// gives no cells.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, ',')) cells.push_back(cell);
    // getline reports no cell after a final comma. For "a,b," the loop yields "a" and "b", and
    // this adds the empty third cell, without which a row ending in an empty value would come out
    // shorter than the header.
    if (!line.empty() && line.back() == ',') cells.push_back("");
    return cells;
}

// The first line becomes the name lookup and each further line a row. The width check is an EXPECT
// because ASSERT cannot be used in a function that returns a value; a short row is therefore kept,
// and a later at() on its missing cell throws.
Csv ReadCsv(const std::string& text) {
    Csv csv;
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);
    const std::vector<std::string> header = Split(line);
    for (size_t i = 0; i < header.size(); ++i) csv.column[header[i]] = i;
    while (std::getline(in, line)) {
        csv.rows.push_back(Split(line));
        EXPECT_EQ(csv.rows.back().size(), header.size()) << line;
    }
    return csv;
}

const char* const kChecks[] = {"disp_normal", "disp_seismic", "push_normal", "push_seismic", "pull_normal",
                               "pull_seismic", "DCA1", "DCA2", "DCA3", "DCA4", "S1", "S2"};

// The results JSON without the one value that differs from run to run.
Json WithoutTime(const std::string& text) {
    // Parsing before comparing also makes the order of keys and the spacing irrelevant. The
    // byte-for-byte comparisons are left to the CSV files, which are compared as text.
    Json j = Json::parse(text);
    j["summary"].erase("seconds");
    return j;
}

// A search around the shipped example: its sound ranges, and the change of one case.
Json SoundSearch() {
    // The raw string is broken once to insert the full path of the base design, so the search file
    // works from any temporary folder. The bad cases rely on its shape: piles[0] has two
    // diameters, piles[1] is the PHC entry with a Kui, and columns uses count with spacing rather
    // than layouts.
    return Json::parse(R"({
      "format": "pilestab-search/1", "base": ")" + kBaseFile + R"(",
      "piles": [{"KUI": 1, "Kei": [500.0, 600.0]}, {"KUI": 2, "Kui": 1, "Kei": [500]}],
      "SKK": [0, 1], "t5": "all", "H1": {"from": 6, "to": 10, "step": 2},
      "columns": {"count": [2, 3], "spacing": [1.5, 2.0]}, "Hon": [2, 3], "batter": [0, 5]})");
}

// One row of the refusal table: a label for the trace, the whole text of the search file and the
// start of the expected message. Only the start is compared, so a message may go on after it.
struct BadSearch {
    const char* name;
    std::string text;
    const char* message;  // what follows "search.json: " in the one line
};

// Each call starts from a fresh sound search, so a case holds just its own change and the refusal
// can be put down to it. The parameter is a plain function pointer: the lambdas passed in must not
// capture.
std::string Changed(void (*change)(Json&)) {
    Json s = SoundSearch();
    change(s);
    return s.dump();
}

// Messages count list entries from 1 while the code counts from 0: setting s["piles"][0]["Kei"][1]
// to 610 is reported as piles[1].Kei[2]. Lists of one value are written with Json::array because a
// brace pair around one value may be taken as the value itself. Braces holding only pairs that
// start with a string, such as {{"KUI", 1}}, make an object, which the case of piles not being a
// list uses.
std::vector<BadSearch> BadSearches() {
    // The object is left open; each case appends its keys and the closing brace. The repeated keys
    // have to be written as text, since a Json object holds a key only once and would lose the
    // duplicate before the program saw it.
    const std::string base = "{\"base\": \"" + kBaseFile + "\"";
    return {
        {"not JSON", "探索 {", "JSON として読めません"},
        {"not an object", "[1, 2]", "(全体): 探索ファイルは JSON のオブジェクト"},
        {"a key twice", base + ", \"Hon\": [1], \"Hon\": [2]}", "Hon: キーが 2 回書かれています。"},
        {"a key twice in a method", base + ", \"piles\": [{\"KUI\": 1, \"Kei\": [600], \"Kei\": [700]}]}",
         "piles[1].Kei: キーが 2 回書かれています。"},
        {"a key twice in the base", R"({"base": {"H1": 5, "H1": 6}})", "base.H1: キーが 2 回書かれています。"},
        {"unknown key", Changed([](Json& s) { s["Hons"] = Json::array({1}); }), "Hons: 探索ファイルのキーではありません。"},
        {"other format", Changed([](Json& s) { s["format"] = "pilestab-search/2"; }), "format: \"pilestab-search/1\""},
        {"no base", Changed([](Json& s) { s.erase("base"); }), "base: キーがありません。"},
        {"base of a number", Changed([](Json& s) { s["base"] = 3; }), "base: 設計データのオブジェクト"},
        {"inline base refused", Changed([](Json& s) {
             // Puts the whole design inside the search file, with its second layer's SI out of
             // range. The expected path then starts with "base." and names the layer as layers[2],
             // instead of naming a separate design file.
             Json d = Json::parse(ReadAll(QString::fromStdString(kBaseFile)));
             d["layers"][1]["SI"] = 7;
             s["base"] = d;
         }),
         "base.layers[2].SI: 1～4 の整数"},
        {"piles not a list", Changed([](Json& s) { s["piles"] = {{"KUI", 1}}; }), "piles: 配列 [...] が必要です。"},
        {"no method", Changed([](Json& s) { s["piles"] = Json::array(); }), "piles: 1 つ以上の値が必要です。"},
        {"method 6", Changed([](Json& s) { s["piles"][0]["KUI"] = 6; }), "piles[1].KUI: 1～5 の整数（工法）"},
        {"method without diameters", Changed([](Json& s) { s["piles"][0].erase("Kei"); }), "piles[1].Kei: キーがありません。"},
        {"diameter not offered", Changed([](Json& s) { s["piles"][0]["Kei"][1] = 610; }), "piles[1].Kei[2]: この工法の杭径 mm"},
        {"PHC diameter without a section", Changed([](Json& s) { s["piles"][1]["Kei"] = Json::array({1300}); }),
         "piles[2].Kei[1]: この工法の杭径 mm"},
        {"a diameter twice", Changed([](Json& s) { s["piles"][0]["Kei"] = {600, 600.0}; }),
         "piles[1].Kei[2]: 同じ値がすでにあります"},
        {"the same pile twice", Changed([](Json& s) { s["piles"].push_back({{"KUI", 1}, {"Kei", {700.0, 600.0}}}); }),
         "piles[3].Kei[2]: 同じ杭がすでにあります（piles[1]）。"},
        {"PHC type missing", Changed([](Json& s) { s["piles"][1].erase("Kui"); }),
         "piles[2].Kui: キーがありません（基本の設計にも値がありません）。"},
        {"PHC type 4", Changed([](Json& s) { s["piles"][1]["Kui"] = 4; }), "piles[2].Kui: 1～3 の整数"},
        {"PHC type for a steel pipe", Changed([](Json& s) { s["piles"][0]["Kui"] = 1; }),
         "piles[1].Kui: この工法（KUI 1）では使わない値です。"},
        {"mid-bore tip missing", Changed([](Json& s) { s["piles"][0]["KUI"] = 4; }), "piles[1].Sen: キーがありません"},
        {"embedment past 3.0", Changed([](Json& s) { s["piles"][0]["H3"] = 3.5; }), "piles[1].H3: 0.1～3.0"},
        {"grade 2", Changed([](Json& s) { s["SKK"] = {0, 2}; }), "SKK[2]: 0～1 の整数"},
        {"grade of a word", Changed([](Json& s) { s["SKK"] = "both"; }), "SKK: \"all\" か配列 [...] が必要です。"},
        {"thickness of no pipe", Changed([](Json& s) { s["t5"] = {9.0, 9.5}; }), "t5[2]: 鋼管の厚さ mm"},
        {"length from 0", Changed([](Json& s) { s["H1"]["from"] = 0; }), "H1.from: 1～50 の整数（杭長 m）"},
        {"length to 51", Changed([](Json& s) { s["H1"]["to"] = 51; }), "H1.to: 1～50 の整数（杭長 m）"},
        {"length down", Changed([](Json& s) { s["H1"] = {{"from", 9}, {"to", 6}}; }), "H1.to: H1.from（9）以上の値"},
        {"length step 0", Changed([](Json& s) { s["H1"]["step"] = 0; }), "H1.step: 1 以上の整数"},
        {"length not whole", Changed([](Json& s) { s["H1"]["from"] = 6.5; }), "H1.from: 整数が必要です（値: 6.5）"},
        {"length as a list", Changed([](Json& s) { s["H1"] = {6, 8}; }), "H1: オブジェクト {...} が必要です。"},
        {"length by", Changed([](Json& s) { s["H1"]["by"] = 2; }), "H1.by: H1のキーではありません。"},
        {"both kinds of columns", Changed([](Json& s) { s["columns"]["layouts"] = Json::parse("[[1.0, -1.0]]"); }),
         "columns: count と spacing か、layouts のどちらか一方を書きます。"},
        {"21 columns", Changed([](Json& s) { s["columns"]["count"] = {2, 21}; }), "columns.count[2]: 1～20 の整数"},
        {"no spacing", Changed([](Json& s) { s["columns"].erase("spacing"); }), "columns.spacing: キーがありません。"},
        {"spacing 0", Changed([](Json& s) { s["columns"]["spacing"] = Json::array({0}); }), "columns.spacing[1]: 0.001～199.998"},
        {"spacing off the millimetres", Changed([](Json& s) { s["columns"]["spacing"] = {1.5, 2.0005}; }),
         "columns.spacing[2]: 0.001～199.998"},
        {"layout beyond 99.999", Changed([](Json& s) { s["columns"] = Json::parse(R"({"layouts": [[1.0, -1.0], [100.0]]})"); }),
         "columns.layouts[2][1]: -99.999～99.999"},
        {"empty layout", Changed([](Json& s) { s["columns"] = Json::parse(R"({"layouts": [[]]})"); }),
         "columns.layouts[1]: 1 つ以上の値が必要です。"},
        {"piles per column 10", Changed([](Json& s) { s["Hon"] = {2, 10}; }), "Hon[2]: 1～9 の整数（杭の本数）"},
        {"piles per column as text", Changed([](Json& s) { s["Hon"] = Json::array({"2"}); }), "Hon[1]: 数値が必要です。"},
        {"batter 10", Changed([](Json& s) { s["batter"] = Json::array({10}); }), "batter[1]: 0～9 の整数"},
        {"batter of a sign", Changed([](Json& s) { s["batter"] = Json::array({-5}); }), "batter[1]: 0～9 の整数"},
    };
}

// Runs the whole table against one folder, asking for both output files every time so that either
// of them being created would be noticed.
TEST(SearchCommandTest, RefusesEveryBadSearchFileWithOneLineAndWritesNothing) {
    QTemporaryDir dir;
    const QString search = dir.filePath("search.json");
    for (const BadSearch& bad : BadSearches()) {
        SCOPED_TRACE(bad.name);
        // Overwrites the file of the case before, so the folder holds the same single name
        // throughout.
        WriteAll(search, bad.text);
        const ProcessRun run =
            Pilestab({"search", search, "-o", dir.filePath("r.csv"), "--json", dir.filePath("r.json")});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        // rfind with position 0 can match only at the very start, which makes this a test for a
        // prefix: the path as given on the command line, then the message. Together with the line
        // count it leaves no room for other output before or after.
        EXPECT_EQ(run.err.rfind(search.toStdString() + ": " + bad.message, 0), 0u) << run.err;
        EXPECT_EQ(Lines(run.err), 1) << run.err;
        EXPECT_EQ(Files(dir), QStringList{"search.json"});
    }
    // The sound search of the table is accepted.
    WriteAll(search, SoundSearch().dump());
    // The control for the table: were the unchanged search refused as well, the cases made by
    // Changed could be failing for a reason they share instead of for their own change.
    const ProcessRun run = Pilestab({"search", search, "-o", dir.filePath("r.csv")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

// Covers a base given as a file name. The bare name "base.json" is found in the folder of the
// search file, since the test sets no working directory, and the error must start with the path of
// the design file, not that of the search file.
TEST(SearchCommandTest, ABaseDesignFileIsReadBesideTheSearchAndNamedWhenRefused) {
    QTemporaryDir dir;
    Json design = Json::parse(ReadAll(QString::fromStdString(kBaseFile)));
    // One past the upper end of the range 1 to 50 that the message quotes.
    design["N1"] = 51;
    WriteAll(dir.filePath("base.json"), design.dump());
    WriteAll(dir.filePath("search.json"), R"({"base": "base.json", "Hon": [1, 2]})");
    const ProcessRun refused = Pilestab({"search", dir.filePath("search.json"), "-o", dir.filePath("r.csv")});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.err.rfind(dir.filePath("base.json").toStdString() + ": N1: 1～50 の整数", 0), 0u) << refused.err;

    WriteAll(dir.filePath("search.json"), R"({"base": "none.json"})");
    const ProcessRun missing = Pilestab({"search", dir.filePath("search.json"), "-o", dir.filePath("r.csv")});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.err.rfind(dir.filePath("none.json").toStdString() + ": 読めません", 0), 0u) << missing.err;
    // Only the two inputs remain, so neither refusal left a result or a temporary behind.
    EXPECT_EQ(Files(dir), (QStringList{"base.json", "search.json"}));
}

// Goes through missing, repeated, unknown, out-of-range and conflicting arguments. Shard numbers
// are tried just outside 1 to 3, and row 6 is asked of a list cut to 5 rows.
TEST(SearchCommandTest, BadArgumentsShowTheUsage) {
    QTemporaryDir dir;
    const QString out = dir.filePath("r.csv");
    const QStringList wrong[] = {
        {"search"},
        {"search", kExample},
        {"search", kExample, "-o"},
        {"search", kExample, kExample, "-o", out},
        {"search", kExample, "-o", out, "--fast"},
        {"search", kExample, "-o", out, "--top", "0"},
        {"search", kExample, "-o", out, "--top", "ten"},
        {"search", kExample, "-o", out, "--threads", "0"},
        {"search", kExample, "-o", out, "--threads", "2000"},
        {"search", kExample, "-o", out, "--shard", "0/3"},
        {"search", kExample, "-o", out, "--shard", "4/3"},
        {"search", kExample, "-o", out, "--shard", "3"},
        {"search", kExample, "--design-of", "0", "-o", out},
        {"search", kExample, "--design-of", "2"},
        {"search", kExample, "--design-of", "2", "-o", out, "--json", dir.filePath("r.json")},
        {"search", kExample, "--design-of", "2", "-o", out, "--shard", "1/2"},
        {"search", kExample, "--design-of", "6", "--top", "5", "-o", out},
        {"search", "--merge", "-o", out},
        {"search", "--merge", "a.json", "--top", "3", "-o", out},
        {"search", kExample, "--merge", "a.json", "-o", out},
    };
    for (const QStringList& args : wrong) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const ProcessRun run = Pilestab(args);
        EXPECT_EQ(run.exitCode, 2);
        // Exit status 2 is also what a refused search file gives, so the word in stderr is what
        // tells a usage error from it.
        EXPECT_NE(run.err.find("Usage"), std::string::npos) << run.err;
        // The example is read from its own folder, so this one has to stay completely empty.
        EXPECT_TRUE(Files(dir).isEmpty());
    }
    // Asking for the help puts the text on stdout, whereas the mistakes above put theirs on
    // stderr.
    const ProcessRun help = Pilestab({"--help"});
    for (const char* part : {"pilestab search SEARCH.json -o RESULTS.csv", "--design-of ROW", "--merge A.json"})
        EXPECT_NE(help.out.find(part), std::string::npos) << part;
}

// Status 1 stands for an output that cannot be written, as opposed to 2 for arguments or input
// that are refused.
TEST(SearchCommandTest, AnOutputThatCannotBeWrittenExitsOneAndWritesNothing) {
    QTemporaryDir dir, pipes;
    // A pipe (or a device) is not replaced by a file of the same name.
    const QString pipe = pipes.filePath("pipe");
    // Nothing reads from this pipe, so an ordinary open for writing would block; RunProgram would
    // give up after 60 seconds and record a failure.
    ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    // The merge case names a part.json that does not exist, and the bad output must still decide
    // the status. In the case with two outputs the path of r.csv is good and only that of the JSON
    // is not: r.csv must not appear either, so a run yields both files or none.
    const QStringList cases[] = {
        {"search", kExample, "-o", pipe},
        {"search", kExample, "--design-of", "1", "-o", pipe},
        {"search", "--merge", dir.filePath("part.json"), "-o", pipe},
        {"search", kExample, "-o", dir.filePath("none/r.csv")},
        {"search", kExample, "-o", dir.filePath("r.csv"), "--json", dir.filePath("none/r.json")},
        {"search", kExample, "--design-of", "1", "-o", dir.filePath("none/d.json")},
    };
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const ProcessRun run = Pilestab(args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(Lines(run.err), 1) << run.err;
        EXPECT_TRUE(Files(dir).isEmpty());
        struct stat st {};
        // The name must still belong to a pipe afterwards. A program that wrote a temporary file
        // and renamed it over the target would have turned it into a regular file.
        EXPECT_TRUE(::stat(pipe.toLocal8Bit().constData(), &st) == 0 && S_ISFIFO(st.st_mode));
    }
}

// The shipped example, with every row: the passing ones lightest first, then
// the failing ones in candidate order, each naming its first failing check.
TEST(SearchCommandTest, TheExampleHasPassingFailingAndInvalidCandidatesInOrder) {
    QTemporaryDir dir;
    const ProcessRun run =
        Pilestab({"search", kExample, "--all", "-o", dir.filePath("all.csv"), "--json", dir.filePath("all.json")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Lines(run.err), 1) << run.err;
    // The three counts have to add up: 4752 valid and 432 invalid make 5184 candidates. Invalid
    // ones are counted but get no row, which is why the row count below is compared with "valid".
    EXPECT_NE(run.err.find("候補 5184、有効 4752（無効 432）"), std::string::npos) << run.err;

    const Json results = Json::parse(ReadAll(dir.filePath("all.json")));
    const Json& summary = results["summary"];
    EXPECT_EQ(summary["candidates"], 5184);
    EXPECT_EQ(summary["invalid"], 432);
    EXPECT_EQ(summary["valid"].get<int>(), summary["passing"].get<int>() + summary["failing"].get<int>());
    EXPECT_GT(summary["passing"].get<int>(), 0);
    EXPECT_GT(summary["failing"].get<int>(), 0);
    EXPECT_GE(summary["seconds"].get<double>(), 0);

    const Csv csv = ReadCsv(ReadAll(dir.filePath("all.csv")));
    // Used below as the index of the first failing row: rows 0 to passing - 1 pass and the rest
    // fail.
    const size_t passing = summary["passing"].get<size_t>();
    // An ASSERT, because the loop indexes the JSON rows by the CSV row number and must not start
    // with lists of different length.
    ASSERT_EQ(csv.rows.size(), summary["valid"].get<size_t>());
    ASSERT_EQ(results["rows"].size(), csv.rows.size());
    EXPECT_EQ(summary["best"], results["rows"][0]);
    EXPECT_EQ(std::to_string(summary["best"]["candidate"].get<int>()), csv.at(0, "candidate"));
    for (size_t i = 0; i < csv.rows.size(); ++i) {
        SCOPED_TRACE(csv.at(i, "candidate"));
        EXPECT_EQ(csv.at(i, "verdict"), i < passing ? "pass" : "fail");
        EXPECT_EQ(std::to_string(results["rows"][i]["candidate"].get<int>()), csv.at(i, "candidate"));
        // Material as the documented formula gives it.
        const double length = csv.number(i, "piles") * csv.number(i, "H1");
        // Kei is in millimetres and the volume in cubic metres. With 12 piles of 10 m and 600 mm,
        // the length is 120 m and the volume 120 x 3.1416 x 0.6 x 0.6 / 4, about 33.93. The length
        // is a product of whole numbers and compared exactly; the volume gets a small tolerance
        // because the order of multiplication may change its last digits.
        const double d = csv.number(i, "Kei") / 1000;
        EXPECT_EQ(csv.number(i, "pile_length"), length);
        EXPECT_NEAR(csv.number(i, "pile_volume"), length * M_PI * d * d / 4, 1e-12);
        // Gathers the different words in the row's check columns, so a passing row needs just one
        // look for "No". Cells reading "n/a" do not stop a row from passing.
        std::set<std::string> verdicts;
        for (const char* k : kChecks) verdicts.insert(csv.at(i, k));
        if (i < passing) {
            EXPECT_EQ(verdicts.count("No"), 0u);
            EXPECT_EQ(csv.at(i, "first_failing"), "");
            EXPECT_LE(csv.number(i, "max_ratio"), 1);
        } else {
            // Must come before the next line, which uses the cell as a column name. A reason
            // starting with "unsolvable" is not the name of a check, and the lookup would throw.
            ASSERT_EQ(csv.at(i, "first_failing").rfind("unsolvable", 0), std::string::npos);
            EXPECT_EQ(csv.at(i, csv.at(i, "first_failing")), "No");
            // The first in the sheet's order.
            for (const char* k : kChecks) {
                // Compares text, not pointers, because one side is a std::string. The loop stops
                // at the named check, so only those before it in kChecks are required not to be
                // "No"; later ones may fail too.
                if (k == csv.at(i, "first_failing")) break;
                EXPECT_NE(csv.at(i, k), "No") << k;
            }
        }
        // The first row has no predecessor, and the first failing row follows a passing one. The
        // two groups are sorted by different keys, so no order holds across that border.
        if (i == 0 || i == passing) continue;
        const double v0 = csv.number(i - 1, "pile_volume"), v1 = csv.number(i, "pile_volume");
        if (i < passing) {
            EXPECT_LE(v0, v1);
            // max_ratio is compared only when volume and length both agree. Two rows of 33.93 m3
            // and 120 m with ratios 0.80 and 0.95 must come in that order, while rows of different
            // volume may have their ratios either way round.
            const bool tie = v0 == v1 && csv.number(i - 1, "pile_length") == csv.number(i, "pile_length");
            EXPECT_TRUE(!tie || csv.number(i - 1, "max_ratio") <= csv.number(i, "max_ratio"));
        } else {
            // Strictly less, since a candidate number may not occur twice.
            EXPECT_LT(csv.number(i - 1, "candidate"), csv.number(i, "candidate"));
        }
    }

    // Without --all the passing rows only; --top keeps the first of them.
    const std::string all = ReadAll(dir.filePath("all.csv"));
    // The newline that getline removes is put back, so that joined lines can be compared with a
    // whole file byte for byte.
    std::vector<std::string> lines;
    std::istringstream in(all);
    for (std::string line; std::getline(in, line);) lines.push_back(line + "\n");
    auto first = [&](size_t rows) {
        std::string out;
        for (size_t i = 0; i <= rows; ++i) out += lines[i];
        return out;
    };
    ASSERT_EQ(Pilestab({"search", kExample, "-o", dir.filePath("pass.csv")}).exitCode, 0);
    EXPECT_EQ(ReadAll(dir.filePath("pass.csv")), first(passing));
    ASSERT_EQ(Pilestab({"search", kExample, "--top", "7", "-o", dir.filePath("top.csv"), "--json",
                        dir.filePath("top.json")})
                  .exitCode,
              0);
    EXPECT_EQ(ReadAll(dir.filePath("top.csv")), first(7));
    const Json top = Json::parse(ReadAll(dir.filePath("top.json")));
    EXPECT_EQ(top["rows"].size(), 7u);
    // --top shortens the list of rows but not the count: the summary still reports every passing
    // candidate.
    EXPECT_EQ(top["summary"]["passing"], summary["passing"]);
}

// Results must not depend on how the work is divided or which thread finishes first, so every row
// is asked for and the CSV files are compared byte for byte.
TEST(SearchCommandTest, OneAndFifteenThreadsWriteTheSameFiles) {
    QTemporaryDir dir;
    for (const char* threads : {"1", "15"}) {
        const ProcessRun run = Pilestab({"search", kExample, "--all", "--threads", threads, "-o",
                                         dir.filePath(QString("t%1.csv").arg(threads)), "--json",
                                         dir.filePath(QString("t%1.json").arg(threads))});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.err.find(std::string(threads) + " スレッド"), std::string::npos) << run.err;
    }
    const std::string one = ReadAll(dir.filePath("t1.csv"));
    // ReadAll returns an empty string for a file it cannot open, and two empty strings would
    // compare equal. The lower bound shows that there really was something to compare.
    EXPECT_GT(Lines(one), 4000);
    EXPECT_EQ(one, ReadAll(dir.filePath("t15.csv")));
    EXPECT_EQ(WithoutTime(ReadAll(dir.filePath("t1.json"))), WithoutTime(ReadAll(dir.filePath("t15.json"))));
}

// Splits one search into three runs and joins their JSON parts, once with every row and once cut
// to 25. The reference is the output of a single run with the same options.
TEST(SearchCommandTest, ThreeShardsMergeIntoTheFilesOfOneRun) {
    QTemporaryDir dir;
    const QStringList options[] = {{"--all"}, {"--top", "25"}};
    for (const QStringList& extra : options) {
        SCOPED_TRACE(extra.join(' ').toStdString());
        ASSERT_EQ(Pilestab(QStringList{"search", kExample, "-o", dir.filePath("one.csv"), "--json",
                                       dir.filePath("one.json")} +
                           extra)
                      .exitCode,
                  0);
        QStringList merge{"search", "--merge"};
        // Given in any order.
        for (int k : {2, 3, 1}) {
            const QString part = dir.filePath(QString("part%1.json").arg(k));
            const ProcessRun run =
                Pilestab(QStringList{"search", kExample, "--shard", QString("%1/3").arg(k), "--json", part} + extra);
            ASSERT_EQ(run.exitCode, 0) << run.err;
            EXPECT_NE(run.err.find(QString("(%1/3)").arg(k).toStdString()), std::string::npos);
            const Json p = Json::parse(ReadAll(part));
            EXPECT_EQ(p["shard"], Json::array({k, 3}));
            // Shards divide the candidate numbers, counted from 1 with both ends included. 5184 /
            // 3 = 1728 gives 1 to 1728, 1729 to 3456 and 3457 to 5184, so the parts touch without
            // overlapping.
            EXPECT_EQ(p["range"], Json::array({(k - 1) * 1728 + 1, k * 1728}));
            merge << part;
        }
        // The merge is not given --all or --top: the usage test has --top refused beside --merge.
        // The limit of 25 must therefore come out of the parts themselves.
        const ProcessRun run = Pilestab(merge + QStringList{"-o", dir.filePath("merged.csv"), "--json",
                                                            dir.filePath("merged.json")});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(Lines(run.err), 1);
        EXPECT_EQ(ReadAll(dir.filePath("merged.csv")), ReadAll(dir.filePath("one.csv")));
        EXPECT_EQ(WithoutTime(ReadAll(dir.filePath("merged.json"))), WithoutTime(ReadAll(dir.filePath("one.json"))));
    }

    // Parts that do not make one search are refused.
    QTemporaryDir other;
    WriteAll(other.filePath("search.json"), SoundSearch().dump());
    // The parts still in the first folder come from the last pass, with --top 25. This foreign
    // part uses the same limit and shard count, so what sets it apart is the search behind it.
    ASSERT_EQ(Pilestab({"search", other.filePath("search.json"), "--top", "25", "--shard", "3/3", "--json",
                        other.filePath("part3.json")})
                  .exitCode,
              0);
    // In turn: a part of another search, a set without its third shard, and a file that is not a
    // part at all.
    const QStringList refused[] = {
        {"search", "--merge", dir.filePath("part1.json"), dir.filePath("part2.json"), other.filePath("part3.json"),
         "-o", dir.filePath("bad.csv")},
        {"search", "--merge", dir.filePath("part1.json"), dir.filePath("part2.json"), "-o", dir.filePath("bad.csv")},
        {"search", "--merge", dir.filePath("part1.json"), dir.filePath("one.csv"), "-o", dir.filePath("bad.csv")},
    };
    for (const QStringList& args : refused) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const ProcessRun run = Pilestab(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(Lines(run.err), 1) << run.err;
        // Looked up by name because the folder already holds the parts and results of the passes
        // above.
        EXPECT_FALSE(QFile::exists(dir.filePath("bad.csv")));
    }
}

// The values file's verdict word for each word of the rows.
std::string RowWord(const Json& values, const std::string& key) {
    // A check that the values file does not have gives an empty word, which equals an empty cell
    // in the row. The rest brings the two spellings of each verdict down to the one the CSV uses.
    if (!values.contains("check_" + key)) return "";
    const std::string w = values["check_" + key].get<std::string>();
    if (w == "Ok" || w == "OK") return "Ok";
    if (w == "No" || w == "NO") return "No";
    return "n/a";  // "none" (no pull-out force) and "n/a"
}

// What the sheet compares in each check: the record's value and its allowable value.
struct Compared {
    // Ties a check's column prefix to the two names under which the values file holds its numbers.
    // The CSV has them as the key followed by "_value" and "_allowable".
    const char* key;
    const char* value;
    const char* allowable;
    double sign;  // of the allowable value as the sheet draws it
};
// Several checks share one allowable value. Both displacement checks use Sa1, and DCA1 and DCA2
// are held against sk1 from the positive and the negative side.
const Compared kSteelCompared[] = {
    {"disp_normal", "Va1", "Sa1", 1}, {"disp_seismic", "Va2", "Sa1", 1}, {"push_normal", "PN1", "Ra1", 1},
    {"push_seismic", "PN2", "Ra2", 1}, {"pull_normal", "PN3", "Pp1", -1}, {"pull_seismic", "PN4", "Pp2", -1},
    {"DCA1", "DCA1", "sk1", 1},        {"DCA2", "DCA2", "sk1", -1},       {"S1", "S1", "sk3", 1},
    {"DCA3", "DCA3", "sk2", 1},        {"DCA4", "DCA4", "sk2", -1},       {"S2", "S2", "sk4", 1},
};

// Shows that a row can be reproduced: the design written for it goes through `check`, and the
// verdict words and numbers must match those the search reported.
TEST(SearchCommandTest, TheDesignOfARowGivesTheRowsVerdictsAndValues) {
    QTemporaryDir dir;
    ASSERT_EQ(Pilestab({"search", kExample, "--all", "-o", dir.filePath("all.csv")}).exitCode, 0);
    const Csv csv = ReadCsv(ReadAll(dir.filePath("all.csv")));
    // Counting up to the first failing row is enough because passing rows come first.
    size_t passing = 0;
    while (passing < csv.rows.size() && csv.at(passing, "verdict") == "pass") ++passing;
    // These two bounds also protect the draws below: uniform_int_distribution needs its lower
    // limit not to exceed its upper one, and the first of them runs from 2 to passing - 1.
    ASSERT_GT(passing, 10u);
    ASSERT_GT(csv.rows.size(), passing + 10);

    // The best row, the last passing one, and a seeded sample of both kinds.
    std::mt19937 rng(24);
    // Row numbers count from 1, as --design-of does, so `passing` is itself the number of the last
    // passing row. The index into the table is one less.
    std::vector<size_t> rows = {1, passing};
    for (int i = 0; i < 4; ++i) rows.push_back(std::uniform_int_distribution<size_t>(2, passing - 1)(rng));
    for (int i = 0; i < 3; ++i) rows.push_back(std::uniform_int_distribution<size_t>(passing + 1, csv.rows.size())(rng));
    for (size_t row : rows) {
        SCOPED_TRACE("row " + std::to_string(row));
        const size_t i = row - 1;
        const QString design = dir.filePath("design.json"), values = dir.filePath("values.json");
        // --all is repeated here because the number refers to the rows of a run with the same
        // options. Without it the failing rows would have no number to ask for.
        const ProcessRun made =
            Pilestab({"search", kExample, "--all", "--design-of", QString::number(row), "-o", design});
        ASSERT_EQ(made.exitCode, 0) << made.err;
        const Json d = Json::parse(ReadAll(design));
        EXPECT_EQ(d["Kei"].get<double>(), csv.number(i, "Kei"));
        EXPECT_EQ(d["H1"].get<int>(), csv.number(i, "H1"));
        EXPECT_EQ(static_cast<double>(d["columns"].size()), csv.number(i, "columns"));

        const ProcessRun check = Pilestab({"check", design, "--values", values});
        // `check` ends with 0 when the design passes and 3 when a check fails, so a failing design
        // is told apart from refused input, which gives 2.
        EXPECT_EQ(check.exitCode, csv.at(i, "verdict") == "pass" ? 0 : 3) << check.out << check.err;
        const Json v = Json::parse(ReadAll(values));
        for (const Compared& c : kSteelCompared) {
            SCOPED_TRACE(c.key);
            EXPECT_EQ(csv.at(i, c.key), RowWord(v, c.key));
            // A check that does not apply has no numbers to compare.
            if (csv.at(i, c.key) == "n/a") continue;
            EXPECT_EQ(csv.number(i, std::string(c.key) + "_value"), v[c.value].get<double>());
            // The values file holds the allowable value unsigned by this table's sign and the row
            // holds it signed: with Pp1 = 300 the pull_normal_allowable cell must read -300. The
            // comparison is exact, so both files have to write a number with enough digits to read
            // back unchanged.
            EXPECT_EQ(csv.number(i, std::string(c.key) + "_allowable"), c.sign * v[c.allowable].get<double>());
        }
        if (row != 1) continue;
        // The sheet calculates the same values.
        const ProcessRun sheet =
            Pilestab({"sheet", design, "-o", dir.filePath("sheet.pdf"), "--values", dir.filePath("sheet.json")});
        ASSERT_EQ(sheet.exitCode, 0) << sheet.err;
        EXPECT_EQ(Json::parse(ReadAll(dir.filePath("sheet.json"))), v);
    }

    // This run lacks --all, so only passing rows are numbered and passing + 1 is the first number
    // beyond the end.
    const ProcessRun past = Pilestab({"search", kExample, "--design-of", QString::number(passing + 1), "-o",
                                      dir.filePath("past.json")});
    EXPECT_EQ(past.exitCode, 2);
    EXPECT_NE(past.err.find("結果は " + std::to_string(passing) + " 行です"), std::string::npos) << past.err;
    EXPECT_FALSE(QFile::exists(dir.filePath("past.json")));
}

// The rows wait in a folder of the run's own under $TMPDIR; however the run
// ends, nothing of it is left there.
TEST(SearchCommandTest, CtrlCStopsCleanlyAndWritesNothing) {
    QTemporaryDir dir;
    // Some two million candidates on the largest design: minutes of work.
    WriteAll(dir.filePath("search.json"), R"({"base": ")" PILESTAB_EXAMPLES R"(/largest.json",
        "piles": [{"KUI": 1, "Kei": [800.0, 900.0, 1000.0, 1100.0, 1200.0, 1300.0]}], "SKK": "all", "t5": "all",
        "H1": {"from": 1, "to": 50}, "columns": {"count": [4, 6, 8, 10, 12], "spacing": [2.0, 2.5, 3.0]},
        "Hon": [1, 2, 3, 4, 5, 6, 7, 8, 9], "batter": [0, 5, 9]})");
    // An interrupted run must leave an existing result as it was, so its text is compared
    // afterwards. r.json does not exist beforehand and must not appear.
    WriteAll(dir.filePath("r.csv"), "an older result");
    const QString tmp = dir.filePath("tmp");
    ASSERT_TRUE(QDir().mkpath(tmp));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TMPDIR", tmp);
    // One Ctrl-C stops the run; a second one ends the program at once.
    for (int interrupts : {1, 2}) {
        SCOPED_TRACE(interrupts);
        // Started directly instead of through Pilestab(), which returns only after the program has
        // ended; here the process has to be signalled while it works.
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(PILESTAB_BINARY), {"search", dir.filePath("search.json"), "--threads", "2", "--all",
                                                  "-o", dir.filePath("r.csv"), "--json", dir.filePath("r.json")});
        ASSERT_TRUE(p.waitForStarted());
        // Stopped once its scratch folder is there: on a busy machine the
        // start can take longer than any fixed wait.
        auto scratch = [&] { return QDir(tmp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(); };
        // Looks every 20 ms for up to 10 s. The short sleep after it lets the run get further into
        // its work before it is interrupted.
        for (int waited = 0; scratch() == 0 && waited < 10000; waited += 20) QThread::msleep(20);
        QThread::msleep(100);
        // The signals need a live process: processId() gives 0 once it has ended, and kill() with
        // 0 would signal the test's own process group.
        ASSERT_EQ(p.state(), QProcess::Running);
        EXPECT_EQ(scratch(), 1);
        const pid_t pid = static_cast<pid_t>(p.processId());
        ::kill(pid, SIGINT);
        // The second may come after the first has stopped the run: then the
        // program has ended as after one.
        if (interrupts == 2) ::kill(pid, SIGINT);
        ASSERT_TRUE(p.waitForFinished(10000));
        // After one interrupt only an orderly end is accepted. After two, either outcome can
        // happen, depending on whether the program had already finished when the second signal
        // arrived.
        if (interrupts == 1 || p.exitStatus() == QProcess::NormalExit) {
            EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
            // 128 + 2, the shell's convention for a program stopped by SIGINT, which is signal 2.
            EXPECT_EQ(p.exitCode(), 130);
            const std::string err = p.readAllStandardError().toStdString();
            EXPECT_EQ(Lines(err), 1) << err;
            EXPECT_NE(err.find("中断しました"), std::string::npos) << err;
        } else {
            EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);
        }
        EXPECT_EQ(Files(dir), (QStringList{"r.csv", "search.json"}));
        EXPECT_EQ(ReadAll(dir.filePath("r.csv")), "an older result");
        // Also required when the second signal killed the program, so tidying the scratch folder
        // cannot be left to the orderly end alone.
        EXPECT_EQ(QDir(tmp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{});
    }
}

// An unusable temporary folder counts as an output problem, with status 1, and the message names
// the folder. The environment goes to the child process only.
TEST(SearchCommandTest, ATemporaryFolderThatCannotBeUsedStopsTheRunBeforeItStarts) {
    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TMPDIR", dir.filePath("missing"));
    const ProcessRun run = Pilestab({"search", kExample, "-o", dir.filePath("r.csv")}, env);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(Lines(run.err), 1) << run.err;
    EXPECT_NE(run.err.find(dir.filePath("missing").toStdString() + ": 一時フォルダがありません"), std::string::npos)
        << run.err;
    EXPECT_EQ(Files(dir), QStringList{});
    // --top keeps its rows in memory and needs no folder.
    EXPECT_EQ(Pilestab({"search", kExample, "--top", "3", "-o", dir.filePath("r.csv")}, env).exitCode, 0);
}

}  // namespace
}  // namespace pilestab
