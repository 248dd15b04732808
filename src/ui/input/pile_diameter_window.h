// VrinForm3: pile diameter, steel grade, PHC type, self weight, the Eo
// option and the tip treatment of mid-bore piles.
#pragma once

#include "ui/input/input_window.h"

class QTextEdit;

namespace pilestab {

class VrinForm3 : public InputWindow {
public:
    VrinForm3(DesignRecord& r, Services& services);
    void Form_Paint(Canvas& c) override;

private:
    void Setup_Group2();
    void Setup_Combo();
    void Setup_TextBox();
    void Combo_SelChanged(QComboBox* sender) override;
    void Radio_Clicked(int number) override;

    double diameterAt(int position) const;

    QGroupBox* gbox2 = nullptr;
    QComboBox* combo1 = nullptr;
    QComboBox* combo3 = nullptr;
    QComboBox* combo4 = nullptr;
    QComboBox* combo5 = nullptr;
    QComboBox* combo6 = nullptr;
    QTextEdit* text2 = nullptr;
    FontSpec font1, font2;
};

}  // namespace pilestab
