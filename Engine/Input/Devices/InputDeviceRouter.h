#pragma once
// A device that stands for whichever of its members is in use: until a
// target is chosen it reads the members, and the first connected member
// whose control rises above the others' becomes the target for good.

#include "Engine/Input/Devices/InputDevice.h"

class CInputDeviceRouter : public CInputDevice {
public:
  BOOL idr_bAutoSelect = TRUE;
  BOOL idr_bSelectOnAnyControl = FALSE;
  INDEX idr_iTarget = -1;
  CString idr_strName = "InputRouter";
  CString idr_strDisplayName = "InputRouter";
  CStaticStackArray<INDEX> idr_aiSelectionControls;
  CStaticStackArray<CInputDevice *> idr_apidMembers;

  CInputDeviceRouter();

  CString GetName(void) override { return idr_strName; }
  CString GetDisplayName(void) override { return idr_strDisplayName; }
  INDEX GetControlCount(void) override;
  CString GetControlName(INDEX iControl) override;
  CString GetControlDisplayName(INDEX iControl) override;
  BOOL IsConnected(void) override { return TRUE; }
  void StartExclusiveMode(void) override {}
  void StopExclusiveMode(void) override {}
  void Refresh(void) override {}
  void Poll(void) override {}
  void ClearControls(void) override {}
  void SetControlValue(INDEX iControl, FLOAT fValue) override;
  FLOAT GetControlValue(INDEX iControl) override;
  ULONG GetControlState(INDEX iControl) override;
  void SetVibration(const CStaticStackArray<SActiveVibration> &aav) override;
  void StopAllVibrations(void) override;

  // A null member trips the code guard.
  void AddMember(CInputDevice *pid);
  // Polls the target, or every member while there is none.
  void PollTarget(void);
  void SetAutoSelect(BOOL bAutoSelect) { idr_bAutoSelect = bAutoSelect; }
  BOOL GetAutoSelect(void) const { return idr_bAutoSelect; }
  void SetSelectOnAnyControl(BOOL bAny) { idr_bSelectOnAnyControl = bAny; }
  // The target device, or null.
  CInputDevice *GetTarget(void);

private:
  CString SharedText(INDEX iControl, BOOL bDisplay);
};
