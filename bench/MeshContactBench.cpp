// Contact generation against a collision mesh, beside Bullet's concave
// collision on the same triangles: a floor of 32,768 triangles (128 x 128
// cells of 2 m; one collision mesh's node tree indexes its nodes and
// triangle lists in 16 bits) as a model hull, with 1,000 spheres and 1,000
// cylinders resting on it 1 cm deep at random places. Ours run the mesh tests of the
// narrow phase; Bullet's pair test runs the bounding-volume tree of
// btBvhTriangleMeshShape with btSphereShape or btCylinderShape. The
// counters show the contacts each made.
#include "bench/BenchGoals.h"
#include "Engine/Physics/Tests/Support/MeshTestSupport.h"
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

// 128 x 128 cells of two triangles give 32,768; the half extent of 128 makes a side 256 m, so a
// cell is 256 / 128 = 2 m.
#define MCB_CELLS 128
#define MCB_HALF 128.0f
#define MCB_BODIES 1000

// The strings repeat the names of the benchmark functions below, so renaming one of those means
// changing its entry here too.
constexpr SBenchGoal _abgMeshContacts[] = {
  {"mesh contacts, 1k spheres on 32k triangles ÷ Bullet", "BM_VimoSpheresOnMesh", "BM_BulletSpheresOnMesh", 1.0},
  {"mesh contacts, 1k cylinders on 32k triangles ÷ Bullet", "BM_VimoCylindersOnMesh", "BM_BulletCylindersOnMesh",
   1.0},
};
BENCH_GOALS(_abgMeshContacts);

// The fixed seed gives the same places in every run, and both engines read this one scene, so
// their contact counters can be compared.
struct SMeshScene {
  CCollisionMesh *ms_pcm = nullptr;
  std::vector<Vector3f> ms_avPlaces;
  SMeshScene() {
    ms_pcm = phytNewFloorMesh(MCB_CELLS, MCB_HALF);
    std::mt19937 rng(54);
    // Centres stay within 126 m of the middle, 2 m inside the edge, so a body of radius 0.5 rests
    // wholly on the floor.
    std::uniform_real_distribution<FLOAT> fdPos(-MCB_HALF + 2.0f, MCB_HALF - 2.0f);
    for (INDEX i = 0; i < MCB_BODIES; i++) ms_avPlaces.push_back(Vector3f(fdPos(rng), 0.0f, fdPos(rng)));
  }
};

void DeclareTypes(void) {
  mdDeclareBuiltinTypes();
  if (modFindModule("Core") == nullptr) modDeclareCoreModule("Core");
  if (modFindModule("Engine") == nullptr) mdDeclareModule("Engine");
}

const SMeshScene &Scene(void) {
  DeclareTypes();
  // Constructed on the first call only, and after DeclareTypes, because the mesh it makes needs
  // the reflected types.
  static const SMeshScene ms;
  return ms;
}

// The primitive's centre height for resting 1 cm deep.
void RunOurs(benchmark::State &state, const CPrimitiveDesc &pd, FLOAT fCentreY, FPrimitivePairTest pfTest) {
  const SMeshScene &ms = Scene();
  // Made once from the scene's single mesh and shared by the sphere and cylinder runs; the static
  // pointer keeps it when the hulls are deleted.
  static Ptr<CModelConfiguration> _pmc = phytNewMeshConfiguration(ms.ms_pcm);
  CModelHull *phuMesh = new (mdTypeOf<CModelHull>()) CModelHull;
  phuMesh->SetModelConfiguration(_pmc);
  CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  phu->SetShape(pd);
  SCollisionThreadContext ctc;
  SQUAD sqContacts = 0;
  for (auto _ : state) {
    for (INDEX i = 0; i < MCB_BODIES; i++) {
      // Places have height 0, so the centre lies at fCentreY: 0.49 with a half height of 0.5 puts
      // the lowest point at -0.01, the 1 cm of depth.
      phu->as_qvAbsPlacement = QuatVect(Quaternion::Identity(), ms.ms_avPlaces[i] + Vector3f(0, fCentreY, 0));
      SHullPair hp;
      hp.hp_phuA = phu;
      hp.hp_phuB = phuMesh;
      // Emptied before each pair so that Count below is this pair's contacts alone; otherwise
      // earlier contacts would be added to the sum again.
      ctc.ctc_ahcContacts.PopAll();
      pfTest(ctc, hp);
      sqContacts += ctc.ctc_ahcContacts.Count();
    }
  }
  // kAvgIterations divides the total by the iterations, so the counter reads as contacts in one
  // pass over all the bodies.
  state.counters["contacts"] = benchmark::Counter((double)sqContacts, benchmark::Counter::kAvgIterations);
  obDeleteObject(phu);
  obDeleteObject(phuMesh);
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
// Bullet calls this once for each contact point; a fresh object is used for each pair, so the
// count starts at zero.
struct SCountContacts : public btCollisionWorld::ContactResultCallback {
  SQUAD cc_ct = 0;
  btScalar addSingleResult(btManifoldPoint &, const btCollisionObjectWrapper *, int, int,
                           const btCollisionObjectWrapper *, int, int) override {
    cc_ct++;
    return 0;
  }
};

void RunBullet(benchmark::State &state, btCollisionShape *pcsPrimitive, FLOAT fCentreY) {
  const SMeshScene &ms = Scene();
  const CCollisionMesh &cm = *ms.ms_pcm;
  std::vector<int> aiIndices;
  // The mesh's 16-bit indices are widened because Bullet's array takes int indices.
  for (INDEX i = 0; i < cm.cm_auwIndices.Count(); i++) aiIndices.push_back(cm.cm_auwIndices[i]);
  std::vector<btScalar> afVertices;
  for (INDEX i = 0; i < cm.cm_avPositions.Count(); i++) {
    afVertices.push_back(cm.cm_avPositions[i].x);
    afVertices.push_back(cm.cm_avPositions[i].y);
    afVertices.push_back(cm.cm_avPositions[i].z);
  }
  // Bullet keeps pointers to both vectors and copies nothing, so they must outlive the shape and
  // stay unresized while it is in use.
  btTriangleIndexVertexArray tiva((int)aiIndices.size() / 3, aiIndices.data(), 3 * sizeof(int),
                                  (int)afVertices.size() / 3, afVertices.data(), 3 * sizeof(btScalar));
  btBvhTriangleMeshShape shMesh(&tiva, true);
  btDefaultCollisionConfiguration cfg;
  btCollisionDispatcher dispatcher(&cfg);
  btDbvtBroadphase broadphase;
  btCollisionWorld world(&dispatcher, &broadphase, &cfg);
  btCollisionObject coMesh;
  coMesh.setCollisionShape(&shMesh);
  // Only the mesh enters the world. contactPairTest is handed both objects directly, so the
  // primitive needs no broadphase entry and can be moved by setting its transform alone.
  world.addCollisionObject(&coMesh);
  btCollisionObject coPrimitive;
  coPrimitive.setCollisionShape(pcsPrimitive);
  SQUAD sqContacts = 0;
  for (auto _ : state) {
    for (INDEX i = 0; i < MCB_BODIES; i++) {
      const Vector3f v = ms.ms_avPlaces[i] + Vector3f(0, fCentreY, 0);
      coPrimitive.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(v.x, v.y, v.z)));
      SCountContacts cc;
      world.contactPairTest(&coPrimitive, &coMesh, cc);
      sqContacts += cc.cc_ct;
    }
  }
  state.counters["contacts"] = benchmark::Counter((double)sqContacts, benchmark::Counter::kAvgIterations);
  // coMesh is declared after the world and so destroyed before it; left in, the world's destructor
  // would reach a dead object.
  world.removeCollisionObject(&coMesh);
}

void BM_BulletSpheresOnMesh(benchmark::State &state) {
  // Bullet takes a radius, so 0.5 matches the size of 1.0 given to our sphere.
  btSphereShape sh(0.5f);
  RunBullet(state, &sh, 0.49f);
}
BENCHMARK(BM_BulletSpheresOnMesh)->Unit(benchmark::kMillisecond);

void BM_BulletCylindersOnMesh(benchmark::State &state) {
  // Half extents about the y axis: an upright cylinder 1 m high and 1 m across.
  btCylinderShape sh(btVector3(0.5f, 0.5f, 0.5f));
  RunBullet(state, &sh, 0.49f);
}
BENCHMARK(BM_BulletCylindersOnMesh)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
