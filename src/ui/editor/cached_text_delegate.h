// Cells of the editor's tables drawn with their text laid out once. The
// tables are painted again after every key press, and laying out their
// Japanese texts anew each time costs more than calculating the whole cycle;
// a text keeps its layout until the text, its font or its width changes.
#pragma once

#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

namespace pilestab {

class CachedTextDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // The laid-out text of a cell; `width` < 0 for a text on one line.
    const QStaticText& laidOut(const QString& text, const QFont& font, int width) const;
    static int margin(const QStyleOptionViewItem& option);

    mutable QHash<QString, QStaticText> texts_;
};

}  // namespace pilestab
