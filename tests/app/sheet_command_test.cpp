// `pilestab sheet` and the command line as a script sees them: the program
// itself is run, its exit status, stdout and stderr read, and the folder
// looked at afterwards.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace pilestab {
namespace {

using Json = nlohmann::ordered_json;

// Starts the built program as a child process and compares what it leaves behind with fixed
// expectations. Pilestab() makes one run and returns a ProcessRun; around it the tests fill a
// temporary folder with WriteAll and look at it afterwards with ReadAll, ModeOf or two Entries
// snapshots. Designs come from the example file or from SoundDesign(), which Changed, Edited and
// Followed spoil in one place. The tests expect status 0 for a finished run, 2 for a refused
// design or command line and 1 for an output that cannot be written. A temporary folder is deleted
// with its scope, so results are read before it ends.
struct ProcessRun {
    // -1 stays when the run timed out or was ended by a signal. The tests expect 0, 1 or 2, so
    // such a run cannot pass for a refusal.
    int exitCode = -1;
    std::string out, err;
};

// How the program is started: its working folder, and what the child sets
// up for itself before it runs (a umask, a file size limit).
struct Start {
    // Relative names in the arguments resolve here. Empty means the child inherits the folder of
    // the test process.
    QString folder;
    // Called in the child after the fork and before the program is loaded, so a umask, limit or
    // signal setting made here reaches the program and leaves the test process as it was.
    std::function<void()> inChild;
};

// Runs the program to its end and collects status, stdout and stderr. QProcess reads both pipes
// while it waits, so a long output does not block the child. A run that does not finish is
// recorded as a test failure here, and the caller gets the default result with -1.
ProcessRun Pilestab(const QStringList& args, const Start& start = {}) {
    QProcess p;
    if (!start.folder.isEmpty()) p.setWorkingDirectory(start.folder);
    if (start.inChild) p.setChildProcessModifier(start.inChild);
    p.start(QStringLiteral(PILESTAB_BINARY), args);
    ProcessRun run;
    // False after 30 s, and also when the program could not be started at all; both end in the
    // same failure message.
    if (!p.waitForFinished(30000)) {
        p.kill();
        // Waits again so that the killed child is gone before the QProcess object is destroyed.
        p.waitForFinished();
        ADD_FAILURE() << "pilestab did not end";
        return run;
    }
    // The exit code has a meaning only after a normal exit; after a crash it is replaced by -1.
    run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.out = p.readAllStandardOutput().toStdString();
    run.err = p.readAllStandardError().toStdString();
    return run;
}

// Counts line feeds, not pieces of text: a message without a final line feed gives 0, so a test
// that expects 1 also asks for the line to be ended.
int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// Every entry of a folder with its kind, mode and what it holds (the bytes
// of a file, the target of a link), to see that a run changed nothing.
std::map<std::string, std::string> Entries(const QString& folder) {
    namespace fs = std::filesystem;
    // Sorted by name, so two snapshots compare equal whatever order the directory iterator
    // delivers the entries in.
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(folder.toStdString())) {
        // lstat describes the link itself. A link that points nowhere is therefore recorded like
        // any other, and a link replaced by a file shows up as a difference.
        struct stat st;
        ::lstat(e.path().c_str(), &st);
        // The mask keeps the permission, setuid, setgid and sticky bits and drops the file type.
        // The number is written in decimal: mode 0600 appears as "384 " in a failure message.
        std::string what = std::to_string(st.st_mode & 07777) + " ";
        if (S_ISLNK(st.st_mode)) {
            what += "-> " + fs::read_symlink(e.path()).string();
        } else if (S_ISREG(st.st_mode)) {
            // Only regular files are opened. Opening a FIFO here would block until someone writes
            // to it.
            std::ifstream in(e.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            what += bytes.str();
        } else {
            // A folder is not descended into, so a change inside a subfolder does not show in the
            // snapshot; only its presence and mode do.
            what += S_ISDIR(st.st_mode) ? "folder" : "special";
        }
        out[e.path().filename().string()] = what;
    }
    return out;
}

// Gives the permission bits of the entry itself, without following a link. A missing file gives 0,
// which differs from each mode the tests expect, so the comparison fails instead of the helper.
mode_t ModeOf(const QString& path) {
    struct stat st;
    return ::lstat(path.toLocal8Bit().constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// A file that cannot be opened reads as empty text. The callers then fail on the content they look
// for, such as the %PDF at the start.
std::string ReadAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}

// Returns void because ASSERT_TRUE needs that; a failed open leaves this helper only, and the
// calling test goes on. The file is flushed and closed on return, so the program started next sees
// all the bytes.
void WriteAll(const QString& path, const std::string& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Counts the page objects by searching the raw bytes, which works as long as those dictionaries
// are stored uncompressed with exactly this spacing. The search text also matches the nodes of the
// page tree, "/Type /Pages", which are left out by comparing 12 characters. With one tree node and
// three pages there are four matches and the result is 3.
int PdfPages(const std::string& pdf) {
    int pages = 0;
    for (size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        if (pdf.compare(at, 12, "/Type /Pages") != 0) ++pages;
    return pages;
}

// The literal and the slash are joined at compile time, so PILESTAB_EXAMPLES has to be a string
// literal. It also has to be an absolute path, because many runs use a temporary folder as their
// working folder.
QString Example(const char* name) { return QStringLiteral(PILESTAB_EXAMPLES "/") + name; }

// A mid-bore steel pipe pile with the final blow, entered Eo and its own
// weight: every value of the format is asked for.
Json SoundDesign() {
    // Parsed anew on each call, so a caller may change its copy freely. The ordered Json type
    // keeps the keys in the order written here and dump() adds no spaces; the text searches in
    // Edited and AlmostOneMegabyteOfLayers depend on both.
    return Json::parse(R"({
      "H1": 20, "H2": 0.3, "KUI": 4, "Kei": 609.6, "SKK": 1, "Kui": 0, "W1": 1, "Z6": 1, "Sen": 1,
      "N1": 40, "H3": 2.5, "t5": 12.0, "E0": 5600, "alpha": 4,
      "V1": 2500, "Ho1": 100, "M1": 300, "V2": 2500, "Ho2": 500, "M2": 300,
      "layers": [{"B1": 1, "B2": 6, "SI": 2, "N3": 4.5, "WA": 8},
                 {"B2": 12, "SI": 3, "N3": 18.0, "WA": 9},
                 {"B2": 21, "SI": 4, "N3": 45.0, "WA": 10}],
      "columns": [{"X2": 2.4, "Hon": 3, "Ang1": 5}, {"X2": 0.8, "Hon": 3, "Ang1": 0},
                  {"X2": -0.8, "Hon": 3, "Ang1": 0}, {"X2": -2.4, "Hon": 3, "Ang1": -5}]})");
}

struct BadFile {
    const char* name;
    // A function, not a string, so that the file is built when its case runs. A failure raised
    // while building it, as in Edited, is then reported under the name of that case.
    std::function<std::string()> text;
    const char* message;  // what follows "FILE: " in the one line
};

// The change is captured by value, since the returned function outlives the argument. Each call
// starts from a fresh sound design, so no change carries over into another case.
std::function<std::string()> Changed(std::function<void(Json&)> change) {
    return [change] {
        Json d = SoundDesign();
        change(d);
        return d.dump();
    };
}

// The text is used exactly as given, for files that are no JSON at all or not an object at the
// top.
std::function<std::string()> Text(std::string text) {
    return [text] { return text; };
}

// The sound design's text with one piece of it changed, for what a JSON
// object cannot hold (a key twice) or what lies outside it.
std::function<std::string()> Edited(std::string from, std::string to) {
    // Works on the compact dump, so the searched piece must be written without spaces, such as
    // "H1":20.
    return [from, to] {
        std::string text = SoundDesign().dump();
        // Only the first match is replaced, and the expected messages rely on that. "SI":3 first
        // occurs in the second layer, hence layers[2]; a lone "{" is the opening brace of the
        // whole design.
        const size_t at = text.find(from);
        if (at == std::string::npos) {
            // A piece that no longer occurs in the design is reported by itself. Otherwise the
            // unchanged, sound text would only show up as a puzzling exit status 0.
            ADD_FAILURE() << from;
            return text;
        }
        return text.replace(at, from.size(), to);
    };
}

// The tail is a std::string and is appended by its length, so it can hold a NUL character.
std::function<std::string()> Followed(std::string tail) {
    return [tail] { return SoundDesign().dump() + tail; };
}

// About a million bytes of empty layers: refused before it is parsed.
std::string PastOneMegabyte() {
    // 12 bytes of opening, 400000 times 3 bytes and 4 bytes of ending make 1200016 bytes, which is
    // above the limit of 1048576.
    std::string text = "{\"layers\": [";
    for (int i = 0; i < 400000; ++i) text += "{},";
    return text + "{}]}";
}

// A sound design but for its layers: just under 1 MB of them, so that the
// whole file is parsed.
std::string AlmostOneMegabyteOfLayers(int count) {
    // Keeps the other keys sound, so that the number of layers is what the refusal names. The
    // caller has to choose a count that stays below the size limit.
    Json d = SoundDesign();
    d["layers"] = Json::array();
    std::string text = d.dump();
    std::string layers;
    // The first layer takes 2 bytes and each later one 3. For 340000 layers that is 2 + 339999 * 3
    // = 1019999 bytes, which leaves about 28 kB below 1048576 for the rest of the design.
    for (int i = 0; i < count; ++i) layers += i == 0 ? "{}" : ",{}";
    // The 11 characters replaced are the empty list as the compact dump writes it, including its
    // key and brackets.
    text.replace(text.find("\"layers\":[]"), 11, "\"layers\":[" + layers + "]");
    return text;
}

// Built once, on the first call. The messages count layers and columns from 1 while the Json index
// starts at 0, so a change to d["layers"][1] is expected as layers[2]. Where a rule belongs to
// another pile type, the case also sets KUI, because the sound design has KUI 4. A message here
// may be only the beginning of the real one.
const std::vector<BadFile>& BadFiles() {
    static const std::vector<BadFile> cases = {
        {"not JSON", Text("杭長 20 m"), "JSON として読めません"},
        {"truncated", [] { const std::string t = SoundDesign().dump(); return t.substr(0, t.size() / 2); },
         "JSON として読めません"},
        {"not an object", Text("[20, 1]"), "(全体): "},
        {"missing key", Changed([](Json& d) { d.erase("N1"); }), "N1: キーがありません。"},
        {"unknown key", Changed([](Json& d) { d["Pls"] = 4.0; }), "Pls: 設計データのキーではありません。"},
        {"text for a number", Changed([](Json& d) { d["H1"] = "20"; }), "H1: 数値が必要です。"},
        {"true for a number", Changed([](Json& d) { d["W1"] = true; }), "W1: 数値が必要です。"},
        {"layers not a list", Changed([](Json& d) { d["layers"] = Json::object(); }), "layers: 配列"},
        {"layer not an object", Changed([](Json& d) { d["layers"][1] = 12; }), "layers[2]: オブジェクト"},
        {"other format", Changed([](Json& d) { d["format"] = "pilestab-design/2"; }), "format: "},
        {"H1 zero", Changed([](Json& d) { d["H1"] = 0; }), "H1: 1～50 の整数"},
        {"H1 past 50", Changed([](Json& d) { d["H1"] = 51; }), "H1: 1～50 の整数"},
        {"H1 not whole", Changed([](Json& d) { d["H1"] = 12.5; }), "H1: 整数が必要です（値: 12.5）"},
        {"H2 past 1.4", Changed([](Json& d) { d["H2"] = 1.5; }), "H2: 0.0～1.4"},
        {"H2 off the steps", Changed([](Json& d) { d["H2"] = 0.25; }), "H2: 0.0～1.4"},
        {"KUI 6", Changed([](Json& d) { d["KUI"] = 6; }), "KUI: 1～5 の整数"},
        {"diameter not listed", Changed([](Json& d) { d["Kei"] = 610; }), "Kei: この工法の杭径"},
        {"PHC diameter without a section", Changed([](Json& d) { d["KUI"] = 5; d["Kui"] = 1; d["Kei"] = 1300; }),
         "Kei: この工法の杭径"},
        {"thickness of another diameter", Changed([](Json& d) { d["t5"] = 10.3; }), "t5: この杭径の鋼管の厚さ"},
        {"steel grade 2", Changed([](Json& d) { d["SKK"] = 2; }), "SKK: 0～1 の整数"},
        {"PHC pile without a type", Changed([](Json& d) { d["KUI"] = 5; d["Kei"] = 600; }), "Kui: 1～3 の整数"},
        {"mid-bore pile without a tip", Changed([](Json& d) { d["Sen"] = 0; }), "Sen: 1～3 の整数"},
        {"mid-bore pile, tip absent", Changed([](Json& d) { d.erase("Sen"); }), "Sen: キーがありません。"},
        {"N-value past 50", Changed([](Json& d) { d["N1"] = 51; }), "N1: 1～50 の整数"},
        {"embedment past 3.0", Changed([](Json& d) { d["H3"] = 3.1; }), "H3: 0.1～3.0"},
        {"embedment 0 with the design N-value", Changed([](Json& d) { d["H3"] = 0; }), "H3: 0.1～3.0"},
        {"Eo off the steps", Changed([](Json& d) { d["E0"] = 150; }), "E0: 100～11000 の 100 刻み"},
        {"Eo past the list", Changed([](Json& d) { d["E0"] = 11100; }), "E0: 100～11000 の 100 刻み"},
        {"entered Eo absent", Changed([](Json& d) { d.erase("E0"); }), "E0: キーがありません。"},
        {"alpha 2", Changed([](Json& d) { d["alpha"] = 2; }), "alpha: 1 または 4"},
        {"no normal vertical force", Changed([](Json& d) { d["V1"] = 0; }), "V1: 0 にはできません"},
        {"no seismic horizontal force", Changed([](Json& d) { d["Ho2"] = 0; }), "Ho2: 0 にはできません"},
        {"negative moment", Changed([](Json& d) { d["M1"] = -5; }), "M1: 0～99999999 の整数"},
        {"more digits than the window", Changed([](Json& d) { d["V2"] = 100000000; }), "V2: 0～99999999 の整数"},
        {"horizontal force past 7 digits", Changed([](Json& d) { d["Ho1"] = 10000000; }), "Ho1: 0～9999999 の整数"},
        {"moment not whole", Changed([](Json& d) { d["M2"] = 1.5; }), "M2: 0～99999999 の整数"},
        {"number past a double", Text(R"({"KUI": 1, "H1": 1e400})"), "JSON として読めません"},
        {"no layer", Changed([](Json& d) { d["layers"] = Json::array(); }), "layers: 1～10 層"},
        {"11 layers", Changed([](Json& d) {
             // Eleven layers, each 1 m thick and ending at 1 to 11 m. Only the first has B1, since
             // B1 on a later layer is refused for itself; that leaves the count as the thing to
             // refuse.
             Json layers = Json::array({{{"B1", 0}, {"B2", 1}, {"SI", 2}, {"N3", 3.0}, {"WA", 8}}});
             for (int i = 2; i <= 11; ++i) layers.push_back({{"B2", i}, {"SI", 2}, {"N3", 3.0}, {"WA", 8}});
             d["layers"] = layers;
         }), "layers: 1～10 層"},
        {"B1 on a later layer", Changed([](Json& d) { d["layers"][1]["B1"] = 6; }), "layers[2].B1: "},
        {"B1 past 10", Changed([](Json& d) { d["layers"][0]["B1"] = 11; }), "layers[1].B1: 0～10 の整数"},
        {"B2 past 55", Changed([](Json& d) { d["layers"][2]["B2"] = 56; }), "layers[3].B2: 0～55 の整数"},
        {"layer above the one before", Changed([](Json& d) { d["layers"][1]["B2"] = 5; }),
         "layers[2].B2: 上端深度 6 m 以上"},
        {"first layer without depth", Changed([](Json& d) { d["layers"][0]["B1"] = 0; d["layers"][0]["B2"] = 0; }),
         "layers[1].B2: 0 にはできません"},
        {"soil type 5", Changed([](Json& d) { d["layers"][1]["SI"] = 5; }), "layers[2].SI: 1～4 の整数"},
        {"N-value with two decimals", Changed([](Json& d) { d["layers"][0]["N3"] = 12.35; }),
         "layers[1].N3: 0.0～50.9"},
        {"N-value past 50.9", Changed([](Json& d) { d["layers"][0]["N3"] = 51; }), "layers[1].N3: 0.0～50.9"},
        {"unit weight past 24", Changed([](Json& d) { d["layers"][0]["WA"] = 25; }), "layers[1].WA: 0～24 の整数"},
        {"unit weight absent with own weight", Changed([](Json& d) { d["layers"][1].erase("WA"); }),
         "layers[2].WA: キーがありません。"},
        {"unknown layer key", Changed([](Json& d) { d["layers"][0]["so"] = 5; }), "layers[1].so: "},
        {"no column", Changed([](Json& d) { d["columns"] = Json::array(); }), "columns: 1～20 列"},
        {"21 columns", Changed([](Json& d) {
             Json columns = Json::array();
             // X2 runs from 10 down to -10 in steps of 1 with no inclination. These values lie
             // within the column limits, so the 21st column is what breaks the rule.
             for (int n = 1; n <= 21; ++n) columns.push_back({{"X2", 11 - n}, {"Hon", 1}, {"Ang1", 0}});
             d["columns"] = columns;
         }), "columns: 1～20 列"},
        {"coordinate with four decimals", Changed([](Json& d) { d["columns"][0]["X2"] = 1.2345; }),
         "columns[1].X2: "},
        {"coordinate past 99.999", Changed([](Json& d) { d["columns"][0]["X2"] = 100; }), "columns[1].X2: "},
        {"column without piles", Changed([](Json& d) { d["columns"][1]["Hon"] = 0; }), "columns[2].Hon: 1～9"},
        {"right column leaning left", Changed([](Json& d) { d["columns"][0]["Ang1"] = -3; }),
         "columns[1].Ang1: 0～9 の整数"},
        {"left column leaning right", Changed([](Json& d) { d["columns"][3]["Ang1"] = 3; }),
         "columns[4].Ang1: -9～0 の整数"},
        {"angle past 9", Changed([](Json& d) { d["columns"][0]["Ang1"] = 10; }), "columns[1].Ang1: 0～9 の整数"},
        // Strict JSON: a file that could be read two ways is refused.
        {"a key twice", Edited("\"H1\":20", "\"H1\":20,\"H1\":21"), "H1: 同じキーが 2 度あります"},
        {"a layer key twice", Edited("\"SI\":3", "\"SI\":3,\"SI\":4"), "layers[2].SI: 同じキーが 2 度あります"},
        {"a column key twice, same value", Edited("\"X2\":-2.4,\"Hon\":3", "\"X2\":-2.4,\"Hon\":3,\"Hon\":3"),
         "columns[4].Hon: 同じキーが 2 度あります"},
        {"a NUL after the object", Followed(std::string(1, '\0')), "JSON として読めません（"},
        {"a comment after a NUL", Followed(std::string(1, '\0') + "// checked"), "JSON として読めません（"},
        {"a comment after the object", Followed("\n// checked by T."), "JSON として読めません（"},
        {"a comment inside", Edited("{", "{/* checked */"), "JSON として読めません（"},
        {"a second object", Followed("{}"), "JSON として読めません（"},
        // Every refusal is one line, whatever the key holds.
        {"a key with a line break", Changed([](Json& d) { d["la\nyers"] = 1; }),
         "la\\nyers: 設計データのキーではありません。"},
        {"a key with a control character", Changed([](Json& d) { d["H\x01\r"] = 1; }),
         "H\\x01\\r: 設計データのキーではありません。"},
        {"past 1 MB", PastOneMegabyte, "設計データが大きすぎます"},
    };
    return cases;
}

// All cases share one folder and overwrite design.json in turn. As no run may write anything, a
// file left by one case would also make the following ones fail.
TEST(SheetCommandTest, RefusesEveryBadDesignWithOneLineAndWritesNothing) {
    QTemporaryDir dir;
    const QString design = dir.filePath("design.json");
    // Both outputs are asked for and neither exists yet, so either of them appearing counts as a
    // write.
    const QString pdf = dir.filePath("sheet.pdf"), values = dir.filePath("values.json");
    for (const BadFile& bad : BadFiles()) {
        SCOPED_TRACE(bad.name);
        WriteAll(design, bad.text());
        const ProcessRun run = Pilestab({"sheet", design, "-o", pdf, "--values", values});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        const std::string prefix = design.toStdString() + ": ";
        // rfind with position 0 can match only at the very start, which makes it a test for a
        // prefix: the path of the design, a colon and then the expected message.
        EXPECT_EQ(run.err.rfind(prefix + bad.message, 0), 0u) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        // Hidden files are listed too, so a temporary file with a leading dot would be found.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"design.json"});
    }
}

// The counterpart of the table above: the unchanged design passes, so a refusal there comes from
// the change made in that case. It also shows that --values can be left out.
TEST(SheetCommandTest, TheSoundDesignOfTheTableIsAccepted) {
    QTemporaryDir dir;
    WriteAll(dir.filePath("design.json"), SoundDesign().dump());
    const ProcessRun run = Pilestab({"sheet", dir.filePath("design.json"), "-o", dir.filePath("sheet.pdf")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
}

TEST(SheetCommandTest, ExampleGivesTheSheetAndValuesForScripts) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("sheet.pdf"), values = dir.filePath("values.json");
    // The sheet exists beforehand and the values file does not, so one run covers both replacing
    // and creating an output.
    WriteAll(pdf, "an older sheet");
    const ProcessRun run = Pilestab({"sheet", Example("driven-steel-pipe.json"), "-o", pdf, "--values", values});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    const std::string sheet = ReadAll(pdf);
    EXPECT_EQ(sheet.rfind("%PDF", 0), 0u);
    // Nothing is left beside the targets.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"sheet.pdf", "values.json"}));

    const auto v = nlohmann::json::parse(ReadAll(values));
    // One printed page per page the cycle showed: the title page and the two
    // reference drawings, the numbered pages, and the reference drawing of
    // the pile arrangement.
    EXPECT_EQ(PdfPages(sheet), 3 + static_cast<int>(v["pages"].size()) + 1);
    // The list starts with the first numbered page, so entry i holds page i + 1. The title page
    // and the reference drawings are not in it, which is why the page count above adds 3 and 1.
    EXPECT_EQ(v["pages"][0], (nlohmann::json{{"window", "VrinForm8"}, {"page", 1}}));
    EXPECT_EQ(v["pages"][3], (nlohmann::json{{"window", "VrinForm14"}, {"page", 4}}));
    EXPECT_EQ(v["pages"][4], (nlohmann::json{{"window", "VrinForm15"}, {"page", 5}}));
    // Hand values of page (2): see the end-to-end test of the same design.
    EXPECT_NEAR(v["Ra1"].get<double>(), 951.588414808, 1e-6);
    EXPECT_EQ(v["WA1"], (nlohmann::json{40, 45, 50}));
    EXPECT_EQ(v["unsolvable"], nlohmann::json::array());
    EXPECT_EQ(v["columns_seismic"].size(), 4u);
    EXPECT_EQ(v["long_pile"], true);
    // The last column of the seismic case is what the record keeps.
    EXPECT_EQ(v["columns_seismic"][3]["MTI"], v["MT6"]);
    // Sorted keys, and numbers that read back to the same double.
    std::string last;
    for (const auto& item : v.items()) {
        EXPECT_LT(last, item.key());
        last = item.key();
    }
    // An exact comparison, unlike the hand value with its tolerance of 1e-6. The literal has 17
    // significant digits, enough to identify one double, so a value written with too few digits
    // fails here.
    EXPECT_EQ(v["Ra1"].get<double>(), 951.58841489659972);
}

// The verdicts for scripts are those of the pages: a seismic horizontal force
// that moves the footing 26 mm and pulls the last column out fails every
// seismic check of the example and none of the normal case.
TEST(SheetCommandTest, VerdictsNameTheCaseThatFails) {
    QTemporaryDir dir;
    Json design = Json::parse(ReadAll(Example("driven-steel-pipe.json")));
    // Only the seismic horizontal force is changed, so the normal case keeps the results of the
    // example.
    design["Ho2"] = 20000;
    WriteAll(dir.filePath("design.json"), design.dump());
    const ProcessRun run = Pilestab({"sheet", dir.filePath("design.json"), "-o", dir.filePath("sheet.pdf"),
                                     "--values", dir.filePath("values.json")});
    // A design that fails its checks still ends with 0: the verdicts are results to be read from
    // the values file, not errors of the run.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto v = nlohmann::json::parse(ReadAll(dir.filePath("values.json")));
    // Where the values stand against their limits.
    EXPECT_GT(v["Va2"].get<double>(), 15);
    // Both cases are held against the same limit of 15, the normal one below it and the seismic
    // one above.
    EXPECT_LT(v["Va1"].get<double>(), 15);
    // A pull is a negative pile force, so it exceeds its limit when it lies below minus Pp2.
    EXPECT_LT(v["PN4"].get<double>(), -v["Pp2"].get<double>());
    EXPECT_GT(v["DCA3"].get<double>(), v["sk2"].get<double>());
    EXPECT_LT(v["DCA4"].get<double>(), -v["sk2"].get<double>());
    EXPECT_LT(v["DCA1"].get<double>(), v["sk1"].get<double>());
    // Collects whatever starts with check_, so the comparison with the full map also fails when a
    // verdict is added, renamed or missing.
    std::map<std::string, std::string> verdicts;
    for (const auto& item : v.items())
        if (item.key().rfind("check_", 0) == 0) verdicts[item.key()] = item.value().get<std::string>();
    // Upper and lower case count: the stress checks say OK and NO, the displacement, pull and push
    // checks Ok and No, and a check without a pull says none.
    EXPECT_EQ(verdicts, (std::map<std::string, std::string>{
                            {"check_DCA1", "OK"}, {"check_DCA2", "OK"}, {"check_DCA3", "NO"}, {"check_DCA4", "NO"},
                            {"check_S1", "OK"}, {"check_S2", "OK"},
                            {"check_disp_normal", "Ok"}, {"check_disp_seismic", "No"},
                            {"check_pull_normal", "none"}, {"check_pull_seismic", "No"},
                            {"check_push_normal", "Ok"}, {"check_push_seismic", "Ok"}}));
}

// An output that cannot be written leaves every target as it was, the
// other output included: a run puts both files in place or neither.
TEST(SheetCommandTest, OutputErrorsExitOneAndChangeNoTarget) {
    const QString design = Example("driven-steel-pipe.json");
    struct Case {
        const char* name;
        QStringList outputs;  // relative to the folder of the run
        const char* message;  // the one line, after the failing file's name
    };
    // Each case pairs one output that can be written with one that cannot, in either order. A
    // program that put the good file in place before it noticed the bad one would change the
    // snapshot.
    const Case cases[] = {
        {"missing folder", {"-o", "no/such/sheet.pdf", "--values", "values.json"}, "出力先のフォルダ no/such がありません。"},
        {"values into a missing folder", {"-o", "sheet.pdf", "--values", "none/values.json"}, "出力先のフォルダ none がありません。"},
        {"a folder that takes no files", {"-o", "/proc/pilestab-sheet.pdf", "--values", "values.json"}, "書き込めません"},
        {"-o naming a folder", {"-o", "taken", "--values", "values.json"}, "フォルダなので書き込めません。"},
        {"--values naming a folder", {"-o", "sheet.pdf", "--values", "taken"}, "フォルダなので書き込めません。"},
        // A FIFO of its own stands for any special file: a device such as
        // /dev/null would be lost to a broken build run by root.
        {"-o naming a FIFO", {"-o", "pipe", "--values", "values.json"}, "通常のファイルではないので置き換えません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        // Both usual targets hold old content, so replacing either one shows up as changed bytes.
        WriteAll(dir.filePath("sheet.pdf"), "an older sheet");
        WriteAll(dir.filePath("values.json"), "older values");
        QDir(dir.path()).mkdir("taken");
        ASSERT_EQ(::mkfifo(dir.filePath("pipe").toLocal8Bit().constData(), 0600), 0);
        // Taken after the whole folder is set up, so that whatever differs later was done by the
        // run.
        const auto before = Entries(dir.path());
        const ProcessRun run = Pilestab(QStringList{"sheet", design} + c.outputs, {dir.path(), {}});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(Lines(run.err), 1) << run.err;
        // The file name before the colon differs from case to case, so the message is searched for
        // anywhere in the line instead of at its start.
        EXPECT_NE(run.err.find(": " + std::string(c.message)), std::string::npos) << run.err;
        // Equal snapshots cover more than the old contents: modes are unchanged, no temporary file
        // is left, and the folder and the FIFO are still what they were.
        EXPECT_EQ(Entries(dir.path()), before);
    }
}

// One file in two roles would lose one of them: refused before anything is
// read or written, whatever the spelling.
TEST(SheetCommandTest, NamingOneFileTwiceIsRefusedAndNothingIsWritten) {
    struct Case {
        const char* name;
        QStringList args;  // run in the folder that holds design.json
    };
    // Comparing the names as written would not be enough for these. sub/../design.json needs its
    // path resolved, hard.json shares no path with the design but is the same file on disk, and
    // dangling.json points to an out.json that does not exist yet, so there is no file to compare
    // and the link has to be followed by name.
    const Case cases[] = {
        {"-o the design", {"sheet", "design.json", "-o", "design.json"}},
        {"-o ./design.json", {"sheet", "design.json", "-o", "./design.json"}},
        {"-o through another folder", {"sheet", "design.json", "-o", "sub/../design.json"}},
        {"-o a link to the design", {"sheet", "design.json", "-o", "link.json"}},
        {"-o a hard link of the design", {"sheet", "design.json", "-o", "hard.json"}},
        {"the design through a link, -o the file", {"sheet", "link.json", "-o", "design.json"}},
        {"--values the design", {"sheet", "design.json", "-o", "sheet.pdf", "--values", "./design.json"}},
        {"--values the same new file as -o", {"sheet", "design.json", "-o", "out.json", "--values", "./out.json"}},
        {"--values a link to where -o goes", {"sheet", "design.json", "-o", "out.json", "--values", "dangling.json"}},
        {"--values the existing sheet", {"sheet", "design.json", "-o", "sheet.pdf", "--values", "sub/../sheet.pdf"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        WriteAll(dir.filePath("design.json"), ReadAll(Example("driven-steel-pipe.json")));
        WriteAll(dir.filePath("sheet.pdf"), "an older sheet");
        QDir(dir.path()).mkdir("sub");
        // The target comes first and the link second. The relative target is stored as it is and
        // resolves in the folder of the link, which is also the working folder of the run.
        QFile::link("design.json", dir.filePath("link.json"));
        QFile::link("out.json", dir.filePath("dangling.json"));
        ASSERT_EQ(::link(dir.filePath("design.json").toLocal8Bit().constData(),
                         dir.filePath("hard.json").toLocal8Bit().constData()), 0);
        const auto before = Entries(dir.path());
        const ProcessRun run = Pilestab(c.args, {dir.path(), {}});
        // The status is 2, as for a wrong command line, and not the 1 of an output that cannot be
        // written.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(Lines(run.err), 1) << run.err;
        EXPECT_NE(run.err.find("と同じファイルです。"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(Entries(dir.path()), before);
    }
}

// The file size limit stops the PDF halfway. The program sees the error
// whether or not the signal of the limit is ignored where it was started.
TEST(SheetCommandTest, AWriteThatFailsMidwayChangesNothing) {
    // At its default the signal would end the process, which Pilestab() reports as -1; when it is
    // ignored, the write fails with an error instead. An ignored signal stays ignored when the
    // program is loaded, so the child can start in either state, and both must give the same
    // message.
    const struct {
        const char* name;
        void (*signalAtStart)(int);
    } cases[] = {{"SIGXFSZ ignored", SIG_IGN}, {"SIGXFSZ at its default", SIG_DFL}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        WriteAll(dir.filePath("sheet.pdf"), "an older sheet");
        WriteAll(dir.filePath("values.json"), "older values");
        const auto before = Entries(dir.path());
        const auto handler = c.signalAtStart;
        // The limit is 65536 bytes per file. The sheet crosses it while the values would fit, so
        // an unchanged values.json shows that the output that could be written was held back as
        // well.
        const ProcessRun run = Pilestab({"sheet", Example("driven-steel-pipe.json"), "-o", "sheet.pdf", "--values",
                                         "values.json"},
                                        {dir.path(), [handler] {
                                             // Far below the sheet (160 kB), far above the values (5 kB).
                                             const rlimit limit{64 * 1024, 64 * 1024};
                                             ::setrlimit(RLIMIT_FSIZE, &limit);
                                             ::signal(SIGXFSZ, handler);
                                         }});
        EXPECT_EQ(run.exitCode, 1);
        // The whole of stderr is compared. The text in brackets is the system's description of the
        // error EFBIG.
        EXPECT_EQ(run.err, "sheet.pdf: 書き込めません（File too large）。\n");
        EXPECT_EQ(Entries(dir.path()), before);
    }
}

// A link planted in a shared folder, at a name the program might use or at
// the target itself: the file it points to stays as it was.
TEST(SheetCommandTest, PlantedLinksAreNeverWrittenThrough) {
    // The victim lies in a folder of its own, outside the snapshots, and is checked once at the
    // end for all the runs of this test.
    QTemporaryDir elsewhere;
    WriteAll(elsewhere.filePath("victim"), "someone's file");
    const QString victim = elsewhere.filePath("victim");
    const QStringList run = {"sheet", Example("driven-steel-pipe.json"), "-o", "sheet.pdf", "--values", "values.json"};
    {
        SCOPED_TRACE("links beside the targets");
        QTemporaryDir dir;
        for (const char* name : {".sheet.pdf.part-1", ".values.json.part-1", ".sheet.pdf.XXXXXX", ".values.json.tmp",
                                 "sheet.pdf.tmp", ".sheet.pdf"})
            QFile::link(victim, dir.filePath(name));
        const ProcessRun r = Pilestab(run, {dir.path(), {}});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        const auto after = Entries(dir.path());
        // The six links made above plus the two outputs; one more entry would be a temporary file
        // left behind.
        EXPECT_EQ(after.size(), 8u);
        for (const auto& [name, what] : after)
            if (name != "sheet.pdf" && name != "values.json") {
                // Entries writes a link as its mode, an arrow and its target, so this holds only
                // if the name is still a link to the victim.
                EXPECT_NE(what.find("-> " + victim.toStdString()), std::string::npos) << name;
            }
        EXPECT_EQ(ReadAll(dir.filePath("sheet.pdf")).rfind("%PDF", 0), 0u);
    }
    // Here the link sits at the output itself, and the run has to refuse it. The other output
    // could be written, yet the snapshot demands that it does not appear either.
    for (const char* target : {"sheet.pdf", "values.json"}) {
        SCOPED_TRACE(std::string("a link at the target ") + target);
        QTemporaryDir dir;
        QFile::link(victim, dir.filePath(target));
        const auto before = Entries(dir.path());
        const ProcessRun r = Pilestab(run, {dir.path(), {}});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(Lines(r.err), 1) << r.err;
        EXPECT_NE(r.err.find(std::string(target) + ": シンボリックリンクなので置き換えません"), std::string::npos) << r.err;
        EXPECT_EQ(Entries(dir.path()), before);
    }
    // Read after the three runs, so a write through a link in any of them is noticed.
    EXPECT_EQ(ReadAll(victim), "someone's file");
}

// A new output gets what the umask leaves of 0666; a replaced one keeps the
// mode it had.
TEST(SheetCommandTest, NewFilesFollowTheUmaskAndReplacedFilesKeepTheirMode) {
    // The second number is 0666 without the bits of the mask: 077 leaves 0600, 000 leaves 0666 and
    // 022 leaves 0644.
    const struct {
        mode_t umask;
        mode_t created;
    } cases[] = {{077, 0600}, {000, 0666}, {022, 0644}};
    for (const auto& c : cases) {
        // The trace prints the mask in decimal, so 077 appears as 63 and 022 as 18.
        SCOPED_TRACE(c.umask);
        QTemporaryDir dir;
        WriteAll(dir.filePath("kept.pdf"), "an older sheet");
        // 0640 is none of the modes the masks produce, so finding it afterwards means it was taken
        // over from the old file. chmod sets it whatever the umask of the test process is.
        ASSERT_EQ(::chmod(dir.filePath("kept.pdf").toLocal8Bit().constData(), 0640), 0);
        const mode_t mask = c.umask;
        const auto setMask = [mask] { ::umask(mask); };
        ProcessRun r = Pilestab({"sheet", Example("driven-steel-pipe.json"), "-o", "sheet.pdf", "--values", "values.json"},
                                {dir.path(), setMask});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(ModeOf(dir.filePath("sheet.pdf")), c.created);
        EXPECT_EQ(ModeOf(dir.filePath("values.json")), c.created);
        r = Pilestab({"sheet", Example("driven-steel-pipe.json"), "-o", "kept.pdf", "--values", "values.json"},
                     {dir.path(), setMask});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(ModeOf(dir.filePath("kept.pdf")), 0640u);
        EXPECT_EQ(ReadAll(dir.filePath("kept.pdf")).rfind("%PDF", 0), 0u);
    }
}

// A value the reader accepts within its tolerance is the value the program
// uses: the sheet is that of the list item.
TEST(SheetCommandTest, AValueNearItsItemGivesTheSheetOfTheItem) {
    // Runs one design in a folder of its own and returns the text of its values file. The file
    // names are the same relative ones each time, so the design is the only thing that differs
    // between two calls.
    const auto valuesOf = [](const Json& design) {
        QTemporaryDir dir;
        WriteAll(dir.filePath("design.json"), design.dump());
        const ProcessRun run = Pilestab({"sheet", "design.json", "-o", "sheet.pdf", "--values", "values.json"},
                                        {dir.path(), {}});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        return ReadAll(dir.filePath("values.json"));
    };
    Json exact = SoundDesign();
    exact["Kei"] = 711.2;  // 28 inches
    const std::string expected = valuesOf(exact);
    const auto v = nlohmann::json::parse(expected);
    // Makes sure the reference run itself used the list items and solved every case, before other
    // runs are measured against it.
    ASSERT_EQ(v["Kei"], 711.2);
    ASSERT_EQ(v["t5"], 12.0);
    ASSERT_EQ(v["unsolvable"], nlohmann::json::array());

    const struct {
        const char* name;
        std::function<void(Json&)> change;
    } cases[] = {
        {"Kei converted from inches", [](Json& d) { d["Kei"] = 28 * 25.4; }},
        {"t5 a little over", [](Json& d) { d["t5"] = 12.0000001; }},
        {"every other decimal a little off", [](Json& d) {
             // The next double above 0.3, which is what 0.1 + 0.2 gives. The other values here are
             // off by 1e-8 or 1e-10, some above and some below their item.
             d["H2"] = 0.30000000000000004;
             d["H3"] = 2.49999999;
             d["layers"][0]["N3"] = 4.50000001;
             d["columns"][0]["X2"] = 2.3999999999;
             d["columns"][3]["X2"] = -2.4000000001;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so the deviations do not add up.
        Json near = exact;
        c.change(near);
        // The texts have to be identical, so even the echoed input must be the item: Kei has to
        // come out as 711.2 and not as 711.1999999999999.
        EXPECT_EQ(valuesOf(near), expected);
    }
    // Confirms that the conversion from inches really misses 711.2 in double arithmetic; if it did
    // not, the first case would test nothing.
    EXPECT_EQ(28 * 25.4, 711.1999999999999);
}

// What is not a file is not read: nothing waits for a writer or reads
// without end, a large file is refused at once, and the refusal is one line.
TEST(SheetCommandTest, OnlyARegularFileIsReadAsTheDesign) {
    QTemporaryDir dir;
    // Nobody writes to this FIFO, so a program that simply opened it for reading would hang until
    // the time limit.
    ASSERT_EQ(::mkfifo(dir.filePath("pipe.json").toLocal8Bit().constData(), 0600), 0);
    QDir(dir.path()).mkdir("folder.json");
    WriteAll(dir.filePath("big.json"), PastOneMegabyte());
    const std::string layers = AlmostOneMegabyteOfLayers(340000);
    // Guards the case itself: above the limit the file would be refused for its size and the
    // number of layers would not be reached.
    ASSERT_LT(layers.size(), 1048576u);
    WriteAll(dir.filePath("layers.json"), layers);
    // The line feed in the name must come out escaped as \n, so that the refusal stays on one
    // line. The empty object is valid JSON, and the first key missed in it is KUI.
    WriteAll(dir.filePath("line\nbreak.json"), "{}");
    const std::string bigSize = std::to_string(PastOneMegabyte().size());
    const struct {
        const char* design;
        std::string message;
    } cases[] = {
        {"pipe.json", "pipe.json: 設計データは通常のファイルでなければなりません（FIFO）。\n"},
        {"folder.json", "folder.json: 設計データは通常のファイルでなければなりません（フォルダ）。\n"},
        {"/dev/zero", "/dev/zero: 設計データは通常のファイルでなければなりません（デバイス）。\n"},
        {"big.json", "big.json: 設計データが大きすぎます（" + bigSize + " バイト、1 MB = 1048576 バイトまで）。\n"},
        {"line\nbreak.json", "line\\nbreak.json: KUI: キーがありません。\n"},
        {"layers.json", "layers.json: layers: 1～10 層が必要です（340000 層）。\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.design);
        QElapsedTimer clock;
        clock.start();
        const ProcessRun run = Pilestab({"sheet", c.design, "-o", "sheet.pdf"}, {dir.path(), {}});
        // Well below the 30 s at which Pilestab() gives up, so a slow refusal fails as well as a
        // hanging one.
        EXPECT_LT(clock.elapsed(), 10000);
        EXPECT_EQ(run.exitCode, 2);
        // Compares all of stderr including the final line feed, so a second line or an additional
        // warning fails too.
        EXPECT_EQ(run.err, c.message);
        EXPECT_FALSE(QFile::exists(dir.filePath("sheet.pdf")));
    }
}

TEST(SheetCommandTest, HelpAndUsage) {
    const ProcessRun help = Pilestab({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    // The help has to carry both languages and both ways of starting the program, with windows and
    // with sheet.
    for (const char* part : {"使い方", "Usage", "pilestab DESIGN.json", "pilestab sheet DESIGN.json -o SHEET.pdf",
                             "--values VALUES.json", "画面を出さずに", "without a display"})
        EXPECT_NE(help.out.find(part), std::string::npos) << part;

    const QString design = Example("driven-steel-pipe.json");
    // Each line breaks one rule: an unknown option, a missing design, a missing -o, an option
    // without its value, or one design too many, with and without sheet.
    const QStringList wrong[] = {
        {"--fast"},
        {"sheet"},
        {"sheet", design},
        {"sheet", design, "-o"},
        {"sheet", design, "-o", "x.pdf", "--values"},
        {"sheet", design, "-o", "x.pdf", "--quick"},
        {"sheet", design, design, "-o", "x.pdf"},
        {"a.json", "b.json"},
    };
    for (const QStringList& args : wrong) {
        SCOPED_TRACE(args.join(' ').toStdString());
        // No folder is given, so the child shares the working folder of the test and the relative
        // x.pdf below means the same place for both.
        const ProcessRun run = Pilestab(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("Usage"), std::string::npos);
        EXPECT_FALSE(QFile::exists("x.pdf"));
    }
}

// The design is given without sheet, the form that leads to the windows. It must be refused first,
// with the status and message of the sheet command. A run that stayed in a window would reach the
// time limit and return -1.
TEST(SheetCommandTest, ABadDesignDoesNotOpenTheWindows) {
    QTemporaryDir dir;
    WriteAll(dir.filePath("design.json"), "{}");
    const ProcessRun run = Pilestab({dir.filePath("design.json")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("design.json: KUI: キーがありません。"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace pilestab
