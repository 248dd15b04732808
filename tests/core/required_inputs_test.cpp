/*
 * Runs a table of partly filled design records through MissingInputs and compares the returned
 * item names, order included, with the expected list. The same record then goes to InputsGiven,
 * whose answer has to agree with whether that list is empty. Each row names one window and a
 * setter that gives just the values the case is about.
 */
#include "core/required_inputs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace pilestab {
namespace {

using enum WindowId;
using Items = std::vector<std::string>;

// What the question whether to stop names, window by window: the items
// still missing or not valid, in the window's order, and nothing for a
// window that has all it needs.
TEST(RequiredInputsTest, NamesWhatEachWindowStillNeeds) {
    struct Case {
        const char* what;
        WindowId id;
        std::function<void(DesignRecord&)> set;
        Items missing;
    };
    // In the ordered-depth rows both ends count: B1 = 5 with B2 = 3 gives only the "shallower than
    // its top" item, because the layer count and soil type are set. For layer 2 a lower depth of 0
    // under a top of 10 is reported the same way, and its unset soil type is not named.
    const Case cases[] = {
        {"nothing chosen yet", VrinForm, [](DesignRecord&) {}, {"工法の種類", "杭長 H1"}},
        {"method and length", VrinForm, [](DesignRecord& r) { r.KUI = 2, r.H1 = 20; }, {}},
        {"mid-bore PHC pile", VrinForm3, [](DesignRecord& r) { r.KUI = 5; },
         {"杭径", "PHC杭の種別", "中堀工法杭先端の処理"}},
        {"cast in place with its diameter", VrinForm3, [](DesignRecord& r) { r.KUI = 3, r.Kei = 1000; }, {}},
        {"driven steel pipe, Eo entered", VrinForm5, [](DesignRecord& r) { r.KUI = 1, r.Z6 = 1; },
         {"杭先端設計Ｎ値", "杭先端の支持層への換算根入れ長", "鋼管の厚さ", "変形係数 Eo", "α の値"}},
        {"mid-bore, cement milk tip", VrinForm5, [](DesignRecord& r) { r.KUI = 5, r.Sen = 3; }, {"杭先端Ｎ値"}},
        {"normal loads", VrinForm4, [](DesignRecord& r) { r.Ho1 = 10; }, {"常時の鉛直力 Vo"}},
        {"seismic loads", VrinForm4, [](DesignRecord& r) { r.HAN1 = 1, r.V2 = 100; },
         {"地震時の水平力 Ho", "地震時のモーメント Mo"}},
        {"first layer, nothing picked", VrinForm6, [](DesignRecord& r) { r.pp = 1, r.B1[1] = 2; },
         {"地層数", "第1層の～深度", "第1層の土質"}},
        {"first layer ending above its top", VrinForm6,
         [](DesignRecord& r) { r.pp = 1, r.Ti = 2, r.B1[1] = 5, r.B2[1] = 3, r.SI[1] = 2; },
         {"第1層の～深度（深度～より浅い）"}},
        {"later layer ending above its top", VrinForm6,
         [](DesignRecord& r) { r.count = r.pp = 2, r.B1[2] = 10, r.B2[2] = 0; },
         {"第2層の～深度（深度～より浅い）"}},
        {"later layer in order", VrinForm6, [](DesignRecord& r) { r.count = r.pp = 2, r.B1[2] = 10, r.B2[2] = 12; }, {}},
        {"no columns", VrinForm11, [](DesignRecord&) {}, {"杭配置列の数"}},
        {"first column at 0", VrinForm12, [](DesignRecord& r) { r.n = 1; }, {"第1列のX座標"}},
        {"a later column at 0", VrinForm12, [](DesignRecord& r) { r.n = 2; }, {}},
        {"a page", VrinForm14, [](DesignRecord&) {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new record per row keeps one row's values from satisfying the next. Unless the setter
        // changes them, count is 1 and HAN1 is 0, so the first layer and the normal load pass are
        // judged.
        DesignRecord r;
        c.set(r);
        EXPECT_EQ(MissingInputs(r, c.id), c.missing);
        // The sequence asks only whether anything is missing.
        EXPECT_EQ(InputsGiven(r, c.id), c.missing.empty());
    }
}

}  // namespace
}  // namespace pilestab
