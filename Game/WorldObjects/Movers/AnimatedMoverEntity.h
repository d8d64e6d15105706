#pragma once
// The animated mover: an entity moved by an animation of its own, whose
// "AnimatedMover" target is placed relative to the mover's default
// placement. Its anim instance owns the queue the animation plays in.
//
// Macros drive it by name: PlayAnim, PlayAnimLoop (and Start, the same),
// PlayAnimWait, which makes the calling macro wait until the animation's
// looping length has passed, and Stop.
//
//   pen->PlayAnimWait(IDENT("Open"));  // the macro resumes after the length
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Quaternion.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Macro/Runtime/MacroWaitLink.h"

class CEntityAnimInstance;
class CKinematicBody;

// The one target an animated mover's animations drive.
#define AM_TARGET_NAME "AnimatedMover"
// What a play command waits before the mover looks whether a macro waits.
#define AM_WAIT_DELAY 0.00001f

enum AnimatedMoverState : SLONG {
  AMS_IDLE = 0,
  AMS_MOVING = 1,
};

class CAnimatedMoverEntity : public SBaseEntity {
public:
  CKinematicBody *en_pbo = nullptr;  // owned; carries the mover in the physics; may be null
  IDENT en_idOrgAnimation;           // played when a command names none
  // The placement the animation's target is relative to.
  QuatVect en_qvDefault = QuatVect::Identity();
  CEntityAnimInstance *en_peaiAnimInstance = nullptr;  // owned; null before it is made
  // Seconds a waiting macro waits for the played animation; -1: none waits.
  FLOAT en_fPlayedAnimationLength = -1.0f;
  CMacroWaitLink en_mlidMacroLatentID;  // the macro thread that waits
  AnimatedMoverState en_amsState = AMS_IDLE;
  BOOL en_bIsAnimLooping = FALSE;  // the animation last started loops
  IDENT en_idCurrentAnimation;     // the animation last started
  // What clients were last sent of the two above.
  BOOL en_bNetIsAnimLooping = FALSE;
  IDENT en_idNetCurrentAnimation;

  CAnimatedMoverEntity() = default;
  CAnimatedMoverEntity(const CAnimatedMoverEntity &) = delete;
  CAnimatedMoverEntity &operator=(const CAnimatedMoverEntity &) = delete;
  ~CAnimatedMoverEntity() override;
  CDataType *mdGetDataType(void) const override;

  // The placement the animation gives now: the default placement moved by
  // the target's evaluated position and rotation (none: the default).
  QuatVect GetAnimatedPlacement(void);

  // Leaving AMS_MOVING zeroes the body's velocities and stops stepping;
  // entering it starts stepping and schedules WaitMoverToEndMoving shortly,
  // in place of whatever call was pending.
  void SetState(AnimatedMoverState ams);
  // Copies the animation state into its replicated copies.
  void PrepareNetworkUpdate(void);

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
};
