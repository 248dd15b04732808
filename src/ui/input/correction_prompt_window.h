// VrinForm20: the last window of a cycle. Its answer is left in Mo:
// 0 runs the input windows again with the current values, 1 finishes.
#pragma once

#include "ui/input/input_window.h"

namespace pilestab {

class VrinForm20 : public InputWindow {
public:
    VrinForm20(DesignRecord& r, Services& services);
    void Form_Paint(Canvas& c) override;

private:
    void Setup_Combo();
    void Combo_SelChanged(QComboBox* sender) override;

    QComboBox* combo1 = nullptr;
    FontSpec font1, font2;
};

}  // namespace pilestab
