// VrinForm20: the last window of a cycle. Its answer is left in Mo:
// 0 runs the input windows again with the current values, 1 finishes.
#pragma once

#include <functional>
#include <string>

#include "core/design_file.h"
#include "ui/input/input_window.h"

class QPushButton;

namespace pilestab {

class VrinForm20 : public InputWindow {
public:
    VrinForm20(DesignRecord& r, Services& services);
    void Form_Paint(Canvas& c) override;

    // Beside the two answers: keep the design in a file, or write the whole
    // sheet of this design to one PDF.
    void SaveDesign();
    void WriteWholeSheet();
    // The design of this cycle in the editor of one window, modally.
    void EditDesign();

    // The standard save dialog, offered `suggested` (a name, or a path in
    // the opened design's folder): the chosen path, empty when cancelled.
    // Automation puts its own answer here.
    std::function<std::string(const std::string& caption, const std::string& suggested,
                              const std::string& filter, const std::string& suffix)>
        askFileName;
    // Opens the editor on a design and returns when it is closed.
    std::function<void(const Design&)> openEditor;

private:
    // The design of this cycle, with what the opened file holds beside it.
    Design DesignOfTheCycle() const;
    // Beside the opened design and named after it, or `otherwise`.
    std::string Offered(const char* ending, const char* otherwise) const;
    void Setup_Combo();
    void Combo_SelChanged(QComboBox* sender) override;

    QComboBox* combo1 = nullptr;
    QPushButton* saveDesign = nullptr;
    QPushButton* writeSheet = nullptr;
    QPushButton* editDesign = nullptr;
    FontSpec font1, font2;
};

}  // namespace pilestab
