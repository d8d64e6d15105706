#pragma once
// CLeggedPuppetEntity: the puppets that walk on legs. What the animation
// events call on them: a step of one foot at an attachment of the model, and
// the switch to a ragdoll. The legged kinds give these their bodies.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Entity/PuppetProperties.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetParams.h"
#include "Engine/Model/Resources/Schemes/MovingAnimationScheme.h"

// Which foot a step event names.
enum StepFootType : INDEX {
  SFT_IGNORE = 0,
  SFT_LEFT_FOOT = 1,
  SFT_RIGHT_FOOT = 2,
};

// The body's pose.
enum EPuppetPose : INDEX {
  PP_INVALID = 0,
  PP_STAND = 1,
  PP_CROUCH = 2,
  PP_DIVE = 3,
  PP_SWIM = 4,
  PP_FLY = 5,
  PP_FALL = 6,
  PP_ROLL = 7,
  PP_KO = 8,
  PP_RIDDING = 9,
  PP_RIDDEN = 10,
};

class CLeggedPuppetProperties : public CPuppetProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CLeggedPuppetEntity : public CPuppetEntity {
public:
  // Whether the legged locomotion drives the body; an action animation
  // takes the body over until it ends.
  BOOL en_bLeggedLocomotionActive = TRUE;
  // An upward blow landed in this step; the legged step lifts the body off
  // the floor.
  BOOL en_bKickedThisFrame = FALSE;

  CDataType *mdGetDataType(void) const override;
  // Lets the body fall as a ragdoll; a puppet without a ragdoll stays as it
  // is.
  virtual void ConvertToRagdoll(void);
  // A foot set down at the model's attachment; a puppet without feet of its
  // own ignores it.
  virtual void Step(const IDENT &idAttachment, StepFootType sft);

  // ---- Locomotion ----
  void OnActionAnimationBegin(void) override;
  void OnActionAnimationEnd(void) override;
  // The horizontal velocity moves towards the moving ratios times the
  // medium's maximal speed, at its acceleration (deceleration when slowing);
  // the heading turns by the rotating ratio, never past the angle left.
  void LerpToDesiredVelocityAndLook(void) override;
  // The medium's maximal speed; 1 without legged parameters.
  FLOAT GetBaseSpeed(void) override;
  IDENT GetDefaultMechanismName(void) override { return IDENT("Default"); }
  // The land or air record of the legged parameters (air while the body is
  // off the floor); null without legged parameters.
  virtual const CLPEnvironmentParams *GetEnvironmentParams(void);
  // Restarts the legged locomotion after an action animation.
  virtual void StartLeggedLocomotion(void);
  // Turns the body to the heading (radians), keeping its position.
  virtual void SetBodyHeading(FLOAT fHeading);
  // The velocity goes to the body's mechanism.
  void SetLinearVelocity(FLOAT fX, FLOAT fY, FLOAT fZ) override;

  // ---- Pose, jumping, air control and landing ----
  EPuppetPose en_ppPuppetPose = PP_STAND;
  // Readiness a local-move action forces; MAR_INVALID: none.
  MovingAnimationReadiness en_marDesiredReadiness = MAR_INVALID;
  // The last jump (or landing in water, or kick).
  Time en_tmLastJump{-100 * TIM_ONESECOND};
  // Seconds after a jump during which air control works, the factor on the
  // forces meanwhile and on the moving speed.
  FLOAT en_fAirControlTime = 0.5f;
  FLOAT en_fAirControlFactor = 0.5f;
  FLOAT en_fAirControlVelocityMultiplier = 1.0f;
  // Leaving the ground.
  virtual void ResetAirControl(void);
  virtual FLOAT GetDefaultAirControlTime(void) { return 0.5f; }
  virtual FLOAT GetDefaultAirControlFactor(void) { return 0.5f; }
  virtual FLOAT GetAirControlVelocityMultiplier(void) { return en_fAirControlVelocityMultiplier; }
  virtual FLOAT GetJumpSpeedMultiplier(void) { return 1.0f; }
  // Hops over a low step in the way of the tempo; the plain legged drive
  // makes no jumps of its own.
  virtual void AutoJump(const Vector3f &vTempo);
  // The landing: "Land" of the model's sound scheme.
  virtual void PlayLandSound(void);
  // The puppet's boot; then the after-step (OnPostPhysicsStep) runs in every
  // simulation step of the world.
  void OnBoot(void) override;
  // Registered for the after-step (a boot again adds no second entry).
  BOOL en_bPostPhysicsStepper = FALSE;
};
