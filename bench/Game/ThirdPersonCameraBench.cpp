// Third-person camera placements against Bullet's sphere sweep over the
// same segments: 10,000 static boxes, spheres and capsules of 0.4 to 3 m,
// turned about y, over 200 x 200 m, and 10,000 cameras among them, each
// swept with a sphere of 0.3 m from 1 m above a puppet's eyes to 10 m behind
// it. Ours is the whole GetThirdPersonCameraPos of a puppet moved to each
// place (its line of sight, the wall rules and the result); Bullet's is
// convexSweepTest with the closest-hit callback. The counters show how many
// segments hit.
//
// No camera starts within reach of a shape (see StartsNearAShape). The
// counts still differ a little (7,118 hits to Bullet's 7,035), and every
// difference is known, checked against the exact distance of each segment
// from its shape: our thick line of sight meets a box grown by the radius
// on every side, whose sharp edges and corners stand up to
// 0.3 x (sqrt(3) - 1) m beyond the rounded shape the sphere really sweeps
// out, so 87 segments hit a box that the sphere passes without touching
// (and about 190 more meet such a corner before their true hit); Bullet's
// GJK in turn reports 4 sphere and capsule grazes within 1 mm that do not
// touch.
#include "bench/Runner/BenchGoals.h"
#include "bench/Physics/PhysicsBenchWorld.h"
#include "bench/Collision/PrimitiveShapesScene.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Project/CollisionCategories.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>
#if VIMO_BENCH_BULLET
#include <btBulletCollisionCommon.h>
#endif

namespace {

#define TPC_HULLS 10000
#define TPC_CAMERAS 10000
#define TPC_RADIUS 0.3f
#define TPC_HEIGHT 1.0f
#define TPC_DISTANCE 10.0f

constexpr SBenchGoal _abgThirdPersonCamera[] = {
  {"third-person cameras, 10k among 10k hulls ÷ Bullet convexSweepTest", "BM_VimoThirdPersonCamera",
   "BM_BulletThirdPersonCameraSweep", 0.7},
};
BENCH_GOALS(_abgThirdPersonCamera);

struct SCamera {
  Vector3f ca_vEyes;
  Vector3f ca_vAngles;
  Vector3f ca_vFrom, ca_vTo;  // the segment the camera's sphere sweeps
};

struct SScene {
  std::vector<SBenchShape> sc_ash;
  std::vector<SCamera> sc_aca;
  SScene() {
    std::mt19937 rng(96);
    sc_ash = bnchRandomShapes(rng, TPC_HULLS);
    std::uniform_real_distribution<FLOAT> fdPos(-100.0f, 100.0f), fdHeight(0.0f, 4.0f), fdYaw(0.0f, 6.2831853f),
      fdPitch(-0.6f, 0.6f);
    while ((INDEX)sc_aca.size() < TPC_CAMERAS) {
      SCamera ca;
      ca.ca_vEyes = Vector3f(fdPos(rng), fdHeight(rng), fdPos(rng));
      ca.ca_vAngles = Vector3f(fdYaw(rng), fdPitch(rng), 0.0f);
      ca.ca_vFrom = ca.ca_vEyes + Vector3f(0, TPC_HEIGHT, 0);
      ca.ca_vTo = ca.ca_vFrom - mthAnglesToDirection(ca.ca_vAngles) * TPC_DISTANCE;
      if (!StartsNearAShape(ca.ca_vFrom)) sc_aca.push_back(ca);
    }
  }

  // Whether the camera's sphere at the point may touch a shape. A sweep that
  // starts inside is no room for the camera to us (a hit at once) but no hit
  // to Bullet when it moves outwards, so such starts are left out: both
  // sides then answer the same question. Boxes are taken as the upright
  // cylinders around them, so this only ever leaves out too many.
  BOOL StartsNearAShape(const Vector3f &vPoint) const {
    for (const SBenchShape &sh : sc_ash) {
      const Vector3f vD = vPoint - sh.sh_vPos;
      const FLOAT fReach = TPC_RADIUS + 0.01f;
      if (sh.sh_prt == PRT_BOX) {
        const FLOAT fRound = std::sqrt(sh.sh_vSize.x * sh.sh_vSize.x + sh.sh_vSize.z * sh.sh_vSize.z) * 0.5f;
        if (std::sqrt(vD.x * vD.x + vD.z * vD.z) < fRound + fReach && std::fabs(vD.y) < sh.sh_vSize.y * 0.5f + fReach) {
          return TRUE;
        }
        continue;
      }
      const FLOAT fR = sh.sh_vSize.x * 0.5f;
      const FLOAT fSegment = sh.sh_prt == PRT_CAPSULE ? std::max(sh.sh_vSize.y * 0.5f - fR, 0.0f) : 0.0f;
      const FLOAT fY = std::clamp(vD.y, -fSegment, fSegment);
      const Vector3f vNearest(vD.x, vD.y - fY, vD.z);
      if (Length(vNearest) < fR + fReach) return TRUE;
    }
    return FALSE;
  }
};

const SScene &Scene(void) {
  static const SScene sc;
  return sc;
}

// A puppet whose eyes the benchmark moves from camera to camera.
class CTpcPuppet : public CPuppetEntity {
public:
  QuatVect tp_qvEyes = QuatVect::Identity();
  QuatVect GetOriginPlacement(INDEX) override { return tp_qvEyes; }
};

void BM_VimoThirdPersonCamera(benchmark::State &state) {
  const SScene &sc = Scene();
  CPhysicsBenchWorld pbw;
  pbw.Start(0.01f, -30.0f);
  prjRegisterCollisionCategories();
  std::vector<CPrimitiveHull *> aphu;
  for (const SBenchShape &sh : sc.sc_ash) aphu.push_back(bnchAddHull(pbw, sh, "solid"));
  CTpcPuppet *pen = memNewTypedObject<CTpcPuppet>(mdTypeOf<CPuppetEntity>());
  wldAddEntity(pen);
  SQUAD sqHits = 0;
  for (auto _ : state) {
    for (const SCamera &ca : sc.sc_aca) {
      pen->tp_qvEyes.v = ca.ca_vEyes;
      pen->en_f3rdCameraBehindRatio = 1.0f;
      const Vector3f v = pen->GetThirdPersonCameraPos(nullptr, ca.ca_vAngles.x, ca.ca_vAngles.y, 0.0f);
      benchmark::DoNotOptimize(v);
      sqHits += pen->en_f3rdCameraBehindRatio < 1.0f || pen->en_b3rdPersonCameraDisabled ? 1 : 0;
      pen->en_b3rdPersonCameraDisabled = FALSE;
    }
  }
  state.counters["hits"] = benchmark::Counter((double)sqHits, benchmark::Counter::kAvgIterations);
  obDeleteObject(pen);
  for (CPrimitiveHull *phu : aphu) phu->DeleteSubtree();
  pbw.Stop();
}
BENCHMARK(BM_VimoThirdPersonCamera)->Unit(benchmark::kMillisecond);

#if VIMO_BENCH_BULLET
void BM_BulletThirdPersonCameraSweep(benchmark::State &state) {
  const SScene &sc = Scene();
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btCollisionWorld world(&dispatcher, &broadphase, &config);
  // Ours have no margins.
  SBulletShapes bs;
  bs.Add(world, sc.sc_ash, true);
  world.updateAabbs();
  btSphereShape sphere(TPC_RADIUS);
  SQUAD sqHits = 0;
  for (auto _ : state) {
    for (const SCamera &ca : sc.sc_aca) {
      const btVector3 vFrom(ca.ca_vFrom.x, ca.ca_vFrom.y, ca.ca_vFrom.z), vTo(ca.ca_vTo.x, ca.ca_vTo.y, ca.ca_vTo.z);
      btCollisionWorld::ClosestConvexResultCallback cb(vFrom, vTo);
      world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), vFrom),
                            btTransform(btQuaternion::getIdentity(), vTo), cb);
      sqHits += cb.hasHit() ? 1 : 0;
    }
  }
  state.counters["hits"] = benchmark::Counter((double)sqHits, benchmark::Counter::kAvgIterations);
  bs.Remove(world);
}
BENCHMARK(BM_BulletThirdPersonCameraSweep)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
