#include "ui/messages.h"

#include <QApplication>
#include <QMessageBox>

namespace pilestab {

void QtMessages::show(const std::string& text, const std::string& caption) {
    // A single blank keeps the title bar empty; an empty title would show the program's name.
    const QString title = caption.empty() ? QStringLiteral(" ") : QString::fromStdString(caption);
    QMessageBox box(QMessageBox::NoIcon, title, QString::fromStdString(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

}  // namespace pilestab
