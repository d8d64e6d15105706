#pragma once
// The service "GlobalGameJorrParams" of the group "Game": loads the game's
// global parameters (from the override databases folder when one is set)
// and keeps them installed while the group runs.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"

class CGlobalGameJorrParams;

// Start: installs the parameters file's record as the game's and the
// engine's global parameters, its decal groups as the current ones; a file
// that cannot be loaded leaves none installed (with a warning naming it).
// Stop: uninstalls the record and lets it go.
void gamStartGlobalParamsSvc(void);
void gamStopGlobalParamsSvc(void);

// The global parameters record of a parameters file (its databases folder
// remapped to the override one when asked), a replaced record followed to
// its successor; null when the file holds none or cannot be loaded (with a
// warning naming it).
Ptr<CGlobalGameJorrParams> resObtainGlobalGameParams(const char *strFile, BOOL bRemap);
