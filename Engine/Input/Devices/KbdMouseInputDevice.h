#pragma once
// The keyboard and the mouse as one input device of 112 controls: 101 keys,
// five mouse buttons, the two wheel directions and four half-axes of pointer
// motion. The platform layer feeds it every key and button transition in
// delivery order (RawInput.h); Poll turns those into values once a frame and
// turns the pointer's movement into the axis values. In exclusive mode
// (play) it captures, hides, centres and clips the pointer.

#include "Engine/Input/Devices/InputDevice.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Math/Algebra/Vector.h"

#define KMC_KEYS          101
#define KMC_MOUSEBUTTON1  101
#define KMC_WHEELUP       106
#define KMC_WHEELDOWN     107
#define KMC_MOUSEXPLUS    108
#define KMC_MOUSEXMINUS   109
#define KMC_MOUSEYPLUS    110
#define KMC_MOUSEYMINUS   111
#define KMC_CONTROLS      112

// Flags the transitions leave (besides the ICS_ state bits).
#define KMF_DOWN       0x10UL
#define KMF_WENTDOWN   0x02UL
#define KMF_WENTUP     0x04UL
#define KMF_WASDOWN    0x08UL

extern FLOAT inp_fMouseSensitivity;
extern BOOL inp_bInvertMouseY;
extern BOOL inp_bMouseSmoothing;
extern BOOL inp_bMouseAcceleration;

class CKbdMouseInputDevice : public CInputDevice {
public:
  FLOAT kmd_afValues[KMC_CONTROLS] = {};
  ULONG kmd_aulFlags[KMC_CONTROLS] = {};
  ULONG kmd_aulStates[KMC_CONTROLS] = {};
  Vector2l kmd_vLastPos = Vector2l(0, 0);
  FLOAT kmd_fPrevDX = 0.0f;
  FLOAT kmd_fPrevDY = 0.0f;
  FLOAT kmd_fPrevDT = 0.0f;
  Time kmd_tmLastPoll = Time{0};
  INDEX kmd_ctPendingNotches = 0;
  BOOL kmd_bWheelPhase = FALSE;
  BOOL kmd_bExclusive = FALSE;
  Vector2l kmd_vCentre = Vector2l(0, 0);
  Vector2l kmd_vSavedPos = Vector2l(0, 0);
  BOOL kmd_bCursorWasVisible = FALSE;

  ~CKbdMouseInputDevice() override;
  // Starts listening to the platform layer's key and button transitions.
  void Start(void) override;
  CString GetName(void) override { return "Keyboard+Mouse"; }
  CString GetDisplayName(void) override { return "Keyboard+Mouse"; }
  INDEX GetControlCount(void) override { return KMC_CONTROLS; }
  CString GetControlName(INDEX iControl) override;
  CString GetControlDisplayName(INDEX iControl) override;
  BOOL IsConnected(void) override { return TRUE; }
  void StartExclusiveMode(void) override;
  void StopExclusiveMode(void) override;
  void Refresh(void) override;
  void Poll(void) override;
  void ClearControls(void) override;
  void SetControlValue(INDEX iControl, FLOAT fValue) override;
  FLOAT GetControlValue(INDEX iControl) override;
  ULONG GetControlState(INDEX iControl) override;

  // One transition of a key (scan code) or a mouse button (1..5), or wheel notches.
  void OnKey(INDEX iScanCode, BOOL bDown);
  void OnButton(INDEX iButton, BOOL bDown);
  void OnWheel(INDEX ctNotches) { kmd_ctPendingNotches += ctNotches; }

private:
  void ApplyAcceleration(void);
};

// The key control (0..100) of a scan code, -1 when none.
INDEX inpKeyControlFromScanCode(INDEX iScanCode);
// The scan code of a key control 0..100, 0 for other indices.
INDEX inpScanCodeOfKeyControl(INDEX iControl);
// The value of a control from its flags: 0x18 1.0, 0x12 and 0x0C 0.5, 0x06
// 0.25, 0x1E 0.75, 0x0E 0.2, 0x16 0.3, anything else 0.
FLOAT inpValueFromFlags(ULONG ulFlags);
