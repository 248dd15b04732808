// The soil layers and the pile columns of the editor as tables: one row per
// layer or column, one cell per value, its text as typed, a refused cell
// marked with the reader's message. The model holds nothing of its own: it
// shows the editor's draft and hands every edit back to the editor.
#pragma once

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ui/editor/cached_text_delegate.h"
#include "ui/editor/design_draft.h"

namespace pilestab {

// A fixed list of values with their names, as a cell or a field offers it.
struct Choice {
    int value;
    const char* text;
};

class DraftTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        const char* member;
        const char* header;
        std::vector<Choice> choices;  // empty: a typed number
        const char* widest = "";      // the widest value the column shows as a rule
    };
    DraftTableModel(const char* list, std::vector<Column> columns, QObject* parent);

    // The draft and its faults to show; the row count may have changed.
    void show(const DesignDraft& draft, const std::map<std::string, std::string>& faults);

    std::string keyAt(const QModelIndex& index) const;
    const Column& columnAt(int column) const { return columns_[static_cast<size_t>(column)]; }
    // The cell of a key, invalid when the table shows none.
    QModelIndex indexOf(const std::string& key) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // A number typed into a cell, a choice picked in one.
    std::function<void(const std::string& key, const std::string& text)> typed;
    std::function<void(const std::string& key, int value)> picked;

private:
    size_t rows() const;

    std::string list_;
    std::vector<Column> columns_;
    DesignDraft draft_;
    std::map<std::string, std::string> faults_;
};

// A list to pick from in the cells of a choice column.
class ChoiceDelegate : public CachedTextDelegate {
public:
    ChoiceDelegate(std::vector<Choice> choices, QObject* parent)
        : CachedTextDelegate(parent), choices_(std::move(choices)) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    std::vector<Choice> choices_;
};

}  // namespace pilestab
