#pragma once
// The two sides of the physics benchmarks, set up the same way for every
// scene: the engine's world stepped through its physics domain on one
// thread, and ODE's world stepped by dWorldQuickStep with its hash space and
// contact joints of friction 0.5.
//
//   CPhysicsBenchWorld pbw;
//   pbw.Start(0.01f, -30.0f);
//   pbw.StaticBox(Vector3f(0, -0.5f, 0), Vector3f(40, 1, 40));
//   pbw.NewBody(CPrimitiveDesc(PRT_BOX, 1, 1, 1), 1.0f, qv);
//   for (auto _ : state) pbw.Step();
//   pbw.Stop();

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Physics/Hulls/PrimitiveDesc.h"
#include "Game/Tests/Project/FixedTimeGame.h"
#include <ode/ode.h>
#include <vector>

class CBaseEntity;
class CDynamicBody;
class CHull;
class CPrimitiveHull;
class CWorld;

class CPhysicsBenchWorld {
  // The game that was current before this one's game was made (which
  // makes it current).
  CProjectInstance *pbw_ppiPrevious = prjGetProjectInstance();

public:
  CFixedTimeGame pbw_game;
  CWorld *pbw_pwo = nullptr;

  // The game of the step at 100 s, one solver and one collision thread, a
  // current world of the gravity with the primitive pairs registered.
  void Start(FLOAT fStep, FLOAT fGravity);
  // Hulls of one owner never collide: every hull gets its own.
  void Own(CHull *phu);
  // A static box hull around the centre.
  CPrimitiveHull *StaticBox(const Vector3f &vCentre, const Vector3f &vSize);
  // A damped dynamic body of the mass with one hull of the shape.
  CDynamicBody *NewBody(const CPrimitiveDesc &pd, FLOAT fMass, const QuatVect &qv);
  // The game's clock one step on, then the world's physics step.
  void Step(void);
  // Bodies, hulls, owners and the world go; the settings and the game
  // that were there come back.
  void Stop(void);

private:
  std::vector<CBaseEntity *> pbw_apenOwners;
  std::vector<CHull *> pbw_aphuStatic;
  std::vector<CDynamicBody *> pbw_apbo;
  INDEX pbw_iMaxThreads = 0;
  INDEX pbw_iMaxCollisionThreads = 0;
};

class CODEBenchWorld {
public:
  dWorldID obw_world = nullptr;
  dJointGroupID obw_contacts = nullptr;
  dSpaceID obw_space = nullptr;
  FLOAT obw_fStep = 0.01f;
  // Contacts made in the last step.
  INDEX obw_ctContacts = 0;

  // Gravity along y, 10 iterations, the engine's damping of 0.5 per second
  // (as a fraction per step) and its rest speeds and delay.
  void Start(FLOAT fStep, FLOAT fGravity);
  dGeomID StaticBox(const Vector3f &vCentre, const Vector3f &vSize);
  // A body of the mass and shape's mass distribution at the position, with
  // its geometry.
  dBodyID NewBox(const Vector3f &vSize, FLOAT fMass, const Vector3f &vPos);
  dBodyID NewSphere(FLOAT fRadius, FLOAT fMass, const Vector3f &vPos);
  // The space's contacts (at most four a pair, friction 0.5), the quick
  // step, the contacts emptied.
  void Step(void);
  void Stop(void);
};
