#pragma once
// The animated mover: a kinematic body flown along an animation of the
// mover's own configuration, whose "AnimatedMover" target gives the
// placement over time, relative to the placed placement or absolute. Other
// entities ride on the body. In the editor it shows as a small red sphere.
//
// Macros drive it by name: PlayAnim, PlayAnimLoop (and Start, the same),
// PlayAnimWait, which makes the calling macro wait until the animation's
// looping length has passed, and Stop. Clients replay the server's
// animation and melt the difference of their playing time into it.
//
//   pen->PlayAnimWait(IDENT("Open"));  // the macro resumes after the length
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Macro/Runtime/MacroWaitLink.h"

class CEntityAnimConfiguration;
class CEntityAnimInstance;
class CJorrAnimEventHandler;
class CKinematicBody;
class CVariantList;

// The one target an animated mover's animations drive.
#define AM_TARGET_NAME "AnimatedMover"
// What a play command waits before the mover looks whether a macro waits.
#define AM_WAIT_DELAY 0.00001f
// The editor sphere: its size on each axis and its colour.
#define AM_MARKER_SIZE  0.6f
#define AM_MARKER_COLOR 0xFFFF0000UL

enum AnimatedMoverState : SLONG {
  AMS_IDLE = 0,
  AMS_MOVING = 1,
};

class CAnimatedMoverProperties : public SBaseProperties {
public:
  IDENT ep_idAnimation = IDENT(AM_TARGET_NAME);  // played when a command names none
  BOOL ep_bRelativePath = TRUE;
  Ptr<CEntityAnimConfiguration> ep_peacAnimConfig;  // made empty at set-up when missing

  CDataType *mdGetDataType(void) const override;
  // The live mover's anim instance; null when the entity is no live mover.
  CEntityAnimInstance *GetAnimInstance(void);
  // "Command.SwitchToEditor" with "Animation editor".
  BOOL GetExecutionCommand_EDT(CString &strCommand, CVariantList &vlArguments);
  BOOL ScriptGetExecutionCommand(CString *pstrCommand, CVariantList *pvlArguments);
};

class CAnimatedMoverEntity : public SBaseEntity {
public:
  CKinematicBody *en_pbo = nullptr;  // owned; carries the mover in the physics; may be null
  IDENT en_idOrgAnimation;           // played when a command names none
  CEntityAnimInstance *en_peaiAnimInstance = nullptr;  // owned; null before it is made
  QuatVect en_qvLastStep = QuatVect::Identity();   // the body at the start of this step
  QuatVect en_qvPlacement = QuatVect::Identity();  // wanted at the end of this step
  Handle<CJorrAnimEventHandler> en_paehAnimEventHandler;  // owned
  // Seconds a waiting macro waits for the played animation; -1: none waits.
  FLOAT en_fPlayedAnimationLength = -1.0f;
  CMacroWaitLink en_mlidMacroLatentID;  // the macro thread that waits
  AnimatedMoverState en_amsState = AMS_IDLE;
  BOOL en_bIsAnimLooping = FALSE;  // the animation last started loops
  IDENT en_idCurrentAnimation;     // the animation last started
  FLOAT en_fCurrentAnimOffset = 0.0f;  // client: corrected playing time
  FLOAT en_fClientOffsetError = 0.0f;  // client: own playing time minus the server's
  // Replicated.
  // The placement the animation's target is relative to.
  QuatVect en_qvDefault = QuatVect::Identity();
  // Movers made without properties keep to the default placement.
  BOOL en_bRelativePath = FALSE;
  Ptr<CEntityAnimConfiguration> en_peacAnimConfig;
  BOOL en_bNetIsAnimLooping = FALSE;
  IDENT en_idNetCurrentAnimation;
  FLOAT en_fNetCurrentAnimOffset = 0.0f;  // the server's playing time

  CAnimatedMoverEntity() = default;
  CAnimatedMoverEntity(const CAnimatedMoverEntity &) = delete;
  CAnimatedMoverEntity &operator=(const CAnimatedMoverEntity &) = delete;
  ~CAnimatedMoverEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Values a saved game broke take safe ones.
  void mdPostRead(void) override;

  void OnCreate(CEntityProperties *pep) override;
  void OnDelete(void) override;
  // The owned parts a saved game does not hold are made again.
  void OnAfterRestore(void) override;
  void OnBoot(void) override;
  // Makes the owned parts a loaded level lacks; idle, it starts moving
  // without an animation of its own.
  void OnWorldStarted(void) override;
  void OnStep(void) override;
  // The animated placement.
  void GetPlacement(QuatVect &qvPlacement) const override;
  using SBaseEntity::GetPlacement;
  // The body, whatever the name.
  CAspect *GetAspect(const IDENT &idName) override;
  ENetBehavior GetNetBehavior(void) const override;
  FLOAT GetRelevantDistance(void) const override;
  FLOAT GetNetworkPriority(void) const override;
  // Copies the animation state into its replicated copies.
  void PrepareNetSync(void) override;
  // Client: replays a changed animation and measures its time error.
  void ApplyReceivedState(INDEX iArgument) override;

  // The placement the animation gives now: the target's evaluated
  // placement, after the default one when the path is relative.
  QuatVect GetAnimatedPlacement(void);
  CEntityAnimInstance *GetAnimInstance(void) { return en_peaiAnimInstance; }
  // The animation stopped, the body back at the default placement.
  void Reset(void);
  // Leaving AMS_MOVING zeroes the body's velocities and stops stepping;
  // entering it starts stepping and schedules WaitMoverToEndMoving shortly,
  // in place of whatever call was pending.
  void SetState(AnimatedMoverState ams);
  // Melts the client's time error into the current animation's time.
  void CorrectAnimOffset(void);
  // Compatible name of PrepareNetSync.
  void PrepareNetworkUpdate(void) { PrepareNetSync(); }

  // ---- Called by name (macros and scripts)
  // The animation (empty: en_idOrgAnimation) replaces what played, at once.
  void PlayAnim(const IDENT &idAnimationName);
  void PlayAnimLoop(const IDENT &idAnimationName);
  void Start(const IDENT &idAnimationName);
  // Plays once and arms the wait link: the calling macro resumes after the
  // animation's looping length (0 when the host lacks it). Returns the label
  // it waits on.
  CString PlayAnimWait(const IDENT &idAnimationName);
  void Stop(void);
  // ---- Scheduled calls
  // Schedules OnLatentAnimationFinished when a macro waits.
  void WaitMoverToEndMoving(void);
  // Resumes the waiting macro.
  void OnLatentAnimationFinished(void);

private:
  void PlayAnimation(IDENT idAnimation, BOOL bLooping);
  // The current animation's playing time; FALSE (and 0) when none plays.
  BOOL GetPlayingTime(FLOAT &fSeconds);
  // Each part that is missing: the event handler, the anim instance of the
  // configuration, the body with the editor sphere.
  void MakeOwnedParts(void);
  void DeleteOwnedParts(void);
};
