// The results of a search as files: the CSV of its rows for people and
// spreadsheets, and the JSON of the same rows with a summary for scripts and
// for merging the parts of a search spread over machines. A merge of the
// parts writes exactly what one run of the whole search writes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc/design_search.h"

namespace pilestab {

inline constexpr const char* kSearchResultsFormat = "pilestab-search-results/1";

struct SearchRow {
    CandidateValues values;
    CandidateResult result;
};

// What a results file says besides its rows.
struct SearchResultsInfo {
    std::string fingerprint;
    std::uint64_t searchCandidates = 0;  // of the whole search
    int shard = 1, shards = 1;
    CandidateRange range;
    bool all = false;  // failing rows written too
    std::optional<std::uint64_t> top;
    SearchCounts counts;  // of the candidates of `range`
    double seconds = 0;
};

// The files piece by piece, for writing them while their rows are read
// back: the bytes of SearchResultsText.
std::string SearchCsvHeader();
std::string SearchCsvLine(const SearchRow& row);
std::string SearchRowJson(const SearchRow& row);
// The JSON before its first row; `best` is the JSON of the first row when
// that passes, and empty otherwise.
std::string SearchJsonHead(const SearchResultsInfo& info, const std::string& best);
// What stands before the row that follows `written` rows, and after the last.
std::string SearchJsonBeforeRow(std::uint64_t written);
std::string SearchJsonTail(std::uint64_t written);

// Both files, row by row: the passing rows best first, then (with --all)
// the failing ones in candidate order.
class SearchResultsText {
public:
    // Only the files asked for are made: a row's JSON costs as much as its
    // calculation.
    explicit SearchResultsText(bool csv = true, bool json = true) : wantCsv_(csv), wantJson_(json) {}
    void add(const SearchRow& row);
    // The rows of `more` after these.
    void append(const SearchResultsText& more);
    std::string csv() const;
    std::string json(const SearchResultsInfo& info) const;

private:
    bool wantCsv_, wantJson_;
    std::string csv_;
    std::string json_;
    std::string best_;
};

struct SearchResultsRead {
    SearchResultsInfo info;
    std::vector<SearchRow> rows;
    std::string error;  // one line naming the file; empty when read
};

SearchResultsRead ParseSearchResults(const std::string& text, const std::string& path);
SearchResultsRead ReadSearchResults(const std::string& path);

// The parts of one search, each read by ReadSearchResults, as the whole
// search gives them: every part once, of the same search and options.
SearchResultsRead MergeSearchResults(const std::vector<SearchResultsRead>& parts, const std::vector<std::string>& paths);

}  // namespace pilestab
