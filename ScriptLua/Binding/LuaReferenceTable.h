#pragma once
// The objects a Lua state has given a table: for each, the number under
// which its table is held in the registry table of object references, so an
// object has one table per state for its whole life. An object entered here
// is marked script-referenced, so its death is told to the script interfaces.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Reflection/Values/MetaPointer.h"

#define LUA_REFERENCE_UNSET (-2)

class CLuaReference {
public:
  INDEX lr_iIndex = LUA_REFERENCE_UNSET;
  CMetaHandle lr_mhObject;
};

class CLuaReferenceTable {
public:
  CStaticStackArray<CLuaReference> lrt_alrReferences;

  CLuaReferenceTable() { lrt_alrReferences.SetAllocationStep(16); }
  CLuaReferenceTable(const CLuaReferenceTable &) = delete;
  CLuaReferenceTable &operator=(const CLuaReferenceTable &) = delete;
  // Clears the script-referenced marks of the objects that still live.
  ~CLuaReferenceTable();

  // The entry of the object's handle, or -1.
  INDEX Find(ULONG ulHandle) const;
  // Enters the object with its reference number and marks it.
  void Add(const CMetaHandle &mh, INDEX iReference);
  // Removes the entry (the last one takes its place); gives its reference
  // number, or LUA_REFERENCE_UNSET when the object has no entry.
  INDEX Remove(ULONG ulHandle);
};

// Sets the script-referenced mark of a live handle; stale handles are left.
void hndMarkScriptReferenced(ULONG ulHandle);
