// The record after a cycle as a JSON object, for scripts that check or
// compare designs: keys sorted, every number with 17 significant digits so
// that it reads back to the same double.
#pragma once

#include <string>
#include <vector>

#include "core/design_record.h"

namespace pilestab {

// A numbered page as its header shows it.
struct SheetPage {
    std::string window;
    int page = 0;
};

std::string SheetValuesJson(const DesignRecord& r, const std::vector<SheetPage>& pages);

}  // namespace pilestab
