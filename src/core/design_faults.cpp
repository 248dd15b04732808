/*
 * Finds every fault of a design although the reader stops at its first: CheckDesignAll works on a
 * copy, notes the fault, puts an acceptable value in its place and asks the reader again. Keys
 * such as "layers[2].SI" are resolved to pointers into the design, which also serve to get and set
 * single values by key. Typed text is turned into numbers here, and CheckDesignText tries one such
 * entry through the reader's JSON path. The limits themselves stay with CheckDesign and
 * ParseDesign; this code only interprets the key in front of their messages.
 */
#include "core/design_faults.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/pile_catalogue.h"

namespace pilestab {
namespace {

using Json = nlohmann::json;

// "layers[2].SI" as its list, its 0-based index and its member; a top-level
// key has no list.
struct KeyParts {
    std::string list;
    size_t index = 0;
    std::string member;
};

// Splits "layers[2].SI" into "layers", 1 and "SI". A key without a bracket becomes the member as a
// whole, so "project.name" is not divided at its point. On false, out is left as it was.
bool SplitKey(const std::string& key, KeyParts& out) {
    const size_t open = key.find('[');
    if (open == std::string::npos) {
        out = {"", 0, key};
        return !key.empty();
    }
    const size_t close = key.find("].", open);
    if (close == std::string::npos) return false;
    size_t number = 0;
    const char* first = key.data() + open + 1;
    const char* last = key.data() + close;
    const auto [end, error] = std::from_chars(first, last, number);
    // The whole text between the brackets must be a number, which refuses "2x"; 0 is refused
    // because number - 1 would wrap around to a huge index.
    if (error != std::errc() || end != last || number < 1) return false;
    out = {key.substr(0, open), number - 1, key.substr(close + 2)};
    return true;
}

// At most one pointer is set, and none means an unknown key. They point into the design itself, so
// resizing its layers or columns makes them dangle.
struct Member {
    int* whole = nullptr;
    double* real = nullptr;
    explicit operator bool() const { return whole || real; }
};

// The tables here decide which keys exist and whether each is whole or real. An index past the end
// of the list gives an empty Member, as does B1 of any layer but the first.
Member MemberOf(Design& d, const std::string& key) {
    KeyParts k;
    if (!SplitKey(key, k)) return {};
    const std::string& m = k.member;
    if (k.list.empty()) {
        struct Named {
            const char* name;
            int* whole;
            double* real;
        };
        const Named top[] = {
            {"H1", &d.H1, nullptr},  {"H2", nullptr, &d.H2},  {"KUI", &d.KUI, nullptr}, {"Kei", nullptr, &d.Kei},
            {"SKK", &d.SKK, nullptr}, {"Kui", &d.Kui, nullptr}, {"W1", &d.W1, nullptr},   {"Z6", &d.Z6, nullptr},
            {"Sen", &d.Sen, nullptr}, {"N1", &d.N1, nullptr},   {"H3", nullptr, &d.H3},   {"t5", nullptr, &d.t5},
            {"E0", &d.E0, nullptr},   {"alpha", &d.alpha, nullptr}, {"V1", nullptr, &d.V1}, {"Ho1", nullptr, &d.Ho1},
            {"M1", nullptr, &d.M1},   {"V2", nullptr, &d.V2},   {"Ho2", nullptr, &d.Ho2}, {"M2", nullptr, &d.M2},
        };
        for (const Named& n : top)
            if (m == n.name) return {n.whole, n.real};
        return {};
    }
    if (k.list == "layers" && k.index < d.layers.size()) {
        DesignLayer& l = d.layers[k.index];
        // Only the first layer carries its own upper depth.
        if (m == "B1" && k.index == 0) return {&l.B1, nullptr};
        if (m == "B2") return {&l.B2, nullptr};
        if (m == "SI") return {&l.SI, nullptr};
        if (m == "N3") return {nullptr, &l.N3};
        if (m == "WA") return {&l.WA, nullptr};
    }
    if (k.list == "columns" && k.index < d.columns.size()) {
        DesignColumn& c = d.columns[k.index];
        if (m == "X2") return {nullptr, &c.X2};
        if (m == "Hon") return {&c.Hon, nullptr};
        if (m == "Ang1") return {&c.Ang1, nullptr};
    }
    return {};
}

using ProjectText = std::optional<std::string> DesignProject::*;

ProjectText ProjectMemberOf(const std::string& key) {
    static const std::pair<const char*, ProjectText> members[] = {
        {"project.name", &DesignProject::name},         {"project.structure", &DesignProject::structure},
        {"project.designer", &DesignProject::designer}, {"project.checker", &DesignProject::checker},
        {"project.date", &DesignProject::date},         {"project.note", &DesignProject::note},
    };
    for (const auto& [name, member] : members)
        if (key == name) return member;
    return nullptr;
}

// A message without ": " is returned whole, since find then gives npos.
std::string KeyOf(const std::string& message) { return message.substr(0, message.find(": ")); }

// Values to try in place of a refused one: every value of the lists the
// input windows offer, and the refused value rounded. Which of them the
// reader takes is for the reader to say.
std::vector<double> Candidates(const Design& d, double refused) {
    std::vector<double> c;
    for (int k = -9; k <= 55; ++k) c.push_back(k);
    for (int k = 1; k <= 30; ++k) c.push_back(k / 10.0);
    for (int k = 1; k <= 110; ++k) c.push_back(k * 100.0);
    for (double v : DiameterList(d.KUI)) c.push_back(v);
    for (int p = 1; p <= kSteelPipeDiameterCount; ++p)
        for (double t : ThicknessRow(p)) c.push_back(t);
    // With 12.3456 this adds 12, 12.3, 12.345 and 12.346, so a value with too many decimals finds
    // a close neighbour.
    if (std::isfinite(refused))
        for (double scale : {1.0, 10.0, 1000.0}) {
            c.push_back(std::trunc(refused * scale) / scale);
            c.push_back(std::round(refused * scale) / scale);
        }
    // A NaN here would make every comparison false and break the ordering std::sort requires, so
    // the distance is then taken from 0.
    const double from = std::isfinite(refused) ? refused : 0;
    // Nearest first; of two as near, the smaller.
    std::sort(c.begin(), c.end(), [from](double a, double b) {
        const double da = std::fabs(a - from), db = std::fabs(b - from);
        return da != db ? da < db : a < b;
    });
    return c;
}

// Replaces the refused value of `key` by the nearest one the reader takes.
bool Replace(Design& work, const std::string& key) {
    const Member m = MemberOf(work, key);
    if (!m) return false;
    const double refused = m.whole ? *m.whole : *m.real;
    for (double candidate : Candidates(work, refused)) {
        // A candidate with a fraction is cut for a whole member, so 2.5 is tried as 2.
        if (m.whole) *m.whole = static_cast<int>(candidate);
        else *m.real = candidate;
        const auto fault = CheckDesign(work);
        // A fault under another key counts as success, because the reader has moved on from this
        // one; the caller deals with the new key in its next round.
        if (!fault || KeyOf(*fault) != key) return true;
    }
    // The last candidate is still in place, so the refused value is put back before giving up.
    if (m.whole) *m.whole = static_cast<int>(refused);
    else *m.real = refused;
    return false;
}

// The full-width forms of digits, signs and the point, and the
// ideographic blank, as one-byte characters.
std::string Narrowed(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // These characters take three bytes, EF BC and a third that tells them apart: EF BC 95
        // becomes '5'. Other characters are copied byte by byte, and the length test keeps a
        // cut-off one from being read past the end.
        if (c == 0xEF && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xBC) {
            const unsigned char t = static_cast<unsigned char>(text[i + 2]);
            if (t >= 0x90 && t <= 0x99) out += static_cast<char>('0' + (t - 0x90)), i += 3;
            else if (t == 0x8E) out += '.', i += 3;
            else if (t == 0x8D) out += '-', i += 3;
            else if (t == 0x8B) out += '+', i += 3;
            else out += text[i++];
        } else if (text.compare(i, 3, "\xE2\x88\x92") == 0) {  // the minus sign
            out += '-', i += 3;
        } else if (text.compare(i, 3, "\xE3\x80\x80") == 0) {  // the ideographic blank
            out += ' ', i += 3;
        } else {
            out += text[i++];
        }
    }
    return out;
}

}  // namespace

// Accepts blanks around the number, one sign and an exponent, so "+1e3" gives 1000. On false,
// value is untouched.
bool ReadTypedNumber(const std::string& text, double& value) {
    std::string s = Narrowed(text);
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return false;
    s = s.substr(first, s.find_last_not_of(" \t") - first + 1);
    bool negative = false;
    // The sign is taken off by hand because from_chars does not accept a plus.
    if (s[0] == '+' || s[0] == '-') {
        negative = s[0] == '-';
        s.erase(0, 1);
    }
    // Refuses a second sign, as in "--5", and the words "inf" and "nan", which from_chars would
    // otherwise read.
    if (s.empty() || !(std::isdigit(static_cast<unsigned char>(s[0])) || s[0] == '.')) return false;
    double x = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), x, std::chars_format::general);
    // Stopping before the end means trailing text, as in "12m"; a number too large for a double
    // arrives as an error.
    if (error != std::errc() || end != s.data() + s.size() || !std::isfinite(x)) return false;
    value = negative ? -x : x;
    return true;
}

bool DesignValueAt(const Design& d, const std::string& key, double& value) {
    // The const_cast only lets the lookup be shared with the setter; nothing is written through
    // the pointer.
    const Member m = MemberOf(const_cast<Design&>(d), key);
    if (!m) return false;
    value = m.whole ? *m.whole : *m.real;
    return true;
}

bool SetDesignValue(Design& d, const std::string& key, double value) {
    const Member m = MemberOf(d, key);
    if (!m) return false;
    // Converting a double outside the range of int is undefined, so NaN, infinities and magnitudes
    // from 2e9 are stored as -1. Other values lose their fraction: 2.9 becomes 2.
    if (m.whole) *m.whole = std::isfinite(value) && std::fabs(value) < 2e9 ? static_cast<int>(value) : -1;
    else *m.real = value;
    return true;
}

bool IsWholeNumberKey(const std::string& key) {
    KeyParts k;
    if (!SplitKey(key, k)) return false;
    // The type of a member is that of the first layer's or column's.
    Design probe;
    // One layer and one column are enough, as "layers[7].SI" is looked up as "layers[1].SI". The
    // answer thus does not depend on how long the lists of a real design are.
    probe.layers.resize(1);
    probe.columns.resize(1);
    return MemberOf(probe, k.list.empty() ? k.member : k.list + "[1]." + k.member).whole != nullptr;
}

const std::vector<std::string>& ProjectKeys() {
    // The same six keys stand in the table of ProjectMemberOf; a new member has to be added to
    // both.
    static const std::vector<std::string> keys = {"project.name",    "project.structure", "project.designer",
                                                  "project.checker", "project.date",      "project.note"};
    return keys;
}

std::optional<std::string> ProjectTextAt(const Design& d, const std::string& key) {
    const ProjectText member = ProjectMemberOf(key);
    // An unknown key, a design without a project and an unset text all give nullopt.
    if (!member || !d.project) return std::nullopt;
    return (*d.project).*member;
}

bool SetProjectText(Design& d, const std::string& key, const std::optional<std::string>& text) {
    const ProjectText member = ProjectMemberOf(key);
    if (!member) return false;
    // The project is created on the first write, even if the text written is nullopt.
    if (!d.project) d.project.emplace();
    (*d.project).*member = text;
    return true;
}

std::vector<DesignFault> CheckDesignAll(const Design& d) {
    std::vector<DesignFault> faults;
    // Faults after the first are judged on this copy, with earlier refused values already
    // replaced; the caller's design is not changed.
    Design work = d;
    // Every key is refused at most once, and a count of layers or columns
    // shrinks at most by its length, so this ends.
    for (size_t guard = 0; guard < 1000; ++guard) {
        const auto fault = CheckDesign(work);
        if (!fault) break;
        const std::string key = KeyOf(*fault);
        faults.push_back({key, *fault});
        if (key == "layers" || key == "columns") {
            // Too many: the search goes on with the first ones, as many as
            // the reader takes. None: there is nothing more to check.
            auto refusedAgain = [&] {
                // Shrinking stops as soon as the reader accepts the list or complains about
                // another key, which the next round then takes up.
                const auto again = CheckDesign(work);
                return again && KeyOf(*again) == key;
            };
            auto shrink = [&](auto& list) {
                while (!list.empty() && refusedAgain()) list.pop_back();
                return !list.empty();
            };
            if (!(key == "layers" ? shrink(work.layers) : shrink(work.columns))) break;
            continue;
        }
        // A member of the project has no nearer value: without it, the
        // reader goes on to the next one.
        if (ProjectMemberOf(key)) {
            SetProjectText(work, key, std::nullopt);
            continue;
        }
        // Without an acceptable value the reader would stop at this key forever, so the search
        // ends with the faults found so far.
        if (!Replace(work, key)) break;
    }
    return faults;
}

// Tries typed text as if it stood in the design file, without changing the design. An empty result
// means no fault, or a list entry that does not exist.
std::string CheckDesignText(const Design& d, const std::string& key, const std::string& text) {
    Json file = Json::parse(DesignToJson(d), nullptr, false);
    KeyParts k;
    // The false passed to the parser turns exceptions into a discarded value; then, or with a key
    // that cannot be split, the design is checked as it stands.
    if (file.is_discarded() || !SplitKey(key, k)) {
        const auto fault = CheckDesign(d);
        return fault ? *fault : std::string();
    }
    Json* slot = nullptr;
    if (k.list.empty()) {
        slot = &file[k.member];
    } else if (file.contains(k.list) && k.index < file[k.list].size()) {
        slot = &file[k.list][k.index][k.member];
    }
    if (!slot) return {};
    double x = 0;
    // The number goes in uncut, so 2.5 for a whole member reaches the reader as 2.5, unlike in
    // SetDesignValue. Text that is no number goes in as null, which leaves the wording of the
    // message to the reader.
    if (ReadTypedNumber(text, x)) *slot = x;
    else *slot = nullptr;
    const DesignReadResult read = ParseDesign(file.dump(), "");
    // The reader starts its line with the file's name, here empty.
    return read.error.rfind(": ", 0) == 0 ? read.error.substr(2) : read.error;
}

}  // namespace pilestab
