// Cost of the calculations that pages (2) and (3) run on every paint.
#include <benchmark/benchmark.h>

#include "calc/bearing_capacity.h"
#include "calc/subgrade_reaction.h"

namespace {

pilestab::DesignRecord TenLayerSteelPipe() {
    pilestab::DesignRecord r;
    r.KUI = 1;
    r.Kei = 600;
    r.t5 = 12;
    r.H1 = 30;
    r.H2 = 0.5;
    r.H3 = 2.0;
    r.N1 = 40;
    r.W1 = 1;
    r.Z6 = 0;
    r.Ti = 10;
    for (int i = 1; i <= 10; ++i) {
        r.B1[i] = 3 * (i - 1);
        r.B2[i] = 3 * i;
        r.so[i] = 3;
        r.SI[i] = 1 + (i - 1) % 4;
        r.N3[i] = 1.5 + 2.3 * i;
        r.WA[i] = 8 + i % 3;
    }
    r.B1[11] = 30;
    return r;
}

void BM_BearingCapacityPage(benchmark::State& state) {
    pilestab::DesignRecord r = TenLayerSteelPipe();
    for (auto _ : state) {
        benchmark::DoNotOptimize(pilestab::ComputeBearingCapacity(r));
        benchmark::DoNotOptimize(r.Ra1);
    }
}
BENCHMARK(BM_BearingCapacityPage);

void BM_StabilityConstantsPage(benchmark::State& state) {
    pilestab::DesignRecord r = TenLayerSteelPipe();
    pilestab::ComputeBearingCapacity(r);
    for (auto _ : state) {
        benchmark::DoNotOptimize(pilestab::ComputeStabilityConstants(r));
        benchmark::DoNotOptimize(r.k14);
    }
}
BENCHMARK(BM_StabilityConstantsPage);

void BM_PagesTwoAndThree(benchmark::State& state) {
    pilestab::DesignRecord r = TenLayerSteelPipe();
    for (auto _ : state) {
        benchmark::DoNotOptimize(pilestab::ComputeBearingCapacity(r));
        benchmark::DoNotOptimize(pilestab::ComputeStabilityConstants(r));
        benchmark::DoNotOptimize(r.k14);
    }
}
BENCHMARK(BM_PagesTwoAndThree);

}  // namespace
