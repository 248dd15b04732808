// VrinForm6: one soil layer per showing. Layer 1 also gives the number of
// layers and its upper depth; every later layer starts where the one above
// ends.
#pragma once

#include "ui/input/input_window.h"

namespace pilestab {

class VrinForm6 : public InputWindow {
public:
    VrinForm6(DesignRecord& r, Services& services);
    void Form_Paint(Canvas& c) override;

private:
    // The layer's lower depth lies above its upper depth, and says so.
    bool WarnInverted() const;
    void Setup_Combo();
    void Combo_SelChanged(QComboBox* sender) override;

    QComboBox* combo1 = nullptr;
    QComboBox* combo2 = nullptr;
    QComboBox* combo3 = nullptr;
    QComboBox* combo4 = nullptr;
    QComboBox* combo5 = nullptr;
    QComboBox* combo6 = nullptr;
    QComboBox* combo7 = nullptr;
    FontSpec font1, font2, font3;
};

}  // namespace pilestab
