#pragma once
// Animations made in code for models in tests: each runs at 10 frames per
// second, so a last frame of 9 lasts one second.

#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/AnimSet.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// Adds one set of the named animations (name, last frame) to the
// configuration, giving it an animation host when it has none.
inline void tstAddAnimations(const Ptr<CModelConfiguration> &pmc,
                             std::initializer_list<std::pair<const char *, INDEX>> aAnims) {
  CAnimSet *pas = mdlNewAnimSet();
  for (const auto &[strName, iLastFrame] : aAnims) {
    CAnimation *pan = mdlNewAnimation(IDENT(strName));
    pan->an_iLastFrame = iLastFrame;
    pan->an_fFramesPerSec = 10.0f;
    pan->an_fSecPerFrame = 0.1f;
    pas->as_canAnimations.Add(pan);
  }
  pas->mdPostRead();
  if (pmc->mc_pahAnimHost.Get() == nullptr) pmc->mc_pahAnimHost = mdlNewAnimHost();
  pmc->mc_pahAnimHost->AddAnimSet(pas);
}

// The queue's newest state as "name@channel/flags", oldest first; empty
// without a queue or a state.
inline std::vector<std::string> tstNewestAnimState(CAnimQueue *paq) {
  std::vector<std::string> astr;
  PlayedListImp *ppli = paq != nullptr ? paq->GetNewestState() : nullptr;
  if (ppli == nullptr) return astr;
  for (INDEX i = 0; i < ppli->pli_apaPlayedAnims.Count(); i++) {
    const PlayedAnimImp &pai = ppli->pli_apaPlayedAnims[i];
    astr.push_back(std::string(pai.pai_idAnimation.GetName()) + "@" + std::to_string(pai.pai_iAnimationGroup) + "/" +
                   std::to_string(pai.pai_ulFlags));
  }
  return astr;
}
