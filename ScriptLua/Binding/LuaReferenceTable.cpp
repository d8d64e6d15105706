/*
 * Keeps a flat list that pairs object handles with Lua reference numbers, searched linearly by
 * Find. Add marks the object for death callbacks, Remove gives back the number its table is held
 * under, and the destructor clears the marks of the entries still listed.
 */
#include "ScriptLua/Binding/LuaReferenceTable.h"
#include "Engine/Base/Memory/HandleTable.h"

void hndMarkScriptReferenced(ULONG ulHandle) { hndSetDeathCallbacks(ulHandle, TRUE); }

CLuaReferenceTable::~CLuaReferenceTable() {
  for (INDEX i = 0; i < lrt_alrReferences.Count(); i++) {
    hndSetDeathCallbacks(lrt_alrReferences[i].lr_mhObject.mh_ulHandle, FALSE);
  }
  lrt_alrReferences.Clear();
}

INDEX CLuaReferenceTable::Find(ULONG ulHandle) const {
  if (ulHandle == 0) return -1;
  for (INDEX i = 0; i < lrt_alrReferences.Count(); i++) {
    if (lrt_alrReferences[i].lr_mhObject.mh_ulHandle == ulHandle) return i;
  }
  return -1;
}

void CLuaReferenceTable::Add(const CMetaHandle &mh, INDEX iReference) {
  // No search for an existing entry is made here; with two entries for one handle, Find would see
  // only the first.
  CLuaReference &lr = lrt_alrReferences.Push();
  lr.lr_iIndex = iReference;
  lr.lr_mhObject = mh;
  hndMarkScriptReferenced(mh.mh_ulHandle);
}

INDEX CLuaReferenceTable::Remove(ULONG ulHandle) {
  const INDEX i = Find(ulHandle);
  if (i < 0) return LUA_REFERENCE_UNSET;
  const INDEX iReference = lrt_alrReferences[i].lr_iIndex;
  const INDEX iLast = lrt_alrReferences.Count() - 1;
  if (i != iLast) lrt_alrReferences[i] = lrt_alrReferences[iLast];
  lrt_alrReferences.Pop();
  return iReference;
}
