#pragma once
// Older content names some resources by an identifier instead of a file:
// tables of (identifier, path) pairs, searched in order, translate them.
// The game fills them at start-up.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

// The tables: parameters of a kind that declares its own parameter class,
// and every other parameter resource.
#define RES_OBSOLETE_CLASS_PARAMS 0
#define RES_OBSOLETE_PARAMS       1
#define RES_OBSOLETE_TABLES       2

// Appends a pair to a table; an unknown table or an empty identifier is
// ignored.
void resAddObsoleteIdentifierPath(INDEX iTable, const char *strIdentifier, const char *strPath);
// The path of the first pair of the table with the identifier (compared
// exactly); empty when there is none.
CString resGetObsoleteIdentifierPath(INDEX iTable, const char *strIdentifier);
// Empties a table.
void resClearObsoleteIdentifierPaths(INDEX iTable);
