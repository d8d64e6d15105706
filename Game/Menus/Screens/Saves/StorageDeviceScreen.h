#pragma once
// "CMSReselectStorageDevice": lets the player choose the storage device for
// saved games again (menShowReselectStorageDevice opens it). It shows its
// message once, on its first layout; the message's OK restarts the storage
// selection step with its device dialog; once the interaction steps have
// stayed settled for a second it closes and rebuilds the screens beneath
// that show the storage: a load or save screen on top closes, and an
// in-game menu or episode choice then on top is made anew.
//
// Parameter: "MenuParam.Message" (the message; "?" without it).

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Time/Time.h"
#include "Game/Menus/Framework/MenuScreen.h"
#include "Game/Menus/Screens/Dialogs/PleaseWait.h"

// How long the steps stay settled before the screen closes, in seconds.
#define MEN_STORAGE_SETTLE_SECONDS 1.0f

class CMSReselectStorageDevice : public CMenuScreen {
public:
  CString ms_strMessage;
  BOOL ms_bMessageShown = FALSE;
  BOOL ms_bSelectionRequested = FALSE;
  // Real time at which the steps were first seen settled; TIME_NEVER while
  // they have not been.
  Time ms_tmSettled = TIME_NEVER;

  CDataType *mdGetDataType(void) const override;
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  // The message on the first pass; then, once the selection was asked
  // for, the wait for the steps and the close.
  void LayoutRoot(void) override;
  // A back command nothing took closes the screen.
  BOOL DispatchEvent(INDEX iCommand, ULONG ulFlag) override;

  // The message box's OK: the storage selection starts again with its
  // device dialog, and the screen is busy until it closes.
  void Message_OnOK(CWidget *pwid);
  // The name the box's first answer reaches the screen under.
  void Message_OnOk(void) { Message_OnOK(nullptr); }

private:
  void CloseAndRebuildBelow(void);
};

// The interaction steps' progress for the please-wait popup: PFR_RUNNING
// while a pass of the steps says one still runs, else PFR_SUCCESS (also
// without any steps).
EProgressFuncResult menInteractionStepsProgress(void);
