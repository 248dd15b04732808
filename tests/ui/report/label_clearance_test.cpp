/*
 * Pins ReachesLabel for a right-aligned number beside a left-aligned label: blanks between the
 * label's pieces do not count as contact, its visible pieces do.
 */
#include "ui/report/label_clearance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/recording_canvas.h"

namespace pilestab {
namespace {

TEST(LabelClearanceTest, ANumberReachesTheLabelOnlyThroughItsGlyphs) {
    const RecordingCanvas c(Medium::Paper);
    const FontSpec font = Mm("MS UI 明朝", 3);
    const std::string head = "PnMaxδ＝", plus = head + "　　　＋", label = plus + "　　　＝";
    const double x = 150;
    auto end = [&](const std::string& prefix) { return x + c.textWidth(font, prefix); };
    // Edges come from the canvas's own text widths, so each case stays beside its glyph whatever
    // the font measures. At plusLeft - 0.5 the narrow number stops short of ＋, while the wide one
    // crosses the whole blank run.
    const double plusLeft = end(head + "　　　");
    const std::string narrow = "1.0", wide = "12,345,678.9";

    struct Case {
        std::string name, value;
        double right;
        bool reaches;
    };
    for (const Case& k : std::vector<Case>{
             {"in the blank run before the operator", narrow, plusLeft - 0.5, false},
             {"ending on the operator", narrow, plusLeft + 1, true},
             {"wide enough to reach back to the first piece", wide, plusLeft - 1, true},
             {"past the end of the label", wide, end(label) + 200, false},
             {"before the label", narrow, x - 1, false},
         }) {
        EXPECT_EQ(ReachesLabel(c, font, x, label, k.right, k.value), k.reaches) << k.name;
    }
}

}  // namespace
}  // namespace pilestab
