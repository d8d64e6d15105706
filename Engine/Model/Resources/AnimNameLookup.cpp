// Looking animation names up on a model configuration.

#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Model/Resources/Schemes/CustomModelData.h"

BOOL CModelConfiguration::HasAnimation(CModelConfiguration *pmc, const IDENT &idAnimation) {
  if (CODEGUARD_CHECK(pmc == nullptr)) return FALSE;
  CAnimHost *pah = pmc->mc_pahAnimHost.Get();
  return pah != nullptr && CAnimHost::FindAnimation(pah, idAnimation) != nullptr;
}

IDENT mdlResolveAnimName(CModelConfiguration *pmc, const IDENT &idName) {
  if (pmc == nullptr || idName.IsEmpty()) return IDENT();
  // The name is a term of the model's animation scheme when it has one.
  const IDENT idAnim = CAnimationScheme::GetAnim(mdlGetAnimationScheme(pmc), idName);
  return idAnim.IsEmpty() ? idName : idAnim;
}
