#include "ui/sheet_host.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QRadioButton>
#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <unistd.h>

#include "calc/cycle.h"
#include "core/sequence_driver.h"
#include "ui/qt_canvas.h"
#include "ui/report/report_window.h"
#include "ui/sequence_window.h"
#include "ui/window_registry.h"

namespace pilestab {
namespace {


// The pages of one sheet, in one PDF: A4, no margins, a new sheet per page.
class PdfSheet {
public:
    explicit PdfSheet(const std::string& path) : printer_(QPrinter::HighResolution) {
        printer_.setOutputFormat(QPrinter::PdfFormat);
        printer_.setOutputFileName(QString::fromStdString(path));
        printer_.setPageSize(QPageSize(QPageSize::A4));
        printer_.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    }

    void print(ReportWindow& page) {
        if (failed_) return;
        if (!painter_.isActive()) {
            if (!painter_.begin(&printer_)) {
                failed_ = true;
                return;
            }
        } else if (!printer_.newPage()) {
            failed_ = true;
            return;
        }
        painter_.save();
        QtCanvas canvas(painter_, Medium::Paper);
        page.PrintPage(canvas);
        painter_.restore();
        ++pages_;
    }

    // False when the file could not be written whole.
    bool finish() {
        if (painter_.isActive() && !painter_.end()) failed_ = true;
        return !failed_ && pages_ > 0;
    }

private:
    QPrinter printer_;
    QPainter painter_;
    bool failed_ = false;
    int pages_ = 0;
};

// Windows built only to be printed: nothing they say is shown.
struct NoWindowServices {
    class Silent : public Messages {
    public:
        void show(const std::string&, const std::string&) override {}
    };
    class NoDialog : public PrintService {
    public:
        void print(QWidget*, const PageRoutine&) override {}
    };
    Silent messages;
    NoDialog printer;
    Services services{messages, printer};
};

// A temporary name beside the target, so the rename stays on one file system.
std::string TemporaryBeside(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    std::string name = ".";
    name.append(target.filename().string()).append(".part-").append(std::to_string(::getpid()));
    return (folder / name).string();
}

}  // namespace

OpenDesignHost::OpenDesignHost(DesignRecord& r, const Design& d, WindowHost& windows)
    : r_(r), calculation_(r, d), windows_(windows) {
    calculation_.finish = false;
}

void OpenDesignHost::show(WindowId id) {
    // Before the first cycle (n5 still 0) come the pages shown once per run.
    if (!playing_ || r_.n5 == 0) {
        windows_.show(id);
        return;
    }
    calculation_.show(id);
    if (id == WindowId::VrinForm20) playing_ = false;
}

bool OpenDesignHost::askToStop(WindowId id) { return !playing_ && windows_.askToStop(id); }

SheetResult WriteSheet(const Design& d, const std::string& pdfPath, const std::string* valuesPath) {
    for (const std::string* path : {&pdfPath, valuesPath})
        if (path)
            if (auto fault = CheckOutputFolder(*path)) return {1, *fault};

    const std::string temporary = TemporaryBeside(pdfPath);
    PdfSheet sheet(temporary);
    NoWindowServices services;
    const SequenceWindow::UnseenLists unseen;
    // Each page is printed the moment the cycle shows it, on the record as
    // it stands then, from the results its step just returned.
    const CycleResult cycle = CalculateCycle(d, [&](WindowId id, DesignRecord& r, const PageResults& results) {
        if (!FindReportLook(id)) return;
        std::unique_ptr<QDialog> window(CreateWindow(id, r, services.services));
        if (auto* page = dynamic_cast<ReportWindow*>(window.get())) {
            page->UseResults(results);
            sheet.print(*page);
        }
    });
    const bool written = sheet.finish();
    if (!written || !cycle.problems.empty()) {
        QFile::remove(QString::fromStdString(temporary));
        if (!cycle.problems.empty()) return {2, pdfPath + ": 入力画面に " + cycle.problems.front() + " がありません。"};
        return {1, pdfPath + ": PDF を書き込めませんでした。"};
    }
    if (valuesPath) {
        if (auto fault = WriteFileAtomically(*valuesPath, CycleValuesJson(cycle))) {
            QFile::remove(QString::fromStdString(temporary));
            return {1, *fault};
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, pdfPath, ec);
    if (ec) {
        QFile::remove(QString::fromStdString(temporary));
        return {1, pdfPath + ": 書き込めません（" + ec.message() + "）。"};
    }
    return {};
}

}  // namespace pilestab
