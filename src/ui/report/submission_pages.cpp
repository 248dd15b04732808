/*
 * Lays out a cover, a table of check results, a contents list and a footer from a finished cycle
 * and the project's optional texts. Columns stand at fixed x positions, while y is the top of the
 * next row and advances by a spacing that depends on the canvas's medium. Long texts are wrapped
 * on the cover and in the closing verdict, but cut with an ellipsis in the footer and the
 * contents. Nothing is kept between calls, so the pages can be drawn in any order; page numbers
 * come from the caller.
 */
#include "ui/report/submission_pages.h"

#include <QString>
#include <algorithm>
#include <cmath>

#include "core/number_format.h"
#include "core/pile_catalogue.h"
#include "ui/no_overlap_canvas.h"

namespace pilestab {
namespace {

// A4 in hundredths of an inch, and where the texts of these pages stay:
// well inside the 5 mm a printer may cut.
constexpr double kPageWidth = 827;
constexpr double kLeft = 60, kRight = 767;

const FontSpec kTitleFont = Mm("MS UI Gothic", 8);
const FontSpec kHeadingFont = Mm("MS UI Gothic", 6);
const FontSpec kBodyFont = Mm("MS 明朝", 4);
const FontSpec kNoteFont = Mm("MS 明朝", 3.5);
const FontSpec kTableFont = Mm("MS 明朝", 3);
const FontSpec kFooterFont = Mm("MS 明朝", 3);

// The footer's line: its box ends 20 above the bottom edge, past 5 mm.
constexpr double kFooterTop = 1125;
// Both ends lie 40 from the page's edges (827 - 40 = 787), which leaves 747 for the project text
// and the page number together.
constexpr double kFooterLeft = 40, kFooterRight = 787;

const char* const kSheetName = "基礎杭の安定計算書";
const char* const kStandard = "道路橋示方書 IV 下部構造編";
const char* const kMethodOfCalculation = "変位法、許容応力度法";
// The order is fixed by the record: PileLine takes KUI 1 to 5 and reads entry KUI - 1.
const char* const kMethods[] = {"打込み鋼管杭", "打込みPHC杭", "場所打ち杭", "中堀鋼管杭", "中堀PHC杭"};
// Indexed the same way by Kui, 1 to 3, and read only for PHC piles.
const char* const kPhcTypes[] = {"A種", "B種", "C種"};

double Spacing(const Canvas& c, const FontSpec& font) { return LineSpacing(font, c.medium()); }

// Half of what the text leaves free goes on each side: a title 227 wide starts at (827 - 227) / 2
// = 300.
void Centred(Canvas& c, const FontSpec& font, double y, const std::string& s) {
    c.text(font, (kPageWidth - c.textWidth(font, s)) / 2, y, s);
}

// True for ASCII punctuation and symbols too, so "SKK400" or "3.5" counts as one word for Wrap.
bool IsLatin(QChar ch) { return ch.unicode() < 0x80 && !ch.isSpace(); }

// Marks that never begin a line, and brackets that never end one.
bool ClosesALine(QChar ch) { return QStringLiteral("、。，．）」』】・：；ー").contains(ch); }
bool OpensALine(QChar ch) { return QStringLiteral("（「『【").contains(ch); }

// The text in lines no wider than `width`: broken anywhere, as Japanese is,
// but at a blank rather than inside a word of Latin letters or digits.
std::vector<std::string> Wrap(const Canvas& c, const FontSpec& font, const std::string& text, double width) {
    // Positions below count UTF-16 units, so a character outside the basic plane takes two of
    // them, and a break must not fall between its halves.
    const QString s = QString::fromStdString(text);
    // Measures the whole candidate line each time instead of adding up the widths of single
    // characters.
    const auto fits = [&](int from, int to) { return c.textWidth(font, s.mid(from, to - from).toStdString()) <= width; };
    std::vector<std::string> lines;
    int start = 0;
    while (start < s.size()) {
        // The first character is taken without measuring: even a width too small for it then moves
        // start forward, and the outer loop ends.
        int end = start + 1;
        if (end < s.size() && s[end - 1].isHighSurrogate()) ++end;
        while (end < s.size()) {
            const int next = end + (s[end].isHighSurrogate() && end + 1 < s.size() ? 2 : 1);
            if (!fits(start, next)) break;
            end = next;
        }
        // The break would fall inside a word, so go back to just after the last blank in this
        // line. A word with no blank before it in the line is split where the width runs out.
        if (end < s.size() && IsLatin(s[end - 1]) && IsLatin(s[end])) {
            const int blank = s.lastIndexOf(QChar(' '), end - 1);
            if (blank > start) end = blank + 1;
        }
        // A comma or a closing bracket goes down with the character before it.
        if (end < s.size() && ClosesALine(s[end]) && end - 1 > start && !s[end - 1].isLowSurrogate()) --end;
        // Comes after the closing-mark step because that step can leave a bracket at the end. If
        // "杭（径" fits and "）" does not, end goes from 3 to 2, the line then ends in "（", and end
        // goes to 1: "杭" stays and "（径）" moves down.
        if (end < s.size() && OpensALine(s[end - 1]) && end - 1 > start) --end;
        const QString line = s.mid(start, end - start).trimmed();
        // A stretch of nothing but blanks gives no line, so blank or empty text returns an empty
        // vector.
        if (!line.isEmpty()) lines.push_back(line.toStdString());
        start = end;
        while (start < s.size() && s[start].isSpace()) ++start;
    }
    return lines;
}

// The text cut to `width`, with "…" where it was cut.
std::string Elided(const Canvas& c, const FontSpec& font, const std::string& text, double width) {
    if (c.textWidth(font, text) <= width) return text;
    QString s = QString::fromStdString(text);
    while (!s.isEmpty()) {
        // Drops one whole character from the end, both halves of a surrogate pair together, so
        // that the UTF-8 made from the rest stays valid.
        s.chop(s.size() >= 2 && s[s.size() - 1].isLowSurrogate() ? 2 : 1);
        const std::string cut = s.trimmed().toStdString() + "…";
        if (c.textWidth(font, cut) <= width) return cut;
    }
    // Reached when not even the ellipsis fits; it is returned all the same, so the result can be
    // wider than `width`.
    return "…";
}

// "label　value" rows with the values in one column, each wrapped to the
// page; returns the top of the next row.
double Row(Canvas& c, const FontSpec& font, double y, const char* label, const std::string& value) {
    // Values have 767 - 260 = 507 to wrap in.
    constexpr double labelX = 110, valueX = 260;
    c.text(font, labelX, y, label);
    const std::vector<std::string> lines = Wrap(c, font, value, kRight - valueX);
    const double spacing = Spacing(c, font) * 1.15;
    for (size_t i = 0; i < lines.size(); ++i) c.text(font, valueX, y + i * spacing, lines[i]);
    // An empty value still takes one line, which keeps the next row clear of the label. With a
    // font spacing of 20 the step is 23, and a value of two lines moves y by 46 + 9.2 = 55.2.
    return y + std::max<size_t>(lines.size(), 1) * spacing + spacing * 0.4;
}

// Treats an absent text as an empty one. The result is a reference, either to the static or into
// the optional itself, so it must not outlive the project it came from.
const std::string& Or(const std::optional<std::string>& s) {
    static const std::string none;
    return s ? *s : none;
}

const char* CaseWord(LoadCase c) { return c == LoadCase::Normal ? "常時" : "地震時"; }

// The word the page itself writes for a verdict.
const char* PageWord(const CheckRow& row, bool ok) {
    // Compares the characters, not the pointers. The pages differ in case: VrinForm21 has "Ok" and
    // "No", the others "OK" and "NO".
    const bool checksPage = std::string(row.window) == "VrinForm21";
    if (checksPage) return ok ? "Ok" : "No";
    return ok ? "OK" : "NO";
}

// NaN and infinities never reach FormatPattern; the cell shows kNotANumber instead.
std::string Number(double x, const char* pattern) {
    return std::isfinite(x) ? FormatPattern(x, pattern) : std::string(kNotANumber);
}

}  // namespace

// A window that gains a printed page needs a case here, otherwise it is taken for one that prints
// none. Callers must test for nullptr before building a string from the result.
const char* SheetPageTitle(WindowId id) {
    switch (id) {
        case WindowId::VrinForm2: return "表題・注意事項";
        case WindowId::VrinDraw: return "断面参考図";
        case WindowId::VrinDraw1: return "杭先端設計Ｎ値、及び支持層への換算根入れ長の求め方";
        case WindowId::VrinForm8: return "設計条件ー1";
        case WindowId::VrinForm9: return "設計条件ー2(地盤条件)・杭の許容支持力の計算";
        case WindowId::VrinForm10: return "杭の許容引き抜き力の計算及び安定計算に必要な係数、定数等の計算";
        case WindowId::VrinForm11: return "杭配置参考図";
        case WindowId::VrinForm14: return "杭配置図・杭位置X座標値等一覧表";
        case WindowId::VrinForm15: return "計算結果(常時・地震時)";
        case WindowId::VrinForm16: return "杭の地中部断面力の計算(常時)";
        case WindowId::VrinForm17: return "杭の地中部断面力の曲げモーメント図(常時)";
        case WindowId::VrinForm18: return "杭の地中部断面力の計算(地震時)";
        case WindowId::VrinForm19: return "杭の地中部断面力の曲げモーメント図(地震時)";
        case WindowId::VrinForm21: return "許容値との照査";
        case WindowId::VrinForm22: return "鋼管杭本体の応力度の照査";
        case WindowId::VrinForm23: return "PHC杭本体の応力度の照査";
        default: return nullptr;
    }
}

std::string DocumentTitle(const DesignProject& project) {
    std::string title;
    // Each part that is present brings its own separator, so with neither of them the title is the
    // sheet's name alone, without a leading blank.
    for (const std::string* part : {&Or(project.name), &Or(project.structure)})
        if (!part->empty()) title += *part + "　";
    return title + kSheetName;
}

SheetFooter FooterOf(const DesignProject& project, int page, int pages) {
    std::string text = Or(project.name);
    // The separator goes in only between two texts that are both there; with neither, the text is
    // empty and DrawFooter writes just the page number.
    if (!Or(project.structure).empty()) text += (text.empty() ? "" : "　") + Or(project.structure);
    return {text, page, pages};
}

void DrawFooter(Canvas& c, const SheetFooter& footer) {
    const std::string pageOf = std::to_string(footer.page) + " / " + std::to_string(footer.pages);
    c.textRight(kFooterFont, kFooterRight, kFooterTop, pageOf);
    if (footer.project.empty()) return;
    // The project text gets what the page number leaves of the line, less four blanks as a gap, so
    // a long name is cut before it can run into the number.
    const double room = kFooterRight - kFooterLeft - c.textWidth(kFooterFont, pageOf) - 4 * c.textWidth(kFooterFont, " ");
    c.text(kFooterFont, kFooterLeft, kFooterTop, Elided(c, kFooterFont, footer.project, room));
}

std::string PileLine(const DesignRecord& r) {
    const int method = static_cast<int>(r.KUI);
    // A KUI outside 1 to 5 leaves the method out instead of reading past the table.
    std::string line = method >= 1 && method <= 5 ? kMethods[method - 1] : "";
    const int type = static_cast<int>(r.Kui);
    if (IsPhcPile(r) && type >= 1 && type <= 3) line += std::string("(") + kPhcTypes[type - 1] + ")";
    line += "　φ" + Number(r.Kei, "###,#0.0") + " mm";
    if (IsSteelPipePile(r)) line += "　t＝" + Number(r.t5, "#0.0") + " mm";
    line += "　杭長 " + Number(r.H1, "#0") + " m";
    double piles = 0;
    // Keeps the index into Hon between 1 and kColumns - 1 whatever XN holds; columns are counted
    // from 1. The line prints this limited count, so it agrees with the piles summed.
    const int columns = std::clamp(r.XN, 0, kColumns - 1);
    for (int i = 1; i <= columns; ++i) piles += r.Hon[i];
    line += "　" + std::to_string(columns) + " 列 " + Number(piles, "#0") + " 本";
    return line;
}

// Each Row returns where the next begins, so a name that wraps pushes down everything below it.
// Absent fields keep their label with a blank beside it, for filling in by hand; only the note
// disappears with its label.
void DrawCover(Canvas& c, const DesignProject& project, const CycleResult& cycle) {
    Centred(c, kTitleFont, 140, kSheetName);
    double y = 140 + Spacing(c, kTitleFont) * 2.5;
    y = Row(c, kBodyFont, y, "工事名", Or(project.name));
    y = Row(c, kBodyFont, y, "構造物名", Or(project.structure));
    y += Spacing(c, kBodyFont) * 1.5;
    y = Row(c, kBodyFont, y, "設計基準", kStandard);
    y = Row(c, kBodyFont, y, "計算方法", kMethodOfCalculation);
    y = Row(c, kBodyFont, y, "杭", PileLine(cycle.record));
    y += Spacing(c, kBodyFont) * 1.5;
    y = Row(c, kBodyFont, y, "作成日", Or(project.date));
    y = Row(c, kBodyFont, y, "設計者", Or(project.designer));
    y = Row(c, kBodyFont, y, "照査者", Or(project.checker));
    if (project.note) Row(c, kNoteFont, y + Spacing(c, kBodyFont) * 0.5, "備考", *project.note);
}

std::string SummaryWord(const CheckRow& row) {
    switch (row.outcome) {
        case CheckOutcome::Ok: return PageWord(row, true);
        case CheckOutcome::No: return std::string("NG　") + PageWord(row, false);
        case CheckOutcome::NotApplicable: break;
    }
    // A check that was not made shows its reason in place of a verdict.
    return row.reason;
}

std::string SummaryVerdict(const CycleResult& cycle) {
    // Must come first: with no rows both lists below could stay empty, and the line would claim
    // that every check passed.
    if (cycle.checks.empty()) return "判定：照査の項目がありません。";
    std::string failing;
    for (const CheckRow& row : cycle.checks)
        if (row.outcome == CheckOutcome::No)
            failing += std::string(failing.empty() ? "" : "、") + CaseWord(row.loadCase) + "の" + row.name;
    std::string unsolved;
    // A case without a solution has no failing rows to show for it, so it is named separately and
    // also rules out the all-passed sentence.
    for (LoadCase k : {LoadCase::Normal, LoadCase::Seismic})
        if (!cycle.solved(k)) unsolved += std::string(unsolved.empty() ? "" : "と") + CaseWord(k);
    if (failing.empty() && unsolved.empty()) return "判定：すべての照査を満たしています。";
    std::string line = "判定：";
    // Both sentences can appear together, for instance when a normal-case check fails and the
    // seismic case has no solution.
    if (!failing.empty()) line += "次の照査を満たしていません。" + failing + "。";
    if (!unsolved.empty()) line += unsolved + "の荷重状態は解けないため、その照査はしていません。";
    return line;
}

void DrawSummary(Canvas& c, const CycleResult& cycle) {
    Centred(c, kHeadingFont, 70, kSummaryTitle);
    // Columns: the case, the check and its symbol, the compared and the
    // allowable value with their unit, the ratio, the page and the verdict.
    constexpr double caseX = 45, nameX = 105, symbolX = 268, valueRight = 410, allowableRight = 495, unitX = 505,
                     ratioRight = 612, pageRight = 652, verdictX = 665;
    // Rows and rules share this pitch; each rule is drawn 8 above the top of the row that follows
    // it.
    const double pitch = Spacing(c, kTableFont) * 1.6;
    double y = 150;
    c.line(caseX, y - 8, kRight + 10, y - 8);
    c.text(kTableFont, caseX, y, "荷重状態");
    c.text(kTableFont, nameX, y, "照査項目");
    c.text(kTableFont, symbolX, y, "記号");
    c.textRight(kTableFont, valueRight, y, "照査値");
    c.textRight(kTableFont, allowableRight, y, "許容値");
    c.text(kTableFont, unitX, y, "単位");
    c.textRight(kTableFont, ratioRight, y, "比率");
    c.textRight(kTableFont, pageRight, y, "頁");
    c.text(kTableFont, verdictX, y, "判定");
    y += pitch;
    c.line(caseX, y - 8, kRight + 10, y - 8);
    for (const CheckRow& row : cycle.checks) {
        // A failing row stands out.
        const FontSpec font = row.outcome == CheckOutcome::No ? Bold(kTableFont) : kTableFont;
        // A check not made has no value or ratio to print, but its allowable value is still shown.
        const bool made = row.outcome != CheckOutcome::NotApplicable;
        c.text(font, caseX, y, CaseWord(row.loadCase));
        c.text(font, nameX, y, row.name);
        c.text(font, symbolX, y, row.symbol);
        c.textRight(font, valueRight, y, made ? Number(row.value, "###,#0.000") : kNotANumber);
        c.textRight(font, allowableRight, y, Number(row.allowable, "###,#0.000"));
        c.text(font, unitX, y, row.unit);
        c.textRight(font, ratioRight, y, made ? Number(row.ratio, "###,#0.00") : kNotANumber);
        // Page 0 or less means no page to refer to, and the cell stays empty.
        if (row.page > 0) c.textRight(font, pageRight, y, "(" + std::to_string(row.page) + ")");
        c.text(font, verdictX, y, SummaryWord(row));
        y += pitch;
    }
    c.line(caseX, y - 8, kRight + 10, y - 8);
    y += pitch;
    const double spacing = Spacing(c, kBodyFont) * 1.2;
    // The verdict names each failing check and can grow long, so it is wrapped to the table's
    // width, 767 - 45 = 722.
    for (const std::string& line : Wrap(c, kBodyFont, SummaryVerdict(cycle), kRight - caseX)) {
        c.text(kBodyFont, caseX, y, line);
        y += spacing;
    }
}

void DrawContents(Canvas& c, const std::vector<ContentsEntry>& entries) {
    Centred(c, kHeadingFont, 70, "目　次");
    constexpr double titleX = 100, ownRight = 650, pdfRight = 727;
    const double pitch = Spacing(c, kNoteFont) * 1.7;
    double y = 150;
    c.text(kNoteFont, titleX, y, "表題");
    c.textRight(kNoteFont, ownRight, y, "計算書の頁");
    c.textRight(kNoteFont, pdfRight, y, "通し頁");
    y += pitch;
    c.line(titleX, y - 8, pdfRight, y - 8);
    // Titles stop two blanks before the left edge of the page-number heading, which is set flush
    // right at 650. With a heading 80 wide and blanks of 5, that is 650 - 80 - 10 - 100 = 460.
    const double room = ownRight - c.textWidth(kNoteFont, "計算書の頁") - 2 * c.textWidth(kNoteFont, " ") - titleX;
    for (const ContentsEntry& e : entries) {
        c.text(kNoteFont, titleX, y, Elided(c, kNoteFont, e.title, room));
        if (e.ownNumber > 0) c.textRight(kNoteFont, ownRight, y, "(" + std::to_string(e.ownNumber) + ")");
        c.textRight(kNoteFont, pdfRight, y, std::to_string(e.pdfPage));
        y += pitch;
    }
}

}  // namespace pilestab
