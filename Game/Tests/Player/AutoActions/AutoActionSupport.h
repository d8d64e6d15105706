#pragma once
// The local player in the test world of a running game whose type the test
// sets (single player at first), with player action markers and event
// targets that note the triggers they receive.

#include "Game/Tests/Player/World/PlayerWorldSupport.h"
#include "Game/Tests/Project/FixedTimeGame.h"
#include "Game/Player/AutoActions/PlayerAutoActionHandler.h"
#include "Game/LevelLogic/Logic/Actions/VQ1PlayerActionMarkerEntity.h"
#include "Game/LevelLogic/Logic/VQ1WorldLink.h"

// The game notes that it was asked to end.
class CPafGame : public CFixedTimeGame {
public:
  INDEX pg_ctEndGame = 0;
  void EndGame(void) override { pg_ctEndGame++; }
};

class PlayerAutoActionFixture : public PlayerWorldFixture {
protected:
  CProjectInstance *paf_ppiSaved = nullptr;
  CPafGame *paf_pgame = nullptr;
  CString paf_strWorldSaved;
  BOOL paf_bWorldRunningSaved = FALSE;

  void SetUp(void) override;
  void TearDown(void) override;
  void SetGameType(INDEX iGameType);
  // A marker of the action at the position (looking along -z).
  CVQ1PlayerActionMarkerEntity *NewMarker(PlayerAutoAction paa, const Vector3f &vPosition);
  // An entity noting the events it receives, made the marker's trigger.
  CPwtEventTarget *NewTriggerOf(CVQ1PlayerActionMarkerEntity *penMarker);
  CVQ1WorldLinkEntity *NewWorldLink(const char *strWorld);
  // The trigger that starts the marker, caused by the entity.
  static void Trigger(CVQ1PlayerActionMarkerEntity *penMarker, CEntity *penCause);
  static INDEX CountTriggers(const CPwtEventTarget *penTarget);
};
