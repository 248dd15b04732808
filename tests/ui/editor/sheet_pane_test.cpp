// The sheet beside the editor: its pages in the order the sheet prints them,
// each drawn as the page's own window draws it when the real windows are
// played, following an edit; and the whole sheet to one PDF, as `pilestab
// sheet` writes it.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <sstream>

#include "core/sequence_driver.h"
#include "editor_fixture.h"
#include "played_windows.h"
#include "ui/qt_canvas.h"
#include "ui/report/report_window.h"

namespace pilestab {
namespace {

using testing::EditorFixture;
using testing::ReadAll;
using testing::RunPilestab;

QImage Painted(ReportWindow& page) {
    auto paint = [&page] {
        QImage image(page.clientArea()->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        QtCanvas canvas(painter, Medium::Screen);
        page.PaintPage(canvas);
        return image;
    };
    paint();  // a page longer than its window grows as it draws
    return paint();
}

// Every page of the design as the real windows, played, draw it.
std::vector<QImage> PlayedPages(const Design& design) {
    std::vector<QImage> pages;
    DesignRecord r;
    DesignPlayer player(r, design);
    player.onPage = [&pages](ReportWindow& page) { pages.push_back(Painted(page)); };
    std::ostringstream console;
    RunSequence(r, player, console);
    EXPECT_TRUE(player.faults.empty());
    return pages;
}

QImage Drawn(EditorFixture& f) {
    QApplication::processEvents();
    PageView* view = f.editor->sheet()->view();
    QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
    view->render(&image);
    QApplication::processEvents();  // a page that grew while drawing is drawn again at its size
    image = QImage(view->size(), QImage::Format_ARGB32_Premultiplied);
    view->render(&image);
    return image;
}

int PdfPages(const std::string& pdf) {
    int pages = 0;
    for (size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        if (pdf.compare(at, 12, "/Type /Pages") != 0) ++pages;
    return pages;
}

std::string PdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000)) return {};
    return p.readAllStandardOutput().toStdString();
}

TEST(SheetPaneTest, EveryPageInPrintOrderDrawnAsItsWindowDrawsIt) {
    EditorFixture f;
    f.showAt(1366, 768);
    const QString path = f.openCopy("driven-steel-pipe.json");
    QListWidget* list = f.editor->sheet()->list();

    // As many pages as the sheet prints, the numbered ones counting up.
    const QString pdf = f.dir.filePath(QStringLiteral("by-command.pdf"));
    ASSERT_EQ(RunPilestab({"sheet", path, "-o", pdf}).exitCode, 0);
    ASSERT_EQ(list->count(), PdfPages(ReadAll(pdf)));
    int number = 0;
    for (const std::string& name : testing::ListTexts(list)) {
        if (name[0] != '(') continue;
        const QString prefix = QStringLiteral("(%1) ").arg(++number);
        EXPECT_TRUE(QString::fromStdString(name).startsWith(prefix)) << name;
    }
    EXPECT_GE(number, 8);

    const std::vector<QImage> played = PlayedPages(f.editor->draft().design);
    ASSERT_EQ(static_cast<int>(played.size()), list->count());
    for (int i = 0; i < list->count(); ++i) {
        SCOPED_TRACE(list->item(i)->text().toStdString());
        list->setCurrentRow(i);
        ASSERT_NE(f.editor->sheet()->page(), nullptr);
        EXPECT_EQ(Drawn(f), played[static_cast<size_t>(i)]);
    }

    // An edit: the page picked stays picked and is drawn for the new design.
    const int results = static_cast<int>(std::find_if(f.editor->sheet()->pages().begin(),
                                                      f.editor->sheet()->pages().end(),
                                                      [](const ShownPage& p) { return p.id == WindowId::VrinForm15; }) -
                                         f.editor->sheet()->pages().begin());
    list->setCurrentRow(results);
    const QImage before = Drawn(f);
    f.type("Ho2", "900");
    EXPECT_EQ(list->currentRow(), results);
    const QImage after = Drawn(f);
    EXPECT_NE(after, before);
    EXPECT_EQ(after, PlayedPages(f.editor->draft().design)[static_cast<size_t>(results)]);

    // A refused design draws no page; corrected, the same page comes back.
    f.type("Ho2", "");
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(f.editor->sheet()->page(), nullptr);
    EXPECT_FALSE(f.editor->sheet()->writeButton()->isEnabled());
    f.type("Ho2", "900");
    EXPECT_EQ(list->currentRow(), results);
    EXPECT_EQ(Drawn(f), after);
}

TEST(SheetPaneTest, TheWholeSheetToOnePdfAsPilestabSheetWritesIt) {
    EditorFixture f;
    f.showAt(1366, 768);
    f.openCopy("largest.json");
    f.type("M2", "24000");
    const QString saved = f.dir.filePath(QStringLiteral("edited.json"));
    f.saveAnswer = saved.toStdString();
    ASSERT_TRUE(f.editor->saveAs());

    const QString fromEditor = f.dir.filePath(QStringLiteral("editor.pdf"));
    f.saveAnswer = fromEditor.toStdString();
    f.messages.shown.clear();
    QTest::mouseClick(f.editor->sheet()->writeButton(), Qt::LeftButton);
    ASSERT_EQ(f.messages.texts(), std::vector<std::string>{"計算書を出力しました。\n" + f.saveAnswer});
    EXPECT_EQ(f.captions.back(), "計算書のPDF出力");

    const QString fromCommand = f.dir.filePath(QStringLiteral("command.pdf"));
    ASSERT_EQ(RunPilestab({"sheet", saved, "-o", fromCommand}).exitCode, 0);
    const std::string a = ReadAll(fromEditor), b = ReadAll(fromCommand);
    EXPECT_EQ(a.rfind("%PDF", 0), 0u);
    EXPECT_EQ(PdfPages(a), PdfPages(b));
    EXPECT_EQ(PdfPages(a), f.editor->sheet()->list()->count());
    const std::string text = PdfText(fromEditor);
    if (text.empty()) GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_EQ(text, PdfText(fromCommand));
}

}  // namespace
}  // namespace pilestab
