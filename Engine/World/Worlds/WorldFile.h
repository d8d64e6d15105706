#pragma once
// Worlds as files: the browse entry of the world resource class and new
// world files.

#include "Engine/Base/Types.h"

class CWorld;

// The browse entry "CWorld", "Worlds", "*.wld", "CWorld", "World" (world
// files are metadata files, loaded by the metadata file type).
void wldRegisterWorldFileType(void);
void wldUnregisterWorldFileType(void);
// A new resource file holding a new world under the next free ID; gives the
// world (the file owns it).
CWorld *wldCreateEmptyWorldFile(void);
