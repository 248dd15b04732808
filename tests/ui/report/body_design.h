// Pile groups solved as the results page solves them, for the body stress
// pages: PN1..PN4 are stored, and the head maxima can be found again; and the
// checks the two body page tests make of what is drawn.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/displacement_method.h"
#include "core/design_record.h"
#include "ui/recording_canvas.h"

namespace pilestab::testing {

struct GroupColumn {
    double x, piles, angle;
};
struct GroupSprings {
    double kv, K1, K2, K3, K4;
};
struct GroupLoads {
    double H, V, M;
};

inline DesignRecord SolvedGroup(const std::vector<GroupColumn>& columns, GroupSprings normal,
                                GroupSprings seismic, GroupLoads n, GroupLoads s) {
    DesignRecord r;
    r.pag = 10;
    r.XN = static_cast<int>(columns.size());
    for (int i = 1; i <= r.XN; ++i) {
        r.X2[i] = columns[i - 1].x;
        r.Hon[i] = columns[i - 1].piles;
        r.Ang1[i] = columns[i - 1].angle;
    }
    r.kv = normal.kv;
    r.k1 = normal.K1, r.k2 = normal.K2, r.k3 = normal.K3, r.k4 = normal.K4;
    r.k11 = seismic.K1, r.k12 = seismic.K2, r.k13 = seismic.K3, r.k14 = seismic.K4;
    r.Ho1 = n.H, r.V1 = n.V, r.M1 = n.M;
    r.Ho2 = s.H, r.V2 = s.V, r.M2 = s.M;
    SolveResultsPage(r);
    return r;
}

// Four columns of six piles, the outer ones battered 5 degrees inwards. By
// hand: normal PN 523.13 .. 504.45 kN, head maxima 17.04 kN m and 15.30 kN
// (column 1); seismic PN 701.11 .. 326.29 kN, 167.77 kN m and 125.96 kN.
inline DesignRecord BatteredGroup() {
    return SolvedGroup({{2.25, 6, -5}, {0.75, 6, 0}, {-0.75, 6, 0}, {-2.25, 6, 5}},
                       {252890, 48032, 58640, 58640, 143181}, {252890, 60000, 70000, 70000, 160000},
                       {150, 12340, 150}, {3000, 12340, -9000});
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
