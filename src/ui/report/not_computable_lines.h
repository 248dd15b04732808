// The lines a page draws where its figures do not exist. Each names the
// real reason, so that an engineer knows what to correct.
#pragma once

#include <string>

#include "calc/displacement_method.h"
#include "calc/required_inputs.h"
#include "core/design_record.h"

namespace pilestab {

// Pages (2) and (3): the one line of a page whose inputs are missing.
std::string MissingInputLine(MissingInput missing);

// Why the record holds no β and no spring constants, for every page that
// needs them; empty when it holds them.
std::string NoStabilityConstantsLine(const DesignRecord& r);

// The results page: why a load case has no displacements and pile
// forces; empty when it has them.
std::string NoResultsLine(const DesignRecord& r, const CaseResults& res);

}  // namespace pilestab
