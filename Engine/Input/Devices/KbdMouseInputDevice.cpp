/*
 * Collects key, button and wheel transitions as flags between polls, and Poll turns them, together
 * with the pointer's movement, into the values and states that callers read. Start routes the
 * platform layer's raw input to one device through a static pointer, and the destructor takes that
 * route down again. A transition changes nothing a caller can see until the next Poll, so polls
 * set the pace. Exclusive mode hides, clips and recentres the pointer, and each jump the code
 * makes is followed by reading the position again, so that it does not count as motion.
 */
#include "Engine/Input/Devices/KbdMouseInputDevice.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Input/WindowSystem/RawInput.h"
#include "Engine/Input/WindowSystem/WindowSystem.h"
#include "Engine/Input/WindowSystem/WindowSystemImp.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <SDL2/SDL_hints.h>
#include <algorithm>

FLOAT inp_fMouseSensitivity = 1.0f;
BOOL inp_bInvertMouseY = FALSE;
BOOL inp_bMouseSmoothing = FALSE;
BOOL inp_bMouseAcceleration = TRUE;

static constexpr ULONG ulCvar = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK;
static constexpr SDeclHint _adhProfileOption[] = {{"profileoption", ""}};
// The function is named by text here and declared in _adrKbdMouse below, so renaming it means
// changing both.
static constexpr SDeclHint _adhAcceleration[] = {{"profileoption", ""}, {"onChange_func", "inpOnAccelerationChanged"}};
static constexpr SDeclRecord _adrKbdMouse[] = {
  MD_FUNCTION(0, inpOnAccelerationChanged, "void"),
  MD_GLOBAL(inp_fMouseSensitivity, "FLOAT").Alias("Mouse sensitivity").Flags(ulCvar).Hints(_adhProfileOption),
  MD_GLOBAL(inp_bInvertMouseY, "BOOL").Alias("Invert mouse Y").Flags(ulCvar).Hints(_adhProfileOption),
  MD_GLOBAL(inp_bMouseSmoothing, "BOOL").Alias("Mouse smoothing").Flags(ulCvar).Hints(_adhProfileOption),
  MD_GLOBAL(inp_bMouseAcceleration, "BOOL").Alias("Mouse acceleration").Flags(ulCvar).Hints(_adhAcceleration),
};
MD_DECLARE_BLOCK("Input", "Input/KbdMouse", _adrKbdMouse);

// The device that listens to the platform layer; one at a time.
static CKbdMouseInputDevice *inp_pkmdListening = nullptr;

static void OnRawInput(const SRawInput &ri) {
  CKbdMouseInputDevice *pkmd = inp_pkmdListening;
  // Input can arrive when no device listens and is then dropped.
  if (pkmd == nullptr) return;
  switch (ri.ri_iKind) {
    case RIK_KEY: pkmd->OnKey(ri.ri_iCode, ri.ri_bDown); break;
    case RIK_BUTTON: pkmd->OnButton(ri.ri_iCode, ri.ri_bDown); break;
    case RIK_WHEEL: pkmd->OnWheel(ri.ri_iCode); break;
    default: break;
  }
}

CKbdMouseInputDevice::~CKbdMouseInputDevice() {
  // A device started later has taken over the pointer and the listener, so destroying an earlier
  // one must leave them alone.
  if (inp_pkmdListening != this) return;
  inp_pkmdListening = nullptr;
  wndSetRawInputListener(nullptr);
}

void CKbdMouseInputDevice::Start(void) {
  inp_pkmdListening = this;
  wndSetRawInputListener(OnRawInput);
}

static void GoDown(ULONG &ulFlags) {
  // Repeated down events for a held key change nothing; otherwise each repeat would set
  // KMF_WENTDOWN and look like a new press.
  if (!(ulFlags & KMF_DOWN)) ulFlags |= KMF_DOWN | KMF_WENTDOWN;
}

static void GoUp(ULONG &ulFlags) {
  if (ulFlags & KMF_DOWN) ulFlags = (ulFlags & ~KMF_DOWN) | KMF_WENTUP;
}

void CKbdMouseInputDevice::OnKey(INDEX iScanCode, BOOL bDown) {
  const INDEX iControl = inpKeyControlFromScanCode(iScanCode);
  if (iControl < 0) return;
  if (bDown) GoDown(kmd_aulFlags[iControl]);
  else GoUp(kmd_aulFlags[iControl]);
}

void CKbdMouseInputDevice::OnButton(INDEX iButton, BOOL bDown) {
  if (iButton < 1 || iButton > 5) return;
  // Buttons count from 1: button 1 is control 101 and button 5 is control 105.
  ULONG &ulFlags = kmd_aulFlags[KMC_MOUSEBUTTON1 + iButton - 1];
  // A button press counts even when the button seemed down already.
  if (bDown) ulFlags |= KMF_DOWN | KMF_WENTDOWN;
  else ulFlags = (ulFlags & ~KMF_DOWN) | KMF_WENTUP;
}

FLOAT inpValueFromFlags(ULONG ulFlags) {
  // The flags tell what happened since the last poll. 0x18 is held throughout, 0x12 newly pressed,
  // 0x0C released after being held, and 0x06 pressed and released in between. 0x16 is pressed,
  // released and pressed again; 0x1E is held, released and pressed again, and 0x0E is the same
  // followed by another release.
  switch (ulFlags) {
    case 0x18: return 1.0f;
    case 0x12: return 0.5f;
    case 0x0C: return 0.5f;
    case 0x06: return 0.25f;
    case 0x1E: return 0.75f;
    case 0x0E: return 0.2f;
    case 0x16: return 0.3f;
    default: return 0.0f;
  }
}

void CKbdMouseInputDevice::Poll(void) {
  // One wheel notch per two polls: a poll with the wheel held, one released.
  kmd_aulFlags[KMC_WHEELUP] = 0;
  // The carry-over below would keep a wheel flag of 0x18 alive, so both directions are cleared
  // before a notch is played.
  kmd_aulFlags[KMC_WHEELDOWN] = 0;
  if (kmd_ctPendingNotches != 0) {
    // Two notches up read 1, 0, 1, 0 over four polls, so that each shows as a separate press.
    kmd_bWheelPhase = !kmd_bWheelPhase;
    if (kmd_bWheelPhase) {
      if (kmd_ctPendingNotches > 0) {
        kmd_ctPendingNotches--;
        kmd_aulFlags[KMC_WHEELUP] = 0x18;
      } else {
        kmd_ctPendingNotches++;
        kmd_aulFlags[KMC_WHEELDOWN] = 0x18;
      }
    }
  } else {
    kmd_bWheelPhase = FALSE;
  }

  // States keep the full flags of this poll, so the copy must come before the next loop reduces
  // them.
  for (INDEX i = 0; i < KMC_CONTROLS; i++) kmd_aulStates[i] = kmd_aulFlags[i];
  for (INDEX i = 0; i < KMC_CONTROLS; i++) {
    kmd_afValues[i] = inpValueFromFlags(kmd_aulFlags[i]);
    // A control still down starts the next interval as 0x18, and one that is up as 0. The WENT
    // flags thus last for one poll.
    kmd_aulFlags[i] = (kmd_aulFlags[i] & KMF_DOWN) ? (KMF_DOWN | KMF_WASDOWN) : 0;
  }

  // Without a window system the position equals the last one and the motion is zero.
  const Vector2l vPos = wnd_pWindowSystem != nullptr ? wnd_pWindowSystem->GetMousePosition() : kmd_vLastPos;
  FLOAT fDX = (FLOAT)(vPos.x - kmd_vLastPos.x);
  FLOAT fDY = (FLOAT)(vPos.y - kmd_vLastPos.y);
  if (inp_bInvertMouseY) fDY = -fDY;

  const Time tmNow = timGetRealTime();
  FLOAT fDT = (FLOAT)((DOUBLE)(tmNow - kmd_tmLastPoll).value / (DOUBLE)TIM_ONESECOND);
  // The lower limit keeps the divisions below away from zero; the upper one bounds the interval
  // after a long pause or at the first poll.
  fDT = std::clamp(fDT, 0.00001f, 0.1f);
  kmd_tmLastPoll = tmNow;

  if (inp_bMouseSmoothing) {
    const FLOAT fRawDX = fDX, fRawDY = fDY;
    // The motion of two polls is spread over their joint time. With 10 and then 20 pixels in equal
    // intervals, this poll reports 15. The raw motion is stored, not the smoothed one, so a
    // movement affects only two polls.
    fDX = fDT * (kmd_fPrevDX + fRawDX) / (kmd_fPrevDT + fDT);
    fDY = fDT * (kmd_fPrevDY + fRawDY) / (kmd_fPrevDT + fDT);
    kmd_fPrevDX = fRawDX;
    kmd_fPrevDY = fRawDY;
    kmd_fPrevDT = fDT;
  }

  kmd_vLastPos = vPos;
  // Turns pixels into a speed, independent of the polling rate: 10 pixels in 0.02 s at sensitivity
  // 1 give about 0.5.
  const DOUBLE dScale = (1.0 / fDT) * 0.0010000000474974513 * inp_fMouseSensitivity;
  const FLOAT fX = (FLOAT)(fDX * dScale), fY = (FLOAT)(fDY * dScale);
  // Each axis is split into two controls that are not negative: -0.5 gives 0 on the plus side and
  // 0.5 on the minus side. This must follow the flag loop, which has written 0 into these four.
  kmd_afValues[KMC_MOUSEXPLUS] = std::max(fX, 0.0f);
  kmd_afValues[KMC_MOUSEXMINUS] = -std::min(fX, 0.0f);
  kmd_afValues[KMC_MOUSEYPLUS] = std::max(fY, 0.0f);
  kmd_afValues[KMC_MOUSEYMINUS] = -std::min(fY, 0.0f);

  if (kmd_bExclusive && wnd_pWindowSystem != nullptr) {
    wnd_pWindowSystem->SetMousePosition(kmd_vCentre);
    // Where the pointer really is: a pointer that could not be moved (no
    // focus window, an offscreen display) would otherwise count the whole
    // way back to the centre as motion at every poll, and the view spins.
    kmd_vLastPos = wnd_pWindowSystem->GetMousePosition();
  }
}

void CKbdMouseInputDevice::ClearControls(void) {
  for (INDEX i = 0; i < KMC_CONTROLS; i++) {
    kmd_afValues[i] = 0.0f;
    kmd_aulFlags[i] = 0;
    kmd_aulStates[i] = 0;
  }
  // Drops the movement made since the last poll.
  if (wnd_pWindowSystem != nullptr) kmd_vLastPos = wnd_pWindowSystem->GetMousePosition();
  kmd_fPrevDX = kmd_fPrevDY = 0.0f;
  kmd_ctPendingNotches = 0;
}

void CKbdMouseInputDevice::SetControlValue(INDEX iControl, FLOAT fValue) {
  // A value set here lasts until the next Poll, which rewrites all controls.
  if (iControl < 0 || iControl >= KMC_CONTROLS) return;
  kmd_afValues[iControl] = fValue;
}

FLOAT CKbdMouseInputDevice::GetControlValue(INDEX iControl) {
  if (iControl < 0 || iControl >= KMC_CONTROLS) return 0.0f;
  return kmd_afValues[iControl];
}

ULONG CKbdMouseInputDevice::GetControlState(INDEX iControl) {
  // Wheel and axis controls report no state. Keys and buttons carry ICS_DIGITAL even when up.
  if (iControl < 0 || iControl > KMC_MOUSEBUTTON1 + 4) return 0;
  return kmd_aulStates[iControl] | ICS_DIGITAL;
}

// The program's own relative motion either follows the system's pointer
// acceleration or stays raw; no system-wide setting is touched.
void CKbdMouseInputDevice::ApplyAcceleration(void) {
  SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_SYSTEM_SCALE, inp_bMouseAcceleration ? "1" : "0");
}

void CKbdMouseInputDevice::StartExclusiveMode(void) {
  IWindowSystem *pws = wnd_pWindowSystem;
  // Set even without a window system; Poll checks for one again before it moves the pointer.
  kmd_bExclusive = TRUE;
  if (pws == nullptr) return;
  pws->EnableMouseEvents(FALSE);
  CWindow *pwndMain = pws->GetMainWindow();
  const Box2l boxClient = pwndMain != nullptr ? pws->GetClientRect(pwndMain) : Box2l(0, 0, 0, 0);
  const Vector2l vOrigin = pwndMain != nullptr ? wndClientOriginOnScreen(pwndMain) : Vector2l(0, 0);
  // The client rectangle's size placed at its screen origin: 800 x 600 at (100, 50) gives (100,
  // 50) to (900, 650), with its centre at (500, 350).
  const Box2l boxScreen(vOrigin.x, vOrigin.y, vOrigin.x + boxClient.x1 - boxClient.x0,
                        vOrigin.y + boxClient.y1 - boxClient.y0);
  kmd_vCentre = Vector2l((boxScreen.x0 + boxScreen.x1) / 2, (boxScreen.y0 + boxScreen.y1) / 2);
  // Must be read before the pointer is moved, since StopExclusiveMode puts it back here.
  kmd_vSavedPos = pws->GetMousePosition();
  pws->SetMousePosition(kmd_vCentre);
  kmd_bCursorWasVisible = pws->IsMouseCursorVisible();
  if (kmd_bCursorWasVisible) pws->HideMouseCursor();
  ApplyAcceleration();
  if (pwndMain != nullptr) pws->SetMouseCapture(pwndMain);
  pws->ClipMouse(boxScreen);
  // Measured from where the pointer really went (see Poll).
  kmd_vLastPos = pws->GetMousePosition();
}

// Expects an earlier StartExclusiveMode, which fills the saved position and cursor state.
void CKbdMouseInputDevice::StopExclusiveMode(void) {
  IWindowSystem *pws = wnd_pWindowSystem;
  if (pws != nullptr) {
    pws->ReleaseMouseCapture();
    // The clip goes before the move, as the saved position may lie outside the clipped area.
    pws->UnclipMouse();
    pws->SetMousePosition(kmd_vSavedPos);
    if (kmd_bCursorWasVisible) pws->ShowMouseCursor();
    pws->EnableKeyboardEvents(TRUE);
    pws->EnableMouseEvents(TRUE);
    kmd_vLastPos = pws->GetMousePosition();
  }
  kmd_bExclusive = FALSE;
}

void CKbdMouseInputDevice::Refresh(void) {
  if (kmd_bExclusive) ApplyAcceleration();
}
