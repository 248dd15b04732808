// Every registered window that draws a page, in the order of the sequence.
// Windows are probed on a scratch record, because input windows preset the
// record when they are built.
#pragma once

#include <memory>
#include <vector>

#include "core/window_id.h"
#include "ui/report/report_window.h"
#include "ui/window_registry.h"

namespace pilestab {

inline std::vector<WindowId> ReportPageIds(Services& services) {
    std::vector<WindowId> ids;
    for (int i = 0; i <= static_cast<int>(WindowId::VrinForm20); ++i) {
        const auto id = static_cast<WindowId>(i);
        DesignRecord scratch;
        std::unique_ptr<QDialog> window(CreateWindow(id, scratch, services));
        if (dynamic_cast<ReportWindow*>(window.get())) ids.push_back(id);
    }
    return ids;
}

inline std::unique_ptr<ReportWindow> CreateReportPage(WindowId id, DesignRecord& r, Services& services) {
    return std::unique_ptr<ReportWindow>(dynamic_cast<ReportWindow*>(CreateWindow(id, r, services)));
}

}  // namespace pilestab
