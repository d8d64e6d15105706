// The running game's input: the window's key and mouse events, and the
// capture of the input devices.

#include "Game/Instance/ProjectInstance.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Input/Devices/InputDevice.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Input/WindowSystem/WindowEvent.h"
#include "Engine/Input/WindowSystem/WindowSystem.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include <array>
#include <cmath>

// The instance whose devices are acquired for exclusive use; null for none.
static CProjectInstance *prj_ppiCaptureOwner = nullptr;

BOOL prjIsInputCaptured(void) { return prj_ppiCaptureOwner != nullptr; }

// Words of the key event the instance gets (from the window event's key
// index on).
#define PIK_KEY   0
#define PIK_TEXT  2
#define PIK_KIND  3
// Event kinds.
#define PIK_KEYUP    WEKS_RELEASED
#define PIK_KEYTYPED WEKS_PRESSED

// The text a key event typed (up to three bytes and a zero).
static std::array<char, 4> KeyText(const ULONG *pulKeyEvent) {
  std::array<char, 4> achText = {};
  const ULONG ulText = pulKeyEvent[PIK_TEXT];
  for (INDEX i = 0; i < 3; i++) achText[(size_t)i] = (char)((ulText >> (8 * i)) & 0xFF);
  return achText;
}

void CProjectInstance::OnInputEvent(const ULONG *pulKeyEvent) {
  if (pulKeyEvent == nullptr) return;
  MakeCurrent();
  const ULONG ulKind = pulKeyEvent[PIK_KIND];
  if (ulKind == PIK_KEYTYPED) {
    const ULONG ulModifiers = wnd_pWindowSystem != nullptr ? wnd_pWindowSystem->GetModifierState() : 0;
    const ULONG ulKey = pulKeyEvent[PIK_KEY];
    if (!(ulModifiers & WMOD_SHIFT) && (ulKey == 97 || ulKey == 81)) {
      pi_gchConsole.Toggle();
    } else {
      // The open console has the first say; what it declines goes to the
      // open chat box, else nowhere: the game under them gets no key.
      const BOOL bConsoleOpen = pi_gchConsole.IsOpen();
      const std::array<char, 4> achText = KeyText(pulKeyEvent);
      const BOOL bTaken = bConsoleOpen && pi_gchConsole.OnKey(ulKey, achText.data());
      if (!bTaken && pi_ccChat.IsOpen()) {
        pi_ccChat.OnInput(ulKey, achText.data());
      } else if (!bConsoleOpen && !pi_ccChat.IsOpen() && pi_jsqStates.ssq_pssCurrent != nullptr) {
        pi_jsqStates.ssq_pssCurrent->OnKeyEvent(pulKeyEvent);
      }
    }
  } else if (ulKind == PIK_KEYUP) {
    if (!pi_gchConsole.IsOpen() && !pi_ccChat.IsOpen() && pi_jsqStates.ssq_pssCurrent != nullptr) {
      pi_jsqStates.ssq_pssCurrent->OnKeyEvent(pulKeyEvent);
    }
  }
  ReleaseCurrent();
}

void CProjectInstance::OnWindowMoved(PIX pixX, PIX pixY, ULONG ulKind, PIX pixWidth, PIX pixHeight) {
  if (ulKind == WMC_ENTER) {
    pi_bMouseInside = TRUE;
    return;
  }
  if (ulKind == WMC_LEAVE) {
    pi_bMouseInside = FALSE;
    return;
  }
  MakeCurrent();
  // A ratio that is not a number counts as none.
  const FLOAT fRatio = gfx_fAspectRatio >= 0.0f ? gfx_fAspectRatio : 0.0f;
  PIX pixOffsetX = 0, pixOffsetY = 0;
  if (fRatio >= 0.001f && pixWidth > 0 && pixHeight > 0) {
    if ((FLOAT)pixWidth / (FLOAT)pixHeight > fRatio) {
      pixOffsetX = (pixWidth - (PIX)std::lround(fRatio * (FLOAT)pixHeight)) / 2;
    } else {
      pixOffsetY = (pixHeight - (PIX)std::lround((FLOAT)pixWidth / fRatio)) / 2;
    }
  }
  pi_pixMouseX = pixX - pixOffsetX;
  pi_pixMouseY = pixY - pixOffsetY;
  pi_pixRawMouseX = pixX;
  pi_pixRawMouseY = pixY;
  if (pi_jsqStates.ssq_pssCurrent != nullptr) {
    pi_jsqStates.ssq_pssCurrent->OnMouseEvent((INDEX)ulKind, pi_pixMouseX, pi_pixMouseY, pi_pixRawMouseX,
                                              pi_pixRawMouseY);
  }
  ReleaseCurrent();
}

void CProjectInstance::UpdateInputCapture(BOOL bWanted) {
  if (prj_ppiCaptureOwner != nullptr && prj_ppiCaptureOwner != this) return;
  const BOOL bBlocked = !pi_jsqStates.AllowsInputCapture() || pi_gchConsole.IsOpen() ||
                        genvGetCurrent()->IsOverlayActive();
  const BOOL bActive = wnd_pWindowSystem != nullptr && wnd_pWindowSystem->IsApplicationActive();
  const BOOL bCapture = bWanted && bActive && !bBlocked;
  const BOOL bCaptured = prj_ppiCaptureOwner == this;
  if (bCaptured && !bCapture) {
    // A removed device leaves an empty slot in the list.
    for (INDEX i = 0; i < inpGetDeviceCount(); i++) {
      if (CInputDevice *pid = inpGetDevice(i)) pid->StopExclusiveMode();
    }
    prj_ppiCaptureOwner = nullptr;
  } else if (!bCaptured && bCapture) {
    for (INDEX i = 0; i < inpGetDeviceCount(); i++) {
      CInputDevice *pid = inpGetDevice(i);
      if (pid == nullptr) continue;
      pid->StartExclusiveMode();
      pid->ClearControls();
    }
    prj_ppiCaptureOwner = this;
  }
}

// The instance being deleted must not stay the owner.
void prjForgetInputCapture(CProjectInstance *ppi) {
  if (prj_ppiCaptureOwner == ppi) prj_ppiCaptureOwner = nullptr;
}

void CProjectInstance::OnAppActivated(void) {
  pi_bAppActive = TRUE;
  UpdateInputCapture(TRUE);
}

void CProjectInstance::OnAppDeactivated(void) {
  pi_bAppActive = FALSE;
  UpdateInputCapture(FALSE);
}
