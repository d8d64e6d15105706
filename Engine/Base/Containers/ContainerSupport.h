#pragma once
// What the containers need of the objects they hold: the data type an array
// is charged to, and how an owned object is deleted or cloned. Each is one
// helper, so the reflection can take them over in one place.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Memory/DeclareTypeSlot.h"

class CDataType;

// The data type that arrays of T are charged to; null (unknown) until the
// reflection declares the element type.
template<class T> inline CDataType *ctrGetDataType(void) {
  return md_pdtTypeSlot<T>;
}

// Deletes an object owned by a container; null is ignored. Objects that know
// their data type are uncounted with it, others with none.
template<class T> inline void ctrDeleteObject(T *pObject) {
  if constexpr (requires { pObject->mdGetDataType(); }) obDeleteObject(pObject);
  else memDeleteObject(pObject);
}

// A copy of an owned object made by its virtual Clone; null stays null.
template<class T> inline T *ctrCloneObject(const T *pObject) {
  return pObject == nullptr ? nullptr : static_cast<T *>(pObject->Clone());
}
