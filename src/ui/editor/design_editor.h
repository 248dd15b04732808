// A design in one window: every value of a design file as a form, the
// verdicts of the sheet and the sheet itself beside it, all following each
// key press. The values are checked by the design-file reader and nothing
// else; the calculation is the cycle without windows; a page is drawn by
// its own drawing code. New, Open, Save and Save As work on design files,
// and every edit can be undone.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "calc/cycle.h"
#include "ui/editor/design_draft.h"
#include "ui/editor/design_tables.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;
class QTableView;
class QUndoStack;

namespace pilestab {

class Messages;
class SearchDialog;
class SheetPane;
class VerdictsPane;

class DesignEditor : public QMainWindow {
    Q_OBJECT
public:
    explicit DesignEditor(Messages& messages, QWidget* parent = nullptr);
    ~DesignEditor() override;

    enum class SaveAnswer { Save, Discard, Cancel };

    // The standard dialogs; automation puts its own answers here. A path is
    // empty when the dialog was cancelled.
    std::function<std::string(const std::string& caption)> askOpenFile;
    std::function<std::string(const std::string& caption, const std::string& suggested, const std::string& filter,
                              const std::string& suffix)>
        askSaveFile;
    std::function<SaveAnswer(const std::string& question)> askToSave;
    // The search dialog, shown modally until it is closed.
    std::function<void(SearchDialog& dialog)> runSearch;

    // The document. Each asks to save unsaved changes first where it would
    // lose them; a file the reader refuses is named in a message and
    // changes nothing.
    void newDesign();
    void open();                          // asks for the file
    bool openFile(const std::string& path);  // no question about changes
    bool save();
    bool saveAs();
    void writeSheet();  // the whole sheet of the design to one PDF
    // Searches around the design; the candidate picked becomes the design,
    // as one edit.
    void searchAround();
    // Starts on a design as read, without unsaved changes (the correction
    // prompt's design, a file given on the command line).
    void startWith(const Design& design, const std::string& path = {});

    const DesignDraft& draft() const { return state_; }
    const std::string& filePath() const { return path_; }
    const std::vector<DesignFault>& faults() const { return faults_; }
    // The last calculation; nullptr while the design is refused.
    const CycleResult* cycle() const { return cycle_.get(); }
    int calculations() const { return calculations_; }
    QUndoStack* undoStack() const { return undo_; }
    VerdictsPane* verdicts() const { return verdicts_; }
    SheetPane* sheet() const { return sheet_; }
    // The field of a top-level key and the label that shows its fault.
    QWidget* field(const std::string& key) const;
    QLabel* faultLabel(const std::string& key) const;
    QTableView* layersTable() const { return layersView_; }
    QTableView* columnsTable() const { return columnsView_; }
    // The form's tabs: the design, and the project the sheet names.
    QTabWidget* formTabs() const { return leftTabs_; }

    // The recent files, newest first, as kept between runs.
    QStringList recentFiles() const;

signals:
    // The window was closed (after any question about unsaved changes).
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class DraftChange;

    struct Field {
        std::string key;
        QLabel* label = nullptr;
        QComboBox* combo = nullptr;  // a choice, or a typed number with the list's values offered
        QLineEdit* edit = nullptr;   // a typed number without a list
        QLabel* fault = nullptr;
        std::vector<Choice> choices;                               // a fixed list
        std::function<std::vector<double>(const Design&)> offered;  // values offered for typing
        std::vector<double> offeredNow;
    };

    void buildMenus();
    QWidget* buildForm();
    QWidget* buildTables();
    QWidget* buildProject();
    Field& addField(const std::string& key, const QString& label, QWidget* parent);
    // A text typed key by key (`typing`: one step with the keys before it in
    // the same field), or set at once (a value picked from a list, a cell).
    void typed(const std::string& key, const std::string& text, bool typing);
    void picked(const std::string& key, int value);
    void change(const DesignDraft& after, const std::string& mergeKey, const QString& what);
    void apply(const DesignDraft& draft);
    void showDraft();
    void calculate();
    void rowAction(const char* list, const char* action);
    void focusKey(const QString& key);
    bool confirmDiscard();
    bool writeDesign(const std::string& path);
    bool refuseFaults(const std::string& what);
    void rememberRecent(const std::string& path);
    void fillRecentMenu();
    void updateTitle();
    int mergeIdOf(const std::string& key);

    Messages& messages_;
    DesignDraft state_;
    std::string path_;
    std::vector<DesignFault> faults_;
    std::unique_ptr<CycleResult> cycle_;
    int calculations_ = 0;
    std::string typingKey_;  // the field being typed into, which keeps its text as typed
    std::map<std::string, int> mergeIds_;

    QUndoStack* undo_;
    std::vector<std::unique_ptr<Field>> fields_;
    DraftTableModel* layers_ = nullptr;
    DraftTableModel* columns_ = nullptr;
    QTabWidget* leftTabs_ = nullptr;
    QWidget* projectPage_ = nullptr;
    QTableView* layersView_ = nullptr;
    QTableView* columnsView_ = nullptr;
    QLabel* layersFault_ = nullptr;
    QLabel* columnsFault_ = nullptr;
    QLabel* signRule_ = nullptr;
    VerdictsPane* verdicts_ = nullptr;
    SheetPane* sheet_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QList<QKeySequence> undoKeys_;
};

// The editor on a design, modal over `parent`, until it is closed.
void RunDesignEditor(QWidget* parent, const Design& design, Messages& messages);

}  // namespace pilestab
