#include "ui/print_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <cstdio>

#include "ui/messages.h"

namespace pilestab {
namespace {

// The print module next to the executable, loaded on first use: start-up
// then does without the toolkit's print support.
struct PrintModule {
    void (*onePage)(QPrinter&, const PageRoutine&) = nullptr;
    // True when the dialog was confirmed; the PDF printed to, if any, in the last argument.
    bool (*withDialog)(QWidget*, const PageRoutine&, const QString& docName, const QString& offeredPath,
                       QString& printedPdf) = nullptr;
    void (*toPdf)(const std::string&, const PageRoutine&) = nullptr;
};

const PrintModule& Module() {
    static const PrintModule module = [] {
        PrintModule m;
        QLibrary library(QCoreApplication::applicationDirPath() + QStringLiteral("/pilestab_print"));
        if (!library.load()) {
            std::fprintf(stderr, "pilestab: %s\n", library.errorString().toLocal8Bit().constData());
            return m;
        }
        m.onePage = reinterpret_cast<decltype(m.onePage)>(library.resolve("pilestab_print_one_page"));
        m.withDialog = reinterpret_cast<decltype(m.withDialog)>(library.resolve("pilestab_print_with_dialog"));
        m.toPdf = reinterpret_cast<decltype(m.toPdf)>(library.resolve("pilestab_print_to_pdf"));
        return m;
    }();
    return module;
}

}  // namespace

void PrintOnePage(QPrinter& printer, const PageRoutine& page) {
    if (Module().onePage) Module().onePage(printer, page);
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
    if (!Module().withDialog) {
        messages_.show(kPrintUnavailableText, kPrintCancelledCaption);
        return;
    }
    // A page printed to a file gets a name of its own, so that the next page
    // does not silently take the place of the last one.
    const QString docName = QFileInfo(QString::fromStdString(fileName_)).completeBaseName();
    QString printedPdf;
    if (Module().withDialog(parent, page, docName, QString::fromStdString(offeredPath()), printedPdf)) {
        rememberFolderOf(printedPdf.toStdString());
    } else {
        messages_.show(kPrintCancelledText, kPrintCancelledCaption);
    }
}

void PrintToPdf(const std::string& path, const PageRoutine& page) {
    if (Module().toPdf) Module().toPdf(path, page);
}

}  // namespace pilestab
