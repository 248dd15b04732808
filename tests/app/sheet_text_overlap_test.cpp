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

#include "pdf_words.h"
#include "pilestab_process.h"

namespace pilestab {
namespace {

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
    // A design with a project has its cover, summary and contents before it.
    QTemporaryDir dir;
    const struct {
        const char* name;
        int referencePage;
    } examples[] = {{"largest.json", 2}, {"driven-steel-pipe.json", 2}, {"driven-steel-pipe-project.json", 5}};
    for (const auto& [example, referencePage] : examples) {
        SCOPED_TRACE(example);
        const Pair drawnApart{referencePage, "Mo", "Ho"};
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
