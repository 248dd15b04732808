// The one name the module of the sheet's bookmarks offers the program
// (src/ui/pdf_module.cpp loads it); everything else in it stays hidden.
#include "ui/pdf_document.h"

extern "C" __attribute__((visibility("default"))) std::optional<std::string> pilestab_with_bookmarks(
    const std::string& pdf, const std::vector<std::string>& titles, const std::optional<std::string>& author) {
    return pilestab::WithBookmarks(pdf, titles, author);
}
