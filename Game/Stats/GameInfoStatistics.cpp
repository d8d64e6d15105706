// The game information's part in the statistics: the level's start, score,
// secrets and shots, and the end of a level on every machine.

#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/GameInfo/GameInfoNetCalls.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Stats/ContributeIterator.h"
#include "Game/Stats/ProfileLevelUpdates.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Profile/ProfileSaving.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Network/NetworkState.h"

CDataType *CContributeToGameTotalStatsIterator::mdGetDataType(void) const {
  return mdTypeOf<CContributeToGameTotalStatsIterator>();
}

void CContributeToGameTotalStatsIterator::Visit(CEntity *pen) {
  // Entities of other classes have no totals to give and are passed over.
  SBaseEntity *pbe = dynamic_cast<SBaseEntity *>(pen);
  if (pbe != nullptr && eit_pgsGameStats != nullptr) pbe->ContributeToGameTotalStats(*eit_pgsGameStats, 1, FALSE);
}

void CGameInfoEntity::StartLevelStatistics(void) {
  if (!netHasAuthority()) return;
  CGameStats &gs = en_gsGameStats;
  // The record is cleared before the entities are visited, since they add their totals to these
  // statistics; clearing it later would wipe them.
  gs.gs_lsCurrent = CLevelStats();
  gs.gs_lsCurrent.ls_gdDifficulty = GetDifficulty();
  gs.gs_lsCurrent.ls_ulScoreMultiplier.Set(en_iScoreMultiplier);
  gs.gs_iRespawnCredits.Set(en_gamGameParams.sgp_doDifficulty.do_iRespawnCredits);
  CContributeToGameTotalStatsIterator it;
  it.eit_pgsGameStats = &gs;
  wldIterateEntities(it);
}

void CGameInfoEntity::AddScore(SLONG slPoints) {
  CGameStats &gs = en_gsGameStats;
  // The statistics are frozen from FinishCurrentLevel until StoreLevelStats, so points that arrive
  // in between do not change a score whose total is already computed.
  if (gs.gs_bFrozenStatistic.Get() != 0 || GetGameType() == GT_DEATHMATCH) return;
  // Summed in 64 bits and then held between 0 and 0x7FFFFFFF: 2147483000 plus 1000 gives
  // 2147483647, and 50 minus 80 gives 0.
  const SQUAD sqScore = (SQUAD)gs.gs_lsCurrent.ls_slScore.Get() + slPoints;
  gs.gs_lsCurrent.ls_slScore.Set(sqScore < 0 ? 0 : sqScore > 0x7FFFFFFF ? 0x7FFFFFFF : (SLONG)sqScore);
}

void CGameInfoEntity::CountSecret(void) {
  en_gsGameStats.gs_lsCurrent.ls_ctSecrets.Add(1);
  if (GetGameType() != GT_SINGLEPLAYER) return;
  // The count covers the running level and the recorded ones. Each secret from the fiftieth on
  // asks for the award again.
  if (en_gsGameStats.CountFoundSecrets() >= 50) AwardAchievement("LookItsASecret");
}

// CheckAchievements later looks for this flag in every recorded level; a single one with it rules
// out "IAmInvincible".
void CGameInfoEntity::MarkFiredBullet(void) { en_gsGameStats.gs_lsCurrent.ls_ulLevelStatsFlags |= LSF_FIREDBULLET; }

void CGameInfoEntity::RecordEndOfLevelStats_net(const CString &strNextLevel, BOOL bCheating, INDEX iScore,
                                                INDEX iPlayingTime, INDEX ctKills, INDEX ctKillsTotal,
                                                INDEX ctSecrets, INDEX ctSecretsTotal, const CString &strLevel,
                                                INDEX iDifficulty, INDEX iScoreMultiplier, INDEX iTotalScore,
                                                INDEX iFlags) {
  // The arguments are packed in the order of the parameters, so a new parameter needs its place in
  // both. Where gieRunsFromAuthority gives FALSE, nothing after it runs.
  CGenericArgStack as;
  gieBeginCall(as, this);
  as.PushCString(strNextLevel);
  for (INDEX i : {(INDEX)bCheating, iScore, iPlayingTime, ctKills, ctKillsTotal, ctSecrets, ctSecretsTotal}) {
    as.PushINDEX(i);
  }
  as.PushCString(strLevel);
  for (INDEX i : {iDifficulty, iScoreMultiplier, iTotalScore, iFlags}) as.PushINDEX(i);
  if (!gieRunsFromAuthority(as, "RecordEndOfLevelStats_net")) return;

  CProjectInstance *ppi = prjGetProjectInstance();
  if (CODEGUARD_CHECK(ppi == nullptr)) return;
  CPlayerProfile *ppp = prjGetPlayerProfile();
  if (ppp == nullptr) return;
  if (!netHasAuthority()) {
    // The server archived the level itself; a client keeps what it is sent.
    CLevelStats ls;
    ls.ls_slScore.Set(iScore);
    ls.ls_slPlayingTime.Set(iPlayingTime);
    ls.ls_ctKills.Set(ctKills);
    ls.ls_ctKillsTotal.Set(ctKillsTotal);
    ls.ls_ctSecrets.Set(ctSecrets);
    ls.ls_ctSecretsTotal.Set(ctSecretsTotal);
    ls.ls_strLevelFN = strLevel;
    // A number that is no valid difficulty becomes GD_NONE rather than being cast to the
    // enumeration.
    ls.ls_gdDifficulty = prjIsValidDifficulty(iDifficulty) ? (EGameDifficulty)iDifficulty : GD_NONE;
    ls.ls_ulScoreMultiplier.Set(iScoreMultiplier);
    ls.ls_ulTotalScore.Set(iTotalScore);
    ls.ls_ulLevelStatsFlags = (ULONG)iFlags;
    // Must come before the carried copy is made and before GetLastLevelStats is asked below, as
    // both rely on this level being in the array.
    en_gsGameStats.PutFinishedLevel(ls);
    ppi->pi_pgsCarriedStats.reset(new CGameStats(en_gsGameStats));
  }
  // An empty name means there is no next level to unlock. This stands before the cheating test, so
  // the unlock happens with cheats too.
  if (!strNextLevel.IsEmpty()) {
    ProfileUnlockLevel(ppp, strNextLevel);
    ProfileSetLastLevel(ppp, strNextLevel);
  }
  if (bCheating) {
    conInfo("Level statistics not stored due to cheating!\n");
  } else {
    ProfileStoreLevelStats(ppp, strLevel, en_gsGameStats.GetLastLevelStats(), GetGameType() == GT_COOPERATIVE);
  }
  // Started after the unlock and the statistics have reached the profile. A temporary profile is
  // not saved.
  if (!prjIsTemporaryProfile(ppp)) StartSavePlayerProfileJob(ppp);
  // Also reached after cheating, because AwardAchievement makes its own test and logs what was
  // withheld.
  CheckAchievements(ppp);
}

void gamAddScore(SLONG slPoints) {
  if (CGameInfoEntity *pgie = wldGetGameInfo()) pgie->AddScore(slPoints);
}

BOOL IsStatisticFrozen(void) {
  CGameInfoEntity *pgie = wldGetGameInfo();
  // Without a game information entity the statistics count as not frozen.
  return pgie != nullptr && pgie->en_gsGameStats.gs_bFrozenStatistic.Get() != 0;
}

CGameStats *GetGameStatsPointer(void) {
  CGameInfoEntity *pgie = wldGetGameInfo();
  // Points into the entity itself, so it must not be kept longer than the entity lives.
  return pgie != nullptr ? &pgie->en_gsGameStats : nullptr;
}

namespace {
constexpr SDeclRecord _adrContributeIterator[] = {
  mdStruct<CContributeToGameTotalStatsIterator>("CContributeToGameTotalStatsIterator").Base("CEntityIterator"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Stats/ContributeIterator", _adrContributeIterator);
