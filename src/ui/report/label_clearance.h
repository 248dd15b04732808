// The fraction rows of the body stress pages draw numbers a few units above
// and below a row label whose glyphs they would otherwise touch: the layer
// that keeps texts apart sees only texts on the same line.
#pragma once

#include <string>

#include "ui/canvas.h"

namespace pilestab {

// The right edge for `value` (wanted at `right`) such that it clears every
// piece of `label`, drawn at labelX, that it would overlap horizontally: the
// value moves right past such a piece, one blank of the font apart.
double ClearOfLabel(const Canvas& c, const FontSpec& font, double labelX, const std::string& label,
                    double right, const std::string& value);

}  // namespace pilestab
