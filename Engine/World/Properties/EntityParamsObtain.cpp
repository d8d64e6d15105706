#include "Engine/World/Properties/EntityParamsObtain.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Reflection/Declare/Declare.h"

Ptr<CEntityParams> resObtainEntityParams(const char *strFile) {
  if (strFile == nullptr) return Ptr<CEntityParams>();
  Ptr<CResource> pres;
  resObtainResource(pres, mdTypeOf<CEntityParams>(), 0, TRUE, TRUE, 3, strSkipFileNameMarker(strFile), "");
  return Ptr<CEntityParams>(dynamic_cast<CEntityParams *>(pres.Get()));
}
