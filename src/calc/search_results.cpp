/*
 * Writes search results as CSV and JSON, reads the JSON back and merges the parts of a divided
 * search. A row becomes text in CsvLineText or RowJsonText; SearchResultsText collects such rows,
 * while the head, before-row and tail functions let a caller write the same JSON piece by piece.
 * ParseSearchResults checks the keys through helpers that throw a Refusal, which it turns into the
 * error text of its result. Candidates are numbered from 1 in the text and from 0 in memory, so
 * writer and reader must shift by one in opposite directions.
 */
#include "calc/search_results.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include "calc/strict_json.h"

namespace pilestab {
namespace {

using Json = nlohmann::ordered_json;  // written: keys in the order given
using ReadJson = nlohmann::json;

// Stands in memory for a figure that is null in the file.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The shortest text that reads back to the same double; nothing for a
// value without a finite size.
std::string Text(double x) {
    if (!std::isfinite(x)) return "";
    char text[64];
    // The shortest form of a double needs at most 24 characters, so the buffer is long enough and
    // the error code need not be looked at. The decimal sign is a point whatever the locale.
    const auto end = std::to_chars(text, text + sizeof text, x).ptr;
    return std::string(text, end);
}

const char* Word(CellState s) {
    switch (s) {
        case CellState::Ok: return "Ok";
        case CellState::No: return "No";
        case CellState::NotMade: return "n/a";
        case CellState::Absent: break;
    }
    return "";
}

std::string CsvHeaderText() {
    // The order must match the cells of CsvLineText one for one: 20 fixed columns, then four for
    // each check key.
    std::string h =
        "candidate,KUI,Kei,Kui,Sen,SKK,t5,H1,columns,spacing,X2,Hon,batter,piles,pile_length,pile_volume,"
        "max_ratio,max_ratio_check,verdict,first_failing";
    for (const char* key : kSearchCheckKeys) {
        const std::string k = key;
        h += "," + k + "," + k + "_value," + k + "_allowable," + k + "_ratio";
    }
    return h + "\n";
}

std::string X2Text(const std::vector<double>& xs) {
    std::string out;
    for (double x : xs) {
        // Spaces keep the whole list in one CSV cell without quotes: 1.5, 0 and -1.5 become "1.5 0
        // -1.5".
        if (!out.empty()) out += ' ';
        out += Text(x);
    }
    return out;
}

std::string CsvLineText(const SearchRow& row) {
    const CandidateValues& v = row.values;
    const CandidateResult& r = row.result;
    std::string line;
    auto cell = [&](const std::string& s) {
        // Testing the line for emptiness works because the first cell is the candidate number and
        // so has text; a later empty cell still gets its comma.
        if (!line.empty()) line += ',';
        line += s;
    };
    auto whole = [&](long long x) { cell(std::to_string(x)); };
    whole(static_cast<long long>(r.index) + 1);
    whole(v.KUI);
    cell(Text(v.Kei));
    whole(v.Kui);
    whole(v.Sen);
    whole(v.SKK);
    cell(Text(v.t5));
    whole(v.H1);
    whole(static_cast<long long>(v.X2.size()));
    // A spacing of 0 means that there is none. It is an empty cell here and null in the JSON,
    // which ReadRow turns back into 0.
    cell(v.spacing == 0 ? "" : Text(v.spacing));
    cell(X2Text(v.X2));
    whole(v.Hon);
    whole(v.batter);
    whole(r.piles);
    cell(Text(r.length));
    cell(Text(r.volume));
    cell(Text(r.maxRatio));
    cell(r.maxRatioCheck < 0 ? "" : kSearchCheckKeys[r.maxRatioCheck]);
    cell(r.pass ? "pass" : "fail");
    cell(FailingKey(r.firstFailing));
    for (const CheckCell& c : r.checks) {
        // A check that was not made or is absent still writes its four cells, three or all of them
        // empty, so that the columns after it stay in place.
        const bool made = c.state == CellState::Ok || c.state == CellState::No;
        cell(Word(c.state));
        cell(made ? Text(c.value) : "");
        cell(made ? Text(c.allowable) : "");
        cell(made ? Text(c.ratio) : "");
    }
    return line + "\n";
}

// One row on one line, written by hand: the JSON library would take as
// long as the row's calculation. The numbers are those of the CSV, which
// read back to the same doubles.
std::string RowJsonText(const SearchRow& row) {
    const CandidateValues& v = row.values;
    const CandidateResult& r = row.result;
    std::string j = "{";
    auto key = [&](const char* name) {
        // No comma goes before the first key of an object. The test of the last character also
        // covers the objects nested under checks, whose text does not start at j's beginning.
        if (j.size() > 1 && j.back() != '{') j += ',';
        j += '"';
        j += name;
        j += "\":";
    };
    auto number = [&](const char* name, double x) {
        key(name);
        // JSON has no NaN or infinity, so such a figure becomes null, and NumberAt reads it back
        // as NaN.
        j += std::isfinite(x) ? Text(x) : "null";
    };
    auto whole = [&](const char* name, long long x) {
        key(name);
        j += std::to_string(x);
    };
    // Writes the text without escaping, so it may be given plain words and keys but nothing with
    // quotes or backslashes. Empty text becomes null.
    auto word = [&](const char* name, const std::string& w) {
        key(name);
        if (w.empty()) {
            j += "null";
            return;
        }
        j += '"';
        j += w;
        j += '"';
    };
    whole("candidate", static_cast<long long>(r.index) + 1);
    whole("KUI", v.KUI);
    number("Kei", v.Kei);
    whole("Kui", v.Kui);
    whole("Sen", v.Sen);
    whole("SKK", v.SKK);
    number("t5", v.t5);
    whole("H1", v.H1);
    whole("columns", static_cast<long long>(v.X2.size()));
    number("spacing", v.spacing == 0 ? kNaN : v.spacing);
    key("X2");
    j += '[';
    for (size_t i = 0; i < v.X2.size(); ++i) {
        if (i) j += ',';
        j += Text(v.X2[i]);
    }
    j += ']';
    whole("Hon", v.Hon);
    whole("batter", v.batter);
    whole("piles", r.piles);
    number("pile_length", r.length);
    number("pile_volume", r.volume);
    number("max_ratio", r.maxRatio);
    word("max_ratio_check", r.maxRatioCheck < 0 ? "" : kSearchCheckKeys[r.maxRatioCheck]);
    word("verdict", r.pass ? "pass" : "fail");
    word("first_failing", FailingKey(r.firstFailing));
    key("checks");
    j += '{';
    for (int k = 0; k < kSearchChecks; ++k) {
        const CheckCell& c = r.checks[k];
        // Leaving the key out is how the JSON says Absent; ReadRow then does not touch that cell.
        if (c.state == CellState::Absent) continue;
        key(kSearchCheckKeys[k]);
        j += '{';
        word("verdict", Word(c.state));
        // A check not made has a verdict and no figures, and ReadRow stops after the verdict for
        // the same reason.
        if (c.state != CellState::NotMade) {
            number("value", c.value);
            number("allowable", c.allowable);
            number("ratio", c.ratio);
        }
        j += '}';
    }
    j += "}}";
    return j;
}

// A fault of a results file, thrown to leave the reader at once.
struct Refusal {
    std::string message;
};

[[noreturn]] void Refuse(const std::string& key, const std::string& expected) { throw Refusal{key + ": " + expected}; }

const ReadJson& At(const ReadJson& object, const std::string& name, const std::string& prefix = "") {
    // A key whose value is null counts as present and is returned, so each caller decides whether
    // null is allowed. The prefix serves the message alone, giving a path such as rows[3].Kei.
    if (!object.is_object() || !object.contains(name)) Refuse(prefix + name, "キーがありません。");
    return object.at(name);
}

double NumberAt(const ReadJson& object, const std::string& name, const std::string& prefix = "") {
    const ReadJson& v = At(object, name, prefix);
    if (v.is_null()) return kNaN;
    if (!v.is_number()) Refuse(prefix + name, "数値が必要です。");
    return v.get<double>();
}

std::uint64_t CountAt(const ReadJson& object, const std::string& name, const std::string& prefix = "") {
    const ReadJson& v = At(object, name, prefix);
    // The library keeps non-negative integers it parses as unsigned; the second half accepts one
    // that is held as signed. A number such as 2.0 is floating point and is refused.
    if (!v.is_number_unsigned() && !(v.is_number_integer() && v.get<long long>() >= 0))
        Refuse(prefix + name, "0 以上の整数が必要です。");
    return v.get<std::uint64_t>();
}

int IntAt(const ReadJson& object, const std::string& name, const std::string& prefix = "") {
    const ReadJson& v = At(object, name, prefix);
    if (!v.is_number_integer()) Refuse(prefix + name, "整数が必要です。");
    return v.get<int>();
}

int CheckIndex(const std::string& key) {
    for (int k = 0; k < kSearchChecks; ++k)
        if (key == kSearchCheckKeys[k]) return k;
    return -1;
}

SearchRow ReadRow(const ReadJson& j, const std::string& prefix) {
    if (!j.is_object()) Refuse(prefix, "オブジェクト {...} が必要です。");
    const std::string p = prefix + ".";
    SearchRow row;
    CandidateValues& v = row.values;
    CandidateResult& r = row.result;
    const std::uint64_t candidate = CountAt(j, "candidate", p);
    // Has to come before the subtraction: 0 - 1 in an unsigned type would wrap to the largest
    // index.
    if (candidate == 0) Refuse(p + "candidate", "1 以上の整数が必要です。");
    r.index = candidate - 1;
    // The text has no such flag for a row, so a row that is listed counts as valid.
    r.valid = true;
    v.KUI = IntAt(j, "KUI", p);
    v.Kei = NumberAt(j, "Kei", p);
    v.Kui = IntAt(j, "Kui", p);
    v.Sen = IntAt(j, "Sen", p);
    v.SKK = IntAt(j, "SKK", p);
    v.t5 = NumberAt(j, "t5", p);
    v.H1 = IntAt(j, "H1", p);
    const double spacing = NumberAt(j, "spacing", p);
    v.spacing = std::isnan(spacing) ? 0 : spacing;
    const ReadJson& xs = At(j, "X2", p);
    if (!xs.is_array()) Refuse(p + "X2", "配列 [...] が必要です。");
    for (const ReadJson& x : xs) {
        if (!x.is_number()) Refuse(p + "X2", "数値の配列が必要です。");
        v.X2.push_back(x.get<double>());
    }
    v.Hon = IntAt(j, "Hon", p);
    v.batter = IntAt(j, "batter", p);
    r.piles = IntAt(j, "piles", p);
    r.length = NumberAt(j, "pile_length", p);
    r.volume = NumberAt(j, "pile_volume", p);
    r.maxRatio = NumberAt(j, "max_ratio", p);
    // Null comes back as empty text, the reverse of what the writer's word does, so the callers
    // below test for empty.
    auto key = [&](const char* name) -> std::string {
        const ReadJson& k = At(j, name, p);
        if (k.is_null()) return "";
        if (!k.is_string()) Refuse(p + name, "文字列が必要です。");
        return k.get<std::string>();
    };
    const std::string most = key("max_ratio_check");
    r.maxRatioCheck = most.empty() ? -1 : CheckIndex(most);
    // -1 means both "no check" and "unknown key"; the text that was read tells them apart.
    if (!most.empty() && r.maxRatioCheck < 0) Refuse(p + "max_ratio_check", "照査のキーではありません。");
    const std::string verdict = key("verdict");
    if (verdict != "pass" && verdict != "fail") Refuse(p + "verdict", "\"pass\" か \"fail\" が必要です。");
    r.pass = verdict == "pass";
    const std::string failing = key("first_failing");
    // The two unsolvable words name a load case, not a check, so CheckIndex does not know them.
    // They must match what FailingKey writes, and their constants must not be negative, or the
    // test below would refuse them.
    r.firstFailing = failing.empty()                    ? -1
                     : failing == "unsolvable_normal"  ? kUnsolvableNormal
                     : failing == "unsolvable_seismic" ? kUnsolvableSeismic
                                                       : CheckIndex(failing);
    if (!failing.empty() && r.firstFailing < 0) Refuse(p + "first_failing", "照査のキーではありません。");
    const ReadJson& checks = At(j, "checks", p);
    if (!checks.is_object()) Refuse(p + "checks", "オブジェクト {...} が必要です。");
    for (const auto& item : checks.items()) {
        const std::string cp = p + "checks." + item.key();
        const int k = CheckIndex(item.key());
        if (k < 0) Refuse(cp, "照査のキーではありません。");
        CheckCell& c = r.checks[k];
        const ReadJson& cell = item.value();
        // A verdict that is not a string becomes empty text, ends as Absent and is refused below
        // together with unknown words.
        const std::string word = At(cell, "verdict", cp + ".").is_string() ? cell.at("verdict").get<std::string>() : "";
        c.state = word == "Ok" ? CellState::Ok : word == "No" ? CellState::No : word == "n/a" ? CellState::NotMade
                                                                                              : CellState::Absent;
        if (c.state == CellState::Absent) Refuse(cp + ".verdict", "\"Ok\"、\"No\" か \"n/a\" が必要です。");
        if (c.state == CellState::NotMade) continue;
        c.value = NumberAt(cell, "value", cp + ".");
        c.allowable = NumberAt(cell, "allowable", cp + ".");
        c.ratio = NumberAt(cell, "ratio", cp + ".");
    }
    return row;
}

}  // namespace

std::string SearchCsvHeader() { return CsvHeaderText(); }
std::string SearchCsvLine(const SearchRow& row) { return CsvLineText(row); }
std::string SearchRowJson(const SearchRow& row) { return RowJsonText(row); }

// Ends inside the open rows array, so that rows can follow one by one. The counts and the best row
// stand before the rows and must therefore be known when the head is written.
std::string SearchJsonHead(const SearchResultsInfo& info, const std::string& best) {
    Json head;
    head["format"] = kSearchResultsFormat;
    head["search"] = info.fingerprint;
    head["candidates_in_search"] = info.searchCandidates;
    head["shard"] = {info.shard, info.shards};
    // Candidate numbers, from 1: the first and the last of the part.
    head["range"] = {info.range.first + 1, info.range.end};
    head["all"] = info.all;
    // Null means no limit, which is not the same as a limit of 0.
    head["top"] = info.top ? Json(*info.top) : Json(nullptr);
    Json summary;
    summary["candidates"] = info.counts.candidates;
    summary["valid"] = info.counts.valid;
    summary["invalid"] = info.counts.candidates - info.counts.valid;
    summary["passing"] = info.counts.passing;
    summary["failing"] = info.counts.valid - info.counts.passing;
    // Rounded to milliseconds: 12.34567 becomes 12.346.
    summary["seconds"] = std::round(info.seconds * 1000) / 1000;
    // Parsed again so that the row is nested as an object; put in as text it would come out as one
    // quoted string. The ordered type keeps its keys in the order written.
    summary["best"] = best.empty() ? Json(nullptr) : Json::parse(best);
    std::string out = "{\n";
    for (const auto& item : head.items()) out += "  " + Json(item.key()).dump() + ": " + item.value().dump() + ",\n";
    out += "  \"summary\": " + summary.dump() + ",\n";
    out += "  \"rows\": [";
    return out;
}

// The argument is the number of rows already written: the first row gets just a line break, later
// ones a comma before it.
std::string SearchJsonBeforeRow(std::uint64_t written) { return written == 0 ? "\n    " : ",\n    "; }

std::string SearchJsonTail(std::uint64_t written) { return written == 0 ? "]\n}\n" : "\n  ]\n}\n"; }

void SearchResultsText::add(const SearchRow& row) {
    if (wantCsv_) csv_ += CsvLineText(row);
    if (!wantJson_) return;
    const std::string j = RowJsonText(row);
    // Looks at the first row alone, so the best passing row has to be added before the others. If
    // the first row fails, there is no best row.
    if (json_.empty() && row.result.pass) best_ = j;
    json_ += json_.empty() ? "    " : ",\n    ";
    json_ += j;
}

void SearchResultsText::append(const SearchResultsText& more) {
    csv_ += more.csv_;
    // The best row comes from the text that holds the first row, so a later text can supply it
    // just while this one is empty. Texts must be appended in row order.
    if (best_.empty() && json_.empty()) best_ = more.best_;
    if (!more.json_.empty()) json_ += (json_.empty() ? "" : ",\n") + more.json_;
}

std::string SearchResultsText::csv() const { return CsvHeaderText() + csv_; }

std::string SearchResultsText::json(const SearchResultsInfo& info) const {
    // Has to give the same characters as the head, before-row and tail functions: json_ already
    // carries the indent of its first row, and with no rows the array closes at once as [].
    return SearchJsonHead(info, best_) + (json_.empty() ? "" : "\n" + json_ + "\n  ") + "]\n}\n";
}

SearchResultsRead ParseSearchResults(const std::string& text, const std::string& path) {
    SearchResultsRead out;
    const StrictJson parsed = ParseStrictJson(text);
    if (!parsed.error.empty()) {
        out.error = path + ": " + parsed.error;
        return out;
    }
    try {
        const ReadJson& top = parsed.value;
        if (!top.is_object()) Refuse("(全体)", "探索結果は JSON のオブジェクト {...} でなければなりません。");
        const ReadJson& format = At(top, "format");
        if (!format.is_string() || format.get<std::string>() != kSearchResultsFormat)
            Refuse("format", std::string("\"") + kSearchResultsFormat + "\" が必要です。");
        SearchResultsInfo& info = out.info;
        const ReadJson& search = At(top, "search");
        if (!search.is_string()) Refuse("search", "文字列が必要です。");
        info.fingerprint = search.get<std::string>();
        info.searchCandidates = CountAt(top, "candidates_in_search");
        const ReadJson& shard = At(top, "shard");
        // The type and size tests come first because the conversions after them rely on them. The
        // upper limit keeps both numbers within int and bounds the table that MergeSearchResults
        // allocates for the parts.
        if (!shard.is_array() || shard.size() != 2 || !shard[0].is_number_integer() || !shard[1].is_number_integer() ||
            shard[0].get<long long>() < 1 || shard[0].get<long long>() > shard[1].get<long long>() ||
            shard[1].get<long long>() > 1000000)
            Refuse("shard", "[K, N]（1 ≤ K ≤ N）が必要です。");
        info.shard = shard[0].get<int>();
        info.shards = shard[1].get<int>();
        // Worked out anew from K, N and the number of candidates; the file's own range key is not
        // read.
        info.range = ShardRange(info.searchCandidates, info.shard, info.shards);
        const ReadJson& all = At(top, "all");
        if (!all.is_boolean()) Refuse("all", "true か false が必要です。");
        info.all = all.get<bool>();
        if (!At(top, "top").is_null()) info.top = CountAt(top, "top");
        const ReadJson& summary = At(top, "summary");
        info.counts.candidates = CountAt(summary, "candidates", "summary.");
        info.counts.valid = CountAt(summary, "valid", "summary.");
        info.counts.passing = CountAt(summary, "passing", "summary.");
        info.seconds = NumberAt(summary, "seconds", "summary.");
        // Passing may not exceed valid, nor valid the candidates, and the candidates must fill the
        // part exactly: a part from 100 up to 200 needs 100 of them.
        if (info.counts.valid > info.counts.candidates || info.counts.passing > info.counts.valid ||
            info.counts.candidates != info.range.end - info.range.first)
            Refuse("summary", "候補の数が合いません。");
        const ReadJson& rows = At(top, "rows");
        if (!rows.is_array()) Refuse("rows", "配列 [...] が必要です。");
        // Messages number the rows from 1, so the first is rows[1].
        for (size_t i = 0; i < rows.size(); ++i) out.rows.push_back(ReadRow(rows[i], "rows[" + std::to_string(i + 1) + "]"));
    } catch (const Refusal& r) {
        out.error = path + ": " + r.message;
    } catch (const nlohmann::json::exception& e) {
        out.error = path + ": 読めません（" + e.what() + "）。";
    }
    return out;
}

SearchResultsRead ReadSearchResults(const std::string& path) {
    // Binary mode hands the bytes to the parser without changing line ends.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        SearchResultsRead out;
        out.error = path + ": 読めません（" + std::strerror(errno) + "）。";
        return out;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseSearchResults(text.str(), path);
}

// Joins the parts of one search, given in any order, into the result of the whole. Each part must
// be there exactly once, and paths must run parallel to parts, as it names them in messages. The
// parts' own error texts are not looked at, so the caller has to stop on a failed read beforehand.
SearchResultsRead MergeSearchResults(const std::vector<SearchResultsRead>& parts, const std::vector<std::string>& paths) {
    SearchResultsRead out;
    if (parts.empty()) {
        out.error = "merge: 探索結果がありません。";
        return out;
    }
    const SearchResultsInfo& first = parts.front().info;
    // Entry K - 1 holds the position of the part that supplied shard K, or -1 while none has.
    std::vector<int> seen(static_cast<size_t>(first.shards), -1);
    std::vector<SearchRow> passing, failing;
    SearchResultsInfo& info = out.info;
    info = first;
    // The result describes itself as part 1 of 1 over all candidates, and the sums start from zero
    // because the first part is added in the loop like the rest.
    info.shard = info.shards = 1;
    info.range = {0, first.searchCandidates};
    info.counts = {};
    info.seconds = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        const SearchResultsInfo& p = parts[i].info;
        const std::string& name = paths[i];
        if (p.fingerprint != first.fingerprint || p.searchCandidates != first.searchCandidates) {
            out.error = name + ": search: " + paths[0] + " とは別の探索の結果です。";
            return out;
        }
        if (p.shards != first.shards) {
            out.error = name + ": shard: " + paths[0] + " とは分け方が違います（" + std::to_string(p.shards) + " 分割と " +
                        std::to_string(first.shards) + " 分割）。";
            return out;
        }
        if (p.all != first.all || p.top != first.top) {
            out.error = name + ": " + paths[0] + " とは --all か --top が違います。";
            return out;
        }
        // Within bounds because the reader accepts just 1 ≤ K ≤ N and N was compared above.
        int& other = seen[static_cast<size_t>(p.shard - 1)];
        if (other >= 0) {
            out.error = name + ": shard: " + std::to_string(p.shard) + "/" + std::to_string(p.shards) + " は " +
                        paths[static_cast<size_t>(other)] + " と同じ部分です。";
            return out;
        }
        other = static_cast<int>(i);
        info.counts.candidates += p.counts.candidates;
        info.counts.valid += p.counts.valid;
        info.counts.passing += p.counts.passing;
        info.seconds += p.seconds;
        for (const SearchRow& row : parts[i].rows) (row.result.pass ? passing : failing).push_back(row);
    }
    std::string missing;
    // With 4 parts of which 2 and 3 were given, this lists "1/4, 4/4".
    for (size_t k = 0; k < seen.size(); ++k)
        if (seen[k] < 0) missing += (missing.empty() ? "" : ", ") + std::to_string(k + 1) + "/" + std::to_string(seen.size());
    if (!missing.empty()) {
        out.error = "merge: 探索結果の部分が足りません（" + missing + "）。";
        return out;
    }
    // Each part is ordered within itself at best, so the joined rows are sorted again. BetterRow
    // must be a strict order, false for a row against itself, as std::sort requires.
    std::sort(passing.begin(), passing.end(),
              [](const SearchRow& a, const SearchRow& b) { return BetterRow(a.result, b.result); });
    // Cut after sorting, so that the best rows of all parts remain: with a limit of 10, three
    // parts may bring 30 passing rows and 10 stay. The counts still include the rows dropped here.
    if (info.top && passing.size() > *info.top) passing.resize(*info.top);
    // Failing rows go back into candidate order and are not limited by top.
    std::sort(failing.begin(), failing.end(),
              [](const SearchRow& a, const SearchRow& b) { return a.result.index < b.result.index; });
    out.rows = std::move(passing);
    // Passing rows go first, the order that SearchResultsText::add needs to find the best row.
    out.rows.insert(out.rows.end(), failing.begin(), failing.end());
    return out;
}

}  // namespace pilestab
