// Start-up timing: with PILESTAB_EXIT_AFTER_FIRST_PAINT set, the program ends
// as soon as its first window has been painted, so that a script can time
// "start to first window" from outside (bench/startup.sh).
#pragma once

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

namespace pilestab {

class ExitAfterFirstPaint : public QObject {
public:
    static void InstallIfAsked(QApplication& app) {
        if (std::getenv("PILESTAB_EXIT_AFTER_FIRST_PAINT")) app.installEventFilter(new ExitAfterFirstPaint);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Paint && object->isWidgetType() && static_cast<QWidget*>(object)->isWindow())
            // Queued: the window and all its children finish painting first.
            QTimer::singleShot(0, [] { std::_Exit(0); });
        return false;
    }
};

}  // namespace pilestab
