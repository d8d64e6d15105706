// Launch-onto-foe path checks against Bullet's closest-hit ray test over the
// same scene: 200 static boxes of 1 to 8 m, turned about y, over 200 x 200 m,
// and 10,000 launches at 30 m/s from a point on the ground outside the boxes
// at a foe 8 to 28 m away that runs at 5 m/s. Ours is the whole check: the
// table lookup (the falling families a level foe is tried with), the lead
// with a second lookup, the sampled flight and the line of sight segment by
// segment until something is hit. Bullet gets the same segments, computed
// beforehand, and casts them with the same stop at the first hit. The
// counters show how many launches were blocked. The second row shows ours on
// a collision grid of 9 levels (8 m cells) in place of the default 12, for
// comparison only.
#include "bench/Runner/BenchGoals.h"
#include "bench/Runner/BenchStartup.h"
#include "bench/Physics/PhysicsBenchWorld.h"
#include "bench/Collision/PrimitiveShapesScene.h"
#include "Game/AI/GenericBehaviors/Launches/LaunchSolutions.h"
#include "Game/Project/CollisionCategories.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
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

constexpr SBenchGoal _abgLaunchPath[] = {
  {"launch path checks, 10,000 among 200 boxes ÷ Bullet rayTest of the same segments", "BM_VimoLaunchPath/12",
   "BM_BulletLaunchPath", 1.0},
  {"launch path checks as above, collision grid of 9 levels ÷ Bullet rayTest", "BM_VimoLaunchPath/9",
   "BM_BulletLaunchPath", 0},
};
BENCH_GOALS(_abgLaunchPath);

constexpr INDEX LPB_BOXES = 200;
constexpr INDEX LPB_LAUNCHES = 10000;
constexpr FLOAT LPB_HALF_AREA = 100.0f;
constexpr FLOAT LPB_SPEED = 30.0f;
constexpr FLOAT LPB_RADIUS = 0.7f;     // the global parameters' default body radius
constexpr FLOAT LPB_AIM_HEIGHT = 1.0f; // where the foe is aimed at, above its feet

struct SLpbLaunch {
  Vector3f lpl_vFrom;
  Vector3f lpl_vFoe;       // its aim point
  Vector3f lpl_vFoeVelocity;
};

struct SLpbScene {
  std::vector<SBenchShape> lps_ashBoxes;
  std::vector<SLpbLaunch> lps_alaunch;
  SLpbScene() {
    std::mt19937 rng(181);
    std::uniform_real_distribution<FLOAT> fdPos(-LPB_HALF_AREA, LPB_HALF_AREA), fdWidth(1.0f, 8.0f),
      fdHeight(1.0f, 5.0f), fdYaw(0.0f, 6.2831853f), fdDistance(8.0f, 28.0f);
    for (INDEX i = 0; i < LPB_BOXES; i++) {
      SBenchShape sh;
      sh.sh_prt = PRT_BOX;
      sh.sh_vSize = Vector3f(fdWidth(rng), fdHeight(rng), fdWidth(rng));
      sh.sh_vPos = Vector3f(fdPos(rng), sh.sh_vSize.y * 0.5f, fdPos(rng));
      sh.sh_fYaw = fdYaw(rng);
      lps_ashBoxes.push_back(sh);
    }
    const auto IsFree = [&](const Vector3f &v) {
      for (const SBenchShape &sh : lps_ashBoxes) {
        const FLOAT fReach = 0.5f * std::sqrt(sh.sh_vSize.x * sh.sh_vSize.x + sh.sh_vSize.z * sh.sh_vSize.z) + 0.5f;
        const FLOAT fX = v.x - sh.sh_vPos.x, fZ = v.z - sh.sh_vPos.z;
        if (fX * fX + fZ * fZ < fReach * fReach) return false;
      }
      return true;
    };
    while ((INDEX)lps_alaunch.size() < LPB_LAUNCHES) {
      const Vector3f vFrom(fdPos(rng), 0.0f, fdPos(rng));
      const FLOAT fAngle = fdYaw(rng), fDistance = fdDistance(rng), fRun = fdYaw(rng);
      const Vector3f vFoe = vFrom + Vector3f(std::sin(fAngle) * fDistance, 0.0f, std::cos(fAngle) * fDistance);
      if (!IsFree(vFrom) || !IsFree(vFoe)) continue;
      lps_alaunch.push_back({vFrom, vFoe + Vector3f(0, LPB_AIM_HEIGHT, 0),
                             Vector3f(std::sin(fRun) * 5.0f, 0.0f, std::cos(fRun) * 5.0f)});
    }
  }
};

const SLpbScene &LpbScene(void) {
  static const SLpbScene lps;
  return lps;
}

// The game's parameters of a new record (gravity 30, radius 0.7), and the
// table of the speed built before timing.
struct SLpbParams {
  CGlobalGameJorrParams lpp_ggp;
  CGlobalGameJorrParams *lpp_pggpSaved = prjGetGlobalGameJorrParams();
  const CLaunchTable *lpp_plt = nullptr;
  SLpbParams() {
    lpp_ggp.ggp_fCaveDemonRadius = LPB_RADIUS;
    prjSetGlobalGameJorrParams(&lpp_ggp);
    lpp_plt = aiGetLaunchTable(LPB_SPEED);
  }
  ~SLpbParams() {
    aiFreeLaunchTables();
    prjSetGlobalGameJorrParams(lpp_pggpSaved);
  }
};

// What the check does before it casts: the request (10, else 18), the lead
// and the second lookup; FALSE when the foe is out of reach.
BOOL LpbAim(const CLaunchTable &lt, const SLpbLaunch &l, FLOAT &fPitch, FLOAT &fDistance, FLOAT &fHeight,
            Vector3f &vTarget) {
  const ULONG aulRequests[] = {LRF_FALLING | LRF_FALLING_MID, LRF_FALLING | LRF_FALLING_HIGH};
  Vector3f vOffset = l.lpl_vFoe - l.lpl_vFrom;
  fDistance = std::sqrt(vOffset.x * vOffset.x + vOffset.z * vOffset.z);
  FLOAT fTime = 0.0f;
  ULONG ulChosen = 0;
  for (ULONG ulRequest : aulRequests) {
    if (lt.Lookup(ulRequest, fDistance, vOffset.y, fPitch, fTime)) {
      ulChosen = ulRequest;
      break;
    }
  }
  if (ulChosen == 0) return FALSE;
  vTarget = l.lpl_vFoe + l.lpl_vFoeVelocity * std::min(fTime, 0.5f);
  vOffset = vTarget - l.lpl_vFrom;
  fDistance = std::sqrt(vOffset.x * vOffset.x + vOffset.z * vOffset.z);
  fHeight = vOffset.y;
  return lt.Lookup(ulChosen, fDistance, fHeight, fPitch, fTime);
}

void BM_VimoLaunchPath(benchmark::State &state) {
  const SLpbScene &lps = LpbScene();
  CPhysicsBenchWorld pbw;
  pbw.Start(0.01f, -30.0f);
  for (const char *strModule : {"ScriptLua", "BrovikVimo_Project"}) {
    if (modFindModule(strModule) == nullptr) mdDeclareModule(strModule);
  }
  prjRegisterCollisionCategories();
  pbw.pbw_pwo->wo_iGridSubdivision = (INDEX)state.range(0);
  pbw.pbw_pwo->Regrid();
  for (const SBenchShape &sh : lps.lps_ashBoxes) bnchAddHull(pbw, sh, "solid");
  SLpbParams lpp;
  SQUAD sqBlocked = 0, sqChecked = 0;
  for (auto _ : state) {
    for (const SLpbLaunch &l : lps.lps_alaunch) {
      FLOAT fPitch, fDistance, fHeight;
      Vector3f vTarget;
      if (!LpbAim(*lpp.lpp_plt, l, fPitch, fDistance, fHeight, vTarget)) continue;
      CEntity *penHit = nullptr;
      const BOOL bChecked = CheckLaunchPath(*lpp.lpp_plt, nullptr, fPitch, fDistance, fHeight, l.lpl_vFrom, vTarget,
                                            LAUNCH_FOE_END_TOLERANCE, penHit);
      sqChecked += bChecked ? 1 : 0;
      sqBlocked += bChecked && penHit != nullptr ? 1 : 0;
    }
  }
  state.counters["checked"] = benchmark::Counter((double)sqChecked, benchmark::Counter::kAvgIterations);
  state.counters["blocked"] = benchmark::Counter((double)sqBlocked, benchmark::Counter::kAvgIterations);
  pbw.Stop();
}
// The argument: the levels of the world's collision grid.
BENCHMARK(BM_VimoLaunchPath)->Unit(benchmark::kMillisecond)->Arg(12)->Arg(9);

#if VIMO_BENCH_BULLET
void BM_BulletLaunchPath(benchmark::State &state) {
  const SLpbScene &lps = LpbScene();
  // The segments of every launch that reaches its foe, placed and pulled in
  // at the ends as the check places them.
  std::vector<std::vector<btVector3>> aavSegments;
  {
    SLpbParams lpp;
    CLaunchPath lp;
    for (const SLpbLaunch &l : lps.lps_alaunch) {
      FLOAT fPitch, fDistance, fHeight;
      Vector3f vTarget;
      if (!LpbAim(*lpp.lpp_plt, l, fPitch, fDistance, fHeight, vTarget)) continue;
      if (!lpp.lpp_plt->SamplePath(fPitch, fDistance, fHeight, lp)) continue;
      const INDEX ct = lp.lp_avPoints.Count();
      const Vector3f vOffset = vTarget - l.lpl_vFrom;
      const Vector3f vAlong = Normalize(Vector3f(vOffset.x, 0.0f, vOffset.z));
      std::vector<Vector3f> av;
      for (INDEX i = 0; i < ct; i++) {
        av.push_back(l.lpl_vFrom + vAlong * lp.lp_avPoints[i].x + Vector3f(0, lp.lp_avPoints[i].y, 0));
      }
      if (LengthSquared(av.back() - vTarget) > LAUNCH_FOE_END_TOLERANCE * LAUNCH_FOE_END_TOLERANCE) continue;
      if (ct >= 2) {
        av[0] += Normalize(av[1] - av[0]) * (0.2f * LPB_RADIUS);
        av[ct - 1] -= Normalize(av[ct - 1] - av[ct - 2]) * (0.2f * LPB_RADIUS);
      }
      std::vector<btVector3> abv;
      for (const Vector3f &v : av) abv.emplace_back(v.x, v.y, v.z);
      aavSegments.push_back(abv);
    }
  }
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btCollisionWorld world(&dispatcher, &broadphase, &config);
  SBulletShapes bs;
  bs.Add(world, lps.lps_ashBoxes, true);
  world.updateAabbs();
  SQUAD sqBlocked = 0;
  for (auto _ : state) {
    for (const std::vector<btVector3> &abv : aavSegments) {
      for (size_t i = 0; i + 1 < abv.size(); i++) {
        btCollisionWorld::ClosestRayResultCallback cb(abv[i], abv[i + 1]);
        world.rayTest(abv[i], abv[i + 1], cb);
        if (cb.hasHit()) {
          sqBlocked++;
          break;
        }
      }
    }
  }
  state.counters["checked"] = benchmark::Counter((double)aavSegments.size());
  state.counters["blocked"] = benchmark::Counter((double)sqBlocked, benchmark::Counter::kAvgIterations);
  bs.Remove(world);
}
BENCHMARK(BM_BulletLaunchPath)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
