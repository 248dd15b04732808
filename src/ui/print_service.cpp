/*
 * Turns a page routine into one A4 sheet, on a printer or in a PDF file. The dialog path starts
 * from a fresh printer with an offered name, then hands it to printAndReport as the dialog left
 * it. That path and the one without a dialog both end in PrintOnePage, so the sheet's geometry is
 * set in one place.
 */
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

bool PrintOnePage(QPrinter& printer, const PageRoutine& page) {
    // Qt adds margins of its own by default; the pages place themselves.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    QPainter painter(&printer);
    // An inactive painter could not open the printer or file, so the page routine is not run at
    // all.
    if (!painter.isActive()) return false;
    QtCanvas canvas(painter, Medium::Paper);
    page(canvas);
    return painter.end();
}

QtPrintService::QtPrintService(Messages& messages)
    : messages_(messages), folder_(QDir::homePath().toStdString()) {}

std::string QtPrintService::offeredPath() const {
    // A file name that is itself absolute comes back unchanged, without the folder.
    return QDir(QString::fromStdString(folder_)).filePath(QString::fromStdString(fileName_)).toStdString();
}

void QtPrintService::rememberFolderOf(const std::string& printedPath) {
    // An empty path keeps the folder remembered so far.
    if (printedPath.empty()) return;
    folder_ = QFileInfo(QString::fromStdString(printedPath)).absolutePath().toStdString();
}

void QtPrintService::print(QWidget* parent, const PageRoutine& page) {
    QPrinter printer(QPrinter::HighResolution);
    // A page printed to a file gets a name of its own, so that the next page
    // does not silently take the place of the last one.
    printer.setDocName(QFileInfo(QString::fromStdString(fileName_)).completeBaseName());
    // A name ending in .pdf also switches the printer to PDF output, so this comes before the
    // dialog, whose choice then stands.
    printer.setOutputFileName(QString::fromStdString(offeredPath()));
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() == QDialog::Accepted) {
        printAndReport(printer, page);
    } else {
        messages_.show(kPrintCancelledText, kPrintCancelledCaption);
    }
}

void QtPrintService::printAndReport(QPrinter& printer, const PageRoutine& page) {
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
    const std::string path = QDir::toNativeSeparators(QFileInfo(printer.outputFileName()).absoluteFilePath()).toStdString();
    // Done before printing, so the folder is remembered even when the print fails.
    if (toFile) rememberFolderOf(printer.outputFileName().toStdString());
    const bool printed = PrintOnePage(printer, page);
    if (toFile) {
        messages_.show((printed ? kPrintedToFileText : kPrintFailedText) + path, kPrintedCaption);
    } else {
        messages_.show((printed ? kPrintedToPrinterText : kPrinterFailedText) + printer.printerName().toStdString(),
                       kPrintedCaption);
    }
}

void PrintToPdf(const std::string& path, const PageRoutine& page) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path));
    PrintOnePage(printer, page);
}

}  // namespace pilestab
