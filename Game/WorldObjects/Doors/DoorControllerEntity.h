#pragma once
// The first-episode door controller: an invisible box that triggers its two
// targets (usually the wings of a moving-brush door) when a valid entity
// enters it. A triggered controller waits for an outside trigger first and
// a locked one waits for its key; until then a touch triggers the "locked"
// target instead. It triggers on every touch, or once per entry when it
// tracks its touchers from step to step. A key item that is picked unlocks
// the locked controllers waiting for its relic (en_kitKey): their internal
// state becomes DCIS_AUTO.
//
//   DoorControllerSetup.cpp         set-up, box, detector, placement
//   DoorControllerTriggering.cpp    touchers, the step, events
//   DoorControllerDeclarations.cpp  reflection and the repair after reading
//
// Main thread only.

#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Game/Items/Kinds/KeyItemType.h"

class CEditorPrimitiveRenderable;
class CPrimitiveHull;
struct SContactNotification;

#define DOORCONTROLLER_DEFAULT_WIDTH 2.0f
#define DOORCONTROLLER_DEFAULT_HEIGHT 3.0f

enum DoorType : SLONG {
  DT_AUTO = 0,
  DT_TRIGGERED = 1,
  DT_LOCKED = 2,
  DT_TRIGGEREDAUTO = 3,
};

enum DoorControllerTouchTriggering : SLONG {
  DCTT_AUTO = 0,
  DCTT_TRIGGER_ONCE = 1,
  DCTT_TRIGGER_CONTINUOS = 2,
};

enum DoorControllerInternalState : INDEX {
  DCIS_AUTO = 0,
  DCIS_TRIGGERED = 1,
  DCIS_LOCKED = 2,
  DCIS_TRIGGERED_AUTO = 3,
  DCIS_DUMMY = 4,
};

class CVQ1DoorControllerProperties : public SBaseProperties {
public:
  Handle<SBaseProperties> ep_hepTarget1;
  Handle<SBaseProperties> ep_hepTarget2;
  FLOAT ep_fWidth = DOORCONTROLLER_DEFAULT_WIDTH;    // along x and z
  FLOAT ep_fHeight = DOORCONTROLLER_DEFAULT_HEIGHT;  // along y
  BOOL ep_bPlayersOnly = TRUE;
  DoorType ep_dtType = DT_AUTO;
  CString ep_strLockedMessage;  // kept as data; the controller never reads it
  Handle<SBaseProperties> ep_hepLockedTarget;
  KeyItemType ep_kitKey = KIT_BOOKOFWISDOM;
  BOOL ep_bTriggerOnAnything = FALSE;  // kept as data; the controller never reads it
  BOOL ep_bActive = TRUE;
  DoorControllerTouchTriggering ep_dcttTouchTriggeringType = DCTT_AUTO;

  CDataType *mdGetDataType(void) const override;
  // FLOATs that are not finite take their defaults; a type or triggering
  // outside its range counts as the automatic one.
  void mdPostRead(void) override;
  // (0, 0, 0) to (width, height, width).
  Box3f GetEditorBox(void) override;
};

class CVQ1DoorControllerEntity : public SBaseEntity {
public:
  Handle<CEditorPrimitiveRenderable> en_pre;  // the box and the placement
  Handle<CPrimitiveHull> en_phu;              // the detector, below en_pre
  Handle<SBaseEntity> en_henTarget1;
  Handle<SBaseEntity> en_henTarget2;
  FLOAT en_fWidth = 1.0f;
  FLOAT en_fHeight = 1.0f;
  BOOL en_bPlayersOnly = TRUE;
  DoorType en_dtType = DT_AUTO;
  CString en_strLockedMessage;
  Handle<SBaseEntity> en_henLockedTarget;
  KeyItemType en_kitKey = KIT_BOOKOFWISDOM;  // the relic that unlocks it
  BOOL en_bTriggerOnAnything = FALSE;
  BOOL en_bActive = TRUE;
  Handle<SBaseEntity> en_henCaused;  // who caused the last triggering
  DoorControllerInternalState en_dcisInternalState = DCIS_AUTO;
  // Touchers of this step and of the previous one; en_iActiveTouchedEntitiesArray
  // says which collects.
  CStaticStackArray<Handle<CEntity>> en_aeaTouchedEntities[2];
  INDEX en_iActiveTouchedEntitiesArray = 0;
  BOOL en_bOnStepEnabled = FALSE;
  BOOL en_bTrackTouchingEntities = FALSE;  // once per entry

  CVQ1DoorControllerEntity() = default;
  CVQ1DoorControllerEntity(const CVQ1DoorControllerEntity &) = delete;
  CVQ1DoorControllerEntity &operator=(const CVQ1DoorControllerEntity &) = delete;
  ~CVQ1DoorControllerEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Sizes that are not finite take 1, as before the set-up.
  void mdPostRead(void) override;

  // ---- set-up (DoorControllerSetup.cpp)
  void OnCreate(CEntityProperties *pep) override;
  // Finds the targets and decides how touches are taken.
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  // The corner placement: the box is centred half its size away from it.
  void SetPlacement(const QuatVect &qvPlacement) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  using SBaseEntity::GetPlacement;
  // (0, 0, 0) to (width, height, width).
  void GetBoundingBox(Box3f &boxBounds) const override;
  void OnBoot(void) override;
  // No detector while it is an inactive automatic controller or inert;
  // otherwise one, for players only or for anything as the copy says.
  void UpdateDetector(void);

  // ---- triggering (DoorControllerTriggering.cpp)
  // Ignored on clients. Without tracking the toucher is processed at once;
  // with it, it is noted for the step.
  void OnTouch(const SContactNotification &cn) override;
  // Processes the touchers that were not inside in the previous step.
  void OnStep(void) override;
  INDEX HandleEvent(const CEntityEvent &ee) override;
  // What an entity touching the controller does by its internal state (also
  // the player's automatic actions call it); a null entity does nothing.
  void ProcessToucher(CEntity *pen);
  // The player itself, or anything when not players only; a character only
  // while alive.
  BOOL IsValidActivator(CEntity *pen) const;
  // Both targets receive ETrigger caused by en_henCaused.
  void TriggerTargets(void);

private:
  Vector3f GetHalfBox(void) const;
  void DeleteAspects(void);
};
