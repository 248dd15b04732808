// The correction prompt's two offers beside its answers: save the design,
// and write the whole sheet of the design to one PDF.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <sstream>

#include "calc/sheet_values.h"
#include "core/design_file.h"
#include "core/sequence_driver.h"
#include "fakes.h"
#include "ui/input/correction_prompt_window.h"
#include "played_windows.h"
#include "ui/sheet_host.h"

namespace pilestab {
namespace {

using testing::WindowFixture;

std::string ReadAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}

const std::string& ExampleText() {
    static const std::string text = ReadAll(QStringLiteral(PILESTAB_EXAMPLES "/driven-steel-pipe.json"));
    return text;
}

// The record as a cycle of the example leaves it at the prompt; with
// `openedAs`, the program was started with the design as that file.
struct PromptAfterACycle : WindowFixture {
    explicit PromptAfterACycle(const std::string& text = ExampleText(), const std::string& openedAs = {}) {
        const DesignReadResult read = ParseDesign(text, "example");
        design = *read.design;
        DesignPlayer player(record, design);
        std::ostringstream console;
        RunSequence(record, player, console);
        if (!openedAs.empty()) {
            opened = OpenedDesignOf(dir.filePath(QString::fromStdString(openedAs)).toStdString(), design);
            services.opened = &opened;
        }
        prompt = std::make_unique<VrinForm20>(record, services);
        prompt->askFileName = [this](const std::string& caption, const std::string& offered, const std::string&,
                                     const std::string&) {
            asked.push_back(caption);
            suggested.push_back(offered);
            return answer;
        };
    }
    void press(const char* name) { prompt->findChild<QPushButton*>(name)->click(); }

    QTemporaryDir dir;
    Design design;
    OpenedDesign opened;
    std::unique_ptr<VrinForm20> prompt;
    std::string answer;
    std::vector<std::string> asked, suggested;
};

TEST(CorrectionPromptFilesTest, OffersBelowTheAnswersInJapanese) {
    PromptAfterACycle f;
    auto* save = f.prompt->findChild<QPushButton*>("saveDesign");
    auto* sheet = f.prompt->findChild<QPushButton*>("writeSheet");
    auto* edit = f.prompt->findChild<QPushButton*>("editDesign");
    ASSERT_TRUE(save && sheet && edit);
    EXPECT_EQ(save->text().toStdString(), "設計データをファイルに保存(&S)...");
    EXPECT_EQ(sheet->text().toStdString(), "計算書全体をPDFに出力(&P)...");
    EXPECT_EQ(edit->text().toStdString(), "設計データを一画面で編集(&E)...");
    // The answers keep their place; the offers stay clear of them, of each
    // other and of the notes.
    const QRect answers = f.prompt->findChild<QComboBox*>("combo1")->geometry();
    EXPECT_EQ(answers.topLeft(), QPoint(100, 70));
    const std::vector<QPushButton*> offers = {save, sheet, edit};
    for (size_t i = 0; i < offers.size(); ++i) {
        const QRect at = offers[i]->geometry();
        EXPECT_FALSE(at.intersects(answers));
        EXPECT_LT(at.bottom(), 400);
        EXPECT_LE(at.right(), f.prompt->width());
        EXPECT_GE(at.width(), offers[i]->sizeHint().width());
        for (size_t j = i + 1; j < offers.size(); ++j) EXPECT_FALSE(at.intersects(offers[j]->geometry()));
    }
}

TEST(CorrectionPromptFilesTest, OpensTheEditorOnTheDesignOfTheCycle) {
    PromptAfterACycle f;
    const std::string before = SheetValuesJson(f.record, {});
    std::vector<std::string> opened;
    f.prompt->openEditor = [&opened](const Design& d) { opened.push_back(DesignToJson(d)); };
    f.press("editDesign");
    EXPECT_EQ(opened, std::vector<std::string>{ExampleText()});
    // The cycle's record and the prompt's answer stay as they were.
    EXPECT_EQ(SheetValuesJson(f.record, {}), before);
    EXPECT_EQ(f.record.Mo, 0);
    EXPECT_TRUE(f.messages.shown.empty());
}

TEST(CorrectionPromptFilesTest, SavesTheDesignOfTheCycle) {
    PromptAfterACycle f;
    f.answer = f.dir.filePath("kept.json").toStdString();
    f.press("saveDesign");
    EXPECT_EQ(f.asked, std::vector<std::string>{"設計データの保存"});
    EXPECT_EQ(f.suggested, std::vector<std::string>{"design.json"});
    EXPECT_EQ(ReadAll(QString::fromStdString(f.answer)), ExampleText());
    EXPECT_EQ(f.messages.texts(), std::vector<std::string>{"設計データを保存しました。\n" + f.answer});
}

TEST(CorrectionPromptFilesTest, WritesTheWholeSheetAndLeavesTheCycleAlone) {
    PromptAfterACycle f;
    const std::string before = SheetValuesJson(f.record, {});
    f.answer = f.dir.filePath("sheet.pdf").toStdString();
    f.press("writeSheet");
    EXPECT_EQ(f.asked, std::vector<std::string>{"計算書のPDF出力"});
    EXPECT_EQ(f.suggested, std::vector<std::string>{"sheet.pdf"});
    const std::string pdf = ReadAll(QString::fromStdString(f.answer));
    EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
    EXPECT_EQ(f.messages.texts(), std::vector<std::string>{"計算書を出力しました。\n" + f.answer});
    EXPECT_EQ(SheetValuesJson(f.record, {}), before);
    EXPECT_EQ(f.record.Mo, 0);  // the prompt's own answer is untouched
}

int Pages(const std::string& pdf) {
    int pages = 0;
    for (size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        if (pdf.compare(at, 12, "/Type /Pages") != 0) ++pages;
    return pages;
}

// Started with a design file, the prompt offers the file's own name in its
// own folder, and keeps what the record does not hold: the design saved is
// the file as it was, project and all, and the sheet opens with its cover.
TEST(CorrectionPromptFilesTest, ADesignFromAFileOffersItsNameAndKeepsItsProject) {
    const std::string text = ReadAll(QStringLiteral(PILESTAB_EXAMPLES "/driven-steel-pipe-project.json"));
    ASSERT_NE(text.find("\"project\""), std::string::npos);
    PromptAfterACycle f(text, "P3 pier.v2.json");
    const std::string folder = f.dir.path().toStdString();
    f.answer = folder + "/kept.json";
    f.press("saveDesign");
    EXPECT_EQ(ReadAll(QString::fromStdString(f.answer)), text);
    f.answer = folder + "/kept.pdf";
    f.press("writeSheet");
    EXPECT_EQ(f.suggested, (std::vector<std::string>{folder + "/P3 pier.v2.json", folder + "/P3 pier.v2.pdf"}));

    PromptAfterACycle bare(ExampleText(), "bare.json");
    bare.answer = bare.dir.path().toStdString() + "/bare.pdf";
    bare.press("writeSheet");
    // The cover, the summary and the contents come before the pages of the cycle.
    EXPECT_EQ(Pages(ReadAll(QString::fromStdString(f.answer))), Pages(ReadAll(QString::fromStdString(bare.answer))) + 3);
}

TEST(CorrectionPromptFilesTest, CancelAndFailure) {
    struct Case {
        const char* name;
        const char* button;
        bool soundDesign;
        const char* answer;  // relative to the temporary folder; empty: cancelled
        const char* message;  // start of the one message, empty for none
    };
    const Case cases[] = {
        {"save cancelled", "saveDesign", true, "", ""},
        {"sheet cancelled", "writeSheet", true, "", ""},
        {"save into a missing folder", "saveDesign", true, "none/kept.json", "設計データを保存できませんでした。\n"},
        {"sheet into a missing folder", "writeSheet", true, "none/sheet.pdf", "計算書を出力できませんでした。\n"},
        {"save without a method", "saveDesign", false, "kept.json", "設計データを保存できません。"},
        {"sheet without a method", "writeSheet", false, "sheet.pdf", "計算書を出力できません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PromptAfterACycle f;
        if (!c.soundDesign) f.record.KUI = 0;
        if (*c.answer) f.answer = f.dir.filePath(c.answer).toStdString();
        f.press(c.button);
        // An unsound design is refused before any dialog.
        EXPECT_EQ(f.asked.size(), c.soundDesign ? 1u : 0u);
        if (*c.message) {
            ASSERT_EQ(f.messages.shown.size(), 1u);
            EXPECT_EQ(f.messages.shown[0].text.rfind(c.message, 0), 0u) << f.messages.shown[0].text;
            EXPECT_EQ(f.messages.shown[0].caption, "エラー");
        } else {
            EXPECT_TRUE(f.messages.shown.empty());
        }
        EXPECT_TRUE(QDir(f.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    }
}

}  // namespace
}  // namespace pilestab
