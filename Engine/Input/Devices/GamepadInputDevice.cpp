/*
 * Presents one SDL game controller slot as a row of numbered controls with values, on/off states,
 * names and rumble. Each Poll refreshes the slots, reads the pad into a compact SGamepadReading,
 * converts that to values, derives the button states and then smooths the button values. The
 * control number ties everything together: buttons come first, then the two triggers, then the
 * eight stick halves. Start must run before the first Poll, because it fills the button map that
 * the smoothing uses.
 */
#include "Engine/Input/Devices/GamepadInputDevice.h"
#include "Engine/Input/Devices/GamepadSlots.h"
#include "Engine/Input/Vibration/VibrationFX.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/WString.h"
#include "Engine/Core/Translation/Translation.h"
#include <SDL2/SDL.h>
#include <algorithm>

// How long one rumble request lasts: a few frames, renewed by every update.
#define GPD_RUMBLE_MS 100

namespace {

// The display text follows from the last two fields. With no text the icon stands alone, with no
// icon the text stands alone, and with both the icon replaces %1 in the translated text.
struct SControl {
  const char *c_strName;
  UWORD c_uwBit;       // the button bit, 0 for analog controls
  WCHAR c_wchIcon;     // the icon character, 0 for keyed texts
  const char *c_strText;
};

// The position in this table is the control number. Entries 0 to 13 must match _agcbButtons, and
// 14 to 23 must match the fixed indices in gpdValuesFromReading.
constexpr SControl _acControls[GPC_CONTROLS] = {
  {"ButtonUp", 0x0001, 0xE06D, nullptr},
  {"ButtonDown", 0x0002, 0xE071, nullptr},
  {"ButtonLeft", 0x0004, 0xE073, nullptr},
  {"ButtonRight", 0x0008, 0xE06F, nullptr},
  {"ButtonStart", 0x0010, 0xE03E, nullptr},
  {"ButtonBack", 0x0020, 0xE03C, nullptr},
  {"LeftThumb", 0x0040, 0xE07B, "RORUGamepad.Button.LThumb=left %1"},
  {"RightThumb", 0x0080, 0xE07B, "RORUGamepad.Button.RThumb=right %1"},
  {"LeftShoulder", 0x0100, 0xE05F, nullptr},
  {"RightShoulder", 0x0200, 0xE060, nullptr},
  {"ButtonA", 0x1000, 0xE041, nullptr},
  {"ButtonB", 0x2000, 0xE042, nullptr},
  {"ButtonX", 0x4000, 0xE058, nullptr},
  {"ButtonY", 0x8000, 0xE059, nullptr},
  {"LeftTrigger", 0, 0xE05D, nullptr},
  {"RightTrigger", 0, 0xE05E, nullptr},
  {"LX+", 0, 0, "RORUGamepad.Button.LThumbR=left thumbstick right"},
  {"LX-", 0, 0, "RORUGamepad.Button.LThumbL=left thumbstick left"},
  {"LY+", 0, 0, "RORUGamepad.Button.LThumbU=left thumbstick up"},
  {"LY-", 0, 0, "RORUGamepad.Button.LThumbD=left thumbstick down"},
  {"RX+", 0, 0, "RORUGamepad.Button.RThumbR=right thumbstick right"},
  {"RX-", 0, 0, "RORUGamepad.Button.RThumbL=right thumbstick left"},
  {"RY+", 0, 0, "RORUGamepad.Button.RThumbU=right thumbstick up"},
  {"RY-", 0, 0, "RORUGamepad.Button.RThumbD=right thumbstick down"},
};

// SDL's buttons for the 14 button bits, in control order.
constexpr SDL_GameControllerButton _agcbButtons[GPC_BUTTONS] = {
  SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
  SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_BACK,
  SDL_CONTROLLER_BUTTON_LEFTSTICK, SDL_CONTROLLER_BUTTON_RIGHTSTICK, SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
  SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B,
  SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y,
};

// The added zero ends the string.
CString IconText(WCHAR wchIcon) {
  const WCHAR awch[2] = {wchIcon, 0};
  return CString::FromWide(awch);
}

// The "+" half of a stick coordinate (for the "-" half pass the negation).
FLOAT StickHalf(SLONG slCoord, SLONG slDeadZone) {
  // The range left beyond the dead zone is stretched so that values start at 0 without a jump.
  // With a dead zone of 7849, a coordinate of 20308 gives 12459 / 24918 = 0.5 and 32767 gives 1.
  // Negating -32768 gives 32768, which needs SLONG and yields a hair more than 1.
  const SLONG slRange = 32767 - slDeadZone;
  return (FLOAT)std::max<SLONG>(0, std::max<SLONG>(slCoord, 0) - slDeadZone) / (FLOAT)slRange;
}

SGamepadReading ReadController(SDL_GameController *pgc) {
  SGamepadReading gr = {};
  for (INDEX i = 0; i < GPC_BUTTONS; i++) {
    if (SDL_GameControllerGetButton(pgc, _agcbButtons[i])) gr.gr_uwButtons |= _acControls[i].c_uwBit;
  }
  // Stick y is turned so that up is positive, keeping both ends in range.
  gr.gr_swThumbLX = SDL_GameControllerGetAxis(pgc, SDL_CONTROLLER_AXIS_LEFTX);
  // The complement equals -y - 1, so -32768 becomes 32767 and 32767 becomes -32768. Plain negation
  // of -32768 would not fit in SWORD. A centred stick reads -1, which the dead zone hides.
  gr.gr_swThumbLY = (SWORD)~SDL_GameControllerGetAxis(pgc, SDL_CONTROLLER_AXIS_LEFTY);
  gr.gr_swThumbRX = SDL_GameControllerGetAxis(pgc, SDL_CONTROLLER_AXIS_RIGHTX);
  gr.gr_swThumbRY = (SWORD)~SDL_GameControllerGetAxis(pgc, SDL_CONTROLLER_AXIS_RIGHTY);
  const SWORD swLT = SDL_GameControllerGetAxis(pgc, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
  const SWORD swRT = SDL_GameControllerGetAxis(pgc, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
  // SDL's trigger range of 0 to 32767 is reduced to 0 to 255: 16384 becomes 128. Negative readings
  // are cut to 0 first, so the cast cannot wrap.
  gr.gr_ubLeftTrigger = (UBYTE)(std::max<SWORD>(swLT, 0) >> 7);
  gr.gr_ubRightTrigger = (UBYTE)(std::max<SWORD>(swRT, 0) >> 7);
  return gr;
}

}  // namespace

void gpdValuesFromReading(const SGamepadReading &gr, FLOAT afValues[GPC_CONTROLS]) {
  for (INDEX i = 0; i < GPC_BUTTONS; i++) afValues[i] = (gr.gr_uwButtons & _acControls[i].c_uwBit) ? 1.0f : 0.0f;
  // Trigger readings up to 30 count as released, and the other 225 steps are spread over 0 to 1:
  // 120 gives 90 / 225 = 0.4 and 255 gives 1.
  afValues[14] = (FLOAT)std::max(0, (INDEX)gr.gr_ubLeftTrigger - 30) / 225.0f;
  afValues[15] = (FLOAT)std::max(0, (INDEX)gr.gr_ubRightTrigger - 30) / 225.0f;
  // Each axis fills two controls, one per direction, and at most one of them is above 0. The left
  // and right sticks use different dead zones.
  afValues[16] = StickHalf(gr.gr_swThumbLX, 7849);
  afValues[17] = StickHalf(-(SLONG)gr.gr_swThumbLX, 7849);
  afValues[18] = StickHalf(gr.gr_swThumbLY, 7849);
  afValues[19] = StickHalf(-(SLONG)gr.gr_swThumbLY, 7849);
  afValues[20] = StickHalf(gr.gr_swThumbRX, 8689);
  afValues[21] = StickHalf(-(SLONG)gr.gr_swThumbRX, 8689);
  afValues[22] = StickHalf(gr.gr_swThumbRY, 8689);
  afValues[23] = StickHalf(-(SLONG)gr.gr_swThumbRY, 8689);
}

CGamepadInputDevice::CGamepadInputDevice(INDEX iSlot) : gpd_iSlot(iSlot) {
  gpd_strName = CString::PrintF("Gamepad%1", iSlot);
  gpd_abrRamp.SetAllocationStep(16);
}

void CGamepadInputDevice::Start(void) {
  // Each button starts mapped to itself.
  for (INDEX i = 0; i < GPC_BUTTONS; i++) gpd_aiButtonMap[i] = i;
  if (gpsStart()) {
    gpsUpdate();
    // A pad that is already present is noted here, so Poll logs only later changes.
    gpd_bConnected = gpsGetController(gpd_iSlot) != nullptr;
  }
}

CString CGamepadInputDevice::GetControlName(INDEX iControl) {
  if (iControl < 0 || iControl >= GPC_CONTROLS) return "<error>";
  return _acControls[iControl].c_strName;
}

CString CGamepadInputDevice::GetControlDisplayName(INDEX iControl) {
  if (iControl < 0 || iControl >= GPC_CONTROLS) return "<error>";
  const SControl &c = _acControls[iControl];
  if (c.c_strText == nullptr) return IconText(c.c_wchIcon);
  if (c.c_wchIcon == 0) return c.c_strText;
  return CString::PrintF(strTranslate(c.c_strText), IconText(c.c_wchIcon));
}

void CGamepadInputDevice::Poll(void) {
  gpsUpdate();
  SDL_GameController *pgc = gpsGetController(gpd_iSlot);
  if (pgc == nullptr) {
    if (gpd_bConnected) conLog("Gamepad %1 disconnected.\n", gpd_iSlot);
    gpd_bConnected = FALSE;
    return;
  }
  if (!gpd_bConnected) conLog("Gamepad %1 connected.\n", gpd_iSlot);
  gpd_bConnected = TRUE;

  // This overwrites the smoothed values of the last poll with raw ones. The states below must be
  // taken before the smoothing, so that a press counts at once and not after its value has risen.
  gpdValuesFromReading(ReadController(pgc), gpd_afValues);
  for (INDEX i = 0; i < GPC_BUTTONS; i++) {
    // The previous state goes in too, so that inpDigitalState can tell a change from a button that
    // stays down or up.
    const BOOL bWasDown = (gpd_aulButtonStates[i] & ICS_DOWN) != 0;
    gpd_aulButtonStates[i] = inpDigitalState(gpd_afValues[i] > 0.0f, bWasDown);
  }

  // Button values move half way per poll towards the raw reading.
  for (INDEX i = 0; i < GPC_BUTTONS; i++) {
    const INDEX iControl = gpd_aiButtonMap[i];
    SButtonRamp *pbr = nullptr;
    // Ramps are found by control number, not by position, as they are added in the order in which
    // controls are first met.
    for (INDEX j = 0; j < gpd_abrRamp.Count() && pbr == nullptr; j++) {
      if (gpd_abrRamp[j].br_iControl == iControl) pbr = &gpd_abrRamp[j];
    }
    // A new ramp starts at 0. Push may move the array, so the pointer is used only within this
    // pass and looked up again in the next.
    if (pbr == nullptr) pbr = &gpd_abrRamp.Push(SButtonRamp{0.0f, iControl});
    const FLOAT fRaw = GetControlValue(iControl);
    if (pbr->br_fValue == fRaw) continue;
    // The value moves by the fixed gpd_fRampStep towards the raw reading. With a step of 0.5, a
    // pressed button would read 0.5 on the first poll and 1 on the second. The clamp stops a step
    // that would overshoot 0 or 1.
    FLOAT fValue = pbr->br_fValue > fRaw ? pbr->br_fValue - gpd_fRampStep : pbr->br_fValue + gpd_fRampStep;
    fValue = std::clamp(fValue, 0.0f, 1.0f);
    SetControlValue(iControl, fValue);
    // The progress has to be kept in the ramp, because the next poll replaces the control's value
    // with the raw reading.
    pbr->br_fValue = fValue;
  }
}

// The ramps are not reset, so a button that was fully pressed and is still held reads 1 again at
// the next Poll instead of rising from 0.
void CGamepadInputDevice::ClearControls(void) {
  for (INDEX i = 0; i < GPC_CONTROLS; i++) gpd_afValues[i] = 0.0f;
  for (INDEX i = 0; i < GPC_BUTTONS; i++) gpd_aulButtonStates[i] = 0;
}

void CGamepadInputDevice::SetControlValue(INDEX iControl, FLOAT fValue) {
  if (iControl < 0 || iControl >= GPC_CONTROLS) return;
  gpd_afValues[iControl] = fValue;
}

FLOAT CGamepadInputDevice::GetControlValue(INDEX iControl) {
  if (iControl < 0 || iControl >= GPC_CONTROLS) return 0.0f;
  return gpd_afValues[iControl];
}

ULONG CGamepadInputDevice::GetControlState(INDEX iControl) {
  // Only buttons have a state. Triggers and stick halves return 0 without ICS_DIGITAL, as does a
  // number out of range.
  if (iControl < 0 || iControl >= GPC_BUTTONS) return 0;
  return gpd_aulButtonStates[iControl] | ICS_DIGITAL;
}

void CGamepadInputDevice::SetVibration(const CStaticStackArray<SActiveVibration> &aav) {
  ULONG ulLeft = 0, ulRight = 0;
  vibComputeMotorSpeeds(aav, ulLeft, ulRight);
  SDL_GameController *pgc = gpsGetController(gpd_iSlot);
  // Each call replaces the running rumble and restarts its time, so a longer vibration needs
  // repeated calls. The casts keep only the low 16 bits, so the speeds must not exceed 65535.
  if (pgc != nullptr) SDL_GameControllerRumble(pgc, (Uint16)ulLeft, (Uint16)ulRight, GPD_RUMBLE_MS);
  // Lets the next StopAllVibrations send its stop request.
  gpd_bVibrationStopped = FALSE;
}

void CGamepadInputDevice::StopAllVibrations(void) {
  // Repeated calls cost nothing: one stop is sent, and no other until SetVibration has run again.
  if (gpd_bVibrationStopped) return;
  // A pad without rumble, or no pad at all, needs no second attempt either.
  SDL_GameController *pgc = gpsGetController(gpd_iSlot);
  if (pgc != nullptr) SDL_GameControllerRumble(pgc, 0, 0, 0);
  gpd_bVibrationStopped = TRUE;
}
