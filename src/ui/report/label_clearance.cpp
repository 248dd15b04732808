/*
 * Splits a row label at its blank runs and tests each piece against the span of a right-aligned
 * number, so a number lying wholly within a gap counts as clear.
 */
#include "ui/report/label_clearance.h"

namespace pilestab {
namespace {

constexpr const char* kIdeographicBlank = "\u3000";

// Length in bytes of the blank at i, 0 when there is none.
size_t BlankAt(const std::string& s, size_t i) {
    if (s[i] == ' ') return 1;
    if (s.compare(i, 3, kIdeographicBlank) == 0) return 3;
    return 0;
}

}  // namespace

bool ReachesLabel(const Canvas& c, const FontSpec& font, double labelX, const std::string& label,
                  double right, const std::string& value) {
    const double left = right - c.textWidth(font, value);
    size_t i = 0;
    while (i < label.size()) {
        while (i < label.size() && BlankAt(label, i) != 0) i += BlankAt(label, i);
        size_t end = i;
        while (end < label.size() && BlankAt(label, end) == 0) ++end;
        if (end == i) break;
        const double pieceLeft = labelX + c.textWidth(font, label.substr(0, i));
        const double pieceRight = labelX + c.textWidth(font, label.substr(0, end));
        // Strict on both sides, so edges that only touch do not count: a piece from 100 to 120 is
        // clear of a value ending at 100.
        if (pieceLeft < right && left < pieceRight) return true;
        i = end;
    }
    return false;
}

}  // namespace pilestab
