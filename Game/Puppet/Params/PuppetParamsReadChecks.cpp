/*
 * Finds the members of a reflected struct that a file can fill with unusable values, and puts
 * their defaults back. The constructor walks the type once through _Collect, which flattens nested
 * structs into entries with offsets from the outermost record. Repair then runs over those entries
 * for a record without looking at the types again.
 */
#include "Game/Puppet/Params/PuppetParamsReadChecks.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Files/Metadata/MetaReadState.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include <cmath>
#include <cstring>

// The type behind any chain of typedefs; null when a link is unbound.
static CDataType *_UnderTypedefs(CDataType *pdt) {
  // The limit of 16 links ends the walk when typedefs form a cycle.
  for (INDEX i = 0; pdt != nullptr && pdt->dt_slKind == DTK_TYPEDEF && i < 16; i++) {
    pdt = static_cast<CDataType_Typedef *>(pdt)->dttd_dtlTarget.GetDataType();
  }
  return pdt;
}

// slBase and strPath carry the place of pdts in the outermost record: a FLOAT at 8 in a struct at
// 32 is entered at 40.
static void _Collect(CReadRepairPlan &rp, CDataType_Struct *pdts, SLONG slBase, const CString &strPath, INDEX iDepth) {
  static const IDENT _idFloat("FLOAT");
  if (iDepth > 16) return;
  for (INDEX iMember = 0; iMember < pdts->dtst_ctMembers; iMember++) {
    const CDataType_StructMember &stm = pdts->dtst_astmMembers[iMember];
    CDataType *pdt = _UnderTypedefs(stm.stm_dtlType.GetDataType());
    if (pdt == nullptr || stm.stm_slOffset < 0) continue;
    const CString strName = strPath.IsEmpty() ? CString(stm.stm_idName.GetName()) : strPath + "." + stm.stm_idName.GetName();
    const SLONG slOffset = slBase + stm.stm_slOffset;
    if (pdt->dt_slKind == DTK_STRUCT) {
      _Collect(rp, static_cast<CDataType_Struct *>(pdt), slOffset, strName, iDepth + 1);
    } else if (pdt->dt_slKind == DTK_VALUEFIELD && pdt->dt_slSize == 4) {
      CDataType_ValueField *pdtvf = static_cast<CDataType_ValueField *>(pdt);
      // Flags combine, so a value such as 1 | 4 may equal no single entry and would wrongly count
      // as bad.
      if (pdtvf->dtvf_bFlagSet) continue;
      CReadRepairPlan::SEntry &e = rp.rp_aeEntries.Push();
      e.rpe_slOffset = slOffset;
      e.rpe_strPath = strName;
      for (INDEX i = 0; i < pdtvf->dtvf_ctEntries; i++) e.rpe_aslValues.Push() = pdtvf->dtvf_avfeEntries[i].vfe_slValue;
    } else if (pdt->dt_slKind == DTK_SIMPLE && pdt->dt_slSize == 4 && pdt->dt_idName == _idFloat) {
      CReadRepairPlan::SEntry &e = rp.rp_aeEntries.Push();
      e.rpe_slOffset = slOffset;
      e.rpe_bFloat = TRUE;
      e.rpe_strPath = strName;
    }
  }
}

CReadRepairPlan::CReadRepairPlan(CDataType *pdtStruct) {
  CDataType *pdt = _UnderTypedefs(pdtStruct);
  if (pdt != nullptr && pdt->dt_slKind == DTK_STRUCT) _Collect(*this, static_cast<CDataType_Struct *>(pdt), 0, CString(), 0);
}

// Asked only when a warning names it: the stream's name costs a lock.
static CString _FileName(const CResource *pres) {
  if (pres != nullptr && pres->IsInFile()) return pres->GetFileName();
  return mdGetCurrentReadStreamName();
}

// Both records must be of the plan's type, since one offset addresses the member in each. A null
// record gives 0.
INDEX CReadRepairPlan::Repair(void *pvValue, const void *pvDefault, const CResource *presFile) const {
  if (pvValue == nullptr || pvDefault == nullptr) return 0;
  INDEX ctRepaired = 0;
  for (INDEX iEntry = 0; iEntry < rp_aeEntries.Count(); iEntry++) {
    const SEntry &e = rp_aeEntries[iEntry];
    UBYTE *pub = static_cast<UBYTE *>(pvValue) + e.rpe_slOffset;
    BOOL bBad;
    if (e.rpe_bFloat) {
      FLOAT f;
      memcpy(&f, pub, 4);
      bBad = !std::isfinite(f);
    } else {
      SLONG sl;
      memcpy(&sl, pub, 4);
      bBad = TRUE;
      // Bad until a listed value matches: with 0, 1 and 2 allowed, a stored 7 stays bad and a
      // stored 1 ends the loop.
      for (INDEX i = 0; i < e.rpe_aslValues.Count() && bBad; i++) bBad = e.rpe_aslValues[i] != sl;
    }
    if (!bBad) continue;
    memcpy(pub, static_cast<const UBYTE *>(pvDefault) + e.rpe_slOffset, 4);
    conWarning("CReadRepairPlan::Repair(): Member %1 in \"%2\" holds a value outside its type; it takes its default.\n",
               e.rpe_strPath, _FileName(presFile));
    ctRepaired++;
  }
  return ctRepaired;
}
