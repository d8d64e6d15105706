#pragma once
// What a restart from a chapter needs, stored when the chapter starts: the
// world and the chapter, the statistics, every player's save, the entities
// that may not come back, and the states of the navigational beacons,
// mission objectives and secrets. CStoredLevelStatus keeps the snapshot of
// the level's first chapter, the one of the current chapter and the game
// parameters. Both live in saved games, so what they hold is outside data.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Game/LevelLogic/Progress/MissionObjectiveEntity.h"
#include "Game/AI/Navigation/Markers/NavigationalBeaconEntity.h"
#include "Game/LevelLogic/Progress/SecretEntity.h"
#include "Game/Player/PlayerSave.h"
#include "Game/Rules/ProjectParams.h"
#include "Game/Stats/GameStats.h"

class CEntity;

// The player saves one chapter status holds.
#define STORED_PLAYER_SAVES 64

// A growable list of entity IDs.
class CEntityIDContainer {
public:
  CStaticStackArray<ULONG> ec_aulEntityID;

  // Whether the entity's ID is listed.
  BOOL Contains(const Handle<CEntity> &hen) const;
  BOOL ContainsID(ULONG ulEntityID) const;
  // Appends the entity's ID; the new count. An entity without an ID (or no
  // entity) is not added.
  INDEX Add(const Handle<CEntity> &hen);
};

class CNavigationalBeaconData {
public:
  ULONG nbd_ulNavigationalBeaconID = 0;
  BOOL nbd_bActive = FALSE;
};

class CMissionObjectiveData {
public:
  ULONG mod_ulMissionObjectiveID = 0;
  MissionObjectiveState mod_mosMissionObjectiveState = MOS_NONE;
  INDEX mod_iRenderingIndex = 0;
};

class CSecretEntityData {
public:
  ULONG sed_ulSecretID = 0;
  SecretEntityState sed_sesState = SES_NONE;
};

class CStoredChapterStatus : public CObject {
public:
  CString scs_strWorld;
  INDEX scs_ulChapterEntityID = -1;  // -1: the start of the world
  CGameStats scs_gsGameStats;
  // Owned: the status deletes the saves these refer to.
  Handle<CPlayerSave> scs_ahpsPlayerData[STORED_PLAYER_SAVES];
  CEntityIDContainer scs_ceidUnableToResurrect;
  CStaticStackArray<CNavigationalBeaconData> scs_anbdNavigationalBeacons;
  CStaticStackArray<CMissionObjectiveData> scs_amodMissionObjectives;
  CStaticStackArray<CSecretEntityData> scs_asedSecretEntities;

  CStoredChapterStatus() = default;
  // Copies own their saves: only the deep copy below makes them.
  CStoredChapterStatus(const CStoredChapterStatus &) = delete;
  CStoredChapterStatus &operator=(const CStoredChapterStatus &) = delete;

  CDataType *mdGetDataType(void) const override;
  ~CStoredChapterStatus() override;
  // The first live save whose player name equals the name, ignoring ASCII
  // case; null when none.
  virtual CPlayerSave *FindPlayerSave(const CString &strPlayerName);
  // The chapter, the statistics and each live save, for the debugger.
  virtual CString GetDescription(void);

  // Deletes every live save and empties its slot.
  void DeletePlayerSaves(void);
  // Becomes a deep copy of the other status: its own copies of the saves.
  void CopyFrom(const CStoredChapterStatus &scsOther);
  // Only the saves: each slot gets its own copy of the other's save (a save
  // the slot holds already takes the other's values).
  void CopyPlayerSavesFrom(const CStoredChapterStatus &scsOther);
  // Only the saves: this status takes over the other's, whose slots are
  // left empty.
  void TakePlayerSavesFrom(CStoredChapterStatus &scsOther);
};

class CStoredLevelStatus : public CObject {
public:
  CStoredChapterStatus sls_scsFirstChapter;
  CStoredChapterStatus sls_scsCurrentChapter;
  CProjectParams sls_sgpGameParams;

  CDataType *mdGetDataType(void) const override;
  CStoredLevelStatus() = default;
  CStoredLevelStatus(const CStoredLevelStatus &) = delete;
  CStoredLevelStatus &operator=(const CStoredLevelStatus &) = delete;
  // Parameters first, then the current chapter, then the first chapter
  // (the reverse of construction, as the members fall).
  ~CStoredLevelStatus() override = default;
  // Becomes a deep copy of the other status.
  void CopyFrom(const CStoredLevelStatus &slsOther);
};

// The current world's entity with the ID; null without a world or such an
// entity.
CEntity *FindEntityByID(ULONG ulEntityID);
