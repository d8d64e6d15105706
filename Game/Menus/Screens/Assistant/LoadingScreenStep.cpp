// The loading screen's frame: the loading level's name, the load's
// progress, the wait for the server, the automatic save and the way on.

#include "Game/Menus/Screens/Assistant/LoadingScreen.h"
#include "Game/Menus/Widgets/Options/SliderWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Loading/WorldLoader.h"
#include "Game/Profile/ProfileLevelRecords.h"
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Game/Saving/GameSaving.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Game/Project/Running/ProjectInstance.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Network/NetworkState.h"
#include <algorithm>
#include <cmath>

namespace {

#define LSC_MESSAGE_WORLD_LOAD_FAILED "Message.Simulation.WorldLoadFailed"
// The longest the frame waits for the world's capture.
#define LSC_CAPTURE_WAIT_SECONDS 10.0f

// A client's world is ready to play once the server's game information is
// in it.
BOOL LoadedWorldHasGameInfo(CSimulation *psim) {
  CWorldInfoEntity *pwie = psim != nullptr ? simGetWorldInfoOf(psim->GetWorld()) : nullptr;
  return pwie != nullptr && pwie->GetGameInfo() != nullptr;
}

// The saving's first job captures the world (its scripts' state too) on the
// job thread. Taken while the menus' frames go on beside it (this screen's
// worlds and widgets), the capture was seen to read a broken script state:
// the screen's frame waits for it, a few hundredths of a second, under
// "Autosaving...".
void WaitForTheWorldsCapture(CProjectInstance *ppi) {
  if (ppi == nullptr) return;
  const Time tmGiveUp = timGetRealTime() + timFromSeconds(LSC_CAPTURE_WAIT_SECONDS);
  while (ppi->pi_siSaving.PollJobs() && timGetRealTime() < tmGiveUp) thrSleep(0.001f);
}

}  // namespace

CString CMSLoading2::GetLoadingLevelName(CSimulation *psim) {
  const CString strWorld = orvGetShownSimulationName(psim);
  if (strWorld.IsEmpty()) return CString();
  SLevelInfo li;
  if (prjFindLevelInfo(strWorld, li) && !li.li_strTitle.IsEmpty()) return li.li_strTitle;
  return strWorld.GetFileBaseName();
}

void CMSLoading2::SetProgressMessage(const char *strMessage) {
  if (ms_plwProgressMessage != nullptr) ms_plwProgressMessage->SetText(strMessage);
}

void CMSLoading2::AllowExit(void) {
  ms_bAllowScreenExit = TRUE;
  UpdateButtonBar();
  SetProgressMessage("");
}

void CMSLoading2::StepProgress(CSimulation *psim) {
  CString strText;
  FLOAT fProgress = ms_fProgressPercentage;
  const EProgressFuncResult pfr = ms_pfProgress != nullptr ? ms_pfProgress(strText, fProgress) : PFR_FAILED;
  ms_fProgressPercentage = std::isfinite(fProgress) ? std::clamp(fProgress, 0.0f, 1.0f) : 0.0f;
  if (!strText.IsEmpty()) SetProgressMessage(strText.ConstData());
  ms_pfrProgressState = pfr;
  if (pfr == PFR_SUCCESS || pfr == PFR_SUCCESS_EVENTONLY) {
    ms_fProgressPercentage = 1.0f;
    if (netIsConnectedClient() && !LoadedWorldHasGameInfo(psim)) {
      // The server has not started the level yet: ask again next frame.
      ms_pfrProgressState = PFR_RUNNING;
      SetProgressMessage("RORUMenu.WaitingForServerToStart=Waiting for server to start...");
    } else {
      if (psim != nullptr) psim->SetHolding(FALSE);
      if (ms_bAutoSaveEnabled) {
        ms_iAutoSaveCountdown = 1;
        SetProgressMessage("RORUMenu.AutoSaving=Autosaving...");
      } else {
        AllowExit();
      }
    }
  } else if (pfr != PFR_RUNNING) {
    // The default poll has told a failed load of the loader's already; the
    // loader tells each load's failure once, whoever asks.
    const BOOL bToldByLoader = psim != nullptr && psim->sim_pwlLoader != nullptr && psim->ReportFailedLoad();
    if (!bToldByLoader) {
      prjReportWorldLoadFailure(LSC_MESSAGE_WORLD_LOAD_FAILED, psim != nullptr ? psim->sim_psgSavedGame : nullptr,
                                orvGetShownSimulationName(psim));
    }
  }
  if (ms_pswProgressBar != nullptr) ms_pswProgressBar->SetValue(ms_fProgressPercentage * 100.0f, TRUE);
}

void CMSLoading2::StepAutoSave(void) {
  CProjectInstance *ppi = prjGetProjectInstance();
  CSimulation *psim = ppi != nullptr ? ppi->pi_psimSimulation : nullptr;
  // The count runs once the simulation has taken its world: a save while
  // the load is still held would have nothing to save.
  if (ms_iAutoSaveCountdown > 0 && psim != nullptr && psim->IsRunning() && --ms_iAutoSaveCountdown == 0) {
    const CString strName =
      CString::PrintF("%1 - %2", strTranslate("RORUMenu.AutoSavePrefix=Auto Save"), GetLoadingLevelName(psim));
    // The screen says "Autosaving..." itself: the game's own indicator and
    // its dimming stay away.
    SSavingOptions so;
    so.so_bShowIndicator = FALSE;
    so.so_bDimming = FALSE;
    prjQuickSave(strName, so);
    WaitForTheWorldsCapture(ppi);
  }
  if (ms_iAutoSaveCountdown != 0) return;
  // Written (or refused, which the saving has said): the player goes on.
  if (ppi != nullptr && ppi->pi_siSaving.IsBusy()) return;
  ms_iAutoSaveCountdown = -1;
  AllowExit();
}

void CMSLoading2::Step(void) {
  if (ms_pwidRoot == nullptr) return;
  FollowActiveHolder();
  CProjectInstance *ppi = prjGetProjectInstance();
  CSimulation *psim = ppi != nullptr ? ppi->pi_psimSimulation : nullptr;
  // 1. The level being loaded, unless the finished one's statistics are the
  // title's.
  if (!ms_bLockToStats && ms_plwTitle != nullptr) {
    const CString strSource = orvGetShownSimulationName(psim);
    if (strSource != ms_strTitleSource) {
      ms_strTitleSource = strSource;
      ms_plwTitle->SetText(GetLoadingLevelName(psim).ConstData());
    }
  }
  // 2. The load.
  if (ms_pfrProgressState == PFR_RUNNING) StepProgress(psim);
  // 3. A local game's world is there: the bar goes, and the automatic save
  // follows (whichever success set it up).
  if (ms_pfrProgressState == PFR_SUCCESS_EVENTONLY || ms_iAutoSaveCountdown >= 0) {
    if (ms_pswProgressBar != nullptr) ms_pswProgressBar->Hide();
  }
  if (ms_iAutoSaveCountdown >= 0) StepAutoSave();
  // 4. The browser's own frame.
  CMSOrvanta2::Step();
  // 5. A demo plays on without a key.
  if (ms_bAllowScreenExit && netIsPlayingDemo()) DispatchEvent(MC_BACK, 0);
  // Slid out, the screen goes from its frame too: a run without a window
  // draws none, and the drawing is where the browser leaves.
  CloseWhenSlidOut();
}
