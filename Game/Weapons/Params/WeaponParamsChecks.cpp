/*
 * Mends weapon parameter records once they have been read, so that non-finite FLOATs and a
 * negative reload count do not reach the weapon. The mdPostRead methods build a defaults record
 * and a repair plan once each, then walk the plan and copy defaults over the bad values. Every
 * replacement goes through one reporting function, whose locked set keeps a class and member from
 * being logged twice. The wpn functions open the same steps to the parameter classes of other
 * weapon kinds.
 */
#include "Game/Weapons/Params/WeaponParamsChecks.h"
#include "Game/Weapons/Params/WeaponParams.h"
#include "Game/Puppet/Params/PuppetParamsReadChecks.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Sync/Sync.h"
#include "Engine/Files/Metadata/MetaReadState.h"
#include "Engine/Reflection/Types/DataType.h"
#include <cmath>
#include <cstring>
#include <set>
#include <string>

namespace {

// Files load on the loader threads too.
struct SWeaponRepairReports {
  // Guards the set, in reporting as well as in clearing.
  CSyncMutex wrr_smLock;
  std::set<std::string> wrr_setReported;  // "class.member"
};
SWeaponRepairReports &WeaponRepairReports(void) {
  // Never deleted, so the set outlives the destruction of static objects at exit.
  static SWeaponRepairReports *pwrr = new SWeaponRepairReports;
  return *pwrr;
}

CString WeaponParamsFileName(const CResource *pres) {
  // A resource that has no file of its own is reported under the stream being read at the moment.
  return pres->IsInFile() ? pres->GetFileName() : mdGetCurrentReadStreamName();
}

void ReportWeaponRepair(const CResource *pres, const CString &strMember, const char *strNewValue) {
  const char *strClass = pres->mdGetDataType() != nullptr ? pres->mdGetDataType()->GetNameText() : "";
  SWeaponRepairReports &wrr = WeaponRepairReports();
  {
    // The lock covers only the set and is released before the warning is written. A repeated key
    // ends the report here, though the value itself has already been replaced.
    CSyncLock sl(wrr.wrr_smLock);
    if (!wrr.wrr_setReported.insert(std::string(strClass) + "." + strMember.ConstData()).second) return;
  }
  conWarning("Member %1 of %2 in \"%3\" holds a value the weapon cannot use; it takes %4.\n", strMember,
             CString(strClass), WeaponParamsFileName(pres), CString(strNewValue));
}

// Every FLOAT of the record's reflected members (the vectors' components
// too) that is not a finite number takes its value in the default record.
void RepairWeaponFloats(const CReadRepairPlan &rp, CResource *pres, void *pvRecord, const void *pvDefault) {
  for (INDEX i = 0; i < rp.rp_aeEntries.Count(); i++) {
    const CReadRepairPlan::SEntry &e = rp.rp_aeEntries[i];
    if (!e.rpe_bFloat) continue;
    UBYTE *pub = static_cast<UBYTE *>(pvRecord) + e.rpe_slOffset;
    FLOAT f;
    memcpy(&f, pub, sizeof(f));
    // Only NaN and the infinities are replaced: a NaN in bwrp_fFOV becomes 90, while a finite -5
    // stays.
    if (std::isfinite(f)) continue;
    memcpy(pub, static_cast<const UBYTE *>(pvDefault) + e.rpe_slOffset, sizeof(f));
    ReportWeaponRepair(pres, e.rpe_strPath, "its default");
  }
}

}  // namespace

void wpnForgetParamsRepairReports(void) {
  SWeaponRepairReports &wrr = WeaponRepairReports();
  CSyncLock sl(wrr.wrr_smLock);
  wrr.wrr_setReported.clear();
}

void wpnRepairBaseWeaponParams(CBaseWeaponParams *pbwp, const CBaseWeaponParams *pbwpDefaults) {
  static const CReadRepairPlan *const _prpPlan = memNewObject<CReadRepairPlan>(mdTypeOf<CBaseWeaponParams>());
  RepairWeaponFloats(*_prpPlan, pbwp, pbwp, pbwpDefaults);
  // -4 becomes 0, which means the weapon never reloads.
  if (pbwp->bwp_ctFiresToReload < 0) {
    pbwp->bwp_ctFiresToReload = 0;
    ReportWeaponRepair(pbwp, "bwp_ctFiresToReload", "0");
  }
}

void wpnRepairWeaponParamsFloats(const CReadRepairPlan &rp, CResource *pres, void *pvRecord, const void *pvDefault) {
  RepairWeaponFloats(rp, pres, pvRecord, pvDefault);
}

void wpnReportWeaponParamsRepair(const CResource *pres, const CString &strMember, const char *strNewValue) {
  ReportWeaponRepair(pres, strMember, strNewValue);
}

void CBaseWeaponParams::mdPostRead(void) {
  static const CBaseWeaponParams *const _pbwpDefaults = memNewObject<CBaseWeaponParams>();
  wpnRepairBaseWeaponParams(this, _pbwpDefaults);
  CEntityParams::mdPostRead();
}

void CBaseWeaponRenderingParams::mdPostRead(void) {
  // Made by the constructor, so the defaults are the initialisers in the class declaration.
  static const CBaseWeaponRenderingParams *const _pbwrpDefaults = memNewObject<CBaseWeaponRenderingParams>();
  static const CReadRepairPlan *const _prpPlan =
    memNewObject<CReadRepairPlan>(mdTypeOf<CBaseWeaponRenderingParams>());
  RepairWeaponFloats(*_prpPlan, this, static_cast<CBaseWeaponRenderingParams *>(this), _pbwrpDefaults);
  CEntityParams::mdPostRead();
}
