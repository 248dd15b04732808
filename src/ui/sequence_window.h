// What both kinds of window of the sequence share: they are modal, Escape
// does not close them (one key press would skip a window), a change is
// confirmed with a message box before it is stored, and their lists are
// built one way.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "core/design_record.h"
#include "core/list_positions.h"
#include "ui/services.h"

class QComboBox;

namespace pilestab {

class SequenceWindow : public QDialog {
public:
    // While one lives, windows are built for a run that shows none of them
    // (the sheet): their lists skip the look (arrow and width fitted to the
    // items), which is most of the cost of building a window of many lists,
    // and report windows skip the frame around their page (scroll area,
    // layout and window size).
    struct UnseenLists {
        UnseenLists() { ++unseen; }
        ~UnseenLists() { --unseen; }
        UnseenLists(const UnseenLists&) = delete;
        UnseenLists& operator=(const UnseenLists&) = delete;
    };

protected:
    SequenceWindow(DesignRecord& r, Services& services);
    static bool Unseen() { return unseen > 0; }

    // A read-only list on `parent` at (x, y) of the given size with `initial`
    // selected; Combo_SelChanged is connected only after the initial
    // selection, so building a window never shows a message or stores a value.
    // The list is wide enough for its longest item, closed and opened (a
    // slimmer arrow first, then more width to the right), and the mouse wheel
    // turns it only when it has the focus, so scrolling over a window never
    // changes a stored value. After each change `parent` is painted again:
    // its labels and required marks follow the value just stored. Stepping
    // through the closed list with the keyboard changes nothing until the
    // pick is made (Enter, the list opened and closed, the focus leaving it,
    // the window closing): then the value is confirmed and stored once.
    QComboBox* AddList(QWidget* parent, const char* name, int width, int height, int x, int y,
                       const std::vector<std::string>& items, int initial);
    virtual void Combo_SelChanged(QComboBox* sender);

    // Modal confirmation, no title, one OK.
    void Confirm(const std::string& text);

    void keyPressEvent(QKeyEvent* event) override;
    // Shown, a window also draws itself at once into an image of one pixel,
    // while the window manager frames it (see the .cpp).
    void setVisible(bool visible) override;
    // Closing counts the values of the lists first (see AddList).
    void done(int result) override;

    DesignRecord& r;
    Services& services;

private:
    static inline int unseen = 0;
    std::vector<QComboBox*> lists_;
};

}  // namespace pilestab
