/*
 * Checks the prompt that asks whether the input data is to be corrected: its layout and painted
 * texts, and what opening it and picking an answer write to the record. Opening clears Mo, and
 * each later pick shows a message and sets Mo to the position picked. Picking the first answer
 * back also resets HAN1, count and h7.
 */
#include <gtest/gtest.h>

#include <QComboBox>

#include "fakes.h"
#include "ui/input/correction_prompt_window.h"

namespace pilestab {
namespace {

using testing::PlacedAt;
using testing::WindowFixture;

// The state a cycle leaves behind when it reaches the prompt.
struct CorrectionPrompt : WindowFixture {
    // Each value differs from the one that opening or a reset writes (Mo 0, HAN1 0, count 1, h7
    // 1), so a write that is missing or comes too early shows.
    CorrectionPrompt() {
        record.Mo = 1;
        record.HAN1 = 1;
        record.count = 4;
        record.h7 = 0;
    }
    std::unique_ptr<VrinForm20> open() { return std::make_unique<VrinForm20>(record, services); }
};

TEST(CorrectionPromptWindowTest, OpensOnCorrectingWithMoCleared) {
    CorrectionPrompt f;
    auto w = f.open();
    EXPECT_EQ(w->windowTitle().toStdString(), "構造計算　－　20");
    EXPECT_EQ(w->clientArea()->size(), QSize(590, 471));  // the drawing area: outer 600 x 500 less a fixed frame of 5 a side and the caption of 19
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    auto* combo1 = w->findChild<QComboBox*>("combo1");
    ASSERT_EQ(combo1->count(), 2);
    EXPECT_EQ(combo1->currentIndex(), 0);
    EXPECT_EQ(combo1->itemText(0).toStdString(), "データーの訂正をする。");
    EXPECT_EQ(combo1->itemText(1).toStdString(), "データーの訂正をしない。");
    EXPECT_TRUE(PlacedAt(combo1, QRect(100, 70, 150, combo1->height())));
    EXPECT_EQ(f.record.Mo, 0);
    // Closing at once corrects, but only an answer picked back resets the cycle values.
    EXPECT_EQ(f.record.HAN1, 1);
    EXPECT_EQ(f.record.count, 4);
    EXPECT_EQ(f.record.h7, 0);
    EXPECT_TRUE(f.messages.shown.empty());

    RecordingCanvas c;
    w->Form_Paint(c);
    EXPECT_EQ(c.at(100, 20)->text, "設計条件入力データーの訂正");
    EXPECT_EQ(c.at(100, 20)->font.size, 4);
    EXPECT_EQ(c.at(100, 400)->text, "❋データーの訂正をしないを選択すると終了します。");
    EXPECT_EQ(c.at(100, 420)->text, "❋データーの訂正をするを選択すると入力場面に戻ります。");
    EXPECT_EQ(c.at(100, 420)->font.family, "MS UI Mintyou");
}

TEST(CorrectionPromptWindowTest, AnswersAndTheirResets) {
    struct Case {
        std::vector<int> picks;
        int Mo, HAN1, count, h7;
    };
    // The list opens on position 0, and setting a combo box to its current position signals no
    // change, so each row starts with 1. The last row shows that declining after a reset sets Mo
    // again but does not bring the old cycle values back.
    const Case cases[] = {
        {{1}, 1, 1, 4, 0},
        {{1, 0}, 0, 0, 1, 1},
        {{1, 0, 1}, 1, 0, 1, 1},
    };
    for (const auto& c : cases) {
        CorrectionPrompt f;
        auto w = f.open();
        for (int pick : c.picks) w->findChild<QComboBox*>("combo1")->setCurrentIndex(pick);
        SCOPED_TRACE(c.picks.size());
        EXPECT_EQ(f.messages.texts(), std::vector<std::string>(c.picks.size(), "データー訂正する。"));
        EXPECT_EQ(f.record.Mo, c.Mo);
        EXPECT_EQ(f.record.HAN1, c.HAN1);
        EXPECT_EQ(f.record.count, c.count);
        EXPECT_EQ(f.record.h7, c.h7);
    }
}

}  // namespace
}  // namespace pilestab
