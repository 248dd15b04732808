// Cost of one paint of every report window: into an image through the
// page's own paint routine, through repaint() of the shown window, and the
// first paint of a window just built, on
// the heaviest design of the record (bench/worst_design.h), on
// examples/largest.json and on twenty columns of nine piles (the heaviest
// plan). Windows are found in the registry, so new pages are timed without
// a change here.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "calc/cycle.h"
#include "core/design_file.h"
#include "core/window_id.h"
#include "ui/fonts.h"
#include "ui/messages.h"
#include "ui/print_service.h"
#include "ui/qt_canvas.h"
#include "report_pages.h"
#include "worst_design.h"

namespace {

using namespace pilestab;

class SilentMessages : public Messages {
public:
    void show(const std::string&, const std::string&) override {}
};

class NoPrinter : public PrintService {
public:
    void print(QWidget*, const PageRoutine&) override {}
};

struct Bench {
    DesignRecord record = WorstDesign();
    SilentMessages messages;
    NoPrinter printer;
    Services services{messages, printer};
    std::vector<std::unique_ptr<ReportWindow>> pages;
    std::vector<std::unique_ptr<DesignRecord>> records;  // each page's record as its cycle showed it
};

void PaintInto(QImage& image, ReportWindow& page) {
    image.fill(Qt::white);
    QPainter painter(&image);
    QtCanvas canvas(painter, Medium::Screen);
    page.PaintPage(canvas);  // as the paint event draws it
}

// With PILESTAB_PAGE_PNG set to a folder, every page is also saved there
// twice, painted into an image and grabbed from its shown window, so that
// a change of the drawing code can be byte-compared against the pixels of
// the code before it.
void SavePixels(const std::string& design, WindowId id, ReportWindow& page) {
    const char* folder = std::getenv("PILESTAB_PAGE_PNG");
    if (folder == nullptr) return;
    const std::string stem = std::string(folder) + "/" + design + "-" + WindowName(id);
    QImage image(page.clientArea()->size(), QImage::Format_ARGB32_Premultiplied);
    PaintInto(image, page);
    image.save(QString::fromStdString(stem + "-image.png"));
    page.show();
    QApplication::processEvents();
    page.clientArea()->grab().save(QString::fromStdString(stem + "-window.png"));
    page.hide();
}

// A repaint draws again what the window laid out at its first paint; the
// first paint of a window built afresh (on the record and results its step
// left) lays the page out as well. Building the window is not timed.
//
// PILESTAB_BENCH_ITERATIONS=N runs each benchmark exactly N times, so that
// instruction counts (valgrind --tool=callgrind) of two builds compare.
void Timed(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMicrosecond);
    if (const char* n = std::getenv("PILESTAB_BENCH_ITERATIONS")) b->Iterations(std::max(1, std::atoi(n)));
}

void Register(Bench& bench, const std::string& design, WindowId id, ReportWindow* page, const DesignRecord& record) {
    const std::string name = design + "/" + WindowName(id);
    SavePixels(design, id, *page);
    Timed(benchmark::RegisterBenchmark(("BM_PaintIntoImage/" + name).c_str(), [page](benchmark::State& state) {
        QImage image(page->clientArea()->size(), QImage::Format_ARGB32_Premultiplied);
        for (auto _ : state) PaintInto(image, *page);
    }));
    Timed(benchmark::RegisterBenchmark(("BM_Repaint/" + name).c_str(), [page](benchmark::State& state) {
        page->show();
        QApplication::processEvents();
        for (auto _ : state) page->clientArea()->repaint();
        page->hide();
    }));
    Timed(benchmark::RegisterBenchmark(("BM_FirstPaint/" + name).c_str(),
                                 [&bench, id, page, record, results = page->results()](benchmark::State& state) {
        QImage image(page->clientArea()->size(), QImage::Format_ARGB32_Premultiplied);
        for (auto _ : state) {
            state.PauseTiming();
            DesignRecord r = record;
            auto fresh = CreateReportPage(id, r, bench.services);
            fresh->UseResults(results);
            state.ResumeTiming();
            PaintInto(image, *fresh);
            state.PauseTiming();
            fresh.reset();
            state.ResumeTiming();
        }
    }));
}

// Every page of the cycle of a design, each on the record as the cycle
// showed it and with its step's results.
void RegisterCycle(Bench& bench, const std::string& name, const Design& d) {
    CalculateCycle(d, [&](WindowId id, DesignRecord& r, const PageResults& results) {
        DesignRecord* shown = bench.records.emplace_back(std::make_unique<DesignRecord>(r)).get();
        auto page = CreateReportPage(id, *shown, bench.services);
        if (!page) return;
        page->UseResults(results);
        Register(bench, name, id, bench.pages.emplace_back(std::move(page)).get(), *shown);
    });
}

Design TwentyColumnsOfNine(Design d) {
    d.columns.clear();
    for (int n = 1; n <= 20; ++n) d.columns.push_back({9.5 - (n - 1), 9, 0});
    return d;
}

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    InstallFontResolution();
    benchmark::Initialize(&argc, argv);

    static Bench bench;
    // Every report window in the order of the sequence, each painted once, so
    // that every page finds the record as the pages before it leave it.
    for (const WindowId id : ReportPageIds(bench.services)) {
        ReportWindow* page = bench.pages.emplace_back(CreateReportPage(id, bench.record, bench.services)).get();
        QImage image(page->clientArea()->size(), QImage::Format_ARGB32_Premultiplied);
        PaintInto(image, *page);
        Register(bench, "worst", id, page, bench.record);
    }
    const DesignReadResult largest = ReadDesignFile(PILESTAB_EXAMPLES "/largest.json");
    if (largest.design) {
        RegisterCycle(bench, "largest", *largest.design);
        RegisterCycle(bench, "20x9", TwentyColumnsOfNine(*largest.design));
    }

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench.pages.clear();
    bench.records.clear();
    return 0;
}
