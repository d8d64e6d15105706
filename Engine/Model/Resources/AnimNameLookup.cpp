// Looking animation names up on a model configuration.

#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Base/Log/CodeGuard.h"

BOOL CModelConfiguration::HasAnimation(CModelConfiguration *pmc, const IDENT &idAnimation) {
  if (CODEGUARD_CHECK(pmc == nullptr)) return FALSE;
  CAnimHost *pah = pmc->mc_pahAnimHost.Get();
  return pah != nullptr && CAnimHost::FindAnimation(pah, idAnimation) != nullptr;
}

IDENT mdlResolveAnimName(CModelConfiguration *pmc, const IDENT &idName) {
  if (pmc == nullptr || idName.IsEmpty()) return IDENT();
  return idName;
}
