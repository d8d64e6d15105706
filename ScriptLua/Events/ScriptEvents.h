#pragma once
// The events game entities signal to the level scripts that wait on them:
// each class carries the details of one occurrence and names the event by
// its data type's display name (CScriptEvent::GetName). Scripts read the
// details through the getters.
//
// A sender signals only when a script waits (scrHasEventHandler), creates
// the event through its data type and hands it to scrSignalEvent; from then
// on Lua owns it and deletes it when it collects it:
//
//   if (scrHasEventHandler(&ulHandle, IDENT("Damaged"))) {
//     CDamagedScriptEvent *pse = scrNewScriptEvent<CDamagedScriptEvent>();
//     pse->se_henInflictor = penInflictor;
//     pse->se_slDamageAmount = slAmount;
//     scrSignalEvent(&ulHandle, pse);
//   }

#include "ScriptLua/Interface/ScriptInterface.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/DeclareTypeSlot.h"

class CEntity;
class CBaseEntity;
class SBaseEntity;
class CModelConfiguration;

// The player puppets these events name, held as base entities: the program
// has no player puppet entity class, so any base entity serves.
typedef CBaseEntity CScriptEventPuppet;

class CActivatedScriptEvent : public CScriptEvent {
public:
  Handle<CEntity> se_henActivator;
  CDataType *mdGetDataType(void) const override;
  Handle<CEntity> GetActivator(void);
};

class CCustomDetectionScriptEvent : public CActivatedScriptEvent {
public:
  CDataType *mdGetDataType(void) const override;
};

class CAnalyzedScriptEvent : public CScriptEvent {
public:
  Handle<CScriptEventPuppet> se_henAnalyzer;
  CDataType *mdGetDataType(void) const override;
  Handle<CScriptEventPuppet> GetAnalyzer(void);
};

class CDamagedScriptEvent : public CScriptEvent {
public:
  Handle<CBaseEntity> se_henInflictor;
  SLONG se_slDamageAmount = 0;
  CDataType *mdGetDataType(void) const override;
  Handle<CBaseEntity> GetInflictor(void);
  INDEX GetDamageAmount(void);
};

class CPickedScriptEvent : public CScriptEvent {
public:
  Handle<CScriptEventPuppet> se_henPicker;
  CDataType *mdGetDataType(void) const override;
  Handle<CScriptEventPuppet> GetPicker(void);
};

class COnePickedScriptEvent : public CPickedScriptEvent {
public:
  CDataType *mdGetDataType(void) const override;
};

class CPlayerBornScriptEvent : public CScriptEvent {
public:
  Handle<CScriptEventPuppet> se_henBornPlayer;
  CDataType *mdGetDataType(void) const override;
  Handle<CScriptEventPuppet> GetBornPlayer(void);
};

class COneSpawnedScriptEvent : public CScriptEvent {
public:
  Handle<CBaseEntity> se_henSpawnedEntity;
  CDataType *mdGetDataType(void) const override;
  Handle<CBaseEntity> GetSpawnedEntity(void);
};

class CSpawneeAvailableScriptEvent : public COneSpawnedScriptEvent {
public:
  CDataType *mdGetDataType(void) const override;
};

// History identifiers: 0 "Present", 1 "Past", any other index "Invalid".
IDENT scrGetHistoryIdent(INDEX iHistory);

class CSwitchedHistoryScriptEvent : public CScriptEvent {
public:
  Handle<CScriptEventPuppet> se_henSwitchedPlayer;
  IDENT se_idNewHistory;  // "Invalid" at construction

  CSwitchedHistoryScriptEvent();
  CDataType *mdGetDataType(void) const override;
  Handle<CScriptEventPuppet> GetSwitchedPlayer(void);
  // The identifier's text.
  CString GetNewHistory(void);
};

class CUsedScriptEvent : public CScriptEvent {
public:
  Handle<CScriptEventPuppet> se_henUser;
  CDataType *mdGetDataType(void) const override;
  Handle<CScriptEventPuppet> GetUser(void);
};

class CVQ1StartScriptEvent : public CScriptEvent {
public:
  Handle<SBaseEntity> se_henCaused;
  CDataType *mdGetDataType(void) const override;
  Handle<SBaseEntity> GetCaused(void);
};

class CVQ1TriggerScriptEvent : public CVQ1StartScriptEvent {
public:
  CDataType *mdGetDataType(void) const override;
};

class CSetOrvantaModelScriptEvent2 : public CScriptEvent {
public:
  CModelConfiguration *se_pmcOrvantaModel = nullptr;  // not owned; none at construction
  IDENT se_idModelAnimation;
  FLOAT se_fModelSize = 1.0f;
  FLOAT se_fGameSize = 1.0f;
  FLOAT se_fRotation = 0.0f;
  Vector3f se_vOffset = Vector3f(0, 0, 0);

  CDataType *mdGetDataType(void) const override;
  // The model to show; none when the sender gave none.
  CModelConfiguration *GetOrvantaModel(void);
  IDENT GetModelAnimation(void);
  FLOAT GetModelSize(void);
  FLOAT GetModelGameSize(void);
  FLOAT GetModelRotation(void);
  Vector3f GetModelOffset(void);
  // The centre of the model's bounding box; zero without a model.
  Vector3f GetModelPosition(void);
  // From that centre to the box's maximum corner; 0 without a model.
  FLOAT GetModelRadius(void);
};

// A new event of the type (declared defaults), on the engine heap; null
// with the code guard when the type is no script event class.
CScriptEvent *scrNewScriptEventOfType(CDataType *pdt);
template<class T> T *scrNewScriptEvent(void) {
  return static_cast<T *>(scrNewScriptEventOfType(mdTypeOf<T>()));
}

// Signals "VQ1Start" (a CVQ1StartScriptEvent) / "VQ1Trigger" (a
// CVQ1TriggerScriptEvent) carrying the causer on the target when a script
// waits for it there; TRUE when signalled. The event belongs to Lua then.
BOOL scrSignalVQ1Start(CEntity *penTarget, SBaseEntity *penCaused);
BOOL scrSignalVQ1Trigger(CEntity *penTarget, SBaseEntity *penCaused);
