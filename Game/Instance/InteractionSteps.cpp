/*
 * Runs an ordered list of steps, one pass at a time, until all have finished. Process calls a
 * step's Start and, in later passes, its Step, and keeps the outcome in m_bInProcess and
 * m_bFinished. Reset and CancelStep clear both flags and reopen the owning handler, so the step
 * runs again. An override must test m_bFinished before calling the base, which wipes it. One
 * static pointer names the handler in use, another the handler made and deleted here.
 */
#include "Game/Instance/InteractionSteps.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Menus/Screens/Start/StartScreen.h"
#include "Game/Menus/Screens/Start/Returning.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Profile/ProfileSignIn.h"
#include "Engine/Files/GameData/GameDataManager.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Rendering/Environment/RenderingEnvironment.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Network/Interfaces/NetworkInterface.h"
#include <cstring>

// The owner is null until AddStep sets it. Clearing ih_bComplete matters even for a single step:
// Process would otherwise return ISR_FINISHED without looking at the step again.
INDEX CInteractionStep::Reset(void) {
  m_bInProcess = FALSE;
  m_bFinished = FALSE;
  if (m_piihOwner != nullptr) {
    m_piihOwner->ih_bBusy = FALSE;
    m_piihOwner->ih_bComplete = FALSE;
  }
  return 0;
}

// The base call comes last because it ends in Reset, which clears the m_bFinished tested here. The
// stack is searched after the revert and from the top down, so a start screen lying under other
// screens is found too.
void CRevertToStartScreen::CancelStep(void) {
  CMenuScreen *pmsActive = menGetActiveScreen();
  if (m_bFinished && dynamic_cast<CStartScreenMenu *>(pmsActive) == nullptr) prjRevertToStartScreen();
  for (CMenuScreen *pms = menGetScreenStack().mss_pmsTop; pms != nullptr; pms = pms->ms_pmsBelow) {
    if (CStartScreenMenu *pssm = dynamic_cast<CStartScreenMenu *>(pms)) {
      pssm->ResetPrompt();
      break;
    }
  }
  CInteractionStep::CancelStep();
}

// FALSE leaves the step in process, so later passes poll Step until the load is done; TRUE
// finishes it in the same pass.
BOOL CPlayerProfileSignIn::Start(void) {
  prjSetSignInUserName(genvGetCurrent()->GetUserIdentifier());
  CGameDataManager *pgdm = gdmGetManager();
  if (pgdm != nullptr && pgdm->IsSavingEnabled()) {
    prjStartProfileLoad();
    return FALSE;
  }
  prjCreateDefaultProfile();
  return TRUE;
}

INDEX CPlayerProfileSignIn::Step(void) {
  if (!prjFinishProfileLoad()) return ISR_RUNNING;
  // No profile was stored, or it did not read.
  if (prjGetSignedInProfile() == nullptr) prjCreateDefaultProfile();
  return ISR_FINISHED;
}

// Cancelling comes through here too, since the base CancelStep calls the virtual Reset. While a
// load is still running m_bFinished is FALSE, so no profile is deleted, but the name is freed all
// the same.
INDEX CPlayerProfileSignIn::Reset(void) {
  CPlayerProfile *ppp = prjGetSignedInProfile();
  if (m_bFinished && ppp != nullptr && !prjIsTemporaryProfile(ppp)) prjDeleteProfile(ppp);
  prjFreeSignInUserName();
  return CInteractionStep::Reset();
}

CAutoStartInteractionStep::CAutoStartInteractionStep() : is_tmInit{-((SQUAD)1 << 32)} {}

// Without a renderer the number stays 0: Request stamps 0, Run compares 0 with 0, and the request
// starts without the one-second wait.
INDEX prjGetCurrentFrameNumber(void) {
  const CRenderingEnvironment *pre = renGetRenderingEnvironment();
  return pre != nullptr ? pre->re_iFrameNumber : 0;
}

void CAutoStartInteractionStep::Request(EAutoStartType ast, const CString &strParameter) {
  is_astRequested = ast;
  is_strParameter = strParameter;
  is_iInitFrame = prjGetCurrentFrameNumber();
  is_tmInit = timGetRealTime();
}

BOOL CAutoStartInteractionStep::Run(void) {
  if (is_astRequested == AST_NONE) return TRUE;
  // A request stamped in this frame runs at once; an older one waits a
  // second, so the first frames (and their logos) pass.
  if (is_iInitFrame != prjGetCurrentFrameNumber() && timToSeconds(timGetRealTime() - is_tmInit) < 1.0f) return FALSE;
  menCloseAllScreens();
  CProjectInstance *ppi = prjGetProjectInstance();
  if (!CODEGUARD_CHECK(ppi == nullptr)) {
    switch (is_astRequested) {
      case AST_SINGLEPLAYER: ppi->StartSinglePlayer(is_strParameter, nullptr); break;
      case AST_DEMO: ppi->StartDemoPlayback(is_strParameter); break;
      case AST_SERVER:
        ppi->pi_pppParams->sgp_gtGameType = GT_COOPERATIVE;
        ppi->StartServer(is_strParameter);
        break;
      case AST_CLIENT:
        prj_bJoinAsPrivate = 1;
        prj_bJoinAsObserver = 0;
        ppi->StartClient(netMakeConnectTarget(is_strParameter));
        break;
      default: break;
    }
  }
  // Reached without an instance too, so that request is dropped. Left set, it would start again on
  // the next Run.
  is_astRequested = AST_NONE;
  is_strParameter.Clear();
  is_iLockController = 0;
  return TRUE;
}

CInteractionHandler::~CInteractionHandler() {
  while (ih_apisSteps.Count() > 0) delete ih_apisSteps.Pop();
}

// Equal orders keep the order of adding, because the search passes over them. With 40, 45 and 50
// in the list, a new 45 gets iAt 2: Push adds a fourth slot, 50 moves from 2 to 3, and the step
// goes in at 2.
void CInteractionHandler::AddStep(CInteractionStep *pis, INDEX iOrder) {
  if (CODEGUARD_CHECK(pis == nullptr)) return;
  pis->m_piihOwner = this;
  pis->m_iExecutionOrder = iOrder;
  INDEX iAt = 0;
  while (iAt < ih_apisSteps.Count() && ih_apisSteps[iAt]->m_iExecutionOrder <= iOrder) iAt++;
  ih_apisSteps.Push() = pis;
  for (INDEX i = ih_apisSteps.Count() - 1; i > iAt; i--) ih_apisSteps[i] = ih_apisSteps[i - 1];
  ih_apisSteps[iAt] = pis;
}

// The loop goes on after a finished step, so several can finish in one pass, while an unfinished
// one holds back those behind it. The pass that ends the sign-in also runs the other two steps;
// with no automatic start requested it sets ih_bComplete and still returns 18, and the next pass
// returns 17.
INDEX CInteractionHandler::Process(void) {
  if (ih_bComplete) return ISR_FINISHED;
  ih_bBusy = TRUE;
  for (INDEX i = 0; i < ih_apisSteps.Count(); i++) {
    CInteractionStep *pis = ih_apisSteps[i];
    if (pis->m_bFinished) continue;
    if (pis->m_bInProcess) {
      const INDEX iResult = pis->Step();
      if (iResult == ISR_FINISHED) {
        pis->m_bFinished = TRUE;
        continue;
      }
      if (iResult == ISR_CANCELLED) {
        // Only this step goes back; those before it stay finished, so the next pass resumes with
        // its Start.
        pis->m_bInProcess = FALSE;
        pis->m_bFinished = FALSE;
        return ISR_CANCELLED;
      }
      // Anything unknown counts as a failure rather than a wait for good.
      return iResult == ISR_RUNNING ? ISR_RUNNING : ISR_CANCELLED;
    }
    pis->m_bInProcess = TRUE;
    if (!pis->Start()) return ISR_RUNNING;
    pis->m_bFinished = TRUE;
  }
  ih_bBusy = FALSE;
  ih_bComplete = TRUE;
  return ISR_RUNNING;
}

void CInteractionHandler::ResetAll(void) {
  ih_bComplete = FALSE;
  for (INDEX i = 0; i < ih_apisSteps.Count(); i++) ih_apisSteps[i]->Reset();
}

void CInteractionHandler::CancelAll(void) {
  ih_bComplete = FALSE;
  ih_bBusy = FALSE;
  for (INDEX i = 0; i < ih_apisSteps.Count(); i++) ih_apisSteps[i]->CancelStep();
}

CAutoStartInteractionStep *CInteractionHandler::FindAutoStartStep(void) const {
  for (INDEX i = 0; i < ih_apisSteps.Count(); i++) {
    if (auto *pas = dynamic_cast<CAutoStartInteractionStep *>(ih_apisSteps[i])) return pas;
  }
  return nullptr;
}

void prjRegisterInteractionSteps(CInteractionHandler &ih) {
  ih.AddStep(new CPlayerProfileSignIn, 40);
  ih.AddStep(new CRevertToStartScreen, 45);
  ih.AddStep(new CAutoStartInteractionStep, 50);
}

static CInteractionHandler *prj_pihCurrent = nullptr;
static CInteractionHandler *prj_pihOwn = nullptr;

CInteractionHandler *prjGetInteractionHandler(void) { return prj_pihCurrent; }
void prjSetInteractionHandler(CInteractionHandler *pih) { prj_pihCurrent = pih; }

// Calling it again reuses the handler with its steps as they stand; nothing is reset.
void prjStartInteractionSteps(void) {
  if (prj_pihOwn == nullptr) {
    prj_pihOwn = new CInteractionHandler;
    prjRegisterInteractionSteps(*prj_pihOwn);
  }
  prjSetInteractionHandler(prj_pihOwn);
}

// The current pointer is cleared before the delete so that it never points at freed memory. A
// handler set from elsewhere stays current and is not deleted.
void prjStopInteractionSteps(void) {
  if (prj_pihCurrent == prj_pihOwn) prjSetInteractionHandler(nullptr);
  delete prj_pihOwn;
  prj_pihOwn = nullptr;
}

void CStorageSelection::SetOption(const char *strOption, BOOL bValue) {
  if (strOption != nullptr && strcmp(strOption, "AlwaysShowDialog") == 0) ss_bAlwaysShowDialog = bValue;
}

CDataType *CStorageSelection::mdGetDataType(void) const { return mdTypeOf<CStorageSelection>(); }
CDataType *CPlayerProfileSignIn::mdGetDataType(void) const { return mdTypeOf<CPlayerProfileSignIn>(); }
CDataType *CRevertToStartScreen::mdGetDataType(void) const { return mdTypeOf<CRevertToStartScreen>(); }
// Without this override the class would report the type of the sign-in it derives from.
CDataType *CAutoStartInteractionStep::mdGetDataType(void) const { return mdTypeOf<CAutoStartInteractionStep>(); }

static constexpr SDeclEnumEntry _adeeAutoStartType[] = {
  {AST_NONE, "AST_NONE", ""},     {AST_SINGLEPLAYER, "AST_SINGLEPLAYER", ""}, {AST_DEMO, "AST_DEMO", ""},
  {AST_SERVER, "AST_SERVER", ""}, {AST_CLIENT, "AST_CLIENT", ""},
};
static constexpr SDeclMember _admInteractionStep[] = {
  MD_MEMBER(CInteractionStep, m_bInProcess, "BOOL").Alias("1"),
  MD_MEMBER(CInteractionStep, m_bFinished, "BOOL").Alias("2"),
  MD_MEMBER(CInteractionStep, m_iExecutionOrder, "INDEX").Alias("4"),
};
static constexpr SDeclMember _admAutoStartStep[] = {
  MD_MEMBER(CAutoStartInteractionStep, is_iInitFrame, "INDEX").Alias("5"),
  MD_MEMBER(CAutoStartInteractionStep, is_tmInit, "Time").Alias("4"),
  MD_MEMBER(CAutoStartInteractionStep, is_astRequested, "EAutoStartType").Alias("1"),
  MD_MEMBER(CAutoStartInteractionStep, is_strParameter, "CString").Alias("2"),
  MD_MEMBER(CAutoStartInteractionStep, is_iLockController, "INDEX").Alias("3"),
};
static constexpr SDeclRecord _adrInteractionSteps[] = {
  mdEnum<EAutoStartType>("EAutoStartType", _adeeAutoStartType),
  mdStruct<CInteractionStep>("CInteractionStep").Members(_admInteractionStep),
  mdStruct<CPlayerProfileSignIn>("CPlayerProfileSignIn").Base("CInteractionStep"),
  mdStruct<CRevertToStartScreen>("CRevertToStartScreen").Base("CInteractionStep"),
  mdStruct<CStorageSelection>("CStorageSelection").Base("CInteractionStep"),
  mdStruct<CAutoStartInteractionStep>("CAutoStartInteractionStep").Base("CPlayerProfileSignIn")
    .Members(_admAutoStartStep),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Instance/InteractionSteps", _adrInteractionSteps);
