/*
 * Gives every input window one drawing area inside a scroll area and the helpers that put controls
 * on it. The area's paint event is passed back to the window's Form_Paint, so painted labels and
 * child controls share one coordinate system and scroll together. A derived constructor sets the
 * size through SetFixedOuterSize, which keeps the area at full size and shrinks only the window
 * around it. A radio click goes to Radio_Clicked first and then repaints the area.
 */
#include "ui/input/input_window.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/qt_canvas.h"
#include "ui/window_frame.h"

namespace pilestab {

namespace {

class InputArea : public QWidget {
public:
    explicit InputArea(InputWindow* owner) : QWidget(owner), owner_(owner) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QtCanvas canvas(painter, Medium::Screen);
        owner_->Form_Paint(canvas);
    }

private:
    // Not owned. The area lives inside the window's scroll area, so Qt destroys it together with
    // the window.
    InputWindow* owner_;
};

}  // namespace

InputWindow::InputWindow(DesignRecord& record, Services& s) : SequenceWindow(record, s) {
    client_ = new InputArea(this);
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    // setWidget moves the area under the scroll area's viewport, so its parent is no longer the
    // window. InputArea therefore keeps its own pointer to the window for painting.
    scroll_->setWidget(client_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll_);
}

void InputWindow::SetTitle(const std::string& title) {
    setWindowTitle(QString::fromStdString(title));
}

void InputWindow::SetFixedOuterSize(int width, int height) {
    const QSize client = ClientOfOuter(width, height, true, false);
    client_->setFixedSize(client);
    QSize window = client;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize screenRoom = screen->availableGeometry().size();
        const QSize room(screenRoom.width() - 2 * kFixed3DBorder,
                         screenRoom.height() - 2 * kFixed3DBorder - kCaptionHeight);
        window = client.boundedTo(room);
        // A scroll bar takes room of its own: without it the other one would
        // appear as well.
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        // With a client of 794 x 771, room for 1000 x 600 and a bar of 17, the window is cut to
        // 794 x 600 and then widened to 811, so the vertical bar covers no part of the area's
        // width.
        if (window.height() < client.height()) window.setWidth(std::min(room.width(), window.width() + bar));
        if (window.width() < client.width()) window.setHeight(std::min(room.height(), window.height() + bar));
    }
    setFixedSize(window);
}

QGroupBox* InputWindow::AddRadioGroup(const char* name, int width, int height, int x, int y,
                                      const std::string& title,
                                      const std::vector<RadioButton>& buttons, int checked) {
    auto* box = new QGroupBox(QString::fromStdString(title), client_);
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
        // clicked comes from the user only, so the setChecked above never reaches Radio_Clicked.
        // The repaint follows the call because Form_Paint reads what the handler has just stored.
        connect(button, &QRadioButton::clicked, this, [this, number] {
            Radio_Clicked(number);
            client_->update();
        });
    }
    box->show();
    return box;
}

void InputWindow::Radio_Clicked(int) {}

QTextEdit* InputWindow::AddTextBox(const char* name, int width, int height, int x, int y) {
    auto* box = new QTextEdit(client_);
    box->setObjectName(name);
    box->setGeometry(x, y, width, height);
    box->setAcceptRichText(false);
    // It only confirms the click; what the user could type there would mean nothing.
    box->setReadOnly(true);
    // The boxes are only 20 pixels high, so scroll bars or a wide document margin would hide the
    // single line of text.
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->document()->setDocumentMargin(1);
    box->show();
    return box;
}

double InputWindow::BetweenLists(const Canvas& c, const FontSpec& font, const std::string& mark,
                                 const QComboBox* before, const QComboBox* after) {
    // right() is the last pixel inside the list, hence the + 1. Lists at 260 (30 wide) and 300
    // give left 290 and gap 10; a mark 4 wide then starts at 293.
    const double left = before->geometry().right() + 1, gap = after->geometry().left() - left;
    const double width = c.textWidth(font, mark);
    return width < gap ? left + (gap - width) / 2 : left;
}

std::vector<std::string> DigitItems() {
    std::vector<std::string> items;
    for (int digit = 0; digit <= 9; ++digit) items.push_back(std::to_string(digit));
    return items;
}

}  // namespace pilestab
