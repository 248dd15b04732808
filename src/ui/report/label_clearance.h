// The fraction rows of the body stress pages draw numbers a few units above
// and below a row label: the layer that keeps texts apart sees only texts on
// the same line, so a number wide enough to reach a glyph of the label would
// cover it.
#pragma once

#include <string>

#include "ui/canvas.h"

namespace pilestab {

// Whether `value`, right-aligned at `right`, overlaps horizontally a piece
// (the text between blank runs) of `label` drawn at labelX.
bool ReachesLabel(const Canvas& c, const FontSpec& font, double labelX, const std::string& label,
                  double right, const std::string& value);

// How much farther from the row line the numerators and denominators of a
// row stand when one of them reaches the row label: enough for their glyphs
// to clear those of the label.
inline constexpr double kCrowdedRowSpread = 6;

}  // namespace pilestab
