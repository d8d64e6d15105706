#pragma once
// The connecting screen: invisible, opened while a client connects to a
// host. It shows the "Connecting to host" popup while the handshake runs,
// turns a failed or timed-out connection into a message that leads back to
// the main menu, and goes away once the popup has ended well (at once when
// no popup was needed).

#include "Engine/Base/Types.h"
#include "Game/Menus/Framework/MenuScreen.h"
#include "Game/Menus/Screens/Dialogs/PleaseWait.h"

#define MEN_START_CLIENT_CLASS "CMSStartClient"
// The popup's name (its results reach ConnectingToHost_On...) and times.
#define MEN_CONNECTING_POPUP "ConnectingToHost"
#define MEN_CONNECTING_MIN_SECONDS 2.0f
#define MEN_CONNECTING_MAX_SECONDS 10.0f
// A screen never counts more holds than this on its closing.
#define MEN_CONNECTING_MAX_HOLDS 100

class CMSStartClient : public CMenuScreen {
public:
  BOOL ms_bPopupPending = TRUE;
  // Holds this screen took on the project and has not released.
  INDEX ms_ctHolds = 0;

  CDataType *mdGetDataType(void) const override;
  // The frame alone, without a title.
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  // The busy step (the top screen's, once a frame): at the first, a
  // client still in its handshake gets the popup and a hold; then, with no
  // popup on top, the screen closes.
  BOOL IsBusy(void) override;
  // Whatever holds are still counted go back.
  void OnClosing(void) override { ReleaseAllHolds(); }
  ~CMSStartClient() override { ReleaseAllHolds(); }

  void ConnectingToHost_OnSuccess(void) { ReleaseHold(); }
  // The interface disconnects and the player is told the session is gone.
  void ConnectingToHost_OnFailed(void);
  // Stops the game and leaves every screen for the main menu.
  void SessionNotAvailable_OnOK(void);

  void TakeHold(void);
  void ReleaseHold(void);
  void ReleaseAllHolds(void);
};

// The popup's progress: failed without a connected client interface,
// running during the handshake (states 1 to 3), a success once connected.
EProgressFuncResult menPollConnectingToHost(void);
