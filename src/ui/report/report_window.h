// What every report page shares: the File menu with print (and exit), the
// paint event that draws the whole page, the one-sheet print request, the
// page-number header and the on-screen instruction lines. Each page only
// adds its drawing; its title, size, border and fonts are data in
// report_window_looks.cpp.
#pragma once

#include <memory>
#include <string>

#include "calc/page_steps.h"
#include "core/design_record.h"
#include "core/window_id.h"
#include "ui/canvas.h"
#include "ui/sequence_window.h"

class QAction;
class QMenu;
class QMenuBar;
class QScrollArea;

namespace pilestab {

struct SheetFooter;

struct ReportLook {
    WindowId id;
    const char* title;
    int width, height;
    bool clientSize;   // the size is that of the drawing area, not of the window
    bool fixedBorder;  // fixed three-dimensional border instead of a resizable one
    FontSpec font1, font2, font3;
    bool exitItem;     // "終了(&X)" after the separator
};

const ReportLook& ReportLookOf(WindowId id);
// nullptr for a window that is no report window.
const ReportLook* FindReportLook(WindowId id);

// The file name the print dialog offers for a page: "計算書-p02.pdf" for
// page (2), the window title for a page without a number. Pages printed one
// after the other to files then never overwrite each other. A design opened
// from a file gives its name in place of "計算書" ("pier-p02.pdf").
std::string PrintFileName(const ReportLook& look, const DesignRecord& r, const std::string& stem = "計算書");

class ReportWindow : public SequenceWindow {
public:
    // The screen drawing (with the page's calculations) and the printed sheet.
    virtual void Sakuzu(Canvas& c) = 0;
    virtual void PrintAPage(Canvas& c) = 0;
    // The paint handler: the whole page, every time.
    virtual void Form_Paint(Canvas& c) { Sakuzu(c); }

    // The page as the window shows it and as it prints, each through the
    // layer that keeps texts apart (NoOverlapCanvas). Everything that draws
    // a page goes through these: the paint event, the print request, a
    // printer of whole sheets. The screen keeps what the layer made of the
    // page and draws that again, until the record, the results, the fonts
    // or the canvas differ from those it was laid out from.
    void PaintPage(Canvas& c);
    // On a sheet handed in, the footer goes through the same layer as the
    // page's texts.
    void PrintPage(Canvas& c, const SheetFooter* footer = nullptr);

    void MenuItem_Click(QAction* sender);
    // The print request of "印刷(&P)...".
    void Print();

    // The drawing area, parent of any controls a page places on it.
    QWidget* clientArea() const { return client_; }

    // The page's calculation step, run once: when the window is shown, or
    // before whatever draws it first. It stores what the page stores; every
    // drawing after it reads the record and the results and stores nothing.
    void Calculate();
    // The results a calculation of the cycle already made for this page at
    // this point of the cycle (the sheet): the page then only draws.
    void UseResults(const PageResults& results);
    // The step within a cycle: `cycle` holds the results of the pages shown
    // before this one and takes this page's own.
    void CalculateWithin(PageResults& cycle);
    // The results of the page's step, which runs first if it has not.
    const PageResults& results();

protected:
    ReportWindow(DesignRecord& r, Services& services, WindowId id);

    // "(     )" at x 700 with the page counter over the blanks at `counterX`.
    void DrawPageCounter(Canvas& c, const FontSpec& font, double y, const std::string& brackets,
                         double counterX);
    // The two instruction lines, 20 apart, screen only.
    static void DrawInstructions(Canvas& c, const FontSpec& font, double x, double y);

    FontSpec font1, font2, font3;

    QMenuBar* menuBar = nullptr;
    QMenu* fileMenu = nullptr;
    QAction* printItem = nullptr;
    QAction* exitItem = nullptr;

private:
    void Setup_Menu(bool withExit);

    struct LaidOutPage;
    bool laidOutFor(const Canvas& c, double probe) const;

    QWidget* client_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    const ReportLook* look_ = nullptr;
    bool calculated_ = false;
    PageResults results_;
    unsigned resultsVersion_ = 0;  // counts every change of results_
    std::shared_ptr<const LaidOutPage> laidOut_;
};

inline constexpr const char* kPrintInstruction =
    "❋印刷する場合は左上のファイル(F)・印刷(P)を順にクリックして下さい";
inline constexpr const char* kNextInstruction = "❋右上の☒をクッリクして次に進んで下さい";

}  // namespace pilestab
