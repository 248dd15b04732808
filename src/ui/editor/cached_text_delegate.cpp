/*
 * Draws and measures table cells from QStaticText layouts kept in a hash, so that a cell seen
 * before costs a lookup instead of a layout. Painting and measuring go the same way: they ask
 * laidOut for the one-line layout and, where the cell wraps and that line is too wide, for a
 * second one at the width of the room. Both leave the same margin on each side of the text.
 */
#include "ui/editor/cached_text_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <algorithm>
#include <cmath>

namespace pilestab {
namespace {

constexpr int kKeptTexts = 4000;  // a few screens of cells; then they are laid out afresh

const QStyle* StyleOf(const QStyleOptionViewItem& option) {
    return option.widget ? option.widget->style() : QApplication::style();
}

}  // namespace

int CachedTextDelegate::margin(const QStyleOptionViewItem& option) {
    // The margin the style leaves on each side of a cell's text.
    return StyleOf(option)->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
}

// The key joins font, width and text with character 1, so a change in one of them finds another
// entry and not a stale layout. The reference points into the hash, which the next call may clear
// or grow, so a caller is done with one result before it asks for another.
const QStaticText& CachedTextDelegate::laidOut(const QString& text, const QFont& font, int width) const {
    const QString key = font.key() + QChar(1) + QString::number(width) + QChar(1) + text;
    auto at = texts_.find(key);
    if (at != texts_.end()) return *at;
    // Checked before the insertion, so the new entry survives the clearing: the hash reaches 4001
    // texts, and the next new one starts it from empty.
    if (texts_.size() > kKeptTexts) texts_.clear();
    QStaticText laid(text);
    laid.setTextFormat(Qt::PlainText);
    laid.setPerformanceHint(QStaticText::AggressiveCaching);
    if (width >= 0) laid.setTextWidth(width);
    laid.prepare(QTransform(), font);
    return *texts_.insert(key, laid);
}

void CachedTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    opt.text.clear();
    const QStyle* style = StyleOf(opt);
    // The cell without its text: background, selection, focus.
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    if (text.isEmpty()) return;

    const QRect room = opt.rect.adjusted(margin(opt), 0, -margin(opt), 0);
    // A text wraps only where it does not fit its line.
    const QStaticText* laid = &laidOut(text, opt.font, -1);
    if ((opt.features & QStyleOptionViewItem::WrapText) && laid->size().width() > room.width())
        laid = &laidOut(text, opt.font, room.width());
    const QSizeF size = laid->size();
    double x = room.left();
    // QRect::right() is the last pixel inside, hence + 1: a room from 10 with width 80 has right()
    // 89, and a text 30 wide starts at 60.
    if (opt.displayAlignment & Qt::AlignRight) x = room.right() + 1 - size.width();
    else if (opt.displayAlignment & Qt::AlignHCenter) x = room.left() + (room.width() - size.width()) / 2;
    const double y = room.top() + (room.height() - size.height()) / 2;

    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (opt.state & QStyle::State_Active)  ? QPalette::Normal
                                                                             : QPalette::Inactive;
    const bool selected = opt.state & QStyle::State_Selected;
    painter->save();
    painter->setClipRect(opt.rect);
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawStaticText(QPointF(x, y), *laid);
    painter->restore();
}

QSize CachedTextDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const int room = opt.rect.width() - 2 * margin(opt);
    QSizeF size = laidOut(opt.text, opt.font, -1).size();
    // An option whose rectangle has no width yet leaves no room; the text is then measured on one
    // line.
    if ((opt.features & QStyleOptionViewItem::WrapText) && room > 0 && size.width() > room)
        size = laidOut(opt.text, opt.font, room).size();
    const int line = QFontMetrics(opt.font).height();
    return {static_cast<int>(std::ceil(size.width())) + 2 * margin(opt) + 1,
            std::max(static_cast<int>(std::ceil(size.height())), line) + 4};
}

}  // namespace pilestab
