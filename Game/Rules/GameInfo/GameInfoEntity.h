#pragma once
// CGameInfoEntity: the rules entity of a running game, made by the world
// information when a world starts without one and carried into the next
// world on a level change. It holds the 17 player slots (0 to 15 network
// clients, 16 the server's or the local player), the game's statistics and
// parameters, and the deathmatch winner; it steps the playing time and the
// deathmatch time limit. Methods that change the game run on the authority
// and are sent to every client; a client runs them only when the server
// sends them.

#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Memory/Handle.h"
#include "Game/Rules/GameDifficulties.h"
#include "Game/Rules/ProjectParams.h"
#include "Game/Stats/GameStats.h"
#include "Game/Puppet/Damage/DamageTypes.h"
#include "Engine/World/Passes/BootSelection.h"

class CBootKeepList;
class CPlayerProfile;
class CChapterInfoEntity;
class CPlayerBrainEntity;
class CPlayerPuppetEntity;
class CPuppetEntity;
class CSimulation;
class CStoredChapterStatus;
class CStoredLevelStatus;
class CVotingInfoEntity;

// The number of player slots, and the slot of the local game's player.
#define GAME_PLAYER_SLOTS 17
#define PLAYER_INDEX_LOCAL 16

// Flags of BroadcastLogMessage.
#define BLM_NOT_TO_PLAYER   0x01UL  // not shown to the given player
#define BLM_PREFIX_NAME     0x02UL  // the given player's name leads the text
#define BLM_DEATH           0x04UL  // a death: also in each player's list of deaths

// Bits of CGameInfoEntity::en_ulFlags.
#define GIF_PLAYER_SHOT 0x01UL  // a player's shooter fired

class CGameInfoProperties : public SBaseProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CGameInfoEntity : public SBaseEntity {
public:
  Handle<CPlayerBrainEntity> en_ahenPlayers[GAME_PLAYER_SLOTS];
  CGameStats en_gsGameStats;
  CProjectParams en_gamGameParams;
  // The level's chapter save; owned (deleted with the entity).
  Handle<CStoredLevelStatus> en_hslsStoredLevelStatus;
  // The voting entity of a network game; made on servers only.
  Handle<CEntity> en_henVotingInfoEntity;
  INDEX en_iWinnerIndex = -1;  // -1 while nobody has won
  Time en_tmRoundEnd = Time{0};
  INDEX en_iScoreMultiplier = 0;
  // Stays TRUE while the blood-and-gore skin was the hippie one (2) for the
  // whole level.
  BOOL en_bOnlyHippieBloodUsed = TRUE;
  // Short names of the item kinds left out in a deathmatch, separated by
  // ";" ("HealthL" for CHealthItemLEntity); run time.
  CString en_strDeathmatchExcludedItems;
  CDifficultyParams en_dpDifficulty;
  // The cheat flags last sent to the local player's puppet; all bits set
  // so that the first step sends them.
  ULONG en_ulLastCheatMask = 0xFFFFFFFFUL;
  ULONG en_ulFlags = 0;  // GIF_ bits
  // The entities a reset to the current chapter keeps down, found by the
  // IDs of the chapter save at each reset.
  CBootKeepList en_bklUnableToResurrect;
  // What a client takes from the server's game: the game type, the
  // deathmatch time limit in minutes and the level's playing time in
  // seconds (-1 until the server wrote them).
  INDEX en_iNetGameType = -1;
  INDEX en_ctNetTimeLimit = -1;
  SLONG en_slNetPlayingTime = -1;

  ~CGameInfoEntity() override;
  CDataType *mdGetDataType(void) const override;
  // A copy of statistics marked as tampered marks this game too.
  void mdPostCopy(void) override;
  void OnCreate(CEntityProperties *pep) override;
  // On a client, once the entity was made from the server's data: it is the
  // world's game information, and the running game takes its game type and
  // difficulty.
  void OnCreatedFromServer(void);
  void OnStep(void) override;
  // The last part of every step on every machine: the cheat switches and
  // requests go to the first local player (GameInfoCheats.cpp).
  void ApplyCheatRequests(void);
  void OnBoot(void) override;
  void PostWorldChange(void) override;
  void OnDelete(void) override;
  ENetBehavior GetNetBehavior(void) const override;
  void PrepareNetSync(void) override;
  // A client that joined late learns the game from these: the first state
  // also makes the running game take its game type (OnCreatedFromServer).
  void ApplyReceivedState(INDEX iInitialUpdate) override;
  FLOAT GetRelevantDistance(void) const override;
  // Carried into the next world on a level change.
  BOOL PrepareForWorldChange(void) override;
  // After a saved game was restored: entering more than a second after the
  // world's start means the level was loaded.
  void OnAfterRestore(void) override;

  // ---- Slots ----
  // The brain in the slot; null for -1, for other slots outside 0..16 and
  // for empty slots.
  virtual CPlayerBrainEntity *GetPlayerBrain(INDEX iPlayer);
  virtual INDEX GetPlayerSlotCount(void);
  // The slot's player puppet, null without one.
  CPlayerPuppetEntity *GetPlayerPuppet(INDEX iPlayer);
  // The puppet of the only player, when exactly one slot is occupied.
  CPlayerPuppetEntity *GetOnlyPlayerPuppet(void);
  // The player's request to join (see CreatePlayer).
  virtual void AddPlayer(INDEX iPlayer, const CString &strName);
  // sgp_gtGameType of the game parameters.
  virtual INDEX GetGameType(void);
  // Cheats may be used once the game is marked as cheating.
  virtual BOOL AllowsCheating(void);
  // Kills the living evil puppets whose brain has a foe, or every one with
  // bAll; a client asks the server, which needs a cheat level of 1.
  virtual void OnKillAllCheat(BOOL bAll);
  virtual CVotingInfoEntity *GetVotingInfo(void);

  // ---- Players ----
  // A client asks the server; the server uses the sending client's own
  // slot. Nothing while a camera sequence runs or the slot is occupied.
  void CreatePlayer(INDEX iPlayer, const CString &strName);
  void AttachPlayer(INDEX iPlayer, const Handle<CPlayerBrainEntity> &hbr, const Handle<CPlayerPuppetEntity> &hpup);
  void LinkPlayer(const Handle<CPlayerBrainEntity> &hbr, const Handle<CPlayerPuppetEntity> &hpup);
  // Deletes the puppet of a client slot (0..15); the brain stays.
  void PlayerRemove(INDEX iPlayer);
  // Links every player brain of the world to its slot and puppet.
  void CollectPlayers(void);

  // ---- Deathmatch ----
  // The killer's brain reports a death: frags, the death notice, the notice
  // of the frags left.
  void RecordKill(CPuppetEntity *penKiller, CPuppetEntity *penVictim, const IDENT &idWeapon, EDamageType dmt);
  // The slot of the player with the most frags (fewest deaths on a tie of
  // frags); -1 on a full tie or without players.
  INDEX GetFragsLeader(void);
  void DeclareWinner(INDEX iPlayer);
  void EndOfGame(void);
  void SpreadCountOfLeftFragsChanged(INDEX ctFragsLeft);
  void SpreadPlayerDeathInfo(const Handle<CPlayerPuppetEntity> &hpupVictim,
                             const Handle<CPlayerPuppetEntity> &hpupKiller, const IDENT &idWeapon, INDEX iDamageType);
  // Logs the translated key, with the first and second texts as "%1" and
  // "%2", on the HUD of every player (BLM_ flags); the authority sends it to
  // every client. Not shown in single-player games.
  void BroadcastLogMessage(const CString &strKey, const CString &strFirst, const CString &strSecond, INDEX iPlayer,
                           ULONG ulFlags);
  BOOL IsWinnerDeclared(void) const { return en_iWinnerIndex != -1; }
  FLOAT GetSecondsSinceRoundEnd(void);
  FLOAT GetTimeLeft(void);
  INDEX CountPlayers(void);
  EGameDifficulty GetDifficulty(void) const { return en_gamGameParams.sgp_doDifficulty.do_gdDifficulty; }
  void UpdateDifficultyParams(void);

  // ---- What the world information asks ----
  // The slots a brain sits in.
  virtual INDEX GetPlayerCount(void);
  // A new level begins (authority only): a new current record with the
  // game's difficulty and score multiplier, the respawn credits of the
  // difficulty options, and the totals of kills and secrets that the world's
  // entities contribute.
  virtual void StartLevelStatistics(void);
  // The difficulty parameters the game runs with, from the game parameters.
  virtual void TakeEffectiveDifficultyParams(void);
  // A chapter started: its player settings apply from now on.
  virtual void TakeChapterSettings(CChapterInfoEntity *penChapter);
  // The file name of the level being played (its statistics' record).
  virtual CString GetLevelFileName(void);
  // Whether the game's statistics say that cheats are in use.
  virtual BOOL AreCheatsInUse(void);
  // ---- Statistics (Game/Stats) ----
  // Adds points to the level's score, which never falls below 0; nothing
  // while the statistics are frozen or in a deathmatch.
  void AddScore(SLONG slPoints);
  // Whether the running game allows items of the class: not those left out
  // in a deathmatch, nor those the difficulty options forbid
  // (GameInfoItemRules.cpp).
  BOOL IsItemClassAllowed(CDataType *pdtItem);
  // A secret was found. Past 49 secrets in a single-player game each one
  // awards "LookItsASecret".
  void CountSecret(void);
  // A shooter fired during the level.
  void MarkFiredBullet(void);
  BOOL IsCheating(void) { return en_gsGameStats.gs_bCheating.Get() != 0; }
  // The level ends (authority only; GameInfoEndOfLevel.cpp): the current
  // world's record is closed with its total score, stored among the
  // finished levels, and sent on to every client with the next level.
  virtual void RecordEndOfLevelStats(const CString &strNextLevel);
  // The end of a level, sent to every client: the finished level's record
  // (a client keeps the newest one per level), the next level unlocked in
  // the profile, the profile's best results and leaderboards (unless
  // cheating), the profile saved, and the achievements checked.
  void RecordEndOfLevelStats_net(const CString &strNextLevel, BOOL bCheating, INDEX iScore, INDEX iPlayingTime,
                                 INDEX ctKills, INDEX ctKillsTotal, INDEX ctSecrets, INDEX ctSecretsTotal,
                                 const CString &strLevel, INDEX iDifficulty, INDEX iScoreMultiplier,
                                 INDEX iTotalScore, INDEX iFlags);
  // Passes an earned achievement to the game environment; a cheating or
  // tampered game only logs it, and nothing happens unless the environment
  // allows awards.
  void AwardAchievement(const char *strName);
  // The achievements of the game so far, at the end of each level.
  void CheckAchievements(CPlayerProfile *ppp);

  // An extra life for every player with a puppet, in slot order; nothing
  // while the statistics are frozen or in a deathmatch.
  void AddLifeToAllPlayers(BOOL bByScore);

  // The stored status of the level's current chapter: the entities that do
  // not come back when the chapter is restarted; null when none is stored.
  virtual CBootKeepList *GetStoredChapterRecord(void);

  // ---- Chapter save (GameInfoChapterSave.cpp) ----
  // The entity may not come back when the current chapter restarts: the new
  // count of such entities, 1 when it was listed already, 0 without a
  // chapter save.
  virtual INDEX MarkUnableToResurrect(const Handle<CEntity> &hen);
  // Replaces the chapter save by a deep copy of the given one; the copy's
  // handle (null when the given object is no level status).
  virtual Handle<CStoredLevelStatus> SetStoredLevelStatus(const Handle<CStoredLevelStatus> &hsls);
  // A chapter starts: what a restart from it needs goes into the save.
  virtual void StoreChapterState(void);
  // The present players' saves, then those of absent players from the
  // previous save, up to the 64 slots.
  virtual void StorePlayersInChapterSave(CStoredChapterStatus &scs, const CStoredChapterStatus &scsPrevious);
  virtual void DumpChapterSavePlayers(void);
  // The entity debugger's text, by the active debug categories.
  virtual CString GetDescription(void);
  // A booting chapter that the save names gets its states back.
  virtual void RestoreBeaconsAndObjectives(void);
  virtual void RestoreSecrets(void);
  // The chapter save, null without one.
  CStoredLevelStatus *GetStoredLevelStatus(void) const { return en_hslsStoredLevelStatus.Get(); }
  // Applies the chapter save when the booting chapter is the one it names.
  void ApplyChapterSaveOnBoot(void);
};

// ---- The player list (GameInfoPlayerList.cpp) ----
// One listed player; what a player without a puppet yet does not have
// keeps its default.
struct SPlayerListEntry {
  INDEX ple_iSlot = -1;
  CString ple_strName;
  CString ple_strPlatformIdentity;
  SLONG ple_slHealth = -1;
  SLONG ple_slArmor = -1;
  FLOAT ple_afPosition[3] = {3e38f, 3e38f, 3e38f};
  INDEX ple_iPing = -1;
  INDEX ple_iPlatformState = 0;
};
// Appends the players with a puppet in slot order, then (where the game
// environment names players) those connected without one. The count of
// the list; 0, leaving it untouched, without a game.
INDEX CollectPlayerListEntries(CStaticStackArray<SPlayerListEntry> &aple);

// ---- Statistics of the current world's game ----
// AddScore of the current game information; nothing without one.
void gamAddScore(SLONG slPoints);
// Whether the current game's statistics are frozen; FALSE without a game.
BOOL IsStatisticFrozen(void);
// The current game's statistics; null without a game.
CGameStats *GetGameStatsPointer(void);

// ---- Player queries through the current world ----
// The current world's game information, else the first one the current
// simulation carries to its next world; null without either.
CGameInfoEntity *gamGetGameInfoOfSimulation(void);
// The first game information the simulation carries to its next world; null
// when it carries none.
CGameInfoEntity *gamGetCarriedGameInfo(const CSimulation &sim);
// Whether the current game's winner is declared (FALSE without a game).
BOOL IsGameOver(void);
// The brain of the lowest slot whose puppet belongs to this machine.
CPlayerBrainEntity *gamGetFirstActivePlayer(void);
// The nearest player puppet not farther than the distance; ties keep the
// lower slot.
CPlayerPuppetEntity *GetClosestPlayerPuppet(const Vector3f &vPoint, FLOAT fMaxDistance);
// The same among the living players only, when asked.
CPlayerPuppetEntity *GetClosestPlayerPuppet(const Vector3f &vPoint, FLOAT fMaxDistance, BOOL bLivingOnly);
FLOAT GetDistanceToClosestPlayer(const Vector3f &vPoint);
// The lowest slot whose player name equals the text, ignoring case; -1.
INDEX FindPlayerIndexByName(const CString &strName);
CString GetPlayerNameByIndex(INDEX iPlayer);
CString GetPlatformPlayerName(INDEX iPlayer);
// The candidate when it is exactly a player puppet, else the player
// closest to the entity.
CPlayerPuppetEntity *GetPlayerOrClosestPlayer(CEntity *pen, CEntity *penCandidate);

// ---- Cameras and hiding spots of players ----
class CHidingSpot;
class CCameraEntity;
// The camera the brain's player sees through (the world's without a
// puppet); null when it sees through its own eyes.
CCameraEntity *GetPlayerCurrentCamera(CPlayerBrainEntity *pbr);
BOOL IsPlayerViewingThroughCamera(CPlayerBrainEntity *pbr);
// Whether damage to the brain's player is ignored: right after spawning
// in a network game (as the difficulty options say), or while it views
// through a camera.
BOOL IsPlayerDamageIgnored(CPlayerBrainEntity *pbr);
// The world's hiding spot nearest to the point; null without any.
CHidingSpot *GetClosestHidingSpot(const Vector3f &vPoint);
