#include "calc/allowable_checks.h"

#include <gtest/gtest.h>

#include <vector>

namespace pilestab {
namespace {

TEST(AllowableValuesTest, PullOutAllowanceWithAndWithoutOwnWeight) {
    struct Case {
        double Pu, W, Pp1, Pp2;
    };
    for (const Case& c : std::vector<Case>{{1200, 0, 200, 400}, {1200, 30, 230, 430}, {0, 0, 0, 0}}) {
        DesignRecord r;
        r.Pu = c.Pu;
        r.W = c.W;
        StoreAllowableValues(r);
        EXPECT_EQ(r.Sa1, 15.0);
        EXPECT_DOUBLE_EQ(r.Pp1, c.Pp1) << c.Pu << " " << c.W;
        EXPECT_DOUBLE_EQ(r.Pp2, c.Pp2) << c.Pu << " " << c.W;
    }
}

// Every check passes in the base design.
DesignRecord PassingDesign() {
    DesignRecord r;
    r.Va1 = r.Va2 = 5;
    r.PN1 = r.PN2 = 500;
    r.Ra1 = 1000;
    r.Ra2 = 1500;
    r.PN3 = r.PN4 = -100;
    r.Pu = 1200;  // Pa = 200, Pa' = 400
    StoreAllowableValues(r);
    return r;
}

TEST(AllowableValuesTest, ACaseWithoutSolutionHasNoVerdicts) {
    // The zeros stored for an unsolved case would all read "Ok".
    DesignRecord r = PassingDesign();
    const bool normalOnly[2] = {true, false};
    AllowableVerdicts v = JudgeAllowableValues(r, normalOnly);
    EXPECT_EQ(v.displacement[0], Verdict::Ok);
    EXPECT_EQ(v.pullOut[0], Verdict::Ok);
    EXPECT_EQ(v.displacement[1], Verdict::NotSolved);
    EXPECT_EQ(v.pushIn[1], Verdict::NotSolved);
    EXPECT_EQ(v.pullOut[1], Verdict::NotSolved);

    // Without springs neither case of the record solves.
    v = JudgeAllowableValues(r);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(v.displacement[k], Verdict::NotSolved);
        EXPECT_EQ(v.pushIn[k], Verdict::NotSolved);
        EXPECT_EQ(v.pullOut[k], Verdict::NotSolved);
    }

    // With one column of vertical piles and springs both cases solve.
    r.XN = 1;
    r.Hon[1] = 4;
    r.kv = 1000;
    r.k1 = r.k11 = 100;
    r.k2 = r.k12 = r.k3 = r.k13 = 50;
    r.k4 = r.k14 = 200;
    v = JudgeAllowableValues(r);
    EXPECT_EQ(v.displacement[0], Verdict::Ok);
    EXPECT_EQ(v.pushIn[1], Verdict::Ok);
}

}  // namespace
}  // namespace pilestab
