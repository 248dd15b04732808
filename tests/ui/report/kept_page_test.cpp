// A report window lays its page out once and draws that again on every
// repaint; on screen the lines of each pen go to the canvas together. A
// repaint must show what a window built afresh shows, after any change of
// what the page is drawn from, and with the pixels of lines drawn singly.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>
#include <vector>

#include "fakes.h"
#include "ui/qt_canvas.h"
#include "ui/report/pile_layout_page.h"
#include "worst_design.h"

namespace pilestab {
namespace {

using Segments = std::vector<Canvas::Segment>;

QImage Drawn(QImage::Format format, TextPath path, const std::function<void(QtCanvas&)>& draw) {
    QImage image(160, 120, format);
    image.fill(Qt::white);
    QPainter painter(&image);
    QtCanvas canvas(painter, Medium::Screen, path);
    draw(canvas);
    return image;
}

// The chords of a circle as the pages draw them, cut to whole pixels.
Segments Circle(double cx, double cy, double radius, double stepDegrees) {
    Segments out;
    const auto at = [&](int k) {
        const double a = k * stepDegrees * DesignRecord::La;
        return std::pair(std::trunc(cx + std::cos(a) * radius), std::trunc(cy + std::sin(a) * radius));
    };
    for (int k = 0; k * stepDegrees < 360; ++k) {
        const auto [x1, y1] = at(k);
        const auto [x2, y2] = at(k + 1);
        out.push_back({x1, y1, x2, y2});
    }
    return out;
}

Segments Join(std::initializer_list<Segments> parts) {
    Segments out;
    for (const Segments& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

struct LineCase {
    const char* name;
    Segments segments;
    bool dashed;
};

// Qt gives a line drawn in the same call as one running the other way half
// a pixel more at its start: circles, zig-zags and lines back over
// themselves are where that shows.
TEST(KeptPage, LinesTogetherGiveThePixelsOfLinesDrawnSingly) {
    const LineCase cases[] = {
        {"small circles", Join({Circle(20, 20, 5, 10), Circle(40.5, 20, 4.2, 10), Circle(60, 20.5, 3, 10)}), false},
        {"large circles", Join({Circle(80, 60, 30, 10), Circle(80, 60, 29.5, 5)}), false},
        {"zig-zag", {{10, 100, 30, 90}, {30, 90, 50, 100}, {50, 100, 30, 110}, {30, 110, 10, 100}}, false},
        {"back and forth", {{10, 50, 150, 50}, {150, 50, 10, 50}, {10, 60, 10, 110}, {10, 110, 10, 60}}, false},
        {"near diagonals", {{0, 0, 50, 50.01}, {50, 50.01, 0, 0.02}, {100, 0, 50, 49.99}, {50, 49.99, 100, 0}}, false},
        {"dashed rows and columns", {{10, 30, 150, 30}, {150, 40, 10, 40}, {30, 10, 30, 110}, {40, 110, 40, 10}}, true},
        {"off the image", {{-20, 10, 200, 12}, {200, 14, -20, 16}, {170, 0, 170, 100}, {5, 130, 5, -10}}, false},
        {"without length", {{20, 20, 20, 20}, {20, 20, 30, 20}, {30, 20, 30, 20}, {30, 20, 20, 20}}, false},
    };
    for (const LineCase& lc : cases) {
        for (QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32}) {
            SCOPED_TRACE(std::string(lc.name) + (format == QImage::Format_RGB32 ? " RGB32" : " ARGB32"));
            const QImage singly = Drawn(format, TextPath::Remembered, [&](QtCanvas& c) {
                for (const Canvas::Segment& s : lc.segments) c.line(s.x1, s.y1, s.x2, s.y2, 1, lc.dashed);
            });
            const QImage together =
                Drawn(format, TextPath::Remembered, [&](QtCanvas& c) { c.lines(lc.segments, 1, lc.dashed); });
            EXPECT_TRUE(together == singly);
        }
    }
}

// Twenty columns of nine piles: the plan of the most chords, and each row
// of piles drawn once per column.
DesignRecord TwentyColumnsOfNine() {
    DesignRecord r = WorstDesign();
    for (int i = 1; i <= 20; ++i) r.Hon[i] = 9;
    return r;
}

QImage PaintedPage(ReportWindow& page, TextPath path) {
    QImage image(page.clientArea()->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QtCanvas canvas(painter, Medium::Screen, path);
    page.PaintPage(canvas);
    return image;
}

TEST(KeptPage, ThePlanDrawnAgainHasThePixelsOfItsLinesInTheirOrder) {
    testing::WindowFixture f;
    f.record = TwentyColumnsOfNine();
    VrinForm14 page(f.record, f.services);
    // The plain path draws every line in the order of the drawing, one call each.
    const QImage inOrder = PaintedPage(page, TextPath::Plain);
    EXPECT_TRUE(PaintedPage(page, TextPath::Remembered) == inOrder);
    EXPECT_TRUE(PaintedPage(page, TextPath::Remembered) == inOrder);
}

std::vector<DrawOp> Ops(ReportWindow& page) {
    RecordingCanvas c(Medium::Screen);
    page.PaintPage(c);
    return c.ops();
}

bool Same(const std::vector<DrawOp>& a, const std::vector<DrawOp>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const DrawOp &x = a[i], &y = b[i];
        if (x.kind != y.kind || x.text != y.text || x.x != y.x || x.y != y.y || x.x2 != y.x2 || x.y2 != y.y2 ||
            x.width != y.width || x.dashed != y.dashed || x.radius != y.radius || x.font.family != y.font.family ||
            x.font.size != y.font.size)
            return false;
    }
    return true;
}

// Whatever changes under a window that stays open, its next paint shows
// what a window built afresh on the same record and results shows.
TEST(KeptPage, ARepaintFollowsEveryChangeOfWhatThePageIsDrawnFrom) {
    struct Change {
        const char* name;
        std::function<void(DesignRecord&)> apply;
    };
    const Change changes[] = {
        {"a column moves", [](DesignRecord& r) { r.X2[3] += 0.25; }},
        {"a column loses piles", [](DesignRecord& r) { r.Hon[5] = 2; }},
        {"fewer columns", [](DesignRecord& r) { r.XN = 7; }},
        {"a column's angle", [](DesignRecord& r) { r.Ang1[2] = 3; }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        testing::WindowFixture f;
        f.record = WorstDesign();
        VrinForm14 page(f.record, f.services);
        const std::vector<DrawOp> before = Ops(page);
        EXPECT_TRUE(Same(Ops(page), before));  // drawn again as laid out
        change.apply(f.record);
        const std::vector<DrawOp> after = Ops(page);
        EXPECT_FALSE(Same(after, before));
        DesignRecord copy = f.record;
        VrinForm14 fresh(copy, f.services);
        fresh.UseResults(page.results());
        EXPECT_TRUE(Same(after, Ops(fresh)));
    }
}

TEST(KeptPage, ARepaintFollowsNewResults) {
    testing::WindowFixture f;
    f.record = WorstDesign();
    VrinForm14 page(f.record, f.services);
    const std::vector<DrawOp> before = Ops(page);
    PageResults shrunk = page.results();
    shrunk.layout.fit *= 0.5;  // the plan drawn at half its size
    page.UseResults(shrunk);
    const std::vector<DrawOp> after = Ops(page);
    EXPECT_FALSE(Same(after, before));
    DesignRecord copy = f.record;
    VrinForm14 fresh(copy, f.services);
    fresh.UseResults(shrunk);
    EXPECT_TRUE(Same(after, Ops(fresh)));
}

}  // namespace
}  // namespace pilestab
