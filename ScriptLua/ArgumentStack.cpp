#include "ScriptLua/ArgumentStack.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Reflection/Variant/Variant.h"

namespace {
// The given type itself, or a class it derives from.
BOOL IsOfType(CDataType *pdt, CDataType *pdtClass) {
  return pdt != nullptr && pdtClass != nullptr && (pdt == pdtClass || mdIsDerivedFrom(pdt, pdtClass));
}
}  // namespace

INDEX scrGetFloatFields(CDataType *pdt, SLONG aslOffsets[SCR_MAX_FLOAT_FIELDS]) {
  static const IDENT idFloat("FLOAT");
  if (pdt == nullptr || !pdt->IsStruct()) return 0;
  const CDataType_Struct *pdts = static_cast<const CDataType_Struct *>(pdt);
  // A base class brings members of its own: such types are not plain lists.
  if (pdts->dtst_dtlBase.GetDataType() != nullptr) return 0;
  const INDEX ct = pdts->dtst_ctMembers;
  if (ct <= 0 || ct > SCR_MAX_FLOAT_FIELDS) return 0;
  for (INDEX i = 0; i < ct; i++) {
    const CDataType_StructMember &stm = pdts->dtst_astmMembers[i];
    const CDataType *pdtMember = stm.stm_dtlType.GetDataType();
    if (pdtMember == nullptr || pdtMember->GetName() != idFloat || stm.stm_slOffset < 0 ||
        stm.stm_slOffset + (SLONG)sizeof(FLOAT) > pdt->dt_slSize) {
      return 0;
    }
    aslOffsets[i] = stm.stm_slOffset;
  }
  return ct;
}

void *IArgumentStack::GetObjectOfType(INDEX iArgument, CDataType *pdtClass) {
  const CMetaPointer mp = GetMetaPointer(iArgument);
  return IsOfType(mp.mp_pdtDataType, pdtClass) ? mp.mp_pvObject : nullptr;
}

void *IArgumentStack::GetHandleOfType(INDEX iArgument, CDataType *pdtClass) {
  const CMetaHandle mh = GetMetaHandle(iArgument);
  return IsOfType(mh.mh_pdtDataType, pdtClass) ? mh.GetObject() : nullptr;
}

CSmartObject *IArgumentStack::GetResourceOfType(INDEX iArgument, CDataType *pdtClass) {
  // The local reference goes before returning: the result stays valid while
  // the stack (or the script) holds the resource.
  Ptr<CSmartObject> pso = GetResource(iArgument);
  CSmartObject *psoResource = pso.Get();  // follows a replacement
  if (psoResource == nullptr || !IsOfType(psoResource->mdGetDataType(), pdtClass)) return nullptr;
  return pso.Get();
}

CVariant CEmptyArgumentStack::GetVariant(INDEX) { return CVariant(); }
CMetaHandle CEmptyArgumentStack::GetMetaHandle(INDEX) { return CMetaHandle(); }
CMetaPointer CEmptyArgumentStack::GetMetaPointer(INDEX) { return CMetaPointer(); }
