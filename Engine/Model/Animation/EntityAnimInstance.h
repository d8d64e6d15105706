#pragma once
// What an entity without a model of its own animates with: its own anim
// queue, the configuration whose anim host names the animations, and the
// envelope provider that shows the entity's targets to the tools.
//
//   peai->Initialize(pen, peac, nullptr);          // a plain entity provider
//   peai->PlayAnim(IDENT("Open"), PAF_LOOPING);    // replaces what played
//   if (peai->BeginEvaluation()) mdlEvaluatePositionChannel(v, 1.0f, idTarget);
//   peai->EndEvaluation();
//
// Main thread only.

#include "Engine/Base/Memory/MetaAllocated.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Model/Animation/AnimQueue.h"

class CBaseEntity;
class CEntityAnimConfiguration;
class CEntityEnvelopeProvider;

// Made with new (mdTypeOf<CEntityAnimInstance>()) like the other reflected
// records; without its own operator new that would construct it over the
// data type.
class CEntityAnimInstance : public CMetaAllocated {
public:
  Ptr<CEntityAnimConfiguration> eai_peacConfig;
  CEntityEnvelopeProvider *eai_peepProvider = nullptr;  // owned; points back
  CEntityAnimQueue *eai_peaqQueue;                      // owned, made with the instance; points back
  CBaseEntity *eai_penEntity = nullptr;

  CEntityAnimInstance();
  CEntityAnimInstance(const CEntityAnimInstance &) = delete;
  CEntityAnimInstance &operator=(const CEntityAnimInstance &) = delete;
  ~CEntityAnimInstance();
  CDataType *mdGetDataType(void) const;
  // The queue and provider read back point at this instance again (a new
  // queue when none was read).
  void mdPostRead(void);

  // Keeps the entity and the configuration, and takes the provider (a new
  // plain entity provider for null), which then serves this instance.
  void Initialize(CBaseEntity *pen, CEntityAnimConfiguration *peac, CEntityEnvelopeProvider *peep);
  // The provider's queue; null before Initialize.
  CAnimQueue *GetAnimQueue(void);
  // The envelope evaluation of the queue (EnvelopeEvaluation.h).
  BOOL BeginEvaluation(void);
  void EndEvaluation(void);
  // A new state (fade 0) holding only this animation: it replaces what
  // played at once.
  PlayedAnimImp *PlayAnim(const IDENT &idAnimation, ULONG ulFlags);
  // A new empty state.
  void StopAnim(void);
  // Seconds since the played animation started; for one that does not play,
  // the code guard reports and the seconds count from the zero time.
  FLOAT GetAnimTime(const IDENT &idAnimation);
  // Moves the played animation's start so that it has played that long
  // now; nothing for one that does not play (code guard) or a time that is
  // not finite.
  void SetAnimTime(const IDENT &idAnimation, FLOAT fSeconds);
  // Whether the configuration's host has the animation; the instance must
  // have a configuration (code guard, FALSE).
  BOOL HasAnimation(const IDENT &idAnimation);
  // The looping length in the configuration's host; 0 when it is missing.
  FLOAT GetAnimLength(const IDENT &idAnimation);

  // The configuration's anim host, or null.
  CAnimHost *GetAnimHost(void) const;
};
