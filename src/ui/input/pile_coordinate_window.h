// VrinForm12: one pile column per showing: its X coordinate digit by digit
// with a sign, its number of piles and the inclination of its piles.
#pragma once

#include "ui/input/input_window.h"

namespace pilestab {

class VrinForm12 : public InputWindow {
public:
    VrinForm12(DesignRecord& r, Services& services);
    void Form_Paint(Canvas& c) override;

private:
    void ShowCoordinate();
    void Setup_Combo();
    void Combo_SelChanged(QComboBox* sender) override;

    QComboBox* combo1 = nullptr;
    QComboBox* combo2 = nullptr;
    QComboBox* combo3 = nullptr;
    QComboBox* combo4 = nullptr;
    QComboBox* combo5 = nullptr;
    QComboBox* combo6 = nullptr;
    QComboBox* combo7 = nullptr;
    QComboBox* combo8 = nullptr;
    FontSpec font1, font2;
};

}  // namespace pilestab
