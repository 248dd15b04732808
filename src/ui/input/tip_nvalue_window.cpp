#include "ui/input/tip_nvalue_window.h"

#include <QComboBox>
#include <cstdio>

#include "core/pile_catalogue.h"
#include "ui/window_registry.h"

namespace pilestab {
namespace {

std::vector<std::string> NValueItems(bool designN) {
    std::vector<std::string> items{designN ? "杭先端設計Ｎ値(回)" : "杭先端Ｎ値(回)", "選択して下さい。"};
    // A full-width blank is two digits wide, so one less of them and an
    // ordinary blank line a two-digit number up with a one-digit one.
    for (int k = 1; k <= 50; ++k)
        items.push_back(k < 10 ? "　　　　　" + std::to_string(k) + " (回)"
                               : "　　　　 " + std::to_string(k) + " (回)");
    return items;
}

std::vector<std::string> EmbedmentItems() {
    std::vector<std::string> items{"  選択して下さい。"};
    for (int k = 1; k <= 30; ++k) {
        char item[64];
        if (k == 29)
            std::snprintf(item, sizeof item, "     H3＝  2.9 (m)");
        else
            std::snprintf(item, sizeof item, "     H3 ＝ %.1f (m)", k / 10.0);
        items.push_back(item);
    }
    return items;
}

std::vector<std::string> ModulusItems() {
    std::vector<std::string> items{" 選択してください。"};
    for (int k = 1; k <= 110; ++k) {
        char item[64];
        std::snprintf(item, sizeof item, " Eo ＝ %5d (KN/㎡)", 100 * k);
        items.push_back(item);
    }
    return items;
}

}  // namespace

VrinForm5::VrinForm5(DesignRecord& record, Services& s) : InputWindow(record, s) {
    SetTitle("構造計算　－　5");
    Setup_Combo();
    SetFixedOuterSize(900, 900);
    font1 = Mm("MS UI 明朝", 3);
    font2 = Mm("MS UI 明朝", 4);
}

void VrinForm5::Setup_Combo() {
    // Every list opens on the item that shows the stored value; a value no
    // item shows now (an estimate of Eo past the list, a thickness of
    // another diameter) is cleared and asked for again.
    std::vector<double> nValues{0, 0};  // the heading and the prompt give no N-value
    for (int k = 1; k <= 50; ++k) nValues.push_back(k);
    combo1 = AddCombo("combo1", 130, 25, 100, 70, NValueItems(DesignNApplies(r)), ShowStored(r.N1, nValues));
    if (DesignNApplies(r)) {
        std::vector<double> embedments{0};
        for (int k = 1; k <= 30; ++k) embedments.push_back(k / 10.0);
        combo2 = AddCombo("combo2", 120, 25, 365, 70, EmbedmentItems(), ShowStored(r.H3, embedments));
    }
    if (r.Z6 == 1) {
        std::vector<double> moduli = CountingValues(110);
        for (double& modulus : moduli) modulus *= 100;
        combo4 = AddCombo("combo4", 140, 25, 90, 500, ModulusItems(), ShowStored(r.E0, moduli));
        const int factor = ShowStored(r.alpha, {0, 1.0, 4.0});
        if (factor != 0) r.n9 = factor;
        combo5 = AddCombo("combo5", 140, 25, 275, 500, {" 選択してください。", " 常時　α ＝１", " 常時  α ＝ 4"}, factor);
    }
    if (IsSteelPipePile(r)) {
        // The thicknesses of the stored diameter; none for a diameter that
        // is no steel pipe, which then has to be picked again first.
        thicknesses = IsSteelPipeDiameter(r.Kei) ? SteelPipeThicknesses(SteelPipePositionFor(r.Kei))
                                                 : std::vector<double>{};
        std::vector<std::string> items{" 管厚(mm)選択してください。"};
        std::vector<double> values{0};
        for (double t : thicknesses) {
            char value[16];
            std::snprintf(value, sizeof value, "%5.1f", t);
            items.push_back(std::string("   t ＝ ") + value);
            values.push_back(t);
        }
        const int initial = ShowStored(r.t5, values);
        r.n4 = initial;
        combo6 = AddCombo("combo6", 170, 25, 100, 270, items, initial);
    }
}

void VrinForm5::Combo_SelChanged(QComboBox* sender) {
    const int position = sender->currentIndex();
    if (sender == combo1) {
        Confirm(DesignNApplies(r) ? "杭先端設計N値 (回)" : "杭先端N値 (回)");
        // The heading item is no N-value: like the prompt it leaves the tip
        // N-value missing, so it is asked for again.
        r.N1 = position == 0 ? 0 : position - 1;
    } else if (sender == combo2) {
        Confirm("根入れ換算長 (m)");
        r.H3 = position / 10.0;
    } else if (sender == combo4) {
        Confirm("地盤の変形係数Eo ");
        r.E0 = position * 100;
    } else if (sender == combo5) {
        Confirm("地盤の変形係数Eo");
        if (position == 1) {
            r.alpha = 1.0;
            r.n9 = 1;
        } else if (position == 2) {
            r.alpha = 4.0;
            r.n9 = 2;
        }
    } else if (sender == combo6) {
        Confirm("鋼管の厚(mm)");
        if (position != 0) r.t5 = thicknesses[position - 1];
        r.n4 = position;
    }
}

void VrinForm5::Form_Paint(Canvas& c) {
    const bool designN = DesignNApplies(r);
    c.text(font2, 100, 670, "❋ 右上の☒をクッリクして次に進んで下さい");
    c.text(font2, 100, 650, r.n5 == 1 ? "❋ ◎印の所は必ず選択してください。" : "❋ 数値等の変更のみ再選択入力してください(なければそのまま）。");
    c.text(font2, 300, 20, "設計条件入力 - 3");
    if (designN)
        c.text(font2, 100, 50, r.N1 == 0 ? "◎ 杭先端設計Ｎ値" : "杭先端設計Ｎ値");
    else
        c.text(font2, 100, 50, r.N1 == 0 ? "◎ 杭先端Ｎ値" : "杭先端Ｎ値");
    if (IsSteelPipePile(r)) c.text(font2, 100, 250, r.t5 == 0 ? "◎ 鋼管の厚さ(mm)" : "鋼管の厚さ(mm)");
    if (designN) c.text(font2, 350, 50, r.H3 == 0 ? "◎ 杭先端の支持層への換算根入れ長(m)" : "杭先端の支持層への換算根入れ長(m)");
    if (r.Z6 == 1) {
        c.text(font2, 90, 480, r.E0 == 0 ? "◎ 変 形 係 数　Eo" : "  変 形 係 数　Eo");
        c.text(font2, 280, 480, r.alpha == 0 ? "◎　α　 の　値 " : "　　α　 の　値 ");
        c.text(font2, 80, 395, "Eo：変形係数の計算において「2800N」を使用しない場合は下記の方法で測定又は推定した\n　 変形係数及び α の数値を選択してください。");
        c.text(font2, 80, 435, "1.平板載苛試験の繰返し曲線から求めた変形係数の1/2(KN/㎡): α ＝ 1(常時)");
        c.text(font2, 80, 455, "2.ボーリング孔内で測定した変形係数,または一軸/三軸圧縮試験で求めた変形係数(KN/㎡): α＝ 4（常時）");
    }
}

PILESTAB_REGISTER_WINDOW(VrinForm5)

}  // namespace pilestab
