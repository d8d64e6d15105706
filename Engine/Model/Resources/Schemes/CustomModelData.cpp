#include "Engine/Model/Resources/Schemes/CustomModelData.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRelations.h"

CJorrCustomModelData::~CJorrCustomModelData() {
  jcmd_pdsDecalScheme = nullptr;
  jcmd_pmasMovingAnimationScheme = nullptr;
  jcmd_pasAnimationScheme = nullptr;
  jcmd_pssSoundScheme = nullptr;
  jcmd_ppsParticleScheme = nullptr;
}

CJorrCustomModelData *mdlNewCustomModelData(void) {
  return new (mdTypeOf<CJorrCustomModelData>()) CJorrCustomModelData;
}

CAnimationScheme *mdlGetAnimationScheme(CModelConfiguration *pmc) {
  if (pmc == nullptr) return nullptr;
  CBaseModelScheme *pbms = pmc->mc_pcmdScheme.Get();
  // Other kinds of custom data name no animation scheme.
  if (pbms == nullptr || !mdIsDerivedFrom(pbms->mdGetDataType(), mdTypeOf<CJorrCustomModelData>())) return nullptr;
  return static_cast<CJorrCustomModelData *>(pbms)->jcmd_pasAnimationScheme.Get();
}
