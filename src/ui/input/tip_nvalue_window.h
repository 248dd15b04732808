// VrinForm5: tip N-value N1, converted embedment length H3, wall thickness
// t5 of steel pipes, and Eo with its factor alpha when they are entered.
#pragma once

#include <vector>

#include "ui/input/input_window.h"

namespace pilestab {

class VrinForm5 : public InputWindow {
public:
    VrinForm5(DesignRecord& r, Services& services);
    void Form_Paint(Canvas& c) override;

private:
    void Setup_Combo();
    void Combo_SelChanged(QComboBox* sender) override;

    QComboBox* combo1 = nullptr;
    QComboBox* combo2 = nullptr;
    QComboBox* combo4 = nullptr;
    QComboBox* combo5 = nullptr;
    QComboBox* combo6 = nullptr;
    std::vector<double> thicknesses;  // the row offered by combo6, positions 1..
    FontSpec font1, font2;
};

}  // namespace pilestab
