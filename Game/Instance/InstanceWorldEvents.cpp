// What the running game does when its simulation loads, starts and ends a
// level.

#include "Game/Instance/ProjectInstance.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Menus/MenuNamedValues.h"
#include "Game/States/AppStates.h"
#include "Game/States/MenuState.h"
#include "Game/States/PlayMovieState.h"
#include "Game/Stats/GameStats.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Network/Interfaces/NetworkInterface.h"

// The level's episode and intro movies go between a block and an unblock
// of the simulation.
static void QueueLevelBlock(CProjectInstance &pi, const CString &strWorld) {
  pi.pi_jsqStates.Append(new CBlockSimState(TRUE));
  const INDEX ctEpisode = prjPlayLevelMovies(strWorld, LML_EPISODE, 2.0f);
  prjPlayLevelMovies(strWorld, LML_INTRO, ctEpisode > 0 ? -1.0f : 0.5f);
  pi.pi_jsqStates.Append(new CBlockSimState(FALSE));
}

// A loading screen is up, or its menu state waits in the queue to open it.
static BOOL IsLoadingScreenOpenOrQueued(CProjectInstance &pi) {
  CMenuScreen *pmsActive = menGetActiveScreen();
  if (pmsActive != nullptr && menGetScreenClassName(pmsActive) == MEN_LOADING_SCREEN_CLASS) return TRUE;
  const CJorrStateQueue &jsq = pi.pi_jsqStates;
  const CMenuState *pmstCurrent = dynamic_cast<const CMenuState *>(jsq.ssq_pssCurrent);
  if (pmstCurrent != nullptr && !pmstCurrent->ms_bOpened && pmstCurrent->ms_strScreen == MEN_LOADING_SCREEN_CLASS) {
    return TRUE;
  }
  for (INDEX i = 0; i < jsq.ssq_cssQueue.Count(); i++) {
    const CMenuState *pmst = dynamic_cast<const CMenuState *>(jsq.ssq_cssQueue[i]);
    if (pmst != nullptr && pmst->ms_strScreen == MEN_LOADING_SCREEN_CLASS) return TRUE;
  }
  return FALSE;
}

// A level of the game has been finished, whose statistics the loading
// screen opens on: the simulation's game information has it (in the world,
// or carried into the next one), or what a cooperative game carries between
// worlds.
static BOOL HasFinishedLevels(const CProjectInstance &pi) {
  if (pi.pi_pgsCarriedStats != nullptr && pi.pi_pgsCarriedStats->gs_alsLevelStats.Count() > 0) return TRUE;
  CSimulation *psim = pi.pi_psimSimulation;
  if (psim == nullptr) return FALSE;
  CWorldInfoEntity *pwie = simGetWorldInfoOf(psim->GetWorld());
  CGameInfoEntity *pgie = pwie != nullptr ? pwie->GetGameInfo() : nullptr;
  if (pgie == nullptr) pgie = gamGetCarriedGameInfo(*psim);
  return pgie != nullptr && pgie->en_gsGameStats.gs_alsLevelStats.Count() > 0;
}

static void OpenLoadingScreen(CProjectInstance &pi) {
  pi.pi_bLoadingScreenReleases = TRUE;
  // One loading screen follows the load, however often it is asked for.
  if (IsLoadingScreenOpenOrQueued(pi)) return;
  menCloseAllScreens();
  CMenuParamHolder mph;
  // The browser reads its switches as texts.
  if (HasFinishedLevels(pi)) {
    mph.SetNamedValue("MenuParam.DesiredTheme", CVariant::FromString("Statistics"));
    mph.SetNamedValue("MenuParam.LockToStats", CVariant::FromString("TRUE"));
  }
  mph.SetNamedValue("MenuParam.ContinueButton", CVariant::FromString("TRUE"));
  pi.OpenMenu(MEN_LOADING_SCREEN_CLASS, 0.5f, &mph);
}

BOOL CProjectInstance::OnWorldLoading(const CString &strWorld) {
  if (strWorld.IsEmpty()) return TRUE;
  menCloseAllScreens();
  pi_bLoadingScreenReleases = FALSE;
  pi_iLoadNumber++;
  if (netIsLocalGame() && pi_bAppActive) QueueLevelBlock(*this, strWorld);
  if (pi_bQuickLoading) {
    pi_strTextBoxName = "QuickLoading";
    pi_strTextBoxText = strTranslate("RORUMenu.Loading=Loading...");
  } else if (pi_bAppActive) {
    CSimulation *psim = pi_psimSimulation;
    if (pi_bStartedFromParams && psim != nullptr && psim->IsRunning() && !pi_bLoadingScreenSkipped) {
      pi_bLoadingScreenSkipped = TRUE;
    } else {
      OpenLoadingScreen(*this);
    }
  }
  return FALSE;
}

void CProjectInstance::OnWorldStarted(void) {
  pi_bQuickLoading = FALSE;
  pi_presQuickLoadWorld = nullptr;
  pi_strTextBoxName.Clear();
  pi_strTextBoxText.Clear();
  // A load that gave no world starts nothing (it was told as failed).
  CSimulation *psim = pi_psimSimulation;
  if (psim != nullptr && psim->IsRunning()) prjSignalProjectEvent("Project_PostWorldStart");
}

BOOL CProjectInstance::OnLevelFinished(const CString &strNextWorld) {
  if (strNextWorld.IsEmpty()) return TRUE;
  if (netIsLocalGame() && pi_bAppActive) {
    pi_jsqStates.Append(new CBlockSimState(TRUE));
    prjPlayLevelMovies(prjGetWorldFileName(), LML_OUTRO, 0.5f);
    const INDEX iValue = menFindNamedValue("LevelFinished");
    if (iValue >= 0) {
      menGetNamedValues()[iValue].nv_vntValue = CVariant::FromString(strNextWorld);
    } else {
      menAddNamedValue("LevelFinished", CVariant::FromString(strNextWorld));
    }
    pi_jsqStates.Append(new CBlockSimState(FALSE));
  }
  return FALSE;
}
