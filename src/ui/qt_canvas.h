// Canvas over a QPainter. On paper the painter stays in the printer's device
// pixels and coordinates are scaled here, because Qt rounds a font's pixel
// size to whole logical units: scaling the painter to 1/100 inch would make
// every font size a whole number of hundredths.
#pragma once

#include <QPainter>

#include "ui/canvas.h"

namespace pilestab {

// How texts are drawn. Laying out and shaping a text costs far more than
// drawing it, and pages draw the same texts again and again, so each text is
// laid out once per font and device and kept: the screen draws its glyphs,
// paper draws the lines of the texts it has measured with their characters,
// and a line pen is set only when it changes. Plain lays every text out afresh through
// QPainter::drawText and sets the pen for every line; the two give the same
// pixels and the same PDF.
enum class TextPath { Remembered, Plain };

class QtCanvas : public Canvas {
public:
    using Canvas::line;
    // Screen: the painter draws on a widget, coordinates in pixels.
    // Paper: the painter draws on a printer; hundredths of an inch.
    QtCanvas(QPainter& painter, Medium medium, TextPath path = TextPath::Remembered);

    Medium medium() const override { return medium_; }
    void text(const FontSpec& font, double x, double y, const std::string& s) override;
    void textRight(const FontSpec& font, double right, double top, const std::string& s) override;
    void line(double x1, double y1, double x2, double y2, int width, bool dashed) override;
    void lines(std::span<const Segment> segments, int width, bool dashed) override;
    bool linesInAnyOrder() const override;
    void disc(double cx, double cy, double radius) override;
    double textWidth(const FontSpec& font, const std::string& s) const override;
    std::vector<double> spanWidths(const FontSpec& font, const std::string& s,
                                   const std::vector<Span>& spans) const override;

private:
    void useFont(const FontSpec& font);
    bool remembered() const;
    void useLinePen(int width, bool dashed);
    bool rasterScreen() const;
    // False where the text is to be drawn plain.
    bool drawRemembered(const FontSpec& font, const QRectF& box, bool right, const std::string& s);

    QPainter& painter_;
    Medium medium_;
    TextPath path_;
    double k_;  // device units per canvas unit
    const QPen black_;  // the pen of texts and discs, made once: every text sets it
    // The line pen the painter holds, if it holds one.
    bool penSet_ = false;
    int penWidth_ = 0;
    bool penDashed_ = false;
};

}  // namespace pilestab
