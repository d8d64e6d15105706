// Contact generation against a collision mesh, beside Bullet's concave
// collision on the same triangles: the floor of 100,000 triangles
// (bench/Collision/MeshBenchScene.h) as model hulls, with 1,000 spheres and 1,000
// cylinders resting on it 1 cm deep at random places. Ours run the mesh
// tests of the narrow phase against each model hull whose box meets the
// primitive's; Bullet's pair test runs the bounding-volume tree of
// btBvhTriangleMeshShape with btSphereShape or btCylinderShape. The
// counters show the contacts each made.
#include "bench/Runner/BenchGoals.h"
#include "bench/Collision/MeshBenchScene.h"
#include "Engine/Physics/Collision/MeshTests/MeshTests.h"
#include "Engine/Physics/Collision/PairDispatch.h"
#include "Engine/Physics/Hulls/ModelHull.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <benchmark/benchmark.h>
#include <random>
#include <vector>
#if VIMO_BENCH_BULLET
#include <btBulletCollisionCommon.h>
#endif

namespace {

#define MCB_BODIES 1000

constexpr SBenchGoal _abgMeshContacts[] = {
  {"mesh contacts, 1k spheres on 100k triangles ÷ Bullet", "BM_VimoSpheresOnMesh", "BM_BulletSpheresOnMesh", 1.0},
  {"mesh contacts, 1k cylinders on 100k triangles ÷ Bullet", "BM_VimoCylindersOnMesh", "BM_BulletCylindersOnMesh",
   1.0},
};
BENCH_GOALS(_abgMeshContacts);

struct SMeshScene {
  std::vector<Vector3f> ms_avPlaces;
  SMeshScene() {
    std::mt19937 rng(54);
    std::uniform_real_distribution<FLOAT> fdX(-MBS_HALF_X + 2.0f, MBS_HALF_X - 2.0f),
      fdZ(-MBS_HALF_Z + 2.0f, MBS_HALF_Z - 2.0f);
    for (INDEX i = 0; i < MCB_BODIES; i++) ms_avPlaces.push_back(Vector3f(fdX(rng), 0.0f, fdZ(rng)));
  }
};

const SMeshScene &Scene(void) {
  benchMeshFloor();
  static const SMeshScene ms;
  return ms;
}

// The primitive's centre height for resting 1 cm deep.
void RunOurs(benchmark::State &state, const CPrimitiveDesc &pd, FLOAT fCentreY, FPrimitivePairTest pfTest) {
  const SMeshScene &ms = Scene();
  const SMeshFloorHulls mfh;
  CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  phu->SetShape(pd);
  const Box3f boxShape = pd.GetBoundingBox();
  SCollisionThreadContext ctc;
  SQUAD sqContacts = 0;
  for (auto _ : state) {
    for (INDEX i = 0; i < MCB_BODIES; i++) {
      const Vector3f vCentre = ms.ms_avPlaces[i] + Vector3f(0, fCentreY, 0);
      phu->as_qvAbsPlacement = QuatVect(Quaternion::Identity(), vCentre);
      const Box3f boxPrimitive(boxShape.Min() + vCentre, boxShape.Max() + vCentre);
      ctc.ctc_ahcContacts.PopAll();
      mfh.Collide(ctc, phu, pfTest, boxPrimitive);
      sqContacts += ctc.ctc_ahcContacts.Count();
    }
  }
  state.counters["contacts"] = benchmark::Counter((double)sqContacts, benchmark::Counter::kAvgIterations);
  obDeleteObject(phu);
}

void BM_VimoSpheresOnMesh(benchmark::State &state) {
  RunOurs(state, CPrimitiveDesc(PRT_SPHERE, 1.0f, 0, 0), 0.49f, &phyCollideSphereMesh);
}
BENCHMARK(BM_VimoSpheresOnMesh)->Unit(benchmark::kMillisecond);

void BM_VimoCylindersOnMesh(benchmark::State &state) {
  RunOurs(state, CPrimitiveDesc(PRT_CYLINDER, 1.0f, 1.0f, 0), 0.49f, &phyCollideCylinderMesh);
}
BENCHMARK(BM_VimoCylindersOnMesh)->Unit(benchmark::kMillisecond);

#if VIMO_BENCH_BULLET
void RunBullet(benchmark::State &state, btCollisionShape *pcsPrimitive, FLOAT fCentreY) {
  const SMeshScene &ms = Scene();
  SBulletMeshFloor bmf;
  btCollisionObject coPrimitive;
  coPrimitive.setCollisionShape(pcsPrimitive);
  SQUAD sqContacts = 0;
  for (auto _ : state) {
    for (INDEX i = 0; i < MCB_BODIES; i++) {
      const Vector3f v = ms.ms_avPlaces[i] + Vector3f(0, fCentreY, 0);
      coPrimitive.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(v.x, v.y, v.z)));
      sqContacts += bmf.PairContacts(coPrimitive);
    }
  }
  state.counters["contacts"] = benchmark::Counter((double)sqContacts, benchmark::Counter::kAvgIterations);
}

void BM_BulletSpheresOnMesh(benchmark::State &state) {
  btSphereShape sh(0.5f);
  RunBullet(state, &sh, 0.49f);
}
BENCHMARK(BM_BulletSpheresOnMesh)->Unit(benchmark::kMillisecond);

void BM_BulletCylindersOnMesh(benchmark::State &state) {
  btCylinderShape sh(btVector3(0.5f, 0.5f, 0.5f));
  RunBullet(state, &sh, 0.49f);
}
BENCHMARK(BM_BulletCylindersOnMesh)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
