#include "ui/print_service.h"

#include <QDir>
#include <QFileInfo>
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

QtPrintService::QtPrintService(Messages& messages)
    : messages_(messages), folder_(QDir::homePath().toStdString()) {}

std::string QtPrintService::offeredPath() const {
    return QDir(QString::fromStdString(folder_)).filePath(QString::fromStdString(fileName_)).toStdString();
}

void QtPrintService::rememberFolderOf(const std::string& printedPath) {
    if (printedPath.empty()) return;
    folder_ = QFileInfo(QString::fromStdString(printedPath)).absolutePath().toStdString();
}

void QtPrintService::print(QWidget* parent, const PageRoutine& page) {
    QPrinter printer(QPrinter::HighResolution);
    // A page printed to a file gets a name of its own, so that the next page
    // does not silently take the place of the last one.
    printer.setDocName(QFileInfo(QString::fromStdString(fileName_)).completeBaseName());
    printer.setOutputFileName(QString::fromStdString(offeredPath()));
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() == QDialog::Accepted) {
        if (printer.outputFormat() == QPrinter::PdfFormat) rememberFolderOf(printer.outputFileName().toStdString());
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
