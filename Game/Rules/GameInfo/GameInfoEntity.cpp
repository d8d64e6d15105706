/*
 * Runs the rules entity from creation to deletion: its step clock and deathmatch finish, its
 * exchange with clients, and the handover of finished levels between worlds. The authority
 * measures the playing time in OnStep, PrepareNetSync copies it with the game type and time limit
 * into plain fields, and ApplyReceivedState checks those fields on a client before putting them
 * back. OnCreate and OnCreatedFromServer register the entity with the world information, and
 * OnDelete withdraws it. In a cooperative game OnDelete also leaves the statistics with the
 * project instance, where the next OnCreate or PostWorldChange picks them up.
 */
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/GameInfo/GameInfoNetCalls.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/Reflection/Calls/ObjectFactory.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Network/NetworkState.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Types/TypeRelations.h"

CDataType *CGameInfoProperties::mdGetDataType(void) const { return mdTypeOf<CGameInfoProperties>(); }
CDataType *CGameInfoEntity::mdGetDataType(void) const { return mdTypeOf<CGameInfoEntity>(); }

// A cooperative campaign carries the finished levels' statistics from one
// world's game information to the next through the running game.
static BOOL IsCooperativeInstance(CProjectInstance *ppi) {
  return ppi != nullptr && ppi->pi_pppParams != nullptr && ppi->pi_pppParams->sgp_gtGameType == GT_COOPERATIVE;
}

static void TakeOverCarriedStats(CGameStats &gs) {
  CProjectInstance *ppi = prjGetProjectInstance();
  if (!IsCooperativeInstance(ppi) || ppi->pi_pgsCarriedStats == nullptr) return;
  // The carried list replaces the entity's own instead of being merged. The reset that follows
  // makes this a one-time handover, so a later call finds nothing and leaves the list as it is.
  gs.gs_alsLevelStats = ppi->pi_pgsCarriedStats->gs_alsLevelStats;
  ppi->pi_pgsCarriedStats.reset();
}

static void StoreCarriedStats(const CGameStats &gs) {
  CProjectInstance *ppi = prjGetProjectInstance();
  // With no finished level nothing is stored, and a copy that is still waiting to be taken over
  // stays in place.
  if (!IsCooperativeInstance(ppi) || gs.gs_alsLevelStats.Count() == 0) return;
  ppi->pi_pgsCarriedStats.reset(new CGameStats(gs));
}

// A voting entity for a server's game, when the game has that class.
static CEntity *NewVotingInfo(void) {
  CDataType *pdt = mdFindDataTypeByName("CVotingInfoProperties");
  if (pdt == nullptr) return nullptr;
  Handle<CObject> hob = mdCreateObjectByClassName("CVotingInfoProperties");
  CObject *pob = hob.Get();
  CBaseProperties *pbp = dynamic_cast<CBaseProperties *>(pob);
  CEntity *pen = pbp != nullptr ? pbp->CreateEntity() : nullptr;
  // The properties object serves only to create the entity, so it is deleted here even when the
  // cast failed and no entity was made.
  if (pob != nullptr) mdDeleteObject(pob->mdGetDataType(), pob);
  return pen;
}

void CGameInfoEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  CProjectInstance *ppi = prjGetProjectInstance();
  // The entity works on its own copy of the parameters; OnCreatedFromServer goes the other way and
  // writes to the project instance.
  if (ppi != nullptr && ppi->pi_pppParams != nullptr) en_gamGameParams = *ppi->pi_pppParams;
  en_iWinnerIndex = -1;
  en_tmRoundEnd = Time{0};
  if (CWorldInfoEntity *pwie = wldGetWorldInfo()) pwie->en_henGameInfoEntity = this;
  if (gieIsServer()) {
    CEntity *penVoting = NewVotingInfo();
    en_henVotingInfoEntity = dynamic_cast<CVotingInfoEntity *>(penVoting) != nullptr ? penVoting : nullptr;
  } else if (netIsConnectedClient() && ppi != nullptr) {
    UpdateDifficultyParams();
  }
  TakeOverCarriedStats(en_gsGameStats);
  if (!IsStepping()) StartStepping(0);
}

void CGameInfoEntity::mdPostCopy(void) {
  SBaseEntity::mdPostCopy();
  if (en_gsGameStats.gs_bTampered.Get() != 0) syn_ulTampered.store(1, std::memory_order_relaxed);
}

// Runs at the end of ApplyReceivedState on the initial update. Unlike OnCreate, it lets the
// entity's values overwrite those of the running game.
void CGameInfoEntity::OnCreatedFromServer(void) {
  if (CWorldInfoEntity *pwie = wldGetWorldInfo()) pwie->en_henGameInfoEntity = this;
  CProjectInstance *ppi = prjGetProjectInstance();
  if (ppi == nullptr || ppi->pi_pppParams == nullptr) return;
  ppi->pi_pppParams->sgp_gtGameType = en_gamGameParams.sgp_gtGameType;
  ppi->pi_pppParams->sgp_doDifficulty = en_gamGameParams.sgp_doDifficulty;
}

void CGameInfoEntity::OnStep(void) {
  if (netHasAuthority()) {
    // Cheats once enabled mark the whole game.
    if (en_gsGameStats.gs_bCheating.Get() != 0 || cht_bEnableCheats > 0) en_gsGameStats.gs_bCheating.Set(1);
    CWorldInfoEntity *pwie = wldGetWorldInfo();
    if (pwie != nullptr && en_gsGameStats.gs_bFrozenStatistic.Get() == 0) {
      // The upper 32 bits of a time value are whole seconds, so the shift drops the fraction: 90.5
      // seconds are stored as 90. While the statistics are frozen the last value stays, and
      // GetTimeLeft stands still with it.
      const SQUAD sqPlayed = prjGetCurrentTime().value - pwie->en_tmWorldStart.value;
      en_gsGameStats.gs_lsCurrent.ls_slPlayingTime.Set((SLONG)(sqPlayed >> 32));
    }
    // When the time is up but the players are fully tied, GetFragsLeader gives -1 and no winner is
    // declared. The test then repeats on each step until someone leads.
    if (en_gamGameParams.sgp_gtGameType == GT_DEATHMATCH && en_iWinnerIndex == -1 && GetTimeLeft() <= 0.0f) {
      const INDEX iLeader = GetFragsLeader();
      if (iLeader != -1) DeclareWinner(iLeader);
    }
    // The winner index is tested first because en_tmRoundEnd is 0 until a round ends, which would
    // make the elapsed time meaningless. The request is repeated on each later step while the
    // index stays set.
    if (en_iWinnerIndex != -1 && GetSecondsSinceRoundEnd() > 10.0f) {
      if (CSimulation *psim = prjGetRunningSimulation()) psim->RequestNextMap();
    }
  }
  // One step with another skin is enough to clear the mark for the rest of the level;
  // PostWorldChange sets it again.
  if (prj_iBloodAndGoreSkin != 2) en_bOnlyHippieBloodUsed = FALSE;
  ApplyCheatRequests();
}

void CGameInfoEntity::OnBoot(void) {
  SBaseEntity::OnBoot();
  // Clearing the winner reopens the time limit test in OnStep, and IsGameOver reports FALSE again.
  en_iWinnerIndex = -1;
  en_tmRoundEnd = Time{0};
  for (INDEX iSlot = 0; iSlot < GAME_PLAYER_SLOTS; iSlot++) {
    if (CPlayerPuppetEntity *ppup = GetPlayerPuppet(iSlot)) ppup->ResetFrags();
  }
  ApplyChapterSaveOnBoot();
}

void CGameInfoEntity::PostWorldChange(void) {
  SBaseEntity::PostWorldChange();
  TakeOverCarriedStats(en_gsGameStats);
  // The takeover above fills only the list of finished levels, so the current record gets its
  // difficulty and multiplier here.
  en_gsGameStats.gs_lsCurrent.ls_gdDifficulty = GetDifficulty();
  en_gsGameStats.gs_lsCurrent.ls_ulScoreMultiplier.Set(en_iScoreMultiplier);
  if (!IsStepping()) StartStepping(0);
  en_bOnlyHippieBloodUsed = TRUE;
}

BOOL CGameInfoEntity::PrepareForWorldChange(void) { return TRUE; }

void CGameInfoEntity::OnAfterRestore(void) {
  SBaseEntity::OnAfterRestore();
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pwie == nullptr) return;
  const Time tmSinceStart{prjGetCurrentTime().value - pwie->en_tmWorldStart.value};
  // The bit is only added, so a restored record that already has it keeps it, even when the state
  // was saved 0.5 seconds after the world's start.
  if (timToSeconds(tmSinceStart) > 1.0f) en_gsGameStats.gs_lsCurrent.ls_ulLevelStatsFlags |= LSF_LOADED;
}

void CGameInfoEntity::OnDelete(void) {
  StoreCarriedStats(en_gsGameStats);
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  // Another game information may have registered with the world in the meantime; clearing the
  // handle without this test would disconnect that one.
  if (pwie != nullptr && pwie->en_henGameInfoEntity.Get() == this) pwie->en_henGameInfoEntity = nullptr;
  SBaseEntity::OnDelete();
}

ENetBehavior CGameInfoEntity::GetNetBehavior(void) const { return NEB_DYNAMIC; }

// Close to the largest FLOAT, so no real distance in a world exceeds it.
FLOAT CGameInfoEntity::GetRelevantDistance(void) const { return 3e38f; }

// A value added here also needs its range check in ApplyReceivedState. There a negative time limit
// or playing time counts as not written, so -1 must not become a meaningful value for them.
void CGameInfoEntity::PrepareNetSync(void) {
  en_iNetGameType = en_gamGameParams.sgp_gtGameType;
  en_ctNetTimeLimit = en_gamGameParams.sgp_ctTimeLimit;
  en_slNetPlayingTime = en_gsGameStats.gs_lsCurrent.ls_slPlayingTime.Get();
  SBaseEntity::PrepareNetSync();
}

void CGameInfoEntity::ApplyReceivedState(INDEX iInitialUpdate) {
  SBaseEntity::ApplyReceivedState(iInitialUpdate);
  // The server may be anyone: only values in range are taken.
  if (prjIsValidGameType(en_iNetGameType)) en_gamGameParams.sgp_gtGameType = (EGameType)en_iNetGameType;
  if (en_ctNetTimeLimit >= 0) en_gamGameParams.sgp_ctTimeLimit = en_ctNetTimeLimit;
  if (en_slNetPlayingTime >= 0) en_gsGameStats.gs_lsCurrent.ls_slPlayingTime.Set(en_slNetPlayingTime);
  // Must follow the assignments above: it passes the game type on to the running game, which would
  // otherwise get the one from before this update.
  if (iInitialUpdate != 0) OnCreatedFromServer();
}

CPlayerBrainEntity *CGameInfoEntity::GetPlayerBrain(INDEX iPlayer) {
  if (iPlayer < 0 || iPlayer >= GAME_PLAYER_SLOTS) return nullptr;
  return en_ahenPlayers[iPlayer].Get();
}
INDEX CGameInfoEntity::GetPlayerSlotCount(void) { return GAME_PLAYER_SLOTS; }
void CGameInfoEntity::AddPlayer(INDEX iPlayer, const CString &strName) { CreatePlayer(iPlayer, strName); }
INDEX CGameInfoEntity::GetGameType(void) { return en_gamGameParams.sgp_gtGameType; }
BOOL CGameInfoEntity::AllowsCheating(void) { return IsCheating(); }
CVotingInfoEntity *CGameInfoEntity::GetVotingInfo(void) {
  return dynamic_cast<CVotingInfoEntity *>(en_henVotingInfoEntity.Get());
}

FLOAT CGameInfoEntity::GetSecondsSinceRoundEnd(void) {
  return timToSeconds(Time{prjGetCurrentTime().value - en_tmRoundEnd.value});
}
FLOAT CGameInfoEntity::GetTimeLeft(void) {
  // The limit is in minutes and the playing time in seconds: a limit of 10 with 615 seconds played
  // gives -15. The result is not clamped, so callers must test for zero or less.
  return (FLOAT)en_gamGameParams.sgp_ctTimeLimit * 60.0f - (FLOAT)en_gsGameStats.gs_lsCurrent.ls_slPlayingTime.Get();
}
INDEX CGameInfoEntity::CountPlayers(void) { return GetPlayerCount(); }

void CGameInfoEntity::UpdateDifficultyParams(void) {
  // The global game parameters carry no difficulty tables yet: every
  // difficulty runs with the neutral multipliers.
  en_dpDifficulty = CDifficultyParams();
}

CGameInfoEntity *gamGetGameInfoOfSimulation(void) {
  CSimulation *psim = simGetCurrentSimulation();
  if (CODEGUARD_CHECK(psim == nullptr)) return nullptr;
  if (CGameInfoEntity *pgie = wldGetGameInfo()) return pgie;
  return gamGetCarriedGameInfo(*psim);
}

CGameInfoEntity *gamGetCarriedGameInfo(const CSimulation &sim) {
  for (INDEX i = 0; i < sim.sim_ampCarried.Count(); i++) {
    const CMetaPointer &mp = sim.sim_ampCarried[i];
    // The type test is what permits the unchecked cast of the raw pointer below; classes derived
    // from CGameInfoEntity pass as well.
    if (mp.IsValid() && mdIsDerivedFrom(mp.mp_pdtDataType, mdTypeOf<CGameInfoEntity>())) {
      return static_cast<CGameInfoEntity *>(mp.mp_pvObject);
    }
  }
  return nullptr;
}

BOOL IsGameOver(void) {
  CGameInfoEntity *pgie = wldGetGameInfo();
  return pgie != nullptr && pgie->IsWinnerDeclared();
}

// Counts brains, not puppets, so a player whose puppet was removed still counts.
INDEX CGameInfoEntity::GetPlayerCount(void) {
  INDEX ct = 0;
  for (INDEX i = 0; i < GetPlayerSlotCount(); i++) {
    if (GetPlayerBrain(i) != nullptr) ct++;
  }
  return ct;
}
void CGameInfoEntity::TakeEffectiveDifficultyParams(void) { UpdateDifficultyParams(); }
void CGameInfoEntity::TakeChapterSettings(CChapterInfoEntity *penChapter) { (void)penChapter; }
CString CGameInfoEntity::GetLevelFileName(void) { return en_gsGameStats.gs_lsCurrent.ls_strLevelFN; }
BOOL CGameInfoEntity::AreCheatsInUse(void) { return en_gsGameStats.gs_bCheating.Get() != 0; }
