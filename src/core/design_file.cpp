#include "core/design_file.h"

#include "core/pile_catalogue.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace pilestab {
namespace {

using Json = nlohmann::json;

// The lists of the diameter window, position 1 first.
const std::vector<double> kSteelDiameters(kSteelPipeDiameters + 1, kSteelPipeDiameters + 1 + kSteelPipeDiameterCount);
const std::vector<double> kOtherDiameters(kConcretePileDiameters + 1,
                                          kConcretePileDiameters + 1 + kConcretePileDiameterCount);
const std::vector<double> kPhcDiameters(kConcretePileDiameters + 1, kConcretePileDiameters + 1 + kPhcDiameterCount);

constexpr double kClose = 1e-6;  // how far a written decimal may lie from its list value

// The first fault found; thrown to leave the reader at once.
struct Refusal {
    std::string message;
};

[[noreturn]] void Refuse(const std::string& key, const std::string& expected) {
    throw Refusal{key + ": " + expected};
}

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

bool Whole(double x) { return std::isfinite(x) && x == std::floor(x); }

int WholeIn(const std::string& key, double x, int lo, int hi, const std::string& what) {
    if (!Whole(x) || x < lo || x > hi)
        RefuseValue(key, std::to_string(lo) + "～" + std::to_string(hi) + " の整数（" + what + "）", x);
    return static_cast<int>(x);
}

// A value on a grid of 1/scale: the count of steps, or -1 when off the grid.
long long Steps(double x, double scale) {
    if (!std::isfinite(x) || std::fabs(x) > 1e12) return -1;
    const double s = x * scale;
    const double k = std::round(s);
    return std::fabs(s - k) < kClose ? static_cast<long long>(std::fabs(k)) : -1;
}

double FromList(const std::string& key, double x, const std::vector<double>& list, const std::string& what) {
    for (double v : list)
        if (std::isfinite(x) && std::fabs(x - v) < kClose) return v;
    std::string items;
    for (double v : list) items += (items.empty() ? "" : ", ") + Shown(v);
    RefuseValue(key, what + "（" + items + " のいずれか）", x);
}

const std::set<std::string> kTopKeys = {"format", "H1", "H2", "KUI", "Kei", "SKK", "Kui", "W1", "Z6", "Sen",
                                        "N1", "H3", "t5", "E0", "alpha", "V1", "Ho1", "M1", "V2", "Ho2",
                                        "M2", "layers", "columns"};
const std::set<std::string> kLayerKeys = {"B1", "B2", "SI", "N3", "WA"};
const std::set<std::string> kColumnKeys = {"X2", "Hon", "Ang1"};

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

    double number(const std::string& name) const {
        if (!has(name)) Refuse(key(name), "キーがありません。");
        const Json& v = object_.at(name);
        if (!v.is_number()) Refuse(key(name), "数値が必要です。");
        return v.get<double>();
    }
    // A value the method does not use: absent reads as 0.
    double optionalNumber(const std::string& name) const { return has(name) ? number(name) : 0.0; }
    int integer(const std::string& name) const { return Integer(name, number(name)); }
    int optionalInteger(const std::string& name) const { return Integer(name, optionalNumber(name)); }

    const Json& array(const std::string& name) const {
        if (!has(name)) Refuse(key(name), "キーがありません。");
        const Json& v = object_.at(name);
        if (!v.is_array()) Refuse(key(name), "配列 [...] が必要です。");
        return v;
    }

private:
    int Integer(const std::string& name, double x) const {
        if (!Whole(x) || std::fabs(x) > 1e9) RefuseValue(key(name), "整数", x);
        return static_cast<int>(x);
    }

    const Json& object_;
    std::string prefix_;
};

std::string Indexed(const char* list, size_t i) { return std::string(list) + "[" + std::to_string(i + 1) + "]"; }

// Types and presence: every value becomes a number of the design, still unchecked.
Design ReadFields(const Json& top) {
    if (!top.is_object()) Refuse("(全体)", "設計データは JSON のオブジェクト {...} でなければなりません。");
    OnlyKnownKeys(top, kTopKeys, "");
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
    d.H3 = UsesEmbedment(d) ? t.number("H3") : t.optionalNumber("H3");
    d.t5 = UsesSteelPipe(d.KUI) ? t.number("t5") : t.optionalNumber("t5");
    d.E0 = d.Z6 == 1 ? t.integer("E0") : t.optionalInteger("E0");
    d.alpha = d.Z6 == 1 ? t.integer("alpha") : t.optionalInteger("alpha");
    d.V1 = t.number("V1");
    d.Ho1 = t.number("Ho1");
    d.M1 = t.number("M1");
    d.V2 = t.number("V2");
    d.Ho2 = t.number("Ho2");
    d.M2 = t.number("M2");

    const Json& layers = t.array("layers");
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
        layer.WA = d.W1 == 1 ? l.integer("WA") : l.optionalInteger("WA");
        d.layers.push_back(layer);
    }
    const Json& columns = t.array("columns");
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
    return d;
}

std::string Decimal(double x, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, x);
    std::string s = text;
    while (s.size() > 2 && s.back() == '0' && s[s.size() - 2] != '.') s.pop_back();
    return s;
}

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

const std::vector<double>& DiameterList(int KUI) {
    if (UsesSteelPipe(KUI)) return kSteelDiameters;
    if (UsesPhcType(KUI)) return kPhcDiameters;
    return kOtherDiameters;
}

int DiameterPosition(int KUI, double Kei) {
    const auto& list = DiameterList(KUI);
    for (size_t p = 0; p < list.size(); ++p)
        if (list[p] == Kei) return static_cast<int>(p) + 1;
    return 0;
}

const std::vector<double>& ThicknessRow(int diameterPosition) { return SteelPipeThicknesses(diameterPosition); }

std::optional<std::string> CheckDesign(const Design& d) {
    try {
        WholeIn("KUI", d.KUI, 1, 5, "工法");
        WholeIn("H1", d.H1, 1, 50, "杭長 m");
        const long long h2 = Steps(d.H2, 10);
        if (h2 < 0 || d.H2 < 0 || h2 > 14) RefuseValue("H2", "0.0～1.4 の 0.1 刻みの値（突出長 m）", d.H2);
        FromList("Kei", d.Kei, DiameterList(d.KUI), "この工法の杭径 mm");
        const bool steel = UsesSteelPipe(d.KUI);
        if (steel || d.SKK != 0) WholeIn("SKK", d.SKK, 0, 1, "鋼管の母材 0: SKK400, 1: SKK490");
        if (UsesPhcType(d.KUI) || d.Kui != 0) WholeIn("Kui", d.Kui, 1, 3, "PHC杭の種別 1: A, 2: B, 3: C");
        WholeIn("W1", d.W1, 0, 1, "杭の自重 0: 考慮しない, 1: 考慮する");
        WholeIn("Z6", d.Z6, 0, 1, "変形係数 0: Eo = 2800N, 1: 入力する");
        if (UsesTipTreatment(d.KUI) || d.Sen != 0) WholeIn("Sen", d.Sen, 1, 3, "中堀工法杭先端の処理 1～3");
        WholeIn("N1", d.N1, 1, 50, "杭先端のN値 回");
        if (UsesEmbedment(d) || d.H3 != 0) {
            const long long h3 = Steps(d.H3, 10);
            if (h3 < 1 || d.H3 < 0 || h3 > 30) RefuseValue("H3", "0.1～3.0 の 0.1 刻みの値（換算根入れ長 m）", d.H3);
        }
        if (steel) {
            const int position = DiameterPosition(d.KUI, FromList("Kei", d.Kei, DiameterList(d.KUI), ""));
            FromList("t5", d.t5, ThicknessRow(position), "この杭径の鋼管の厚さ mm");
        } else if (d.t5 != 0) {
            std::vector<double> all;
            for (int p = 1; p <= kSteelPipeDiameterCount; ++p)
                for (double t : SteelPipeThicknesses(p)) all.push_back(t);
            FromList("t5", d.t5, all, "鋼管の厚さ mm");
        }
        if (d.Z6 == 1 || d.E0 != 0) {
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
        for (const Load& load : loads) {
            const std::string range = "0～" + WholeText(load.limit) + " の整数（kN, kN·m）";
            if (!Whole(load.value) || load.value < 0 || load.value > load.limit) RefuseValue(load.key, range, load.value);
            if (load.required && load.value == 0) Refuse(load.key, "0 にはできません（この荷重は必須です）。");
        }

        const size_t layers = d.layers.size();
        if (layers < 1 || layers > 10) Refuse("layers", "1～10 層が必要です（" + std::to_string(layers) + " 層）。");
        int upper = 0;
        for (size_t i = 0; i < layers; ++i) {
            const DesignLayer& l = d.layers[i];
            const std::string prefix = Indexed("layers", i) + ".";
            if (i == 0) upper = WholeIn(prefix + "B1", l.B1, 0, 10, "上端深度 m");
            const int lower = WholeIn(prefix + "B2", l.B2, 0, 55, "下端深度 m");
            if (lower < upper)
                RefuseValue(prefix + "B2", "上端深度 " + std::to_string(upper) + " m 以上の下端深度", lower);
            if (i == 0 && lower == 0) Refuse(prefix + "B2", "0 にはできません（1 層目の下端深度は必須です）。");
            WholeIn(prefix + "SI", l.SI, 1, 4, "土質 1: シルト, 2: 粘性土, 3: 砂質土, 4: 砂礫");
            const long long tenths = Steps(l.N3, 10);
            if (tenths < 0 || l.N3 < 0 || tenths > 509) RefuseValue(prefix + "N3", "0.0～50.9 の小数 1 桁の値（平均N値）", l.N3);
            if (d.W1 == 1 || l.WA != 0) WholeIn(prefix + "WA", l.WA, 0, 24, "有効重量 kN/m³");
            upper = lower;
        }

        const size_t columns = d.columns.size();
        if (columns < 1 || columns > 20) Refuse("columns", "1～20 列が必要です（" + std::to_string(columns) + " 列）。");
        const int half = static_cast<int>(columns) / 2;
        for (size_t i = 0; i < columns; ++i) {
            const DesignColumn& c = d.columns[i];
            const std::string prefix = Indexed("columns", i) + ".";
            const long long thousandths = Steps(c.X2, 1000);
            if (thousandths < 0 || thousandths > 99999)
                RefuseValue(prefix + "X2", "-99.999～99.999 の小数 3 桁までの値（X座標 m）", c.X2);
            WholeIn(prefix + "Hon", c.Hon, 1, 9, "杭の本数");
            const int n = static_cast<int>(i) + 1;
            if (n <= half) {
                WholeIn(prefix + "Ang1", c.Ang1, 0, 9, "右半分の列の傾斜角 度");
            } else {
                WholeIn(prefix + "Ang1", c.Ang1, -9, 0, "左半分の列の傾斜角 度（負）");
            }
        }
    } catch (const Refusal& r) {
        return r.message;
    }
    return std::nullopt;
}

DesignReadResult ParseDesign(const std::string& text, const std::string& name) {
    DesignReadResult result;
    Json top;
    try {
        top = Json::parse(text);
    } catch (const Json::parse_error& e) {
        result.error = name + ": JSON として読めません（" + std::to_string(e.byte) + " バイト目）。";
        return result;
    } catch (const Json::exception&) {
        result.error = name + ": JSON として読めません（数値が大きすぎます）。";
        return result;
    }
    try {
        Design d = ReadFields(top);
        if (auto fault = CheckDesign(d)) {
            result.error = name + ": " + *fault;
            return result;
        }
        result.design = d;
    } catch (const Refusal& r) {
        result.error = name + ": " + r.message;
    } catch (const Json::exception& e) {
        result.error = name + ": 読めません（" + e.what() + "）。";
    }
    return result;
}

DesignReadResult ReadDesignFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        DesignReadResult result;
        result.error = path + ": 読めません（" + std::strerror(errno) + "）。";
        return result;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseDesign(text.str(), path);
}

std::string DesignToJson(const Design& d) {
    std::ostringstream out;
    auto pair = [](const char* key, const std::string& value) { return std::string("\"") + key + "\": " + value; };
    auto whole = [](double x) { return WholeText(x); };
    out << "{\n  " << pair("format", std::string("\"") + kDesignFormat + "\"") << ",\n";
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
    for (int i = 1; i <= r.Ti && i < kLayers; ++i) {
        DesignLayer l;
        l.B1 = i == 1 ? r.B1[1] : 0;
        l.B2 = r.B2[i];
        l.SI = r.SI[i];
        l.N3 = r.N3[i];
        l.WA = r.W1 == 1 ? r.WA[i] : 0;
        d.layers.push_back(l);
    }
    for (int n = 1; n <= r.XN && n < kColumns; ++n)
        d.columns.push_back({r.X2[n], RecordWhole(r.Hon[n]), RecordWhole(r.Ang1[n])});
    return d;
}

std::optional<std::string> CheckOutputFolder(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path folder = fs::path(path).parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return path + ": 出力先のフォルダ " + folder.string() + " がありません。";
    if (::access(folder.c_str(), W_OK) != 0)
        return path + ": 出力先のフォルダ " + folder.string() + " に書き込めません（" + std::strerror(errno) + "）。";
    return std::nullopt;
}

std::optional<std::string> WriteFileAtomically(const std::string& path, const std::string& bytes) {
    namespace fs = std::filesystem;
    if (auto fault = CheckOutputFolder(path)) return fault;
    const fs::path target(path);
    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    std::string name = ".";
    name.append(target.filename().string()).append(".XXXXXX");
    std::string temp = (folder / name).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return path + ": 書き込めません（" + std::strerror(errno) + "）。";
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            const std::string reason = std::strerror(errno);
            ::close(fd);
            ::unlink(temp.c_str());
            return path + ": 書き込めません（" + reason + "）。";
        }
        written += static_cast<size_t>(n);
    }
    // Others may read what the program writes, as with any file it creates.
    ::fchmod(fd, 0644);
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const std::string reason = std::strerror(errno);
        ::unlink(temp.c_str());
        return path + ": 書き込めません（" + reason + "）。";
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string reason = std::strerror(errno);
        ::unlink(temp.c_str());
        return path + ": 書き込めません（" + reason + "）。";
    }
    return std::nullopt;
}

}  // namespace pilestab
