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
#include <functional>
#include <memory>
#include <sstream>

#include "calc/cycle.h"
#include "core/one_line.h"
#include "core/output_files.h"
#include "core/sequence_driver.h"
#include "ui/no_overlap_canvas.h"
#include "ui/pdf_document.h"
#include "ui/qt_canvas.h"
#include "ui/report/report_window.h"
#include "ui/report/submission_pages.h"
#include "ui/sequence_window.h"
#include "ui/window_registry.h"

namespace pilestab {
namespace {


// The pages of one sheet, in one PDF: A4, no margins, a new sheet per page.
// The PDF is made in memory and written with the run's other outputs, so a
// failure of the device and of the file are both seen.
class PdfSheet {
public:
    explicit PdfSheet(const std::optional<DesignProject>& project) : writer_(&buffer_) {
        buffer_.open(QIODevice::WriteOnly);
        // The printer's high resolution, so the pages come out as printed.
        writer_.setResolution(1200);
        writer_.setPageSize(QPageSize(QPageSize::A4));
        writer_.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        if (project) {
            writer_.setTitle(QString::fromStdString(DocumentTitle(*project)));
            writer_.setCreator(QStringLiteral("pilestab"));
        }
    }

    // One page drawn by `draw` on the sheet's canvas, with its bookmark's title.
    void print(const std::string& title, const std::function<void(Canvas&)>& draw) {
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
        draw(canvas);
        painter_.restore();
        titles_.push_back(title);
    }

    int pages() const { return static_cast<int>(titles_.size()); }

    // The whole file, or nothing when the device failed on any page.
    std::optional<std::string> finish(const std::optional<std::string>& author) {
        if (painter_.isActive() && !painter_.end()) failed_ = true;
        if (failed_ || titles_.empty()) return std::nullopt;
        const QByteArray& bytes = buffer_.data();
        if (!bytes.startsWith("%PDF")) return std::nullopt;
        return WithBookmarks(std::string(bytes.constData(), static_cast<size_t>(bytes.size())), titles_, author);
    }

private:
    QBuffer buffer_;
    QPdfWriter writer_;
    QPainter painter_;
    bool failed_ = false;
    std::vector<std::string> titles_;
};

// The windows of a cycle that print a page, in the order shown.
std::vector<WindowId> PrintedPages(const std::vector<WindowId>& shown) {
    std::vector<WindowId> printed;
    for (WindowId id : shown)
        if (FindReportLook(id)) printed.push_back(id);
    return printed;
}

std::string TitleOf(WindowId id) {
    const char* title = SheetPageTitle(id);
    return title ? title : WindowName(id);
}

// A page of the sheet drawn without a window, through the layer that keeps
// texts apart, with the footer.
void DrawThroughLayer(Canvas& c, const SheetFooter& footer, const std::function<void(Canvas&)>& draw) {
    NoOverlapCanvas layer(c);
    draw(layer);
    DrawFooter(layer, footer);
    layer.finish();
}

// The cover, the summary and the contents, before the title page. The
// cycle has been calculated once already, for its verdicts, so that the
// checks and the number of pages are known before its first page is printed.
void PrintSubmissionPages(PdfSheet& sheet, const DesignProject& project, const CycleResult& cycle, int pages) {
    std::vector<ContentsEntry> entries{{kCoverTitle, 1, 0}, {kSummaryTitle, 2, 0}, {kContentsTitle, 3, 0}};
    size_t numbered = 0;
    for (WindowId id : PrintedPages(cycle.shown)) {
        int own = 0;
        if (PageNumberOf(id, cycle.record) != 0 && numbered < cycle.pages.size() &&
            cycle.pages[numbered].window == WindowName(id))
            own = cycle.pages[numbered++].page;
        entries.push_back({TitleOf(id), static_cast<int>(entries.size()) + 1, own});
    }
    const auto footer = [&] { return FooterOf(project, sheet.pages() + 1, pages); };
    sheet.print(kCoverTitle, [&](Canvas& c) {
        DrawThroughLayer(c, footer(), [&](Canvas& layer) { DrawCover(layer, project, cycle); });
    });
    sheet.print(kSummaryTitle, [&](Canvas& c) {
        DrawThroughLayer(c, footer(), [&](Canvas& layer) { DrawSummary(layer, cycle); });
    });
    sheet.print(kContentsTitle, [&](Canvas& c) {
        DrawThroughLayer(c, footer(), [&](Canvas& layer) { DrawContents(layer, entries); });
    });
}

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

    PdfSheet sheet(d.project);
    int pages = 0;
    if (d.project) {
        const CycleResult first = CalculateCycle(d, {}, CycleDetail::Verdicts);
        pages = kSubmissionPages + static_cast<int>(PrintedPages(first.shown).size());
        PrintSubmissionPages(sheet, *d.project, first, pages);
    }
    NoWindowServices services;
    const SequenceWindow::UnseenLists unseen;
    // Each page is printed the moment the cycle shows it, on the record as
    // it stands then, from the results its step just returned.
    const CycleResult cycle = CalculateCycle(d, [&](WindowId id, DesignRecord& r, const PageResults& results) {
        if (!FindReportLook(id)) return;
        std::unique_ptr<QDialog> window(CreateWindow(id, r, services.services));
        if (auto* page = dynamic_cast<ReportWindow*>(window.get())) {
            page->UseResults(results);
            const SheetFooter footer = d.project ? FooterOf(*d.project, sheet.pages() + 1, pages) : SheetFooter{};
            sheet.print(TitleOf(id), [&](Canvas& c) { page->PrintPage(c, d.project ? &footer : nullptr); });
        }
    });
    // A value the windows did not take would make a sheet that says it is
    // missing: the design is refused instead.
    if (auto key = FirstUnplayedKey(d, DesignFromRecord(cycle.record)))
        return {2, OneLine(*key + ": 入力画面でこの値を選べませんでした。計算書は作りません。")};
    if (!cycle.problems.empty()) return {2, OneLine(pdfPath + ": 入力画面に " + cycle.problems.front() + " がありません。")};
    // Both runs of the cycle show the same pages, or the footers would count wrong.
    if (d.project && sheet.pages() != pages) return {1, OneLine(pdfPath + ": PDF を作れませんでした。")};
    const std::optional<std::string> pdf = sheet.finish(d.project ? d.project->designer : std::nullopt);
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
