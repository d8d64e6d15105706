// Text files as resources of the stock (scrollers, the credits).

#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Reflection/Types/TypeRelations.h"

Ptr<CTextResource> resObtainTextResource(const char *strFile) {
  Ptr<CResource> pres;
  resObtainResource(pres, mdTypeOf<CTextResource>(), 0, FALSE, FALSE, 3, strFile, "");
  // Reading the pointer resolves a proxy and follows a replaced resource.
  CResource *presLoaded = pres.Get();
  if (presLoaded == nullptr || !mdIsDerivedFrom(presLoaded->mdGetDataType(), mdTypeOf<CTextResource>())) return nullptr;
  return Ptr<CTextResource>(static_cast<CTextResource *>(presLoaded));
}
