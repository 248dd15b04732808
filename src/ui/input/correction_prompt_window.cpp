/*
 * Asks at the end of a cycle whether to correct the input again, and offers to save the design,
 * write its sheet or open it in the editor. The answer goes into the record, where picking
 * correction also resets the fields that steer the next pass. The three buttons work on a Design
 * built from the record. Saving and writing follow one path: check the design, ask for a file
 * name, do the work, then report the outcome. The dialog and the editor are called through
 * function members, so they can be replaced.
 */
#include "ui/input/correction_prompt_window.h"

#include <QComboBox>
#include <QFileDialog>
#include <QPushButton>

#include "core/design_file.h"
#include "ui/services.h"
#include "core/output_files.h"
#include "ui/editor/design_editor.h"
#include "ui/messages.h"
#include "ui/window_registry.h"

namespace pilestab {

VrinForm20::VrinForm20(DesignRecord& record, Services& s) : InputWindow(record, s) {
    SetTitle("構造計算　－　20");
    Setup_Combo();
    SetFixedOuterSize(600, 500);
    // Below the answers and above the notes, clear of both.
    saveDesign = new QPushButton(QStringLiteral("設計データをファイルに保存(&S)..."), clientArea());
    saveDesign->setObjectName("saveDesign");
    saveDesign->setGeometry(100, 160, 260, 28);
    connect(saveDesign, &QPushButton::clicked, this, [this] { SaveDesign(); });
    writeSheet = new QPushButton(QStringLiteral("計算書全体をPDFに出力(&P)..."), clientArea());
    writeSheet->setObjectName("writeSheet");
    writeSheet->setGeometry(100, 200, 260, 28);
    connect(writeSheet, &QPushButton::clicked, this, [this] { WriteWholeSheet(); });
    editDesign = new QPushButton(QStringLiteral("設計データを一画面で編集(&E)..."), this);
    editDesign->setObjectName("editDesign");
    editDesign->setGeometry(100, 240, 260, 28);
    connect(editDesign, &QPushButton::clicked, this, [this] { EditDesign(); });
    // Enter must not open a file dialog: the answer list is what the window asks.
    for (QPushButton* b : {saveDesign, writeSheet, editDesign}) b->setAutoDefault(false);
    combo1->setFocus();
    // An empty string means cancelled, and both callers then stop without a message. The suffix is
    // added to a name typed without one, so "bridge" becomes "bridge.json" when saving a design.
    askFileName = [this](const std::string& caption, const std::string& suggested, const std::string& filter,
                         const std::string& suffix) {
        QFileDialog dialog(this, QString::fromStdString(caption));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(QString::fromStdString(filter));
        dialog.setDefaultSuffix(QString::fromStdString(suffix));
        dialog.selectFile(QString::fromStdString(suggested));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::string();
        return dialog.selectedFiles().first().toStdString();
    };
    openEditor = [this](const Design& design) { RunDesignEditor(this, design, services.messages); };
    font1 = Mm("MS UI Mintyou", 3);
    font2 = Mm("MS UI Mintyou", 4);
}

void VrinForm20::Setup_Combo() {
    // Correcting is the answer of a window closed without a choice.
    r.Mo = 0;
    // The position in this list is the value stored in Mo, so the two answers must keep their
    // order: 0 corrects, 1 does not.
    combo1 = AddCombo("combo1", 150, 25, 100, 70, {"データーの訂正をする。", "データーの訂正をしない。"}, 0);
}

void VrinForm20::Combo_SelChanged(QComboBox* sender) {
    if (sender != combo1) return;
    Confirm("データー訂正する。");
    r.Mo = combo1->currentIndex();
    // Correcting starts over from the normal case: the load window takes HAN1 = 0 as normal and
    // other values as seismic. The answer not to correct leaves these fields as they are.
    if (r.Mo == 0) {
        r.HAN1 = 0;
        r.count = 1;
        r.h7 = 1;
    }
}

namespace {

constexpr const char* kFailureCaption = "エラー";

}  // namespace

Design VrinForm20::DesignOfTheCycle() const {
    Design design = DesignFromRecord(r);
    // The record holds no project: the file's own stays with the design.
    if (services.opened) design.project = services.opened->project;
    return design;
}

// Without an opened design the plain name is offered: design.json when saving, sheet.pdf when
// writing the sheet.
std::string VrinForm20::Offered(const char* ending, const char* otherwise) const {
    return services.opened ? services.opened->beside(ending) : otherwise;
}

void VrinForm20::SaveDesign() {
    const Design design = DesignOfTheCycle();
    // Checked before the dialog opens, so nobody picks a file name for a design that would then be
    // refused. CheckDesign gives the text of a fault, or nothing when the design passes.
    if (auto fault = CheckDesign(design)) {
        services.messages.show("設計データを保存できません。入力データーを訂正してください。\n" + *fault, kFailureCaption);
        return;
    }
    const std::string path = askFileName("設計データの保存", Offered(".json", "design.json"), "設計データ (*.json)", "json");
    if (path.empty()) return;
    if (auto fault = WriteOutput(path, DesignToJson(design))) {
        services.messages.show("設計データを保存できませんでした。\n" + *fault, kFailureCaption);
        return;
    }
    services.messages.show("設計データを保存しました。\n" + path);
}

void VrinForm20::WriteWholeSheet() {
    const Design design = DesignOfTheCycle();
    // The same check as in SaveDesign, with its own message: a design with a fault gets neither a
    // file dialog nor a run.
    if (auto fault = CheckDesign(design)) {
        services.messages.show("計算書を出力できません。入力データーを訂正してください。\n" + *fault, kFailureCaption);
        return;
    }
    const std::string path = askFileName("計算書のPDF出力", Offered(".pdf", "sheet.pdf"), "PDF (*.pdf)", "pdf");
    if (path.empty()) return;
    // A fresh run of the design, so this cycle's record stays as it is.
    const std::optional<std::string> fault =
        services.writeSheet ? services.writeSheet(design, path) : std::optional<std::string>(path);
    // When no writeSheet service is set, fault holds the chosen path itself, so the user gets the
    // failure message naming that file instead of a false success.
    if (fault) {
        services.messages.show("計算書を出力できませんでした。\n" + *fault, kFailureCaption);
        return;
    }
    services.messages.show("計算書を出力しました。\n" + path);
}

void VrinForm20::EditDesign() {
    // The editor works on a copy: this cycle's record stays as it is.
    openEditor(DesignFromRecord(r));
}

// The notes begin at 400, below the answer list and the buttons placed in the constructor; a
// control added there has to end above them.
void VrinForm20::Form_Paint(Canvas& c) {
    c.text(font2, 100, 20, "設計条件入力データーの訂正");
    c.text(font1, 100, 400, "❋データーの訂正をしないを選択すると終了します。");
    c.text(font1, 100, 420, "❋データーの訂正をするを選択すると入力場面に戻ります。");
}

PILESTAB_REGISTER_WINDOW(VrinForm20)

}  // namespace pilestab
