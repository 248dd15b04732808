// The cover, the summary and the contents of a sheet handed in, drawn from
// whole cycles as the sheet draws them: through the layer that keeps texts
// apart, with the footer. They obey the signable-page rule (no text covers
// another, every text 5 mm inside the sheet) for the longest project and
// for designs at the edges, and say what the checks say.
#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <algorithm>
#include <string>
#include <vector>

#include "calc/cycle.h"
#include "core/number_format.h"
#include "core/design_file.h"
#include "projects.h"
#include "text_boxes.h"
#include "ui/no_overlap_canvas.h"
#include "ui/recording_canvas.h"
#include "ui/report/report_window.h"
#include "ui/report/submission_pages.h"

namespace pilestab {
namespace {

using testing::Faults;
using testing::kPaperHeight;
using testing::kPaperWidth;
using testing::kPrintMargin;

std::string Example(const char* name) {
    QFile f(QStringLiteral(PILESTAB_EXAMPLES "/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll().toStdString();
}

// The example with some of its keys given other values, as JSON text.
std::string Changed(const std::string& text, const std::vector<std::pair<std::string, std::string>>& changes) {
    std::string out = text;
    for (const auto& [from, to] : changes) {
        const size_t at = out.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) out.replace(at, from.size(), to);
    }
    return out;
}

const char* const kPhc = R"({
  "H1": 15, "H2": 0.5, "KUI": 2, "Kei": 600, "Kui": 2, "W1": 1, "Z6": 0, "N1": 30, "H3": 2.0,
  "V1": 1500, "Ho1": 0, "M1": 100, "V2": 1500, "Ho2": 2000, "M2": 300,
  "layers": [{"B1": 0, "B2": 6, "SI": 2, "N3": 4.0, "WA": 8}, {"B2": 15, "SI": 3, "N3": 25.0, "WA": 9}],
  "columns": [{"X2": 1.5, "Hon": 4, "Ang1": 0}, {"X2": 0.0, "Hon": 4, "Ang1": 0}, {"X2": -1.5, "Hon": 4, "Ang1": 0}]})";

// A 5 m cast-in-place pile of 1500 mm in soft clay: neither case can be solved.
const char* const kUnsolvable = R"({
  "H1": 5, "H2": 0.0, "KUI": 3, "Kei": 1500, "W1": 0, "Z6": 0, "N1": 10,
  "V1": 2000, "Ho1": 0, "M1": 0, "V2": 2000, "Ho2": 100, "M2": 100,
  "layers": [{"B1": 0, "B2": 5, "SI": 2, "N3": 5.0}],
  "columns": [{"X2": 0.0, "Hon": 1, "Ang1": 0}]})";

struct Case {
    const char* name;
    std::string design;
};

std::vector<Case> Cases() {
    const std::string pipe = Example("driven-steel-pipe.json");
    return {
        {"DrivenSteelPipe", pipe},
        {"SeismicChecksFail", Changed(pipe, {{"\"Ho2\": 300, \"M2\": 450", "\"Ho2\": 30000, \"M2\": 45000"}})},
        {"LargestLoads", Changed(pipe, {{"\"V1\": 1234, \"Ho1\": 0, \"M1\": 150, \"V2\": 1234, \"Ho2\": 300, \"M2\": 450",
                                         "\"V1\": 99999999, \"Ho1\": 9999999, \"M1\": 99999999, \"V2\": 99999999, "
                                         "\"Ho2\": 9999999, \"M2\": 99999999"}})},
        {"PhcBodyFails", kPhc},
        {"NoCaseSolved", kUnsolvable},
        {"Largest", Example("largest.json")},
    };
}

CycleResult CycleOf(const std::string& text) {
    const DesignReadResult read = ParseDesign(text, "design");
    EXPECT_TRUE(read.design) << read.error;
    return read.design ? CalculateCycle(*read.design) : CycleResult{};
}

// A page drawn as the sheet draws it.
template <class Draw>
RecordingCanvas Drawn(const Draw& draw, int page = 2) {
    RecordingCanvas c(Medium::Paper);
    NoOverlapCanvas layer(c);
    draw(layer);
    DrawFooter(layer, FooterOf(testing::LongestProject(), page, 188));
    layer.finish();
    return c;
}

std::vector<ContentsEntry> ContentsOf(const CycleResult& cycle) {
    std::vector<ContentsEntry> entries{{kCoverTitle, 1, 0}, {kSummaryTitle, 2, 0}, {kContentsTitle, 3, 0}};
    for (WindowId id : cycle.shown)
        if (const char* title = SheetPageTitle(id)) entries.push_back({title, static_cast<int>(entries.size()) + 1, 12});
    return entries;
}

TEST(SubmissionPagesTest, EveryTextStandsApartAndInsideTheSheet) {
    for (const Case& k : Cases()) {
        SCOPED_TRACE(k.name);
        const CycleResult cycle = CycleOf(k.design);
        for (const DesignProject& project : {testing::LongestProject(), DesignProject{}}) {
            const struct {
                const char* page;
                RecordingCanvas drawn;
            } pages[] = {
                {kCoverTitle, Drawn([&](Canvas& c) { DrawCover(c, project, cycle); })},
                {kSummaryTitle, Drawn([&](Canvas& c) { DrawSummary(c, cycle); })},
                {kContentsTitle, Drawn([&](Canvas& c) { DrawContents(c, ContentsOf(cycle)); })},
            };
            for (const auto& p : pages) {
                const std::string faults = Faults(p.drawn, kPaperWidth, kPaperHeight, kPrintMargin);
                EXPECT_EQ(faults, "") << p.page;
                EXPECT_TRUE(p.drawn.contains("2 / 188")) << p.page;
                for (const DrawOp& op : p.drawn.texts())
                    EXPECT_TRUE(op.font.family == "MS 明朝" || op.font.family == "MS UI Gothic") << op.text;
            }
        }
    }
}

// The cover names the work, the standard and the method, and the pile in
// one line; each member of the project in full, over as many lines as it
// takes, and the footer cuts the longest name and structure to its line.
TEST(SubmissionPagesTest, TheCoverSaysWhatTheSheetIsFor) {
    const CycleResult cycle = CycleOf(Example("driven-steel-pipe.json"));
    const DesignProject longest = testing::LongestProject();
    const RecordingCanvas c = Drawn([&](Canvas& layer) { DrawCover(layer, longest, cycle); });
    // The members as the lines give them, blanks at the breaks left out.
    const auto withoutBlanks = [](const std::string& s) {
        return QString::fromStdString(s).remove(QChar(' ')).remove(QChar(0x3000)).toStdString();
    };
    std::string all;
    for (const DrawOp& op : c.texts()) all += withoutBlanks(op.text);
    for (const char* text : {"基礎杭の安定計算書", "工事名", "構造物名", "設計基準", "道路橋示方書 IV 下部構造編", "計算方法",
                             "変位法、許容応力度法", "作成日", "2026-12-20", "設計者", "照査者", "備考"})
        EXPECT_TRUE(c.contains(text)) << text;
    EXPECT_TRUE(c.contains("打込み鋼管杭　φ600.0 mm　t＝12.0 mm　杭長 12 m　4 列 24 本"));
    for (const auto* member : {&longest.name, &longest.structure, &longest.designer, &longest.checker, &longest.note})
        EXPECT_NE(all.find(withoutBlanks(**member)), std::string::npos) << **member;

    const std::vector<DrawOp> texts = c.texts();
    const auto footer = std::find_if(texts.begin(), texts.end(), [](const DrawOp& op) { return op.y == 1125 && op.x == 40; });
    ASSERT_NE(footer, texts.end());
    EXPECT_TRUE(footer->text.ends_with("…")) << footer->text;
    EXPECT_EQ(footer->text.rfind(longest.name->substr(0, 30), 0), 0u);

    const std::vector<std::pair<const char*, const char*>> piles = {
        {kPhc, "打込みPHC杭(B種)　φ600.0 mm　杭長 15 m　3 列 12 本"},
        {kUnsolvable, "場所打ち杭　φ1,500.0 mm　杭長 5 m　1 列 1 本"},
    };
    for (const auto& [design, line] : piles) EXPECT_EQ(PileLine(CycleOf(design).record), line);
}

// One row per check, each with the values the check compares, its ratio,
// its verdict and its page; a failing row in bold with "NG" before the
// page's own word; then the one line that says whether all pass.
TEST(SubmissionPagesTest, TheSummaryHasARowForEveryCheck) {
    const struct {
        const char* name;
        std::string design;
        std::vector<std::string> failing;  // keys and cases of the rows that fail
        const char* verdict;
    } cases[] = {
        {"DrivenSteelPipe", Example("driven-steel-pipe.json"), {}, "判定：すべての照査を満たしています。"},
        {"SeismicChecksFail", Cases()[1].design,
         {"disp_seismic", "push_seismic", "pull_seismic", "DCA3", "DCA4"},
         "判定：次の照査を満たしていません。地震時の水平変位、地震時の軸方向押し込み力、地震時の引抜き力、"
         "地震時の鋼管杭本体の応力度（最大）、地震時の鋼管杭本体の応力度（最小）。"},
        {"NoCaseSolved", kUnsolvable, {}, "判定：常時と地震時の荷重状態は解けないため、その照査はしていません。"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const CycleResult cycle = CycleOf(k.design);
        ASSERT_FALSE(cycle.checks.empty());
        EXPECT_EQ(SummaryVerdict(cycle), k.verdict);
        const RecordingCanvas c = Drawn([&](Canvas& layer) { DrawSummary(layer, cycle); });
        // The rows stand one under the other in the order of the checks.
        std::vector<DrawOp> names;
        for (const DrawOp& op : c.texts())
            if (op.x == 105 && op.y > 150 && op.text != "照査項目") names.push_back(op);
        ASSERT_EQ(names.size(), cycle.checks.size());
        for (size_t i = 0; i < names.size(); ++i) {
            const CheckRow& row = cycle.checks[i];
            SCOPED_TRACE(row.key);
            EXPECT_EQ(names[i].text, row.name);
            const bool fails = std::find(k.failing.begin(), k.failing.end(), row.key) != k.failing.end();
            EXPECT_EQ(row.outcome == CheckOutcome::No, fails);
            EXPECT_EQ(names[i].font.bold, fails);
            const auto verdict = c.at(665, names[i].y);
            ASSERT_TRUE(verdict);
            EXPECT_EQ(verdict->text, SummaryWord(row));
            EXPECT_EQ(verdict->font.bold, fails);
            if (row.outcome == CheckOutcome::NotApplicable) {
                EXPECT_EQ(verdict->text, row.reason);
                EXPECT_EQ(c.at(410, names[i].y, DrawOp::Kind::TextRight)->text, "－");
            } else {
                EXPECT_EQ(c.at(410, names[i].y, DrawOp::Kind::TextRight)->text, FormatPattern(row.value, "###,#0.000"));
                EXPECT_EQ(c.at(495, names[i].y, DrawOp::Kind::TextRight)->text,
                          FormatPattern(row.allowable, "###,#0.000"));
                EXPECT_EQ(c.at(612, names[i].y, DrawOp::Kind::TextRight)->text, FormatPattern(row.ratio, "###,#0.00"));
            }
            EXPECT_EQ(c.at(652, names[i].y, DrawOp::Kind::TextRight)->text, "(" + std::to_string(row.page) + ")");
        }
    }
    // The verdict words of the pages themselves: "Ok"/"No" on the checks
    // page, "OK"/"NO" on the body pages.
    const CycleResult failing = CycleOf(Cases()[1].design);
    for (const CheckRow& row : failing.checks) {
        const std::string key(row.key);
        const char* word = key == "disp_seismic" ? "NG　No" : key == "DCA3" ? "NG　NO" : key == "disp_normal" ? "Ok"
                           : key == "S1"         ? "OK"
                                                 : nullptr;
        if (word) {
            EXPECT_EQ(SummaryWord(row), word) << key;
        }
    }
    const CycleResult phc = CycleOf(kPhc);
    EXPECT_TRUE(std::any_of(phc.checks.begin(), phc.checks.end(), [](const CheckRow& row) {
        return std::string(row.window) == "VrinForm23" && row.outcome == CheckOutcome::No && SummaryWord(row) == "NG　NO";
    }));
}

// The contents and the bookmarks name every page the sheet prints.
TEST(SubmissionPagesTest, EveryPrintedPageHasATitle) {
    for (const Case& k : Cases()) {
        SCOPED_TRACE(k.name);
        for (WindowId id : CycleOf(k.design).shown)
            if (FindReportLook(id)) {
                EXPECT_NE(SheetPageTitle(id), nullptr) << WindowName(id);
            }
    }
}

}  // namespace
}  // namespace pilestab
