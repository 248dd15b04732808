// One QApplication for the whole Qt test binary, offscreen unless a display
// is asked for, with the program's own font resolution.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <cstdlib>

#include "ui/fonts.h"

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Family names and number formats are localised: the tests expect the C locale.
    setenv("LANG", "C.UTF-8", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    QLocale::setDefault(QLocale::c());
    QApplication app(argc, argv);
    pilestab::InstallFontResolution();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
