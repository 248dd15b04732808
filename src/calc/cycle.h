// One cycle of the program's sequence calculated without any window: the
// design's values are stored as the input windows store them when a user
// picks them, and each report page's step runs where the sequence shows the
// page. The record that comes out is the one the windows leave, bit for bit,
// so `check`, the sheet, an editor and a search all see what the windows
// would show.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "calc/check_list.h"
#include "calc/page_steps.h"
#include "calc/sheet_values.h"
#include "core/design_file.h"
#include "core/design_record.h"
#include "core/window_host.h"
#include "core/window_id.h"

namespace pilestab {

// What an input window stores when it is built on the record and the
// design's values are picked in its lists, in the order a user picks them
// (the sequence's own counters, count and n, say which layer or column).
// A pick the window does not offer is named in `problems` and not made.
void ApplyInputWindow(WindowId id, DesignRecord& r, const Design& d, bool finish,
                      std::vector<std::string>& problems);

// Each page as the sequence shows it: the record just after the page's
// step, and what the step returned.
using PageShown = std::function<void(WindowId id, DesignRecord& r, const PageResults& results)>;

// The sequence's host for a cycle without windows. It refers to the design,
// which must outlive it.
class CalculationHost : public WindowHost {
public:
    CalculationHost(DesignRecord& r, const Design& d);
    void show(WindowId id) override;

    // Finish at the correction prompt (the default), or ask for a correction.
    bool finish = true;
    CycleDetail detail = CycleDetail::Pages;
    PageShown onPage;

    PageResults results;
    std::vector<SheetPage> pages;   // the numbered pages, in order
    std::vector<WindowId> shown;    // every window shown, in order
    std::vector<std::string> problems;

private:
    DesignRecord& r_;
    const Design& d_;
};

struct CycleResult {
    DesignRecord record;
    PageResults results;
    std::vector<SheetPage> pages;
    std::vector<WindowId> shown;
    std::vector<CheckRow> checks;
    // Picks the windows would not have offered; empty for a design the
    // design-file reader accepted.
    std::vector<std::string> problems;

    bool solved(LoadCase c) const;
    bool allPass() const;  // every check passes and both cases are solved
};

// The first cycle of a run on a fresh record, ending at the correction prompt.
CycleResult CalculateCycle(const Design& d, const PageShown& onPage = {},
                           CycleDetail detail = CycleDetail::Pages);

// The values file of a cycle.
std::string CycleValuesJson(const CycleResult& cycle);

}  // namespace pilestab
