// Where the texts of a drawing stand, as a reader sees them: each piece
// between blank runs as its own box, the ink vertically and the advance
// horizontally (two lines of a table may share a pixel of their line boxes
// without any glyph touching), measured with the real faces.
#pragma once

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QString>
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "ui/fonts.h"
#include "ui/recording_canvas.h"

namespace pilestab::testing {

struct TextBox {
    double left, top, right, bottom;  // ink vertically
    double lineTop, lineBottom;       // the line box, for the edges of the page
    std::string text;
};

inline QImage MeasuringImage(Medium medium) {
    const double dpi = medium == Medium::Screen ? 96.0 : 1200.0;
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(static_cast<int>(dpi / 0.0254 + 0.5));
    device.setDotsPerMeterY(static_cast<int>(dpi / 0.0254 + 0.5));
    return device;
}

// The ink of a text from the top of its line, in canvas units.
inline QRectF InkOf(const FontSpec& font, Medium medium, const QString& s) {
    const QImage device = MeasuringImage(medium);
    const QFontMetricsF m(MakeFont(font), &device);
    const QRectF ink = m.tightBoundingRect(s).translated(0, m.ascent());
    const double k = medium == Medium::Screen ? 1.0 : 12.0;
    return {ink.left() / k, ink.top() / k, ink.width() / k, ink.height() / k};
}

inline double LineHeight(const FontSpec& font, Medium medium) {
    const QImage device = MeasuringImage(medium);
    return QFontMetricsF(MakeFont(font), &device).height() / (medium == Medium::Screen ? 1.0 : 12.0);
}

inline bool IsBlank(QChar ch) { return ch == QChar(' ') || ch == QChar(0x3000); }

inline std::vector<TextBox> TextBoxes(const RecordingCanvas& c) {
    std::vector<TextBox> boxes;
    for (const DrawOp& op : c.texts()) {
        const QString s = QString::fromStdString(op.text);
        EXPECT_FALSE(s.contains('\n')) << op.text;
        const double left = op.kind == DrawOp::Kind::TextRight ? op.x - c.textWidth(op.font, op.text) : op.x;
        int i = 0;
        while (i < s.size()) {
            while (i < s.size() && IsBlank(s[i])) ++i;
            int end = i;
            while (end < s.size() && !IsBlank(s[end])) ++end;
            if (end == i) break;
            const QString piece = s.mid(i, end - i);
            const double x = left + c.textWidth(op.font, s.left(i).toStdString());
            const QRectF ink = InkOf(op.font, c.medium(), piece);
            boxes.push_back({x, op.y + ink.top(), x + c.textWidth(op.font, piece.toStdString()), op.y + ink.bottom(),
                             op.y, op.y + LineHeight(op.font, c.medium()), piece.toStdString()});
            i = end;
        }
    }
    return boxes;
}

// Whether the line from (x1, y1) to (x2, y2) passes through the inside of
// the box (touching its edge is not crossing it).
inline bool Crosses(const DrawOp& line, const TextBox& b) {
    double t0 = 0, t1 = 1;
    const double dx = line.x2 - line.x, dy = line.y2 - line.y;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {line.x - b.left, b.right - line.x, line.y - b.top, b.bottom - line.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] <= 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
    }
    return t0 < t1;
}

// A4 in hundredths of an inch.
constexpr double kPaperWidth = 827, kPaperHeight = 1169;
// Where a printer may cut: 5 mm from every edge.
constexpr double kPrintMargin = 5 / 25.4 * 100;

// Every pair of texts that overlap, and every text beyond the page less its margin.
inline std::string Faults(const RecordingCanvas& c, double width, double height, double margin = 0) {
    std::ostringstream out;
    const std::vector<TextBox> boxes = TextBoxes(c);
    constexpr double e = 0.01;
    const double m = margin;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const TextBox& a = boxes[i];
        // The line box for the edges: a glyph may reach a hair above the top of its line.
        if (a.left < m - e || a.lineTop < m - e || a.right > width - m + e || a.lineBottom > height - m + e)
            out << "off the page: \"" << a.text << "\" at " << a.left << ", " << a.top << "\n";
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const TextBox& b = boxes[j];
            if (a.left < b.right - e && b.left < a.right - e && a.top < b.bottom - e && b.top < a.bottom - e)
                out << "\"" << a.text << "\" (" << a.left << ".." << a.right << ", " << a.top << ") covers \""
                    << b.text << "\" (" << b.left << ".." << b.right << ", " << b.top << ")\n";
        }
    }
    for (const DrawOp& op : c.lines()) {
        for (auto [x, y] : {std::pair{op.x, op.y}, std::pair{op.x2, op.y2}})
            if (x < -e || y < -e || x > width + e || y > height + e)
                out << "line off the page at " << x << ", " << y << "\n";
    }
    return out.str();
}

// Every text of the drawing that a line passes through, one a line.
inline std::string CrossedTexts(const RecordingCanvas& c) {
    std::ostringstream out;
    for (const TextBox& box : TextBoxes(c))
        for (const DrawOp& line : c.lines())
            if (Crosses(line, box))
                out << "\"" << box.text << "\" (" << box.left << ".." << box.right << ", " << box.top << ".."
                    << box.bottom << ") crossed by the line " << line.x << ", " << line.y << " - " << line.x2 << ", "
                    << line.y2 << "\n";
    return out.str();
}

}  // namespace pilestab::testing
