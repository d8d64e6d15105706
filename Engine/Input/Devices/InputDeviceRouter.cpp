/*
 * Passes reads, writes, vibration and polling on to one chosen member, the target, and answers
 * from the members together while there is none. The choice is a side effect of GetControlValue,
 * so a value has to be read before states and vibration get through. Members are bare pointers
 * that the router neither starts nor deletes, so they must outlive it.
 */
#include "Engine/Input/Devices/InputDeviceRouter.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include <cstring>

CInputDeviceRouter::CInputDeviceRouter() {
  idr_aiSelectionControls.SetAllocationStep(16);
  idr_apidMembers.SetAllocationStep(16);
}

// The target is a position in the member array; -1, its starting value, and a position past the
// end both mean no target.
CInputDevice *CInputDeviceRouter::GetTarget(void) {
  if (idr_iTarget < 0 || idr_iTarget >= idr_apidMembers.Count()) return nullptr;
  return idr_apidMembers[idr_iTarget];
}

void CInputDeviceRouter::AddMember(CInputDevice *pid) {
  if (CODEGUARD_CHECK(pid == nullptr)) return;
  idr_apidMembers.Push(pid);
}

INDEX CInputDeviceRouter::GetControlCount(void) {
  CInputDevice *pidTarget = GetTarget();
  if (pidTarget != nullptr) return pidTarget->GetControlCount();
  if (idr_apidMembers.Count() == 0) return 0;
  const INDEX ct = idr_apidMembers[0]->GetControlCount();
  // Members must agree for a shared count: 24 and 24 give 24, but 24 and 10 give 0.
  for (INDEX i = 1; i < idr_apidMembers.Count(); i++) {
    if (idr_apidMembers[i]->GetControlCount() != ct) return 0;
  }
  return ct;
}

CString CInputDeviceRouter::SharedText(INDEX iControl, BOOL bDisplay) {
  if (idr_apidMembers.Count() == 0) return "Error";
  const CString str = bDisplay ? idr_apidMembers[0]->GetControlDisplayName(iControl)
                               : idr_apidMembers[0]->GetControlName(iControl);
  for (INDEX i = 1; i < idr_apidMembers.Count(); i++) {
    const CString strOther = bDisplay ? idr_apidMembers[i]->GetControlDisplayName(iControl)
                                      : idr_apidMembers[i]->GetControlName(iControl);
    if (strcmp(str, strOther) != 0) return "Error";
  }
  return str;
}

CString CInputDeviceRouter::GetControlName(INDEX iControl) {
  CInputDevice *pidTarget = GetTarget();
  return pidTarget != nullptr ? pidTarget->GetControlName(iControl) : SharedText(iControl, FALSE);
}

CString CInputDeviceRouter::GetControlDisplayName(INDEX iControl) {
  CInputDevice *pidTarget = GetTarget();
  return pidTarget != nullptr ? pidTarget->GetControlDisplayName(iControl) : SharedText(iControl, TRUE);
}

void CInputDeviceRouter::SetControlValue(INDEX iControl, FLOAT fValue) {
  CInputDevice *pidTarget = GetTarget();
  if (pidTarget != nullptr) {
    pidTarget->SetControlValue(iControl, fValue);
    return;
  }
  for (INDEX i = 0; i < idr_apidMembers.Count(); i++) {
    if (idr_apidMembers[i]->IsConnected()) idr_apidMembers[i]->SetControlValue(iControl, fValue);
  }
}

FLOAT CInputDeviceRouter::GetControlValue(INDEX iControl) {
  CInputDevice *pidTarget = GetTarget();
  if (pidTarget != nullptr) return pidTarget->GetControlValue(iControl);
  // With auto-select off, the scan below still returns the largest reading but leaves the target
  // alone.
  BOOL bMaySelect = idr_bAutoSelect && idr_bSelectOnAnyControl;
  for (INDEX i = 0; idr_bAutoSelect && !bMaySelect && i < idr_aiSelectionControls.Count(); i++) {
    bMaySelect = idr_aiSelectionControls[i] == iControl;
  }
  FLOAT fMax = 0.0f;
  for (INDEX i = 0; i < idr_apidMembers.Count(); i++) {
    CInputDevice *pid = idr_apidMembers[i];
    if (!pid->IsConnected()) continue;
    const FLOAT fValue = pid->GetControlValue(iControl);
    // The scan goes on after a pick, so the strongest member wins within one call and a tie stays
    // with the earlier one: readings of 0.3, 0.8 and 0.8 pick member 0, then member 1. The next
    // call finds that target and reads no other member.
    if (fValue > fMax && bMaySelect && idr_iTarget != i) {
      idr_iTarget = i;
      conTrace("Device %1 selected as target device.\n", i);
    }
    if (fValue > fMax) fMax = fValue;
  }
  return fMax;
}

ULONG CInputDeviceRouter::GetControlState(INDEX iControl) {
  CInputDevice *pidTarget = GetTarget();
  return pidTarget != nullptr ? pidTarget->GetControlState(iControl) : 0;
}

void CInputDeviceRouter::SetVibration(const CStaticStackArray<SActiveVibration> &aav) {
  CInputDevice *pidTarget = GetTarget();
  if (pidTarget != nullptr) pidTarget->SetVibration(aav);
}

void CInputDeviceRouter::StopAllVibrations(void) {
  CInputDevice *pidTarget = GetTarget();
  if (pidTarget != nullptr) pidTarget->StopAllVibrations();
}

// Separate from Poll, which is empty: members that are also in the global list are polled there,
// and a second poll would compare against the first and lose the press and release bits.
void CInputDeviceRouter::PollTarget(void) {
  CInputDevice *pidTarget = GetTarget();
  if (pidTarget != nullptr) {
    pidTarget->Poll();
    return;
  }
  for (INDEX i = 0; i < idr_apidMembers.Count(); i++) idr_apidMembers[i]->Poll();
}
