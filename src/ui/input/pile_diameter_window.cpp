/*
 * Takes the pile diameter and the options that depend on the kind of pile. The construction method
 * already in the record decides which controls are built: steel grade for steel pipes, type for
 * PHC piles, tip treatment for mid-bore piles. Controls that do not apply stay null, and the
 * handlers and Form_Paint ask the same questions of the record again. Picks are written to the
 * record at once, and the ◎ marks are derived from it.
 */
#include "ui/input/pile_diameter_window.h"

#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTextEdit>
#include <cstdio>

#include "core/pile_catalogue.h"
#include "ui/window_registry.h"

namespace pilestab {
namespace {

// In the order of the buttons in Setup_Group2: button n shows element n - 1.
const char* const kTipConfirmations[] = {"　「最終打撃方式」を選択。", "　「ｺﾝｸﾘｰﾄ打設方式」を選択。", "　「ｾﾒﾝﾄﾐﾙｸ噴出攪拌方式」を選択。"};

}  // namespace

VrinForm3::VrinForm3(DesignRecord& record, Services& s) : InputWindow(record, s) {
    SetTitle("構造計算　－4　");
    if (IsMidBorePile(r)) Setup_Group2();
    Setup_Combo();
    SetFixedOuterSize(800, 700);
    if (IsMidBorePile(r)) Setup_TextBox();
    font1 = Mm("MS 明朝", 3);
    font2 = Mm("MS 明朝", 4);
}

void VrinForm3::Setup_Group2() {
    // Sen holds the 1-based button number; 0 leaves all buttons unchecked and puts the ◎ mark in
    // the title.
    gbox2 = AddRadioGroup("gbox2", 200, 100, 15, 400, r.Sen == 0 ? "◎ 中堀工法杭先端の処理" : "中堀工法杭先端の処理",
                                {{"rb7", "最終打撃方式"}, {"rb8", "コンクリート打設方式"}, {"rb9", "セメントミルク噴出攪拌方式"}},
                                static_cast<int>(r.Sen));
    // AddRadioGroup has fitted the buttons to their texts. Starting at x 10, a width of 180 ends
    // them at 190, inside the box of 200.
    for (auto* button : gbox2->findChildren<QRadioButton*>()) button->resize(180, 20);
    // The stored treatment is shown checked and stays stored, as the method does.
}

void VrinForm3::Radio_Clicked(int number) {
    // gbox2 and text2 exist only for mid-bore piles, and both are used below.
    if (!IsMidBorePile(r)) return;
    text2->setPlainText(QString::fromUtf8(kTipConfirmations[number - 1]));
    r.Sen = number;
    gbox2->setTitle(QStringLiteral("中堀工法杭先端の処理"));  // the treatment is given now
}

void VrinForm3::Setup_TextBox() { text2 = AddTextBox("text2", 200, 20, 15, 510); }

// The position must be 1 or more and within the list shown, as position 0 is the prompt and no
// diameter. PHC and cast-in-place piles read the same table.
double VrinForm3::diameterAt(int position) const {
    return IsSteelPipePile(r) ? kSteelPipeDiameters[position] : kConcretePileDiameters[position];
}

void VrinForm3::Setup_Combo() {
    std::vector<std::string> diameters;
    if (IsSteelPipePile(r)) {
        diameters.push_back(" 選択して下さい。");
        for (int p = 1; p <= kSteelPipeDiameterCount; ++p) {
            char value[16];
            std::snprintf(value, sizeof value, "%7.1f", kSteelPipeDiameters[p]);
            diameters.push_back(std::string(" φ=") + value + "(mm)");
        }
    } else {
        diameters.push_back("選択して下さい");
        // PHC piles are offered only the first part of the concrete table, so a position means the
        // same diameter in both lists and diameterAt needs no case for PHC.
        const int count = IsPhcPile(r) ? kPhcDiameterCount : kConcretePileDiameterCount;
        for (int p = 1; p <= count; ++p)
            diameters.push_back(" φ=" + std::to_string(static_cast<int>(kConcretePileDiameters[p])) + "(mm)");
    }
    // The list opens on the stored diameter where the method offers it. One
    // kept from another method (a steel pipe diameter for a cast-in-place
    // pile, a diameter without a PHC section for a PHC pile) is cleared, so
    // it is picked again for this method.
    std::vector<double> values{0};
    // One value for each item, with 0 standing for the prompt, so that a place in values is also a
    // place in the list.
    for (int p = 1; p < static_cast<int>(diameters.size()); ++p) values.push_back(diameterAt(p));
    const int initial = ShowStored(r.Kei, values);
    // The position goes with the diameter: one kept from another method's
    // list would name another pipe of this one.
    r.W6 = initial;
    combo1 = AddCombo("combo1", 130, 25, 100, 70, diameters, initial);

    // The grade list has no prompt: SKK 0 is itself the first grade, so nothing needs to be marked
    // as missing.
    if (IsSteelPipePile(r))
        combo5 = AddCombo("combo5", 130, 25, 100, 250, {"SKK(SS) 400", "SKK 490"}, r.SKK != 0 ? 1 : 0);
    if (IsPhcPile(r))
        combo6 = AddCombo("combo6", 130, 25, 100, 250, {"選択して下さい。", "　Ａ 種", "　Ｂ 種", "　Ｃ 種"},
                          ShowStored(r.Kui, CountingValues(3)));
    combo3 = AddCombo("combo3", 200, 25, 370, 70, {"杭の自重を考慮しない。", "杭の自重を考慮する。 "}, r.W1 != 0 ? 1 : 0);
    combo4 = AddCombo("combo4", 150, 25, 515, 250, {"Eo＝2,800Nを採用する。", "Eo＝2,800Nを採用しない。"}, r.Z6 != 0 ? 1 : 0);
}

void VrinForm3::Combo_SelChanged(QComboBox* sender) {
    const int position = sender->currentIndex();
    if (sender == combo1) {
        Confirm("杭　径");
        if (position != 0) r.Kei = diameterAt(position);
        r.W6 = position;
    } else if (sender == combo5) {
        Confirm("母材の記号");
        r.SKK = position == 1 ? 1 : 0;
    } else if (sender == combo6) {
        Confirm("PHC杭の種別");
        // The prompt has no prestress, and position - 1 would point before the table. Kui and Pls
        // are set together so that the prestress belongs to the type.
        if (position >= 1) {
            r.Kui = position;
            r.Pls = kPhcPrestress[position - 1];
        }
    } else if (sender == combo3) {
        Confirm("杭自重考慮");
        r.W1 = position == 1 ? 1.0 : 0.0;
    } else if (sender == combo4) {
        Confirm("地盤変形係数Eo");
        // Taking the estimate from N sets E0 and alpha to 1.0; declining it changes only Z6 and
        // leaves both as they are.
        if (position == 0) {
            r.Z6 = 0;
            r.E0 = 1.0;
            r.alpha = 1.0;
        } else {
            r.Z6 = 1;
        }
    }
}

void VrinForm3::Form_Paint(Canvas& c) {
    c.text(font2, 280, 20, "設計条件入力 - 2");
    // The mark goes by the value alone, not by n5, so it also returns in a correction cycle when
    // Setup_Combo has cleared a diameter the method does not offer.
    c.text(font2, 100, 50, r.Kei == 0 ? "◎ 杭   径 " : " 杭   径 ");
    if (IsSteelPipePile(r)) c.text(font2, 100, 230, "鋼管母材の記号 ");
    c.text(font2, 360, 50, " 杭の自重を考慮する。");
    if (IsPhcPile(r)) c.text(font2, 100, 230, r.Kui == 0 ? "◎PHC杭の種別。" : "PHC杭の種別。");
    c.text(font2, 360, 230, " 地盤の変形係数を　Eo ＝ 2800N で 推定する。");
    c.text(font2, 100, 580, "❋ 右上の☒をクッリクして次に進んで下さい");
    c.text(font2, 100, 560, r.n5 == 1 ? "❋ ◎印の所は必ず選択してください。" : "❋ 数値等の変更のみ再選択入力してください(なければそのまま）。");
}

PILESTAB_REGISTER_WINDOW(VrinForm3)

}  // namespace pilestab
