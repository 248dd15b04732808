// Page (3) stops the kH/β iteration once it has converged and iterates each
// load case once per drawing. Neither may change a single bit of what the
// page stores: the record is compared with the page's steps run plainly,
// every call of Keisan1 taking all of its 19 steps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "calc/phc_section.h"
#include "calc/subgrade_reaction.h"

namespace pilestab {
namespace {

// Fixed-point iteration from beta = 0.5: beta gives BH, BH gives kh, and kh gives the next beta.
// With jj = 1 the new beta varies as the old one to the power 3/32 (0.5 · 0.75 · 0.25), so the
// relative error shrinks about tenfold a step and 19 steps go well past double precision. With jj
// = 2 BH stays as the jj = 1 run left it, so that run must come first.
void PlainKeisan1(DesignRecord& r) {
    r.beta = 0.5;
    r.K0 = r.alpha * r.E0 * r.jj / 0.3;
    const double EI4 = r.EE * 4 * r.II;
    // Written as !(x > 0) so that NaN is caught along with zero and negative values; a top layer
    // with N = 0 ends here through E0 = 0.
    if (!(r.K0 > 0 && EI4 > 0 && r.Kei > 0) || !std::isfinite(r.K0) || !std::isfinite(EI4) ||
        !std::isfinite(r.Kei)) {
        r.kh = r.beta = r.S6 = r.S8 = 0;
        if (r.jj == 1) r.BH = 0;
        return;
    }
    for (int step = 0; step < 19; ++step) {
        // Kei is in mm and BH in m: 600 at the starting beta of 0.5 gives sqrt(1.2) = 1.095.
        if (r.jj == 1) r.BH = std::sqrt(r.Kei / r.beta / 1000);
        r.S6 = r.BH / 0.3;
        r.kh = std::pow(r.S6, -0.75) * r.K0;
        r.S8 = r.kh * r.Kei / EI4 / 1000;
        r.beta = std::pow(r.S8, 0.25);
    }
}

// Without projection (h = 0) X is 1 and the springs reduce to K1 = 4EIb³, K2 = K3 = 2EIb² and K4 =
// 2EIb.
void PlainSprings(const DesignRecord& r, double& K1, double& K2, double& K3, double& K4) {
    const double b = r.beta, h = r.H2;
    if (!(b > 0) || !std::isfinite(b)) {
        K1 = K2 = K3 = K4 = 0;
        return;
    }
    const double X = std::pow(1 + b * h, 3);
    K1 = 12 * r.EE * r.II * std::pow(b, 3) / (X + 2);
    K2 = K3 = K1 * (1 / b + h) * 0.5;
    K4 = 4 * r.EE * r.II * b * (X + 0.5) / ((1 + b * h) * (X + 2));
}

void PlainPullOutAndKh(DesignRecord& r, StabilityConstantsResult& page) {
    // Own weight at 15 per cubic metre of full circle: Kei = 600 and H1 = 20 give 84.8. The order
    // of the factors decides the last bit, which the comparison sees.
    if (r.W1 == 1) r.W = r.Kei * DesignRecord::pi * r.Kei * r.H1 * 15 / 4000000;
    r.Pu = r.lf1 * r.U;
    r.Pp1 = r.Pu / 6 + r.W;
    r.Pp2 = r.Pu / 3 + r.W;
    Keisan4(r);
    page.sectionAvailable = PileSectionAvailable(r);
    // A derived E0 overwrites the record's: N = 10 gives 28000.
    if (r.Z6 == 0) {
        r.E0 = 2800 * r.N3[1];
        r.alpha = 1;
    }
    r.jj = 1;
    PlainKeisan1(r);
    page.khNormal = r.kh;
    r.jj = 2;
    PlainKeisan1(r);
    page.khSeismic = r.kh;
}

void PlainNormalFigures(DesignRecord& r, StabilityConstantsResult& page) {
    // The preceding run was for jj = 2, so beta and BH must be brought back to the normal case
    // before they are read.
    r.jj = 1;
    PlainKeisan1(r);
    page.valid = r.beta > 0;
    page.Bh = r.BH;
    page.kH0 = r.alpha * 3.3333333333333335 * r.E0;
    page.invBeta = r.beta > 0 ? 1 / r.beta : 0;
    page.betaH1 = r.beta * r.H1;
    page.longPile = page.betaH1 >= 3.0;
}

// The closing run is for jj = 2, so beta, kh and jj stay in the record with their seismic values.
StabilityConstantsResult PlainScreen(DesignRecord& r) {
    StabilityConstantsResult page;
    PlainPullOutAndKh(r, page);
    r.jj = 1;
    PlainKeisan1(r);
    r.beta1 = r.beta;
    r.jj = 2;
    PlainKeisan1(r);
    r.beta2 = r.beta;
    Keisan2(r);
    PlainNormalFigures(r, page);
    r.jj = 1;
    PlainKeisan1(r);
    PlainSprings(r, r.k1, r.k2, r.k3, r.k4);
    r.beta1 = r.beta;
    r.jj = 2;
    PlainKeisan1(r);
    PlainSprings(r, r.k11, r.k12, r.k13, r.k14);
    r.beta2 = r.beta;
    page.kvUsable = r.kv > 0;
    return page;
}

// Stricter than ==: 0.0 and -0.0 differ, and padding bytes count too.
bool SameBits(const DesignRecord& a, const DesignRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Compared field by field, since padding in the result may hold anything.
void ExpectSamePage(const StabilityConstantsResult& a, const StabilityConstantsResult& b) {
    for (auto m : {&StabilityConstantsResult::khNormal, &StabilityConstantsResult::khSeismic, &StabilityConstantsResult::Bh,
                   &StabilityConstantsResult::kH0, &StabilityConstantsResult::invBeta, &StabilityConstantsResult::betaH1})
        EXPECT_EQ(std::memcmp(&(a.*m), &(b.*m), sizeof(double)), 0);
    EXPECT_EQ(a.longPile, b.longPile);
    EXPECT_EQ(a.sectionAvailable, b.sectionAvailable);
    EXPECT_EQ(a.valid, b.valid);
    EXPECT_EQ(a.kvUsable, b.kvUsable);
}

// With Z6 = 0 topN sets E0 and alpha; with Z6 = 1 the entered values are used. The steel rows give
// t5, the PHC rows Kui.
struct Design {
    const char* name;
    int KUI;
    double Kei;
    int Kui;
    double t5, H1, H2;
    int Z6;
    double topN, E0, alpha;
    double W1;
};

// Every construction method, Eo from N and entered (α 1 and 4), with and
// without own weight and projection, the stiffest and the softest piles, and
// the designs without a subgrade reaction. All inputs are given: without
// them the page iterates nothing.
const Design kDesigns[] = {
    {"driven steel pipe", 1, 600, 0, 12, 20, 0, 0, 10, 0, 0, 0},
    {"driven steel pipe, projecting", 1, 600, 0, 12, 20, 1.0, 0, 10, 0, 0, 1},
    {"driven PHC 50 m", 2, 600, 1, 0, 50, 0.5, 0, 23, 0, 0, 1},
    {"driven PHC C 1200, softest ground entered", 2, 1200, 3, 0, 60, 3.0, 1, 0, 100, 1, 1},
    {"cast in place 1500", 3, 1500, 0, 0, 40, 0.3, 1, 0, 11000, 4, 0},
    {"mid-bore steel 300 thin", 4, 300, 0, 6, 5, 0, 1, 0, 11000, 4, 1},
    {"mid-bore PHC 300 A, stiff ground", 5, 300, 1, 0, 8, 2.0, 0, 50, 0, 0, 0},
    {"short pile", 1, 800, 0, 9, 2, 0, 0, 3, 0, 0, 0},
    {"top layer N = 0", 1, 600, 0, 12, 20, 1.0, 0, 0, 0, 0, 0},
    {"PHC without a table row", 2, 1500, 1, 0, 20, 1.0, 0, 10, 0, 0, 1},
};

class StabilityChain : public ::testing::TestWithParam<Design> {
protected:
    DesignRecord Record() const {
        const Design& d = GetParam();
        DesignRecord r;
        r.KUI = d.KUI;
        r.Kei = d.Kei;
        r.Kui = d.Kui;
        r.t5 = d.t5;
        r.H1 = d.H1;
        r.H2 = d.H2;
        r.Z6 = d.Z6;
        r.N3[1] = d.topN;
        r.E0 = d.E0;
        r.alpha = d.alpha;
        r.W1 = d.W1;
        r.lf1 = 1234;
        r.U = d.Kei * DesignRecord::pi / 1000;
        return r;
    }
};

TEST_P(StabilityChain, StoresWhatThePlainStepsStore) {
    DesignRecord fast, plain;
    const DesignRecord start = Record();
    ASSERT_EQ(MissingStabilityConstantsInput(start), MissingInput::None);
    // memcpy instead of assignment, so that padding starts out equal as well.
    std::memcpy(&fast, &start, sizeof start);
    std::memcpy(&plain, &start, sizeof start);
    // Twice, so that the second drawing starts from what the first stored.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        // The two calls may run in either order, as each changes only its own record.
        ExpectSamePage(ComputeStabilityConstants(fast), PlainScreen(plain));
        EXPECT_TRUE(SameBits(fast, plain));
    }
}

TEST_P(StabilityChain, Keisan1StoresWhatAllNineteenStepsStore) {
    DesignRecord fast, plain;
    DesignRecord start = Record();
    // Done once, before copying, so both records enter the iteration with the same section and
    // ground values.
    Keisan4(start);
    if (start.Z6 == 0) {
        start.E0 = 2800 * start.N3[1];
        start.alpha = 1;
    }
    std::memcpy(&fast, &start, sizeof start);
    std::memcpy(&plain, &start, sizeof start);
    for (int jj : {1, 2}) {
        fast.jj = plain.jj = jj;
        Keisan1(fast);
        PlainKeisan1(plain);
        EXPECT_TRUE(SameBits(fast, plain)) << "jj = " << jj;
    }
}

INSTANTIATE_TEST_SUITE_P(Designs, StabilityChain, ::testing::ValuesIn(kDesigns),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores: "driven
                             // PHC 50 m" becomes driven_PHC_50_m.
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
}  // namespace pilestab
