// Animation schemes and moving animation schemes from outside bytes: read
// through the metadata reader, then terms looked up through the base chain
// (which may loop) and the records named as the editing lists name them.

#include "Engine/Model/Fuzz/ModelFuzzing.h"
#include "Engine/Model/Resources/Schemes/CustomModelData.h"
#include <algorithm>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  mdlFuzzStart();
  Ptr<CAnimationScheme> pas = mdlNewAnimationScheme();
  CAnimsInScheme &ais = pas->as_aaisAnims.Push();
  ais.ais_idName = IDENT("Idle");
  for (INDEX i = 0; i < 2; i++) {
    CWeightedAnimInScheme &wais = ais.ais_awaisWeightedAnims.Push();
    wais.wais_iWeight = i + 1;
    wais.wais_idAnim = IDENT(i == 0 ? "Walk" : "Nod");
  }
  pas->as_pasBase = mdlNewAnimationScheme();
  fuzzWriteSeed("AnimationSchemeFuzz", "terms", mdlFuzzWrittenBytes(mdTypeOf<CAnimationScheme>(), pas.Get()));
  Ptr<CMovingAnimationScheme> pmas = mdlNewMovingAnimationScheme();
  CAllMovingAnimation &ama = pmas->mas_aamaAllAnimations.Push();
  ama.ama_idAnim = IDENT("Idle");
  ama.ama_bTermInScheme = TRUE;
  ama.ama_aidTools.New(1);
  ama.ama_aidTools[0] = IDENT("Rifle");
  pmas->mas_abmaBodyAnimations.Push().bma_idAnim = IDENT("Aim");
  CPoseTransitionAnimation &pta = pmas->mas_amaPoseTransitionAnimations.Push();
  pta.pta_idAnim = IDENT("Vault");
  pta.pta_mapFromPose = MAP_STAND;
  pta.pta_mapToPose = MAP_CROUCH;
  fuzzWriteSeed("AnimationSchemeFuzz", "moving", mdlFuzzWrittenBytes(mdTypeOf<CMovingAnimationScheme>(), pmas.Get()));
  exit(0);
}

namespace {

// Cuts every base reference of the chain, so that a chain that loops (a
// file may name a scheme as its own base) frees its schemes.
template<class T, class F> void CutBaseChain(T *p, F pfBase) {
  std::vector<T *> ap;
  while (p != nullptr && std::find(ap.begin(), ap.end(), p) == ap.end()) {
    ap.push_back(p);
    p = (p->*pfBase).Get();
  }
  for (T *pCut : ap) pCut->*pfBase = nullptr;
}

void NameMovingScheme(CMovingAnimationScheme *pmas) {
  // Each scheme of the base chain at most once, so a looping chain ends.
  for (INDEX iDepth = 0; pmas != nullptr && iDepth < 8; iDepth++) {
    for (INDEX i = 0; i < pmas->mas_aamaAllAnimations.Count(); i++) pmas->mas_aamaAllAnimations[i].mdGetName();
    for (INDEX i = 0; i < pmas->mas_abmaBodyAnimations.Count(); i++) pmas->mas_abmaBodyAnimations[i].mdGetName();
    for (INDEX i = 0; i < pmas->mas_amaPoseTransitionAnimations.Count(); i++) {
      pmas->mas_amaPoseTransitionAnimations[i].mdGetName();
    }
    pmas = pmas->mas_pmasBaseMovingAnimationScheme.Get();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  mdlFuzzStart();
  if (Ptr<CAnimationScheme> pas = texFuzzReadObject<CAnimationScheme>(pubData, ctBytes); pas.Get() != nullptr) {
    for (const char *strTerm : {"Idle", "Walk", "", "Invalid"}) CAnimationScheme::GetAnim(pas, IDENT(strTerm));
    for (INDEX i = 0; i < pas->as_aaisAnims.Count(); i++) {
      pas->as_aaisAnims[i].mdGetName();
      CAnimationScheme::GetAnim(pas, pas->as_aaisAnims[i].ais_idName);
    }
    CutBaseChain(pas.Get(), &CAnimationScheme::as_pasBase);
  }
  if (Ptr<CMovingAnimationScheme> pmas = texFuzzReadObject<CMovingAnimationScheme>(pubData, ctBytes);
      pmas.Get() != nullptr) {
    NameMovingScheme(pmas);
    CutBaseChain(pmas.Get(), &CMovingAnimationScheme::mas_pmasBaseMovingAnimationScheme);
  }
  return 0;
}
