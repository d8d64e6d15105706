#pragma once
// Registration of the benchmarks; bench/Runner/BenchMain.cpp runs them.

// Heap workloads, for the engine heap and every other allocator.
void benchRegisterHeapBenchmarks(void);
// The engine's lock against std::mutex on a short critical section.
void benchRegisterLockBenchmarks(void);
