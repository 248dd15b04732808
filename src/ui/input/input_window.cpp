#include "ui/input/input_window.h"

#include <QGroupBox>
#include <QPainter>
#include <QRadioButton>
#include <QTextEdit>

#include "ui/qt_canvas.h"
#include "ui/window_frame.h"

namespace pilestab {

InputWindow::InputWindow(DesignRecord& record, Services& s) : SequenceWindow(record, s) {}

void InputWindow::SetTitle(const std::string& title) {
    setWindowTitle(QString::fromStdString(title));
}

void InputWindow::SetFixedOuterSize(int width, int height) {
    setFixedSize(ClientOfOuter(width, height, true, false));
}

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
        connect(button, &QRadioButton::clicked, this, [this, number] {
            Radio_Clicked(number);
            update();
        });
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
    // It only confirms the click; what the user could type there would mean nothing.
    box->setReadOnly(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->document()->setDocumentMargin(1);
    box->show();
    return box;
}

void InputWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QtCanvas canvas(painter, Medium::Screen);
    Form_Paint(canvas);
}

std::vector<std::string> DigitItems() {
    std::vector<std::string> items;
    for (int digit = 0; digit <= 9; ++digit) items.push_back(std::to_string(digit));
    return items;
}

}  // namespace pilestab
