// The sheet's bookmarks are written by a module loaded when the first sheet
// is: qpdf, which writes them, brings gnutls and eight more libraries, and
// loading them all took some 7 ms of every start of the program, a sheet
// written or not.
#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <thread>

#include "ui/pdf_document.h"

namespace pilestab {
namespace {

using BookmarkWriter = std::optional<std::string> (*)(const std::string&, const std::vector<std::string>&,
                                                      const std::optional<std::string>&);

// Beside the program in a build tree; installed, in the program's own folder
// below the libraries.
BookmarkWriter LoadBookmarkWriter() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return nullptr;
    const std::filesystem::path folder = program.parent_path();
    for (const std::filesystem::path& module :
         {folder / "pilestab_pdf.so", folder / PILESTAB_PDF_MODULE_FROM_PROGRAM / "pilestab_pdf.so"}) {
        if (void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            if (void* entry = dlsym(handle, "pilestab_with_bookmarks")) return reinterpret_cast<BookmarkWriter>(entry);
        }
    }
    return nullptr;
}

BookmarkWriter Writer() {
    static const BookmarkWriter write = LoadBookmarkWriter();
    return write;
}

}  // namespace

std::jthread LoadBookmarkWriterAhead() {
    return std::jthread([] { Writer(); });
}

std::optional<std::string> WithBookmarks(const std::string& pdf, const std::vector<std::string>& titles,
                                         const std::optional<std::string>& author) {
    const BookmarkWriter write = Writer();
    if (!write) return std::nullopt;
    return write(pdf, titles, author);
}

}  // namespace pilestab
