#pragma once
// CRollingBallPuppetEntity: a ball that rolls where it is steered. The
// mechanism's root joint is a CAngularMotionJoint that spins the ball's
// body about an axis with a limited torque; a second part with a hybrid
// body, joined by a ball joint, is the seat, which the ball keeps upright
// and turns towards where it rolls. The ball jumps, shrugs off small knocks
// and rolls freely for a while after a big one. CRollingBallCharacterEntity
// is the variant placed in levels.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Time/Time.h"
#include "Game/Puppet/Entity/PuppetProperties.h"
#include "Game/PuppetKinds/Vehicles/VehiclePuppetEntity.h"

class CAngularMotionJoint;
class CBody;
class CRollingBallPuppetParams;

class CRollingBallPuppetEntity : public CVehiclePuppetEntity {
public:
  FLOAT en_fRadius = 1.0f;  // the ball's, from the mechanism
  Time en_tmLastJump{0};
  Handle<CBody> en_hboSeat;  // the hybrid body the rider sits on
  FLOAT en_fDesiredSeatHeadingEul = 0.0f;  // radians
  Time en_tmLastForceImpulse{-100 * TIM_ONESECOND};  // last knock that pushed the ball
  FLOAT en_fDesiredVelocity = 0.0f;  // m/s wanted this step

  CDataType *mdGetDataType(void) const override;
  // The puppet's checks, then values that are no numbers take those of a
  // new ball.
  void mdPostRead(void) override;

  // ---- Life ----
  void ResetState(void) override;
  // The core's mechanism; then the seat body found, the parameters and the
  // root joint checked and the joint at rest. FALSE (with the kind's
  // message) without an angular motion joint at the root; a missing seat
  // is reported and the ball still rolls.
  BOOL SetCurrentMechanism(const IDENT &idMechanism, const IDENT &idCategory, ULONG ulFlags) override;
  // The core's step, then the seat turns towards the way the ball rolls.
  void OnStep(void) override;
  // The main body's placement: the ball itself.
  void GetPlacement(QuatVect &qvPlacement) const override;
  using CVehiclePuppetEntity::GetPlacement;
  void MeltClientPositionError(void) override;

  // ---- Knocks ----
  // Skipped while the operator watches a camera. A knock pushes the ball
  // only once the damage gathered (this hit included) reaches the
  // parameters' threshold; it may first stop the ball dead.
  void PreprocessDamage(CDamage &dmg) override;

  // ---- Seat ----
  // The seat faces from the placement's position towards itself.
  void TurnSeatTowards(const QuatVect &qvFrom) override;
  // The seat and the look take the rotation of the rider on that seat.
  void AlignSeatToRider(const IDENT &idSeat) override;
  // The look becomes that of the player operating the rider on that seat.
  void TakeLookFromRider(const IDENT &idSeat) override;

  // ---- What the kind answers ----
  IDENT GetOwnParamsClassName(void) const override { return IDENT("CRollingBallPuppetParams"); }
  const char *GetInvalidParamsMessage(void) const override { return "Rolling ball puppet %1 has invalid parameters.\n"; }
  SVehicleTuning ReadTuning(const CPuppetParams &ppp) override;
  BOOL IsUprightForRiding(void) override { return TRUE; }
  FLOAT GetMovingSpeedFactor(void) override { return en_fDesiredVelocity; }
  // Full at half the current maximal speed on the floor, fading out within
  // 0.2 s in the air; silent with no speed to reach.
  FLOAT GetMovingSoundRatio(void) override;

  // ---- Control law ----
  // Nothing without a main body.
  void LerpToDesiredVelocityAndLook(void) override;
  void LerpWithParams(CPuppetParams &ppp) override;

  // ---- The ball's own operations ----
  // Half the size of the first sphere hull below the main body; 1 without
  // one or without a main body.
  virtual FLOAT GetBallRadius(void);
  // The torque limit that gives the ball that acceleration along its way;
  // 0 without parameters, a mechanism or a main body, within the free
  // rolling after a knock, and for a ball of no radius.
  virtual FLOAT GetTorqueForAcceleration(FLOAT fAcceleration);

protected:
  // The angular motion joint at the root, or null.
  CAngularMotionJoint *GetRollingJoint(void) const;
  // The seat body, when it still is a part of the current mechanism.
  CBody *GetSeatBody(void) const;
  // The world direction the drive and steer ratios ask for: the look's
  // front and right weighted by the tempo, normalised (zero for none).
  Vector3f GetSteeredDirection(void) const;
  // A jump under the drive and steer ratios, when its conditions hold.
  void TryToJump(const CRollingBallPuppetParams &rbpp);
  // The seat turned towards the way the ball is asked to roll, at most by
  // the seat's rotation speed over the step.
  void TurnSeat(const CRollingBallPuppetParams &rbpp);
  // The seat body upright at the heading, where it is.
  void PlaceSeat(CBody &boSeat, FLOAT fHeading);
  // Seconds from the time until now.
  static FLOAT SecondsSince(const Time &tm);
};

class CRollingBallCharacterEntity : public CRollingBallPuppetEntity {
public:
  CDataType *mdGetDataType(void) const override;
  BOOL IsCharacter(void) override { return TRUE; }
};

class CRollingBallPuppetProperties : public CPuppetProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CRollingBallCharacterProperties : public CRollingBallPuppetProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
