#pragma once
// What a static model keeps while it plays animations with events: its
// event handler (owned, of the game's static-model handler class) and a
// ring of four sound sources that its event sounds take in turn, with the
// lists of looping sounds and effects to end when their events end.
//
//   CStaticModelAnimEventsData *psmaed = memNewTypedObject<CStaticModelAnimEventsData>(...);
//   CJorrAnimEventHandler *psaeh = psmaed->Setup(hen, hasModel, 10.0f, 50.0f);
//   psaeh->EvaluateAnimEvents(&pmi->mi_aqAnimQueue);     // every step
//   CSoundSource *pss = psmaed->ObtainSoundSource();      // per event sound
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "ScriptLua/Interface/ScriptObjectContainer.h"

class CAspect;
class CDataType;
class CEntity;
class CJorrAnimEventHandler;
class CSoundSource;
class CStaticModelAnimEventHandler;

// Sound sources in the ring: at most this many event sounds of one static
// model play at once.
#define SMAED_SOUND_SOURCES 4
// The class of the handler the record makes (declared by the game).
#define SMAED_HANDLER_CLASS "CStaticModelAnimEventHandler"

class CStaticModelAnimEventsData {
public:
  Handle<CStaticModelAnimEventHandler> smaed_hsmaehAnimEventHandler;  // owned
  CSoundSource *smaed_apssSoundSources[SMAED_SOUND_SOURCES] = {};    // owned; null until first used
  INDEX smaed_iLastSoundSrc = 0;                  // ring position handed out last
  CScriptObjectContainer smaed_csoSoundAnimEventsToTerminate;   // CSoundAnimEventToTerminate records
  CScriptObjectContainer smaed_csoEffectAnimEventsToTerminate;  // CEffectAnimEventToTerminate records
  FLOAT smaed_fSoundHotSpot = 0.0f;
  FLOAT smaed_fSoundFallOff = 0.0f;
  Handle<CAspect> smaed_hasParent;                // what the ring's sources hang from
  // The queue that was last found to carry events, and its age then: the
  // owner need not count again until the queue changes. Not stored.
  const void *smaed_pvCountedQueue = nullptr;
  ULONG smaed_ulCountedAge = 0;
  // The handler the constructor made, kept at hand: the step asks for it
  // every time, and the handle would look it up again. Not stored.
  CJorrAnimEventHandler *smaed_psaehHandler = nullptr;

  // Makes the handler; without the handler class declared (an engine
  // without the game) the creation warns and the record has none.
  CStaticModelAnimEventsData();
  CStaticModelAnimEventsData(const CStaticModelAnimEventsData &) = delete;
  CStaticModelAnimEventsData &operator=(const CStaticModelAnimEventsData &) = delete;
  virtual CDataType *mdGetDataType(void) const;
  // Deletes the ring's sources, then the handler, then both lists.
  virtual ~CStaticModelAnimEventsData();

  // Keeps the parent and the sound range and gives the handler the entity;
  // the handler (null without one).
  virtual CJorrAnimEventHandler *Setup(const Handle<CEntity> &hen, const Handle<CAspect> &hasParent,
                                       FLOAT fHotSpot, FLOAT fFallOff);
  // The source for the next event sound: the last one handed out while it
  // is silent; otherwise the next one of the ring, made and set up when the
  // ring has none there, cut off when it still plays.
  virtual CSoundSource *ObtainSoundSource(void);

  // The owned handler, or null.
  CJorrAnimEventHandler *GetHandler(void) const { return smaed_psaehHandler; }
  // A stored ring position outside the ring is taken as 0.
  void mdPostRead(void);
};
