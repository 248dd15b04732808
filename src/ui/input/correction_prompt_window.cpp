#include "ui/input/correction_prompt_window.h"

#include <QComboBox>

#include "ui/window_registry.h"

namespace pilestab {

VrinForm20::VrinForm20(DesignRecord& record, Services& s) : InputWindow(record, s) {
    SetTitle("構造計算　－　20");
    Setup_Combo();
    SetFixedOuterSize(600, 500);
    font1 = Mm("MS UI Mintyou", 3);
    font2 = Mm("MS UI Mintyou", 4);
}

void VrinForm20::Setup_Combo() {
    // Correcting is the answer of a window closed without a choice.
    r.Mo = 0;
    combo1 = AddCombo("combo1", 150, 25, 100, 70, {"データーの訂正をする。", "データーの訂正をしない。"}, 0);
}

void VrinForm20::Combo_SelChanged(QComboBox* sender) {
    if (sender != combo1) return;
    Confirm("データー訂正する。");
    r.Mo = combo1->currentIndex();
    if (r.Mo == 0) {
        r.HAN1 = 0;
        r.count = 1;
        r.h7 = 1;
    }
}

void VrinForm20::Form_Paint(Canvas& c) {
    c.text(font2, 100, 20, "設計条件入力データーの訂正");
    c.text(font1, 100, 400, "❋データーの訂正をしないを選択すると終了します。");
    c.text(font1, 100, 420, "❋データーの訂正をするを選択すると入力場面に戻ります。");
}

PILESTAB_REGISTER_WINDOW(VrinForm20)

}  // namespace pilestab
