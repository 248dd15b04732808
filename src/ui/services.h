// What a window needs from outside besides the design record.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/design_file.h"

namespace pilestab {

class Messages;
class PrintService;

// Writes the whole sheet of a design to one PDF; the one-line reason when it
// could not.
using SheetWriter = std::function<std::optional<std::string>(const Design& design, const std::string& pdfPath)>;

// The design file the program was started with: its files are offered
// under its name and in its folder, and what of it the record does not hold
// is kept.
struct OpenedDesign {
    std::string path;  // absolute
    std::optional<DesignProject> project;

    // The file's name without its extension, and its folder.
    std::string stem() const;
    std::string folder() const;
    // A file beside the design, named after it: "FOLDER/STEM" + ending.
    std::string beside(const std::string& ending) const;
};

// The opened design of a path as given on the command line.
OpenedDesign OpenedDesignOf(const std::string& path, const Design& design);

struct Services {
    Messages& messages;
    PrintService& printer;
    // Empty where no sheet can be written from a window.
    SheetWriter writeSheet = {};
    // Nothing when the program was started without a design file.
    const OpenedDesign* opened = nullptr;
};

}  // namespace pilestab
