// Looking animation names up on a model configuration.

#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Model/Resources/Schemes/CustomModelData.h"

CAnimation *CModelConfiguration::FindAnimation(CModelConfiguration *pmc, const IDENT &idAnimation) {
  if (CODEGUARD_CHECK(pmc == nullptr)) return nullptr;
  return CAnimHost::FindAnimation(pmc->mc_pahAnimHost.Get(), idAnimation);
}

BOOL CModelConfiguration::HasAnimation(CModelConfiguration *pmc, const IDENT &idAnimation) {
  return FindAnimation(pmc, idAnimation) != nullptr;
}

BOOL CModelInstance::HasAnimation(const IDENT &idAnimation) const {
  CModelConfiguration *pmc = GetConfiguration();
  return pmc != nullptr && CModelConfiguration::FindAnimation(pmc, idAnimation) != nullptr;
}

IDENT mdlResolveAnimName(CModelConfiguration *pmc, const IDENT &idName) {
  if (pmc == nullptr || idName.IsEmpty()) return IDENT();
  // The name is a term of the model's animation scheme when it has one.
  const IDENT idAnim = CAnimationScheme::GetAnim(mdlGetAnimationScheme(pmc), idName);
  return idAnim.IsEmpty() ? idName : idAnim;
}
