#include "core/sequence_driver.h"

#include <cmath>

namespace pilestab {
namespace {

constexpr int kReshowLimit = 100;         // first showing plus up to 99 re-shows
constexpr int kArrangementReshowLimit = 10;
constexpr int kCycleLimit = 100;

template <typename Required>
void ShowUntilGiven(DesignRecord& r, WindowHost& host, WindowId id, Required present,
                    int limit = kReshowLimit) {
    host.show(id);
    for (r.n6 = 1; r.n6 < limit; ++r.n6) {
        if (present()) {
            r.Mo = 0;
            break;
        }
        r.Mo = 1;
        r.h7 = 0;
        host.show(id);
    }
}

void NumberedPage(DesignRecord& r, WindowHost& host, WindowId id) {
    host.show(id);
    ++r.pag;
}

void RunCycle(DesignRecord& r, WindowHost& host) {
    ShowUntilGiven(r, host, WindowId::VrinForm, [&] { return r.KUI != 0 && r.H1 != 0; });
    ShowUntilGiven(r, host, WindowId::VrinForm3, [&] {
        if (r.Kei == 0) return false;
        if (IsPhcPile(r) && r.Kui == 0) return false;
        if (IsMidBorePile(r) && r.Sen == 0) return false;
        return true;
    });
    ShowUntilGiven(r, host, WindowId::VrinForm5, [&] {
        if (r.N1 == 0) return false;
        if (r.Z6 == 1 && (r.E0 == 0 || r.alpha == 0)) return false;
        if (DesignNApplies(r) && r.H3 == 0) return false;
        if (IsSteelPipePile(r) && r.t5 == 0) return false;
        return true;
    });
    ShowUntilGiven(r, host, WindowId::VrinForm4, [&] { return r.V1 != 0; });
    r.HAN1 = 1;
    ShowUntilGiven(r, host, WindowId::VrinForm4,
                   [&] { return r.V2 != 0 && r.Ho2 != 0 && r.M2 != 0; });

    ShowUntilGiven(r, host, WindowId::VrinForm6, [&] {
        if (r.Ti == 0) return false;
        if (r.pp < 0 || r.pp >= kLayers) return false;
        return r.B2[r.pp] != 0 && r.SI[r.pp] != 0;
    });
    if (r.Ti >= 2) {
        for (r.count = 2; r.count <= r.Ti; ++r.count) host.show(WindowId::VrinForm6);
    }

    host.show(WindowId::VrinForm8);
    host.show(WindowId::VrinForm9);
    host.show(WindowId::VrinForm10);

    ShowUntilGiven(r, host, WindowId::VrinForm11, [&] { return r.XN != 0; },
                   kArrangementReshowLimit);
    for (r.n = 1; r.n <= r.XN; ++r.n) {
        host.show(WindowId::VrinForm12);
        if (r.n == 1 && r.X2[1] == 0) host.show(WindowId::VrinForm12);
    }

    NumberedPage(r, host, WindowId::VrinForm14);
    NumberedPage(r, host, WindowId::VrinForm15);
    if (r.M1 > 0) {
        NumberedPage(r, host, WindowId::VrinForm16);
        NumberedPage(r, host, WindowId::VrinForm17);
    }
    NumberedPage(r, host, WindowId::VrinForm18);
    NumberedPage(r, host, WindowId::VrinForm19);
    NumberedPage(r, host, WindowId::VrinForm21);
    if (IsSteelPipePile(r)) host.show(WindowId::VrinForm22);
    if (IsPhcPile(r)) host.show(WindowId::VrinForm23);

    host.show(WindowId::VrinForm20);
}

}  // namespace

int RunSequence(DesignRecord& r, WindowHost& host, std::ostream& console) {
    r.E5 = std::exp(1.0);
    r.h7 = 1;
    console << "フォームサンプル" << std::endl;

    host.show(WindowId::VrinForm2);
    host.show(WindowId::VrinDraw);
    host.show(WindowId::VrinDraw1);

    r.n5 = 1;
    while (true) {
        RunCycle(r, host);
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
