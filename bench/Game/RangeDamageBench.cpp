// Explosions' range damage against Bullet's sphere contact test and ray
// tests over the same scene: 1,000 damageable boxes (0.5 to 3 m, turned
// about y, each owned by its own entity) and 200 walls (4 to 12 m long,
// 3 m high, 0.4 m thick, owned by an entity that takes no damage) over
// 200 x 200 m. 10,000 explosions at random centres 0.5 to 3 m above the
// ground, hot spot 8 and fall-off 16.
//
// Ours is InflictRangeDamage: the hulls near the fall-off box, three
// "range_damage_ray" rays per damageable hull and the damage delivered.
// Bullet's is per explosion a contactTest of a btSphereShape of radius 16
// in a btCollisionWorld with a btDbvtBroadphase, then for each box it finds
// three closest-hit rayTests from the centre to the box's centre and to
// +-40 % of its largest extent along that axis (those within the fall-off,
// as ours), a box being reached when a ray hits nothing or the box itself. The counters show the boxes reached
// per explosion (ours: the damages the boxes received).
#include "bench/Runner/BenchGoals.h"
#include "bench/Physics/PhysicsBenchWorld.h"
#include "bench/Collision/PrimitiveShapesScene.h"
#include "Game/Project/CollisionCategories.h"
#include "Game/Projectiles/Bullets/DamageInfo.h"
#include "Game/Projectiles/RangeDamage.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/World.h"
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>
#if VIMO_BENCH_BULLET
#include <btBulletCollisionCommon.h>
#endif

namespace {

constexpr SBenchGoal _abgRangeDamage[] = {
  {"range damage, 10,000 explosions among 1,000 boxes and 200 walls ÷ Bullet sphere contactTest + 3 rayTests",
   "BM_VimoRangeDamage", "BM_BulletRangeDamage", 1.0},
};
BENCH_GOALS(_abgRangeDamage);

constexpr INDEX RDB_BOXES = 1000;
constexpr INDEX RDB_WALLS = 200;
constexpr INDEX RDB_EXPLOSIONS = 10000;
constexpr FLOAT RDB_HALF_AREA = 100.0f;
constexpr FLOAT RDB_HOT_SPOT = 8.0f;
constexpr FLOAT RDB_FALL_OFF = 16.0f;
constexpr SLONG RDB_DAMAGE = 100;

struct SRangeScene {
  std::vector<SBenchShape> rs_ashBoxes;
  std::vector<SBenchShape> rs_ashWalls;
  std::vector<Vector3f> rs_avCentre;
  std::vector<Vector3f> rs_avSamples;  // three per box
  SRangeScene() {
    std::mt19937 rng(108);
    std::uniform_real_distribution<FLOAT> fdPos(-RDB_HALF_AREA, RDB_HALF_AREA), fdSize(0.5f, 3.0f),
      fdLength(4.0f, 12.0f), fdYaw(0.0f, 6.2831853f), fdHeight(0.5f, 3.0f);
    for (INDEX i = 0; i < RDB_BOXES; i++) {
      SBenchShape sh;
      sh.sh_prt = PRT_BOX;
      sh.sh_vSize = Vector3f(fdSize(rng), fdSize(rng), fdSize(rng));
      sh.sh_vPos = Vector3f(fdPos(rng), sh.sh_vSize.y * 0.5f, fdPos(rng));
      sh.sh_fYaw = fdYaw(rng);
      rs_ashBoxes.push_back(sh);
      AddSamples(sh);
    }
    for (INDEX i = 0; i < RDB_WALLS; i++) {
      SBenchShape sh;
      sh.sh_prt = PRT_BOX;
      sh.sh_vSize = Vector3f(fdLength(rng), 3.0f, 0.4f);
      sh.sh_vPos = Vector3f(fdPos(rng), 1.5f, fdPos(rng));
      sh.sh_fYaw = fdYaw(rng);
      rs_ashWalls.push_back(sh);
    }
    for (INDEX i = 0; i < RDB_EXPLOSIONS; i++) rs_avCentre.push_back(Vector3f(fdPos(rng), fdHeight(rng), fdPos(rng)));
  }
  // The range damage's samples of a box: its centre and both ends of the
  // longest axis of its world box, at 40 %, turned with the box.
  void AddSamples(const SBenchShape &sh) {
    const FLOAT fC = std::fabs(std::cos(sh.sh_fYaw)), fS = std::fabs(std::sin(sh.sh_fYaw));
    const Vector3f vE(fC * sh.sh_vSize.x + fS * sh.sh_vSize.z, sh.sh_vSize.y, fS * sh.sh_vSize.x + fC * sh.sh_vSize.z);
    Vector3f vO(0, 0, 0);
    if (vE.z >= std::max(vE.x, vE.y)) vO.z = 0.4f * vE.z;
    else if (vE.x > vE.y) vO.x = 0.4f * vE.x;
    else vO.y = 0.4f * vE.y;
    const FLOAT fHalf = sh.sh_fYaw * 0.5f;
    vO = Quaternion(0, std::sin(fHalf), 0, std::cos(fHalf)).Rotate(vO);
    rs_avSamples.push_back(sh.sh_vPos + vO);
    rs_avSamples.push_back(sh.sh_vPos - vO);
    rs_avSamples.push_back(sh.sh_vPos);
  }
};

SRangeScene &Scene(void) {
  static SRangeScene rs;
  return rs;
}

// The centre of an explosion.
class CRdbSource : public SBaseEntity {
public:
  QuatVect rs_qvPlacement = QuatVect::Identity();
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CRdbSource>(); }
  void SetPlacement(const QuatVect &qv) override { rs_qvPlacement = qv; }
  void GetPlacement(QuatVect &qv) const override { qv = rs_qvPlacement; }
};

// A box's entity: takes damage and counts it.
class CRdbBox : public SBaseEntity {
public:
  static inline SQUAD rb_ctDamages = 0;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CRdbBox>(); }
  BOOL IsDamageable(void) const override { return TRUE; }
  void ReceiveDamage(CDamage &) override { rb_ctDamages++; }
};

// The walls' entity: takes no damage.
class CRdbWall : public SBaseEntity {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CRdbWall>(); }
};

constexpr SDeclRecord _adrRangeDamageBench[] = {
  mdStruct<CRdbSource>("CRdbSource").Base("SBaseEntity"),
  mdStruct<CRdbBox>("CRdbBox").Base("SBaseEntity"),
  mdStruct<CRdbWall>("CRdbWall").Base("SBaseEntity"),
};
MD_DECLARE_BLOCK("RangeDamageBench", "RangeDamageBench", _adrRangeDamageBench);

CPrimitiveHull *NewHull(const SBenchShape &sh, const char *strCategory, CEntity *penOwner) {
  CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  phu->SetShape(CPrimitiveDesc(sh.sh_prt, sh.sh_vSize.x, sh.sh_vSize.y, sh.sh_vSize.z));
  phu->SetCollisionType(CCollisionCategory(strCategory));
  const FLOAT fHalf = sh.sh_fYaw * 0.5f;
  phu->SetAbsolutePlacement(QuatVect(Quaternion(0, std::sin(fHalf), 0, std::cos(fHalf)), sh.sh_vPos));
  phu->as_penOwner = penOwner;
  phu->Activate();
  return phu;
}

void BM_VimoRangeDamage(benchmark::State &state) {
  SRangeScene &rs = Scene();
  CPhysicsBenchWorld pbw;
  pbw.Start(0.01f, -30.0f);
  for (const char *strModule : {"ScriptLua", "BrovikVimo_Project", "RangeDamageBench"}) {
    if (modFindModule(strModule) == nullptr) mdDeclareModule(strModule);
  }
  prjRegisterCollisionCategories();
  std::vector<CEntity *> apen;
  std::vector<CPrimitiveHull *> aphu;
  for (const SBenchShape &sh : rs.rs_ashBoxes) {
    CRdbBox *pen = memNewTypedObject<CRdbBox>(mdTypeOf<CRdbBox>());
    wldAddEntity(pen);
    apen.push_back(pen);
    aphu.push_back(NewHull(sh, "prop", pen));
  }
  CRdbWall *penWall = memNewTypedObject<CRdbWall>(mdTypeOf<CRdbWall>());
  wldAddEntity(penWall);
  apen.push_back(penWall);
  for (const SBenchShape &sh : rs.rs_ashWalls) aphu.push_back(NewHull(sh, "solid", penWall));
  CRdbSource *penSource = memNewTypedObject<CRdbSource>(mdTypeOf<CRdbSource>());
  wldAddEntity(penSource);
  apen.push_back(penSource);
  CDamageInflictor di;
  const IDENT idWeapon("RocketLauncher");
  CRdbBox::rb_ctDamages = 0;
  SQUAD ctRuns = 0;
  for (auto _ : state) {
    for (const Vector3f &vC : rs.rs_avCentre) {
      penSource->rs_qvPlacement = QuatVect(Quaternion::Identity(), vC);
      InflictRangeDamage(di, nullptr, TRUE, penSource, RDB_DAMAGE, DMT_EXPLOSION, idWeapon, RDB_HOT_SPOT, RDB_FALL_OFF);
    }
    ctRuns++;
  }
  state.counters["reached"] = benchmark::Counter(
    ctRuns > 0 ? (double)CRdbBox::rb_ctDamages / (double)ctRuns / (double)RDB_EXPLOSIONS : 0.0);
  for (CPrimitiveHull *phu : aphu) phu->DeleteSubtree();
  for (CEntity *pen : apen) obDeleteObject(pen);
  pbw.Stop();
}
BENCHMARK(BM_VimoRangeDamage)->Unit(benchmark::kMillisecond);

#if VIMO_BENCH_BULLET
// The boxes the sphere touches, each once (their indices).
struct SFoundBoxes : public btCollisionWorld::ContactResultCallback {
  const btCollisionObject *fb_pcoQuery = nullptr;
  std::vector<int> fb_aiFound;
  btScalar addSingleResult(btManifoldPoint &mp, const btCollisionObjectWrapper *pcow0, int, int,
                           const btCollisionObjectWrapper *pcow1, int, int) override {
    const btCollisionObject *pco = pcow1->getCollisionObject();
    if (pco == fb_pcoQuery) pco = pcow0->getCollisionObject();
    if (mp.getDistance() > 0) return 0;
    const int i = pco->getUserIndex();
    if (i >= 0 && std::find(fb_aiFound.begin(), fb_aiFound.end(), i) == fb_aiFound.end()) fb_aiFound.push_back(i);
    return 0;
  }
};

void BM_BulletRangeDamage(benchmark::State &state) {
  const SRangeScene &rs = Scene();
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btCollisionWorld world(&dispatcher, &broadphase, &config);
  // Ours have no margins.
  SBulletShapes bsBoxes, bsWalls;
  bsBoxes.Add(world, rs.rs_ashBoxes, true);
  bsWalls.Add(world, rs.rs_ashWalls, true);
  for (size_t i = 0; i < bsBoxes.bs_apco.size(); i++) bsBoxes.bs_apco[i]->setUserIndex((int)i);
  for (const std::unique_ptr<btCollisionObject> &pco : bsWalls.bs_apco) pco->setUserIndex(-1);
  world.updateAabbs();
  btSphereShape shapeQuery(RDB_FALL_OFF);
  btCollisionObject coQuery;
  coQuery.setCollisionShape(&shapeQuery);
  SFoundBoxes fb;
  fb.fb_pcoQuery = &coQuery;
  SQUAD sqReached = 0;
  for (auto _ : state) {
    for (const Vector3f &vC : rs.rs_avCentre) {
      const btVector3 vFrom(vC.x, vC.y, vC.z);
      coQuery.setWorldTransform(btTransform(btQuaternion::getIdentity(), vFrom));
      fb.fb_aiFound.clear();
      world.contactTest(&coQuery, fb);
      for (const int iBox : fb.fb_aiFound) {
        const btCollisionObject *pcoBox = bsBoxes.bs_apco[iBox].get();
        BOOL bReached = FALSE;
        for (INDEX iSample = 0; iSample < 3; iSample++) {
          const Vector3f &vS = rs.rs_avSamples[iBox * 3 + iSample];
          if (Length(vS - vC) > RDB_FALL_OFF) continue;
          const btVector3 vTo(vS.x, vS.y, vS.z);
          btCollisionWorld::ClosestRayResultCallback cb(vFrom, vTo);
          world.rayTest(vFrom, vTo, cb);
          if (!cb.hasHit() || cb.m_collisionObject == pcoBox) bReached = TRUE;
        }
        sqReached += bReached ? 1 : 0;
      }
    }
  }
  state.counters["reached"] =
    benchmark::Counter((double)sqReached / RDB_EXPLOSIONS, benchmark::Counter::kAvgIterations);
  bsWalls.Remove(world);
  bsBoxes.Remove(world);
}
BENCHMARK(BM_BulletRangeDamage)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
