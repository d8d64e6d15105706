#pragma once
// Typed references that code without knowledge of an object's class can
// still read, copy, convert and call through:
//
//   CMetaPointer mp(pdtThing, pThing);     // a typed raw pointer
//   CMetaHandle mh(pThing, pdtThing);      // a typed weak handle
//   CMetaPointer mpNow = mh.GetMetaPointer();   // null once pThing is gone
//
// Both are plain two-word values: copied by value, compared word by word,
// never owning the object. Their stored form is one object index.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Memory/MetaPointerValue.h"

class CDataType;

class CMetaHandle {
public:
  ULONG mh_ulHandle = 0;                 // the object's weak handle, 0 for none
  CDataType *mh_pdtDataType = nullptr;

  // The null meta handle: both words null.
  CMetaHandle() = default;
  // The object's handle (made on first request) with the type. The object
  // must sit at the start of a block of the memory manager; null gives the
  // handle 0.
  CMetaHandle(void *pvObject, CDataType *pdt);
  // A handle value and type as stored.
  static CMetaHandle FromValue(ULONG ulHandle, CDataType *pdt) {
    CMetaHandle mh;
    mh.mh_ulHandle = ulHandle;
    mh.mh_pdtDataType = pdt;
    return mh;
  }

  bool operator==(const CMetaHandle &mh) const {
    return mh_ulHandle == mh.mh_ulHandle && mh_pdtDataType == mh.mh_pdtDataType;
  }
  bool operator!=(const CMetaHandle &mh) const { return !(*this == mh); }

  // The object, or null once it is gone.
  void *GetObject(void) const;
  // The handle's object with the stored type; the null meta pointer once the
  // object is gone (the stored type word stays in the handle).
  CMetaPointer GetMetaPointer(void) const;
  void Clear(void) { mh_ulHandle = 0; mh_pdtDataType = nullptr; }
};

// The name of the data type of the object behind a handle (the object's own
// type, through its mdGetDataType); the empty identifier for a dead or null
// handle. The object must be a CObject.
IDENT obGetClassNameOfHandle(ULONG ulHandle);

// The type a meta pointer's object really has: when the object is not null
// and its type has the dynamic-type operation, the pair that operation gives;
// otherwise the pair unchanged.
CMetaPointer mdResolveMetaPointer(const CMetaPointer &mp);
CMetaPointer mdResolveMetaPointer(CDataType *pdt, void *pvObject);

// Whether two types are related for conversions: both non-null and equal, or
// one derives from the other.
BOOL mdAreTypesRelated(CDataType *pdtA, CDataType *pdtB);
