// Shows a window of the sequence: constructs its class with the record,
// exec()s it modally and deletes it. An id with no window class is skipped
// with a warning on stderr.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "calc/page_steps.h"
#include "core/design_record.h"
#include "core/window_host.h"
#include "ui/services.h"

class QDialog;

namespace pilestab {

// The question after an input window was closed with a required value
// missing: it names each item still missing or not valid on a line of its own.
std::string StopQuestion(const std::vector<std::string>& missing);
inline constexpr const char* kStopCaption = "計算の中止";

class QtWindowHost : public WindowHost {
public:
    QtWindowHost(DesignRecord& r, Services& services) : r_(r), services_(services) {}
    void show(WindowId id) override;
    bool askToStop(WindowId id) override;

    // Called with every window after it is built and before it is shown;
    // automation uses it to drive the window by the names of its controls.
    std::function<void(QDialog*, WindowId)> beforeShow;

private:
    DesignRecord& r_;
    Services& services_;
    PageResults cycle_;  // of the pages shown so far
};

}  // namespace pilestab
