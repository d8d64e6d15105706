// One 0.01 s step of a 64 x 64 cloth with 2 constraint passes, hanging from
// its north edge over a sphere and a box: the engine's cloth (structural,
// shear and bending constraints, pushed out of the primitive hulls it
// overlaps) against Bullet's btSoftBody patch with the same nodes, the same
// links (diagonals and bending links of distance 2), 2 position iterations
// and no self-collision, stepped in a soft-rigid world with the same two
// static shapes. Both cloths keep falling and draping as the runs go on.
#include "bench/Runner/BenchGoals.h"
#include "bench/Runner/BenchStartup.h"
#include "Engine/Physics/SoftBodies/ClothSoftBody.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <benchmark/benchmark.h>
#if VIMO_BENCH_BULLET
#include <btBulletDynamicsCommon.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>
#include <BulletSoftBody/btSoftBodyHelpers.h>
#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>
#endif

namespace {

#define CLB_NODES 64
#define CLB_SIZE 4.0f
#define CLB_HEIGHT 3.0f
#define CLB_STEP 0.01f

constexpr SBenchGoal _abgCloth[] = {
  {"cloth step, 64 x 64 nodes over a sphere and a box ÷ Bullet soft body", "BM_VimoClothStep",
   "BM_BulletClothStep", 1.0},
};
BENCH_GOALS(_abgCloth);

// The shapes under the cloth: a sphere of radius 1 and a 1.5 m box.
const Vector3f _vSphere(1.5f, 1.0f, 2.0f);
constexpr FLOAT CLB_SPHERE_RADIUS = 1.0f;
const Vector3f _vBox(3.0f, 0.75f, 2.5f);
constexpr FLOAT CLB_BOX_HALF = 0.75f;

CPrimitiveHull *NewHull(const CPrimitiveDesc &pd, const Vector3f &vPosition) {
  CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  phu->as_ulFlags |= ASF_OWNERLESS;
  phu->SetShape(pd);
  phu->SetRelativePlacement(QuatVect(Quaternion::Identity(), vPosition));
  phu->Activate();
  return phu;
}

void BM_VimoClothStep(benchmark::State &state) {
  mdDeclareBuiltinTypes();
  if (modFindModule("Core") == nullptr) modDeclareCoreModule("Core");
  if (modFindModule("Engine") == nullptr) mdDeclareModule("Engine");
  benchUseScriptInterfaces();
  CWorld *pwo = new (mdTypeOf<CWorld>()) CWorld;
  wldSetCurrentWorld(pwo, FALSE);
  CPrimitiveHull *phuSphere =
    NewHull(CPrimitiveDesc(PRT_SPHERE, CLB_SPHERE_RADIUS * 2, CLB_SPHERE_RADIUS * 2, CLB_SPHERE_RADIUS * 2), _vSphere);
  CPrimitiveHull *phuBox =
    NewHull(CPrimitiveDesc(PRT_BOX, CLB_BOX_HALF * 2, CLB_BOX_HALF * 2, CLB_BOX_HALF * 2), _vBox);

  CClothSoftBody *pcsb = new (mdTypeOf<CClothSoftBody>()) CClothSoftBody;
  pcsb->as_ulFlags |= ASF_OWNERLESS;
  pcsb->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, CLB_HEIGHT, 0)));
  pcsb->csb_ctNodesWidth = pcsb->csb_ctNodesHeight = CLB_NODES;
  pcsb->csb_fClothWidth = pcsb->csb_fClothHeight = CLB_SIZE;
  pcsb->csb_ctIterations = 2;
  pcsb->csb_eFixPoints = CFP_NEdge;
  pcsb->SetupNodes();
  pcsb->Activate();

  for (auto _ : state) pcsb->Step(CLB_STEP);
  state.counters["lowest"] = [&] {
    FLOAT f = 3e38f;
    for (INDEX i = 0; i < pcsb->csb_avNodesCurrent.Count(); i++) f = std::min(f, pcsb->csb_avNodesCurrent[i].y);
    return f + CLB_HEIGHT;
  }();

  delete pcsb;
  phuSphere->DeleteSubtree();
  phuBox->DeleteSubtree();
}
BENCHMARK(BM_VimoClothStep)->Unit(benchmark::kMicrosecond);

#if VIMO_BENCH_BULLET
void BM_BulletClothStep(benchmark::State &state) {
  btSoftBodyRigidBodyCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btSoftRigidDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0, -9.81f, 0));
  btSoftBodyWorldInfo &wi = world.getWorldInfo();
  wi.m_gravity = btVector3(0, -9.81f, 0);
  wi.m_broadphase = &broadphase;
  wi.m_dispatcher = &dispatcher;
  wi.m_sparsesdf.Initialize();

  btSphereShape shSphere(CLB_SPHERE_RADIUS);
  btBoxShape shBox(btVector3(CLB_BOX_HALF, CLB_BOX_HALF, CLB_BOX_HALF));
  btRigidBody rbSphere(0.0f, nullptr, &shSphere);
  rbSphere.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(_vSphere.x, _vSphere.y, _vSphere.z)));
  btRigidBody rbBox(0.0f, nullptr, &shBox);
  rbBox.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(_vBox.x, _vBox.y, _vBox.z)));
  world.addRigidBody(&rbSphere);
  world.addRigidBody(&rbBox);

  btSoftBody *psb = btSoftBodyHelpers::CreatePatch(
    wi, btVector3(0, CLB_HEIGHT, 0), btVector3(CLB_SIZE, CLB_HEIGHT, 0), btVector3(0, CLB_HEIGHT, CLB_SIZE),
    btVector3(CLB_SIZE, CLB_HEIGHT, CLB_SIZE), CLB_NODES, CLB_NODES, 0, true);
  psb->generateBendingConstraints(2);
  psb->m_cfg.piterations = 2;
  psb->m_cfg.collisions = btSoftBody::fCollision::SDF_RS;
  psb->setTotalMass((btScalar)(CLB_NODES * CLB_NODES));
  for (int i = 0; i < CLB_NODES; i++) psb->setMass(i, 0);  // the north row
  world.addSoftBody(psb);

  for (auto _ : state) world.stepSimulation(CLB_STEP, 0);
  btScalar fLowest = 3e38f;
  for (int i = 0; i < psb->m_nodes.size(); i++) fLowest = std::min(fLowest, psb->m_nodes[i].m_x.y());
  state.counters["lowest"] = fLowest;

  world.removeSoftBody(psb);
  delete psb;
  world.removeRigidBody(&rbBox);
  world.removeRigidBody(&rbSphere);
}
BENCHMARK(BM_BulletClothStep)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
