/*
 * Judges one design file without windows and prints its checks as an aligned text table with a
 * closing verdict. RunCheck reads the design, calculates the cycle, stores the values if asked,
 * and only then prints what CheckTable makes of the result, so a refused design or a failed write
 * leaves no table on standard output. It returns 0 when all checks pass, 3 when they do not, 2
 * when the design or the paths cannot be used, and 1 when the values cannot be written.
 */
#include "app/check_command.h"

#include <cmath>
#include <cstdio>
#include <iostream>

#include "core/design_file.h"
#include "core/one_line.h"
#include "core/output_files.h"

namespace pilestab {
namespace {

// Columns a terminal gives the text: two for the wide characters of
// Japanese (CJK, kana, full-width forms), one for the rest.
int DisplayWidth(const std::string& s) {
    int width = 0;
    for (size_t i = 0; i < s.size();) {
        // Decodes one UTF-8 character: the lead byte gives the length and the top bits, and each
        // following byte adds six. The bytes E5 B8 B8 start as 5, become 0x178, then 0x5E38, which
        // lies in the wide range and counts two. A sequence cut off by the end of the string is
        // read as far as it goes, and a stray following byte counts as one character.
        const unsigned char c = static_cast<unsigned char>(s[i]);
        unsigned cp = c;
        int length = 1;
        if (c >= 0xF0) cp = c & 0x07, length = 4;
        else if (c >= 0xE0) cp = c & 0x0F, length = 3;
        else if (c >= 0xC0) cp = c & 0x1F, length = 2;
        for (int k = 1; k < length && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        i += length;
        const bool wide = (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
                          (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
                          (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
                          (cp >= 0xFFE0 && cp <= 0xFFE6);
        width += wide ? 2 : 1;
    }
    return width;
}

// Pads by terminal columns, not bytes: 常時 is six bytes but four columns, so a width of 6 adds two
// spaces. A text wider than the width is returned whole.
std::string Padded(const std::string& s, int width, bool right = false) {
    const int gap = std::max(0, width - DisplayWidth(s));
    return right ? std::string(gap, ' ') + s : s + std::string(gap, ' ');
}

// Infinities and NaN become a dash, so they never show as a number in the table.
std::string Fixed(double x, int decimals) {
    if (!std::isfinite(x)) return "-";
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, x);
    return text;
}

}  // namespace

std::string CheckTable(const CycleResult& cycle, const std::string& designName) {
    struct Line {
        std::string cells[7];
    };
    // The headings are the first row, so they count towards the column widths and are padded like
    // the rest.
    std::vector<Line> lines{{{"case", "check", "value", "allowable", "ratio", "verdict", "page"}}};
    for (const CheckRow& row : cycle.checks) {
        // A check that does not apply shows dashes for its numbers and its reason in place of a
        // verdict.
        const bool made = row.outcome != CheckOutcome::NotApplicable;
        Line l{{row.loadCase == LoadCase::Normal ? "常時" : "地震時",
                std::string(row.name) + " " + row.symbol + " (" + row.unit + ")",
                made ? Fixed(row.value, 3) : "-",
                made ? Fixed(row.allowable, 3) : "-",
                made ? Fixed(row.ratio, 3) : "-",
                made ? OutcomeWord(row.outcome) : std::string("n/a: ") + row.reason,
                row.page ? "(" + std::to_string(row.page) + ")" : "-"}};
        lines.push_back(l);
    }
    // Each column is as wide as its widest cell, so the widths have to be known before the first
    // row is written.
    int width[7] = {};
    for (const Line& l : lines)
        for (int k = 0; k < 7; ++k) width[k] = std::max(width[k], DisplayWidth(l.cells[k]));
    std::string out = designName + "\n";
    for (const Line& l : lines) {
        std::string text;
        for (int k = 0; k < 7; ++k) {
            // The value, allowable and ratio columns are set to the right; with three decimals in
            // each, their points line up.
            const bool number = k >= 2 && k <= 4;
            text += Padded(l.cells[k], width[k], number);
            if (k < 6) text += "  ";
        }
        while (!text.empty() && text.back() == ' ') text.pop_back();
        out += text + "\n";
    }
    // Collects failed checks and, after them, load cases that could not be solved, so an unsolved
    // case prevents the passing sentence even if none of its rows says no. Checks that do not
    // apply are not listed.
    std::vector<std::string> failing;
    for (const CheckRow& row : cycle.checks)
        if (row.outcome == CheckOutcome::No)
            failing.push_back(std::string(row.loadCase == LoadCase::Normal ? "常時 " : "地震時 ") + row.name + " " +
                              row.symbol);
    for (LoadCase c : {LoadCase::Normal, LoadCase::Seismic})
        if (!cycle.solved(c)) failing.push_back(std::string(c == LoadCase::Normal ? "常時" : "地震時") + "は解けません");
    if (failing.empty()) {
        out += "判定: すべての照査を満たしています。 / every check passes\n";
    } else {
        out += "判定: 満たしていない照査があります / failing:";
        for (size_t i = 0; i < failing.size(); ++i) out += (i ? "、" : " ") + failing[i];
        out += "\n";
    }
    return out;
}

// A null valuesPath means that no values file is wanted.
int RunCheck(const std::string& designPath, const std::string* valuesPath) {
    // Compared before anything is read or written, so that the values cannot overwrite the design
    // they come from.
    if (valuesPath)
        if (auto twice = OneFileNamedTwice({{"設計データ", designPath}, {"--values", *valuesPath}})) {
            std::cerr << *twice << "\n";
            return 2;
        }
    const DesignReadResult read = ReadDesignFile(designPath);
    if (!read.design) {
        std::cerr << read.error << "\n";
        return 2;
    }
    // An unusable output folder is reported before the cycle is calculated.
    if (valuesPath)
        if (auto fault = CheckOutputFolder(*valuesPath)) {
            std::cerr << *fault << "\n";
            return 1;
        }
    // The verdicts need no rows of the tables and no points of the curves.
    const CycleResult cycle = CalculateCycle(*read.design, {}, CycleDetail::Verdicts);
    // Only the first problem is named, and nothing is judged or written.
    if (!cycle.problems.empty()) {
        std::cerr << OneLine(designPath + ": 入力画面に " + cycle.problems.front() + " がありません。") << "\n";
        return 2;
    }
    // A value the windows did not take would be judged as missing.
    if (auto key = FirstUnplayedKey(*read.design, DesignFromRecord(cycle.record))) {
        std::cerr << OneLine(*key + ": 入力画面でこの値を選べませんでした。照査しません。") << "\n";
        return 2;
    }
    if (valuesPath)
        if (auto fault = WriteOutput(*valuesPath, CycleValuesJson(cycle))) {
            std::cerr << *fault << "\n";
            return 1;
        }
    std::cout << CheckTable(cycle, designPath);
    return cycle.allPass() ? 0 : 3;
}

}  // namespace pilestab
