// What every input window shares besides the sequence window: a radio-button group whose stored
// value counts only when clicked in this showing, a confirmation text box,
// and painted labels. Values are stored the moment they are picked, so
// closing the window loses nothing.
#pragma once

#include <string>
#include <vector>

#include "core/design_record.h"
#include "ui/canvas.h"
#include "ui/sequence_window.h"

class QComboBox;
class QGroupBox;
class QRadioButton;
class QTextEdit;

namespace pilestab {

class InputWindow : public SequenceWindow {
public:
    // Draws the window's fixed texts; public so tests can paint into a RecordingCanvas.
    virtual void Form_Paint(Canvas& c) = 0;

protected:
    InputWindow(DesignRecord& r, Services& services);

    // Title and fixed three-dimensional border of the given outer size.
    void SetTitle(const std::string& title);
    void SetFixedOuterSize(int width, int height);

    // A list of the window, as AddList builds it.
    QComboBox* AddCombo(const char* name, int width, int height, int x, int y,
                        const std::vector<std::string>& items, int initial) {
        return AddList(this, name, width, height, x, y, items, initial);
    }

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

    void paintEvent(QPaintEvent* event) override;
};

// The items of a digit list: "0" to "9", position = digit.
std::vector<std::string> DigitItems();

}  // namespace pilestab
