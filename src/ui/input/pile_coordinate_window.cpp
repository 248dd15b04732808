#include "ui/input/pile_coordinate_window.h"

#include <QComboBox>
#include <cmath>

#include "core/digit_stores.h"
#include "core/number_format.h"
#include "ui/window_registry.h"

namespace pilestab {
namespace {

std::vector<std::string> PileCountItems() {
    std::vector<std::string> items{"選択"};
    for (int k = 1; k <= 9; ++k) {
        std::string item(" ");
        item += std::to_string(k);
        item += " 本";
        items.push_back(item);
    }
    return items;
}

// Each digit list with its element of v and its confirmation.
struct DigitList {
    const char* name;
    int x;
    int element;
    const char* confirmation;
};

const DigitList kDigitLists[] = {
    {"combo2", 230, 5, "X座標　2桁目"}, {"combo3", 260, 4, "X座標　1桁目"}, {"combo4", 300, 3, "X座標値.以下1桁目"},
    {"combo5", 330, 2, "X座標値.以下2桁目"}, {"combo6", 360, 1, "X座標値.以下3桁目"},
};


}  // namespace

VrinForm12::VrinForm12(DesignRecord& record, Services& s) : InputWindow(record, s) {
    for (int i = 7; i <= 8; ++i) r.v[i] = 0;
    ShowCoordinate();
    SetTitle("構造計算　－　12");
    Setup_Combo();
    SetFixedOuterSize(800, 800);
    font1 = Mm("MS UI Gothic", 3.5);
    font2 = Mm("MS UI Gothic", 4);
}

void VrinForm12::ShowCoordinate() {
    // The digits of the stored coordinate go into the digit store, so the
    // lists show it and a change of any list keeps the rest of it.
    ShowCoordinateDigits(r, r.n);
}

void VrinForm12::Setup_Combo() {
    auto initial = [](double stored, int count) { return ListPosition(stored, count); };
    combo1 = AddCombo("combo1", 40, 25, 180, 150, {"＋", "－"}, initial(r.v[6], 2));
    QComboBox** digits[] = {&combo2, &combo3, &combo4, &combo5, &combo6};
    for (int i = 0; i < 5; ++i) {
        const DigitList& d = kDigitLists[i];
        *digits[i] = AddCombo(d.name, 30, 25, d.x, 150, DigitItems(), initial(r.v[d.element], 10));
    }
    combo7 = AddCombo("combo7", 60, 25, 450, 150, PileCountItems(), ShowStored(r.Hon[r.n], CountingValues(9)));
    // An angle kept from a design with another number of columns may lean
    // against the side of its column now; no item shows it, so it goes.
    std::vector<double> angles = CountingValues(9);
    if (LeansNegative(r))
        for (double& angle : angles) angle = 0 - angle;
    combo8 = AddCombo("combo8", 60, 25, 550, 150, DigitItems(), ShowStored(r.Ang1[r.n], angles));
}

void VrinForm12::Combo_SelChanged(QComboBox* sender) {
    const int position = sender->currentIndex();
    if (sender == combo1) {
        Confirm("正・負の別");
        r.v[6] = position;
    }
    QComboBox* const digits[] = {combo2, combo3, combo4, combo5, combo6};
    for (int i = 0; i < 5; ++i) {
        if (sender == digits[i]) {
            Confirm(kDigitLists[i].confirmation);
            r.v[kDigitLists[i].element] = position;
        }
    }
    if (sender == combo7) {
        Confirm("杭の本数");
        r.Hon[r.n] = position;
    } else if (sender == combo8) {
        Confirm("杭の角度");
        r.Ang1[r.n] = position;
        if (LeansNegative(r)) r.Ang1[r.n] = -position;
    }
    r.X2[r.n] = CoordinateOfDigits(r);
}

void VrinForm12::Form_Paint(Canvas& c) {
    c.text(font2, 300, 20, "設計条件の入力　－５（X座標)");
    if (r.n5 == 1) c.text(font2, 100, 660, "❋ ◎印の所は必ず選択してください。");
    c.text(font2, 100, 680, "❋右上の☒をクッリクして次に進んで下さい");
    c.text(font1, 220, 130, r.n5 == 1 && r.X2[r.n] == 0 ? "◎ X座標 (m)" : " X座標 (m)");
    c.text(font1, 100, 150, "第　　　列");
    c.textRight(font1, 135, 150, FormatGeneral(r.n));
    c.text(font2, BetweenLists(c, font2, ".", combo3, combo4), 150, ".");
    c.text(font2, 440, 130, r.n5 == 1 && r.Hon[r.n] == 0 ? "◎杭の本数" : "杭の本数");
    c.text(font1, 550, 130, "角度（鉛直）は　０度");
    c.text(font2, 100, 640, "❋角度（鉛直で無いとき）の数値の正負の別(+,-) は自動的につけられます。");
}

PILESTAB_REGISTER_WINDOW(VrinForm12)

}  // namespace pilestab
