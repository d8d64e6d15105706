// Contact generation of capsules and cylinders against boxes: 100,000 pairs
// of each kind through the engine's primitive-pair dispatch, against
// Bullet's convex-convex algorithm (GJK with EPA) on the same pairs. Every
// pair rests a random shape on a random face of a randomly turned box: half
// of them sink into the face by 5 mm to 25 cm, the other half float 3 to
// 30 cm above it, so a plane separates them. The counters show how many
// pairs touched and how many contacts each side made.
#include "bench/Runner/BenchGoals.h"
#include "Engine/Physics/Collision/PairDispatch.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>
#if VIMO_BENCH_BULLET
#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#endif

namespace {

#define BCB_PAIRS 100000

constexpr SBenchGoal _abgBoxContacts[] = {
  {"contacts, 100k capsule-box pairs ÷ Bullet GJK/EPA", "BM_VimoBoxContacts/0", "BM_BulletBoxContacts/0", 0.7},
  {"contacts, 100k cylinder-box pairs ÷ Bullet GJK/EPA", "BM_VimoBoxContacts/1", "BM_BulletBoxContacts/1", 0.7},
};
BENCH_GOALS(_abgBoxContacts);

// One pair: the round shape (hull A) and the box (hull B), both placed.
struct SBoxPair {
  CPrimitiveDesc bp_pdShape;
  QuatVect bp_qvShape;
  CPrimitiveDesc bp_pdBox;
  QuatVect bp_qvBox;
};

Quaternion RandomRotation(std::mt19937 &rng) {
  std::normal_distribution<FLOAT> fd(0.0f, 1.0f);
  for (;;) {
    const Quaternion q(fd(rng), fd(rng), fd(rng), fd(rng));
    if (Dot(q, q) > 1e-4f) return Normalize(q);
  }
}

// The point of the shape furthest along -n, relative to its centre (the
// round kinds stand along their local Y).
Vector3f LowestPoint(const CPrimitiveDesc &pd, const Quaternion &q, const Vector3f &n) {
  const Vector3f vAxis = q.Rotate(Vector3f(0, 1, 0));
  const FLOAT fR = pd.pd_fSizeX * 0.5f;
  const FLOAT fAlong = Dot(vAxis, n) > 0.0f ? -1.0f : 1.0f;
  if (pd.pd_prtType == PRT_CAPSULE) return vAxis * (fAlong * (pd.pd_fSizeY * 0.5f - fR)) - n * fR;
  const Vector3f vAcross = n - vAxis * Dot(n, vAxis);
  const FLOAT fAcross = Length(vAcross);
  const Vector3f vRim = fAcross > 1e-6f ? vAcross * (fR / fAcross) : Vector3f(0, 0, 0);
  return vAxis * (fAlong * pd.pd_fSizeY * 0.5f) - vRim;
}

// The pairs of one kind (PRT_CAPSULE or PRT_CYLINDER), the same on every
// call; the even half of a shuffled order overlaps.
std::vector<SBoxPair> MakePairs(PrimitiveType prt) {
  std::mt19937 rng(prt == PRT_CAPSULE ? 531 : 532);
  std::uniform_real_distribution<FLOAT> fdUnit(0.0f, 1.0f), fdSigned(-1.0f, 1.0f);
  auto Between = [&](FLOAT f0, FLOAT f1) { return f0 + (f1 - f0) * fdUnit(rng); };
  std::vector<BOOL> abOverlap(BCB_PAIRS);
  for (INDEX i = 0; i < BCB_PAIRS; i++) abOverlap[i] = (i & 1) == 0;
  std::shuffle(abOverlap.begin(), abOverlap.end(), rng);

  std::vector<SBoxPair> abp(BCB_PAIRS);
  for (INDEX i = 0; i < BCB_PAIRS; i++) {
    SBoxPair &bp = abp[i];
    const Vector3f vHalf(Between(0.25f, 2.0f), Between(0.25f, 2.0f), Between(0.25f, 2.0f));
    bp.bp_pdBox = CPrimitiveDesc(PRT_BOX, vHalf.x * 2.0f, vHalf.y * 2.0f, vHalf.z * 2.0f);
    bp.bp_qvBox = QuatVect(RandomRotation(rng), Vector3f(Between(-50, 50), Between(0, 20), Between(-50, 50)));
    const FLOAT fR = prt == PRT_CAPSULE ? Between(0.15f, 0.6f) : Between(0.15f, 0.8f);
    const FLOAT fHeight = prt == PRT_CAPSULE ? 2.0f * fR + Between(0.2f, 2.0f) : Between(0.2f, 2.0f);
    bp.bp_pdShape = CPrimitiveDesc(prt, 2.0f * fR, fHeight, 0.0f);
    const Quaternion qShape = RandomRotation(rng);

    // A face of the box, and a point under it or over it where the shape's
    // lowest point goes.
    const INDEX iAxis = (INDEX)(rng() % 3);
    const FLOAT afHalf[3] = {vHalf.x, vHalf.y, vHalf.z};
    const Vector3f avAxis[3] = {bp.bp_qvBox.q.Rotate(Vector3f(1, 0, 0)), bp.bp_qvBox.q.Rotate(Vector3f(0, 1, 0)),
                                bp.bp_qvBox.q.Rotate(Vector3f(0, 0, 1))};
    const Vector3f n = avAxis[iAxis] * ((rng() & 1) ? 1.0f : -1.0f);
    const FLOAT fSink = abOverlap[i] ? Between(0.005f, std::min(0.25f, afHalf[iAxis])) : -Between(0.03f, 0.3f);
    Vector3f vTarget = bp.bp_qvBox.v + n * (afHalf[iAxis] - fSink);
    for (INDEX j = 1; j < 3; j++) {
      const INDEX iOther = (iAxis + j) % 3;
      vTarget += avAxis[iOther] * (afHalf[iOther] * 0.9f * fdSigned(rng));
    }
    bp.bp_qvShape = QuatVect(qShape, vTarget - LowestPoint(bp.bp_pdShape, qShape, n));
  }
  return abp;
}

const std::vector<SBoxPair> &Pairs(INDEX iKind) {
  static const std::vector<SBoxPair> abpCapsules = MakePairs(PRT_CAPSULE);
  static const std::vector<SBoxPair> abpCylinders = MakePairs(PRT_CYLINDER);
  return iKind == 0 ? abpCapsules : abpCylinders;
}

CPrimitiveHull *NewHull(const CPrimitiveDesc &pd, const QuatVect &qv) {
  CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  phu->SetShape(pd);
  phu->as_qvAbsPlacement = phu->as_qvRelPlacement = qv;
  return phu;
}

void BM_VimoBoxContacts(benchmark::State &state) {
  mdDeclareBuiltinTypes();
  if (modFindModule("Core") == nullptr) modDeclareCoreModule("Core");
  if (modFindModule("Engine") == nullptr) mdDeclareModule("Engine");
  phyRegisterPairHandlers();
  const std::vector<SBoxPair> &abp = Pairs(state.range(0));
  std::vector<CPrimitiveHull *> aphu;
  std::vector<SHullPair> ahp(abp.size());
  for (size_t i = 0; i < abp.size(); i++) {
    CPrimitiveHull *phuA = NewHull(abp[i].bp_pdShape, abp[i].bp_qvShape);
    CPrimitiveHull *phuB = NewHull(abp[i].bp_pdBox, abp[i].bp_qvBox);
    ahp[i].Setup(phuA, phuB);
    aphu.push_back(phuA);
    aphu.push_back(phuB);
  }
  SCollisionThreadContext ctc;
  SQUAD sqTouching = 0, sqContacts = 0;
  for (auto _ : state) {
    for (SHullPair &hp : ahp) {
      ctc.ctc_ahcContacts.PopAll();
      sqTouching += phyDispatchPrimitivePair(ctc, hp) != 0;
      sqContacts += ctc.ctc_ahcContacts.Count();
    }
  }
  if (sqContacts == 0) state.SkipWithError("no box pair test made a contact");
  state.counters["touching"] = benchmark::Counter((double)sqTouching, benchmark::Counter::kAvgIterations);
  state.counters["contacts"] = benchmark::Counter((double)sqContacts, benchmark::Counter::kAvgIterations);
  for (CPrimitiveHull *phu : aphu) obDeleteObject(phu);
}
BENCHMARK(BM_VimoBoxContacts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

#if VIMO_BENCH_BULLET
btTransform BulletTransform(const QuatVect &qv) {
  return btTransform(btQuaternion(qv.q.x, qv.q.y, qv.q.z, qv.q.w), btVector3(qv.v.x, qv.v.y, qv.v.z));
}

btCollisionShape *BulletShape(const CPrimitiveDesc &pd) {
  const FLOAT fR = pd.pd_fSizeX * 0.5f;
  switch (pd.pd_prtType) {
    case PRT_BOX: return new btBoxShape(btVector3(fR, pd.pd_fSizeY * 0.5f, pd.pd_fSizeZ * 0.5f));
    case PRT_CAPSULE: return new btCapsuleShape(fR, pd.pd_fSizeY - pd.pd_fSizeX);
    default: return new btCylinderShape(btVector3(fR, pd.pd_fSizeY * 0.5f, fR));
  }
}

// Each pair runs through one algorithm object into one manifold that is
// emptied and given the pair's objects first: what a persistent pair does
// every step, without the contacts carried over from the last step.
void BM_BulletBoxContacts(benchmark::State &state) {
  const std::vector<SBoxPair> &abp = Pairs(state.range(0));
  std::vector<btCollisionShape *> apcs;
  std::vector<btCollisionObject *> apco;
  for (const SBoxPair &bp : abp) {
    for (INDEX j = 0; j < 2; j++) {
      btCollisionShape *pcs = BulletShape(j == 0 ? bp.bp_pdShape : bp.bp_pdBox);
      btCollisionObject *pco = new btCollisionObject;
      pco->setCollisionShape(pcs);
      pco->setWorldTransform(BulletTransform(j == 0 ? bp.bp_qvShape : bp.bp_qvBox));
      apcs.push_back(pcs);
      apco.push_back(pco);
    }
  }
  btDefaultCollisionConfiguration cfg;
  btCollisionDispatcher dispatcher(&cfg);
  btGjkEpaPenetrationDepthSolver pds;
  btDispatcherInfo di;
  btPersistentManifold *pm = dispatcher.getNewManifold(apco[0], apco[1]);
  btCollisionAlgorithmConstructionInfo ci(&dispatcher, 1);
  ci.m_manifold = pm;
  btCollisionObjectWrapper cowA0(nullptr, apcs[0], apco[0], apco[0]->getWorldTransform(), -1, -1);
  btCollisionObjectWrapper cowB0(nullptr, apcs[1], apco[1], apco[1]->getWorldTransform(), -1, -1);
  btConvexConvexAlgorithm cca(pm, ci, &cowA0, &cowB0, &pds, 0, 3);
  SQUAD sqTouching = 0, sqContacts = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < abp.size(); i++) {
      const btCollisionObject *pcoA = apco[2 * i], *pcoB = apco[2 * i + 1];
      btCollisionObjectWrapper cowA(nullptr, pcoA->getCollisionShape(), pcoA, pcoA->getWorldTransform(), -1, -1);
      btCollisionObjectWrapper cowB(nullptr, pcoB->getCollisionShape(), pcoB, pcoB->getWorldTransform(), -1, -1);
      pm->setBodies(pcoA, pcoB);
      pm->clearManifold();
      btManifoldResult mr(&cowA, &cowB);
      mr.setPersistentManifold(pm);
      cca.processCollision(&cowA, &cowB, di, &mr);
      const int ct = pm->getNumContacts();
      sqTouching += ct > 0;
      sqContacts += ct;
    }
  }
  state.counters["touching"] = benchmark::Counter((double)sqTouching, benchmark::Counter::kAvgIterations);
  state.counters["contacts"] = benchmark::Counter((double)sqContacts, benchmark::Counter::kAvgIterations);
  pm->clearManifold();
  dispatcher.releaseManifold(pm);
  for (btCollisionObject *pco : apco) delete pco;
  for (btCollisionShape *pcs : apcs) delete pcs;
}
BENCHMARK(BM_BulletBoxContacts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
