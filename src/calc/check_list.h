// Every check of a cycle's sheet as one row: what is compared with what, the
// ratio and the verdict the page draws, and the page it stands on. The table
// of `pilestab check`, the values for scripts, an editor's panel and a
// summary page read the same rows.
#pragma once

#include <string_view>
#include <vector>

#include "calc/page_steps.h"
#include "calc/sheet_values.h"
#include "core/design_record.h"

namespace pilestab {

enum class CheckOutcome { Ok, No, NotApplicable };

struct CheckRow {
    // Texts of the program, never freed: a cycle lists its checks without
    // allocating. The key compares by its letters, as a key must.
    std::string_view key;     // "disp_normal", "DCA1", ...: the values file's check_ key
    const char* name = "";    // the check in the sheet's words
    const char* symbol = "";  // the compared quantity as the sheet writes it
    const char* unit = "";
    LoadCase loadCase = LoadCase::Normal;
    double value = 0;      // as the page draws it
    double allowable = 0;  // as the page draws it; negative for a limit from below
    // value / allowable, the share of the allowable value used (0 for a value
    // on the other side of zero); NaN where it has no meaning (an allowable
    // value of 0), and for a check not made.
    double ratio = 0;
    CheckOutcome outcome = CheckOutcome::NotApplicable;
    const char* reason = "";  // why a check is not made
    const char* window = "";  // the page's window
    int page = 0;        // its number on the sheet
};

// The checks of the pages a cycle showed, in the sheet's order.
std::vector<CheckRow> ListChecks(const DesignRecord& r, const PageResults& res,
                                 const std::vector<SheetPage>& pages);

// "Ok", "No" or "n/a".
const char* OutcomeWord(CheckOutcome outcome);

}  // namespace pilestab
