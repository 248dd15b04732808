#include "calc/allowable_checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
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

enum class Check { Displacement, PushIn, PullOut };

// Every check passes in the base design; each case moves one value.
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

struct VerdictCase {
    std::string name;
    std::function<void(DesignRecord&)> change;
    Check check;
    int loadCase;  // 0 normal, 1 seismic
    Verdict expected;
};

TEST(AllowableValuesTest, VerdictsAtTheirLimits) {
    using V = Verdict;
    const std::vector<VerdictCase> cases = {
        {"displacement under 15 mm", [](DesignRecord& r) { r.Va1 = 14.99; }, Check::Displacement, 0, V::Ok},
        {"displacement of 15 mm", [](DesignRecord& r) { r.Va1 = 15.0; }, Check::Displacement, 0, V::No},
        {"seismic displacement of 15 mm", [](DesignRecord& r) { r.Va2 = 15.0; }, Check::Displacement, 1, V::No},
        {"20 mm against the horizontal force", [](DesignRecord& r) { r.Va1 = -20; }, Check::Displacement, 0, V::No},
        {"seismic 20 mm against the force", [](DesignRecord& r) { r.Va2 = -20; }, Check::Displacement, 1, V::No},
        {"14.9 mm against the force", [](DesignRecord& r) { r.Va1 = -14.9; }, Check::Displacement, 0, V::Ok},
        {"push-in equal to Ra", [](DesignRecord& r) { r.PN1 = 1000; }, Check::PushIn, 0, V::No},
        {"push-in just under Ra", [](DesignRecord& r) { r.PN1 = 999.9; }, Check::PushIn, 0, V::Ok},
        {"seismic push-in equal to Ra'", [](DesignRecord& r) { r.PN2 = 1500; }, Check::PushIn, 1, V::No},
        {"pull-out equal to Pa", [](DesignRecord& r) { r.PN3 = -200; }, Check::PullOut, 0, V::No},
        {"pull-out just under Pa", [](DesignRecord& r) { r.PN3 = -199.9; }, Check::PullOut, 0, V::Ok},
        {"pull-out over Pa", [](DesignRecord& r) { r.PN3 = -250; }, Check::PullOut, 0, V::No},
        {"seismic pull-out equal to Pa'", [](DesignRecord& r) { r.PN4 = -400; }, Check::PullOut, 1, V::No},
        {"seismic pull-out under Pa'", [](DesignRecord& r) { r.PN4 = -399; }, Check::PullOut, 1, V::Ok},
        {"every pile pushed", [](DesignRecord& r) { r.PN3 = 50; }, Check::PullOut, 0, V::NoPullOut},
        {"least pushed pile at zero", [](DesignRecord& r) { r.PN3 = 0; }, Check::PullOut, 0, V::NoPullOut},
        {"nothing resists pulling", [](DesignRecord& r) { r.Pp2 = 0; }, Check::PullOut, 1, V::NoPullOut},
        {"own weight raises Pa",
         [](DesignRecord& r) {
             r.W = 30;
             StoreAllowableValues(r);
             r.PN3 = -220;
         },
         Check::PullOut, 0, V::Ok},
    };
    const bool solved[2] = {true, true};
    for (const VerdictCase& c : cases) {
        DesignRecord r = PassingDesign();
        c.change(r);
        const AllowableVerdicts v = JudgeAllowableValues(r, solved);
        const Verdict* row = c.check == Check::Displacement ? v.displacement
                             : c.check == Check::PushIn     ? v.pushIn
                                                            : v.pullOut;
        EXPECT_EQ(row[c.loadCase], c.expected) << c.name;
        EXPECT_EQ(row[1 - c.loadCase], Verdict::Ok) << c.name << ": the other case is untouched";
    }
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
