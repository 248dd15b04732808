// The editor's draft without its window: what a pick clears, how rows move
// with their typed texts, and which texts are judged by the reader.
#include "ui/editor/design_draft.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pilestab {
namespace {

// A mid-bore steel pipe with the final blow, entered Eo and own weight:
// every value of a design file is used.
Design EveryValueUsed() {
    Design d = StartingDesign();
    d.KUI = 4, d.Sen = 1, d.Kei = 609.6, d.SKK = 1, d.t5 = 12.0, d.H3 = 2.5, d.Z6 = 1, d.E0 = 5600, d.alpha = 4;
    return d;
}

double ValueOf(const DesignDraft& draft, const std::string& key) {
    double x = -1;
    EXPECT_TRUE(DesignValueAt(draft.design, key, x)) << key;
    return x;
}

TEST(DesignDraftTest, APickClearsWhatTheNewChoiceLeavesUnused) {
    struct Case {
        const char* name;
        const char* key;
        int value;
        std::vector<std::string> cleared;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {"to a mid-bore PHC pile", "KUI", 5, {"SKK", "t5"}, {"Sen", "H3", "E0", "Kei"}},
        {"to a cast-in-place pile", "KUI", 3, {"SKK", "t5", "Sen", "H3"}, {"E0", "alpha"}},
        {"a tip treatment without the design N-value", "Sen", 2, {"H3"}, {"SKK", "t5"}},
        {"Eo estimated", "Z6", 0, {"E0", "alpha"}, {"H3"}},
        {"own weight not considered", "W1", 0, {"layers[1].WA", "layers[3].WA"}, {"layers[1].N3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DesignDraft draft{EveryValueUsed(), {}};
        // Typed texts go with their values; 1 leaves every use as it was.
        for (const std::string& key : c.cleared) TypeText(draft, key, "1");
        PickValue(draft, c.key, c.value);
        EXPECT_EQ(ValueOf(draft, c.key), c.value);
        for (const std::string& key : c.cleared) {
            EXPECT_EQ(ValueOf(draft, key), 0) << key;
            EXPECT_FALSE(draft.typed.count(key)) << key;
            EXPECT_FALSE(KeyUsed(draft.design, key)) << key;
        }
        for (const std::string& key : c.kept) EXPECT_NE(ValueOf(draft, key), 0) << key;
    }
}

TEST(DesignDraftTest, AValueUnusedAsReadStaysUntilItsUseChanges) {
    // A file may carry unit weights without own weight; picking the grade keeps them.
    Design d = StartingDesign();
    d.W1 = 0;
    DesignDraft draft{d, {}};
    PickValue(draft, "SKK", 1);
    EXPECT_EQ(ValueOf(draft, "layers[2].WA"), 9);
}

TEST(DesignDraftTest, TypedTextsReadAsTheirKind) {
    DesignDraft draft{StartingDesign(), {}};
    TypeText(draft, "H1", "１５");
    EXPECT_EQ(draft.design.H1, 15);
    EXPECT_EQ(FieldText(draft, "H1"), "１５");  // shown as typed
    TypeText(draft, "H1", "15.5");              // no whole number: the value stays, the text is judged
    EXPECT_EQ(draft.design.H1, 15);
    TypeText(draft, "X2", "3");  // no key of a design file: nothing is kept
    EXPECT_FALSE(draft.typed.count("X2"));
    TypeText(draft, "columns[2].Ang1", "-3");
    EXPECT_EQ(draft.design.columns[1].Ang1, -3);

    const std::vector<DesignFault> faults = DraftFaults(draft);
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(faults[0].key, "H1");
    EXPECT_EQ(faults[0].message, CheckDesignText(draft.design, "H1", "15.5"));
    // Column 2 of 4 stands in the right half: its angle is not negative.
    EXPECT_EQ(faults[1].key, "columns[2].Ang1");
    EXPECT_EQ(faults[1].message, *CheckDesign(draft.design));
}

TEST(DesignDraftTest, ValuesAreWrittenAsTheListsWriteThem) {
    const Design steel = StartingDesign();
    Design concrete = steel;
    concrete.KUI = 3;
    EXPECT_EQ(ValueText(steel, "Kei", 1016), "1016.0");
    EXPECT_EQ(ValueText(concrete, "Kei", 1000), "1000");
    EXPECT_EQ(ValueText(steel, "H2", 0), "0.0");
    EXPECT_EQ(ValueText(steel, "columns[1].X2", 2.25), "2.25");
    EXPECT_EQ(ValueText(steel, "columns[1].X2", 19), "19.0");
    EXPECT_EQ(ValueText(steel, "V1", 45000), "45000");
    EXPECT_EQ(ValueText(steel, "H2", 0.15), "0.15");  // a refused value is shown as it is
}

TEST(DesignDraftTest, RowsMoveWithTheirTypedTexts) {
    DesignDraft draft{StartingDesign(), {}};
    TypeText(draft, "layers[1].B1", "");
    TypeText(draft, "layers[2].N3", "abc");
    TypeText(draft, "layers[3].SI", "x");

    SwapLayers(draft, 0);
    // The ground's top stays with the first layer; the rest moves.
    EXPECT_EQ(draft.design.layers[0].B2, 10);
    EXPECT_EQ(draft.design.layers[1].B2, 5);
    EXPECT_EQ(draft.typed.count("layers[1].B1"), 1u);
    EXPECT_EQ(draft.typed.at("layers[1].N3"), "abc");

    RemoveLayer(draft, 0);
    EXPECT_EQ(draft.design.layers.size(), 2u);
    EXPECT_EQ(draft.design.layers[0].B2, 5);
    EXPECT_FALSE(draft.typed.count("layers[1].N3"));
    EXPECT_EQ(draft.typed.at("layers[2].SI"), "x");

    InsertLayer(draft, 0);
    ASSERT_EQ(draft.design.layers.size(), 3u);
    EXPECT_EQ(draft.design.layers[1].B2, draft.design.layers[0].B2);
    EXPECT_EQ(draft.design.layers[1].B1, 0);
    EXPECT_EQ(draft.typed.at("layers[3].SI"), "x");

    InsertColumn(draft, 3);
    EXPECT_EQ(draft.design.columns.size(), 5u);
    EXPECT_EQ(draft.design.columns[4].X2, -2.25);
    TypeText(draft, "columns[5].Hon", "");
    SwapColumns(draft, 3);
    EXPECT_EQ(draft.typed.count("columns[4].Hon"), 1u);
    RemoveColumn(draft, 3);
    EXPECT_FALSE(draft.typed.count("columns[4].Hon"));
    EXPECT_FALSE(draft.typed.count("columns[5].Hon"));
}

TEST(DesignDraftTest, SameDraft) {
    const DesignDraft a{StartingDesign(), {}};
    DesignDraft b = a;
    EXPECT_TRUE(SameDraft(a, b));
    TypeText(b, "H1", "12");  // the same value, but a text of its own
    EXPECT_FALSE(SameDraft(a, b));
    DesignDraft c = a;
    c.design.columns.pop_back();
    EXPECT_FALSE(SameDraft(a, c));
}

}  // namespace
}  // namespace pilestab
