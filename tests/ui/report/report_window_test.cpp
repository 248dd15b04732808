/*
 * Checks what a report page does around its drawing: menu, closing, printing, cancelling, and the
 * name and folder offered for the printed file. Most tests drive a VrinForm8 page through the
 * fixture's fake printer and message recorder, so no dialog opens. The font and margin tests write
 * a real PDF with PrintToPdf and read it back with the poppler tools, and are skipped where those
 * are not installed. The last two work on QtPrintService directly, without a page.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include "fakes.h"
#include "ui/print_service.h"
#include "ui/report/design_conditions_page.h"

namespace pilestab {
namespace {

using testing::WindowFixture;

// A few design values are enough for VrinForm8 to have something to draw. They are set before the
// page is built from the record.
struct PrintablePage : WindowFixture {
    PrintablePage() {
        record.KUI = 1;
        record.Kei = 600;
        record.H1 = 12;
        record.V1 = 1234;
    }
};

// Keeps the menu's order and writes a separator as "-", so one comparison covers the texts, the
// order and the dividing line.
std::vector<std::string> MenuTexts(QMenu* menu) {
    std::vector<std::string> out;
    for (QAction* a : menu->actions()) out.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    return out;
}

TEST(ReportWindowTest, FileMenuHoldsPrintSeparatorAndExit) {
    PrintablePage f;
    VrinForm8 page(f.record, f.services);
    auto* bar = page.findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 1);
    EXPECT_EQ(bar->actions()[0]->text().toStdString(), "ファイル(&F)");
    EXPECT_EQ(MenuTexts(bar->actions()[0]->menu()),
              (std::vector<std::string>{"印刷(&P)...", "-", "終了(&X)"}));
    EXPECT_EQ(page.windowTitle().toStdString(), "構造計算　－8");
    EXPECT_EQ(page.clientArea()->size(), QSize(800, 1000));
    EXPECT_EQ(page.minimumSize(), page.maximumSize());  // fixed border
}

TEST(ReportWindowTest, CancellingPrintShowsTheMessageEveryTimeAndKeepsTheWindow) {
    PrintablePage f;
    f.printer.accept = false;
    VrinForm8 page(f.record, f.services);
    page.show();
    page.Print();
    // The second request shows that the message is not held back after it has appeared once.
    page.Print();
    ASSERT_EQ(f.messages.shown.size(), 2u);
    for (const auto& m : f.messages.shown) {
        EXPECT_EQ(m.text, "印刷が取り消されました。");
        EXPECT_EQ(m.caption, "情報");
    }
    EXPECT_TRUE(f.printer.sheets.empty());
    EXPECT_TRUE(page.isVisible());
}

TEST(ReportWindowTest, PrintingTwiceGivesTwoIdenticalSheets) {
    PrintablePage f;
    VrinForm8 page(f.record, f.services);
    page.Print();
    page.Print();
    ASSERT_EQ(f.printer.sheets.size(), 2u);
    const auto& a = f.printer.sheets[0].ops();
    const auto& b = f.printer.sheets[1].ops();
    // Equal lengths are required before the loop, which uses one index for both lists.
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].text, b[i].text);
        EXPECT_EQ(a[i].x, b[i].x);
        EXPECT_EQ(a[i].y, b[i].y);
    }
    EXPECT_TRUE(f.messages.shown.empty());
}

TEST(ReportWindowTest, ExitClosesTheWindowLikeTheCloseBox) {
    PrintablePage f;
    VrinForm8 page(f.record, f.services);
    page.show();
    // Being visible first is what makes the later check meaningful: a window never shown would
    // pass it as well.
    ASSERT_TRUE(page.isVisible());
    QAction* exitItem = nullptr;
    for (QAction* a : page.findChild<QMenuBar*>()->actions()[0]->menu()->actions())
        if (a->text() == QStringLiteral("終了(&X)")) exitItem = a;
    ASSERT_NE(exitItem, nullptr);
    exitItem->trigger();
    EXPECT_FALSE(page.isVisible());
}

bool PopplerInstalled() {
    // The shell's && makes the result 0 only when both tools are found. If the shell itself cannot
    // be started, execute returns a negative number, which also counts as not installed.
    return QProcess::execute("sh", {"-c", "command -v pdftotext >/dev/null && command -v pdfinfo >/dev/null"}) == 0;
}

std::string Output(const char* program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    // Waits at most 10 seconds. A program that fails to start or to finish is reported here, but
    // the function still returns whatever was read, possibly nothing.
    EXPECT_TRUE(p.waitForFinished(10000)) << program;
    return p.readAllStandardOutput().toStdString();
}

struct WordBox {
    // The -1 values stand for a word that was not found. Such a box has width 0 and a corner at
    // -1, outside the tolerances of the tests that use it.
    double xMin = -1, yMin = -1, xMax = -1, yMax = -1;  // points from the top-left of the sheet
};

// The box pdftotext gives the word in the PDF.
WordBox BoxOf(const std::string& pdf, const QString& word) {
    const QString html = QString::fromStdString(Output("pdftotext", {"-bbox", QString::fromStdString(pdf), "-"}));
    const int i = html.indexOf(word);
    if (i < 0) return {};
    // With -bbox, pdftotext writes a word as <word xMin="..." ...>text</word>. Searching backwards
    // from the text finds its own opening tag, and the piece cut out ends just before the text.
    const int start = html.lastIndexOf("<word", i);
    const QString tag = html.mid(start, i - start);
    auto attr = [&](const char* name) {
        // The value begins after the name and the two characters =", so for xMin it lies 4 + 2 = 6
        // past the name's start, and it runs to the next quote.
        const int k = tag.indexOf(QString(name) + "=\"") + int(strlen(name)) + 2;
        return tag.mid(k, tag.indexOf('"', k) - k).toDouble();
    };
    return {attr("xMin"), attr("yMin"), attr("xMax"), attr("yMax")};
}

// The printed sheet: fonts come out at their physical size on paper.
TEST(ReportWindowTest, PrintedFontsHaveTheirPhysicalSize) {
    if (!PopplerInstalled()) GTEST_SKIP() << "poppler-utils not installed";
    QTemporaryDir dir;
    const std::string pdf = (dir.path() + "/sizes.pdf").toStdString();
    PrintToPdf(pdf, [](Canvas& c) {
        c.text(Mm("MS 明朝", 4), 100, 100, "ああああ");
        c.text(Pt("MS 明朝", 10), 100, 300, "いいいい");
    });
    // Four full-width glyphs span four ems: 16 mm and 40 pt.
    const WordBox mm = BoxOf(pdf, "ああああ"), pt = BoxOf(pdf, "いいいい");
    // Boxes are in points, 72 to the inch, so a width of 45.35 pt is 45.35 * 25.4 / 72 = 16 mm.
    // The second font is given in points and needs no conversion.
    EXPECT_NEAR((mm.xMax - mm.xMin) * 25.4 / 72.0, 16.0, 0.1);
    EXPECT_NEAR(pt.xMax - pt.xMin, 40.0, 0.3);
}

// Paper coordinates start at the sheet's corner: the toolkit's default
// margins would move every page 10 pt right and down.
TEST(ReportWindowTest, PrintedSheetIsA4WithoutMargins) {
    if (!PopplerInstalled()) GTEST_SKIP() << "poppler-utils not installed";
    QTemporaryDir dir;
    const std::string pdf = (dir.path() + "/corner.pdf").toStdString();
    PrintToPdf(pdf, [](Canvas& c) {
        c.text(Mm("MS 明朝", 4), 0, 0, "角");
        c.text(Mm("MS 明朝", 4), 100, 200, "点");
    });
    EXPECT_NE(Output("pdfinfo", {QString::fromStdString(pdf)}).find("(A4)"), std::string::npos);
    const WordBox corner = BoxOf(pdf, "角"), point = BoxOf(pdf, "点");
    // The corner shows any offset of the whole sheet, while the second word shows the scale; its
    // unequal x and y would also reveal swapped axes.
    EXPECT_NEAR(corner.xMin, 0, 0.5);
    EXPECT_NEAR(corner.yMin, 0, 0.5);
    // 1/100 inch is 0.72 pt.
    EXPECT_NEAR(point.xMin, 72, 0.5);
    EXPECT_NEAR(point.yMin, 144, 0.5);
}

TEST(ReportWindowTest, PrintFileNamesNameThePage) {
    struct Case {
        WindowId id;
        int pag;
        const char* name;
    };
    // The first three pages expect their own number although the record says 9. The next two
    // expect the number in the record, padded to two digits. VrinForm2 is named after its title
    // instead of a number.
    for (const Case& k : {Case{WindowId::VrinForm8, 9, "計算書-p01.pdf"}, Case{WindowId::VrinForm9, 9, "計算書-p02.pdf"},
                          Case{WindowId::VrinForm14, 9, "計算書-p04.pdf"}, Case{WindowId::VrinForm15, 5, "計算書-p05.pdf"},
                          Case{WindowId::VrinForm21, 12, "計算書-p12.pdf"},
                          Case{WindowId::VrinForm2, 4, "計算書-構造計算－1.pdf"}}) {
        DesignRecord r;
        r.pag = k.pag;
        EXPECT_EQ(PrintFileName(ReportLookOf(k.id), r), k.name) << WindowName(k.id);
    }
    // A design opened from a file names its pages after the file.
    DesignRecord r;
    // The third argument takes the place of the leading 計算書; the rest of the name stays the same.
    r.pag = 9;
    EXPECT_EQ(PrintFileName(ReportLookOf(WindowId::VrinForm9), r, "P3橋脚"), "P3橋脚-p02.pdf");
    EXPECT_EQ(PrintFileName(ReportLookOf(WindowId::VrinForm2), r, "P3橋脚"), "P3橋脚-構造計算－1.pdf");
}

TEST(ReportWindowTest, EachPrintRequestOffersThePagesFileName) {
    PrintablePage f;
    VrinForm8 page(f.record, f.services);
    page.Print();
    EXPECT_EQ(f.printer.fileNames, std::vector<std::string>{"計算書-p01.pdf"});
    const OpenedDesign opened{"/home/user/bridges/P3 pier.json", std::nullopt};
    // Set after the page was built, so the name has to be worked out at each Print. The services
    // hold only a pointer, and the opened design must live through that call.
    f.services.opened = &opened;
    page.Print();
    EXPECT_EQ(f.printer.fileNames, (std::vector<std::string>{"計算書-p01.pdf", "P3 pier-p01.pdf"}));
}

// The dialog offers the page's name in the folder printed to last, so that
// the pages of a sheet land side by side without replacing each other.
TEST(ReportWindowTest, PrintDialogOffersTheNameInTheFolderUsedLast) {
    testing::RecordingMessages messages;
    QtPrintService service(messages);
    service.suggestFileName("計算書-p02.pdf");
    EXPECT_EQ(service.offeredPath(), (QDir::homePath() + "/計算書-p02.pdf").toStdString());
    // Takes the path of a file and keeps its folder; the next suggestion then replaces only the
    // name. Before that, the home folder is offered.
    service.rememberFolderOf("/tmp/sheets/計算書-p02.pdf");
    service.suggestFileName("計算書-p03.pdf");
    EXPECT_EQ(service.offeredPath(), "/tmp/sheets/計算書-p03.pdf");

    // Started with a design file, the first dialog opens in the design's folder.
    QtPrintService opened(messages);
    // Unlike rememberFolderOf, this is handed a folder, which the opened design derives from its
    // file's path.
    opened.startIn(OpenedDesign{"/home/user/bridges/pier.json", std::nullopt}.folder());
    opened.suggestFileName("pier-p02.pdf");
    EXPECT_EQ(opened.offeredPath(), "/home/user/bridges/pier-p02.pdf");
}

// After the dialog's OK the user is told where the sheet went: the file
// written, or the file that could not be.
TEST(ReportWindowTest, PrintingSaysWhereTheSheetWent) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder. Anything left there under the same id is removed first, so that an old file cannot
    // pass for a new one.
    const QString folder = QDir::temp().filePath(QStringLiteral("pilestab-printed-%1").arg(QCoreApplication::applicationPid()));
    QDir(folder).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(folder));
    struct Case {
        QString path;
        std::string text;
        bool written;
    };
    const QString written = folder + "/計算書-p04.pdf";
    // The folder in between is never created, so the file cannot be opened for writing.
    const QString unwritable = folder + "/no such folder/計算書-p04.pdf";
    for (const Case& c : {Case{written, kPrintedToFileText + written.toStdString(), true},
                          Case{unwritable, kPrintFailedText + unwritable.toStdString(), false}}) {
        testing::RecordingMessages messages;
        QtPrintService service(messages);
        // Setting the format and file name on the printer stands in for what the user would choose
        // in the dialog.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(c.path);
        service.printAndReport(printer, [](Canvas& canvas) { canvas.text(Mm("MS 明朝", 4), 100, 100, "許容値との照査"); });
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, c.text);
        EXPECT_EQ(messages.shown[0].caption, "情報");
        // A file that does not exist has size 0, so one comparison serves both cases.
        EXPECT_EQ(QFileInfo(c.path).size() > 0, c.written);
    }
    QDir(folder).removeRecursively();
}

}  // namespace
}  // namespace pilestab
