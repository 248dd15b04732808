#include "app/qt_window_host.h"

#include <QDialog>
#include <iostream>
#include <memory>

#include "core/required_inputs.h"
#include "ui/messages.h"
#include "ui/report/report_window.h"
#include "ui/window_registry.h"

namespace pilestab {

void QtWindowHost::show(WindowId id) {
    std::unique_ptr<QDialog> window(CreateWindow(id, r_, services_));
    if (!window) {
        // A window that is not built into the program: say so, and let the
        // rest of the sequence run rather than end the user's calculation.
        std::cerr << "pilestab: no window for " << WindowName(id) << ", skipped\n";
        return;
    }
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    if (beforeShow) beforeShow(window.get(), id);
    // A page stores what it computes when it is shown, not when it happens
    // to be painted first.
    if (auto* page = dynamic_cast<ReportWindow*>(window.get())) page->CalculateWithin(cycle_);
    window->exec();
}

std::string StopQuestion(const std::vector<std::string>& missing) {
    std::string text = "◎印の項目が選択されていないか、正しくありません。\n";
    for (const std::string& item : missing) text += "　・" + item + "\n";
    return text + "計算を中止して終了しますか？\n（「いいえ」を選ぶと入力画面に戻ります。）";
}

bool QtWindowHost::askToStop(WindowId id) {
    return services_.messages.ask(StopQuestion(MissingInputs(r_, id)), kStopCaption);
}

}  // namespace pilestab
