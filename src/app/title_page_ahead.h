// The title page, the first window, lays out and renders some 400 glyphs
// before anything of it is on screen (about 30 ms). A thread draws a copy of
// the page once into an image, exactly as the page's paint event draws it,
// while the window itself is built, shown and mapped. The screen canvas keeps
// every text it laid out with its glyphs, and each font keeps the images of
// its glyphs, so the window's own paint finds both ready: the same glyphs of
// the same fonts, rendered once, give the same pixels.
#pragma once

#include <QObject>
#include <future>
#include <memory>

#include "core/design_record.h"
#include "ui/services.h"

namespace pilestab {

class ReportWindow;

class TitlePageAhead : public QObject {
public:
    // Starts the thread; QApplication, its fonts and the font configuration
    // must be ready.
    explicit TitlePageAhead(Services& services);
    // The copy goes with this, so the thread must be done with it.
    ~TitlePageAhead() override;

protected:
    // The kept texts and the fonts' glyphs are not shared while the thread
    // draws: nothing is drawn through the canvas until it is done. The rest
    // of the window (its frame, its menu) paints meanwhile.
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    struct Copy;

    DesignRecord record_;
    std::unique_ptr<ReportWindow> page_;
    std::future<void> drawn_;
};

}  // namespace pilestab
