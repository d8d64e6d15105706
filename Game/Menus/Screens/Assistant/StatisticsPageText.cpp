// The statistics page in its plainest form: the level's section, read by
// key from the level statistics writer's text.

#include "Game/Menus/Screens/Assistant/StatisticsPageText.h"
#include "Game/Menus/Screens/Assistant/OrvantaScreen.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Game/Stats/SavedGameInfo.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Text/Case/UpperCaseUTF8.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/World.h"

namespace {

CString OrvStatsLabel(const char *strKey) { return strToUpperUTF8(strTranslate(strKey)); }
CString OrvStatsValue(const CString &strText, const char *strKey) { return strGetKeyValue(strText.ConstData(), strKey, ";"); }

}  // namespace

CString menBuildStatisticsPageText(CMSOrvanta2 *pms, CPlayerProfile *ppp, BOOL bForLevel) {
  (void)pms, (void)ppp;
  CProjectInstance *ppi = prjGetProjectInstance();
  if (CODEGUARD_CHECK(ppi == nullptr)) return CString();
  CSimulation *psim = ppi->pi_psimSimulation;
  CWorld *pwo = psim != nullptr ? psim->GetWorld() : nullptr;
  CWorldInfoEntity *pwie = pwo != nullptr ? dynamic_cast<CWorldInfoEntity *>(pwo->wo_penWorldInfo) : nullptr;
  CGameInfoEntity *pgie = pwie != nullptr ? pwie->GetGameInfo() : nullptr;
  if (pgie == nullptr) return CString();
  CGameStats &gs = pgie->en_gsGameStats;
  const EGameDifficulty gd = pgie->GetDifficulty();
  const CLevelStats *pls = bForLevel ? nullptr : gs.GetLastLevelStats();
  if (!bForLevel && pls == nullptr) return CString();
  const CString strLevelFN = bForLevel ? psim->GetWorldFileName() : CString();
  if (bForLevel && strLevelFN.IsEmpty()) return CString();
  const CString strLevel = FormatSavedGameLevelStats(&gs, gd, pls, strLevelFN.ConstData());
  const CString strGame = FormatSavedGameGameStats(&gs, gd, bForLevel);

  CString strPage;
  if (OrvStatsValue(strGame, "Game.Cheating") == "TRUE") {
    strPage += CString::PrintF("%1!\n", OrvStatsLabel("RORUStatistics.Cheated=Cheated"));
  }
  if (strLevel.IsEmpty()) return strPage;
  strPage += "\n";
  strPage += CString::PrintF("\t%1: %2\n", OrvStatsLabel("RORUStatistics.LevelStatistics=Level Statistics"),
                             OrvStatsValue(strLevel, "Level.Name"));
  strPage += CString::PrintF("\t  %1: %2\n", OrvStatsLabel("RORUMenu.Score=Score"), OrvStatsValue(strLevel, "Level.Score"));
  strPage += CString::PrintF("\t  %1: %2/%3\n", OrvStatsLabel("RORUMenu.Kills=Kills"),
                             OrvStatsValue(strLevel, "Level.EnemiesKilled"), OrvStatsValue(strLevel, "Level.EnemiesTotal"));
  strPage += CString::PrintF("\t  %1: %2/%3\n", OrvStatsLabel("RORUMenu.Secrets=Secrets"),
                             OrvStatsValue(strLevel, "Level.SecretsFound"), OrvStatsValue(strLevel, "Level.SecretsTotal"));
  strPage += CString::PrintF("\t  %1: %2\n", OrvStatsLabel("RORUStatistics.PlayingTime=Playing Time"),
                             OrvStatsValue(strLevel, "Level.PlayTime"));
  strPage += CString::PrintF("\t  %1: %2\n", OrvStatsLabel("RORUStatistics.EstimatedTime=Estimated Time"),
                             OrvStatsValue(strLevel, "Level.EstimatedTime"));
  return strPage;
}
