#include "ui/sequence_window.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>
#include <cmath>

#include "ui/messages.h"

namespace pilestab {
namespace {

// A list turned by the wheel while the pointer only passes over it would
// store a value, with its message box, that the user never meant to pick.
class WheelOnlyWithFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel) return false;
        auto* list = static_cast<QWidget*>(watched);
        if (list->hasFocus()) return false;
        event->ignore();
        return true;
    }
};

// Room for the text of the closed list, as the style draws it (one pixel
// kept free on each side).
int LabelRoom(QComboBox* combo) {
    combo->ensurePolished();
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = false;
    option.frame = combo->hasFrame();
    option.subControls = QStyle::SC_All;
    const QRect field =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    return field.width() - 2;
}

int WidestItem(const QComboBox* combo) {
    int widest = 0;
    for (int i = 0; i < combo->count(); ++i)
        widest = std::max(widest, combo->fontMetrics().horizontalAdvance(combo->itemText(i)));
    return widest;
}

// An opened list draws its items a few pixels in from both sides.
constexpr int kOpenedItemInsets = 24;

// Narrow lists (digits, depths, N-values, counts) stand side by side: a
// slimmer arrow gives their items room without moving them. Every narrow
// list gets it, not only those that need it: the Fusion style caches the
// drawn frame of a list by its size alone, and a plain list of the size of
// a slim one would be drawn from that cache without its arrow. Wider lists
// keep the plain look and grow instead.
constexpr int kNarrowList = 60;
const char* const kSlimList =
    "QComboBox { padding: 0px 0px 0px 2px; } QComboBox::drop-down { width: 13px; }";

void FitToItems(QComboBox* combo) {
    if (combo->width() <= kNarrowList) combo->setStyleSheet(QString::fromLatin1(kSlimList));
    const int missing = WidestItem(combo) - LabelRoom(combo);
    if (missing > 0) combo->resize(combo->width() + missing, combo->height());
    // Some styles open a list no wider than it is closed.
    combo->view()->setMinimumWidth(WidestItem(combo) + kOpenedItemInsets);
}

}  // namespace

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
    combo->setFocusPolicy(Qt::StrongFocus);  // Qt's default lets the wheel take the focus
    combo->installEventFilter(new WheelOnlyWithFocus(combo));
    for (const auto& item : items) combo->addItem(QString::fromStdString(item));
    if (unseen == 0) FitToItems(combo);
    combo->setCurrentIndex(initial >= 0 && initial < combo->count() ? initial : 0);
    combo->show();
    connect(combo, &QComboBox::currentIndexChanged, this, [this, combo, parent] {
        Combo_SelChanged(combo);
        parent->update();
    });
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

}  // namespace pilestab
