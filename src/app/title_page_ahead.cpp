#include "app/title_page_ahead.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <condition_variable>
#include <mutex>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "ui/fonts.h"
#include "ui/input/input_window.h"
#include "ui/no_overlap_canvas.h"
#include "ui/qt_canvas.h"
#include "ui/report/report_window.h"
#include "ui/window_registry.h"

namespace pilestab {

// The copy of the page, as the thread draws it.
struct TitlePageAhead::Copy {
    ReportWindow* page = nullptr;
    QImage image;
};

namespace {

// The drawing area of a window of the sequence, or anything on it.
bool DrawsThroughCanvas(QObject* object) {
    const auto* widget = qobject_cast<const QWidget*>(object);
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QWidget* area = nullptr;
        if (const auto* page = dynamic_cast<const ReportWindow*>(w)) {
            area = page->clientArea();
        } else if (const auto* input = dynamic_cast<const InputWindow*>(w)) {
            area = input->clientArea();
        } else {
            continue;
        }
        return area && (widget == area || area->isAncestorOf(widget));
    }
    return false;
}

}  // namespace

TitlePageAhead::TitlePageAhead(Services& services) {
    std::promise<Copy> copied;
    std::promise<void> done;
    drawn_ = done.get_future();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int dpi = screen ? qRound(screen->logicalDotsPerInch()) : 0;
    std::thread([copy = copied.get_future(), done = std::move(done), dpi]() mutable {
#if defined(__SANITIZE_ADDRESS__)
        // What this thread loads is kept until the program ends, as the
        // thread never ends (see below): it is no leak.
        __lsan_disable();
#endif
        // While the copy is built: the page's faces are found and opened, and
        // through the two instruction lines it draws, so are the faces that
        // draw ❋ and ☒. The page then finds them, and the glyphs measured.
        if (dpi > 0) {
            QImage device(1, 1, QImage::Format_RGB32);
            device.setDotsPerMeterX(qRound(dpi / 0.0254));
            device.setDotsPerMeterY(qRound(dpi / 0.0254));
            const ReportLook& look = ReportLookOf(WindowId::VrinForm2);
            const QFontMetricsF body(MakeFont(look.font1), &device);
            for (const char* line : {kPrintInstruction, kNextInstruction}) body.horizontalAdvance(QString::fromUtf8(line));
            QFontMetricsF(MakeFont(look.font2), &device).height();
        }
        if (Copy c = copy.get(); c.page) {
            QPainter painter(&c.image);
            QtCanvas canvas(painter, Medium::Screen);
            NoOverlapCanvas layer(canvas);
            c.page->Form_Paint(layer);
        }
        done.set_value();
        // Qt lets go of the fonts a thread loaded when the thread ends, and
        // the window goes on drawing the kept texts with them.
        std::mutex mutex;
        std::condition_variable never;
        std::unique_lock lock(mutex);
        never.wait(lock, [] { return false; });
    }).detach();

    // A copy of its own, never shown, with a record of its own: the thread
    // reads nothing that this thread touches meanwhile. The page draws
    // constants only, so the copy draws what the window will.
    {
        const SequenceWindow::UnseenLists unseen;
        // Nor does its menu ask the desktop for a menu bar of its own: a call
        // on the session bus that, without a bus, takes longer than building
        // the copy. The window's own menu asks, meanwhile.
        const bool ownMenuBars = QCoreApplication::testAttribute(Qt::AA_DontUseNativeMenuBar);
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
        page_.reset(dynamic_cast<ReportWindow*>(CreateWindow(WindowId::VrinForm2, record_, services)));
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar, ownMenuBars);
    }
    if (!page_) {
        copied.set_value({});
        return;
    }
    const QWidget& area = *page_->clientArea();
    // As the screen's backing store: its format decides which glyph images
    // text drawn on it uses.
    QImage image(area.size() * area.devicePixelRatio(), QImage::Format_RGB32);
    image.setDevicePixelRatio(area.devicePixelRatio());
    image.setDotsPerMeterX(qRound(area.logicalDpiX() / 0.0254));
    image.setDotsPerMeterY(qRound(area.logicalDpiY() / 0.0254));
    qApp->installEventFilter(this);
    copied.set_value({page_.get(), std::move(image)});
}

TitlePageAhead::~TitlePageAhead() {
    if (drawn_.valid()) drawn_.wait();
}

bool TitlePageAhead::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::Paint && drawn_.valid() && DrawsThroughCanvas(object)) {
        drawn_.wait();
        drawn_ = {};
        page_.reset();
        qApp->removeEventFilter(this);
    }
    return false;
}

}  // namespace pilestab
