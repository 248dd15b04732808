// The one shared state of the program: every window and every calculation
// reads and writes these members by name. Names keep the symbols of the
// engineering formulas, case and all (KUI and Kui, WA and Wa are different).
// Per-layer arrays use elements 1..10, per-column arrays 1..20; element 0 of
// those is unused.
#pragma once

namespace pilestab {

inline constexpr int kLayers = 11;        // layers 1..10
inline constexpr int kColumns = 21;       // pile columns 1..20
inline constexpr int kDigits = 20;        // digit stores of the load and coordinate windows
inline constexpr int kPhcRows = 36;       // PHC section table rows 0..35
inline constexpr int kCirclePoints = 37;  // circle points 0..36

struct DesignRecord {
    // Named constants.
    static constexpr double pi = 3.141592654;
    static constexpr double La = 0.017453292522222223;
    static constexpr double ti = -0.322396942;
    static constexpr double S7 = -0.75;
    double E5 = 0;  // the driver sets exp(1) once, before the first window
    static constexpr double skk1 = 140, skk2 = 210, skk3 = 80, skk4 = 120;
    static constexpr double skk5 = 185, skk6 = 277, skk7 = 105, skk8 = 157;

    // Flow of the sequence.
    int n5 = 0;
    int n6 = 0;
    int Mo = 0;
    int h7 = 0;
    int HAN1 = 0;
    int count = 1;
    int pp = 0;
    int n = 0;
    int pag = 0;

    // Design conditions.
    double H1 = 0;
    double H2 = 0;
    int KUI = 0;
    double Kei = 0;
    double W6 = 0;
    double SKK = 0;
    int Kui = 0;
    double Pls = 0;
    double W1 = 0;
    int Z6 = 0;
    double Sen = 0;
    double E0 = 0;
    double alpha = 0;
    double N1 = 0;
    double H3 = 0;
    double t5 = 0;
    int n4 = 0, n9 = 0;
    double v[kDigits] = {};
    double h[kDigits] = {};
    double m[kDigits] = {};
    double V0 = 0, Ho0 = 0, M0 = 0;
    double V1 = 0, Ho1 = 0, M1 = 0;
    double V2 = 0, Ho2 = 0, M2 = 0;
    int Ti = 0;
    int B1[kLayers + 1] = {};  // element 11 takes the lower depth of layer 10
    int B2[kLayers] = {};
    int so[kLayers] = {};
    int SI[kLayers] = {};
    double N3[kLayers] = {};
    double N4[kLayers] = {};
    int WA[kLayers] = {};
    int XN = 0;
    double X2[kColumns] = {};
    double Hon[kColumns] = {};
    double Ang1[kColumns] = {};

    // Single-pile values.
    double Ae[kPhcRows] = {};
    double Ie[kPhcRows] = {};
    double Ze[kPhcRows] = {};
    int N = 0;
    double A5 = 0;
    double II = 0;
    double EE = 0;
    double D1 = 0, t1 = 0;
    double W = 0;
    int ma1 = 5, ma2 = 2;
    double f = 0;
    int m1[kLayers] = {};
    int WA1[kLayers] = {};
    int SO1 = 0;
    double lf1 = 0;
    double Ws = 0;
    double Qd = 0;
    double A1 = 0;
    double U = 0;
    double Wa = 0;
    double Ru = 0;
    double Ra1 = 0, Ra2 = 0;
    double Pu = 0;
    double Pp1 = 0, Pp2 = 0;
    int jj = 1;
    double K0 = 0;
    double BH = 0;
    double S6 = 0, S8 = 0;
    double kh = 0;
    double beta = 0;
    double beta1 = 0, beta2 = 0;
    double c = 0;
    double kv = 0;
    double k1 = 0, k2 = 0, k3 = 0, k4 = 0;
    double k11 = 0, k12 = 0, k13 = 0, k14 = 0;

    // Pile-group values.
    double Pph3 = 0, Ppn3 = 0;
    double Ppm3 = 0;
    double k31 = 0, k32 = 0, k33 = 0, k34 = 0;
    double AXX = 0, AXY = 0, AYY = 0, AXA = 0, AYA = 0, AAA = 0;
    double M9 = 0;
    double DX = 0, DY = 0, DM = 0;
    double Ang = 0;
    double DX2 = 0, DY2 = 0;
    double PNI = 0, PHI = 0, MTI = 0;
    double Va1 = 0, Va2 = 0;
    double PN1 = 0, PN2 = 0;
    double PN3 = 9000.0, PN4 = 9000.0;
    double PH1 = 0, PH2 = 0;
    double MT5 = 0, MT6 = 0;
    double HonMax = 0;
    double Z = 0, Z1 = 0, Z2 = 0, Z3 = 0;
    double X10[kCirclePoints] = {};
    double Y10[kCirclePoints] = {};
    double beta3 = 0;
    double B12 = 0, B13 = 0, B14 = 0;
    int ZZ = 0;
    double hg = 0;
    double Y5 = 0, M5 = 0, S5 = 0;
    double Lm = 0, Mm = 0;
    double Lm1 = 0, Mm1 = 0;
    double Lm2 = 0, Mm2 = 0;
    double Lm3 = 0, Mm3 = 0;
    double Lm4 = 0, Mm4 = 0;
    double M6 = 0, M7 = 0, M8 = 0;
    double H13 = 0;
    double MM = 0;
    double Sa1 = 0;

    // Pile body stress values.
    double D2 = 0;
    double sk1 = 0, sk2 = 0;
    double sk3 = 0, sk4 = 0;
    double Ae1 = 0;
    double Ze1 = 0;
    double DCA1 = 0, DCA2 = 0, DCA3 = 0, DCA4 = 0;
    double S1 = 0, S2 = 0;
    double M10 = 0;

    // Working variables of the drawing routines.
    int a = 0, b = 0;
    double D = 0;
};

// The construction methods KUI: 1 driven steel pipe, 2 driven PHC, 3 cast in
// place, 4 mid-bore steel pipe, 5 mid-bore PHC.
inline bool IsDrivenPile(const DesignRecord& r) { return r.KUI == 1 || r.KUI == 2; }
inline bool IsSteelPipePile(const DesignRecord& r) { return r.KUI == 1 || r.KUI == 4; }
inline bool IsPhcPile(const DesignRecord& r) { return r.KUI == 2 || r.KUI == 5; }
inline bool IsMidBorePile(const DesignRecord& r) { return r.KUI == 4 || r.KUI == 5; }
inline bool IsCastInPlacePile(const DesignRecord& r) { return r.KUI == 3; }

// The design N-value applies to driven piles and to mid-bore piles with the
// final-blow tip treatment: it decides the tip labels, whether H3 is asked
// and the end-bearing rule.
inline bool DesignNApplies(const DesignRecord& r) {
    return IsDrivenPile(r) || (IsMidBorePile(r) && r.Sen == 1);
}

// A layer whose lower depth lies above its upper depth would enter the
// bearing capacity with a negative thickness: it counts as not given.
inline bool LayerDepthsInverted(const DesignRecord& r, int layer) {
    return layer >= 1 && layer < kLayers && r.B2[layer] < r.B1[layer];
}

}  // namespace pilestab
