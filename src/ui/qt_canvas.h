// Canvas over a QPainter. On paper the painter stays in the printer's device
// pixels and coordinates are scaled here, because Qt rounds a font's pixel
// size to whole logical units: scaling the painter to 1/100 inch would make
// every font size a whole number of hundredths.
#pragma once

#include <QPainter>

#include "ui/canvas.h"

namespace pilestab {

class QtCanvas : public Canvas {
public:
    using Canvas::line;
    // Screen: the painter draws on a widget, coordinates in pixels.
    // Paper: the painter draws on a printer; hundredths of an inch.
    QtCanvas(QPainter& painter, Medium medium);

    Medium medium() const override { return medium_; }
    void text(const FontSpec& font, double x, double y, const std::string& s) override;
    void textRight(const FontSpec& font, double right, double top, const std::string& s) override;
    void line(double x1, double y1, double x2, double y2, int width, bool dashed) override;
    void disc(double cx, double cy, double radius) override;
    double textWidth(const FontSpec& font, const std::string& s) const override;

private:
    void useFont(const FontSpec& font);

    QPainter& painter_;
    Medium medium_;
    double k_;  // device units per canvas unit
};

}  // namespace pilestab
