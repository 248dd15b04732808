// The check every page reached through the window registry passes: it opens
// under its own title at the sheet's size, and offers a way out.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QSize>

#include "core/design_record.h"
#include "fakes.h"
#include "ui/report/report_window.h"
#include "ui/window_registry.h"

namespace pilestab::testing {

inline void ExpectRegisteredPage(WindowId id, const char* title) {
    WindowFixture f;
    QDialog* w = CreateWindow(id, f.record, f.services);
    ASSERT_NE(w, nullptr) << title;
    EXPECT_EQ(w->windowTitle().toStdString(), title);
    // Outer 800 x 900 less a resizable frame of 4 a side, the caption of 19 and the menu of 20.
    EXPECT_EQ(static_cast<ReportWindow*>(w)->clientArea()->size(), QSize(792, 853)) << title;
    bool exitItem = false;
    for (QAction* a : w->findChildren<QAction*>()) exitItem |= a->text() == QStringLiteral("終了(&X)");
    EXPECT_TRUE(exitItem) << title;
    delete w;
}

}  // namespace pilestab::testing
