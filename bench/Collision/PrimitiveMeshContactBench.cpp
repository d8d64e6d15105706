// Contacts of boxes and capsules against a collision mesh, beside Bullet's
// concave collision on the same triangles: 1,000 boxes and 1,000 lying
// capsules of random sizes and headings rest 1 cm deep at random places on
// the floor of 100,000 triangles (bench/Collision/MeshBenchScene.h). Ours run the box
// and capsule mesh tests against each model hull whose box meets the
// primitive's; Bullet's pair test (btConvexConcaveCollisionAlgorithm) walks
// the bounding-volume tree of btBvhTriangleMeshShape with btBoxShape or
// btCapsuleShape. The counters show the bodies that touched and the
// contacts each side made.
#include "bench/Runner/BenchGoals.h"
#include "bench/Collision/MeshBenchScene.h"
#include "Engine/Physics/Collision/MeshTests/MeshTests.h"
#include "Engine/Physics/Collision/PairDispatch.h"
#include "Engine/Physics/Hulls/ModelHull.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <random>
#include <vector>
#if VIMO_BENCH_BULLET
#include <btBulletCollisionCommon.h>
#endif

namespace {

// This count is per kind: the scene holds twice as many bodies, and an index below it means a box.
#define PMB_BODIES 1000

// The two names must match the functions registered with BENCHMARK below, so renaming one means
// changing its string here too.
constexpr SBenchGoal _abgPrimitiveMesh[] = {
  {"mesh contacts, 1k boxes + 1k capsules on 100k triangles ÷ Bullet", "BM_VimoBoxesCapsulesOnMesh",
   "BM_BulletBoxesCapsulesOnMesh", 0.7},
};
BENCH_GOALS(_abgPrimitiveMesh);

// One body's shape and world placement, from which both sides build their own objects.
struct SRestingBody {
  CPrimitiveDesc rb_pd;
  QuatVect rb_qv;
};

// Boxes first, then capsules lying along their local Y turned to X, each
// turned about Y and sunk 1 cm into the floor.
std::vector<SRestingBody> MakeBodies(void) {
  // The seed is fixed, so every run draws the same bodies; adding or reordering draws changes all
  // that follow.
  std::mt19937 rng(97);
  // The 3 m inset exceeds any body's reach from its centre across the floor: about 1.13 m for a
  // 1.6 x 1.6 m box turned to its corner, 1.3 m for the longest capsule (2.6 m).
  std::uniform_real_distribution<FLOAT> fdX(-MBS_HALF_X + 3.0f, MBS_HALF_X - 3.0f),
    fdZ(-MBS_HALF_Z + 3.0f, MBS_HALF_Z - 3.0f), fdYaw(0.0f, 6.2831853f), fdUnit(0.0f, 1.0f);
  auto Between = [&](FLOAT f0, FLOAT f1) { return f0 + (f1 - f0) * fdUnit(rng); };
  // A quaternion holds half the angle, so 0.785 rad here is a quarter turn about Z.
  const Quaternion qLying(0, 0, std::sin(0.7853982f), std::cos(0.7853982f));
  std::vector<SRestingBody> arb;
  for (INDEX i = 0; i < 2 * PMB_BODIES; i++) {
    SRestingBody rb;
    const FLOAT fHalfYaw = fdYaw(rng) * 0.5f;
    const Quaternion qYaw(0, std::sin(fHalfYaw), 0, std::cos(fHalfYaw));
    const Vector3f vPlace(fdX(rng), 0.0f, fdZ(rng));
    if (i < PMB_BODIES) {
      rb.rb_pd = CPrimitiveDesc(PRT_BOX, Between(0.4f, 1.6f), Between(0.4f, 1.6f), Between(0.4f, 1.6f));
      // The centre sits half the height up, less 1 cm: a box 1 m high gets y = 0.49 and its bottom
      // face lies at -0.01. The yaw keeps that face level.
      rb.rb_qv = QuatVect(qYaw, vPlace + Vector3f(0, rb.rb_pd.pd_fSizeY * 0.5f - 0.01f, 0));
    } else {
      const FLOAT fR = Between(0.2f, 0.5f);
      // The sizes are the diameter and the full height with both caps: a radius of 0.3 and a draw
      // of 0.5 give 0.6 and 1.1. At least 0.4 m of straight part remains.
      rb.rb_pd = CPrimitiveDesc(PRT_CAPSULE, 2.0f * fR, 2.0f * fR + Between(0.4f, 1.6f), 0.0f);
      // The capsule is laid down first and then turned about the upright axis. In the other order
      // the yaw would only spin it about its own axis, and all capsules would point the same way.
      rb.rb_qv = QuatVect(qYaw * qLying, vPlace + Vector3f(0, fR - 0.01f, 0));
    }
    arb.push_back(rb);
  }
  return arb;
}

// The bodies are drawn on the first call and kept, so both benchmarks measure the same set and the
// reference stays valid.
const std::vector<SRestingBody> &Bodies(void) {
  benchMeshFloor();
  static const std::vector<SRestingBody> arb = MakeBodies();
  return arb;
}

// The hulls are made and placed before the timed loop and never activated; each is handed straight
// to the mesh floor's Collide, with the test for its kind.
void BM_VimoBoxesCapsulesOnMesh(benchmark::State &state) {
  const std::vector<SRestingBody> &arb = Bodies();
  const SMeshFloorHulls mfh;
  std::vector<CPrimitiveHull *> aphu;
  for (const SRestingBody &rb : arb) {
    CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    phu->SetShape(rb.rb_pd);
    // Both placements are written directly and have to agree.
    phu->as_qvAbsPlacement = phu->as_qvRelPlacement = rb.rb_qv;
    aphu.push_back(phu);
  }
  SCollisionThreadContext ctc;
  SQUAD sqTouching = 0, sqBoxContacts = 0, sqCapsuleContacts = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < arb.size(); i++) {
      CPrimitiveHull *phu = aphu[i];
      const BOOL bBox = arb[i].rb_pd.pd_prtType == PRT_BOX;
      const FPrimitivePairTest pfTest = bBox ? &phyCollideBoxMesh : &phyCollideCapsuleMesh;
      // The world-space box that Collide gets is worked out inside the loop, so its cost is part
      // of the time.
      const Box3f boxPrimitive = mthTransformBox(arb[i].rb_qv.ToMatrix(), arb[i].rb_pd.GetBoundingBox());
      // One context serves all bodies, so it is emptied before each. Without this, two bodies of 4
      // contacts each would count as 4 and then 8.
      ctc.ctc_ahcContacts.PopAll();
      mfh.Collide(ctc, phu, pfTest, boxPrimitive);
      const INDEX ct = ctc.ctc_ahcContacts.Count();
      sqTouching += ct > 0;
      (bBox ? sqBoxContacts : sqCapsuleContacts) += ct;
    }
  }
  // A kind without contacts would make the time meaningless, so the run is reported as an error
  // instead.
  if (sqBoxContacts == 0 || sqCapsuleContacts == 0) state.SkipWithError("a kind made no contact");
  // The totals grow over all iterations and are divided by their number: 6,000 over 3 iterations
  // shows as 2,000, the most this counter can reach.
  state.counters["touching"] = benchmark::Counter((double)sqTouching, benchmark::Counter::kAvgIterations);
  state.counters["box contacts"] = benchmark::Counter((double)sqBoxContacts, benchmark::Counter::kAvgIterations);
  state.counters["capsule contacts"] =
    benchmark::Counter((double)sqCapsuleContacts, benchmark::Counter::kAvgIterations);
  for (CPrimitiveHull *phu : aphu) obDeleteObject(phu);
}
BENCHMARK(BM_VimoBoxesCapsulesOnMesh)->Unit(benchmark::kMillisecond);

#if VIMO_BENCH_BULLET
void BM_BulletBoxesCapsulesOnMesh(benchmark::State &state) {
  const std::vector<SRestingBody> &arb = Bodies();
  SBulletMeshFloor bmf;
  std::vector<btCollisionShape *> apcs;
  std::vector<btCollisionObject *> apco;
  for (const SRestingBody &rb : arb) {
    const CPrimitiveDesc &pd = rb.rb_pd;
    // The casts give both arms the common base type. Bullet takes half extents for a box, and for
    // a capsule the radius and the distance between the cap centres: sizes 0.6 and 1.1 become 0.3
    // and 0.5.
    btCollisionShape *pcs = pd.pd_prtType == PRT_BOX
      ? (btCollisionShape *)new btBoxShape(btVector3(pd.pd_fSizeX, pd.pd_fSizeY, pd.pd_fSizeZ) * 0.5f)
      : (btCollisionShape *)new btCapsuleShape(pd.pd_fSizeX * 0.5f, pd.pd_fSizeY - pd.pd_fSizeX);
    btCollisionObject *pco = new btCollisionObject;
    pco->setCollisionShape(pcs);
    const QuatVect &qv = rb.rb_qv;
    pco->setWorldTransform(
      btTransform(btQuaternion(qv.q.x, qv.q.y, qv.q.z, qv.q.w), btVector3(qv.v.x, qv.v.y, qv.v.z)));
    apcs.push_back(pcs);
    apco.push_back(pco);
  }
  SQUAD sqTouching = 0, sqBoxContacts = 0, sqCapsuleContacts = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < arb.size(); i++) {
      // Each body is tested against the floor by itself, so no contacts between bodies enter the
      // counts.
      const SQUAD ct = bmf.PairContacts(*apco[i]);
      sqTouching += ct > 0;
      (arb[i].rb_pd.pd_prtType == PRT_BOX ? sqBoxContacts : sqCapsuleContacts) += ct;
    }
  }
  state.counters["touching"] = benchmark::Counter((double)sqTouching, benchmark::Counter::kAvgIterations);
  state.counters["box contacts"] = benchmark::Counter((double)sqBoxContacts, benchmark::Counter::kAvgIterations);
  state.counters["capsule contacts"] =
    benchmark::Counter((double)sqCapsuleContacts, benchmark::Counter::kAvgIterations);
  // A collision object only points to its shape and does not delete it, so the shapes are kept in
  // a list of their own and go last.
  for (btCollisionObject *pco : apco) delete pco;
  for (btCollisionShape *pcs : apcs) delete pcs;
}
BENCHMARK(BM_BulletBoxesCapsulesOnMesh)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
