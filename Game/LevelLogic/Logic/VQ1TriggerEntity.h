#pragma once
// CVQ1TriggerEntity: the switchboard of the first-episode levels. Fired by
// a trigger event (or a start, or by itself at boot), it sends each of its
// ten targets the event chosen for it, optionally one event to everything
// in a box around itself, grants its score once, shows its message to the
// player who caused it and counts down its uses. It can count incoming
// trigger events, wait before sending, and be switched off and on; an
// immediate send that re-enters the same trigger more than 100 levels deep
// is refused with an error.

#include "Game/LevelLogic/Logic/VQ1EventSending.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

#define VQ1TRIGGER_TARGETS 10
// Immediate sends may re-enter one trigger this many times.
#define VQ1TRIGGER_MAX_NESTING 100

enum TriggerInternalState : SLONG {
  TIS_READY = 0,
  TIS_WAITING_BEFORE_SENDING_EVENT = 1,
};

class CSendingScope;

class CVQ1TriggerProperties : public SBaseProperties {
public:
  Handle<CEntityProperties> ep_hepTarget1;
  Handle<CEntityProperties> ep_hepTarget2;
  Handle<CEntityProperties> ep_hepTarget3;
  Handle<CEntityProperties> ep_hepTarget4;
  Handle<CEntityProperties> ep_hepTarget5;
  Handle<CEntityProperties> ep_hepTarget6;
  Handle<CEntityProperties> ep_hepTarget7;
  Handle<CEntityProperties> ep_hepTarget8;
  Handle<CEntityProperties> ep_hepTarget9;
  Handle<CEntityProperties> ep_hepTarget10;
  EventEType ep_eetEvent1 = EET_TRIGGER;
  EventEType ep_eetEvent2 = EET_TRIGGER;
  EventEType ep_eetEvent3 = EET_TRIGGER;
  EventEType ep_eetEvent4 = EET_TRIGGER;
  EventEType ep_eetEvent5 = EET_TRIGGER;
  EventEType ep_eetEvent6 = EET_TRIGGER;
  EventEType ep_eetEvent7 = EET_TRIGGER;
  EventEType ep_eetEvent8 = EET_TRIGGER;
  EventEType ep_eetEvent9 = EET_TRIGGER;
  EventEType ep_eetEvent10 = EET_TRIGGER;
  CTransString ep_tsMessage;
  FLOAT ep_fMessageTime = 3.0f;
  MessageSound ep_mssMessageSound = MSS_NONE;
  FLOAT ep_fScore = 0.0f;
  FLOAT ep_fWaitTime = 0.0f;
  BOOL ep_bAutoStart = FALSE;
  INDEX ep_iCount = 1;
  BOOL ep_bUseCount = FALSE;
  BOOL ep_bReuseCount = FALSE;
  BOOL ep_bTellCount = FALSE;
  BOOL ep_bActive = TRUE;
  FLOAT ep_fSendRange = 1.0f;
  EventEType ep_eetRange = EET_IGNORE;
  INDEX ep_ctMaxTrigs = -1;

  // The target and event members, first to tenth.
  static Handle<CEntityProperties> CVQ1TriggerProperties::*const ep_apmTargets[VQ1TRIGGER_TARGETS];
  static EventEType CVQ1TriggerProperties::*const ep_apmEvents[VQ1TRIGGER_TARGETS];

  CDataType *mdGetDataType(void) const override;
  // Floats that are not finite take their defaults.
  void mdPostRead(void) override;
  Box3f GetEditorBox(void) override;
};

class CVQ1TriggerEntity : public SBaseEntity {
public:
  Handle<CEditorPrimitiveRenderable> en_pre;  // the editor marker and the placement; not saved
  // Where its marker stands, kept so that the marker can be made again when
  // the entity comes from a world file or a saved game.
  QuatVect en_qvPlaced = QuatVect::Identity();
  Handle<SBaseEntity> en_henTarget1;
  Handle<SBaseEntity> en_henTarget2;
  Handle<SBaseEntity> en_henTarget3;
  Handle<SBaseEntity> en_henTarget4;
  Handle<SBaseEntity> en_henTarget5;
  Handle<SBaseEntity> en_henTarget6;
  Handle<SBaseEntity> en_henTarget7;
  Handle<SBaseEntity> en_henTarget8;
  Handle<SBaseEntity> en_henTarget9;
  Handle<SBaseEntity> en_henTarget10;
  EventEType en_eetEvent1 = EET_TRIGGER;
  EventEType en_eetEvent2 = EET_TRIGGER;
  EventEType en_eetEvent3 = EET_TRIGGER;
  EventEType en_eetEvent4 = EET_TRIGGER;
  EventEType en_eetEvent5 = EET_TRIGGER;
  EventEType en_eetEvent6 = EET_TRIGGER;
  EventEType en_eetEvent7 = EET_TRIGGER;
  EventEType en_eetEvent8 = EET_TRIGGER;
  EventEType en_eetEvent9 = EET_TRIGGER;
  EventEType en_eetEvent10 = EET_TRIGGER;
  CTransString en_tsMessage;
  FLOAT en_fMessageTime = 3.0f;
  MessageSound en_mssMessageSound = MSS_NONE;
  FLOAT en_fScore = 0.0f;
  FLOAT en_fWaitTime = 0.0f;
  BOOL en_bAutoStart = FALSE;
  INDEX en_iCount = 1;
  BOOL en_bUseCount = FALSE;
  BOOL en_bReuseCount = FALSE;
  BOOL en_bTellCount = FALSE;
  BOOL en_bActive = TRUE;
  FLOAT en_fSendRange = 1.0f;
  EventEType en_eetRange = EET_IGNORE;
  INDEX en_iCountTmp = 0;
  Handle<SBaseEntity> en_henCaused;
  INDEX en_ctMaxTrigs = -1;  // sends left; -1 unlimited
  TriggerInternalState en_tisInternalState = TIS_READY;
  INDEX en_ctInfiniteRecursionProtection = 0;

  // The target and event members, first to tenth.
  static Handle<SBaseEntity> CVQ1TriggerEntity::*const en_apmTargets[VQ1TRIGGER_TARGETS];
  static EventEType CVQ1TriggerEntity::*const en_apmEvents[VQ1TRIGGER_TARGETS];

  CVQ1TriggerEntity() = default;
  CVQ1TriggerEntity(const CVQ1TriggerEntity &) = delete;
  CVQ1TriggerEntity &operator=(const CVQ1TriggerEntity &) = delete;
  ~CVQ1TriggerEntity() override;
  CDataType *mdGetDataType(void) const override;
  // A saved game is read between calls: the nesting depth starts at 0, and
  // values the trigger cannot act on take safe ones.
  void mdPostRead(void) override;
  void OnCreate(CEntityProperties *pep) override;
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  // Read from a file, it gets its marker at the kept placement.
  void OnWorldStarted(void) override;
  void SetPlacement(const QuatVect &qvPlacement) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  using SBaseEntity::GetPlacement;
  void GetBoundingBox(Box3f &boxBounds) const override;
  void OnBoot(void) override;
  void ContributeToGameTotalStats(CGameStats &gs, INDEX iMultiplier, BOOL bThroughDeathSpawner) override;
  INDEX HandleEvent(const CEntityEvent &ee) override;

  // Fires: after the wait as a think, else now.
  void SendEventToTargets(void);
  // Sends now (script-callable; the delayed send's think).
  void SendEventToTargets_internal(void);

private:
  // The box with its cone at the placement, in place of any before.
  void MakeMarker(const QuatVect &qvBox);
  // The send itself; stops when the trigger is deleted meanwhile.
  void SendNow(const CSendingScope &ss);
  void OnTriggerEvent(const Handle<SBaseEntity> &henCaused);
  // The message to the causing player and, in a network game, to the others.
  void ShowAndBroadcast(const CString &strText, const CString &strArgument, FLOAT fDuration, MessageSound mss);
};
