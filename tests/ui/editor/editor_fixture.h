// The editor window driven through its widgets, with its dialogs answered
// by the test and its recent files kept in a folder of the test.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QSettings>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fakes.h"
#include "pilestab_process.h"
#include "ui/editor/design_editor.h"
#include "ui/editor/sheet_pane.h"
#include "ui/editor/verdicts_pane.h"

namespace pilestab::testing {

using pilestab::Example;
using pilestab::ReadAll;
using pilestab::WriteAll;

// Everything the window shows of a design: the fields, the tables, the
// verdicts, the faults and the pages of the sheet.
struct Shown {
    // Keyed by the editor's field names; a field that is neither a combo box nor a line edit gets
    // no entry.
    std::map<std::string, std::string> fields;
    std::vector<std::vector<std::string>> layers, columns, checks, footing;
    std::vector<std::string> faults, pages;
    std::string summary;
    // Compares member by member, so a single expectation covers the whole window, and one changed
    // cell or page name makes two showings unequal.
    bool operator==(const Shown&) const = default;
};

// The differences of two showings, one line each, for a failing comparison.
inline void PrintTo(const Shown& s, std::ostream* out) {
    // GoogleTest finds PrintTo through the namespace of Shown and calls it when a comparison
    // fails, in place of a dump of bytes.
    for (const auto& [key, text] : s.fields) *out << key << "=" << text << " ";
    auto rows = [out](const char* name, const std::vector<std::vector<std::string>>& table) {
        *out << "\n" << name << ":";
        // A row of the cells 1 and 2 prints as [1|2|], so an empty cell still shows as a bar with
        // nothing before it.
        for (const auto& row : table) {
            *out << " [";
            for (const auto& cell : row) *out << cell << "|";
            *out << "]";
        }
    };
    rows("layers", s.layers);
    rows("columns", s.columns);
    rows("checks", s.checks);
    rows("footing", s.footing);
    *out << "\nfaults:";
    for (const auto& f : s.faults) *out << " " << f;
    *out << "\npages: " << s.pages.size() << "\nsummary: " << s.summary;
}

// Reads the display text, the default role of data(), of the top-level rows. The result is indexed
// by row, then column, and a model without rows gives an empty table.
inline std::vector<std::vector<std::string>> ModelTexts(const QAbstractItemModel* model) {
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < model->rowCount(); ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < model->columnCount(); ++c) row.push_back(model->index(r, c).data().toString().toStdString());
        rows.push_back(row);
    }
    return rows;
}

inline std::vector<std::string> ListTexts(const QListWidget* list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list->count(); ++i) texts.push_back(list->item(i)->text().toStdString());
    return texts;
}

struct EditorFixture {
    EditorFixture() {
        // The path applies only to QSettings objects made after this call, so it is set before the
        // editor is built. It holds for the whole process until the next fixture sets its own.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        editor = std::make_unique<DesignEditor>(messages);
        // The answer is read when the editor asks, not here, so a test can change it between two
        // actions. The caption is logged in one list with those of the save dialog, in the order
        // asked.
        editor->askOpenFile = [this](const std::string& caption) {
            captions.push_back(caption);
            return openAnswer;
        };
        editor->askSaveFile = [this](const std::string& caption, const std::string&, const std::string&,
                                     const std::string&) {
            captions.push_back(caption);
            return saveAnswer;
        };
        // Questions are answered by position: with one entry in saveAnswers the first question
        // gets it and the second gets Cancel. Clearing questions starts the answers again from the
        // first.
        editor->askToSave = [this](const std::string& question) {
            questions.push_back(question);
            const size_t turn = questions.size() - 1;
            return turn < saveAnswers.size() ? saveAnswers[turn] : DesignEditor::SaveAnswer::Cancel;
        };
    }

    // A copy of an example in the test's folder, opened.
    QString openCopy(const char* example) {
        const QString path = dir.filePath(QString::fromUtf8(example));
        // Working on a copy keeps a save in the test from changing the example itself.
        WriteAll(path, ReadAll(Example(example)));
        EXPECT_TRUE(editor->openFile(path.toStdString()));
        return path;
    }

    void showAt(int width, int height) {
        editor->resize(width, height);
        editor->show();
        // Key and focus handling depend on an active window, so activation comes before the wait
        // and before the typing of a test.
        QApplication::setActiveWindow(editor.get());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
        QApplication::processEvents();
    }

    // Null when the key's widget is neither kind, and also for a combo box that is not editable,
    // which has no line edit; type() fails the test on it.
    QLineEdit* line(const std::string& key) const {
        QWidget* w = editor->field(key);
        if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->lineEdit();
        return qobject_cast<QLineEdit*>(w);
    }

    // Types into a field as a user does: everything selected, then the keys.
    void type(const std::string& key, const std::string& text) {
        QLineEdit* edit = line(key);
        ASSERT_NE(edit, nullptr) << key;
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        // With everything selected the first key replaces the old text, but an empty text sends no
        // keys, so Backspace has to clear the field.
        if (text.empty()) QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, QString::fromStdString(text));
    }

    // A closed list turned by the arrow keys to the item of `value`.
    void pick(const std::string& key, int value) {
        auto* combo = qobject_cast<QComboBox*>(editor->field(key));
        ASSERT_NE(combo, nullptr) << key;
        // findData gives -1 for a value the list lacks, which stops here before any key is sent.
        const int to = combo->findData(value);
        ASSERT_GE(to, 0) << key << " has no " << value;
        combo->setFocus();
        // From item 1 to item 4 takes three Down keys. The guard ends the loop after 20 keys if
        // the list doesn't follow them, and the check below then fails.
        for (int guard = 0; combo->currentIndex() != to && guard < 20; ++guard)
            QTest::keyClick(combo, combo->currentIndex() < to ? Qt::Key_Down : Qt::Key_Up);
        EXPECT_EQ(combo->currentIndex(), to);
    }

    // A cell typed into as a user does: picked, typed over, Enter.
    void typeCell(QTableView* view, int row, int column, const std::string& text) {
        const QModelIndex at = view->model()->index(row, column);
        ASSERT_TRUE(at.isValid());
        view->setFocus();
        view->setCurrentIndex(at);
        view->edit(at);
        // An open cell editor is a child of the viewport, not of the view itself, and exists only
        // after edit() has opened it.
        auto* edit = view->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr) << "no editor in the cell";
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromStdString(text));
        // Return commits the text to the model and closes the editor; the events are then
        // processed so that the caller reads the result.
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
    }

    Shown shown() const {
        Shown s;
        for (const std::string& key : TopKeys()) {
            QWidget* w = editor->field(key);
            // An editable combo box is read from its line edit, since typed text need not match
            // the current item.
            if (auto* combo = qobject_cast<QComboBox*>(w))
                s.fields[key] = (combo->isEditable() ? combo->lineEdit()->text() : combo->currentText()).toStdString();
            else if (auto* edit = qobject_cast<QLineEdit*>(w))
                s.fields[key] = edit->text().toStdString();
        }
        s.layers = ModelTexts(editor->layersTable()->model());
        s.columns = ModelTexts(editor->columnsTable()->model());
        s.checks = ModelTexts(editor->verdicts()->checks()->model());
        s.footing = ModelTexts(editor->verdicts()->footing()->model());
        s.faults = ListTexts(editor->verdicts()->faults());
        s.pages = ListTexts(editor->sheet()->list());
        s.summary = editor->verdicts()->summary()->text().toStdString();
        return s;
    }

    std::vector<std::vector<std::string>> checkRows() const { return shown().checks; }

    QTemporaryDir dir;
    QTemporaryDir settings;
    RecordingMessages messages;
    // Declared after the folders and the messages, so it is destroyed before them.
    std::unique_ptr<DesignEditor> editor;
    std::string openAnswer, saveAnswer;
    std::vector<std::string> captions, questions;
    std::vector<DesignEditor::SaveAnswer> saveAnswers;
};

using pilestab::ProcessRun;

// The program with the given NAME=VALUE pairs added to its environment.
inline ProcessRun RunPilestab(const QStringList& args, const QStringList& environment = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Splits at the first equals sign only: A=b=c sets A to b=c. A name already in the system
    // environment is replaced.
    for (const QString& pair : environment) env.insert(pair.section('=', 0, 0), pair.section('=', 1));
    return Pilestab(args, env);
}

}  // namespace pilestab::testing
