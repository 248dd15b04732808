// The yardstick for start-up: a bare Qt Widgets program with one dialog and
// one list, built and started like the program.
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QVBoxLayout>

#include "app/first_paint_exit.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    pilestab::ExitAfterFirstPaint::InstallIfAsked(app);
    QDialog dialog;
    auto* list = new QListWidget(&dialog);
    list->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    dialog.resize(800, 600);
    return dialog.exec();
}
