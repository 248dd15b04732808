#include "ui/no_overlap_canvas.h"

#include <QFontMetricsF>
#include <QImage>
#include <QString>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "ui/fonts.h"

namespace pilestab {
namespace {

constexpr double kEps = 0.01;

// Canvas units per point: screen pixels at 96 dpi, paper in 1/100 inch.
double UnitsPerPoint(Medium medium) { return (medium == Medium::Screen ? 96.0 : 100.0) / 72.0; }

bool HalfWidth(char32_t u) { return u < 0x80 || (u >= 0xFF61 && u <= 0xFFDC) || (u >= 0xFFE8 && u <= 0xFFEE); }

// A line of a text as the toolkit hands it back from its UTF-16, and its
// count of those characters.
struct LineText {
    std::string bytes;
    double ems = 0;
};

double Ems(const QString& s) {
    double ems = 0;
    for (const QChar ch : s) ems += HalfWidth(ch.unicode()) ? 0.5 : 1.0;
    return ems;
}

// The lines of a text, split at "\n". Plain UTF-8 comes back from the
// toolkit byte for byte, so it is counted where it stands; anything else
// (a broken sequence, a byte-order mark, a noncharacter) goes through the
// toolkit's own conversion, which may replace it.
std::vector<LineText> LinesOf(const std::string& s) {
    std::vector<LineText> lines;
    std::size_t start = 0;
    double ems = 0;
    for (std::size_t i = 0; i <= s.size();) {
        if (i == s.size() || s[i] == '\n') {
            lines.push_back({s.substr(start, i - start), ems});
            ems = 0;
            start = ++i;
            continue;
        }
        const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
        const auto tail = [&](std::size_t k) { return k < s.size() && (b(k) & 0xC0) == 0x80; };
        const unsigned char c = b(i);
        char32_t u;
        std::size_t n;
        if (c < 0x80) {
            u = c, n = 1;
        } else if (c >= 0xC2 && c < 0xE0 && tail(i + 1)) {
            u = ((c & 0x1Fu) << 6) | (b(i + 1) & 0x3Fu), n = 2;
        } else if (c >= 0xE0 && c < 0xF0 && tail(i + 1) && tail(i + 2)) {
            u = ((c & 0x0Fu) << 12) | ((b(i + 1) & 0x3Fu) << 6) | (b(i + 2) & 0x3Fu), n = 3;
            if (u < 0x800 || (u >= 0xD800 && u < 0xE000)) break;
        } else if (c >= 0xF0 && c < 0xF5 && tail(i + 1) && tail(i + 2) && tail(i + 3)) {
            u = ((c & 0x07u) << 18) | ((b(i + 1) & 0x3Fu) << 12) | ((b(i + 2) & 0x3Fu) << 6) | (b(i + 3) & 0x3Fu);
            n = 4;
            if (u < 0x10000 || u > 0x10FFFF) break;
        } else {
            break;
        }
        if (u == 0xFEFF || (u >= 0xFDD0 && u <= 0xFDEF) || (u & 0xFFFE) == 0xFFFE) break;
        // A character beyond the first plane is two UTF-16 units, each a whole character.
        ems += n == 4 ? 2.0 : HalfWidth(u) ? 0.5 : 1.0;
        i += n;
        if (i > s.size()) break;
    }
    if (start > s.size()) return lines;
    lines.clear();
    for (const QString& line : QString::fromStdString(s).split(QChar('\n'))) lines.push_back({line.toStdString(), Ems(line)});
    return lines;
}

// How far the authors of a label meant it to reach: they counted an ASCII
// character as half and every other one as a whole character, as a
// fixed-pitch Japanese face draws them. A number right-aligned at the end of
// a label still belongs to it where the real face has squeezed the label
// short of the number's edge.
double NominalWidth(double ems, const FontSpec& font, Medium medium) {
    return ems * font.points() * UnitsPerPoint(medium);
}

// -?[0-9][0-9,]*(\.[0-9]+)?(E[-+][0-9]+)?, the whole text.
bool IsNumber(const std::string& s) {
    const auto digit = [](char ch) { return ch >= '0' && ch <= '9'; };
    size_t i = 0;
    const auto digits = [&] {
        const size_t start = i;
        while (i < s.size() && digit(s[i])) ++i;
        return i > start;
    };
    if (i < s.size() && s[i] == '-') ++i;
    if (i == s.size() || !digit(s[i])) return false;
    while (i < s.size() && (digit(s[i]) || s[i] == ',')) ++i;
    if (i < s.size() && s[i] == '.') {
        ++i;
        if (!digits()) return false;
    }
    if (i < s.size() && s[i] == 'E') {
        ++i;
        if (i == s.size() || (s[i] != '-' && s[i] != '+')) return false;
        ++i;
        if (!digits()) return false;
    }
    return i == s.size();
}

struct Piece {
    std::string text;
    double natural = 0;  // left edge where the page put it
    double width = 0;
    double left = 0;     // left edge after the layout
};

// A blank run of a label: the room between two of its pieces, or after
// the last one.
struct Run {
    double realStart, realEnd;
    int blanks;
};

// One line of one text operation.
struct Item {
    size_t op = 0;
    FontSpec font;
    double y = 0;
    bool right = false;
    double anchor = 0;  // right edge of a right-aligned value, otherwise the left edge
    std::vector<Piece> pieces;
    std::vector<Run> runs;  // runs[j] follows pieces[j]; labels only
    std::string whole;      // the line as the page gave it
    double labelEnd = 0;    // the farthest a number of the label can reach

    // A value is a number (or anything right-aligned in its box); every other
    // text is a label, even one without blanks: a note drawn after a value
    // must not be taken for a value of the label before it.
    bool isLabel() const { return !right && !IsNumber(whole); }
};

// The blanks of a label as its bytes: " " and "　".
std::size_t BlankAt(const std::string& s, std::size_t i) {
    if (s[i] == ' ') return 1;
    if (s.compare(i, 3, "\xE3\x80\x80") == 0) return 3;
    return 0;
}

Item MakeItem(const Canvas& c, size_t op, const FontSpec& font, double x, double y, bool right,
              LineText&& s) {
    Item item;
    item.op = op;
    item.font = font;
    item.y = y;
    item.right = right;
    item.anchor = x;
    item.whole = std::move(s.bytes);
    const std::string& whole = item.whole;
    const Medium medium = c.medium();
    if (right) {
        Piece p{whole, 0, c.spanWidths(font, whole, {{0, whole.size()}}).front(), 0};
        p.natural = x - p.width;
        item.pieces.push_back(p);
        return item;
    }
    // Each piece between blank runs: where it starts, where it ends, where the
    // run after it ends and how many blanks that run holds.
    struct Cut {
        std::size_t start, end, next;
        int blanks;
    };
    std::vector<Cut> cuts;
    std::size_t i = 0;
    while (i < whole.size()) {
        while (i < whole.size() && BlankAt(whole, i)) i += BlankAt(whole, i);
        if (i == whole.size()) break;
        std::size_t end = i;
        while (end < whole.size() && !BlankAt(whole, end)) ++end;
        std::size_t next = end;
        int blanks = 0;
        for (; next < whole.size() && BlankAt(whole, next); ++blanks) next += BlankAt(whole, next);
        cuts.push_back({i, end, next, blanks});
        i = end;
    }
    if (cuts.empty()) return item;
    // The text before each piece, the piece, and the text up to the end of
    // the run after it, all measured from one shaping of the line.
    std::vector<Canvas::Span> spans;
    for (const Cut& cut : cuts) {
        spans.push_back({0, cut.start});
        spans.push_back({cut.start, cut.end});
        spans.push_back({0, cut.next});
    }
    const std::vector<double> widths = c.spanWidths(font, whole, spans);
    for (std::size_t k = 0; k < cuts.size(); ++k) {
        const Cut& cut = cuts[k];
        Piece p{whole.substr(cut.start, cut.end - cut.start), 0, 0, 0};
        p.natural = x + widths[3 * k];
        p.width = widths[3 * k + 1];
        item.pieces.push_back(p);
        const double realEnd = x + widths[3 * k + 2];
        item.runs.push_back({p.natural + p.width, realEnd, cut.blanks});
    }
    item.labelEnd = std::max(item.runs.back().realEnd, x + NominalWidth(s.ems, font, medium));
    return item;
}

// Whether the value stands over the label: between its first piece and
// the end of its last run, as either count reaches.
bool Over(const Item& label, const Item& value) {
    const double a = value.anchor;
    const double start = label.pieces.front().natural;
    if (value.right ? a <= start + kEps : a < start - kEps) return false;
    return a <= label.labelEnd + kEps;
}

// Runs that leave room for a number: three blanks or more.
constexpr int kRoomBlanks = 3;

// The runs of `label` that its values (in the order of their anchors) go
// into: the values keep their order, one to a run, in runs that leave room
// for a number, each as near to its anchor as the order allows. A line of
// the pages holds its numbers in just such runs, so the order settles what
// the squeezed positions alone cannot.
std::vector<int> AssignRuns(const Item& label, const std::vector<const Item*>& values) {
    const size_t m = values.size();
    std::vector<int> candidates;
    for (size_t j = 0; j < label.runs.size(); ++j)
        if (label.runs[j].blanks >= kRoomBlanks) candidates.push_back(static_cast<int>(j));
    // A label that ends in "＝" is followed by its result, blanks or not.
    const std::string& last = label.pieces.back().text;
    const int end = static_cast<int>(label.runs.size()) - 1;
    if (last.ends_with("＝") && (candidates.empty() || candidates.back() != end)) candidates.push_back(end);
    if (candidates.size() < m) {
        candidates.clear();
        for (size_t j = 0; j < label.runs.size(); ++j) candidates.push_back(static_cast<int>(j));
    }
    const size_t n = candidates.size();
    const auto distance = [&](size_t v, size_t c) {
        const Run& run = label.runs[candidates[c]];
        const double a = values[v]->anchor;
        return a < run.realStart ? run.realStart - a : std::max(0.0, a - run.realEnd);
    };
    std::vector<int> assigned(m, candidates.empty() ? 0 : candidates.back());
    if (m == 0 || n == 0) return assigned;
    if (n < m) {
        // More numbers than runs: each to its nearest run.
        for (size_t v = 0; v < m; ++v) {
            size_t best = 0;
            for (size_t c = 1; c < n; ++c)
                if (distance(v, c) < distance(v, best)) best = c;
            assigned[v] = candidates[best];
        }
        return assigned;
    }
    // cost[v][c]: the least sum of distances with value v in candidate c.
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<std::vector<double>> cost(m, std::vector<double>(n, inf));
    std::vector<std::vector<size_t>> from(m, std::vector<size_t>(n, 0));
    for (size_t c = 0; c < n; ++c) cost[0][c] = distance(0, c);
    for (size_t v = 1; v < m; ++v) {
        double best = inf;
        size_t bestC = 0;
        for (size_t c = v; c < n; ++c) {
            if (cost[v - 1][c - 1] < best) {
                best = cost[v - 1][c - 1];
                bestC = c - 1;
            }
            cost[v][c] = best + distance(v, c);
            from[v][c] = bestC;
        }
    }
    size_t c = m - 1;
    for (size_t k = m; k < n; ++k)
        if (cost[m - 1][k] < cost[m - 1][c]) c = k;
    for (size_t v = m; v-- > 0;) {
        assigned[v] = candidates[c];
        if (v > 0) c = from[v][c];
    }
    return assigned;
}

// The ink of a text from the top of its line, measured as the canvases
// measure: 96 dpi on screen, 1200 dpi on paper.
struct Ink {
    double top, bottom;
};

// A font and a text as the measurements below are keyed: measuring costs a
// layout of the text, and every paint measures the same texts again. Looked
// up through views, so that finding a kept measurement copies no string.
struct MeasureKeyView {
    std::string_view family;
    double size;
    FontSpec::Unit unit;
    bool bold;
    Medium medium;
    std::string_view text;
    bool operator==(const MeasureKeyView&) const = default;
};

struct MeasureKey {
    std::string family;
    double size;
    FontSpec::Unit unit;
    bool bold;
    Medium medium;
    std::string text;
    MeasureKeyView view() const { return {family, size, unit, bold, medium, text}; }
};

struct MeasureKeyHash {
    using is_transparent = void;
    std::size_t operator()(const MeasureKeyView& k) const {
        std::size_t h = std::hash<std::string_view>()(k.text);
        for (std::size_t v : {std::hash<std::string_view>()(k.family), std::hash<double>()(k.size),
                              static_cast<std::size_t>(k.unit), static_cast<std::size_t>(k.bold),
                              static_cast<std::size_t>(k.medium)})
            h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        return h;
    }
    std::size_t operator()(const MeasureKey& k) const { return (*this)(k.view()); }
};

struct MeasureKeyEqual {
    using is_transparent = void;
    static MeasureKeyView View(const MeasureKeyView& k) { return k; }
    static MeasureKeyView View(const MeasureKey& k) { return k.view(); }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const { return View(a) == View(b); }
};

// Kept measurements, started afresh when they grow large (the texts of
// values change with every design).
template <class Value>
class Kept {
public:
    template <class Measure>
    const Value& get(const MeasureKeyView& key, Measure measure) {
        auto it = values_.find(key);
        if (it != values_.end()) return it->second;
        if (values_.size() >= 20000) values_.clear();
        MeasureKey owned{std::string(key.family), key.size, key.unit, key.bold, key.medium, std::string(key.text)};
        return values_.emplace(std::move(owned), measure()).first->second;
    }

private:
    std::unordered_map<MeasureKey, Value, MeasureKeyHash, MeasureKeyEqual> values_;
};

// A 1 x 1 image at the resolution the medium's canvas measures with.
QImage MeasuringDevice(Medium medium) {
    const double dpi = medium == Medium::Screen ? 96.0 : 1200.0;
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(static_cast<int>(dpi / 0.0254 + 0.5));
    device.setDotsPerMeterY(static_cast<int>(dpi / 0.0254 + 0.5));
    return device;
}

class InkMeter {
public:
    explicit InkMeter(Medium medium) : medium_(medium) {}
    Ink of(const FontSpec& font, const std::string& s) {
        static Kept<Ink> kept;
        return kept.get({font.family, font.size, font.unit, font.bold, medium_, s}, [&] {
            const QImage device = MeasuringDevice(medium_);
            const QFontMetricsF m(MakeFont(font), &device);
            const QRectF ink = m.tightBoundingRect(QString::fromStdString(s));
            const double k = medium_ == Medium::Screen ? 1.0 : 12.0;
            return Ink{(m.ascent() + ink.top()) / k, (m.ascent() + ink.bottom()) / k};
        });
    }

private:
    Medium medium_;
};

// A piece already placed on a line above, for the lines below it. Its ink
// is measured only when a piece that moved, or a piece next to one that
// moved, meets it across: most pieces keep their places and are never measured.
struct Placed {
    double left, right;
    bool moved;
    double y;
    const FontSpec* font;
    const std::string* text;
    mutable std::optional<Ink> ink{};

    double top(InkMeter& meter) const { return y + inkOf(meter).top; }
    double bottom(InkMeter& meter) const { return y + inkOf(meter).bottom; }

private:
    const Ink& inkOf(InkMeter& meter) const {
        if (!ink) ink = meter.of(*font, *text);
        return *ink;
    }
};

// The pieces of the lines above, and which of them moved.
struct Above {
    std::vector<Placed> all;
    std::vector<std::size_t> moved;
};

bool SameFont(const FontSpec& a, const FontSpec& b) {
    return a.size == b.size && a.unit == b.unit && a.bold == b.bold && a.family == b.family;
}

// One line: labels with the values that belong to their runs, and values
// on their own, laid out from left to right. A piece that moves must not
// land on the ink of a line above, nor may a piece land on one that moved
// there; it then moves on past it.
void LayOut(const Canvas& c, std::vector<Item>& items, InkMeter& ink, Above& above) {
    std::vector<size_t> labels, values;
    for (size_t i = 0; i < items.size(); ++i) (items[i].isLabel() ? labels : values).push_back(i);

    // A value belongs to a label that reaches it: first to one with room for
    // it right where it stands (a label that runs into another does not
    // take the other's numbers), then to the one that starts last.
    const auto inRoom = [&](const Item& label, const Item& value) {
        for (const Run& run : label.runs)
            if (run.blanks >= kRoomBlanks && value.anchor > run.realStart && value.anchor <= run.realEnd) return true;
        return false;
    };
    std::map<size_t, std::vector<size_t>> owned;
    std::vector<size_t> free;
    for (size_t v : values) {
        size_t owner = items.size();
        for (size_t l : labels) {
            if (!Over(items[l], items[v])) continue;
            if (owner == items.size()) {
                owner = l;
                continue;
            }
            const bool room = inRoom(items[l], items[v]), ownerRoom = inRoom(items[owner], items[v]);
            const bool later = items[l].pieces.front().natural > items[owner].pieces.front().natural;
            if ((room && !ownerRoom) || (room == ownerRoom && later)) owner = l;
        }
        if (owner == items.size()) {
            free.push_back(v);
        } else {
            owned[owner].push_back(v);
        }
    }
    // slotted[label][run] = values of that run
    std::map<size_t, std::map<int, std::vector<size_t>>> slotted;
    for (auto& [l, vs] : owned) {
        std::stable_sort(vs.begin(), vs.end(), [&](size_t a, size_t b) { return items[a].anchor < items[b].anchor; });
        std::vector<const Item*> ordered;
        for (size_t v : vs) ordered.push_back(&items[v]);
        const std::vector<int> runs = AssignRuns(items[l], ordered);
        for (size_t k = 0; k < vs.size(); ++k) slotted[l][runs[k]].push_back(vs[k]);
    }

    // Blocks in the order of their first piece; a block is a label with its
    // values, or a value on its own.
    struct Ref {
        size_t item, piece;
    };
    // Each block is refs[from, to); a line holds many values on their own.
    struct Block {
        size_t from, to;
    };
    std::vector<Ref> refs;
    std::vector<Block> blocks;
    refs.reserve(items.size());
    blocks.reserve(items.size());
    for (size_t l : labels) {
        const size_t from = refs.size();
        const auto label = slotted.find(l);
        for (size_t j = 0; j < items[l].pieces.size(); ++j) {
            refs.push_back({l, j});
            if (label == slotted.end()) continue;
            auto runs = label->second.find(static_cast<int>(j));
            if (runs == label->second.end()) continue;
            std::vector<size_t> inRun = runs->second;
            std::stable_sort(inRun.begin(), inRun.end(),
                             [&](size_t a, size_t b) { return items[a].pieces[0].natural < items[b].pieces[0].natural; });
            for (size_t v : inRun) refs.push_back({v, 0});
        }
        blocks.push_back({from, refs.size()});
    }
    for (size_t v : free) {
        refs.push_back({v, 0});
        blocks.push_back({refs.size() - 1, refs.size()});
    }
    const auto startOf = [&](const Block& b) -> double {
        const Ref& r = refs[b.from];
        return items[r.item].pieces[r.piece].natural;
    };
    std::stable_sort(blocks.begin(), blocks.end(),
                     [&](const Block& a, const Block& b) { return startOf(a) < startOf(b); });

    double reached = -std::numeric_limits<double>::max();
    std::vector<Placed> placed;
    // The blank of the last font asked for: a line is mostly of one font.
    const FontSpec* gapFont = nullptr;
    double gap = 0;
    placed.reserve(refs.size());
    for (const Block& block : blocks) {
        for (size_t r = block.from; r < block.to; ++r) {
            const Ref& ref = refs[r];
            Item& item = items[ref.item];
            Piece& p = item.pieces[ref.piece];
            if (gapFont == nullptr || !SameFont(*gapFont, item.font)) {
                gapFont = &item.font;
                gap = c.textWidth(item.font, " ");
            }
            p.left = p.natural < reached - kEps ? reached + gap : p.natural;
            Placed self{0, 0, false, item.y, &item.font, &p.text};
            const auto clears = [&](const Placed& b) {
                if (b.right <= p.left + kEps || p.left + p.width <= b.left + kEps) return true;
                if (b.bottom(ink) <= self.top(ink) + kEps || self.bottom(ink) <= b.top(ink) + kEps) return true;
                p.left = b.right + gap;
                return false;
            };
            for (bool clear = false; !clear;) {
                clear = true;
                // A piece in its place meets only the pieces above that moved.
                if (std::abs(p.left - p.natural) > kEps) {
                    for (const Placed& b : above.all) clear = clears(b) && clear;
                } else {
                    for (std::size_t k : above.moved) clear = clears(above.all[k]) && clear;
                }
            }
            reached = std::max(reached, p.left + p.width);
            self.left = p.left;
            self.right = p.left + p.width;
            self.moved = std::abs(p.left - p.natural) > kEps;
            placed.push_back(std::move(self));
        }
    }
    for (Placed& b : placed) {
        if (b.moved) above.moved.push_back(above.all.size());
        above.all.push_back(std::move(b));
    }
}

}  // namespace

double LineSpacing(const FontSpec& font, Medium medium) {
    // Measured as the canvases measure: 96 dpi on screen, 1200 dpi on paper.
    static Kept<double> kept;
    return kept.get({font.family, font.size, font.unit, font.bold, medium, {}}, [&] {
        const QImage device = MeasuringDevice(medium);
        const double spacing = QFontMetricsF(MakeFont(font), &device).lineSpacing();
        return medium == Medium::Screen ? spacing : spacing / 12.0;
    });
}

TextInk InkOf(const FontSpec& font, Medium medium, const std::string& s) {
    const Ink ink = InkMeter(medium).of(font, s);
    return {ink.top, ink.bottom};
}

void NoOverlapCanvas::text(const FontSpec& font, double x, double y, const std::string& s) {
    held_.push_back({.font = font, .x = x, .y = y, .text = s});
}

void NoOverlapCanvas::textRight(const FontSpec& font, double right, double top, const std::string& s) {
    held_.push_back({.right = true, .font = font, .x = right, .y = top, .text = s});
}

void NoOverlapCanvas::line(double x1, double y1, double x2, double y2, int width, bool dashed) {
    if (target_.linesInAnyOrder()) {
        target_.line(x1, y1, x2, y2, width, dashed);
        linesBottom_ = std::max({linesBottom_, y1, y2});
        return;
    }
    held_.push_back({.isLine = true, .x = x1, .y = y1, .x2 = x2, .y2 = y2, .width = width, .dashed = dashed});
}

void NoOverlapCanvas::disc(double cx, double cy, double radius) {
    held_.push_back({.isDisc = true, .x = cx, .y = cy, .radius = radius});
}

void NoOverlapCanvas::finish() {
    drawnBottom_ = std::max(drawnBottom_, linesBottom_);
    linesBottom_ = 0;
    if (held_.empty()) return;
    const Medium medium = target_.medium();

    // Every line of every text, grouped by its top.
    std::vector<Item> items;
    for (size_t i = 0; i < held_.size(); ++i) {
        const Held& h = held_[i];
        if (h.isLine || h.isDisc) continue;
        std::vector<LineText> lines = LinesOf(h.text);
        const double spacing = lines.size() > 1 ? LineSpacing(h.font, medium) : 0;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            Item item = MakeItem(target_, i, h.font, h.x, h.y + static_cast<int>(k) * spacing, h.right,
                                 std::move(lines[k]));
            if (!item.pieces.empty()) items.push_back(std::move(item));
        }
    }
    std::map<double, std::vector<Item>> rows;
    for (Item& item : items) rows[std::round(item.y * 100) / 100].push_back(std::move(item));
    // The laid-out lines of each text, in the order of their tops; they stay
    // in `rows` until the end.
    // byOp[first[i] .. first[i + 1]) are those of text i.
    std::vector<std::size_t> first(held_.size() + 1, 0);
    for (const auto& [top, row] : rows)
        for (const Item& item : row) ++first[item.op + 1];
    for (std::size_t i = 0; i < held_.size(); ++i) first[i + 1] += first[i];
    std::vector<const Item*> byOp(first.back());
    std::vector<std::size_t> filled(first.begin(), first.end() - 1);
    InkMeter ink(medium);
    Above above;
    for (auto& [top, row] : rows) {
        LayOut(target_, row, ink, above);
        for (const Item& item : row) byOp[filled[item.op]++] = &item;
    }

    for (size_t i = 0; i < held_.size(); ++i) {
        const Held& h = held_[i];
        if (h.isLine) {
            target_.line(h.x, h.y, h.x2, h.y2, h.width, h.dashed);
            drawnBottom_ = std::max({drawnBottom_, h.y, h.y2});
            continue;
        }
        if (h.isDisc) {
            target_.disc(h.x, h.y, h.radius);
            drawnBottom_ = std::max(drawnBottom_, h.y + h.radius);
            continue;
        }
        const std::span<const Item* const> parts(byOp.data() + first[i], first[i + 1] - first[i]);
        const auto moved = [](const Item& item) {
            for (const Piece& p : item.pieces)
                if (std::abs(p.left - p.natural) > kEps) return true;
            return false;
        };
        if (parts.size() == 1 && !moved(*parts.front()) && h.text.find('\n') == std::string::npos) {
            if (h.right) {
                target_.textRight(h.font, h.x, h.y, h.text);
            } else {
                target_.text(h.font, h.x, h.y, h.text);
            }
        } else {
            for (const Item* line : parts) {
                const Item& item = *line;
                if (!moved(item)) {
                    if (h.right) {
                        target_.textRight(h.font, h.x, item.y, item.whole);
                    } else {
                        target_.text(h.font, h.x, item.y, item.whole);
                    }
                    continue;
                }
                for (const Piece& p : item.pieces) target_.text(h.font, p.left, item.y, p.text);
            }
        }
        for (const Item* item : parts) drawnBottom_ = std::max(drawnBottom_, item->y + LineSpacing(h.font, medium));
    }
    held_.clear();
}

}  // namespace pilestab
