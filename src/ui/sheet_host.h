// Runs a design through the program's own windows without a display: each
// input window is built and its lists are set to the design's values, as a
// user would pick them; each report window draws once, as its showing would,
// and may then be printed. Pages therefore compute and store exactly what
// they do on screen, whichever host runs them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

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

// The page number the header of the window shows when it is shown now;
// 0 for the title page, the reference drawings and the input windows.
int PageNumberOf(WindowId id, const DesignRecord& r);

class DesignPlayer : public WindowHost {
public:
    DesignPlayer(DesignRecord& r, const Design& d);
    void show(WindowId id) override;

    // Each report window after its drawing, before it is destroyed.
    std::function<void(ReportWindow&)> onPage;
    // The correction prompt's answer: finish (the sheet), or correct (a
    // cycle played before the windows open on the design).
    bool finish = true;

    std::vector<SheetPage> pages;  // the numbered pages, in order
    // Controls the design needed and a window did not have.
    std::vector<std::string> faults;

private:
    void fill(QDialog* w, WindowId id);
    WindowId current_ = WindowId::VrinForm;
    void pick(QDialog* w, const char* name, int position);
    void click(QDialog* w, const char* name);

    class Silent : public Messages {
    public:
        void show(const std::string&, const std::string&) override {}
    };
    class NoDialog : public PrintService {
    public:
        void print(QWidget*, const PageRoutine&) override {}
    };

    DesignRecord& r_;
    const Design d_;
    Silent messages_;
    NoDialog printer_;
    Services services_{messages_, printer_};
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
    DesignPlayer player_;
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

}  // namespace pilestab
