#pragma once
// One game pad in one of four slots ("Gamepad0" to "Gamepad3"), read through
// SDL's game-controller API: buttons, sticks and triggers become 24 control
// values with fixed dead zones, the 14 buttons keep press and release bits
// and ramp their values, and connection changes are logged. The two motors
// play what the vibration list hands over.

#include "Engine/Input/Devices/InputDevice.h"

#define GPC_BUTTONS   14
#define GPC_CONTROLS  24

struct SButtonRamp {
  FLOAT br_fValue;
  INDEX br_iControl;
};

class CGamepadInputDevice : public CInputDevice {
public:
  BOOL gpd_bConnected = FALSE;
  INDEX gpd_iSlot;
  CString gpd_strName;
  CString gpd_strDisplayName = "Gamepad";
  FLOAT gpd_afValues[GPC_CONTROLS] = {};
  INDEX gpd_aiButtonMap[GPC_BUTTONS] = {};
  ULONG gpd_aulButtonStates[GPC_BUTTONS] = {};
  FLOAT gpd_fRampStep = 0.5f;
  CStaticStackArray<SButtonRamp> gpd_abrRamp;
  BOOL gpd_bVibrationStopped = FALSE;

  explicit CGamepadInputDevice(INDEX iSlot);

  void Start(void) override;
  CString GetName(void) override { return gpd_strName; }
  CString GetDisplayName(void) override { return gpd_bConnected ? gpd_strDisplayName : CString(); }
  INDEX GetControlCount(void) override { return GPC_CONTROLS; }
  CString GetControlName(INDEX iControl) override;
  CString GetControlDisplayName(INDEX iControl) override;
  BOOL IsConnected(void) override { return gpd_bConnected; }
  void StartExclusiveMode(void) override {}
  void StopExclusiveMode(void) override {}
  void Refresh(void) override {}
  void Poll(void) override;
  void ClearControls(void) override;
  void SetControlValue(INDEX iControl, FLOAT fValue) override;
  FLOAT GetControlValue(INDEX iControl) override;
  ULONG GetControlState(INDEX iControl) override;
  void SetVibration(const CStaticStackArray<SActiveVibration> &aav) override;
  void StopAllVibrations(void) override;
};

// One reading of a pad in the terms the controls are made from: button bits
// (0x0001 up, 0x0002 down, 0x0004 left, 0x0008 right, 0x0010 start, 0x0020
// back, 0x0040 left thumb, 0x0080 right thumb, 0x0100 left shoulder, 0x0200
// right shoulder, 0x1000 A, 0x2000 B, 0x4000 X, 0x8000 Y), triggers 0..255,
// sticks -32768..32767 with up positive.
struct SGamepadReading {
  UWORD gr_uwButtons;
  UBYTE gr_ubLeftTrigger;
  UBYTE gr_ubRightTrigger;
  SWORD gr_swThumbLX, gr_swThumbLY, gr_swThumbRX, gr_swThumbRY;
};

// Fills the 24 values (buttons unramped) from a reading.
void gpdValuesFromReading(const SGamepadReading &gr, FLOAT afValues[GPC_CONTROLS]);
