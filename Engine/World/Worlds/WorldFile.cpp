/*
 * Registers the world file type under five strings that must match when it is unregistered, makes
 * new worlds inside new files, and obtains stored ones through the stock.
 */
#include "Engine/World/Worlds/WorldFile.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Files/Stock/ResourceObtain.h"

void wldRegisterWorldFileType(void) { resRegisterFileType("CWorld", "Worlds", "*.wld", "CWorld", "World"); }

void wldUnregisterWorldFileType(void) { resUnregisterFileType("CWorld", "Worlds", "*.wld", "CWorld", "World"); }

CWorld *wldCreateEmptyWorldFile(void) {
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  CWorld *pwo = new (mdTypeOf<CWorld>()) CWorld;
  // From here the file owns the world, so the caller gets a pointer it must not delete.
  prf->AssignResourceID(pwo, -1);
  return pwo;
}

Ptr<CWorld> resObtainWorld(const char *strFileName, INDEX iKind, INDEX iCredentials) {
  Ptr<CResource> pres;
  resObtainResource(pres, mdTypeOf<CWorld>(), iKind, FALSE, TRUE, iCredentials, strFileName, "");
  // Reading the holder moves it past a replaced result first.
  return Ptr<CWorld>(dynamic_cast<CWorld *>(pres.Get()));
}
