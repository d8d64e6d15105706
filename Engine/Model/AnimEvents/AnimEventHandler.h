#pragma once
// The handlers through which fired animation events reach their entity.
// Each entity that plays animations owns one handler and, once per step,
// asks it to evaluate its model's anim queue:
//
//   CJorrAnimEventHandler *psaeh = ...;   // saeh_henEntity set by the entity
//   psaeh->EvaluateAnimEvents(&pmi->mi_aqAnimQueue);
//
// The sound, effect and shake work belongs to the entity kinds, which derive
// their own handlers; event kinds tell the handlers apart by data type.
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Time/Time.h"

class CEntity;
class CAnimQueue;
class CJorrSoundAnimEvent;
class CJorrEffectAnimEvent;
class CJorrShakeEffectAnimEvent;
class CJorrFunctionCallAnimEvent;

class CAnimEventHandler : public CObject {
public:
  CDataType *mdGetDataType(void) const override;
};

class CJorrAnimEventHandler : public CAnimEventHandler {
public:
  Handle<CEntity> saeh_henEntity;          // whose events this handler performs
  Time saeh_tmLastEvaluation{0};           // later mark of the last evaluation

  CJorrAnimEventHandler() = default;
  CDataType *mdGetDataType(void) const override;

  // TRUE when the sound stays playing until TerminateSoundEvent; the base
  // plays nothing.
  virtual BOOL StartSoundEvent(CJorrSoundAnimEvent *pjsae, ULONG ulEventSerial);
  virtual void TerminateSoundEvent(ULONG ulEventSerial);
  // The base spawns the event's effect at the entity's model renderable,
  // untracked: FALSE.
  virtual BOOL StartEffectEvent(CJorrEffectAnimEvent *pjeae, ULONG ulEventSerial);
  virtual void TerminateEffectEvent(ULONG ulEventSerial);
  virtual BOOL StartShakeEvent(CJorrShakeEffectAnimEvent *pjseae);

  // Starts the events that the queue passed between the last evaluation
  // and the current time (timSetCurrentTime), then keeps that time as the
  // next evaluation's earlier mark. Nothing for a null queue.
  void EvaluateAnimEvents(CAnimQueue *paq);
  // Calls "OnAnimEvent" followed by the event's function name on the
  // entity (a global function without one); a failed call is a warning.
  void CallEventFunction(CJorrFunctionCallAnimEvent *pjfcae);
};
