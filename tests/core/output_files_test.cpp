// How the program's outputs reach the disk: all of a run's files or none,
// no name that someone could plant, the modes a user expects, and no two
// roles in one file.
#include "core/output_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace pilestab {
namespace {

namespace fs = std::filesystem;

struct Folder {
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "pilestab-outputs-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~Folder() { fs::remove_all(path); }
    std::string file(const std::string& name) const { return (path / name).string(); }
    // Every entry with what it holds: the bytes of a file, the target of a
    // link, "folder" for a folder.
    std::map<std::string, std::string> entries() const {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::directory_iterator(path)) {
            const std::string name = e.path().filename().string();
            if (e.is_symlink()) {
                out[name] = "-> " + fs::read_symlink(e.path()).string();
            } else if (e.is_directory()) {
                out[name] = "folder";
            } else {
                out[name] = Read(e.path().string());
            }
        }
        return out;
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(file(name), std::ios::binary) << bytes;
    }
    fs::path path;
};

mode_t ModeOf(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(OutputFilesTest, AllOutputsArePlacedTogetherAndNothingElseIsLeft) {
    Folder folder;
    folder.write("sheet.pdf", "old sheet");
    ::chmod(folder.file("sheet.pdf").c_str(), 0640);
    const mode_t before = ::umask(027);
    const auto fault = WriteOutputs({{folder.file("sheet.pdf"), "new sheet"}, {folder.file("values.json"), "{}"}});
    ::umask(before);
    ASSERT_EQ(fault, std::nullopt);
    EXPECT_EQ(folder.entries(), (std::map<std::string, std::string>{{"sheet.pdf", "new sheet"}, {"values.json", "{}"}}));
    EXPECT_EQ(ModeOf(folder.file("sheet.pdf")), 0640u);    // replaced: its own mode
    EXPECT_EQ(ModeOf(folder.file("values.json")), 0640u);  // new: 0666 less the umask
}

// A file too large to hold is made while it is written, in pieces of any
// size, after the bytes it starts with.
TEST(OutputFilesTest, AStreamedOutputHoldsItsBytesAndThenEveryPiece) {
    Folder folder;
    Output streamed{folder.file("rows.csv"), "header\n"};
    std::string expected = streamed.bytes;
    for (int i = 0; i < 300000; ++i) expected += std::to_string(i) + ",row\n";
    streamed.stream = [](const OutputSink& put) -> std::optional<std::string> {
        for (int i = 0; i < 300000; ++i)
            if (!put(std::to_string(i) + ",row\n")) return std::nullopt;
        return std::nullopt;
    };
    ASSERT_EQ(WriteOutputs({{folder.file("values.json"), "{}"}, streamed}), std::nullopt);
    EXPECT_GT(expected.size(), 2u << 20);  // more than one block
    EXPECT_EQ(folder.entries(), (std::map<std::string, std::string>{{"rows.csv", expected}, {"values.json", "{}"}}));
}

// Whatever fails, the folder is as it was: no target replaced, no temporary.
TEST(OutputFilesTest, AnyFailureLeavesEveryTargetAsItWas) {
    struct Case {
        const char* name;
        std::function<std::vector<Output>(const Folder&)> outputs;
        const char* reason;  // in the one line, after the failing file's name
    };
    const Case cases[] = {
        {"the second target is a folder",
         [](const Folder& f) {
             return std::vector<Output>{{f.file("values.json"), "new"}, {f.file("taken"), "x"}};
         },
         "taken: フォルダなので書き込めません。"},
        {"the second target's folder is missing",
         [](const Folder& f) {
             return std::vector<Output>{{f.file("values.json"), "new"}, {f.file("none/sheet.pdf"), "x"}};
         },
         "none/sheet.pdf: 出力先のフォルダ "},
        {"a planted link at a target",
         [](const Folder& f) {
             return std::vector<Output>{{f.file("values.json"), "new"}, {f.file("planted.pdf"), "x"}};
         },
         "planted.pdf: シンボリックリンクなので置き換えません"},
        // Both files are written, the first is placed, and the last cannot
        // be: the placed ones are taken back, the replaced one returns.
        {"a name taken while placing",
         [](const Folder& f) {
             return std::vector<Output>{
                 {f.file("values.json"), "new"}, {f.file("fresh.pdf"), "one"}, {f.file("fresh.pdf"), "two"}};
         },
         "fresh.pdf: 書き込み中に同じ名前のファイルが作られました。"},
        {"the maker of a streamed output fails halfway",
         [](const Folder& f) {
             Output streamed{f.file("rows.csv"), "header\n"};
             streamed.stream = [](const OutputSink& put) -> std::optional<std::string> {
                 put("a row\n");
                 return "一時ファイルを読めません（Input/output error）。";
             };
             return std::vector<Output>{{f.file("values.json"), "new"}, streamed};
         },
         "rows.csv: 一時ファイルを読めません（Input/output error）。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder folder;
        folder.write("values.json", "old");
        folder.write("elsewhere", "not ours");
        fs::create_directory(folder.path / "taken");
        fs::create_symlink(folder.file("elsewhere"), folder.path / "planted.pdf");
        const auto before = folder.entries();
        const auto fault = WriteOutputs(c.outputs(folder));
        ASSERT_TRUE(fault);
        EXPECT_NE(fault->find(c.reason), std::string::npos) << *fault;
        EXPECT_EQ(fault->find('\n'), std::string::npos);
        EXPECT_EQ(folder.entries(), before);
    }
}

TEST(OutputFilesTest, AFileNamedInTwoRolesIsFoundUnderAnySpelling) {
    Folder folder;
    folder.write("design.json", "{}");
    folder.write("other.json", "{}");
    fs::create_directory(folder.path / "sub");
    fs::create_symlink("design.json", folder.path / "link.json");
    fs::create_hard_link(folder.path / "design.json", folder.path / "hard.json");
    fs::create_symlink("not-yet.pdf", folder.path / "dangling.pdf");
    const std::string design = folder.file("design.json");
    struct Case {
        std::string output;
        bool same;
    };
    const Case cases[] = {
        {folder.file("./design.json"), true},
        {folder.file("sub/../design.json"), true},
        {folder.file("link.json"), true},
        {folder.file("hard.json"), true},
        {folder.file("other.json"), false},
        {folder.file("sub/design.json"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        const auto twice = OneFileNamedTwice({{"設計データ", design}, {"-o", c.output}});
        EXPECT_EQ(twice.has_value(), c.same);
        if (twice) {
            EXPECT_EQ(*twice, c.output + ": -o が 設計データ（" + design + "）と同じファイルです。別のファイルを指定してください。");
        }
    }
    // Files not made yet are the same file when they would be made as one,
    // a link to nowhere included.
    const struct {
        std::string a, b;
        bool same;
    } outputs[] = {
        {folder.file("new.pdf"), folder.file("sub/../new.pdf"), true},
        {folder.file("not-yet.pdf"), folder.file("dangling.pdf"), true},
        {folder.file("new.pdf"), folder.file("new.json"), false},
    };
    for (const auto& o : outputs) {
        SCOPED_TRACE(o.a + " " + o.b);
        EXPECT_EQ(OneFileNamedTwice({{"-o", o.a}, {"--values", o.b}}).has_value(), o.same);
    }
}

}  // namespace
}  // namespace pilestab
