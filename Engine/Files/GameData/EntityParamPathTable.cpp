/*
 * Looks up entity-parameter paths directly in the game data registry, keeping no copy of the
 * pairs.
 */
#include "Engine/Files/GameData/EntityParamPathTable.h"
#include "Engine/Files/GameData/GameDataStartup.h"

INDEX CEntityParamPathTable::Count(void) const { return ept_pdfrRegistry != nullptr ? ept_pdfrRegistry->Count() : 0; }
// The index must be below Count(); with a null registry no index is valid.
const IDENT &CEntityParamPathTable::GetIdentifier(INDEX i) const { return (*ept_pdfrRegistry)[i].dfe_idName; }
const CString &CEntityParamPathTable::GetPath(INDEX i) const { return (*ept_pdfrRegistry)[i].dfe_strFileName; }

CString CEntityParamPathTable::FindPath(const IDENT &idName) const {
  // An empty identifier never matches, even if a listed pair has one.
  if (idName.IsEmpty()) return CString();
  for (INDEX i = 0; i < Count(); i++) {
    if (GetIdentifier(i) == idName) return GetPath(i);
  }
  return CString();
}

CEntityParamPathTable gdGetEntityParamPathTable(void) {
  return CEntityParamPathTable(gdGetDatabaseRegistry(GDR_ENTITY_PARAMS));
}
