// The sheet as a document handed in, read back from the PDF as a reviewer's
// tools read it: the pages, the bookmarks and the document information
// (qpdf, pdfinfo) and the footer of every page (pdftotext), for one design
// with its project and without it.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "pdf_words.h"
#include "pilestab_process.h"

namespace pilestab {
namespace {

using Json = nlohmann::json;

struct Bookmark {
    std::string title;
    int page;  // from 1
};

std::vector<Bookmark> Bookmarks(const QString& pdf) {
    const ProcessRun run = RunProgram("qpdf", {"--json=2", "--json-key=outlines", pdf});
    EXPECT_EQ(run.exitCode, 0) << "qpdf (a package the tests need): " << run.err;
    std::vector<Bookmark> out;
    if (run.exitCode != 0) return out;
    const Json outline = Json::parse(run.out);
    for (const Json& item : outline.at("outlines")) {
        EXPECT_TRUE(item.at("kids").empty());
        out.push_back({item.at("title").get<std::string>(), item.at("destpageposfrom1").get<int>()});
    }
    return out;
}

// One line of pdfinfo, "" when it has none.
std::string Info(const std::string& pdfinfo, const std::string& key) {
    const std::regex line("(^|\n)" + key + ":[ ]*([^\n]*)");
    std::smatch m;
    return std::regex_search(pdfinfo, m, line) ? m[2].str() : std::string();
}

// The words on one line with their left edges, left to right.
std::string LineAt(const std::vector<Word>& words, double yMin) {
    std::string line;
    for (const Word& w : words)
        if (std::abs(w.yMin - yMin) < 1) line += (line.empty() ? "" : " ") + w.text;
    return line;
}

const std::vector<std::string> kPages = {
    "表題・注意事項", "断面参考図", "杭先端設計Ｎ値、及び支持層への換算根入れ長の求め方", "設計条件ー1",
    "設計条件ー2(地盤条件)・杭の許容支持力の計算", "杭の許容引き抜き力の計算及び安定計算に必要な係数、定数等の計算",
    "杭配置参考図", "杭配置図・杭位置X座標値等一覧表", "計算結果(常時・地震時)", "杭の地中部断面力の計算(常時)",
    "杭の地中部断面力の曲げモーメント図(常時)", "杭の地中部断面力の計算(地震時)",
    "杭の地中部断面力の曲げモーメント図(地震時)", "許容値との照査", "鋼管杭本体の応力度の照査",
};

TEST(SheetSubmissionTest, WithAProjectTheSheetOpensWithCoverSummaryAndContentsAndCountsItsPages) {
    QTemporaryDir dir;
    const QString bare = dir.filePath("bare.pdf"), project = dir.filePath("project.pdf");
    ASSERT_EQ(Pilestab({"sheet", Example("driven-steel-pipe.json"), "-o", bare}).exitCode, 0);
    const ProcessRun run = Pilestab({"sheet", Example("driven-steel-pipe-project.json"), "-o", project});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");

    // Pages and bookmarks: one bookmark a page, each to its own page.
    std::vector<std::string> withProject = {"表紙", "照査結果一覧", "目次"};
    withProject.insert(withProject.end(), kPages.begin(), kPages.end());
    for (const auto& [pdf, titles] : {std::pair{bare, kPages}, std::pair{project, withProject}}) {
        SCOPED_TRACE(pdf.toStdString());
        const ProcessRun info = RunProgram("pdfinfo", {pdf});
        ASSERT_EQ(info.exitCode, 0) << info.err;
        EXPECT_EQ(Info(info.out, "Pages"), std::to_string(titles.size()));
        const std::vector<Bookmark> marks = Bookmarks(pdf);
        ASSERT_EQ(marks.size(), titles.size());
        for (size_t i = 0; i < marks.size(); ++i) {
            EXPECT_EQ(marks[i].title, titles[i]);
            EXPECT_EQ(marks[i].page, static_cast<int>(i) + 1);
        }
    }

    // The document information comes from the project only.
    const ProcessRun bareInfo = RunProgram("pdfinfo", {bare}), projectInfo = RunProgram("pdfinfo", {project});
    EXPECT_EQ(Info(bareInfo.out, "Title"), "");
    EXPECT_EQ(Info(bareInfo.out, "Author"), "");
    EXPECT_EQ(Info(projectInfo.out, "Title"), "一般国道１２３号 桜川橋架替工事　P3橋脚　基礎杭の安定計算書");
    EXPECT_EQ(Info(projectInfo.out, "Author"), "山田 太郎");

    // Every word of both sheets at least 5 mm from every edge, where a
    // printer may cut.
    const double a4Width = 595.28, a4Height = 841.89, fiveMm = 5 / 25.4 * 72;
    std::vector<std::vector<Word>> bareWords, pages;
    for (auto [pdf, words] : {std::pair{bare, &bareWords}, std::pair{project, &pages}}) {
        const ProcessRun run = RunProgram("pdftotext", {"-bbox", pdf, "-"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        *words = WordsOfPages(run.out);
        for (size_t p = 0; p < words->size(); ++p)
            for (const Word& w : (*words)[p])
                EXPECT_TRUE(w.xMin >= fiveMm && w.yMin >= fiveMm && w.xMax <= a4Width - fiveMm &&
                            w.yMax <= a4Height - fiveMm)
                    << pdf.toStdString() << " page " << p + 1 << ": \"" << w.text << "\" at " << w.xMin << ", "
                    << w.yMin << " .. " << w.xMax << ", " << w.yMax;
    }

    // The footer of every page: the project and "n / N" over the whole PDF,
    // on one line below everything else.
    ASSERT_EQ(pages.size(), withProject.size());
    for (size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const std::string pageOf = std::to_string(p + 1) + " / " + std::to_string(pages.size());
        double lowest = 0, footerTop = 0;
        for (const Word& w : pages[p]) {
            if (w.text == "一般国道１２３号") footerTop = std::max(footerTop, w.yMin);
            if (w.text != "一般国道１２３号") lowest = std::max(lowest, w.yMin);
        }
        ASSERT_GT(footerTop, 0);
        EXPECT_EQ(LineAt(pages[p], footerTop), "一般国道１２３号 桜川橋架替工事 P3橋脚 " + pageOf);
        EXPECT_NEAR(lowest, footerTop, 1);  // the footer's own words are the lowest
    }

    // Without a project no page has a footer.
    for (const std::vector<Word>& page : bareWords)
        for (const Word& w : page) EXPECT_NE(w.text, "/") << "a page count on a sheet without a project";

    // The contents name every page with its number over the whole PDF, and
    // the summary one row per check of the sheet.
    const ProcessRun text = RunProgram("pdftotext", {"-layout", "-f", "2", "-l", "3", project, "-"});
    for (size_t i = 0; i < withProject.size(); ++i) {
        const std::regex row(std::regex_replace(withProject[i], std::regex(R"([()])"), R"(\$&)") +
                             R"( +(\(\d+\) +)?)" + std::to_string(i + 1) + "\n");
        EXPECT_TRUE(std::regex_search(text.out, row)) << withProject[i];
    }
    EXPECT_NE(text.out.find("判定：すべての照査を満たしています。"), std::string::npos) << text.out;
}

}  // namespace
}  // namespace pilestab
