#pragma once
// Where the parameters of a puppet that names them by an older identifier
// come from: two tables of identifiers and file paths (one for the puppet
// kinds with a parameter class of their own, one for the rest), searched in
// order.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"

#define PUP_PARAMS_TABLE_OWN_CLASS 0
#define PUP_PARAMS_TABLE_GENERIC   1

// The path of the identifier in the table; empty when unknown.
CString pupGetObsoleteParamsPath(INDEX iTable, const IDENT &idPuppet);
// Appends a pair to the table (the first pair of an identifier wins).
void pupAddObsoleteParamsPath(INDEX iTable, const IDENT &idPuppet, const CString &strPath);
// Empties both tables.
void pupClearObsoleteParamsPaths(void);
// The deathmatch variant of a parameter file: a final ".ep" becomes
// "_DM.ep"; any other path stays as it is.
CString pupDeathmatchParamsPath(const CString &strPath);
