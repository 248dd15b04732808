// The sheet's PDF as a reader sees it: no word covers another. The pages'
// labels leave blank runs for numbers that are wider than the runs in the
// installed faces, so only the layer that keeps texts apart keeps a number
// off the unit beside it; a page printed around that layer shows it here.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "pilestab_process.h"

namespace pilestab {
namespace {

struct Word {
    double xMin, yMin, xMax, yMax;  // points from the top left of the page
    std::string text;
};

std::string Attribute(const std::string& tag, const char* name) {
    const std::string key = std::string(name) + "=\"";
    const size_t at = tag.find(key);
    if (at == std::string::npos) return {};
    const size_t start = at + key.size();
    return tag.substr(start, tag.find('"', start) - start);
}

std::string Unescaped(std::string s) {
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, text] : entities)
        for (size_t at = s.find(entity); at != std::string::npos; at = s.find(entity, at + 1))
            s.replace(at, std::string(entity).size(), text);
    return s;
}

// The words of each page with the boxes pdftotext gives them.
std::vector<std::vector<Word>> WordsOfPages(const std::string& layout) {
    std::vector<std::vector<Word>> pages;
    for (size_t at = layout.find('<'); at != std::string::npos; at = layout.find('<', at + 1)) {
        if (layout.compare(at, 6, "<page ") == 0) {
            pages.emplace_back();
        } else if (layout.compare(at, 6, "<word ") == 0 && !pages.empty()) {
            const size_t close = layout.find('>', at);
            const size_t end = layout.find("</word>", close);
            if (close == std::string::npos || end == std::string::npos) break;
            const std::string tag = layout.substr(at, close - at);
            pages.back().push_back({std::stod(Attribute(tag, "xMin")), std::stod(Attribute(tag, "yMin")),
                                    std::stod(Attribute(tag, "xMax")), std::stod(Attribute(tag, "yMax")),
                                    Unescaped(layout.substr(close + 1, end - close - 1))});
        }
    }
    return pages;
}

// Two words cover each other when their boxes share width, and more height
// than the boxes of two rows of a table do: a box runs from the face's
// ascent to its descent, which is more than the tables' line pitch.
bool Overlap(const Word& a, const Word& b) {
    const double width = std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin);
    const double height = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
    const double lower = std::min(a.yMax - a.yMin, b.yMax - b.yMin);
    return width > 0.01 && height > 0.1 * lower;
}

struct Pair {
    int page;  // 1 the first sheet of the PDF
    std::string first, second;
    bool operator==(const Pair&) const = default;
};

std::vector<Pair> OverlappingWords(const std::vector<std::vector<Word>>& pages) {
    std::vector<Pair> pairs;
    for (size_t p = 0; p < pages.size(); ++p) {
        const std::vector<Word>& words = pages[p];
        for (size_t i = 0; i < words.size(); ++i)
            for (size_t j = i + 1; j < words.size(); ++j)
                if (Overlap(words[i], words[j]))
                    pairs.push_back({static_cast<int>(p) + 1, words[i].text, words[j].text});
    }
    return pairs;
}

TEST(SheetTextOverlapTest, NoWordOfTheSheetCoversAnother) {
    // The drawing of reference 1 (the second sheet) writes the labels of the
    // moment and the horizontal force one step of its grid apart, in a face
    // taller than the step: their boxes meet, their letters do not. The
    // drawing places every label at its own point, so no layout moves them.
    const Pair drawnApart{2, "Mo", "Ho"};
    QTemporaryDir dir;
    for (const char* example : {"largest.json", "driven-steel-pipe.json"}) {
        SCOPED_TRACE(example);
        const QString pdf = dir.filePath("sheet.pdf");
        const ProcessRun sheet = Pilestab({"sheet", Example(example), "-o", pdf});
        ASSERT_EQ(sheet.exitCode, 0) << sheet.err;
        const ProcessRun layout = RunProgram("pdftotext", {"-bbox-layout", pdf, "-"});
        ASSERT_EQ(layout.exitCode, 0) << "pdftotext (poppler-utils, a package the tests need): " << layout.err;
        const std::vector<std::vector<Word>> pages = WordsOfPages(layout.out);
        ASSERT_GT(pages.size(), 10u);

        std::ostringstream covered;
        int count = 0;
        for (const Pair& pair : OverlappingWords(pages)) {
            if (pair == drawnApart) continue;
            ++count;
            covered << "\n  page " << pair.page << ": \"" << pair.first << "\" and \"" << pair.second << "\"";
        }
        EXPECT_EQ(count, 0) << "words that cover each other:" << covered.str();
    }
}

}  // namespace
}  // namespace pilestab
