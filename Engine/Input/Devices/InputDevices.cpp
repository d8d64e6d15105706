/*
 * Keeps the global device list and resolves packed control identifiers against it, so that callers
 * need no device pointers. Registration gives a device its index, and that index is the high half
 * of its identifiers, so slots are emptied rather than closed up and loops over the list must
 * expect null entries. One polling round reads the enabled devices first and then ages the
 * injected buttons, which depend on the fresh values.
 */
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Core/Translation/Translation.h"
#include "Game/Menus/Framework/Services/WidgetText.h"

ULONG CInputDevice::GetControlState(INDEX) { return 0; }
void CInputDevice::SetVibration(const CStaticStackArray<SActiveVibration> &) {}

// Goes through the virtual SetVibration with an empty list, so a device that overrides just that
// method can be silenced too.
void CInputDevice::StopAllVibrations(void) {
  const CStaticStackArray<SActiveVibration> aavNone;
  SetVibration(aavNone);
}

// The list is built on first use, so it is ready however early a device is registered.
static CStaticStackArray<CInputDevice *> &DeviceList(void) {
  static CStaticStackArray<CInputDevice *> apid = [] {
    CStaticStackArray<CInputDevice *> apidNew;
    apidNew.SetAllocationStep(16);
    return apidNew;
  }();
  return apid;
}

void inpRegisterDevice(CInputDevice *pid) {
  if (CODEGUARD_CHECK(pid == nullptr)) return;
  CStaticStackArray<CInputDevice *> &apid = DeviceList();
  // The index is set before Start, which can therefore rely on it, while the enabled flag comes
  // last so that polling and identifier lookups pass over a device that is still starting. Holes
  // further down are not refilled.
  pid->id_iDevice = apid.Count();
  apid.Push(pid);
  pid->Start();
  pid->id_bEnabled = TRUE;
}

// The caller still owns the device afterwards. With seven devices, removing index 5 leaves a null
// there and a count of 7; removing index 6 next drops both slots and the count becomes 5.
void inpUnregisterDevice(CInputDevice *pid) {
  if (CODEGUARD_CHECK(pid == nullptr)) return;
  CStaticStackArray<CInputDevice *> &apid = DeviceList();
  INDEX iFound = -1;
  for (INDEX i = 0; i < apid.Count() && iFound < 0; i++) {
    if (apid[i] == pid) iFound = i;
  }
  if (CODEGUARD_CHECK(iFound < 0 || pid->id_iDevice != iFound)) return;
  pid->id_iDevice = -1;
  apid[iFound] = nullptr;
  // Only trailing slots go, so every other device keeps its index.
  if (iFound == apid.Count() - 1) {
    while (apid.Count() > 0 && apid[apid.Count() - 1] == nullptr) apid.Pop();
  }
}

INDEX inpGetDeviceCount(void) { return DeviceList().Count(); }

CInputDevice *inpGetDevice(INDEX iDevice) {
  CStaticStackArray<CInputDevice *> &apid = DeviceList();
  if (iDevice < 0 || iDevice >= apid.Count()) return nullptr;
  return apid[iDevice];
}

INDEX inpFindDevice(const char *strName) {
  CStaticStackArray<CInputDevice *> &apid = DeviceList();
  for (INDEX i = 0; i < apid.Count(); i++) {
    if (apid[i] != nullptr && apid[i]->GetName() == strNonNull(strName)) return i;
  }
  return 0;
}

ULONG inpFindControl(INDEX iDevice, const char *strControl) {
  CInputDevice *pid = inpGetDevice(iDevice);
  if (pid == nullptr) return 0;
  const INDEX ctControls = pid->GetControlCount();
  for (INDEX i = 0; i < ctControls; i++) {
    // Device 2 and control 5 give 0x00020005. The null device has no controls, so a match there
    // cannot be confused with the 0 that means not found.
    if (pid->GetControlName(i) == strNonNull(strControl)) return inpMakeControlID(iDevice, i);
  }
  return 0;
}

CString inpGetControlDisplayName(INDEX iDevice, INDEX iControl) {
  CInputDevice *pid = inpGetDevice(iDevice);
  if (pid == nullptr) return CString();
  const CString strName = pid->GetControlDisplayName(iControl);
  return menIsTranslationString(strName) ? CString(strTranslate(strName)) : strName;
}

// The enabled device of an identifier, or null.
static CInputDevice *DeviceOf(ULONG ulControl) {
  // The cast through SWORD restores the sign: a high half of 0xFFFF becomes index -1, which
  // inpGetDevice rejects, instead of 65535. The low half is treated alike by the callers, and the
  // device itself must turn down a control of -1.
  const INDEX iDevice = (INDEX)(SWORD)(ulControl >> 16);
  CInputDevice *pid = inpGetDevice(iDevice);
  return pid != nullptr && pid->id_bEnabled ? pid : nullptr;
}

FLOAT inpGetControlValue(ULONG ulControl) {
  CInputDevice *pid = DeviceOf(ulControl);
  return pid != nullptr ? pid->GetControlValue((INDEX)(SWORD)(ulControl & 0xFFFF)) : 0.0f;
}

ULONG inpGetControlState(ULONG ulControl) {
  CInputDevice *pid = DeviceOf(ulControl);
  return pid != nullptr ? pid->GetControlState((INDEX)(SWORD)(ulControl & 0xFFFF)) : 0;
}

static CInjectedButtons *inp_pibInjected = nullptr;

CInjectedButtons *inpGetInjectedButtons(void) { return inp_pibInjected; }

void inpInjectButton(ULONG ulControl) {
  if (inp_pibInjected != nullptr) inp_pibInjected->Add(ulControl);
}

void inpPollDevices(void) {
  CStaticStackArray<CInputDevice *> &apid = DeviceList();
  for (INDEX i = 0; i < apid.Count(); i++) {
    if (apid[i] != nullptr && apid[i]->id_bEnabled) apid[i]->Poll();
  }
  // Must follow the polls, since Update decides from the values they have just produced.
  if (inp_pibInjected != nullptr) inp_pibInjected->Update();
}

void inpClearAllControls(void) {
  CStaticStackArray<CInputDevice *> &apid = DeviceList();
  for (INDEX i = 0; i < apid.Count(); i++) {
    if (apid[i] != nullptr && apid[i]->id_bEnabled) apid[i]->ClearControls();
  }
}

void inpOnAccelerationChanged(void) {
  CStaticStackArray<CInputDevice *> &apid = DeviceList();
  for (INDEX i = 0; i < apid.Count(); i++) {
    if (apid[i] != nullptr && apid[i]->id_bEnabled) apid[i]->Refresh();
  }
}

void CInjectedButtons::Add(ULONG ulControl) {
  ib_ulChanges++;
  for (INDEX i = 0; i < ib_aib.Count(); i++) {
    if (ib_aib[i].ib_ulControl == ulControl) {
      // Reset to 1 even if the control is already up, which carries the entry through the next
      // Update.
      ib_aib[i].ib_fLastValue = 1.0f;
      return;
    }
  }
  ib_aib.Push(SEntry{ulControl, 1.0f});
}

BOOL CInjectedButtons::Contains(ULONG ulControl) const {
  for (INDEX i = 0; i < ib_aib.Count(); i++) {
    if (ib_aib[i].ib_ulControl == ulControl) return TRUE;
  }
  return FALSE;
}

void CInjectedButtons::Update(void) {
  if (ib_aib.Count() == 0) return;
  // Runs backwards so that RemoveAt does not make the loop skip an entry.
  for (INDEX i = ib_aib.Count() - 1; i >= 0; i--) {
    const FLOAT fValue = inpGetControlValue(ib_aib[i].ib_ulControl);
    // An entry goes at the second zero in a row. After Add, a first update reading 0 stores 0 and
    // keeps it, and a second one reading 0 removes it.
    if (fValue != 0.0f || ib_aib[i].ib_fLastValue != 0.0f) {
      ib_aib[i].ib_fLastValue = fValue;
    } else {
      ib_aib.RemoveAt(i);
    }
  }
  ib_ulChanges++;
}

// InputServices.cpp carries its own copy of this declaration, so a change of signature has to be
// made in both places.
void inpCreateInjectedButtons(void);
void inpCreateInjectedButtons(void) {
  if (inp_pibInjected == nullptr) inp_pibInjected = new CInjectedButtons;
}

void inpDeleteInjectedButtons(void);
void inpDeleteInjectedButtons(void) {
  delete inp_pibInjected;
  inp_pibInjected = nullptr;
}

BOOL inpIsAnyGamepadConnected(void) {
  static const char *const _astrGamepads[] = {"Gamepad0", "Gamepad1", "Gamepad2", "Gamepad3"};
  for (const char *strGamepad : _astrGamepads) {
    // Index 0 is the null device, which stands for a missing one.
    const INDEX iDevice = inpFindDevice(strGamepad);
    CInputDevice *pid = iDevice != 0 ? inpGetDevice(iDevice) : nullptr;
    if (pid != nullptr && pid->IsConnected()) return TRUE;
  }
  return FALSE;
}
