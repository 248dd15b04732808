/*
 * Turns JSON text or a file into a checked design, and writes a design or a calculation record
 * back in the same terms. Reading goes through ReadDesignFile, which takes the bytes, ParseDesign,
 * which runs one pass for repeated keys and one for the values, ReadFields, which settles types
 * and presence, and CheckAndSettle, which settles ranges and rounding. The first fault is thrown
 * as a Refusal and caught at the end of the stage, where it becomes one message. The method KUI is
 * settled before the other values because it decides which of them are required and which lists
 * apply. CheckDesign runs the same range checks on a copy, so a design built in memory meets the
 * same rules as one read from a file.
 */
#include "core/design_file.h"

#include "core/one_line.h"
#include "core/pile_catalogue.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace pilestab {
namespace {

using Json = nlohmann::json;

// The lists of the diameter window, position 1 first.
const std::vector<double> kSteelDiameters(kSteelPipeDiameters + 1, kSteelPipeDiameters + 1 + kSteelPipeDiameterCount);
// The tables are read from index 1, so element 0 of the vector is position 1 of the window.
const std::vector<double> kOtherDiameters(kConcretePileDiameters + 1,
                                          kConcretePileDiameters + 1 + kConcretePileDiameterCount);
// Starts at the same entry as the list above, so a position that lies in both lists names the same
// diameter.
const std::vector<double> kPhcDiameters(kConcretePileDiameters + 1, kConcretePileDiameters + 1 + kPhcDiameterCount);

// FromList applies it in the value's own unit, Steps after scaling: on the 0.001 grid of X2 it
// therefore allows only 1e-9 m.
constexpr double kClose = 1e-6;  // how far a written decimal may lie from its list value

// The first fault found; thrown to leave the reader at once.
struct Refusal {
    // Holds the key and the reason without the file name; Refused puts the name in front.
    std::string message;
};

// Leaves by exception and does not return, which lets a function such as FromList end in a refusal
// without a return value.
[[noreturn]] void Refuse(const std::string& key, const std::string& expected) {
    throw Refusal{key + ": " + expected};
}

// 15 digits show a decimal as it was written: 20.1 stays "20.1", where 17 digits would print the
// binary remainder.
std::string Shown(double x) {
    std::ostringstream out;
    out.precision(15);
    out << x;
    return out.str();
}

// "expected" plus what was found, so the user sees both on one line.
[[noreturn]] void RefuseValue(const std::string& key, const std::string& expected, double found) {
    Refuse(key, expected + "が必要です（値: " + Shown(found) + "）。");
}

// A double of 2^52 or more is whole; below, truncation keeps a whole one as it is.
bool Whole(double x) {
    // NaN and the infinities must leave here, because converting them to long long below is
    // undefined.
    if (!std::isfinite(x)) return false;
    // The size test comes first so that the conversion only sees values that fit in a long long.
    return std::fabs(x) >= 0x1p52 || x == static_cast<double>(static_cast<long long>(x));
}

// Both ends are allowed. Whole refuses NaN, which the two comparisons alone would let through, and
// the range keeps the final cast inside int.
int WholeIn(const std::string& key, double x, int lo, int hi, const std::string& what) {
    if (!Whole(x) || x < lo || x > hi)
        RefuseValue(key, std::to_string(lo) + "～" + std::to_string(hi) + " の整数（" + what + "）", x);
    return static_cast<int>(x);
}

// A value on a grid of 1/scale: the count of steps, or -1 when off the grid.
long long Steps(double x, double scale) {
    // The bound keeps the product within about 1e15 for a scale of 1000, where a double still
    // holds whole numbers exactly and the cast cannot overflow.
    if (!std::isfinite(x) || std::fabs(x) > 1e12) return -1;
    const double s = x * scale;
    const double k = std::round(s);
    // The sign is dropped: -0.5 on a 0.1 grid gives 5, just as 0.5 does, so callers look at the
    // sign of x themselves. 1.25 scales to 12.5, lies 0.5 from the nearest step and gives -1.
    return std::fabs(s - k) < kClose ? static_cast<long long>(std::fabs(k)) : -1;
}

// Returns the list's own double instead of x, so that later lookups can compare with ==. With 500
// in the list, 500.0000001 comes back as exactly 500.
double FromList(const std::string& key, double x, const std::vector<double>& list, const std::string& what) {
    for (double v : list)
        if (std::isfinite(x) && std::fabs(x - v) < kClose) return v;
    // Reached only when nothing matched; the message then lists the whole choice.
    std::string items;
    for (double v : list) items += (items.empty() ? "" : ", ") + Shown(v);
    RefuseValue(key, what + "（" + items + " のいずれか）", x);
}

// A new key has to be added here as well as in ReadFields, or OnlyKnownKeys refuses it before it
// is read. Keys that the chosen method does not use are still known keys.
const std::set<std::string> kTopKeys = {"format", "H1", "H2", "KUI", "Kei", "SKK", "Kui", "W1", "Z6", "Sen",
                                        "N1", "H3", "t5", "E0", "alpha", "V1", "Ho1", "M1", "V2", "Ho2",
                                        "M2", "layers", "columns", "project"};
// B1 is listed for all layers; ReadFields refuses it from the second layer on with a message of
// its own.
const std::set<std::string> kLayerKeys = {"B1", "B2", "SI", "N3", "WA"};
const std::set<std::string> kColumnKeys = {"X2", "Hon", "Ang1"};

// The members of `project` in the order they are written, with the words
// the messages use for them.
struct ProjectMember {
    const char* key;
    const char* what;
    // A pointer to member lets reading, checking and writing loop over one table, so a new member
    // needs one new row there.
    std::optional<std::string> DesignProject::*member;
};
// CheckProject walks the rows in this order too, so it also decides which of several faults is
// reported.
const ProjectMember kProjectMembers[] = {
    {"name", "工事名", &DesignProject::name},       {"structure", "構造物名", &DesignProject::structure},
    {"designer", "設計者", &DesignProject::designer}, {"checker", "照査者", &DesignProject::checker},
    {"date", "作成日", &DesignProject::date},         {"note", "備考", &DesignProject::note},
};

// Characters of a UTF-8 text: every byte that does not continue a character.
size_t Characters(const std::string& s) {
    size_t n = 0;
    // Continuation bytes have the form 10xxxxxx and are not counted: "あ" is the three bytes E3 81
    // 82 and adds 1.
    for (unsigned char ch : s) n += (ch & 0xC0) != 0x80;
    return n;
}

// C0, DEL and C1: a line break or a tab would break the one line a sheet
// gives each member, and the others print as nothing at all.
bool HasControlCharacter(const std::string& s) {
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(s[i]);
        if (ch < 0x20 || ch == 0x7F) return true;
        // In UTF-8 the C1 characters are the byte C2 followed by 80 to 9F. The upper end matters:
        // C2 A0, the no-break space, is accepted.
        if (ch == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(s[i + 1]) <= 0x9F)
            return true;
    }
    return false;
}

// YYYY-MM-DD, a day that the calendar has.
bool IsCalendarDate(const std::string& s) {
    // The length is tested first, so the indexes used below exist.
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
    // With all eight places known to be digits, the std::stoi calls below cannot throw.
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (s[i] < '0' || s[i] > '9') return false;
    const int year = std::stoi(s.substr(0, 4)), month = std::stoi(s.substr(5, 2)), day = std::stoi(s.substr(8, 2));
    if (year < 1 || month < 1 || month > 12 || day < 1) return false;
    // 2024 and 2000 are leap years, 1900 is not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int days[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return day <= days[month - 1];
}

// Absent members are skipped, while an empty text counts as given: it passes for the other members
// but is refused for the date, which needs ten characters.
void CheckProject(const DesignProject& p) {
    for (const ProjectMember& m : kProjectMembers) {
        const std::optional<std::string>& value = p.*m.member;
        if (!value) continue;
        const std::string key = std::string("project.") + m.key;
        if (HasControlCharacter(*value))
            Refuse(key, std::string("改行やタブなどの制御文字は書けません（") + m.what + "）。");
        const bool note = m.member == &DesignProject::note;
        // The note has a limit of its own; both limits count characters, not bytes.
        const size_t longest = note ? kLongestProjectNote : kLongestProjectText;
        const size_t length = Characters(*value);
        if (length > longest)
            Refuse(key, std::to_string(longest) + " 文字までの文字列（" + m.what + "）が必要です（" +
                            std::to_string(length) + " 文字）。");
        if (m.member == &DesignProject::date && !IsCalendarDate(*value))
            Refuse(key, std::string("YYYY-MM-DD の日付（") + m.what + "）が必要です（値: " + *value + "）。");
    }
}

// Checks only names and types; lengths, control characters and the date wait for CheckProject. An
// empty object gives a project that is present with all its members absent.
DesignProject ReadProject(const Json& object) {
    if (!object.is_object()) Refuse("project", "オブジェクト {...} が必要です。");
    DesignProject p;
    for (const auto& item : object.items()) {
        const ProjectMember* member = nullptr;
        for (const ProjectMember& m : kProjectMembers)
            if (item.key() == m.key) member = &m;
        if (!member) Refuse("project." + item.key(), "設計データのキーではありません。");
        if (!item.value().is_string()) Refuse("project." + item.key(), "文字列が必要です。");
        p.*member->member = item.value().get<std::string>();
    }
    return p;
}

// A JSON string of the text as read: only what JSON must escape is escaped.
std::string JsonString(const std::string& s) {
    return Json(s).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Absent members are left out rather than written as "", so reading the text again keeps absent
// and empty apart.
std::string ProjectJson(const DesignProject& p) {
    std::string out = "{";
    for (const ProjectMember& m : kProjectMembers) {
        const std::optional<std::string>& value = p.*m.member;
        if (!value) continue;
        // More than the opening brace means that a member has been written, so a comma is due.
        if (out.size() > 1) out += ", ";
        out += JsonString(m.key) + ": " + JsonString(*value);
    }
    return out + "}";
}

// Without this a misspelt key would be ignored silently. The JSON object iterates in sorted key
// order, so with several unknown keys the one that sorts first is named, not the first in the
// file.
void OnlyKnownKeys(const Json& object, const std::set<std::string>& known, const std::string& prefix) {
    for (const auto& item : object.items())
        if (!known.count(item.key())) Refuse(prefix + item.key(), "設計データのキーではありません。");
}

// One JSON object read key by key.
class Fields {
public:
    Fields(const Json& object, std::string prefix) : object_(object), prefix_(std::move(prefix)) {}

    std::string key(const std::string& name) const { return prefix_ + name; }
    bool has(const std::string& name) const { return object_.contains(name); }

    // Text such as "20", true and null are refused as not being numbers; nothing is converted from
    // a string.
    double number(const std::string& name) const {
        if (!has(name)) Refuse(key(name), "キーがありません。");
        const Json& v = object_.at(name);
        if (!v.is_number()) Refuse(key(name), "数値が必要です。");
        return v.get<double>();
    }
    // A value the method does not use: absent reads as 0.
    double optionalNumber(const std::string& name) const { return has(name) ? number(name) : 0.0; }
    int integer(const std::string& name) const { return Integer(name, number(name)); }
    // An absent key gives 0, which CheckAndSettle treats as not given. A key that is present must
    // still hold a whole number, even if the method has no use for it.
    int optionalInteger(const std::string& name) const { return Integer(name, optionalNumber(name)); }

    const Json& array(const std::string& name) const {
        if (!has(name)) Refuse(key(name), "キーがありません。");
        const Json& v = object_.at(name);
        if (!v.is_array()) Refuse(key(name), "配列 [...] が必要です。");
        return v;
    }

private:
    // Accepts 20.0 as 20 and refuses 20.5. The bound of 1e9 only protects the cast to int; the
    // real range of each key is tested in CheckAndSettle.
    int Integer(const std::string& name, double x) const {
        if (!Whole(x) || std::fabs(x) > 1e9) RefuseValue(key(name), "整数", x);
        return static_cast<int>(x);
    }

    // Held by reference: the JSON object must outlive the reader, as the parsed document in
    // ParseDesign does.
    const Json& object_;
    std::string prefix_;
};

// The index counts from 0 in the code and from 1 in messages: index 1 of "layers" reads
// "layers[2]".
std::string Indexed(const char* list, size_t i) { return std::string(list) + "[" + std::to_string(i + 1) + "]"; }

// Types and presence: every value becomes a number of the design, still unchecked.
Design ReadFields(const Json& top) {
    if (!top.is_object()) Refuse("(全体)", "設計データは JSON のオブジェクト {...} でなければなりません。");
    OnlyKnownKeys(top, kTopKeys, "");
    // The format key may be missing, but if it is there it must be exactly the expected text.
    if (top.contains("format")) {
        const Json& f = top.at("format");
        if (!f.is_string() || f.get<std::string>() != kDesignFormat)
            Refuse("format", std::string("\"") + kDesignFormat + "\" が必要です。");
    }
    const Fields t(top, "");
    Design d;
    // The method first: it decides which of the other values are asked.
    d.KUI = WholeIn("KUI", t.number("KUI"), 1, 5, "工法");
    d.H1 = t.integer("H1");
    d.H2 = t.number("H2");
    d.Kei = t.number("Kei");
    d.W1 = t.integer("W1");
    d.Z6 = t.integer("Z6");
    d.SKK = UsesSteelPipe(d.KUI) ? t.integer("SKK") : t.optionalInteger("SKK");
    d.Kui = UsesPhcType(d.KUI) ? t.integer("Kui") : t.optionalInteger("Kui");
    d.Sen = UsesTipTreatment(d.KUI) ? t.integer("Sen") : t.optionalInteger("Sen");
    d.N1 = t.integer("N1");
    // UsesEmbedment looks at Sen as well as KUI, so both must already be stored in d.
    d.H3 = UsesEmbedment(d) ? t.number("H3") : t.optionalNumber("H3");
    d.t5 = UsesSteelPipe(d.KUI) ? t.number("t5") : t.optionalNumber("t5");
    // E0 and alpha are required only with Z6 at 1, so Z6 has to be read before them.
    d.E0 = d.Z6 == 1 ? t.integer("E0") : t.optionalInteger("E0");
    d.alpha = d.Z6 == 1 ? t.integer("alpha") : t.optionalInteger("alpha");
    d.V1 = t.number("V1");
    d.Ho1 = t.number("Ho1");
    d.M1 = t.number("M1");
    d.V2 = t.number("V2");
    d.Ho2 = t.number("Ho2");
    d.M2 = t.number("M2");

    // A count past the windows' is refused before its items are read, so a
    // long list costs nothing.
    const Json& layers = t.array("layers");
    // Only the upper limit is tested here; an empty list passes and is refused later by
    // CheckAndSettle.
    if (layers.size() > 10) Refuse("layers", "1～10 層が必要です（" + std::to_string(layers.size()) + " 層）。");
    for (size_t i = 0; i < layers.size(); ++i) {
        const std::string prefix = Indexed("layers", i) + ".";
        if (!layers[i].is_object()) Refuse(Indexed("layers", i), "オブジェクト {...} が必要です。");
        OnlyKnownKeys(layers[i], kLayerKeys, prefix);
        const Fields l(layers[i], prefix);
        DesignLayer layer;
        if (i == 0) {
            layer.B1 = l.integer("B1");
        } else if (l.has("B1")) {
            Refuse(l.key("B1"), "2 層目からは上の層の下端深度 B2 が上端になるので書けません。");
        }
        layer.B2 = l.integer("B2");
        layer.SI = l.integer("SI");
        layer.N3 = l.number("N3");
        // The weight of the soil is required only when W1 is 1; otherwise a missing WA reads as 0.
        layer.WA = d.W1 == 1 ? l.integer("WA") : l.optionalInteger("WA");
        d.layers.push_back(layer);
    }
    const Json& columns = t.array("columns");
    if (columns.size() > 20) Refuse("columns", "1～20 列が必要です（" + std::to_string(columns.size()) + " 列）。");
    for (size_t i = 0; i < columns.size(); ++i) {
        const std::string prefix = Indexed("columns", i) + ".";
        if (!columns[i].is_object()) Refuse(Indexed("columns", i), "オブジェクト {...} が必要です。");
        OnlyKnownKeys(columns[i], kColumnKeys, prefix);
        const Fields c(columns[i], prefix);
        DesignColumn column;
        column.X2 = c.number("X2");
        column.Hon = c.integer("Hon");
        column.Ang1 = c.integer("Ang1");
        d.columns.push_back(column);
    }
    if (top.contains("project")) d.project = ReadProject(top.at("project"));
    return d;
}

// Trailing zeros go, but one digit stays after the point: with 3 decimals 12.5 gives "12.5" and 3
// gives "3.0". At least one decimal must be asked for; without a point, "100" would be cut to
// "10".
std::string Decimal(double x, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, x);
    std::string s = text;
    while (s.size() > 2 && s.back() == '0' && s[s.size() - 2] != '.') s.pop_back();
    return s;
}

// Cuts off a fraction and needs a finite value in the range of long long, which the loads and
// limits that passed the checks are.
std::string WholeText(double x) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(x));
    return text;
}

// A whole number of the record as the design's int; NaN and values far
// outside any list become a value the checks refuse.
int RecordWhole(double x) {
    if (!std::isfinite(x) || std::fabs(x) > 1e9) return -1;
    return static_cast<int>(x);
}

}  // namespace

namespace {

// The method's questions are asked of the record, in one place.
DesignRecord MethodOf(int KUI, int Sen = 0) {
    // Only KUI and Sen are filled in, so this record can serve only questions that depend on no
    // other member.
    DesignRecord r;
    r.KUI = KUI;
    r.Sen = Sen;
    return r;
}

}  // namespace

bool UsesSteelPipe(int KUI) { return IsSteelPipePile(MethodOf(KUI)); }
bool UsesPhcType(int KUI) { return IsPhcPile(MethodOf(KUI)); }
bool UsesTipTreatment(int KUI) { return IsMidBorePile(MethodOf(KUI)); }
bool UsesEmbedment(const Design& d) { return DesignNApplies(MethodOf(d.KUI, d.Sen)); }

// Returns a reference to one of the constant lists above, which live as long as the program. A
// method that is neither steel pipe nor PHC gets the remaining list.
const std::vector<double>& DiameterList(int KUI) {
    if (UsesSteelPipe(KUI)) return kSteelDiameters;
    if (UsesPhcType(KUI)) return kPhcDiameters;
    return kOtherDiameters;
}

// Compares exactly, so Kei must already be the list's own value, as CheckAndSettle leaves it. The
// result counts from 1; 0 means that the diameter is not in the method's list.
int DiameterPosition(int KUI, double Kei) {
    const auto& list = DiameterList(KUI);
    for (size_t p = 0; p < list.size(); ++p)
        if (list[p] == Kei) return static_cast<int>(p) + 1;
    return 0;
}

const std::vector<double>& ThicknessRow(int diameterPosition) { return SteelPipeThicknesses(diameterPosition); }

namespace {

// A window's coordinate from its digit lists, summed as the window sums them.
double CoordinateOf(long long thousandths, bool negative) {
    const auto digit = [&](int place) { return static_cast<int>(thousandths / place % 10); };
    // 12345 thousandths give 10 + 2 + 0.3 + 0.04 + 0.005. Such a sum can differ in its last bit
    // from 12345 / 1000.0, so the division is no substitute. Five digits are enough because the
    // caller limits the count to 99999.
    const double x = digit(10000) * 10.0 + digit(1000) + digit(100) / 10.0 + digit(10) / 100.0 + digit(1) / 1000.0;
    // The sign arrives separately because Steps drops it.
    return negative ? -x : x;
}

// A value with one decimal as the window composes it from its whole and
// tenths lists.
double OneDecimalOf(long long tenths) {
    return static_cast<double>(tenths / 10) + static_cast<double>(tenths % 10) / 10.0;
}

// A key of a design file as a message names it: "KUI", or "layers[2].B2".
// It becomes text only when a value is refused, which almost none is: a
// search checks every candidate.
struct Key {
    const char* member;
    // Null for a key of the top level. The pointers are kept, not the characters, so they must
    // outlive the Key; the callers pass string literals.
    const char* list = nullptr;
    size_t index = 0;
    std::string text() const { return list ? Indexed(list, index) + "." + member : std::string(member); }
};

// The condition must stay the same as in WholeIn: a value refused here is handed to WholeIn for
// the message, and the return below relies on WholeIn having thrown.
inline int WholeAt(const Key& key, double x, int lo, int hi, const char* what) {
    if (!Whole(x) || x < lo || x > hi) [[unlikely]]
        WholeIn(key.text(), x, lo, hi, what);
    return static_cast<int>(x);
}

// Searches with the plain key and builds strings only after a miss, when FromList repeats the
// search, finds nothing and refuses.
double FromListAt(const char* key, double x, const std::vector<double>& list, const char* what) {
    for (double v : list)
        if (std::isfinite(x) && std::fabs(x - v) < kClose) return v;
    return FromList(key, x, list, what);
}

// Checks every value and puts each decimal that passed within the tolerance
// on its item: the list's own value, or the value the window stores.
std::optional<std::string> CheckAndSettle(Design& d) {
    // Values are settled one after another, so on a fault d may already be partly rounded. Callers
    // that must keep their design pass a copy, as CheckDesign does.
    try {
        WholeAt({"KUI"}, d.KUI, 1, 5, "工法");
        WholeAt({"H1"}, d.H1, 1, 50, "杭長 m");
        const long long h2 = Steps(d.H2, 10);
        // A negative count means off the grid, and the separate sign test is needed because -0.5
        // also counts 5 steps. 14 steps are 1.4 m.
        if (h2 < 0 || d.H2 < 0 || h2 > 14) RefuseValue("H2", "0.0～1.4 の 0.1 刻みの値（突出長 m）", d.H2);
        // Stores the exact quotient: 0.7000000001 passes within the tolerance and becomes 7 / 10.
        d.H2 = static_cast<double>(h2) / 10.0;
        d.Kei = FromListAt("Kei", d.Kei, DiameterList(d.KUI), "この工法の杭径 mm");
        const bool steel = UsesSteelPipe(d.KUI);
        // A value that the method does not use may stay 0, meaning not given. Anything else is
        // held to the same range, so a leftover bad value is refused even where it has no effect.
        // Kui, Sen, H3, t5, E0, alpha and WA follow the same pattern.
        if (steel || d.SKK != 0) WholeAt({"SKK"}, d.SKK, 0, 1, "鋼管の母材 0: SKK400, 1: SKK490");
        if (UsesPhcType(d.KUI) || d.Kui != 0) WholeAt({"Kui"}, d.Kui, 1, 3, "PHC杭の種別 1: A, 2: B, 3: C");
        WholeAt({"W1"}, d.W1, 0, 1, "杭の自重 0: 考慮しない, 1: 考慮する");
        WholeAt({"Z6"}, d.Z6, 0, 1, "変形係数 0: Eo = 2800N, 1: 入力する");
        if (UsesTipTreatment(d.KUI) || d.Sen != 0) WholeAt({"Sen"}, d.Sen, 1, 3, "中堀工法杭先端の処理 1～3");
        WholeAt({"N1"}, d.N1, 1, 50, "杭先端のN値 回");
        // Comes after the checks of KUI and Sen, on which the answer depends.
        if (UsesEmbedment(d) || d.H3 != 0) {
            const long long h3 = Steps(d.H3, 10);
            // The lowest count is 1, so a required H3 of 0 is refused along with values off the
            // grid.
            if (h3 < 1 || d.H3 < 0 || h3 > 30) RefuseValue("H3", "0.1～3.0 の 0.1 刻みの値（換算根入れ長 m）", d.H3);
            d.H3 = static_cast<double>(h3) / 10.0;
        }
        if (steel) {
            // The row depends on the diameter, so Kei must be settled first: the position is found
            // by exact comparison.
            d.t5 = FromListAt("t5", d.t5, ThicknessRow(DiameterPosition(d.KUI, d.Kei)), "この杭径の鋼管の厚さ mm");
        } else if (d.t5 != 0) {
            // Without a steel pipe there is no row to choose, so a given thickness may come from
            // the row of any steel diameter.
            std::vector<double> all;
            for (int p = 1; p <= kSteelPipeDiameterCount; ++p)
                for (double t : SteelPipeThicknesses(p)) all.push_back(t);
            d.t5 = FromList("t5", d.t5, all, "鋼管の厚さ mm");
        }
        if (d.Z6 == 1 || d.E0 != 0) {
            // 2800 passes as a multiple of 100, 2850 does not.
            if (d.E0 < 100 || d.E0 > 11000 || d.E0 % 100 != 0)
                RefuseValue("E0", "100～11000 の 100 刻みの値（変形係数 kN/㎡）", d.E0);
        }
        if ((d.Z6 == 1 || d.alpha != 0) && d.alpha != 1 && d.alpha != 4) RefuseValue("alpha", "1 または 4（α）", d.alpha);

        struct Load {
            const char* key;
            double value;
            double limit;
            bool required;
        };
        const Load loads[] = {{"V1", d.V1, 99999999, true}, {"Ho1", d.Ho1, 9999999, false},
                              {"M1", d.M1, 99999999, false}, {"V2", d.V2, 99999999, true},
                              {"Ho2", d.Ho2, 9999999, true}, {"M2", d.M2, 99999999, true}};
        // The range is tested before the zero rule, so -5 gets the range message. Ho1 and M1 may
        // be 0; the other four loads may not.
        for (const Load& load : loads) {
            if (!Whole(load.value) || load.value < 0 || load.value > load.limit)
                RefuseValue(load.key, "0～" + WholeText(load.limit) + " の整数（kN, kN·m）", load.value);
            if (load.required && load.value == 0) Refuse(load.key, "0 にはできません（この荷重は必須です）。");
        }

        const size_t layers = d.layers.size();
        if (layers < 1 || layers > 10) Refuse("layers", "1～10 層が必要です（" + std::to_string(layers) + " 層）。");
        // Carries the lower depth of the layer above, which is the upper depth of the next one.
        // With B1 at 0, the depths 5, 5, 12 pass, since equal depths are allowed, but 5 followed
        // by 4 is refused.
        int upper = 0;
        for (size_t i = 0; i < layers; ++i) {
            DesignLayer& l = d.layers[i];
            const auto key = [i](const char* member) { return Key{member, "layers", i}; };
            if (i == 0) upper = WholeAt(key("B1"), l.B1, 0, 10, "上端深度 m");
            const int lower = WholeAt(key("B2"), l.B2, 0, 55, "下端深度 m");
            if (lower < upper)
                RefuseValue(key("B2").text(), "上端深度 " + std::to_string(upper) + " m 以上の下端深度", lower);
            // Needed for B1 = 0 with B2 = 0, which the comparison above lets through.
            if (i == 0 && lower == 0) Refuse(key("B2").text(), "0 にはできません（1 層目の下端深度は必須です）。");
            WholeAt(key("SI"), l.SI, 1, 4, "土質 1: シルト, 2: 粘性土, 3: 砂質土, 4: 砂礫");
            const long long tenths = Steps(l.N3, 10);
            // 509 tenths are 50.9; the sign is tested apart from the count, as for H2.
            if (tenths < 0 || l.N3 < 0 || tenths > 509)
                RefuseValue(key("N3").text(), "0.0～50.9 の小数 1 桁の値（平均N値）", l.N3);
            l.N3 = OneDecimalOf(tenths);
            if (d.W1 == 1 || l.WA != 0) WholeAt(key("WA"), l.WA, 0, 24, "有効重量 kN/m³");
            upper = lower;
        }

        const size_t columns = d.columns.size();
        if (columns < 1 || columns > 20) Refuse("columns", "1～20 列が必要です（" + std::to_string(columns) + " 列）。");
        // Integer division puts the middle column of an odd count in the second half: with 5
        // columns, 1 and 2 take angles from 0 to 9, and 3 to 5 take -9 to 0. A single column
        // belongs to the second half.
        const int half = static_cast<int>(columns) / 2;
        for (size_t i = 0; i < columns; ++i) {
            DesignColumn& c = d.columns[i];
            const auto key = [i](const char* member) { return Key{member, "columns", i}; };
            const long long thousandths = Steps(c.X2, 1000);
            // No sign test here, as negative coordinates are allowed: -2.5 gives 2500 steps, and
            // signbit below restores the minus.
            if (thousandths < 0 || thousandths > 99999)
                RefuseValue(key("X2").text(), "-99.999～99.999 の小数 3 桁までの値（X座標 m）", c.X2);
            c.X2 = CoordinateOf(thousandths, std::signbit(c.X2));
            WholeAt(key("Hon"), c.Hon, 1, 9, "杭の本数");
            const int n = static_cast<int>(i) + 1;
            if (n <= half) {
                WholeAt(key("Ang1"), c.Ang1, 0, 9, "右半分の列の傾斜角 度");
            } else {
                WholeAt(key("Ang1"), c.Ang1, -9, 0, "左半分の列の傾斜角 度（負）");
            }
        }
        // Comes last, so a fault in the numbers is reported before one in the project texts.
        if (d.project) CheckProject(*d.project);
    } catch (const Refusal& r) {
        return r.message;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> CheckDesign(const Design& d) {
    // The rounding happens in this copy; the caller learns only the fault, not the settled values.
    Design settled = d;
    return CheckAndSettle(settled);
}

// Returns the first key whose value differs, or nothing when the designs agree. Only values used
// by the wanted design's method are compared, so a difference in an unused one, such as SKK
// without a steel pipe, is passed over.
std::optional<std::string> FirstUnplayedKey(const Design& wanted, const Design& played) {
    const Design& w = wanted;
    const Design& p = played;
    // Decimals are compared on their steps: the windows compose them from
    // digit lists, and a step is what a pick stores.
    const auto onSteps = [](double a, double b, double scale) {
        // Two NaN values count as different, because std::llround has no defined result for them.
        // 0.30000000000000004 and 0.3 both round to step 3 and count as equal.
        return std::isfinite(a) && std::isfinite(b) && std::llround(a * scale) == std::llround(b * scale);
    };
    if (p.KUI != w.KUI) return "KUI";
    if (p.H1 != w.H1) return "H1";
    if (!onSteps(p.H2, w.H2, 10)) return "H2";
    // Compared exactly, like t5 below, so both designs must hold the list's own doubles.
    if (p.Kei != w.Kei) return "Kei";
    const bool steel = UsesSteelPipe(w.KUI);
    if (steel && p.SKK != w.SKK) return "SKK";
    if (UsesPhcType(w.KUI) && p.Kui != w.Kui) return "Kui";
    if (p.W1 != w.W1) return "W1";
    if (p.Z6 != w.Z6) return "Z6";
    if (UsesTipTreatment(w.KUI) && p.Sen != w.Sen) return "Sen";
    if (p.N1 != w.N1) return "N1";
    if (UsesEmbedment(w) && !onSteps(p.H3, w.H3, 10)) return "H3";
    if (steel && p.t5 != w.t5) return "t5";
    if (w.Z6 == 1 && p.E0 != w.E0) return "E0";
    if (w.Z6 == 1 && p.alpha != w.alpha) return "alpha";
    const struct {
        const char* key;
        double wanted, played;
    } loads[] = {{"V1", w.V1, p.V1}, {"Ho1", w.Ho1, p.Ho1}, {"M1", w.M1, p.M1},
                 {"V2", w.V2, p.V2}, {"Ho2", w.Ho2, p.Ho2}, {"M2", w.M2, p.M2}};
    for (const auto& load : loads)
        if (load.wanted != load.played) return std::string(load.key);
    // The counts must agree before the loop, which indexes both lists with the same i.
    if (p.layers.size() != w.layers.size()) return "layers";
    for (size_t i = 0; i < w.layers.size(); ++i) {
        const DesignLayer &a = w.layers[i], &b = p.layers[i];
        const std::string prefix = Indexed("layers", i) + ".";
        // Only the first layer has an upper depth of its own to compare.
        if (i == 0 && a.B1 != b.B1) return prefix + "B1";
        if (a.B2 != b.B2) return prefix + "B2";
        if (a.SI != b.SI) return prefix + "SI";
        if (!onSteps(a.N3, b.N3, 10)) return prefix + "N3";
        if (w.W1 == 1 && a.WA != b.WA) return prefix + "WA";
    }
    if (p.columns.size() != w.columns.size()) return "columns";
    for (size_t i = 0; i < w.columns.size(); ++i) {
        const DesignColumn &a = w.columns[i], &b = p.columns[i];
        const std::string prefix = Indexed("columns", i) + ".";
        if (!onSteps(a.X2, b.X2, 1000)) return prefix + "X2";
        if (a.Hon != b.Hon) return prefix + "Hon";
        if (a.Ang1 != b.Ang1) return prefix + "Ang1";
    }
    return std::nullopt;
}

namespace {

// The strict part of reading JSON that the parser leaves open: a key twice
// in one object, which the parser would settle silently by keeping the last
// one. A pass of its own over the parser's events, keeping only the keys of
// the objects still open, names the key as the messages do ("layers[2].SI").
// (The parser's own callbacks cost time in the square of a long list.)
class DuplicateKeys {
public:
    bool null() { return value(); }
    bool boolean(bool) { return value(); }
    bool number_integer(Json::number_integer_t) { return value(); }
    bool number_unsigned(Json::number_unsigned_t) { return value(); }
    bool number_float(Json::number_float_t, const Json::string_t&) { return value(); }
    bool string(Json::string_t&) { return value(); }
    bool binary(Json::binary_t&) { return value(); }
    bool start_object(std::size_t) { return open(false); }
    bool start_array(std::size_t) { return open(true); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(Json::string_t& name) {
        // The start of the object has already pushed a level, so the stack is not empty when a key
        // arrives.
        Level& object = open_.back();
        // Stored before the insertion is tested, so that path() ends in the repeated key.
        object.child = name;
        if (!object.keys.insert(name).second) Refuse(path(), "同じキーが 2 度あります（どちらの値か決められません）。");
        return true;
    }
    // The reading that follows reports what is not JSON.
    bool parse_error(std::size_t, const std::string&, const Json::exception&) { return false; }

private:
    struct Level {
        bool array;
        std::set<std::string> keys;
        std::string child;  // the key being read, or "[n]" of an array
        // Items begun so far in an array, which makes it the number, counted from 1, of the item
        // being read.
        size_t count;
    };
    bool value() {
        // Only array items need counting: in an object, key() has already named the place, and a
        // lone value at the top has no level.
        if (open_.empty() || !open_.back().array) return true;
        Level& array = open_.back();
        array.child.assign(1, '[').append(std::to_string(++array.count)).push_back(']');
        return true;
    }
    bool open(bool array) {
        // The new object or array is itself an item of the enclosing array, so it must be counted
        // before its own level is pushed.
        value();
        open_.push_back({array, {}, {}, 0});
        return true;
    }
    bool close() {
        if (!open_.empty()) open_.pop_back();
        return true;
    }
    std::string path() const {
        std::string out;
        for (const Level& level : open_) {
            // A dot goes only before an object's key. The levels "layers", "[2]" and "SI" join to
            // "layers[2].SI".
            if (!level.array && !out.empty()) out += ".";
            out += level.child;
        }
        return out;
    }

    // The outermost level comes first; path() relies on this order.
    std::vector<Level> open_;
};

std::string TooLarge(unsigned long long size) {
    return "設計データが大きすぎます（" + std::to_string(size) + " バイト、1 MB = " +
           std::to_string(kLargestDesignFile) + " バイトまで）。";
}

// Both readers build their refusals here. OneLine is applied to the whole message because the name
// and any quoted key or text come in as the user wrote them.
DesignReadResult Refused(const std::string& name, const std::string& why) {
    DesignReadResult result;
    result.error = OneLine(name + ": " + why);
    return result;
}

}  // namespace

DesignReadResult ParseDesign(const std::string& text, const std::string& name) {
    if (text.size() > kLargestDesignFile) return Refused(name, TooLarge(text.size()));
    // The parser takes a NUL for the end of the text and would accept what
    // comes before it; JSON has no place for one.
    if (const size_t nul = text.find('\0'); nul != std::string::npos)
        return Refused(name, "JSON として読めません（" + std::to_string(nul + 1) + " バイト目に NUL 文字）。");
    Json top;
    try {
        DuplicateKeys keys;
        // A repeated key throws out of this pass. Text that is not JSON only stops it, and
        // Json::parse then fails on the same text with the byte position. A repeated key ahead of
        // a syntax error is therefore the one reported.
        Json::sax_parse(text, &keys);
        top = Json::parse(text);
    } catch (const Refusal& r) {
        return Refused(name, r.message);
    } catch (const Json::parse_error& e) {
        return Refused(name, "JSON として読めません（" + std::to_string(e.byte) + " バイト目）。");
    } catch (const Json::exception&) {
        // Must follow the parse_error handler, whose type derives from this one. What remains is a
        // number beyond the range of a double, such as 1e999.
        return Refused(name, "JSON として読めません（数値が大きすぎます）。");
    }
    try {
        Design d = ReadFields(top);
        // Settles d in place, so the design returned holds the list and grid values, not the
        // decimals as written.
        if (auto fault = CheckAndSettle(d)) return Refused(name, *fault);
        DesignReadResult result;
        result.design = d;
        return result;
    } catch (const Refusal& r) {
        return Refused(name, r.message);
    } catch (const Json::exception& e) {
        return Refused(name, std::string("読めません（") + e.what() + "）。");
    }
}

DesignReadResult ReadDesignFile(const std::string& path) {
    const auto notAFile = [&](mode_t mode) {
        const char* kind = "通常のファイル以外";
        if (S_ISDIR(mode)) kind = "フォルダ";
        if (S_ISFIFO(mode)) kind = "FIFO";
        if (S_ISCHR(mode) || S_ISBLK(mode)) kind = "デバイス";
        if (S_ISSOCK(mode)) kind = "ソケット";
        return Refused(path, std::string("設計データは通常のファイルでなければなりません（") + kind + "）。");
    };
    const auto unreadable = [&](int error) {
        return Refused(path, std::string("読めません（") + std::strerror(error) + "）。");
    };
    // Looked at before it is opened, so that a device is never opened at all;
    // opened without waiting, so that a FIFO put there meanwhile cannot block.
    struct stat st;
    // stat follows symbolic links, so a link to a regular file is accepted.
    if (::stat(path.c_str(), &st) != 0) return unreadable(errno);
    if (!S_ISREG(st.st_mode)) return notAFile(st.st_mode);
    if (static_cast<unsigned long long>(st.st_size) > kLargestDesignFile) return Refused(path, TooLarge(st.st_size));
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return unreadable(errno);
    std::string text;
    // Asks again through the descriptor, because the path may have come to name something else
    // between stat and open.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // Saved before close, which may overwrite errno.
        const int error = errno;
        ::close(fd);
        // If fstat failed, st still describes the regular file seen by stat, and the saved error
        // is reported; otherwise the new mode says what was opened.
        return S_ISREG(st.st_mode) ? unreadable(error) : notAFile(st.st_mode);
    }
    // One byte past the limit tells a file that grew after it was looked at.
    char buffer[65536];
    // The loop ends once the text is past the limit, so a growing file cannot fill the memory;
    // ParseDesign then refuses it by its size.
    while (text.size() <= kLargestDesignFile) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            // A signal before any byte was read is no error; the read is simply repeated.
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            return unreadable(error);
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return ParseDesign(text, path);
}

// Writes the values a method does not use as well. They are normally 0, which the reader accepts
// as not given.
std::string DesignToJson(const Design& d) {
    std::ostringstream out;
    // Nothing is escaped here: the keys are literals and the values arrive as finished JSON text.
    auto pair = [](const char* key, const std::string& value) { return std::string("\"") + key + "\": " + value; };
    auto whole = [](double x) { return WholeText(x); };
    out << "{\n  " << pair("format", std::string("\"") + kDesignFormat + "\"") << ",\n";
    if (d.project) out << "  " << pair("project", ProjectJson(*d.project)) << ",\n";
    out << "  " << pair("H1", whole(d.H1)) << ", " << pair("H2", Decimal(d.H2, 1)) << ", "
        << pair("KUI", whole(d.KUI)) << ", " << pair("Kei", Decimal(d.Kei, 1)) << ", " << pair("SKK", whole(d.SKK))
        << ", " << pair("Kui", whole(d.Kui)) << ", " << pair("W1", whole(d.W1)) << ", " << pair("Z6", whole(d.Z6))
        << ", " << pair("Sen", whole(d.Sen)) << ",\n";
    out << "  " << pair("N1", whole(d.N1)) << ", " << pair("H3", Decimal(d.H3, 1)) << ", "
        << pair("t5", Decimal(d.t5, 1)) << ", " << pair("E0", whole(d.E0)) << ", " << pair("alpha", whole(d.alpha))
        << ",\n";
    out << "  " << pair("V1", whole(d.V1)) << ", " << pair("Ho1", whole(d.Ho1)) << ", " << pair("M1", whole(d.M1))
        << ", " << pair("V2", whole(d.V2)) << ", " << pair("Ho2", whole(d.Ho2)) << ", " << pair("M2", whole(d.M2))
        << ",\n";
    out << "  \"layers\": [\n";
    for (size_t i = 0; i < d.layers.size(); ++i) {
        const DesignLayer& l = d.layers[i];
        out << "    {";
        // Written for the first layer only, because the reader refuses B1 in any later one.
        if (i == 0) out << pair("B1", whole(l.B1)) << ", ";
        out << pair("B2", whole(l.B2)) << ", " << pair("SI", whole(l.SI)) << ", " << pair("N3", Decimal(l.N3, 1))
            << ", " << pair("WA", whole(l.WA)) << "}" << (i + 1 < d.layers.size() ? "," : "") << "\n";
    }
    out << "  ],\n  \"columns\": [\n";
    for (size_t i = 0; i < d.columns.size(); ++i) {
        const DesignColumn& c = d.columns[i];
        out << "    {" << pair("X2", Decimal(c.X2, 3)) << ", " << pair("Hon", whole(c.Hon)) << ", "
            << pair("Ang1", whole(c.Ang1)) << "}" << (i + 1 < d.columns.size() ? "," : "") << "\n";
    }
    out << "  ]\n}\n";
    return out.str();
}

// Copies without checking the result; CheckDesign is the test for that. Values the method does not
// use are not taken from the record and keep the defaults of Design.
Design DesignFromRecord(const DesignRecord& r) {
    Design d;
    d.KUI = r.KUI;
    d.H1 = RecordWhole(r.H1);
    d.H2 = r.H2;
    d.Kei = r.Kei;
    d.W1 = RecordWhole(r.W1);
    d.Z6 = r.Z6;
    if (UsesSteelPipe(r.KUI)) d.SKK = RecordWhole(r.SKK);
    if (UsesPhcType(r.KUI)) d.Kui = r.Kui;
    if (UsesTipTreatment(r.KUI)) d.Sen = RecordWhole(r.Sen);
    d.N1 = RecordWhole(r.N1);
    // Reads KUI and Sen from d, not from the record, so both must be assigned above.
    if (UsesEmbedment(d)) d.H3 = r.H3;
    if (UsesSteelPipe(r.KUI)) d.t5 = r.t5;
    if (r.Z6 == 1) {
        d.E0 = RecordWhole(r.E0);
        d.alpha = RecordWhole(r.alpha);
    }
    d.V1 = r.V1;
    d.Ho1 = r.Ho1;
    d.M1 = r.M1;
    d.V2 = r.V2;
    d.Ho2 = r.Ho2;
    d.M2 = r.M2;
    // The record's arrays count from 1, the design's lists from 0. The second bound keeps the
    // index below kLayers whatever Ti says.
    for (int i = 1; i <= r.Ti && i < kLayers; ++i) {
        DesignLayer l;
        l.B1 = i == 1 ? r.B1[1] : 0;
        l.B2 = r.B2[i];
        l.SI = r.SI[i];
        l.N3 = r.N3[i];
        l.WA = r.W1 == 1 ? r.WA[i] : 0;
        d.layers.push_back(l);
    }
    // The same bound as for the layers: XN beyond the table is cut at kColumns - 1.
    for (int n = 1; n <= r.XN && n < kColumns; ++n)
        d.columns.push_back({r.X2[n], RecordWhole(r.Hon[n]), RecordWhole(r.Ang1[n])});
    return d;
}

}  // namespace pilestab
