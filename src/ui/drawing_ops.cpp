/*
 * Turns rows of drawing data into canvas calls. DrawFigure picks the rows for the medium, settles
 * where each one goes and hands it to the canvas or to a helper; arcs become chords and arrowheads
 * two strokes, while an overbar is placed by measuring its text.
 */
#include "ui/drawing_ops.h"

#include <cmath>
#include <string>
#include <string_view>

#include "core/design_record.h"

namespace pilestab {

void DrawChord(Canvas& c, Point a, Point b, int width) {
    c.line(std::trunc(a.x), std::trunc(a.y), std::trunc(b.x), std::trunc(b.y), width, false);
}

void DrawArc(Canvas& c, Point centre, double radius, double from, double to, double step, int width) {
    // Counted in whole steps, so that no rounding of the angles adds or drops a chord.
    const int chords = static_cast<int>(std::lround((to - from) / step));
    // Both ends are computed from k rather than summed up, so neighbouring chords meet exactly: 0
    // to 90 in steps of 10 gives 9 chords.
    for (int k = 0; k < chords; ++k) {
        DrawChord(c, CirclePoint(centre, radius, from + k * step),
                  CirclePoint(centre, radius, from + (k + 1) * step), width);
    }
}

void DrawArrowhead(Canvas& c, Point tip, const ArrowShape& shape, int width) {
    for (const Point& back : {shape.back1, shape.back2})
        c.line(tip.x, tip.y, tip.x + back.x, tip.y + back.y, width, false);
}

namespace {

constexpr std::string_view kMeanMark = "Ｎ";

void DrawOverbar(Canvas& c, const FontSpec& font, Point at, const DrawingOp& op) {
    const std::string_view text = op.text;
    size_t mark = text.find(kMeanMark);
    // An nth of 0 keeps the first mark; if the text has too few, no bar is drawn.
    for (int k = 0; k < op.nth && mark != std::string_view::npos; ++k) mark = text.find(kMeanMark, mark + 1);
    if (mark == std::string_view::npos) return;
    // Only the part of the mark's own line before it is measured, since every line starts again at
    // the left edge.
    const size_t newline = text.rfind('\n', mark);
    const size_t lineStart = newline == std::string_view::npos ? 0 : newline + 1;
    const std::string before(text.substr(lineStart, mark - lineStart));
    // With x at 100, 30 units of text before the mark and a mark 12 wide, the middle is 136, and a
    // bar of length 10 runs from 131 to 141.
    const double middle = at.x + c.textWidth(font, before) + c.textWidth(font, std::string(kMeanMark)) / 2;
    c.line(middle - op.length / 2, at.y, middle + op.length / 2, at.y, 1, false);
}

}  // namespace

void DrawFigure(Canvas& c, std::span<const DrawingOp> ops, const std::array<FontSpec, 3>& fonts,
                Point paperShift) {
    using Paper = DrawingOp::Paper;
    const bool paper = c.medium() == Medium::Paper;
    for (const DrawingOp& op : ops) {
        if (paper ? op.paper == Paper::Omitted : op.paper == Paper::Only) continue;
        Point a = op.a, b = op.b;
        // Rows for paper only fall through both branches, as their coordinates are already paper
        // ones.
        if (paper && op.paper == Paper::Moved) {
            a = {a.x + paperShift.x, a.y + paperShift.y};
            b = {b.x + paperShift.x, b.y + paperShift.y};
        } else if (paper && op.paper == Paper::OwnPlace) {
            a = op.paperA;
            b = op.paperB;
        }
        switch (op.kind) {
            case DrawingOp::Kind::Line: c.line(a.x, a.y, b.x, b.y, op.width, false); break;
            // Fonts are numbered from 1 in the rows but from 0 in the array, so op.font must be 1
            // to 3.
            case DrawingOp::Kind::Text: c.text(fonts[op.font - 1], a.x, a.y, op.text); break;
            case DrawingOp::Kind::Arc: DrawArc(c, a, op.radius, op.from, op.to, op.step, op.width); break;
            case DrawingOp::Kind::Arrowhead: DrawArrowhead(c, a, op.head, op.width); break;
            case DrawingOp::Kind::Dot: c.disc(a.x, a.y, op.radius); break;
            case DrawingOp::Kind::Overbar: DrawOverbar(c, fonts[op.font - 1], a, op); break;
        }
    }
}

}  // namespace pilestab
