#include "app/qt_window_host.h"

#include <QDialog>
#include <memory>

#include "ui/window_registry.h"

namespace pilestab {

void QtWindowHost::show(WindowId id) {
    std::unique_ptr<QDialog> window(CreateWindow(id, r_, services_));
    if (!window) return;
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    if (beforeShow) beforeShow(window.get(), id);
    window->exec();
}

}  // namespace pilestab
