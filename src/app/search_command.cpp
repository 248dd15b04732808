/*
 * Runs a design search from the command line: arguments become a SearchCommand, RunSearch
 * calculates the candidates, and the rows go out as CSV, JSON or one design file.
 * ParseSearchArguments settles which options go together, so RunSearchCommand need only check the
 * files before it branches to Merge or to a new search. Rows with a bound on their number stay in
 * memory, while the others pass through a scratch folder and are read back as the outputs are
 * written. A signal handler shares gStop with the workers and the scratch path with the run, so an
 * interrupted search ends with exit code 130 and no files.
 */
#include "app/search_command.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <filesystem>
#include <iostream>
#include <thread>
#include <utility>

#include "calc/design_search.h"
#include "calc/search_results.h"
#include "core/design_file.h"
#include "core/output_files.h"

namespace pilestab {
namespace {

// Set by the signal handler and handed to the search as run.stop. Nothing here sets it back to
// false, so a stop asked for during the calculation is still seen just before the files are
// written.
std::atomic<bool> gStop{false};
// The scratch folder of the run, for a second Ctrl-C to take away: its files
// have no names and go with the process.
char gScratch[4096];
// Guards gScratch: it goes up only after the whole path has been copied, so the handler never
// removes a half-written name.
std::atomic<bool> gScratchShown{false};

// The exchange tells the first signal from the second: the first finds false, leaves true and
// returns, so the run can wind down. The next finds true, removes the folder, restores the default
// action and raises the signal again, so the process ends as killed by it. SIGINT and SIGTERM
// share the flag, so one after the other also counts as two.
void AskToStop(int signal) {
    if (!gStop.exchange(true)) return;
    // rmdir may be called from a signal handler, which is not promised of the std::filesystem
    // functions. It removes empty folders only.
    if (gScratchShown.load()) ::rmdir(gScratch);
    ::signal(signal, SIG_DFL);
    ::raise(signal);  // delivered when the handler returns
}

// The scratch folder while the run has one.
class ShownScratch {
public:
    // A run that stores no rows passes null and shows nothing. A path must fit with its
    // terminating null, so 4095 bytes is the longest; a longer one is left out rather than cut,
    // since a cut path would name another folder.
    explicit ShownScratch(const ScratchFolder* folder) {
        if (!folder || folder->path().size() >= sizeof gScratch) return;
        std::memcpy(gScratch, folder->path().c_str(), folder->path().size() + 1);
        gScratchShown.store(true);
    }
    // Only the flag is lowered. The caller declares this object after the folder's owner, so it is
    // destroyed first and the handler stops using the path before the folder goes.
    ~ShownScratch() { gScratchShown.store(false); }
    ShownScratch(const ShownScratch&) = delete;
    ShownScratch& operator=(const ShownScratch&) = delete;
};

// Ctrl-C asks the workers to stop; a second one ends the program at once.
void StopOnInterrupt() {
    struct sigaction action {};
    action.sa_handler = AskToStop;
    // Without SA_RESTART, a blocking system call cut short by the signal may fail with EINTR
    // instead of carrying on. Without SA_NODEFER, the signal stays blocked inside its own handler,
    // which is why the raise there waits for the return.
    action.sa_flags = 0;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// Reads a decimal whole number from lo to hi, both included. from_chars takes no sign or leading
// space for an unsigned type and reports overflow, and the comparison of end refuses trailing
// characters, so "-1", " 5", "12x" and an empty string all give nullopt.
std::optional<std::uint64_t> Whole(const std::string& s, std::uint64_t lo, std::uint64_t hi) {
    std::uint64_t x = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), x);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty() || x < lo || x > hi) return std::nullopt;
    return x;
}

// Whether the command may write `path`: its folder takes files, and it is no
// device or pipe, which the atomic rename would replace by a plain file.
std::optional<std::string> CheckTarget(const std::string& path) {
    if (auto fault = CheckOutputFolder(path)) return fault;
    std::error_code ec;
    // status follows symbolic links, so a link is judged by what it leads to. A path that does not
    // exist yet passes, as the run will create it.
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return path + ": 通常のファイルではないので書き込めません（デバイスやパイプは置き換えません）。";
    return std::nullopt;
}

// Every file of a run is written through the program's one writer: all of
// them in place, or none.
std::optional<std::string> WriteOutputs(const std::vector<std::pair<std::string, std::string>>& files) {
    std::vector<Output> outputs;
    for (const auto& [path, bytes] : files) outputs.push_back({path, bytes, {}});
    // The qualified name reaches the program's writer outside this unnamed namespace, not this
    // function of the same name. The empty third member above means that the bytes are the whole
    // file, with no rows to produce.
    return pilestab::WriteOutputs(outputs);
}

// No output over an input or over another output, by the file each name
// reaches.
std::optional<std::string> NamedTwice(const SearchCommand& c) {
    // Paths left empty are skipped: they stand for options not given, and two of them must not
    // count as the same file.
    std::vector<NamedFile> files;
    if (!c.searchPath.empty()) files.push_back({"探索ファイル", c.searchPath});
    for (const std::string& part : c.mergePaths) files.push_back({"--merge", part});
    if (!c.csvPath.empty()) files.push_back({"-o", c.csvPath});
    if (!c.jsonPath.empty()) files.push_back({"--json", c.jsonPath});
    return OneFileNamedTwice(files);
}

// Rounds to whole seconds, with negative times as 0, and shows hours only from 3600 s: 65 gives
// "1:05", and 3725 gives "1:02:05" (3725 / 60 = 62, 62 % 60 = 2, 3725 % 60 = 5).
std::string Clock(double seconds) {
    const long long s = std::llround(std::max(0.0, seconds));
    char text[32];
    if (s >= 3600) std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    else std::snprintf(text, sizeof text, "%lld:%02lld", s / 60, s % 60);
    return text;
}

std::string Rate(double perSecond) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", perSecond);
    return text;
}

// Candidates done, the rate and the time left, redrawn on one terminal line.
class ProgressBar {
public:
    ProgressBar(std::uint64_t total, bool shown) : total_(total), shown_(shown), start_(Now()) {}

    // The time left assumes the mean rate so far. With 50 of 200 done after 10 s, the rate is 5
    // per second, the share 0.25, 6 of the 24 cells are filled and 150 / 5 = 30 s remain, shown as
    // "0:30". An empty range counts as complete, which avoids a division by zero, and without a
    // rate the time left is "-".
    void update(std::uint64_t done) {
        if (!shown_) return;
        const double elapsed = Now() - start_;
        const double rate = elapsed > 0 ? done / elapsed : 0;
        const double share = total_ ? static_cast<double>(done) / static_cast<double>(total_) : 1;
        const int filled = static_cast<int>(share * kWidth);
        std::string bar(static_cast<size_t>(filled), '#');
        bar.resize(kWidth, '-');
        char text[160];
        std::snprintf(text, sizeof text, "\r探索 [%s] %3.0f%%  %llu/%llu  %s 件/秒  残り %s", bar.c_str(), share * 100,
                      static_cast<unsigned long long>(done), static_cast<unsigned long long>(total_), Rate(rate).c_str(),
                      rate > 0 ? Clock((total_ - done) / rate).c_str() : "-");
        // The line starts with a carriage return and ends by erasing to the right, so a shorter
        // text leaves no remains of a longer one. No newline follows, so clear() has to run before
        // anything else is printed to stderr.
        std::cerr << text << "\033[K" << std::flush;
        drawn_ = true;
    }

    // Does nothing unless a bar was drawn, which keeps the escape codes out of a redirected
    // stderr.
    void clear() {
        if (drawn_) std::cerr << "\r\033[K" << std::flush;
        drawn_ = false;
    }

private:
    static constexpr int kWidth = 24;
    // The steady clock never goes back, so setting the system time during a long search cannot
    // spoil the rate.
    static double Now() {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    std::uint64_t total_;
    bool shown_;
    double start_;
    bool drawn_ = false;
};

// The invalid and failing counts are differences: 100 candidates with 80 valid and 30 passing give
// 20 invalid and 50 failing. This needs passing <= valid <= candidates, as the counts are
// unsigned. Zero threads marks a merge, whose time is given as a total without a rate.
std::string SummaryLine(const std::string& name, const SearchCounts& c, double seconds, unsigned threads) {
    std::string line = name + ": 候補 " + std::to_string(c.candidates) + "、有効 " + std::to_string(c.valid) + "（無効 " +
                       std::to_string(c.candidates - c.valid) + "）、合格 " + std::to_string(c.passing) + "、不合格 " +
                       std::to_string(c.valid - c.passing);
    char time[96];
    if (threads) {
        std::snprintf(time, sizeof time, "、%.2f 秒（%s 件/秒、%u スレッド）", seconds,
                      Rate(seconds > 0 ? c.candidates / seconds : 0).c_str(), threads);
    } else {
        std::snprintf(time, sizeof time, "、計 %.2f 秒", seconds);
    }
    return line + time;
}

// 130 is the shell's convention for a program ended by SIGINT, 128 + 2. A stop by SIGTERM returns
// it as well.
int Interrupted(const std::string& searchPath) {
    std::cerr << searchPath << ": 中断しました。ファイルは書き込んでいません。\n";
    return 130;
}

// A result carries its candidate's index, and the values are worked out again from the space. Rows
// can therefore be kept or stored as bare results until they are written.
SearchRow RowOf(const SearchSpace& space, const CandidateResult& r) {
    return {CandidateValuesOf(space, r.index), r};
}

// Reads every part before merging, and stops with 2 at the first one that cannot be read or when
// the parts do not merge; a failed write gives 1. Unlike a search, it holds all rows and the
// finished texts in memory.
int Merge(const SearchCommand& c) {
    std::vector<SearchResultsRead> parts;
    for (const std::string& path : c.mergePaths) {
        parts.push_back(ReadSearchResults(path));
        if (!parts.back().error.empty()) {
            std::cerr << parts.back().error << "\n";
            return 2;
        }
    }
    const SearchResultsRead merged = MergeSearchResults(parts, c.mergePaths);
    if (!merged.error.empty()) {
        std::cerr << merged.error << "\n";
        return 2;
    }
    SearchResultsText text(!c.csvPath.empty(), !c.jsonPath.empty());
    for (const SearchRow& row : merged.rows) text.add(row);
    std::vector<std::pair<std::string, std::string>> files;
    if (!c.csvPath.empty()) files.emplace_back(c.csvPath, text.csv());
    if (!c.jsonPath.empty()) files.emplace_back(c.jsonPath, text.json(merged.info));
    if (auto fault = WriteOutputs(files)) {
        std::cerr << *fault << "\n";
        return 1;
    }
    std::cerr << SummaryLine("merge", merged.info.counts, merged.info.seconds, 0) << "\n";
    return 0;
}

}  // namespace

// Takes the arguments after the word "search" and returns either the command or the text of the
// first problem found. Rules about combinations wait until the loop is over, so the options may
// come in any order.
std::variant<SearchCommand, std::string> ParseSearchArguments(const std::vector<std::string>& args) {
    SearchCommand c;
    bool merge = false;
    // Moves the caller's index on to the value, so that the loop does not read it again as an
    // argument of its own.
    auto value = [&](size_t& i) -> std::optional<std::string> {
        if (i + 1 >= args.size()) return std::nullopt;
        return args[++i];
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--merge") {
            // From here on, plain names are parts to merge. One given before --merge has already
            // become searchPath and is refused below.
            merge = true;
        } else if (a == "-o" || a == "--json") {
            const auto v = value(i);
            if (!v) return a + " の後にファイル名がありません。 / " + a + " needs a file name.";
            (a == "-o" ? c.csvPath : c.jsonPath) = *v;
        } else if (a == "--top" || a == "--threads" || a == "--design-of") {
            const auto v = value(i);
            const auto n = v ? Whole(*v, 1, a == "--threads" ? 1024 : 1'000'000'000'000ULL) : std::nullopt;
            if (!n) {
                return a + " の後に " + (a == "--threads" ? "1～1024" : "1 以上") + " の整数が必要です。 / " + a +
                       " needs a whole number" + (a == "--threads" ? " from 1 to 1024." : " from 1.");
            }
            if (a == "--top") c.top = *n;
            else if (a == "--threads") c.threads = static_cast<unsigned>(*n);
            else c.designOf = *n;
        } else if (a == "--shard") {
            const auto v = value(i);
            // For "2/5" the slash is at 1, so K is 2 and N is 5. A missing value or slash leaves
            // npos and both numbers empty, and "5/2" fails on K > N.
            const size_t slash = v ? v->find('/') : std::string::npos;
            const auto k = slash == std::string::npos ? std::nullopt : Whole(v->substr(0, slash), 1, 1000000);
            const auto n = slash == std::string::npos ? std::nullopt : Whole(v->substr(slash + 1), 1, 1000000);
            if (!k || !n || *k > *n)
                return "--shard の後に K/N（1 ≤ K ≤ N）が必要です。 / --shard needs K/N with 1 <= K <= N.";
            c.shard = static_cast<int>(*k);
            c.shards = static_cast<int>(*n);
        } else if (a == "--all") {
            c.all = true;
        } else if (!a.empty() && a[0] == '-') {
            return "不明なオプション / unknown option: " + a;
        } else if (merge) {
            c.mergePaths.push_back(a);
        } else if (c.searchPath.empty()) {
            c.searchPath = a;
        } else {
            return "探索ファイルは 1 つだけです / one search file only: " + a;
        }
    }
    if (merge) {
        if (!c.searchPath.empty()) return "--merge は探索ファイルと一緒には使えません。 / --merge takes results, not a search file: " + c.searchPath;
        if (c.mergePaths.empty()) return "--merge の後に探索結果（JSON）がありません。 / --merge needs the parts' JSON files.";
        if (c.top || c.all || c.threads || c.shards != 1 || c.designOf)
            return "--merge と一緒に使えるのは -o と --json だけです。 / --merge takes -o and --json only.";
    } else if (c.searchPath.empty()) {
        return "探索ファイルがありません。 / The search file is missing.";
    }
    if (c.designOf) {
        if (c.csvPath.empty()) return "-o DESIGN.json がありません。 / -o DESIGN.json is missing.";
        if (!c.jsonPath.empty() || c.shards != 1)
            return "--design-of と一緒には --json も --shard も使えません。 / --design-of takes neither --json nor --shard.";
        // With --top 10, row 10 can still be asked for and row 11 is refused before anything is
        // calculated.
        if (c.top && *c.designOf > *c.top)
            return "--design-of の行が --top の行の外です。 / --design-of names a row past --top.";
    }
    if (c.csvPath.empty() && c.jsonPath.empty())
        return "-o RESULTS.csv がありません。 / -o RESULTS.csv is missing.";
    return c;
}

// Everything that can be refused cheaply comes before the calculation: names that collide, an
// unreadable search file, targets that cannot be written. A long search is then not lost to a
// mistyped output path.
int RunSearchCommand(const SearchCommand& c) {
    if (auto twice = NamedTwice(c)) {
        std::cerr << *twice << "\n";
        return 2;
    }
    if (!c.mergePaths.empty()) {
        for (const std::string* path : {&c.csvPath, &c.jsonPath})
            if (!path->empty())
                if (auto fault = CheckTarget(*path)) {
                    std::cerr << *fault << "\n";
                    return 1;
                }
        return Merge(c);
    }
    const SearchReadResult read = ReadSearchFile(c.searchPath);
    if (!read.space) {
        std::cerr << read.error << "\n";
        return 2;
    }
    const SearchSpace& space = *read.space;
    for (const std::string* path : {&c.csvPath, &c.jsonPath})
        if (!path->empty())
            if (auto fault = CheckTarget(*path)) {
                std::cerr << *fault << "\n";
                return 1;
            }

    // hardware_concurrency may return 0 when the number of cores is unknown, hence the lower limit
    // of one thread.
    const unsigned threads = c.threads ? c.threads : std::max(1u, std::thread::hardware_concurrency());
    SearchRun run;
    run.range = ShardRange(space.candidates, c.shard, c.shards);
    run.threads = threads;
    run.stop = &gStop;
    // The passing rows the output needs: the design of a row needs those
    // up to it, in order.
    run.keep = c.designOf ? c.designOf : c.top;
    // Rows without a bound on their number wait in files for the output:
    // every passing row without --top, every failing row of --all.
    const bool storeFailing = c.all && !c.designOf;
    // Declared before the row stores and the outcome, so it is destroyed after them and the folder
    // outlives whatever was made with it.
    std::unique_ptr<ScratchFolder> scratch;
    if (!run.keep || storeFailing) {
        try {
            scratch = std::make_unique<ScratchFolder>();
        } catch (const std::exception& e) {
            std::cerr << c.searchPath << ": " << e.what() << "\n";
            return 1;
        }
    }
    const ShownScratch shown(scratch.get());
    // With a bound on the passing rows they come back in outcome.rows; without one they go through
    // the folder to outcome.stored. The folder may exist for the failing rows alone, so it is
    // passed on only in the second case.
    run.scratch = run.keep ? nullptr : scratch.get();
    std::unique_ptr<RowStore> failingRows;
    if (storeFailing) failingRows = std::make_unique<RowStore>(*scratch, false);
    std::vector<std::uint64_t> failingFirst;  // for --design-of, the first failing candidates
    std::uint64_t failing = 0;
    if (c.all) {
        run.onFailing = [&](const CandidateResult& r) {
            // Counted in each mode, for the message on a row past the end. For --design-of, the
            // first designOf indices are enough: failing rows follow the passing ones, so the
            // wanted row cannot lie further down the failing list than its own number.
            ++failing;
            if (failingRows) failingRows->add(r);
            else if (failingFirst.size() < *c.designOf) failingFirst.push_back(r.index);
        };
    }
    // The bar counts the candidates of this shard, not of the whole search, and is drawn only when
    // stderr is a terminal.
    ProgressBar bar(run.range.end - run.range.first, ::isatty(2) == 1);
    run.onProgress = [&](std::uint64_t done) { bar.update(done); };

    StopOnInterrupt();
    const auto start = std::chrono::steady_clock::now();
    SearchOutcome outcome;
    try {
        outcome = RunSearch(space, run);
    } catch (const std::exception& e) {
        bar.clear();
        std::cerr << c.searchPath << ": " << e.what() << "\n";
        return 1;
    }
    // Taken before any output is made, so the reported time and rate cover the search alone.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    bar.clear();
    if (outcome.stopped) return Interrupted(c.searchPath);

    // The rows of a file, read back in its order while it is written:
    // the passing ones best first, then the failing ones.
    auto eachRow = [&](const std::function<bool(const SearchRow&)>& take) -> std::optional<std::string> {
        bool more = true;
        // The assignment is intended: it passes the answer of take on to stop the current loop,
        // and remembers it so that the failing rows are not started after a refusal.
        auto give = [&](const CandidateResult& r) { return more = take(RowOf(space, r)); };
        try {
            if (outcome.stored) outcome.stored->forEach(give);
            else
                for (const CandidateResult& r : outcome.rows)
                    if (!give(r)) break;
            if (more && failingRows) failingRows->forEach(give);
        } catch (const std::exception& e) {
            // Reading stored rows back can throw. The fault becomes text here, the form in which
            // the writer's callbacks report one.
            return std::string(e.what());
        }
        return std::nullopt;
    };
    std::vector<Output> files;
    if (c.designOf) {
        // Rows count from 1, passing ones first. With 5 passing rows and --all, row 7 is the
        // second failing one: 7 - 5 = 2, index 1 in failingFirst. The passing rows are in
        // outcome.rows because --design-of sets a bound on them.
        const std::uint64_t row = *c.designOf;
        const std::uint64_t passingRows = outcome.rows.size();
        std::optional<std::uint64_t> index;
        if (row <= passingRows) index = outcome.rows[row - 1].index;
        else if (c.all && row - passingRows <= failingFirst.size()) index = failingFirst[row - passingRows - 1];
        if (!index) {
            std::cerr << c.searchPath << ": 結果は " << passingRows + (c.all ? failing : 0) << " 行です（--design-of "
                      << row << "）。\n";
            return 2;
        }
        files.push_back({c.csvPath, DesignToJson(CandidateDesign(space, *index)), {}});
    } else {
        if (!c.csvPath.empty()) {
            // The header is ready text, while the rows are produced one at a time during the
            // writing, so a large result never has to fit in memory.
            files.push_back({c.csvPath, SearchCsvHeader(), [&](const OutputSink& put) {
                                 return eachRow([&](const SearchRow& row) { return put(SearchCsvLine(row)); });
                             }});
        }
        if (!c.jsonPath.empty()) {
            SearchResultsInfo info;
            info.fingerprint = space.fingerprint;
            info.searchCandidates = space.candidates;
            info.shard = c.shard;
            info.shards = c.shards;
            info.range = run.range;
            info.all = c.all;
            info.top = c.top;
            info.counts = outcome.counts;
            info.seconds = seconds;
            // The best row goes into the head, ahead of the rows, so it is fetched first from
            // wherever the passing rows are kept. If none passes, the head gets an empty text.
            const CandidateResult* best = outcome.stored ? outcome.stored->first()
                                          : outcome.rows.empty() ? nullptr
                                                                 : &outcome.rows.front();
            files.push_back({c.jsonPath, SearchJsonHead(info, best ? SearchRowJson(RowOf(space, *best)) : ""),
                             [&](const OutputSink& put) {
                                 // Counts the rows put so far: the text before a row depends on
                                 // its place, 0 for the first, and the tail on whether and how
                                 // many rows came before.
                                 std::uint64_t written = 0;
                                 auto fault = eachRow([&](const SearchRow& row) {
                                     return put(SearchJsonBeforeRow(written++)) && put(SearchRowJson(row));
                                 });
                                 if (!fault) put(SearchJsonTail(written));
                                 return fault;
                             }});
        }
    }
    // A Ctrl-C while the files are made still writes nothing; one during
    // the writing waits for it, so that no temporary file is left behind.
    sigset_t interrupts, before;
    sigemptyset(&interrupts);
    sigaddset(&interrupts, SIGINT);
    sigaddset(&interrupts, SIGTERM);
    // Blocking comes before the look at gStop, so no gap is left between them: a signal handled
    // earlier is seen in the flag, and a later one stays pending for this thread until the mask is
    // restored.
    pthread_sigmask(SIG_BLOCK, &interrupts, &before);
    if (gStop.load()) return Interrupted(c.searchPath);
    const auto fault = pilestab::WriteOutputs(files);
    // A first signal held back during the writing is handled here. It only sets gStop, which is
    // not read again, so the run still reports its finished files and returns 0.
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (fault) {
        std::cerr << *fault << "\n";
        return 1;
    }
    std::string name = c.searchPath;
    if (c.shards != 1) name += " (" + std::to_string(c.shard) + "/" + std::to_string(c.shards) + ")";
    std::cerr << SummaryLine(name, outcome.counts, seconds, threads) << "\n";
    return 0;
}

}  // namespace pilestab
