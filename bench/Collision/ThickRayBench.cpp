// Thick rays (radius 0.1) against single primitive shapes, against Bullet's
// convex cast of a sphere of the same radius at the same shapes: 1,000,000
// rays over 256 spheres, boxes, capsules and cylinders (64 of each, 0.5 to
// 2 m, turned and placed at random), each ray 10 m long from 5 m away aimed
// near the shape's centre. Ours takes the ray into the shape's frame and
// intersects it with CPrimitiveDesc::IntersectThickRay; Bullet's is
// btCollisionWorld::objectQuerySingle with the closest-hit callback. The
// counters show how many rays hit.
#include "bench/Runner/BenchGoals.h"
#include "Engine/Physics/Hulls/PrimitiveDesc.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include <benchmark/benchmark.h>
#include <random>
#include <vector>
#if VIMO_BENCH_BULLET
#include <btBulletCollisionCommon.h>
#endif

namespace {

#define TRB_SHAPES 256
#define TRB_RAYS 1000000
#define TRB_LENGTH 10.0f
#define TRB_RADIUS 0.1f

constexpr SBenchGoal _abgThickRay[] = {
  {"thick rays, 1M against primitive shapes ÷ Bullet objectQuerySingle", "BM_VimoThickRays",
   "BM_BulletSphereCast", 0.5},
};
BENCH_GOALS(_abgThickRay);

struct SThickRayScene {
  std::vector<CPrimitiveDesc> trs_apd;
  std::vector<QuatVect> trs_aqv;
  // Per ray: the shape, the start and the unit direction.
  std::vector<INDEX> trs_aiShape;
  std::vector<Vector3f> trs_avOrigin, trs_avDirection;
  SThickRayScene() {
    std::mt19937 rng(74);
    std::uniform_real_distribution<FLOAT> fdPos(-50.0f, 50.0f), fdSize(0.5f, 2.0f), fdUnit(-1.0f, 1.0f),
      fdAngle(0.0f, 6.2831853f);
    const PrimitiveType aprt[4] = {PRT_SPHERE, PRT_BOX, PRT_CAPSULE, PRT_CYLINDER};
    for (INDEX i = 0; i < TRB_SHAPES; i++) {
      const FLOAT fX = fdSize(rng), fY = fdSize(rng), fZ = fdSize(rng);
      // Capsules at least as high as they are wide, as Bullet builds them.
      const PrimitiveType prt = aprt[i % 4];
      trs_apd.push_back(CPrimitiveDesc(prt, fX, prt == PRT_CAPSULE ? fX + fY : fY, fZ));
      const Vector3f vAxis = Normalize(Vector3f(fdUnit(rng), fdUnit(rng), fdUnit(rng)));
      trs_aqv.push_back(QuatVect(mthAxisAngleToQuaternion(vAxis.x, vAxis.y, vAxis.z, fdAngle(rng)),
                                 Vector3f(fdPos(rng), fdPos(rng), fdPos(rng))));
    }
    for (INDEX i = 0; i < TRB_RAYS; i++) {
      const INDEX iShape = i % TRB_SHAPES;
      const Vector3f &vCentre = trs_aqv[iShape].v;
      const Vector3f vFrom = vCentre + Normalize(Vector3f(fdUnit(rng), fdUnit(rng), fdUnit(rng))) * 5.0f;
      const Vector3f vAim = vCentre + Vector3f(fdUnit(rng), fdUnit(rng), fdUnit(rng)) * 1.5f;
      trs_aiShape.push_back(iShape);
      trs_avOrigin.push_back(vFrom);
      trs_avDirection.push_back(Normalize(vAim - vFrom));
    }
  }
};

const SThickRayScene &Scene(void) {
  static const SThickRayScene trs;
  return trs;
}

void BM_VimoThickRays(benchmark::State &state) {
  const SThickRayScene &trs = Scene();
  // Each shape's inverse rotation, as a hull keeps its placement.
  std::vector<Quaternion> aqInverse;
  for (const QuatVect &qv : trs.trs_aqv) aqInverse.push_back(Quaternion(-qv.q.x, -qv.q.y, -qv.q.z, qv.q.w));
  SQUAD sqHits = 0;
  for (auto _ : state) {
    for (INDEX i = 0; i < TRB_RAYS; i++) {
      const INDEX iShape = trs.trs_aiShape[i];
      const Quaternion &qInv = aqInverse[iShape];
      const Vector3f vOrigin = qInv.Rotate(trs.trs_avOrigin[i] - trs.trs_aqv[iShape].v);
      const Vector3f vDirection = qInv.Rotate(trs.trs_avDirection[i]);
      const Box1f box = trs.trs_apd[iShape].IntersectThickRay(vOrigin, vDirection, TRB_RADIUS);
      sqHits += (box.x0 <= box.x1 && box.x0 >= 0.0f && box.x0 <= TRB_LENGTH) ? 1 : 0;
    }
  }
  state.counters["hits"] = benchmark::Counter((double)sqHits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_VimoThickRays)->Unit(benchmark::kMillisecond);

#if VIMO_BENCH_BULLET
void BM_BulletSphereCast(benchmark::State &state) {
  const SThickRayScene &trs = Scene();
  std::vector<btCollisionShape *> apcs;
  std::vector<btCollisionObject *> apco;
  std::vector<btTransform> atr;
  for (INDEX i = 0; i < TRB_SHAPES; i++) {
    const CPrimitiveDesc &pd = trs.trs_apd[i];
    const FLOAT fR = pd.pd_fSizeX * 0.5f;
    btCollisionShape *pcs = nullptr;
    switch (pd.pd_prtType) {
      case PRT_SPHERE: pcs = new btSphereShape(fR); break;
      case PRT_BOX: pcs = new btBoxShape(btVector3(fR, pd.pd_fSizeY * 0.5f, pd.pd_fSizeZ * 0.5f)); break;
      case PRT_CAPSULE: pcs = new btCapsuleShape(fR, pd.pd_fSizeY - pd.pd_fSizeX); break;
      default: pcs = new btCylinderShape(btVector3(fR, pd.pd_fSizeY * 0.5f, fR)); break;
    }
    // Bullet's shapes keep a margin of their own inside; ours have none.
    pcs->setMargin(0.0f);
    const QuatVect &qv = trs.trs_aqv[i];
    const btTransform tr(btQuaternion(qv.q.x, qv.q.y, qv.q.z, qv.q.w), btVector3(qv.v.x, qv.v.y, qv.v.z));
    btCollisionObject *pco = new btCollisionObject;
    pco->setCollisionShape(pcs);
    pco->setWorldTransform(tr);
    apcs.push_back(pcs);
    apco.push_back(pco);
    atr.push_back(tr);
  }
  btSphereShape sphere(TRB_RADIUS);
  SQUAD sqHits = 0;
  for (auto _ : state) {
    for (INDEX i = 0; i < TRB_RAYS; i++) {
      const INDEX iShape = trs.trs_aiShape[i];
      const Vector3f &vO = trs.trs_avOrigin[i];
      const Vector3f vT = vO + trs.trs_avDirection[i] * TRB_LENGTH;
      const btVector3 vFrom(vO.x, vO.y, vO.z), vTo(vT.x, vT.y, vT.z);
      btTransform trFrom, trTo;
      trFrom.setIdentity();
      trTo.setIdentity();
      trFrom.setOrigin(vFrom);
      trTo.setOrigin(vTo);
      btCollisionWorld::ClosestConvexResultCallback cb(vFrom, vTo);
      btCollisionWorld::objectQuerySingle(&sphere, trFrom, trTo, apco[iShape], apcs[iShape], atr[iShape], cb, 0.0f);
      sqHits += cb.hasHit() ? 1 : 0;
    }
  }
  state.counters["hits"] = benchmark::Counter((double)sqHits, benchmark::Counter::kAvgIterations);
  for (btCollisionObject *pco : apco) delete pco;
  for (btCollisionShape *pcs : apcs) delete pcs;
}
BENCHMARK(BM_BulletSphereCast)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
