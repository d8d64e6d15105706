// The assistant browser's frame: the exit rule at the end of the game, the
// test bot's pace, the selections the marks ask for, the preview, the
// show-all cheat and the assistant's world; and its closing.

#include "Game/Menus/Screens/Assistant/OrvantaScreen.h"
#include "Game/Menus/MenuConstants.h"
#include "Game/Menus/Screens/Assistant/OrvantaHolderAccess.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Network/MenuSimulation/MenuInstance.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/World/Simulation/Simulation.h"

CMenuSimulation *orvGetAssistantSimulation(void) {
  CProjectInstance *ppi = prjGetProjectInstance();
  return ppi != nullptr ? ppi->pi_miMenus.mi_pmsOrvantaSim.get() : nullptr;
}

void CMSOrvanta2::Step(void) {
  if (ms_pwidRoot == nullptr) return;
  CProjectInstance *ppi = prjGetProjectInstance();
  // 1. At the end of the game the game decides when one may leave.
  if (ms_bEndOfGame && ppi != nullptr) {
    ms_bAllowScreenExit = ppi->pi_iStopMode == PSM_NONE || ppi->pi_iStopMode == PSM_NOMENUS;
    UpdateButtonBar();
  }
  // 2. The test bot reads on once a second.
  const Time tmNow = timGetRealTime();
  if (prjIsRunningTest() && tmNow > ms_tmNextAutoStep) {
    if (ms_bLockToStats) {
      UnlockStatistics();
    } else if (!ReadNextMessage(FALSE) && ms_bIsExitEnabled) {
      BeginExit();
    }
    ms_tmNextAutoStep = tmNow + Time{TIM_ONESECOND};
  }
  // 3. The base's part of the frame.
  CMenuScreen::IsBusy();
  // 4. and 5. What the user marked becomes the selection.
  const IDENT &idMessages = men_idWidgetGroupMessages, &idThemes = men_idWidgetGroupThemes;
  CWidget *pwidMarkedMessage = GetMarkedWidget(idMessages);
  if (pwidMarkedMessage != ms_hwidMarkedMessage.Get()) {
    const INDEX iIndex = pwidMarkedMessage != nullptr && ms_plwMessages != nullptr
                           ? ms_plwMessages->wid_cwidWidgets.IndexOf(pwidMarkedMessage)
                           : -1;
    SelectMessage(iIndex, FALSE, FALSE);
  }
  CWidget *pwidMarkedTheme = GetMarkedWidget(idThemes);
  if (pwidMarkedTheme != ms_hwidMarkedTheme.Get()) {
    const OrvantaTheme nt = orvGetWidgetTheme(pwidMarkedTheme);
    if (nt != NT_NONE) SelectTheme(nt, FALSE);
    COrvantaMessageHolder *pnmh = GetMessageHolder();
    if (ms_hwidMarkedMessage.Get() == nullptr && pnmh != nullptr && nt >= 0 &&
        nt < orvThemeCount(*pnmh) && ms_plwMessages != nullptr) {
      const INDEX ctEntries = ms_plwMessages->wid_cwidWidgets.Count();
      INDEX iLast = pnmh->GetLastViewed(nt);
      if (iLast < 0 && ctEntries > 0) iLast = 0;
      if (iLast >= 0 && iLast < ctEntries) SelectMessage(iLast, FALSE, FALSE);
    }
  }
  // 6. The picture or the model.
  if (ms_hwidMarkedMessage.Get() == nullptr) {
    if (orvGetWidgetTheme(GetMarkedWidget(idThemes)) == NT_STATISTICS) ShowStatisticsPicture();
  } else {
    UpdatePreview();
  }
  // 7. The cheat that shows everything.
  if (cht_bShowAllOrvantaMessages) {
    AddAllMessages();
    cht_bShowAllOrvantaMessages = FALSE;
  }
  // 8. The assistant's world goes on behind the preview.
  if (CMenuSimulation *pmsim = orvGetAssistantSimulation()) {
    CSimulation *psimBefore = simGetCurrentSimulation();
    simSetCurrentSimulation(pmsim->ms_psimWorldSim);
    pmsim->Step();
    simSetCurrentSimulation(psimBefore);
  }
}

void CMSOrvanta2::OnClosing(void) {
  CProjectInstance *ppi = prjGetProjectInstance();
  CSimulation *psim = ppi != nullptr ? ppi->pi_psimSimulation : nullptr;
  if (CODEGUARD_CHECK(psim == nullptr || psim->GetWorld() == nullptr)) return;
  // The HUD stops announcing what was there to read.
  if (COrvantaMessageHolder *pnmh = GetMessageHolder()) pnmh->nmh_bNewMessages = FALSE;
}
