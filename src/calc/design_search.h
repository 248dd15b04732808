// A search over designs: a base design and ranges of the values an engineer
// varies by hand (method and diameter, pile length, steel grade and wall
// thickness, the columns, the piles per column, the batter of the outer
// columns). Every combination is a candidate with a fixed number; each one
// is checked by the design-file rules, calculated with the whole cycle and
// kept with its verdicts and its material, so that the lightest passing
// designs come first. docs/search.md describes the file and the results.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/design_file.h"

namespace pilestab {

inline constexpr const char* kSearchFormat = "pilestab-search/1";

// One method with the diameters searched for it, and the values the method
// asks besides (taken from the base when the search file does not give them).
struct SearchGroup {
    int KUI = 0;
    int Kui = 0;
    int Sen = 0;
    double H3 = 0;
    double Kei = 0;
    std::vector<int> SKK;     // {0} for a method without a steel pipe
    std::vector<double> t5;   // {0} likewise
    std::uint64_t first = 0;  // number of the group's first candidate
    std::uint64_t size = 0;
};

// Column coordinates (m), column 1 first.
struct SearchLayout {
    std::vector<double> X2;
    double spacing = 0;  // m; 0 for a layout given as a list
};

// Which parts of the candidates the rules accept, learned as they come.
struct SearchRulesMemo;

struct SearchSpace {
    Design base;
    std::vector<SearchGroup> groups;
    std::vector<int> H1;
    std::vector<SearchLayout> layouts;
    std::vector<int> Hon;
    std::vector<int> batter;
    std::uint64_t candidates = 0;
    // The same for two files that describe the same candidates, wherever
    // they lie: what keeps parts of different searches from being merged.
    std::string fingerprint;
    // Shared by the copies of the space: they hold the same candidates.
    std::shared_ptr<SearchRulesMemo> rules;
};

struct SearchReadResult {
    std::optional<SearchSpace> space;
    std::string error;  // one line: "file: key: what was expected"
};

// `path` names the search file in messages; a base named by a file is
// read relative to `folder`.
SearchReadResult ParseSearch(const std::string& text, const std::string& path, const std::string& folder);
SearchReadResult ReadSearchFile(const std::string& path);

// What a candidate varies, as its row shows it.
struct CandidateValues {
    int KUI = 0, Kui = 0, Sen = 0, SKK = 0, H1 = 0, Hon = 0, batter = 0;
    double Kei = 0, t5 = 0;
    std::vector<double> X2;
    double spacing = 0;  // 0 for a layout of the list
};

// The candidate of number `index` (0-based, in the fixed order of
// docs/search.md).
Design CandidateDesign(const SearchSpace& space, std::uint64_t index, CandidateValues* values = nullptr);
// Only what it varies: a row of the results needs no design.
CandidateValues CandidateValuesOf(const SearchSpace& space, std::uint64_t index);

// The checks a row carries, in its columns' order; the key is that of the
// check list and the values file.
inline constexpr int kSearchChecks = 12;
extern const std::array<const char*, kSearchChecks> kSearchCheckKeys;
// Failing without a failing check: a load case that cannot be solved.
inline constexpr int kUnsolvableNormal = kSearchChecks;
inline constexpr int kUnsolvableSeismic = kSearchChecks + 1;
// The key of a first failing check: a check key, "unsolvable_normal" or "unsolvable_seismic".
std::string FailingKey(int failing);

enum class CellState : std::uint8_t { Absent, Ok, No, NotMade };

struct CheckCell {
    CellState state = CellState::Absent;  // Absent: the sheet has no such check
    double value = 0, allowable = 0, ratio = 0;
};

struct CandidateResult {
    std::uint64_t index = 0;
    bool valid = false;
    bool pass = false;
    int piles = 0;
    double length = 0;  // m: piles × H1
    double volume = 0;  // m³: length × π D² / 4, D = Kei / 1000
    double maxRatio = 0;  // NaN when no check with a ratio was made
    int maxRatioCheck = -1;
    int firstFailing = -1;  // a check, kUnsolvableNormal/Seismic, or -1
    std::array<CheckCell, kSearchChecks> checks{};
};

// Validated by CheckDesign; an invalid design is not calculated.
CandidateResult EvaluateCandidate(const Design& d, std::uint64_t index);

// The candidates of one worker, one after another: each design is built in
// the place of the last, and the rules judge each part of a candidate (the
// pile and its length; the columns) once for the whole space, since neither
// part's verdict depends on the other. The same rows as EvaluateCandidate.
class CandidateEvaluator {
public:
    explicit CandidateEvaluator(const SearchSpace& space);
    CandidateResult operator()(std::uint64_t index);

private:
    const SearchSpace& space_;
    Design design_;
};

// The order of the results: the least pile volume first, then the least
// total length, then the smallest largest ratio, then the candidate number.
bool BetterRow(const CandidateResult& a, const CandidateResult& b);

// The K-th (1-based) of N equal parts of [0, candidates).
struct CandidateRange {
    std::uint64_t first = 0, end = 0;
};
CandidateRange ShardRange(std::uint64_t candidates, int k, int n);

// A folder of the process's own, for rows kept beyond memory: a name
// nobody can guess, mode 0700, in the system's temporary folder ($TMPDIR).
// Its files have no names (made unnamed, or unlinked as soon as opened), so
// that they go with the process however it ends; the folder itself goes
// with this object.
class ScratchFolder {
public:
    ScratchFolder();  // throws std::runtime_error with one line why not
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return path_; }
    // An open file without a name; throws std::runtime_error.
    int newFile();

private:
    std::string path_;
};

// Rows kept in runs of unnamed files of a scratch folder and read back
// merged: the memory is that of one run and the merge's buffers, however
// many rows there are.
class RowStore {
public:
    static constexpr std::size_t kRunRows = 8192;  // 3.5 MB in memory
    static constexpr std::size_t kFanIn = 64;      // runs merged at once

    // `sorted`: read back in the results' order (BetterRow); otherwise in
    // the order added. `folder` must outlive the store.
    RowStore(ScratchFolder& folder, bool sorted, std::size_t runRows = kRunRows, std::size_t fanIn = kFanIn);
    ~RowStore();
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;

    void add(const CandidateResult& r);  // throws std::runtime_error when a file cannot take it
    std::uint64_t size() const { return size_; }
    // The first row in the order (the best of a sorted store); nothing when empty.
    const CandidateResult* first() const;
    // Every row in order, after the last add; `take` returns false to stop.
    // Throws std::runtime_error when a file cannot be read back.
    void forEach(const std::function<bool(const CandidateResult&)>& take);
    // The number of files the store holds open.
    std::size_t files() const { return runs_.size(); }
    // The rows still in memory to a file of their own: what a worker does
    // with its store before it ends, so that the end has only files to merge.
    void flush();
    // The rows of another sorted store of the same folder, whose files this
    // one takes over; `other` is left empty.
    void absorb(RowStore&& other);

private:
    struct Run {
        int fd = -1;
        std::uint64_t rows = 0;
        int level = 0;
    };
    void spill();
    void narrow();
    Run merged(std::size_t from);

    ScratchFolder& folder_;
    bool sorted_;
    std::size_t runRows_, fanIn_;
    std::vector<CandidateResult> rows_;  // not yet in a file
    bool rowsSorted_ = true;
    std::vector<Run> runs_;
    std::uint64_t size_ = 0;
    std::optional<CandidateResult> first_;
};

struct SearchCounts {
    std::uint64_t candidates = 0, valid = 0, passing = 0;
};

struct SearchRun {
    CandidateRange range;
    unsigned threads = 1;
    // Passing rows kept: the best `keep` of them, or every one.
    std::optional<std::uint64_t> keep;
    // Without `keep`, every passing row goes to a sorted store in this
    // folder (SearchOutcome::stored) instead of memory.
    ScratchFolder* scratch = nullptr;
    // The rows of a run, shared by the workers' stores (down to 1024 each).
    std::size_t runRows = RowStore::kRunRows;
    // Every valid failing candidate, in candidate order, on the calling thread.
    std::function<void(const CandidateResult&)> onFailing;
    // Candidates done, on the calling thread about ten times a second.
    std::function<void(std::uint64_t done)> onProgress;
    // Set from anywhere (a signal handler too) to stop soon.
    const std::atomic<bool>* stop = nullptr;
};

struct SearchOutcome {
    SearchCounts counts;
    std::vector<CandidateResult> rows;  // passing, best first (empty when stored)
    std::unique_ptr<RowStore> stored;   // passing, with a scratch folder and no keep
    bool stopped = false;
};

// The candidates of the range on `threads` workers; the outcome does not
// depend on their number.
SearchOutcome RunSearch(const SearchSpace& space, const SearchRun& run);

}  // namespace pilestab
