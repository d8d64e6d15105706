// Thin and thick rays against a collision mesh, beside Bullet's ray test
// and sphere sweep on the same triangles: the floor of 100,000 triangles
// (bench/Collision/MeshBenchScene.h) as model hulls, and 100,000 rays of 100 m from
// 1 to 20 m above it, aimed downwards at random slopes. Ours run the mesh
// ray test of each model hull (its box clips the ray first); Bullet's run
// btBvhTriangleMeshShape::performRaycast and performConvexcast with a
// btSphereShape of the thick ray's radius. Closest hit only, front faces
// only. Ours test the model hulls whose boxes meet the box of the ray's
// path, as the collision grid hands them to the caster. The counters show
// how many rays hit.
#include "bench/Runner/BenchGoals.h"
#include "bench/Collision/MeshBenchScene.h"
#include "Engine/Physics/Hulls/ModelHull.h"
#include "Engine/Physics/Rays/RayCaster.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <benchmark/benchmark.h>
#include <random>
#include <vector>
#if VIMO_BENCH_BULLET
#include <btBulletCollisionCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#endif

namespace {

#define MRB_RAYS 100000
#define MRB_LENGTH 100.0f
#define MRB_RADIUS 0.25f

// The second and third strings name benchmarks registered below, so renaming one means changing
// its row too.
constexpr SBenchGoal _abgMeshRays[] = {
  {"mesh rays, 100k thin rays on 100k triangles ÷ Bullet", "BM_VimoThinRaysOnMesh", "BM_BulletThinRaysOnMesh", 1.25},
  {"mesh rays, 100k thick rays on 100k triangles ÷ Bullet", "BM_VimoThickRaysOnMesh", "BM_BulletThickRaysOnMesh",
   1.5},
};
BENCH_GOALS(_abgMeshRays);

// The rays are drawn once from a fixed seed and kept, so ours and Bullet's, thin and thick, all
// trace the same list.
struct SRays {
  std::vector<Vector3f> r_avOrigin, r_avDirection;
  SRays() {
    std::mt19937 rng(54);
    // The downward part is at most -0.1 before normalizing, so no ray runs level or upwards, yet
    // not every ray reaches the floor. A direction of (1, -0.1, 1) normalizes to a y of about
    // -0.07, which drops only 7 m over the 100 m: from a height of 20 m it ends some 13 m above
    // the floor. Others may leave past the floor's edge, as origins reach right up to it.
    std::uniform_real_distribution<FLOAT> fdX(-MBS_HALF_X, MBS_HALF_X), fdZ(-MBS_HALF_Z, MBS_HALF_Z),
      fdHeight(1.0f, 20.0f), fdUnit(-1.0f, 1.0f), fdDown(-1.0f, -0.1f);
    for (INDEX i = 0; i < MRB_RAYS; i++) {
      r_avOrigin.push_back(Vector3f(fdX(rng), fdHeight(rng), fdZ(rng)));
      r_avDirection.push_back(Normalize(Vector3f(fdUnit(rng), fdDown(rng), fdUnit(rng))));
    }
  }
};

const SRays &Rays(void) {
  static const SRays _r;
  return _r;
}

// A radius of zero gives the thin rays. Rays, hulls and caster are made before the timed loop, so
// only setting up and tracing the rays is measured.
void RunOurs(benchmark::State &state, FLOAT fRadius) {
  const SRays &r = Rays();
  const SMeshFloorHulls mfh;
  CCollisionRayCaster crc;
  SQUAD sqHits = 0;
  for (auto _ : state) {
    for (INDEX i = 0; i < MRB_RAYS; i++) {
      // One caster serves every ray, so it is reset before the next ray is set.
      crc.Reset();
      crc.SetRay(r.r_avOrigin[i], r.r_avDirection[i]);
      crc.SetMaxDistance(MRB_LENGTH);
      crc.SetRadius(fRadius);
      crc.crc_fTestRadius = fRadius;
      // Starting from the empty box, the two Include calls leave exactly the box of the ray's end
      // points, which is then grown by the radius on each side. A thick ray straight down from (0,
      // 10, 0) ends at y = -90, so its box runs from -90.25 to 10.25 in y and from -0.25 to 0.25
      // in x and z. A slanted ray's box can also meet hulls that the ray itself misses.
      Box3f boxPath = Box3f::Empty();
      boxPath.Include(r.r_avOrigin[i]);
      boxPath.Include(r.r_avOrigin[i] + r.r_avDirection[i] * MRB_LENGTH);
      const Vector3f vGrow(fRadius, fRadius, fRadius);
      boxPath = Box3f(boxPath.Min() - vGrow, boxPath.Max() + vGrow);
      BOOL bHit = FALSE;
      for (size_t iHull = 0; iHull < mfh.mfh_aphu.size(); iHull++) {
        if (!benchBoxesOverlap(mfh.mfh_abox[iHull], boxPath)) continue;
        // There is no stop at the first hit, since a hull later in the list may be hit nearer. The
        // same caster goes through all of them, and a ray that hits several hulls still counts
        // once.
        bHit |= mfh.mfh_aphu[iHull]->TestRay(crc);
      }
      sqHits += bHit ? 1 : 0;
    }
  }
  // The sum covers all passes and kAvgIterations divides it by their number, so the counter reads
  // as hits per 100,000 rays however many passes were run.
  state.counters["hits"] = benchmark::Counter((double)sqHits, benchmark::Counter::kAvgIterations);
}

void BM_VimoThinRaysOnMesh(benchmark::State &state) { RunOurs(state, 0.0f); }
BENCHMARK(BM_VimoThinRaysOnMesh)->Unit(benchmark::kMillisecond);

void BM_VimoThickRaysOnMesh(benchmark::State &state) { RunOurs(state, MRB_RADIUS); }
BENCHMARK(BM_VimoThickRaysOnMesh)->Unit(benchmark::kMillisecond);

#if VIMO_BENCH_BULLET
struct SClosestRay : public btTriangleRaycastCallback {
  SClosestRay(const btVector3 &vFrom, const btVector3 &vTo) : btTriangleRaycastCallback(vFrom, vTo, kF_FilterBackfaces) {}
  btScalar reportHit(const btVector3 &, btScalar fFraction, int, int) override {
    // Bullet reports a triangle only when its fraction is below m_hitFraction, so storing each
    // reported one narrows the search to nearer hits and leaves the closest at the end.
    m_hitFraction = fFraction;
    return fFraction;
  }
};

struct SClosestSweep : public btTriangleConvexcastCallback {
  SClosestSweep(const btConvexShape *pcs, const btTransform &tFrom, const btTransform &tTo)
    : btTriangleConvexcastCallback(pcs, tFrom, tTo, btTransform::getIdentity(), 0.0f) {}
  btScalar reportHit(const btVector3 &, const btVector3 &, btScalar fFraction, int, int) override {
    // The hit has to be stored here, as the benchmark reads m_hitFraction after the cast. The
    // comparison keeps the smallest fraction whatever order the triangles come in.
    if (fFraction < m_hitFraction) m_hitFraction = fFraction;
    return m_hitFraction;
  }
};

struct SBulletMesh {
  std::vector<int> bm_ai;
  std::vector<btScalar> bm_af;
  btTriangleIndexVertexArray *bm_ptiva = nullptr;
  btBvhTriangleMeshShape *bm_pshMesh = nullptr;
  SBulletMesh() {
    const SMeshBenchFloor &mbf = benchMeshFloor();
    for (const SMeshTestTriangle &tt : mbf.mbf_att) bm_ai.insert(bm_ai.end(), tt.mtt_ai, tt.mtt_ai + 3);
    for (const Vector3f &v : mbf.mbf_av) bm_af.insert(bm_af.end(), {v.x, v.y, v.z});
    // The array refers to the data of bm_ai and bm_af without copying it, so both vectors are
    // filled completely first and must stay unchanged while the shape is in use.
    bm_ptiva = new btTriangleIndexVertexArray((int)bm_ai.size() / 3, bm_ai.data(), 3 * sizeof(int),
                                              (int)bm_af.size() / 3, bm_af.data(), 3 * sizeof(btScalar));
    bm_pshMesh = new btBvhTriangleMeshShape(bm_ptiva, true);
  }
  ~SBulletMesh() {
    // The shape reads its triangles through the array, so it goes first; the vectors go last,
    // after this body.
    delete bm_pshMesh;
    delete bm_ptiva;
  }
};

// Shared by the thin and the thick benchmark. Both call it before their timed loop, so building
// the tree is not measured.
const SBulletMesh &BulletMesh(void) {
  static const SBulletMesh _bm;
  return _bm;
}

void BM_BulletThinRaysOnMesh(benchmark::State &state) {
  const SRays &r = Rays();
  btBvhTriangleMeshShape *psh = BulletMesh().bm_pshMesh;
  SQUAD sqHits = 0;
  for (auto _ : state) {
    for (INDEX i = 0; i < MRB_RAYS; i++) {
      const Vector3f &vO = r.r_avOrigin[i];
      // Bullet takes an end point where our caster takes a direction and a greatest distance.
      // Fractions are therefore parts of the 100 m: a hit 25 m along the ray gives 0.25.
      const Vector3f vT = vO + r.r_avDirection[i] * MRB_LENGTH;
      const btVector3 vFrom(vO.x, vO.y, vO.z), vTo(vT.x, vT.y, vT.z);
      SClosestRay cb(vFrom, vTo);
      psh->performRaycast(&cb, vFrom, vTo);
      // The callback is made anew for each ray and its fraction starts at 1, so anything below 1
      // means a hit.
      sqHits += cb.m_hitFraction < 1.0f ? 1 : 0;
    }
  }
  state.counters["hits"] = benchmark::Counter((double)sqHits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BulletThinRaysOnMesh)->Unit(benchmark::kMillisecond);

void BM_BulletThickRaysOnMesh(benchmark::State &state) {
  const SRays &r = Rays();
  btBvhTriangleMeshShape *psh = BulletMesh().bm_pshMesh;
  btSphereShape shSphere(MRB_RADIUS);
  // Half size of the box around the sphere. The cast passes it as the box swept through the tree,
  // so triangles within the radius of the centre line are found too, as vGrow does for our hulls.
  const btVector3 vExtent(MRB_RADIUS, MRB_RADIUS, MRB_RADIUS);
  SQUAD sqHits = 0;
  for (auto _ : state) {
    for (INDEX i = 0; i < MRB_RAYS; i++) {
      const Vector3f &vO = r.r_avOrigin[i];
      const Vector3f vT = vO + r.r_avDirection[i] * MRB_LENGTH;
      const btVector3 vFrom(vO.x, vO.y, vO.z), vTo(vT.x, vT.y, vT.z);
      const btTransform tFrom(btQuaternion::getIdentity(), vFrom), tTo(btQuaternion::getIdentity(), vTo);
      SClosestSweep cb(&shSphere, tFrom, tTo);
      cb.m_hitFraction = 1.0f;
      psh->performConvexcast(&cb, vFrom, vTo, -vExtent, vExtent);
      sqHits += cb.m_hitFraction < 1.0f ? 1 : 0;
    }
  }
  state.counters["hits"] = benchmark::Counter((double)sqHits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BulletThickRaysOnMesh)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
