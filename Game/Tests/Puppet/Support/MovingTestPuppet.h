#pragma once
// A puppet kind for movement tests: a kinematic body (a model renderable
// moved by a parts-less mechanism) whose drive sets the body's velocity
// from the moving ratios at its base speed and turns it by the rotating
// ratios; Advance then integrates that motion over a step.

#include "Game/Puppet/Entity/PuppetEntity.h"

class CModelRenderable;
class CMechanism;

class CMovingTestPuppet : public CPuppetEntity {
public:
  CModelRenderable *mtp_pmr = nullptr;
  CMechanism *mtp_pmch = nullptr;
  BOOL mtp_bHasBody = TRUE;          // FALSE: GetMechanism answers null
  Vector3f mtp_vVelocity = Vector3f(0, 0, 0);
  Vector3f mtp_vAngularVelocity = Vector3f(0, 0, 0);
  FLOAT mtp_fBaseSpeed = 4.0f;       // m/s
  FLOAT mtp_fTurnRate = 3.0f;        // rad/s at a rotating ratio of 1
  FLOAT mtp_fMaxDeceleration = 3e38f;
  BOOL mtp_bMovesIn3D = FALSE;
  BOOL mtp_bRotatesOnGoalPoint = FALSE;
  BOOL mtp_bLocalPlayer = FALSE;
  Vector3f mtp_vMaxLocalSpeeds = Vector3f(0, 0, 0);
  INDEX mtp_ctGoalPointReached = 0;
  // When set, arriving gives the puppet this next goal (as a patrol does).
  BOOL mtp_bChainGoal = FALSE;
  Vector3f mtp_vNextGoal = Vector3f(0, 0, 0);
  Vector3f mtp_vLastMoving = Vector3f(0, 0, 0);
  Vector3f mtp_vLastRotating = Vector3f(0, 0, 0);

  // The body, placed at the origin facing -z, parameters with default
  // moving abilities but an initial steering radius of 0, and the reset's
  // movement values.
  CMovingTestPuppet();
  ~CMovingTestPuppet() override;

  void GetPlacement(QuatVect &qvPlacement) const override;
  using CPuppetEntity::GetPlacement;
  void SetPlacement(const QuatVect &qvPlacement) override;
  CMechanism *GetMechanism(void) override;
  void GetLinearVelocity(Vector3f &vVelocity) override { vVelocity = mtp_vVelocity; }
  void GetAngularVelocity(Vector3f &vVelocity) override { vVelocity = mtp_vAngularVelocity; }
  void SetLinearVelocity(FLOAT fX, FLOAT fY, FLOAT fZ) override { mtp_vVelocity = Vector3f(fX, fY, fZ); }
  void SetAngularVelocity(FLOAT fX, FLOAT fY, FLOAT fZ) override { mtp_vAngularVelocity = Vector3f(fX, fY, fZ); }
  FLOAT GetBaseSpeed(void) override { return mtp_fBaseSpeed; }
  FLOAT GetMaxDeceleration(void) override { return mtp_fMaxDeceleration; }
  Vector3f GetMaxLocalSpeeds(void) override { return mtp_vMaxLocalSpeeds; }
  BOOL MovesIn3D(void) override { return mtp_bMovesIn3D; }
  BOOL RotatesOnGoalPoint(void) override { return mtp_bRotatesOnGoalPoint; }
  BOOL IsLocalPlayer(void) const override { return mtp_bLocalPlayer; }
  void OnGoalPointReached(void) override;
  void LerpToDesiredVelocityAndLook(void) override;

  // The movement values a puppet's reset gives it.
  void ResetMovement(void);
  CMovingAbilities &Abilities(void) { return en_pppPuppetParams->pp_maMovingAbilities; }
  // Placed at the position facing the heading (radians).
  void Place(const Vector3f &vPosition, FLOAT fHeading);
  // Moves the body on by its velocities over the seconds.
  void Advance(FLOAT fSeconds);
};
