// One step of a world's scripting domain against a plain loop doing the same
// calls: 10,000 stepper entities with an empty OnStep and 10,000 thinks due
// in the step. The domain's step resolves each entity's handle, keeps its
// stepper list sorted and takes each think from the think list, calling its
// declared method on the object (through the declared entry); each
// think schedules itself again one step later, as game thinks do. The plain
// loop walks a std::vector of the same entities calling OnStep and the think
// body directly. Two more peers do the same rescheduling as the domain: the
// steppers' loop and a scheduler of thinks by time, a std::priority_queue
// (any delay, ordered as the domain orders them) and a timing wheel of one
// slot per step (delays below its 64 slots). All are timed in the same
// iterations; the counters give the mean time of each and the domain's
// ratio to the plain loop.

#include "bench/Runner/BenchGoals.h"
#include "bench/Runner/BenchStartup.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Scripting/StateManager.h"
#include "Engine/World/Scripting/Thinks.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/FileSystems/EmbeddedFileSystem.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Game/Tests/Project/FixedTimeGame.h"
#include "ScriptLua/Interface/LuaScriptInterface.h"
#include "ScriptLua/Scheduler/LuaScheduler.h"
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <queue>
#include <vector>

namespace {

#define SDB_ENTITIES 10000
#define SDB_STEP 0.05f

constexpr SBenchGoal _abgScripting[] = {
  {"scripting step, 10,000 steppers and thinks ÷ plain loop", "BM_ScriptingDomainStepVsPlainLoop#domain_us",
   "BM_ScriptingDomainStepVsPlainLoop#plain_us", 1.5},
  {"scripting step, 10,000 steppers and thinks ÷ std::priority_queue scheduler",
   "BM_ScriptingDomainStepVsPlainLoop#domain_us", "BM_ScriptingDomainStepVsPlainLoop#queue_us", 1.2},
  {"scripting step, 10,000 steppers and thinks ÷ timing wheel scheduler", "BM_ScriptingDomainStepVsPlainLoop#domain_us",
   "BM_ScriptingDomainStepVsPlainLoop#wheel_us", 1.2},
};
BENCH_GOALS(_abgScripting);

class CSdbEntity : public CEntity {
public:
  INDEX sdb_ctThinks = 0;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CSdbEntity>(); }
  void OnStep(void) override {}
  // The think's body, which the plain loop calls.
  void ThinkBody(void) { sdb_ctThinks++; }
  // The declared think: the body, then the next think one step later.
  void Think(void);
};

constexpr SDeclRecord _adrScriptingBench[] = {
  MD_METHOD(0, CSdbEntity, Think, "void"),
  mdStruct<CSdbEntity>("CSdbEntity").Base("CEntity"),
};
MD_DECLARE_BLOCK("ScriptingBench", "ScriptingBench", _adrScriptingBench);

void CSdbEntity::Think(void) {
  ThinkBody();
  ScheduleThink(SDB_STEP, &mdMethodThunk<&CSdbEntity::Think>);
}

class CSdbGame : public CFixedTimeGame {
public:
  CSdbGame() { ftg_fStep = SDB_STEP; }
};

CScriptInterface *CreateBenchInterface(void) { return scrCreateInterface(); }

void DeclareScriptingBench(void) {
  mdDeclareBuiltinTypes();
  if (modFindModule("Core") == nullptr) modDeclareCoreModule("Core");
  if (modFindModule("ScriptLua") == nullptr) mdDeclareModule("ScriptLua");
  if (modFindModule("Engine") == nullptr) mdDeclareModule("Engine");
  if (modFindModule("ScriptingBench") == nullptr) mdDeclareModule("ScriptingBench");
  benchStartEngine();
}

double SecondsSince(const std::chrono::steady_clock::time_point &tp) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - tp).count();
}

// A think of the peers' schedulers: when it is due (ties in the order they
// were scheduled), whose it is and what it calls.
template<class TScheduler> struct SSdbThink {
  SQUAD st_sqDue;
  ULONG st_ulOrder;
  CSdbEntity *st_pen;
  void (*st_pfThink)(CSdbEntity *, TScheduler &);
};

// Thinks in a heap by due time.
class CSdbQueueScheduler {
public:
  typedef SSdbThink<CSdbQueueScheduler> SThink;
  SQUAD qs_sqNow = 0;
  void Schedule(CSdbEntity *pen, SQUAD sqDelay, void (*pfThink)(CSdbEntity *, CSdbQueueScheduler &)) {
    qs_pq.push(SThink{qs_sqNow + sqDelay, qs_ulOrder++, pen, pfThink});
  }
  void RunThinks(SQUAD sqNow) {
    qs_sqNow = sqNow;
    while (!qs_pq.empty() && qs_pq.top().st_sqDue <= sqNow) {
      const SThink st = qs_pq.top();
      qs_pq.pop();
      st.st_pfThink(st.st_pen, *this);
    }
  }

private:
  struct SLater {
    bool operator()(const SThink &st1, const SThink &st2) const {
      return st1.st_sqDue != st2.st_sqDue ? st1.st_sqDue > st2.st_sqDue : st1.st_ulOrder > st2.st_ulOrder;
    }
  };
  std::priority_queue<SThink, std::vector<SThink>, SLater> qs_pq;
  ULONG qs_ulOrder = 0;
};

// Thinks in one slot per step, a delay counted in whole steps.
class CSdbWheelScheduler {
public:
  typedef SSdbThink<CSdbWheelScheduler> SThink;
  static constexpr INDEX ws_ctSlots = 64;
  SQUAD ws_sqStep = 1;
  SQUAD ws_sqTick = 0;
  void Schedule(CSdbEntity *pen, SQUAD sqDelay, void (*pfThink)(CSdbEntity *, CSdbWheelScheduler &)) {
    const SQUAD sqTicks = std::clamp<SQUAD>((sqDelay + ws_sqStep - 1) / ws_sqStep, 1, ws_ctSlots - 1);
    ws_aast[(ws_sqTick + sqTicks) % ws_ctSlots].push_back(SThink{0, 0, pen, pfThink});
  }
  void RunThinks(void) {
    ws_sqTick++;
    std::vector<SThink> &ast = ws_aast[ws_sqTick % ws_ctSlots];
    ws_astRunning.swap(ast);
    for (const SThink &st : ws_astRunning) st.st_pfThink(st.st_pen, *this);
    ws_astRunning.clear();
  }

private:
  std::vector<SThink> ws_aast[ws_ctSlots];
  std::vector<SThink> ws_astRunning;
};

// The peers' think: the same body, then the next think one step later.
template<class TScheduler> void SdbPeerThink(CSdbEntity *pen, TScheduler &sch) {
  pen->ThinkBody();
  sch.Schedule(pen, stmDelayToTime(SDB_STEP).value, &SdbPeerThink<TScheduler>);
}

void BM_ScriptingDomainStepVsPlainLoop(benchmark::State &state) {
  DeclareScriptingBench();
  CSdbGame game;
  prjSetProjectInstance(&game);
  scrSetInterfaceFactory(&CreateBenchInterface);
  CScriptingDomain *psd = new (mdTypeOf<CScriptingDomain>()) CScriptingDomain;
  psd->Activate();

  std::vector<CSdbEntity *> apen;
  apen.reserve(SDB_ENTITIES);
  for (INDEX i = 0; i < SDB_ENTITIES; i++) {
    CSdbEntity *pen = memNewTypedObject<CSdbEntity>(mdTypeOf<CSdbEntity>());
    apen.push_back(pen);
    psd->AddStepper(pen, i % 7);
    pen->ScheduleThink(SDB_STEP, &mdMethodThunk<&CSdbEntity::Think>);
  }
  // The steppers in the order the domain steps them.
  psd->Step();
  std::vector<CEntity *> apenPlain;
  for (INDEX i = 0; i < psd->sd_aesStepperEntities.Count(); i++) {
    apenPlain.push_back(psd->sd_aesStepperEntities[i].es_henEntity.Get());
  }

  CSdbQueueScheduler qs;
  CSdbWheelScheduler ws;
  ws.ws_sqStep = stmDelayToTime(SDB_STEP).value;
  for (CSdbEntity *pen : apen) {
    qs.Schedule(pen, 0, &SdbPeerThink<CSdbQueueScheduler>);
    ws.Schedule(pen, 0, &SdbPeerThink<CSdbWheelScheduler>);
  }
  double dDomain = 0, dPlain = 0, dQueue = 0, dWheel = 0;
  for (auto _ : state) {
    game.ftg_tmNow += stmDelayToTime(SDB_STEP);
    const auto tpDomain = std::chrono::steady_clock::now();
    psd->Step();
    dDomain += SecondsSince(tpDomain);

    const auto tpPlain = std::chrono::steady_clock::now();
    for (CEntity *pen : apenPlain) pen->OnStep();
    for (CSdbEntity *pen : apen) pen->ThinkBody();
    dPlain += SecondsSince(tpPlain);

    const auto tpQueue = std::chrono::steady_clock::now();
    for (CEntity *pen : apenPlain) pen->OnStep();
    qs.RunThinks(game.ftg_tmNow.value);
    dQueue += SecondsSince(tpQueue);

    const auto tpWheel = std::chrono::steady_clock::now();
    for (CEntity *pen : apenPlain) pen->OnStep();
    ws.RunThinks();
    dWheel += SecondsSince(tpWheel);
  }
  const double ctIterations = (double)state.iterations();
  state.counters["domain_us"] = dDomain / ctIterations * 1e6;
  state.counters["plain_us"] = dPlain / ctIterations * 1e6;
  state.counters["queue_us"] = dQueue / ctIterations * 1e6;
  state.counters["wheel_us"] = dWheel / ctIterations * 1e6;
  state.counters["ratio"] = dPlain > 0 ? dDomain / dPlain : 0;
  // Every think ran once per step in each of the four.
  if (apen[0]->sdb_ctThinks != 4 * (INDEX)ctIterations) state.SkipWithError("a think did not run in every step");

  for (CSdbEntity *pen : apen) obDeleteObject(pen);
  psd->Deactivate();
  obDeleteObject(psd);
  scrSetInterfaceFactory(nullptr);
  prjSetProjectInstance(nullptr);
}
BENCHMARK(BM_ScriptingDomainStepVsPlainLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
