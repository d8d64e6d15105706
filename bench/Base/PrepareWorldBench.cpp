// The runnable copy of a level: the simulation's PrepareWorld duplicating a
// world of 10,000 placed entities with their properties through the
// reflection, against cereal writing the same 10,000 records (an entity with
// its properties) to a binary archive in memory and reading them back.
#include "bench/Runner/BenchGoals.h"
#include "bench/Runner/BenchStartup.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/WorldFile.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <benchmark/benchmark.h>
#include <cereal/archives/binary.hpp>
#include <cereal/types/string.hpp>
#include <cereal/types/vector.hpp>
#include <sstream>
#include <string>
#include <vector>

// Times the copying of a populated world against a cereal round trip of equal records. Scene()
// builds the source world on first use, creating properties from an entity class, then an entity
// from each, and records the same values for cereal. The timed step is PrepareWorld; making the
// source world current again and deleting the copy happen with the clock paused. Both benchmarks
// remember the size of their last result and report an error if something went missing.
class CPrepBenchEntity : public CBaseEntity {
public:
  INDEX pbe_iHealth = 100;
  FLOAT pbe_fSpeed = 1.0f;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CPrepBenchEntity>(); }
};

class CPrepBenchProperties : public CBaseProperties {
public:
  INDEX pbp_iHealth = 100;
  FLOAT pbp_fSpeed = 1.0f;
  // Gives code that holds a base pointer the real type, and with it the members declared below.
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CPrepBenchProperties>(); }
};

namespace {

constexpr SDeclMember _admPrepEntity[] = {
  MD_MEMBER(CPrepBenchEntity, pbe_iHealth, "INDEX"),
  MD_MEMBER(CPrepBenchEntity, pbe_fSpeed, "FLOAT"),
};
constexpr SDeclMember _admPrepProperties[] = {
  MD_MEMBER(CPrepBenchProperties, pbp_iHealth, "INDEX"),
  MD_MEMBER(CPrepBenchProperties, pbp_fSpeed, "FLOAT"),
};
// The base names matter as much as the members: they connect these types to what CBaseEntity and
// CBaseProperties declare.
constexpr SDeclRecord _adrPrepareWorldBench[] = {
  mdStruct<CPrepBenchEntity>("CPrepBenchEntity").Base("CBaseEntity").Members(_admPrepEntity),
  mdStruct<CPrepBenchProperties>("CPrepBenchProperties").Base("CBaseProperties").Members(_admPrepProperties),
};
MD_DECLARE_BLOCK("PrepareWorldBench", "Types", _adrPrepareWorldBench);

constexpr INDEX PWB_ENTITIES = 10000;

// One timed copy on the engine's side stands against a write and a read together on cereal's.
constexpr SBenchGoal _abgPrepareWorld[] = {
  {"world copy of 10,000 entities with properties ÷ cereal writing and reading them", "BM_VimoPrepareWorld",
   "BM_CerealEntityRecords", 1.0},
};
BENCH_GOALS(_abgPrepareWorld);

// An entity with its properties, as cereal stores it.
struct SCerealEntityRecord {
  uint32_t id = 0, template_id = 0, flags = 0, spawn_flags = 0;
  int32_t health = 0;
  float speed = 0;
  std::string name;
  // Four rotation values, then three for position. The default is the identity rotation at the
  // origin, so the scene fills in just x at index 4 and z at index 6.
  float placement[7] = {0, 0, 0, 1, 0, 0, 0};
  uint32_t platforms = 0, property_flags = 0, spawn_mask = 0, property_spawn_flags = 0;
  int32_t property_health = 0;
  float property_speed = 0;
  // Fields the scene leaves at zero, such as flags and property_flags, are still stored and read,
  // so they add to the size.
  template<class A> void serialize(A &ar) {
    ar(id, template_id, flags, spawn_flags, health, speed, name, placement, platforms, property_flags, spawn_mask,
       property_spawn_flags, property_health, property_speed);
  }
};

// The level: a world in a file of its own, 10,000 placed properties each
// with its live entity.
struct SPrepareWorldScene {
  CResourceFile *pws_prfModule = nullptr;
  CEntityClass *pws_pec = nullptr;
  CWorld *pws_pwo = nullptr;
  std::vector<SCerealEntityRecord> pws_arCereal;

  SPrepareWorldScene() {
    // This benchmark's module is declared last because its types name bases that must be known by
    // then. The checks let modules that are already declared stand.
    mdDeclareBuiltinTypes();
    if (modFindModule("Core") == nullptr) modDeclareCoreModule("Core");
    if (modFindModule("Engine") == nullptr) mdDeclareModule("Engine");
    if (modFindModule("ScriptLua") == nullptr) mdDeclareModule("ScriptLua");
    if (modFindModule("PrepareWorldBench") == nullptr) mdDeclareModule("PrepareWorldBench");
    benchUseScriptInterfaces();
    pws_prfModule = new (mdTypeOf<CResourceFile>()) CResourceFile;
    // Both names are strings and must match those given to mdStruct above.
    pws_pec = new (mdTypeOf<CEntityClass>()) CEntityClass("CPrepBenchEntity", "CPrepBenchProperties");
    CEntityClass::RegisterInModule(pws_pec, pws_prfModule, 1);
    pws_pwo = wldCreateEmptyWorldFile();
    pws_pwo->GetFile()->SetName("Content/Bench/Prepare.wld");
    // Made current before anything is created, since CreateProperties is not told which world to
    // use.
    wldSetCurrentWorld(pws_pwo, FALSE);
    for (INDEX i = 0; i < PWB_ENTITIES; i++) {
      // The cast holds because pws_pec was constructed with CPrepBenchProperties as its properties
      // type.
      CPrepBenchProperties *pep = static_cast<CPrepBenchProperties *>(pws_pec->CreateProperties());
      pep->ep_strName = CString::PrintF("Thing %1", i);
      // Lays the things out on a grid of 100 by 100: number 1234 stands at x = 34, z = 12.
      pep->ep_qvPlacement = QuatVect(Quaternion(0, 0, 0, 1), Vector3f((FLOAT)(i % 100), 0.0f, (FLOAT)(i / 100)));
      // Cycles from 50 to 99; number 1234 gets 50 + 34 = 84.
      pep->pbp_iHealth = 50 + i % 50;
      // Comes after the name, placement and health are set, so the entity is made from finished
      // properties. The qualified name calls the CEntityProperties version directly, bypassing any
      // override.
      pep->CEntityProperties::CreateEntity();
      SCerealEntityRecord r;
      // The record is filled from the properties themselves, so cereal carries the values the
      // world really holds.
      r.id = pep->ep_ulEntityID;
      r.template_id = pep->ep_ulEntityID;
      r.spawn_flags = r.property_spawn_flags = pep->ep_ulSpawnFlags;
      r.health = r.property_health = pep->pbp_iHealth;
      r.speed = r.property_speed = pep->pbp_fSpeed;
      r.name = pep->ep_strName.ConstData();
      r.placement[4] = pep->ep_qvPlacement.v.x;
      r.placement[6] = pep->ep_qvPlacement.v.z;
      r.platforms = pep->ep_ulPlatforms;
      r.spawn_mask = pep->ep_ulSpawnMask;
      pws_arCereal.push_back(r);
    }
  }
};

// Built once and not deleted, so the world outlives all iterations and is not torn down at exit.
SPrepareWorldScene &Scene(void) {
  static SPrepareWorldScene *ppws = new SPrepareWorldScene;
  return *ppws;
}

void BM_VimoPrepareWorld(benchmark::State &state) {
  SPrepareWorldScene &pws = Scene();
  CSimulation sim;
  sim.sim_iInPlace = 0;
  INDEX ctEntities = 0;
  for (auto _ : state) {
    CWorld *pwoCopy = sim.PrepareWorld(pws.pws_pwo, nullptr);
    state.PauseTiming();
    // Counted before the copy is deleted. A null copy counts as 0 and so fails the check after the
    // loop.
    ctEntities = pwoCopy != nullptr ? pwoCopy->wo_cenEntities.Count() : 0;
    // The source becomes current again first, so the world about to be deleted is not the current
    // one. The copy is released through its file.
    wldSetCurrentWorld(pws.pws_pwo, FALSE);
    if (pwoCopy != nullptr) obDeleteObject(pwoCopy->GetFile());
    state.ResumeTiming();
  }
  // Checked once after the loop, so it judges the last copy made.
  if (ctEntities != PWB_ENTITIES) state.SkipWithError("the copy lost entities");
}
BENCHMARK(BM_VimoPrepareWorld)->Unit(benchmark::kMillisecond);

void BM_CerealEntityRecords(benchmark::State &state) {
  const std::vector<SCerealEntityRecord> &ar = Scene().pws_arCereal;
  size_t ctRead = 0;
  for (auto _ : state) {
    // One stream serves both directions. Its read and write positions are separate, so the input
    // archive starts at the first byte without a rewind.
    std::stringstream ss;
    {
      cereal::BinaryOutputArchive oa(ss);
      oa(ar);
    }
    // Starts empty in each pass, so allocating the records and their names is timed, as creating
    // the entities is in PrepareWorld.
    std::vector<SCerealEntityRecord> arRead;
    {
      cereal::BinaryInputArchive ia(ss);
      ia(arRead);
    }
    ctRead = arRead.size();
    benchmark::DoNotOptimize(arRead.data());
  }
  if (ctRead != ar.size()) state.SkipWithError("cereal lost records");
}
BENCHMARK(BM_CerealEntityRecords)->Unit(benchmark::kMillisecond);

}  // namespace
