// The pages behind the design-file reader: whatever the record holds, the
// calculations and pages stay inside their arrays, never convert a NaN or an
// out-of-range real to an integer, never overflow, and end. Values like
// these cannot come through the windows or the reader; the sanitizer build
// runs this test too.
#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>

#include "core/design_file.h"
#include "core/sequence_driver.h"
#include "fakes.h"
#include "ui/report/report_window.h"
#include "played_windows.h"
#include "ui/sheet_host.h"
#include "ui/window_registry.h"

namespace pilestab {
namespace {

// The record a cycle of the largest example leaves: every page has drawn.
const DesignRecord& LargestDesign() {
    static const DesignRecord record = [] {
        QFile f(QStringLiteral(PILESTAB_EXAMPLES "/largest.json"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const DesignReadResult read = ParseDesign(f.readAll().toStdString(), "largest");
        EXPECT_TRUE(read.design) << read.error;
        DesignRecord r;
        DesignPlayer player(r, read.design.value_or(Design{}));
        std::ostringstream console;
        RunSequence(r, player, console);
        return r;
    }();
    return record;
}

struct Hostile {
    const char* name;
    std::function<void(DesignRecord&)> write;
};

const Hostile kHostile[] = {
    {"11 layers", [](DesignRecord& r) { r.Ti = 11; }},
    {"layers -1", [](DesignRecord& r) { r.Ti = -1; }},
    {"layers past any array", [](DesignRecord& r) { r.Ti = std::numeric_limits<int>::max(); }},
    {"21 columns", [](DesignRecord& r) { r.XN = 21; }},
    {"columns -1", [](DesignRecord& r) { r.XN = -1; }},
    {"layer 2^30 m thick", [](DesignRecord& r) {
         for (int i = 1; i <= 10; ++i) r.so[i] = 1 << 30, r.B2[i] = 1 << 30;
     }},
    {"N-value NaN", [](DesignRecord& r) { r.N3[1] = std::nan(""), r.N1 = std::nan(""); }},
    {"N-value infinite", [](DesignRecord& r) { r.N3[2] = HUGE_VAL; }},
    {"10^5 piles in a column", [](DesignRecord& r) { r.Hon[1] = 1e5; }},
    {"NaN piles", [](DesignRecord& r) { r.Hon[2] = std::nan(""); }},
    {"coordinate 10^300", [](DesignRecord& r) { r.X2[1] = 1e300; }},
};

std::vector<std::string> NonFiniteTexts(const RecordingCanvas& c) {
    std::vector<std::string> found;
    for (const DrawOp& op : c.texts()) {
        std::string lower = op.text;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return std::tolower(ch); });
        if (lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos) found.push_back(op.text);
    }
    return found;
}

// The ids whose windows are report pages (the input windows are driven by
// the sequence, which keeps their counters in range).
std::vector<WindowId> ReportPageIds() {
    std::vector<WindowId> ids;
    testing::WindowFixture f;
    for (WindowId id : kAllWindowIds) {
        std::unique_ptr<QDialog> w(CreateWindow(id, f.record, f.services));
        if (dynamic_cast<ReportWindow*>(w.get())) ids.push_back(id);
    }
    return ids;
}

TEST(HostileRecordTest, EveryPageDrawsAndPrintsAndEnds) {
    const std::vector<WindowId> pages = ReportPageIds();
    ASSERT_FALSE(pages.empty());
    for (const Hostile& h : kHostile) {
        SCOPED_TRACE(h.name);
        testing::WindowFixture f;
        f.record = LargestDesign();
        h.write(f.record);
        for (WindowId id : pages) {
            std::unique_ptr<QDialog> w(CreateWindow(id, f.record, f.services));
            auto* page = dynamic_cast<ReportWindow*>(w.get());
            ASSERT_TRUE(page);
            SCOPED_TRACE(WindowName(id));
            RecordingCanvas screen(Medium::Screen), paper(Medium::Paper);
            page->PaintPage(screen);
            page->PrintPage(paper);
            // A page is one sheet: a bounded drawing, whatever the counts say.
            EXPECT_LT(screen.ops().size(), 20000u);
            EXPECT_LT(paper.ops().size(), 20000u);
            // A value that cannot be computed shows as the formats' dash, never as NaN or infinity.
            EXPECT_EQ(NonFiniteTexts(screen), std::vector<std::string>{});
            EXPECT_EQ(NonFiniteTexts(paper), std::vector<std::string>{});
        }
    }
}

}  // namespace
}  // namespace pilestab
