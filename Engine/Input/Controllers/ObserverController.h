#pragma once
// The observer controller of spectators and demo playback: it follows
// another player's brain, shows that player's HUD and makes the observed
// puppet's view the listener of sound and vibration: each drawn frame adds
// it to the current world's sound sync list.

#include "Engine/Input/Controllers/InputController.h"
#include "Engine/Base/Memory/Handle.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"

class CObserverController : public CInputController {
public:
  // Weak: a brain that goes (the player left) is observed no longer.
  Handle<CPlayerBrainEntity> oc_hObserved;
  INDEX oc_iReserved = 0;
  // A demo whose viewer has no player to follow is watched through the free
  // camera, switched on here (and off again once a player turns up).
  BOOL oc_bFreeView = FALSE;

  CPlayerBrainEntity *GetObserved(void) const { return oc_hObserved.Get(); }

  const char *GetTypeName(void) const override { return "CObserverController"; }
  void Update(CInputBindings &ib) override;
  void IdleUpdate(void) override;
  void RenderOverlay(CDrawPort *pdp) override;
  CString GetPlaceholderText(const char *strName, INDEX iValue) override;
  // The brain to observe: the local client's in a demo, else the nearest.
  // A demo's world without that player shows through the free camera, from
  // the current chapter's start at eye height.
  void FindTarget(void);
};

// The nearest player brain of the current world, found by the world's
// search over its chapters (installed by the world; null without one).
typedef CPlayerBrainEntity *(*FFindNearestPlayerBrain)(void);
void inpSetNearestPlayerBrainFinder(FFindNearestPlayerBrain pfFind);
