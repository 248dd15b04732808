#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>

#include "fakes.h"
#include "ui/print_service.h"
#include "ui/report/design_conditions_page.h"

namespace pilestab {
namespace {

using testing::WindowFixture;

struct PrintablePage : WindowFixture {
    PrintablePage() {
        record.KUI = 1;
        record.Kei = 600;
        record.H1 = 12;
        record.V1 = 1234;
    }
};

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
    ASSERT_TRUE(page.isVisible());
    QAction* exitItem = nullptr;
    for (QAction* a : page.findChild<QMenuBar*>()->actions()[0]->menu()->actions())
        if (a->text() == QStringLiteral("終了(&X)")) exitItem = a;
    ASSERT_NE(exitItem, nullptr);
    exitItem->trigger();
    EXPECT_FALSE(page.isVisible());
}

// The printed sheet: fonts come out at their physical size on paper.
TEST(ReportWindowTest, PrintedFontsHaveTheirPhysicalSize) {
    if (QProcess::execute("sh", {"-c", "command -v pdftotext >/dev/null"}) != 0)
        GTEST_SKIP() << "pdftotext not installed";
    QTemporaryDir dir;
    const std::string pdf = (dir.path() + "/sizes.pdf").toStdString();
    PrintToPdf(pdf, [](Canvas& c) {
        c.text(Mm("MS 明朝", 4), 100, 100, "ああああ");
        c.text(Pt("MS 明朝", 10), 100, 300, "いいいい");
    });
    QProcess p;
    p.start("pdftotext", {"-bbox", QString::fromStdString(pdf), "-"});
    ASSERT_TRUE(p.waitForFinished(10000));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // Four full-width glyphs span four ems: 16 mm and 40 pt.
    auto width = [&](const QString& word) {
        const int i = html.indexOf(word);
        const int start = html.lastIndexOf("<word", i);
        const QString tag = html.mid(start, i - start);
        auto attr = [&](const char* name) {
            const int k = tag.indexOf(QString(name) + "=\"") + int(strlen(name)) + 2;
            return tag.mid(k, tag.indexOf('"', k) - k).toDouble();
        };
        return attr("xMax") - attr("xMin");  // points
    };
    EXPECT_NEAR(width("ああああ") * 25.4 / 72.0, 16.0, 0.1);
    EXPECT_NEAR(width("いいいい"), 40.0, 0.3);
}

}  // namespace
}  // namespace pilestab
