#pragma once
// The entity-parameter path table: the (identifier, path) view of the
// registry of entity-parameter files that the game data start-up lists
// ("*.ep" of the databases' EntityParams folder, remapped), one pair per
// file with the file's base name as its identifier.
//
//   const CString strFile = gdGetEntityParamPathTable().FindPath(IDENT("ColtWeapon"));

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"

class CDatabaseFileRegistry;

class CEntityParamPathTable {
public:
  // The registry seen; null: an empty table.
  const CDatabaseFileRegistry *ept_pdfrRegistry = nullptr;

  explicit CEntityParamPathTable(const CDatabaseFileRegistry *pdfr) : ept_pdfrRegistry(pdfr) {}
  INDEX Count(void) const;
  const IDENT &GetIdentifier(INDEX i) const;
  const CString &GetPath(INDEX i) const;
  // The path of the first pair with that identifier, in listing order; empty
  // when none has it.
  CString FindPath(const IDENT &idName) const;
};

// The table of the running game's registry; empty before the game data start.
CEntityParamPathTable gdGetEntityParamPathTable(void);
