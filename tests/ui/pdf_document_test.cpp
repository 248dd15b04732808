// The bookmarks and the author added to a PDF Qt wrote, read back by other
// tools (qpdf, pdfinfo); and bytes that are no such PDF refused without a
// fault, however they are broken.
#include "ui/pdf_document.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <nlohmann/json.hpp>
#include <regex>

#include "pilestab_process.h"

namespace pilestab {
namespace {

// Builds the input in memory with Qt's own writer, so the tests work on the layout Qt really
// produces. Page k carries the text "頁 k", and the title is set only on request, which gives files
// with and without one.
std::string QtPdf(int pages, bool titled) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block matters: the painter ends first and the writer after it, and the table
        // and trailer are written only when painting ends. Bytes taken from the buffer earlier
        // would be an incomplete PDF.
        QPdfWriter writer(&buffer);
        if (titled) writer.setTitle(QStringLiteral("計算書"));
        QPainter p(&writer);
        for (int i = 0; i < pages; ++i) {
            // The writer already starts on a first page, so a call for i = 0 would add a blank one
            // and the page count would no longer match the titles.
            if (i > 0) writer.newPage();
            p.drawText(100, 100, QStringLiteral("頁 %1").arg(i + 1));
        }
    }
    return buffer.data().toStdString();
}

struct ReadBack {
    bool checked = false;
    std::vector<std::pair<std::string, int>> bookmarks;  // title, page from 1
    std::string author, title, pageMode;
};

// Lets qpdf check the structure, takes the bookmarks and the catalog from its JSON, and takes
// author and title from pdfinfo. The file lives in a temporary directory that is removed on
// return.
ReadBack Read(const std::string& pdf) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.pdf");
    WriteAll(path, pdf);
    ReadBack back;
    const ProcessRun check = RunProgram("qpdf", {"--check", path});
    // Anything on the error stream counts as a failure, so a file that qpdf accepts with a warning
    // does not pass.
    back.checked = check.exitCode == 0 && check.err.empty();
    EXPECT_TRUE(back.checked) << check.out << check.err;
    const ProcessRun json = RunProgram("qpdf", {"--json=2", "--json-key=outlines", "--json-key=qpdf", path});
    EXPECT_EQ(json.exitCode, 0) << json.err;
    // Without this return the parser would throw on output that is not JSON and hide the message
    // above.
    if (json.exitCode != 0) return back;
    const nlohmann::json j = nlohmann::json::parse(json.out);
    // Reads the top level of the outline only; bookmarks nested below another would not appear in
    // the result.
    for (const auto& item : j.at("outlines"))
        back.bookmarks.emplace_back(item.at("title").get<std::string>(), item.at("destpageposfrom1").get<int>());
    const ProcessRun info = RunProgram("pdfinfo", {path});
    const auto line = [&](const std::string& key) {
        std::smatch m;
        // The key must stand at the start of the output or of a line, so the same word inside
        // another value is not taken. Group 2 is the rest of that line without its leading blanks.
        const std::regex re("(^|\n)" + key + ":[ ]*([^\n]*)");
        return std::regex_search(info.out, m, re) ? m[2].str() : std::string();
    };
    back.author = line("Author");
    back.title = line("Title");
    // The second element of "qpdf" maps object names to objects. Streams have no "value", and a
    // value may be a plain number or an array, on which the lookup of /Type would throw, so the
    // tests before it must keep their order.
    for (const auto& [key, object] : j.at("qpdf").at(1).items())
        if (const auto v = object.find("value"); v != object.end() && v->is_object() && v->value("/Type", "") == "/Catalog")
            back.pageMode = v->value("/PageMode", "");
    return back;
}

TEST(PdfDocumentTest, BookmarksAndAuthorReadBackAsGivenAndQtsBytesStayAsTheyWere) {
    // Parentheses and backslashes are syntax inside PDF strings, and U+20BB7 needs a surrogate
    // pair in UTF-16, so each title tries a different part of the encoding.
    const std::vector<std::string> titles = {"表題・注意事項", "(括弧) と \\ と )(", "𠮷野家 U+20BB7"};
    struct Case {
        const char* name;
        bool titled;
        std::optional<std::string> author;
        std::string authorRead;
    } cases[] = {
        {"with its title, an author", true, "山田 (太郎)", "山田 (太郎)"},
        {"no information dictionary asked for", false, std::nullopt, ""},
        {"an author where Qt wrote no title", false, "Yamada", "Yamada"},
        // Not UTF-8: each such byte stands as a replacement character.
        {"an author of broken bytes", true, std::string("A\xff\xc3") + "B", "A\xef\xbf\xbd\xef\xbf\xbd" "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string pdf = QtPdf(3, c.titled);
        const std::optional<std::string> out = WithBookmarks(pdf, titles, c.author);
        ASSERT_TRUE(out);
        // The update may only append: the input must be an exact prefix of the result.
        EXPECT_EQ(out->compare(0, pdf.size(), pdf), 0);
        const ReadBack back = Read(*out);
        EXPECT_TRUE(back.checked);
        ASSERT_EQ(back.bookmarks.size(), titles.size());
        for (size_t i = 0; i < titles.size(); ++i) {
            EXPECT_EQ(back.bookmarks[i].first, titles[i]);
            EXPECT_EQ(back.bookmarks[i].second, static_cast<int>(i) + 1);
        }
        EXPECT_EQ(back.author, c.authorRead);
        EXPECT_EQ(back.title, c.titled ? "計算書" : "");
        EXPECT_EQ(back.pageMode, "/UseOutlines");
    }
}

// The second call starts from a file that already carries an update, so it has to build on the
// newest state. Exactly two bookmarks may remain, not four, and Qt's title must survive both
// rounds.
TEST(PdfDocumentTest, AddedTwiceTheNewerBookmarksAndAuthorStand) {
    const std::optional<std::string> first = WithBookmarks(QtPdf(2, true), {"一", "二"}, "甲");
    ASSERT_TRUE(first);
    const std::optional<std::string> second = WithBookmarks(*first, {"三", "四"}, "乙");
    ASSERT_TRUE(second);
    const ReadBack back = Read(*second);
    EXPECT_EQ(back.bookmarks, (std::vector<std::pair<std::string, int>>{{"三", 1}, {"四", 2}}));
    EXPECT_EQ(back.author, "乙");
    EXPECT_EQ(back.title, "計算書");
}

TEST(PdfDocumentTest, BytesThatAreNoSuchPdfAreRefused) {
    const std::string pdf = QtPdf(2, true);
    // The newline in the search keeps it from stopping at the "xref" inside "startxref"; the + 1
    // then steps onto the keyword.
    const size_t xref = pdf.rfind("\nxref") + 1;
    // trailer + 10 passes the keyword, its newline and "<<", so the encrypted case slips its entry
    // into the same dictionary. "junk" is as long as "xref" and shifts no offset. The oversized
    // table claims 99,999,999 entries of 20 bytes, about 2 GB.
    const size_t trailer = pdf.rfind("trailer");
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> titles;
    } cases[] = {
        {"not a PDF", "hello", {"一"}},
        {"empty", "", {"一"}},
        {"more titles than pages", pdf, {"一", "二", "三"}},
        {"fewer titles than pages", pdf, {"一"}},
        {"no titles", pdf, {}},
        {"cut before its trailer", pdf.substr(0, trailer), {"一", "二"}},
        {"no table where startxref points", pdf.substr(0, xref) + "junk" + pdf.substr(xref + 4), {"一", "二"}},
        {"a table longer than the file", pdf.substr(0, xref) + "xref\n0 99999999\n" + pdf.substr(pdf.find('\n', xref + 5) + 1),
         {"一", "二"}},
        {"encrypted", pdf.substr(0, trailer) + "trailer\n<< /Encrypt 1 0 R " + pdf.substr(trailer + 10), {"一", "二"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(WithBookmarks(c.bytes, c.titles, "甲"));
    }
}

// Every cut of the file's end, and every byte changed of what the update
// reads (the information and the catalog at the start, the page tree, the
// table and the trailer at the end): a refusal or a file, never a read
// outside the bytes (the sanitizers run this too).
TEST(PdfDocumentTest, EveryCutOrChangedByteOfWhatIsReadIsSafe) {
    const std::string pdf = QtPdf(2, true);
    const size_t tree = pdf.rfind("/Type /Pages");
    ASSERT_NE(tree, std::string::npos);
    int refused = 0;
    for (size_t cut = pdf.rfind("\nxref"); cut < pdf.size(); ++cut)
        refused += !WithBookmarks(pdf.substr(0, cut), {"一", "二"}, "甲");
    // Not each cut has to be refused: one that loses only the last byte or so may leave all that
    // is needed.
    EXPECT_GT(refused, 0);
    std::vector<size_t> read;
    for (size_t at = 0; at < 300; ++at) read.push_back(at);
    // Four characters before "obj" is the start of the object when its number has one digit, as in
    // "3 0 obj".
    for (size_t at = pdf.rfind("obj", tree) - 4; at < pdf.size(); ++at) read.push_back(at);
    for (const size_t at : read)
        for (const char c : {'\0', '(', '<', '[', '/', '9', ' ', 'R'}) {
            // A fresh copy for each try, so exactly one position differs from Qt's file.
            std::string changed = pdf;
            changed[at] = c;
            if (const auto out = WithBookmarks(changed, {"一", "二"}, "甲")) {
                // A changed file may still be accepted, but the result must then be longer than
                // its input, because the update is appended.
                EXPECT_GT(out->size(), changed.size());
            }
        }
}

}  // namespace
}  // namespace pilestab
