/*
 * Takes the vertical force, horizontal force and moment of one load case, digit by digit, from 23
 * drop-down lists. HAN1 chooses the case: 0 reads and writes the normal loads, other values the
 * seismic ones. The constructor spreads the stored loads into the digit arrays of the record, and
 * the lists start from those digits. Each pick changes one digit, after which all three loads are
 * put together again and stored for the case.
 */
#include "ui/input/design_loads_window.h"

#include <QComboBox>
#include <cmath>

#include "core/digit_stores.h"
#include "ui/window_registry.h"

namespace pilestab {
namespace {

// Lists 1-8 hold the vertical force, 9-15 the horizontal force and 16-23 the
// moment, each from its highest digit down to the units.
constexpr int kVerticalDigits = 8, kHorizontalDigits = 7, kMomentDigits = 8;
// The lists are numbered through from 1: the horizontal force starts at 1 + 8 = 9 and the moment
// at 9 + 7 = 16.
constexpr int kFirstHorizontal = 1 + kVerticalDigits;
constexpr int kFirstMoment = kFirstHorizontal + kHorizontalDigits;
// One x position for each list. Neighbours are 30 apart, but 40 where a thousands comma is drawn
// between them, as from 80 to 120.
constexpr int kVerticalX[] = {50, 80, 120, 150, 180, 220, 250, 280};
constexpr int kHorizontalX[] = {370, 410, 440, 470, 510, 540, 570};
constexpr int kMomentX[] = {660, 690, 730, 760, 790, 830, 860, 890};

}  // namespace

VrinForm4::VrinForm4(DesignRecord& record, Services& s) : InputWindow(record, s) {
    const bool seismic = r.HAN1 != 0;
    // The digit arrays must be filled before Setup_Combo runs, because it reads them to choose
    // what each list shows.
    ShowLoadDigits(seismic ? r.V2 : r.V1, r.v, kVerticalDigits);
    ShowLoadDigits(seismic ? r.Ho2 : r.Ho1, r.h, kHorizontalDigits);
    ShowLoadDigits(seismic ? r.M2 : r.M1, r.m, kMomentDigits);
    SetTitle("構造計算　－　6");
    Setup_Combo();
    SetFixedOuterSize(1000, 800);
    font1 = Mm("MS UI mintyou", 3);
    font2 = Mm("MS UI mintyo ", 4);
}

void VrinForm4::Setup_Combo() {
    auto add = [this](int number, int x, double digit) {
        std::vector<std::string> items = DigitItems();
        // The second list of each load ends the highest group of digits.
        if (number == 2 || number == 10 || number == 18) items[0] = "0,";
        const std::string name = "combo" + std::to_string(number);
        combo[number] = AddCombo(name.c_str(), 30, 25, x, 150, items, ListPosition(digit, 10));
    };
    // The arrays start with the units and the lists with the highest digit, so the index runs
    // backwards: list 1 shows r.v[7] and list 8 shows r.v[0].
    for (int k = 0; k < kVerticalDigits; ++k) add(1 + k, kVerticalX[k], r.v[kVerticalDigits - 1 - k]);
    for (int k = 0; k < kHorizontalDigits; ++k)
        add(kFirstHorizontal + k, kHorizontalX[k], r.h[kHorizontalDigits - 1 - k]);
    for (int k = 0; k < kMomentDigits; ++k) add(kFirstMoment + k, kMomentX[k], r.m[kMomentDigits - 1 - k]);
}

void VrinForm4::Combo_SelChanged(QComboBox* sender) {
    int number = 0;
    for (int i = 1; i <= 23; ++i)
        if (combo[i] == sender) number = i;
    if (number == 0) return;
    // The position is stored directly as the digit, so the items of a list must stay in the order
    // 0 to 9.
    const int position = sender->currentIndex();
    // Each message names the digit's place counted from the right.

    if (number < kFirstHorizontal) {
        const int i = kVerticalDigits - number;  // power of ten
        Confirm("設計外力Ｖ" + std::to_string(i + 1) + "桁目");
        r.v[i] = position;
    }
    // Each load is rebuilt on every pick, also the two not touched. That works because the
    // constructor has filled their digits from the stored loads.
    r.V0 = AssembleDigits(r.v, kVerticalDigits);
    (r.HAN1 == 0 ? r.V1 : r.V2) = r.V0;

    if (number >= kFirstHorizontal && number < kFirstMoment) {
        // Here 15 - number: list 9 gives power 6, the 7th digit from the right, and list 15 gives
        // power 0, the units.
        const int i = kFirstMoment - 1 - number;
        Confirm("設計外力h" + std::to_string(i + 1) + "桁目");
        r.h[i] = position;
    }
    r.Ho0 = AssembleDigits(r.h, kHorizontalDigits);
    (r.HAN1 == 0 ? r.Ho1 : r.Ho2) = r.Ho0;

    if (number >= kFirstMoment) {
        // Here 23 - number: list 16 gives power 7 and list 23 the units.
        const int i = kFirstMoment + kMomentDigits - 1 - number;
        Confirm("設計外力Ｍ" + std::to_string(i + 1) + "桁目");
        r.m[i] = position;
    }
    r.M0 = AssembleDigits(r.m, kMomentDigits);
    (r.HAN1 == 0 ? r.M1 : r.M2) = r.M0;
}

void VrinForm4::Form_Paint(Canvas& c) {
    if (r.n5 > 1) {
        // The lists show the stored loads, so only what changes is picked again.
        c.text(font2, 100, 580, "❋ 数値等の変更のみ再選択入力してください(なければそのまま）。");
    } else if (r.n5 == 1) {
        c.text(font2, 100, 580, "❋ ◎印の所は必ず選択してください。");
    }
    if (r.HAN1 == 0 && r.n5 == 1) c.text(font2, 100, 600, "❋ 常時においては、通常、鉛直荷重だけの作用荷重ですですが、土圧,水圧荷重等があれば鉛直力以外に\n    水平力・モーメート等の作用荷重もあります。");
    c.text(font2, 100, 640, "❋ 右上の☒をクッリクして次に進んで下さい。");
    // The ◎ marks a load that must be picked and goes once the load is no longer 0. In the normal
    // case only the vertical force carries it, since the other two may rightly be 0; in the
    // seismic case all three do.
    if (r.HAN1 == 0) {
        c.text(font2, 400, 20, "設計条件の入力 - 4");
        c.text(font2, 460, 50, "常   時");
        c.text(font2, 120, 110, r.V1 == 0 ? "◎ 鉛 直 力 Vo(KN)" : " 鉛 直 力 Vo(KN)");
        c.text(font2, 420, 110, "水平力 Ho(KN)");
        c.text(font2, 720, 110, "モーメントMo(KN・m)");
    } else if (r.HAN1 == 1) {
        c.text(font2, 400, 20, "設計条件の入力 - 5");
        c.text(font2, 440, 50, "地 震 時");
        c.text(font2, 120, 110, r.V2 == 0 ? "◎ 鉛 直 力 Vo(KN)" : "鉛 直 力 Vo(KN)");
        c.text(font2, 420, 110, r.Ho2 == 0 ? "◎ 水平力 Ho(KN)" : "水平力 Ho(KN)");
        c.text(font2, 720, 110, r.M2 == 0 ? "◎ モーメントMo(KN・m)" : "モーメントMo(KN・m)");
    }
    // The thousands commas, each after the list that ends its group.
    for (int before : {2, 5, 9, 12, 17, 20})
        c.text(font2, BetweenLists(c, font2, "，", combo[before], combo[before + 1]), 150, "，");
}

PILESTAB_REGISTER_WINDOW(VrinForm4)

}  // namespace pilestab
