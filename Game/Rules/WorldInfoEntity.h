#pragma once
// What the input layer uses of the world-information, game-information and
// voting-information entities of the current world.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Math/Quaternion.h"
#include "Engine/Base/Math/Vector.h"
#include "Game/Rules/ProjectParams.h"

class CCameraEntity;
class CEntity;
class CChapterInfoEntity;
class CDebrisEntity;
class CModelConfiguration;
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

  // ---- debris (WorldInfoDebris.cpp)
  // The view the world was last drawn from, by which debris is judged; the
  // identity at the origin and 90 degrees until a view is recorded.
  QuatVect en_qvLastRenderedView = QuatVect::Identity();
  FLOAT en_fLastRenderedFOVDeg = 90.0f;
  // The living debris, oldest first (not owned: each piece leaves when it
  // is deleted).
  CDynamicContainer<CDebrisEntity> en_cenLiveDebris;

  // How large a model at the position looks from the last view: its size
  // times the stretch over the distance, times 1 / tan(half the field of
  // view). 0 without a model; 1 while no player is active or no view was
  // recorded.
  virtual FLOAT GetApparentSize(CModelConfiguration *pmc, const Vector3f &vPosition, FLOAT fStretch);
  // Whether a player is active: the running game has a player puppet.
  virtual BOOL HasActivePlayer(void);
  // Whether a new piece of that apparent size is worth having: never below
  // the cull ratio, always under the budget, and at the budget only when it
  // looks larger than one of the older pieces (the newest is not compared).
  virtual BOOL AdmitDebris(FLOAT fApparentSize);
  // A new piece joins the living debris; past the budget the older piece
  // that looks smallest (the oldest on a tie) disappears to make room.
  virtual void AddLiveDebris(CDebrisEntity *penDebris);
  virtual void RemoveLiveDebris(CDebrisEntity *penDebris);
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
