#pragma once
// Worlds as files: the browse entry of the world resource class, new world
// files and worlds obtained through the stock.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"

class CWorld;

// The browse entry "CWorld", "Worlds", "*.wld", "CWorld", "World" (world
// files are metadata files, loaded by the metadata file type).
void wldRegisterWorldFileType(void);
void wldUnregisterWorldFileType(void);
// A new resource file holding a new world under the next free ID; gives the
// world (the file owns it).
CWorld *wldCreateEmptyWorldFile(void);
// The default world of the file through the stock (resObtainResource with
// the request kind and credentials passed on): a world replaced by a reload
// is followed to its successor, which the result then holds. Null when the
// file holds no world (or, for kind 0, could not be loaded).
Ptr<CWorld> resObtainWorld(const char *strFileName, INDEX iKind, INDEX iCredentials = 3);
