#include <QApplication>
#include <iostream>

#include "app/qt_window_host.h"
#include "core/sequence_driver.h"
#include "ui/fonts.h"
#include "ui/messages.h"
#include "ui/print_service.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    pilestab::InstallFontResolution();

    pilestab::DesignRecord record;
    pilestab::QtMessages messages;
    pilestab::QtPrintService printer(messages);
    pilestab::Services services{messages, printer};
    pilestab::QtWindowHost host(record, services);
    return pilestab::RunSequence(record, host, std::cout);
}
