#include "ui/sequence_window.h"

#include <QComboBox>
#include <QKeyEvent>
#include <cmath>

#include "ui/messages.h"

namespace pilestab {

SequenceWindow::SequenceWindow(DesignRecord& record, Services& s) : r(record), services(s) {
    setModal(true);
}

QComboBox* SequenceWindow::AddList(QWidget* parent, const char* name, int width, int height, int x, int y,
                                   const std::vector<std::string>& items, int initial) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(false);
    combo->setGeometry(x, y, width, height);
    combo->setMaxVisibleItems(20);
    // The digit lists are only 30 pixels wide: a slim arrow leaves room for the digit.
    if (width <= 30)
        combo->setStyleSheet(QStringLiteral(
            "QComboBox { padding: 0px 0px 0px 4px; } QComboBox::drop-down { width: 13px; }"));
    for (const auto& item : items) combo->addItem(QString::fromStdString(item));
    combo->setCurrentIndex(initial >= 0 && initial < combo->count() ? initial : 0);
    combo->show();
    connect(combo, &QComboBox::currentIndexChanged, this, [this, combo] { Combo_SelChanged(combo); });
    return combo;
}

void SequenceWindow::Combo_SelChanged(QComboBox*) {}

void SequenceWindow::Confirm(const std::string& text) { services.messages.show(text); }

void SequenceWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

int ListPosition(double value, int itemCount) {
    if (!std::isfinite(value)) return 0;
    const double truncated = std::trunc(value);
    return truncated >= 0 && truncated < itemCount ? static_cast<int>(truncated) : 0;
}

}  // namespace pilestab
