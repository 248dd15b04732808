// The search engine without the command: which candidates a search file
// gives and in what order, which of them the rules refuse, what a row
// carries, and that threads, parts and stops change nothing of the results.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <atomic>
#include <filesystem>
#include <sys/stat.h>
#include <cmath>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "calc/cycle.h"
#include "calc/design_search.h"
#include "calc/search_results.h"

namespace pilestab {
namespace {

// A driven steel pipe pile under light loads: most candidates pass.
const char* const kBase = R"({
  "H1": 12, "H2": 0.5, "KUI": 1, "Kei": 600.0, "SKK": 0, "W1": 1, "Z6": 0,
  "N1": 30, "H3": 2.0, "t5": 12.0,
  "V1": 1234, "Ho1": 0, "M1": 150, "V2": 1234, "Ho2": 300, "M2": 450,
  "layers": [{"B1": 0, "B2": 5, "SI": 2, "N3": 4.0, "WA": 8}, {"B2": 10, "SI": 3, "N3": 15.5, "WA": 9},
             {"B2": 15, "SI": 4, "N3": 30.0, "WA": 10}],
  "columns": [{"X2": 2.25, "Hon": 6, "Ang1": 5}, {"X2": 0.75, "Hon": 6, "Ang1": 0},
              {"X2": -0.75, "Hon": 6, "Ang1": 0}, {"X2": -2.25, "Hon": 6, "Ang1": -5}]})";

// Wraps the base design and the given ranges into the text of a search file and parses it. The
// ranges are bare members without a leading comma; an empty string leaves just the base. A parse
// error fails the test and yields an empty space, so the caller doesn't dereference a missing one.
SearchSpace Space(const std::string& ranges) {
    const std::string text = std::string(R"({"base": )") + kBase + (ranges.empty() ? "" : ", " + ranges) + "}";
    const SearchReadResult read = ParseSearch(text, "search.json", ".");
    EXPECT_TRUE(read.space) << read.error;
    return read.space ? *read.space : SearchSpace{};
}

// Small, with passing, failing and invalid candidates.
const char* const kMixed = R"("piles": [{"KUI": 1, "Kei": [400.0, 500.0]}], "t5": [9.0, 14.0],
    "H1": {"from": 2, "to": 6, "step": 4}, "columns": {"count": [2, 3], "spacing": [1.5, 2.501]},
    "Hon": [1, 2], "batter": [0, 5])";

// The candidate number works like a mixed-radix number: each range is a digit, and the batter is
// the lowest one. The searches rely on this mapping, because a result row is turned back into its
// design from its index alone.
TEST(SearchSpaceTest, CandidatesComeInTheFixedOrderWithTheLastRangeFastest) {
    const SearchSpace s = Space(R"("piles": [{"KUI": 1, "Kei": [500.0, 600.0]}], "SKK": "all", "t5": [9.0, 12.0],
        "H1": {"from": 10, "to": 14, "step": 2}, "columns": {"count": [1, 2, 3], "spacing": [2.0, 3.0]},
        "Hon": [2, 4], "batter": [0, 5])");
    // Layouts: 1 column once, 2 and 3 columns at both spacings.
    ASSERT_EQ(s.layouts.size(), 5u);
    // Diameters, grades, walls, lengths, layouts, piles per column and batters: 480 candidates.
    EXPECT_EQ(s.candidates, 2u * 2 * 2 * 3 * 5 * 2 * 2);

    struct Case {
        std::uint64_t index;
        double Kei;
        int SKK;
        double t5;
        int H1;
        std::vector<double> X2;
        int Hon;
        std::vector<int> Ang1;
    };
    // A step of 1 changes the batter, 2 Hon, 4 the layout, 20 H1, 60 t5, 120 SKK and 240 Kei.
    // Index 17 is thus 4 × 4 + 1: the fifth layout, the first Hon and the second batter. Index 479
    // has the last value of each range.
    const Case cases[] = {
        {0, 500, 0, 9, 10, {0}, 2, {0}},
        {1, 500, 0, 9, 10, {0}, 2, {-5}},  // a single column takes the left half's sign
        {2, 500, 0, 9, 10, {0}, 4, {0}},
        {5, 500, 0, 9, 10, {1, -1}, 2, {5, -5}},
        {4 * 4 + 1, 500, 0, 9, 10, {3, 0, -3}, 2, {5, 0, -5}},
        {20, 500, 0, 9, 12, {0}, 2, {0}},
        {60, 500, 0, 12, 10, {0}, 2, {0}},
        {120, 500, 1, 9, 10, {0}, 2, {0}},
        {240, 600, 0, 9, 10, {0}, 2, {0}},
        {479, 600, 1, 12, 14, {3, 0, -3}, 4, {5, 0, -5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        CandidateValues v;
        // The optional third argument receives the searched values of the same candidate, which
        // are compared with the design below.
        const Design d = CandidateDesign(s, c.index, &v);
        EXPECT_EQ(d.Kei, c.Kei);
        EXPECT_EQ(d.SKK, c.SKK);
        EXPECT_EQ(d.t5, c.t5);
        EXPECT_EQ(d.H1, c.H1);
        std::vector<double> x;
        std::vector<int> ang;
        for (const DesignColumn& col : d.columns) {
            x.push_back(col.X2);
            ang.push_back(col.Ang1);
            EXPECT_EQ(col.Hon, c.Hon);
        }
        EXPECT_EQ(x, c.X2);
        EXPECT_EQ(ang, c.Ang1);
        EXPECT_EQ(v.X2, c.X2);
        // The values can also be had without building a design. Both ways must agree in each
        // field, or a row would describe another pile than the one calculated.
        const CandidateValues alone = CandidateValuesOf(s, c.index);
        EXPECT_EQ(std::tie(alone.KUI, alone.Kui, alone.Sen, alone.SKK, alone.H1, alone.Hon, alone.batter, alone.Kei,
                           alone.t5, alone.X2, alone.spacing),
                  std::tie(v.KUI, v.Kui, v.Sen, v.SKK, v.H1, v.Hon, v.batter, v.Kei, v.t5, v.X2, v.spacing));
        // The values must also match the design itself, not just each other.
        EXPECT_EQ(std::tie(v.SKK, v.t5, v.H1, v.Hon), std::tie(d.SKK, d.t5, d.H1, c.Hon));
        // What is not searched is the base's.
        EXPECT_EQ(d.V2, 1234);
        EXPECT_EQ(d.layers.size(), 3u);
        EXPECT_EQ(d.H2, 0.5);
    }
}

// The design is compared as JSON, which covers the fields that get written without naming them one
// by one. The base is parsed a second time, so the expected text does not come from the space
// under test.
TEST(SearchSpaceTest, WithoutRangesTheOnlyCandidateIsTheBase) {
    const SearchSpace s = Space("");
    ASSERT_EQ(s.candidates, 1u);
    const Design d = CandidateDesign(s, 0);
    const SearchReadResult again = ParseSearch(std::string(R"({"base": )") + kBase + "}", "x.json", ".");
    EXPECT_EQ(DesignToJson(d), DesignToJson(again.space->base));
}

TEST(SearchSpaceTest, EveryThicknessFollowsEachDiameterRow) {
    // 318.5 mm offers two walls, 1000 mm four.
    const SearchSpace s = Space(R"("piles": [{"KUI": 1, "Kei": [318.5, 1000.0]}], "t5": "all")");
    // The walls depend on the diameter, so the counts add up, 2 + 4, instead of multiplying.
    ASSERT_EQ(s.candidates, 6u);
    std::vector<double> walls;
    for (std::uint64_t i = 0; i < s.candidates; ++i) walls.push_back(CandidateDesign(s, i).t5);
    EXPECT_EQ(walls, (std::vector<double>{6.9, 10.3, 12, 14, 16, 19}));
}

TEST(SearchSpaceTest, MethodsWithoutSteelPipeDoNotMultiplyByGradeOrThickness) {
    const SearchSpace s = Space(R"("piles": [{"KUI": 3, "Kei": [1000, 1200]}, {"KUI": 2, "Kui": 2, "Kei": [600]}],
        "SKK": "all", "t5": "all")");
    // Two cast-in-place diameters and one PHC pile, in the order of the pile list. \"all\" for the
    // grade and the wall adds nothing, since these methods have neither.
    ASSERT_EQ(s.candidates, 3u);
    const Design phc = CandidateDesign(s, 2);
    EXPECT_EQ(phc.KUI, 2);
    EXPECT_EQ(phc.Kui, 2);
    // The base has a 12 mm wall. It must be cleared and not inherited, just as H3 = 2.0 is for the
    // cast-in-place pile.
    EXPECT_EQ(phc.t5, 0);
    EXPECT_EQ(phc.SKK, 0);
    EXPECT_EQ(CandidateDesign(s, 0).H3, 0);  // cast in place: no embedment
    for (std::uint64_t i = 0; i < s.candidates; ++i) EXPECT_EQ(CheckDesign(CandidateDesign(s, i)), std::nullopt);
}

// Results of split searches are merged by fingerprint, so it has to change whenever an index could
// mean another candidate. Reordering Hon keeps the same set of designs but swaps their numbers; a
// format entry changes neither. The longer H1 range adds designs to the base's 12 m.
TEST(SearchSpaceTest, TheFingerprintIsThatOfTheCandidates) {
    const SearchSpace a = Space(R"("Hon": [1, 2])");
    EXPECT_EQ(a.fingerprint, Space(R"("Hon": [1, 2], "format": "pilestab-search/1")").fingerprint);
    EXPECT_NE(a.fingerprint, Space(R"("Hon": [2, 1])").fingerprint);
    EXPECT_NE(a.fingerprint, Space(R"("Hon": [1, 2], "H1": {"from": 12, "to": 13})").fingerprint);
}

// A row's every number, as the CSV writes it.
std::string Text(const CandidateResult& r) {
    // The searched values are left empty, so two texts can differ only in what was calculated. The
    // valid flag is added in words so that it is compared too.
    SearchResultsText text;
    text.add({{}, r});
    return text.csv() + (r.valid ? "valid" : "invalid");
}

// The mixed space has 2 diameters × 2 walls × 2 lengths × 4 layouts × 2 × 2 = 128 candidates. A
// quarter has the wall that is not offered and a quarter the bad spacing; the sixteenth with both
// counts once, which leaves 7/16, or 56 invalid.
TEST(SearchCandidateTest, InvalidCombinationsAreCountedAndNotCalculated) {
    const SearchSpace s = Space(kMixed);
    // 400 mm offers no 14 mm wall; two columns 2.501 m apart stand on half millimetres.
    std::uint64_t invalid = 0;
    // One evaluator serves the whole loop, as in a worker. Remembered verdicts for a pile or a set
    // of columns must not leak into the next candidate, which a new evaluator per index would not
    // show.
    CandidateEvaluator evaluate(s);
    for (std::uint64_t i = 0; i < s.candidates; ++i) {
        const Design d = CandidateDesign(s, i);
        const bool refused = CheckDesign(d).has_value();
        const bool thin = d.Kei == 400 && d.t5 == 14;
        // Half of 2.501 m is 1.2505 m. Three columns at the same spacing stand at 2.501, 0 and
        // −2.501 m, which are whole millimetres, so only the layout with two is refused.
        const bool halfMillimetre = d.columns.size() == 2 && std::fabs(d.columns[0].X2 - 1.2505) < 1e-9;
        EXPECT_EQ(refused, thin || halfMillimetre) << i;
        const CandidateResult r = EvaluateCandidate(d, i);
        EXPECT_EQ(r.valid, !refused);
        // A worker asks the rules once for each pile and each set of columns.
        EXPECT_EQ(evaluate(i).valid, !refused) << i;
        // Asking again for the same index must give the same row, and it must equal the one
        // calculated from the complete design.
        EXPECT_EQ(Text(evaluate(i)), Text(r)) << i;
        if (!r.valid) {
            EXPECT_FALSE(r.pass);
            for (const CheckCell& c : r.checks) EXPECT_EQ(c.state, CellState::Absent);
        }
        invalid += refused;
    }
    EXPECT_EQ(invalid, s.candidates * 7 / 16);
    SearchRun run;
    run.range = {0, s.candidates};
    // The same count has to come out of the workers of a real run.
    EXPECT_EQ(RunSearch(s, run).counts.valid, s.candidates - invalid);
}

TEST(SearchCandidateTest, MaterialIsThePilesTimesTheLengthAndTheGrossSection) {
    const SearchSpace s = Space(R"("piles": [{"KUI": 1, "Kei": [500.0]}], "H1": {"from": 10, "to": 10},
        "columns": {"count": [3], "spacing": [2.0]}, "Hon": [2])");
    const CandidateResult r = EvaluateCandidate(CandidateDesign(s, 0), 0);
    // 3 columns × 2 piles, each 10 m long, so 60 m. The volume takes the full circle of the outer
    // diameter, about 11.78 m³, not the steel ring of the wall.
    EXPECT_EQ(r.piles, 6);
    EXPECT_EQ(r.length, 60);
    EXPECT_DOUBLE_EQ(r.volume, 60 * std::numbers::pi * 0.5 * 0.5 / 4);
}

// Starts from the base and changes the seismic force, method, diameter and length. A cast-in-place
// pile must drop the base's wall, grade and embedment, as a candidate of a search does.
Design Ed(int Ho2, int KUI = 1, double Kei = 600, int H1 = 12) {
    Design d = Space("").base;
    d.Ho2 = Ho2, d.KUI = KUI, d.Kei = Kei, d.H1 = H1;
    if (KUI == 3) d.t5 = 0, d.SKK = 0, d.H3 = 0;
    return d;
}

// The row is compared with the result of CalculateCycle for the same design, so the search and the
// sheet cannot drift apart in values, verdicts or the order in which a failure is named.
TEST(SearchCandidateTest, ARowCarriesTheCheckListsVerdictsTheLargestRatioAndTheFirstFailure) {
    struct Case {
        const char* name;
        Design design;
        bool pass;
        std::string firstFailing;
    };
    const Case cases[] = {
        {"light loads", Ed(300), true, ""},
        // Moves the footing 26 mm and pulls the last column out: the
        // seismic displacement is the sheet's first failing check.
        {"seismic force", Ed(20000), false, "disp_seismic"},
        // Cast in place, 1.5 m across and 5 m long: the axial spring is not
        // positive and no case is solved, so no check is made at all.
        {"no case solved", Ed(300, 3, 1500, 5), false, "unsolvable_normal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CandidateResult r = EvaluateCandidate(c.design, 7);
        const CycleResult cycle = CalculateCycle(c.design);
        ASSERT_TRUE(r.valid);
        EXPECT_EQ(r.pass, c.pass);
        EXPECT_EQ(r.pass, cycle.allPass());
        EXPECT_EQ(FailingKey(r.firstFailing), c.firstFailing);
        // Every check of the sheet is in its column with the sheet's numbers.
        int cells = 0;
        for (const CheckRow& row : cycle.checks) {
            // string_view makes this a comparison of the letters; two key pointers could differ
            // although their text is the same.
            const auto k = std::find_if(kSearchCheckKeys.begin(), kSearchCheckKeys.end(),
                                        [&](const char* key) { return row.key == std::string_view(key); });
            // Without this stop a key that has no column would index past the end of r.checks.
            ASSERT_NE(k, kSearchCheckKeys.end()) << row.key;
            const CheckCell& cell = r.checks[k - kSearchCheckKeys.begin()];
            EXPECT_EQ(cell.value, row.value);
            EXPECT_EQ(cell.allowable, row.allowable);
            // Compared as two truth values, so a wrong state is found in either direction: a
            // failure missing in the row and one the sheet does not have.
            EXPECT_EQ(cell.state == CellState::No, row.outcome == CheckOutcome::No) << row.key;
            EXPECT_EQ(cell.state == CellState::NotMade, row.outcome == CheckOutcome::NotApplicable) << row.key;
            ++cells;
        }
        // Counts the other way round: a filled column that no check of the sheet accounts for
        // would make the numbers differ.
        EXPECT_EQ(cells, std::count_if(r.checks.begin(), r.checks.end(),
                                       [](const CheckCell& x) { return x.state != CellState::Absent; }));
        // The largest ratio is the named check's and no check made has a larger one.
        if (r.maxRatioCheck < 0) {
            // With no check made there is no ratio to name. NaN is not equal to itself, so it
            // needs isnan, and the comparisons below would mean nothing.
            EXPECT_TRUE(std::isnan(r.maxRatio));
            continue;
        }
        EXPECT_EQ(r.maxRatio, r.checks[r.maxRatioCheck].ratio);
        for (const CheckCell& x : r.checks) {
            // Only checks with a verdict compete for the largest ratio; the ratio of a check that
            // was not made is ignored.
            const bool made = x.state == CellState::Ok || x.state == CellState::No;
            EXPECT_FALSE(made && x.ratio > r.maxRatio);
        }
        // Holds only where a check was made: the unsolved case fails without having a ratio and
        // has left the loop body by now.
        EXPECT_EQ(r.maxRatio > 1, !c.pass);
    }
}

// Every field of the rows and the counts, for comparing runs.
std::string Rows(const SearchOutcome& o) {
    // The counts go in front of the rows, so runs that agree in their rows but not in their totals
    // still differ. As text, rows without a ratio can be compared, which NaN itself does not
    // allow.
    std::string out = std::to_string(o.counts.candidates) + " " + std::to_string(o.counts.valid) + " " +
                      std::to_string(o.counts.passing) + "\n";
    SearchResultsText text;
    for (const CandidateResult& r : o.rows) text.add({{}, r});
    return out + text.csv();
}

TEST(SearchRunTest, TheResultsDoNotDependOnTheNumberOfThreads) {
    const SearchSpace s = Space(kMixed);
    std::string first, firstFailing;
    // The run with one thread comes first and sets the expected text for the others.
    for (unsigned threads : {1u, 2u, 7u, 16u}) {
        SCOPED_TRACE(threads);
        SearchRun run;
        run.range = {0, s.candidates};
        run.threads = threads;
        std::string failing;
        // Appends to a plain string without a lock, so this relies on RunSearch not calling it
        // from two threads at once. The order of the calls is part of what is compared.
        run.onFailing = [&](const CandidateResult& r) { failing += std::to_string(r.index) + " "; };
        const std::string rows = Rows(RunSearch(s, run));
        if (first.empty()) {
            first = rows, firstFailing = failing;
            // Guards against an empty comparison: with no failing candidate the order would be the
            // same whatever the threads do.
            EXPECT_NE(failing, "");
        }
        EXPECT_EQ(rows, first);
        EXPECT_EQ(failing, firstFailing);
    }
}

TEST(SearchRunTest, PassingRowsAreSortedAndTheTopKeepsTheFirstOnes) {
    const SearchSpace s = Space(kMixed);
    SearchRun run;
    run.range = {0, s.candidates};
    run.threads = 3;
    const SearchOutcome all = RunSearch(s, run);
    // More than five rows are needed for the limits 1 and 5 to cut something off. The limit 1000
    // is above the 128 candidates and must keep everything.
    ASSERT_GT(all.rows.size(), 5u);
    EXPECT_EQ(all.rows.size(), all.counts.passing);
    EXPECT_TRUE(std::is_sorted(all.rows.begin(), all.rows.end(), BetterRow));
    // Checked apart from BetterRow, which the line before trusts: the volume is the first thing
    // the order looks at.
    for (std::size_t i = 1; i < all.rows.size(); ++i) EXPECT_LE(all.rows[i - 1].volume, all.rows[i].volume);
    for (std::uint64_t top : {1u, 5u, 1000u}) {
        SCOPED_TRACE(top);
        run.keep = top;
        const SearchOutcome kept = RunSearch(s, run);
        // A limit drops rows, not counts: the number of passing candidates stays that of the full
        // run.
        EXPECT_EQ(kept.counts.passing, all.counts.passing);
        SearchOutcome expected;
        expected.counts = all.counts;
        // The smaller of limit and size keeps the end iterator inside the rows when the limit is
        // larger than the result.
        expected.rows.assign(all.rows.begin(), all.rows.begin() + std::min<std::ptrdiff_t>(top, all.rows.size()));
        EXPECT_EQ(Rows(kept), Rows(expected));
    }
}

// Rows in the files of a store, however few a run holds: the order of the
// rows kept in memory, and no file left behind.
TEST(SearchRunTest, RowsStoredInFilesComeBackInTheOrderOfThoseKeptInMemory) {
    const SearchSpace s = Space(kMixed);
    SearchRun run;
    run.range = {0, s.candidates};
    run.threads = 3;
    const SearchOutcome memory = RunSearch(s, run);
    ASSERT_GT(memory.rows.size(), RowStore::kFanIn);  // a run of one row makes a second level
    // Lives outside the loop so that the path can still be looked up once its folder is gone.
    std::string folderPath;
    for (auto [threads, runRows] : std::vector<std::pair<unsigned, std::size_t>>{
             {3, 1}, {3, 5}, {3, 64}, {3, RowStore::kRunRows}, {16, 1}, {16, RowStore::kRunRows}}) {
        SCOPED_TRACE(std::to_string(threads) + " threads, runs of " + std::to_string(runRows));
        run.threads = threads;
        // Declared before the outcome that keeps files in it. Locals are destroyed in reverse
        // order, so the store goes first and the folder after it.
        ScratchFolder folder;
        folderPath = folder.path();
        struct stat st;
        ASSERT_EQ(::stat(folderPath.c_str(), &st), 0);
        // The lowest nine mode bits: read, write and enter for the owner, nothing for others.
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        run.scratch = &folder;
        run.runRows = runRows;
        SearchOutcome stored = RunSearch(s, run);
        ASSERT_TRUE(stored.stored);
        EXPECT_TRUE(stored.rows.empty());
        EXPECT_EQ(stored.stored->size(), memory.rows.size());
        // The bound does not grow with the rows: even with runs of one row, merging has to keep
        // the number of files below it.
        EXPECT_LT(stored.stored->files(), 2 * RowStore::kFanIn);
        // The files have no names: the folder is empty while they are open.
        EXPECT_TRUE(std::filesystem::is_empty(folderPath));
        SearchOutcome read;
        // Rows prints the counts as well, so they are copied before the rows are read back.
        read.counts = stored.counts;
        for (int pass = 0; pass < 2; ++pass) {  // read twice: once for each file written
            read.rows.clear();
            stored.stored->forEach([&](const CandidateResult& r) {
                read.rows.push_back(r);
                return true;
            });
            EXPECT_EQ(Rows(read), Rows(memory));
        }
        ASSERT_NE(stored.stored->first(), nullptr);
        // Asked after two complete reads, so reading must not use up the first row.
        EXPECT_EQ(Text(*stored.stored->first()), Text(memory.rows.front()));
    }
    EXPECT_FALSE(std::filesystem::exists(folderPath));
}

// More rows than the runs the memory sorts while the workers calculate:
// the runs merged give the order of the rows themselves.
TEST(SearchRunTest, ManyRowsKeptInMemoryComeInTheOrderOfTheRows) {
    // 48 lengths × 9 × 8 layouts × 3 batters give 10368 candidates, of which more than 8292 have
    // to pass for the test to mean anything.
    const SearchSpace s = Space(R"("H1": {"from": 3, "to": 50}, "Hon": [1, 2, 3, 4, 5, 6, 7, 8, 9],
        "columns": {"count": [2, 3, 4, 5], "spacing": [1.0, 2.0]}, "batter": [0, 5, 9])");
    SearchRun run;
    run.range = {0, s.candidates};
    run.threads = 4;
    const SearchOutcome o = RunSearch(s, run);
    ASSERT_GT(o.rows.size(), 2 * 4096u + 100);
    EXPECT_EQ(o.rows.size(), o.counts.passing);
    // The rows are sorted again as a whole and compared by index. std::sort does not keep equal
    // rows in place, so this needs an order that leaves no two rows equal.
    std::vector<CandidateResult> expected = o.rows;
    std::sort(expected.begin(), expected.end(), [](const CandidateResult& a, const CandidateResult& b) {
        return BetterRow(a, b);
    });
    std::vector<std::uint64_t> want, got;
    for (const CandidateResult& r : expected) want.push_back(r.index);
    for (const CandidateResult& r : o.rows) got.push_back(r.index);
    EXPECT_EQ(got, want);
    // Done only after the comparison above, because it destroys the order. Duplicates lie side by
    // side once sorted, which is what adjacent_find looks for.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(std::adjacent_find(got.begin(), got.end()), got.end());  // each row once
}

// Rows with few volumes and lengths, so that most are ordered by their
// ratio (some without one) and then by their number.
std::vector<CandidateResult> TiedRows() {
    std::vector<CandidateResult> rows;
    // 7 volumes and 3 lengths form 21 pairs, so nine or ten rows share each pair and the ratio has
    // to separate them. The 19 multiples of 11 have no ratio, which tests that the order also has
    // a fixed place for NaN.
    for (std::uint64_t i = 0; i < 200; ++i) {
        CandidateResult r;
        r.index = i;
        r.volume = static_cast<double>(i % 7);
        r.length = static_cast<double>(i % 3);
        r.maxRatio = i % 11 == 0 ? std::nan("") : static_cast<double>((i * 37) % 13);
        rows.push_back(r);
    }
    return rows;
}

TEST(SearchRunTest, AStoreKeepsItsOrderThroughEveryLevelOfMerges) {
    // Rows with the same volume and length, ordered by their ratio and then
    // their number: runs of 2 merged 3 at a time make four levels.
    const std::vector<CandidateResult> rows = TiedRows();
    ScratchFolder folder;
    for (bool sorted : {true, false}) {
        SCOPED_TRACE(sorted);
        // Runs of 2 rows and merges of 3 are far below normal sizes, so 200 rows are enough to
        // write 100 runs. Without sorting, the store must return the rows as they were added,
        // through the same merges.
        RowStore store(folder, sorted, 2, 3);
        for (const CandidateResult& r : rows) store.add(r);
        EXPECT_LE(store.files(), 2u * 4);
        std::vector<CandidateResult> expected = rows;
        if (sorted) std::sort(expected.begin(), expected.end(), BetterRow);
        std::vector<std::uint64_t> want, got;
        for (const CandidateResult& r : expected) want.push_back(r.index);
        store.forEach([&](const CandidateResult& r) {
            got.push_back(r.index);
            // The 150th row is still taken, then false ends the reading; the expected list is cut
            // to the same length.
            return got.size() < 150;  // a reader may stop early
        });
        want.resize(150);
        EXPECT_EQ(got, want);
        // Still the first row of the whole store, although the reader stopped part of the way.
        EXPECT_EQ(store.first()->index, expected.front().index);
    }
}

// The stores of several workers taken into one: more runs than the end reads
// at once are merged first, the smallest first; many runs go by a heap.
TEST(SearchRunTest, StoresOfSeveralWorkersComeBackInOneOrder) {
    const std::vector<CandidateResult> rows = TiedRows();
    std::vector<std::uint64_t> want;
    {
        std::vector<CandidateResult> expected = rows;
        std::sort(expected.begin(), expected.end(), BetterRow);
        for (const CandidateResult& r : expected) want.push_back(r.index);
    }
    // Fan-in 5: at most 20 files at once. One store is read by a scan of its
    // runs and its rows in memory; 5 leave 20 runs (the heap); 4 and 8 leave
    // more, some merged first.
    for (std::size_t stores : {1u, 4u, 5u, 8u}) {
        SCOPED_TRACE(stores);
        ScratchFolder folder;
        std::vector<std::unique_ptr<RowStore>> parts;
        for (std::size_t k = 0; k < stores; ++k) parts.push_back(std::make_unique<RowStore>(folder, true, 2, 5));
        // Deals the rows out in a mixed pattern, so that with several stores neighbours in the
        // final order come from different ones and must be merged, not just joined end to end.
        for (std::size_t i = 0; i < rows.size(); ++i) parts[(i * 7 + i / 13) % stores]->add(rows[i]);
        // The first store takes over the others one by one; afterwards they may hold no file,
        // which is checked below.
        for (std::size_t k = 1; k < stores; ++k) parts.front()->absorb(std::move(*parts[k]));
        RowStore& all = *parts.front();
        EXPECT_EQ(all.size(), rows.size());
        EXPECT_LE(all.files(), 20u);
        for (std::size_t k = 1; k < stores; ++k) EXPECT_EQ(parts[k]->files(), 0u);
        ASSERT_NE(all.first(), nullptr);
        EXPECT_EQ(all.first()->index, want.front());
        // First a complete read, then one that stops after 37 rows: the second shows that the
        // first left the merged store readable.
        for (std::size_t stopAt : {rows.size(), std::size_t{37}}) {
            std::vector<std::uint64_t> got;
            all.forEach([&](const CandidateResult& r) {
                got.push_back(r.index);
                return got.size() < stopAt;
            });
            EXPECT_EQ(got, std::vector<std::uint64_t>(want.begin(), want.begin() + static_cast<std::ptrdiff_t>(stopAt)));
        }
    }
}

// Splitting 7 candidates into 3 parts gives sizes of 2 and 3. The totals also cover no candidates,
// fewer candidates than parts, where some parts are empty, and one above 2^50, where the parts
// must still meet exactly.
TEST(SearchRunTest, ShardsSplitTheCandidatesIntoEqualParts) {
    for (std::uint64_t total : {0ULL, 1ULL, 7ULL, 5184ULL, (1ULL << 50) + 3}) {
        for (int n : {1, 3, 7, 1000}) {
            std::uint64_t at = 0, smallest = total, largest = 0;
            for (int k = 1; k <= n; ++k) {
                const CandidateRange r = ShardRange(total, k, n);
                // Each part starts where the one before ended, so no candidate is left out or
                // calculated twice.
                EXPECT_EQ(r.first, at) << total << " " << k << "/" << n;
                at = r.end;
                smallest = std::min(smallest, r.end - r.first);
                largest = std::max(largest, r.end - r.first);
            }
            EXPECT_EQ(at, total);
            // The inner min keeps the unsigned difference from wrapping below zero.
            EXPECT_LE(largest - std::min(smallest, largest), 1u);
        }
    }
    const SearchSpace s = Space(kMixed);
    // Three separate runs over the parts must add up to the counts of one run over the whole.
    SearchCounts sum;
    for (int k = 1; k <= 3; ++k) {
        SearchRun run;
        run.range = ShardRange(s.candidates, k, 3);
        const SearchCounts c = RunSearch(s, run).counts;
        sum.candidates += c.candidates, sum.valid += c.valid, sum.passing += c.passing;
    }
    SearchRun whole;
    whole.range = {0, s.candidates};
    const SearchCounts c = RunSearch(s, whole).counts;
    EXPECT_EQ(sum.candidates, c.candidates);
    EXPECT_EQ(sum.valid, c.valid);
    EXPECT_EQ(sum.passing, c.passing);
}

TEST(SearchRunTest, AStopEndsTheRunAndSaysSo) {
    // 90 000 candidates: far more than two workers finish before the first report.
    const SearchSpace s = Space(R"("H1": {"from": 1, "to": 50}, "Hon": [1, 2, 3, 4, 5, 6, 7, 8, 9],
        "columns": {"count": [2, 4, 6, 8, 10, 12, 14, 16, 18, 20], "spacing": [1.0, 2.0]},
        "batter": [0, 1, 2, 3, 4, 5, 6, 7, 8, 9])");
    // Atomic because the progress callback sets it while the workers are running; it has to
    // outlive the run, which holds only its address.
    std::atomic<bool> stop{false};
    SearchRun run;
    run.range = {0, s.candidates};
    run.threads = 2;
    run.stop = &stop;
    std::uint64_t seen = 0;
    // The first report asks for the stop. Should no report ever come, nothing sets the flag and
    // the check of stopped fails.
    run.onProgress = [&](std::uint64_t done) {
        seen = done;
        stop = true;
    };
    const SearchOutcome o = RunSearch(s, run);
    EXPECT_TRUE(o.stopped);
    EXPECT_LT(seen, s.candidates);
}

TEST(SearchResultsTest, TheJsonReadsBackToTheSameRowsAndFiles) {
    const SearchSpace s = Space(kMixed);
    SearchRun run;
    // The second of two halves, so the range starts at 64 and not at 0, and a start lost in the
    // file would be noticed.
    run.range = ShardRange(s.candidates, 2, 2);
    SearchResultsText failing;
    auto row = [&](const CandidateResult& r) {
        SearchRow out{{}, r};
        // Called only for the values it fills in; the design it returns is not needed.
        CandidateDesign(s, r.index, &out.values);
        return out;
    };
    // Failing rows arrive during the run, before the passing ones are known. They are collected
    // apart and appended later, so that the passing rows stand first.
    run.onFailing = [&](const CandidateResult& r) { failing.add(row(r)); };
    const SearchOutcome o = RunSearch(s, run);
    SearchResultsText text;
    for (const CandidateResult& r : o.rows) text.add(row(r));
    text.append(failing);
    SearchResultsInfo info;
    info.fingerprint = s.fingerprint;
    info.searchCandidates = s.candidates;
    info.shard = 2, info.shards = 2;
    info.range = run.range;
    info.all = true;
    info.counts = o.counts;
    info.seconds = 1.25;
    const std::string json = text.json(info);

    const SearchResultsRead read = ParseSearchResults(json, "part.json");
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.info.counts.passing, o.counts.passing);
    EXPECT_EQ(read.info.range.first, run.range.first);
    SearchResultsText again;
    for (const SearchRow& r : read.rows) again.add(r);
    EXPECT_EQ(again.csv(), text.csv());
    // Written again from what was read, heading included: a field that is written but not read
    // back would change the text.
    EXPECT_EQ(again.json(read.info), json);
}

TEST(SearchResultsTest, MergeRefusesPartsThatDoNotMakeOneSearch) {
    SearchResultsRead part;
    part.info.fingerprint = "abc";
    part.info.searchCandidates = 10;
    part.info.shards = 3;
    // Makes part k of 3 of a search with 10 candidates, without rows: the refusals tested here
    // depend on the heading alone.
    auto shard = [&](int k) {
        SearchResultsRead p = part;
        p.info.shard = k;
        p.info.range = ShardRange(10, k, 3);
        return p;
    };
    struct Case {
        const char* name;
        std::vector<SearchResultsRead> parts;
        const char* message;
    };
    SearchResultsRead other = shard(3);
    other.info.fingerprint = "abd";
    SearchResultsRead fewer = shard(3);
    // Only the number of parts is changed; its range is still that of a split into three.
    fewer.info.shards = 4;
    SearchResultsRead top = shard(3);
    top.info.top = 5;
    const Case cases[] = {
        {"another search", {shard(1), shard(2), other}, "p3: search: p1 とは別の探索の結果です。"},
        {"another split", {shard(1), shard(2), fewer}, "p3: shard: p1 とは分け方が違います"},
        {"another top", {shard(1), shard(2), top}, "p3: p1 とは --all か --top が違います。"},
        {"a part twice", {shard(1), shard(2), shard(2)}, "p3: shard: 2/3 は p2 と同じ部分です。"},
        {"a part missing", {shard(3), shard(1)}, "merge: 探索結果の部分が足りません（2/3）。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SearchResultsRead m = MergeSearchResults(c.parts, {"p1", "p2", "p3"});
        // rfind from position 0 tests for a beginning, so a message may go on after the expected
        // text.
        EXPECT_EQ(m.error.rfind(c.message, 0), 0u) << m.error;
    }
    // The parts may be given in any order, as long as together they make the whole search.
    EXPECT_EQ(MergeSearchResults({shard(2), shard(3), shard(1)}, {"p1", "p2", "p3"}).error, "");
}

}  // namespace
}  // namespace pilestab
