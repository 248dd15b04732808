// VrinForm4: the design loads on the footing, digit by digit, for the load
// case of HAN1 (0 normal, 1 seismic).
#pragma once

#include <array>

#include "ui/input/input_window.h"

namespace pilestab {

class VrinForm4 : public InputWindow {
public:
    VrinForm4(DesignRecord& r, Services& services);
    void Form_Paint(Canvas& c) override;

private:
    void Setup_Combo();
    void Combo_SelChanged(QComboBox* sender) override;

    std::array<QComboBox*, 24> combo{};  // combo[1] .. combo[23]
    FontSpec font1, font2;
};

}  // namespace pilestab
