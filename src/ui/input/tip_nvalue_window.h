// VrinForm5: tip N-value N1, converted embedment length H3, wall thickness
// t5 of steel pipes, and Eo with its factor alpha when they are entered.
#pragma once

#include <vector>

#include "ui/input/input_window.h"

namespace pilestab {

// Wall thicknesses (mm) offered for a steel pipe diameter position 1..30.
const std::vector<double>& SteelPipeThicknesses(int diameterPosition);

class VrinForm5 : public InputWindow {
public:
    VrinForm5(DesignRecord& r, Services& services);
    void Form_Paint(Canvas& c) override;

private:
    void Setup_Combo();
    void Combo_SelChanged(QComboBox* sender) override;

    bool steel() const { return r.KUI == 1 || r.KUI == 4; }

    QComboBox* combo1 = nullptr;
    QComboBox* combo2 = nullptr;
    QComboBox* combo4 = nullptr;
    QComboBox* combo5 = nullptr;
    QComboBox* combo6 = nullptr;
    std::vector<double> thicknesses;  // the row offered by combo6, positions 1..
    FontSpec font1, font2;
};

}  // namespace pilestab
