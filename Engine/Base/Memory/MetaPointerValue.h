#pragma once
// The typed raw pointer as a plain two-word value: a data type and an object.
// Base classes take it in their edit notifications (CGraph::mdPostChange);
// its operations (resolving, the weak handle, conversions) live in the
// reflection (Engine/Reflection/Values/MetaPointer.h).

#include "Engine/Base/Types.h"

class CDataType;

class CMetaPointer {
public:
  CDataType *mp_pdtDataType = nullptr;
  void *mp_pvObject = nullptr;

  // The null meta pointer: both words null.
  CMetaPointer() = default;
  // Both words stored as given.
  CMetaPointer(CDataType *pdt, void *pvObject) : mp_pdtDataType(pdt), mp_pvObject(pvObject) {}

  bool operator==(const CMetaPointer &mp) const {
    return mp_pdtDataType == mp.mp_pdtDataType && mp_pvObject == mp.mp_pvObject;
  }
  bool operator!=(const CMetaPointer &mp) const { return !(*this == mp); }

  // Both the type and the object are there.
  BOOL IsValid(void) const { return mp_pdtDataType != nullptr && mp_pvObject != nullptr; }
  void Clear(void) { mp_pdtDataType = nullptr; mp_pvObject = nullptr; }
};
