#include "core/sequence_driver.h"

#include <cmath>

#include "core/required_inputs.h"

namespace pilestab {
namespace {

constexpr int kReshowLimit = 100;         // first showing plus up to 99 re-shows
constexpr int kArrangementReshowLimit = 10;
constexpr int kCycleLimit = 100;

// Shows the window until it has what it needs (InputsGiven), at most
// `limit` times. Before each re-show the user may stop the calculation
// instead: then false, and the sequence ends.
[[nodiscard]] bool ShowUntilGiven(DesignRecord& r, WindowHost& host, WindowId id, int limit = kReshowLimit) {
    host.show(id);
    for (r.n6 = 1; r.n6 < limit; ++r.n6) {
        if (InputsGiven(r, id)) {
            r.Mo = 0;
            break;
        }
        if (host.askToStop(id)) return false;
        r.Mo = 1;
        r.h7 = 0;
        host.show(id);
    }
    return true;
}

void NumberedPage(DesignRecord& r, WindowHost& host, WindowId id) {
    host.show(id);
    ++r.pag;
}

// One cycle from the first input window to the correction prompt; false
// when the user stopped the calculation on the way.
bool RunCycle(DesignRecord& r, WindowHost& host) {
    if (!ShowUntilGiven(r, host, WindowId::VrinForm)) return false;
    if (!ShowUntilGiven(r, host, WindowId::VrinForm3)) return false;
    if (!ShowUntilGiven(r, host, WindowId::VrinForm5)) return false;
    if (!ShowUntilGiven(r, host, WindowId::VrinForm4)) return false;
    r.HAN1 = 1;
    if (!ShowUntilGiven(r, host, WindowId::VrinForm4)) return false;

    if (!ShowUntilGiven(r, host, WindowId::VrinForm6)) return false;
    // The later layers need no picks of their own, but one that ends above
    // its top is asked for again like a missing pick.
    if (r.Ti >= 2) {
        for (r.count = 2; r.count <= r.Ti; ++r.count)
            if (!ShowUntilGiven(r, host, WindowId::VrinForm6)) return false;
    }

    host.show(WindowId::VrinForm8);
    host.show(WindowId::VrinForm9);
    host.show(WindowId::VrinForm10);

    if (!ShowUntilGiven(r, host, WindowId::VrinForm11, kArrangementReshowLimit)) return false;
    for (r.n = 1; r.n <= r.XN; ++r.n) {
        host.show(WindowId::VrinForm12);
        if (!InputsGiven(r, WindowId::VrinForm12)) {
            if (host.askToStop(WindowId::VrinForm12)) return false;
            host.show(WindowId::VrinForm12);
        }
    }

    NumberedPage(r, host, WindowId::VrinForm14);
    NumberedPage(r, host, WindowId::VrinForm15);
    if (r.M1 > 0) {
        NumberedPage(r, host, WindowId::VrinForm16);
        NumberedPage(r, host, WindowId::VrinForm17);
    } else {
        // The normal maxima of an earlier cycle must not enter this cycle's checks.
        r.Lm1 = r.Mm1 = r.Lm2 = r.Mm2 = 0;
    }
    NumberedPage(r, host, WindowId::VrinForm18);
    NumberedPage(r, host, WindowId::VrinForm19);
    NumberedPage(r, host, WindowId::VrinForm21);
    if (IsSteelPipePile(r)) host.show(WindowId::VrinForm22);
    if (IsPhcPile(r)) host.show(WindowId::VrinForm23);

    host.show(WindowId::VrinForm20);
    return true;
}

}  // namespace

int RunSequence(DesignRecord& r, WindowHost& host, std::ostream& console) {
    console << "フォームサンプル" << std::endl;
    return RunSequence(r, host);
}

int RunSequence(DesignRecord& r, WindowHost& host) {
    r.E5 = std::exp(1.0);
    r.h7 = 1;

    host.show(WindowId::VrinForm2);
    host.show(WindowId::VrinDraw);
    host.show(WindowId::VrinDraw1);

    r.n5 = 1;
    while (true) {
        if (!RunCycle(r, host)) break;  // stopped: the program ends as after "finish"
        if (r.Mo == 1) break;
        r.Mo = 1;
        r.count = 1;
        r.HAN1 = 0;
        ++r.n5;
        if (r.n5 >= kCycleLimit) break;
    }
    return 0;
}

}  // namespace pilestab
