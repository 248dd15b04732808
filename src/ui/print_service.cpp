#include "ui/print_service.h"

#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "ui/messages.h"
#include "ui/qt_canvas.h"

namespace pilestab {

void PrintOnePage(QPrinter& printer, const PageRoutine& page) {
    // Qt adds margins of its own by default; the pages place themselves.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    QPainter painter(&printer);
    if (!painter.isActive()) return;
    QtCanvas canvas(painter, Medium::Paper);
    page(canvas);
    painter.end();
}

void QtPrintService::print(QWidget* parent, const PageRoutine& page) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() == QDialog::Accepted) {
        PrintOnePage(printer, page);
    } else {
        messages_.show(kPrintCancelledText, kPrintCancelledCaption);
    }
}

void PrintToPdf(const std::string& path, const PageRoutine& page) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path));
    PrintOnePage(printer, page);
}

}  // namespace pilestab
