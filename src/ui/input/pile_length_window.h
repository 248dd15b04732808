// VrinForm: pile length H1, projecting length H2 and construction method KUI.
#pragma once

#include "ui/input/input_window.h"

class QTextEdit;

namespace pilestab {

class VrinForm : public InputWindow {
public:
    VrinForm(DesignRecord& r, Services& services);
    void Form_Paint(Canvas& c) override;

private:
    void Setup_Group1();
    void Setup_Combo();
    void Setup_TextBox();
    void Combo_SelChanged(QComboBox* sender) override;
    void Radio_Clicked(int number) override;

    QGroupBox* gbox1 = nullptr;
    QComboBox* combo2 = nullptr;
    QComboBox* combo3 = nullptr;
    QTextEdit* text1 = nullptr;
    FontSpec font1, font2;
};

}  // namespace pilestab
