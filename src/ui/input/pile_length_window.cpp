/*
 * Takes the construction method, the pile length H1 and the projecting length H2. Button numbers
 * and list positions convert directly into the stored values: the button number is KUI, the
 * position is H1 in metres, and a tenth of the position is H2. Each pick is stored at once, and
 * stored values are shown again when the window is built.
 */
#include "ui/input/pile_length_window.h"

#include <QComboBox>
#include <QGroupBox>
#include <QTextEdit>
#include <cstdio>

#include "ui/window_registry.h"

namespace pilestab {
namespace {

// Same order as the radio buttons in Setup_Group1, since Radio_Clicked looks up element number -
// 1.
const char* const kConfirmations[] = {
    "   「打込み鋼管杭」を選択。", "   「打込みPHC杭」を選択。", "   「場所打ち杭」を選択。", "   「中堀鋼管杭」を選。", "   「中堀PHC杭」を選択。",
};

// With the prompt at position 0, item k stands for k metres, and an H1 of 0 means not given.
std::vector<std::string> PileLengthItems() {
    std::vector<std::string> items{"選択して下さい"};
    for (int k = 1; k <= 50; ++k) {
        char value[16];
        std::snprintf(value, sizeof value, "%4.1f", static_cast<double>(k));
        items.push_back(std::string("  H1=") + value + "(ｍ)");
    }
    return items;
}

// Must match ProjectionItems item by item. k / 10.0 is the same division Combo_SelChanged makes,
// so a stored 0.7 equals its list value exactly and is found again at position 7.
std::vector<double> ProjectionValues() {
    std::vector<double> values;
    for (int k = 0; k <= 14; ++k) values.push_back(k / 10.0);
    return values;
}

// There is no prompt here: the first item is a real length of 0.0 m, so H2 never gets a ◎ mark.
std::vector<std::string> ProjectionItems() {
    std::vector<std::string> items;
    for (int k = 0; k <= 14; ++k) {
        char item[64];
        std::snprintf(item, sizeof item, "  H2 ＝  %.1f (ｍ)", k / 10.0);
        items.push_back(item);
    }
    return items;
}

}  // namespace

VrinForm::VrinForm(DesignRecord& record, Services& s) : InputWindow(record, s) {
    SetTitle("構造計算ー3");
    Setup_Group1();
    Setup_Combo();
    SetFixedOuterSize(800, 600);
    Setup_TextBox();
    font1 = Mm("MS 明朝", 3);
    font2 = Mm("MS 明朝", 4);
}

void VrinForm::Setup_Group1() {
    // While n5 is 1 a method that is already stored still gets the mark as long as h7 is 0.
    const bool marked = r.n5 == 1 && (r.KUI == 0 || r.h7 == 0);
    gbox1 = AddRadioGroup("gbox1", 150, 150, 20, 60, marked ? "◎ 工法の種類" : " 工法の種類",
                  {{"rb1", "打込み鋼管杭"}, {"rb2", "打ち込みPHC杭"}, {"rb3", "場所打ち杭"}, {"rb4", "中堀鋼管杭"},
                   {"rb5", "中堀PHC杭"}},
                  r.KUI);
    // The stored method is shown checked and stays stored: a correction
    // cycle asks only for what changes.
}

void VrinForm::Radio_Clicked(int number) {
    // text1 is created last in the constructor. That is early enough, because only a user's click
    // leads here and not the initial check of a button.
    text1->setPlainText(QString::fromUtf8(kConfirmations[number - 1]));
    r.KUI = number;
    gbox1->setTitle(QStringLiteral(" 工法の種類"));  // the method is given now
}

void VrinForm::Setup_Combo() {
    combo2 = AddCombo("combo2", 130, 25, 350, 70, PileLengthItems(), ShowStored(r.H1, CountingValues(50)));
    combo3 = AddCombo("combo3", 130, 25, 500, 70, ProjectionItems(), ShowStored(r.H2, ProjectionValues()));
}

void VrinForm::Combo_SelChanged(QComboBox* sender) {
    const int position = sender->currentIndex();
    if (sender == combo2) {
        Confirm("杭長 H1 (m)");
        r.H1 = position;
    } else if (sender == combo3) {
        Confirm("突出長 H2　 (m)");
        // Position 13 gives 1.3 m.
        r.H2 = position / 10.0;
    }
}

void VrinForm::Setup_TextBox() { text1 = AddTextBox("text1", 150, 20, 20, 220); }

void VrinForm::Form_Paint(Canvas& c) {
    // The first note for a new user is 695 pixels wide in the window's
    // Mincho face: from 100 it would run 5 pixels past the right edge, so the
    // notes start further left.
    constexpr double notesX = 60;
    c.text(font2, 300, 20, "設計条件入力 - 1");
    c.text(font2, notesX, 515, "❋ 右上の☒をクッリクして次に進んで下さい");
    // The note for n5 = 1 runs over two lines, so it starts 35 pixels above the next one.
    c.text(font2, notesX, 480, r.n5 == 1 ? "❋ ◎印の箇所は必ず選択してください。選択が無いと次に進めません。コンボボックスより選択すると\n   メセージボックスが表示されますのでその「OK］ボタンをクリックしてください。以降同様" : "❋ 数値等の変更のみ再選択入力してください(なければそのまま）。");
    c.text(font2, 350, 50, r.H1 == 0 ? "◎ 杭長   H1=  (m)" : " 杭長   H1=  (m)");
    c.text(font2, 500, 50, " 杭突出長 H2= (m)");
}

PILESTAB_REGISTER_WINDOW(VrinForm)

}  // namespace pilestab
