#pragma once
// The data type of a math value for argument stacks: the type's slot once its
// declaration filled it, else the type registered under its reflected name
// (null while neither exists; stacks then leave the value alone).

#include "Engine/Reflection/Declare.h"
#include "Engine/Reflection/TypeRegistry.h"

template<class T> CDataType *mthValueType(const char *strReflectedName) {
  CDataType *pdt = mdTypeOf<T>();
  return pdt != nullptr ? pdt : mdFindDataTypeByName(strReflectedName);
}

// The global record of a function whose values the generic thunks cannot
// move (vectors, quaternions, placements, entity handles): its own thunk.
constexpr SDeclGlobal mthOwnThunkGlobal(const char *strName, INDEX iTypeIndex, FFunctionThunk pfThunk) {
  SDeclGlobal dg;
  dg.dg_strName = strName;
  dg.dg_pfThunk = pfThunk;
  dg.dg_dtlType = mdByIndex(iTypeIndex);
  return dg;
}
