// The sheet of a design and the windows opened on a design file, both over
// the calculation of a cycle without windows: a page is built only to be
// printed, from the results its step returned where the cycle showed it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calc/cycle.h"
#include "calc/sheet_values.h"
#include "core/design_file.h"
#include "core/design_record.h"
#include "core/window_host.h"
#include "core/window_id.h"
#include "ui/messages.h"
#include "ui/print_service.h"
#include "ui/services.h"

class QDialog;

namespace pilestab {

class ReportWindow;

// The services of windows built only to be drawn or printed: nothing they
// say is shown, and no print dialog opens.
struct NoWindowServices {
    class Silent : public Messages {
    public:
        void show(const std::string&, const std::string&) override {}
    };
    class NoDialog : public PrintService {
    public:
        void print(QWidget*, const PageRoutine&) override {}
    };
    Silent messages;
    NoDialog printer;
    Services services{messages, printer};
};

// The windows on a design from a file: the first cycle is played from the
// design without a display, its pages computing as they would on screen, and
// ends by asking for a correction; from then on `windows` shows every window
// as in any correction cycle, so each opens on the stored picks. The title
// page and the reference drawings come before the played cycle and are shown.
class OpenDesignHost : public WindowHost {
public:
    OpenDesignHost(DesignRecord& r, const Design& d, WindowHost& windows);
    void show(WindowId id) override;
    // Once the windows are shown, closing one without its value asks the
    // user, as it does without a design file.
    bool askToStop(WindowId id) override;

private:
    DesignRecord& r_;
    const Design design_;  // the host's own: the calculation refers to it
    CalculationHost calculation_;
    WindowHost& windows_;
    bool playing_ = true;
};

struct SheetResult {
    int exitCode = 0;  // 0 written, 1 output error, 2 bad input
    // One line when not 0. For bad input it starts with the design's key
    // ("Kei: ..."), and the caller names the design.
    std::string message;
};

// One cycle of the sequence for the design, every page the cycle shows
// printed through its own print routine onto one A4 PDF, in the order shown;
// with `valuesPath`, the record after the cycle as JSON as well. A design
// the windows do not take whole is refused. The outputs are written together
// (WriteOutputs): both are put in place, or neither target changes.
SheetResult WriteSheet(const Design& d, const std::string& pdfPath, const std::string* valuesPath = nullptr);

// WriteSheet as the windows' service: the PDF alone.
std::optional<std::string> WriteSheetOnly(const Design& d, const std::string& pdfPath);

}  // namespace pilestab
