/*
 * Checks one window's required values against the design record. A single walk over the rules,
 * Visit, reports each value to a collector, which either gathers names or only notes that
 * something is missing. Both public functions run the same walk, so the list of names is empty
 * exactly when the window counts as complete.
 */
#include "core/required_inputs.h"

namespace pilestab {
namespace {

std::string OfLayer(int layer, const char* item) { return "第" + std::to_string(layer) + "層の" + item; }

// The names of what is missing, in the window's order.
class Names {
public:
    void need(bool given, const char* item) {
        if (!given) names.emplace_back(item);
    }
    void needOfLayer(bool given, int layer, const char* item) {
        if (!given) names.push_back(OfLayer(layer, item));
    }
    std::vector<std::string> names;
};

// Only whether anything is missing: the sequence asks after every window,
// and almost always nothing is.
class Anything {
public:
    void need(bool given, const char*) { missing = missing || !given; }
    void needOfLayer(bool given, int, const char*) { missing = missing || !given; }
    bool missing = false;
};

// Missing needs only the two report methods. The order of the calls in a case is the order of the
// names returned, and zero stands for a value not given.
template <class Missing>
void Visit(const DesignRecord& r, WindowId id, Missing& missing) {
    const auto need = [&](bool given, const char* item) { missing.need(given, item); };
    const auto needOfLayer = [&](bool given, int layer, const char* item) { missing.needOfLayer(given, layer, item); };
    switch (id) {
        case WindowId::VrinForm:
            need(r.KUI != 0, "工法の種類");
            need(r.H1 != 0, "杭長 H1");
            break;
        case WindowId::VrinForm3:
            need(r.Kei != 0, "杭径");
            if (IsPhcPile(r)) need(r.Kui != 0, "PHC杭の種別");
            if (IsMidBorePile(r)) need(r.Sen != 0, "中堀工法杭先端の処理");
            break;
        case WindowId::VrinForm5:
            need(r.N1 != 0, DesignNApplies(r) ? "杭先端設計Ｎ値" : "杭先端Ｎ値");
            if (DesignNApplies(r)) need(r.H3 != 0, "杭先端の支持層への換算根入れ長");
            if (IsSteelPipePile(r)) need(r.t5 != 0, "鋼管の厚さ");
            if (r.Z6 == 1) {
                need(r.E0 != 0, "変形係数 Eo");
                need(r.alpha != 0, "α の値");
            }
            break;
        case WindowId::VrinForm4:
            // The driver shows this window twice, with HAN1 at 0 and then at 1, so each showing is
            // held only to the values of its own case.
            if (r.HAN1 == 0) {
                need(r.V1 != 0, "常時の鉛直力 Vo");
            } else {
                need(r.V2 != 0, "地震時の鉛直力 Vo");
                need(r.Ho2 != 0, "地震時の水平力 Ho");
                need(r.M2 != 0, "地震時のモーメント Mo");
            }
            break;
        case WindowId::VrinForm6: {
            const int p = r.pp;
            if (r.count == 1) {
                need(r.Ti != 0, "地層数");
                // The layer number indexes B2 and SI below, so one out of range is reported alone
                // and the case ends before they are read.
                if (p < 0 || p >= kLayers) {
                    need(false, "地層番号");
                    break;
                }
                needOfLayer(r.B2[p] != 0, p, "～深度");
                needOfLayer(r.SI[p] != 0, p, "土質");
            }
            // A first layer without its lower depth is named for that alone.
            if (r.count != 1 || r.B2[p] != 0) needOfLayer(!LayerDepthsInverted(r, p), p, "～深度（深度～より浅い）");
            break;
        }
        case WindowId::VrinForm11:
            need(r.XN != 0, "杭配置列の数");
            break;
        case WindowId::VrinForm12:
            // Only the first column is checked; for n of 2 or more a zero coordinate is accepted.
            need(!(r.n == 1 && r.X2[1] == 0), "第1列のX座標");
            break;
        default:
            break;
    }
}

}  // namespace

std::vector<std::string> MissingInputs(const DesignRecord& r, WindowId id) {
    Names names;
    Visit(r, id, names);
    // A member is not moved implicitly on return, so without std::move the vector would be copied.
    return std::move(names.names);
}

bool InputsGiven(const DesignRecord& r, WindowId id) {
    Anything anything;
    Visit(r, id, anything);
    return !anything.missing;
}

}  // namespace pilestab
