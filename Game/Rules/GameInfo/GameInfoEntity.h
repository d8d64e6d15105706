#pragma once
// CGameInfoEntity: the game-information entity of a running game, made by
// the world information when a world starts without one and carried into
// the next world on a level change. It holds the player slots (0 to 15
// network clients, 16 the server's or the local player) and answers what
// the input layer and the world information ask of the game.

#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/Base/Text/String.h"

class CBootKeepList;
class CChapterInfoEntity;
class CPlayerBrainEntity;
class CVotingInfoEntity;

// The number of player slots, and the slot of the local game's player.
#define GAME_PLAYER_SLOTS 17
#define PLAYER_INDEX_LOCAL 16

class CGameInfoProperties : public CBaseProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CGameInfoEntity : public SBaseEntity {
public:
  CDataType *mdGetDataType(void) const override;

  // Null when no brain sits at the slot.
  virtual CPlayerBrainEntity *GetPlayerBrain(INDEX iPlayer);
  virtual INDEX GetPlayerSlotCount(void);
  virtual void AddPlayer(INDEX iPlayer, const CString &strName);
  // sgp_gtGameType of the game parameters.
  virtual INDEX GetGameType(void);
  virtual BOOL AllowsCheating(void);
  virtual void OnKillAllCheat(void);
  virtual CVotingInfoEntity *GetVotingInfo(void);

  // ---- What the world information asks ----
  // The slots a brain sits in.
  virtual INDEX GetPlayerCount(void);
  // A new level begins: the level's statistics start afresh.
  virtual void RestartLevelStats(void);
  // The difficulty parameters the game runs with, from the game parameters.
  virtual void TakeEffectiveDifficultyParams(void);
  // A chapter started: its player settings apply from now on.
  virtual void TakeChapterSettings(CChapterInfoEntity *penChapter);
  // The file name of the level being played (its statistics' record).
  virtual CString GetLevelFileName(void);
  // Whether the game's statistics say that cheats are in use.
  virtual BOOL AreCheatsInUse(void);
  // The stored status of the level's current chapter: the entities that do
  // not come back when the chapter is restarted; null when none is stored.
  virtual CBootKeepList *GetStoredChapterRecord(void);
};
