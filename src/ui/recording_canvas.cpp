/*
 * Keeps texts, lines and discs as a list in drawing order instead of painting them, so that a
 * page's output can be queried afterwards. The queries scan that list from the front and return
 * copies. Widths come from real font metrics on a scratch image, so no painter is needed.
 */
#include "ui/recording_canvas.h"

#include <QFontMetricsF>
#include <QImage>

#include "ui/fonts.h"

namespace pilestab {
namespace {

bool IsText(const DrawOp& op) { return op.kind == DrawOp::Kind::Text || op.kind == DrawOp::Kind::TextRight; }

}  // namespace

void RecordingCanvas::text(const FontSpec& font, double x, double y, const std::string& s) {
    ops_.push_back({DrawOp::Kind::Text, font, x, y, 0, 0, 1, false, s});
}

void RecordingCanvas::textRight(const FontSpec& font, double right, double top,
                                const std::string& s) {
    // Here x holds the right edge, so at() finds such a text by that edge.
    ops_.push_back({DrawOp::Kind::TextRight, font, right, top, 0, 0, 1, false, s});
}

void RecordingCanvas::line(double x1, double y1, double x2, double y2, int width, bool dashed) {
    ops_.push_back({DrawOp::Kind::Line, {}, x1, y1, x2, y2, width, dashed, {}});
}

void RecordingCanvas::disc(double cx, double cy, double radius) {
    ops_.push_back({DrawOp::Kind::Disc, {}, cx, cy, 0, 0, 1, false, {}, radius});
}

double RecordingCanvas::textWidth(const FontSpec& font, const std::string& s) const {
    // Screen pixels at 96 dpi; paper measured at 1200 dpi and given in 1/100 inch.
    const double dpi = medium_ == Medium::Screen ? 96.0 : 1200.0;
    QImage device(1, 1, QImage::Format_RGB32);
    // The resolution is a whole number of dots per metre, and adding 0.5 rounds to the nearest: 96
    // dpi is about 3779.5 and becomes 3780.
    device.setDotsPerMeterX(static_cast<int>(dpi / 0.0254 + 0.5));
    device.setDotsPerMeterY(static_cast<int>(dpi / 0.0254 + 0.5));
    QFontMetricsF metrics(MakeFont(font), &device);
    const double width = metrics.horizontalAdvance(QString::fromStdString(s));
    // 1200 dpi has 12 dots to 1/100 inch, so a width of 600 dots is returned as 50.
    return medium_ == Medium::Screen ? width : width / 12.0;
}

std::vector<DrawOp> RecordingCanvas::texts() const {
    std::vector<DrawOp> out;
    for (const auto& op : ops_)
        if (IsText(op)) out.push_back(op);
    return out;
}

std::vector<DrawOp> RecordingCanvas::lines() const {
    std::vector<DrawOp> out;
    for (const auto& op : ops_)
        if (op.kind == DrawOp::Kind::Line) out.push_back(op);
    return out;
}

std::vector<DrawOp> RecordingCanvas::discs() const {
    std::vector<DrawOp> out;
    for (const auto& op : ops_)
        if (op.kind == DrawOp::Kind::Disc) out.push_back(op);
    return out;
}

// The whole string must match; of equal texts the one drawn first is returned.
std::optional<DrawOp> RecordingCanvas::find(const std::string& s) const {
    for (const auto& op : ops_)
        if (IsText(op) && op.text == s) return op;
    return std::nullopt;
}

// Coordinates are compared exactly, without tolerance. For a line they are its start point, for a
// disc its centre.
std::optional<DrawOp> RecordingCanvas::at(double x, double y, DrawOp::Kind kind) const {
    for (const auto& op : ops_)
        if (op.kind == kind && op.x == x && op.y == y) return op;
    return std::nullopt;
}

}  // namespace pilestab
