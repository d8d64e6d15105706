#include "Game/Menus/Screens/Multiplayer/Host/StartClientScreen.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Framework/Frame/ScreenFrame.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/States/MenuState.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/NetworkState.h"

namespace {

constexpr INDEX _iStartClientFrameKind = 17;

// The current interface when it is a client that connects or is connected.
CNetworkInterface *ConnectedClientInterface(void) {
  CNetworkInterface *pni = netGetNetworkInterface();
  return pni != nullptr && pni->IsClient() && pni->IsConnected() ? pni : nullptr;
}

BOOL IsInHandshake(const CNetworkInterface &ni) {
  return ni.ni_iState >= NIS_CONNECTING && ni.ni_iState <= NIS_CHALLENGED;
}

}  // namespace

EProgressFuncResult menPollConnectingToHost(void) {
  const CNetworkInterface *pni = ConnectedClientInterface();
  if (pni == nullptr) return PFR_FAILED;
  if (IsInHandshake(*pni)) return PFR_RUNNING;
  if (pni->ni_iState == NIS_LOADING || pni->IsRunning()) return PFR_SUCCESS;
  return PFR_FAILED;
}

CDataType *CMSStartClient::mdGetDataType(void) const { return mdTypeOf<CMSStartClient>(); }

void CMSStartClient::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  menBuildScreenFrame(this, "", nullptr, _iStartClientFrameKind, FALSE, FALSE);
}

BOOL CMSStartClient::IsBusy(void) {
  if (ms_bPopupPending) {
    ms_bPopupPending = FALSE;
    const CNetworkInterface *pni = ConnectedClientInterface();
    if (pni != nullptr && IsInHandshake(*pni)) {
      TakeHold();
      menShowPleaseWait(MEN_CONNECTING_POPUP, "RORUMenu.ConnectingToHost=Connecting to host",
                        MEN_CONNECTING_MIN_SECONDS, MEN_CONNECTING_MAX_SECONDS, menPollConnectingToHost);
    }
  }
  // The popup ended well, or none was needed: the game goes on without us.
  if (dynamic_cast<CPopupMenuPleaseWait2 *>(menGetActiveScreen()) == nullptr) Close(0);
  return CMenuScreen::IsBusy();
}

void CMSStartClient::ConnectingToHost_OnFailed(void) {
  ReleaseHold();
  if (CNetworkInterface *pni = netGetNetworkInterface()) pni->Disconnect();
  menShowMessageBox("SessionNotAvailable", "RORUMenu.SessionNotAvailable=This game session is no longer available.",
                    WMBT_OK, FALSE, nullptr, 0);
}

// The loading screen a load of the failed connection queued behind the
// popup would follow the stopped game.
static void DropQueuedLoadingScreens(CProjectInstance &pi) {
  CStaticStackArray<CJorrState *> &apjs = pi.pi_jsqStates.ssq_cssQueue;
  for (INDEX i = apjs.Count() - 1; i >= 0; i--) {
    const CMenuState *pmst = dynamic_cast<const CMenuState *>(apjs[i]);
    if (pmst == nullptr || pmst->ms_strScreen != MEN_LOADING_SCREEN_CLASS) continue;
    delete apjs[i];
    apjs.RemoveAtKeepOrder(i);
  }
}

void CMSStartClient::SessionNotAvailable_OnOK(void) {
  CProjectInstance *ppi = prjGetProjectInstance();
  if (CODEGUARD_CHECK(ppi == nullptr)) return;
  DropQueuedLoadingScreens(*ppi);
  ppi->StopGame();
  menCloseAllScreens();
  // The menu a stopped game leads to by an empty name is the start screen,
  // which asks for a key press again: the player goes back to the main menu.
  ppi->OpenMenu(MEN_MAIN_MENU_CLASS, 0.5f, nullptr);
}

void CMSStartClient::TakeHold(void) {
  CProjectInstance *ppi = prjGetProjectInstance();
  if (CODEGUARD_CHECK(ppi == nullptr)) return;
  ppi->Hold();
  ms_ctHolds++;
}

void CMSStartClient::ReleaseHold(void) {
  if (ms_ctHolds <= 0) return;
  ms_ctHolds--;
  if (CProjectInstance *ppi = prjGetProjectInstance()) ppi->ReleaseHold();
}

void CMSStartClient::ReleaseAllHolds(void) {
  for (INDEX i = 0; i < MEN_CONNECTING_MAX_HOLDS && ms_ctHolds > 0; i++) ReleaseHold();
}

namespace {
constexpr SDeclTypeLink _adtlStartClient[] = {mdByIndex(0), mdByIndex(1), mdByIndex(2)};
constexpr SDeclRecord _adrStartClient[] = {
  MD_METHOD(0, CMSStartClient, ConnectingToHost_OnSuccess, "void"),
  MD_METHOD(1, CMSStartClient, ConnectingToHost_OnFailed, "void"),
  MD_METHOD(2, CMSStartClient, SessionNotAvailable_OnOK, "void"),
  mdStruct<CMSStartClient>(MEN_START_CLIENT_CLASS).Base("CMenuScreen").Methods(_adtlStartClient),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Multiplayer/Host/StartClientScreen", _adrStartClient);
