#pragma once
// Test devices named like the real ones ("Keyboard+Mouse", "GamepadX") with
// the real control names, whose values the test sets; a clock the test
// moves; and a fixture that polls and updates like one frame of the game.

#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Input/Devices/KbdMouseInputDevice.h"
#include "Engine/Input/Devices/GamepadInputDevice.h"
#include "Engine/Input/Bindings/InputBindings.h"
#include "Engine/Base/Time/Time.h"
#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include <string>

void inpCreateInjectedButtons(void);

namespace fid {

class CNamedFakeDevice : public CInputDevice {
public:
  std::string nfd_strName;
  std::vector<std::string> nfd_astrControls;
  std::vector<FLOAT> nfd_afValues;
  std::vector<BOOL> nfd_abDigital;
  std::vector<ULONG> nfd_aulStates;
  std::vector<BOOL> nfd_abWasDown;

  CNamedFakeDevice(const char *strName, CInputDevice &idNames, BOOL (*pfIsDigital)(const char *)) : nfd_strName(strName) {
    for (INDEX i = 0; i < idNames.GetControlCount(); i++) {
      nfd_astrControls.push_back(idNames.GetControlName(i).ConstData());
      nfd_abDigital.push_back(pfIsDigital(nfd_astrControls.back().c_str()));
    }
    nfd_afValues.assign(nfd_astrControls.size(), 0.0f);
    nfd_aulStates.assign(nfd_astrControls.size(), 0);
    nfd_abWasDown.assign(nfd_astrControls.size(), FALSE);
  }
  INDEX Find(const char *strControl) const {
    for (size_t i = 0; i < nfd_astrControls.size(); i++) {
      if (nfd_astrControls[i] == strControl) return (INDEX)i;
    }
    ADD_FAILURE() << "no control " << strControl;
    return -1;
  }
  void Set(const char *strControl, FLOAT fValue) {
    const INDEX i = Find(strControl);
    if (i >= 0) nfd_afValues[i] = fValue;
  }
  CString GetName(void) override { return nfd_strName.c_str(); }
  CString GetDisplayName(void) override { return nfd_strName.c_str(); }
  INDEX GetControlCount(void) override { return (INDEX)nfd_astrControls.size(); }
  CString GetControlName(INDEX i) override {
    return i >= 0 && i < GetControlCount() ? CString(nfd_astrControls[i].c_str()) : CString("<error>");
  }
  CString GetControlDisplayName(INDEX i) override { return GetControlName(i); }
  BOOL IsConnected(void) override { return TRUE; }
  void StartExclusiveMode(void) override {}
  void StopExclusiveMode(void) override {}
  void Poll(void) override {
    for (size_t i = 0; i < nfd_afValues.size(); i++) {
      const BOOL bDown = nfd_afValues[i] > 0.0f;
      nfd_aulStates[i] = inpDigitalState(bDown, nfd_abWasDown[i]);
      nfd_abWasDown[i] = bDown;
    }
  }
  void ClearControls(void) override { nfd_afValues.assign(nfd_afValues.size(), 0.0f); }
  void SetControlValue(INDEX i, FLOAT f) override {
    if (i >= 0 && i < GetControlCount()) nfd_afValues[i] = f;
  }
  FLOAT GetControlValue(INDEX i) override { return i >= 0 && i < GetControlCount() ? nfd_afValues[i] : 0.0f; }
  ULONG GetControlState(INDEX i) override {
    if (i < 0 || i >= GetControlCount() || !nfd_abDigital[i]) return 0;
    return nfd_aulStates[i] | ICS_DIGITAL;
  }
};

inline BOOL IsKeyboardDigital(const char *strControl) {
  return strncmp(strControl, "Mouse X", 7) != 0 && strncmp(strControl, "Mouse Y", 7) != 0;
}
inline BOOL IsPadDigital(const char *strControl) {
  return strncmp(strControl, "Button", 6) == 0 || strstr(strControl, "Shoulder") != nullptr ||
         strstr(strControl, "Thumb") != nullptr;
}

// The null device, "Keyboard+Mouse" and "GamepadX" alone in the device list
// while it lives.
class CFakeDeviceSet {
public:
  CNulInputDevice fds_nid;
  CKbdMouseInputDevice fds_kmdNames;
  CGamepadInputDevice fds_gpdNames{0};
  CNamedFakeDevice fds_kbd{"Keyboard+Mouse", fds_kmdNames, IsKeyboardDigital};
  CNamedFakeDevice fds_pad{"GamepadX", fds_gpdNames, IsPadDigital};
  std::vector<CInputDevice *> fds_apidSaved;
  CFakeDeviceSet() {
    for (INDEX i = 0; i < inpGetDeviceCount(); i++) fds_apidSaved.push_back(inpGetDevice(i));
    for (size_t i = fds_apidSaved.size(); i-- > 0;) {
      if (fds_apidSaved[i] != nullptr) inpUnregisterDevice(fds_apidSaved[i]);
    }
    for (CInputDevice *pid : {(CInputDevice *)&fds_nid, (CInputDevice *)&fds_kbd, (CInputDevice *)&fds_pad}) {
      inpRegisterDevice(pid);
    }
  }
  ~CFakeDeviceSet() {
    for (CInputDevice *pid : {(CInputDevice *)&fds_pad, (CInputDevice *)&fds_kbd, (CInputDevice *)&fds_nid}) {
      inpUnregisterDevice(pid);
    }
    for (CInputDevice *pid : fds_apidSaved) {
      if (pid != nullptr) inpRegisterDevice(pid);
    }
  }
};

// The controlled real-time clock.
inline Time &ClockNow(void) {
  static Time tm = Time{(SQUAD)1000 << 32};
  return tm;
}
inline Time ReadClock(void) { return ClockNow(); }
inline void AdvanceClock(DOUBLE dSeconds) { ClockNow() += Time{(SQUAD)(dSeconds * 4294967296.0)}; }

// The null device, "Keyboard+Mouse" and "GamepadX" in the device list, the
// injected-buttons table and the controlled clock, for one test.
class CInputFixture : public testing::Test {
protected:
  CNulInputDevice if_nid;
  CKbdMouseInputDevice if_kmdNames;
  CGamepadInputDevice if_gpdNames{0};
  CNamedFakeDevice if_kbd{"Keyboard+Mouse", if_kmdNames, IsKeyboardDigital};
  CNamedFakeDevice if_pad{"GamepadX", if_gpdNames, IsPadDigital};

  // Devices an earlier test of the same process left in the list.
  std::vector<CInputDevice *> if_apidSaved;

  void SetUp(void) override {
    // The list is global: whatever is in it steps aside for the test.
    for (INDEX i = 0; i < inpGetDeviceCount(); i++) if_apidSaved.push_back(inpGetDevice(i));
    for (size_t i = if_apidSaved.size(); i-- > 0;) {
      if (if_apidSaved[i] != nullptr) inpUnregisterDevice(if_apidSaved[i]);
    }
    inpRegisterDevice(&if_nid);
    inpRegisterDevice(&if_kbd);
    inpRegisterDevice(&if_pad);
    inpCreateInjectedButtons();
    timSetRealTimeSource(ReadClock);
  }
  void TearDown(void) override {
    timSetRealTimeSource(nullptr);
    // Drop whatever a test left held.
    if_kbd.ClearControls();
    if_pad.ClearControls();
    for (INDEX i = 0; i < 3; i++) inpPollDevices();
    inpUnregisterDevice(&if_pad);
    inpUnregisterDevice(&if_kbd);
    inpUnregisterDevice(&if_nid);
    for (CInputDevice *pid : if_apidSaved) {
      if (pid != nullptr) inpRegisterDevice(pid);
    }
  }
  // One frame: the clock moves, the devices are polled, the maps updated.
  void Frame(std::initializer_list<CInputBindings *> apib, DOUBLE dSeconds = 0.02) {
    AdvanceClock(dSeconds);
    inpPollDevices();
    for (CInputBindings *pib : apib) pib->UpdateCommandValues();
  }
};

}  // namespace fid
