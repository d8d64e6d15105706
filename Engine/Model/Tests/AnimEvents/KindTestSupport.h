#pragma once
// For the tests of the animation event kinds: a handler that records what
// the kinds hand it (and answers as told), an entity whose handler
// functions count their calls, and a sound of a set length.

#include "Engine/Model/AnimEvents/AnimEventHandler.h"
#include "Engine/Model/AnimEvents/Kinds/EffectAnimEvent.h"
#include "Engine/Model/AnimEvents/Kinds/FunctionCallAnimEvent.h"
#include "Engine/Model/AnimEvents/Kinds/ShakeAnimEvent.h"
#include "Engine/Model/AnimEvents/Kinds/SoundAnimEvents.h"
#include "Engine/Sound/Resources/StaticSound.h"
#include "ScriptLua/Interface/ScriptObjectContainer.h"
#include "Engine/World/Entities/BaseEntity.h"
#include <string>
#include <vector>

class CKindTestHandler : public CJorrAnimEventHandler {
public:
  std::vector<std::string> kth_astrCalls;  // "StartSound 7", "TerminateEffect 3", ...
  BOOL kth_bAnswer = TRUE;                 // what the Start operations answer

  CDataType *mdGetDataType(void) const override;
  BOOL StartSoundEvent(CJorrSoundAnimEvent *pjsae, ULONG ulEventSerial) override;
  void TerminateSoundEvent(ULONG ulEventSerial) override;
  BOOL StartEffectEvent(CJorrEffectAnimEvent *pjeae, ULONG ulEventSerial) override;
  void TerminateEffectEvent(ULONG ulEventSerial) override;
  BOOL StartShakeEvent(CJorrShakeEffectAnimEvent *pjseae) override;
};

class CSoundSource;

// Plays its sound events on one source the way the entities do: a looping
// sound is remembered by the event's serial until the event ends.
class CSoundTestHandler : public CJorrAnimEventHandler {
public:
  CSoundSource *sth_pss = nullptr;        // owned
  Ptr<CBaseSound> sth_pbsLoop;            // played for the term "Loop", looping
  Ptr<CBaseSound> sth_pbsOnce;            // played for any other term, once
  CScriptObjectContainer sth_csoToTerminate;

  CSoundTestHandler();
  ~CSoundTestHandler() override;
  CDataType *mdGetDataType(void) const override;
  BOOL StartSoundEvent(CJorrSoundAnimEvent *pjsae, ULONG ulEventSerial) override;
  void TerminateSoundEvent(ULONG ulEventSerial) override;
};

class CKindTestEntity : public CBaseEntity {
public:
  INDEX kte_ctDeathAir = 0;
  CJorrFunctionCallAnimEvent *kte_pjfcaeLast = nullptr;
  INDEX kte_ctClosed = 0;

  CDataType *mdGetDataType(void) const override;
  // Open to level content.
  void OnAnimEventDeathAir(CJorrFunctionCallAnimEvent *pjfcae) {
    kte_ctDeathAir++;
    kte_pjfcaeLast = pjfcae;
  }
  // Declared without the world flag: closed to level content.
  void OnAnimEventClosed(CJorrFunctionCallAnimEvent *) { kte_ctClosed++; }
};

class CKindTestSound : public CStaticSound {
public:
  CDataType *mdGetDataType(void) const override;
};

// Calls of the global handler function "OnAnimEventGlobalCue", which events
// of handlers without an entity reach.
extern INDEX ktt_ctGlobalCues;

// Declares the engine and the test types once.
void kttDeclare(void);
