// Keys, typed text and the bound commands on their way to the top screen,
// and the screen's dispatch of a menu command to its widgets.
#include "Game/Menus/Framework/Input/MenuInput.h"
#include "Game/Menus/Framework/Input/MenuCommandFilter.h"
#include "Game/Menus/Framework/Input/MenuFocus.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/MenuFrame.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Input/ProjectInputStep.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Input/Bindings/InputBindings.h"
#include "Engine/Input/Devices/InputDevices.h"
#include <cstring>

namespace {

// The presses of once-only commands the poll handed on and consumed (their
// places in the command list): their controls stay blocked until released,
// and the release is theirs. They belong to one binding set.
struct SHeldCommands {
  const CInputBindings *hc_pib = nullptr;
  CStaticStackArray<INDEX> hc_aiEntries;
};
SHeldCommands &HeldCommands(void) {
  static SHeldCommands hc;
  return hc;
}

// The route's screen, after noting the input; null while none is open.
CMenuScreen *NoteInput(const char *strMode) {
  CMenuScreen *pms = menGetActiveScreen();
  if (pms != nullptr) menSetInputMode(strMode);
  return pms;
}

// Whether the running game has set up what a confirmation acts on.
BOOL IsConfirmationReady(void) {
  const CProjectInstance *ppi = prjGetProjectInstance();
  return ppi != nullptr && ppi->pi_bStartedUp;
}

// The release filter: OK is swallowed before the game can act on it; the
// modifier's release ends its hold.
BOOL PassesReleaseFilter(INDEX iCommand) {
  if (iCommand == MC_MODIFIER) menReleaseModifier();
  return iCommand != MC_OK || IsConfirmationReady();
}

// Set while a screen on top reads the devices itself.
BOOL _bCommandPollingBlocked = FALSE;
BOOL IsCommandPollSuspended(void) { return _bCommandPollingBlocked; }

// The press of a command reaches the top screen unless the filter swallows
// it.
BOOL DispatchToTop(CMenuScreen *pms, INDEX iCommand, ULONG ulFlag) {
  if (menFilterMenuCommand(iCommand)) return FALSE;
  return pms->DispatchEvent(iCommand, ulFlag);
}

}  // namespace

void menSetInputMode(const char *strMode) {
  CMenuScreenStack &mss = menGetScreenStack();
  mss.mss_idInputMode = IDENT(strMode);
  mss.mss_tmLastInput = timGetRealTime();
}

BOOL menIsInputMode(const char *strMode) { return menGetScreenStack().mss_idInputMode == IDENT(strMode); }

MenuCommand menTranslateKey(ULONG ulKey, ULONG ulFlags) {
  switch (ulKey) {
  case 81: case 82: case 83: case 84: case 96: case 98: case 101: case 102:
    if (ulFlags != 0) return MC_NONE;
    break;
  default: break;
  }
  switch (ulKey) {
  case 81: return MC_F1;
  case 82: return MC_F2;
  case 83: return MC_F3;
  case 84: return MC_F4;
  case 96: case 98: return MC_BACK;
  case 101: return MC_OK;
  case 102: return MC_SPACE;
  case 112: case 113: return MC_MODIFIER;
  case 128: return MC_UP;
  case 129: return MC_DOWN;
  case 130: return MC_LEFT;
  case 131: return MC_RIGHT;
  case 133: return MC_DELETE;
  case 134: return MC_HOME;
  case 135: return MC_END;
  case 136: return MC_PAGEUP;
  case 137: return MC_PAGEDOWN;
  default: return MC_NONE;
  }
}

void menOnKeyPressed(ULONG ulKey, ULONG ulFlags, const char *strTyped) {
  CMenuScreen *pms = NoteInput(MEN_INPUT_MODE_KEYBOARD);
  if (pms == nullptr) return;
  menResetIdleTime();
  BOOL bTaken = pms->OnKeyDown(ulKey, ulFlags);
  // What the screen did may have put another on top: that one is asked.
  if (!bTaken && (pms = menGetActiveScreen()) != nullptr) {
    const MenuCommand mc = menTranslateKey(ulKey, ulFlags);
    if (mc != MC_NONE) bTaken = DispatchToTop(pms, mc, ulFlags);
  }
  if (!bTaken && (pms = menGetActiveScreen()) != nullptr && strTyped != nullptr) {
    // At most three bytes of text a key.
    char achText[4] = {0, 0, 0, 0};
    strncpy(achText, strTyped, 3);
    if (achText[0] != 0) {
      CString strText(achText);
      pms->OnCharDown(strText);
    }
  }
  if (ulKey == MEN_KEY_SCREENSHOT && ulFlags == 0) gfuTakeScreenShot();
}

void menOnKeyReleased(ULONG ulKey) {
  CMenuScreen *pms = NoteInput(MEN_INPUT_MODE_KEYBOARD);
  if (pms == nullptr || pms->OnKeyUp(ulKey)) return;
  const MenuCommand mc = menTranslateKey(ulKey, 0);
  if (mc == MC_NONE || !PassesReleaseFilter(mc)) return;
  if ((pms = menGetActiveScreen()) != nullptr) pms->OnCommandReleased(mc);
}

void menOnBoundCommandPressed(INDEX iCommand, BOOL bRepeat) {
  CMenuScreen *pms = NoteInput(MEN_INPUT_MODE_GAMEPAD);
  if (pms == nullptr) return;
  menResetIdleTime();
  DispatchToTop(pms, iCommand, bRepeat ? 1 : 0);
}

void menOnBoundCommandReleased(INDEX iCommand) {
  CMenuScreen *pms = NoteInput(MEN_INPUT_MODE_GAMEPAD);
  if (pms == nullptr || !PassesReleaseFilter(iCommand)) return;
  pms->OnCommandReleased(iCommand);
}

void menForgetHeldCommands(void) {
  HeldCommands().hc_pib = nullptr;
  HeldCommands().hc_aiEntries.PopAll();
}

void menBlockCommandPolling(BOOL bBlock) { _bCommandPollingBlocked = bBlock ? TRUE : FALSE; }

BOOL menIsCommandPollingBlocked(void) { return _bCommandPollingBlocked; }

void menPollCommands(void) {
  if (menGetActiveScreen() == nullptr) return;
  CProjectInstance *ppi = prjGetProjectInstance();
  CInputBindings *pib = ppi != nullptr ? ppi->pi_pibMenuBindings : nullptr;
  // The game makes the menu's bindings with its start-up.
  if (pib == nullptr) return;
  if (HeldCommands().hc_pib != pib) {
    menForgetHeldCommands();
    HeldCommands().hc_pib = pib;
  }
  if (CODEGUARD_CHECK(inpGetInjectedButtons() == nullptr || pib->GetTable() == nullptr)) return;
  // The devices are polled once a frame: those the game holds captured by
  // the game's own input step, else here (the poll lets the injected
  // buttons act too).
  if (!prjIsInputCaptured()) inpPollDevices();
  prjUpdateBindings(*pib);
  // The devices still go on for the screen that reads them.
  if (IsCommandPollSuspended()) return;

  CStaticStackArray<INDEX> &aiHeld = HeldCommands().hc_aiEntries;
  auto IsHeld = [&aiHeld](INDEX iEntry) {
    for (INDEX i = 0; i < aiHeld.Count(); i++) {
      if (aiHeld[i] == iEntry) return i;
    }
    return (INDEX)-1;
  };
  INDEX ctEntries = 0;
  const SMenuCommandEntry *amce = inpGetMenuCommandList(ctEntries);
  for (INDEX iEntry = 0; iEntry < ctEntries; iEntry++) {
    const SMenuCommandEntry &mce = amce[iEntry];
    const IDENT idCommand(mce.mce_strCommand);
    // A handler may have closed the last screen, or ended the game or its
    // bindings.
    if (menGetActiveScreen() == nullptr || prjGetProjectInstance() != ppi || ppi->pi_pibMenuBindings != pib) return;
    if (mce.mce_bRepeatable) {
      BOOL bRepeating = FALSE;
      if (pib->WasCommandAutoPressed(idCommand, bRepeating)) {
        menOnBoundCommandPressed(mce.mce_mc, bRepeating);
      } else if (pib->WasCommandReleased(idCommand)) {
        menOnBoundCommandReleased(mce.mce_mc);
      }
      continue;
    }
    // The press is consumed: its controls read as held for everyone else
    // until released. The release, then blocked, is read from the value.
    const INDEX iHeld = IsHeld(iEntry);
    if (iHeld < 0 && pib->ConsumeCommandPress(idCommand)) {
      aiHeld.Push() = iEntry;
      menOnBoundCommandPressed(mce.mce_mc, FALSE);
    } else if (iHeld >= 0) {
      CInputCommandValue *picv = pib->ip_pibi->FindCommandValue(idCommand);
      if (picv == nullptr || picv->icv_bReleased || picv->icv_fValue <= 0.0f) {
        aiHeld.RemoveAt(iHeld);
        menOnBoundCommandReleased(mce.mce_mc);
      }
    }
  }
}

BOOL CMenuScreen::DispatchEvent(INDEX iCommand, ULONG ulFlag) {
  if (ms_pwidRoot == nullptr) return FALSE;
  // Up the focus chain; a handler may take its widget away, so the parent
  // is taken before asking.
  for (CWidget *pwid = GetFocusedWidget(); pwid != nullptr;) {
    const Handle<CWidget> hwidParent = pwid->wid_hwidParent;
    if (pwid->IsEnabled()) {
      if (pwid->OnCommandPressed(iCommand, ulFlag)) return TRUE;
    } else if (iCommand == MC_OK) {
      menPlayErrorSound();
      return TRUE;
    }
    pwid = hwidParent.Get();
  }
  for (INDEX i = 0; i < ms_awidCommandHandlers.Count(); i++) {
    CWidget *pwid = ms_awidCommandHandlers[i];
    if (pwid != nullptr && pwid->OnCommandPressed(iCommand, ulFlag)) return TRUE;
  }
  if (GetFocusedWidget() == nullptr) ApplyDefaultFocus(nullptr, TRUE);
  return FALSE;
}
