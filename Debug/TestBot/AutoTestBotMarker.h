#pragma once
// The test bot's route: path markers chained by their next links, each of
// which may tell the bot to wait there, use or shoot an entity, teleport
// onto it, or ignore enemies, items or the navigation while heading for it.
// They do nothing by themselves; the bot reads them.

#include "Game/AI/Navigation/Markers/PathMarkerEntity.h"

enum AutoTestBotMarkerFlags : ULONG {
  ATBMF_IGNORE_ENEMIES = 1,
  ATBMF_IGNORE_ITEMS = 2,
  ATBMF_IGNORE_NAVIGATION = 4,
  ATBMF_ABANDON_AFTER_1_SECOND = 8,
  ATBMF_SHOOT_USE_ENTITY = 16,
  ATBMF_TELEPORT_TO_MARKER = 32,
  ATBMF_DONT_COME_CLOSE_TO_NEXT_MARKER = 64,
};

#define ATB_MARKER_DEFAULT_COLOR 0xFF00FF00UL

class CAutoTestBotMarkerProperties : public CPathMarkerProperties {
public:
  // The older form of the teleport flag, moved onto the next marker when
  // the record is copied.
  BOOL ep_bTeleportToNextMarker = FALSE;
  FLOAT ep_fWaitTime = -1.0f;  // at most 0: no waiting
  Handle<SBaseProperties> ep_hepUse;
  Handle<SBaseProperties> ep_hepUsePositionTarget;
  ULONG ep_ulMarkerFlags = 0;  // AutoTestBotMarkerFlags

  CAutoTestBotMarkerProperties() { ep_colColor = ATB_MARKER_DEFAULT_COLOR; }
  CDataType *mdGetDataType(void) const override;
  // The copy hook: the older teleport flag becomes ATBMF_TELEPORT_TO_MARKER
  // of the next marker when that is a test bot marker, and is cleared.
  void mdPostCopy(void) override;
  // The same conversion for a record as the level gives it.
  void ConvertTeleportFlag(void);
};

class CAutoTestBotMarkerEntity : public CPathMarkerEntity {
public:
  FLOAT en_fWaitTime = 0.0f;
  Handle<SBaseEntity> en_henUse;
  Handle<SBaseEntity> en_henUsePositionTarget;
  ULONG en_ulMarkerFlags = 0;  // AutoTestBotMarkerFlags

  CDataType *mdGetDataType(void) const override;
  // The path marker's creation, then the wait time and the flags.
  void OnCreate(CEntityProperties *pep) override;
  // The path marker's links, then the use entities (none for an empty
  // handle or one that names no entity).
  void OnUpdateProperties(CEntityProperties *pep) override;

  // The wait in seconds; one that is not finite (level content) is none.
  FLOAT GetWaitTime(void) const;
  // The next marker when it is a test bot marker: a plain path marker
  // ends the route.
  CAutoTestBotMarkerEntity *GetNextBotMarker(void) const;
};

// The marker when the entity is a test bot marker, else null.
CAutoTestBotMarkerEntity *atbAsMarker(CEntity *pen);
