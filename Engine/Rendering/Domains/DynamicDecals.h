#pragma once
// Decals spawned during play (bullet holes, stains): one list per decal
// group, oldest first, each decal with the fragments of geometry it left on
// the objects it hit. The fragments of all decals follow one another in the
// decals' order. The lists are saved with the world; the decal domain's
// step trims them (renRemoveExpiredDecals).

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Time/Time.h"

class CModelInstance;

// What a decal group allows; -1 is unlimited for both.
struct CDecalGroupConfig {
  IDENT dgc_idGroupID;
  INDEX dgc_ctMaxDecals = -1;
  FLOAT dgc_fLifeTime = -1.0f;
};

// Unset records carry identifier 0xFFFFFFFF, time -1 unit and offset -1.
struct CDynamicDecal {
  ULONG dd_ulDecalID = 0xFFFFFFFFUL;
  Time dd_tmCreateTime = {-1};
  INDEX dd_ctTriangles = 0;
  INDEX dd_iFragmentOffset = -1;  // its first fragment in the list's fragments
  INDEX dd_ctFragments = 0;
};

// The geometry one decal left on one object.
struct CDynamicDecalFragment {
  ULONG ddf_ulDecalID = 0xFFFFFFFFUL;
  Handle<CModelInstance> ddf_hmiTarget;
};

class CDynamicDecalList {
public:
  CDecalGroupConfig ddl_ddgGroup;
  INDEX ddl_ctDecalTriangles = 0;  // of all its decals
  CStaticStackArray<CDynamicDecal> ddl_addDecals;  // oldest first
  CStaticStackArray<CDynamicDecalFragment> ddl_addfFragments;

  CDynamicDecalList() {
    ddl_addDecals.SetAllocationStep(16);
    ddl_addfFragments.SetAllocationStep(16);
  }
  CDataType *mdGetDataType(void) const;
  // Triangle counts from a file are brought to 0 or above; a list whose
  // counts were below 0 counts its decals' triangles again.
  void mdPostRead(void);
};

// The lists of a world, one per decal group.
class CDynamicDecalHolder {
public:
  CStaticStackArray<CDynamicDecalList> ddh_addlLists;
  CDataType *mdGetDataType(void) const;
};
