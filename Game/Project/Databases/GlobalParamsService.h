#pragma once
// The service "GlobalGameJorrParams" of the group "Game": loads the game's
// global parameters (from the override databases folder when one is set)
// and keeps them installed while the group runs.

// Start: installs the parameters file's record as the game's and the
// engine's global parameters, its decal groups as the current ones; a file
// that cannot be loaded leaves none installed (with a warning naming it).
// Stop: uninstalls the record and lets it go.
void gamStartGlobalParamsSvc(void);
void gamStopGlobalParamsSvc(void);
