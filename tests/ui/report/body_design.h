// What the two body page tests share: their page number, and the checks they
// make of what is drawn.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/design_record.h"
#include "pile_groups.h"
#include "ui/recording_canvas.h"

namespace pilestab::testing {

// The body pages stand as page 10 of the sheet.
inline DesignRecord OnPage10(DesignRecord r) {
    r.pag = 10;
    return r;
}

// The body pages are checked item by item at their places: every text of a
// list must stand where it is given, and the fraction bars are plain lines.
struct At {
    DrawOp::Kind kind;
    double x, y;
    std::string text;
};

inline void ExpectDrawn(const RecordingCanvas& c, const std::vector<At>& items) {
    for (const At& a : items) {
        const auto op = c.at(a.x, a.y, a.kind);
        ASSERT_TRUE(op) << a.text << " at " << a.x << ", " << a.y;
        EXPECT_EQ(op->text, a.text) << "at " << a.x << ", " << a.y;
    }
}

inline bool HasLine(const RecordingCanvas& c, double x1, double x2, double y) {
    for (const DrawOp& op : c.lines())
        if (op.x == x1 && op.x2 == x2 && op.y == y && op.y2 == y && op.width == 1 && !op.dashed) return true;
    return false;
}

}  // namespace pilestab::testing
