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
#include "Game/PuppetKinds/Legged/LeggedPuppetEnumerations.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetProperties.h"

class CShaderModifier;
class CConstantShaderModifier;
class CSpineAdjuster;
class CLerpToAnimAdjuster;
class CModelConfiguration;
class CJorrFunctionCallAnimEvent;
struct SContactNotification;
struct CLeapAttack;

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

  // ---- Lifecycle, reset and the network ----
  // Deletes the two owned motion handlers.
  ~CLeggedPuppetEntity() override;
  // The properties' fly type and height overrides, the puppet's creation,
  // then the spine adjuster on the model.
  void OnCreate(CEntityProperties *pep) override;
  // The reset for a boot or a re-spawn: the puppet's reset, then the
  // locomotion, moving-animation, emotion, shield, air-control, wound
  // shading and flying state back to rest.
  void ResetState(void) override;
  // The reset at a new placement: the locomotion at rest in PP_FALL, then
  // the puppet's model and mechanism, and the root joint checked.
  void SetupModel(const QuatVect &qvPlacement) override;
  // The after-step: y smoothing of the rendered model.
  void OnPostPhysicsStep(void) override;
  // A client's update; the local player's pose returns to the last one it
  // stepped in.
  void ApplyReceivedState(INDEX iArgument) override;
  // The legged states start their local work on the receiving machine.
  void ReenterServerState(void) override;
  // Enumerations outside their values take their constructor values.
  void mdPostRead(void) override;
  IDENT GetOwnParamsClassName(void) const override;
  // "Default" for EFT_IGNORE, else "Air" while flying and "Ground" otherwise.
  IDENT GetDefaultMechanismName(void) override;
  BOOL ReSetMechanism(void) override;

  // ---- The step ----
  void OnStep(void) override;
  // Empty: the legged step forgets the contacts at its very end, so that
  // all of it sees those of the last physics step.
  void ResetTouchState(void) override {}
  // The walking pace of the medium: speed and turning multipliers.
  void SetWalkingPace(void) override;
  // Shield and emotion return to normal when their reset time lies in
  // (now - dt, now].
  void ResetTimedStates(const Time &tmNow, FLOAT fStep);
  // The wound shading: the model's mask grows with the lost health.
  virtual void UpdateShootMeatMask(void);

  // ---- Puppet operations the legged family answers ----
  BOOL DoBonesMoveParts(void) override;
  void SetState(PuppetState ps) override;
  void PlayDeathSound(void) override;
  void OnDamaged(SLONG slDamage) override;
  void ReleaseHidingSpot(void) override;
  // Moving sounds are silenced under water and while swimming.
  FLOAT GetMovingSoundRatio(void) override;
  void StartMovingSound(void) override;
  void StartNotMovingSound(void) override;
  // The body's maximal walkable slope (radians).
  FLOAT GetMaxFloorSlopeAngle(void) override;
  void OnFoeAcquired(void) override;
  BOOL IsUprightForRiding(void) override { return TRUE; }
  void NotifyActionFinished(void) override;
  BOOL ChecksThreatSounds(void) override;
  CString GetAnimationPrefix(void) override;
  BOOL StartLocalMove(CBALocalMove *pbaLocalMove) override;
  void BeginLocalMove(void) override;
  void EndLocalMove(void) override;
  void StopMotionAnimations(void) override;
  void UpdateCameraAim(void) override;
  void SetOrientation(const QuatVect &qvPlacement, BOOL bAlsoLook) override;
  void SetHeading(FLOAT fHeading) override;
  BOOL SlowsDownWhenTurning(void) override { return TRUE; }
  CModelConfiguration *GetSoundScheme(void) override;

  // ---- Operations the legged family adds ----
  // A new spine adjuster, set up from the legged parameters' spine data;
  // owned by the caller.
  virtual CSpineAdjuster *CreateSpineAdjuster(void);
  // The default mechanism in PP_FALL at the placement.
  virtual void DropToPlacement(const QuatVect &qvPlacement);
  virtual void ClearLastPlayedMoveAnim(void) { en_bLastPlayedMoveAnim = FALSE; }
  // For derived kinds, right after the knock-out animation was added.
  virtual void OnKnockOutAnimationStarted(void) {}
  virtual BOOL CanBeKnockedOut(void) { return TRUE; }
  // 0 "Forward", 1 "Left", 2 "Back", -1 "Right", else "".
  virtual CString GetQuadrantName(INDEX iQuadrant);
  // ---- Rides (Rides/) ----
  // Script: the brain takes the puppet to the ride's seat (an empty seat
  // name: the ride's first seat).
  void EnterIntoRide(const Handle<CPuppetEntity> &henRidePuppet, const IDENT &idSeat, INDEX iWayToSeat, BOOL bViolent,
                     BOOL bCanFixRide);
  // Script: the brain takes the puppet out of its ride.
  void ExitFromRide(void);
  // The authority sends the sequences to the clients first; a client runs
  // only what the server sent.
  void PlayEnteringIntoRideSequence(const Handle<CPuppetEntity> &henCurrentClimbingRidePuppet,
                                    const Handle<CPuppetEntity> &henRidePuppet, const IDENT &idSeat,
                                    INDEX iWayToSeat) override;
  void PlayExitingFromRideSequence(const Handle<CPuppetEntity> &henCurrentClimbingRidePuppet,
                                   const Handle<CPuppetEntity> &henRidePuppet, const IDENT &idSeat,
                                   INDEX iWayToSeat) override;
  // Think functions of the sequence, scheduled by name: the current step's
  // animations, and the step's end.
  virtual void RidingIOAnimations(void);
  virtual void RiderLerpingFinished(void);
  // Leaving LPS_RIDING_IO.
  virtual void EndRidingIO(void);
  // The seat's rider mechanism, mounted on the ride's part.
  virtual void MountRideMechanism(CPuppetEntity *penRide, const IDENT &idSeat);
  // A lerping step moves the mechanism between its start and the target.
  void PlaceRiderOnSeat(void);
  // Seated: the front from the seat, the look within the limits, the spine.
  virtual void StepRider(void);
  // The camera while entering and exiting.
  virtual QuatVect LerpRiderLookIn(void);
  virtual QuatVect LerpRiderLookOut(void);
  QuatVect GetEnterRideCameraPlacement(void) override { return LerpRiderLookIn(); }
  QuatVect GetExitRideCameraPlacement(void) override { return LerpRiderLookOut(); }
  virtual IDENT GetSeatMechanismName(void) { return IDENT("Sitting"); }
  IDENT GetDefaultRiderMechanism(void) override { return GetSeatMechanismName(); }
  void StartedRiding(void) override;
  void FallOutFromTheRide(void) override;
  // A rider that dies gets off its ride where it is.
  void OnDeath(void) override;

  // ---- Leaps and launches (Leaps/) ----
  // Starts the leap attack of that name of the puppet's parameters; an
  // unknown one (or one without an animation) is logged and the puppet
  // returns to PS_DEFAULT.
  virtual void Leap(const IDENT &idLeapAttack);
  // The take-off of the leap named by en_idSynced; clients run it too.
  virtual void Leap_imp(void);
  // Leaving LPS_LEAP.
  virtual void EndSpecialAction(void);
  // The authority sends the launch to the clients first; a client runs
  // only the one the server sent, with a finite velocity.
  void DoLaunchOntoFoe(const Vector3f &vLaunchVelocity) override;
  void DoLaunchOntoHidingSpot(const Vector3f &vLaunchVelocity) override;
  // Every contact of the body, after the core handled it: the leap's and
  // the hiding-spot launch's contact rules.
  virtual void OnLeapContact(const SContactNotification &cn);
  void OnTouchHook(const SContactNotification &cn) override { OnLeapContact(cn); }
  // Think functions of the leap's end, scheduled by name.
  void Leap_AnimationAfterRunningAway(void);
  void Leap_AfterRunAwayAnimation(void);
  void Leap_RotatingTowardsFoe(void);
  // The step of the two launch states: landing, and reaching the foe.
  virtual void StepLaunch(void);
  // Leaving LPS_LAUNCHING_ONTO_FOE or LPS_LAUNCHING_ONTO_HIDING_SPOT
  // (en_psState is still the state being left).
  virtual void EndLaunch(void);
  // Leaving LPS_ON_HIDING_SPOT: the brain goes looking for the next spot.
  virtual void LeaveHidingSpot(void);
  // The leap attack of that name in the resolved parameters, or null.
  const CLeapAttack *FindLeapAttack(const IDENT &idLeapAttack);
  // The two contact rules and the arrival on the reserved spot.
  void OnLeapAttackContact(const SContactNotification &cn);
  void OnHidingSpotLaunchContact(const SContactNotification &cn);
  void ArriveOnHidingSpot(void);
  // The root joint lets the body fly: no accelerating or braking force.
  void ReleaseRootJoint(void);
  // Back on the default mechanism, keeping the velocity.
  void SetDefaultMechanismAfterLaunch(void);

  // ---- Moving animations and step effects ----
  // A foot set down at the model's attachment: the material's step effect
  // (side 1 left, 2 right, other neither).
  virtual void SpawnStepEffects(const IDENT &idAttachment, INDEX iSide);
  // Forgets what plays, so that the next selection starts anew; 0.
  virtual INDEX ResetMovingAnimations(void);
  virtual MovingAnimationPose PoseToMovingAnimationPose(EPuppetPose pp);
  // en_mad from the pose, the speed, the move direction, the readiness,
  // shield, emotion and the first four attached tools.
  virtual void UpdateMovingAnimData(FLOAT fSpeed);
  // The scheme's best animation for en_mad on channels 1 and 2; one already
  // playing only changes its speed.
  virtual void SelectMovingAnimation(FLOAT fSpeed);
  // TRUE when a transition played.
  virtual BOOL PlayPoseChangeAnimation(FLOAT fSpeed, EPuppetPose ppOld, EPuppetPose ppNew, BOOL bWithBody);
  virtual void EnableAutoAnimations(void);
  virtual void DisableAutoAnimations(void);
  virtual void PlayIdleAnimations(void);
  // The moving animation scheme of the model's configuration, or null.
  CMovingAnimationScheme *GetMovingAnimationScheme(void);
  // The selection's text as the debug view point "MAS 3D" above the puppet
  // or as the debug string of that name, as their categories are on.
  void ShowMovingAnimationDebug(const CString &strText, const char *strDebugString);
  // Whether either selection category shows.
  BOOL IsMovingAnimationDebugOn(void);
  // ---- end of moving animations ----

  // ---- Knock-outs, ragdolls, drowning and deaths ----
  // The next step enters the knock-out (lethal when dead); refused while
  // frozen, already knocked out, or within 0.25 s of the last knock-out.
  virtual void RequestKnockOut(void);
  // Script-callable; the force and angles are read and not used.
  void KnockOutAbs(FLOAT fForceImpulse, FLOAT fPitch, FLOAT fHeading);
  void KnockOutRel(FLOAT fForceImpulse, FLOAT fPitch, FLOAT fHeading);
  void OnKicked(const Vector3f &vImpulse) override;
  // After a damage that did not kill: the knock-out by accumulated damage,
  // a flyer's fall to the ground, else the brain hears of it.
  void OnDamageReceived(const Handle<CEntity> &henSourceBrain, SLONG slDamage) override;
  // The knock-out code of the accumulated damage (KnockOutCode.h).
  virtual ULONG GetKnockOutCode(void);
  // The model's animation for the code; empty when it has none.
  virtual IDENT FindKnockOutAnimation(ULONG ulCode);
  // The model's animation of the name a + b + c + d (mapped by its
  // configuration), else of a + "Stop" + b + c + d; empty when the model
  // has neither, or without a model.
  IDENT FindAnimByParts(const CString &strA, const CString &strB, const CString &strC, const CString &strD);
  // "Ragdoll", "RagdollSimple" or none, by the model and the console.
  virtual IDENT GetRagdollMechanismName(void);
  // Switches the body to its ragdoll (from the knock-out animation's event).
  virtual void SetRagdollMechanism(void);
  // A mechanism was set up (SetCurrentMechanism): the ragdoll's corpse category and blood pool.
  virtual void OnMechanismSet(const IDENT &idMechanism);
  // A corpse's contact: smears, the fall effect and the effector's hit.
  virtual void OnCorpseFall(const SContactNotification &cn);
  void OnDeadTouch(const SContactNotification &cn) override { OnCorpseFall(cn); }
  // Script-callable think: up again after a knock-out, or the corpse fades.
  virtual void KnockOut_End(void);
  virtual void EndKnockOut(void);
  virtual void StartKnockOut(void);
  virtual void StartDeathFall(void) {}
  // A legged corpse is presented by its death animation.
  void DisposeCorpse(void) override { PlayDeathAnimation(); }
  virtual void PlayDeathAnimation(void);
  // Script-callable from the function-call event "DeathAir".
  void OnAnimEventDeathAir(CJorrFunctionCallAnimEvent *psfcae);
  IDENT GetWoundAnimation(void) override;
  // Script-callable; the authority sends it to the clients first.
  void PlayWoundSound(void);
  virtual void StepFluid(void);
  virtual void PlayDiveInSounds(void);
  virtual void PlayDiveOutSounds(FLOAT fBreathRatio);
  // ---- end of knock-outs ----

  // ---- Emotion and shield (script-callable) ----
  // "Frightened", "Brave", "Enrage", "Charge" (case ignored); else normal.
  void SetEmotionState(const CString &strEmotion);
  // "Shielded" (case ignored); else not shielded.
  void SetShieldState(const CString &strShieldState);
  CDataType *mdGetDataType(void) const override;

  // ---- Locomotion ----
  void OnActionAnimationBegin(void) override;
  void OnActionAnimationEnd(void) override;
  // The desired tempo and look become the pose, the front, the look and
  // the axes, target speed and forces of the body's linear motion joint.
  void LerpToDesiredVelocityAndLook(void) override;
  // The medium's maximal speed for the puppet's random number; 1 without
  // legged parameters.
  FLOAT GetBaseSpeed(void) override;
  // The record of the current medium (land, air or water); null without
  // legged parameters.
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
  // Jumps by itself over a low obstacle or a gap in the way of the tempo:
  // raises the tempo's height the step then jumps with.
  virtual void AutoJump(const Vector3f &vTempo);
  // The landing: "Land" of the model's sound scheme.
  virtual void PlayLandSound(void);
  // The puppet's boot; then the after-step (OnPostPhysicsStep) runs in every
  // simulation step of the world.
  void OnBoot(void) override;
  // Registered for the after-step (a boot again adds no second entry).
  BOOL en_bPostPhysicsStepper = FALSE;
};

// The plain walking character of levels.
class CLeggedCharacterEntity : public CLeggedPuppetEntity {
public:
  CDataType *mdGetDataType(void) const override;
};

// The generic monster: its model comes with its placed properties.
class CGenericLeggedPuppetEntity : public CLeggedPuppetEntity {
public:
  Ptr<CModelConfiguration> en_pmcModel;

  CDataType *mdGetDataType(void) const override;
  // The properties' model and parameters (from an old file's embedded
  // parameters when none are named), neutral alignment, the legged
  // creation, then the stretch on the model.
  void OnCreate(CEntityProperties *pep) override;
  CModelConfiguration *GetSoundScheme(void) override;
};
