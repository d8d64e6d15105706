// An anim set (".ans") from outside bytes: read through the metadata reader,
// whose post-read rebuilds the lookup tables, then every envelope sampled at
// positions inside and outside its animation's frames, looping or not,
// forward or reversed. The tables hold only envelopes with keys, and no
// sample reads outside the keys or converts a value an INDEX cannot hold.

#include "Engine/Model/Fuzz/ModelFuzzing.h"
#include "Engine/Model/Animation/EnvelopeSampling.h"

namespace {

// Every envelope of the animation sampled at one evaluation.
void SampleAllEnvelopes(const CAnimation &an, const PlayedAnimEval &pae) {
  FLOAT f = 0.0f;
  Vector3f v(0, 0, 0);
  Quaternion q = Quaternion::Identity();
  COLOR col = 0;
  for (INDEX i = 0; i < an.an_caeAnimEnvelopes.Count(); i++) {
    const CAnimEnvelope *pae0 = an.an_caeAnimEnvelopes[i];
    if (pae0 == nullptr) continue;
    switch (pae0->GetEnvelopeType()) {
      case AET_STRENGTH: mdlSampleEnvelope(*static_cast<const CFloatAnimEnvelope *>(pae0), pae, f); break;
      case AET_POSITION: mdlSampleEnvelope(*static_cast<const CVec3AnimEnvelope *>(pae0), pae, v); break;
      case AET_ROTATION: mdlSampleEnvelope(*static_cast<const CQuatAnimEnvelope *>(pae0), pae, q); break;
      case AET_COLOR: mdlSampleEnvelope(*static_cast<const CColorAnimEnvelope *>(pae0), pae, col); break;
      case AET_POSLENGTH: mdlSampleEnvelope(*static_cast<const CVec3LenAnimEnvelope *>(pae0), pae, 1.5f, v); break;
    }
  }
}

// Each entry names envelopes of its target and kind that have keys.
void CheckLookupTable(const CAnimation &an) {
  for (INDEX i = 0; i < an.an_aelEnvelopeLookupTable.Count(); i++) {
    const EnvelopeLookup &el = an.an_aelEnvelopeLookupTable[i];
    if (i > 0) FUZZ_CHECK(mdlIdentValueLess(an.an_aelEnvelopeLookupTable[i - 1].el_idEnvelopeName, el.el_idEnvelopeName));
    for (INDEX iKind = 0; iKind < AET_COUNT; iKind++) {
      const INDEX iEnv = el.el_aiEnvIndices[iKind];
      if (iEnv == -1) continue;
      FUZZ_CHECK(iEnv >= 0 && iEnv < an.an_caeAnimEnvelopes.Count());
      const CAnimEnvelope *pae = an.an_caeAnimEnvelopes[iEnv];
      FUZZ_CHECK(pae != nullptr && pae->GetEnvelopeType() == iKind && pae->ae_idTargetName == el.el_idEnvelopeName);
      FUZZ_CHECK(pae->GetKeyFrameCount() > 0);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  mdlFuzzStart();
  Ptr<CAnimSet> pas = mdlFuzzSeedAnimSet();
  fuzzWriteSeed("AnimSetFuzz", "every-kind", mdlFuzzWrittenBytes(mdTypeOf<CAnimSet>(), pas.Get()));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  mdlFuzzStart();
  Ptr<CAnimSet> pas = texFuzzReadObject<CAnimSet>(pubData, ctBytes);
  if (pas.Get() == nullptr) return 0;
  static const ULONG aulFlags[] = {0, PAF_LOOPING, PAF_REVERSE, PAF_LOOPING | PAF_REVERSE, PAF_REMOVEONEND};
  // Seconds before the start, inside, at the end and far beyond it.
  static const FLOAT afSeconds[] = {-3.0f, 0.0f, 0.37f, 1.0f, 2.5f, 1.0e6f, 3.0e38f};
  PlayedListImp pli;
  pli.pli_fFadeTime = 0.25f;
  pli.pli_fOoFadeTime = 4.0f;
  for (INDEX iAnimation = 0; iAnimation < pas->as_canAnimations.Count(); iAnimation++) {
    const CAnimation *pan = pas->as_canAnimations[iAnimation];
    if (pan == nullptr) continue;
    CheckLookupTable(*pan);
    for (ULONG ulFlags : aulFlags) {
      for (FLOAT fSeconds : afSeconds) {
        PlayedAnimImp pai;
        pai.pai_ulFlags = ulFlags | PAF_MANUAL_STEP;
        pai.pai_fTimeOffset = fSeconds;
        const PlayedAnimEval pae = CAnimQueue::EvaluatePlayedAnim(Time{0}, &pli, &pai, pan);
        FUZZ_CHECK(!pan->CanPlay() || (pae.pae_iFrame >= pan->an_iFirstFrame && pae.pae_iFrame <= pan->an_iLastFrame));
        SampleAllEnvelopes(*pan, pae);
      }
    }
  }
  return 0;
}
