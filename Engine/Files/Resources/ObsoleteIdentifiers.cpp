/*
 * Holds one list of pairs per table and searches it linearly. Adding does not look for an existing
 * identifier, so with duplicates the pair added first wins.
 */
#include "Engine/Files/Resources/ObsoleteIdentifiers.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Text/StringFunctions.h"

namespace {

struct SObsoleteIdentifierPath {
  CString oip_strIdentifier;
  CString oip_strPath;
};

CStaticStackArray<SObsoleteIdentifierPath> _aaoipTables[RES_OBSOLETE_TABLES];

BOOL IsObsoleteTable(INDEX iTable) { return iTable >= 0 && iTable < RES_OBSOLETE_TABLES; }

}  // namespace

// A null path is stored as an empty one, which a lookup cannot tell from a missing identifier.
void resAddObsoleteIdentifierPath(INDEX iTable, const char *strIdentifier, const char *strPath) {
  if (!IsObsoleteTable(iTable) || strIsEmpty(strNonNull(strIdentifier))) return;
  SObsoleteIdentifierPath &oip = _aaoipTables[iTable].Push();
  oip.oip_strIdentifier = strIdentifier;
  oip.oip_strPath = strNonNull(strPath);
}

CString resGetObsoleteIdentifierPath(INDEX iTable, const char *strIdentifier) {
  if (!IsObsoleteTable(iTable) || strIsEmpty(strNonNull(strIdentifier))) return CString();
  const CStaticStackArray<SObsoleteIdentifierPath> &aoip = _aaoipTables[iTable];
  for (INDEX i = 0; i < aoip.Count(); i++) {
    // The comparison is on the text itself, and the path is returned as a string of its own, so it
    // survives a later clearing of the table.
    if (strCompare(aoip[i].oip_strIdentifier, strIdentifier) == 0) return aoip[i].oip_strPath;
  }
  return CString();
}

void resClearObsoleteIdentifierPaths(INDEX iTable) {
  if (IsObsoleteTable(iTable)) _aaoipTables[iTable].Clear();
}
