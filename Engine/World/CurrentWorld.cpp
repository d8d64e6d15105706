/*
 * Keeps the current world in one file-local pointer, null at start.
 */
#include "Engine/World/CurrentWorld.h"

static CResource *wld_pwoCurrent = nullptr;

CResource *wldGetCurrentWorld(void) { return wld_pwoCurrent; }
void wldSetCurrentWorld(CResource *pwo) { wld_pwoCurrent = pwo; }
