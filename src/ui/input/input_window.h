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
class QScrollArea;
class QTextEdit;

namespace pilestab {

class InputWindow : public SequenceWindow {
public:
    // Draws the window's fixed texts; public so tests can paint into a RecordingCanvas.
    virtual void Form_Paint(Canvas& c) = 0;

    // The drawing area of the window's size: its texts are painted there and
    // its controls stand there. A window bigger than the screen shows it
    // through scroll bars instead of losing its lower part.
    QWidget* clientArea() const { return client_; }

protected:
    InputWindow(DesignRecord& r, Services& services);

    // Title and fixed three-dimensional border of the given outer size; on a
    // smaller screen the window is as big as the screen allows.
    void SetTitle(const std::string& title);
    void SetFixedOuterSize(int width, int height);

    // A list of the window, as AddList builds it.
    QComboBox* AddCombo(const char* name, int width, int height, int x, int y,
                        const std::vector<std::string>& items, int initial) {
        return AddList(client_, name, width, height, x, y, items, initial);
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

    // Where a mark between two lists (a decimal point, a thousands comma)
    // starts, so that neither list covers it: a mark narrower than the gap
    // between them stands in its middle; a wider one, a full-width comma
    // whose ink lies at the left of its box, starts where the gap starts.
    static double BetweenLists(const Canvas& c, const FontSpec& font, const std::string& mark,
                               const QComboBox* before, const QComboBox* after);

private:
    QWidget* client_ = nullptr;
    QScrollArea* scroll_ = nullptr;
};

// The items of a digit list: "0" to "9", position = digit.
std::vector<std::string> DigitItems();

}  // namespace pilestab
