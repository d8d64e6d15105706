/*
 * Turns a stored file name into a counted reference to entity parameters, skipping the marker if
 * present.
 */
#include "Engine/World/Properties/EntityParamsObtain.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cstring>

Ptr<CEntityParams> resObtainEntityParams(const char *strFile) {
  if (strFile == nullptr) return Ptr<CEntityParams>();
  // Only a name stored with the marker loses its first four characters.
  const char *strPath = std::strncmp(strFile, "VEDO", 4) == 0 ? strSkipFileNameMarker(strFile) : strFile;
  Ptr<CResource> pres;
  resObtainResource(pres, mdTypeOf<CEntityParams>(), 0, TRUE, TRUE, 3, strPath, "");
  // The cast gives null for a resource of another type, so callers must test the result.
  return Ptr<CEntityParams>(dynamic_cast<CEntityParams *>(pres.Get()));
}
