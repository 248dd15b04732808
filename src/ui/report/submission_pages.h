// The pages that make a calculation sheet one an engineer can hand in: a
// cover, a summary of every check and a list of contents before the title
// page, and a footer on every page. They are drawn only for a design with a
// project; they are no windows of the sequence, only drawings from the
// cycle's results, through the canvas every page draws on.
#pragma once

#include <string>
#include <vector>

#include "calc/cycle.h"
#include "core/design_file.h"
#include "core/window_id.h"
#include "ui/canvas.h"

namespace pilestab {

// The title of a printed page for the contents and the PDF's bookmarks, in
// the page's own words; nullptr for a window that prints no page.
const char* SheetPageTitle(WindowId id);

inline constexpr const char* kCoverTitle = "表紙";
inline constexpr const char* kSummaryTitle = "照査結果一覧";
inline constexpr const char* kContentsTitle = "目次";
// How many pages come before the title page.
inline constexpr int kSubmissionPages = 3;

// The document's title, from the project: its name and structure before the
// sheet's own name.
std::string DocumentTitle(const DesignProject& project);

// A footer line: the project's name and structure on the left, "n / N" over
// the whole PDF on the right.
struct SheetFooter {
    std::string project;
    int page = 0, pages = 0;
};
SheetFooter FooterOf(const DesignProject& project, int page, int pages);
void DrawFooter(Canvas& c, const SheetFooter& footer);

// One line of the contents: a page of the PDF with its title and the number
// its header shows (0 for none).
struct ContentsEntry {
    std::string title;
    int pdfPage = 0;
    int ownNumber = 0;
};

// The pile in one line: method, diameter, length, columns and piles.
std::string PileLine(const DesignRecord& r);

void DrawCover(Canvas& c, const DesignProject& project, const CycleResult& cycle);
void DrawSummary(Canvas& c, const CycleResult& cycle);
void DrawContents(Canvas& c, const std::vector<ContentsEntry>& entries);

// The summary's closing line: every check passes, or the ones that fail.
std::string SummaryVerdict(const CycleResult& cycle);
// The verdict of a row as the summary writes it: the page's own word, with
// "NG" before it where the check fails, or why the check is not made.
std::string SummaryWord(const CheckRow& row);

}  // namespace pilestab
