/*
 * Keeps a map's binding lists in step with the one command table it is attached to.
 * RemoveInvalidBindings has to run first: it attaches the table, which the methods that add or
 * remove bindings insist on, and turns stored device and control names into control numbers. After
 * that, BindControl and BindCombo append entries, RemoveDeviceBindings takes them out and the
 * collecting methods read them back. A control number carries its device index in the upper 16
 * bits, and 0 stands for a control that was not resolved.
 */
#include "Engine/Input/Bindings/InputBindings.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include <set>
#include <string>

CInputBindingsImp::CInputBindingsImp() {
  ibi_aicbCommandBindings.SetAllocationStep(16);
  ibi_aiccbCommandComboBindings.SetAllocationStep(16);
  ibi_aicCommandValues.SetAllocationStep(16);
}

// Hands the condition back on every call, so the caller bails out each time; only the report is
// limited to once per site. Guards that are passed the same call site share one report.
BOOL inpGuardAtSite(BOOL bImpossible, const SInputCallSite &sl) {
  if (!bImpossible) return FALSE;
  // Main thread only; a site is its file and line.
  typedef std::set<std::pair<std::string, ULONG>> CSiteSet;
  static CSiteSet *psetReported = new CSiteSet;  // lives to the end of the run
  // The insert succeeds only for a pair not yet in the set. File names are stored as text, so
  // equal names at different addresses count as one site.
  if (psetReported->insert({sl.file_name(), sl.line()}).second) dbgReportCodeGuard();
  return TRUE;
}

// The record lives inside the value list: use the pointer before the next UpdateCommandValues,
// which may clear and refill that list.
CInputCommandValue *CInputBindingsImp::FindCommandValue(IDENT idCommand, const SInputCallSite &sl) {
  if (inpGuardAtSite(ibi_picdtCommandTable == nullptr, sl)) return nullptr;
  // Table positions index the value list directly. With 10 records and two commands added since
  // the last update, positions 10 and 11 give null without a report until the list is rebuilt.
  const INDEX iCommand = ibi_picdtCommandTable->FindCommand(idCommand);
  if (inpGuardAtSite(iCommand < 0, sl)) return nullptr;
  // Before the first update the value list may still be missing.
  if (iCommand >= ibi_aicCommandValues.Count()) return nullptr;
  return &ibi_aicCommandValues[iCommand];
}

// The methods dereference ip_pibi unchecked, so it has to exist from construction on.
CInputBindings::CInputBindings() : ip_pibi(new CInputBindingsImp) {}

CInputBindings::~CInputBindings() { delete ip_pibi; }

static ULONG ResolveControl(const CString &strDevice, const CString &strControl) {
  return inpFindControl(inpFindDevice(strDevice.ConstData()), strControl.ConstData());
}

// Works once per map: a second call, or a null table, trips the guard before the version or any
// binding is touched.
void CInputBindings::RemoveInvalidBindings(CInputCommandDescTable *picdt, INDEX iVersion) {
  CInputBindingsImp &ibi = *ip_pibi;
  if (CODEGUARD_CHECK(ibi.ibi_picdtCommandTable != nullptr || picdt == nullptr)) return;
  ip_iVersion = iVersion;
  ibi.ibi_picdtCommandTable = picdt;
  // Differs from the age of the attached table, so the next update builds a value list that fits
  // it.
  ibi.ibi_ulChangeAge = (ULONG)-1;

  CStaticStackArray<CInputCommandBinding> &aicb = ibi.ibi_aicbCommandBindings;
  // Backwards, because a removal shifts the later entries down: after removing entry 2 of 4, the
  // old entry 3 sits at 2 and was already checked. Order is kept since the earlier of two equal
  // readings wins in the update.
  for (INDEX i = aicb.Count() - 1; i >= 0; i--) {
    CInputCommandBinding &icb = aicb[i];
    if (picdt->FindCommand(icb.icb_idCommand) < 0) {
      conInfo("Removing obsolete binding '%1::%2' to command %3.\n", icb.icb_strBindingDevice,
              icb.icb_strBindingControl, icb.icb_idCommand);
      // Log first, then remove: icb refers to a slot in the list, which no longer holds this
      // binding afterwards. The continue keeps the code below off that slot.
      aicb.RemoveAtKeepOrder(i);
      continue;
    }
    // Control numbers are not saved, so even a binding that worked in the last run must be looked
    // up by name again.
    icb.icb_ulBindingGID = ResolveControl(icb.icb_strBindingDevice, icb.icb_strBindingControl);
    if (icb.icb_ulBindingGID == 0) {
      conError("Failed to resolve %1::%2 input bindings.\n", icb.icb_strBindingDevice, icb.icb_strBindingControl);
      conInfo("Removing invalid binding '%1::%2' to command %3.\n", icb.icb_strBindingDevice,
              icb.icb_strBindingControl, icb.icb_idCommand);
      aicb.RemoveAtKeepOrder(i);
    }
  }

  CStaticStackArray<CInputCommandComboBinding> &aiccb = ibi.ibi_aiccbCommandComboBindings;
  for (INDEX i = aiccb.Count() - 1; i >= 0; i--) {
    CInputCommandComboBinding &iccb = aiccb[i];
    if (picdt->FindCommand(iccb.iccb_idCommand) < 0) {
      conInfo("Removing obsolete combo binding '%1::%2' + '%3::%4' to command %5.\n", iccb.iccb_strBindingDevice,
              iccb.iccb_strBindingControl, iccb.iccb_strModifierDevice, iccb.iccb_strModifierControl,
              iccb.iccb_idCommand);
      aiccb.RemoveAtKeepOrder(i);
      continue;
    }
    iccb.iccb_ulBindingGID = ResolveControl(iccb.iccb_strBindingDevice, iccb.iccb_strBindingControl);
    iccb.iccb_ulModifierGID = ResolveControl(iccb.iccb_strModifierDevice, iccb.iccb_strModifierControl);
    // One unresolved half is enough to drop the whole combo.
    if (iccb.iccb_ulBindingGID == 0 || iccb.iccb_ulModifierGID == 0) {
      conError("Failed to resolve combo %1::%2 and %3::%4 input bindings.\n", iccb.iccb_strModifierDevice,
               iccb.iccb_strModifierControl, iccb.iccb_strBindingDevice, iccb.iccb_strBindingControl);
      conInfo("Removing invalid combo binding '%1::%2' + '%3::%4' to command %5.\n", iccb.iccb_strBindingDevice,
              iccb.iccb_strBindingControl, iccb.iccb_strModifierDevice, iccb.iccb_strModifierControl,
              iccb.iccb_idCommand);
      aiccb.RemoveAtKeepOrder(i);
    }
  }
}

// Unlike RemoveInvalidBindings, this keeps a binding whose control does not resolve: it stays in
// the list with control number 0 and only an error is logged. Duplicates are not looked for, so
// binding the same control twice adds two entries.
void CInputBindings::BindControl(const char *strDevice, const char *strControl, IDENT idCommand, FLOAT fMinValue) {
  CInputBindingsImp &ibi = *ip_pibi;
  if (CODEGUARD_CHECK(ibi.ibi_picdtCommandTable == nullptr)) return;
  strDevice = strDevice != nullptr ? strDevice : "";
  strControl = strControl != nullptr ? strControl : "";
  if (ibi.ibi_picdtCommandTable->FindCommand(idCommand) < 0) {
    conError("Failed to bound '%1:%2' to nonexisting '%3' command.\n", strDevice, strControl, idCommand);
    return;
  }
  CInputCommandBinding &icb = ibi.ibi_aicbCommandBindings.Push();
  icb.icb_idCommand = idCommand;
  icb.icb_strBindingDevice = strDevice;
  icb.icb_strBindingControl = strControl;
  icb.icb_fMinValue = fMinValue;
  icb.icb_ulBindingGID = ResolveControl(icb.icb_strBindingDevice, icb.icb_strBindingControl);
  if (icb.icb_ulBindingGID == 0) conError("Failed to resolve %1::%2 input bindings.\n", strDevice, strControl);
}

// The command must exist in the table, but a combo with an unresolved control is still kept, as in
// BindControl.
void CInputBindings::BindCombo(const char *strDevice, const char *strControl, const char *strModifierDevice,
                               const char *strModifierControl, IDENT idCommand) {
  CInputBindingsImp &ibi = *ip_pibi;
  if (CODEGUARD_CHECK(ibi.ibi_picdtCommandTable == nullptr)) return;
  strDevice = strDevice != nullptr ? strDevice : "";
  strControl = strControl != nullptr ? strControl : "";
  strModifierDevice = strModifierDevice != nullptr ? strModifierDevice : "";
  strModifierControl = strModifierControl != nullptr ? strModifierControl : "";
  if (ibi.ibi_picdtCommandTable->FindCommand(idCommand) < 0) {
    conError("Failed to bound '%1:%2 + %3:%4' to nonexisting '%5' command.\n", strModifierDevice,
             strModifierControl, strDevice, strControl, idCommand);
    return;
  }
  CInputCommandComboBinding &iccb = ibi.ibi_aiccbCommandComboBindings.Push();
  iccb.iccb_idCommand = idCommand;
  iccb.iccb_strBindingDevice = strDevice;
  iccb.iccb_strBindingControl = strControl;
  iccb.iccb_strModifierDevice = strModifierDevice;
  iccb.iccb_strModifierControl = strModifierControl;
  iccb.iccb_ulBindingGID = ResolveControl(iccb.iccb_strBindingDevice, iccb.iccb_strBindingControl);
  iccb.iccb_ulModifierGID = ResolveControl(iccb.iccb_strModifierDevice, iccb.iccb_strModifierControl);
  if (iccb.iccb_ulBindingGID == 0 || iccb.iccb_ulModifierGID == 0) {
    conError("Failed to resolve combo %1::%2 and %3::%4 input bindings.\n", strModifierDevice, strModifierControl,
             strDevice, strControl);
  }
}

void CInputBindings::RemoveDeviceBindings(INDEX iDevice) {
  CInputBindingsImp &ibi = *ip_pibi;
  if (CODEGUARD_CHECK(ibi.ibi_picdtCommandTable == nullptr)) return;
  CStaticStackArray<CInputCommandBinding> &aicb = ibi.ibi_aicbCommandBindings;
  for (INDEX i = aicb.Count() - 1; i >= 0; i--) {
    // The upper half of the number is the device: 0x00030012 >> 16 is 3, so removing device 3
    // drops that binding.
    if (iDevice == -1 || (INDEX)(aicb[i].icb_ulBindingGID >> 16) == iDevice) aicb.RemoveAtKeepOrder(i);
  }
  CStaticStackArray<CInputCommandComboBinding> &aiccb = ibi.ibi_aiccbCommandComboBindings;
  for (INDEX i = aiccb.Count() - 1; i >= 0; i--) {
    // A combo counts under the device of its main control; the modifier's device is not consulted.
    if (iDevice == -1 || (INDEX)(aiccb[i].iccb_ulBindingGID >> 16) == iDevice) aiccb.RemoveAtKeepOrder(i);
  }
}

CString CInputBindings::GetCommandName(INDEX iCommand) {
  const CInputCommandDescTable *picdt = ip_pibi->ibi_picdtCommandTable;
  // The site is taken here and not from the caller, so each of the two guards reports once however
  // many places ask.
  if (inpGuardAtSite(picdt == nullptr, SInputCallSite::current())) return "NONE";
  if (inpGuardAtSite(iCommand < 0 || iCommand >= picdt->ib_aicdCommandDescs.Count(), SInputCallSite::current())) {
    return "NONE";
  }
  return picdt->ib_aicdCommandDescs[iCommand].icd_strCommandHRF;
}

void CInputBindings::CollectBoundControls(IDENT idCommand, CStaticStackArray<ULONG> &aulScratch) {
  const CStaticStackArray<CInputCommandBinding> &aicb = ip_pibi->ibi_aicbCommandBindings;
  for (INDEX i = aicb.Count() - 1; i >= 0; i--) {
    if (aicb[i].icb_idCommand == idCommand) aulScratch.Push() = aicb[i].icb_ulBindingGID;
  }
}

// Appends without clearing the caller's list and keeps the last-to-first order. With bindings
// 0x00010004, 0x00020007 and 0x00010009, device 1 yields 0x00010009, then 0x00010004.
void CInputBindings::GetBoundControls(CStaticStackArray<ULONG> &aulControls, IDENT idCommand, INDEX iDevice) {
  CStaticStackArray<ULONG> aulScratch;
  CollectBoundControls(idCommand, aulScratch);
  for (INDEX i = 0; i < aulScratch.Count(); i++) {
    if ((INDEX)(aulScratch[i] >> 16) == iDevice) aulControls.Push() = aulScratch[i];
  }
}
