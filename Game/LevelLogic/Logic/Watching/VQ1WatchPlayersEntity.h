#pragma once
// CVQ1WatchPlayersEntity: watches the distance between a point and the
// nearest visible player, polling at a fixed period. When that player
// comes strictly within the distance, the owner hears the close event with
// the player as causer; when no player is within it any more, the far
// target (or the owner) hears the far event. Only a change sends. The point
// is the watcher itself, as a range watcher, or its owner.

#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Engine/World/Properties/EntityProperties.h"

enum WatchPlayersMode : INDEX {
  WPM_CLOSE = 0,
  WPM_FAR = 1,
};

// The shortest polling period.
#define VQ1WATCH_MIN_WAIT 0.1f

class CVQ1WatchPlayersProperties : public SBaseProperties {
public:
  Handle<SBaseProperties> ep_hepOwner;
  Handle<SBaseProperties> ep_hepFar;
  FLOAT ep_fWaitTime = 0.1f;
  FLOAT ep_fDistance = 100.0f;
  BOOL ep_bRangeWatcher = TRUE;
  EventEType ep_eetEventClose = EET_TRIGGER;
  EventEType ep_eetEventFar = EET_ENVIRONMENTSTOP;
  BOOL ep_bActive = TRUE;

  CDataType *mdGetDataType(void) const override;
  // Floats that are not finite take their defaults.
  void mdPostRead(void) override;
  Box3f GetEditorBox(void) override { return Box3f(-0.25f, -0.25f, -0.25f, 0.25f, 0.25f, 0.25f); }
};

class CVQ1WatchPlayersEntity : public SBaseEntity {
public:
  Handle<CEditorPrimitiveRenderable> en_pre;  // the editor marker and the placement
  Handle<SBaseEntity> en_henOwner;  // hears the close event; watched when no range watcher
  Handle<SBaseEntity> en_henFar;    // hears the far event instead of the owner
  FLOAT en_fWaitTime = 0.1f;        // polling period, at least VQ1WATCH_MIN_WAIT
  FLOAT en_fDistance = 100.0f;
  BOOL en_bRangeWatcher = TRUE;     // watches around itself
  EventEType en_eetEventClose = EET_TRIGGER;
  EventEType en_eetEventFar = EET_ENVIRONMENTSTOP;
  BOOL en_bActive = TRUE;           // polling
  Handle<SBaseEntity> en_henCurrentWatch;  // the nearest visible player at the last poll
  WatchPlayersMode en_wpmCurrentWatchMode = WPM_FAR;

  CVQ1WatchPlayersEntity() = default;
  CVQ1WatchPlayersEntity(const CVQ1WatchPlayersEntity &) = delete;
  CVQ1WatchPlayersEntity &operator=(const CVQ1WatchPlayersEntity &) = delete;
  ~CVQ1WatchPlayersEntity() override;
  CDataType *mdGetDataType(void) const override;
  void mdPostRead(void) override;
  void OnCreate(CEntityProperties *pep) override;
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  void OnBoot(void) override;
  // The marker's placement (the identity without it), which a range
  // watcher watches around.
  void SetPlacement(const QuatVect &qvPlacement) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  using SBaseEntity::GetPlacement;
  // Activation starts polling, deactivation stops it; the mode stays.
  INDEX HandleEvent(const CEntityEvent &ee) override;

  // ---- Script-callable ----
  // The polling step; schedules the next one while active.
  void WatchPlayers(void);

  // Whether a visible player is strictly within the distance of the
  // watched point; remembers the nearest one.
  BOOL IsAnyPlayerClose(void);
};
