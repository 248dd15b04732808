#include "ui/report/report_window.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QVBoxLayout>

#include "core/number_format.h"
#include "ui/print_service.h"
#include "ui/qt_canvas.h"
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
        owner_->Form_Paint(canvas);
    }

private:
    ReportWindow* owner_;
};

}  // namespace

ReportWindow::ReportWindow(DesignRecord& record, Services& s, WindowId id)
    : SequenceWindow(record, s) {
    const ReportLook& look = ReportLookOf(id);
    Setup_Menu(look.exitItem);
    setWindowTitle(QString::fromUtf8(look.title));

    client_ = new PageArea(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar);
    layout->addWidget(client_);
    const QSize client = look.clientSize
                             ? QSize(look.width, look.height)
                             : ClientOfOuter(look.width, look.height, look.fixedBorder, true);
    const QSize window(client.width(), client.height() + kMenuBarHeight);
    menuBar->setFixedHeight(kMenuBarHeight);
    if (look.fixedBorder) {
        setFixedSize(window);
    } else {
        resize(window);
    }
    layout->activate();

    font1 = look.font1;
    font2 = look.font2;
    font3 = look.font3;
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

void ReportWindow::MenuItem_Click(QAction* sender) {
    if (sender == nullptr) return;
    if (sender == printItem) {
        Print();
    } else if (sender == exitItem) {
        close();  // exactly as the close box
    }
}

void ReportWindow::Print() {
    services.printer.print(this, [this](Canvas& c) { PrintAPage(c); });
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
