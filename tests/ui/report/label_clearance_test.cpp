#include "ui/report/label_clearance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/recording_canvas.h"

namespace pilestab {
namespace {

TEST(LabelClearanceTest, ANumberMovesPastThePiecesItWouldTouch) {
    const RecordingCanvas c(Medium::Paper);
    const FontSpec font = Mm("MS UI 明朝", 3);
    const std::string head = "PnMaxδ＝", plus = head + "　　　＋", label = plus + "　　　　　　　　　　＝";
    const double x = 150;
    auto end = [&](const std::string& prefix) { return x + c.textWidth(font, prefix); };
    const double blank = c.textWidth(font, " ");
    const double plusLeft = end(head + "　　　"), plusRight = end(plus);
    const double equalsLeft = end(plus + "　　　　　　　　　　");
    const std::string narrow = "1.0", wide = "12,345,678.9";

    struct Case {
        std::string name, value;
        double wanted, expected;
    };
    const std::vector<Case> cases = {
        {"fits in a blank run", narrow, plusLeft - 1, plusLeft - 1},
        {"ends on the operator", narrow, plusLeft + 2, plusRight + blank + c.textWidth(font, narrow)},
        // Moved past the first piece, it lands on the operator and moves past that too.
        {"starts on the first piece", wide, end(head) + 20, plusRight + blank + c.textWidth(font, wide)},
        {"past the end of the label", wide, end(label) + 200, end(label) + 200},
    };
    for (const Case& k : cases) {
        const double right = ClearOfLabel(c, font, x, label, k.wanted, k.value);
        const double left = right - c.textWidth(font, k.value);
        EXPECT_DOUBLE_EQ(right, k.expected) << k.name;
        // Whatever it moved past, it touches no piece of the label.
        for (auto [a, b] : {std::pair{x, end(head)}, {plusLeft, plusRight}, {equalsLeft, end(label)}})
            EXPECT_TRUE(right <= a || left >= b) << k.name << ": " << left << ".." << right;
    }
}

}  // namespace
}  // namespace pilestab
