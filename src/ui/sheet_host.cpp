#include "ui/sheet_host.h"

#include <QComboBox>
#include <QDialog>
#include <QBuffer>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRadioButton>
#include <cmath>
#include <memory>
#include <sstream>

#include "calc/cycle.h"
#include "core/one_line.h"
#include "core/output_files.h"
#include "core/sequence_driver.h"
#include "ui/qt_canvas.h"
#include "ui/report/report_window.h"
#include "ui/sequence_window.h"
#include "ui/window_registry.h"

namespace pilestab {
namespace {


// The pages of one sheet, in one PDF: A4, no margins, a new sheet per page.
// The PDF is made in memory and written with the run's other outputs, so a
// failure of the device and of the file are both seen.
class PdfSheet {
public:
    PdfSheet() : writer_(&buffer_) {
        buffer_.open(QIODevice::WriteOnly);
        // The printer's high resolution, so the pages come out as printed.
        writer_.setResolution(1200);
        writer_.setPageSize(QPageSize(QPageSize::A4));
        writer_.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    }

    void print(ReportWindow& page) {
        if (failed_) return;
        if (!painter_.isActive()) {
            if (!painter_.begin(&writer_)) {
                failed_ = true;
                return;
            }
        } else if (!writer_.newPage()) {
            failed_ = true;
            return;
        }
        painter_.save();
        QtCanvas canvas(painter_, Medium::Paper);
        page.PrintPage(canvas);
        painter_.restore();
        ++pages_;
    }

    // The whole file, or nothing when the device failed on any page.
    std::optional<std::string> finish() {
        if (painter_.isActive() && !painter_.end()) failed_ = true;
        if (failed_ || pages_ == 0) return std::nullopt;
        const QByteArray& bytes = buffer_.data();
        if (!bytes.startsWith("%PDF")) return std::nullopt;
        return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
    }

private:
    QBuffer buffer_;
    QPdfWriter writer_;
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

}  // namespace

OpenDesignHost::OpenDesignHost(DesignRecord& r, const Design& d, WindowHost& windows)
    : r_(r), design_(d), calculation_(r, design_), windows_(windows) {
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

    PdfSheet sheet;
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
    // A value the windows did not take would make a sheet that says it is
    // missing: the design is refused instead.
    if (auto key = FirstUnplayedKey(d, DesignFromRecord(cycle.record)))
        return {2, OneLine(*key + ": 入力画面でこの値を選べませんでした。計算書は作りません。")};
    if (!cycle.problems.empty()) return {2, OneLine(pdfPath + ": 入力画面に " + cycle.problems.front() + " がありません。")};
    const std::optional<std::string> pdf = sheet.finish();
    if (!pdf) return {1, OneLine(pdfPath + ": PDF を作れませんでした。")};
    std::vector<Output> outputs{{pdfPath, *pdf}};
    if (valuesPath) outputs.push_back({*valuesPath, CycleValuesJson(cycle)});
    if (auto fault = WriteOutputs(outputs)) return {1, *fault};
    return {};
}

std::optional<std::string> WriteSheetOnly(const Design& d, const std::string& pdfPath) {
    const SheetResult result = WriteSheet(d, pdfPath);
    if (result.exitCode == 0) return std::nullopt;
    return result.message;
}

}  // namespace pilestab
