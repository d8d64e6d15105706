#include "Game/Puppet/Params/PuppetParamsReadChecks.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Files/Metadata/MetaReadState.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include <cmath>
#include <cstring>

// The type behind any chain of typedefs; null when a link is unbound.
static CDataType *_UnderTypedefs(CDataType *pdt) {
  for (INDEX i = 0; pdt != nullptr && pdt->dt_slKind == DTK_TYPEDEF && i < 16; i++) {
    pdt = static_cast<CDataType_Typedef *>(pdt)->dttd_dtlTarget.GetDataType();
  }
  return pdt;
}

// Asked only when a warning names it: the stream's name costs a lock.
static CString _FileName(const CResource *pres) {
  if (pres != nullptr && pres->IsInFile()) return pres->GetFileName();
  return mdGetCurrentReadStreamName();
}

static INDEX _Repair(CDataType_Struct *pdts, UBYTE *pubValue, const UBYTE *pubDefault, const CString &strPath,
                     const CResource *pres, INDEX iDepth) {
  static const IDENT _idFloat("FLOAT");
  INDEX ctRepaired = 0;
  if (iDepth > 16) return 0;
  for (INDEX iMember = 0; iMember < pdts->dtst_ctMembers; iMember++) {
    const CDataType_StructMember &stm = pdts->dtst_astmMembers[iMember];
    CDataType *pdt = _UnderTypedefs(stm.stm_dtlType.GetDataType());
    if (pdt == nullptr || stm.stm_slOffset < 0) continue;
    UBYTE *pub = pubValue + stm.stm_slOffset;
    const UBYTE *pubDef = pubDefault + stm.stm_slOffset;
    const CString strName = strPath + stm.stm_idName.GetName();
    BOOL bBad = FALSE;
    if (pdt->dt_slKind == DTK_STRUCT) {
      ctRepaired += _Repair(static_cast<CDataType_Struct *>(pdt), pub, pubDef, strName + ".", pres, iDepth + 1);
    } else if (pdt->dt_slKind == DTK_VALUEFIELD && pdt->dt_slSize == 4) {
      CDataType_ValueField *pdtvf = static_cast<CDataType_ValueField *>(pdt);
      SLONG sl;
      memcpy(&sl, pub, 4);
      bBad = !pdtvf->dtvf_bFlagSet && pdtvf->FindEntryByValue(sl) == nullptr;
    } else if (pdt->dt_slKind == DTK_SIMPLE && pdt->dt_slSize == 4 && pdt->dt_idName == _idFloat) {
      FLOAT f;
      memcpy(&f, pub, 4);
      bBad = !std::isfinite(f);
    }
    if (!bBad) continue;
    memcpy(pub, pubDef, 4);
    conWarning("ppRepairReadValues(): Member %1 in \"%2\" holds a value outside its type; it takes its default.\n",
               strName, _FileName(pres));
    ctRepaired++;
  }
  return ctRepaired;
}

INDEX ppRepairReadValues(CDataType *pdtStruct, void *pvValue, const void *pvDefault, const CResource *presFile) {
  CDataType *pdt = _UnderTypedefs(pdtStruct);
  if (pdt == nullptr || pdt->dt_slKind != DTK_STRUCT || pvValue == nullptr || pvDefault == nullptr) return 0;
  return _Repair(static_cast<CDataType_Struct *>(pdt), static_cast<UBYTE *>(pvValue),
                 static_cast<const UBYTE *>(pvDefault), CString(), presFile, 0);
}
