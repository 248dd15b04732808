// The sheet's PDF as a document a reviewer reads on screen: a bookmark per
// page, and the author in its document information. Qt writes neither, so
// they are added to the bytes Qt made before those are written.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pilestab {

// The PDF with one bookmark per page, titled in page order, opening with the
// bookmarks shown, and with `author` as its author when given. Nothing when
// the bytes are no PDF that can be read, or their pages are not as many as
// the titles.
std::optional<std::string> WithBookmarks(const std::string& pdf, const std::vector<std::string>& titles,
                                         const std::optional<std::string>& author);

}  // namespace pilestab
