#include "Engine/World/Worlds/WorldFile.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Resources/ResourceFileType.h"

void wldRegisterWorldFileType(void) { resRegisterFileType("CWorld", "Worlds", "*.wld", "CWorld", "World"); }

void wldUnregisterWorldFileType(void) { resUnregisterFileType("CWorld", "Worlds", "*.wld", "CWorld", "World"); }

CWorld *wldCreateEmptyWorldFile(void) {
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  CWorld *pwo = new (mdTypeOf<CWorld>()) CWorld;
  prf->AssignResourceID(pwo, -1);
  return pwo;
}
