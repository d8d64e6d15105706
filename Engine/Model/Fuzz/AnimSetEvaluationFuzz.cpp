// An anim set from outside bytes played through an anim queue: two states,
// the newer one fading in, play every animation of the set, and a fixed
// list of targets is evaluated in every channel at moments before, inside
// and long after the states opened. Results stay finite for finite keys
// and no evaluation reads outside its arrays.

#include "Engine/Model/Fuzz/ModelFuzzing.h"
#include "Engine/Model/Animation/EnvelopeEvaluation.h"
#include <algorithm>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  mdlFuzzStart();
  Ptr<CAnimSet> pas = mdlFuzzSeedAnimSet();
  fuzzWriteSeed("AnimSetEvaluationFuzz", "every-kind", mdlFuzzWrittenBytes(mdTypeOf<CAnimSet>(), pas.Get()));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  mdlFuzzStart();
  Ptr<CAnimSet> pas = texFuzzReadObject<CAnimSet>(pubData, ctBytes);
  if (pas.Get() == nullptr) return 0;
  Ptr<CAnimHost> pah = mdlNewAnimHost();
  pah->AddAnimSet(pas);
  CFuzzQueue aq;
  aq.fq_pah = pah;
  const Time tmSaved = tim_tmCurrentTime;
  timSetCurrentTime(mdlFuzzSeconds(0.0));
  for (INDEX iState = 0; iState < 2; iState++) {
    CAnimQueue::NewClearState(&aq, 0.5f);
    for (INDEX i = 0; i < pas->as_canAnimations.Count() && i < 64; i++) {
      const CAnimation *pan = pas->as_canAnimations[i];
      if (pan == nullptr) continue;
      CAnimQueue::AddAnim(&aq, pan->an_idAnimationName, iState == 0 ? PAF_LOOPING : PAF_REMOVEONEND, 1.0f, 0.7f, i % 3);
    }
    timSetCurrentTime(mdlFuzzSeconds(0.3));
  }

  std::vector<IDENT> aidTargets = {IDENT("Head"), IDENT("Spine"), IDENT("Root"), IDENT("")};
  std::sort(aidTargets.begin(), aidTargets.end(), mdlIdentValueLess);
  CEvaluationQuery eq;
  for (DOUBLE dNow : {-1.0, 0.1, 0.45, 2.0, 1.0e6}) {
    timSetCurrentTime(mdlFuzzSeconds(dNow));
    eq.Clear();
    for (const IDENT &id : aidTargets) {
      eq.eq_aidEnvelopes.Push() = id;
      eq.eq_apePositions.Push().Reset(Vector3f(0, 0, 0));
      eq.eq_areRotations.Push().Reset(Quaternion::Identity());
      eq.eq_aseStrengths.Push().Reset(0.0f);
      eq.eq_aceColors.Push().Reset(0xFFFFFFFFUL);
      if (dNow > 0.0) eq.eq_afPosLengths.Push() = 2.0f;  // scaled positions on all but the first
    }
    if (mdlBeginEvaluation(&aq)) {
      mdlEvaluateEnvelopes(eq);
      FLOAT f = 0.0f;
      mdlEvaluateStrengthChannel(f, IDENT("Head"));
    }
    mdlEndEvaluation(&aq);
  }
  timSetCurrentTime(tmSaved);
  return 0;
}
