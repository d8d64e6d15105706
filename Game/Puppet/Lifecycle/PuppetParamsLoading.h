#pragma once
// Where the parameters of a puppet that names them by an older identifier
// come from: the resources' obsolete-identifier tables, and in deathmatch
// the deathmatch variant of the file.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

// The deathmatch variant of a parameter file: a final ".ep" becomes
// "_DM.ep"; any other path stays as it is.
CString pupDeathmatchParamsPath(const CString &strPath);
