/*
 * Turns a design into a calculated record by acting out a user's picks, one window at a time.
 * CalculateCycle starts from a zeroed record and hands it to RunSequence with a CalculationHost,
 * whose show stores the window's input and then runs that window's page step. Each input function
 * first settles which positions its lists show for the stored values, then writes the design's
 * values where Picks reports a change. The windows depend on their order: Z6 and W1 stored with
 * the diameter decide what the tip and layer windows take, and the digit array v serves both loads
 * and coordinates.
 */
#include "calc/cycle.h"

#include <cmath>

#include "core/digit_stores.h"
#include "core/list_positions.h"
#include "core/pile_catalogue.h"
#include "core/sequence_driver.h"

namespace pilestab {
namespace {

// Rounds rather than truncates, so a product that lands just below a whole number does not lose a
// tenth.
int Tenths(double x) { return static_cast<int>(std::lround(x * 10)); }

// One list of a window as it opens: its items' count and the position it
// shows. A pick of another position runs the window's handler; a pick of
// the shown one changes nothing, as selecting the current item of a list
// emits no change.
class Picks {
public:
    Picks(WindowId id, std::vector<std::string>& problems) : id_(id), problems_(problems) {}

    // True when `position` differs from `shown` and is offered.
    bool changes(const char* list, int shown, int position, int items) {
        // The range is tested before the comparison, so a position outside the list is named as a
        // problem even when it equals the shown one.
        if (position < 0 || position >= items) [[unlikely]] {
            notOffered(list);
            return false;
        }
        return position != shown;
    }

private:
    // Kept out of line so that building the message adds nothing to the usual path of changes.
    [[gnu::noinline, gnu::cold]] void notOffered(const char* list) {
        problems_.push_back(std::string(WindowName(id_)) + " " + list);
    }

    WindowId id_;
    // Owned by the caller and must outlive this object; the names of refused picks collect here
    // across windows.
    std::vector<std::string>& problems_;
};

// Lists of tenths (k / 10.0) and of hundreds (k * 100), as the windows build them.
int ShowStoredTenths(double& stored, int last) {
    // The count is one more than the last position because 0.0 is an item too: last = 14 gives the
    // 15 values 0.0 to 1.4.
    return ShowStoredOf(stored, last + 1, [](int k) { return k / 10.0; });
}

void PileLengthWindow(DesignRecord& r, const Design& d, Picks& p) {
    const int h1 = ShowStoredUpTo(r.H1, 50);
    const int h2 = ShowStoredTenths(r.H2, 14);
    r.KUI = d.KUI;
    if (p.changes("combo2", h1, d.H1, 51)) r.H1 = d.H1;
    const int tenths = Tenths(d.H2);
    // Stores the list's own k / 10.0 instead of the design's number: an H2 of 1.2 becomes position
    // 12 and is stored as 12 / 10.0.
    if (p.changes("combo3", h2, tenths, 15)) r.H2 = tenths / 10.0;
}

// Position 0 is the list's heading and has no diameter here, so callers handle it before asking.
double DiameterAt(const DesignRecord& r, int position) {
    return IsSteelPipePile(r) ? kSteelPipeDiameters[position] : kConcretePileDiameters[position];
}

void DiameterWindow(DesignRecord& r, const Design& d, Picks& p) {
    const int count = IsSteelPipePile(r) ? kSteelPipeDiameterCount
                      : IsPhcPile(r)     ? kPhcDiameterCount
                                         : kConcretePileDiameterCount;
    // The count has one item more than the table because the heading, worth 0.0, stands at
    // position 0.
    const int kei = ShowStoredOf(r.Kei, count + 1, [&](int k) { return k == 0 ? 0.0 : DiameterAt(r, k); });
    // The position goes with the diameter the list opens on.
    r.W6 = kei;
    const int skk = r.SKK != 0 ? 1 : 0;
    const int kui = IsPhcPile(r) ? ShowStoredUpTo(r.Kui, 3) : 0;
    const int w1 = r.W1 != 0 ? 1 : 0;
    const int z6 = r.Z6 != 0 ? 1 : 0;

    const int position = DiameterPosition(d.KUI, d.Kei);
    if (p.changes("combo1", kei, position, count + 1)) {
        // Picking the heading moves W6 to 0 but leaves the stored diameter as it was.
        if (position != 0) r.Kei = DiameterAt(r, position);
        r.W6 = position;
    }
    // The method is asked of both the design and the record, so a grade goes in only when the two
    // agree on a steel pipe pile.
    if (UsesSteelPipe(d.KUI) && IsSteelPipePile(r) && p.changes("combo5", skk, d.SKK, 2))
        r.SKK = d.SKK == 1 ? 1 : 0;
    // The test for 1 comes last, so an out-of-range type is still reported, while the heading
    // stores nothing and cannot index the prestress table at -1.
    if (UsesPhcType(d.KUI) && IsPhcPile(r) && p.changes("combo6", kui, d.Kui, 4) && d.Kui >= 1) {
        r.Kui = d.Kui;
        r.Pls = kPhcPrestress[d.Kui - 1];
    }
    if (p.changes("combo3", w1, d.W1, 2)) r.W1 = d.W1 == 1 ? 1.0 : 0.0;
    if (p.changes("combo4", z6, d.Z6, 2)) {
        // Switching Z6 off resets E0 and alpha to 1.0; switching it on leaves both for the tip
        // window to pick. Neither happens when Z6 already shows the design's value.
        if (d.Z6 == 0) {
            r.Z6 = 0;
            r.E0 = 1.0;
            r.alpha = 1.0;
        } else {
            r.Z6 = 1;
        }
    }
    if (UsesTipTreatment(d.KUI) && IsMidBorePile(r)) r.Sen = d.Sen;
}

void TipWindow(DesignRecord& r, const Design& d, Picks& p) {
    // The heading and the prompt give no N-value.
    const int n1 = ShowStoredOf(r.N1, 52, [](int p) { return p < 2 ? 0.0 : p - 1.0; });
    const bool designN = DesignNApplies(r);
    const int h3 = designN ? ShowStoredTenths(r.H3, 30) : 0;
    int e0 = 0, factor = 0;
    if (r.Z6 == 1) {
        e0 = ShowStoredOf(r.E0, 111, [](int k) { return static_cast<double>(k) * 100; });
        // Position 1 stands for a factor of 1.0 and position 2 for 4.0; n9 holds the position, not
        // the factor.
        factor = ShowStoredOf(r.alpha, 3, [](int p) { return p == 0 ? 0.0 : p == 1 ? 1.0 : 4.0; });
        if (factor != 0) r.n9 = factor;
    }
    const bool steel = IsSteelPipePile(r);
    // An empty row for a diameter outside the steel pipe table, which leaves the list with its
    // heading alone.
    static const std::vector<double> kNone;
    const std::vector<double>& thicknesses =
        steel && IsSteelPipeDiameter(r.Kei) ? SteelPipeThicknesses(SteelPipePositionFor(r.Kei)) : kNone;
    int t5 = 0;
    if (steel) {
        t5 = ShowStoredOf(r.t5, static_cast<int>(thicknesses.size()) + 1,
                          [&](int p) { return p == 0 ? 0.0 : thicknesses[p - 1]; });
        r.n4 = t5;
    }

    const int n = d.N1 + 1;
    if (p.changes("combo1", n1, n, 52)) r.N1 = n == 0 ? 0 : n - 1;
    if (UsesEmbedment(d) && designN) {
        const int tenths = Tenths(d.H3);
        if (p.changes("combo2", h3, tenths, 31)) r.H3 = tenths / 10.0;
    }
    if (d.Z6 == 1 && r.Z6 == 1) {
        // The list runs in hundreds, so an E0 of 2800 is position 28 and is stored as 28 * 100.
        const int modulus = d.E0 / 100;
        if (p.changes("combo4", e0, modulus, 111)) r.E0 = modulus * 100;
        const int a = d.alpha == 1 ? 1 : 2;
        if (p.changes("combo5", factor, a, 3)) {
            r.alpha = a == 1 ? 1.0 : 4.0;
            r.n9 = a;
        }
    }
    if (UsesSteelPipe(d.KUI) && steel) {
        const auto& row = ThicknessRow(DiameterPosition(d.KUI, d.Kei));
        for (size_t i = 0; i < row.size(); ++i) {
            // Thicknesses are compared exactly, so the design must hold the very value of the row.
            // The list position is one past the row index because of the heading.
            if (row[i] != d.t5) continue;
            const int position = static_cast<int>(i) + 1;
            if (p.changes("combo6", t5, position, static_cast<int>(thicknesses.size()) + 1)) {
                r.t5 = thicknesses[position - 1];
                r.n4 = position;
            }
        }
    }
}

// Loads are entered digit by digit, with the units at element 0. A V of 1250 leaves v[0] alone and
// picks 5, 2 and 1 into v[1], v[2] and v[3]; a fraction is dropped before the digits are taken.
// HAN1 selects which case's loads are shown, picked and stored.
void LoadsWindow(DesignRecord& r, const Design& d, Picks& p) {
    const bool seismic = r.HAN1 != 0;
    ShowLoadDigits(seismic ? r.V2 : r.V1, r.v, 8);
    ShowLoadDigits(seismic ? r.Ho2 : r.Ho1, r.h, 7);
    ShowLoadDigits(seismic ? r.M2 : r.M1, r.m, 8);
    double* const stores[3] = {r.v, r.h, r.m};
    // These lengths must match those given to ShowLoadDigits above and AssembleDigits below.
    const int digits[3] = {8, 7, 8};
    const double loads[3] = {seismic ? d.V2 : d.V1, seismic ? d.Ho2 : d.Ho1, seismic ? d.M2 : d.M1};
    static const char* const kLists[3] = {"V", "Ho", "M"};
    bool picked = false;
    for (int load = 0; load < 3; ++load) {
        // The units first, as the lists are picked from the right.
        long long x = static_cast<long long>(loads[load]);
        // Past the leading digit every digit is 0, and a 0 picks nothing.
        for (int power = 0; power < digits[load] && x != 0; ++power, x /= 10) {
            const int digit = static_cast<int>(x % 10);
            if (digit == 0) continue;
            double& stored = stores[load][power];
            if (!p.changes(kLists[load], ListPosition(stored, 10), digit, 10)) continue;
            stored = digit;
            picked = true;
        }
    }
    // Every pick stores all three loads of the case from their digits; no
    // pick reads them, so the last one's store is the only one that stays.
    if (!picked) return;
    r.V0 = AssembleDigits(r.v, 8);
    (r.HAN1 == 0 ? r.V1 : r.V2) = r.V0;
    r.Ho0 = AssembleDigits(r.h, 7);
    (r.HAN1 == 0 ? r.Ho1 : r.Ho2) = r.Ho0;
    r.M0 = AssembleDigits(r.m, 8);
    (r.HAN1 == 0 ? r.M1 : r.M2) = r.M0;
}

void LayerWindow(DesignRecord& r, const Design& d, Picks& p) {
    r.pp = r.count;
    const int k = r.pp;
    // Guards the array accesses below, since k comes straight from the sequence's counter.
    if (k < 0 || k >= kLayers) return;
    double tenths = std::round(r.N3[k] * 10.0);
    // Accepts 0.0 to 50.9 in whole tenths. The condition is written as a negation so that NaN,
    // which fails each comparison, is also reset to 0.
    if (!(tenths >= 0 && tenths <= 509 && std::fabs(r.N3[k] * 10.0 - tenths) < 1e-6)) {
        r.N3[k] = 0;
        tenths = 0;
    }
    double whole;
    // Only negative zero gets here, as smaller values were reset above. Floating-point arithmetic
    // keeps its sign, which the integer path would lose.
    if (std::signbit(tenths)) {
        r.N4[k] = std::fmod(tenths, 10.0);
        whole = std::floor(tenths / 10.0);
    } else {
        // 0 .. 509, whole: the remainder and quotient of whole numbers.
        const int t = static_cast<int>(tenths);
        // 12.5 arrives as 125 and splits into the tenths digit 5 and the whole part 12.
        r.N4[k] = t % 10;
        whole = t / 10;
    }
    // The number of layers and the upper boundary are picked on the first layer alone; later
    // layers receive B1 from the layer before, through stored below.
    const bool first = r.count == 1;
    const int b1 = first ? ShowStoredUpTo(r.B1[k], 10) : 0;
    const int b2 = ShowStoredUpTo(r.B2[k], 55);
    const int si = ShowStoredUpTo(r.SI[k], 4);
    const int n3 = ShowStoredUpTo(whole, 50);
    const int n4 = ShowStoredUpTo(r.N4[k], 9);
    const int ti = first ? ShowStoredUpTo(r.Ti, 10) : 0;
    const int wa = r.W1 == 1 ? ShowStoredUpTo(r.WA[k], 24) : 0;

    // The counter may pass the design's layers; the values settled on opening stay, but nothing is
    // picked.
    if (r.count < 1 || r.count > static_cast<int>(d.layers.size())) return;
    const DesignLayer& layer = d.layers[r.count - 1];
    // Runs after each pick of this window and keeps the layers joined: with B1 = 3 and B2 = 8, so
    // becomes 5 and the next layer starts at 8. Without a pick neither is touched.
    auto stored = [&] {
        r.so[k] = r.B2[k] - r.B1[k];
        r.B1[k + 1] = r.B2[k];
    };
    if (first) {
        const int layers = static_cast<int>(d.layers.size());
        // The comma puts both the assignment and the call under the condition, and the assignment
        // must come first because stored reads the new values.
        if (p.changes("combo5", ti, layers, 11)) r.Ti = layers, stored();
        if (p.changes("combo1", b1, layer.B1, 11)) r.B1[k] = layer.B1, stored();
    }
    if (p.changes("combo2", b2, layer.B2, 56)) r.B2[k] = layer.B2, stored();
    if (p.changes("combo3", si, layer.SI, 5)) r.SI[k] = layer.SI, stored();
    const int t = Tenths(layer.N3);
    // Whole part and tenths are separate picks. For 12.5 on a stored 0, this one gives 12.0 using
    // the old tenths digit, and the next keeps the 12 and adds 0.5.
    if (p.changes("combo4", n3, t / 10, 51)) r.N3[k] = t / 10 + r.N4[k] / 10.0, stored();
    if (p.changes("combo7", n4, t % 10, 10)) {
        r.N4[k] = t % 10;
        r.N3[k] = std::trunc(r.N3[k]) + (t % 10) / 10.0;
        stored();
    }
    if (d.W1 == 1 && r.W1 == 1 && p.changes("combo6", wa, layer.WA, 25)) r.WA[k] = layer.WA, stored();
}

void CoordinateWindow(DesignRecord& r, const Design& d, Picks& p) {
    const int n = r.n;
    if (n < 0 || n >= kColumns) return;
    // LoadsWindow uses v too, and its eighth digit sits in v[7], so leftovers are cleared before
    // the coordinate's digits are shown.
    for (int i = 7; i <= 8; ++i) r.v[i] = 0;
    ShowCoordinateDigits(r, n);
    const int hon = ShowStoredUpTo(r.Hon[n], 9);
    const bool negative = LeansNegative(r);
    // Subtracting from 0 makes position 0 a positive zero, where negating it would give -0.0.
    const int ang = ShowStoredOf(r.Ang1[n], 10, [&](int p) { return negative ? 0 - static_cast<double>(p) : p; });

    if (n < 1 || n > static_cast<int>(d.columns.size())) return;
    const DesignColumn& column = d.columns[n - 1];
    // Every pick stores the coordinate from the digits; no pick reads it, so
    // the last one's store is the only one that stays.
    bool picked = false;
    auto coordinate = [&] { picked = true; };
    if (std::signbit(column.X2) && p.changes("combo1", ListPosition(r.v[6], 2), 1, 2)) r.v[6] = 1, coordinate();
    // The coordinate is taken in thousandths without its sign: 12.345 becomes 12345 and fills v[1]
    // to v[5] with 5, 4, 3, 2, 1. The sign is held apart in v[6].
    long long digits = std::llround(std::fabs(column.X2) * 1000);
    // From the last decimal up, as the lists are picked from the right.
    static const char* const kLists[] = {"combo6", "combo5", "combo4", "combo3", "combo2"};
    for (int element = 1; element <= 5 && digits != 0; ++element, digits /= 10) {
        const int digit = static_cast<int>(digits % 10);
        if (digit == 0) continue;
        if (p.changes(kLists[element - 1], ListPosition(r.v[element], 10), digit, 10))
            r.v[element] = digit, coordinate();
    }
    if (p.changes("combo7", hon, column.Hon, 10)) r.Hon[n] = column.Hon, coordinate();
    // The list offers sizes alone. The stored sign follows LeansNegative, not the sign written in
    // the design.
    const int size = std::abs(column.Ang1);
    if (p.changes("combo8", ang, size, 10)) {
        r.Ang1[n] = LeansNegative(r) ? -size : size;
        coordinate();
    }
    if (picked) r.X2[n] = CoordinateOfDigits(r);
}

}  // namespace

void ApplyInputWindow(WindowId id, DesignRecord& r, const Design& d, bool finish,
                      std::vector<std::string>& problems) {
    Picks p(id, problems);
    switch (id) {
        case WindowId::VrinForm: PileLengthWindow(r, d, p); break;
        case WindowId::VrinForm3: DiameterWindow(r, d, p); break;
        case WindowId::VrinForm5: TipWindow(r, d, p); break;
        case WindowId::VrinForm4: LoadsWindow(r, d, p); break;
        case WindowId::VrinForm6: LayerWindow(r, d, p); break;
        case WindowId::VrinForm11: {
            const int xn = ShowStoredUpTo(r.XN, 20);
            const int columns = static_cast<int>(d.columns.size());
            if (p.changes("combo2", xn, columns, 21)) r.XN = columns;
            break;
        }
        case WindowId::VrinForm12: CoordinateWindow(r, d, p); break;
        case WindowId::VrinForm20:
            // Correcting is the answer of a window closed without a choice.
            r.Mo = 0;
            if (finish) r.Mo = 1;
            break;
        // Windows without input to pick leave the record unchanged.
        default: break;
    }
}

CalculationHost::CalculationHost(DesignRecord& r, const Design& d) : r_(r), d_(d) {
    // One cycle of the largest design shows some fifty windows and numbers
    // a dozen pages.
    shown.reserve(64);
    pages.reserve(16);
}

// The order matters: the page step reads what the window has just stored, the page number is asked
// of the record after that step, and the callback sees the finished state. A number of 0 means the
// window is not a numbered page.
void CalculationHost::show(WindowId id) {
    shown.push_back(id);
    ApplyInputWindow(id, r_, d_, finish, problems);
    CalculatePage(id, r_, results, detail);
    if (const int number = PageNumberOf(id, r_)) pages.push_back({WindowName(id), number});
    if (onPage) onPage(id, r_, results);
}

bool CycleResult::solved(LoadCase c) const {
    const CaseResults& res = c == LoadCase::Normal ? results.footing.normal : results.footing.seismic;
    return res.status == SolveStatus::Solved;
}

// A check that does not apply counts as no failure, so a cycle passes without it as long as both
// cases are solved and no pick was refused.
bool CycleResult::allPass() const {
    if (!problems.empty() || !solved(LoadCase::Normal) || !solved(LoadCase::Seismic)) return false;
    for (const CheckRow& c : checks)
        if (c.outcome == CheckOutcome::No) return false;
    return true;
}

CycleResult CalculateCycle(const Design& d, const PageShown& onPage, CycleDetail detail) {
    CycleResult out{};
    // The host works on out.record by reference, so the record needs no move afterwards, unlike
    // the lists below.
    CalculationHost host(out.record, d);
    host.onPage = onPage;
    host.detail = detail;
    RunSequence(out.record, host);
    out.results = std::move(host.results);
    out.pages = std::move(host.pages);
    out.shown = std::move(host.shown);
    out.problems = std::move(host.problems);
    // Comes after the moves because it reads the results and pages from their new place.
    out.checks = ListChecks(out.record, out.results, out.pages);
    return out;
}

}  // namespace pilestab

namespace pilestab {

std::string CycleValuesJson(const CycleResult& cycle) { return SheetValuesJson(cycle.record, cycle.pages); }

}  // namespace pilestab
