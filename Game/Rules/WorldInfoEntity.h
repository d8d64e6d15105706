#pragma once
// What the input layer uses of the world-information, game-information and
// voting-information entities of the current world.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Game/Rules/ProjectParams.h"

class CCameraEntity;
class CEntity;
class CChapterInfoEntity;
class CHidingSpot;
class CPlayerBrainEntity;


// The local player index of a local game.
#define PLAYER_INDEX_LOCAL 16

class CVotingInfoEntity {
public:
  virtual ~CVotingInfoEntity() = default;
  virtual BOOL IsVoteInProgress(void) = 0;
  virtual void VoteYes(INDEX iPlayer) = 0;
  virtual void VoteNo(INDEX iPlayer) = 0;
};

class CGameInfoEntity {
public:
  virtual ~CGameInfoEntity() = default;
  // Null when no brain sits at the index.
  virtual CPlayerBrainEntity *GetPlayerBrain(INDEX iPlayer) = 0;
  virtual INDEX GetPlayerSlotCount(void) = 0;
  virtual void AddPlayer(INDEX iPlayer, const CString &strName) = 0;
  // sgp_gtGameType of the game parameters.
  virtual INDEX GetGameType(void) = 0;
  virtual BOOL AllowsCheating(void) = 0;
  virtual void OnKillAllCheat(void) = 0;
  virtual CVotingInfoEntity *GetVotingInfo(void) = 0;
};

class CWorldInfoEntity {
public:
  // The world's hiding spots (not owned; each spot leaves when deleted).
  CDynamicContainer<CHidingSpot> en_chsHidingSpots;

  virtual ~CWorldInfoEntity() = default;
  virtual CGameInfoEntity *GetGameInfo(void) = 0;
  // Null when no camera sequence runs.
  virtual CCameraEntity *GetCamera(void) = 0;
  virtual void SetRealTimeFactor(FLOAT fFactor) = 0;
  virtual void cliResetWorldToCurrentChapter(void) = 0;
  virtual void cliResetWorldToFirstChapter(void) = 0;
  virtual void cliResetWorldToPreviousChapter(void) = 0;
  virtual void cliResetWorldToNextChapter(void) = 0;
  virtual void cliStoreFavoriteChapter(void) = 0;
  virtual void cliRestoreFavoriteChapter(void) = 0;
  virtual void cliJumpToNextLevel(void) = 0;
  // Starts a freshly loaded world at its first chapter, before its scripts
  // run; the reset to the first chapter unless the entity knows better.
  virtual void StartWorld(void) { cliResetWorldToFirstChapter(); }
  // Time played on the world, in seconds.
  virtual FLOAT GetPlayedSeconds(void) = 0;
  // What the boot pass of a reset asks: the kind of the running reset (2:
  // entities on the keep list stay as they are), the index of the running
  // reset in the engine's reset table, and whether a chapter stays down
  // when the given chapter boots. A world without chapters: kind 0, index
  // 0, nothing excluded.
  virtual INDEX GetResetKind(void) { return 0; }
  virtual INDEX GetCurrentResetIndex(void) { return 0; }
  virtual BOOL IsChapterExcludedFromBooting(CChapterInfoEntity *penChapter, CChapterInfoEntity *penBooted) {
    (void)penChapter;
    (void)penBooted;
    return FALSE;
  }
};

// The macro side of a chapter reset: the macros of the entities of the
// chapters being reset stop running before those entities go down, and
// after the chapter's entities booted every macro entity among them runs
// one pass at once, so its macros start in the reset itself. Other entities
// are passed over.
void wieDisableMacrosOf(const CDynamicContainer<CEntity> &cenEntities);
void wieExecuteMacrosOf(const CDynamicContainer<CEntity> &cenEntities);

// The current world's world-info entity (its wo_penWorldInfo, when that is
// one), else the one set below (null: none).
CWorldInfoEntity *wldGetWorldInfo(void);
void wldSetWorldInfo(CWorldInfoEntity *pwie);
// The current world's world-info entity of whatever class (the renderables
// it owns stay out of the visibility domain); null without a world or one.
CEntity *wldGetWorldInfoEntity(void);
// Through the current world information; null when missing.
CGameInfoEntity *wldGetGameInfo(void);
CVotingInfoEntity *wldGetVotingInfo(void);
BOOL IsVoteInProgress(void);
// The vote of the local player (or of the local game's player).
void jorrVoteYes(void);
void jorrVoteNo(void);
// Allows the vote type again: removes every occurrence of it from
// prj_strDisabledVoteTypes (items separated by ";", case ignored). An empty
// type changes nothing.
void jorrVoteEnable(const CString &strVoteType);
