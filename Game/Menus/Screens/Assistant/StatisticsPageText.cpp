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

CString StatsLabel(const char *strKey) { return strToUpperUTF8(strTranslate(strKey)); }
CString StatsValue(const CString &strText, const char *strKey) { return strGetKeyValue(strText.ConstData(), strKey, ";"); }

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
  if (StatsValue(strGame, "Game.Cheating") == "TRUE") {
    strPage += CString::PrintF("%1!\n", StatsLabel("RORUStatistics.Cheated=Cheated"));
  }
  if (strLevel.IsEmpty()) return strPage;
  strPage += "\n";
  strPage += CString::PrintF("\t%1: %2\n", StatsLabel("RORUStatistics.LevelStatistics=Level Statistics"),
                             StatsValue(strLevel, "Level.Name"));
  strPage += CString::PrintF("\t  %1: %2\n", StatsLabel("RORUMenu.Score=Score"), StatsValue(strLevel, "Level.Score"));
  strPage += CString::PrintF("\t  %1: %2/%3\n", StatsLabel("RORUMenu.Kills=Kills"),
                             StatsValue(strLevel, "Level.EnemiesKilled"), StatsValue(strLevel, "Level.EnemiesTotal"));
  strPage += CString::PrintF("\t  %1: %2/%3\n", StatsLabel("RORUMenu.Secrets=Secrets"),
                             StatsValue(strLevel, "Level.SecretsFound"), StatsValue(strLevel, "Level.SecretsTotal"));
  strPage += CString::PrintF("\t  %1: %2\n", StatsLabel("RORUStatistics.PlayingTime=Playing Time"),
                             StatsValue(strLevel, "Level.PlayTime"));
  strPage += CString::PrintF("\t  %1: %2\n", StatsLabel("RORUStatistics.EstimatedTime=Estimated Time"),
                             StatsValue(strLevel, "Level.EstimatedTime"));
  return strPage;
}
