/*
 * Opens VrinForm6 for one soil layer at a time and checks the lists it offers, the values it
 * stores in the design record and the texts it paints. The layer number goes into the record
 * before the form is built, and the form then works on that layer's array elements. Choosing a
 * lower depth also sets the upper depth of the next layer, so windows opened in turn on one record
 * build a connected column of layers. Painting reads the current record, so the tests change
 * fields and paint again without reopening.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <utility>
#include <vector>

#include "fakes.h"
#include "ui/input/soil_layer_window.h"

namespace pilestab {
namespace {

using testing::WindowFixture;

// The constructor sets the state of a first showing, and tests that need another one overwrite the
// fields before calling open. The layer travels through record.count, so it has to be assigned
// before the form is constructed.
struct SoilLayerWindow : WindowFixture {
    SoilLayerWindow() {
        record.n5 = 1;
        record.h7 = 1;
    }
    std::unique_ptr<VrinForm6> open(int layer) {
        record.count = layer;
        return std::make_unique<VrinForm6>(record, services);
    }
};

using testing::Combo;

// Fails on a null pointer if the list does not exist, so call it only for lists the opened layer
// has. An index past the end gives an empty string in Qt, which then shows up as a text mismatch.
std::string ItemText(QWidget* w, const char* name, int index) {
    return Combo(w, name)->itemText(index).toStdString();
}

TEST(SoilLayerWindowTest, FirstLayerOffersTheListsOfTheLayerAndTheNumberOfLayers) {
    SoilLayerWindow f;
    auto w = f.open(1);
    EXPECT_EQ(f.record.pp, 1);
    EXPECT_EQ(w->windowTitle().toStdString(), "構造計算　－　7");
    EXPECT_EQ(w->clientArea()->size(), QSize(790, 771));  // the drawing area: outer 800 x 800 less a fixed frame of 5 a side and the caption of 19
    EXPECT_EQ(w->minimumSize(), w->maximumSize());

    // The depth lists start at 0 m, so 11 and 56 items reach 10 m and 55 m. The soil and layer
    // count lists spend index 0 on a prompt, leaving four soils and ten layers. Whole N-values run
    // from 0 to 50 and tenths from .0 to .9. In each list the index is therefore the number that
    // gets stored.
    const std::vector<std::pair<const char*, int>> counts = {
        {"combo1", 11}, {"combo2", 56}, {"combo3", 5}, {"combo4", 51}, {"combo7", 10}, {"combo5", 11}};
    for (const auto& [name, count] : counts) {
        ASSERT_NE(Combo(w.get(), name), nullptr) << name;
        EXPECT_EQ(Combo(w.get(), name)->count(), count) << name;
        EXPECT_EQ(Combo(w.get(), name)->currentIndex(), 0) << name;
    }
    EXPECT_EQ(Combo(w.get(), "combo6"), nullptr);  // W1 = 0: no unit weight

    EXPECT_EQ(ItemText(w.get(), "combo1", 0), " 0 (m)");
    EXPECT_EQ(ItemText(w.get(), "combo1", 10), " 10 (m)");
    EXPECT_EQ(ItemText(w.get(), "combo2", 55), " 55 (m)");
    EXPECT_EQ(ItemText(w.get(), "combo3", 0), " 選    択");
    EXPECT_EQ(ItemText(w.get(), "combo3", 4), " 砂  　礫");
    EXPECT_EQ(ItemText(w.get(), "combo4", 0), " 0");
    EXPECT_EQ(ItemText(w.get(), "combo4", 9), " 9");
    EXPECT_EQ(ItemText(w.get(), "combo4", 10), "10");
    EXPECT_EQ(ItemText(w.get(), "combo4", 45), "45");
    EXPECT_EQ(ItemText(w.get(), "combo4", 46), "46");
    EXPECT_EQ(ItemText(w.get(), "combo4", 47), "47");
    EXPECT_EQ(ItemText(w.get(), "combo4", 50), "50");
    EXPECT_EQ(ItemText(w.get(), "combo7", 0), "．0");
    EXPECT_EQ(ItemText(w.get(), "combo7", 9), "．9");
    EXPECT_EQ(ItemText(w.get(), "combo5", 0), "選択");
    // Items 1 and 9 are padded with full-width spaces and item 10 with a plain one, so the texts
    // have to match character by character.
    EXPECT_EQ(ItemText(w.get(), "combo5", 1), "　1 層");
    EXPECT_EQ(ItemText(w.get(), "combo5", 9), "　9 層");
    EXPECT_EQ(ItemText(w.get(), "combo5", 10), " 10 層");
    EXPECT_EQ(Combo(w.get(), "combo2")->geometry(), QRect(240, 225, 60, 25));
    EXPECT_EQ(Combo(w.get(), "combo5")->pos(), QPoint(330, 105));

    RecordingCanvas canvas;
    w->Form_Paint(canvas);
    EXPECT_EQ(canvas.at(330, 80)->text, "◎ 地層数");
    // The family is asked for with its trailing blank; the heading is the large font.
    for (const auto& op : canvas.texts()) {
        EXPECT_EQ(op.font.family, "MS 明朝 ") << op.text;
        EXPECT_EQ(op.font.size, op.text == "地 盤 条 件" ? 5 : 4) << op.text;
    }
    EXPECT_EQ(canvas.at(300, 30)->text, "地 盤 条 件");
    EXPECT_EQ(canvas.at(240, 200)->text, " ◎～深度 ");
    EXPECT_EQ(canvas.at(420, 200)->text, "◎ 土 質 ");
    EXPECT_EQ(canvas.at(100, 580)->text, "❋ ◎印の所は必ず選択してください。");
    EXPECT_EQ(canvas.at(80, 225)->text, "1");
    // The unit weight heading belongs to the list that is absent here, so neither its place nor
    // its text may turn up on the canvas.
    EXPECT_FALSE(canvas.at(590, 200).has_value());
    EXPECT_FALSE(canvas.contains("有効重量 "));
    EXPECT_TRUE(f.messages.shown.empty());
}

TEST(SoilLayerWindowTest, LaterLayersHaveNoUpperDepthOrLayerCount) {
    SoilLayerWindow f;
    f.record.Ti = 3;
    f.record.n5 = 2;
    auto w = f.open(2);
    EXPECT_EQ(f.record.pp, 2);
    // On later layers these two lists are not created at all, rather than hidden, so code that
    // looks them up has to expect null.
    EXPECT_EQ(Combo(w.get(), "combo1"), nullptr);
    EXPECT_EQ(Combo(w.get(), "combo5"), nullptr);
    RecordingCanvas canvas;
    w->Form_Paint(canvas);
    EXPECT_EQ(canvas.at(80, 225)->text, "2");
    EXPECT_FALSE(canvas.at(330, 80).has_value());
    EXPECT_EQ(canvas.at(240, 200)->text, "～深度 ");
    EXPECT_EQ(canvas.at(420, 200)->text, "土 質 ");
    // With n5 = 2 the marks are gone, and so is the line that explains them. The advice to enter
    // everything again from the changed layer downwards is drawn instead, because each upper depth
    // comes from the layer above.
    EXPECT_EQ(canvas.at(100, 560)->text,
              "❋ データーを変更するときは変更した地層から最後の地層までの\n  データーを再選択入力して下さい。");
    EXPECT_FALSE(canvas.at(100, 580).has_value());
    EXPECT_EQ(canvas.at(100, 600)->text, "❋ 右上の☒をクッリクして次に進んで下さい。");
}

// Three layers as the driver shows them; each layer starts where the one above ends.
TEST(SoilLayerWindowTest, ThreeLayersChainTheirDepths) {
    SoilLayerWindow f;
    {
        auto w = f.open(1);
        Combo(w.get(), "combo5")->setCurrentIndex(3);  // "　3 層"
        Combo(w.get(), "combo1")->setCurrentIndex(2);
        Combo(w.get(), "combo2")->setCurrentIndex(8);
        Combo(w.get(), "combo3")->setCurrentIndex(3);  // " 砂 質 土"
        // One message per choice, in the order the choices were made.
        EXPECT_EQ(f.messages.texts(),
                  (std::vector<std::string>{"地層の数", "深 度 1", "深 度　2", "土　　質"}));
    }
    EXPECT_EQ(f.record.Ti, 3);
    EXPECT_EQ(f.record.B1[1], 2);
    EXPECT_EQ(f.record.B2[1], 8);
    EXPECT_EQ(f.record.so[1], 6);
    EXPECT_EQ(f.record.SI[1], 3);
    // Storing the lower depth 8 of layer 1 has already written the start of layer 2, before that
    // layer's window exists.
    EXPECT_EQ(f.record.B1[2], 8);

    struct Layer {
        int lower, soil;
    };
    const Layer layers[] = {{15, 2}, {21, 4}};
    for (int i = 0; i < 2; ++i) {
        auto w = f.open(2 + i);
        // The soil type first: the thickness follows the lower depth still stored (0).
        Combo(w.get(), "combo3")->setCurrentIndex(layers[i].soil);
        // Thickness is lower minus upper depth, and the lower one is still 0: layer 2 gives 0 - 8
        // = -8 and layer 3 gives 0 - 15 = -15. Choosing the lower depth next corrects them to 15 -
        // 8 = 7 and 21 - 15 = 6.
        EXPECT_EQ(f.record.so[2 + i], -f.record.B1[2 + i]);
        Combo(w.get(), "combo2")->setCurrentIndex(layers[i].lower);
    }
    // Layers count from 1, so element 0 of these tables is only a filler.
    const int upper[] = {0, 2, 8, 15, 21};
    const int lower[] = {0, 8, 15, 21};
    const int thickness[] = {0, 6, 7, 6};
    const int soil[] = {0, 3, 2, 4};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(f.record.B1[i], upper[i]) << i;
        EXPECT_EQ(f.record.B2[i], lower[i]) << i;
        EXPECT_EQ(f.record.so[i], thickness[i]) << i;
        EXPECT_EQ(f.record.SI[i], soil[i]) << i;
    }
    // The last layer passes its lower depth on as well, so the element after the last layer is
    // written even though Ti stays 3.
    EXPECT_EQ(f.record.B1[4], 21);
    EXPECT_EQ(f.record.Ti, 3);
}

TEST(SoilLayerWindowTest, AverageNValueIsWholePartPlusTenthsInEitherOrder) {
    struct Pick {
        const char* list;
        int position;
    };
    struct Case {
        std::vector<Pick> picks;
        double N3, N4;
    };
    // Each pick rebuilds the value from both parts instead of adding to it: after 12 and .3,
    // choosing .5 gives 12.5 and not 12.8. Changing the whole part keeps the tenths, so 12, .5 and
    // then 3 end at 3.5.
    const std::vector<Case> cases = {
        {{{"combo4", 12}, {"combo7", 3}}, 12.3, 3},
        {{{"combo4", 12}, {"combo7", 3}, {"combo7", 5}}, 12.5, 5},
        {{{"combo7", 5}, {"combo4", 12}}, 12.5, 5},
        {{{"combo4", 46}}, 46.0, 0},
        {{{"combo7", 9}, {"combo4", 50}}, 50.9, 9},
        {{{"combo4", 12}, {"combo7", 5}, {"combo4", 3}}, 3.5, 5},
    };
    for (const auto& test : cases) {
        SoilLayerWindow f;
        auto w = f.open(1);
        for (const auto& pick : test.picks) Combo(w.get(), pick.list)->setCurrentIndex(pick.position);
        EXPECT_DOUBLE_EQ(f.record.N3[1], test.N3) << test.picks.size() << " picks";
        EXPECT_EQ(f.record.N4[1], test.N4);
        EXPECT_EQ(f.messages.texts(), std::vector<std::string>(test.picks.size(), "平 均 Ｎ 値"));
    }
}

TEST(SoilLayerWindowTest, TenthLayerCarriesItsLowerDepthIntoElementEleven) {
    SoilLayerWindow f;
    f.record.Ti = 10;
    f.record.B1[10] = 30;
    // A copy taken before the window opens shows below that the other layers are left untouched.
    const DesignRecord before = f.record;
    auto w = f.open(10);
    Combo(w.get(), "combo2")->setCurrentIndex(42);
    EXPECT_EQ(f.record.B2[10], 42);
    EXPECT_EQ(f.record.so[10], 12);
    // The start of the following layer is stored even after the tenth, so with layers counted from
    // 1 the array needs an element 11.
    EXPECT_EQ(f.record.B1[11], 42);
    // B1[10] is only read for the thickness 42 - 30 = 12 and must stay 30, so that array is
    // compared through element 10. B2[10] and so[10] were just written, so those two stop at 9.
    for (int i = 0; i <= 10; ++i) {
        EXPECT_EQ(f.record.B1[i], before.B1[i]) << i;
        if (i < 10) {
            EXPECT_EQ(f.record.B2[i], before.B2[i]) << i;
            EXPECT_EQ(f.record.so[i], before.so[i]) << i;
        }
    }
    EXPECT_EQ(f.record.Ti, 10);
    EXPECT_EQ(f.record.XN, 0);
    EXPECT_EQ(f.record.X2[0], 0);
}

TEST(SoilLayerWindowTest, EveryShowingOpensOnTheStoredLayer) {
    // The stored layer has to appear for both values of Mo, so restoring it must not depend on
    // that field.
    for (int Mo : {1, 0}) {
        SCOPED_TRACE(Mo);
        SoilLayerWindow f;
        DesignRecord& r = f.record;
        r.n5 = 2;
        r.Mo = Mo;
        r.W1 = 1;
        r.Ti = 4;
        r.B1[1] = 3;
        r.B2[1] = 9;
        r.SI[1] = 2;
        r.N3[1] = 12.5;
        r.N4[1] = 3;  // out of step with the N-value: the N-value counts
        r.WA[1] = 18;
        auto w = f.open(1);
        const std::vector<std::pair<const char*, int>> shown = {
            {"combo1", 3}, {"combo2", 9}, {"combo3", 2}, {"combo4", 12}, {"combo7", 5}, {"combo6", 18}, {"combo5", 4}};
        for (const auto& [name, position] : shown) EXPECT_EQ(Combo(w.get(), name)->currentIndex(), position) << name;
        EXPECT_TRUE(f.messages.shown.empty());
        EXPECT_EQ(r.B2[1], 9);

        Combo(w.get(), "combo4")->setCurrentIndex(20);  // only the whole part changes
        // The tenths come from the list that opened on .5, not from the stale N4 of 3, so the
        // result is 20 + 0.5.
        EXPECT_DOUBLE_EQ(r.N3[1], 20.5);
        EXPECT_EQ(r.SI[1], 2);
        // The test never sets so; the form worked out 9 - 3 = 6 itself.
        EXPECT_EQ(r.so[1], 6);
    }
}

// A value no item of its list shows is cleared: the user sees what is used.
TEST(SoilLayerWindowTest, AValueTheListsCannotShowIsCleared) {
    struct Case {
        const char* what;
        int B1, B2, SI, WA, Ti;
        double N3;
        int shownWhole, shownTenths;
        double keptN3;
    };
    // An N-value that does not fit is cleared as a whole: 12.55 becomes 0, not 12.5 or 12.6. The
    // 50.9 row also guards the split into parts, since 50.9 - 50 is slightly under 0.9 in double
    // and cutting off the digits would give 8 tenths instead of 9.
    const Case cases[] = {
        {"all shown", 10, 55, 4, 24, 10, 50.9, 50, 9, 50.9},
        {"N-value past the list", 0, 12, 1, 0, 3, 51.0, 0, 0, 0},
        {"hundredths", 0, 12, 1, 0, 3, 12.55, 0, 0, 0},
        {"negative N-value", 0, 12, 1, 0, 3, -2, 0, 0, 0},
        {"depths and counts past their lists", 11, 56, 5, 25, 11, 7.2, 7, 2, 7.2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SoilLayerWindow f;
        DesignRecord& r = f.record;
        r.W1 = 1;
        r.B1[1] = c.B1;
        r.B2[1] = c.B2;
        r.SI[1] = c.SI;
        r.WA[1] = c.WA;
        r.Ti = c.Ti;
        r.N3[1] = c.N3;
        auto w = f.open(1);
        // Only the last row has B1 above 10, and there each of the other four list values is also
        // one past its end, so this one test decides for all five.
        const bool inRange = c.B1 <= 10;
        EXPECT_EQ(Combo(w.get(), "combo1")->currentIndex(), inRange ? c.B1 : 0);
        EXPECT_EQ(Combo(w.get(), "combo2")->currentIndex(), inRange ? c.B2 : 0);
        EXPECT_EQ(Combo(w.get(), "combo3")->currentIndex(), inRange ? c.SI : 0);
        EXPECT_EQ(Combo(w.get(), "combo6")->currentIndex(), inRange ? c.WA : 0);
        EXPECT_EQ(Combo(w.get(), "combo5")->currentIndex(), inRange ? c.Ti : 0);
        EXPECT_EQ(Combo(w.get(), "combo4")->currentIndex(), c.shownWhole);
        EXPECT_EQ(Combo(w.get(), "combo7")->currentIndex(), c.shownTenths);
        EXPECT_EQ(r.B2[1], inRange ? c.B2 : 0);
        EXPECT_EQ(r.Ti, inRange ? c.Ti : 0);
        EXPECT_DOUBLE_EQ(r.N3[1], c.keptN3);
        // N4 is not set by the test, so the form has to derive it from the N-value while opening.
        EXPECT_EQ(r.N4[1], c.shownTenths);
    }
}

// A later layer has no list of its upper depth; it shows the depth it
// starts at, the lower depth of the layer above.
TEST(SoilLayerWindowTest, LaterLayersShowTheirUpperDepth) {
    SoilLayerWindow f;
    f.record.B1[3] = 17;
    auto w = f.open(3);
    EXPECT_EQ(Combo(w.get(), "combo1"), nullptr);
    RecordingCanvas canvas;
    w->Form_Paint(canvas);
    // The depth is painted where the first layer has its list, so exactly one of the two may be
    // present.
    ASSERT_TRUE(canvas.at(150, 228).has_value());
    EXPECT_EQ(canvas.at(150, 228)->text, " 17 (m)");
    EXPECT_EQ(canvas.at(150, 200)->text, " 深度～ ");

    auto first = f.open(1);  // the first layer has its list there instead
    RecordingCanvas c1;
    first->Form_Paint(c1);
    EXPECT_FALSE(c1.at(150, 228).has_value());
}

TEST(SoilLayerWindowTest, UnitWeightListAndLabelFollowOwnWeightAndFirstLayer) {
    SoilLayerWindow f;
    f.record.W1 = 1;
    {
        auto w = f.open(1);
        auto* combo6 = Combo(w.get(), "combo6");
        ASSERT_NE(combo6, nullptr);
        // Weights 0 to 24, with the index equal to the stored value. The padding changes between
        // plain and full-width spaces along the list, which is why items on both sides of each
        // change are compared.
        EXPECT_EQ(combo6->count(), 25);
        const std::vector<std::pair<int, std::string>> items = {
            {0, "   0"}, {9, "   9"}, {10, "  10"}, {14, "  14"}, {15, "　15"}, {23, "　23"}, {24, "  24"}};
        for (const auto& [index, text] : items) EXPECT_EQ(combo6->itemText(index).toStdString(), text);
        combo6->setCurrentIndex(18);
        EXPECT_EQ(f.messages.texts().back(), "有効重量");
        EXPECT_EQ(f.record.WA[1], 18);
    }

    struct Case {
        int WA1, h7;
        const char* label;
    };
    // The heading is marked when layer 1 has no weight yet or when h7 is 0; it stays plain only
    // with a weight of 18 and h7 = 1. The two texts also differ in their trailing blanks.
    for (const Case& c : {Case{0, 1, "◎有効重量  "}, Case{18, 1, "有効重量 "}, Case{18, 0, "◎有効重量  "}}) {
        f.record.WA[1] = c.WA1;
        f.record.h7 = c.h7;
        auto w = f.open(2);  // the label reads layer 1 on every layer
        RecordingCanvas canvas;
        w->Form_Paint(canvas);
        ASSERT_TRUE(canvas.at(590, 200).has_value());
        EXPECT_EQ(canvas.at(590, 200)->text, c.label) << c.WA1 << " " << c.h7;
    }
}

TEST(SoilLayerWindowTest, InvertedDepthsAreStoredButMarked) {
    SoilLayerWindow f;
    f.record.Ti = 2;
    f.record.B1[2] = 8;
    auto w = f.open(2);
    // Paints on a fresh canvas at each call, so the answer reflects the record at that moment and
    // not an earlier drawing.
    const auto warning = [&] {
        RecordingCanvas canvas;
        w->Form_Paint(canvas);
        return canvas.at(150, 260);
    };
    // The lower depth is still 0 and so lies above the start at 8, but an untouched layer must not
    // greet the user with a warning. With Mo = 1 the same 0 counts as stored and is reported.
    EXPECT_FALSE(warning().has_value());  // nothing picked yet
    f.record.Mo = 1;  // shown again after it was closed so
    EXPECT_NE(warning()->text.find("～深度 0 (m) が 深度～ 8 (m)"), std::string::npos);
    f.record.Mo = 0;

    Combo(w.get(), "combo2")->setCurrentIndex(5);
    EXPECT_EQ(f.record.B2[2], 5);
    // The thickness 5 - 8 = -3 is kept as it is, and the next layer takes 5 as its start; the
    // painted warning is the only reaction.
    EXPECT_EQ(f.record.so[2], -3);
    EXPECT_EQ(f.record.B1[3], 5);
    ASSERT_TRUE(warning().has_value());
    EXPECT_NE(warning()->text.find("～深度 5 (m) が 深度～ 8 (m)"), std::string::npos);

    Combo(w.get(), "combo2")->setCurrentIndex(8);  // zero thickness is no inversion
    EXPECT_FALSE(warning().has_value());
    Combo(w.get(), "combo2")->setCurrentIndex(12);
    EXPECT_EQ(f.record.so[2], 4);
    EXPECT_FALSE(warning().has_value());

    // The layer above moved down past this layer's stored lower depth.
    f.record.B1[2] = 14;
    // The lower depth is still 12, now above the new start at 14. Only B1 was changed, so so[2]
    // still holds 4, and the warning has to compare the two depths rather than rely on the stored
    // thickness.
    EXPECT_TRUE(warning().has_value());
}

}  // namespace
}  // namespace pilestab
