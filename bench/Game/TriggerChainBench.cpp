// A chain of 100 triggers, each sending a trigger event to the next at once
// (no wait, no script waiting), fired 10,000 times, against a chain of 100
// Boost.Signals2 signals, each connected to the next and passing an entity
// handle on, and against the plainest such chain, 100 std::function calls
// each calling the next (no connection lists, no locks). The counters show
// the events the chain's end heard per run.
#include "bench/Runner/BenchGoals.h"
#include "Game/LevelLogic/Logic/VQ1TriggerEntity.h"
#include "Engine/World/Events/EntityEventSender.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <benchmark/benchmark.h>
#include <functional>
#include <vector>
#if VIMO_BENCH_SIGNALS2
#include <boost/signals2/signal.hpp>
#endif

namespace {

// Times the same shape of work several ways: a firing enters at element 0, each element passes it
// to the next, and the last one raises a counter. Every benchmark builds its chain before the
// timed loop, so only the firings are measured. Each then divides its counter by the number of
// runs, so a chain that loses nothing reports 10,000 as "heard". The goals find their benchmarks
// by name string, so renaming a function means changing its string here too.
constexpr SBenchGoal _abgTriggerChain[] = {
  {"trigger chain, 100 triggers x 10,000 firings ÷ Boost.Signals2 chain of 100 signals", "BM_VimoTriggerChain",
   "BM_Signals2Chain", 1.0},
  {"trigger chain, 100 triggers x 10,000 firings ÷ plain std::function chain", "BM_VimoTriggerChain",
   "BM_FunctionChain", 1.2},
};
BENCH_GOALS(_abgTriggerChain);

constexpr INDEX TCB_TRIGGERS = 100;
constexpr INDEX TCB_FIRINGS = 10000;

// The chain's end: counts what reaches it.
class CTcbSink : public SBaseEntity {
public:
  // Never reset between runs: it grows over the whole timed loop, and the report divides it by the
  // run count.
  SQUAD ts_ctHeard = 0;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CTcbSink>(); }
  // Counts an event of any type, since the argument is not looked at.
  INDEX HandleEvent(const CEntityEvent &) override {
    ts_ctHeard++;
    return 0;
  }
};
constexpr SDeclRecord _adrTriggerChainBench[] = {
  mdStruct<CTcbSink>("CTcbSink").Base("SBaseEntity"),
};
MD_DECLARE_BLOCK("TriggerChainBench", "TriggerChainBench", _adrTriggerChainBench);

void BM_VimoTriggerChain(benchmark::State &state) {
  // The benchmark library may call this function more than once to settle its iteration count; the
  // lookup keeps a module from being declared twice.
  for (const char *strModule : {"BrovikVimo_Project", "TriggerChainBench"}) {
    if (modFindModule(strModule) == nullptr) mdDeclareModule(strModule);
  }
  CTcbSink *penSink = memNewTypedObject<CTcbSink>(mdTypeOf<CTcbSink>());
  std::vector<CVQ1TriggerEntity *> apen;
  for (INDEX i = 0; i < TCB_TRIGGERS; i++) {
    apen.push_back(memNewTypedObject<CVQ1TriggerEntity>(mdTypeOf<CVQ1TriggerEntity>()));
  }
  // A second pass, because trigger i needs the pointer of trigger i + 1, which must exist first.
  for (INDEX i = 0; i < TCB_TRIGGERS; i++) {
    // The cast gives both branches one pointer type. Trigger 98 targets trigger 99, and trigger 99
    // targets the sink.
    apen[i]->en_henTarget1 = i + 1 < TCB_TRIGGERS ? static_cast<SBaseEntity *>(apen[i + 1]) : penSink;
  }
  SQUAD ctRuns = 0;
  for (auto _ : state) {
    for (INDEX iFiring = 0; iFiring < TCB_FIRINGS; iFiring++) {
      SendEntityEvent(nullptr, apen[0], EET_TRIGGER, penSink);
    }
    ctRuns++;
  }
  state.counters["heard"] = benchmark::Counter(ctRuns > 0 ? (double)penSink->ts_ctHeard / (double)ctRuns : 0.0);
  for (CVQ1TriggerEntity *pen : apen) obDeleteObject(pen);
  obDeleteObject(penSink);
}
BENCHMARK(BM_VimoTriggerChain)->Unit(benchmark::kMillisecond);

void BM_FunctionChain(benchmark::State &state) {
  // Sized once and never grown: the lambdas keep addresses of elements, which a reallocation would
  // leave dangling.
  std::vector<std::function<void(ULONG)>> afn(TCB_TRIGGERS);
  SQUAD ctHeard = 0;
  for (INDEX i = 0; i < TCB_TRIGGERS; i++) {
    if (i + 1 < TCB_TRIGGERS) {
      // Element i + 1 is still empty here; the next pass fills it, before anything is called.
      const std::function<void(ULONG)> *pfnNext = &afn[i + 1];
      afn[i] = [pfnNext](ULONG ulHandle) { (*pfnNext)(ulHandle); };
    } else {
      afn[i] = [&ctHeard](ULONG) { ctHeard++; };
    }
  }
  const ULONG ulCauser = 0x12345U;
  SQUAD ctRuns = 0;
  for (auto _ : state) {
    for (INDEX iFiring = 0; iFiring < TCB_FIRINGS; iFiring++) {
      afn[0](ulCauser);
      // Makes the compiler treat memory as read and written after each firing, so it cannot merge
      // the firings' counter updates.
      benchmark::ClobberMemory();
    }
    ctRuns++;
  }
  state.counters["heard"] = benchmark::Counter(ctRuns > 0 ? (double)ctHeard / (double)ctRuns : 0.0);
}
BENCHMARK(BM_FunctionChain)->Unit(benchmark::kMillisecond);

#if VIMO_BENCH_SIGNALS2
void BM_Signals2Chain(benchmark::State &state) {
  std::vector<boost::signals2::signal<void(ULONG)>> asig(TCB_TRIGGERS);
  SQUAD ctHeard = 0;
  for (INDEX i = 0; i < TCB_TRIGGERS; i++) {
    if (i + 1 < TCB_TRIGGERS) {
      auto *psigNext = &asig[i + 1];
      // Dropping the returned connection does not disconnect the slot; it stays for the life of
      // the signal.
      asig[i].connect([psigNext](ULONG ulHandle) { (*psigNext)(ulHandle); });
    } else {
      asig[i].connect([&ctHeard](ULONG) { ctHeard++; });
    }
  }
  const ULONG ulCauser = 0x12345U;
  SQUAD ctRuns = 0;
  for (auto _ : state) {
    for (INDEX iFiring = 0; iFiring < TCB_FIRINGS; iFiring++) asig[0](ulCauser);
    ctRuns++;
  }
  state.counters["heard"] = benchmark::Counter(ctRuns > 0 ? (double)ctHeard / (double)ctRuns : 0.0);
}
BENCHMARK(BM_Signals2Chain)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
