// A design played through the program's own input windows without a
// display: each window is built and its lists are set to the design's values,
// as a user would pick them; each report window draws once, as its showing
// would, and may then be printed. The calculation without windows is held
// against it.
#pragma once

#include <functional>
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

}  // namespace pilestab
