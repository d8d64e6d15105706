#include "Game/Menus/Framework/Services/ReflectedMember.h"
#include "Game/Menus/Framework/Widget.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"

// Bounded: declarations from data could make a cycle of bases.
#define RM_MAX_BASE_DEPTH 64

static const CDataType_Struct *RmWidgetStruct(const CWidget *pwid) {
  CDataType *pdt = pwid != nullptr ? pwid->mdGetDataType() : nullptr;
  return pdt != nullptr && pdt->IsStruct() ? static_cast<const CDataType_Struct *>(pdt) : nullptr;
}

BOOL widIsOfClass(const CWidget *pwid, const IDENT &idClass) {
  const CDataType_Struct *pdts = RmWidgetStruct(pwid);
  for (INDEX iDepth = 0; pdts != nullptr && iDepth < RM_MAX_BASE_DEPTH; iDepth++, pdts = pdts->GetBaseStruct()) {
    if (pdts->GetName() == idClass) return TRUE;
  }
  return FALSE;
}

void *widFindMember(CWidget *pwid, const IDENT &idMember, const IDENT &idType) {
  const CDataType_Struct *pdts = RmWidgetStruct(pwid);
  for (INDEX iDepth = 0; pdts != nullptr && iDepth < RM_MAX_BASE_DEPTH; iDepth++, pdts = pdts->GetBaseStruct()) {
    const CDataType_StructMember *pstm = pdts->FindOwnMember(idMember);
    if (pstm == nullptr) continue;
    const CDataType *pdtMember = pstm->stm_dtlType.GetDataType();
    if (pstm->stm_slOffset < 0 || pdtMember == nullptr || pdtMember->GetName() != idType) return nullptr;
    return reinterpret_cast<UBYTE *>(pwid) + pstm->stm_slOffset;
  }
  return nullptr;
}
