// Fixed drawings kept as data: one row per stroke or text, drawn by one small
// routine, so that a reader can check each row against the figure. The arc
// and arrowhead helpers are shared with the pages that draw circles.
#pragma once

#include <array>
#include <span>

#include "core/circle_point.h"
#include "ui/canvas.h"

namespace pilestab {

// A chord between two points of a circle, both ends cut to whole units
// towards zero.
void DrawChord(Canvas& c, Point a, Point b, int width);

// The arc from `from` to `to` degrees as a chain of chords `step` degrees apart.
void DrawArc(Canvas& c, Point centre, double radius, double from, double to, double step, int width);

// The two short strokes of an arrowhead, as offsets from the tip.
struct ArrowShape {
    Point back1, back2;
};

enum class Pointing { Left, Right, Up, Down };

// A head `length` long along the shaft and `spread` to either side of it.
constexpr ArrowShape Head(Pointing towards, double length, double spread) {
    switch (towards) {
        case Pointing::Left: return {{length, -spread}, {length, spread}};
        case Pointing::Right: return {{-length, -spread}, {-length, spread}};
        case Pointing::Up: return {{-spread, length}, {spread, length}};
        case Pointing::Down: break;
    }
    return {{-spread, -length}, {spread, -length}};
}

void DrawArrowhead(Canvas& c, Point tip, const ArrowShape& shape, int width);

// One row of a fixed drawing.
struct DrawingOp {
    enum class Kind { Line, Text, Arc, Arrowhead, Dot, Overbar };
    // On paper a row moves with the drawing, stands at a place of its own,
    // is left out, or is drawn on paper only (its coordinates are then paper ones).
    enum class Paper { Moved, OwnPlace, Omitted, Only };

    Kind kind = Kind::Line;
    // Line ends; top-left of a text; centre of an arc or a dot; tip of an
    // arrowhead; left edge of the barred text and height of its bar.
    Point a, b;
    Point paperA, paperB;  // the place of its own on paper
    Paper paper = Paper::Moved;
    int width = 1;  // pen of lines, arcs and arrowheads
    int font = 1;   // font1 to font3 of the window
    const char* text = "";
    double radius = 0, from = 0, to = 0, step = 0;  // arcs and dots
    int nth = 0;          // overbars: over which "Ｎ" of the text
    double length = 0;    // overbars
    ArrowShape head;

    constexpr DrawingOp paperAt(double x, double y) const {
        DrawingOp op = *this;
        op.paper = Paper::OwnPlace;
        op.paperA = {x, y};
        op.paperB = {b.x + x - a.x, b.y + y - a.y};
        return op;
    }
    constexpr DrawingOp paperAt(double x1, double y1, double x2, double y2) const {
        DrawingOp op = *this;
        op.paper = Paper::OwnPlace;
        op.paperA = {x1, y1};
        op.paperB = {x2, y2};
        return op;
    }
    constexpr DrawingOp screenOnly() const {
        DrawingOp op = *this;
        op.paper = Paper::Omitted;
        return op;
    }
    constexpr DrawingOp paperOnly() const {
        DrawingOp op = *this;
        op.paper = Paper::Only;
        return op;
    }
};

// The rows, as the tables of the drawings write them.
namespace figure {

constexpr DrawingOp Line(double x1, double y1, double x2, double y2, int width = 1) {
    DrawingOp op;
    op.a = {x1, y1};
    op.b = {x2, y2};
    op.width = width;
    return op;
}

constexpr DrawingOp Text(int font, double x, double y, const char* text) {
    DrawingOp op;
    op.kind = DrawingOp::Kind::Text;
    op.a = {x, y};
    op.font = font;
    op.text = text;
    return op;
}

constexpr DrawingOp Arc(double cx, double cy, double radius, double from, double to, double step,
                        int width = 1) {
    DrawingOp op;
    op.kind = DrawingOp::Kind::Arc;
    op.a = {cx, cy};
    op.radius = radius;
    op.from = from;
    op.to = to;
    op.step = step;
    op.width = width;
    return op;
}

constexpr DrawingOp Arrow(double x, double y, ArrowShape head, int width = 1) {
    DrawingOp op;
    op.kind = DrawingOp::Kind::Arrowhead;
    op.a = {x, y};
    op.head = head;
    op.width = width;
    return op;
}

constexpr DrawingOp Dot(double x, double y, double radius = 2.5) {
    DrawingOp op;
    op.kind = DrawingOp::Kind::Dot;
    op.a = {x, y};
    op.radius = radius;
    return op;
}

// The bar that marks a mean value: `length` long at height y, centred over
// the nth "Ｎ" of a text whose lines start at x, as the medium's font places
// that N, so that it stays over its letter whatever the face.
constexpr DrawingOp Overbar(int font, double x, double y, const char* text, int nth, double length) {
    DrawingOp op;
    op.kind = DrawingOp::Kind::Overbar;
    op.a = {x, y};
    op.font = font;
    op.text = text;
    op.nth = nth;
    op.length = length;
    return op;
}

}  // namespace figure

// Draws the rows for the canvas's medium; rows that move on paper are moved
// by `paperShift`.
void DrawFigure(Canvas& c, std::span<const DrawingOp> ops, const std::array<FontSpec, 3>& fonts,
                Point paperShift);

}  // namespace pilestab
