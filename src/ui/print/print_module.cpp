// Printing proper, in a module of its own: the toolkit's print support is
// loaded with it on the first print request instead of at start-up
// (ui/print_service.cpp loads it).
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "ui/print_service.h"
#include "ui/qt_canvas.h"

namespace {

using pilestab::PageRoutine;

void OnePage(QPrinter& printer, const PageRoutine& page) {
    // Qt adds margins of its own by default; the pages place themselves.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    QPainter painter(&printer);
    if (!painter.isActive()) return;
    pilestab::QtCanvas canvas(painter, pilestab::Medium::Paper);
    page(canvas);
    painter.end();
}

}  // namespace

extern "C" {

Q_DECL_EXPORT void pilestab_print_one_page(QPrinter& printer, const PageRoutine& page) { OnePage(printer, page); }

Q_DECL_EXPORT bool pilestab_print_with_dialog(QWidget* parent, const PageRoutine& page, const QString& docName,
                                              const QString& offeredPath, QString& printedPdf) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(docName);
    printer.setOutputFileName(offeredPath);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    if (printer.outputFormat() == QPrinter::PdfFormat) printedPdf = printer.outputFileName();
    OnePage(printer, page);
    return true;
}

Q_DECL_EXPORT void pilestab_print_to_pdf(const std::string& path, const PageRoutine& page) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path));
    OnePage(printer, page);
}

}  // extern "C"
