// A canvas in front of the real one that keeps the texts of a page from
// covering each other. The labels of the pages hold runs of blanks that leave
// room for numbers drawn over them; with the faces installed here a digit is
// wider than the room the blanks leave, so a number would cover the unit or
// the operator next to it.
//
// The canvas holds back every text of the page until finish(), then lays out
// each line (texts with the same top): a label is drawn as its pieces between
// blank runs, each at the place it has in the whole label; a number that
// fits its blank run keeps its place; one that does not moves right just
// enough to clear the glyph before it, and whatever follows on the line moves
// right just enough to clear it, one blank of its font apart. Lines and
// discs keep their order among the texts.
#pragma once

#include <string>
#include <vector>

#include "ui/canvas.h"

namespace pilestab {

class NoOverlapCanvas : public Canvas {
public:
    explicit NoOverlapCanvas(Canvas& target) : target_(target) {}
    // Draws what is still held back.
    ~NoOverlapCanvas() override { finish(); }

    Medium medium() const override { return target_.medium(); }
    void text(const FontSpec& font, double x, double y, const std::string& s) override;
    void textRight(const FontSpec& font, double right, double top, const std::string& s) override;
    void line(double x1, double y1, double x2, double y2, int width, bool dashed) override;
    // Lines go straight on to a target that takes them in any order: only
    // the texts wait for the layout.
    bool linesInAnyOrder() const override { return target_.linesInAnyOrder(); }
    void disc(double cx, double cy, double radius) override;
    double textWidth(const FontSpec& font, const std::string& s) const override {
        return target_.textWidth(font, s);
    }
    std::vector<double> spanWidths(const FontSpec& font, const std::string& s,
                                   const std::vector<Span>& spans) const override {
        return target_.spanWidths(font, s, spans);
    }

    // Lays out and draws the held-back texts; the canvas can then be reused.
    void finish();

    // Bottom edge of everything drawn up to the last finish(), in canvas
    // units; a window uses it to make room for a page longer than its
    // nominal size.
    double drawnBottom() const { return drawnBottom_; }

    struct Held {
        bool isLine = false;
        bool isDisc = false;  // x, y the centre, width unused
        bool right = false;  // a value right-aligned at x
        FontSpec font{};
        double x = 0, y = 0, x2 = 0, y2 = 0;
        int width = 1;
        bool dashed = false;
        std::string text{};
        double radius = 0;
    };

private:
    Canvas& target_;
    std::vector<Held> held_;
    double drawnBottom_ = 0;
    double linesBottom_ = 0;  // of the lines passed on since the last finish()
};

// Height of one line of text in canvas units, as a line break advances it.
double LineSpacing(const FontSpec& font, Medium medium);

// The ink of a text from the top of its line, in canvas units, measured as
// the layer measures it.
struct TextInk {
    double top, bottom;
};
TextInk InkOf(const FontSpec& font, Medium medium, const std::string& s);

}  // namespace pilestab
