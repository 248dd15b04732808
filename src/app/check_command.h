// `pilestab check DESIGN.json [--values VALUES.json]`: one cycle calculated
// without windows (and without starting the toolkit), every verdict of its
// sheet as a short table on stdout, and the values file for scripts.
#pragma once

#include <string>

#include "calc/cycle.h"

namespace pilestab {

// The table of every check: the case, the check, the compared and the
// allowable value, the ratio, the verdict and the page, then one line on
// the whole. Display widths count a full-width character as two columns.
std::string CheckTable(const CycleResult& cycle, const std::string& designName);

// 0 every check passes, 3 a check fails or a case cannot be solved, 2 bad
// input, 1 an output error (one line on stderr).
int RunCheck(const std::string& designPath, const std::string* valuesPath);

}  // namespace pilestab
