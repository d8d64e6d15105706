#pragma once
// CWorldInfoEntity: the rules entity of a world, one per world. It sets the
// world's grid and gravity, knows the three chapter chains (main, secret,
// cut scene) and resets the whole world to any chapter: every entity is
// shut down and booted again, the entities of the chapters before the
// target stay down, the players boot on the target, macros and scripts
// start again. It keeps the registries other entities report to, thinks
// once a second for the world's life and reaches the game information. For
// the level's scripts it runs a timer and a counter, holds the boss, plays
// the level's music and fades the simulation's real-time factor.
//
//   CWorldInfoEntity *pwie = wldGetWorldInfo();
//   pwie->ResetWorldToChapter(pwie->GetChapterByName("Middle"));
//
// Methods whose name begins with "srv" run on the machine with authority
// and go to every client; "cli" methods go from a client to the server.
// Main thread only.

#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Sound/Sources/DynamicMusic.h"
#include "Game/AI/Navigation/Paths/PathFindingService.h"
#include "Engine/Base/Memory/Handle.h"

class CCameraEntity;
class CChapterInfoEntity;
class CDebrisEntity;
class CEnvironmentDamagerEntity;
class CMissionObjectiveEntity;
class CNavigationalBeaconEntity;
class CSecretEntity;
class CSpawnerEntity;
class CSpeedControllerEntity;
class CDebugInfoRenderable2D;
class CDebugInfoRenderable3D;
class CTranslucentDebugInfoRenderable3D;
class CTriangularNavMeshRenderable;
class CGameInfoEntity;
class CPlayerPuppetEntity;
class CHidingSpot;
class CHidingSpotProximityMarkerEntity;
class CModelConfiguration;
class CPuppetEntity;
class CTexture;
class CJorrMaterial;
class CResource;

// Entities by handle: an entry whose entity went stays until it is purged.
using CEntityArray = CStaticStackArray<Handle<CEntity>>;

// Why the world is being reset.
enum WorldResetingType : SLONG {
  WRT_INVALID = 0,
  WRT_LEVEL_CHANGED = 1,
  WRT_CURRENT_CHAPTER = 2,
  WRT_CUSTOM_CHAPTER = 3,
};

// Why a chapter boots.
enum ChapterBootType : SLONG {
  CBT_CUSTOM_LEVEL_CUSTOM_CHAPTER = 0,
  CBT_MAIN_MENU_CONTINUE_PLAYING = 1,
  CBT_RESPAWN_AFTER_DEATH = 2,
  CBT_INGAME_MENU_RESTART_CHAPTER = 3,
  CBT_GAME_OVER_MENU_CONTINUE_PLAYING = 4,
  CBT_GAME_OVER_MENU_RESTART_LEVEL = 5,
  CBT_COOP_RESPAWN_PLAYER = 6,
  CBT_COOP_RESTART_LEVEL = 7,
  CBT_COOP_JOIN = 8,
  CBT_DEVELOPER_CUSTOM_CHAPTER = 9,
  CBT_LEVEL_CHANGED = 10,
  CBT_BOOT_TEMPLATES = 11,
};

// The world's six musics; the type is their index.
enum DynamicMusicType : INDEX {
  DMT_NO_MUSIC = -1,
  DMT_RELAXING = 0,
  DMT_TENSE = 1,
  DMT_FIGHT = 2,
  DMT_WAR = 3,
  DMT_EVENT = 4,
  DMT_CONTINUOUS = 5,
};
#define WORLD_MUSIC_COUNT 6

// The longest chapter chain a walk follows; a longer one counts as a loop.
#define WORLD_CHAPTER_CHAIN_LIMIT 1000

// The world grid's size bounds and the size a broken value stands for.
#define WORLD_GRID_MIN_SIZE 256
#define WORLD_GRID_MAX_SIZE 16384
#define WORLD_GRID_DEFAULT_SIZE 4096

// The war measure keeps one sample a second for the last minute.
#define WORLD_WAR_MEASURE_SAMPLES 60

class CWorldInfoProperties : public CBaseProperties {
public:
  Handle<CEntityProperties> ep_hepFirstChapter;
  Handle<CEntityProperties> en_hepFirstSecreetChapter;
  Handle<CEntityProperties> en_hepFirstCutSceneChapter;
  Handle<CEntityProperties> ep_hepCamera;
  FLOAT ep_fAllowedBuildHeight = 2.0f;
  FLOAT ep_fAllowedLinkingHeight = 3.0f;
  FLOAT ep_fMaxAspectRatio = 2.0f;
  INDEX ep_fWorldSize = WORLD_GRID_DEFAULT_SIZE;
  // The automatic test bot's route: older levels name it by a script (now
  // obsolete) whose variables hold the first marker.
  Handle<CEntityProperties> ep_hepAutoTestBotScript;
  Handle<CEntityProperties> ep_hepFirstAutoTestBotMarker;
  Ptr<CBaseSound> ep_pbsRelaxingMusic;
  FLOAT ep_fRelaxingMusicVol = 1.0f;
  Ptr<CBaseSound> ep_pbsTenseMusic;
  FLOAT ep_fTenseMusicVol = 1.0f;
  Ptr<CBaseSound> ep_pbsFightMusic;
  FLOAT ep_fFightMusicVol = 1.0f;
  Ptr<CBaseSound> ep_pbsWarMusic;
  FLOAT ep_fWarMusicVol = 1.0f;
  FLOAT ep_fContinuePlayAfterFight = 3.0f;
  FLOAT ep_fMinDurationOfWarMusic = 20.0f;
  FLOAT ep_fAirControlFactorOverride = -1.0f;
  FLOAT ep_fAirControlTimeOverride = -1.0f;
  FLOAT ep_fPlayerSpeedOverride = -1.0f;
  FLOAT ep_fFallDamageMultiplier = 1.0f;
  Vector3f ep_vHistorySwitchingOffset = Vector3f(0, 0, 0);

  CDataType *mdGetDataType(void) const override;
  // The world information is no object in space: its box is empty.
  Box3f GetEditorBox(void) override;
};

class CWorldInfoEntity : public SBaseEntity {
public:
  Handle<CChapterInfoEntity> en_henFirstChapter;
  Handle<CChapterInfoEntity> en_henFirstSecreetChapter;
  Handle<CChapterInfoEntity> en_henFirstCutSceneChapter;
  Time en_tmWorldStart = Time{0};                 // simulation time of the last world reset
  Handle<CChapterInfoEntity> en_henCurrentChapter;
  Handle<CChapterInfoEntity> en_henChapterInBooting;
  CDynamicContainer<CPuppetEntity> en_cenPuppetsInExisting;
  CDynamicContainer<CPuppetEntity> en_cenPuppetCorpses;
  CStaticStackArray<Handle<CEntity>> en_eaBrainsWithoutFoe;  // each at most once
  CStaticStackArray<Handle<CEntity>> en_eaRidesInExisting;   // each at most once
  Handle<CCameraEntity> en_henAutoStartCamera;
  Handle<CCameraEntity> en_henCamera;             // the active camera
  // Spawners holding a slot of their side, once per slot, and those waiting
  // for one (a queue, each spawner at most once).
  CEntityArray en_eaSpawnSlotsEvil;
  CEntityArray en_eaSpawnSlotsGood;
  CEntityArray en_eaSpawnSlotsMisc;
  CEntityArray en_eaWaitingForSpawnSlotEvil;
  CEntityArray en_eaWaitingForSpawnSlotGood;
  CEntityArray en_eaWaitingForSpawnSlotMisc;
  BOOL en_bResetChapterInProgress = FALSE;
  WorldResetingType en_ewrtWorldResetingType = WRT_INVALID;  // valid only during a reset
  ChapterBootType en_cbtChapterBootType = CBT_CUSTOM_LEVEL_CUSTOM_CHAPTER;
  Handle<CGameInfoEntity> en_henGameInfoEntity;
  // Owned; made at initialisation and deleted with the world information.
  Handle<CDebugInfoRenderable2D> en_hreDebugInfo2D;
  Handle<CDebugInfoRenderable3D> en_hreDebugInfo3D;
  Handle<CTranslucentDebugInfoRenderable3D> en_hreTranslucentDebugInfo3D;
  CPathFindingService en_pfsPathFindingService;
  Handle<CTriangularNavMeshRenderable> en_hreTriNavMesh;  // owned, at the properties' placement
  INDEX en_iGridSubdivision = 0;
  FLOAT en_fGridWorldSize = 0.0f;
  Handle<CEntity> en_henFirstAutoTestBotMarker;  // where the test bot's route begins
  Handle<CEntity> en_henLastSpawnerThatSpawned;
  // Entities that draw debug information in the three passes, each at most
  // once, as handles: an entity deleted while listed is skipped.
  CEntityArray en_eaRequire2DRendering;
  CEntityArray en_eaRequireOpaqueRendering;
  CEntityArray en_eaRequireTranslucentRendering;
  FLOAT en_fDesiredRTF = -1.0f;                  // -1: no real-time-factor fade
  FLOAT en_fFadeInStartRTF = 0.0f;
  Time en_tmDesireRTFSet = Time{0};
  FLOAT en_fRTFFadeInTime = 0.0f;
  Time en_tmTimerStarted = Time{(SQUAD)-100 << 32};
  BOOL en_bLastFrameTimerActive = FALSE;
  SLONG en_slCounterValue = -1;
  SLONG en_slCounterMax = -1;                    // -1: no counter
  Handle<CPuppetEntity> en_henLastUser;
  CDynamicMusic en_admDynamicMusics[WORLD_MUSIC_COUNT];
  DynamicMusicType en_dmtCurrentMusic = DMT_NO_MUSIC;
  // What clients follow of the current music.
  DynamicMusicType en_dmtCurrentMusicNet = DMT_NO_MUSIC;
  FLOAT en_fCurrentMusicVolumeMultiplierNet = 1.0f;
  Ptr<CBaseSound> en_pbsCurrentMusicNet;
  Time en_tmLastMusicChange = Time{(SQUAD)-100 << 32};
  Time en_tmLastFoeKilled = Time{(SQUAD)-100 << 32};
  BOOL en_bPuppetWithFoeExistsInLastFrame = FALSE;
  FLOAT en_fContinuePlayAfterFight = 3.0f;
  FLOAT en_fMinDurationOfWarMusic = 20.0f;
  CDynamicContainer<CDebrisEntity> en_cenLiveDebris;   // oldest first; each piece leaves when deleted
  BOOL en_bAllowDebrisCreation = TRUE;
  CDynamicContainer<CEnvironmentDamagerEntity> en_cenEnvironmentDamagers;
  // The view the world was last drawn from, by which debris is judged; the
  // identity at the origin and 90 degrees until a view is recorded.
  QuatVect en_qvLastRenderedView = QuatVect::Identity();
  FLOAT en_fLastRenderedFOVDeg = 90.0f;
  CString en_strWorldDescription;
  CDynamicContainer<CMissionObjectiveEntity> en_cenMissionObjectives;
  CDynamicContainer<CNavigationalBeaconEntity> en_cenNavBeacons;
  CDynamicContainer<CSecretEntity> en_cenSecrets;
  // What every level of the game needs, held for the world's life (loaded
  // again at each set-up, never saved).
  CStaticStackArray<Ptr<CResource>> en_arodhUnreferencedResources;
  Ptr<CJorrMaterial> en_pmaShallowWater;
  Time en_tmBrovikBombExploded = Time{(SQUAD)-100 << 32};
  Handle<CPuppetEntity> en_henBoss;
  CString en_strBossName;
  FLOAT en_fTimerDuration = -1.0f;               // seconds; -1: no timer
  FLOAT en_fTimerPassedTime = 0.0f;
  INDEX en_ctPlayers = 0;
  FLOAT en_fAirControlFactorOverride = -1.0f;
  FLOAT en_fPlayerSpeedOverride = -1.0f;
  FLOAT en_fAirControlTimeOverride = -1.0f;
  FLOAT en_fFallDamageMultiplier = 1.0f;
  Vector3f en_vHistorySwitchingOffset = Vector3f(0, 0, 0);
  CDynamicContainer<CSpeedControllerEntity> en_aenSpeedControllers;
  // The world's hiding spots (not owned; each spot leaves when deleted).
  CDynamicContainer<CHidingSpot> en_chsHidingSpots;
  // The world's hiding-spot proximity markers (each leaves when deleted).
  CDynamicContainer<CHidingSpotProximityMarkerEntity> en_cenHidingSpotProximityMarkers;
  FLOAT en_fEnemyCounterRatio = -1.0f;           // set by an enemy counter
  Ptr<CTexture> en_ptxEnemyCounterIcon;

  CDataType *mdGetDataType(void) const override;

  // ---- Lifecycle ----
  // The world grid, the gravity, the overrides, the one-second think and
  // the stepping; a second world information is logged and wins.
  void OnCreate(CEntityProperties *pep) override;
  // The chapter chains, the start-up camera, the test bot's first marker
  // and the navigation seeds from the properties.
  void OnUpdateProperties(CEntityProperties *pep) override;
  // The first marker of the test bot's route: the properties' own, else the
  // first marker that a variable of the (obsolete, and so reported) test
  // bot script holds, which the properties then keep.
  void UpdateFirstAutoTestBotMarker(CWorldInfoProperties *pwip);
  // The files every level needs (the weapons the game can give and their
  // ammunition's, the generic entities' tools, the player's parameters and
  // model, the HUD's parameters, the bullet trails and the hot bullet),
  // requested in the background and held; the shallow water's material.
  void PreloadResources(void);
  // The three debug renderables, made when missing, in the current world's
  // rendering.
  void MakeDebugRenderables(void);
  // Leaves the world without a world information when it was the world's.
  void OnDelete(void) override;
  // The debug and navigation-mesh renderables.
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;
  // Players and the game's counters follow the game information.
  void OnStep(void) override;
  // A level change carried the game information in: find it and reset to
  // the chain start.
  void PostWorldChange(void) override;
  // Whether the rules travel with a network game: static.
  ENetBehavior GetNetBehavior(void) const override;
  // Distance never hides the world information.
  FLOAT GetRelevantDistance(void) const override;
  // A freshly loaded world's templates boot here, before the start pass.
  virtual void StartWorld(void);
  // The start pass of a fresh world: the game information is made when
  // missing and the world resets to its first chapter. A level change
  // leaves that to PostWorldChange, and a restored world keeps the state
  // its saved game gave it.
  void OnWorldStarted(void) override;
  virtual void BootTemplates(void);

  // ---- The 65 operations (those of the chapters and the reset) ----
  virtual void DefaultState(void);
  virtual void StartAutoStartCamera(void);
  // The camera becomes the world's current one. When none was current and
  // it resolves, the players of slots 0 to 16 first let go of their fire
  // buttons; an already current camera is only replaced.
  virtual void SetCamera(const Handle<CCameraEntity> &hcamCamera);
  // Clears the current camera only when it is this one.
  virtual void UnsetCamera(const Handle<CCameraEntity> &hcamCamera);
  // Null when no camera is current (or its link no longer resolves).
  virtual CCameraEntity *GetCamera(void);
  virtual BOOL IsCameraActive(void);
  virtual void JumpToNextLevel(void);
  virtual void SetCurrentChapter(CChapterInfoEntity *penChapter, BOOL bFromChainStart);
  virtual void SetCurrentChapterEntity(CChapterInfoEntity *penChapter);
  virtual void ClearRuntimeLists(void);
  virtual void RestartDefaultState(void);
  virtual void StartCameraAfterBoot(void);
  virtual void srvResetWorldToChapter(const Handle<CChapterInfoEntity> &henChapter, ChapterBootType cbt,
                                      WorldResetingType wrt);
  virtual void AssureThatIsBooted(const Handle<CEntity> &hen);
  virtual void ResetWorldToFirstChapter(void);
  virtual void StoreFavoriteChapter(void);
  virtual void RestoreFavoriteChapter(void);
  virtual INDEX GetChapterIndex(const Handle<CChapterInfoEntity> &henChapter);
  virtual CChapterInfoEntity *GetPreviousChapter(CChapterInfoEntity *penChapter);
  virtual CChapterInfoEntity *GetNextChapter(CChapterInfoEntity *penChapter);
  virtual void ResetWorldToPreviousChapter(void);
  virtual void ResetWorldToNextChapter(void);
  virtual void ResetWorldToChapter(const Handle<CChapterInfoEntity> &henChapter);
  virtual BOOL IsChapterBefore(CChapterInfoEntity *penChapter, CChapterInfoEntity *penLimit);
  virtual BOOL IsChapterAfter(CChapterInfoEntity *penChapter, CChapterInfoEntity *penFrom, CChapterInfoEntity *penLimit);
  virtual INDEX GetChaptersCount(void);
  // The iChapter-th chapter of the list (GetChapter without an index stays
  // the chapter the entity itself belongs to).
  using SBaseEntity::GetChapter;
  virtual CChapterInfoEntity *GetChapter(INDEX iChapter);
  virtual CChapterInfoEntity *GetChapterByName(const CString &strName);
  virtual CString GetChapterName(INDEX iChapter);
  virtual CString GetChapterDescription(INDEX iChapter);

  // ---- Chapters and the reset ----
  // The first chapter of the chain that holds the chapter; of no chapter,
  // the level's first chapter.
  CChapterInfoEntity *GetChainStart(CChapterInfoEntity *penChapter);
  // The main, secret and cut-scene chains, each from its start.
  void CollectChapters(CDynamicContainer<CChapterInfoEntity> &cenChapters);
  // The reset itself (without sending it anywhere).
  void ResetWorld(CChapterInfoEntity *penChapter, ChapterBootType cbt, WorldResetingType wrt);
  // A reset to the current chapter for the boot type; nothing on a client.
  void ResetWorldToCurrentChapter(ChapterBootType cbt);
  void TeleportPlayersToCurentChapter(void);
  // The game information, when its handle resolves.
  virtual CGameInfoEntity *GetGameInfo(void);
  // Time played since the last world reset, in seconds.
  virtual FLOAT GetPlayedSeconds(void);
  virtual void RegisterBoss(const Handle<CPuppetEntity> &henBoss, const CString &strBossName);

  // ---- Level timer, counter, score and boss (WorldInfoLevelState.cpp) ----
  // A timer of that many seconds from now; "TimerFinished" reaches the
  // world's scripts in the first step after it ran out.
  void ActivateTimer(SLONG slDuration);
  void StopTimer(void);
  // Seconds since the timer started; -1 without a timer.
  FLOAT GetTimePassedFromTimer(void);
  // A counter from the value down to 0; "CounterFinished" when it gets
  // there. A counter of 0 or less never finishes.
  void StartCountDown(SLONG slCounterMax);
  void DecreaseCounter(void);
  // Never above the start value.
  void IncreaseCounter(void);
  void StopCountDown(void);
  void AddScore(SLONG slScore);
  // The boss's share of health for the HUD's boss bar; without a living
  // boss the enemy counter's ratio (-1 without one).
  FLOAT GetBossBarRatio(void);
  CTexture *GetBossBarIcon(void);
  // The timer step of the machine with authority.
  void StepTimer(void);

  // ---- Dynamic music (WorldInfoMusic.cpp) ----
  // A music's sound (none keeps it); no switch.
  void SetMusic(const CString &strDynamicMusicType, const Ptr<CBaseSound> &pbsDynamicMusic);
  // Like SetMusic, then the switch to that music, forced.
  void ForceMusic(const CString &strDynamicMusicType, const Ptr<CBaseSound> &pbsDynamicMusic);
  void SetMusicVolume(const CString &strDynamicMusicType, FLOAT fVolume);
  // Whether a living evil puppet has a foe.
  BOOL PuppetWithFoeExists(void);
  void InitMusicFromProperties(CWorldInfoProperties *pwip);
  // Makes the music current and fades the others out; unless forced, an
  // event or continuous music stays, and so does a war music younger than
  // its minimum duration.
  void SwitchMusic(DynamicMusicType dmt, BOOL bForce);
  // The authority's choice between relaxing and fight music.
  void SelectMusic(void);
  // Moves every source's volume along the running cross-fade.
  void StepMusicFade(void);
  void StopAllMusic(void);
  // Binds the sources again with no music current and every volume 0.
  void ReactivateMusicSources(void);
  // The sources' channels forget this entity.
  void DetachMusicSources(void);
  // What the machine with authority sends of the current music, and what
  // a client makes of it.
  void WriteNetState(void);
  void ReadNetState(void);

  // ---- Real-time factor, pause and end sequence (WorldInfoTime.cpp) ----
  // Fades the simulation's real-time factor to the factor (1 for a factor
  // of 0 or less) over that many seconds of simulation time; a fade time of
  // 0 or less sets it at the next step.
  virtual void SetRealTimeFactor(FLOAT fFactor, FLOAT fRTFFadeInTime);
  // The fade's step, first thing of every step.
  void StepRealTimeFactor(void);
  void PauseSimulation(void);
  void TheEndSequence(const CString &strEndGameMovie);
  void srvTheEndSequence(const CString &strEndGameMovie);
  // The bomb weapon's explosion: the time is kept on every machine.
  void OnBrovikBombExploded(void);

  // ---- Player and entity queries (WorldInfoQueries.cpp) ----
  // For debugging only (logged): the game's only player puppet.
  Handle<CPlayerPuppetEntity> GetPlayer(void);
  // The nearest player puppet within the range (inclusive) of the entity's
  // position, or of the origin when the handle does not resolve; a negative
  // range is unlimited.
  Handle<CPlayerPuppetEntity> GetClosestPlayer(const Handle<CEntity> &henEntity, FLOAT fRange);
  // Every player puppet nearer than the range (exclusive), in slot order.
  CStaticStackArray<Handle<CEntity>> GetAllPlayersInRange(const Handle<CEntity> &henEntity, FLOAT fRange);
  // Every entity of the current world of the class or one derived from it.
  CStaticStackArray<Handle<CEntity>> GetAllEntitiesOfClass(const IDENT &idClass);
  // The registered puppets of the kind ("" for any), alignment ("Good",
  // "Evil", "Neutral", case ignored; any other text for any) and within the
  // distance of the origin (any distance when it does not resolve).
  CStaticStackArray<Handle<CEntity>> GetCharacters(const CString &strCharacterClass, const CString &strAligment,
                                                   const Handle<CEntity> &henOrigin, FLOAT fDistance);
  // Deprecated (logged): what the last spawner that spawned made last.
  Handle<CEntity> GetLastSpawned(void);
  Handle<CEntity> GetAutoTestBot(void);
  BOOL IsSinglePlayer(void);
  // A player left: the slot's puppet goes and the others are told.
  virtual void TerminateClient(INDEX iClient);
  virtual void SetLastSpawner(const Handle<CEntity> &henSpawner);
  // Appends the registered puppets, in registry order.
  void GetExistingPuppets(CStaticStackArray<Handle<CEntity>> &ahenPuppets);

  // ---- Puppet registry and hostility (WorldInfoHostility.cpp) ----
  INDEX en_aiHostilityGraph[WORLD_WAR_MEASURE_SAMPLES] = {};  // puppets with a foe, one sample a second
  INDEX en_iHostilityEntry = 0;                               // the next sample written
  // The rows of the alignment table (bit b of row a: a is hostile to b),
  // each asked of AreAlignmentsHostile once; not saved.
  ULONG en_aulHostileRows[BA_HATE_ALL + 1] = {};
  ULONG en_ulKnownHostileRows = 0;
  // Not symmetric: a semi-neutral puppet is hostile to evil ones only, and
  // nobody is hostile to it; neutral is hostile to nobody. Values outside
  // the alignments are never hostile.
  virtual BOOL AreAlignmentsHostile(EBrainAligment baA, EBrainAligment baB);
  // Whether a would attack b: kinds, the invisibility cheat, the foe tables
  // (with the enemy rules) and then the alignments.
  virtual BOOL ArePuppetsHostile(CPuppetEntity *penA, CPuppetEntity *penB, BOOL bEnemyRules);
  // The registered puppet nearest to the puppet that it is hostile to; the
  // earlier entry on a tie; null without one.
  virtual CPuppetEntity *GetClosestHostilePuppet(CPuppetEntity *penPuppet);
  virtual BOOL HostilePuppetExists(const Handle<CEntity> &henBrain);
  // The brain of the next registered puppet hostile to the brain's puppet,
  // after afterBrain's puppet (wrapping round; from a random entry when it
  // is not registered), skipping exceptBrain's puppet.
  virtual Handle<CEntity> FindHostilePuppetBrain(const Handle<CEntity> &henBrain, const Handle<CEntity> &henAfterBrain,
                                                 const Handle<CEntity> &henExceptBrain);
  virtual void RegisterRide(const Handle<CEntity> &henRide);
  virtual void UnregisterRide(const Handle<CEntity> &henRide);
  // The names brains use: a ride once in en_eaRidesInExisting, and out.
  void AddRide(const Handle<CEntity> &henRide) { RegisterRide(henRide); }
  void RemoveRide(const Handle<CEntity> &henRide) { UnregisterRide(henRide); }
  // The hostility questions under the names the AI asks them by: without
  // infighting the alignments and foe tables decide as for any puppet.
  BOOL AreHostile(CPuppetEntity *penA, CPuppetEntity *penB, BOOL bInfighting) {
    return ArePuppetsHostile(penA, penB, bInfighting);
  }
  CPuppetEntity *GetNearestHostile(CPuppetEntity *penPuppet) { return GetClosestHostilePuppet(penPuppet); }
  Handle<CEntity> GetNextFoeCandidate(const Handle<CEntity> &henBrain, const Handle<CEntity> &henLastTested) {
    return FindHostilePuppetBrain(henBrain, henLastTested, henLastTested);
  }
  BOOL IsAnyHostileLeft(const Handle<CEntity> &henBrain) { return HostilePuppetExists(henBrain); }
  // One sample of the war measure: the registered puppets that have a foe.
  virtual void SampleWarMeasure(void);
  // The largest sample of the last seconds (1 to 60; a duration that is not
  // finite counts as half a second); out of that range it logs why.
  virtual INDEX GetWarMeasure(FLOAT fSeconds);
  // Drops ride handles that no longer resolve, with one message.
  virtual void CheckRides(void);
  virtual void RegisterBrainWithoutFoe(const Handle<CEntity> &henBrain);
  virtual void UnregisterBrainWithoutFoe(const Handle<CEntity> &henBrain);
  // The puppet's index when registered, else the new count after adding it.
  INDEX AddPuppetInExisting(CPuppetEntity *penPuppet);
  // The last registered puppet takes the place of the removed one.
  void RemovePuppetFromExisting(CPuppetEntity *penPuppet);
  // The registered puppets hostile to the puppet, in registry order, except
  // the excluded one; only exact player puppets when asked.
  void CollectHostilePuppets(CPuppetEntity *penPuppet, CPuppetEntity *penExclude, BOOL bOnlyPlayers,
                             CDynamicContainer<CPuppetEntity> &cenHostile);
  // The alignments the alignment is hostile to, as bits; none for a value
  // outside the alignments.
  ULONG GetHostileAlignments(EBrainAligment ba);
  // The puppet a brain drives, null without one.
  CPuppetEntity *GetPuppetOfBrain(CEntity *penBrain);
  // Every item of the current world shows to the player of the slot again
  // (WorldInfoItems.cpp).
  void ShowAllItemsToPlayer(INDEX iSlot);

  // ---- Render requests and debug drawing (WorldInfoDebugDrawing.cpp) ----
  // The handle joins the list unless it is there already; an entity that no
  // longer resolves joins as the null handle.
  void RegisterMeFor2DRendering(const Handle<CEntity> &henMe);
  void RegisterMeForOpaque3DRendering(const Handle<CEntity> &henMe);
  void RegisterMeForTranslucent3DRendering(const Handle<CEntity> &henMe);
  // The handle leaves the list; the last one takes its place.
  void UnregisterMeFrom2DRendering(const Handle<CEntity> &henMe);
  void UnregisterMeFromOpaque3DRendering(const Handle<CEntity> &henMe);
  void UnregisterMeFromTranslucent3DRendering(const Handle<CEntity> &henMe);
  // The three passes the debug renderables run: the listed entities draw,
  // and the rules' own views when their debug categories are active.
  void RenderOpaque3DStuff(void);
  void RenderTranslucent3DStuff(void);
  void RenderOverlay(void);
  // The view cones of the characters that look for a foe.
  void RenderCharacterFOVs(void);
  // The last minute's war measure as a graph at the bottom right.
  void RenderHostilityGraph(void);
  // The text of the rules' text box for the active categories.
  CString GetDebugInfoText(void);

  // ---- Script-callable forms ----
  Handle<CChapterInfoEntity> GetChapterInWorld(INDEX iChapter);
  Handle<CChapterInfoEntity> ScriptGetChapterByName(const CString &strName);
  void ScriptResetWorldToChapter(const Handle<CChapterInfoEntity> &henChapter);
  void ScriptResetWorldToCurrentChapter(void);
  // The input layer's restart: the chapter restarted from the in-game menu.
  void cliResetWorldToCurrentChapter(ChapterBootType cbt = CBT_INGAME_MENU_RESTART_CHAPTER);
  void cliResetWorldToFirstChapter(void);
  void cliResetWorldToPreviousChapter(void);
  void cliResetWorldToNextChapter(void);
  void cliStoreFavoriteChapter(void);
  void cliRestoreFavoriteChapter(void);
  void cliJumpToNextLevel(void);
  void CheatResetLevelToChapter(INDEX iChapter);
  void CheatResetLevelToChapter_net(INDEX iChapter);

  // ---- Spawn slots (WorldInfoSpawnSlots.cpp) ----
  // Spawners share slots by side (good, evil, misc); a spawner of another
  // side has no arrays and every operation leaves it alone.
  virtual BOOL IsSpawnSlotAvailable(const Handle<CSpawnerEntity> &hspSpawner);
  // Purges the entries of spawners that went, one message per array.
  virtual void CheckSpawnSlots(void);
  // Queues the spawner for a slot of its side (once).
  virtual void INeedSpawnSlot(const Handle<CSpawnerEntity> &hspSpawner);
  virtual void IDontNeedSpawnSlot(const Handle<CSpawnerEntity> &hspSpawner);
  // One more slot held (a spawner may hold several).
  virtual void OccupySpawnSlot(const Handle<CSpawnerEntity> &hspSpawner);
  // The arrays of the spawner's side; null for another side or no spawner.
  virtual CEntityArray *GetOccupiedArray(const Handle<CSpawnerEntity> &hspSpawner);
  virtual CEntityArray *GetWaitingArray(const Handle<CSpawnerEntity> &hspSpawner);
  // One slot given back; the first waiting spawner of the side is woken
  // (it stays queued until it says it needs no slot).
  virtual void FreeSpawnSlot(const Handle<CSpawnerEntity> &hspSpawner);
  // Over each spawner, how many it still has to spawn (a debug view).
  void ShowSpawnerDebugTexts(void);

  // ---- Corpses and debris (WorldInfoCorpses.cpp, WorldInfoDebris.cpp) ----
  // Lists a new corpse (oldest first) and finishes the oldest ones past the
  // corpse limits; a corpse listed already gives its index.
  virtual INDEX AddCorpse(CPuppetEntity *penPuppet);
  virtual void RemoveCorpse(CPuppetEntity *penPuppet);
  virtual BOOL IsCorpse(CPuppetEntity *penPuppet);
  // A slow corpse that touched the floor a moment ago is put to rest
  // first; then the puppet turns into a static corpse.
  void FinishCorpse(CPuppetEntity *penPuppet);
  // A new piece joins the living debris; past the debris limits the older
  // pieces that look smallest are destroyed (the new piece never is).
  virtual void AddDebris(CDebrisEntity *penDebris);
  virtual void RemoveDebris(CDebrisEntity *penDebris);
  // Whether a new piece of that screen size is worth having: never below
  // the cull ratio (nor for a size that is not finite), always under the
  // limit, and at the limit only when it looks larger than one of the older
  // pieces (the newest is not compared).
  virtual BOOL CanCreateDebris(FLOAT fRatio);
  virtual FLOAT GetDebrisScreenSizeRatio(CDebrisEntity *penDebris);
  // How large a model at the point looks from the last view: its size
  // times the scale over the distance, times 1 / tan(half the field of
  // view). 0 without a model; 1 while no player is active or no view was
  // recorded.
  virtual FLOAT GetScreenSizeRatio(const Vector3f &vPoint, CModelConfiguration *pmc, FLOAT fScale);
  // The same two questions under the names the destruction effects ask
  // them by: the debris budget.
  FLOAT GetApparentSize(CModelConfiguration *pmc, const Vector3f &vPoint, FLOAT fStretch) {
    return GetScreenSizeRatio(vPoint, pmc, fStretch);
  }
  BOOL AdmitDebris(FLOAT fApparentSize) { return CanCreateDebris(fApparentSize); }
  // Whether a player is active: this machine has a player in the game.
  virtual BOOL HasActivePlayer(void);
  // The count of living debris in the debug view.
  void ShowDebrisDebugText(void);

  // ---- Collecting passes and hiding spots (WorldInfoCollecting.cpp) ----
  // Each empties its list and collects the world's entities of the kind.
  void CollectEnvironmentDamagers(void);
  void CollectMissionObjectives(void);
  void CollectNavigationalBeacons(void);
  void CollectSecrets(void);
  void CollectSpeedControllers(void);
  // The four passes a starting or entered world runs.
  void RunCollectingPasses(void);
  // Switches every collected beacon off.
  void DeactivateAllNavigationalBeacons(void);
  // The largest rendering index of the collected objectives plus 1; 0
  // without objectives.
  INDEX GetNextObjectiveRenderingIndex(void);
  // Lists the spot once.
  void RegisterHidingSpot(CHidingSpot *phs);
  // The listed spot nearest to the point; null without spots.
  CHidingSpot *GetClosestHidingSpot(const Vector3f &vPoint);

  // ---- Path-finding queries (WorldInfoPaths.cpp) ----
  // The limits are the largest step down (fall height) and the largest
  // step up (jump height) a crossing between triangles may have.
  // Whether a character can walk straight from one point to the other over
  // the mesh within the limits with no moving obstacle between them (one in
  // the way is marked for cutting).
  virtual BOOL CanMoveDirectly(const Vector3f &vFrom, const Vector3f &vTo, FLOAT fLimit1, FLOAT fLimit2);
  // The x/z distance walkable from the first point towards the second (the
  // whole distance when it is reached); -3e38 off the mesh.
  virtual FLOAT NavigationRayCast(FLOAT fFromX, FLOAT fFromY, FLOAT fFromZ, FLOAT fToX, FLOAT fToY, FLOAT fToZ,
                                  FLOAT fLimit1, FLOAT fLimit2);
  // Whether the current world has a navigation mesh that is not empty.
  virtual BOOL IsNavigationReady(void);
  // The navigation ray casts of the current world's mesh.
  virtual BOOL CanMoveFromAToB(const Vector3f &vA, const Vector3f &vB, FLOAT fFallHeight, FLOAT fJumpHeight);
  virtual FLOAT GetDistanceToMeshEdge(const Vector3f &vPoint, const Vector3f &vDirection, FLOAT fAllowedStepDown,
                                      FLOAT fAllowedStepUp);
  // Whether the current world has a mesh that is not empty; the code guard
  // without a current world.
  virtual BOOL HasNavigationMesh(void);

  // ---- Navigation mesh seeds (WorldInfoNavigationSeeds.cpp) ----
  // Appends where the mesh builder starts from: the position of every
  // chapter of the main chain (followed in the properties, the world info's
  // own ones when null), then of every navigation mesh marker, in pass
  // order.
  void CollectNavMeshSeeds(CStaticStackArray<Vector3f> &avSeeds, CWorldInfoProperties *pwip = nullptr);
  // The current world's navigation mesh gets a fresh list of them; without
  // a current world the code guard trips.
  void UpdateNavigationSeeds(CWorldInfoProperties *pwip = nullptr);
};

// The music type of a name ("Relaxing", "tense", ...; case ignored); an
// unknown name is warned about and gives DMT_NO_MUSIC.
DynamicMusicType wieMusicTypeFromName(const CString &strName);

// Simulation seconds from the time to now.
FLOAT wieSecondsSince(const Time &tm);

// Whether a call of the world information's function runs on this machine:
// the network sends it where the function's flags say (a failed send is
// logged, and the call runs here); a local game runs it here.
BOOL wieCallRunsHere(CWorldInfoEntity *pwie, const char *strFunction);

// The program-wide favourite chapter's name (never saved).
CString &wieFavoriteChapter(void);

// The world grid's subdivision for a size (a size that is not finite counts
// as the default one), and the size clamped to the grid's bounds.
INDEX wieGridSubdivisionOf(FLOAT fWorldSize, FLOAT &fClamped);
// The offset when at most one of its axes is non-zero; else (1000, 0, 0),
// with an error line. A component that is not finite counts as two axes.
Vector3f wieCheckHistorySwitchingOffset(const Vector3f &vOffset);
