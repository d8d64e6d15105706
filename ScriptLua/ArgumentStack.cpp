#include "ScriptLua/ArgumentStack.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Variant/Variant.h"

namespace {
// The given type itself, or a class it derives from.
BOOL IsOfType(CDataType *pdt, CDataType *pdtClass) {
  return pdt != nullptr && pdtClass != nullptr && (pdt == pdtClass || mdIsDerivedFrom(pdt, pdtClass));
}
}  // namespace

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
