// What a window needs from outside besides the design record.
#pragma once

namespace pilestab {

class Messages;
class PrintService;

struct Services {
    Messages& messages;
    PrintService& printer;
};

}  // namespace pilestab
