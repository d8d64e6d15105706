// The service "ModelConfig" (the configuration's file type and default
// resource) and obtaining configurations through the stock.

#include "Engine/Model/Resources/Configurations/ModelConfigService.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Stock/ResourceProxy.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRelations.h"

namespace {
// Start and stop pass the same five strings from here, so what is removed matches what was
// registered.
const char *const _astrModelConfigBrowse[5] = {"CModelConfiguration", "Models", "*.mdl", "CModelConfiguration", "Model"};
}  // namespace

// Gives a configuration with one default mesh, or with no mesh when no default CMesh can be made
// or it has another type.
CResource *resCreateDefaultModelConfiguration(void) {
  CModelConfiguration *pmc = CModelConfiguration::CreateObject();
  CResource *presMesh = resCreateDefaultResource(IDENT("CMesh"));
  if (presMesh != nullptr) {
    // The default is looked up by name and comes back as a plain CResource, so its type is checked
    // before the static_cast.
    if (mdIsDerivedFrom(presMesh->mdGetDataType(), mdTypeOf<CMesh>())) {
      pmc->AddMesh(static_cast<CMesh *>(presMesh));
    } else {
      // Not kept by anything: a reference taken and given back frees it.
      Ptr<CResource> presDrop = presMesh;
    }
  }
  return pmc;
}

void svcStartModelConfig(void) {
  resRegisterDefaultResource(IDENT("CModelConfiguration"), resCreateDefaultModelConfiguration);
  // The default resource is registered in either case; the file types need the browse info.
  if (resGetBrowseInfo() == nullptr) return;
  const char *const *astr = _astrModelConfigBrowse;
  resRegisterFileType(astr[0], astr[1], astr[2], astr[3], astr[4]);
  dtnRegisterFileType();
}

void svcStopModelConfig(void) {
  resUnregisterDefaultResource(IDENT("CModelConfiguration"), resCreateDefaultModelConfiguration);
  if (resGetBrowseInfo() == nullptr) return;
  // File types are removed in the reverse order of their registration. The browse info must still
  // be there at this point, or they stay registered.
  dtnUnregisterFileType();
  const char *const *astr = _astrModelConfigBrowse;
  resUnregisterFileType(astr[0], astr[1], astr[2], astr[3], astr[4]);
}

Ptr<CModelConfiguration> resObtainModelConfiguration(const char *strFile, INDEX iLoadFlags) {
  Ptr<CResource> pres;
  resObtainResource(pres, mdTypeOf<CModelConfiguration>(), iLoadFlags, FALSE, TRUE, 3, strFile, "");
  // Reading the pointer resolves a proxy and follows a replaced resource.
  CResource *presLoaded = pres.Get();
  // A failed load and a resource of another type both give null, so callers need just one test.
  if (presLoaded == nullptr || !mdIsDerivedFrom(presLoaded->mdGetDataType(), mdTypeOf<CModelConfiguration>())) {
    return nullptr;
  }
  return Ptr<CModelConfiguration>(static_cast<CModelConfiguration *>(presLoaded));
}
