// What the running game does when its simulation loads, starts and ends a
// level.

#include "Game/Instance/ProjectInstance.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Menus/MenuNamedValues.h"
#include "Game/States/AppStates.h"
#include "Game/States/MenuState.h"
#include "Game/States/PlayMovieState.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Network/Interfaces/NetworkInterface.h"

#define PRJ_LOADING_SCREEN "CMSLoading2"

// The level's episode and intro movies go between a block and an unblock
// of the simulation.
static void QueueLevelBlock(CProjectInstance &pi, const CString &strWorld) {
  pi.pi_jsqStates.Append(new CBlockSimState(TRUE));
  const INDEX ctEpisode = prjPlayLevelMovies(strWorld, LML_EPISODE, 2.0f);
  prjPlayLevelMovies(strWorld, LML_INTRO, ctEpisode > 0 ? -1.0f : 0.5f);
  pi.pi_jsqStates.Append(new CBlockSimState(FALSE));
}

static void OpenLoadingScreen(CProjectInstance &pi) {
  pi.pi_bLoadingScreenReleases = TRUE;
  CMenuScreen *pmsActive = menGetActiveScreen();
  if (pmsActive != nullptr && menGetScreenClassName(pmsActive) == PRJ_LOADING_SCREEN) return;
  menCloseAllScreens();
  CMenuParamHolder mph;
  CSimulation *psim = pi.pi_psimSimulation;
  if (psim != nullptr && psim->IsRunning()) {
    mph.SetNamedValue("MenuParam.DesiredTheme", CVariant::FromString("Statistics"));
    mph.SetNamedValue("MenuParam.LockToStats", CVariant::FromIndex(TRUE));
  }
  mph.SetNamedValue("MenuParam.ContinueButton", CVariant::FromIndex(TRUE));
  pi.OpenMenu(PRJ_LOADING_SCREEN, 0.5f, &mph);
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
