#pragma once
// An input device: a fixed set of numbered controls, each with a value (0
// idle, 1 a pressed button, 0..1 an axis half or trigger) and, for digital
// controls, state bits of the last poll. Devices live in one global list
// (InputDevices.h); a control anywhere is one packed identifier. Main
// thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Memory/Ptr.h"

class CVibrationFX;

// Digital control state bits.
#define ICS_DIGITAL   0x01UL  // added by GetControlState for digital controls
#define ICS_PRESSED   0x02UL  // went down since the previous poll
#define ICS_RELEASED  0x04UL  // went up since the previous poll
#define ICS_WASDOWN   0x08UL  // was down at the previous poll
#define ICS_DOWN      0x10UL  // down now

// One active vibration handed to a device.
struct SActiveVibration {
  BOOL av_bLooping;
  FLOAT av_fStrength;
  FLOAT av_fTime;               // seconds since it started
  Ptr<CVibrationFX> av_pvfx;
};

class CInputDevice {
public:
  BOOL id_bEnabled = FALSE;   // set once the device is in the list
  INDEX id_iDevice = -1;      // its place in the list, -1 outside it

  virtual ~CInputDevice() = default;
  virtual void Start(void) {}
  virtual CString GetName(void) = 0;
  virtual CString GetDisplayName(void) = 0;
  virtual INDEX GetControlCount(void) = 0;
  // "<error>" out of range.
  virtual CString GetControlName(INDEX iControl) = 0;
  virtual CString GetControlDisplayName(INDEX iControl) = 0;
  virtual BOOL IsConnected(void) = 0;
  virtual void StartExclusiveMode(void) = 0;
  virtual void StopExclusiveMode(void) = 0;
  virtual void Refresh(void) {}
  virtual void Poll(void) = 0;
  virtual void ClearControls(void) = 0;
  // Both ignore an index outside the device's controls (reading gives 0).
  virtual void SetControlValue(INDEX iControl, FLOAT fValue) = 0;
  virtual FLOAT GetControlValue(INDEX iControl) = 0;
  // The state bits OR ICS_DIGITAL for a digital control; 0 for an analog one.
  virtual ULONG GetControlState(INDEX iControl);
  virtual void SetVibration(const CStaticStackArray<SActiveVibration> &aav);
  virtual void StopAllVibrations(void);
};

// The device without controls, always at index 0.
class CNulInputDevice : public CInputDevice {
public:
  CString GetName(void) override { return "None"; }
  CString GetDisplayName(void) override { return "None"; }
  INDEX GetControlCount(void) override { return 0; }
  CString GetControlName(INDEX) override { return CString(); }
  CString GetControlDisplayName(INDEX) override { return CString(); }
  BOOL IsConnected(void) override { return TRUE; }
  void StartExclusiveMode(void) override {}
  void StopExclusiveMode(void) override {}
  void Poll(void) override {}
  void ClearControls(void) override {}
  void SetControlValue(INDEX, FLOAT) override {}
  FLOAT GetControlValue(INDEX) override { return 0.0f; }
};

// The state of a digital control after a poll, from whether it is down now
// and whether it was down at the previous poll.
inline ULONG inpDigitalState(BOOL bDown, BOOL bWasDown) {
  if (bDown) return bWasDown ? ICS_DOWN : (ICS_DOWN | ICS_PRESSED);
  return bWasDown ? (ICS_WASDOWN | ICS_RELEASED) : 0;
}
