#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <fontconfig/fontconfig.h>
#include <iostream>
#include <thread>

#include "app/first_paint_exit.h"
#include "app/qt_window_host.h"
#include "core/sequence_driver.h"
#include "ui/fonts.h"
#include "ui/messages.h"
#include "ui/print_service.h"

int main(int argc, char* argv[]) {
    // Reading the font configuration takes as long as connecting to the
    // display; both are needed before the first window, so they run side by
    // side. The configuration is the system's own, exactly as Qt would load it.
    std::thread fontConfiguration([] { FcInit(); });
    QApplication app(argc, argv);
    pilestab::ExitAfterFirstPaint::InstallIfAsked(app);
    pilestab::InstallFontResolution();
    // The program speaks Japanese only, so the toolkit's own dialogs (print) do too.
    QTranslator toolkitTexts;
    if (toolkitTexts.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&toolkitTexts);

    pilestab::DesignRecord record;
    pilestab::QtMessages messages;
    pilestab::QtPrintService printer(messages);
    pilestab::Services services{messages, printer};
    pilestab::QtWindowHost host(record, services);
    fontConfiguration.join();  // the first window is the first to need fonts
    return pilestab::RunSequence(record, host, std::cout);
}
