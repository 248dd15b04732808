// The screen keeps each text's glyphs from one paint to the next. Every
// window that draws through a canvas must come out with exactly the pixels
// of texts laid out afresh, on the first paint (when the glyphs are laid
// out) and on the next (when they are taken as kept).
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <memory>

#include "fakes.h"
#include "ui/input/input_window.h"
#include "ui/qt_canvas.h"
#include "ui/report/report_window.h"
#include "ui/window_registry.h"
#include "worst_design.h"

namespace pilestab {
namespace {

using testing::WindowFixture;

DesignRecord SteelPipeOnThreeLayers() {
    DesignRecord r;
    r.KUI = 1;
    r.Kei = 600;
    r.t5 = 12;
    r.H1 = 15;
    r.H2 = 1.2;
    r.H3 = 2;
    r.N1 = 30;
    r.V1 = 2400;
    r.Ho1 = 300;
    r.M1 = 1800;
    r.V2 = 2600;
    r.Ho2 = 900;
    r.M2 = 3100;
    r.Ti = 3;
    const int soil[] = {0, 2, 3, 4};
    for (int i = 1; i <= 3; ++i) {
        r.B1[i] = 5 * (i - 1);
        r.B2[i] = 5 * i;
        r.so[i] = 5;
        r.SI[i] = soil[i];
        r.N3[i] = 4.0 + 12 * i;
        r.WA[i] = 9;
    }
    r.B1[4] = 15;
    r.XN = 4;
    const double x[] = {0, 2.25, 0.75, -0.75, -2.25};
    for (int i = 1; i <= 4; ++i) {
        r.X2[i] = x[i];
        r.Hon[i] = 6;
        r.Ang1[i] = i == 1 ? 5 : i == 4 ? -5 : 0;
    }
    r.pag = 4;
    return r;
}

DesignRecord WithoutSubgradeReaction() {
    DesignRecord r = SteelPipeOnThreeLayers();
    r.N3[1] = 0;  // Eo = 2800 N = 0
    return r;
}

using Paint = std::function<void(Canvas&)>;

QImage Painted(const QSize& size, QImage::Format format, TextPath path, const Paint& paint) {
    QImage image(size, format);
    image.fill(Qt::white);
    QPainter painter(&image);
    QtCanvas canvas(painter, Medium::Screen, path);
    paint(canvas);
    return image;
}

struct Design {
    const char* name;
    DesignRecord (*make)();
};

class RememberedText : public ::testing::TestWithParam<Design> {};

TEST_P(RememberedText, EveryWindowGivesThePixelsOfPlainText) {
    WindowFixture f;
    f.record = GetParam().make();
    int drawn = 0;
    // In the order of the sequence, so that each page finds the record as the
    // pages before it leave it.
    for (int i = 0; i <= static_cast<int>(WindowId::VrinForm20); ++i) {
        const auto id = static_cast<WindowId>(i);
        std::unique_ptr<QDialog> window(CreateWindow(id, f.record, f.services));
        Paint paint;
        QSize size;
        if (auto* page = dynamic_cast<ReportWindow*>(window.get())) {
            paint = [page](Canvas& c) { page->PaintPage(c); };  // as the paint event draws it
            size = page->clientArea()->size();
        } else if (auto* input = dynamic_cast<InputWindow*>(window.get())) {
            paint = [input](Canvas& c) { input->Form_Paint(c); };
            size = input->size();
        } else {
            continue;
        }
        ++drawn;
        for (QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32}) {
            SCOPED_TRACE(std::string(WindowName(id)) + (format == QImage::Format_RGB32 ? " RGB32" : " ARGB32"));
            const QImage plain = Painted(size, format, TextPath::Plain, paint);
            const QImage first = Painted(size, format, TextPath::Remembered, paint);
            const QImage again = Painted(size, format, TextPath::Remembered, paint);
            EXPECT_TRUE(first == plain);
            EXPECT_TRUE(again == plain);
        }
    }
    EXPECT_GT(drawn, 0);
}

INSTANTIATE_TEST_SUITE_P(Designs, RememberedText,
                         ::testing::Values(Design{"WorstDesign", WorstDesign},
                                           Design{"SteelPipeOnThreeLayers", SteelPipeOnThreeLayers},
                                           Design{"WithoutSubgradeReaction", WithoutSubgradeReaction}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pilestab
