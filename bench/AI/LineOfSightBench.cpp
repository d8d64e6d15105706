// The foe managers' line-of-sight tests against Bullet's closest-hit ray
// test over the same scene: 200 static boxes of 1 to 8 m, turned about y,
// and 1,000 upright capsule puppets (0.8 m wide, 1.8 m high) standing
// outside them over 200 x 200 m. Each of 1,000 brains tests its candidate,
// another puppet within 50 m, from its eyes to the candidate's aim point
// (1.5 m above the feet, the puppet parameters' defaults). Ours is a
// CLOSRequest between the two puppets with "character_sees_character",
// which only solids and props stop; Bullet's ray carries a filter mask that
// takes only the static boxes, so both skip the capsules the same way. The
// counters show how many tests were blocked.
//
// The world's collision grid has the default 12 levels (1 m cells over
// 4 km), and the puppets' capsules sit in its finest cells, so a ray of
// some 30 m walks many small nodes. The second row shows the same tests on
// a grid of 9 levels (8 m cells), for comparison only.
#include "bench/Runner/BenchGoals.h"
#include "bench/Runner/BenchStartup.h"
#include "bench/Physics/PhysicsBenchWorld.h"
#include "bench/Collision/PrimitiveShapesScene.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Game/Project/CollisionCategories.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Rays/LOSRequest.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/World.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <random>
#include <vector>
#if VIMO_BENCH_BULLET
#include <btBulletCollisionCommon.h>
#endif

namespace {

constexpr SBenchGoal _abgLineOfSight[] = {
  {"line of sight, 1,000 tests among 200 boxes and 1,000 capsules ÷ Bullet rayTest", "BM_VimoLineOfSight/12",
   "BM_BulletLineOfSight", 1.0},
  {"line of sight as above, collision grid of 9 levels ÷ Bullet rayTest", "BM_VimoLineOfSight/9",
   "BM_BulletLineOfSight", 0},
};
BENCH_GOALS(_abgLineOfSight);

constexpr INDEX LSB_BOXES = 200;
constexpr INDEX LSB_PUPPETS = 1000;
constexpr FLOAT LSB_HALF_AREA = 100.0f;
constexpr FLOAT LSB_CANDIDATE_RANGE = 50.0f;
constexpr FLOAT LSB_RADIUS = 0.4f;
constexpr FLOAT LSB_HEIGHT = 1.8f;
constexpr FLOAT LSB_EYES = 1.5f;  // pbp_vViewOrigin and pbp_vViewTarget

struct SLosScene {
  std::vector<SBenchShape> ls_ashBoxes;
  std::vector<Vector3f> ls_avFeet;
  std::vector<INDEX> ls_aiCandidate;  // each puppet's candidate
  SLosScene() {
    std::mt19937 rng(105);
    std::uniform_real_distribution<FLOAT> fdPos(-LSB_HALF_AREA, LSB_HALF_AREA), fdWidth(1.0f, 8.0f),
      fdHeight(1.0f, 5.0f), fdYaw(0.0f, 6.2831853f);
    for (INDEX i = 0; i < LSB_BOXES; i++) {
      SBenchShape sh;
      sh.sh_prt = PRT_BOX;
      sh.sh_vSize = Vector3f(fdWidth(rng), fdHeight(rng), fdWidth(rng));
      sh.sh_vPos = Vector3f(fdPos(rng), sh.sh_vSize.y * 0.5f, fdPos(rng));
      sh.sh_fYaw = fdYaw(rng);
      ls_ashBoxes.push_back(sh);
    }
    // No puppet stands in a box: no ray starts inside one.
    while ((INDEX)ls_avFeet.size() < LSB_PUPPETS) {
      const Vector3f v(fdPos(rng), 0.0f, fdPos(rng));
      BOOL bFree = TRUE;
      for (const SBenchShape &sh : ls_ashBoxes) {
        const FLOAT fReach = 0.5f * std::sqrt(sh.sh_vSize.x * sh.sh_vSize.x + sh.sh_vSize.z * sh.sh_vSize.z) + LSB_RADIUS;
        const FLOAT fX = v.x - sh.sh_vPos.x, fZ = v.z - sh.sh_vPos.z;
        if (fX * fX + fZ * fZ < fReach * fReach) bFree = FALSE;
      }
      if (bFree) ls_avFeet.push_back(v);
    }
    std::uniform_int_distribution<INDEX> idPuppet(0, LSB_PUPPETS - 1);
    for (INDEX i = 0; i < LSB_PUPPETS; i++) {
      INDEX iCandidate = (i + 1) % LSB_PUPPETS;
      for (INDEX iTry = 0; iTry < 1000; iTry++) {
        const INDEX j = idPuppet(rng);
        if (j != i && Length(ls_avFeet[j] - ls_avFeet[i]) <= LSB_CANDIDATE_RANGE) {
          iCandidate = j;
          break;
        }
      }
      ls_aiCandidate.push_back(iCandidate);
    }
  }
  Vector3f Eyes(INDEX i) const { return ls_avFeet[i] + Vector3f(0.0f, LSB_EYES, 0.0f); }
};

const SLosScene &Scene(void) {
  static const SLosScene ls;
  return ls;
}

// A puppet standing where the scene puts it.
class CLsbPuppet : public CPuppetEntity {
public:
  QuatVect lp_qvPlacement = QuatVect::Identity();
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CLsbPuppet>(); }
  void SetPlacement(const QuatVect &qv) override { lp_qvPlacement = qv; }
  void GetPlacement(QuatVect &qv) const override { qv = lp_qvPlacement; }
};

constexpr SDeclRecord _adrLineOfSightBench[] = {
  mdStruct<CLsbPuppet>("CLsbPuppet").Base("CPuppetEntity"),
};
MD_DECLARE_BLOCK("LineOfSightBench", "LineOfSightBench", _adrLineOfSightBench);

void BM_VimoLineOfSight(benchmark::State &state) {
  const SLosScene &ls = Scene();
  CPhysicsBenchWorld pbw;
  pbw.Start(0.01f, -30.0f);
  for (const char *strModule : {"ScriptLua", "BrovikVimo_Project", "LineOfSightBench"}) {
    if (modFindModule(strModule) == nullptr) mdDeclareModule(strModule);
  }
  prjRegisterCollisionCategories();
  pbw.pbw_pwo->wo_iGridSubdivision = (INDEX)state.range(0);
  pbw.pbw_pwo->Regrid();
  std::vector<CPrimitiveHull *> aphuBoxes;
  for (const SBenchShape &sh : ls.ls_ashBoxes) aphuBoxes.push_back(bnchAddHull(pbw, sh, "solid"));
  Ptr<CPuppetParams> ppp(new (mdTypeOf<CPuppetParams>()) CPuppetParams);
  std::vector<CLsbPuppet *> apen;
  std::vector<CPrimitiveHull *> aphuCapsules;
  for (const Vector3f &vFeet : ls.ls_avFeet) {
    CLsbPuppet *pen = memNewTypedObject<CLsbPuppet>(mdTypeOf<CLsbPuppet>());
    wldAddEntity(pen);
    pen->lp_qvPlacement.v = vFeet;
    pen->en_pppPuppetParams = ppp;
    CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    phu->SetShape(CPrimitiveDesc(PRT_CAPSULE, 2.0f * LSB_RADIUS, LSB_HEIGHT, 2.0f * LSB_RADIUS));
    phu->SetCollisionType(CCollisionCategory("character"));
    phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vFeet + Vector3f(0.0f, LSB_HEIGHT * 0.5f, 0.0f)));
    phu->as_penOwner = pen;
    phu->Activate();
    apen.push_back(pen);
    aphuCapsules.push_back(phu);
  }
  const IDENT idSees("character_sees_character");
  SQUAD sqBlocked = 0;
  for (auto _ : state) {
    for (INDEX i = 0; i < LSB_PUPPETS; i++) {
      CLOSRequest lrq;
      lrq.TestEntities(Handle<CBaseEntity>(apen[i]), Handle<CBaseEntity>(apen[ls.ls_aiCandidate[i]]), LRP_LOOK, idSees,
                       IDENT());
      sqBlocked += lrq.lrq_bIsEntitySeen ? 0 : 1;
    }
  }
  state.counters["blocked"] = benchmark::Counter((double)sqBlocked, benchmark::Counter::kAvgIterations);
  for (CPrimitiveHull *phu : aphuCapsules) phu->DeleteSubtree();
  for (CPrimitiveHull *phu : aphuBoxes) phu->DeleteSubtree();
  for (CLsbPuppet *pen : apen) pen->en_pppPuppetParams = nullptr;
  for (CLsbPuppet *pen : apen) obDeleteObject(pen);
  pbw.Stop();
}
// The argument: the levels of the world's collision grid.
BENCHMARK(BM_VimoLineOfSight)->Unit(benchmark::kMicrosecond)->Arg(12)->Arg(9);

#if VIMO_BENCH_BULLET
void BM_BulletLineOfSight(benchmark::State &state) {
  const SLosScene &ls = Scene();
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btCollisionWorld world(&dispatcher, &broadphase, &config);
  // Ours have no margins.
  SBulletShapes bs;
  bs.Add(world, ls.ls_ashBoxes, true);
  btCapsuleShape capsule(LSB_RADIUS, LSB_HEIGHT - 2.0f * LSB_RADIUS);
  capsule.setMargin(0.0f);
  std::vector<std::unique_ptr<btCollisionObject>> apcoCapsules;
  for (const Vector3f &vFeet : ls.ls_avFeet) {
    btCollisionObject *pco = new btCollisionObject;
    pco->setCollisionShape(&capsule);
    pco->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(vFeet.x, vFeet.y + LSB_HEIGHT * 0.5f, vFeet.z)));
    world.addCollisionObject(pco, btBroadphaseProxy::CharacterFilter, btBroadphaseProxy::AllFilter);
    apcoCapsules.emplace_back(pco);
  }
  world.updateAabbs();
  SQUAD sqBlocked = 0;
  for (auto _ : state) {
    for (INDEX i = 0; i < LSB_PUPPETS; i++) {
      const Vector3f vE = ls.Eyes(i), vT = ls.Eyes(ls.ls_aiCandidate[i]);
      const btVector3 vFrom(vE.x, vE.y, vE.z), vTo(vT.x, vT.y, vT.z);
      btCollisionWorld::ClosestRayResultCallback cb(vFrom, vTo);
      // Characters do not stop a character's sight.
      cb.m_collisionFilterMask = btBroadphaseProxy::StaticFilter;
      world.rayTest(vFrom, vTo, cb);
      sqBlocked += cb.hasHit() ? 1 : 0;
    }
  }
  state.counters["blocked"] = benchmark::Counter((double)sqBlocked, benchmark::Counter::kAvgIterations);
  for (const std::unique_ptr<btCollisionObject> &pco : apcoCapsules) world.removeCollisionObject(pco.get());
  bs.Remove(world);
}
BENCHMARK(BM_BulletLineOfSight)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
