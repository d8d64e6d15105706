// A shooter's volleys of ray bullets against Bullet's ray and sphere sweeps
// over the same scene: 1,000 static boxes (1 to 6 m wide, 1 to 5 m high,
// turned about y) over 200 x 200 m, all owned by one target entity that
// takes the damage. An owner stands at 1,000 places outside the boxes and
// fires one volley of 14 bullets (BT_RAY_NO_TRAIL, ray radius 0.1, reach
// 100) from a muzzle 0.5 m ahead, heading at random and pitched at most 5°.
// The 14 directions of a volley come from a fixed two-row pattern without
// random scatter, turned by the shooter's own ScatterShot once at set-up,
// so both sides cast the same 14,000 shots.
//
// Ours is CShooterEntity::FireVolley: per bullet FireOneBullet's check ray
// from the owner to the muzzle, the fat bullet ray, its graze check and the
// damage delivered to the target. Bullet's is per shot a closest-hit rayTest
// from the owner to the muzzle and, when that is free, a convexSweepTest of
// a btSphereShape of radius 0.1 from the muzzle over the reach, in a
// btCollisionWorld with a btDbvtBroadphase. The counters show the shots
// that hit something (ours: the damages the target received).
#include "bench/Runner/BenchGoals.h"
#include "bench/Physics/PhysicsBenchWorld.h"
#include "bench/Collision/PrimitiveShapesScene.h"
#include "Game/LevelLogic/Spawning/Shooter/ShooterEntity.h"
#include "Game/Project/CollisionCategories.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/World.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <random>
#include <vector>
#if VIMO_BENCH_BULLET
#include <btBulletCollisionCommon.h>
#endif

namespace {

constexpr SBenchGoal _abgShooterVolley[] = {
  {"shooter volleys, 1,000 x 14 ray bullets among 1,000 boxes ÷ Bullet rayTest + sphere convexSweepTest",
   "BM_VimoShooterVolleys", "BM_BulletShooterVolleys", 1.0},
};
BENCH_GOALS(_abgShooterVolley);

constexpr INDEX SVB_BOXES = 1000;
constexpr INDEX SVB_VOLLEYS = 1000;
constexpr INDEX SVB_BULLETS = 14;
constexpr FLOAT SVB_HALF_AREA = 100.0f;
constexpr FLOAT SVB_REACH = 100.0f;
constexpr FLOAT SVB_RAY_RADIUS = 0.1f;
constexpr FLOAT SVB_MUZZLE = 0.5f;      // ahead of the owner
constexpr FLOAT SVB_HEIGHT = 1.5f;      // of the owner and the muzzle
constexpr FLOAT SVB_MAX_PITCH = 0.0873f;  // 5 degrees
constexpr SLONG SVB_DAMAGE = 10;

// Two rows of seven, as a double-barrel's spread (tangents of the angles).
CPattern VolleyPattern(void) {
  CPattern pat;
  pat.pat_avPattern.New(SVB_BULLETS);
  for (INDEX i = 0; i < SVB_BULLETS; i++) {
    pat.pat_avPattern[i] = Vector2f((FLOAT)(i % 7 - 3) * 0.015f, i < 7 ? 0.01f : -0.01f);
  }
  return pat;
}

// A shooter of the benchmark's settings: no random scatter, no trail.
void SetUpShooter(CShooterEntity &she) {
  she.SetBulletFiring(BT_RAY_NO_TRAIL, SVB_BULLETS, SVB_DAMAGE, DMT_BULLET, 10.0f, 0.0f, 0.0f, 0.0f);
  she.SetShootDistance(SVB_REACH);
  she.SetPattern(VolleyPattern(), 1.0f, 1.0f);
  she.en_fRayRadius = SVB_RAY_RADIUS;
  she.en_fMinScatteringHeading = she.en_fMaxScatteringHeading = 0.0f;
  she.en_fMinScatteringPitch = she.en_fMaxScatteringPitch = 0.0f;
}

struct SVolleyScene {
  std::vector<SBenchShape> vs_ashBoxes;
  std::vector<Vector3f> vs_avOwner;           // per volley
  std::vector<QuatVect> vs_aqvMuzzle;         // per volley
  std::vector<Vector3f> vs_avShotDirection;   // per shot, volley by volley
  SVolleyScene() {
    std::mt19937 rng(106);
    std::uniform_real_distribution<FLOAT> fdPos(-SVB_HALF_AREA, SVB_HALF_AREA), fdWidth(1.0f, 6.0f),
      fdHeight(1.0f, 5.0f), fdYaw(0.0f, 6.2831853f), fdPitch(-SVB_MAX_PITCH, SVB_MAX_PITCH);
    for (INDEX i = 0; i < SVB_BOXES; i++) {
      SBenchShape sh;
      sh.sh_prt = PRT_BOX;
      sh.sh_vSize = Vector3f(fdWidth(rng), fdHeight(rng), fdWidth(rng));
      sh.sh_vPos = Vector3f(fdPos(rng), sh.sh_vSize.y * 0.5f, fdPos(rng));
      sh.sh_fYaw = fdYaw(rng);
      vs_ashBoxes.push_back(sh);
    }
    // Neither the owner nor the muzzle stands in a box.
    while ((INDEX)vs_avOwner.size() < SVB_VOLLEYS) {
      const Vector3f v(fdPos(rng), SVB_HEIGHT, fdPos(rng));
      BOOL bFree = TRUE;
      for (const SBenchShape &sh : vs_ashBoxes) {
        const FLOAT fReach =
          0.5f * std::sqrt(sh.sh_vSize.x * sh.sh_vSize.x + sh.sh_vSize.z * sh.sh_vSize.z) + SVB_MUZZLE + 0.2f;
        const FLOAT fX = v.x - sh.sh_vPos.x, fZ = v.z - sh.sh_vPos.z;
        if (fX * fX + fZ * fZ < fReach * fReach) bFree = FALSE;
      }
      if (!bFree) continue;
      const Vector3f vAngles(fdYaw(rng), fdPitch(rng), 0.0f);
      const Vector3f vAhead = mthAnglesToDirection(Vector3f(vAngles.x, 0.0f, 0.0f));
      vs_avOwner.push_back(v);
      vs_aqvMuzzle.push_back(QuatVect(mthAnglesToQuaternion(vAngles), v + vAhead * SVB_MUZZLE));
    }
  }
  // The shots as the shooter's scatter turns them; the pattern has no
  // random part, so these are the directions its volleys fire.
  void TakeShotDirections(CShooterEntity &she) {
    if (!vs_avShotDirection.empty()) return;
    for (const QuatVect &qv : vs_aqvMuzzle) {
      const Matrix33f mRotation = mthQuaternionToMatrix(qv.q);
      for (INDEX i = 0; i < SVB_BULLETS; i++) {
        const Vector2f vOffset = she.en_Pattern.GetOffset(i);
        const Matrix33f m = she.ScatterShot(mRotation, vOffset.x * she.en_vPatternStretch.x,
                                            vOffset.y * she.en_vPatternStretch.y);
        vs_avShotDirection.push_back(Normalize(-m.Column(2)));
      }
    }
  }
};

SVolleyScene &Scene(void) {
  static SVolleyScene vs;
  return vs;
}

// The owner, standing where the volley puts it.
class CSvbOwner : public SBaseEntity {
public:
  QuatVect so_qvPlacement = QuatVect::Identity();
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CSvbOwner>(); }
  void SetPlacement(const QuatVect &qv) override { so_qvPlacement = qv; }
  void GetPlacement(QuatVect &qv) const override { qv = so_qvPlacement; }
};

// The boxes' entity: counts the damage it receives.
class CSvbTarget : public SBaseEntity {
public:
  SQUAD st_ctDamages = 0;
  SQUAD st_sqAmount = 0;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CSvbTarget>(); }
  void OnReceiveDamage(CDamage &dmg) override {
    st_ctDamages++;
    st_sqAmount += dmg.dmg_slAmount;
  }
};

constexpr SDeclRecord _adrShooterVolleyBench[] = {
  mdStruct<CSvbOwner>("CSvbOwner").Base("SBaseEntity"),
  mdStruct<CSvbTarget>("CSvbTarget").Base("SBaseEntity"),
};
MD_DECLARE_BLOCK("ShooterVolleyBench", "ShooterVolleyBench", _adrShooterVolleyBench);

void BM_VimoShooterVolleys(benchmark::State &state) {
  SVolleyScene &vs = Scene();
  CPhysicsBenchWorld pbw;
  pbw.Start(0.01f, -30.0f);
  for (const char *strModule : {"ScriptLua", "BrovikVimo_Project", "ShooterVolleyBench"}) {
    if (modFindModule(strModule) == nullptr) mdDeclareModule(strModule);
  }
  prjRegisterCollisionCategories();
  CSvbTarget *penTarget = memNewTypedObject<CSvbTarget>(mdTypeOf<CSvbTarget>());
  wldAddEntity(penTarget);
  std::vector<CPrimitiveHull *> aphuBoxes;
  for (const SBenchShape &sh : vs.vs_ashBoxes) {
    CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    phu->SetShape(CPrimitiveDesc(sh.sh_prt, sh.sh_vSize.x, sh.sh_vSize.y, sh.sh_vSize.z));
    phu->SetCollisionType(CCollisionCategory("solid"));
    const FLOAT fHalf = sh.sh_fYaw * 0.5f;
    phu->SetAbsolutePlacement(QuatVect(Quaternion(0, std::sin(fHalf), 0, std::cos(fHalf)), sh.sh_vPos));
    phu->as_penOwner = penTarget;
    phu->Activate();
    aphuBoxes.push_back(phu);
  }
  CSvbOwner *penOwner = memNewTypedObject<CSvbOwner>(mdTypeOf<CSvbOwner>());
  wldAddEntity(penOwner);
  CShooterEntity *pshe = memNewTypedObject<CShooterEntity>(mdTypeOf<CShooterEntity>());
  wldAddEntity(pshe);
  SetUpShooter(*pshe);
  pshe->SetOwner(penOwner);
  vs.TakeShotDirections(*pshe);
  SQUAD ctVolleys = 0;
  for (auto _ : state) {
    for (INDEX iVolley = 0; iVolley < SVB_VOLLEYS; iVolley++) {
      penOwner->so_qvPlacement = QuatVect(Quaternion::Identity(), vs.vs_avOwner[iVolley]);
      pshe->en_qvShootOrigin = vs.vs_aqvMuzzle[iVolley];
      BOOL bShooterGone = FALSE;
      pshe->FireVolley(bShooterGone);
    }
    ctVolleys++;
  }
  state.counters["hits"] =
    benchmark::Counter(ctVolleys > 0 ? (double)penTarget->st_ctDamages / (double)ctVolleys : 0.0);
  state.counters["damage"] =
    benchmark::Counter(ctVolleys > 0 ? (double)penTarget->st_sqAmount / (double)ctVolleys : 0.0);
  obDeleteObject(pshe);
  obDeleteObject(penOwner);
  for (CPrimitiveHull *phu : aphuBoxes) phu->DeleteSubtree();
  obDeleteObject(penTarget);
  pbw.Stop();
}
BENCHMARK(BM_VimoShooterVolleys)->Unit(benchmark::kMillisecond);

#if VIMO_BENCH_BULLET
void BM_BulletShooterVolleys(benchmark::State &state) {
  SVolleyScene &vs = Scene();
  if (vs.vs_avShotDirection.empty()) {
    // The directions come from our shooter's scatter, made here when this
    // side runs first.
    CPhysicsBenchWorld pbw;
    pbw.Start(0.01f, -30.0f);
    CShooterEntity *pshe = memNewTypedObject<CShooterEntity>(mdTypeOf<CShooterEntity>());
    SetUpShooter(*pshe);
    vs.TakeShotDirections(*pshe);
    obDeleteObject(pshe);
    pbw.Stop();
  }
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btCollisionWorld world(&dispatcher, &broadphase, &config);
  // Ours have no margins.
  SBulletShapes bs;
  bs.Add(world, vs.vs_ashBoxes, true);
  world.updateAabbs();
  btSphereShape sphere(SVB_RAY_RADIUS);
  SQUAD sqHits = 0;
  for (auto _ : state) {
    for (INDEX iVolley = 0; iVolley < SVB_VOLLEYS; iVolley++) {
      const Vector3f &vO = vs.vs_avOwner[iVolley];
      const Vector3f &vM = vs.vs_aqvMuzzle[iVolley].v;
      const btVector3 vOwner(vO.x, vO.y, vO.z), vMuzzle(vM.x, vM.y, vM.z);
      for (INDEX i = 0; i < SVB_BULLETS; i++) {
        btCollisionWorld::ClosestRayResultCallback cbCheck(vOwner, vMuzzle);
        world.rayTest(vOwner, vMuzzle, cbCheck);
        if (cbCheck.hasHit()) {
          sqHits++;
          continue;
        }
        const Vector3f vT = vM + vs.vs_avShotDirection[iVolley * SVB_BULLETS + i] * SVB_REACH;
        const btVector3 vTo(vT.x, vT.y, vT.z);
        btTransform trFrom, trTo;
        trFrom.setIdentity();
        trTo.setIdentity();
        trFrom.setOrigin(vMuzzle);
        trTo.setOrigin(vTo);
        btCollisionWorld::ClosestConvexResultCallback cb(vMuzzle, vTo);
        world.convexSweepTest(&sphere, trFrom, trTo, cb);
        sqHits += cb.hasHit() ? 1 : 0;
      }
    }
  }
  state.counters["hits"] = benchmark::Counter((double)sqHits, benchmark::Counter::kAvgIterations);
  bs.Remove(world);
}
BENCHMARK(BM_BulletShooterVolleys)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
