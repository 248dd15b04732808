// The title page drawn ahead in a thread of its own: the window's paint then
// draws the texts that thread laid out, with the glyphs its fonts rendered,
// and must come out with the pixels of texts laid out afresh.
#include <gtest/gtest.h>

#include <QPainter>
#include <QPixmap>
#include <memory>

#include "app/title_page_ahead.h"
#include "fakes.h"
#include "ui/no_overlap_canvas.h"
#include "ui/qt_canvas.h"
#include "ui/report/report_window.h"
#include "ui/window_registry.h"

namespace pilestab {
namespace {

using testing::WindowFixture;

TEST(TitlePageAhead, TheWindowPaintsThePixelsOfTextsLaidOutAfresh) {
    WindowFixture f;
    std::unique_ptr<QDialog> window(CreateWindow(WindowId::VrinForm2, f.record, f.services));
    auto* page = dynamic_cast<ReportWindow*>(window.get());
    ASSERT_NE(page, nullptr);
    QWidget& area = *page->clientArea();

    QImage shown;
    {
        const TitlePageAhead ahead(f.services);
        // Through the area's paint event, which waits for the thread.
        shown = area.grab().toImage();
    }

    QPixmap fresh(area.size());
    fresh.fill(area.palette().color(area.backgroundRole()));
    {
        QPainter painter(&fresh);
        QtCanvas canvas(painter, Medium::Screen, TextPath::Plain);
        page->PaintPage(canvas);
    }
    EXPECT_TRUE(shown == fresh.toImage());
}

}  // namespace
}  // namespace pilestab
