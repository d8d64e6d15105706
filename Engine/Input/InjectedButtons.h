#pragma once
// The injected-button record: controls that the program itself holds pressed
// (on-screen prompts, scripted input), by device and control name, apart from
// what the hardware reports. Made by the first injection. Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/String.h"
#include "Engine/Base/StaticStackArray.h"

struct SInjectedButton {
  CString ib_strDevice;   // "Keyboard+Mouse", "Gamepad0" ...
  CString ib_strControl;  // "Enter", "ButtonA" ...
};

// Presses a control; pressing a pressed control changes nothing.
void inpInjectPress(const char *strDevice, const char *strControl);
// Releases a pressed control; FALSE when it was not pressed (or no control
// was ever injected).
BOOL inpReleaseInjected(const char *strDevice, const char *strControl);
BOOL inpIsInjectedPressed(const char *strDevice, const char *strControl);
