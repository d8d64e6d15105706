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

// The direction of the last step's motion relative to the body.
enum EMovingDirection : INDEX {
  MD_INVALID = 0,
  MD_LEFT = 1,
  MD_FORWARD = 2,
  MD_RIGHT = 3,
  MD_BACKWARD = 4,
  MD_STOP = 5,
  MD_TURNLEFT = 6,
  MD_TURNRIGHT = 7,
  MD_UP = 8,
  MD_DOWN = 9,
};

// How a monster of the first episode flies and whom it attacks from there.
enum VQ1EnemyFlyType : INDEX {
  EFT_IGNORE = -1,
  EFT_GROUND_ONLY = 0,
  EFT_FLY_ONLY = 1,
  EFT_FLY_GROUND_GROUND = 2,
  EFT_FLY_GROUND_AIR = 3,
  EFT_FLY_AIR_GROUND = 4,
  EFT_FLY_AIR_AIR = 5,
};

// Whether a ride sequence enters or leaves the ride.
enum RideAndRiderSequence : INDEX {
  RRS_ENTERING = 0,
  RRS_EXITING = 1,
};

class CShaderModifier;
class CConstantShaderModifier;
class CSpineAdjuster;
class CLerpToAnimAdjuster;

class CLeggedPuppetProperties : public CPuppetProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CLeggedPuppetEntity : public CPuppetEntity {
public:
  // Whether the legged locomotion drives the body; an action animation
  // takes the body over until it ends.
  BOOL en_bLeggedLocomotionActive = TRUE;

  // ---- Legged state (the reflected members) ----
  // Times that are "long ago" hold -100 s.
  EPuppetPose en_ppPuppetPose = PP_STAND;
  FLOAT en_fBodyEulH = 0.0f;                        // heading of the rendered body
  Vector3f en_vFrontEul = Vector3f(0, 0, 0);        // the moving front
  Vector3f en_vLookDirEul = Vector3f(0, 0, 0);      // the current look
  BOOL en_bForcingDesiredFront = FALSE;
  Vector3f en_vForcedDesiredFrontEul = Vector3f(0, 0, 0);
  BOOL en_bAddingThrust = FALSE;
  EMovingDirection en_mdMoveDirection = MD_FORWARD;
  FLOAT en_fOldDesTempoToDesLook = 0.0f;
  INDEX en_iOldMoveDirection = 0;                   // 0 forward, 1 left, -1 right, 2 back
  CSpineAdjuster *en_psaSpineAdjuster = nullptr;    // owned
  CLerpToAnimAdjuster *en_pltaLerpToAnim = nullptr; // owned
  EPuppetPose en_ppOldPuppetPose = PP_INVALID;
  BOOL en_bJumpButtonReleased = FALSE;
  BOOL en_bInTheAirAfterJump = FALSE;
  Time en_tmDived{-100 * TIM_ONESECOND};
  FLOAT en_fLastFluidRatio = 0.0f;
  FLOAT en_fLastFluidDensity = 0.0f;
  MovingAnimationPose en_mapDesiredPose = MAP_INVALID;
  // Readiness a local-move action forces; MAR_INVALID: none.
  MovingAnimationReadiness en_marDesiredReadiness = MAR_INVALID;
  // The last jump (or landing in water, or kick).
  Time en_tmLastJump{-100 * TIM_ONESECOND};
  BOOL en_bUsesAirControl = FALSE;
  Time en_tmLastAirControlDesired{-100 * TIM_ONESECOND};
  // Seconds after a jump during which air control works, the factor on the
  // forces meanwhile and on the moving speed.
  FLOAT en_fAirControlTime = 0.5f;
  FLOAT en_fAirControlFactor = 0.5f;
  FLOAT en_fAirControlVelocityMultiplier = 1.0f;
  BOOL en_bAutoAnimations = FALSE;
  CMovingAnimData en_madLast = InvalidMovingAnimData();
  CMovingAnimData en_mad = InvalidMovingAnimData();
  FLOAT en_fLastTestedMoveSpeed = 0.0f;
  IDENT en_idPoseChangeAllAnim;
  IDENT en_idPoseChangeBodyAnim;
  IDENT en_idAllAnim;
  IDENT en_idBodyAnim;
  BOOL en_bLastReverse = FALSE;
  FLOAT en_fLastSeenNominalVelocity = 0.0f;
  FLOAT en_fLastSeenMoveSpeed = 0.0f;
  Time en_tmPoseChangeEnd{-100 * TIM_ONESECOND};
  RideAndRiderSequence en_rrsRideAndRiderSequence = RRS_ENTERING;
  Time en_tmStartEnteringIntoRide{-100 * TIM_ONESECOND};
  Time en_tmStartExitingFromRide{-100 * TIM_ONESECOND};
  QuatVect en_qvStartEnteringIntoRideLook = QuatVect::Identity();
  QuatVect en_qvStartExitingFromRideLook = QuatVect::Identity();
  BOOL en_bLerpRiderPlacement = FALSE;
  Time en_tmRiderAnimStart{-100 * TIM_ONESECOND};
  QuatVect en_qvRiderStart = QuatVect::Identity();
  FLOAT en_fRiderAnimLength = 0.0f;
  CharacterShieldStatus en_cssShieldStatus = CSS_NOT_SHIELDED;
  CharacterEmotion en_ceCharacterEmotion = CE_NORMAL;
  Time en_tmResetShieldState{-100 * TIM_ONESECOND};
  Time en_tmResetEmotionState{-100 * TIM_ONESECOND};
  Time en_tmLastKO{-100 * TIM_ONESECOND};
  BOOL en_bLastPlayedMoveAnim = FALSE;
  INDEX en_iCurrRideAndRiderAnimPair = 0;
  BOOL en_bLeapFoeHit = TRUE;
  BOOL en_bLeapGroundTouched = FALSE;
  Time en_tmLeapAttackStarted{-100 * TIM_ONESECOND};
  Time en_tmRotateTowardsFoeStart{0};
  Time en_tmLaunchEndTime{-1};                      // all bits set: no launch runs
  VQ1EnemyFlyType en_eftEnemyFlyType = EFT_IGNORE;
  FLOAT en_fJumpHeightOverride = -1.0f;
  FLOAT en_fFallHeightOverride = -1.0f;
  Handle<CShaderModifier> en_hcsmShootMeat;
  Handle<CConstantShaderModifier> en_hcsmShootMeatPower;
  Time en_tmRagdollMechanismSet{0};
  BOOL en_bAutoStartKnockOut = FALSE;
  FLOAT en_fLastPuppetYAbs = 3e38f;
  FLOAT en_fRenderableOffsetY = 0.0f;               // y smoothing of the rendered model
  Time en_tmSmoothoutYStart{-100 * TIM_ONESECOND};
  // An upward blow landed in this step; the legged step lifts the body off
  // the floor.
  BOOL en_bKickedThisFrame = FALSE;
  // The joint's target speed of the last step (animation trigger).
  FLOAT en_fLastJointVelocity = 0.0f;

  // A moving-animation key that matches nothing yet.
  static CMovingAnimData InvalidMovingAnimData(void);

  // ---- Locomotion (the legged drive of the body's linear motion joint) ----
#include "Game/PuppetKinds/Legged/LeggedLocomotionMembers.inl"
  // ---- end of locomotion ----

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
