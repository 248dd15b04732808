#include "ui/qt_canvas.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QRawFont>
#include <QTextLayout>
#include <QVarLengthArray>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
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

// The glyphs of one line of a text with their positions from the top-left
// corner of its box, and the line's advance for right alignment.
struct ShapedLine {
    qreal advance;
    QList<QGlyphRun> runs;
};

// One text laid out once for one font on one kind of device: the screen
// draws its glyphs, and the layer in front of the canvas reads the widths of
// its pieces from the same shaping.
struct ShapedText {
    QString text;  // as laid out, each "\n" a line separator
    std::unique_ptr<QTextLayout> layout;
    // Where the layout's font is a copy without hinting (see LayoutFont):
    // the font whose glyphs are drawn.
    std::optional<QFont> drawn;
    // Whether widths of spans that begin and end next to a blank can be read
    // from the layout (see SpanWidth).
    bool measurable = false;
    bool hasRuns = false;
    std::vector<ShapedLine> lines;  // the glyphs, from the first screen draw on
    std::vector<qreal> cursorX;     // x of each UTF-16 position, NaN until asked
    std::vector<int> utf16At;       // UTF-16 position of each byte of the text, -1 inside a character
};

bool IsBlank(QChar ch) { return ch == QLatin1Char(' ') || ch == QChar(0x3000); }

// A face whose glyph advances depend on their neighbours through positioning
// tables would give a piece inside a line a width other than on its own; such
// a face is measured piece by piece. The faces installed here have no such
// tables, and none of their ligatures holds a blank, so a blank ends every
// context.
bool NoContextAcrossBlanks(const QFont& font) {
    static std::unordered_map<QString, bool> known;
    const QString key = font.family() + QLatin1Char('|') + QString::number(font.weight());
    auto it = known.find(key);
    if (it == known.end()) {
        const QRawFont raw = QRawFont::fromFont(font);
        it = known.emplace(key, raw.isValid() && raw.fontTable("GPOS").isEmpty() && raw.fontTable("kern").isEmpty())
                 .first;
    }
    return it->second;
}

// Qt measures a face with the design advances of its glyphs wherever the
// hinting is light, as the system's configuration asks for these faces, and
// hints each glyph only to read that advance. A copy of the font without
// hinting then measures a text to the same positions without that work, and
// its glyphs are drawn from the hinted face. A font the copy measures
// otherwise (another hinting, bitmap faces) is measured hinted, as it is
// drawn. Paper is measured as it always was.
bool OnScreen(QPaintDevice* device) {
    const int type = device->devType();
    return type == QInternal::Widget || type == QInternal::Image || type == QInternal::Pixmap;
}

QFont Unhinted(const QFont& font) {
    QFont copy(font);
    copy.setHintingPreference(QFont::PreferNoHinting);
    return copy;
}

bool MeasuresAlikeUnhinted(const QFont& font, QPaintDevice* device) {
    static std::unordered_map<QString, bool> known;
    const QString key = font.key() + QLatin1Char('|') + QString::number(device->logicalDpiX()) +
                        QLatin1Char('x') + QString::number(device->logicalDpiY());
    auto it = known.find(key);
    if (it == known.end()) {
        // Glyphs whose design advances are no whole pixels: hinted to whole
        // pixels, they would measure otherwise.
        static const QString probe = QString::fromUtf8("Ag0杭");
        const QFontMetricsF hinted(font, device), plain(Unhinted(font), device);
        const bool alike = hinted.horizontalAdvance(probe) == plain.horizontalAdvance(probe) &&
                           hinted.ascent() == plain.ascent() && hinted.descent() == plain.descent() &&
                           hinted.leading() == plain.leading() && hinted.height() == plain.height();
        it = known.emplace(key, alike).first;
    }
    return it->second;
}

// The font a text is laid out and measured with on the device.
QFont LayoutFont(const QFont& font, QPaintDevice* device) {
    return OnScreen(device) && MeasuresAlikeUnhinted(font, device) ? Unhinted(font) : font;
}

// Lines and alignment exactly as QPainter::drawText sets out a text in a box
// that never clips: every "\n" starts a line, one leading between lines.
std::unique_ptr<QTextLayout> LayOut(const QFont& font, QPaintDevice* device, const QString& text) {
    auto laidOut = std::make_unique<QTextLayout>(text, font, device);
    QTextLayout& layout = *laidOut;
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    layout.setTextOption(option);
    // The shaping is kept for drawing and measuring after the layout.
    layout.setCacheEnabled(true);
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
    return laidOut;
}

ShapedText Shape(const QFont& drawn, QPaintDevice* device, const std::string& s) {
    ShapedText shaped;
    const QFont font = LayoutFont(drawn, device);
    if (font.hintingPreference() != drawn.hintingPreference()) shaped.drawn = drawn;
    shaped.text = QString::fromStdString(s);
    bool plain = !shaped.text.isEmpty();
    for (const QChar ch : shaped.text) {
        const ushort u = ch.unicode();
        if (u < 0x20 || (u >= 0x7f && u <= 0x9f) || u == 0x2028 || u == 0x2029) plain = false;
    }
    shaped.text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    shaped.layout = LayOut(font, device, shaped.text);
    shaped.measurable = plain && shaped.layout->lineCount() == 1 && NoContextAcrossBlanks(shaped.layout->font());
    return shaped;
}

std::vector<ShapedLine> LinesOf(const QTextLayout& layout) {
    std::vector<ShapedLine> lines;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        lines.push_back({line.horizontalAdvance(), line.glyphRuns()});
    }
    return lines;
}

const std::vector<ShapedLine>& GlyphsOf(ShapedText& shaped, QPaintDevice* device) {
    if (!shaped.hasRuns) {
        shaped.lines = LinesOf(*shaped.layout);
        if (shaped.drawn) {
            // The glyphs of the font's own face are drawn hinted at the
            // positions of the copy. A glyph from another face (a fallback)
            // leaves the whole text to a hinted layout of its own.
            const QRawFont layoutFace = QRawFont::fromFont(shaped.layout->font());
            const QRawFont drawnFace = QRawFont::fromFont(*shaped.drawn);
            bool ownFace = true;
            for (const ShapedLine& line : shaped.lines)
                for (const QGlyphRun& run : line.runs) ownFace = ownFace && run.rawFont() == layoutFace;
            if (ownFace) {
                for (ShapedLine& line : shaped.lines)
                    for (QGlyphRun& run : line.runs) run.setRawFont(drawnFace);
            } else {
                shaped.lines = LinesOf(*LayOut(*shaped.drawn, device, shaped.text));
            }
        }
        shaped.hasRuns = true;
    }
    return shaped.lines;
}

// The UTF-16 position of byte `b` of the text, or -1 where a character goes on.
int Utf16At(ShapedText& shaped, const std::string& s, std::size_t b) {
    if (shaped.utf16At.empty()) {
        shaped.utf16At.assign(s.size() + 1, -1);
        int u = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const auto c = static_cast<unsigned char>(s[i]);
            if ((c & 0xC0) == 0x80) continue;
            shaped.utf16At[i] = u;
            u += c >= 0xF0 ? 2 : 1;
        }
        shaped.utf16At[s.size()] = u;
    }
    return b < shaped.utf16At.size() ? shaped.utf16At[b] : -1;
}

// The width of the span of a one-line text between two UTF-16 positions, in
// device units, read from the layout of the whole line. Qt sums the fixed
// point advances of the glyphs before a position, so where the span's glyphs
// are shaped as they are on their own, the difference is exactly the width
// QFontMetricsF gives the span alone. They are where each end is an end of
// the text or lies next to a blank between two characters: no glyph then
// depends on one across the blank (NoContextAcrossBlanks).
std::optional<qreal> SpanWidth(ShapedText& shaped, int from, int to) {
    const int n = static_cast<int>(shaped.text.size());
    const auto apart = [&](int u) {
        if (u == 0 || u == n) return true;
        return (IsBlank(shaped.text[u - 1]) || IsBlank(shaped.text[u])) && shaped.layout->isValidCursorPosition(u);
    };
    if (from < 0 || to < from || to > n || !apart(from) || !apart(to)) return std::nullopt;
    if (shaped.cursorX.empty()) shaped.cursorX.assign(n + 1, std::numeric_limits<qreal>::quiet_NaN());
    const auto x = [&](int u) {
        qreal& kept = shaped.cursorX[u];
        if (std::isnan(kept)) kept = u == 0 ? 0 : shaped.layout->lineAt(0).cursorToX(u);
        return kept;
    };
    return x(to) - x(from);
}

// Kept for the whole run and emptied as the application object goes, while
// the toolkit's font system is still there: its layouts hold font engines
// that must neither outlive it nor be left behind by it. Texts of values
// change with every design, so it starts afresh when it grows large.
class ShapedTexts {
public:
    void clear() {
        texts_.clear();
        widths_.clear();
    }

    // The text as laid out already, if it is.
    ShapedText* find(const FontSpec& font, QPaintDevice* device, const std::string& s) {
        auto it = texts_.find(KeyOf(font, device, s));
        return it == texts_.end() ? nullptr : &it->second;
    }

    ShapedText& get(const FontSpec& font, QPaintDevice* device, const std::string& s) {
        const TextKeyView key = KeyOf(font, device, s);
        auto it = texts_.find(key);
        if (it != texts_.end()) return it->second;
        if (texts_.size() >= kMaxLayouts) texts_.clear();
        const QFont qfont(MakeFont(font), device);
        return texts_.emplace(Owned(key), Shape(qfont, device, s)).first->second;
    }

    // The advance width as QFontMetricsF measures it on the device.
    qreal width(const FontSpec& font, QPaintDevice* device, const std::string& s) {
        const TextKeyView key = KeyOf(font, device, s);
        auto it = widths_.find(key);
        if (it != widths_.end()) return it->second;
        if (widths_.size() >= kMaxTexts) widths_.clear();
        const qreal w = QFontMetricsF(LayoutFont(QFont(MakeFont(font), device), device), device)
                            .horizontalAdvance(QString::fromStdString(s));
        return widths_.emplace(Owned(key), w).first->second;
    }

private:
    static constexpr std::size_t kMaxTexts = 20000;
    // A kept layout takes some kilobytes; a sheet and the pages of a design
    // on screen lay out a few thousand texts.
    static constexpr std::size_t kMaxLayouts = 8000;
    std::unordered_map<TextKey, ShapedText, TextKeyHash, TextKeyEqual> texts_;
    std::unordered_map<TextKey, qreal, TextKeyHash, TextKeyEqual> widths_;
};

ShapedTexts& Remembered();

void ForgetShapedTexts() { Remembered().clear(); }

ShapedTexts& Remembered() {
    static auto* texts = [] {
        qAddPostRoutine(ForgetShapedTexts);
        return new ShapedTexts;
    }();
    return *texts;
}

}  // namespace

QtCanvas::QtCanvas(QPainter& painter, Medium medium, TextPath path)
    : painter_(painter), medium_(medium), path_(path),
      k_(medium == Medium::Paper ? painter.device()->logicalDpiX() / 100.0 : 1.0), black_(Qt::black) {
    painter_.setPen(black_);
    painter_.setRenderHint(QPainter::TextAntialiasing);
}

void QtCanvas::useFont(const FontSpec& font) {
    painter_.setFont(QFont(MakeFont(font), painter_.device()));
    painter_.setPen(black_);
}

bool QtCanvas::remembered() const {
    // Glyphs are laid out for the device as it is; a scaled or rotated
    // painter lays them out anew.
    return path_ == TextPath::Remembered && painter_.worldTransform().type() <= QTransform::TxTranslate;
}

bool QtCanvas::drawRemembered(const FontSpec& font, const QRectF& box, bool right, const std::string& s) {
    if (medium_ == Medium::Paper) {
        // A sheet is drawn once: paper keeps only the texts that were
        // measured, and draws the lines of their layouts as QPainter::drawText
        // draws them, glyphs with their characters, so that the sheet keeps
        // real text. Any other text is drawn plain.
        ShapedText* shaped = Remembered().find(font, painter_.device(), s);
        if (!shaped) return false;
        penSet_ = false;
        painter_.setPen(black_);
        if (s.empty()) return true;
        for (int i = 0; i < shaped->layout->lineCount(); ++i) {
            const QTextLine line = shaped->layout->lineAt(i);
            line.draw(&painter_, QPointF(box.x() + (right ? box.width() - line.horizontalAdvance() : 0), box.y()));
        }
        return true;
    }
    penSet_ = false;
    painter_.setPen(black_);
    ShapedText& shaped = Remembered().get(font, painter_.device(), s);
    for (const ShapedLine& line : GlyphsOf(shaped, painter_.device())) {
        const QPointF origin(box.x() + (right ? box.width() - line.advance : 0), box.y());
        for (const QGlyphRun& run : line.runs) painter_.drawGlyphRun(origin, run);
    }
    return true;
}

void QtCanvas::text(const FontSpec& font, double x, double y, const std::string& s) {
    const QRectF box(x * k_, y * k_, kFar, kFar);
    if (remembered() && drawRemembered(font, box, false, s)) return;
    penSet_ = false;
    useFont(font);
    painter_.drawText(box, kFlags | Qt::AlignLeft, QString::fromStdString(s));
}

void QtCanvas::textRight(const FontSpec& font, double right, double top, const std::string& s) {
    const QRectF box(right * k_ - kFar, top * k_, kFar, kFar);
    if (remembered() && drawRemembered(font, box, true, s)) return;
    penSet_ = false;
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
    painter_.setPen(black_);
    penSet_ = false;
}

double QtCanvas::textWidth(const FontSpec& font, const std::string& s) const {
    // A width depends only on the font, the device's resolution and the
    // text, so it is measured once for screen and paper alike; the layer in
    // front of the canvas asks for every piece of every label.
    return Remembered().width(font, painter_.device(), s) / k_;
}

std::vector<double> QtCanvas::spanWidths(const FontSpec& font, const std::string& s,
                                         const std::vector<Span>& spans) const {
    ShapedText& shaped = Remembered().get(font, painter_.device(), s);
    std::vector<double> widths;
    widths.reserve(spans.size());
    for (const Span& span : spans) {
        std::optional<qreal> width;
        if (shaped.measurable)
            width = SpanWidth(shaped, Utf16At(shaped, s, span.from), Utf16At(shaped, s, span.to));
        widths.push_back(width ? *width / k_ : textWidth(font, s.substr(span.from, span.to - span.from)));
    }
    return widths;
}

}  // namespace pilestab
