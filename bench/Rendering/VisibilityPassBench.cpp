// The visibility pass of a view over a generated level of 16 x 16 rooms
// joined by doorways, with 20,000 box renderables, the camera in a corner
// room looking down a corridor of rooms: BeginViewPass, CollectVisible and
// the plane test of what it collected, against a brute-force loop that
// tests every renderable of the level against the view's six planes, and
// against Bullet's dynamic tree of the renderables' boxes (made once, as
// ours is) walked by btDbvt::collideKDOP with the same six planes. The
// counters "collected" give how many renderables each side kept (ours
// fewer: the rooms' doorways hide the rest).
//
//   ./VimoBench --benchmark_filter=Visibility
#include "bench/Runner/BenchGoals.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Engine/Rendering/Domains/VisibilityDomain.h"
#include "Engine/Rendering/Lights/LightSource.h"
#include "Engine/Rendering/RenCmds/Frame/Culling.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/Tests/Support/BoxRenderable.h"
#include "Engine/Rendering/Tests/Support/VisibilityRooms.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <random>
#include <vector>
#if VIMO_BENCH_BULLET
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#endif

namespace {

#define VPB_ROOMS 16
#define VPB_ROOM_SIZE 10.0f
#define VPB_RENDERABLES 20000

constexpr SBenchGoal _abgVisibilityPass[] = {
  {"visibility pass, 16x16 rooms, 20k renderables ÷ six planes", "BM_VimoVisibilityPass", "BM_BruteForcePlanes", 0.5},
  {"visibility pass, 16x16 rooms, 20k renderables ÷ Bullet btDbvt::collideKDOP with the six planes",
   "BM_VimoVisibilityPass", "BM_BulletDbvtKDOP", 1.2},
};
BENCH_GOALS(_abgVisibilityPass);

// The level, made once: rooms of 10 x 4 x 10 on a grid in x and z, each
// joined to its neighbours by a doorway of 2 x 3 in the middle of their
// shared wall, and boxes scattered over the rooms.
struct SRoomLevel {
  CWorld *rl_pwo = nullptr;
  std::vector<CBoxRenderable *> rl_apbr;
  Matrix34f rl_mView;
  Matrix44f rl_mProjection;
  Vector4f rl_avPlanes[6];

  SRoomLevel() {
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
    scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
    rl_pwo = new (mdTypeOf<CWorld>()) CWorld;
    rl_pwo->wo_prdRendering->SetGrid(10, 1024.0f);
    wldSetCurrentWorld(rl_pwo, FALSE);
    const FLOAT s = VPB_ROOM_SIZE;
    CVisibilityRooms::BuildRoomGrid(*rl_pwo->wo_pvdVisibility, VPB_ROOMS, VPB_ROOMS, s, 4.0f, 2.0f, 3.0f);
    std::mt19937 rng(48);
    std::uniform_real_distribution<FLOAT> fdPos(0.5f, VPB_ROOMS * s - 0.5f), fdHeight(0.3f, 3.5f), fdSize(0.1f, 0.3f);
    for (INDEX i = 0; i < VPB_RENDERABLES; i++) {
      const FLOAT fHalf = fdSize(rng);
      CBoxRenderable *pbr = tstCreateBoxRenderable(Box3f(-fHalf, -fHalf, -fHalf, fHalf, fHalf, fHalf), 0xFFFFFFFFUL);
      pbr->br_fCullDistance = 200.0f;
      pbr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(fdPos(rng), fdHeight(rng), fdPos(rng))));
      pbr->Activate();
      rl_apbr.push_back(pbr);
    }
    // In the corner room, looking down the corridor of rooms along +z.
    const Matrix33f mTurn(-1, 0, 0, 0, 1, 0, 0, 0, -1);
    rl_mView = mthInvertRigidMatrix(Matrix34f(mTurn, Vector3f(0.5f * s, 1.5f, 0.2f * s)));
    mthPerspectiveFromHorizontalFOV(rl_mProjection, 3.14159265f / 2, 16.0f / 9.0f, 0.1f, 500.0f);
    const Matrix44f mClip = rl_mProjection * Matrix44f(rl_mView);
    const Plane4f apl[6] = {mthGetLeftPlane(mClip), mthGetRightPlane(mClip), mthGetBottomPlane(mClip),
                            mthGetTopPlane(mClip),  mthGetNearPlane(mClip),  mthGetFarPlane(mClip)};
    for (INDEX i = 0; i < 6; i++) rl_avPlanes[i] = Vector4f(apl[i].x, apl[i].y, apl[i].z, apl[i].w);
  }
  // Whether the renderable's box lies at least partly inside the planes.
  BOOL InsidePlanes(const CRenderable *pre) const {
    const OBox3f ob = renMakeOBox(pre->GetAbsolutePlacement().ToMatrix(), pre->GetBoundingBox());
    return renTestBoxAgainstPlanes(ob, rl_avPlanes, 6) != CPR_OUTSIDE;
  }
};

SRoomLevel &RoomLevel(void) {
  static SRoomLevel rl;
  return rl;
}

void BM_VimoVisibilityPass(benchmark::State &state) {
  SRoomLevel &rl = RoomLevel();
  CVisibilityDomain &vd = *rl.rl_pwo->wo_pvdVisibility;
  CDynamicContainer<CRenderable> cre;
  CStaticStackArray<INDEX> aiInside, aiNodes;
  INDEX ctKept = 0, ctSectors = 0;
  for (auto _ : state) {
    cre.PopAll();
    aiInside.PopAll();
    aiNodes.PopAll();
    ctKept = 0;
    if (vd.BeginViewPass(1280, 720, rl.rl_mView, rl.rl_mProjection, FALSE, TRUE, nullptr)) {
      vd.CollectVisible(cre, aiInside, aiNodes);
    }
    for (INDEX i = 0; i < cre.Count(); i++) ctKept += aiInside[i] != 0 || rl.InsidePlanes(cre[i]);
    ctSectors = aiNodes.Count();
    benchmark::DoNotOptimize(ctKept);
  }
  state.counters["collected"] = (double)ctKept;
  state.counters["sectors"] = (double)ctSectors;
}
BENCHMARK(BM_VimoVisibilityPass)->Unit(benchmark::kMicrosecond);

void BM_BruteForcePlanes(benchmark::State &state) {
  SRoomLevel &rl = RoomLevel();
  INDEX ctKept = 0;
  for (auto _ : state) {
    ctKept = 0;
    for (const CBoxRenderable *pbr : rl.rl_apbr) ctKept += rl.InsidePlanes(pbr);
    benchmark::DoNotOptimize(ctKept);
  }
  state.counters["collected"] = (double)ctKept;
}
BENCHMARK(BM_BruteForcePlanes)->Unit(benchmark::kMicrosecond);

#if VIMO_BENCH_BULLET
// Counts the leaves the walk reports.
struct SKdopCount : public btDbvt::ICollide {
  INDEX kc_ct = 0;
  void Process(const btDbvtNode *) override { kc_ct++; }
};

void BM_BulletDbvtKDOP(benchmark::State &state) {
  SRoomLevel &rl = RoomLevel();
  btDbvt dbvt;
  for (const CBoxRenderable *pbr : rl.rl_apbr) {
    const OBox3f ob = renMakeOBox(pbr->GetAbsolutePlacement().ToMatrix(), pbr->GetBoundingBox());
    const Vector3f vC = ob.Center();
    const Vector3f vE(std::fabs(ob.Axis(0).x) * ob.vr.x + std::fabs(ob.Axis(1).x) * ob.vr.y + std::fabs(ob.Axis(2).x) * ob.vr.z,
                      std::fabs(ob.Axis(0).y) * ob.vr.x + std::fabs(ob.Axis(1).y) * ob.vr.y + std::fabs(ob.Axis(2).y) * ob.vr.z,
                      std::fabs(ob.Axis(0).z) * ob.vr.x + std::fabs(ob.Axis(1).z) * ob.vr.y + std::fabs(ob.Axis(2).z) * ob.vr.z);
    dbvt.insert(btDbvtVolume::FromCE(btVector3(vC.x, vC.y, vC.z), btVector3(vE.x, vE.y, vE.z)), (void *)pbr);
  }
  dbvt.optimizeTopDown();
  btVector3 avNormals[6];
  btScalar afOffsets[6];
  for (INDEX i = 0; i < 6; i++) {
    const Vector4f &v = rl.rl_avPlanes[i];
    avNormals[i] = btVector3(v.x, v.y, v.z);
    afOffsets[i] = v.w;
  }
  SKdopCount kc;
  for (auto _ : state) {
    kc.kc_ct = 0;
    btDbvt::collideKDOP(dbvt.m_root, avNormals, afOffsets, 6, kc);
    benchmark::DoNotOptimize(kc.kc_ct);
  }
  state.counters["collected"] = (double)kc.kc_ct;
}
BENCHMARK(BM_BulletDbvtKDOP)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
