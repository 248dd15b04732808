// The drawing surface every page and input window paints through, so that
// one drawing routine serves the screen, the printer and the tests.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace pilestab {

enum class Medium { Screen, Paper };

// A font as the windows request it: the exact family name (blanks and all),
// a size and its unit. The style is regular; only the pages added for
// handing a sheet in set a line in bold, where a check fails.
struct FontSpec {
    enum class Unit { Point, Millimetre };
    std::string family;
    double size = 0;
    Unit unit = Unit::Millimetre;
    bool bold = false;

    double points() const { return unit == Unit::Point ? size : size * 72.0 / 25.4; }
};

inline FontSpec Mm(const std::string& family, double size) {
    return {family, size, FontSpec::Unit::Millimetre, false};
}
inline FontSpec Pt(const std::string& family, double size) {
    return {family, size, FontSpec::Unit::Point, false};
}
inline FontSpec Bold(FontSpec font) {
    font.bold = true;
    return font;
}

// Coordinates are pixels of the client area on screen and hundredths of an
// inch from the top-left of the printable area on paper.
class Canvas {
public:
    virtual ~Canvas() = default;
    virtual Medium medium() const = 0;
    // Top-left corner of the text at (x, y); "\n" starts a line below with the same left edge.
    virtual void text(const FontSpec& font, double x, double y, const std::string& s) = 0;
    // A value right-aligned so that it ends at `right`, its top at `top`.
    virtual void textRight(const FontSpec& font, double right, double top, const std::string& s) = 0;
    // A black line, pen width 1 to 3, solid or dashed (3:1).
    virtual void line(double x1, double y1, double x2, double y2, int width, bool dashed) = 0;
    // A solid line; a default argument on the virtual would bind by the static type.
    void line(double x1, double y1, double x2, double y2, int width = 1) { line(x1, y1, x2, y2, width, false); }
    // Lines of one pen, in order. A canvas may draw them in one go, where
    // that gives the pixels of drawing them one by one.
    struct Segment {
        double x1, y1, x2, y2;
    };
    virtual void lines(std::span<const Segment> segments, int width, bool dashed) {
        for (const Segment& s : segments) line(s.x1, s.y1, s.x2, s.y2, width, dashed);
    }
    // Whether the lines may come in any order, among themselves and around
    // the texts and discs, and a line twice, without a pixel changing.
    virtual bool linesInAnyOrder() const { return false; }
    // A filled black circle, for the dots that mark points of a drawing.
    virtual void disc(double cx, double cy, double radius) = 0;
    // Advance width of the text in the canvas's units, for texts that follow each other.
    virtual double textWidth(const FontSpec& font, const std::string& s) const = 0;

    // Bytes `from` up to `to` of a one-line text.
    struct Span {
        std::size_t from, to;
    };
    // The advance width of each span of `s`, exactly as textWidth measures the
    // span on its own. A canvas may read them all from one shaping of `s`.
    virtual std::vector<double> spanWidths(const FontSpec& font, const std::string& s,
                                           const std::vector<Span>& spans) const {
        std::vector<double> widths;
        widths.reserve(spans.size());
        for (const Span& span : spans) widths.push_back(textWidth(font, s.substr(span.from, span.to - span.from)));
        return widths;
    }
};

}  // namespace pilestab
