// A server's network update of 10,000 (and of 100,000) props standing in a
// grid, nine in ten asleep on their mechanisms and one in ten awake and
// moving. Ours: the network
// priority and the update preparation of every prop, then the members that
// the update sends (those of the "sync" hint) of each prop whose replicated
// state changed, written through the binary metadata writer into a memory
// stream. Between two updates (outside the time) the world's physics runs a
// step: the moving props fall on, so their state always passes the
// thresholds, and the resting ones copy their unchanged state and send
// nothing.
// The peer does the same work: cereal's binary archive over a reused
// string stream writes placement, velocity and flags of each prop whose
// state differs from what it last wrote, after comparing every prop (one
// in ten moves between updates, as ours). The counters show the props
// written and the bytes of each stream.
//
//   ./VimoBench --benchmark_filter=PropNetUpdate

#include "bench/Runner/BenchGoals.h"
#include "bench/Physics/PhysicsBenchWorld.h"
#include "Game/Project/CollisionCategories.h"
#include "Game/Tests/Support/BoxMechanismModel.h"
#include "Game/Tests/Support/TestWorldInfo.h"
#include "Game/WorldObjects/Physical/PropEntity.h"
#include "Network/Replication/NetUpdateMembers.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Metadata/MetaWrite.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Reflection/Values/MetaValue.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <benchmark/benchmark.h>
#include <cereal/archives/binary.hpp>
#include <cstring>
#include <sstream>
#include <vector>

namespace {

constexpr INDEX PNB_MOVING_EVERY = 10;  // one prop in ten moves
constexpr INDEX PNB_ROW = 100;
constexpr FLOAT PNB_SPACING = 2.0f;
constexpr FLOAT PNB_STEP = 1.0f / 60.0f;

constexpr SBenchGoal _abgPropNetUpdate[] = {
  {"props, server update of 10,000 (1,000 moving) ÷ cereal writing the changed ones", "BM_VimoPropNetUpdate/10000",
   "BM_CerealPropNetUpdate/10000", 1.2},
  {"props, server update of 100,000 (10,000 moving) ÷ cereal writing the changed ones",
   "BM_VimoPropNetUpdate/100000", "BM_CerealPropNetUpdate/100000", 1.2},
};
BENCH_GOALS(_abgPropNetUpdate);

// The replicated state that tells whether a prop has something to send.
struct SPropNetState {
  QuatVect pns_qv;
  Vector3f pns_v;
  BOOL pns_bActive;
  BOOL pns_bHidden;
};

SPropNetState PnbState(const CPropEntity *pen) {
  return {pen->en_qvNetPlacement, pen->en_vNetVelocity, pen->en_bNetActive, pen->en_bHidden};
}

BOOL PnbSameState(const SPropNetState &a, const SPropNetState &b) {
  return std::memcmp(&a.pns_qv, &b.pns_qv, sizeof(a.pns_qv)) == 0 &&
         std::memcmp(&a.pns_v, &b.pns_v, sizeof(a.pns_v)) == 0 && a.pns_bActive == b.pns_bActive &&
         a.pns_bHidden == b.pns_bHidden;
}

// Our world of the props, all put back by Stop.
class CPropNetScene {
public:
  CPhysicsBenchWorld pns_pbw;
  CTestWorldInfo pns_wi;
  CResourceFile *pns_prfModule = nullptr;
  Ptr<CModelConfiguration> pns_pmc;
  std::vector<CPropProperties *> pns_appp;
  std::vector<CPropEntity *> pns_apen;
  std::vector<CPropEntity *> pns_apenMoving;
  std::vector<const CDataType_StructMember *> pns_apstm;

  BOOL Start(INDEX ctProps) {
    pns_pbw.Start(PNB_STEP, -30.0f);
    for (const char *strModule : {"ScriptLua", "BrovikVimo_Project"}) {
      if (modFindModule(strModule) == nullptr) mdDeclareModule(strModule);
    }
    prjRegisterCollisionCategories();
    pns_prfModule = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
    CEntityClass *pecProp = new (mdTypeOf<CEntityClass>()) CEntityClass("CPropEntity", "CPropProperties");
    CEntityClass::RegisterInModule(pecProp, pns_prfModule, 0x19001);
    wldSetWorldInfo(&pns_wi);
    pns_pmc = tstBoxMechanismModel(0.5f);
    for (INDEX i = 0; i < ctProps; i++) {
      CPropProperties *ppp = static_cast<CPropProperties *>(pecProp->CreateProperties());
      ppp->ep_pmcModel = pns_pmc;
      ppp->ep_bActiveOnStart = i % PNB_MOVING_EVERY == 0;
      const Vector3f vAt((i % PNB_ROW) * PNB_SPACING, 0.25f, (i / PNB_ROW) * PNB_SPACING);
      ppp->ep_qvPlacement = QuatVect(Quaternion::Identity(), vAt);
      ppp->CEntityProperties::CreateEntity();
      pns_appp.push_back(ppp);
      CPropEntity *pen = dynamic_cast<CPropEntity *>(ppp->ep_penEntity);
      if (pen == nullptr || pen->GetMechanism() == nullptr) return FALSE;
      pen->OnBoot();
      pns_apen.push_back(pen);
      if (ppp->ep_bActiveOnStart) pns_apenMoving.push_back(pen);
    }
    netGetUpdateMembers(mdTypeOf<CPropEntity>(), pns_apstm);
    return !pns_apstm.empty();
  }
  // Between two updates the simulation runs a step: the moving props fall
  // on, the resting ones sleep.
  void Move(void) { pns_pbw.Step(); }
  void Stop(void) {
    for (CPropEntity *pen : pns_apen) pen->Delete();
    if (pns_pbw.pbw_pwo != nullptr) pns_pbw.pbw_pwo->wo_psdScripting->DeleteScheduledEntities();
    for (CPropProperties *ppp : pns_appp) {
      ppp->ep_penEntity = nullptr;
      obDeleteObject(ppp);
    }
    pns_appp.clear();
    pns_pmc = nullptr;
    wldSetWorldInfo(nullptr);
    pns_pbw.Stop();
    obDeleteObject(pns_prfModule);
  }
};

// The writer of the update: a binary metadata stream in memory, started
// anew for every update.
class CUpdateWriter {
public:
  CStream uw_strm;
  CObjectGraphContext *uw_pogc = nullptr;
  CBinWrite *uw_pbw = nullptr;

  CUpdateWriter() {
    uw_strm.CreateMemoryStream();
    uw_pogc = mdCreateObjectGraphContext();
    uw_pogc->ogc_ulMode = OGM_NORESOLVE;
    uw_pbw = new (nullptr) CBinWrite(uw_pogc, &uw_strm);
    uw_pogc->ogc_pbwWriter = uw_pbw;
  }
  ~CUpdateWriter() {
    mdDeleteReadWrite(uw_pbw);
    mdFreeObjectGraphContext(uw_pogc);
  }
  CUpdateWriter(const CUpdateWriter &) = delete;
  CUpdateWriter &operator=(const CUpdateWriter &) = delete;
};

void BM_VimoPropNetUpdate(benchmark::State &state) {
  CPropNetScene pns;
  if (!pns.Start((INDEX)state.range(0))) {
    pns.Stop();
    state.SkipWithError("the props were not made with their mechanisms");
    return;
  }
  CUpdateWriter uw;
  CExceptionContext ec;
  INDEX ctWritten = 0;
  SLONG slBytes = 0;
  FLOAT fPriorities = 0;
  for (auto _ : state) {
    state.PauseTiming();
    pns.Move();
    uw.uw_strm.SetPos_t(ec, 0);
    state.ResumeTiming();
    ctWritten = 0;
    fPriorities = 0;
    for (CPropEntity *pen : pns.pns_apen) {
      fPriorities += pen->GetNetworkPriority();
      const SPropNetState pnsBefore = PnbState(pen);
      pen->PrepareNetSync();
      if (PnbSameState(pnsBefore, PnbState(pen))) continue;
      ctWritten++;
      for (const CDataType_StructMember *pstm : pns.pns_apstm) {
        CDataType *pdt = pstm->stm_dtlType.GetDataType();
        CMetaValue mv(pdt, reinterpret_cast<UBYTE *>(pen) + pstm->stm_slOffset, pdt, pstm->stm_ulFlags, uw.uw_pogc);
        mdWriteValue_t(ec, mv);
      }
    }
    slBytes = uw.uw_strm.GetPos();
    benchmark::DoNotOptimize(fPriorities);
  }
  const BOOL bFailed = ec.HasException();
  pns.Stop();
  if (bFailed) {
    state.SkipWithError("the update could not be written");
    return;
  }
  state.counters["written"] = (double)ctWritten;
  state.counters["bytes"] = (double)slBytes;
}
BENCHMARK(BM_VimoPropNetUpdate)->Unit(benchmark::kMicrosecond)->Arg(10000)->Arg(100000);

// The same state of every prop for cereal.
struct SCPropState {
  float q[4] = {0, 0, 0, 1};
  float v[3] = {0, 0, 0};
  float vel[3] = {0, 0, 0};
  uint32_t flags = 0;
  template<class A> void serialize(A &ar) { ar(q[0], q[1], q[2], q[3], v[0], v[1], v[2], vel[0], vel[1], vel[2], flags); }
};

void BM_CerealPropNetUpdate(benchmark::State &state) {
  const INDEX ctProps = (INDEX)state.range(0);
  std::vector<SCPropState> aps(ctProps), apsSent(ctProps);
  for (INDEX i = 0; i < ctProps; i++) {
    aps[i].v[0] = (i % PNB_ROW) * PNB_SPACING;
    aps[i].v[1] = 0.25f;
    aps[i].v[2] = (i / PNB_ROW) * PNB_SPACING;
    aps[i].flags = i % PNB_MOVING_EVERY == 0 ? 1u : 0u;
    apsSent[i] = aps[i];
  }
  std::ostringstream ss;
  size_t ctBytes = 0;
  INDEX ctWritten = 0;
  INDEX iUpdate = 0;
  for (auto _ : state) {
    state.PauseTiming();
    iUpdate++;
    const float fSign = (iUpdate & 1) ? 1.0f : -1.0f;
    for (INDEX i = 0; i < ctProps; i += PNB_MOVING_EVERY) {
      aps[i].v[0] += 0.02f * fSign;
      aps[i].vel[0] = 1.2f * fSign;
    }
    ss.seekp(0);
    state.ResumeTiming();
    ctWritten = 0;
    {
      cereal::BinaryOutputArchive ar(ss);
      for (INDEX i = 0; i < ctProps; i++) {
        if (std::memcmp(&aps[i], &apsSent[i], sizeof(SCPropState)) == 0) continue;
        ar(aps[i]);
        apsSent[i] = aps[i];
        ctWritten++;
      }
    }
    ctBytes = (size_t)ss.tellp();
    benchmark::DoNotOptimize(ctBytes);
  }
  state.counters["written"] = (double)ctWritten;
  state.counters["bytes"] = (double)ctBytes;
}
BENCHMARK(BM_CerealPropNetUpdate)->Unit(benchmark::kMicrosecond)->Arg(10000)->Arg(100000);

}  // namespace
