#pragma once
// Anim hosts: shared resources (".anh") listing anim sets in the order in
// which animation names are looked up. A reference to a set that a reload
// replaced moves to the new set when it is read.
//
//   CAnimation *pan = CAnimHost::FindAnimation(pah, IDENT("Walk"));  // null: none

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticArray.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Model/Resources/AnimSet.h"

class CAnimSetInstance {
public:
  Ptr<CAnimSet> asi_pasAnimSet;

  CDataType *mdGetDataType(void) const;
  // The set's file name, or its own name when it is in no file; empty
  // without a set.
  CString mdGetName(void);
};

class CAnimHost : public CResource {
public:
  CStaticArray<CAnimSetInstance> ah_aasiAnimSets;

  CDataType *mdGetDataType(void) const override;

  // The first animation of the name in the sets, in order; null for a null
  // host or when no set holds it.
  static CAnimation *FindAnimation(CAnimHost *pah, const IDENT &idAnimation);
  // Appends a set to the search order.
  void AddAnimSet(CAnimSet *pas);
};

class CModelAnimHost : public CAnimHost {
public:
  CDataType *mdGetDataType(void) const override;
};

// A new free, empty anim host.
CAnimHost *mdlNewAnimHost(void);
