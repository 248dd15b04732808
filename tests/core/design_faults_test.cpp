// Every fault of a design in the reader's own words, and what the reader
// says of a typed text.
#include "core/design_faults.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace pilestab {
namespace {

// The driven steel pipe example: every value sound.
Design Sound() {
    // The tests break this design one value at a time. Each layer is B1, B2, SI, N3, WA and each
    // column row X2, Hon, Ang1; the angles take the sign of X2, which the wrong-sign case relies
    // on.
    Design d;
    d.H1 = 12, d.H2 = 0.5, d.KUI = 1, d.Kei = 600.0, d.SKK = 0, d.W1 = 1, d.Z6 = 0;
    d.N1 = 30, d.H3 = 2.0, d.t5 = 12.0;
    d.V1 = 1234, d.Ho1 = 0, d.M1 = 150, d.V2 = 1234, d.Ho2 = 300, d.M2 = 450;
    d.layers = {{0, 5, 2, 4.0, 8}, {0, 10, 3, 15.5, 9}, {0, 15, 4, 30.0, 10}};
    d.columns = {{2.25, 6, 5}, {0.75, 6, 0}, {-0.75, 6, 0}, {-2.25, 6, -5}};
    return d;
}

// What the reader says of the sound design with one change, alone.
std::string Alone(const std::function<void(Design&)>& change) {
    // CheckDesign gives just the first fault, so the message belongs to the change only if nothing
    // else is wrong. A change that causes no fault yields an empty string.
    Design d = Sound();
    change(d);
    return CheckDesign(d).value_or("");
}

std::vector<std::string> Keys(const std::vector<DesignFault>& faults) {
    std::vector<std::string> keys;
    for (const DesignFault& f : faults) keys.push_back(f.key);
    return keys;
}

// The lists of keys expected below hold only while this passes; a fault in the base design would
// turn up in them too.
TEST(DesignFaultsTest, ASoundDesignHasNone) { EXPECT_TRUE(CheckDesignAll(Sound()).empty()); }

TEST(DesignFaultsTest, EveryFaultInTheReadersOrderAndWords) {
    using Change = std::function<void(Design&)>;
    const Change longPile = [](Design& d) { d.H1 = 60; };
    const Change badSoil = [](Design& d) { d.layers[1].SI = 7; };
    const Change wrongSign = [](Design& d) { d.columns[3].Ang1 = 5; };
    const Change noVertical = [](Design& d) { d.V2 = 0; };
    Design d = Sound();
    // The changes are applied in a scrambled order, so the expected list shows that faults follow
    // the order of checking, not of editing.
    for (const Change& change : {wrongSign, badSoil, longPile, noVertical}) change(d);

    const std::vector<DesignFault> faults = CheckDesignAll(d);
    // Keys count from 1 while the vectors count from 0: layers[1] in the code is layers[2] in the
    // key.
    EXPECT_EQ(Keys(faults), (std::vector<std::string>{"H1", "V2", "layers[2].SI", "columns[4].Ang1"}));
    // Stops the test here on a wrong count, since the lines below index the list.
    ASSERT_EQ(faults.size(), 4u);
    EXPECT_EQ(faults[0].message, *CheckDesign(d));
    EXPECT_EQ(faults[0].message, Alone(longPile));
    EXPECT_EQ(faults[1].message, Alone(noVertical));
    EXPECT_EQ(faults[2].message, Alone(badSoil));
    EXPECT_EQ(faults[3].message, Alone(wrongSign));
}

// The project is checked last: each of its faults is listed after the
// values', each in the words the reader has for it alone.
TEST(DesignFaultsTest, TheProjectsMembersAfterTheValues) {
    using Change = std::function<void(Design&)>;
    const Change longPile = [](Design& d) { d.H1 = 60; };
    // SetProjectText stores the text without judging it; the impossible day comes to light in
    // CheckDesignAll.
    const Change badDate = [](Design& d) { SetProjectText(d, "project.date", "2026-02-30"); };
    const Change tab = [](Design& d) { SetProjectText(d, "project.designer", "山田\t太郎"); };
    const Change longNote = [](Design& d) { SetProjectText(d, "project.note", std::string(401, 'x')); };
    Design d = Sound();
    SetProjectText(d, "project.name", "桜川橋");
    for (const Change& change : {badDate, tab, longPile, longNote}) change(d);
    const std::vector<DesignFault> faults = CheckDesignAll(d);
    // designer precedes date although the date was set first, and the sound name adds no entry.
    EXPECT_EQ(Keys(faults), (std::vector<std::string>{"H1", "project.designer", "project.date", "project.note"}));
    ASSERT_EQ(faults.size(), 4u);
    EXPECT_EQ(faults[1].message, Alone(tab));
    EXPECT_EQ(faults[2].message, Alone(badDate));
    EXPECT_EQ(faults[3].message, Alone(longNote));
    EXPECT_EQ(ProjectTextAt(d, "project.name"), "桜川橋");
    // A member that was never set reads as absent, not as an empty text.
    EXPECT_EQ(ProjectTextAt(d, "project.checker"), std::nullopt);
    EXPECT_FALSE(SetProjectText(d, "project.owner", "x"));
}

TEST(DesignFaultsTest, CountsOfLayersAndColumns) {
    // Too many layers: the count is refused and the columns are still checked.
    Design many = Sound();
    while (many.layers.size() < 11) many.layers.push_back({0, 15, 4, 30.0, 10});
    // Hon = 0 is a second fault placed after the layers, to show that the refused count does not
    // end the check.
    many.columns[0].Hon = 0;
    EXPECT_EQ(Keys(CheckDesignAll(many)), (std::vector<std::string>{"layers", "columns[1].Hon"}));

    // No column: nothing follows to check.
    Design none = Sound();
    none.columns.clear();
    // H2 is checked before the columns, so its fault is still listed when there are none.
    none.H2 = 0.25;
    EXPECT_EQ(Keys(CheckDesignAll(none)), (std::vector<std::string>{"H2", "columns"}));
}

TEST(DesignFaultsTest, ARefusedDiameterComesFirstAndTheSearchEnds) {
    Design d = Sound();
    d.Kei = 601;
    const std::vector<DesignFault> faults = CheckDesignAll(d);
    ASSERT_FALSE(faults.empty());
    // Only the first entry is pinned down; how many faults follow a refused diameter is left open.
    EXPECT_EQ(faults[0].key, "Kei");
    EXPECT_EQ(faults[0].message, *CheckDesign(d));
}

TEST(DesignFaultsTest, WhatTheReaderSaysOfATypedText) {
    // The expected words come from the reader, given a file with the value.
    auto fileSays = [](const std::string& key, const std::string& json) {
        // Swaps one value in the saved text, from just after the key up to the next comma or
        // brace: "H1": 12 becomes "H1": 20.5. The first match is used, which suits the top-level
        // keys tried here.
        std::string text = DesignToJson(Sound());
        const std::string from = "\"" + key + "\": ";
        const size_t at = text.find(from) + from.size();
        text.replace(at, text.find_first_of(",}", at) - at, json);
        const std::string error = ParseDesign(text, "f").error;
        // Drops the leading "f: ", the name given to ParseDesign, which a typed text does not
        // have. An empty error is returned as it is, because substr(3) would throw on it.
        return error.empty() ? error : error.substr(3);
    };
    struct Case {
        const char* key;
        const char* typed;
        const char* json;  // the same value in a file
    };
    // Text that is no number is matched with null in the file. "600." is typed input that JSON
    // does not allow, so its file form is 600.
    const Case cases[] = {
        {"H1", "20.5", "20.5"}, {"H1", "", "null"},       {"H1", "abc", "null"},  {"N1", "1e3", "1000"},
        {"V1", "１２３４", "1234"}, {"H2", "0.15", "0.15"}, {"Kei", "600.", "600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = '" + c.typed + "'");
        EXPECT_EQ(CheckDesignText(Sound(), c.key, c.typed), fileSays(c.key, c.json));
    }
    // rfind with position 0 tests for a prefix: the message must begin with the key.
    EXPECT_EQ(CheckDesignText(Sound(), "H1", "20.5").rfind("H1: ", 0), 0u);
    EXPECT_EQ(CheckDesignText(Sound(), "V1", "１２３４"), "");
    // In a table: the layer's member.
    EXPECT_EQ(CheckDesignText(Sound(), "layers[2].SI", "2.5").rfind("layers[2].SI: ", 0), 0u);
}

TEST(DesignFaultsTest, TypedNumbers) {
    struct Case {
        const char* text;
        bool read;
        double value;
    };
    // Outer blanks, full-width characters and the minus sign U+2212 are accepted. Refused are inf,
    // nan and 0x10, which strtod would take, as well as 1e999, which overflows a double.
    const Case cases[] = {
        {"12", true, 12},      {" 1.5 ", true, 1.5}, {"-0.75", true, -0.75}, {"+3", true, 3},
        {".5", true, 0.5},     {"5.", true, 5},      {"１２．５", true, 12.5}, {"－５", true, -5},
        {"\u22125", true, -5}, {"1e3", true, 1000},  {"", false, 0},         {" ", false, 0},
        {"-", false, 0},       {"1.2.3", false, 0},  {"abc", false, 0},      {"inf", false, 0},
        {"nan", false, 0},     {"1 000", false, 0},  {"1e999", false, 0},    {"0x10", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        // The start value matches no expected result, so a call that returns true without storing
        // a number fails.
        double x = -123;
        EXPECT_EQ(ReadTypedNumber(c.text, x), c.read);
        if (c.read) {
            EXPECT_EQ(x, c.value);
        }
    }
}

TEST(DesignFaultsTest, KeysNameTheirMembers) {
    Design d = Sound();
    double x = 0;
    EXPECT_TRUE(SetDesignValue(d, "layers[3].N3", 31.5));
    EXPECT_EQ(d.layers[2].N3, 31.5);
    EXPECT_TRUE(SetDesignValue(d, "columns[4].Ang1", -3));
    EXPECT_EQ(d.columns[3].Ang1, -3);
    EXPECT_TRUE(DesignValueAt(d, "Kei", x));
    EXPECT_EQ(x, 600.0);
    // In turn: a layer past the third, B1 of a layer other than the first, an index below 1, a
    // name that is no design key, an entry without a member, and no key.
    for (const char* none : {"layers[4].B2", "layers[2].B1", "columns[0].X2", "Pls", "layers[1]", ""})
        EXPECT_FALSE(DesignValueAt(d, none, x)) << none;
    EXPECT_TRUE(IsWholeNumberKey("H1"));
    // The answer depends on the key alone; no design is passed, so layer 7 need not exist.
    EXPECT_TRUE(IsWholeNumberKey("layers[7].WA"));
    EXPECT_FALSE(IsWholeNumberKey("layers[7].N3"));
    EXPECT_FALSE(IsWholeNumberKey("V1"));  // loads are kept as reals, and the reader wants them whole
}

}  // namespace
}  // namespace pilestab
