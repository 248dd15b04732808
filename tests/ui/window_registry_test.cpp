#include "ui/window_registry.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/qt_window_host.h"
#include "fakes.h"

namespace pilestab {
namespace {

// The windows the program has, in the order of WindowId. A new window is
// one line here; a lost registration line fails this test.
const std::vector<WindowId> kBuiltWindows = {
    WindowId::VrinForm2,
    WindowId::VrinDraw,
    WindowId::VrinDraw1,
    WindowId::VrinForm,
    WindowId::VrinForm3,
    WindowId::VrinForm5,
    WindowId::VrinForm4,
    WindowId::VrinForm6,
    WindowId::VrinForm8,
    WindowId::VrinForm9,
    WindowId::VrinForm10,
    WindowId::VrinForm11,
    WindowId::VrinForm12,
    WindowId::VrinForm14,
    WindowId::VrinForm15,
    WindowId::VrinForm16,
    WindowId::VrinForm17,
    WindowId::VrinForm18,
    WindowId::VrinForm19,
    WindowId::VrinForm21,
    WindowId::VrinForm22,
    WindowId::VrinForm23,
    WindowId::VrinForm20,
};

std::vector<std::string> Names(const std::vector<WindowId>& ids) {
    std::vector<std::string> names;
    for (WindowId id : ids) names.push_back(WindowName(id));
    return names;
}

TEST(WindowRegistryTest, ExactlyTheBuiltWindowsAreRegistered) {
    EXPECT_EQ(Names(RegisteredWindows()), Names(kBuiltWindows));
}

TEST(WindowRegistryTest, EveryRegisteredIdBuildsAWindowWithATitle) {
    testing::WindowFixture f;
    for (WindowId id : RegisteredWindows()) {
        std::unique_ptr<QDialog> w(CreateWindow(id, f.record, f.services));
        ASSERT_NE(w, nullptr) << WindowName(id);
        EXPECT_FALSE(w->windowTitle().isEmpty()) << WindowName(id);
    }
}

TEST(WindowRegistryTest, ASecondRegistrationIsRefusedAndTheFirstStays) {
    bool impostorBuilt = false;
    ::testing::internal::CaptureStderr();
    const bool accepted = RegisterWindow(WindowId::VrinForm9, [&](DesignRecord&, Services&) -> QDialog* {
        impostorBuilt = true;
        return new QDialog;
    });
    const std::string warning = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(accepted);
    EXPECT_NE(warning.find("VrinForm9"), std::string::npos) << warning;

    testing::WindowFixture f;
    std::unique_ptr<QDialog> w(CreateWindow(WindowId::VrinForm9, f.record, f.services));
    EXPECT_FALSE(impostorBuilt);
    EXPECT_EQ(w->windowTitle().toStdString(), "構造計算　－9");
}

// Input windows and report windows alike: modal, and Escape does not close
// them (it would skip a window of the sequence).
TEST(WindowRegistryTest, EveryWindowIsModalAndIgnoresEscape) {
    testing::WindowFixture f;
    for (WindowId id : RegisteredWindows()) {
        std::unique_ptr<QDialog> w(CreateWindow(id, f.record, f.services));
        w->show();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(w.get(), &escape);
        EXPECT_TRUE(w->isModal()) << WindowName(id);
        EXPECT_TRUE(w->isVisible()) << WindowName(id);
        EXPECT_EQ(w->result(), 0) << WindowName(id);
    }
    EXPECT_TRUE(f.messages.shown.empty());
}

// Every window the driver can ask for exists: a lost registration line
// would otherwise only show as a warning on stderr and a skipped window.
TEST(WindowRegistryTest, EveryWindowIdHasAWindow) {
    std::vector<WindowId> all(std::begin(kAllWindowIds), std::end(kAllWindowIds));
    EXPECT_EQ(Names(RegisteredWindows()), Names(all));
}

}  // namespace
}  // namespace pilestab
