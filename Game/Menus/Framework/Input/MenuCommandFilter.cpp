#include "Game/Menus/Framework/Input/MenuCommandFilter.h"
#include "Game/Menus/Framework/Input/MenuInput.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Input/Devices/InputDevices.h"

// Arrows only: none of them is swallowed before the menus are ready, and a
// screen they pass to at most moves its focus.
const MenuCommand men_amcHiddenSequences[MCS_COUNT][MEN_SEQUENCE_LENGTH] = {
  {MC_LEFT, MC_RIGHT, MC_LEFT, MC_RIGHT, MC_UP},
  {MC_UP, MC_UP, MC_DOWN, MC_DOWN, MC_LEFT},
  {MC_DOWN, MC_DOWN, MC_UP, MC_UP, MC_RIGHT},
};

namespace {

BOOL _bMenuModifierLatched = FALSE;
INDEX _aiMenuSequenceSteps[MCS_COUNT] = {0, 0, 0};

#define MEN_ENABLE_CHEATS_QUESTION                                                                                  \
  "RORUMenu.AskEnableCheats=If you enable cheats, your score will not be uploaded to the leaderboards and "      \
  "achievements won't be awarded for the remainder of the game.\n\nAre you sure you want to enable cheats?"

void SetCheatLevelAndTell(INDEX iLevel) {
  cht_bEnableCheats = iLevel;
  conInfo("cht_bEnableCheats is now %1\n", iLevel);
}

// The sequence key: the right trigger on the first pad in the game-pad
// mode, the modifier in the keyboard mode; never with the mouse.
BOOL IsSequenceKeyHeld(void) {
  if (menIsInputMode(MEN_INPUT_MODE_KEYBOARD)) return _bMenuModifierLatched;
  if (!menIsInputMode(MEN_INPUT_MODE_GAMEPAD)) return FALSE;
  const INDEX iPad = inpFindDevice("GamepadX");
  if (iPad <= 0) return FALSE;
  const ULONG ulTrigger = inpFindControl(iPad, "RightTrigger");
  return ulTrigger != 0 && inpGetControlValue(ulTrigger) > 0.0f;
}

// One command of a sequence: the next expected one advances it, another
// starts it over (from its first step when it is the first command). TRUE
// when this command completed it.
BOOL AdvanceMenuSequence(INDEX iSequence, INDEX iCommand) {
  const MenuCommand *amc = men_amcHiddenSequences[iSequence];
  INDEX &iStep = _aiMenuSequenceSteps[iSequence];
  if (iCommand == amc[iStep]) {
    iStep++;
  } else {
    iStep = iCommand == amc[0] ? 1 : 0;
  }
  if (iStep < MEN_SEQUENCE_LENGTH) return FALSE;
  iStep = 0;
  return TRUE;
}

void OnCheatSequence(void) {
  if (cht_bEnableCheats > 0) {
    SetCheatLevelAndTell(0);
    return;
  }
  menShowMessageBox("EnableCheats", MEN_ENABLE_CHEATS_QUESTION, WMBT_YESNO, FALSE, menEnableCheatsAnswer, 0);
}

}  // namespace

BOOL menFilterMenuCommand(INDEX iCommand) {
  CProjectInstance *ppi = prjGetProjectInstance();
  if (ppi == nullptr) return TRUE;
  const BOOL bMenusReady = ppi->pi_bStartedUp;
  if (iCommand == MC_OK && !bMenusReady) return TRUE;
  // The sequence key itself is no step of a sequence.
  if (iCommand == MC_MODIFIER) {
    _bMenuModifierLatched = TRUE;
    return FALSE;
  }
  if (!IsSequenceKeyHeld()) {
    for (INDEX &iStep : _aiMenuSequenceSteps) iStep = 0;
    return FALSE;
  }
  if (AdvanceMenuSequence(MCS_CHEATS, iCommand)) OnCheatSequence();
  for (INDEX iSequence = MCS_UNLOCK_A; iSequence < MCS_COUNT; iSequence++) {
    if (bMenusReady) {
      _aiMenuSequenceSteps[iSequence] = 0;
    } else if (AdvanceMenuSequence(iSequence, iCommand)) {
      menUnlockMenuSystem();
      conInfo("Menu system is now unlocked.\n");
      // One unlock is enough; the other's steps go with it.
      for (INDEX &iStep : _aiMenuSequenceSteps) iStep = 0;
      break;
    }
  }
  return FALSE;
}

BOOL menIsModifierHeld(void) { return _bMenuModifierLatched; }

void menReleaseModifier(void) { _bMenuModifierLatched = FALSE; }

void menResetCommandFilter(void) {
  _bMenuModifierLatched = FALSE;
  for (INDEX &iStep : _aiMenuSequenceSteps) iStep = 0;
}

void menUnlockMenuSystem(void) {
  CProjectInstance *ppi = prjGetProjectInstance();
  if (ppi != nullptr) ppi->pi_bStartedUp = TRUE;
}

void menEnableCheatsAnswer(INDEX iPosition, INDEX iContext) {
  (void)iContext;
  if (iPosition == 0) SetCheatLevelAndTell(1);
}
