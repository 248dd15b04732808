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
#include <cmath>

#include "core/number_format.h"
#include "ui/no_overlap_canvas.h"
#include "ui/print_service.h"
#include "ui/qt_canvas.h"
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

}  // namespace

ReportWindow::ReportWindow(DesignRecord& record, Services& s, WindowId id)
    : SequenceWindow(record, s) {
    const ReportLook& look = ReportLookOf(id);
    look_ = &look;
    Setup_Menu(look.exitItem);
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
    if (Unseen()) return;  // only printed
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
    CalculatePage(look_->id, r, results_);
}

void ReportWindow::CalculateWithin(PageResults& cycle) {
    if (calculated_) return;
    CalculatePage(look_->id, r, cycle);
    UseResults(cycle);
}

void ReportWindow::UseResults(const PageResults& results) {
    results_ = results;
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
    NoOverlapCanvas layer(c);
    Form_Paint(layer);
    layer.finish();
    // A page longer than its window (a results table of many columns)
    // grows downwards, so that scrolling reaches its last row.
    const int bottom = static_cast<int>(std::ceil(layer.drawnBottom())) + 10;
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
