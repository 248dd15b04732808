// Cost of the calculations the report pages run on every paint, on the
// heaviest design: each page's part and the whole chain in sequence order.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "calc/bearing_capacity.h"
#include "calc/cycle.h"
#include "calc/design_search.h"
#include "core/design_file.h"
#include "calc/displacement_method.h"
#include "calc/section_forces.h"
#include "calc/subgrade_reaction.h"
#include "worst_design.h"

namespace {

using pilestab::DesignRecord;

using pilestab::LoadCase;

// The section-force pages of both cases, each with the inputs its window
// copies when it is built.
void SectionForces(DesignRecord& r) {
    for (LoadCase c : {LoadCase::Normal, LoadCase::Seismic}) {
        pilestab::CopySectionForceInputs(r, c);
        benchmark::DoNotOptimize(pilestab::SolveSectionForces(r, c));
    }
}

// The record as the pages before each step leave it.
DesignRecord Prepared() {
    DesignRecord r = pilestab::WorstDesign();
    pilestab::ComputeBearingCapacity(r);
    pilestab::ComputeStabilityConstants(r);
    pilestab::SolveResultsPage(r);
    SectionForces(r);
    return r;
}

void BM_BearingCapacity(benchmark::State& state) {
    DesignRecord r = Prepared();
    for (auto _ : state) {
        benchmark::DoNotOptimize(pilestab::ComputeBearingCapacity(r));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BearingCapacity);

void BM_StabilityConstants(benchmark::State& state) {
    DesignRecord r = Prepared();
    for (auto _ : state) {
        benchmark::DoNotOptimize(pilestab::ComputeStabilityConstants(r));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StabilityConstants);

void BM_DisplacementMethodBothCases(benchmark::State& state) {
    DesignRecord r = Prepared();
    for (auto _ : state) {
        benchmark::DoNotOptimize(pilestab::SolveResultsPage(r));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DisplacementMethodBothCases);

void BM_SectionForcesBothCases(benchmark::State& state) {
    DesignRecord r = Prepared();
    for (auto _ : state) {
        SectionForces(r);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SectionForcesBothCases);

// The moment diagrams of both cases, from what the section-force pages left.
void BM_MomentCurvesBothCases(benchmark::State& state) {
    DesignRecord r = Prepared();
    for (auto _ : state) {
        for (LoadCase c : {LoadCase::Normal, LoadCase::Seismic})
            benchmark::DoNotOptimize(pilestab::ComputeMomentCurves(r, c));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MomentCurvesBothCases);

// Pages (2), (3), the results page and the section-force pages, as one pass
// of the sequence runs them.
void BM_PageChain(benchmark::State& state) {
    DesignRecord r = Prepared();
    for (auto _ : state) {
        benchmark::DoNotOptimize(pilestab::ComputeBearingCapacity(r));
        benchmark::DoNotOptimize(pilestab::ComputeStabilityConstants(r));
        benchmark::DoNotOptimize(pilestab::SolveResultsPage(r));
        SectionForces(r);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PageChain);

// The same chain on a design the pages have not seen just before: designs of
// other soil strengths in turn, more of them than the section-force pages
// keep row terms of, so that every pass computes its rows afresh.
void BM_PageChainNewDesign(benchmark::State& state) {
    std::vector<DesignRecord> designs;
    for (int k = 0; k < 3; ++k) {
        DesignRecord r = Prepared();
        r.N3[1] += 0.5 * k;
        designs.push_back(r);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        DesignRecord& r = designs[next];
        next = (next + 1) % designs.size();
        benchmark::DoNotOptimize(pilestab::ComputeBearingCapacity(r));
        benchmark::DoNotOptimize(pilestab::ComputeStabilityConstants(r));
        benchmark::DoNotOptimize(pilestab::SolveResultsPage(r));
        SectionForces(r);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PageChainNewDesign);

// The largest design the windows accept (examples/largest.json: 50 m, ten
// layers, twenty columns), in variants of its loads and soil, so that no
// pass follows one on the same design.
std::vector<pilestab::Design> LargestDesigns() {
    const pilestab::DesignReadResult read = pilestab::ReadDesignFile(PILESTAB_EXAMPLES "/largest.json");
    if (!read.design) throw std::runtime_error(read.error);
    std::vector<pilestab::Design> designs;
    for (int k = 0; k < 64; ++k) {
        pilestab::Design d = *read.design;
        d.Ho2 += k;
        d.layers[k % d.layers.size()].N3 = (static_cast<int>(d.layers[k % d.layers.size()].N3 * 10) + k % 7) / 10.0;
        designs.push_back(d);
    }
    return designs;
}

// One whole cycle without windows, the inputs stored as the windows store
// them and every page's step: what `check`, an editor or a search pays per
// design.
void BM_Cycle(benchmark::State& state) {
    const std::vector<pilestab::Design> designs = LargestDesigns();
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pilestab::CalculateCycle(designs[next]));
        next = (next + 1) % designs.size();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Cycle);

// The same, keeping only what the verdicts need: no rows of the section-force
// tables and no points of the moment curves, the record the same to the bit.
void BM_CycleVerdicts(benchmark::State& state) {
    const std::vector<pilestab::Design> designs = LargestDesigns();
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pilestab::CalculateCycle(designs[next], {}, pilestab::CycleDetail::Verdicts));
        next = (next + 1) % designs.size();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CycleVerdicts);

// A search on the largest design's soil and loads: steel pipes of 800 to
// 1200 mm with every wall of their rows, 30 to 50 m, 10 to 20 columns, 5 to 9
// piles per column, with and without batter.
const pilestab::SearchSpace& LargestSearch() {
    static const pilestab::SearchSpace space = [] {
        const pilestab::SearchReadResult read = pilestab::ParseSearch(R"({"base": ")" PILESTAB_EXAMPLES R"(/largest.json",
            "piles": [{"KUI": 1, "Kei": [800.0, 900.0, 1000.0, 1100.0, 1200.0]}], "t5": "all",
            "H1": {"from": 30, "to": 50, "step": 2}, "columns": {"count": [10, 12, 14, 16, 18, 20], "spacing": [1.8, 2.0]},
            "Hon": [5, 6, 7, 8, 9], "batter": [0, 5]})", "largest search", ".");
        if (!read.space) throw std::runtime_error(read.error);
        return *read.space;
    }();
    return space;
}

// One candidate on one core: its design, the rules, the whole cycle and its
// row. Candidates are taken in turn, spread over the space, so that no two
// passes repeat one.
void BM_SearchCandidate(benchmark::State& state) {
    const pilestab::SearchSpace& space = LargestSearch();
    pilestab::CandidateEvaluator evaluate(space);
    std::uint64_t next = 0;
    for (auto _ : state) {
        const std::uint64_t i = next % space.candidates;
        benchmark::DoNotOptimize(evaluate(i));
        next += 7919;  // a prime: every candidate comes up in the end
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_SearchCandidate);

// The search of 2 000 candidates on 1 to 8 threads: items per second of
// wall time give the scaling (the rate on N threads over N times the rate on one).
void BM_SearchThreads(benchmark::State& state) {
    const pilestab::SearchSpace& space = LargestSearch();
    pilestab::SearchRun run;
    run.range = {0, 2000};
    run.threads = static_cast<unsigned>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(pilestab::RunSearch(space, run));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 2000);
}
BENCHMARK(BM_SearchThreads)->DenseRange(1, 8)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same on 20 000 candidates: 40 ms on 8 threads, so that starting and
// joining the workers weighs as little as in a search of minutes.
void BM_SearchThreadsLong(benchmark::State& state) {
    const pilestab::SearchSpace& space = LargestSearch();
    pilestab::SearchRun run;
    run.range = {0, 20000};
    run.threads = static_cast<unsigned>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(pilestab::RunSearch(space, run));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 20000);
}
BENCHMARK(BM_SearchThreadsLong)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same as the command runs it: the passing rows in runs of files of a
// scratch folder, not in memory.
void BM_SearchThreadsStored(benchmark::State& state) {
    const pilestab::SearchSpace& space = LargestSearch();
    pilestab::ScratchFolder folder;
    pilestab::SearchRun run;
    run.range = {0, 20000};
    run.threads = static_cast<unsigned>(state.range(0));
    run.scratch = &folder;
    for (auto _ : state) benchmark::DoNotOptimize(pilestab::RunSearch(space, run));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 20000);
}
BENCHMARK(BM_SearchThreadsStored)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
