// The sheet's PDF as a document a reviewer reads on screen: a bookmark per
// page, and the author in its document information. Qt writes neither, so
// the bytes Qt made are rewritten once, in memory, before they are written.
#pragma once

#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace pilestab {

// The PDF with one bookmark per page, titled in page order, opening with the
// bookmarks shown, and with `author` as its author when given. Nothing when
// the bytes are no PDF that can be read, or their pages are not as many as
// the titles.
std::optional<std::string> WithBookmarks(const std::string& pdf, const std::vector<std::string>& titles,
                                         const std::optional<std::string>& author);

// Loads what writes the bookmarks (a module of its own, and the libraries it
// brings) beside the drawing of a sheet, instead of after it; the thread is
// joined when the returned object goes.
std::jthread LoadBookmarkWriterAhead();

}  // namespace pilestab
