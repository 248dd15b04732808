// VrinForm11: the number of pile columns, beside a reference drawing of a
// footing with 6 x 4 piles that explains how columns are numbered and how
// their X coordinates are measured. The drawing prints like a report page.
#pragma once

#include "ui/report/report_window.h"

class QComboBox;

namespace pilestab {

class VrinForm11 : public ReportWindow {
public:
    VrinForm11(DesignRecord& r, Services& services);
    void Sakuzu(Canvas& c) override;
    void PrintAPage(Canvas& c) override;

private:
    void Setup_Combo();
    void Combo_SelChanged(QComboBox* sender) override;
    void Draw(Canvas& c, Medium medium);
    void DrawPile(Canvas& c, int cx, int cy);

    QComboBox* combo2 = nullptr;
};

}  // namespace pilestab
