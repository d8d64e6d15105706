#pragma once
// The service "GlobalGameJorrParams" of the group "Game": loads the game's
// global parameters at start-up and keeps them installed for the whole run.

#include "Engine/Base/Memory/Ptr.h"

class CGlobalGameJorrParams;

// The parameters record of the file (its default resource, a replaced one
// followed), waited for; null with a warning naming the file when it cannot
// be had.
Ptr<CGlobalGameJorrParams> resObtainGlobalGameParams(const char *strFile);

// Start: installs the parameters file's record, or a new record (its
// defaults) without one. Stop: uninstalls the record and lets it go.
void gamStartGlobalParamsSvc(void);
void gamStopGlobalParamsSvc(void);
