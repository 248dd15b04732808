// What a window needs from outside besides the design record.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace pilestab {

class Messages;
class PrintService;
struct Design;

// Writes the whole sheet of a design to one PDF; the one-line reason when it
// could not.
using SheetWriter = std::function<std::optional<std::string>(const Design& design, const std::string& pdfPath)>;

struct Services {
    Messages& messages;
    PrintService& printer;
    // Empty where no sheet can be written from a window.
    SheetWriter writeSheet = {};
};

}  // namespace pilestab
