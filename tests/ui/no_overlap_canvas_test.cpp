#include "ui/no_overlap_canvas.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <algorithm>
#include <string>
#include <vector>

#include "ui/recording_canvas.h"

namespace pilestab {
namespace {

using Kind = DrawOp::Kind;

const FontSpec kFont = Mm("MS UI Gothic", 3.3);

struct Word {
    double left, right;
    std::string text;
};

// The words drawn on the line at `top`, from left to right, each with its box.
std::vector<Word> WordsOn(const RecordingCanvas& c, double top) {
    std::vector<Word> words;
    for (const DrawOp& op : c.texts()) {
        if (op.y != top) continue;
        const QString s = QString::fromStdString(op.text);
        const double left = op.kind == Kind::TextRight ? op.x - c.textWidth(op.font, op.text) : op.x;
        int i = 0;
        while (i < s.size()) {
            while (i < s.size() && (s[i] == ' ' || s[i] == QChar(0x3000))) ++i;
            int end = i;
            while (end < s.size() && s[end] != ' ' && s[end] != QChar(0x3000)) ++end;
            if (end == i) break;
            const double x = left + c.textWidth(op.font, s.left(i).toStdString());
            const std::string word = s.mid(i, end - i).toStdString();
            words.push_back({x, x + c.textWidth(op.font, word), word});
            i = end;
        }
    }
    std::sort(words.begin(), words.end(), [](const Word& a, const Word& b) { return a.left < b.left; });
    return words;
}

std::string Reading(const std::vector<Word>& words) {
    std::string out;
    for (const Word& w : words) out += (out.empty() ? "" : " ") + w.text;
    return out;
}

bool Apart(const std::vector<Word>& words) {
    for (size_t i = 1; i < words.size(); ++i)
        if (words[i].left < words[i - 1].right - 0.01) return false;
    return true;
}

struct Layer {
    RecordingCanvas target{Medium::Screen};
    NoOverlapCanvas layer{target};
    double width(const std::string& s) const { return target.textWidth(kFont, s); }
    double blank() const { return width(" "); }
};

TEST(NoOverlapCanvasTest, ANumberThatFitsItsRunKeepsItsRightEdge) {
    Layer t;
    const std::string label = "杭長 H1 ＝                    (ｍ)";
    const double right = 100 + t.width("杭長 H1 ＝                   ");
    t.layer.text(kFont, 100, 40, label);
    t.layer.textRight(kFont, right, 40, "12.0");
    t.layer.finish();
    ASSERT_EQ(t.target.texts().size(), 2u);
    EXPECT_EQ(t.target.at(100, 40)->text, label);
    EXPECT_EQ(t.target.at(right, 40, Kind::TextRight)->text, "12.0");
}

TEST(NoOverlapCanvasTest, ANumberTooWideForItsRunClearsTheGlyphBeforeItAndPushesTheRest) {
    Layer t;
    const double equalsRight = 100 + t.width("W ＝");
    t.layer.text(kFont, 100, 40, "W ＝   (KN)                      A");
    t.layer.textRight(kFont, 100 + t.width("W ＝   "), 40, "12,345,678");
    t.layer.finish();
    const std::vector<Word> words = WordsOn(t.target, 40);
    EXPECT_EQ(Reading(words), "W ＝ 12,345,678 (KN) A");
    ASSERT_EQ(words.size(), 5u);
    EXPECT_DOUBLE_EQ(words[0].left, 100);
    EXPECT_NEAR(words[2].left, equalsRight + t.blank(), 1e-9);
    EXPECT_NEAR(words[3].left, words[2].right + t.blank(), 1e-9);
    // "A" still had room after "(KN)" moved: it keeps its place.
    EXPECT_NEAR(words[4].left, 100 + t.width("W ＝   (KN)                      "), 1e-9);
}

// The runs of a label are narrower in this face than where the page puts
// its numbers: a right edge can lie past the next operator. The numbers
// still go into the runs in their order, never after the operator.
TEST(NoOverlapCanvasTest, NumbersKeepTheirOrderAmongTheOperators) {
    struct Case {
        const char* label;
        std::vector<std::pair<double, const char*>> values;  // right edge, text
        const char* reads;
    };
    const Case cases[] = {
        {"ΣWs ＝        ×         ＝　        (KN) ", {{198, "190"}, {250, "0.283"}, {295, "54"}},
         "ΣWs ＝ 190 × 0.283 ＝ 54 (KN)"},
        {"(常   時) Pa   ＝ 1/6 × Pu + W ＝　　 　  　 +         　＝    　     　(KN/本)",
         {{350, "126"}, {400, "85"}, {470, "210"}}, "(常 時) Pa ＝ 1/6 × Pu + W ＝ 126 + 85 ＝ 210 (KN/本)"},
        {"W ＝ (24 - 9) × H1 ×  A   ＝　      ×         ×         ＝          (KN) ",
         {{314, "15"}, {360, "20"}, {418, "0.283"}, {464, "85"}},
         "W ＝ (24 - 9) × H1 × A ＝ 15 × 20 × 0.283 ＝ 85 (KN)"},
        {"地盤の変形係数 　  　　 Eo＝                   (KN/㎡) ：  α＝   　  (常時)",
         {{350, "11,200"}, {460, "1"}}, "地盤の変形係数 Eo＝ 11,200 (KN/㎡) ： α＝ 1 (常時)"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        Layer t;
        t.layer.text(kFont, k.label[0] == '(' ? 120 : 125, 40, k.label);
        for (auto [right, text] : k.values) t.layer.textRight(kFont, right, 40, text);
        t.layer.finish();
        const std::vector<Word> words = WordsOn(t.target, 40);
        EXPECT_EQ(Reading(words), k.reads);
        EXPECT_TRUE(Apart(words));
    }
}

// A label that ends in "＝" leaves no blanks for its result, which the page
// right-aligns past it, where the next text begins: the result follows the
// "＝" and pushes that text on, instead of going back into an earlier run.
TEST(NoOverlapCanvasTest, AResultFollowsTheEqualsThatEndsItsLabel) {
    Layer t;
    const std::string label = "δ ＝     　　　　     ＋ 　　　　　 ＝";
    const double end = 100 + t.width(label);
    t.layer.text(kFont, 100, 40, label);
    t.layer.textRight(kFont, end + 15, 40, "42.2");
    t.layer.text(kFont, end + 15, 40, "N/mm^2  ≦ δ sa ＝                 N/mm^2  OK");
    t.layer.textRight(kFont, end + 15 + t.width("N/mm^2  ≦ δ sa ＝                 "), 40, "185.0");
    t.layer.finish();
    const std::vector<Word> words = WordsOn(t.target, 40);
    EXPECT_EQ(Reading(words), "δ ＝ ＋ ＝ 42.2 N/mm^2 ≦ δ sa ＝ 185.0 N/mm^2 OK");
    EXPECT_TRUE(Apart(words));
}

TEST(NoOverlapCanvasTest, ALabelStartingInsideAnotherFollowsIt) {
    Layer t;
    t.layer.text(kFont, 60, 120, "杭径 φ ＝        (mm)");
    t.layer.textRight(kFont, 60 + t.width("杭径 φ ＝      "), 120, "1,500.0");
    t.layer.text(kFont, 60 + t.width("杭径 φ ＝  "), 120, "厚さ ｔ＝      (mm)");
    t.layer.text(kFont, 60 + t.width("杭径 φ ＝  厚さ ｔ＝  "), 120, "12.0");
    t.layer.finish();
    const std::vector<Word> words = WordsOn(t.target, 120);
    EXPECT_EQ(Reading(words), "杭径 φ ＝ 1,500.0 (mm) 厚さ ｔ＝ 12.0 (mm)");
    EXPECT_TRUE(Apart(words));
}

// A note without blanks after a label stays a text of its own: the number
// keeps its run, the note follows the unit.
TEST(NoOverlapCanvasTest, ANoteIsNotTakenForANumber) {
    Layer t;
    t.layer.text(kFont, 100, 385, "4.  杭の軸方向バネ定数　     kv＝　  　　　       (KN/m)");
    t.layer.textRight(kFont, 360, 385, "-412,334.04");
    t.layer.text(kFont, 440, 385, "※この杭長では軸方向バネ定数を使えない（kv≦0）");
    t.layer.finish();
    const std::vector<Word> words = WordsOn(t.target, 385);
    EXPECT_EQ(Reading(words), "4. 杭の軸方向バネ定数 kv＝ -412,334.04 (KN/m) ※この杭長では軸方向バネ定数を使えない（kv≦0）");
    EXPECT_TRUE(Apart(words));
}

// Lines 8 apart share ink: a unit pushed right must not land on the sign of
// the line above; it moves on past it.
TEST(NoOverlapCanvasTest, APushedPieceClearsTheInkOfTheLineAbove) {
    Layer t;
    const FontSpec small = Mm(" MS 明朝", 3);
    const FontSpec large = Pt("MS 明朝", 10);
    t.layer.text(large, 380, 65, "＋");
    t.layer.text(small, 263, 73, "M＝                 (KN・m) ");
    t.layer.textRight(small, 336, 73, "-5,676,058.49");
    t.layer.finish();
    const std::vector<Word> line = WordsOn(t.target, 73);
    EXPECT_EQ(Reading(line), "M＝ -5,676,058.49 (KN・m)");
    const std::vector<Word> sign = WordsOn(t.target, 65);
    ASSERT_EQ(sign.size(), 1u);
    EXPECT_EQ(sign[0].left, 380);
    ASSERT_EQ(line.size(), 3u);
    EXPECT_GE(line[2].left, sign[0].right);

    // Without the sign the unit would have stood under it.
    Layer alone;
    alone.layer.text(small, 263, 73, "M＝                 (KN・m) ");
    alone.layer.textRight(small, 336, 73, "-5,676,058.49");
    alone.layer.finish();
    EXPECT_LT(WordsOn(alone.target, 73)[2].left, sign[0].right);

}

TEST(NoOverlapCanvasTest, LinesPassUnchangedAndLineBreaksBecomeLines) {
    Layer t;
    t.layer.line(10, 20, 30, 40, 2, true);
    t.layer.text(kFont, 150, 500, "一行目\n二行目");
    t.layer.finish();
    ASSERT_EQ(t.target.lines().size(), 1u);
    const DrawOp line = t.target.lines()[0];
    EXPECT_EQ(std::vector<double>({line.x, line.y, line.x2, line.y2}), std::vector<double>({10, 20, 30, 40}));
    EXPECT_EQ(line.width, 2);
    EXPECT_TRUE(line.dashed);
    EXPECT_EQ(t.target.at(150, 500)->text, "一行目");
    const double next = 500 + LineSpacing(kFont, Medium::Screen);
    EXPECT_EQ(t.target.at(150, next)->text, "二行目");
    EXPECT_NEAR(t.layer.drawnBottom(), next + LineSpacing(kFont, Medium::Screen), 1e-9);
}

// A canvas that takes lines in any order gets them at once; they still count
// for the bottom of the page.
TEST(NoOverlapCanvasTest, LinesInAnyOrderGoStraightOnAndCountForTheBottom) {
    struct AnyOrder : RecordingCanvas {
        bool linesInAnyOrder() const override { return true; }
    } target;
    NoOverlapCanvas layer(target);
    layer.text(kFont, 150, 100, "見出し");
    layer.line(10, 20, 30, 900, 1, false);
    ASSERT_EQ(target.ops().size(), 1u);
    EXPECT_EQ(target.ops()[0].kind, Kind::Line);
    layer.finish();
    ASSERT_EQ(target.texts().size(), 1u);
    EXPECT_EQ(layer.drawnBottom(), 900);
}

// The lines of a text are those the toolkit makes of it, broken bytes and
// marks included, each one line spacing below the one before.
TEST(NoOverlapCanvasTest, EveryLineOfATextIsTheToolkitsLine) {
    const std::string cases[] = {
        "一行目\n\n三行目\n",
        "𠮷野家 ｶﾞｲﾄﾞ\n次の行",
        "\xff値\n次の行",
        "\xEF\xBB\xBF見出し\n次の行",
        "\xEF\xBF\xBE印\n\xED\xA0\x80印",
    };
    for (const std::string& s : cases) {
        SCOPED_TRACE(s);
        Layer t;
        t.layer.text(kFont, 150, 500, s);
        t.layer.finish();
        std::vector<std::string> drawn, expected;
        const QStringList lines = QString::fromStdString(s).split(QChar('\n'));
        const double spacing = LineSpacing(kFont, Medium::Screen);
        for (int k = 0; k < lines.size(); ++k) {
            if (lines[k].trimmed().isEmpty()) continue;
            expected.push_back(lines[k].toStdString());
            const auto op = t.target.at(150, 500 + k * spacing);
            drawn.push_back(op ? op->text : "(none)");
        }
        EXPECT_EQ(drawn, expected);
        EXPECT_EQ(t.target.texts().size(), expected.size());
    }
}

}  // namespace
}  // namespace pilestab
