// Start-up timing: with PILESTAB_EXIT_AFTER_FIRST_PAINT set, the program ends
// as soon as its first window has been painted on screen, so that a script
// can time "start to first window" from outside (bench/startup.sh).
#pragma once

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <cstdlib>

namespace pilestab {

class ExitAfterFirstPaint : public QObject {
public:
    static void InstallIfAsked(QApplication& app) {
        if (std::getenv("PILESTAB_EXIT_AFTER_FIRST_PAINT")) app.installEventFilter(new ExitAfterFirstPaint);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        // A window on screen is painted as it is exposed; painting into an
        // image does not count.
        if (event->type() == QEvent::Expose && object->isWindowType() && static_cast<QWindow*>(object)->isExposed())
            // Queued: the window and all its children finish painting first.
            QTimer::singleShot(0, [] { std::_Exit(0); });
        return false;
    }
};

}  // namespace pilestab
