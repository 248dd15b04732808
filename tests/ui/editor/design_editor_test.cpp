// The editor of one window through its real widgets: typing, the verdicts
// against `pilestab check`, the reader's refusals, files, undo, the unsaved
// changes question, the keyboard and the layout at 1366 x 768.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QSpinBox>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QUndoStack>
#include <QWheelEvent>
#include <functional>
#include <nlohmann/json.hpp>

#include "editor_fixture.h"
#include "ui/editor/design_draft.h"
#include "ui/editor/search_dialog.h"

namespace pilestab {
namespace {

using Json = nlohmann::ordered_json;
using testing::EditorFixture;
using testing::Example;
using testing::ReadAll;
using testing::RunPilestab;
using testing::WriteAll;

// The table `pilestab check` prints, cut into the same cells as the panel
// (the page column left off), and its last line.
struct CheckOutput {
    // One row per check, cut at runs of blanks, in the order the command prints them; the order
    // counts when compared with the panel.
    std::vector<std::vector<std::string>> rows;
    // Stays empty when the output has no line that starts with the verdict mark.
    std::string verdict;
};

// Runs the command on a saved design file and cuts its output into cells. Exit codes 0 and 3 both
// count as a finished check; another code fails the test with the command's error text, but the
// output is still parsed, since EXPECT does not return.
CheckOutput Check(const QString& design) {
    const testing::ProcessRun run = RunPilestab({"check", design});
    EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 3) << run.err;
    CheckOutput out;
    const QStringList lines = QString::fromStdString(run.out).split('\n', Qt::SkipEmptyParts);
    // Blank lines are dropped before counting, so index 2 is the third line with text; the two
    // before it are not rows.
    for (int i = 2; i < lines.size(); ++i) {
        if (lines[i].startsWith(QStringLiteral("判定:"))) {
            out.verdict = lines[i].toStdString();
            break;
        }
        // Two or more blanks part the cells, so a single blank inside a cell survives: "a b   1.2
        // p" gives "a b", "1.2" and "p".
        QStringList cells = lines[i].split(QRegularExpression(QStringLiteral("\\s{2,}")), Qt::SkipEmptyParts);
        cells.removeLast();  // the page
        std::vector<std::string> row;
        for (const QString& c : cells) row.push_back(c.toStdString());
        out.rows.push_back(row);
    }
    return out;
}

// The reader's message for a design given as JSON, or an empty text when it is accepted. The name
// "f" makes the message begin with "f: ", and substr(3) takes off just those three characters; a
// longer name here would need another count.
std::string ReaderSays(const Json& file) {
    const std::string error = ParseDesign(file.dump(), "f").error;
    return error.empty() ? error : error.substr(3);
}

// An example as JSON a test can change by one value before asking the reader about it. The ordered
// type keeps the members in file order, and text that does not parse throws.
Json ExampleJson(const char* name) { return Json::parse(ReadAll(Example(name))); }

// The edits pile up in one window. After each, the design is saved under a new name and the
// command is run on that file, so the panel is measured against an independent calculation of the
// same values.
TEST(DesignEditorTest, TypingUpdatesTheVerdictsAsPilestabCheckDoes) {
    EditorFixture f;
    f.showAt(1366, 768);
    f.openCopy("driven-steel-pipe.json");
    struct Edit {
        const char* name;
        std::function<void(EditorFixture&)> act;
    };
    // Order matters: an edit starts from the design its predecessors left, so the PHC pile is
    // calculated with the force of 3000, the length of 8 and the softer layer.
    const Edit edits[] = {
        {"the seismic horizontal force", [](EditorFixture& f) { f.type("Ho2", "3000"); }},
        {"a shorter pile", [](EditorFixture& f) { f.type("H1", "8"); }},
        {"a softer second layer", [](EditorFixture& f) { f.typeCell(f.editor->layersTable(), 1, 3, "2.5"); }},
        {"a PHC pile of type C",
         [](EditorFixture& f) {
             // The first pick alone leaves a PHC pile without its type, which the reader refuses.
             // The type has to follow before the faults are looked at.
             f.pick("KUI", 2);
             f.pick("Kui", 3);
         }},
    };
    int step = 0;
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.name);
        // Taken before the edit, so that a panel which never moved cannot pass by agreeing with
        // the command by chance.
        const auto before = f.checkRows();
        const int calculations = f.editor->calculations();
        e.act(f);
        ASSERT_TRUE(f.editor->faults().empty()) << f.editor->faults().front().message;
        // More, not exactly one more: the keys arrive singly, and a text like "3000" passes
        // through 3, 30 and 300, which may be calculated as well.
        EXPECT_GT(f.editor->calculations(), calculations);
        EXPECT_NE(f.checkRows(), before);

        const QString saved = f.dir.filePath(QStringLiteral("step%1.json").arg(++step));
        // Stands in for the user's answer to the file dialog; it must be set before saveAs() asks.
        f.saveAnswer = saved.toStdString();
        ASSERT_TRUE(f.editor->saveAs());
        const CheckOutput check = Check(saved);
        EXPECT_EQ(f.checkRows(), check.rows);
        const std::string summary = f.shown().summary;
        // Only the first sentence is compared, up to the full stop "。"; what either side adds
        // after it is free. Without a full stop find() gives npos and the whole text is compared.
        EXPECT_EQ(summary.substr(0, summary.find("。")), check.verdict.substr(0, check.verdict.find("。")));
    }
}

// The search of the dialog is that of `pilestab search` on the search file
// its ranges give: the same rows in the same order, and the row picked is the
// design `--design-of` writes, with the verdicts `pilestab check` gives it.
TEST(DesignEditorTest, TheSearchOffersThePassingRowsAndOpensThePickedOne) {
    EditorFixture f;
    f.showAt(1366, 768);
    f.openCopy("driven-steel-pipe.json");
    const std::string opened = DesignToJson(f.editor->draft().design);
    const auto verdicts = f.checkRows();
    // Filled inside the callback, because the dialog is used only there and the comparison with
    // the command comes after it.
    std::string searchText;
    std::vector<CandidateResult> rows;
    // Replaces the way the dialog is run, so the test can work its widgets. A failed ASSERT in
    // here leaves only the lambda, not the test; that is why the rows are asserted once more after
    // the trigger.
    f.editor->runSearch = [&](SearchDialog& d) {
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        // 500, 600 and 700 mm around the 600 of the design.
        int checked = 0;
        for (int i = 0; i < d.diameters()->count(); ++i) checked += d.diameters()->item(i)->checkState() == Qt::Checked;
        EXPECT_EQ(checked, 3);
        // From 6 to 14 in steps of 4 gives the lengths 6, 10 and 14.
        d.h1From()->setValue(6);
        d.h1To()->setValue(14);
        d.h1Step()->setValue(4);
        QTest::mouseClick(d.varyColumns(), Qt::LeftButton);
        d.columnsFrom()->setValue(2);
        d.columnsTo()->setValue(4);
        d.honFrom()->setValue(2);
        d.honTo()->setValue(4);
        QTest::mouseClick(d.searchButton(), Qt::LeftButton);
        rows = d.rows();
        ASSERT_FALSE(rows.empty()) << d.status()->text().toStdString();
        EXPECT_EQ(d.table()->rowCount(), static_cast<int>(rows.size()));
        // Nothing can be opened until a row is picked; the click below is what enables the button.
        EXPECT_FALSE(d.openButton()->isEnabled());
        // visualItemRect() is given in the viewport's coordinates, so the click has to go to the
        // viewport and not to the table around it.
        QTest::mouseClick(d.table()->viewport(), Qt::LeftButton, {},
                          d.table()->visualItemRect(d.table()->item(0, 0)).center());
        ASSERT_TRUE(d.openButton()->isEnabled());
        // Read before the dialog is answered, so it describes the very search that gave the rows
        // above.
        searchText = d.searchText();
        QTest::mouseClick(d.openButton(), Qt::LeftButton);
    };
    // Goes through the action, found by its object name, so its connection to the search is tested
    // too. The test of the refused ranges calls searchAround() directly.
    f.editor->findChild<QAction*>("searchAround")->trigger();
    ASSERT_FALSE(rows.empty());

    const QString search = f.dir.filePath(QStringLiteral("search.json"));
    WriteAll(search, searchText);
    const QString csv = f.dir.filePath(QStringLiteral("results.csv"));
    // Several threads on purpose: the order of the rows must not depend on which thread is done
    // first.
    const testing::ProcessRun all = RunPilestab({"search", search, "-o", csv, "--threads", "3"});
    ASSERT_EQ(all.exitCode, 0) << all.err;
    QStringList lines = QString::fromStdString(ReadAll(csv)).split('\n', Qt::SkipEmptyParts);
    // The first line holds the column names, so line i now belongs to row i.
    lines.removeFirst();
    ASSERT_EQ(lines.size(), static_cast<int>(std::min<std::uint64_t>(rows.size(), SearchDialog::kRowsOffered)));
    // The first column of the results counts from 1 and the index of a row from 0: index 0 is
    // written as 1. Comparing in order also proves that both sides sort alike.
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(lines[static_cast<int>(i)].section(',', 0, 0).toULongLong(), rows[i].index + 1) << "row " << i + 1;

    const QString best = f.dir.filePath(QStringLiteral("best.json"));
    // The 1 answers to table row 0, the row clicked in the dialog.
    const testing::ProcessRun designOf = RunPilestab({"search", search, "--design-of", "1", "-o", best});
    ASSERT_EQ(designOf.exitCode, 0) << designOf.err;
    EXPECT_EQ(DesignToJson(f.editor->draft().design), ReadAll(best));
    // Without this, a search whose first row is the opened design itself would pass the line above
    // even if the pick opened nothing.
    EXPECT_NE(ReadAll(best), opened);
    const CheckOutput check = Check(best);
    EXPECT_EQ(f.checkRows(), check.rows);
    EXPECT_TRUE(f.editor->isWindowModified());

    // One edit: undone, the design and its verdicts are back.
    f.editor->undoStack()->undo();
    // The picked design came in as a single undo step, so one undo must bring back both the values
    // and the panel, and with them the unmodified state.
    EXPECT_EQ(DesignToJson(f.editor->draft().design), opened);
    EXPECT_EQ(f.checkRows(), verdicts);
    EXPECT_FALSE(f.editor->isWindowModified());
}

// Ranges the search refuses: its reader's line, as `pilestab search` prints
// it for the same file, and nothing opened.
TEST(DesignEditorTest, RefusedRangesShowTheSearchReadersMessage) {
    EditorFixture f;
    f.openCopy("driven-steel-pipe.json");
    const std::string opened = DesignToJson(f.editor->draft().design);
    std::string status, searchText;
    f.editor->runSearch = [&](SearchDialog& d) {
        // The start lies above the end, so the range holds no length at all.
        d.h1From()->setValue(20);
        d.h1To()->setValue(10);
        // Called directly for its return value. A refusal leaves no rows, yet the search text is
        // still to be had, which lets the command be asked about the same ranges.
        EXPECT_FALSE(d.search());
        EXPECT_TRUE(d.rows().empty());
        status = d.status()->text().toStdString();
        searchText = d.searchText();
    };
    f.editor->searchAround();
    const QString search = f.dir.filePath(QStringLiteral("refused.json"));
    WriteAll(search, searchText);
    const testing::ProcessRun run = RunPilestab({"search", search, "-o", f.dir.filePath(QStringLiteral("r.csv"))});
    EXPECT_EQ(run.exitCode, 2);
    const std::string prefix = search.toStdString() + ": ";
    // rfind() from position 0 can match only at the start, so this tests for the prefix. It is an
    // ASSERT because the cut below counts on the prefix being there.
    ASSERT_EQ(run.err.rfind(prefix, 0), 0u) << run.err;
    // The command's first error line without the file name: the length runs from the end of the
    // prefix to the first line break. The dialog puts its own words in front of the same message.
    EXPECT_EQ(status, "探索の範囲: " + run.err.substr(prefix.size(), run.err.find('\n') - prefix.size()));
    EXPECT_EQ(DesignToJson(f.editor->draft().design), opened);
    EXPECT_FALSE(f.editor->isWindowModified());

    // A design the reader refuses is not searched.
    f.type("H1", "60");
    bool shown = false;
    // Takes the place of the callback above and only notes whether a dialog would have come up.
    // The refusal must come before it, as a message.
    f.editor->runSearch = [&](SearchDialog&) { shown = true; };
    f.editor->searchAround();
    EXPECT_FALSE(shown);
    ASSERT_FALSE(f.messages.shown.empty());
    EXPECT_EQ(f.messages.shown.back().text.rfind("探索できません。", 0), 0u);
}

// The expected message is not written down here but asked from the reader, with the same value put
// into the design file. The form and the reader can therefore not drift apart unnoticed.
TEST(DesignEditorTest, AnInvalidValueShowsTheReadersMessageAndNeitherCalculatesNorSaves) {
    struct Case {
        const char* name;
        const char* key;
        const char* typed;
        const char* json;  // the same value in a design file
    };
    // Where the text is no number the file holds null: an empty field and "abc" must be refused in
    // the words the reader has for a value that is no number.
    const Case cases[] = {
        {"a pile too long", "H1", "60", "60"},
        {"a length not whole", "H1", "20.5", "20.5"},
        {"an empty field", "H1", "", "null"},
        {"no number", "V1", "abc", "null"},
        {"a projection off its steps", "H2", "0.15", "0.15"},
        {"no seismic vertical force", "V2", "0", "0"},
        {"a diameter of no list", "Kei", "601", "601"},
        {"a thickness not of the diameter's row", "t5", "13", "13"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A window of its own for each case, so that messages, captions and the count of
        // calculations start anew.
        EditorFixture f;
        f.showAt(1366, 768);
        const QString path = f.openCopy("driven-steel-pipe.json");
        const std::string bytes = ReadAll(path);
        Json file = ExampleJson("driven-steel-pipe.json");
        // Parsed and not assigned as text, so that 20.5 goes in as a number and null as null.
        file[c.key] = Json::parse(c.json);
        const std::string expected = ReaderSays(file);
        ASSERT_FALSE(expected.empty());
        // The keys before the last may give a sound design on the way; the
        // last one gives the refused value.
        const QString typed = QString::fromUtf8(c.typed);
        // All keys but the last: "601" is typed as "60" here and gets its "1" below. An empty text
        // has nothing to chop; typing it empties the field, and no further key follows.
        f.type(c.key, typed.chopped(typed.isEmpty() ? 0 : 1).toStdString());
        // Counted between the last two keys. For "60" the "6" may still be calculated; the "0"
        // after it must not be.
        const int calculations = f.editor->calculations();
        if (!typed.isEmpty()) QTest::keyClicks(f.line(c.key), typed.right(1));

        QLabel* beside = f.editor->faultLabel(c.key);
        EXPECT_TRUE(beside->isVisible());
        EXPECT_EQ(beside->text().toStdString(), expected);
        EXPECT_EQ(f.editor->calculations(), calculations);
        // The results of the last sound value are taken away, not left standing beside a value
        // they do not belong to.
        EXPECT_EQ(f.editor->cycle(), nullptr);
        EXPECT_EQ(f.editor->sheet()->page(), nullptr);
        const auto faults = f.shown().faults;
        // Looked up and not compared whole, since the list may hold further faults.
        EXPECT_NE(std::find(faults.begin(), faults.end(), expected), faults.end());

        // Refused without touching the file: the bytes on disk are compared, and the message has
        // to name both the failure and the reader's reason.
        EXPECT_FALSE(f.editor->save());
        EXPECT_EQ(ReadAll(path), bytes);
        ASSERT_FALSE(f.messages.shown.empty());
        EXPECT_EQ(f.messages.shown.back().text.rfind("設計データを保存できません。", 0), 0u);
        EXPECT_NE(f.messages.shown.back().text.find(expected), std::string::npos);
        // A path is ready in case the sheet were written after all, so the missing file shows that
        // the refusal came first.
        f.saveAnswer = f.dir.filePath(QStringLiteral("sheet.pdf")).toStdString();
        f.editor->writeSheet();
        EXPECT_FALSE(QFile::exists(QString::fromStdString(f.saveAnswer)));
        EXPECT_TRUE(f.captions.empty());  // no file dialog for a design that is refused

        // Typed back, the design is calculated again.
        const DesignDraft example{*ParseDesign(ReadAll(Example("driven-steel-pipe.json")), "x").design, {}};
        f.type(c.key, FieldText(example, c.key));
        EXPECT_TRUE(f.editor->faults().empty());
        EXPECT_FALSE(beside->isVisible());
        // The count from before the refused key still serves: a sound value must calculate anew,
        // not bring back an old result.
        EXPECT_GT(f.editor->calculations(), calculations);
    }
}

// The same comparison with the reader as for the single fields, but for table cells, where the
// message must appear both at the cell and beside the table.
TEST(DesignEditorTest, ACellRefusedByTheReaderIsMarkedWithItsMessage) {
    struct Case {
        const char* name;
        bool layers;
        // Counted from 0, unlike the keys of the faults: row 3 here is columns[4] there.
        int row, column;
        const char* typed;
        std::function<void(Json&)> inFile;
    };
    const Case cases[] = {
        {"a first layer without depth", true, 0, 1, "0", [](Json& j) { j["layers"][0]["B2"] = 0; }},
        {"a layer above the one before", true, 2, 1, "7", [](Json& j) { j["layers"][2]["B2"] = 7; }},
        {"a left column leaning right", false, 3, 2, "5", [](Json& j) { j["columns"][3]["Ang1"] = 5; }},
        {"ten piles in a column", false, 0, 1, "10", [](Json& j) { j["columns"][0]["Hon"] = 10; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorFixture f;
        f.showAt(1366, 768);
        f.openCopy("driven-steel-pipe.json");
        Json file = ExampleJson("driven-steel-pipe.json");
        c.inFile(file);
        const std::string expected = ReaderSays(file);
        // Both tables are handled through their common view type, so one body serves the layers
        // and the columns.
        QTableView* view = c.layers ? f.editor->layersTable() : f.editor->columnsTable();
        f.typeCell(view, c.row, c.column, c.typed);
        const QModelIndex cell = view->model()->index(c.row, c.column);
        EXPECT_EQ(cell.data(Qt::ToolTipRole).toString().toStdString(), expected);
        // A valid background is the mark itself; which colour it has is left open.
        EXPECT_TRUE(cell.data(Qt::BackgroundRole).isValid());
        QLabel* beside = f.editor->faultLabel(c.layers ? "layers" : "columns");
        EXPECT_TRUE(beside->isVisible());
        // Contained and not equal: the label stands for the whole table and may say more than the
        // message alone.
        EXPECT_NE(beside->text().toStdString().find(expected), std::string::npos);
        EXPECT_EQ(f.editor->cycle(), nullptr);
    }
}

TEST(DesignEditorTest, TheSignRuleIsShownAndNotApplied) {
    EditorFixture f;
    f.showAt(1366, 768);
    f.openCopy("driven-steel-pipe.json");
    // Looked up once and read again later: the label must change its text in place when the number
    // of columns changes.
    auto* rule = f.editor->findChild<QLabel*>("signRule");
    EXPECT_EQ(rule->text().toStdString(), "傾斜角の符号: 第1～2列（右）は 0～9 度、第3～4列（左）は 0～−9 度。");
    // A fifth column moves the middle: column 3 now stands in the right half,
    // and its angle of 0 is still right; the rule follows, the values stay.
    f.editor->columnsTable()->setCurrentIndex(f.editor->columnsTable()->model()->index(3, 0));
    // The button works at the current row, set just above to the fourth column.
    QTest::mouseClick(f.editor->findChild<QPushButton*>("addColumn"), Qt::LeftButton);
    // The expected line keeps the right half at columns 1 and 2 and lets the left half grow to 3
    // to 5.
    EXPECT_EQ(rule->text().toStdString(), "傾斜角の符号: 第1～2列（右）は 0～9 度、第3～5列（左）は 0～−9 度。");
    ASSERT_EQ(f.editor->draft().design.columns.size(), 5u);
    // The last column still leans left: adding one changed the rule on show, but no angle.
    EXPECT_EQ(f.editor->draft().design.columns[4].Ang1, -5);
    // Row 1 is column 2, which the rule puts in the right half, so a negative angle breaks it.
    f.typeCell(f.editor->columnsTable(), 1, 2, "-3");
    EXPECT_EQ(f.editor->draft().design.columns[1].Ang1, -3);  // kept as typed, and refused
    ASSERT_FALSE(f.editor->faults().empty());
    EXPECT_EQ(f.editor->faults().front().key, "columns[2].Ang1");
}

// Three windows hand one file on: the first writes an untouched example, the second edits that
// copy and saves it in place, the third reads the result and writes it once more. Reader and
// writer must agree at each hand-over, with small and large designs.
TEST(DesignEditorTest, SaveAndReopenRoundTripByteForByte) {
    for (const char* example : {"driven-steel-pipe.json", "largest.json"}) {
        SCOPED_TRACE(example);
        EditorFixture first;
        first.openCopy(example);
        first.saveAnswer = first.dir.filePath(QStringLiteral("again.json")).toStdString();
        ASSERT_TRUE(first.editor->saveAs());
        // Byte equality also covers what a comparison of values would miss, such as the order of
        // the members and the way numbers are written.
        EXPECT_EQ(ReadAll(QString::fromStdString(first.saveAnswer)), ReadAll(Example(example)));
        // "[*]" is Qt's placeholder for the mark of a changed window. windowTitle() returns it as
        // it was set, whether the window is modified or not.
        EXPECT_TRUE(first.editor->windowTitle().startsWith(QStringLiteral("again.json[*]")));
        EXPECT_FALSE(first.editor->isWindowModified());

        EditorFixture second;
        ASSERT_TRUE(second.editor->openFile(first.saveAnswer));
        EXPECT_EQ(second.shown(), first.shown());
        second.type("Ho1", "25");
        // Three decimals, to show that a value is neither rounded in the table nor on its way
        // through the file.
        second.typeCell(second.editor->columnsTable(), 0, 0, "19.125");
        EXPECT_TRUE(second.editor->isWindowModified());
        ASSERT_TRUE(second.editor->save());  // into the file it came from
        EXPECT_FALSE(second.editor->isWindowModified());
        const std::string saved = ReadAll(QString::fromStdString(first.saveAnswer));
        EXPECT_EQ(saved, DesignToJson(second.editor->draft().design));

        EditorFixture third;
        ASSERT_TRUE(third.editor->openFile(first.saveAnswer));
        EXPECT_EQ(third.shown(), second.shown());
        third.saveAnswer = third.dir.filePath(QStringLiteral("third.json")).toStdString();
        ASSERT_TRUE(third.editor->saveAs());
        // Written, read and written again, the file no longer changes.
        EXPECT_EQ(ReadAll(QString::fromStdString(third.saveAnswer)), saved);
    }
}

// Clicks the second tab of the form. The ASSERT ends only this helper and not the test that calls
// it, which goes on with the failure recorded.
void ShowProjectTab(EditorFixture& f) {
    QTabBar* bar = f.editor->formTabs()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    ASSERT_EQ(f.editor->formTabs()->currentIndex(), 1);
}

TEST(DesignEditorTest, TheProjectIsCheckedByTheReaderUndoneAndSavedByteForByte) {
    EditorFixture f;
    f.showAt(1366, 768);
    const QString path = f.openCopy("driven-steel-pipe-project.json");
    const std::string bytes = ReadAll(path);
    ShowProjectTab(f);
    EXPECT_EQ(f.line("project.name")->text(), QStringLiteral("一般国道１２３号 桜川橋架替工事"));
    EXPECT_EQ(f.line("project.date")->text(), QStringLiteral("2026-12-20"));
    // Kept to show further down that the project's texts have no influence on the checks.
    const auto verdicts = f.checkRows();

    // A day the calendar has not: the reader's words beside the field and in
    // the list of faults, no calculation, no saving.
    f.type("project.date", "2026-02-30");
    Json refused = ExampleJson("driven-steel-pipe-project.json");
    refused["project"]["date"] = "2026-02-30";
    const std::string expected = ReaderSays(refused);
    ASSERT_FALSE(expected.empty());
    QLabel* beside = f.editor->faultLabel("project.date");
    EXPECT_TRUE(beside->isVisible());
    EXPECT_EQ(beside->text().toStdString(), expected);
    // Compared whole here: the date must be the only fault.
    EXPECT_EQ(f.shown().faults, std::vector<std::string>{expected});
    EXPECT_EQ(f.editor->cycle(), nullptr);
    EXPECT_FALSE(f.editor->save());
    EXPECT_EQ(ReadAll(path), bytes);

    // Picked in the list of faults, the fault brings its field back in sight.
    QTabBar* bar = f.editor->formTabs()->tabBar();
    // Away to the first tab before the fault is picked; otherwise the project tab would be in
    // front anyway and the click would prove nothing.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    QListWidget* faults = f.editor->verdicts()->faults();
    QTest::mouseClick(faults->viewport(), Qt::LeftButton, {}, faults->visualItemRect(faults->item(0)).center());
    EXPECT_EQ(f.editor->formTabs()->currentIndex(), 1);
    // Besides the tab the focus must move too, so the user can type at once.
    EXPECT_EQ(QApplication::focusWidget(), f.editor->field("project.date"));

    // A sound date: calculated as before, saved as the writer writes it.
    f.type("project.date", "2027-01-15");
    f.type("project.checker", "");  // an emptied member is left out
    EXPECT_TRUE(f.editor->faults().empty());
    // The panel was emptied by the refused date; with a sound one the same verdicts must come
    // back.
    EXPECT_EQ(f.checkRows(), verdicts);
    ASSERT_TRUE(f.editor->save());
    Json saved = ExampleJson("driven-steel-pipe-project.json");
    saved["project"]["date"] = "2027-01-15";
    // The member is erased and not set to an empty text, because that is how an emptied field has
    // to be saved.
    saved["project"].erase("checker");
    const std::string written = ReadAll(path);
    // The expected file goes through reader and writer too. dump() has its own spacing, so its
    // text could not be compared byte for byte.
    EXPECT_EQ(written, DesignToJson(*ParseDesign(saved.dump(), "x").design));

    EditorFixture again;
    ASSERT_TRUE(again.editor->openFile(path.toStdString()));
    EXPECT_EQ(again.line("project.date")->text(), QStringLiteral("2027-01-15"));
    EXPECT_TRUE(again.line("project.checker")->text().isEmpty());
    again.saveAnswer = again.dir.filePath(QStringLiteral("again.json")).toStdString();
    ASSERT_TRUE(again.editor->saveAs());
    EXPECT_EQ(ReadAll(QString::fromStdString(again.saveAnswer)), written);

    // Undo gives back each text, down to the file as opened; the keys typed
    // into the date are one step.
    EXPECT_EQ(f.editor->undoStack()->count(), 2);
    f.editor->undoStack()->undo();
    EXPECT_EQ(f.line("project.checker")->text(), QStringLiteral("佐藤 花子"));
    EXPECT_FALSE(beside->isVisible());
    // The key is pressed in the field itself: the window's undo has to take it, not the undo of
    // the line edit.
    QTest::keyClick(f.line("project.date"), Qt::Key_Z, Qt::ControlModifier);
    // Back to the date as opened in one go, without a stop at the refused 2026-02-30.
    EXPECT_EQ(f.line("project.date")->text(), QStringLiteral("2026-12-20"));
    EXPECT_TRUE(f.editor->isWindowModified());  // the file now holds the later date
    // The draft again writes the file as it was before the save, while the disk holds the later
    // version.
    EXPECT_EQ(DesignToJson(f.editor->draft().design), bytes);
}

TEST(DesignEditorTest, AProjectTypedAndEmptiedAgainLeavesTheFileWithoutOne) {
    EditorFixture f;
    f.showAt(1366, 768);
    const QString path = f.openCopy("driven-steel-pipe.json");
    const std::string bytes = ReadAll(path);
    ShowProjectTab(f);
    f.type("project.name", "P3");
    // The project is optional and absent in this example; the first text creates it. Asserted
    // because the next line reads through it.
    ASSERT_TRUE(f.editor->draft().design.project);
    EXPECT_EQ(f.editor->draft().design.project->name, "P3");
    EXPECT_TRUE(f.editor->isWindowModified());
    f.type("project.name", "");
    // Emptying the last text must remove the project as a whole. One with an empty name left
    // behind could find its way into the file.
    EXPECT_FALSE(f.editor->draft().design.project);
    ASSERT_TRUE(f.editor->save());
    EXPECT_EQ(ReadAll(path), bytes);
}

TEST(DesignEditorTest, UndoAndRedoRestoreTheValuesAndTheVerdicts) {
    EditorFixture f;
    f.showAt(1366, 768);
    f.openCopy("driven-steel-pipe.json");
    // states[i] is what the window shows after i steps, with states[0] as opened. The loops below
    // find their expected state by this index.
    std::vector<testing::Shown> states{f.shown()};
    // Sound and refused designs take turns, from fields, lists, cells and a button, so undo has to
    // restore faults and missing results as well as verdicts.
    const std::function<void()> steps[] = {
        [&] { f.type("Ho2", "3000"); },
        [&] { f.typeCell(f.editor->layersTable(), 2, 3, "12.5"); },
        [&] { f.pick("KUI", 2); },  // a PHC pile without its type: refused
        [&] { f.pick("Kui", 1); },
        [&] { QTest::mouseClick(f.editor->findChild<QPushButton*>("addLayer"), Qt::LeftButton); },
        [&] { f.type("H1", ""); },
    };
    for (const auto& step : steps) {
        step();
        states.push_back(f.shown());
        // A step that shows nothing new would make the comparisons after undo and redo blind to
        // it.
        EXPECT_NE(states.back(), states[states.size() - 2]);
    }
    // A field's keys are one step; the window's undo, not the field's own.
    EXPECT_EQ(f.editor->undoStack()->count(), static_cast<int>(std::size(steps)));
    // The last step typed into this field, so undo starts from the place where a line edit could
    // most easily keep the key to itself.
    ASSERT_EQ(QApplication::focusWidget(), f.editor->field("H1"));
    QTest::keyClick(f.editor->field("H1"), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f.editor->undoStack()->index(), static_cast<int>(std::size(steps)) - 1);
    EXPECT_EQ(f.shown(), states[states.size() - 2]);
    f.editor->layersTable()->setFocus();
    // One step is undone already. With six steps there are seven states, so i starts at 5 and the
    // body runs for 4 down to 0, which makes five more undos.
    for (size_t i = states.size() - 2; i-- > 0;) {
        QTest::keyClick(f.editor->layersTable(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(f.shown(), states[i]) << "after undoing step " << i + 1;
    }
    // Undone as far as the opened file, the window counts as unchanged again.
    EXPECT_FALSE(f.editor->isWindowModified());
    for (size_t i = 1; i < states.size(); ++i) {
        // The focus is set anew for each redo, so the key reaches V1 wherever the step before has
        // left the focus.
        f.editor->field("V1")->setFocus();
        QTest::keyClick(f.editor->field("V1"), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(f.shown(), states[i]) << "after redoing step " << i;
    }
    EXPECT_TRUE(f.editor->isWindowModified());
}

TEST(DesignEditorTest, TheUnsavedChangesQuestion) {
    using Answer = DesignEditor::SaveAnswer;
    struct Case {
        const char* name;
        Answer answer;
        // What must follow from the answer: whether the window goes, and whether the file on disk
        // changes.
        bool closes;
        bool saved;
    };
    const Case cases[] = {
        {"cancel", Answer::Cancel, false, false},
        {"do not save", Answer::Discard, true, false},
        {"save", Answer::Save, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorFixture f;
        f.showAt(1366, 768);
        const QString path = f.openCopy("driven-steel-pipe.json");
        const std::string bytes = ReadAll(path);
        // Counts the window's own signal, which must not come when closing is cancelled.
        QSignalSpy closed(f.editor.get(), &DesignEditor::closed);
        f.type("Ho1", "77");
        EXPECT_TRUE(f.editor->isWindowModified());
        // Must stand ready before close(), which asks within the call.
        f.saveAnswers = {c.answer};
        f.editor->close();
        ASSERT_EQ(f.questions.size(), 1u);
        EXPECT_EQ(f.questions[0], "設計データ「driven-steel-pipe.json」は変更されています。保存しますか？");
        EXPECT_EQ(closed.count(), c.closes ? 1 : 0);
        EXPECT_EQ(f.editor->isVisible(), !c.closes);
        const std::string now = ReadAll(path);
        // The file differs from the opened one exactly when the answer was to save; a cancelled or
        // discarded change must leave no trace on disk.
        EXPECT_EQ(now != bytes, c.saved);
        if (c.saved) {
            EXPECT_NE(now.find("\"Ho1\": 77"), std::string::npos);
        }
    }

    // Nothing changed, nothing asked; New and Open ask before they replace.
    EditorFixture f;
    f.openCopy("driven-steel-pipe.json");
    QSignalSpy closed(f.editor.get(), &DesignEditor::closed);
    f.type("M1", "151");
    // No answer has been given yet, so both questions count as cancelled and the typed 151 stays.
    f.editor->newDesign();
    f.editor->open();
    EXPECT_EQ(f.questions.size(), 2u);
    EXPECT_TRUE(f.captions.empty());  // cancelled before any file dialog
    EXPECT_EQ(f.editor->draft().design.M1, 151);
    // The answers go by the number of the question. Two were asked already, so the two cancels
    // only fill their places and the third, to discard, is for the next one.
    f.saveAnswers = {Answer::Cancel, Answer::Cancel, Answer::Discard};
    f.editor->newDesign();
    EXPECT_EQ(f.editor->draft().design.M1, StartingDesign().M1);
    EXPECT_TRUE(f.editor->filePath().empty());
    EXPECT_TRUE(f.editor->windowTitle().startsWith(QStringLiteral("無題[*]")));
    // The new design is unchanged, so closing it asks nothing and the count of questions stays at
    // three.
    f.editor->close();
    EXPECT_EQ(f.questions.size(), 3u);
    EXPECT_EQ(closed.count(), 1);
}

TEST(DesignEditorTest, OpeningARefusedFileShowsItsMessageAndChangesNothing) {
    EditorFixture f;
    const QString path = f.openCopy("driven-steel-pipe.json");
    // An unsaved change first, so that a failed opening has something to lose.
    f.type("Ho1", "77");
    Json tooLong = ExampleJson("driven-steel-pipe.json");
    tooLong["H1"] = 70;
    const QString bad = f.dir.filePath(QStringLiteral("bad.json"));
    const QString broken = f.dir.filePath(QStringLiteral("broken.json"));
    // Three ways to fail: a value the reader refuses, JSON that breaks off, and a file that does
    // not exist.
    WriteAll(bad, tooLong.dump());
    WriteAll(broken, "{\"H1\": ");
    for (const QString& refused : {bad, broken, f.dir.filePath(QStringLiteral("missing.json"))}) {
        SCOPED_TRACE(refused.toStdString());
        const testing::Shown before = f.shown();
        const QString title = f.editor->windowTitle();
        const int steps = f.editor->undoStack()->count();
        f.openAnswer = refused.toStdString();
        // The questions add up over the loop, so the list is made one longer than their number and
        // the next question is sure to find its answer to discard.
        f.saveAnswers = std::vector<DesignEditor::SaveAnswer>(f.questions.size() + 1, DesignEditor::SaveAnswer::Discard);
        f.messages.shown.clear();
        f.editor->open();
        ASSERT_EQ(f.messages.shown.size(), 1u);
        EXPECT_EQ(f.messages.shown[0].text, ReadDesignFile(refused.toStdString()).error);
        // Even after discarding was chosen, the old design stays until the new file has been read:
        // values, title, undo steps, modified state and path are compared.
        EXPECT_EQ(f.shown(), before);
        EXPECT_EQ(f.editor->windowTitle(), title);
        EXPECT_EQ(f.editor->undoStack()->count(), steps);
        EXPECT_TRUE(f.editor->isWindowModified());
        EXPECT_EQ(f.editor->filePath(), path.toStdString());
    }
    // A file that could not be opened is not offered again.
    EXPECT_FALSE(f.editor->recentFiles().contains(bad));
}

TEST(DesignEditorTest, RecentFilesAreKeptNewestFirst) {
    EditorFixture f;
    const QString a = f.openCopy("driven-steel-pipe.json");
    const QString b = f.openCopy("largest.json");
    EXPECT_EQ(f.editor->recentFiles(), (QStringList{b, a}));
    // Kept between runs: a new window finds them, and opens one from its menu.
    DesignEditor another(f.messages);
    EXPECT_EQ(another.recentFiles(), (QStringList{b, a}));
    auto* menu = another.findChild<QMenu*>("recentFiles");
    ASSERT_EQ(menu->actions().size(), 2);
    // Entry 1 is the older file, so a menu that always opens the newest would be found out.
    menu->actions()[1]->trigger();
    EXPECT_EQ(another.filePath(), a.toStdString());
}

// For each pile kind, the fields in use must be enabled and the others both disabled and set to 0,
// so that no leftover value stays behind a field the user cannot reach.
TEST(DesignEditorTest, AFieldTheMethodDoesNotUseIsDisabledAndCleared) {
    struct Case {
        int KUI;
        std::vector<std::string> used, unused;
    };
    const Case cases[] = {
        {1, {"SKK", "t5", "H3"}, {"Kui", "Sen"}},
        {2, {"Kui", "H3"}, {"SKK", "t5", "Sen"}},
        {3, {}, {"SKK", "t5", "Kui", "Sen", "H3"}},
        {4, {"SKK", "t5", "Sen"}, {"Kui"}},
        {5, {"Kui", "Sen"}, {"SKK", "t5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.KUI);
        EditorFixture f;
        f.openCopy("driven-steel-pipe.json");
        f.pick("KUI", c.KUI);
        for (const std::string& key : c.used) EXPECT_TRUE(f.editor->field(key)->isEnabled()) << key;
        for (const std::string& key : c.unused) {
            EXPECT_FALSE(f.editor->field(key)->isEnabled()) << key;
            // Starts at -1, so a key that is not found cannot pass for a cleared value.
            double value = -1;
            DesignValueAt(f.editor->draft().design, key, value);
            EXPECT_EQ(value, 0) << key;
        }
    }
    EditorFixture f;
    f.openCopy("driven-steel-pipe.json");
    EXPECT_FALSE(f.editor->field("E0")->isEnabled());
    f.pick("Z6", 1);
    EXPECT_TRUE(f.editor->field("E0")->isEnabled());
    EXPECT_TRUE(f.editor->field("alpha")->isEnabled());
    // Column 4 is the unit weight. The index is taken once and asked again after the pick, so the
    // same cell must lose its editing flag and show 0.
    const QModelIndex unitWeight = f.editor->layersTable()->model()->index(0, 4);
    EXPECT_TRUE(unitWeight.flags() & Qt::ItemIsEditable);
    f.pick("W1", 0);
    EXPECT_FALSE(unitWeight.flags() & Qt::ItemIsEditable);
    EXPECT_EQ(unitWeight.data().toString(), QStringLiteral("0"));
}

// The widgets of a window that hide or cut something: a widget outside its
// parent, two siblings over each other, a text wider than its widget.
std::vector<std::string> LayoutFaults(QWidget* window) {
    // Goes down the tree of visible widgets and collects the faults as texts, so one run reports
    // them together. An empty list means nothing was found.
    std::vector<std::string> faults;
    auto name = [](const QWidget* w) {
        return std::string(w->metaObject()->className()) + " '" + w->objectName().toStdString() + "'";
    };
    // Takes out the marks of the shortcut keys, which are not drawn at full width. Only an "&"
    // with no other after it goes, so "&&" leaves the one that is really shown.
    auto plain = [](QString text) { return text.remove(QRegularExpression(QStringLiteral("&(?!&)"))); };
    // A std::function, because the lambda has to call itself.
    std::function<void(QWidget*)> walk = [&](QWidget* parent) {
        std::vector<QWidget*> children;
        for (QObject* o : parent->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            // Hidden children are left out, so a tab page is checked only while it is in front; a
            // test must bring it there first.
            if (w && !w->isWindow() && w->isVisible()) children.push_back(w);
        }
        for (size_t i = 0; i < children.size(); ++i) {
            QWidget* w = children[i];
            // geometry() is relative to the parent, so the parent's rectangle starts at 0, 0 and
            // not at its own position.
            if (!QRect(QPoint(0, 0), parent->size()).contains(w->geometry()))
                faults.push_back(name(w) + " leaves " + name(parent));
            // Starting at i + 1 compares each pair once and no widget with itself.
            for (size_t j = i + 1; j < children.size(); ++j)
                if (w->geometry().intersects(children[j]->geometry()))
                    faults.push_back(name(w) + " covers " + name(children[j]));
            const QFontMetrics fm = w->fontMetrics();
            if (auto* label = qobject_cast<QLabel*>(w)) {
                // A wrapping label is judged by the height its text needs at the present width,
                // another one by its wanted width and height.
                const bool fits = label->wordWrap() ? label->heightForWidth(label->width()) <= label->height()
                                                    : label->sizeHint().width() <= label->width() &&
                                                          label->sizeHint().height() <= label->height();
                if (!label->text().isEmpty() && !fits) faults.push_back(name(w) + " cuts " + label->text().toStdString());
            } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
                if (fm.horizontalAdvance(plain(button->text())) + 8 > button->width())
                    faults.push_back(name(w) + " cuts " + button->text().toStdString());
            } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
                // More room is asked beside the text than for a button or a line edit: 24 pixels
                // and not 8.
                if (fm.horizontalAdvance(combo->currentText()) + 24 > combo->width())
                    faults.push_back(name(w) + " cuts " + combo->currentText().toStdString());
            } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
                if (fm.horizontalAdvance(edit->text()) + 8 > edit->width())
                    faults.push_back(name(w) + " cuts " + edit->text().toStdString());
            }
            if (auto* table = qobject_cast<QTableView*>(w)) {
                const QAbstractItemModel* m = table->model();
                // Every column in sight: a table of a few values is no place to scroll sideways.
                if (table->horizontalScrollBar()->maximum() > 0) faults.push_back(name(w) + " scrolls sideways");
                for (int c = 0; c < m->columnCount(); ++c) {
                    // A header may hold several lines, and the longest one decides, so they are
                    // measured singly.
                    for (const QString& line : m->headerData(c, Qt::Horizontal).toString().split('\n'))
                        if (fm.horizontalAdvance(line) + 8 > table->columnWidth(c))
                            faults.push_back(name(w) + " cuts the header " + line.toStdString());
                    for (int r = 0; r < m->rowCount(); ++r) {
                        const QString text = m->index(r, c).data().toString();
                        // Only the last column may wrap, and only if the table does; elsewhere the
                        // text must fit on one line.
                        const bool wraps = table->wordWrap() && c + 1 == m->columnCount();
                        // A height for wrapped text and a width for the rest, so the comparison
                        // below has to pick the row's height or the column's width to match. The
                        // 10000 only gives the measured text room to grow downwards.
                        const int needed =
                            wraps ? fm.boundingRect(QRect(0, 0, table->columnWidth(c) - 6, 10000), Qt::TextWordWrap, text)
                                        .height()
                                  : fm.horizontalAdvance(text) + 6;
                        if (needed > (wraps ? table->rowHeight(r) : table->columnWidth(c)))
                            faults.push_back(name(w) + " cuts " + text.toStdString());
                    }
                }
            }
            if (auto* list = qobject_cast<QListWidget*>(w))
                for (int r = 0; r < list->count(); ++r) {
                    const QString text = list->item(r)->text();
                    const int room = list->viewport()->width() - 8;
                    // As with the tables: wrapped entries are measured by height, the others by
                    // width.
                    const bool cut =
                        list->wordWrap()
                            ? fm.boundingRect(QRect(0, 0, room, 10000), Qt::TextWordWrap, text).height() >
                                  list->visualItemRect(list->item(r)).height()
                            : fm.horizontalAdvance(text) > room;
                    if (cut) faults.push_back(name(w) + " cuts " + text.toStdString());
                }
            // The inside of a list, a table or a scrolled page is theirs to lay
            // out; the scrolled form is checked as if it were not scrolled, and
            // it must not be wider than its room.
            if (auto* scroll = qobject_cast<QScrollArea*>(w); scroll && scroll->objectName() == "formScroll") {
                if (scroll->widget()->width() > scroll->viewport()->width())
                    faults.push_back("the form is wider than its room");
                // Starts at the form inside and so passes over the viewport; otherwise whatever is
                // scrolled out of sight would be reported as leaving its parent.
                walk(scroll->widget());
            } else if (!qobject_cast<QAbstractScrollArea*>(w) && !qobject_cast<QComboBox*>(w)) {
                walk(w);
            }
        }
    };
    walk(window);
    return faults;
}

TEST(DesignEditorTest, NothingOverlapsOrIsCutAt1366x768) {
    struct Case {
        const char* name;
        const char* example;
        std::function<void(EditorFixture&)> change;
    };
    const Case cases[] = {
        {"the largest design", "largest.json", [](EditorFixture&) {}},
        {"a design that fails its checks", "driven-steel-pipe.json", [](EditorFixture& f) { f.type("Ho2", "9000"); }},
        {"faults beside the fields and the tables", "largest.json",
         [](EditorFixture& f) {
             // Many faults at once, beside fields and under both tables, because the messages take
             // the most room exactly then.
             f.type("H1", "");
             f.type("Kei", "1017");
             f.type("V1", "abc");
             f.type("M2", "1.5");
             f.typeCell(f.editor->layersTable(), 3, 1, "12");
             f.typeCell(f.editor->columnsTable(), 12, 2, "4");
         }},
        {"the project with a fault", "driven-steel-pipe-project.json",
         [](EditorFixture& f) {
             // The walk skips hidden pages, so the project has to be in front before its fault is
             // laid out and measured.
             ShowProjectTab(f);
             f.type("project.date", "2026-13-01");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opened before it is shown, as `pilestab edit FILE` does.
        EditorFixture f;
        f.openCopy(c.example);
        f.showAt(1366, 768);
        c.change(f);
        // Lets waiting layout and paint events run; without it the old positions might be
        // measured.
        QApplication::processEvents();
        const QPixmap shot = f.editor->grab();
        EXPECT_EQ(shot.size(), QSize(1366, 768));
        // A layout that needs more room could make the window grow instead of cutting something,
        // so the size is checked as well.
        EXPECT_EQ(f.editor->size(), QSize(1366, 768));
        const std::vector<std::string> faults = LayoutFaults(f.editor.get());
        EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    }
    // The window fits the screen with a title bar and a frame.
    EditorFixture f;
    f.openCopy("largest.json");
    const QSize least = f.editor->minimumSizeHint();
    EXPECT_LE(least.width(), 1366);
    // The height left is 768 - 19 - 8 - 30 = 711 pixels.
    EXPECT_LE(least.height(), 768 - 19 - 2 * 4 - 30);
}

TEST(DesignEditorTest, TabFollowsTheFormAndEnterKeepsTheWindow) {
    EditorFixture f;
    f.showAt(1366, 768);
    f.openCopy("largest.json");
    QSignalSpy closed(f.editor.get(), &DesignEditor::closed);
    f.editor->field("KUI")->setFocus();
    std::vector<std::string> order;
    // At most 30 stops, as many as are expected, so a ring that never reaches the last button
    // still ends and then fails the comparison.
    for (int i = 0; i < 30; ++i) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        // In an editable list the focus sits in the line edit inside it; the name belongs to the
        // list around it.
        if (qobject_cast<QComboBox*>(w->parentWidget())) w = w->parentWidget();
        order.push_back(w->objectName().toStdString());
        if (order.back() == "writeSheet") break;
        QTest::keyClick(w, Qt::Key_Tab);
    }
    // A steel pipe with Eo estimated: no PHC type, tip treatment, Eo or α.
    const std::vector<std::string> expected = {
        "KUI",     "H1",         "H2",          "Kei",     "t5",      "SKK",       "N1",        "H3",
        "W1",      "Z6",         "V1",          "Ho1",     "M1",      "V2",        "Ho2",       "M2",
        "layers",  "addLayer",   "removeLayer", "layerUp", "layerDown", "columns", "addColumn", "removeColumn",
        "columnUp", "columnDown", "checks",     "footing", "pages",   "writeSheet"};
    EXPECT_EQ(order, expected);

    // One line edit, one plain field, one list and one table. The casts only give the loop a
    // common type.
    for (QWidget* w : {static_cast<QWidget*>(f.line("H1")), f.editor->field("V1"), f.editor->field("KUI"),
                       static_cast<QWidget*>(f.editor->layersTable())}) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return);
        QTest::keyClick(w, Qt::Key_Escape);
    }
    EXPECT_TRUE(f.editor->isVisible());
    EXPECT_EQ(closed.count(), 0);
    // Neither key may spoil a value on its way through the fields.
    EXPECT_TRUE(f.editor->faults().empty());
}

TEST(DesignEditorTest, TheWheelOverAListWithoutTheFocusChangesNothing) {
    EditorFixture f;
    f.showAt(1366, 768);
    f.openCopy("driven-steel-pipe.json");
    // The focus is put on a field outside the list below, as the wheel may be ignored only where
    // the focus is not.
    f.editor->field("V1")->setFocus();
    for (const char* key : {"KUI", "H1", "W1"}) {
        QWidget* list = f.editor->field(key);
        // One notch downwards, which would move a list to its next entry if it took the event.
        QWheelEvent wheel(QPointF(5, 5), list->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list, &wheel);
    }
    // No undo step at all: this would also catch a value that was changed and set back.
    EXPECT_EQ(f.editor->undoStack()->count(), 0);
    EXPECT_FALSE(f.editor->isWindowModified());
}

TEST(DesignEditorTest, OpensModallyOnADesignAndReturnsWhenClosed) {
    testing::RecordingMessages messages;
    const Design design = *ParseDesign(ReadAll(Example("largest.json")), "largest").design;
    bool seen = false;
    // Queued before the editor is opened, because the call below does not return until the window
    // is closed. The timer then fires inside its event loop and finds the window there.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* editor = qobject_cast<DesignEditor*>(w);
            // Other top-level widgets and editors that are not on show are passed over.
            if (!editor || !editor->isVisible()) continue;
            seen = true;
            EXPECT_EQ(editor->windowModality(), Qt::ApplicationModal);
            EXPECT_EQ(DesignToJson(editor->draft().design), DesignToJson(design));
            // Unchanged, so closing it from here brings up no question that would wait for an
            // answer.
            EXPECT_FALSE(editor->isWindowModified());
            // The design was handed over as a value, so there is no file yet to save into.
            EXPECT_TRUE(editor->filePath().empty());
            // Ends the event loop; without it the test would never get past RunDesignEditor().
            editor->close();
        }
    });
    RunDesignEditor(nullptr, design, messages);
    // Proves that the checks above did run: a lambda that found no window would otherwise pass in
    // silence.
    EXPECT_TRUE(seen);
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace pilestab
