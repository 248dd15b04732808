/*
 * Draws the table of displacement, moment and shear down the embedded pile, for the normal or the
 * seismic case, on screen or on paper. The two concrete pages only fix a window id and a load
 * case; both then go through one Draw, which takes positions from the medium and wording from the
 * case. The solved table comes from results(), and Draw itself works out only positions, the depth
 * of each row and the displacement in mm. An unsolved case ends early with a line giving the
 * reason.
 */
#include "ui/report/section_forces_page.h"

#include <algorithm>

#include "core/number_format.h"
#include "ui/report/results_page.h"
#include "ui/report/not_computable_lines.h"
#include "ui/window_registry.h"

namespace pilestab {
namespace {

// What differs between the normal and the seismic page.
struct CaseLook {
    const char* screenBrackets;
    // Read on paper only, where the brackets are the same for both cases; on screen the brackets
    // differ and the height is fixed at 10.
    double paperCounterY;
    const char* title;
    double screenTitleX;
    double instructionsY;
};

const CaseLook kNormal{
    .screenBrackets = "(     )",
    .paperCounterY = 30,
    .title = "杭の地中部断面力の計算(常時) ",
    .screenTitleX = 220,
    .instructionsY = 650,
};
const CaseLook kSeismic{
    .screenBrackets = "(      )",
    .paperCounterY = 50,
    .title = "杭の地中部断面力の計算(地震時) ",
    .screenTitleX = 210,
    .instructionsY = 675,
};

// The program's Mincho face gives a half-width blank half an em, and with it
// the blank runs of the heading lines put the units one column to the right
// of their values, "(KN)" under the hinged moments. The runs here keep each
// word and unit over its own column, on screen and on the sheet alike.
const char* const kHeadCondition = "杭 頭    剛結　      　　　　　     杭頭　　ヒンジ ";
const char* const kHeading = "深さ　　 　水平変位　 　曲げモーメント　  　せん断力　 　曲げモーメント";
const char* const kUnits = " (m)         (mm)           (KN・m)           (KN)           (KN・m)  ";

// What differs between the screen and the sheet.
struct Layout {
    double headConditionX;
    double headingX;
    double unitsX;
    // Right edges, one per column. The headings above them are single strings, so moving a column
    // also means changing the blanks in kHeading and kUnits.
    double depthRight, displacementRight, momentRight, shearRight, hingedRight;
    double blockFixedRight, blockHingedRight;
    bool instructions;
};

const Layout kScreen{
    .headConditionX = 250,
    .headingX = 100,
    .unitsX = 98,
    .depthRight = 120,
    .displacementRight = 214,
    .momentRight = 314,
    .shearRight = 410,
    .hingedRight = 550,
    .blockFixedRight = 334,
    .blockHingedRight = 540,
    .instructions = true,
};
const Layout kPaper{
    .headConditionX = 340,
    .headingX = 200,
    .unitsX = 200,
    .depthRight = 220,
    .displacementRight = 320,
    .momentRight = 430,
    .shearRight = 540,
    .hingedRight = 660,
    .blockFixedRight = 354,
    .blockHingedRight = 590,
    .instructions = false,
};

// The blanks after each ＝ are filled by figures drawn separately at blockFixedRight and
// blockHingedRight, so text and edges have to change together.
const char* const kBlockHeads = "杭 頭 　 剛 結                                    杭 頭    ヒンジ";
const char* const kBlockTitles = "地中部における最大モーメント　  　地中部における最大モーメント　";
const char* const kBlockDepths = "深さ　＝　　　  　 　     (m) 　　    　　深さ　＝                         (m)";
const char* const kBlockMoments = "モーメント＝ 　　　　 　(KN・m)　 　　モーメント＝                   (KN・m)";

// Top of the table's row for count (first row 110).
double RowTop(int count) { return 95 + 15 * count; }

}  // namespace

SectionForcePage::SectionForcePage(DesignRecord& record, Services& s, WindowId id, LoadCase loadCase)
    : ReportWindow(record, s, id), loadCase_(loadCase) {}

VrinForm16::VrinForm16(DesignRecord& r, Services& s)
    : SectionForcePage(r, s, WindowId::VrinForm16, LoadCase::Normal) {}

VrinForm18::VrinForm18(DesignRecord& r, Services& s)
    : SectionForcePage(r, s, WindowId::VrinForm18, LoadCase::Seismic) {}

// Index 0 is the normal case and 1 the seismic one. Draw takes its title from loadCase_, so the
// table handed over must belong to the same case.
void SectionForcePage::Sakuzu(Canvas& c) { Draw(c, Medium::Screen, results().sections[loadCase_ == LoadCase::Normal ? 0 : 1]); }

void SectionForcePage::PrintAPage(Canvas& c) { Draw(c, Medium::Paper, results().sections[loadCase_ == LoadCase::Normal ? 0 : 1]); }

void SectionForcePage::Draw(Canvas& c, Medium medium, const SectionForceTable& t) {
    const Layout& L = medium == Medium::Screen ? kScreen : kPaper;
    const CaseLook& K = loadCase_ == LoadCase::Normal ? kNormal : kSeismic;

    if (medium == Medium::Screen) {
        DrawPageCounter(c, font3, 10, K.screenBrackets, 709);
        c.text(font2, K.screenTitleX, 30, K.title);
    } else {
        DrawPageCounter(c, font3, K.paperCounterY, "(      )", 709);
        c.text(font2, 300, 30, K.title);
    }

    // Leaves before rows or maxima are read. Absent constants and an unsolvable footing give
    // different reasons, and the screen still gets its instructions.
    if (t.status != SectionForceStatus::Solved) {
        const std::string why = t.status == SectionForceStatus::NoStabilityConstants
                                    ? NoStabilityConstantsLine(r)
                                    : std::string(kSectionForcesNotSolvableLine);
        c.text(font1, L.headingX, 60, why);
        if (L.instructions) DrawInstructions(c, font1, 100, K.instructionsY);
        return;
    }

    c.text(font1, L.headConditionX, 60, kHeadCondition);
    c.text(font1, L.headingX, 80, kHeading);
    c.text(font1, L.unitsX, 95, kUnits);

    const int rows = static_cast<int>(t.rows.size());
    for (int count = 1; count <= rows; ++count) {
        const SectionForceRow& row = t.rows[count - 1];
        const double y = RowTop(count);
        // Rows are a metre apart, so the index is the depth: count 1 prints 0 at y 110, count 11
        // prints 10 at y 260.
        c.textRight(font1, L.depthRight, y, FormatPattern(count - 1, "###,#0"));
        c.textRight(font1, L.displacementRight, y, FormatPattern(row.Y5 * 1000, "###,#0.000"));
        c.textRight(font1, L.momentRight, y, FormatPattern(row.M5, "###,#0.000"));
        c.textRight(font1, L.shearRight, y, FormatPattern(row.S5, "###,#0.000"));
        c.textRight(font1, L.hingedRight, y, FormatPattern(row.M5hinged, "###,#0.000"));
    }

    // Top of the last row, or 95 if there are none; the block below hangs on it. On the normal
    // screen page 29 rows give 530, and 530 + 120 just meets the instructions at 650; with 30 rows
    // they move down to 665.
    const double a = RowTop(rows);
    c.text(font1, 200, a + 40, kBlockHeads);
    c.text(font1, 200, a + 55, kBlockTitles);
    c.text(font1, 200, a + 80, kBlockDepths);
    c.text(font1, 200, a + 95, kBlockMoments);
    c.textRight(font1, L.blockFixedRight, a + 80, FormatPattern(t.LmFixed, "###,#0.000"));
    c.textRight(font1, L.blockFixedRight, a + 95, FormatPattern(t.MmFixed, "###,#0.000"));
    c.textRight(font1, L.blockHingedRight, a + 80, FormatPattern(t.LmHinged, "###,#0.000"));
    c.textRight(font1, L.blockHingedRight, a + 95, FormatPattern(t.MmHinged, "###,#0.000"));

    // Long piles run the table and its block down over the instruction
    // lines; they then follow the block.
    if (L.instructions) DrawInstructions(c, font1, 100, std::max(K.instructionsY, a + 120));
}

PILESTAB_REGISTER_WINDOW(VrinForm16)
PILESTAB_REGISTER_WINDOW(VrinForm18)

}  // namespace pilestab
