// What every input window shares: read-only lists that confirm each change
// with a message box and then store it, a radio-button group whose stored
// value counts only when clicked in this showing, a confirmation text box,
// and painted labels. Values are stored the moment they are picked, so
// closing the window loses nothing.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "core/design_record.h"
#include "ui/canvas.h"
#include "ui/services.h"

class QComboBox;
class QGroupBox;
class QRadioButton;
class QTextEdit;

namespace pilestab {

class InputWindow : public QDialog {
public:
    // Draws the window's fixed texts; public so tests can paint into a RecordingCanvas.
    virtual void Form_Paint(Canvas& c) = 0;

protected:
    InputWindow(DesignRecord& r, Services& services);

    // Title and fixed three-dimensional border of the given outer size.
    void SetTitle(const std::string& title);
    void SetFixedOuterSize(int width, int height);

    // A read-only list at (x, y) of the given size with `initial` selected;
    // Combo_SelChanged is connected only after the initial selection, so
    // building a window never shows a message or stores a value.
    QComboBox* AddCombo(const char* name, int width, int height, int x, int y,
                        const std::vector<std::string>& items, int initial);
    virtual void Combo_SelChanged(QComboBox* sender);

    struct RadioButton {
        const char* name;
        std::string text;
    };
    // Buttons one below the other, 25 apart, from (10, 15) inside the box;
    // `checked` is the 1-based number of the button shown checked (0: none).
    QGroupBox* AddRadioGroup(const char* name, int width, int height, int x, int y,
                             const std::string& title, const std::vector<RadioButton>& buttons,
                             int checked);
    virtual void Radio_Clicked(int number);

    QTextEdit* AddTextBox(const char* name, int width, int height, int x, int y);

    // Modal confirmation, no title, one OK.
    void Confirm(const std::string& text);

    void paintEvent(QPaintEvent* event) override;
    // Windows close only by their close box: Escape must not skip a window.
    void keyPressEvent(QKeyEvent* event) override;

    DesignRecord& r;
    Services& services;
};

// The items of a digit list: "0" to "9", position = digit.
std::vector<std::string> DigitItems();

// Position of a list as an int, with an out-of-range stored value falling back to the prompt item.
int ListPosition(double value, int itemCount);

}  // namespace pilestab
