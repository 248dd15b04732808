/*
 * Shows one design draft in a form, two tables and a project page, and recalculates after each
 * edit. Input arrives in typed, picked, rowAction or searchAround, which change a copy of state_
 * and pass it to change. Pushing the undo step runs apply, which replaces state_, finds the
 * faults, refreshes the widgets and calculates; undo and redo take the same road. The widgets are
 * written from state_ by showDraft and are not where the data lives. Saving, the PDF sheet and the
 * search are refused while faults_ is not empty.
 */
#include "ui/editor/design_editor.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QStyle>
#include <QSplitter>
#include <QTableView>
#include <QUndoCommand>
#include <QUndoStack>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/output_files.h"
#include "core/pile_catalogue.h"
#include "ui/editor/search_dialog.h"
#include "ui/editor/sheet_pane.h"
#include "ui/editor/verdicts_pane.h"
#include "ui/messages.h"
#include "ui/report/report_window.h"
#include "ui/sheet_host.h"

namespace pilestab {

// One edit of the draft: the whole draft before and after it, so that undo
// and redo give back every value, every typed text and with them the
// verdicts. Key presses in one field follow each other into one step.
class DraftChange : public QUndoCommand {
public:
    // `mergeId` is the number of the field for typing and -1 for other edits; QUndoStack tries no
    // merge for -1.
    DraftChange(DesignEditor* editor, DesignDraft before, DesignDraft after, int mergeId, const QString& text)
        : QUndoCommand(text), editor_(editor), before_(std::move(before)), after_(std::move(after)), id_(mergeId) {}
    void undo() override { editor_->apply(before_); }
    // QUndoStack::push calls redo at once, so this also carries out the edit the first time.
    void redo() override { editor_->apply(after_); }
    int id() const override { return id_; }
    bool mergeWith(const QUndoCommand* other) override {
        if (other->id() != id_) return false;
        // Only the end is replaced: "1", "12" and "120" typed into one field leave a single step,
        // from the draft before the "1" to the one with "120". The cast holds because the stack is
        // given DraftChange objects only.
        after_ = static_cast<const DraftChange*>(other)->after_;
        return true;
    }

private:
    DesignEditor* editor_;
    DesignDraft before_, after_;
    int id_;
};

namespace {

constexpr const char* kFailureCaption = "エラー";
constexpr const char* kSettingsRecent = "editor/recentFiles";
constexpr int kRecentFiles = 8;
const QColor kFaultField(255, 224, 224);
const QColor kFaultText(170, 0, 0);

// Multiplied from a whole counter and not summed, so that rounding does not build up: Steps(0, 14,
// 0.1) gives 15 values from 0 to 1.4.
std::vector<double> Steps(int first, int last, double step) {
    std::vector<double> values;
    for (int k = first; k <= last; ++k) values.push_back(k * step);
    return values;
}

QSettings Settings() { return QSettings(QStringLiteral("pilestab"), QStringLiteral("pilestab")); }

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

DesignEditor::DesignEditor(Messages& messages, QWidget* parent) : QMainWindow(parent), messages_(messages) {
    setObjectName("designEditor");
    // RunDesignEditor holds the editor as a local object, so closing the window must not delete
    // it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    undo_ = new QUndoStack(this);
    connect(undo_, &QUndoStack::cleanChanged, this, [this] { updateTitle(); });

    // The dialogs are reached through these function members. An empty path means the dialog was
    // cancelled, and open, saveAs and writeSheet then stop without a message.
    askOpenFile = [this](const std::string& caption) {
        return QFileDialog::getOpenFileName(this, Q(caption), QString(), QStringLiteral("設計データ (*.json)"))
            .toStdString();
    };
    askSaveFile = [this](const std::string& caption, const std::string& suggested, const std::string& filter,
                         const std::string& suffix) {
        QFileDialog dialog(this, Q(caption));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(Q(filter));
        dialog.setDefaultSuffix(Q(suffix));
        dialog.selectFile(Q(suggested));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::string();
        return dialog.selectedFiles().first().toStdString();
    };
    askToSave = [this](const std::string& question) {
        QMessageBox box(QMessageBox::Question, QStringLiteral("設計データの編集"), Q(question),
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
        box.button(QMessageBox::Save)->setText(QStringLiteral("保存する(&S)"));
        box.button(QMessageBox::Discard)->setText(QStringLiteral("保存しない(&N)"));
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("キャンセル"));
        box.setDefaultButton(QMessageBox::Save);
        // Esc and the close button of the box count as cancelling, so neither throws changes away.
        box.setEscapeButton(QMessageBox::Cancel);
        const int answer = box.exec();
        return answer == QMessageBox::Save      ? SaveAnswer::Save
               : answer == QMessageBox::Discard ? SaveAnswer::Discard
                                                : SaveAnswer::Cancel;
    };
    runSearch = [](SearchDialog& dialog) { dialog.exec(); };

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName("panes");
    splitter->setChildrenCollapsible(false);
    leftTabs_ = new QTabWidget(splitter);
    leftTabs_->setObjectName("formTabs");
    leftTabs_->setDocumentMode(true);
    // The form scrolls when the faults beside its fields need more room
    // than the window has; it is never squeezed.
    auto* formScroll = new QScrollArea(leftTabs_);
    formScroll->setObjectName("formScroll");
    formScroll->setFrameShape(QFrame::NoFrame);
    formScroll->setWidgetResizable(true);
    formScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* left = new QWidget(formScroll);
    left->setObjectName("form");
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(6, 6, 2, 6);
    leftLayout->addWidget(buildForm());
    leftLayout->addWidget(buildTables(), 1);
    formScroll->setWidget(left);
    // With the horizontal scroll bar off, a narrower form would lose its right edge without a way
    // to reach it. The width of the vertical bar is added because the bar takes room from the form
    // when it shows.
    formScroll->setMinimumWidth(left->minimumSizeHint().width() +
                                formScroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    leftTabs_->addTab(formScroll, QStringLiteral("設計データ(&D)"));
    projectPage_ = buildProject();
    leftTabs_->addTab(projectPage_, QStringLiteral("工事情報(&J)"));

    // Beside the form: the verdicts above the sheet.
    auto* results = new QSplitter(Qt::Vertical, splitter);
    results->setObjectName("results");
    results->setChildrenCollapsible(false);
    verdicts_ = new VerdictsPane(results);
    verdicts_->setObjectName("verdicts");
    verdicts_->setContentsMargins(2, 6, 6, 2);
    connect(verdicts_, &VerdictsPane::faultPicked, this, &DesignEditor::focusKey);
    sheet_ = new SheetPane(results);
    sheet_->setObjectName("sheet");
    sheet_->setContentsMargins(2, 2, 6, 6);
    connect(sheet_, &SheetPane::writeSheetRequested, this, &DesignEditor::writeSheet);
    results->addWidget(verdicts_);
    results->addWidget(sheet_);
    results->setStretchFactor(0, 0);
    results->setStretchFactor(1, 1);
    results->setSizes({330, 400});
    splitter->addWidget(leftTabs_);
    splitter->addWidget(results);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    // Measured after both pages are in the tabs, so that the form starts at its least width and
    // the results get the rest of 1366.
    const int formWidth = leftTabs_->minimumSizeHint().width();
    splitter->setSizes({formWidth, 1366 - formWidth});
    setCentralWidget(splitter);

    buildMenus();

    // The Tab order follows the form, then the verdicts and the sheet.
    std::vector<QWidget*> order, project;
    // fields_ holds the fields in the order they were added, which is the order of the form. The
    // project fields lie on another tab and get a chain of their own.
    for (const auto& f : fields_)
        (IsProjectKey(f->key) ? project : order).push_back(f->combo ? static_cast<QWidget*>(f->combo) : f->edit);
    order.push_back(layersView_);
    // Found by the object names that buildTables gives the buttons; the names here and there have
    // to agree, or the chain gets a null widget.
    for (const char* name : {"addLayer", "removeLayer", "layerUp", "layerDown"}) order.push_back(findChild<QPushButton*>(name));
    order.push_back(columnsView_);
    for (const char* name : {"addColumn", "removeColumn", "columnUp", "columnDown"})
        order.push_back(findChild<QPushButton*>(name));
    order.push_back(verdicts_->checks());
    order.push_back(verdicts_->footing());
    order.push_back(verdicts_->faults());
    order.push_back(sheet_->list());
    order.push_back(sheet_->writeButton());
    for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    for (size_t i = 1; i < project.size(); ++i) setTabOrder(project[i - 1], project[i]);

    // The fields' own undo would take Ctrl+Z from the window's.
    qApp->installEventFilter(this);
    // Comes last, because apply writes into the form, both tables, the verdicts and the sheet,
    // which must all exist by now.
    startWith(StartingDesign());
}

DesignEditor::~DesignEditor() {
    qApp->removeEventFilter(this);
    // The stack, deleted with the other children after this, says it is
    // clean again; nothing of this window is left to show it.
    QObject::disconnect(undo_, nullptr, this, nullptr);
}

void DesignEditor::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    auto add = [this](QMenu* menu, const QString& text, QKeySequence::StandardKey key, auto slot) {
        QAction* action = menu->addAction(text);
        if (key != QKeySequence::UnknownKey) action->setShortcut(key);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add(file, QStringLiteral("新規(&N)"), QKeySequence::New, [this] { newDesign(); });
    add(file, QStringLiteral("開く(&O)..."), QKeySequence::Open, [this] { open(); });
    recentMenu_ = file->addMenu(QStringLiteral("最近使ったファイル(&R)"));
    recentMenu_->setObjectName("recentFiles");
    fillRecentMenu();
    add(file, QStringLiteral("保存(&S)"), QKeySequence::Save, [this] { save(); });
    add(file, QStringLiteral("名前を付けて保存(&A)..."), QKeySequence::SaveAs, [this] { saveAs(); });
    file->addSeparator();
    add(file, QStringLiteral("計算書全体をPDFに出力(&P)..."), QKeySequence::Print, [this] { writeSheet(); });
    file->addSeparator();
    QAction* quit = add(file, QStringLiteral("閉じる(&X)"), QKeySequence::Close, [this] { close(); });
    // Replaces the one shortcut that `add` has set, so that the keys for closing and for quitting
    // both go through close() and with it through the question in closeEvent.
    quit->setShortcuts({QKeySequence(QKeySequence::Close), QKeySequence(QKeySequence::Quit)});

    QMenu* edit = menuBar()->addMenu(QStringLiteral("編集(&E)"));
    // The platform's keys and the ones of the other desktops, for hands used to them.
    auto keys = [](QKeySequence::StandardKey standard, std::initializer_list<QKeySequence> more) {
        QList<QKeySequence> all = QKeySequence::keyBindings(standard);
        for (const QKeySequence& k : more)
            if (!all.contains(k)) all.append(k);
        return all;
    };
    // The stack keeps the actions it makes up to date: they are enabled while there is a step to
    // take, and the step's text is added to the label.
    QAction* undo = undo_->createUndoAction(this, QStringLiteral("元に戻す(&U)"));
    undo->setShortcuts(keys(QKeySequence::Undo, {QKeySequence(Qt::CTRL | Qt::Key_Z)}));
    QAction* redo = undo_->createRedoAction(this, QStringLiteral("やり直し(&R)"));
    redo->setShortcuts(
        keys(QKeySequence::Redo, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}));
    // Read after both setShortcuts calls: eventFilter compares key presses with this list, and a
    // key absent from it would be left to the focused field's own undo.
    undoKeys_ = undo->shortcuts() + redo->shortcuts();
    undo->setObjectName("undo");
    redo->setObjectName("redo");
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addSeparator();
    add(edit, QStringLiteral("探索(&F)..."), QKeySequence::Find, [this] { searchAround(); })->setObjectName("searchAround");
}

// Makes the label and the hidden fault label; the caller adds the combo box or the line edit.
// Other methods take `combo` if it is set and `edit` otherwise, so one of the two must be there.
// The Field lives behind a unique_ptr, so the returned reference, which the signal handlers keep,
// stays good while fields_ grows.
DesignEditor::Field& DesignEditor::addField(const std::string& key, const QString& label, QWidget* parent) {
    auto field = std::make_unique<Field>();
    field->key = key;
    field->label = new QLabel(label, parent);
    field->fault = new QLabel(parent);
    field->fault->setObjectName(Q(key + "Fault"));
    field->fault->setWordWrap(true);
    QPalette palette = field->fault->palette();
    palette.setColor(QPalette::WindowText, kFaultText);
    field->fault->setPalette(palette);
    field->fault->hide();
    fields_.push_back(std::move(field));
    return *fields_.back();
}

// Local helpers do the work: `choice` and `number` add a Field with its widget and connect it to
// picked or typed, and `place` lays the fields out in the grid. The order in which the fields are
// made here is also their Tab order.
QWidget* DesignEditor::buildForm() {
    auto* form = new QWidget(this);
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);

    // A choice from a fixed list.
    auto choice = [this](QWidget* parent, const std::string& key, const QString& label, std::vector<Choice> choices) {
        Field& f = addField(key, label, parent);
        f.choices = std::move(choices);
        f.combo = new QComboBox(parent);
        f.combo->setObjectName(Q(key));
        // StrongFocus leaves out focus by the mouse wheel, which would otherwise get past the
        // focus check in eventFilter.
        f.combo->setFocusPolicy(Qt::StrongFocus);
        f.combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        f.combo->setMinimumContentsLength(8);
        for (const Choice& c : f.choices) f.combo->addItem(QString::fromUtf8(c.text), c.value);
        // `activated` comes from the user's choice and not from setCurrentIndex, so showDraft
        // starts no new edit. The value travels as item data, apart from its place in the list:
        // the 4 of alpha is item 1.
        connect(f.combo, &QComboBox::activated, this, [this, &f](int index) {
            if (index >= 0) picked(f.key, f.combo->itemData(index).toInt());
        });
        f.label->setBuddy(f.combo);
        return &f;
    };
    // A typed number; with `offered`, the windows' list of it offered as well.
    auto number = [this](QWidget* parent, const std::string& key, const QString& label,
                         std::function<std::vector<double>(const Design&)> offered) {
        Field& f = addField(key, label, parent);
        if (offered) {
            // Kept as a function of the design, since the diameters depend on KUI and the
            // thicknesses on KUI and Kei; showDraft asks it again after each edit.
            f.offered = std::move(offered);
            f.combo = new QComboBox(parent);
            f.combo->setObjectName(Q(key));
            f.combo->setEditable(true);
            f.combo->setFocusPolicy(Qt::StrongFocus);
            f.combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            f.combo->setMinimumContentsLength(6);
            // Enter must not add the typed text to the offered list, and a completer could put in
            // digits that were not typed.
            f.combo->setInsertPolicy(QComboBox::NoInsert);
            f.combo->setCompleter(nullptr);
            f.combo->setMaxVisibleItems(15);
            // `textEdited` comes from the user's editing and not from setText, so what showDraft
            // writes does not return as an edit.
            connect(f.combo->lineEdit(), &QLineEdit::textEdited, this,
                    [this, &f](const QString& text) { typed(f.key, text.toStdString(), true); });
            // A value picked from the list is a step of its own.
            connect(f.combo, &QComboBox::textActivated, this,
                    [this, &f](const QString& text) { typed(f.key, text.toStdString(), false); });
            f.label->setBuddy(f.combo);
        } else {
            f.edit = new QLineEdit(parent);
            f.edit->setObjectName(Q(key));
            f.edit->setAlignment(Qt::AlignRight);
            f.edit->setMinimumWidth(f.edit->fontMetrics().horizontalAdvance(QStringLiteral("99999999")) + 12);
            connect(f.edit, &QLineEdit::textEdited, this,
                    [this, &f](const QString& text) { typed(f.key, text.toStdString(), true); });
            f.label->setBuddy(f.edit);
        }
        return &f;
    };
    auto fixed = [](std::vector<double> values) { return [values](const Design&) { return values; }; };

    // Each row of fields has a row of their faults below it.
    auto place = [](QGridLayout* grid, int row, std::initializer_list<Field*> fields, QWidget* parent) {
        int column = 0;
        auto* faults = new QWidget(parent);
        auto* faultLayout = new QVBoxLayout(faults);
        faultLayout->setContentsMargins(0, 0, 0, 0);
        faultLayout->setSpacing(0);
        for (Field* f : fields) {
            QWidget* widget = f->combo ? static_cast<QWidget*>(f->combo) : f->edit;
            const bool alone = fields.size() == 1;
            // Fields of row r lie in grid row 2 * r and their faults in 2 * r + 1, so row 2 takes
            // the grid rows 4 and 5. A field alone in its row spans the three columns beside its
            // label.
            grid->addWidget(f->label, 2 * row, column);
            grid->addWidget(widget, 2 * row, column + 1, 1, alone ? 3 : 1);
            column += 2;
            // Adding the label to this layout makes `faults` its parent. showDraft relies on that:
            // it goes from a fault label to its parent to show or hide the whole row.
            faultLayout->addWidget(f->fault);
        }
        grid->addWidget(faults, 2 * row + 1, 0, 1, 4);
        faults->hide();
    };

    auto* pile = new QGroupBox(QStringLiteral("杭"), form);
    auto* grid = new QGridLayout(pile);
    grid->setVerticalSpacing(3);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    Field* kui = choice(pile, "KUI", QStringLiteral("工法"),
                        {{1, "打込み鋼管杭"}, {2, "打ち込みPHC杭"}, {3, "場所打ち杭"}, {4, "中堀鋼管杭"}, {5, "中堀PHC杭"}});
    Field* h1 = number(pile, "H1", QStringLiteral("杭長 H1 (m)"), fixed(Steps(1, 50, 1)));
    Field* h2 = number(pile, "H2", QStringLiteral("突出長 H2 (m)"), fixed(Steps(0, 14, 0.1)));
    Field* kei = number(pile, "Kei", QStringLiteral("杭径 (mm)"), [](const Design& d) { return DiameterList(d.KUI); });
    Field* t5 = number(pile, "t5", QStringLiteral("鋼管の厚さ t (mm)"),
                       [](const Design& d) { return ThicknessRow(DiameterPosition(d.KUI, d.Kei)); });
    Field* skk = choice(pile, "SKK", QStringLiteral("鋼管の母材"), {{0, "SKK(SS) 400"}, {1, "SKK 490"}});
    Field* phc = choice(pile, "Kui", QStringLiteral("PHC杭の種別"), {{1, "Ａ 種"}, {2, "Ｂ 種"}, {3, "Ｃ 種"}});
    Field* sen = choice(pile, "Sen", QStringLiteral("中堀杭先端の処理"),
                        {{1, "最終打撃方式"}, {2, "コンクリート打設方式"}, {3, "セメントミルク噴出攪拌方式"}});
    Field* n1 = number(pile, "N1", QStringLiteral("杭先端N値 (回)"), fixed(Steps(1, 50, 1)));
    Field* h3 = number(pile, "H3", QStringLiteral("換算根入れ長 H3 (m)"), fixed(Steps(1, 30, 0.1)));
    Field* w1 = choice(pile, "W1", QStringLiteral("杭の自重"), {{0, "考慮しない"}, {1, "考慮する"}});
    Field* z6 = choice(pile, "Z6", QStringLiteral("地盤の変形係数"), {{0, "Eo＝2800N"}, {1, "入力する"}});
    Field* e0 = number(pile, "E0", QStringLiteral("変形係数 Eo (kN/㎡)"), fixed(Steps(1, 110, 100)));
    Field* alpha = choice(pile, "alpha", QStringLiteral("α (常時)"), {{1, "1"}, {4, "4"}});
    place(grid, 0, {kui}, pile);
    place(grid, 1, {h1, h2}, pile);
    place(grid, 2, {kei, t5}, pile);
    place(grid, 3, {skk, phc}, pile);
    place(grid, 4, {sen}, pile);
    place(grid, 5, {n1, h3}, pile);
    place(grid, 6, {w1, z6}, pile);
    place(grid, 7, {e0, alpha}, pile);
    layout->addWidget(pile);

    auto* loads = new QGroupBox(QStringLiteral("設計外力"), form);
    auto* loadGrid = new QGridLayout(loads);
    loadGrid->setVerticalSpacing(3);
    loadGrid->setContentsMargins(6, 4, 6, 4);
    const char* headers[] = {"鉛直力 V (kN)", "水平力 Ho (kN)", "モーメント M (kN·m)"};
    for (int c = 0; c < 3; ++c) loadGrid->addWidget(new QLabel(QString::fromUtf8(headers[c]), loads), 0, c + 1);
    const char* keys[2][3] = {{"V1", "Ho1", "M1"}, {"V2", "Ho2", "M2"}};
    const char* cases[2] = {"常時", "地震時"};
    for (int k = 0; k < 2; ++k) {
        auto* faults = new QWidget(loads);
        auto* faultLayout = new QVBoxLayout(faults);
        faultLayout->setContentsMargins(0, 0, 0, 0);
        faultLayout->setSpacing(0);
        for (int c = 0; c < 3; ++c) {
            // Without an offered list `number` makes a plain line edit, so f->edit is set and can
            // be used below.
            Field* f = number(loads, keys[k][c], QString::fromUtf8(cases[k]), nullptr);
            // One label names the case of a row.
            if (c == 0) loadGrid->addWidget(f->label, 2 * k + 1, 0);
            else f->label->hide();
            f->label->setBuddy(f->edit);
            // The headers take grid row 0, so case k has its fields in row 2 * k + 1 and its
            // faults below them: rows 1 and 2, then 3 and 4.
            loadGrid->addWidget(f->edit, 2 * k + 1, c + 1);
            faultLayout->addWidget(f->fault);
        }
        loadGrid->addWidget(faults, 2 * k + 2, 0, 1, 4);
        faults->hide();
    }
    for (int c = 1; c <= 3; ++c) loadGrid->setColumnStretch(c, 1);
    layout->addWidget(loads);
    return form;
}

// What the sheet says of the work: texts, checked by the reader like every
// value, and printed on the cover and the footers only.
QWidget* DesignEditor::buildProject() {
    auto* page = new QWidget(leftTabs_);
    page->setObjectName("projectPage");
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 6, 2, 6);
    auto* group = new QGroupBox(QStringLiteral("工事情報"), page);
    auto* grid = new QGridLayout(group);
    grid->setVerticalSpacing(3);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setColumnStretch(1, 1);
    const std::pair<const char*, const char*> members[] = {
        {"project.name", "工事名"},     {"project.structure", "構造物名"}, {"project.designer", "設計者"},
        {"project.checker", "照査者"},  {"project.date", "作成日"},        {"project.note", "備考"},
    };
    int row = 0;
    for (const auto& [key, label] : members) {
        // Project fields go into the same fields_ list as the numbers, so showDraft, field and
        // focusKey serve them too; TypeText tells them apart by their key.
        Field& f = addField(key, QString::fromUtf8(label), group);
        f.edit = new QLineEdit(group);
        f.edit->setObjectName(Q(key));
        if (std::string(key) == "project.date") f.edit->setPlaceholderText(QStringLiteral("YYYY-MM-DD"));
        connect(f.edit, &QLineEdit::textEdited, this,
                [this, &f](const QString& text) { typed(f.key, text.toStdString(), true); });
        f.label->setBuddy(f.edit);
        grid->addWidget(f.label, row, 0);
        grid->addWidget(f.edit, row, 1);
        // The fault's own row, shown while it has something to say.
        auto* faults = new QWidget(group);
        auto* faultLayout = new QVBoxLayout(faults);
        faultLayout->setContentsMargins(0, 0, 0, 0);
        faultLayout->addWidget(f.fault);
        grid->addWidget(faults, row + 1, 0, 1, 2);
        faults->hide();
        row += 2;
    }
    layout->addWidget(group);
    auto* hint = new QLabel(QStringLiteral("計算書の表紙・照査結果一覧・各ページの欄外に印刷されます。計算には使いません。"), page);
    hint->setObjectName("projectHint");
    hint->setWordWrap(true);
    layout->addWidget(hint);
    layout->addStretch(1);
    return page;
}

QWidget* DesignEditor::buildTables() {
    auto* tables = new QWidget(this);
    auto* layout = new QHBoxLayout(tables);
    layout->setContentsMargins(0, 0, 0, 0);

    auto table = [this](QWidget* parent, const char* name, DraftTableModel* model) {
        auto* view = new QTableView(parent);
        view->setObjectName(name);
        view->setModel(model);
        view->setItemDelegate(new CachedTextDelegate(view));
        // Tab then leaves the table for the next widget of the Tab order, while the arrow keys
        // still move between cells.
        view->setTabKeyNavigation(false);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
        view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
        // Each column as wide as its header, names and numbers need; the
        // last one takes what room is left.
        view->horizontalHeader()->setSectionResizeMode(model->columnCount() - 1, QHeaderView::Stretch);
        const QFontMetrics fm = view->fontMetrics();
        // Adds up the width at which no column is cut: frame, scroll bar and row header, the last
        // measured by the sample "10 左", and then for each column its widest sample, header line
        // or choice plus 14.
        int width = 2 * view->frameWidth() + view->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                    fm.horizontalAdvance(QStringLiteral("10 左")) + 16;
        for (int c = 0; c < model->columnCount(); ++c) {
            const DraftTableModel::Column& column = model->columnAt(c);
            int needed = fm.horizontalAdvance(QString::fromUtf8(column.widest));
            for (const QString& line : QString::fromUtf8(column.header).split('\n'))
                needed = std::max(needed, fm.horizontalAdvance(line));
            for (const Choice& choice : column.choices)
                needed = std::max(needed, fm.horizontalAdvance(QString::fromUtf8(choice.text)));
            width += needed + 14;
            view->horizontalHeader()->resizeSection(c, needed + 14);
            // The delegate of a column goes before that of the view, so these cells are handled by
            // ChoiceDelegate and not by CachedTextDelegate.
            if (!column.choices.empty())
                view->setItemDelegateForColumn(c, new ChoiceDelegate(column.choices, view));
        }
        view->setMinimumWidth(width);
        return view;
    };
    auto buttons = [this](QWidget* parent, const char* list, const char* names[4], const char* texts[4]) {
        auto* row = new QHBoxLayout;
        row->setSpacing(4);
        const char* actions[4] = {"insert", "remove", "up", "down"};
        // Names, texts and actions belong together by their place in the arrays; rowAction tells
        // the moves apart by these four words.
        for (int i = 0; i < 4; ++i) {
            auto* b = new QPushButton(QString::fromUtf8(texts[i]), parent);
            b->setObjectName(names[i]);
            b->setAutoDefault(false);
            // As wide as the text needs: four of them share a narrow table's width.
            b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 24);
            const char* action = actions[i];
            // The handler keeps the two pointers, not copies of the words. That holds because
            // `list` and `action` point to string literals, which live as long as the program.
            connect(b, &QPushButton::clicked, this, [this, list, action] { rowAction(list, action); });
            row->addWidget(b);
        }
        row->addStretch(1);
        return row;
    };
    auto faultLabel = [](QWidget* parent, const char* name) {
        auto* label = new QLabel(parent);
        label->setObjectName(name);
        label->setWordWrap(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, kFaultText);
        label->setPalette(palette);
        label->hide();
        return label;
    };

    const std::vector<Choice> soils = {{1, "シルト"}, {2, "粘性土"}, {3, "砂質土"}, {4, "砂礫"}};
    layers_ = new DraftTableModel("layers",
                                  {{"B1", "上端\n(m)", {}, "10"},
                                   {"B2", "下端\n(m)", {}, "55"},
                                   {"SI", "土質", soils},
                                   {"N3", "平均N値", {}, "50.9"},
                                   {"WA", "有効重量\n(kN/m³)", {}, "24"}},
                                  this);
    auto* soil = new QGroupBox(QStringLiteral("地層"), tables);
    auto* soilLayout = new QVBoxLayout(soil);
    soilLayout->setContentsMargins(4, 4, 4, 4);
    soilLayout->setSpacing(3);
    layersView_ = table(soil, "layers", layers_);
    soilLayout->addWidget(layersView_, 1);
    static const char* layerButtons[4] = {"addLayer", "removeLayer", "layerUp", "layerDown"};
    static const char* layerTexts[4] = {"追加", "削除", "上へ", "下へ"};
    soilLayout->addLayout(buttons(soil, "layers", layerButtons, layerTexts));
    layersFault_ = faultLabel(soil, "layersFault");
    soilLayout->addWidget(layersFault_);

    columns_ = new DraftTableModel("columns", {{"X2", "X座標\n(m)", {}, "-99.999"}, {"Hon", "本数", {}, "9"}, {"Ang1", "傾斜角\n(度)", {}, "-9"}},
                                   this);
    auto* piles = new QGroupBox(QStringLiteral("杭配置（列）"), tables);
    auto* pileLayout = new QVBoxLayout(piles);
    pileLayout->setContentsMargins(4, 4, 4, 4);
    pileLayout->setSpacing(3);
    signRule_ = new QLabel(piles);
    signRule_->setObjectName("signRule");
    signRule_->setWordWrap(true);
    pileLayout->addWidget(signRule_);
    columnsView_ = table(piles, "columns", columns_);
    pileLayout->addWidget(columnsView_, 1);
    static const char* columnButtons[4] = {"addColumn", "removeColumn", "columnUp", "columnDown"};
    static const char* columnTexts[4] = {"追加", "削除", "上へ", "下へ"};
    pileLayout->addLayout(buttons(piles, "columns", columnButtons, columnTexts));
    columnsFault_ = faultLabel(piles, "columnsFault");
    pileLayout->addWidget(columnsFault_);

    for (DraftTableModel* model : {layers_, columns_}) {
        // Passing false gives each entry in a cell an undo step of its own, unlike key presses in
        // a form field, which merge.
        model->typed = [this](const std::string& key, const std::string& text) { typed(key, text, false); };
        model->picked = [this](const std::string& key, int value) { picked(key, value); };
    }
    layout->addWidget(soil, 5);
    layout->addWidget(piles, 4);
    return tables;
}

// Null for a key without a field in the form, such as "layers" or "layers[2].SI"; focusKey then
// turns to the tables.
QWidget* DesignEditor::field(const std::string& key) const {
    for (const auto& f : fields_)
        if (f->key == key) return f->combo ? static_cast<QWidget*>(f->combo) : f->edit;
    return nullptr;
}

// A list has one label for all its faults, found by "layers" or "columns"; the key of a single
// cell, such as "layers[2].SI", gives null.
QLabel* DesignEditor::faultLabel(const std::string& key) const {
    if (key == "layers") return layersFault_;
    if (key == "columns") return columnsFault_;
    for (const auto& f : fields_)
        if (f->key == key) return f->fault;
    return nullptr;
}

// Gives each field a number of its own from 1 up, and -1, for no merging, to an empty key. The
// stack tries a new step only against the one before it: typing in H1, then H2, then H1 leaves
// three steps, though both H1 steps share a number.
int DesignEditor::mergeIdOf(const std::string& key) {
    if (key.empty()) return -1;
    const auto at = mergeIds_.find(key);
    if (at != mergeIds_.end()) return at->second;
    const int id = static_cast<int>(mergeIds_.size()) + 1;
    mergeIds_[key] = id;
    return id;
}

void DesignEditor::typed(const std::string& key, const std::string& text, bool typing) {
    // The edit is made on a copy; state_ changes only when the pushed step is applied. An edit
    // that alters neither text nor value ends at the comparison and leaves no empty undo step.
    DesignDraft after = state_;
    TypeText(after, key, text);
    if (SameDraft(after, state_)) return;
    // The field typed into keeps its text and cursor as they are.
    typingKey_ = typing ? key : std::string();
    // The push runs apply and showDraft before it returns, so typingKey_ has to be set before this
    // call and cleared after it. If it stayed set, a later undo would not rewrite the text of that
    // field.
    change(after, typing ? key : std::string(), Q(key + " の入力"));
    typingKey_.clear();
}

void DesignEditor::picked(const std::string& key, int value) {
    DesignDraft after = state_;
    // PickValue may clear other values as well; since the step holds the whole draft, one undo
    // brings them back together with the old choice.
    PickValue(after, key, value);
    if (SameDraft(after, state_)) return;
    change(after, {}, Q(key + " の選択"));
}

void DesignEditor::change(const DesignDraft& after, const std::string& mergeKey, const QString& what) {
    // state_ is copied here as the draft before the edit, which works because it is replaced only
    // inside the push, when redo calls apply.
    undo_->push(new DraftChange(this, state_, after, mergeIdOf(mergeKey), what));
}

void DesignEditor::rowAction(const char* list, const char* action) {
    const bool layers = std::string(list) == "layers";
    QTableView* view = layers ? layersView_ : columnsView_;
    DraftTableModel* model = layers ? layers_ : columns_;
    const int count = model->rowCount();
    const QModelIndex current = view->currentIndex();
    // Without a current cell the last row is meant. An empty table gives -1, which only an
    // insertion accepts.
    const int row = current.isValid() ? current.row() : count - 1;
    const std::string what = action;
    DesignDraft after = state_;
    int select = row;
    if (what == "insert") {
        if (layers) InsertLayer(after, row < 0 ? 0 : static_cast<size_t>(row));
        else InsertColumn(after, row < 0 ? 0 : static_cast<size_t>(row));
        select = count == 0 ? 0 : row + 1;
    } else if (row < 0) {
        return;
    } else if (what == "remove") {
        if (layers) RemoveLayer(after, static_cast<size_t>(row));
        else RemoveColumn(after, static_cast<size_t>(row));
        // Selects the row that moves up, or the new last one: removing index 2 of 3 rows selects
        // index 1. Removing the only row gives -1 and selects nothing.
        select = std::min(row, count - 2);
    } else if (what == "up" || what == "down") {
        // Both moves are a swap of `first` with the row below it: row 2 going up swaps 1 and 2,
        // going down it swaps 2 and 3. The next check stops the top row from going up and the
        // bottom row from going down.
        const int first = what == "up" ? row - 1 : row;
        if (first < 0 || first + 1 >= count) return;
        if (layers) SwapLayers(after, static_cast<size_t>(first));
        else SwapColumns(after, static_cast<size_t>(first));
        select = what == "up" ? row - 1 : row + 1;
    }
    if (SameDraft(after, state_)) return;
    const QString names[2][4] = {{"地層の追加", "地層の削除", "地層の移動", "地層の移動"},
                                 {"杭列の追加", "杭列の削除", "杭列の移動", "杭列の移動"}};
    const int index = what == "insert" ? 0 : what == "remove" ? 1 : 2;
    change(after, {}, names[layers ? 0 : 1][index]);
    // Done after `change`, because the model gets the new rows through showDraft while the step is
    // pushed; before that an index of an added row would not exist.
    if (select >= 0 && select < model->rowCount())
        view->setCurrentIndex(model->index(select, current.isValid() ? current.column() : 0));
}

// The order matters: showDraft marks the fields from faults_ and calculate runs the cycle only if
// faults_ is empty, so both need the faults of the new state.
void DesignEditor::apply(const DesignDraft& draft) {
    state_ = draft;
    faults_ = DraftFaults(state_);
    showDraft();
    calculate();
}

void DesignEditor::showDraft() {
    std::map<std::string, std::string> faults;
    // emplace keeps the first fault of a key, so a field shows one message even where several
    // faults share its key.
    for (const DesignFault& f : faults_) faults.emplace(f.key, f.message);
    const Design& d = state_.design;
    for (const auto& f : fields_) {
        QWidget* widget = f->combo ? static_cast<QWidget*>(f->combo) : f->edit;
        const bool used = KeyUsed(d, f->key);
        widget->setEnabled(used);
        f->label->setEnabled(used);
        if (f->key == "N1") {
            const QString label = UsesEmbedment(d) ? QStringLiteral("杭先端設計N値 (回)") : QStringLiteral("杭先端N値 (回)");
            if (f->label->text() != label) f->label->setText(label);
        }
        if (f->offered) {
            const std::vector<double> offered = f->offered(d);
            // Refilled only when the list differs, as it can after a new method or diameter.
            // clear() also empties the edit line, so its text is saved and put back, with the
            // signals blocked meanwhile.
            if (offered != f->offeredNow) {
                const QSignalBlocker quiet(f->combo);
                const QString text = f->combo->currentText();
                f->combo->clear();
                for (double v : offered) f->combo->addItem(Q(ValueText(d, f->key, v)));
                f->combo->setEditText(text);
                f->offeredNow = offered;
            }
        }
        // The field being typed into already shows its text, and setting it again or moving to
        // another list item could shift the cursor. Its offered list, fault and colours are still
        // brought up to date.
        if (f->key != typingKey_) {
            const QSignalBlocker quiet(widget);
            if (!f->choices.empty()) {
                double value = 0;
                DesignValueAt(d, f->key, value);
                // A value that is not among the choices gives -1 and leaves the box empty, as with
                // a PHC type that PickValue has cleared to 0.
                const int item = f->combo->findData(static_cast<int>(value));
                if (item != f->combo->currentIndex()) f->combo->setCurrentIndex(item);
            } else {
                const QString text = Q(FieldText(state_, f->key));
                QLineEdit* line = f->combo ? f->combo->lineEdit() : f->edit;
                if (f->combo) {
                    const int item = f->combo->findText(text);
                    if (item != f->combo->currentIndex()) f->combo->setCurrentIndex(item);
                }
                // Set after the index, because a change of index writes the item's text into the
                // line, or nothing for -1.
                if (line->text() != text) line->setText(text);
            }
        }
        const auto fault = faults.find(f->key);
        const bool faulty = fault != faults.end();
        const QString message = faulty ? Q(fault->second) : QString();
        // Only what changes is set: each change repaints its widget.
        if (f->fault->text() != message) {
            f->fault->setText(message);
            f->fault->setVisible(faulty);
            widget->setToolTip(message);
            // Starts from the application's palette, so that a field whose fault is gone gets its
            // usual colours back.
            QPalette palette = QApplication::palette(widget);
            if (faulty) {
                palette.setColor(QPalette::Base, kFaultField);
                palette.setColor(QPalette::Button, kFaultField);
            }
            widget->setPalette(palette);
        }
    }
    // A row of faults shows while one of its labels has something to say.
    for (const auto& f : fields_) {
        QWidget* row = f->fault->parentWidget();
        bool any = false;
        // Asks for text and not for visibility: a label counts as invisible while its row is
        // hidden, so a hidden row would never come back.
        for (QLabel* label : row->findChildren<QLabel*>()) any = any || !label->text().isEmpty();
        row->setVisible(any);
    }

    layers_->show(state_, faults);
    columns_->show(state_, faults);
    auto listFaults = [&](const char* list, QLabel* label) {
        std::string text;
        // The prefix catches faults of the list itself as well as of its rows, "layers" and also
        // "layers[2].SI".
        for (const DesignFault& f : faults_)
            if (f.key.rfind(list, 0) == 0) text += (text.empty() ? "" : "\n") + f.message;
        if (label->text() == Q(text)) return;
        label->setText(Q(text));
        label->setVisible(!text.empty());
    };
    listFaults("layers", layersFault_);
    listFaults("columns", columnsFault_);

    // The sign rule of the angles, shown; the reader refuses a wrong sign.
    const int n = static_cast<int>(d.columns.size());
    // The right half is rounded down: 4 columns give 1 to 2 and 3 to 4, 5 columns give 1 to 2 and
    // 3 to 5, and a single column counts as left. Without columns no range is named.
    const int half = n / 2;
    QString rule = QStringLiteral("傾斜角の符号: ");
    if (half >= 1) rule += QStringLiteral("第1～%1列（右）は 0～9 度").arg(half);
    if (half >= 1 && n > half) rule += QStringLiteral("、");
    if (n > half)
        rule += half + 1 == n ? QStringLiteral("第%1列（左）は 0～−9 度").arg(n)
                              : QStringLiteral("第%1～%2列（左）は 0～−9 度").arg(half + 1).arg(n);
    rule += QStringLiteral("。");
    if (signRule_->text() != rule) signRule_->setText(rule);
    updateTitle();
}

void DesignEditor::calculate() {
    if (!faults_.empty()) {
        // The old results are dropped when there are faults, so that neither the panes nor cycle_
        // offer figures that belong to other input.
        cycle_.reset();
        verdicts_->showFaults(faults_);
        sheet_->showNothing("入力に誤りがあるので計算していません。誤りは照査の欄に一覧にしてあります。");
        return;
    }
    std::vector<ShownPage> pages;
    pages.reserve(20);
    // Each page as the sheet prints it: the record as it stood when the
    // cycle showed the page, and the results of its step.
    auto cycle = std::make_unique<CycleResult>(
        CalculateCycle(state_.design, [&pages](WindowId id, DesignRecord& r, const PageResults& results) {
            // CalculateCycle calls this while it runs, so `pages` is complete once it has returned
            // and can be moved into the sheet. Steps without a report look are passed over.
            if (FindReportLook(id)) pages.push_back({id, PageNumberOf(id, r), r, results});
        }));
    ++calculations_;
    cycle_ = std::move(cycle);
    verdicts_->showCycle(*cycle_);
    sheet_->showPages(std::move(pages));
}

// Goes to the place where a picked fault can be mended. Form and project fields are tried first,
// then the cells of both tables.
void DesignEditor::focusKey(const QString& qkey) {
    const std::string key = qkey.toStdString();
    if (QWidget* w = field(key)) {
        // The tab is changed first, since a widget on a hidden page cannot take the keyboard until
        // its page shows.
        leftTabs_->setCurrentWidget(IsProjectKey(key) ? projectPage_ : leftTabs_->widget(0));
        w->setFocus(Qt::OtherFocusReason);
        return;
    }
    for (DraftTableModel* model : {layers_, columns_}) {
        QTableView* view = model == layers_ ? layersView_ : columnsView_;
        const QModelIndex at = model->indexOf(key);
        // A fault of the list as a whole, with the key "layers" or "columns", has no cell; the
        // table gets the focus and its current cell stays.
        if (at.isValid() || key == (model == layers_ ? "layers" : "columns")) {
            leftTabs_->setCurrentIndex(0);
            if (at.isValid()) view->setCurrentIndex(at);
            view->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void DesignEditor::updateTitle() {
    const QString name = path_.empty() ? QStringLiteral("無題") : QFileInfo(Q(path_)).fileName();
    // Qt puts the mark of a changed document in place of [*], or nothing, as setWindowModified
    // below tells it.
    setWindowTitle(name + QStringLiteral("[*] - 設計データの編集 - pilestab"));
    setWindowModified(!undo_->isClean());
}

void DesignEditor::startWith(const Design& design, const std::string& path) {
    // The steps of the previous document go first, together with the merge numbers. path_ is set
    // before apply, which also writes the title. apply is called directly and not through the
    // stack, so the start is no step that undo could take back.
    undo_->clear();
    mergeIds_.clear();
    path_ = path;
    typingKey_.clear();
    apply({design, {}});
    undo_->setClean();
    updateTitle();
}

// True means that the current design may be replaced or the window closed. After the answer to
// save, the result is that of save itself, so a refused, cancelled or failed save keeps the
// document.
bool DesignEditor::confirmDiscard() {
    if (undo_->isClean()) return true;
    const std::string name = path_.empty() ? "無題" : QFileInfo(Q(path_)).fileName().toStdString();
    switch (askToSave("設計データ「" + name + "」は変更されています。保存しますか？")) {
        case SaveAnswer::Save: return save();
        case SaveAnswer::Discard: return true;
        case SaveAnswer::Cancel: break;
    }
    return false;
}

void DesignEditor::newDesign() {
    if (!confirmDiscard()) return;
    startWith(StartingDesign());
}

void DesignEditor::open() {
    if (!confirmDiscard()) return;
    const std::string path = askOpenFile("設計データを開く");
    if (!path.empty()) openFile(path);
}

bool DesignEditor::openFile(const std::string& path) {
    const DesignReadResult read = ReadDesignFile(path);
    // Nothing is touched until the file has been read, so a file that fails leaves the current
    // design, path and undo steps as they are. Unsaved changes are not asked about here; open and
    // the menu of recent files do that first with confirmDiscard.
    if (!read.design) {
        messages_.show(read.error, kFailureCaption);
        return false;
    }
    startWith(*read.design, path);
    rememberRecent(path);
    return true;
}

// True means refused, and the caller stops. The message begins with `what` and lists each fault on
// a line of its own, in the order of faults_.
bool DesignEditor::refuseFaults(const std::string& what) {
    if (faults_.empty()) return false;
    std::string list;
    for (const DesignFault& f : faults_) list += "\n" + f.message;
    messages_.show(what + "入力データーを訂正してください。" + list, kFailureCaption);
    return true;
}

bool DesignEditor::save() {
    if (path_.empty()) return saveAs();
    return writeDesign(path_);
}

bool DesignEditor::saveAs() {
    // Checked before the file dialog, so that no name is picked in vain. writeDesign checks again
    // because save comes to it directly.
    if (refuseFaults("設計データを保存できません。")) return false;
    const std::string suggested = path_.empty() ? "design.json" : path_;
    const std::string path = askSaveFile("設計データの保存", suggested, "設計データ (*.json)", "json");
    if (path.empty()) return false;
    return writeDesign(path);
}

// The one place where the editor writes a design file.
bool DesignEditor::writeDesign(const std::string& path) {
    if (refuseFaults("設計データを保存できません。")) return false;
    // A text from WriteOutput is the reason of a failure. Path, clean mark and recent files change
    // only after success, so a failed write leaves the document marked as changed. Writing
    // `design` alone is enough: without faults, each typed text also reads as a value held there.
    if (auto fault = WriteOutput(path, DesignToJson(state_.design))) {
        messages_.show("設計データを保存できませんでした。\n" + *fault, kFailureCaption);
        return false;
    }
    path_ = path;
    undo_->setClean();
    rememberRecent(path);
    updateTitle();
    return true;
}

void DesignEditor::writeSheet() {
    if (refuseFaults("計算書を出力できません。")) return;
    std::string suggested = "sheet.pdf";
    // completeBaseName drops only the last suffix: "pier.v2.json" suggests "pier.v2.pdf".
    if (!path_.empty()) suggested = QFileInfo(Q(path_)).completeBaseName().toStdString() + ".pdf";
    const std::string path = askSaveFile("計算書のPDF出力", suggested, "PDF (*.pdf)", "pdf");
    if (path.empty()) return;
    // The sheet is made from the design itself and not from the pages on the screen.
    const SheetResult result = WriteSheet(state_.design, path);
    if (result.exitCode != 0) {
        messages_.show("計算書を出力できませんでした。\n" + result.message, kFailureCaption);
        return;
    }
    messages_.show("計算書を出力しました。\n" + path);
}

void DesignEditor::searchAround() {
    if (refuseFaults("探索できません。")) return;
    SearchDialog dialog(state_.design, this);
    runSearch(dialog);
    if (!dialog.chosen()) return;
    // The candidate comes without typed texts: FieldText prefers a typed text to the value, so old
    // ones would hide the new figures. Undo brings them back, as the step holds the draft from
    // before.
    const DesignDraft after{*dialog.chosen(), {}};
    if (SameDraft(after, state_)) return;
    change(after, {}, QStringLiteral("探索の候補"));
}

QStringList DesignEditor::recentFiles() const { return Settings().value(kSettingsRecent).toStringList(); }

void DesignEditor::rememberRecent(const std::string& path) {
    // Absolute, so that a file reached by different relative paths has one entry and still opens
    // after a change of the working directory. Removing the path before adding it moves a known
    // file to the top instead of listing it twice.
    const QString absolute = QFileInfo(Q(path)).absoluteFilePath();
    QStringList files = recentFiles();
    files.removeAll(absolute);
    files.prepend(absolute);
    while (files.size() > kRecentFiles) files.removeLast();
    Settings().setValue(kSettingsRecent, files);
    fillRecentMenu();
}

void DesignEditor::fillRecentMenu() {
    recentMenu_->clear();
    const QStringList files = recentFiles();
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files[i];
        // The number serves as the access key of the entry; one digit is enough, since
        // rememberRecent keeps at most 8 files.
        QAction* action = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(path));
        connect(action, &QAction::triggered, this, [this, path] {
            if (confirmDiscard()) openFile(path.toStdString());
        });
    }
    recentMenu_->setEnabled(!files.isEmpty());
}

void DesignEditor::closeEvent(QCloseEvent* event) {
    if (!confirmDiscard()) {
        // An ignored close event keeps the window open. `closed` is not sent then, so the loop in
        // RunDesignEditor goes on waiting.
        event->ignore();
        return;
    }
    event->accept();
    emit closed();
}

bool DesignEditor::eventFilter(QObject* watched, QEvent* event) {
    // Scrolling over a list that has not the focus changes no value.
    if (event->type() == QEvent::Wheel) {
        auto* combo = qobject_cast<QComboBox*>(watched);
        // The filter sees the events of the whole application, so boxes in other windows, such as
        // the search dialog, are passed on untouched.
        if (combo && combo->window() == this && !combo->hasFocus()) return true;
    }
    // Qt sends ShortcutOverride to the focused widget before it looks for shortcuts. A line edit
    // accepts its own undo keys there, which would keep the action in the menu from running.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        // Key and modifiers are compared as one sequence, so Z alone passes to the field while
        // Ctrl+Z, which is in undoKeys_, does not.
        const QKeySequence pressed(key->keyCombination());
        if (widget && widget->window() == this && undoKeys_.contains(pressed)) {
            // Not taken by the field: the shortcut of the window's undo runs.
            event->ignore();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void RunDesignEditor(QWidget* parent, const Design& design, Messages& messages) {
    DesignEditor editor(messages, parent);
    editor.setWindowModality(Qt::ApplicationModal);
    // Replaces the starting design that the constructor has put in, and clears the undo stack
    // again, so the design handed over counts as unchanged.
    editor.startWith(design);
    // QMainWindow has no exec of its own, so a local loop holds the caller here until `closed` is
    // sent. The connection is made before the window shows, so that no closing is missed, and the
    // editor is destroyed on return.
    QEventLoop loop;
    QObject::connect(&editor, &DesignEditor::closed, &loop, &QEventLoop::quit);
    editor.show();
    loop.exec();
}

}  // namespace pilestab
