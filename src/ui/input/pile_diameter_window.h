// VrinForm3: pile diameter, steel grade, PHC type, self weight, the Eo
// option and the tip treatment of mid-bore piles.
#pragma once

#include "ui/input/input_window.h"

class QTextEdit;

namespace pilestab {

// The steel pipe diameter list holds positions 1..30; the wall thicknesses
// of the next window are offered by this position.
inline constexpr int kSteelPipeDiameterCount = 30;
// Position of the first steel pipe diameter not below `diameter` (the last
// one for larger values): the pipe's own position for a listed diameter.
int SteelPipePositionFor(double diameter);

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

    bool steel() const { return r.KUI == 1 || r.KUI == 4; }
    bool phc() const { return r.KUI == 2 || r.KUI == 5; }
    bool midBore() const { return r.KUI == 4 || r.KUI == 5; }
    double diameterAt(int position) const;

    QComboBox* combo1 = nullptr;
    QComboBox* combo3 = nullptr;
    QComboBox* combo4 = nullptr;
    QComboBox* combo5 = nullptr;
    QComboBox* combo6 = nullptr;
    QTextEdit* text2 = nullptr;
    FontSpec font1, font2;
};

}  // namespace pilestab
