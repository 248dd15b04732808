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
    // The name of the file the next print request offers, where the user
    // prints to a file.
    virtual void suggestFileName(const std::string& fileName) { (void)fileName; }
};

// The real one: QPrintDialog; anything but OK shows the cancel message. It
// offers the suggested file name in the folder the user printed to last,
// at first the design's own folder or, without a design file, the home
// folder.
class QtPrintService : public PrintService {
public:
    explicit QtPrintService(Messages& messages);
    void print(QWidget* parent, const PageRoutine& page) override;
    void suggestFileName(const std::string& fileName) override { fileName_ = fileName; }

    // The path the next dialog offers, and the folder it then remembers.
    std::string offeredPath() const;
    void rememberFolderOf(const std::string& printedPath);
    void startIn(const std::string& folder) { folder_ = folder; }

    // After the dialog's OK: prints the page on the printer as the dialog
    // left it and says where the sheet went (the file, or the printer).
    void printAndReport(QPrinter& printer, const PageRoutine& page);

private:
    Messages& messages_;
    std::string folder_;
    std::string fileName_ = "計算書.pdf";
};

// One A4 sheet without margins on a printer the caller has set up: the
// origin is then the top-left corner of the printable area. False when the
// printer or the file cannot be opened.
bool PrintOnePage(QPrinter& printer, const PageRoutine& page);

// The same sheet written to a PDF file, without a dialog.
void PrintToPdf(const std::string& path, const PageRoutine& page);

inline constexpr const char* kPrintCancelledText = "印刷が取り消されました。";
inline constexpr const char* kPrintCancelledCaption = "情報";
// Where a printed sheet went: the file's path or the printer's name follows.
inline constexpr const char* kPrintedToFileText = "次のファイルに出力しました。\n";
inline constexpr const char* kPrintedToPrinterText = "次のプリンターに送りました。\n";
inline constexpr const char* kPrintFailedText = "次のファイルに出力できませんでした。\n";
inline constexpr const char* kPrinterFailedText = "次のプリンターで印刷できませんでした。\n";
inline constexpr const char* kPrintedCaption = "情報";

}  // namespace pilestab
