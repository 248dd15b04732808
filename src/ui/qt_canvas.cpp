#include "ui/qt_canvas.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QTextLayout>
#include <QVarLengthArray>
#include <cmath>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ui/fonts.h"

namespace pilestab {
namespace {

constexpr double kFar = 100000.0;  // room for a text box that never clips
constexpr int kFlags = Qt::TextDontClip | Qt::AlignTop;

// A text as one font on one kind of device lays it out. Looked up through
// a view, so that finding a kept text copies no string.
struct TextKeyView {
    std::string_view family;
    double size;
    FontSpec::Unit unit;
    bool bold;
    int dpiX, dpiY;
    std::string_view text;
    bool operator==(const TextKeyView&) const = default;
};

struct TextKey {
    std::string family;
    double size;
    FontSpec::Unit unit;
    bool bold;
    int dpiX, dpiY;
    std::string text;
    TextKeyView view() const { return {family, size, unit, bold, dpiX, dpiY, text}; }
};

struct TextKeyHash {
    using is_transparent = void;
    std::size_t operator()(const TextKeyView& k) const {
        std::size_t h = std::hash<std::string_view>()(k.text);
        for (std::size_t v : {std::hash<std::string_view>()(k.family), std::hash<double>()(k.size),
                              static_cast<std::size_t>(k.unit), static_cast<std::size_t>(k.bold),
                              static_cast<std::size_t>(k.dpiX),
                              static_cast<std::size_t>(k.dpiY)})
            h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        return h;
    }
    std::size_t operator()(const TextKey& k) const { return (*this)(k.view()); }
};

struct TextKeyEqual {
    using is_transparent = void;
    static TextKeyView View(const TextKeyView& k) { return k; }
    static TextKeyView View(const TextKey& k) { return k.view(); }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const { return View(a) == View(b); }
};

TextKeyView KeyOf(const FontSpec& font, QPaintDevice* device, const std::string& s) {
    return {font.family, font.size, font.unit, font.bold, device->logicalDpiX(), device->logicalDpiY(), s};
}

TextKey Owned(const TextKeyView& k) {
    return {std::string(k.family), k.size, k.unit, k.bold, k.dpiX, k.dpiY, std::string(k.text)};
}

// The glyphs of a text with their positions from the top-left corner of its
// box, line by line, and each line's advance for right alignment.
struct ShapedLine {
    qreal advance;
    QList<QGlyphRun> runs;
};

struct ShapedText {
    std::vector<ShapedLine> lines;
};

// Lines and alignment exactly as QPainter::drawText sets out a text in a box
// that never clips: every "\n" starts a line, one leading between lines.
ShapedText Shape(const QFont& font, QPaintDevice* device, const std::string& s) {
    QString text = QString::fromStdString(s);
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    layout.setTextOption(option);
    const qreal leading = QFontMetricsF(font, device).leading();
    qreal height = -leading;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(kFar);
        height += leading;
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();

    ShapedText shaped;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        shaped.lines.push_back({line.horizontalAdvance(), line.glyphRuns()});
    }
    return shaped;
}

// Kept for the whole run and never destroyed: its glyph runs hold font
// engines that must not outlive the toolkit's font system at exit. Texts of
// values change with every design, so it starts afresh when it grows large.
class ShapedTexts {
public:
    const ShapedText& get(const FontSpec& font, QPaintDevice* device, const std::string& s) {
        const TextKeyView key = KeyOf(font, device, s);
        auto it = texts_.find(key);
        if (it != texts_.end()) return it->second;
        if (texts_.size() >= kMaxTexts) texts_.clear();
        const QFont qfont(MakeFont(font), device);
        return texts_.emplace(Owned(key), Shape(qfont, device, s)).first->second;
    }

    // The advance width as QFontMetricsF measures it on the device: the
    // layer in front of the canvas measures every piece of every label.
    qreal width(const FontSpec& font, QPaintDevice* device, const std::string& s) {
        const TextKeyView key = KeyOf(font, device, s);
        auto it = widths_.find(key);
        if (it != widths_.end()) return it->second;
        if (widths_.size() >= kMaxTexts) widths_.clear();
        const qreal w = QFontMetricsF(MakeFont(font), device).horizontalAdvance(QString::fromStdString(s));
        return widths_.emplace(Owned(key), w).first->second;
    }

private:
    static constexpr std::size_t kMaxTexts = 20000;
    std::unordered_map<TextKey, ShapedText, TextKeyHash, TextKeyEqual> texts_;
    std::unordered_map<TextKey, qreal, TextKeyHash, TextKeyEqual> widths_;
};

ShapedTexts& Remembered() {
    static auto* texts = new ShapedTexts;
    return *texts;
}

}  // namespace

QtCanvas::QtCanvas(QPainter& painter, Medium medium, TextPath path)
    : painter_(painter), medium_(medium), path_(medium == Medium::Paper ? TextPath::Plain : path),
      k_(medium == Medium::Paper ? painter.device()->logicalDpiX() / 100.0 : 1.0) {
    painter_.setPen(QPen(Qt::black));
    painter_.setRenderHint(QPainter::TextAntialiasing);
}

void QtCanvas::useFont(const FontSpec& font) {
    painter_.setFont(QFont(MakeFont(font), painter_.device()));
    painter_.setPen(QPen(Qt::black));
}

bool QtCanvas::remembered() const {
    // Glyphs are laid out for the device as it is; a scaled or rotated
    // painter lays them out anew.
    return path_ == TextPath::Remembered && painter_.worldTransform().type() <= QTransform::TxTranslate;
}

void QtCanvas::drawRemembered(const FontSpec& font, const QRectF& box, bool right, const std::string& s) {
    penSet_ = false;
    painter_.setPen(QPen(Qt::black));
    for (const ShapedLine& line : Remembered().get(font, painter_.device(), s).lines) {
        const QPointF origin(box.x() + (right ? box.width() - line.advance : 0), box.y());
        for (const QGlyphRun& run : line.runs) painter_.drawGlyphRun(origin, run);
    }
}

void QtCanvas::text(const FontSpec& font, double x, double y, const std::string& s) {
    const QRectF box(x * k_, y * k_, kFar, kFar);
    if (remembered()) {
        drawRemembered(font, box, false, s);
        return;
    }
    useFont(font);
    painter_.drawText(box, kFlags | Qt::AlignLeft, QString::fromStdString(s));
}

void QtCanvas::textRight(const FontSpec& font, double right, double top, const std::string& s) {
    const QRectF box(right * k_ - kFar, top * k_, kFar, kFar);
    if (remembered()) {
        drawRemembered(font, box, true, s);
        return;
    }
    useFont(font);
    painter_.drawText(box, kFlags | Qt::AlignRight, QString::fromStdString(s));
}

namespace {

QPen LinePen(double width, bool dashed) {
    QPen pen(Qt::black, width, dashed ? Qt::CustomDashLine : Qt::SolidLine, Qt::FlatCap);
    if (dashed) pen.setDashPattern({3.0, 1.0});
    return pen;
}

}  // namespace

void QtCanvas::line(double x1, double y1, double x2, double y2, int width, bool dashed) {
    // A line without length draws nothing with flat caps, but would still
    // be written into a PDF as a stroke.
    if (x1 == x2 && y1 == y2) return;
    useLinePen(width, dashed);
    painter_.drawLine(QPointF(x1 * k_, y1 * k_), QPointF(x2 * k_, y2 * k_));
}

void QtCanvas::useLinePen(int width, bool dashed) {
    // The pen is set only when it changes.
    if (path_ == TextPath::Plain || !penSet_ || width != penWidth_ || dashed != penDashed_) {
        painter_.setPen(LinePen(width * k_, dashed));
        penSet_ = path_ == TextPath::Remembered;
        penWidth_ = width;
        penDashed_ = dashed;
    }
}

namespace {

// The directions in which Qt's one-pixel line drawing runs along a line.
constexpr unsigned kDown = 1, kUp = 2, kRight = 4, kLeft = 8;

constexpr unsigned Reversed(unsigned runs) {
    return ((runs & kDown) << 1) | ((runs & kUp) >> 1) | ((runs & kRight) << 1) | ((runs & kLeft) >> 1);
}

// The directions a line may be drawn in, allowing for Qt's rounding to
// 1/64 pixel near a diagonal and along an axis.
unsigned RunsOf(const QLineF& l) {
    constexpr double eps = 1.0 / 16;
    const double dx = l.dx(), dy = l.dy();
    unsigned runs = 0u;
    if (std::abs(dy) + eps >= std::abs(dx)) runs |= (dy > -eps ? kDown : 0) | (dy < eps ? kUp : 0);
    if (std::abs(dx) + eps >= std::abs(dy)) runs |= (dx > -eps ? kRight : 0) | (dx < eps ? kLeft : 0);
    return runs;
}

}  // namespace

bool QtCanvas::rasterScreen() const {
    const QPaintEngine* engine = painter_.paintEngine();
    return path_ == TextPath::Remembered && engine != nullptr && engine->type() == QPaintEngine::Raster &&
           painter_.worldTransform().type() <= QTransform::TxTranslate;
}

bool QtCanvas::linesInAnyOrder() const {
    // Every line and disc is opaque black without antialiasing, and a glyph
    // blended over black leaves it black: a pixel is black wherever any line
    // covers it, whatever came before or after.
    return rasterScreen() && !painter_.testRenderHint(QPainter::Antialiasing) && painter_.opacity() == 1.0 &&
           painter_.compositionMode() == QPainter::CompositionMode_SourceOver;
}

void QtCanvas::lines(std::span<const Segment> segments, int width, bool dashed) {
    // Wider pens join the ends of lines drawn in one call, and paper keeps
    // one stroke per line. What follows holds for Qt's own raster drawing.
    if (!rasterScreen() || width * k_ > 1) {
        Canvas::lines(segments, width, dashed);
        return;
    }
    // Qt draws the lines of a one-pixel pen in one call one by one, except
    // that a line running against a line drawn before it in the same call
    // may get half a pixel more at its start. Such a line starts a call of
    // its own, so that the pixels are those of lines drawn singly. A line
    // that covers no pixel, or lies off the device, keeps the direction of
    // the one before, so the directions of a call are gathered, not replaced.
    QVarLengthArray<QLineF, 256> drawn;
    unsigned gathered = 0;
    const auto flush = [&] {
        if (drawn.isEmpty()) return;
        painter_.drawLines(drawn.constData(), static_cast<int>(drawn.size()));
        drawn.clear();
        gathered = 0;
    };
    useLinePen(width, dashed);
    for (const Segment& s : segments) {
        if (s.x1 == s.x2 && s.y1 == s.y2) continue;
        const QLineF l(s.x1 * k_, s.y1 * k_, s.x2 * k_, s.y2 * k_);
        const unsigned runs = RunsOf(l);
        if (runs & Reversed(gathered)) flush();
        gathered |= runs;
        drawn.append(l);
    }
    flush();
}

void QtCanvas::disc(double cx, double cy, double radius) {
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(Qt::black);
    painter_.drawEllipse(QPointF(cx * k_, cy * k_), radius * k_, radius * k_);
    painter_.setBrush(Qt::NoBrush);
    painter_.setPen(QPen(Qt::black));
    penSet_ = false;
}

double QtCanvas::textWidth(const FontSpec& font, const std::string& s) const {
    // A width depends only on the font, the device's resolution and the
    // text, so it is measured once for screen and paper alike; the layer in
    // front of the canvas asks for every piece of every label.
    return Remembered().width(font, painter_.device(), s) / k_;
}

}  // namespace pilestab
