#pragma once
// SBaseEntity: the base of the game entities. It adds the chapter the
// entity belongs to, boots entities made during play at once, receives
// entity events (HandleEvent) and declares the script events that mirror
// them.

#include "Engine/World/Entities/BaseEntity.h"

class CEntityEvent;
class CGameStats;

class SBaseEntity : public CBaseEntity {
public:
  Handle<CChapterInfoEntity> en_henChapter;

  CDataType *mdGetDataType(void) const override;

  // Also takes the chapter named by the properties' ep_hepChapter.
  void OnCreate(CEntityProperties *pep) override;
  void OnUpdateProperties(CEntityProperties *pep) override;
  // OnBoot.
  void OnCreatedAtRunTime(void) override;
  CChapterInfoEntity *GetChapter(void) override;
  // The entity-event sender delivers here; nothing by default.
  virtual INDEX HandleEvent(const CEntityEvent &ee);
  // When a level starts, the game counts its totals: an entity that stands
  // for enemies or secrets adds them to the current level's totals, times
  // the multiplier. Nothing by default.
  virtual void ContributeToGameTotalStats(CGameStats &gs, INDEX iMultiplier, BOOL bThroughDeathSpawner);

  // Deletes the child entities made during play (entity ID -1).
  void DeleteRuntimeChildren(void);
  // The live entity of the linked properties when this entity's spawn flags
  // are all set in its own; otherwise none (with an error when the link is
  // more restrictive, and the caller clears its link).
  CEntity *CheckLinkSpawnFlags(CEntityProperties *pepLinked);

  // Attach an aspect (or the aspect of a handle) of this entity to the
  // entity of the properties, keeping its absolute placement.
  void ParentAspectToEntityOf(CAspect *pas, CEntityProperties *pep);
  void ParentHandleAspectToEntityOf(const Handle<CAspect> &has, CEntityProperties *pep);

  // Script-callable "SBaseEntity::Delete".
  void ScriptDelete(void);
};
