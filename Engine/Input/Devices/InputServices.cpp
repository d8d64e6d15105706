/*
 * Starts and stops the two input services: the device list with its injected buttons, and the
 * router over the pads. The router looks the pads up in the list when it starts, so it starts
 * after the devices and has to stop before them.
 */
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Input/Devices/GamepadInputDevice.h"
#include "Engine/Input/Devices/InputDeviceRouter.h"
#include "Engine/Input/Devices/KbdMouseInputDevice.h"
#include "Engine/Input/Devices/GamepadSlots.h"

void inpCreateInjectedButtons(void);
void inpDeleteInjectedButtons(void);

void inpStartInputDevices(void) {
  if (inpGetDeviceCount() > 0) return;
  // Must come first, because index 0 stands for no device throughout the lookups.
  inpRegisterDevice(new CNulInputDevice);
  inpRegisterDevice(new CKbdMouseInputDevice);
  for (INDEX i = 0; i < GPS_SLOTS; i++) inpRegisterDevice(new CGamepadInputDevice(i));
  inpCreateInjectedButtons();
}

// Deletes whatever is listed, a router included, which would leave inp_pidrRouter pointing at
// freed memory if its service were still running.
void inpStopInputDevices(void) {
  for (INDEX i = inpGetDeviceCount() - 1; i >= 0; i--) {
    CInputDevice *pid = inpGetDevice(i);
    inpUnregisterDevice(pid);
    delete pid;
  }
  inpDeleteInjectedButtons();
}

BOOL inpHasSystemMouseAcceleration(void) { return TRUE; }

static CInputDeviceRouter *inp_pidrRouter = nullptr;

void inpStartDeviceRouter(void) {
  if (inp_pidrRouter != nullptr) return;
  inp_pidrRouter = new CInputDeviceRouter;
  inp_pidrRouter->idr_strName = "GamepadX";
  inp_pidrRouter->idr_strDisplayName = "GamepadX";
  for (INDEX i = 0; i < GPS_SLOTS; i++) {
    const INDEX iDevice = inpFindDevice(CString::PrintF("Gamepad%1", i));
    // A missing pad would make the null device a member.
    if (iDevice != 0) inp_pidrRouter->AddMember(inpGetDevice(iDevice));
  }
  inpRegisterDevice(inp_pidrRouter);
  inp_pidrRouter->SetSelectOnAnyControl(TRUE);
}

void inpStopDeviceRouter(void) {
  if (inp_pidrRouter == nullptr) return;
  // Taken off the list before it is deleted, so no poll can reach it; the pads stay registered.
  inpUnregisterDevice(inp_pidrRouter);
  delete inp_pidrRouter;
  inp_pidrRouter = nullptr;
}
