#include "ui/report/report_window.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <type_traits>
#include <vector>

#include "core/number_format.h"
#include "ui/no_overlap_canvas.h"
#include "ui/print_service.h"
#include "ui/qt_canvas.h"
#include "ui/recording_canvas.h"
#include "ui/report/submission_pages.h"
#include "ui/window_frame.h"

namespace pilestab {
namespace {

class PageArea : public QWidget {
public:
    PageArea(ReportWindow* owner) : QWidget(owner), owner_(owner) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QtCanvas canvas(painter, Medium::Screen);
        owner_->PaintPage(canvas);
    }

private:
    ReportWindow* owner_;
};

// Room for a window on the screen, without the frame of a classic window.
QSize AvailableWindowRoom(bool fixedBorder) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    const QSize room = screen->availableGeometry().size();
    const int border = fixedBorder ? kFixed3DBorder : kSizableBorder;
    return {room.width() - 2 * border, room.height() - 2 * border - kCaptionHeight};
}

// What the layer made of a page, ready to be drawn again. Where the canvas
// takes lines in any order, the lines of each pen go to it together, first,
// each once: a pile plan is thousands of chords, and draws each row of piles
// once per column.
class Drawing {
public:
    explicit Drawing(bool linesInAnyOrder) : linesInAnyOrder_(linesInAnyOrder) {}

    DrawOp& add(DrawOp::Kind kind) {
        DrawOp& op = ops_.emplace_back();
        op.kind = kind;
        return op;
    }

    bool linesInAnyOrder() const { return linesInAnyOrder_; }

    void addLine(double x1, double y1, double x2, double y2, int width, bool dashed) {
        if (!linesInAnyOrder_) {
            DrawOp& op = add(DrawOp::Kind::Line);
            op.x = x1, op.y = y1, op.x2 = x2, op.y2 = y2, op.width = width, op.dashed = dashed;
            return;
        }
        // A line without length draws nothing on a canvas that takes lines
        // in any order (a raster screen with flat caps).
        if (x1 == x2 && y1 == y2) return;
        // Runs of lines share a pen: the pen of the last line is tried first.
        if (lastPen_ >= pens_.size() || pens_[lastPen_].width != width || pens_[lastPen_].dashed != dashed) {
            lastPen_ = 0;
            while (lastPen_ < pens_.size() && (pens_[lastPen_].width != width || pens_[lastPen_].dashed != dashed))
                ++lastPen_;
            if (lastPen_ == pens_.size()) pens_.push_back({width, dashed, {}, {}});
        }
        pens_[lastPen_].add({x1, y1, x2, y2});
    }

    // Once drawn in full: only the segments are drawn again.
    void settle() {
        for (Pen& pen : pens_) pen.seen = {};
    }

    void draw(Canvas& c) const {
        for (const Pen& pen : pens_) c.lines(pen.segments, pen.width, pen.dashed);
        for (const DrawOp& op : ops_) {
            switch (op.kind) {
                case DrawOp::Kind::Text: c.text(op.font, op.x, op.y, op.text); break;
                case DrawOp::Kind::TextRight: c.textRight(op.font, op.x, op.y, op.text); break;
                case DrawOp::Kind::Line: c.line(op.x, op.y, op.x2, op.y2, op.width, op.dashed); break;
                case DrawOp::Kind::Disc: c.disc(op.x, op.y, op.radius); break;
            }
        }
    }

private:
    // The lines of one pen, each once. Lines are compared by the bits of
    // their ends, which a NaN has too. A plan holds thousands of chords, so
    // the lines seen are a flat table of their places in `segments`
    // (0 for none, else place + 1), open-addressed, at most half full.
    struct Pen {
        int width;
        bool dashed;
        std::vector<Canvas::Segment> segments;
        std::vector<std::uint32_t> seen;

        using Bits = std::array<std::uint64_t, 4>;
        static Bits BitsOf(const Canvas::Segment& s) {
            return {std::bit_cast<std::uint64_t>(s.x1), std::bit_cast<std::uint64_t>(s.y1),
                    std::bit_cast<std::uint64_t>(s.x2), std::bit_cast<std::uint64_t>(s.y2)};
        }
        static std::size_t Hash(const Bits& k) {
            std::uint64_t h = 0;
            for (std::uint64_t v : k) h = (h ^ v) * 0x100000001b3ULL + (h >> 29);
            return static_cast<std::size_t>(h ^ (h >> 32));
        }
        // The slot of the line, or the empty slot where it goes.
        std::uint32_t& slotOf(const Bits& k) {
            const std::size_t mask = seen.size() - 1;
            for (std::size_t i = Hash(k) & mask;; i = (i + 1) & mask) {
                std::uint32_t& slot = seen[i];
                if (slot == 0 || BitsOf(segments[slot - 1]) == k) return slot;
            }
        }
        void add(const Canvas::Segment& s) {
            if (2 * (segments.size() + 1) > seen.size()) {
                seen.assign(std::max<std::size_t>(256, 4 * seen.size()), 0);
                for (std::uint32_t i = 0; i < segments.size(); ++i) slotOf(BitsOf(segments[i])) = i + 1;
            }
            std::uint32_t& slot = slotOf(BitsOf(s));
            if (slot != 0) return;
            segments.push_back(s);
            slot = static_cast<std::uint32_t>(segments.size());
        }
    };

    bool linesInAnyOrder_;
    std::size_t lastPen_ = 0;
    std::vector<Pen> pens_;
    std::vector<DrawOp> ops_;  // the rest in its order: the texts and discs, or everything
};

// Keeps what the layer hands on to the canvas, measuring with the canvas
// the page will be drawn on.
class LayerOutput : public Canvas {
public:
    LayerOutput(const Canvas& target, Drawing& drawing) : target_(target), drawing_(drawing) {}
    Medium medium() const override { return target_.medium(); }
    void text(const FontSpec& font, double x, double y, const std::string& s) override {
        DrawOp& op = drawing_.add(DrawOp::Kind::Text);
        op.font = font, op.x = x, op.y = y, op.text = s;
    }
    void textRight(const FontSpec& font, double right, double top, const std::string& s) override {
        DrawOp& op = drawing_.add(DrawOp::Kind::TextRight);
        op.font = font, op.x = right, op.y = top, op.text = s;
    }
    void line(double x1, double y1, double x2, double y2, int width, bool dashed) override {
        drawing_.addLine(x1, y1, x2, y2, width, dashed);
    }
    void disc(double cx, double cy, double radius) override {
        DrawOp& op = drawing_.add(DrawOp::Kind::Disc);
        op.x = cx, op.y = cy, op.radius = radius;
    }
    double textWidth(const FontSpec& font, const std::string& s) const override { return target_.textWidth(font, s); }
    std::vector<double> spanWidths(const FontSpec& font, const std::string& s,
                                   const std::vector<Span>& spans) const override {
        return target_.spanWidths(font, s, spans);
    }
    bool linesInAnyOrder() const override { return drawing_.linesInAnyOrder(); }

private:
    const Canvas& target_;
    Drawing& drawing_;
};

bool SameFont(const FontSpec& a, const FontSpec& b) {
    return a.family == b.family && a.size == b.size && a.unit == b.unit && a.bold == b.bold;
}

// A width every canvas measures from the device's resolution: a page laid
// out on one screen is laid out again on a screen of another resolution.
constexpr const char* kProbe = "0";

}  // namespace

// The record is compared byte for byte: any byte that differs lays the page
// out again, and equal bytes are equal values.
static_assert(std::is_trivially_copyable_v<DesignRecord>);

struct ReportWindow::LaidOutPage {
    std::optional<Drawing> drawing;
    double drawnBottom = 0;
    unsigned char record[sizeof(DesignRecord)];
    unsigned resultsVersion = 0;
    FontSpec fonts[3];
    Medium medium = Medium::Screen;
    bool linesInAnyOrder = false;
    double probe = 0;
};

bool ReportWindow::laidOutFor(const Canvas& c, double probe) const {
    const LaidOutPage* page = laidOut_.get();
    return page != nullptr && page->medium == c.medium() && page->linesInAnyOrder == c.linesInAnyOrder() &&
           page->probe == probe &&
           page->resultsVersion == resultsVersion_ && SameFont(page->fonts[0], font1) &&
           SameFont(page->fonts[1], font2) && SameFont(page->fonts[2], font3) &&
           std::memcmp(page->record, &r, sizeof(DesignRecord)) == 0;
}

ReportWindow::ReportWindow(DesignRecord& record, Services& s, WindowId id)
    : SequenceWindow(record, s) {
    const ReportLook& look = ReportLookOf(id);
    look_ = &look;
    setWindowTitle(QString::fromUtf8(look.title));

    // The page keeps its size; a window bigger than the screen shows it
    // through scroll bars instead of losing its lower part.
    const QSize client = look.clientSize
                             ? QSize(look.width, look.height)
                             : ClientOfOuter(look.width, look.height, look.fixedBorder, true);
    client_ = new PageArea(this);
    client_->setFixedSize(client);
    font1 = look.font1;
    font2 = look.font2;
    font3 = look.font3;
    if (Unseen()) return;  // only printed: no menu, frame or layout
    Setup_Menu(look.exitItem);
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidget(client_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar);
    layout->addWidget(scroll_);
    const QSize room = AvailableWindowRoom(look.fixedBorder);
    QSize window = QSize(client.width(), client.height() + kMenuBarHeight).boundedTo(room);
    // A scroll bar takes room of its own: without it the other one would
    // appear as well.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (window.height() < client.height() + kMenuBarHeight) window.setWidth(std::min(room.width(), window.width() + bar));
    if (window.width() < client.width()) window.setHeight(std::min(room.height(), window.height() + bar));
    menuBar->setFixedHeight(kMenuBarHeight);
    if (look.fixedBorder) {
        setFixedSize(window);
    } else {
        resize(window);
    }
    layout->activate();
}

void ReportWindow::Calculate() {
    if (calculated_) return;
    calculated_ = true;
    ++resultsVersion_;
    CalculatePage(look_->id, r, results_);
}

void ReportWindow::CalculateWithin(PageResults& cycle) {
    if (calculated_) return;
    CalculatePage(look_->id, r, cycle);
    UseResults(cycle);
}

void ReportWindow::UseResults(const PageResults& results) {
    results_ = results;
    ++resultsVersion_;
    calculated_ = true;
}

const PageResults& ReportWindow::results() {
    Calculate();
    return results_;
}

void ReportWindow::Setup_Menu(bool withExit) {
    menuBar = new QMenuBar(this);
    fileMenu = menuBar->addMenu(QStringLiteral("ファイル(&F)"));
    printItem = fileMenu->addAction(QStringLiteral("印刷(&P)..."));
    fileMenu->addSeparator();
    if (withExit) exitItem = fileMenu->addAction(QStringLiteral("終了(&X)"));
    for (QAction* item : {printItem, exitItem}) {
        if (item) connect(item, &QAction::triggered, this, [this, item] { MenuItem_Click(item); });
    }
}

void ReportWindow::PaintPage(Canvas& c) {
    // Laying out the texts of a page costs as much as drawing them, and
    // every repaint (an expose, a scroll) would lay out the same page again.
    const double probe = c.textWidth(font1, kProbe);
    if (!laidOutFor(c, probe)) {
        auto page = std::make_shared<LaidOutPage>();
        page->drawing.emplace(c.linesInAnyOrder());
        {
            LayerOutput output(c, *page->drawing);
            NoOverlapCanvas layer(output);
            Form_Paint(layer);
            layer.finish();
            page->drawnBottom = layer.drawnBottom();
        }
        page->drawing->settle();
        // Taken after the drawing: a page's first drawing may run its step.
        std::memcpy(page->record, &r, sizeof(DesignRecord));
        page->resultsVersion = resultsVersion_;
        page->fonts[0] = font1;
        page->fonts[1] = font2;
        page->fonts[2] = font3;
        page->medium = c.medium();
        page->linesInAnyOrder = c.linesInAnyOrder();
        page->probe = probe;
        laidOut_ = std::move(page);
    }
    laidOut_->drawing->draw(c);
    // A page longer than its window (a results table of many columns)
    // grows downwards, so that scrolling reaches its last row.
    const int bottom = static_cast<int>(std::ceil(laidOut_->drawnBottom)) + 10;
    if (bottom > client_->height()) client_->setFixedHeight(bottom);
}

void ReportWindow::PrintPage(Canvas& c, const SheetFooter* footer) {
    NoOverlapCanvas layer(c);
    PrintAPage(layer);
    if (footer) DrawFooter(layer, *footer);
    layer.finish();
}

void ReportWindow::MenuItem_Click(QAction* sender) {
    if (sender == nullptr) return;
    if (sender == printItem) {
        Print();
    } else if (sender == exitItem) {
        close();  // exactly as the close box
    }
}

void ReportWindow::Print() {
    services.printer.suggestFileName(services.opened ? PrintFileName(*look_, r, services.opened->stem())
                                                     : PrintFileName(*look_, r));
    services.printer.print(this, [this](Canvas& c) { PrintPage(c); });
}

void ReportWindow::DrawPageCounter(Canvas& c, const FontSpec& font, double y,
                                   const std::string& brackets, double counterX) {
    c.text(font, 700, y, brackets);
    c.text(font, counterX, y, FormatGeneral(r.pag));
}

void ReportWindow::DrawInstructions(Canvas& c, const FontSpec& font, double x, double y) {
    c.text(font, x, y, kPrintInstruction);
    c.text(font, x, y + 20, kNextInstruction);
}

}  // namespace pilestab
