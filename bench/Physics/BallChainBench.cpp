// 100 chains of 20 boxes linked by ball joints, each hanging from a
// kinematic anchor and let go from level so that it swings, stepped at
// 0.01 s on one thread without collision: the time of one physics step
// after the first second. The engine's physics step with its ball joints
// against Bullet's btPoint2PointConstraint under the sequential-impulse
// solver at 10 iterations, with the same masses, links and step.

#include "bench/Runner/BenchGoals.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Physics/Hulls/PrimitiveDesc.h"
#include "Engine/Physics/Joints/Kinds/BallJoint.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "bench/Physics/PhysicsBenchWorld.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>
#if VIMO_BENCH_BULLET
#include "bench/Physics/BulletBenchWorld.h"
#endif

namespace {

constexpr INDEX BCB_CHAINS = 100;
constexpr INDEX BCB_LINKS = 20;
constexpr FLOAT BCB_LINK = 0.5f;     // a link's length along the chain
constexpr FLOAT BCB_THICK = 0.1f;
constexpr FLOAT BCB_MASS = 1.0f;
constexpr FLOAT BCB_STEP = 0.01f;
constexpr FLOAT BCB_GRAVITY = -30.0f;
// 100 steps of 0.01 s.
constexpr INDEX BCB_WARMUP_STEPS = 100;   // the first second
// The timed part is the next half second, from 1.0 s to 1.5 s of the swing.
constexpr INDEX BCB_TIMED_STEPS = 50;

constexpr SBenchGoal _abgBallChains[] = {
  {"physics step, 100 ball-joint chains of 20 boxes swinging ÷ Bullet point-to-point", "BM_VimoBallChains",
   "BM_BulletBallChains", 1.0},
};
BENCH_GOALS(_abgBallChains);

// Chain c hangs from (2c, 20, 0); its links start level along +x.
Vector3f AnchorOf(INDEX iChain) { return Vector3f(2.0f * iChain, 20.0f, 0.0f); }
// Link 0 is centred 0.25 from the anchor and link 19 at 9.75. For chain 3, whose anchor is at x =
// 6, link 1 is centred at x = 6.75.
Vector3f LinkCentre(INDEX iChain, INDEX iLink) {
  return AnchorOf(iChain) + Vector3f(BCB_LINK * (iLink + 0.5f), 0, 0);
}
// The joint sits at the link's near end. For link 0 that is the anchor itself, and for link 1 it
// is 0.5 along, where link 0 ends.
Vector3f JointPoint(INDEX iChain, INDEX iLink) { return AnchorOf(iChain) + Vector3f(BCB_LINK * iLink, 0, 0); }

// Joints are held as plain CJoint pointers, so the data type each one reports is used to delete
// it.
struct SJointDeleter {
  void operator()(CJoint *pjo) const { mdDeleteObject(pjo->mdGetDataType(), pjo); }
};

void BM_VimoBallChains(benchmark::State &state) {
  CPhysicsBenchWorld pbw;
  pbw.Start(BCB_STEP, BCB_GRAVITY);

  CBallJointTemplate jt;
  // Each chain adds its anchor and then its 20 links, 21 entries in all, so the last link of chain
  // c is at c * 21 + 20. The check after the loop depends on this order.
  std::vector<CBody *> apbo;
  std::vector<CJoint *> apjo;
  const CPrimitiveDesc pdLink(PRT_BOX, BCB_LINK, BCB_THICK, BCB_THICK);
  for (INDEX c = 0; c < BCB_CHAINS; c++) {
    CKinematicBody *pboAnchor = new (mdTypeOf<CKinematicBody>()) CKinematicBody;
    pboAnchor->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), AnchorOf(c)));
    pboAnchor->Activate();
    apbo.push_back(pboAnchor);
    CBody *pboAbove = pboAnchor;
    for (INDEX l = 0; l < BCB_LINKS; l++) {
      CDynamicBody *pbo = new (mdTypeOf<CDynamicBody>()) CDynamicBody;
      // The box serves only to derive the mass properties, and no collision shape is given to the
      // body. The layout needs that: chain 0 spans x from 0 to 10 and chain 1 from 2 to 12 on the
      // same line.
      pbo->SetMass(pdLink, BCB_MASS);
      pbo->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), LinkCentre(c, l)));
      pbo->Activate();
      CJoint *pjo = jt.CreateJoint();
      // Both bodies already stand at their starting placements here, and the joint point is given
      // in the same world coordinates.
      pjo->Attach(nullptr, pbo, pboAbove, QuatVect(Quaternion::Identity(), JointPoint(c, l)));
      apbo.push_back(pbo);
      apjo.push_back(pjo);
      pboAbove = pbo;
    }
  }
  // The warm-up runs untimed, so the timed steps begin with the chains already in motion.
  for (INDEX i = 0; i < BCB_WARMUP_STEPS; i++) pbw.Step();
  for (auto _ : state) pbw.Step();
  // The chains swung down: their ends below the anchors, still linked.
  FLOAT fHighestEnd = -1e9f;
  for (INDEX c = 0; c < BCB_CHAINS; c++) {
    // The highest end of all chains is kept, so a single chain that stayed up is enough to fail
    // the check. The ends start at y = 20.
    fHighestEnd = std::max(fHighestEnd, apbo[(size_t)c * (BCB_LINKS + 1) + BCB_LINKS]->as_qvAbsPlacement.v.y);
  }
  state.counters["end_y"] = (double)fHighestEnd;
  if (!(fHighestEnd < 20.0f)) state.SkipWithError("the chains did not swing down");

  // Joints go before the bodies because each one links two of them, and the world stops last.
  for (CJoint *pjo : apjo) SJointDeleter()(pjo);
  for (CBody *pbo : apbo) pbo->DeleteSubtree();
  pbw.Stop();
}
// The iteration count is fixed because a step's cost may change with the pose. Every repetition
// builds the chains anew and times the same 50 steps.
BENCHMARK(BM_VimoBallChains)->Unit(benchmark::kMicrosecond)->Iterations(BCB_TIMED_STEPS)->Repetitions(3);

#if VIMO_BENCH_BULLET
void BM_BulletBallChains(benchmark::State &state) {
  SBulletBenchWorld bbw(BCB_GRAVITY, 10);
  btDiscreteDynamicsWorld &world = bbw.bbw_world;
  // Bullet takes half extents, here 0.25 x 0.05 x 0.05. All bodies share this one shape, so it has
  // to outlive them.
  btBoxShape shLink(btVector3(BCB_LINK, BCB_THICK, BCB_THICK) * 0.5f);
  btVector3 vInertia(0, 0, 0);
  shLink.calculateLocalInertia(BCB_MASS, vInertia);
  std::vector<btRigidBody *> apBodies;
  std::vector<btTypedConstraint *> apJoints;
  // Nothing collides: the chains meet only through their joints.
  auto AddBody = [&](FLOAT fMass, const Vector3f &v, const btVector3 &vBodyInertia) {
    // Without a motion state the body starts from the transform set in this structure, and its
    // position is later read from the body itself.
    btRigidBody::btRigidBodyConstructionInfo info(fMass, nullptr, &shLink, vBodyInertia);
    info.m_startWorldTransform = btTransform(btQuaternion(0, 0, 0, 1), btVector3(v.x, v.y, v.z));
    btRigidBody *pBody = new btRigidBody(info);
    // Bodies never fall asleep, so every step solves all 2,000 links.
    pBody->setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(pBody, 0, 0);
    apBodies.push_back(pBody);
    return pBody;
  };
  for (INDEX c = 0; c < BCB_CHAINS; c++) {
    // Mass 0 means infinite mass to Bullet, so the chain's pull cannot move the anchor.
    btRigidBody *pAnchor = AddBody(0.0f, AnchorOf(c), btVector3(0, 0, 0));
    pAnchor->setCollisionFlags(pAnchor->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    btRigidBody *pAbove = pAnchor;
    Vector3f vAbove = AnchorOf(c);
    for (INDEX l = 0; l < BCB_LINKS; l++) {
      const Vector3f vCentre = LinkCentre(c, l);
      btRigidBody *pBody = AddBody(BCB_MASS, vCentre, vInertia);
      const Vector3f vPoint = JointPoint(c, l);
      // Bullet wants the pivot in each body's own space. Nothing is rotated at the start, so
      // subtracting the centres is enough: link 1 gets -0.25 in itself and +0.25 in link 0 along
      // x.
      const Vector3f vInBody = vPoint - vCentre, vInAbove = vPoint - vAbove;
      btPoint2PointConstraint *pjo = new btPoint2PointConstraint(
        *pBody, *pAbove, btVector3(vInBody.x, vInBody.y, vInBody.z), btVector3(vInAbove.x, vInAbove.y, vInAbove.z));
      world.addConstraint(pjo, true);
      apJoints.push_back(pjo);
      pAbove = pBody;
      vAbove = vCentre;
    }
  }
  // With 0 as the maximum number of substeps, Bullet makes exactly one step of the given length
  // and carries no time over.
  auto Step = [&]() { world.stepSimulation(BCB_STEP, 0, BCB_STEP); };
  for (INDEX i = 0; i < BCB_WARMUP_STEPS; i++) Step();
  for (auto _ : state) Step();
  btScalar fHighestEnd = -1e9;
  for (INDEX c = 0; c < BCB_CHAINS; c++) {
    fHighestEnd = std::max(fHighestEnd,
                           apBodies[(size_t)c * (BCB_LINKS + 1) + BCB_LINKS]->getWorldTransform().getOrigin().y());
  }
  state.counters["end_y"] = (double)fHighestEnd;
  if (!(fHighestEnd < 20.0)) state.SkipWithError("the chains did not swing down");
  // The joints and bodies were created with new, and they are handed over while the shared shape
  // still exists.
  bbw.DeleteAll(apJoints, apBodies);
}
BENCHMARK(BM_BulletBallChains)->Unit(benchmark::kMicrosecond)->Iterations(BCB_TIMED_STEPS)->Repetitions(3);
#endif

}  // namespace
