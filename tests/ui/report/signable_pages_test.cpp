// Every report page, on screen and on paper, for designs at the edges of
// what the input windows offer: no text may cover another, nothing may lie
// off the page, and on paper no text within 5 mm of an edge. Texts are
// measured with the real faces; a label counts as its pieces between blank
// runs, since the blanks are room for numbers. On the moment diagrams no
// text crosses a line: a curve runs wherever its moments take it, and its
// marks must stand clear of it. Printed with the footer of a sheet handed
// in, the pages keep all this.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QString>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "fakes.h"
#include "projects.h"
#include "text_boxes.h"
#include "ui/fonts.h"
#include "ui/report/report_window.h"
#include "ui/report/submission_pages.h"
#include "ui/window_registry.h"

namespace pilestab {
namespace {

using Kind = DrawOp::Kind;

using testing::kPaperHeight;
using testing::kPaperWidth;
using testing::kPrintMargin;

using testing::TextBox;
using testing::TextBoxes;

using testing::Faults;

// A driven steel pipe under a footing of two columns, every value present.
void BaseDesign(DesignRecord& r) {
    r.E5 = std::exp(1.0);  // as the driver sets it before the first window
    r.n5 = 1;
    r.KUI = 1, r.Kui = 1, r.Sen = 1, r.SKK = 1;
    r.Kei = 600, r.t5 = 12;
    r.H1 = 20, r.H2 = 0.5, r.H3 = 2;
    r.W1 = 1, r.N1 = 40, r.Z6 = 0;
    r.V1 = 12345, r.Ho1 = 1234, r.M1 = 2345;
    r.V2 = 23456, r.Ho2 = 3456, r.M2 = -4567;
    r.Ti = 2;
    const int depth[] = {0, 10, 20};
    for (int i = 1; i <= 2; ++i) {
        r.B1[i] = depth[i - 1], r.B2[i] = depth[i], r.so[i] = 10;
        r.SI[i] = i == 1 ? 2 : 3, r.N3[i] = i == 1 ? 4.0 : 20.0, r.WA[i] = 8 + i;
    }
    r.XN = 2;
    r.X2[1] = 1.25, r.X2[2] = -1.25;
    r.Hon[1] = r.Hon[2] = 3;
    r.Ang1[1] = 5, r.Ang1[2] = -5;
}

void Layers(DesignRecord& r, int n, double length) {
    r.H1 = length;
    r.Ti = n;
    const int each = static_cast<int>(length) / n;
    for (int i = 1; i <= n; ++i) {
        r.B1[i] = each * (i - 1), r.B2[i] = i == n ? static_cast<int>(length) : each * i;
        r.so[i] = r.B2[i] - r.B1[i];
        r.SI[i] = 1 + (i - 1) % 4, r.N3[i] = 50.9 - i, r.WA[i] = 24;
    }
}

void Columns(DesignRecord& r, int n, double piles) {
    r.XN = n;
    for (int i = 1; i <= n; ++i) {
        r.X2[i] = n == 1 ? 0 : 9.5 - 19.0 * (i - 1) / (n - 1);
        r.Hon[i] = piles;
        r.Ang1[i] = i % 2 ? 15 : -15;
    }
}

// Columns in the order given, each with its piles and batter.
void PlaceColumns(DesignRecord& r, std::initializer_list<double> xs) {
    r.XN = 0;
    for (double x : xs) {
        ++r.XN;
        r.X2[r.XN] = x;
        r.Hon[r.XN] = 1 + r.XN % 4;
        r.Ang1[r.XN] = x < 0 ? -5 : 5;
    }
}

// A cast-in-place pile in the softest ground the windows offer, with the
// moment of the footing far beyond its horizontal force: the largest
// fixed-head moment lies some 80 m down a 10 m pile, below the sheet.
void MaximumBelowThePile(DesignRecord& r) {
    r.KUI = 3, r.Kei = 1500, r.W1 = 0, r.H2 = 0;
    r.Z6 = 1, r.E0 = 100, r.alpha = 1, r.n9 = 1;
    Layers(r, 1, 10);
    r.SI[1] = 1, r.N3[1] = 0.1;
    r.V1 = 1, r.Ho1 = 1, r.M1 = 99999999;
    r.V2 = 99999999, r.Ho2 = 1, r.M2 = 99999999;
    PlaceColumns(r, {-2.571});
    r.Hon[1] = 1, r.Ang1[1] = -6;
}

struct Design {
    const char* name;
    std::function<void(DesignRecord&)> change;
};

const Design kDesigns[] = {
    {"DrivenSteelPipe", [](DesignRecord&) {}},
    {"DrivenPhcTypeC", [](DesignRecord& r) { r.KUI = 2, r.Kui = 3, r.Kei = 600; }},
    {"CastInPlace", [](DesignRecord& r) { r.KUI = 3, r.Kei = 1500, r.W1 = 0; }},
    {"MidBoreSteelConcreteTip", [](DesignRecord& r) { r.KUI = 4, r.Sen = 2, r.SKK = 0; }},
    {"MidBorePhcCementMilk", [](DesignRecord& r) { r.KUI = 5, r.Sen = 3, r.Kui = 2, r.Kei = 500; }},
    {"OneMetrePileOneLayer", [](DesignRecord& r) { Layers(r, 1, 1); }},
    {"FiftyMetrePileTenLayers", [](DesignRecord& r) { Layers(r, 10, 50); }},
    {"LayersEndAboveTheTip", [](DesignRecord& r) { r.H1 = 25; }},
    {"ShortCastInPlacePile", [](DesignRecord& r) { r.KUI = 3, r.Kei = 1500, r.H1 = 5; Layers(r, 1, 5); }},
    {"OneColumn", [](DesignRecord& r) { Columns(r, 1, 4); }},
    {"FourColumns", [](DesignRecord& r) { Columns(r, 4, 3); }},
    {"TwentyColumns", [](DesignRecord& r) { Columns(r, 20, 2); }},
    {"NinePilesPerColumn", [](DesignRecord& r) { Columns(r, 2, 9); }},
    {"ColumnsAtOneCoordinate", [](DesignRecord& r) { Columns(r, 3, 2); r.X2[3] = r.X2[1]; }},
    {"NinePilesInTwentyColumns", [](DesignRecord& r) { Columns(r, 20, 9); }},
    {"ZeroEo", [](DesignRecord& r) { r.N3[1] = 0; }},
    {"NoDiameter", [](DesignRecord& r) { r.Kei = 0; }},
    {"NoPileLength", [](DesignRecord& r) { r.H1 = 0; }},
    // An ordinary bridge footing 11 m wide, its columns off the centre line
    // and entered in no order.
    {"WideUnsortedColumns", [](DesignRecord& r) { PlaceColumns(r, {-3.2, 1.04, -10.353, -6.8, 0, -8.5}); }},
    {"ExtremeUnsortedColumns", [](DesignRecord& r) { PlaceColumns(r, {99.999, -99.999, 0.001, 99.998, -50}); }},
    {"ColumnsCloseTogetherFarOff", [](DesignRecord& r) { PlaceColumns(r, {99.999, 99.998}); }},
    {"ColumnsCloseTogetherInReverse", [](DesignRecord& r) { PlaceColumns(r, {-99.999, -99.998, -99.997}); }},
    {"MaximumMomentBelowThePile", MaximumBelowThePile},
    {"LargestLoads", [](DesignRecord& r) {
         r.V1 = r.V2 = r.M1 = 99999999, r.Ho1 = r.Ho2 = 9999999, r.M2 = -99999999;
     }},
};

void PrintTo(const Design& d, std::ostream* os) { *os << d.name; }

// Input windows set values of the record as they are built; only report
// windows may be built here.
bool HasReportLook(WindowId id) {
    try {
        ReportLookOf(id);
        return true;
    } catch (const std::logic_error&) {
        return false;
    }
}

class SignablePages : public ::testing::TestWithParam<Design> {};

// The pages in the order of the sequence, so that each finds what the pages
// before it stored.
TEST_P(SignablePages, NoTextCoversAnotherAndNothingLeavesThePage) {
    testing::WindowFixture f;
    BaseDesign(f.record);
    GetParam().change(f.record);
    int pages = 0;
    for (WindowId id : RegisteredWindows()) {
        if (!HasReportLook(id)) continue;
        std::unique_ptr<QDialog> window(CreateWindow(id, f.record, f.services));
        auto* page = dynamic_cast<ReportWindow*>(window.get());
        if (page == nullptr) continue;
        ++pages;
        const std::string name = WindowName(id);
        RecordingCanvas screen(Medium::Screen), paper(Medium::Paper);
        page->PaintPage(screen);
        page->PrintPage(paper);
        // Handed in, with the footer of the longest project.
        RecordingCanvas handedIn(Medium::Paper);
        const SheetFooter footer = FooterOf(testing::LongestProject(), 188, 188);
        page->PrintPage(handedIn, &footer);
        const QSize client = page->clientArea()->size();
        const std::string onScreen = Faults(screen, client.width(), client.height());
        const std::string onPaper = Faults(paper, kPaperWidth, kPaperHeight, kPrintMargin);
        if (!onScreen.empty()) ADD_FAILURE() << name << " on screen:\n" << onScreen;
        if (!onPaper.empty()) ADD_FAILURE() << name << " on paper:\n" << onPaper;
        const std::string withFooter = Faults(handedIn, kPaperWidth, kPaperHeight, kPrintMargin);
        if (!withFooter.empty()) ADD_FAILURE() << name << " on paper with the footer:\n" << withFooter;
        EXPECT_TRUE(handedIn.contains("188 / 188")) << name;
        if (id == WindowId::VrinForm17 || id == WindowId::VrinForm19) {
            for (const RecordingCanvas* c : {&screen, &paper}) {
                const std::string crossed = testing::CrossedTexts(*c);
                if (!crossed.empty()) ADD_FAILURE() << name << (c == &screen ? " on screen" : " on paper") << ":\n" << crossed;
            }
        }
    }
    EXPECT_GE(pages, 6);
}

INSTANTIATE_TEST_SUITE_P(Designs, SignablePages, ::testing::ValuesIn(kDesigns),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pilestab
