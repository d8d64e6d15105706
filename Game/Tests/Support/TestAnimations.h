#pragma once
// Animations made in code for models in tests: each runs at 10 frames per
// second, so a last frame of 9 lasts one second.

#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/AnimSet.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include <initializer_list>
#include <utility>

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
