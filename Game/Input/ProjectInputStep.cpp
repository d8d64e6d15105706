#include "Game/Input/ProjectInputStep.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Puppet/PuppetView.h"
#include "Engine/Input/Bindings/InputBindings.h"
#include "Engine/Input/Controllers/PlayerController.h"
#include "Engine/Input/Controllers/SystemController.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Input/Bindings/SystemCommands.h"

BOOL prjUpdateBindings(CInputBindings &ib) {
  ib.UpdateCommandValues();
  const INDEX iDevice = ib.GetActiveDevice();
  if (iDevice == -1 || iDevice == prjCurrentInputDevice) return FALSE;
  prjCurrentInputDevice = iDevice;
  return TRUE;
}

void prjRunInputStep(CInputBindings &ibSystem, CSystemController &sc, CInputController *picGame, BOOL bGameHasInput) {
  inpPollDevices();
  BOOL bDeviceChanged = prjUpdateBindings(ibSystem);
  sc.Update(ibSystem);
  CPlayerProfile *ppp = prjGetPlayerProfile();
  CInputBindings *pib = ppp != nullptr ? ppp->po_poOptions.po_pibBindings : nullptr;
  if (picGame != nullptr && bGameHasInput && pib != nullptr && sc.sc_pwaAdjuster == nullptr) {
    bDeviceChanged |= prjUpdateBindings(*pib);
    picGame->Update(*pib);
  } else if (picGame != nullptr) {
    picGame->IdleUpdate();
  }
  CPlayerController *ppc = dynamic_cast<CPlayerController *>(picGame);
  if (bDeviceChanged && ppc != nullptr) ppc->ApplyProfileSettings();
}

BOOL prjIsCancelStatePressed(void) {
  // Bound on first use and kept for the run.
  static CInputBindings *pibCancel = nullptr;
  if (pibCancel == nullptr) {
    pibCancel = new CInputBindings;
    inpSetupCancelStateBindings(*pibCancel);
  }
  // The poll refreshes the injected buttons too.
  inpPollDevices();
  pibCancel->UpdateCommandValues();
  return pibCancel->ConsumeCommandPress("ibcCancelState");
}
