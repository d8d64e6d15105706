#pragma once
// The global list of input devices, packed control identifiers and the
// injected-buttons table. Main thread only.
//
// A packed identifier holds the device index in the high 16 bits and the
// control index in the low 16 bits; device 0 is the null device, so 0 means
// no control. Every lookup fails soft: unknown names give 0, out-of-range
// identifiers read 0.

#include "Engine/Base/Types.h"
#include "Engine/Input/Devices/InputDevice.h"

inline ULONG inpMakeControlID(INDEX iDevice, INDEX iControl) {
  return ((ULONG)iDevice << 16) | ((ULONG)iControl & 0xFFFF);
}

// Appends the device (its index is its place in the list) and starts it. A
// null device trips the code guard.
void inpRegisterDevice(CInputDevice *pid);
// Empties the device's slot and sets its index to -1; when that was the last
// slot, the trailing empty slots are dropped. A null device trips the code
// guard, and so (at a site of their own) does a device not in the list or
// with another index; nothing changes then.
void inpUnregisterDevice(CInputDevice *pid);
INDEX inpGetDeviceCount(void);
CInputDevice *inpGetDevice(INDEX iDevice);
// 0 (the null device) when no device has the name (ASCII case ignored).
INDEX inpFindDevice(const char *strName);
ULONG inpFindControl(INDEX iDevice, const char *strControl);
// Whether one of the devices "Gamepad0" to "Gamepad3" is there and
// connected.
BOOL inpIsAnyGamepadConnected(void);
// The name the controls screens show for a control: the device's display
// name of it, translated when it is a translation string; "" for a device
// index out of range or an empty slot.
CString inpGetControlDisplayName(INDEX iDevice, INDEX iControl);
FLOAT inpGetControlValue(ULONG ulControl);
ULONG inpGetControlState(ULONG ulControl);
// Polls every enabled device, then updates the injected buttons.
void inpPollDevices(void);
// Clears the control states of every enabled device, so that a control
// held from before reads as released.
void inpClearAllControls(void);
// Change callback of inp_bMouseAcceleration: refreshes every enabled device.
void inpOnAccelerationChanged(void);

// Controls the program treats as still held, so that a press one consumer
// used does not trigger another.
class CInjectedButtons {
public:
  struct SEntry {
    ULONG ib_ulControl;
    FLOAT ib_fLastValue;
  };
  ULONG ib_ulChanges = 1;
  CStaticStackArray<SEntry> ib_aib;

  CInjectedButtons() { ib_aib.SetAllocationStep(16); }
  // The first entry of the control reads 1.0 (appended when missing); the
  // change counter rises by one either way.
  void Add(ULONG ulControl);
  BOOL Contains(ULONG ulControl) const;
  // Drops the entries that read 0 now and read 0 at the last update.
  void Update(void);
  ULONG GetChangeCounter(void) const { return ib_ulChanges; }
};

// Null before the input service started.
CInjectedButtons *inpGetInjectedButtons(void);
// Adds one injected press of the control to the table when there is one:
// the control's entry reads 1.0 again (a new entry when it has none), and the
// change counter rises either way.
void inpInjectButton(ULONG ulControl);

// The input service ("Input"): the null device, the keyboard and mouse, four
// game pads and the injected-buttons table. Its stop does nothing.
void inpStartInputDevices(void);
// Removes and deletes every device and the injected-buttons table.
void inpStopInputDevices(void);
// Whether the system applies an acceleration curve to the program's relative
// mouse motion on request: always, here.
BOOL inpHasSystemMouseAcceleration(void);

// The router service ("AppInputDeviceRouter"): "GamepadX" over the four pads.
void inpStartDeviceRouter(void);
void inpStopDeviceRouter(void);
