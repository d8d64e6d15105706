#pragma once
// Bullet's side of the joint and mechanism benchmarks: a discrete dynamics
// world under the sequential-impulse solver, gravity along y and the
// solver's iterations, built the same way for every scene.
//
//   SBulletBenchWorld bbw(-30.0f, 10);
//   bbw.bbw_world.addRigidBody(pBody);

#if VIMO_BENCH_BULLET
#include <btBulletDynamicsCommon.h>
#include <vector>

struct SBulletBenchWorld {
  btDefaultCollisionConfiguration bbw_config;
  btCollisionDispatcher bbw_dispatcher{&bbw_config};
  btDbvtBroadphase bbw_broadphase;
  btSequentialImpulseConstraintSolver bbw_solver;
  btDiscreteDynamicsWorld bbw_world{&bbw_dispatcher, &bbw_broadphase, &bbw_solver, &bbw_config};

  SBulletBenchWorld(float fGravity, int ctIterations) {
    bbw_world.setGravity(btVector3(0, fGravity, 0));
    bbw_world.getSolverInfo().m_numIterations = ctIterations;
  }
  // The scene's joints and bodies taken out of the world and deleted.
  void DeleteAll(const std::vector<btTypedConstraint *> &apJoints, const std::vector<btRigidBody *> &apBodies) {
    for (btTypedConstraint *pjo : apJoints) {
      bbw_world.removeConstraint(pjo);
      delete pjo;
    }
    for (btRigidBody *pBody : apBodies) {
      bbw_world.removeRigidBody(pBody);
      delete pBody;
    }
  }
};
#endif
