// Cost of the calculations the report pages run on every paint, on the
// heaviest design: each page's part and the whole chain in sequence order.
#include <benchmark/benchmark.h>

#include "calc/bearing_capacity.h"
#include "calc/displacement_method.h"
#include "calc/subgrade_reaction.h"
#include "worst_design.h"

namespace {

using pilestab::DesignRecord;

// The record as the pages before each step leave it.
DesignRecord Prepared() {
    DesignRecord r = pilestab::WorstDesign();
    pilestab::ComputeBearingCapacity(r);
    pilestab::ComputeStabilityConstants(r);
    pilestab::SolveResultsPage(r);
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

// Pages (2), (3) and the results page, as one pass of the sequence runs them.
void BM_PageChain(benchmark::State& state) {
    DesignRecord r = Prepared();
    for (auto _ : state) {
        benchmark::DoNotOptimize(pilestab::ComputeBearingCapacity(r));
        benchmark::DoNotOptimize(pilestab::ComputeStabilityConstants(r));
        benchmark::DoNotOptimize(pilestab::SolveResultsPage(r));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PageChain);

}  // namespace
