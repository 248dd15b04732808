#include "ui/sequence_window.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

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

// A list whose pick, when made by stepping through it closed with the
// keyboard, counts once the user has chosen: on Enter, when the list opens
// and closes, or when the focus leaves it (and the window closing, see
// done()). One message box then confirms the value, instead of one per
// step. A pick with the mouse in the opened list, or set by a program,
// counts at once.
class PickList : public QComboBox {
public:
    explicit PickList(QWidget* parent) : QComboBox(parent) {}
    void onPick(std::function<void()> picked) { picked_ = std::move(picked); }

    // Counts the value shown if it is not yet counted.
    void commit() {
        if (!pending_) return;
        pending_ = false;
        if (currentIndex() != counted_) changed();
    }
    // A change of the shown value: counted now, or after the stepping.
    void changed() {
        if (stepping_) {
            pending_ = true;
            return;
        }
        pending_ = false;
        counted_ = currentIndex();
        picked_();
    }
    void startCounted() { counted_ = currentIndex(); }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter && pending_) {
            commit();
            event->accept();
            return;
        }
        stepping_ = !view()->isVisible();
        QComboBox::keyPressEvent(event);
        stepping_ = false;
    }
    void focusOutEvent(QFocusEvent* event) override {
        QComboBox::focusOutEvent(event);
        // The list opening takes the focus for a moment; the pick is not made yet.
        if (event->reason() != Qt::PopupFocusReason) commit();
    }
    void hidePopup() override {
        QComboBox::hidePopup();
        commit();
    }

private:
    std::function<void()> picked_;
    bool stepping_ = false;
    bool pending_ = false;
    int counted_ = -1;
};

}  // namespace

SequenceWindow::SequenceWindow(DesignRecord& record, Services& s) : r(record), services(s) {
    setModal(true);
}

QComboBox* SequenceWindow::AddList(QWidget* parent, const char* name, int width, int height, int x, int y,
                                   const std::vector<std::string>& items, int initial) {
    auto* combo = new PickList(parent);
    combo->setObjectName(name);
    combo->setEditable(false);
    combo->setGeometry(x, y, width, height);
    combo->setMaxVisibleItems(20);
    combo->setFocusPolicy(Qt::StrongFocus);  // Qt's default lets the wheel take the focus
    combo->installEventFilter(new WheelOnlyWithFocus(combo));
    for (const auto& item : items) combo->addItem(QString::fromStdString(item));
    if (unseen == 0) FitToItems(combo);
    combo->setCurrentIndex(initial >= 0 && initial < combo->count() ? initial : 0);
    combo->startCounted();
    combo->show();
    combo->onPick([this, combo, parent] {
        Combo_SelChanged(combo);
        parent->update();
    });
    connect(combo, &QComboBox::currentIndexChanged, combo, [combo] { combo->changed(); });
    lists_.push_back(combo);
    return combo;
}

void SequenceWindow::done(int result) {
    // A value stepped to with the keyboard and not yet counted counts as
    // the window closes, as if the focus had left its list.
    for (QComboBox* list : lists_) static_cast<PickList*>(list)->commit();
    QDialog::done(result);
}

void SequenceWindow::Combo_SelChanged(QComboBox*) {}

void SequenceWindow::Confirm(const std::string& text) { services.messages.show(text); }

void SequenceWindow::setVisible(bool visible) {
    const bool showing = visible && !isVisible();
    QDialog::setVisible(visible);
    if (!showing || !isVisible()) return;
    // The window is on its way to the screen; some milliseconds go by before
    // the window manager has framed it and the display asks for its first
    // paint. Drawn in that time, into an image of one pixel of the window's
    // resolution, the window lays out its texts and renders their glyphs into
    // the caches that the first paint then draws from, with the pixels of
    // that paint alone.
    const qreal ratio = devicePixelRatioF();
    QImage scratch(1, 1, QImage::Format_RGB32);
    scratch.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
    scratch.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
    scratch.setDevicePixelRatio(ratio);
    render(&scratch, QPoint(), QRegion(rect()));
}

void SequenceWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace pilestab
