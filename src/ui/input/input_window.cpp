#include "ui/input/input_window.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPainter>
#include <QRadioButton>
#include <QTextEdit>
#include <cmath>

#include "ui/messages.h"
#include "ui/qt_canvas.h"
#include "ui/window_frame.h"

namespace pilestab {

InputWindow::InputWindow(DesignRecord& record, Services& s) : r(record), services(s) {
    setModal(true);
}

void InputWindow::SetTitle(const std::string& title) {
    setWindowTitle(QString::fromStdString(title));
}

void InputWindow::SetFixedOuterSize(int width, int height) {
    setFixedSize(ClientOfOuter(width, height, true, false));
}

QComboBox* InputWindow::AddCombo(const char* name, int width, int height, int x, int y,
                                 const std::vector<std::string>& items, int initial) {
    auto* combo = new QComboBox(this);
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

void InputWindow::Combo_SelChanged(QComboBox*) {}

QGroupBox* InputWindow::AddRadioGroup(const char* name, int width, int height, int x, int y,
                                      const std::string& title,
                                      const std::vector<RadioButton>& buttons, int checked) {
    auto* box = new QGroupBox(QString::fromStdString(title), this);
    box->setObjectName(name);
    box->setGeometry(x, y, width, height);
    // The title sits in the frame line, so the buttons placed from the top of
    // the box fall below it.
    box->setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid #a0a0a0; border-radius: 2px; margin-top: 7px; }"
        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
        " left: 6px; padding: 0 2px; }"));
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        auto* button = new QRadioButton(QString::fromStdString(buttons[i].text), box);
        button->setObjectName(buttons[i].name);
        button->move(10, 15 + 25 * i);
        button->adjustSize();
        button->setChecked(i + 1 == checked);
        const int number = i + 1;
        connect(button, &QRadioButton::clicked, this, [this, number] { Radio_Clicked(number); });
    }
    box->show();
    return box;
}

void InputWindow::Radio_Clicked(int) {}

QTextEdit* InputWindow::AddTextBox(const char* name, int width, int height, int x, int y) {
    auto* box = new QTextEdit(this);
    box->setObjectName(name);
    box->setGeometry(x, y, width, height);
    box->setAcceptRichText(false);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->document()->setDocumentMargin(1);
    box->show();
    return box;
}

void InputWindow::Confirm(const std::string& text) { services.messages.show(text); }

void InputWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QtCanvas canvas(painter, Medium::Screen);
    Form_Paint(canvas);
}

void InputWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

std::vector<std::string> DigitItems() {
    std::vector<std::string> items;
    for (int digit = 0; digit <= 9; ++digit) items.push_back(std::to_string(digit));
    return items;
}

int ListPosition(double value, int itemCount) {
    if (!std::isfinite(value)) return 0;
    const double truncated = std::trunc(value);
    return truncated >= 0 && truncated < itemCount ? static_cast<int>(truncated) : 0;
}

}  // namespace pilestab
