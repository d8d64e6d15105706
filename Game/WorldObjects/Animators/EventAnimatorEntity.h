#pragma once
// The event animator: turns entity events and script calls into the start
// and stop of a simple animator's animations. Lights, flares, haze and the
// other things whose "Animator" names the same animator read the value the
// animator computes from that playing state; this entity only writes it. It
// has no body; in the editor it shows as a small sphere. The server sends
// its playing and fading times, and clients adjust their own animator.
//
//   pen->StartAnimation(IDENT("Flicker"));  // or EStart: the first one
//   pen->Stop();                            // the fade-out begins now
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Model/Animators/SimpleAnimator.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CEditorPrimitiveRenderable;
class CExceptionContext;
class CMetaValue;

// The editor marker: a sphere of this size on each axis.
#define EA_MARKER_COLOR 0xFF8C2717UL
#define EA_MARKER_SIZE 2.0f
#define EA_RELEVANT_DISTANCE 100000.0f
// A client's time that is off the server's by more than this is corrected.
#define EA_CLIENT_TOLERANCE 1.0f
// Steps along a chain of reloaded animators before the entity gives up.
#define EA_MAX_REPLACEMENTS 16

class CEventAnimatorProperties : public SBaseProperties {
public:
  Ptr<CSimpleAnimator> ep_psaSimpleAnimator;  // "Simple animator"; made at initialisation when none

  CDataType *mdGetDataType(void) const override;
};

class CEventAnimatorEntity : public SBaseEntity {
public:
  CEditorPrimitiveRenderable *en_pre = nullptr;  // owned; null once deleted
  // Replicated: the animator, and the server's playing state of it.
  Ptr<CSimpleAnimator> en_psaSimpleAnimator;
  IDENT en_idPlayingAnimation;
  FLOAT en_fAnimationPlayingTime = -1.0f;     // seconds since the start; -1: not started
  FLOAT en_fAnimationFadingOutTime = -1.0f;   // seconds since the stop time; -1: not fading
  QuatVect en_qvInitialPlacement = QuatVect::Identity();
  // The animator's playing state as a saved game holds it: the animator
  // lives in a file of its own, which the saved game does not write.
  Time en_tmStartedSaved{0};
  Time en_tmStoppedSaved{0};
  IDENT en_idPlayingAnimationSaved;

  CEventAnimatorEntity() = default;
  CEventAnimatorEntity(const CEventAnimatorEntity &) = delete;
  CEventAnimatorEntity &operator=(const CEventAnimatorEntity &) = delete;
  // Drops the animator.
  ~CEventAnimatorEntity() override;
  CDataType *mdGetDataType(void) const override;

  // Before the members are collected for writing or copying: the
  // animator's playing state into the saved copies.
  void mdCollect_t(CExceptionContext &ec, CMetaValue &mv);
  // The saved copies back into the animator, after reading or copying.
  void mdPostRead(void) override;
  void mdPostCopy(void) override;

  // From event-animator properties: their animator (a new empty one when
  // they name none) reset, and the editor marker at their placement (at the
  // replicated one without properties).
  void OnCreate(CEntityProperties *pep) override;
  void OnDelete(void) override;
  ENetBehavior GetNetBehavior(void) const override;
  FLOAT GetRelevantDistance(void) const override;
  // Server: the animator's playing state into the replicated members.
  void PrepareNetSync(void) override;
  // Client: the own animator moved to the server's times where it is off.
  void ApplyReceivedState(INDEX iArgument) override;
  // The animator is reset.
  void OnBoot(void) override;
  // A read world's marker joins the rendering again.
  void OnWorldStarted(void) override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;
  // EStart, EActivate and ETrigger play the first animation; EStop and
  // EDeactivate stop; the rest are ignored.
  INDEX HandleEvent(const CEntityEvent &ee) override;

  // ---- script commands
  // Plays the first animation.
  void Start(void);
  void Stop(void);
  void StartAnimation(const IDENT &idAnimation);

  // The animator, moved to the successor of a reloaded one first; null
  // without one (or when a reload left something else in its place).
  CSimpleAnimator *GetAnimator(void);

private:
  void Play(const IDENT &idAnimation);
  void DeleteMarker(void);
  void RestoreSavedState(void);
};
