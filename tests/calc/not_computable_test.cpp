// Designs whose figures do not exist: a required value still missing after
// the last re-show of its window, a cast-in-place pile too short for its
// diameter. The pages say why; the record never holds a NaN or an infinity.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "calc/bearing_capacity.h"
#include "calc/displacement_method.h"
#include "calc/required_inputs.h"
#include "calc/subgrade_reaction.h"

namespace pilestab {
namespace {

// Fills row i of the layer arrays, counted from 1. The thickness so is derived from the depths, so
// it cannot disagree with them: Layer(r, 2, 10, 20, 3, 20) stores so = 10. WA is 9 for each layer.
void Layer(DesignRecord& r, int i, int top, int bottom, int soil, double n) {
    r.B1[i] = top, r.B2[i] = bottom, r.so[i] = bottom - top, r.SI[i] = soil, r.N3[i] = n, r.WA[i] = 9;
}

// Driven steel pipe 600 x 12 mm, 20 m, two layers, two vertical columns.
void WholeDesign(DesignRecord& r) {
    r.KUI = 1, r.Kui = 1, r.Kei = 600, r.t5 = 12, r.H1 = 20, r.H3 = 2, r.N1 = 40, r.W1 = 1;
    r.Ti = 2;
    Layer(r, 1, 0, 10, 2, 4);
    Layer(r, 2, 10, 20, 3, 20);
    r.V1 = r.V2 = 2000, r.Ho1 = 100, r.Ho2 = 200, r.M1 = r.M2 = 300;
    // XN has to match the number of X2 and Hon entries filled from index 1. Here two columns of
    // two piles stand at +1 m and -1 m.
    r.XN = 2;
    r.X2[1] = 1, r.X2[2] = -1;
    r.Hon[1] = r.Hon[2] = 2;
}

// Pages (2), (3) and the results page, in the order of the sequence.
FootingSolution RunPages(DesignRecord& r, BearingCapacityResult& bearing, StabilityConstantsResult& constants) {
    // The three calls share nothing but the record. SolveResultsPage takes the springs from it, so
    // the constants must be computed and stored first.
    bearing = ComputeBearingCapacity(r);
    constants = ComputeStabilityConstants(r);
    return SolveResultsPage(r);
}

// Returns the names of the listed fields that hold a NaN or an infinity, each followed by a space,
// or an empty string when all are finite. Comparing with "" makes a failed test print the
// culprits. A field left out of the list is not checked.
std::string NonFinite(const DesignRecord& r) {
    const std::pair<const char*, double> values[] = {
        {"Qd", r.Qd}, {"A1", r.A1}, {"U", r.U}, {"Wa", r.Wa}, {"W", r.W}, {"Ru", r.Ru}, {"Ra1", r.Ra1},
        {"Ra2", r.Ra2}, {"Pu", r.Pu}, {"Pp1", r.Pp1}, {"Pp2", r.Pp2}, {"A5", r.A5}, {"II", r.II},
        {"EE", r.EE}, {"K0", r.K0}, {"BH", r.BH}, {"kh", r.kh}, {"beta1", r.beta1}, {"beta2", r.beta2},
        {"c", r.c}, {"kv", r.kv}, {"k1", r.k1}, {"k2", r.k2}, {"k4", r.k4}, {"k11", r.k11}, {"k14", r.k14},
        {"AXX", r.AXX}, {"AYY", r.AYY}, {"AAA", r.AAA}, {"AXA", r.AXA}, {"AYA", r.AYA}, {"M9", r.M9},
        {"DX", r.DX}, {"DY", r.DY}, {"DM", r.DM}, {"PNI", r.PNI}, {"PHI", r.PHI}, {"MTI", r.MTI},
        {"Va1", r.Va1}, {"PN1", r.PN1}, {"PN4", r.PN4}, {"MT6", r.MT6},
    };
    std::string out;
    for (auto [name, v] : values)
        if (!std::isfinite(v)) out += std::string(name) + " ";
    return out;
}

struct MissingCase {
    const char* name;
    std::function<void(DesignRecord&)> leaveOut;
    // The two pages are judged apart, because one can do without a value the other needs: a
    // missing wall thickness is None for the bearing page and WallThickness for the constants.
    MissingInput bearing, constants;
};

class MissingInputs : public ::testing::TestWithParam<MissingCase> {};

TEST_P(MissingInputs, PagesSayWhichValueIsMissingAndStoreZeros) {
    const MissingCase& t = GetParam();
    DesignRecord r;
    WholeDesign(r);
    // Figures of an earlier cycle, which must not survive.
    r.Ru = r.Ra1 = r.kv = r.beta1 = r.beta2 = r.k1 = 99;
    // Runs after WholeDesign, which would otherwise put the value back.
    t.leaveOut(r);
    BearingCapacityResult bearing;
    StabilityConstantsResult constants;
    const FootingSolution s = RunPages(r, bearing, constants);

    EXPECT_EQ(bearing.missing, t.bearing);
    EXPECT_EQ(constants.missing, t.constants);
    // Only a page that lacks an input has to store zeros. Without a wall thickness the bearing
    // page still has all it needs, so its figures are left unchecked here.
    if (t.bearing != MissingInput::None) {
        for (double v : {r.Qd, r.A1, r.U, r.lf1, r.Ru, r.Ra1, r.Ra2}) EXPECT_EQ(v, 0);
    }
    // No condition here, since each case of the suite leaves the constants page without an input.
    for (double v : {r.kv, r.beta1, r.beta2, r.k1, r.k11, r.II, r.A5, r.Pu}) EXPECT_EQ(v, 0);
    EXPECT_EQ(StabilityConstantsFailure(r), StabilityFailure::MissingInput);
    EXPECT_EQ(s.normal.status, SolveStatus::NotSolvable);
    EXPECT_EQ(s.seismic.status, SolveStatus::NotSolvable);
    EXPECT_EQ(NonFinite(r), "");
}

// NoPhcType changes the method as well, because WholeDesign is a steel pipe and the type matters
// for PHC piles. The names become part of the test names, so they must be unique and hold no
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    AfterTheLastReshow, MissingInputs,
    ::testing::Values(
        MissingCase{"NoMethod", [](DesignRecord& r) { r.KUI = 0; }, MissingInput::Method, MissingInput::Method},
        MissingCase{"NoDiameter", [](DesignRecord& r) { r.Kei = 0; }, MissingInput::Diameter, MissingInput::Diameter},
        MissingCase{"NoWallThickness", [](DesignRecord& r) { r.t5 = 0; }, MissingInput::None,
                    MissingInput::WallThickness},
        MissingCase{"NoPhcType", [](DesignRecord& r) { r.KUI = 2, r.Kui = 0; }, MissingInput::None,
                    MissingInput::PhcType},
        // kv = A a E / H1 would be infinite.
        MissingCase{"NoPileLength", [](DesignRecord& r) { r.H1 = 0; }, MissingInput::None,
                    MissingInput::PileLength}),
    [](const auto& info) { return std::string(info.param.name); });

// Cast-in-place, D = 1.5 m: a = 0.031 L/D - 0.15 is zero at L/D = 4.84.
// H1 = 5 m: L/D = 3.333, a = -0.0466667, A = 1.767146 m2, E = 25 000 000:
// kv = 1.767146 x -0.0466667 x 25 000 000 / 5 = -412 334 kN/m.
TEST(ShortCastInPlacePile, AxialSpringIsNotPositiveAndTheGroupIsNotSolved) {
    DesignRecord r;
    WholeDesign(r);
    r.KUI = 3, r.Kei = 1500, r.H1 = 5, r.W1 = 0;
    // Ti drops to 1 so that the second layer, still in the arrays from WholeDesign, no longer
    // counts. Layer 1 is rewritten to end at 5 m, the new pile length.
    r.Ti = 1;
    Layer(r, 1, 0, 5, 3, 20);
    BearingCapacityResult bearing;
    StabilityConstantsResult constants;
    const FootingSolution s = RunPages(r, bearing, constants);
    EXPECT_NEAR(r.c, -0.0466667, 1e-7);
    EXPECT_NEAR(r.kv, -412334.0, 1.0);
    // A negative kv is finite, so NonFinite cannot catch it. It is reported through kvUsable,
    // apart from valid, and the group then gives AxialSpring as its reason.
    EXPECT_FALSE(constants.kvUsable);
    EXPECT_TRUE(constants.valid);  // kH, β and K1..K4 exist
    EXPECT_EQ(StabilityConstantsFailure(r), StabilityFailure::None);
    for (const CaseResults& res : {s.normal, s.seismic}) {
        EXPECT_EQ(res.status, SolveStatus::NotSolvable);
        EXPECT_EQ(res.reason, NotSolvableReason::AxialSpring);
    }
    EXPECT_EQ(NonFinite(r), "");

    // L/D = 5: a = 0.005, a positive spring and a solution.
    r.H1 = 7.5;
    // Runs the pages again on the same record, so the negative kv of the first run must be
    // replaced: 1.767146 x 0.005 x 25 000 000 / 7.5 = about 29 452 kN/m.
    const FootingSolution longer = RunPages(r, bearing, constants);
    EXPECT_GT(r.kv, 0);
    EXPECT_TRUE(constants.kvUsable);
    EXPECT_EQ(longer.normal.status, SolveStatus::Solved);
}

TEST(FootingReasons, EachUnsolvableGroupNamesItsReason) {
    struct Case {
        const char* name;
        std::function<void(DesignRecord&)> spoil;
        NotSolvableReason reason;
    };
    // Each case spoils one thing in a complete design, so no other reason can hide the expected
    // one. NoPiles must empty both columns, as one column with piles would still leave a group.
    // ZeroEo clears the first layer only; the second keeps its 20.
    const Case cases[] = {
        {"NoColumns", [](DesignRecord& r) { r.XN = 0; }, NotSolvableReason::NoColumns},
        {"NoPiles", [](DesignRecord& r) { r.Hon[1] = r.Hon[2] = 0; }, NotSolvableReason::NoPiles},
        {"ZeroEo", [](DesignRecord& r) { r.N3[1] = 0; }, NotSolvableReason::LateralSprings},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        DesignRecord r;
        WholeDesign(r);
        k.spoil(r);
        BearingCapacityResult bearing;
        StabilityConstantsResult constants;
        const FootingSolution s = RunPages(r, bearing, constants);
        EXPECT_EQ(s.normal.reason, k.reason);
        EXPECT_EQ(NonFinite(r), "");
    }
}

// The depths are whole metres; the tip is H1 - H2 below the ground.
TEST(LayersAgainstTheTip, AWarningWhenTheLayersEndAboveOrAMetreBelowTheTip) {
    using End = BearingCapacityResult::LayerEnd;
    struct Case {
        int bottom;
        double H1, H2;
        End end;
    };
    // The tolerance is one-sided. With H1 = 20 and H2 = 0.5 the tip is at 19.5 m, and layers down
    // to 20 m still count as AtTip, because whole metres cannot meet it exactly. Layers ending at
    // 19 m above that same tip are already AboveTip. Below the tip the warning starts at a full
    // metre: 21 against 20.
    for (const Case& k : {Case{20, 20, 0, End::AtTip}, Case{20, 20, 0.5, End::AtTip}, Case{20, 20.5, 0.5, End::AtTip},
                          Case{18, 20, 0, End::AboveTip}, Case{19, 19.5, 0, End::AboveTip},
                          Case{21, 20, 0.5, End::BelowTip}, Case{21, 20, 0, End::BelowTip}}) {
        SCOPED_TRACE(k.bottom);
        SCOPED_TRACE(k.H1 - k.H2);
        DesignRecord r;
        WholeDesign(r);
        r.H1 = k.H1, r.H2 = k.H2;
        Layer(r, 2, 10, k.bottom, 3, 20);
        const BearingCapacityResult page = ComputeBearingCapacity(r);
        EXPECT_EQ(page.layerEnd, k.end);
        EXPECT_EQ(page.layerBottom, k.bottom);
        EXPECT_DOUBLE_EQ(page.tipDepth, k.H1 - k.H2);
    }
}

TEST(Keisan2, WithoutAPileLengthKvIsZeroNotInfinite) {
    DesignRecord r;
    // Calls Keisan2 directly, without the page's check for missing inputs. Area and modulus are
    // set, so the zero length is the divisor under test.
    r.KUI = 1, r.Kei = 600, r.A5 = 0.02, r.EE = 200000000, r.H1 = 0;
    Keisan2(r);
    EXPECT_EQ(r.kv, 0);
}

}  // namespace
}  // namespace pilestab
