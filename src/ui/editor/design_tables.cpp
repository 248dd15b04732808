/*
 * Presents one list of a design draft as editable table cells and passes edits out through
 * callbacks. A text key made of list name, row number and member name addresses each cell, and the
 * same key finds its value, its fault and whether it is used. An edit arrives in setData, which
 * calls typed or picked and leaves the draft alone. The new value appears once show is called with
 * a changed draft.
 */
#include "ui/editor/design_tables.h"

#include <QColor>
#include <QComboBox>

namespace pilestab {
namespace {

const QColor kFaultBackground(255, 224, 224);
const QColor kDerivedText(110, 110, 110);

}  // namespace

DraftTableModel::DraftTableModel(const char* list, std::vector<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), list_(list), columns_(std::move(columns)) {}

size_t DraftTableModel::rows() const {
    return list_ == "layers" ? draft_.design.layers.size() : draft_.design.columns.size();
}

void DraftTableModel::show(const DesignDraft& draft, const std::map<std::string, std::string>& faults) {
    // What each cell shows now, to tell the view only of the cells that change:
    // a repaint of a whole table costs more than the calculation of a cycle.
    auto cells = [this] {
        std::vector<QString> out;
        for (int r = 0; r < rowCount(); ++r)
            for (int c = 0; c < columnCount(); ++c) {
                const QModelIndex at = index(r, c);
                // The null characters keep the parts apart, so text moving from one part to
                // another still counts as a change. The flags are included because a cell can
                // become unused while its text stays the same.
                out.push_back(data(at, Qt::DisplayRole).toString() + QChar(0) + data(at, Qt::ToolTipRole).toString() +
                              QChar(0) + QString::number(static_cast<int>(flags(at))));
            }
        return out;
    };
    const size_t before = rows();
    // This reads the old draft through data and flags, so it must come before draft_ and faults_
    // are replaced.
    const std::vector<QString> was = cells();
    draft_ = draft;
    faults_ = faults;
    // With another row count the old and new cells no longer line up, so the view reads the whole
    // table again.
    if (rows() != before) {
        beginResetModel();
        endResetModel();
        return;
    }
    const std::vector<QString> now = cells();
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c) {
            // The cells were collected row by row: with 4 columns, row 2 and column 1 give 2 * 4 +
            // 1 = 9.
            const size_t k = static_cast<size_t>(r * columnCount() + c);
            if (was[k] != now[k]) emit dataChanged(index(r, c), index(r, c));
        }
}

std::string DraftTableModel::keyAt(const QModelIndex& index) const {
    if (!index.isValid()) return {};
    const std::string member = columns_[static_cast<size_t>(index.column())].member;
    // Keys count rows from one, Qt from zero: the first row of "layers" with member "B1" gives
    // layers[1].B1.
    return list_ + "[" + std::to_string(index.row() + 1) + "]." + member;
}

QModelIndex DraftTableModel::indexOf(const std::string& key) const {
    for (int row = 0; row < rowCount(); ++row)
        for (int column = 0; column < columnCount(); ++column)
            if (keyAt(index(row, column)) == key) return index(row, column);
    return {};
}

int DraftTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows());
}

int DraftTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant DraftTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const Column& column = columns_[static_cast<size_t>(index.column())];
    const std::string key = keyAt(index);
    const size_t row = static_cast<size_t>(index.row());
    // Below the first layer the upper depth is the lower depth above.
    const bool derived = list_ == "layers" && std::string(column.member) == "B1" && row > 0;
    const auto fault = faults_.find(key);
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: {
            if (derived) return QString::number(draft_.design.layers[row - 1].B2);
            if (column.choices.empty()) return QString::fromStdString(FieldText(draft_, key));
            double value = 0;
            DesignValueAt(draft_.design, key, value);
            // The editor gets the number and not its name, because ChoiceDelegate finds its entry
            // by value.
            if (role == Qt::EditRole) return static_cast<int>(value);
            for (const Choice& c : column.choices)
                if (c.value == value) return QString::fromUtf8(c.text);
            return QString::fromStdString(ValueText(draft_.design, key, value));
        }
        case Qt::TextAlignmentRole:
            return column.choices.empty() ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                          : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::BackgroundRole:
            if (fault != faults_.end()) return kFaultBackground;
            return {};
        case Qt::ForegroundRole:
            if (derived) return kDerivedText;
            return {};
        case Qt::ToolTipRole:
            if (fault != faults_.end()) return QString::fromStdString(fault->second);
            if (derived) return QStringLiteral("上の層の下端深度");
            return {};
        default: return {};
    }
}

QVariant DraftTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= columnCount()) return {};
        return QString::fromUtf8(columns_[static_cast<size_t>(section)].header);
    }
    // For columns, integer division puts the middle one of an odd count in the second half: of 5,
    // numbers 1 and 2 are 右 and 3 to 5 are 左.
    const int n = section + 1;
    if (list_ == "layers") return QString::number(n);
    // The half a column stands in decides the sign of its angle.
    return QString::number(n) + (n <= rowCount() / 2 ? QStringLiteral(" 右") : QStringLiteral(" 左"));
}

Qt::ItemFlags DraftTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    const std::string key = keyAt(index);
    const bool derived = list_ == "layers" && std::string(columns_[static_cast<size_t>(index.column())].member) == "B1" &&
                         index.row() > 0;
    // The value belongs to the row above, so the cell stays readable but takes no edit, whatever
    // KeyUsed says of its key.
    if (derived) return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (!KeyUsed(draft_.design, key)) return Qt::ItemIsSelectable;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

bool DraftTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Asking flags here keeps derived and unused cells unchanged even when the call doesn't come
    // from a view's editor.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    const Column& column = columns_[static_cast<size_t>(index.column())];
    const std::string key = keyAt(index);
    if (column.choices.empty()) {
        const std::string text = value.toString().toStdString();
        // An editor closed without a change sends the same text back, and the comparison keeps
        // that from being reported as an edit.
        if (text != FieldText(draft_, key) && typed) typed(key, text);
    } else {
        bool ok = false;
        const int picked_ = value.toInt(&ok);
        double now = 0;
        DesignValueAt(draft_.design, key, now);
        if (ok && picked_ != now && picked) picked(key, picked_);
    }
    return true;
}

QWidget* ChoiceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
    auto* list = new QComboBox(parent);
    // The value travels as the entry's user data, so the two methods below work on numbers and not
    // on names.
    for (const Choice& c : choices_) list->addItem(QString::fromUtf8(c.text), c.value);
    return list;
}

void ChoiceDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* list = static_cast<QComboBox*>(editor);
    // A value outside the choices gives -1, which leaves nothing picked, and setModelData then
    // writes nothing back.
    list->setCurrentIndex(list->findData(index.data(Qt::EditRole).toInt()));
}

void ChoiceDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    auto* list = static_cast<QComboBox*>(editor);
    if (list->currentIndex() >= 0) model->setData(index, list->currentData(), Qt::EditRole);
}

}  // namespace pilestab
