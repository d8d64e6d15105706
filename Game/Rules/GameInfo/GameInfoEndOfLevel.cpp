// The end of a level on the authority: the statistics of the level just
// played are closed and stored, then sent to every machine.
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Network/NetworkState.h"

void CGameInfoEntity::RecordEndOfLevelStats(const CString &strNextLevel) {
  if (netIsClient()) return;
  const CString strWorld = prjGetWorldFileName();
  if (CODEGUARD_CHECK(strWorld.IsEmpty())) return;
  CGameStats &gs = en_gsGameStats;
  gs.FinishCurrentLevel(strWorld);
  gs.StoreLevelStats(strWorld);
  const CLevelStats *pls = gs.GetLastLevelStats();
  if (CODEGUARD_CHECK(pls == nullptr)) return;
  // A copy: the call may replace the records it reads from.
  const CLevelStats ls = *pls;
  RecordEndOfLevelStats_net(strNextLevel, gs.gs_bCheating.Get(), ls.ls_slScore.Get(), ls.ls_slPlayingTime.Get(),
                            ls.ls_ctKills.Get(), ls.ls_ctKillsTotal.Get(), ls.ls_ctSecrets.Get(),
                            ls.ls_ctSecretsTotal.Get(), ls.ls_strLevelFN, ls.ls_gdDifficulty,
                            ls.ls_ulScoreMultiplier.Get(), ls.ls_ulTotalScore.Get(), (INDEX)ls.ls_ulLevelStatsFlags);
}
