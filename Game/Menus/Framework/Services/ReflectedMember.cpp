#include "Game/Menus/Framework/Services/ReflectedMember.h"
#include "Game/Menus/Framework/Widget.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"

BOOL widIsOfClass(const CWidget *pwid, const char *strClass) {
  if (pwid == nullptr || strClass == nullptr) return FALSE;
  CDataType *pdtClass = mdFindDataTypeByName(strClass);
  CDataType *pdtWidget = pwid->mdGetDataType();
  if (pdtClass == nullptr || pdtWidget == nullptr) return FALSE;
  return pdtWidget == pdtClass || mdIsDerivedFrom(pdtWidget, pdtClass);
}

void *widFindMember(CWidget *pwid, const char *strMember, const char *strType) {
  if (pwid == nullptr || strMember == nullptr || strType == nullptr) return nullptr;
  CDataType *pdtWanted = mdFindDataTypeByName(strType);
  CDataType *pdt = pwid->mdGetDataType();
  if (pdtWanted == nullptr || pdt == nullptr || !pdt->IsStruct()) return nullptr;
  const IDENT idMember(strMember);
  // Bounded: declarations from data could make a cycle of bases.
  const CDataType_Struct *pdts = static_cast<const CDataType_Struct *>(pdt);
  for (INDEX iDepth = 0; pdts != nullptr && iDepth < 64; iDepth++, pdts = pdts->GetBaseStruct()) {
    const CDataType_StructMember *pstm = pdts->FindOwnMember(idMember);
    if (pstm == nullptr) continue;
    if (pstm->stm_slOffset < 0 || pstm->stm_dtlType.GetDataType() != pdtWanted) return nullptr;
    return reinterpret_cast<UBYTE *>(pwid) + pstm->stm_slOffset;
  }
  return nullptr;
}
