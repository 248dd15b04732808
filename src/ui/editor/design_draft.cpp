/*
 * Changes a draft by key or by row and tells what is wrong with it. The values live in `design`
 * and the texts in `typed`, both reached by keys such as "H1" or "layers[2].SI"; while a text does
 * not read as a value, `design` keeps the last one that did. The row functions therefore change
 * the list first and then rename the keys of the typed texts through MoveTyped. DraftKeys gives
 * the list of keys on which comparing drafts, clearing values and sorting faults rest.
 */
#include "ui/editor/design_draft.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>

namespace pilestab {
namespace {

constexpr size_t kNoRow = static_cast<size_t>(-1);

// A whole-number key refuses fractions and anything from 1e9 up, so what passes fits an int: "20"
// reads, "20.5" does not. `value` may be overwritten even when the answer is false, so it counts
// only after true.
bool ReadsAsValue(const std::string& key, const std::string& text, double& value) {
    if (!ReadTypedNumber(text, value)) return false;
    return !IsWholeNumberKey(key) || (value == std::trunc(value) && std::fabs(value) < 1e9);
}

// "layers[3].N3" as (2, "N3") when it is a key of the list.
bool RowKey(const std::string& key, const std::string& list, size_t& row, std::string& member) {
    const std::string open = list + "[";
    if (key.rfind(open, 0) != 0) return false;
    const size_t close = key.find("].", open.size());
    if (close == std::string::npos) return false;
    const long n = std::strtol(key.c_str() + open.size(), nullptr, 10);
    // Rows count from 1 in a key, and strtol gives 0 where no digits stand, so "layers[0].N3" and
    // "layers[].N3" are both refused.
    if (n < 1) return false;
    row = static_cast<size_t>(n - 1);
    member = key.substr(close + 2);
    return true;
}

std::string RowKeyOf(const std::string& list, size_t row, const std::string& member) {
    return list + "[" + std::to_string(row + 1) + "]." + member;
}

// The typed texts of a list's rows after the rows moved: `moved` gives each
// row's new place, or kNoRow for a row that is gone. The first layer's upper
// depth belongs to the first place and never moves.
void MoveTyped(DesignDraft& draft, const std::string& list, const std::function<size_t(size_t)>& moved) {
    // Built anew, since renaming in place could overwrite a text not yet moved: when rows 1 and 2
    // are swapped, "layers[1].N3" and "layers[2].N3" trade places.
    std::map<std::string, std::string> kept;
    for (const auto& [key, text] : draft.typed) {
        size_t row = 0;
        std::string member;
        if (!RowKey(key, list, row, member) || (list == "layers" && member == "B1")) {
            kept[key] = text;
            continue;
        }
        const size_t to = moved(row);
        if (to != kNoRow) kept[RowKeyOf(list, to, member)] = text;
    }
    draft.typed = std::move(kept);
}

// NaN differs from itself in C++; without the second test a draft holding one would never equal
// its own copy.
bool SameValue(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

const std::vector<std::string>& TopKeys() {
    static const std::vector<std::string> keys = {"KUI", "H1", "H2", "Kei", "SKK", "Kui", "W1",
                                                  "Z6",  "Sen", "N1", "H3", "t5",  "E0", "alpha",
                                                  "V1",  "Ho1", "M1", "V2", "Ho2", "M2"};
    return keys;
}

bool IsProjectKey(const std::string& key) {
    return std::find(ProjectKeys().begin(), ProjectKeys().end(), key) != ProjectKeys().end();
}

std::string LayerKey(size_t row, const char* member) { return RowKeyOf("layers", row, member); }
std::string ColumnKey(size_t row, const char* member) { return RowKeyOf("columns", row, member); }

// Only the first layer has a B1 key. Three layers and four columns give 20 + 1 + 3 * 4 + 4 * 3 =
// 45 keys.
std::vector<std::string> DraftKeys(const Design& d) {
    std::vector<std::string> keys = TopKeys();
    for (size_t i = 0; i < d.layers.size(); ++i) {
        if (i == 0) keys.push_back(LayerKey(i, "B1"));
        for (const char* m : {"B2", "SI", "N3", "WA"}) keys.push_back(LayerKey(i, m));
    }
    for (size_t i = 0; i < d.columns.size(); ++i)
        for (const char* m : {"X2", "Hon", "Ang1"}) keys.push_back(ColumnKey(i, m));
    return keys;
}

// The typed texts count as well as the values, so "12" retyped as "12.0" is a change. Equal key
// lists mean equal numbers of rows, which lets the loop read both designs with one list. A B1
// below the first layer has no key and is not compared.
bool SameDraft(const DesignDraft& a, const DesignDraft& b) {
    if (a.typed != b.typed || a.design.project != b.design.project) return false;
    const std::vector<std::string> keys = DraftKeys(a.design);
    if (keys != DraftKeys(b.design)) return false;
    for (const std::string& key : keys) {
        double x = 0, y = 0;
        DesignValueAt(a.design, key, x);
        DesignValueAt(b.design, key, y);
        if (!SameValue(x, y)) return false;
    }
    return true;
}

// A key without a condition here, such as H1 or V1, counts as used. PickValue compares the answers
// from before and after a choice to find what to clear, so a value that depends on a choice needs
// its rule here.
bool KeyUsed(const Design& d, const std::string& key) {
    if (key == "SKK" || key == "t5") return UsesSteelPipe(d.KUI);
    if (key == "Kui") return UsesPhcType(d.KUI);
    if (key == "Sen") return UsesTipTreatment(d.KUI);
    if (key == "H3") return UsesEmbedment(d);
    if (key == "E0" || key == "alpha") return d.Z6 == 1;
    size_t row = 0;
    std::string member;
    if (RowKey(key, "layers", row, member)) {
        if (member == "WA") return d.W1 == 1;
        if (member == "B1") return row == 0;
    }
    return true;
}

// Adds decimals until the text reads back as exactly the same double: X2 = 2.25 fails with one
// decimal and becomes "2.25", while Kei = 600 on a steel pipe stops at "600.0".
std::string ValueText(const Design& d, const std::string& key, double value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : value > 0 ? "inf" : "-inf";
    size_t row = 0;
    std::string member = key;
    if (!RowKey(key, "layers", row, member)) RowKey(key, "columns", row, member);
    int decimals = 0;
    if (member == "H2" || member == "H3" || member == "N3" || member == "t5" || member == "X2") decimals = 1;
    if (member == "Kei" && UsesSteelPipe(d.KUI)) decimals = 1;
    char text[64];
    for (; decimals <= 6; ++decimals) {
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
        if (std::strtod(text, nullptr) == value) return text;
    }
    // Reached by values that six decimals or the buffer cannot hold; 17 significant digits bring
    // any finite double back exactly.
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

std::string FieldText(const DesignDraft& draft, const std::string& key) {
    if (IsProjectKey(key)) return ProjectTextAt(draft.design, key).value_or(std::string());
    const auto typed = draft.typed.find(key);
    if (typed != draft.typed.end()) return typed->second;
    double value = 0;
    if (!DesignValueAt(draft.design, key, value)) return {};
    return ValueText(draft.design, key, value);
}

void TypeText(DesignDraft& draft, const std::string& key, const std::string& text) {
    if (IsProjectKey(key)) {
        // A field emptied leaves the member out, and a project left
        // without members leaves the file as one without a project.
        SetProjectText(draft.design, key, text.empty() ? std::nullopt : std::optional<std::string>(text));
        const DesignProject& p = *draft.design.project;
        if (!p.name && !p.structure && !p.designer && !p.checker && !p.date && !p.note) draft.design.project.reset();
        return;
    }
    double value = 0;
    if (!DesignValueAt(draft.design, key, value)) return;
    draft.typed[key] = text;
    // When "20" becomes "20x", the design still holds 20; DraftFaults reports the text, so the old
    // value does not pass for it.
    if (ReadsAsValue(key, text, value)) SetDesignValue(draft.design, key, value);
}

// What was used has to be noted before the value changes. A key used before and not after is set
// to 0 and loses its text: Z6 from 1 to 0 clears E0 and alpha, W1 from 1 to 0 clears the WA of
// each layer. Keys that were unused already are left as they are.
void PickValue(DesignDraft& draft, const std::string& key, int value) {
    std::set<std::string> usedBefore;
    for (const std::string& k : DraftKeys(draft.design))
        if (KeyUsed(draft.design, k)) usedBefore.insert(k);
    SetDesignValue(draft.design, key, value);
    draft.typed.erase(key);
    for (const std::string& k : DraftKeys(draft.design)) {
        if (!usedBefore.count(k) || KeyUsed(draft.design, k)) continue;
        SetDesignValue(draft.design, k, 0);
        draft.typed.erase(k);
    }
}

// Behind a text that does not read, the design holds an older value. A fault found in that value
// would mislead, so it is dropped and the fault of the text takes its place.
std::vector<DesignFault> DraftFaults(const DesignDraft& draft) {
    std::set<std::string> unread;
    for (const auto& [key, text] : draft.typed) {
        double value = 0;
        if (!ReadsAsValue(key, text, value)) unread.insert(key);
    }
    std::vector<DesignFault> faults;
    for (DesignFault& f : CheckDesignAll(draft.design))
        if (!unread.count(f.key)) faults.push_back(std::move(f));
    for (const std::string& key : unread) faults.push_back({key, CheckDesignText(draft.design, key, draft.typed.at(key))});

    // The reader's order: the counts of layers and columns before their rows.
    std::vector<std::string> order = DraftKeys(draft.design);
    const auto firstOf = [&](const char* list) {
        return std::find_if(order.begin(), order.end(), [&](const std::string& k) { return k.rfind(list, 0) == 0; });
    };
    order.insert(firstOf("layers["), "layers");
    order.insert(firstOf("columns["), "columns");
    order.insert(order.end(), ProjectKeys().begin(), ProjectKeys().end());
    // A key that is not in the list gets the place after its end, so its faults come last.
    const auto place = [&](const std::string& key) {
        return static_cast<size_t>(std::find(order.begin(), order.end(), key) - order.begin());
    };
    // By place, and as found where two share one.
    std::vector<std::pair<size_t, size_t>> ranks;
    for (size_t i = 0; i < faults.size(); ++i) ranks.push_back({place(faults[i].key), i});
    std::sort(ranks.begin(), ranks.end());
    std::vector<DesignFault> sorted;
    for (const auto& [at, i] : ranks) sorted.push_back(std::move(faults[i]));
    faults = std::move(sorted);
    return faults;
}

void InsertLayer(DesignDraft& draft, size_t after) {
    auto& layers = draft.design.layers;
    // `after` beyond the end means the last row: with 3 layers, 0 gives place 1 and 9 gives place
    // 3. An empty list takes a default row at 0.
    const size_t at = layers.empty() ? 0 : std::min(after, layers.size() - 1) + 1;
    DesignLayer layer = layers.empty() ? DesignLayer{} : layers[at - 1];
    if (at > 0) layer.B1 = 0;
    layers.insert(layers.begin() + static_cast<long>(at), layer);
    // Texts typed into the rows below follow their rows. The new row shows the copied values, not
    // the texts typed into the row it was copied from.
    MoveTyped(draft, "layers", [at](size_t row) { return row >= at ? row + 1 : row; });
}

void RemoveLayer(DesignDraft& draft, size_t row) {
    auto& layers = draft.design.layers;
    if (row >= layers.size()) return;
    // Handed on before the erase, as the next layer becomes the first and the upper depth stays
    // with the place.
    if (row == 0 && layers.size() > 1) layers[1].B1 = layers[0].B1;
    layers.erase(layers.begin() + static_cast<long>(row));
    MoveTyped(draft, "layers", [row](size_t r) { return r == row ? kNoRow : r > row ? r - 1 : r; });
}

void SwapLayers(DesignDraft& draft, size_t row) {
    auto& layers = draft.design.layers;
    if (row + 1 >= layers.size()) return;
    // Member by member, so that B1 stays where it is; SwapColumns can swap whole rows because a
    // column has nothing bound to its place.
    std::swap(layers[row].B2, layers[row + 1].B2);
    std::swap(layers[row].SI, layers[row + 1].SI);
    std::swap(layers[row].N3, layers[row + 1].N3);
    std::swap(layers[row].WA, layers[row + 1].WA);
    MoveTyped(draft, "layers", [row](size_t r) { return r == row ? row + 1 : r == row + 1 ? row : r; });
}

void InsertColumn(DesignDraft& draft, size_t after) {
    auto& columns = draft.design.columns;
    const size_t at = columns.empty() ? 0 : std::min(after, columns.size() - 1) + 1;
    const DesignColumn column = columns.empty() ? DesignColumn{} : columns[at - 1];
    columns.insert(columns.begin() + static_cast<long>(at), column);
    MoveTyped(draft, "columns", [at](size_t row) { return row >= at ? row + 1 : row; });
}

void RemoveColumn(DesignDraft& draft, size_t row) {
    auto& columns = draft.design.columns;
    if (row >= columns.size()) return;
    columns.erase(columns.begin() + static_cast<long>(row));
    MoveTyped(draft, "columns", [row](size_t r) { return r == row ? kNoRow : r > row ? r - 1 : r; });
}

void SwapColumns(DesignDraft& draft, size_t row) {
    auto& columns = draft.design.columns;
    if (row + 1 >= columns.size()) return;
    std::swap(columns[row], columns[row + 1]);
    MoveTyped(draft, "columns", [row](size_t r) { return r == row ? row + 1 : r == row + 1 ? row : r; });
}

// Z6 = 0 leaves E0 and alpha unused, and W1 = 1 makes the WA of each layer count, as KeyUsed has
// it.
Design StartingDesign() {
    Design d;
    d.H1 = 12, d.H2 = 0.5, d.KUI = 1, d.Kei = 600.0, d.SKK = 0, d.W1 = 1, d.Z6 = 0;
    d.N1 = 30, d.H3 = 2.0, d.t5 = 12.0;
    d.V1 = 1234, d.Ho1 = 0, d.M1 = 150, d.V2 = 1234, d.Ho2 = 300, d.M2 = 450;
    d.layers = {{0, 5, 2, 4.0, 8}, {0, 10, 3, 15.5, 9}, {0, 15, 4, 30.0, 10}};
    d.columns = {{2.25, 6, 5}, {0.75, 6, 0}, {-0.75, 6, 0}, {-2.25, 6, -5}};
    return d;
}

}  // namespace pilestab
