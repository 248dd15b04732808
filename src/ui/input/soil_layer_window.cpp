/*
 * Takes one soil layer per showing: depths, soil type, mean N-value and, if the pile's own weight
 * counts, the unit weight. The constructor copies r.count to r.pp, which then indexes the layer's
 * elements in the record. The number of layers and the upper depth are asked only with layer 1; a
 * later layer starts at the lower depth handed on by the one above, so layers have to be entered
 * from top to bottom. Form_Paint reads the same elements and warns when the depths are inverted.
 */
#include "ui/input/soil_layer_window.h"

#include <QComboBox>
#include <cmath>
#include <string>

#include "core/number_format.h"
#include "ui/window_registry.h"

namespace pilestab {
namespace {

// A generated list item: the number between the fixed texts of its list.
std::string Item(const char* before, int number, const char* after = "") {
    std::string item(before);
    item += std::to_string(number);
    item += after;
    return item;
}

std::vector<std::string> DepthItems(int last) {
    std::vector<std::string> items;
    for (int k = 0; k <= last; ++k) items.push_back(Item(" ", k, " (m)"));
    return items;
}

// Position equals N-value, from 0 to 50; the blank only lines up the one-digit numbers.
std::vector<std::string> NValueItems() {
    std::vector<std::string> items;
    for (int k = 0; k <= 50; ++k) items.push_back(Item(k < 10 ? " " : "", k));
    return items;
}

std::vector<std::string> TenthsItems() {
    std::vector<std::string> items;
    for (int k = 0; k <= 9; ++k) items.push_back(Item("．", k));
    return items;
}

// Position equals number of layers, with 0 as the prompt. Ten is added apart because it has a
// narrower blank in front.
std::vector<std::string> LayerCountItems() {
    std::vector<std::string> items{"選択"};
    for (int k = 1; k <= 9; ++k) items.push_back(Item("　", k, " 層"));
    items.push_back(" 10 層");
    return items;
}

// The different blanks only affect how the numbers line up. The position alone is stored, and it
// equals the weight.
std::vector<std::string> UnitWeightItems() {
    std::vector<std::string> items;
    for (int k = 0; k <= 24; ++k) {
        const char* blanks = k < 10 ? "   " : (k < 15 || k == 24) ? "  " : "　";
        items.push_back(Item(blanks, k));
    }
    return items;
}

}  // namespace

VrinForm6::VrinForm6(DesignRecord& record, Services& s) : InputWindow(record, s) {
    // Has to come before Setup_Combo, which picks the layer's elements by pp.
    r.pp = r.count;
    SetTitle("構造計算　－　7");
    Setup_Combo();
    SetFixedOuterSize(800, 800);
    font1 = Mm("MS 明朝 ", 5);
    font2 = Mm("MS 明朝 ", 4);
    font3 = Mm("MS 明朝 ", 3);
}

void VrinForm6::Setup_Combo() {
    const int p = r.pp;
    // The N-value is shown in two lists, its whole part and its tenths.
    double tenths = std::round(r.N3[p] * 10.0);
    // 509 stands for 50.9, the most the two lists can show. A negative or larger value, or one
    // with more decimals such as 12.34, cannot be shown and is reset to 0. Rounding and the
    // tolerance let a value like 12.3 pass despite its binary error, and the negated test also
    // catches a NaN.
    if (!(tenths >= 0 && tenths <= 509 && std::fabs(r.N3[p] * 10.0 - tenths) < 1e-6)) {
        r.N3[p] = 0;
        tenths = 0;
    }
    // N4 holds the tenths as a whole digit: 12.3 becomes 123, then N4 = 3 and whole = 12.
    r.N4[p] = std::fmod(tenths, 10.0);
    double whole = std::floor(tenths / 10.0);

    // For later layers combo1 and combo5 stay null, so no sender matches them in Combo_SelChanged
    // and neither B1 nor Ti can be picked there.
    if (r.count == 1) combo1 = AddCombo("combo1", 60, 25, 150, 225, DepthItems(10), ShowStored(r.B1[p], CountingValues(10)));
    combo2 = AddCombo("combo2", 60, 25, 240, 225, DepthItems(55), ShowStored(r.B2[p], CountingValues(55)));
    combo3 = AddCombo("combo3", 75, 25, 420, 225, {" 選    択", " シ ル ト", " 粘 性 土", " 砂 質 土", " 砂  　礫"},
                      ShowStored(r.SI[p], CountingValues(4)));
    combo4 = AddCombo("combo4", 38, 25, 505, 225, NValueItems(), ShowStored(whole, CountingValues(50)));
    combo7 = AddCombo("combo7", 40, 25, 543, 225, TenthsItems(), ShowStored(r.N4[p], CountingValues(9)));
    if (r.count == 1) combo5 = AddCombo("combo5", 60, 25, 330, 105, LayerCountItems(), ShowStored(r.Ti, CountingValues(10)));
    if (r.W1 == 1) combo6 = AddCombo("combo6", 60, 25, 600, 225, UnitWeightItems(), ShowStored(r.WA[p], CountingValues(24)));
}

void VrinForm6::Combo_SelChanged(QComboBox* sender) {
    const int p = r.pp;
    const int position = sender->currentIndex();
    if (sender == combo1) {
        Confirm("深 度 1");
        r.B1[p] = position;
    } else if (sender == combo2) {
        Confirm("深 度　2");
        r.B2[p] = position;
    } else if (sender == combo3) {
        Confirm("土　　質");
        r.SI[p] = position;
    } else if (sender == combo4) {
        Confirm("平 均 Ｎ 値");
        // Each of the two lists keeps the other's part: picking 15 while N4 is 3 gives 15.3.
        r.N3[p] = position + r.N4[p] / 10.0;
    } else if (sender == combo7) {
        Confirm("平 均 Ｎ 値");
        r.N4[p] = position;
        // The whole part is taken back from N3 itself: picking 7 on 12.3 gives 12 + 0.7 = 12.7.
        r.N3[p] = std::trunc(r.N3[p]) + position / 10.0;
    } else if (sender == combo5) {
        Confirm("地層の数");
        r.Ti = position;
    } else if (sender == combo6) {
        Confirm("有効重量");
        r.WA[p] = position;
    }
    // Runs after a change of any list, so thickness and next upper depth follow the latest picks.
    // Depths 3 and 8 give a thickness of 5 and start the next layer at 8; depths 8 and 5 give -3,
    // which is stored as well. B1 needs an element beyond the last layer: layer 10 writes B1[11].
    r.so[p] = r.B2[p] - r.B1[p];
    r.B1[p + 1] = r.B2[p];
}

bool VrinForm6::WarnInverted() const {
    // A lower depth not picked yet is no mistake on the first showing; on a
    // re-show it is what keeps the layer from being given.
    return LayerDepthsInverted(r, r.pp) && (r.B2[r.pp] != 0 || r.Mo != 0);
}

void VrinForm6::Form_Paint(Canvas& c) {
    c.text(font1, 300, 30, "地 盤 条 件");
    if (r.n5 == 1) c.text(font2, 100, 580, "❋ ◎印の所は必ず選択してください。");
    // A new lower depth moves the top of the next layer, but that layer's thickness is worked out
    // only when something is picked in its own showing. Hence the request to go on to the last
    // layer.
    if (r.n5 > 1) c.text(font2, 100, 560, "❋ データーを変更するときは変更した地層から最後の地層までの\n  データーを再選択入力して下さい。");
    c.text(font2, 100, 600, "❋ 右上の☒をクッリクして次に進んで下さい。");
    if (r.count == 1) c.text(font2, 330, 80, r.Ti == 0 ? "◎ 地層数" : "地層数");
    c.text(font2, 50, 200, "地層番号");
    c.text(font2, 72, 225, "(    )");
    c.text(font2, 80, 225, FormatGeneral(r.count));
    c.text(font2, 150, 200, " 深度～ ");
    // Layers after the first start where the layer above ends.
    if (r.count != 1) c.text(font2, 150, 228, Item(" ", r.B1[r.pp], " (m)"));
    c.text(font2, 240, 200, r.n5 == 1 && r.B2[r.pp] == 0 ? " ◎～深度 " : "～深度 ");
    c.text(font2, 420, 200, r.n5 == 1 && r.SI[r.pp] == 0 ? "◎ 土 質 " : "土 質 ");
    c.text(font2, 505, 200, "平均Ｎ値 ");
    if (r.W1 == 1) c.text(font2, 590, 200, r.WA[1] != 0 && r.h7 != 0 ? "有効重量 " : "◎有効重量  ");
    if (WarnInverted()) {
        // The record keeps what was picked; the user is told before the
        // negative thickness goes on to the bearing capacity.
        const int p = r.pp;
        c.text(font3, 150, 260,
               "❋ ～深度 " + std::to_string(r.B2[p]) + " (m) が 深度～ " + std::to_string(r.B1[p]) +
                   " (m) より浅く、層厚がマイナスになります。～深度を選択し直して下さい。");
    }
}

PILESTAB_REGISTER_WINDOW(VrinForm6)

}  // namespace pilestab
