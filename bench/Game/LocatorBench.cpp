// 1,000,000 region tests a run: 10,000 test entities with boxes (0.2 to
// 3 m a side) at random placements in a 100 m cube, each asked of 100 box
// locators (1 to 10 m a side) at random placements in the same cube.
//
// Ours is CLocatorEntity::IsInside (its attached locators collected, then
// the oriented-box overlap of the entity's box and its own). Bullet's is
// btBoxBoxDetector on two btBoxShape objects of the same sizes at the same
// placements, a pair counting as inside when it reports a contact. The
// counters show how many pairs overlapped.
#include "bench/Runner/BenchGoals.h"
#include "bench/Physics/PhysicsBenchWorld.h"
#include "Game/LevelLogic/Places/LocatorEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <benchmark/benchmark.h>
#include <random>
#include <vector>
#if VIMO_BENCH_BULLET
#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>
#endif

namespace {

// Both benchmarks work on the same two seeded sets of boxes, which Locators and Entities build on
// first use and keep for the rest of the process. The engine side turns them into entities of a
// running world, the Bullet side into shapes and transforms, in both cases before the timed loop
// starts. The loops then go over every pair of entity and locator and add up the hits. Both report
// that sum per iteration under the same counter name, "inside", so the two answers can be compared
// as well as the times.
constexpr SBenchGoal _abgLocator[] = {
  {"locator, 1M box entity tests against 100 box locators ÷ Bullet btBoxBoxDetector", "BM_VimoLocatorIsInside",
   "BM_BulletLocatorBoxBox", 1.0},
};
BENCH_GOALS(_abgLocator);

constexpr INDEX LCB_LOCATORS = 100;
constexpr INDEX LCB_ENTITIES = 10000;

struct SLcbBox {
  // Full side lengths, not half: whoever needs half extents halves them, as both benchmarks do
  // below.
  Vector3f lb_vSize;
  QuatVect lb_qv;
};

// Four normally distributed components have no preferred direction in four dimensions, so
// normalising them gives evenly spread rotations.
Quaternion RandomRotation(std::mt19937 &rng) {
  std::normal_distribution<FLOAT> fd(0.0f, 1.0f);
  for (;;) {
    const Quaternion q(fd(rng), fd(rng), fd(rng), fd(rng));
    // A draw whose length is 0.01 or less (squared, 1e-4) is thrown away and drawn again, because
    // normalising a vector that close to zero is inaccurate.
    if (Dot(q, q) > 1e-4f) return Normalize(q);
  }
}

// The fixed seed gives the same boxes on every run of one build. The compiler chooses the order in
// which constructor arguments draw their numbers, so another build may get other boxes; both
// benchmarks still agree, since they share the vectors.
std::vector<SLcbBox> MakeBoxes(INDEX ct, FLOAT fMin, FLOAT fMax, unsigned uSeed) {
  std::mt19937 rng(uSeed);
  std::uniform_real_distribution<FLOAT> fdSize(fMin, fMax), fdPos(-50.0f, 50.0f);
  std::vector<SLcbBox> alb(ct);
  for (SLcbBox &lb : alb) {
    lb.lb_vSize = Vector3f(fdSize(rng), fdSize(rng), fdSize(rng));
    lb.lb_qv = QuatVect(RandomRotation(rng), Vector3f(fdPos(rng), fdPos(rng), fdPos(rng)));
  }
  return alb;
}

// The vector lives until the process ends, so the reference stays valid. Its seed differs from the
// one in Entities, which keeps the two sets from drawing the same sequence.
const std::vector<SLcbBox> &Locators(void) {
  static const std::vector<SLcbBox> alb = MakeBoxes(LCB_LOCATORS, 1.0f, 10.0f, 7101);
  return alb;
}
const std::vector<SLcbBox> &Entities(void) {
  static const std::vector<SLcbBox> alb = MakeBoxes(LCB_ENTITIES, 0.2f, 3.0f, 7102);
  return alb;
}

// A test entity: a box about its placement.
class CLcbBoxEntity : public SBaseEntity {
public:
  // The box is in the entity's own space, centred on its origin; be_qv carries it into the world.
  Box3f be_box;
  QuatVect be_qv = QuatVect::Identity();
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CLcbBoxEntity>(); }
  void GetBoundingBox(Box3f &box) const override { box = be_box; }
  void GetPlacement(QuatVect &qv) const override { qv = be_qv; }
  using CEntity::GetPlacement;
};

// Declares the entity's type under the module name "LocatorBench", which the benchmark below has
// to declare before it creates such entities.
constexpr SDeclRecord _adrLocatorBench[] = {
  mdStruct<CLcbBoxEntity>("CLcbBoxEntity").Base("SBaseEntity"),
};
MD_DECLARE_BLOCK("LocatorBench", "LocatorBench", _adrLocatorBench);

void BM_VimoLocatorIsInside(benchmark::State &state) {
  CPhysicsBenchWorld pbw;
  pbw.Start(0.01f, -30.0f);
  for (const char *strModule : {"ScriptLua", "BrovikVimo_Project", "LocatorBench"}) {
    // Modules that are already there are left alone, so the benchmark can run after others in the
    // same process.
    if (modFindModule(strModule) == nullptr) mdDeclareModule(strModule);
  }
  std::vector<CLocatorEntity *> apenLocators;
  std::vector<CLocatorProperties *> aplp;
  for (const SLcbBox &lb : Locators()) {
    CLocatorProperties *plp = new (mdTypeOf<CLocatorProperties>()) CLocatorProperties;
    // Size and placement are set before OnCreate and OnUpdateProperties receive the properties,
    // since the locator is set up from them.
    plp->ep_vStretch = lb.lb_vSize;
    plp->SetPlacement(lb.lb_qv);
    CLocatorEntity *pen = new (mdTypeOf<CLocatorEntity>()) CLocatorEntity;
    wldAddEntity(pen);
    plp->ep_penEntity = pen;
    pen->OnCreate(plp);
    pen->OnUpdateProperties(plp);
    apenLocators.push_back(pen);
    aplp.push_back(plp);
  }
  std::vector<Handle<CEntity>> ahenTested;
  std::vector<CLcbBoxEntity *> apenTested;
  for (const SLcbBox &lb : Entities()) {
    CLcbBoxEntity *pen = memNewTypedObject<CLcbBoxEntity>(mdTypeOf<CLcbBoxEntity>());
    wldAddEntity(pen);
    // A side of 3 m becomes the range -1.5 to 1.5, so the box turns about its centre.
    pen->be_box = Box3f(lb.lb_vSize * -0.5f, lb.lb_vSize * 0.5f);
    pen->be_qv = lb.lb_qv;
    apenTested.push_back(pen);
    // IsInside takes a handle, so handles are made before the timing; the plain pointers are kept
    // for the deletion at the end.
    ahenTested.push_back(Handle<CEntity>(pen));
  }
  // The sum runs over all iterations and kAvgIterations divides it again: three iterations with
  // 500 hits each add up to 1,500 and are reported as 500.
  SQUAD ctInside = 0;
  for (auto _ : state) {
    for (const Handle<CEntity> &hen : ahenTested) {
      for (CLocatorEntity *pen : apenLocators) ctInside += pen->IsInside(hen) ? 1 : 0;
    }
  }
  // With no hit at all the setup would not have tested what it should, so the run counts as
  // failed.
  if (ctInside == 0) state.SkipWithError("no test entity was inside a locator");
  state.counters["inside"] = benchmark::Counter((double)ctInside, benchmark::Counter::kAvgIterations);
  wldSetCurrentWorld(pbw.pbw_pwo, FALSE);
  for (CLcbBoxEntity *pen : apenTested) pen->Delete();
  for (CLocatorEntity *pen : apenLocators) pen->Delete();
  for (CLocatorProperties *plp : aplp) {
    // The entity was deleted in the loop above, so the pointer to it is cleared before the
    // properties go.
    plp->ep_penEntity = nullptr;
    obDeleteObject(plp);
  }
  pbw.Stop();
}
BENCHMARK(BM_VimoLocatorIsInside)->Unit(benchmark::kMillisecond);

#if VIMO_BENCH_BULLET
// Bullet's quaternion constructor takes x, y, z and then w.
btTransform BulletTransform(const QuatVect &qv) {
  return btTransform(btQuaternion(qv.q.x, qv.q.y, qv.q.z, qv.q.w), btVector3(qv.v.x, qv.v.y, qv.v.z));
}

// Whether the detector reported any contact.
struct SLcbAnyContact : public btDiscreteCollisionDetectorInterface::Result {
  // Starts false, and a new object is made for each pair, so a hit cannot carry over to the next
  // one.
  bool ac_bHit = false;
  void setShapeIdentifiersA(int, int) override {}
  void setShapeIdentifiersB(int, int) override {}
  // Position, normal and depth are ignored: one call is enough, and several contacts still count
  // as one pair.
  void addContactPoint(const btVector3 &, const btVector3 &, btScalar) override { ac_bHit = true; }
};

void BM_BulletLocatorBoxBox(benchmark::State &state) {
  std::vector<btBoxShape *> apbsLocators, apbsEntities;
  std::vector<btTransform> atrLocators, atrEntities;
  for (const SLcbBox &lb : Locators()) {
    // btBoxShape wants half extents: a side of 10 m is passed as 5.
    apbsLocators.push_back(new btBoxShape(btVector3(lb.lb_vSize.x, lb.lb_vSize.y, lb.lb_vSize.z) * 0.5f));
    atrLocators.push_back(BulletTransform(lb.lb_qv));
  }
  for (const SLcbBox &lb : Entities()) {
    apbsEntities.push_back(new btBoxShape(btVector3(lb.lb_vSize.x, lb.lb_vSize.y, lb.lb_vSize.z) * 0.5f));
    atrEntities.push_back(BulletTransform(lb.lb_qv));
  }
  // Boxes without margins: the peer tests the same sizes.
  for (btBoxShape *pbs : apbsLocators) pbs->setMargin(0.0f);
  for (btBoxShape *pbs : apbsEntities) pbs->setMargin(0.0f);
  SQUAD ctInside = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < apbsEntities.size(); i++) {
      for (size_t j = 0; j < apbsLocators.size(); j++) {
        btBoxBoxDetector bbd(apbsEntities[i], apbsLocators[j]);
        btDiscreteCollisionDetectorInterface::ClosestPointInput cpi;
        // Transform A belongs to the entity and B to the locator, in the order the detector was
        // given their shapes.
        cpi.m_transformA = atrEntities[i];
        cpi.m_transformB = atrLocators[j];
        SLcbAnyContact ac;
        bbd.getClosestPoints(cpi, ac, nullptr);
        ctInside += ac.ac_bHit ? 1 : 0;
      }
    }
  }
  state.counters["inside"] = benchmark::Counter((double)ctInside, benchmark::Counter::kAvgIterations);
  // The detectors only referred to the shapes and are gone by now, so the shapes can be deleted.
  for (btBoxShape *pbs : apbsLocators) delete pbs;
  for (btBoxShape *pbs : apbsEntities) delete pbs;
}
BENCHMARK(BM_BulletLocatorBoxBox)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
