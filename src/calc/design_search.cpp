#include "calc/design_search.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <numbers>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <type_traits>

#include "calc/cycle.h"
#include "calc/strict_json.h"
#include "core/pile_catalogue.h"

namespace pilestab {

const std::array<const char*, kSearchChecks> kSearchCheckKeys = {
    "disp_normal", "disp_seismic", "push_normal", "push_seismic", "pull_normal", "pull_seismic",
    "DCA1",        "DCA2",         "DCA3",        "DCA4",         "S1",          "S2",
};

namespace {

// Where a candidate stands in each of the ranges.
struct CandidatePlace {
    std::size_t group = 0, skk = 0, t5 = 0, h1 = 0, layout = 0, hon = 0, batter = 0;
};

CandidatePlace PlaceOf(const SearchSpace& space, std::uint64_t index) {
    auto g = std::upper_bound(space.groups.begin(), space.groups.end(), index,
                              [](std::uint64_t i, const SearchGroup& x) { return i < x.first; });
    CandidatePlace at;
    at.group = static_cast<std::size_t>(g - space.groups.begin()) - 1;
    const SearchGroup& group = space.groups[at.group];
    std::uint64_t rest = index - group.first;
    auto take = [&](std::size_t count) {
        const std::size_t k = static_cast<std::size_t>(rest % count);
        rest /= count;
        return k;
    };
    // The last varies fastest.
    at.batter = take(space.batter.size());
    at.hon = take(space.Hon.size());
    at.layout = take(space.layouts.size());
    at.h1 = take(space.H1.size());
    at.t5 = take(group.t5.size());
    at.skk = take(group.SKK.size());
    return at;
}

// The pile and its length of the candidate: everything but the columns.
void SetPile(const SearchSpace& space, const CandidatePlace& at, Design& d) {
    const SearchGroup& group = space.groups[at.group];
    d.KUI = group.KUI;
    d.Kei = group.Kei;
    d.Kui = group.Kui;
    d.Sen = group.Sen;
    d.H3 = group.H3;
    d.SKK = group.SKK[at.skk];
    d.t5 = group.t5[at.t5];
    d.H1 = space.H1[at.h1];
}

void SetColumns(const SearchSpace& space, const CandidatePlace& at, Design& d) {
    const SearchLayout& layout = space.layouts[at.layout];
    const int hon = space.Hon[at.hon];
    const int batter = space.batter[at.batter];
    const int n = static_cast<int>(layout.X2.size());
    const int half = n / 2;
    d.columns.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        DesignColumn& c = d.columns[static_cast<std::size_t>(i)];
        c.X2 = layout.X2[static_cast<std::size_t>(i)];
        c.Hon = hon;
        const bool outer = i == 0 || i == n - 1;
        // The window's sign rule: the right half leans one way, the left half the other.
        c.Ang1 = !outer ? 0 : i + 1 <= half ? batter : -batter;
    }
}

}  // namespace

// The verdicts of the rules on each pile (method, diameter, grade, wall,
// length) and on each set of columns (layout, piles per column, batter):
// 0 not asked yet, 1 accepted, 2 refused. A part whose table would be too
// large is asked of the rules for every candidate.
struct SearchRulesMemo {
    static constexpr std::uint64_t kLargestTable = std::uint64_t(1) << 24;
    std::vector<std::uint64_t> pileFirst;  // each group's first entry
    std::vector<std::atomic<std::uint8_t>> piles, columns;

    explicit SearchRulesMemo(const SearchSpace& s) {
        std::uint64_t n = 0;
        bool small = true;
        for (const SearchGroup& g : s.groups) {
            pileFirst.push_back(n);
            const std::uint64_t size = std::uint64_t(g.SKK.size()) * g.t5.size() * s.H1.size();
            if (size > kLargestTable || n > kLargestTable) small = false;
            n += size;
        }
        if (small && n <= kLargestTable) piles = std::vector<std::atomic<std::uint8_t>>(n);
        const std::uint64_t c = std::uint64_t(s.layouts.size()) * s.Hon.size() * s.batter.size();
        if (s.layouts.size() <= kLargestTable && c <= kLargestTable) columns = std::vector<std::atomic<std::uint8_t>>(c);
    }

    std::atomic<std::uint8_t>* pileEntry(const SearchSpace& s, const CandidatePlace& at) {
        if (piles.empty()) return nullptr;
        const SearchGroup& g = s.groups[at.group];
        return &piles[pileFirst[at.group] + (at.skk * g.t5.size() + at.t5) * s.H1.size() + at.h1];
    }
    std::atomic<std::uint8_t>* columnsEntry(const SearchSpace& s, const CandidatePlace& at) {
        if (columns.empty()) return nullptr;
        return &columns[(at.layout * s.Hon.size() + at.hon) * s.batter.size() + at.batter];
    }
};

namespace {

using Json = nlohmann::json;

// A fault of the search file; `whole` when the message already names its
// file (that of a base design file).
struct Refusal {
    std::string message;
    bool whole = false;
};

[[noreturn]] void Refuse(const std::string& key, const std::string& expected) { throw Refusal{key + ": " + expected}; }

std::string Shown(double x) {
    std::ostringstream out;
    out.precision(15);
    out << x;
    return out.str();
}

[[noreturn]] void RefuseValue(const std::string& key, const std::string& expected, double found) {
    Refuse(key, expected + "が必要です（値: " + Shown(found) + "）。");
}

std::string Indexed(const std::string& key, size_t i) { return key + "[" + std::to_string(i + 1) + "]"; }

double Number(const Json& v, const std::string& key) {
    if (!v.is_number()) Refuse(key, "数値が必要です。");
    return v.get<double>();
}

int Integer(const Json& v, const std::string& key) {
    const double x = Number(v, key);
    if (!std::isfinite(x) || x != std::floor(x) || std::fabs(x) > 1e9) RefuseValue(key, "整数", x);
    return static_cast<int>(x);
}

int IntegerIn(const Json& v, const std::string& key, int lo, int hi, const std::string& what) {
    const int x = Integer(v, key);
    if (x < lo || x > hi) RefuseValue(key, std::to_string(lo) + "～" + std::to_string(hi) + " の整数（" + what + "）", x);
    return x;
}

// A list of values to search, at least one, none twice.
const Json& List(const Json& v, const std::string& key) {
    if (!v.is_array()) Refuse(key, "配列 [...] が必要です。");
    if (v.empty()) Refuse(key, "1 つ以上の値が必要です。");
    return v;
}

template <class T>
void NoneTwice(const std::vector<T>& values, const std::string& key) {
    for (size_t i = 0; i < values.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (values[i] == values[j]) Refuse(Indexed(key, i), "同じ値がすでにあります（" + Shown(values[i]) + "）。");
}

// "all" or a list.
bool IsAll(const Json& v, const std::string& key) {
    if (v.is_string()) {
        if (v.get<std::string>() != "all") Refuse(key, "\"all\" か配列 [...] が必要です。");
        return true;
    }
    if (!v.is_array()) Refuse(key, "\"all\" か配列 [...] が必要です。");
    return false;
}

void OnlyKnownKeys(const Json& object, const std::set<std::string>& known, const std::string& prefix,
                   const char* what) {
    for (const auto& item : object.items())
        if (!known.count(item.key())) Refuse(prefix + item.key(), std::string(what) + "のキーではありません。");
}

const Json& Object(const Json& v, const std::string& key) {
    if (!v.is_object()) Refuse(key, "オブジェクト {...} が必要です。");
    return v;
}

// A value searched is refused by the rules of the design files, in their
// words: `trial` is a sound design with only that value changed, and a fault
// CheckDesign finds on `designKey` is the value's.
void ByTheRules(const Design& trial, const std::string& designKey, const std::string& key) {
    if (auto fault = CheckDesign(trial)) {
        const std::string prefix = designKey + ": ";
        if (fault->rfind(prefix, 0) == 0) throw Refusal{key + ": " + fault->substr(prefix.size())};
    }
}

// The base with the method `KUI` and sound values of what the method asks,
// for checking one value at a time.
Design SoundFor(const Design& base, int KUI) {
    Design d = base;
    d.KUI = KUI;
    d.Kei = DiameterList(KUI).front();
    d.SKK = 0;
    d.t5 = UsesSteelPipe(KUI) ? ThicknessRow(1).front() : 0;
    d.Kui = UsesPhcType(KUI) ? 1 : 0;
    d.Sen = UsesTipTreatment(KUI) ? 1 : 0;
    d.H3 = UsesEmbedment(d) ? 1.0 : 0;
    return d;
}

// The listed value within the readers' tolerance, so that a candidate
// holds exactly the value a design file of it reads back.
double Listed(double x, const std::vector<double>& list) {
    for (double v : list)
        if (std::fabs(x - v) < 1e-6) return v;
    return x;
}

const std::vector<double>& AllThicknesses() {
    static const std::vector<double> all = [] {
        std::vector<double> out;
        for (int p = 1; p <= kSteelPipeDiameterCount; ++p)
            for (double t : ThicknessRow(p))
                if (std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
        std::sort(out.begin(), out.end());
        return out;
    }();
    return all;
}

Design ReadBase(const Json& top, const std::string& path, const std::string& folder) {
    if (!top.contains("base")) Refuse("base", "キーがありません。");
    const Json& base = top.at("base");
    if (base.is_string()) {
        std::filesystem::path file(base.get<std::string>());
        if (file.empty()) Refuse("base", "設計データのファイル名が空です。");
        if (file.is_relative() && !folder.empty() && folder != ".") file = std::filesystem::path(folder) / file;
        const DesignReadResult read = ReadDesignFile(file.string());
        if (!read.design) throw Refusal{read.error, true};
        return *read.design;
    }
    if (!base.is_object()) Refuse("base", "設計データのオブジェクト {...} か、そのファイル名が必要です。");
    const DesignReadResult read = ParseDesign(base.dump(), path);
    if (!read.design) {
        // The design's own message, its key put under "base".
        const std::string prefix = path + ": ";
        throw Refusal{"base." + read.error.substr(prefix.size())};
    }
    return *read.design;
}

struct PilesEntry {
    int KUI = 0, Kui = 0, Sen = 0;
    double H3 = 0;
    std::vector<double> diameters;
};

PilesEntry ReadPilesEntry(const Json& v, const std::string& key, const Design& base) {
    static const std::set<std::string> kKeys = {"KUI", "Kei", "Kui", "Sen", "H3"};
    Object(v, key);
    OnlyKnownKeys(v, kKeys, key + ".", "piles の要素");
    PilesEntry e;
    if (!v.contains("KUI")) Refuse(key + ".KUI", "キーがありません。");
    e.KUI = Integer(v.at("KUI"), key + ".KUI");
    {
        Design trial = base;
        trial.KUI = e.KUI;
        ByTheRules(trial, "KUI", key + ".KUI");
    }
    const Design sound = SoundFor(base, e.KUI);
    if (!v.contains("Kei")) Refuse(key + ".Kei", "キーがありません。");
    const Json& list = List(v.at("Kei"), key + ".Kei");
    for (size_t i = 0; i < list.size(); ++i) {
        Design trial = sound;
        trial.Kei = Number(list[i], Indexed(key + ".Kei", i));
        ByTheRules(trial, "Kei", Indexed(key + ".Kei", i));
        e.diameters.push_back(Listed(trial.Kei, DiameterList(e.KUI)));
    }
    NoneTwice(e.diameters, key + ".Kei");

    // What the method asks besides: the entry's value, or the base's.
    auto asked = [&](const char* name, bool uses, bool whole, double baseValue) -> double {
        const std::string k = key + "." + name;
        if (!uses) {
            if (v.contains(name)) Refuse(k, "この工法（KUI " + std::to_string(e.KUI) + "）では使わない値です。");
            return 0;
        }
        if (!v.contains(name)) {
            if (baseValue == 0) Refuse(k, "キーがありません（基本の設計にも値がありません）。");
            return baseValue;
        }
        return whole ? Integer(v.at(name), k) : Number(v.at(name), k);
    };
    Design trial = sound;
    trial.Kui = static_cast<int>(asked("Kui", UsesPhcType(e.KUI), true, base.Kui));
    ByTheRules(trial, "Kui", key + ".Kui");
    trial.Sen = static_cast<int>(asked("Sen", UsesTipTreatment(e.KUI), true, base.Sen));
    ByTheRules(trial, "Sen", key + ".Sen");
    trial.H3 = asked("H3", UsesEmbedment(trial), false, base.H3);
    ByTheRules(trial, "H3", key + ".H3");
    e.Kui = trial.Kui;
    e.Sen = trial.Sen;
    e.H3 = trial.H3;
    return e;
}

std::vector<int> ReadH1(const Json& top, const Design& base) {
    if (!top.contains("H1")) return {base.H1};
    static const std::set<std::string> kKeys = {"from", "to", "step"};
    const Json& h = Object(top.at("H1"), "H1");
    OnlyKnownKeys(h, kKeys, "H1.", "H1");
    auto end = [&](const char* name) {
        const std::string key = std::string("H1.") + name;
        if (!h.contains(name)) Refuse(key, "キーがありません。");
        Design trial = base;
        trial.H1 = Integer(h.at(name), key);
        ByTheRules(trial, "H1", key);
        return trial.H1;
    };
    const int from = end("from"), to = end("to");
    if (to < from) RefuseValue("H1.to", "H1.from（" + std::to_string(from) + "）以上の値", to);
    const int step = h.contains("step") ? Integer(h.at("step"), "H1.step") : 1;
    if (step < 1) RefuseValue("H1.step", "1 以上の整数（杭長の刻み m）", step);
    std::vector<int> out;
    for (int x = from; x <= to; x += step) out.push_back(x);
    return out;
}

std::vector<int> ReadSteelGrades(const Json& top, const Design& base) {
    if (!top.contains("SKK")) return {base.SKK};
    if (IsAll(top.at("SKK"), "SKK")) return {0, 1};
    const Json& list = List(top.at("SKK"), "SKK");
    std::vector<int> out;
    for (size_t i = 0; i < list.size(); ++i) {
        Design trial = SoundFor(base, 1);
        trial.SKK = Integer(list[i], Indexed("SKK", i));
        ByTheRules(trial, "SKK", Indexed("SKK", i));
        out.push_back(trial.SKK);
    }
    NoneTwice(out, "SKK");
    return out;
}

// Thicknesses searched; empty for every thickness of each diameter's row.
std::vector<double> ReadThicknesses(const Json& top, const Design& base, bool steel) {
    if (!top.contains("t5")) {
        if (steel && base.t5 == 0) Refuse("t5", "キーがありません（鋼管杭を探索するには厚さの配列か \"all\" が必要です）。");
        return {base.t5};
    }
    if (IsAll(top.at("t5"), "t5")) return {};
    const Json& list = List(top.at("t5"), "t5");
    std::vector<double> out;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string key = Indexed("t5", i);
        const double x = Number(list[i], key);
        const double t = Listed(x, AllThicknesses());
        if (std::find(AllThicknesses().begin(), AllThicknesses().end(), t) == AllThicknesses().end()) {
            std::string items;
            for (double v : AllThicknesses()) items += (items.empty() ? "" : ", ") + Shown(v);
            RefuseValue(key, "鋼管の厚さ mm（" + items + " のいずれか）", x);
        }
        out.push_back(t);
    }
    NoneTwice(out, "t5");
    return out;
}

// A value on a grid of 1/1000: the count of thousandths, or nothing.
std::optional<long long> Thousandths(double x) {
    if (!std::isfinite(x) || std::fabs(x) > 1e9) return std::nullopt;
    const double k = std::round(x * 1000);
    if (std::fabs(x * 1000 - k) >= 1e-6) return std::nullopt;
    return static_cast<long long>(k);
}

// A coordinate the rules accepted, exactly as its written decimal reads.
double OnTheGrid(double x) { return static_cast<double>(*Thousandths(x)) / 1000.0; }

std::vector<SearchLayout> ReadLayouts(const Json& top, const Design& base) {
    if (!top.contains("columns")) {
        SearchLayout l;
        for (const DesignColumn& c : base.columns) l.X2.push_back(OnTheGrid(c.X2));
        return {l};
    }
    static const std::set<std::string> kKeys = {"count", "spacing", "layouts"};
    const Json& c = Object(top.at("columns"), "columns");
    OnlyKnownKeys(c, kKeys, "columns.", "columns");
    std::vector<SearchLayout> out;
    if (c.contains("layouts")) {
        if (c.contains("count") || c.contains("spacing"))
            Refuse("columns", "count と spacing か、layouts のどちらか一方を書きます。");
        const Json& layouts = List(c.at("layouts"), "columns.layouts");
        for (size_t i = 0; i < layouts.size(); ++i) {
            const std::string key = Indexed("columns.layouts", i);
            const Json& xs = List(layouts[i], key);
            if (xs.size() > 20) Refuse(key, "1～20 列が必要です（" + std::to_string(xs.size()) + " 列）。");
            SearchLayout l;
            for (size_t j = 0; j < xs.size(); ++j) {
                Design trial = base;
                trial.columns.front().X2 = Number(xs[j], Indexed(key, j));
                ByTheRules(trial, "columns[1].X2", Indexed(key, j));
                l.X2.push_back(OnTheGrid(trial.columns.front().X2));
            }
            for (size_t j = 0; j < i; ++j)
                if (out[j].X2 == l.X2) Refuse(key, "同じ配置がすでにあります（columns.layouts[" + std::to_string(j + 1) + "]）。");
            out.push_back(l);
        }
        return out;
    }
    if (!c.contains("count")) Refuse("columns.count", "キーがありません。");
    if (!c.contains("spacing")) Refuse("columns.spacing", "キーがありません。");
    const Json& counts = List(c.at("count"), "columns.count");
    const Json& spacings = List(c.at("spacing"), "columns.spacing");
    std::vector<int> n;
    for (size_t i = 0; i < counts.size(); ++i) n.push_back(IntegerIn(counts[i], Indexed("columns.count", i), 1, 20, "杭の列数"));
    NoneTwice(n, "columns.count");
    std::vector<long long> s;  // thousandths
    std::vector<double> metres;
    for (size_t i = 0; i < spacings.size(); ++i) {
        const std::string key = Indexed("columns.spacing", i);
        const double x = Number(spacings[i], key);
        const auto k = Thousandths(x);
        if (!k || *k < 1 || *k > 199998) RefuseValue(key, "0.001～199.998 の小数 3 桁までの値（列の間隔 m）", x);
        s.push_back(*k);
        metres.push_back(x);
    }
    NoneTwice(metres, "columns.spacing");
    for (int count : n) {
        // One column has no spacing: it stands at the centroid once.
        for (size_t j = 0; j < (count == 1 ? 1 : s.size()); ++j) {
            SearchLayout l;
            const long long spacing = count == 1 ? 0 : s[j];
            l.spacing = spacing / 1000.0;
            // Symmetric about the centroid, column 1 on the right. An even
            // count with an odd spacing in thousandths puts the columns
            // between two thousandths, where no window offers them: the
            // rules refuse those candidates.
            for (int i = 0; i < count; ++i) l.X2.push_back((count - 1 - 2LL * i) * spacing / 2000.0);
            out.push_back(l);
        }
    }
    return out;
}

std::vector<int> ReadPilesPerColumn(const Json& top, const Design& base) {
    if (!top.contains("Hon")) return {base.columns.front().Hon};
    const Json& list = List(top.at("Hon"), "Hon");
    std::vector<int> out;
    for (size_t i = 0; i < list.size(); ++i) {
        Design trial = base;
        trial.columns.front().Hon = Integer(list[i], Indexed("Hon", i));
        ByTheRules(trial, "columns[1].Hon", Indexed("Hon", i));
        out.push_back(trial.columns.front().Hon);
    }
    NoneTwice(out, "Hon");
    return out;
}

std::vector<int> ReadBatters(const Json& top, const Design& base) {
    if (!top.contains("batter")) return {std::abs(base.columns.front().Ang1)};
    const Json& list = List(top.at("batter"), "batter");
    std::vector<int> out;
    for (size_t i = 0; i < list.size(); ++i)
        out.push_back(IntegerIn(list[i], Indexed("batter", i), 0, 9, "外側の列の傾斜角 度"));
    NoneTwice(out, "batter");
    return out;
}

std::string Text(double x) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, x).ptr;
    return std::string(text, end);
}

// FNV-1a: the same canonical text gives the same fingerprint on every machine.
std::string Fingerprint(const std::string& text) {
    std::uint64_t h = 14695981039346656037ULL;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

std::string CanonicalText(const SearchSpace& s) {
    std::string out = DesignToJson(s.base);
    auto list = [&](const char* name, const auto& values) {
        out += name;
        for (const auto& v : values) {
            out += ' ';
            out += Text(static_cast<double>(v));
        }
        out += "\n";
    };
    for (const SearchGroup& g : s.groups) {
        out += "group " + Text(g.KUI) + " " + Text(g.Kui) + " " + Text(g.Sen) + " " + Text(g.H3) + " " + Text(g.Kei) + "\n";
        list("SKK", g.SKK);
        list("t5", g.t5);
    }
    list("H1", s.H1);
    for (const SearchLayout& l : s.layouts) {
        out += "layout " + Text(l.spacing);
        list("", l.X2);
    }
    list("Hon", s.Hon);
    list("batter", s.batter);
    return out;
}

constexpr std::uint64_t kMostCandidates = 1'000'000'000'000'000ULL;

SearchSpace ReadSpace(const Json& top, const std::string& path, const std::string& folder) {
    static const std::set<std::string> kKeys = {"format", "base", "piles", "H1", "SKK", "t5", "columns", "Hon", "batter"};
    if (!top.is_object()) Refuse("(全体)", "探索ファイルは JSON のオブジェクト {...} でなければなりません。");
    OnlyKnownKeys(top, kKeys, "", "探索ファイル");
    if (top.contains("format")) {
        const Json& f = top.at("format");
        if (!f.is_string() || f.get<std::string>() != kSearchFormat)
            Refuse("format", std::string("\"") + kSearchFormat + "\" が必要です。");
    }
    SearchSpace s;
    s.base = ReadBase(top, path, folder);
    std::vector<PilesEntry> entries;
    if (top.contains("piles")) {
        const Json& list = List(top.at("piles"), "piles");
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string key = Indexed("piles", i);
            PilesEntry e = ReadPilesEntry(list[i], key, s.base);
            // The same pile in two entries would only repeat candidates.
            for (size_t j = 0; j < entries.size(); ++j) {
                const PilesEntry& o = entries[j];
                if (o.KUI != e.KUI || o.Kui != e.Kui || o.Sen != e.Sen || o.H3 != e.H3) continue;
                for (size_t k = 0; k < e.diameters.size(); ++k)
                    if (std::find(o.diameters.begin(), o.diameters.end(), e.diameters[k]) != o.diameters.end())
                        Refuse(Indexed(key + ".Kei", k), "同じ杭がすでにあります（" + Indexed("piles", j) + "）。");
            }
            entries.push_back(std::move(e));
        }
    } else {
        entries.push_back({s.base.KUI, s.base.Kui, s.base.Sen, s.base.H3, {s.base.Kei}});
    }
    bool steel = false;
    for (const PilesEntry& e : entries) steel = steel || UsesSteelPipe(e.KUI);
    const std::vector<int> grades = ReadSteelGrades(top, s.base);
    const std::vector<double> thicknesses = ReadThicknesses(top, s.base, steel);
    s.H1 = ReadH1(top, s.base);
    s.layouts = ReadLayouts(top, s.base);
    s.Hon = ReadPilesPerColumn(top, s.base);
    s.batter = ReadBatters(top, s.base);

    std::uint64_t inner = 1;
    bool tooMany = false;
    auto times = [&](std::uint64_t& x, std::uint64_t k) {
        if (x > kMostCandidates / k) tooMany = true;
        else x *= k;
    };
    times(inner, s.H1.size());
    times(inner, s.layouts.size());
    times(inner, s.Hon.size());
    times(inner, s.batter.size());
    for (const PilesEntry& e : entries) {
        for (double kei : e.diameters) {
            SearchGroup g;
            g.KUI = e.KUI, g.Kui = e.Kui, g.Sen = e.Sen, g.H3 = e.H3, g.Kei = kei;
            if (UsesSteelPipe(e.KUI)) {
                g.SKK = grades;
                g.t5 = thicknesses.empty() ? ThicknessRow(DiameterPosition(e.KUI, kei)) : thicknesses;
            } else {
                g.SKK = {0};
                g.t5 = {0};
            }
            g.first = s.candidates;
            g.size = inner;
            times(g.size, g.SKK.size());
            times(g.size, g.t5.size());
            if (!tooMany && s.candidates > kMostCandidates - g.size) tooMany = true;
            if (tooMany) Refuse("(全体)", "候補が多すぎます（10^15 まで）。");
            s.candidates += g.size;
            s.groups.push_back(g);
        }
    }
    s.fingerprint = Fingerprint(CanonicalText(s));
    s.rules = std::make_shared<SearchRulesMemo>(s);
    return s;
}

}  // namespace

SearchReadResult ParseSearch(const std::string& text, const std::string& path, const std::string& folder) {
    SearchReadResult result;
    const StrictJson json = ParseStrictJson(text);
    if (!json.error.empty()) {
        result.error = path + ": " + json.error;
        return result;
    }
    try {
        result.space = ReadSpace(json.value, path, folder);
    } catch (const Refusal& r) {
        result.error = r.whole ? r.message : path + ": " + r.message;
    } catch (const Json::exception& e) {
        result.error = path + ": 読めません（" + e.what() + "）。";
    }
    return result;
}

SearchReadResult ReadSearchFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        SearchReadResult result;
        result.error = path + ": 読めません（" + std::strerror(errno) + "）。";
        return result;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty()) folder = ".";
    return ParseSearch(text.str(), path, folder);
}

namespace {

CandidateValues ValuesAt(const SearchSpace& space, const CandidatePlace& at) {
    const SearchGroup& group = space.groups[at.group];
    CandidateValues v;
    v.KUI = group.KUI, v.Kui = group.Kui, v.Sen = group.Sen;
    v.Kei = group.Kei, v.SKK = group.SKK[at.skk], v.t5 = group.t5[at.t5], v.H1 = space.H1[at.h1];
    v.Hon = space.Hon[at.hon], v.batter = space.batter[at.batter];
    v.X2 = space.layouts[at.layout].X2;
    v.spacing = space.layouts[at.layout].spacing;
    return v;
}

}  // namespace

Design CandidateDesign(const SearchSpace& space, std::uint64_t index, CandidateValues* values) {
    const CandidatePlace at = PlaceOf(space, index);
    Design d = space.base;
    SetPile(space, at, d);
    SetColumns(space, at, d);
    if (values) *values = ValuesAt(space, at);
    return d;
}

CandidateValues CandidateValuesOf(const SearchSpace& space, std::uint64_t index) {
    return ValuesAt(space, PlaceOf(space, index));
}

std::string FailingKey(int failing) {
    if (failing == kUnsolvableNormal) return "unsolvable_normal";
    if (failing == kUnsolvableSeismic) return "unsolvable_seismic";
    if (failing >= 0 && failing < kSearchChecks) return kSearchCheckKeys[failing];
    return "";
}

namespace {

CandidateResult Evaluated(const Design& d, std::uint64_t index, bool valid) {
    CandidateResult out;
    out.index = index;
    for (const DesignColumn& c : d.columns) out.piles += c.Hon;
    out.length = static_cast<double>(out.piles) * d.H1;
    const double diameter = d.Kei / 1000.0;
    out.volume = out.length * std::numbers::pi * diameter * diameter / 4.0;
    out.maxRatio = std::numeric_limits<double>::quiet_NaN();
    if (!valid) return out;
    const CycleResult cycle = CalculateCycle(d, {}, CycleDetail::Verdicts);
    if (!cycle.problems.empty()) return out;
    out.valid = true;
    for (const CheckRow& row : cycle.checks) {
        const auto key = std::find_if(kSearchCheckKeys.begin(), kSearchCheckKeys.end(),
                                      [&](const char* k) { return row.key == std::string_view(k); });
        if (key == kSearchCheckKeys.end()) continue;
        const int slot = static_cast<int>(key - kSearchCheckKeys.begin());
        CheckCell& cell = out.checks[slot];
        cell.value = row.value;
        cell.allowable = row.allowable;
        cell.ratio = row.ratio;
        switch (row.outcome) {
            case CheckOutcome::Ok: cell.state = CellState::Ok; break;
            case CheckOutcome::No: cell.state = CellState::No; break;
            case CheckOutcome::NotApplicable: cell.state = CellState::NotMade; break;
        }
        if (row.outcome == CheckOutcome::NotApplicable) continue;
        if (std::isfinite(row.ratio) && !(row.ratio <= out.maxRatio)) {
            out.maxRatio = row.ratio;
            out.maxRatioCheck = slot;
        }
        if (row.outcome == CheckOutcome::No && out.firstFailing < 0) out.firstFailing = slot;
    }
    if (out.firstFailing < 0 && !cycle.solved(LoadCase::Normal)) out.firstFailing = kUnsolvableNormal;
    if (out.firstFailing < 0 && !cycle.solved(LoadCase::Seismic)) out.firstFailing = kUnsolvableSeismic;
    out.pass = cycle.allPass();
    return out;
}

}  // namespace

CandidateResult EvaluateCandidate(const Design& d, std::uint64_t index) {
    return Evaluated(d, index, !CheckDesign(d));
}

CandidateEvaluator::CandidateEvaluator(const SearchSpace& space) : space_(space), design_(space.base) {}

CandidateResult CandidateEvaluator::operator()(std::uint64_t index) {
    const CandidatePlace at = PlaceOf(space_, index);
    SetPile(space_, at, design_);
    SetColumns(space_, at, design_);
    SearchRulesMemo* memo = space_.rules.get();
    // The base passed the rules: a part that they refuse is refused with
    // the base's other part, and one they accept is accepted so.
    auto judged = [&](std::atomic<std::uint8_t>* entry, auto trial) {
        std::uint8_t verdict = entry ? entry->load(std::memory_order_relaxed) : 0;
        if (verdict == 0) {
            verdict = CheckDesign(trial()) ? 2 : 1;
            if (entry) entry->store(verdict, std::memory_order_relaxed);
        }
        return verdict == 1;
    };
    const bool pileAccepted = judged(memo ? memo->pileEntry(space_, at) : nullptr, [&] {
        Design t = space_.base;
        SetPile(space_, at, t);
        return t;
    });
    const bool valid = pileAccepted && judged(memo ? memo->columnsEntry(space_, at) : nullptr, [&] {
        Design t = space_.base;
        SetColumns(space_, at, t);
        return t;
    });
    return Evaluated(design_, index, valid);
}

namespace {

// The order of the results on anything that has a row's sorting keys.
template <class Row>
bool Better(const Row& a, const Row& b) {
    if (a.volume != b.volume) return a.volume < b.volume;
    if (a.length != b.length) return a.length < b.length;
    // A row without a ratio goes after those with one.
    const bool aHas = !std::isnan(a.maxRatio), bHas = !std::isnan(b.maxRatio);
    if (aHas != bHas) return aHas;
    if (aHas && a.maxRatio != b.maxRatio) return a.maxRatio < b.maxRatio;
    return a.index < b.index;
}

// What the order reads of a row, and where the row is: sorting these moves
// a tenth of the bytes that sorting the rows would.
struct SortKey {
    double volume, length, maxRatio;
    std::uint64_t index;
    std::size_t at;
};

// The rows in the results' order, moved once each.
void SortRows(std::vector<CandidateResult>& rows) {
    std::vector<SortKey> keys;
    keys.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        keys.push_back({rows[i].volume, rows[i].length, rows[i].maxRatio, rows[i].index, i});
    std::sort(keys.begin(), keys.end(), Better<SortKey>);
    std::vector<CandidateResult> sorted;
    sorted.reserve(rows.size());
    for (const SortKey& k : keys) sorted.push_back(rows[k.at]);
    rows = std::move(sorted);
}

}  // namespace

bool BetterRow(const CandidateResult& a, const CandidateResult& b) { return Better(a, b); }

CandidateRange ShardRange(std::uint64_t candidates, int k, int n) {
    using Wide = unsigned __int128;
    CandidateRange r;
    r.first = static_cast<std::uint64_t>(Wide(candidates) * static_cast<unsigned>(k - 1) / static_cast<unsigned>(n));
    r.end = static_cast<std::uint64_t>(Wide(candidates) * static_cast<unsigned>(k) / static_cast<unsigned>(n));
    return r;
}

namespace {

std::string SystemFault(const std::string& what, int error) {
    return what + "（" + std::strerror(error) + "）。";
}

// Rows go to the files as their bytes: a file lives only as long as the
// process that wrote it.
static_assert(std::is_trivially_copyable_v<CandidateResult>);

void WriteRows(int fd, std::uint64_t at, const CandidateResult* rows, std::size_t count) {
    const char* bytes = reinterpret_cast<const char*>(rows);
    std::size_t left = count * sizeof(CandidateResult);
    off_t offset = static_cast<off_t>(at * sizeof(CandidateResult));
    while (left > 0) {
        const ssize_t n = ::pwrite(fd, bytes, left, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw std::runtime_error(SystemFault("一時ファイルに書き込めません", n < 0 ? errno : ENOSPC));
        bytes += n;
        left -= static_cast<std::size_t>(n);
        offset += n;
    }
}

// One run read from its start, a few rows at a time.
class RunReader {
public:
    RunReader(int fd, std::uint64_t rows) : fd_(fd), rows_(rows) {}

    // The row at the head; nothing past the end.
    const CandidateResult* head() {
        if (at_ == buffer_.size()) {
            if (read_ == rows_) return nullptr;
            refill();
        }
        return &buffer_[at_];
    }
    void next() { ++at_; }

private:
    static constexpr std::uint64_t kRows = 128;
    void refill() {
        const std::uint64_t count = std::min(kRows, rows_ - read_);
        buffer_.resize(static_cast<std::size_t>(count));
        char* bytes = reinterpret_cast<char*>(buffer_.data());
        std::size_t left = static_cast<std::size_t>(count) * sizeof(CandidateResult);
        off_t offset = static_cast<off_t>(read_ * sizeof(CandidateResult));
        while (left > 0) {
            const ssize_t n = ::pread(fd_, bytes, left, offset);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) throw std::runtime_error(SystemFault("一時ファイルを読めません", n < 0 ? errno : EIO));
            bytes += n;
            left -= static_cast<std::size_t>(n);
            offset += n;
        }
        read_ += count;
        at_ = 0;
    }
    int fd_;
    std::uint64_t rows_, read_ = 0;
    std::vector<CandidateResult> buffer_;
    std::size_t at_ = 0;
};

// Rows written at the end of a file a block at a time.
class RunWriter {
public:
    explicit RunWriter(int fd, std::uint64_t at = 0) : fd_(fd), at_(at) { buffer_.reserve(kRows); }
    void add(const CandidateResult& r) {
        buffer_.push_back(r);
        if (buffer_.size() == kRows) flush();
    }
    void flush() {
        WriteRows(fd_, at_, buffer_.data(), buffer_.size());
        at_ += buffer_.size();
        buffer_.clear();
    }

private:
    static constexpr std::size_t kRows = 128;
    int fd_;
    std::uint64_t at_;
    std::vector<CandidateResult> buffer_;
};

// The rows of several sorted sources in one order: each step takes the best
// head. A few sources are scanned; the runs of many workers go by a heap.
template <class Take>
void MergeSorted(std::vector<RunReader>& sources, const CandidateResult* memory, std::size_t memoryRows, Take take) {
    std::size_t m = 0;
    if (sources.size() <= 16) {
        for (;;) {
            const CandidateResult* best = m < memoryRows ? &memory[m] : nullptr;
            int from = -1;
            for (std::size_t i = 0; i < sources.size(); ++i) {
                const CandidateResult* h = sources[i].head();
                if (h && (!best || BetterRow(*h, *best))) {
                    best = h;
                    from = static_cast<int>(i);
                }
            }
            if (!best) return;
            if (!take(*best)) return;
            if (from < 0) ++m;
            else sources[static_cast<std::size_t>(from)].next();
        }
    }
    // Source i of the heap is a run, and sources.size() the memory.
    const std::size_t inMemory = sources.size();
    auto head = [&](std::size_t i) { return i == inMemory ? &memory[m] : sources[i].head(); };
    auto worse = [&](std::size_t a, std::size_t b) { return BetterRow(*head(b), *head(a)); };
    std::vector<std::size_t> heap;
    for (std::size_t i = 0; i < sources.size(); ++i)
        if (sources[i].head()) heap.push_back(i);
    if (memoryRows > 0) heap.push_back(inMemory);
    std::make_heap(heap.begin(), heap.end(), worse);
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), worse);
        const std::size_t i = heap.back();
        if (!take(*head(i))) return;
        bool more;
        if (i == inMemory) more = ++m < memoryRows;
        else {
            sources[i].next();
            more = sources[i].head() != nullptr;
        }
        if (more) std::push_heap(heap.begin(), heap.end(), worse);
        else heap.pop_back();
    }
}

}  // namespace

ScratchFolder::ScratchFolder() {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) {
        const char* named = std::getenv("TMPDIR");
        throw std::runtime_error(SystemFault(std::string(named ? named : "/tmp") + ": 一時フォルダがありません", ec.value()));
    }
    std::string name = (base / "pilestab-search-XXXXXX").string();
    // The name's last letters are random and the folder is made only if no
    // file has it, readable by this user alone.
    if (!::mkdtemp(name.data()))
        throw std::runtime_error(SystemFault(base.string() + ": 一時フォルダを作れません", errno));
    path_ = name;
}

ScratchFolder::~ScratchFolder() { ::rmdir(path_.c_str()); }

int ScratchFolder::newFile() {
    // A file made without a name where the file system can; otherwise named
    // and unlinked at once.
    const int unnamed = ::open(path_.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (unnamed >= 0) return unnamed;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = path_ + "/rows-XXXXXX";
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd >= 0) {
            ::unlink(name.c_str());
            return fd;
        }
        if (errno != EEXIST) break;
    }
    throw std::runtime_error(SystemFault(path_ + ": 一時ファイルを作れません", errno));
}

RowStore::RowStore(ScratchFolder& folder, bool sorted, std::size_t runRows, std::size_t fanIn)
    : folder_(folder), sorted_(sorted), runRows_(std::max<std::size_t>(1, runRows)), fanIn_(std::max<std::size_t>(2, fanIn)) {}

RowStore::~RowStore() {
    for (const Run& r : runs_) ::close(r.fd);
}

void RowStore::add(const CandidateResult& r) {
    if (!first_ || (sorted_ && BetterRow(r, *first_))) first_ = r;
    rows_.push_back(r);
    rowsSorted_ = rows_.size() == 1;
    ++size_;
    if (rows_.size() >= runRows_) spill();
}

const CandidateResult* RowStore::first() const { return first_ ? &*first_ : nullptr; }

void RowStore::spill() {
    if (rows_.empty()) return;
    if (!sorted_) {
        // One file in the order the rows came.
        if (runs_.empty()) runs_.push_back({folder_.newFile(), 0, 0});
        WriteRows(runs_.front().fd, runs_.front().rows, rows_.data(), rows_.size());
        runs_.front().rows += rows_.size();
        rows_.clear();
        return;
    }
    // The rows go to the file in the order of their sorted keys, without a
    // sorted copy of the run in memory.
    std::vector<SortKey> keys;
    keys.reserve(rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i)
        keys.push_back({rows_[i].volume, rows_[i].length, rows_[i].maxRatio, rows_[i].index, i});
    std::sort(keys.begin(), keys.end(), Better<SortKey>);
    Run run{folder_.newFile(), rows_.size(), 0};
    try {
        RunWriter writer(run.fd);
        for (const SortKey& k : keys) writer.add(rows_[k.at]);
        writer.flush();
    } catch (...) {
        ::close(run.fd);
        throw;
    }
    rows_.clear();
    runs_.push_back(run);
    // A counter in base fan-in: as many runs of one level as the fan-in
    // make one of the next, so each row is written a few times at most and
    // the files open stay few.
    for (;;) {
        const std::size_t n = runs_.size();
        if (n < fanIn_) break;
        const int level = runs_.back().level;
        bool same = true;
        for (std::size_t i = n - fanIn_; i < n; ++i) same = same && runs_[i].level == level;
        if (!same) break;
        Run m = merged(n - fanIn_);
        for (std::size_t i = n - fanIn_; i < n; ++i) ::close(runs_[i].fd);
        runs_.resize(n - fanIn_);
        runs_.push_back(m);
    }
}

RowStore::Run RowStore::merged(std::size_t from) {
    std::vector<RunReader> sources;
    Run out{folder_.newFile(), 0, runs_.back().level + 1};
    try {
        for (std::size_t i = from; i < runs_.size(); ++i) {
            sources.emplace_back(runs_[i].fd, runs_[i].rows);
            out.rows += runs_[i].rows;
        }
        RunWriter writer(out.fd);
        MergeSorted(sources, nullptr, 0, [&](const CandidateResult& r) {
            writer.add(r);
            return true;
        });
        writer.flush();
    } catch (...) {
        ::close(out.fd);
        throw;
    }
    return out;
}

void RowStore::flush() {
    spill();
    // The run's memory goes with its rows: a worker's store waits for the
    // others once its rows are in files.
    std::vector<CandidateResult>().swap(rows_);
}

void RowStore::absorb(RowStore&& other) {
    other.flush();
    if (other.first_ && (!first_ || BetterRow(*other.first_, *first_))) first_ = other.first_;
    size_ += other.size_;
    runs_.insert(runs_.end(), other.runs_.begin(), other.runs_.end());
    other.runs_.clear();
    other.size_ = 0;
    other.first_.reset();
    narrow();
}

void RowStore::narrow() {
    // The runs of many stores together would hold too many files open: the
    // smallest are merged first, just enough of them that the rest and the
    // merged one fit in a few times the fan-in, which the end reads at once.
    const std::size_t most = 4 * fanIn_;
    while (runs_.size() > most) {
        std::stable_sort(runs_.begin(), runs_.end(), [](const Run& a, const Run& b) { return a.rows > b.rows; });
        const std::size_t n = runs_.size(), count = std::min(fanIn_, n - most + 1);
        Run m = merged(n - count);
        for (std::size_t i = n - count; i < n; ++i) ::close(runs_[i].fd);
        runs_.resize(n - count);
        runs_.push_back(m);
    }
}

void RowStore::forEach(const std::function<bool(const CandidateResult&)>& take) {
    if (!sorted_) {
        if (!runs_.empty()) {
            RunReader reader(runs_.front().fd, runs_.front().rows);
            for (const CandidateResult* r; (r = reader.head()); reader.next())
                if (!take(*r)) return;
        }
        for (const CandidateResult& r : rows_)
            if (!take(r)) return;
        return;
    }
    if (!rowsSorted_) {
        SortRows(rows_);
        rowsSorted_ = true;
    }
    std::vector<RunReader> sources;
    for (const Run& r : runs_) sources.emplace_back(r.fd, r.rows);
    MergeSorted(sources, rows_.data(), rows_.size(), take);
}

namespace {

// Candidates are handed out in blocks; a block is short enough that the
// workers finish together and long enough that taking one costs nothing.
constexpr std::uint64_t kBlock = 16;

struct Block {
    bool ready = false;
    SearchCounts counts;
    std::vector<CandidateResult> failing;
};

// The passing rows kept: every one, or the best `keep` in a heap whose top
// is the worst of them.
class KeptRows {
public:
    explicit KeptRows(std::optional<std::uint64_t> keep) : keep_(keep) {}

    void add(CandidateResult&& r) {
        if (!keep_) {
            // Every row: their keys are sorted a run at a time while the
            // workers calculate, so that the end has only runs to merge.
            keys_.push_back({r.volume, r.length, r.maxRatio, r.index, rows_.size()});
            rows_.push_back(std::move(r));
            if (keys_.size() - runs_.back() == kRun) {
                std::sort(keys_.begin() + static_cast<std::ptrdiff_t>(runs_.back()), keys_.end(), Better<SortKey>);
                runs_.push_back(keys_.size());
            }
            return;
        }
        if (*keep_ == 0) return;
        if (rows_.size() < *keep_) {
            rows_.push_back(std::move(r));
            std::push_heap(rows_.begin(), rows_.end(), BetterRow);
        } else if (BetterRow(r, rows_.front())) {
            std::pop_heap(rows_.begin(), rows_.end(), BetterRow);
            rows_.back() = std::move(r);
            std::push_heap(rows_.begin(), rows_.end(), BetterRow);
        }
    }

    std::vector<CandidateResult> sorted() && {
        if (keep_) {
            SortRows(rows_);
            return std::move(rows_);
        }
        std::sort(keys_.begin() + static_cast<std::ptrdiff_t>(runs_.back()), keys_.end(), Better<SortKey>);
        if (runs_.back() != keys_.size()) runs_.push_back(keys_.size());
        // Neighbouring runs merged, pair by pair, until one is left.
        while (runs_.size() > 2) {
            std::vector<std::size_t> next{0};
            for (std::size_t i = 0; i + 1 < runs_.size(); i += 2) {
                const std::size_t to = i + 2 < runs_.size() ? runs_[i + 2] : runs_[i + 1];
                std::inplace_merge(keys_.begin() + static_cast<std::ptrdiff_t>(runs_[i]),
                                   keys_.begin() + static_cast<std::ptrdiff_t>(runs_[i + 1]),
                                   keys_.begin() + static_cast<std::ptrdiff_t>(to), Better<SortKey>);
                next.push_back(to);
            }
            runs_ = std::move(next);
        }
        std::vector<CandidateResult> out;
        out.reserve(rows_.size());
        for (const SortKey& k : keys_) out.push_back(rows_[k.at]);
        return out;
    }

private:
    static constexpr std::size_t kRun = 4096;
    std::optional<std::uint64_t> keep_;
    std::vector<CandidateResult> rows_;
    std::vector<SortKey> keys_;
    std::vector<std::size_t> runs_{0};  // where each sorted run of keys starts, and where the last ends
};

// The sorted rows of every worker in one order, the best `keep` of them or
// every one. The order is total, so which worker had a row does not show.
std::vector<CandidateResult> MergedRows(std::vector<std::vector<CandidateResult>>& parts,
                                        std::optional<std::uint64_t> keep) {
    std::uint64_t total = 0;
    for (const auto& p : parts) total += p.size();
    if (keep) total = std::min(total, *keep);
    if (parts.size() == 1) {
        parts.front().resize(static_cast<std::size_t>(total));
        return std::move(parts.front());
    }
    std::vector<CandidateResult> out;
    out.reserve(static_cast<std::size_t>(total));
    std::vector<std::size_t> at(parts.size(), 0), heads;
    // A heap of the parts whose top is the part with the best head.
    auto worse = [&](std::size_t a, std::size_t b) { return BetterRow(parts[b][at[b]], parts[a][at[a]]); };
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (!parts[i].empty()) heads.push_back(i);
    std::make_heap(heads.begin(), heads.end(), worse);
    while (out.size() < total) {
        std::pop_heap(heads.begin(), heads.end(), worse);
        const std::size_t i = heads.back();
        out.push_back(parts[i][at[i]++]);
        if (at[i] < parts[i].size()) std::push_heap(heads.begin(), heads.end(), worse);
        else heads.pop_back();
    }
    return out;
}

}  // namespace

SearchOutcome RunSearch(const SearchSpace& space, const SearchRun& run) {
    using Clock = std::chrono::steady_clock;
    const std::uint64_t first = run.range.first, end = std::max(run.range.first, run.range.end);
    const std::uint64_t blocks = (end - first + kBlock - 1) / kBlock;
    const unsigned threads = std::max(1u, run.threads);
    // How far the workers may run ahead of the block merged next: the
    // memory of results waiting stays bounded however slow one block is.
    // Slack of some 10 ms of every worker's work, so that a merging thread
    // busy for a moment keeps nobody waiting. A slot's list holds 16 rows:
    // 7 kB.
    const std::uint64_t window = 256 + 32ULL * threads;
    const std::size_t workerCount = static_cast<std::size_t>(std::min<std::uint64_t>(threads, std::max<std::uint64_t>(1, blocks)));
    // The merging thread is woken for a batch of blocks, not for each one:
    // on a loaded machine every wake-up costs a worker as much as a candidate.
    const std::uint64_t batch = window / 2;
    const bool wantFailing = static_cast<bool>(run.onFailing);
    auto stopAsked = [&] { return run.stop && run.stop->load(std::memory_order_relaxed); };

    std::vector<Block> slots(window);
    std::mutex m;
    std::condition_variable mergeable, room;
    std::uint64_t next = 0, merged = 0, ready = 0;
    unsigned waiting = 0;  // workers waiting for room
    bool abandon = false;
    std::exception_ptr failure;
    std::atomic<std::uint64_t> done{0};

    // Under the lock: whether the merging thread has enough to do.
    auto worthMerging = [&] {
        return slots[merged % window].ready && (ready >= batch || waiting > 0 || merged + ready >= blocks);
    };

    // Each worker keeps its own passing rows, sorted as it goes: a row every
    // microsecond from all of them together is more than one thread could
    // copy, sort and write. A worker's store spills its own runs, together
    // no larger than one store's run, so that the memory does not grow with
    // the workers; the end merges the workers' runs into the one order.
    const bool storing = !run.keep && run.scratch;
    const std::size_t workerRunRows =
        std::max(run.runRows / workerCount, std::min<std::size_t>(run.runRows, 1024));
    std::vector<std::unique_ptr<RowStore>> stores(workerCount);
    std::vector<KeptRows> keptRows(workerCount, KeptRows(run.keep));
    std::vector<std::vector<CandidateResult>> sortedRows(workerCount);
    if (storing)
        for (auto& store : stores) store = std::make_unique<RowStore>(*run.scratch, true, workerRunRows);

    auto worker = [&](std::size_t w) {
        CandidateEvaluator evaluate(space);
        RowStore* store = stores[w].get();
        KeptRows& kept = keptRows[w];
        auto fail = [&] {
            std::lock_guard lock(m);
            if (!failure) failure = std::current_exception();
            abandon = true;
            mergeable.notify_all();
            room.notify_all();
        };
        for (;;) {
            std::uint64_t b;
            {
                std::unique_lock lock(m);
                while (!abandon && next < blocks && next >= merged + window) {
                    ++waiting;
                    if (worthMerging()) mergeable.notify_one();
                    room.wait(lock);
                    --waiting;
                }
                if (abandon || next >= blocks) break;
                b = next++;
            }
            // The block's slot is this worker's until the block is merged;
            // its lists keep their memory from one block to the next, so
            // that no row is allocated by one thread and freed by another.
            Block& out = slots[b % window];
            out.counts = {};
            out.failing.clear();
            try {
                const std::uint64_t from = first + b * kBlock, to = std::min(from + kBlock, end);
                for (std::uint64_t i = from; i < to && !stopAsked(); ++i) {
                    CandidateResult r = evaluate(i);
                    ++out.counts.candidates;
                    if (r.valid) ++out.counts.valid;
                    if (r.pass) {
                        ++out.counts.passing;
                        if (store) store->add(r);
                        else kept.add(std::move(r));
                    } else if (r.valid && wantFailing) {
                        out.failing.push_back(std::move(r));
                    }
                }
                // Once a block, not once a candidate: the counter's line is
                // shared by every worker.
                done.fetch_add(out.counts.candidates, std::memory_order_relaxed);
            } catch (...) {
                fail();
                return;
            }
            std::lock_guard lock(m);
            out.ready = true;
            ++ready;
            if (worthMerging()) mergeable.notify_one();
        }
        // The last run written, or the rows sorted, while the others still calculate.
        try {
            if (store) store->flush();
            else sortedRows[w] = std::move(kept).sorted();
        } catch (...) {
            fail();
        }
    };

    std::vector<std::thread> workers;
    for (std::size_t w = 0; w < workerCount; ++w) workers.emplace_back(worker, w);

    SearchOutcome outcome;
    auto lastProgress = Clock::now();
    auto progress = [&](bool now) {
        if (!run.onProgress) return;
        const auto t = Clock::now();
        if (!now && t - lastProgress < std::chrono::milliseconds(100)) return;
        lastProgress = t;
        run.onProgress(done.load(std::memory_order_relaxed));
    };
    auto finishWorkers = [&] {
        {
            std::lock_guard lock(m);
            abandon = true;
        }
        room.notify_all();
        for (std::thread& t : workers) t.join();
    };
    try {
        while (merged < blocks) {
            Block* got = nullptr;
            {
                std::unique_lock lock(m);
                // Blocks already done are taken at once; otherwise the wait
                // is for a batch, or for the workers that wait for room.
                if (!slots[merged % window].ready)
                    mergeable.wait_for(lock, std::chrono::milliseconds(100),
                                       [&] { return abandon || stopAsked() || worthMerging(); });
                if (abandon || stopAsked()) {
                    abandon = true;
                    break;
                }
                if (slots[merged % window].ready) got = &slots[merged % window];
            }
            if (!got) {
                progress(false);
                continue;
            }
            // Read in place: no worker takes the slot before `merged` passes it.
            outcome.counts.candidates += got->counts.candidates;
            outcome.counts.valid += got->counts.valid;
            outcome.counts.passing += got->counts.passing;
            for (const CandidateResult& r : got->failing) run.onFailing(r);
            {
                std::lock_guard lock(m);
                got->ready = false;
                ++merged;
                --ready;
                if (waiting > 0) room.notify_all();
            }
            progress(false);
        }
    } catch (...) {
        // A store that cannot write, or a caller's callback: the workers stop first.
        finishWorkers();
        throw;
    }
    finishWorkers();
    if (failure) std::rethrow_exception(failure);
    outcome.stopped = stopAsked();
    if (!outcome.stopped) progress(true);
    if (storing) {
        outcome.stored = std::move(stores.front());
        for (std::size_t w = 1; w < workerCount; ++w) outcome.stored->absorb(std::move(*stores[w]));
    } else {
        outcome.rows = MergedRows(sortedRows, run.keep);
    }
    return outcome;
}

}  // namespace pilestab
