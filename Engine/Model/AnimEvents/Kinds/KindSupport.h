#pragma once
// What the event kinds share: telling the handler they run under by its
// data type, and the reflected name operation of a kind that names itself.
//
//   if (CJorrAnimEventHandler *pjaeh = aeJorrHandler(paeh)) ...
//   mdStruct<CKind>("CKind").Operations(mdListOf(mdl_adoAnimEventNamed<CKind>))

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Model/AnimEvents/AnimEventHandler.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareGlueWith.h"
#include "Engine/Reflection/Types/TypeRelations.h"

// The handler as the given handler class when its data type is that class or
// derives from it; null otherwise (and for null).
template<class THandler> THandler *aeHandlerOfType(CAnimEventHandler *paeh) {
  if (paeh == nullptr) return nullptr;
  if (!mdIsDerivedFrom(paeh->mdGetDataType(), mdTypeOf<THandler>())) return nullptr;
  return static_cast<THandler *>(paeh);
}
inline CJorrAnimEventHandler *aeJorrHandler(CAnimEventHandler *paeh) {
  return aeHandlerOfType<CJorrAnimEventHandler>(paeh);
}

// The reflected name of a kind that declares mdGetName.
template<class T> void aeGetKindName(CString &strName, CDataType *, void *pvValue) {
  strName = pvValue != nullptr ? static_cast<T *>(pvValue)->mdGetName() : CString();
}
template<class T>
inline constexpr auto mdl_adoAnimEventNamed = mdGlueWith<T>({{DTOB_GETNAME, &mdOperationOf<&aeGetKindName<T>>}});
