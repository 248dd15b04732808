#include "ui/qt_canvas.h"

#include <QFontMetricsF>
#include <QPaintDevice>

#include "ui/fonts.h"

namespace pilestab {
namespace {

constexpr double kFar = 100000.0;  // room for a text box that never clips
constexpr int kFlags = Qt::TextDontClip | Qt::AlignTop;

}  // namespace

QtCanvas::QtCanvas(QPainter& painter, Medium medium)
    : painter_(painter), medium_(medium),
      k_(medium == Medium::Paper ? painter.device()->logicalDpiX() / 100.0 : 1.0) {
    painter_.setPen(QPen(Qt::black));
    painter_.setRenderHint(QPainter::TextAntialiasing);
}

void QtCanvas::useFont(const FontSpec& font) {
    painter_.setFont(QFont(MakeFont(font), painter_.device()));
    painter_.setPen(QPen(Qt::black));
}

void QtCanvas::text(const FontSpec& font, double x, double y, const std::string& s) {
    useFont(font);
    painter_.drawText(QRectF(x * k_, y * k_, kFar, kFar), kFlags | Qt::AlignLeft,
                      QString::fromStdString(s));
}

void QtCanvas::textRight(const FontSpec& font, double right, double top, const std::string& s) {
    useFont(font);
    painter_.drawText(QRectF(right * k_ - kFar, top * k_, kFar, kFar), kFlags | Qt::AlignRight,
                      QString::fromStdString(s));
}

void QtCanvas::line(double x1, double y1, double x2, double y2, int width, bool dashed) {
    QPen pen(Qt::black, width * k_, dashed ? Qt::CustomDashLine : Qt::SolidLine, Qt::FlatCap);
    if (dashed) pen.setDashPattern({3.0, 1.0});
    painter_.setPen(pen);
    painter_.drawLine(QPointF(x1 * k_, y1 * k_), QPointF(x2 * k_, y2 * k_));
}

void QtCanvas::disc(double cx, double cy, double radius) {
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(Qt::black);
    painter_.drawEllipse(QPointF(cx * k_, cy * k_), radius * k_, radius * k_);
    painter_.setBrush(Qt::NoBrush);
    painter_.setPen(QPen(Qt::black));
}

double QtCanvas::textWidth(const FontSpec& font, const std::string& s) const {
    QFontMetricsF metrics(MakeFont(font), painter_.device());
    return metrics.horizontalAdvance(QString::fromStdString(s)) / k_;
}

}  // namespace pilestab
