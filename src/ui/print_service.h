// "Print this page routine once": every request gets a fresh printer and
// print dialog; the page routine is called once with the printer's surface.
#pragma once

#include <functional>
#include <string>

#include "ui/canvas.h"

class QPrinter;
class QWidget;

namespace pilestab {

class Messages;

using PageRoutine = std::function<void(Canvas&)>;

class PrintService {
public:
    virtual ~PrintService() = default;
    virtual void print(QWidget* parent, const PageRoutine& page) = 0;
};

// The real one: QPrintDialog; anything but OK shows the cancel message.
class QtPrintService : public PrintService {
public:
    explicit QtPrintService(Messages& messages) : messages_(messages) {}
    void print(QWidget* parent, const PageRoutine& page) override;

private:
    Messages& messages_;
};

// One A4 sheet without margins on a printer the caller has set up: the
// origin is then the top-left corner of the printable area.
void PrintOnePage(QPrinter& printer, const PageRoutine& page);

// The same sheet written to a PDF file, without a dialog.
void PrintToPdf(const std::string& path, const PageRoutine& page);

inline constexpr const char* kPrintCancelledText = "印刷が取り消されました。";
inline constexpr const char* kPrintCancelledCaption = "情報";

}  // namespace pilestab
