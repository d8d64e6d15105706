// A simple animator from outside bytes (a metadata resource): read through
// the metadata reader, then asked for its value before, during and after
// its animation and after stops (Engine/Model/Fuzz/SimpleAnimatorFuzzing.h).

#include "Engine/Model/Fuzz/ModelFuzzing.h"
#include "Engine/Model/Fuzz/SimpleAnimatorFuzzing.h"
#include "Engine/Base/Curves/GraphKinds.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  mdlFuzzStart();
  Ptr<CSimpleAnimator> psar = new (mdTypeOf<CSimpleAnimator>()) CSimpleAnimator;
  const Vector2f avPoints[3] = {Vector2f(0, 1), Vector2f(1, 3), Vector2f(2, 0)};
  CSimpleAnimation &san = psar->sar_agaAnimations.Push();
  san.san_idAnimation = IDENT("Glow");
  san.san_pgrEnvelope = new (mdTypeOf<CLinearGraph>()) CLinearGraph(avPoints, 3);
  san.san_fAnimationLength = 2.0f;
  san.san_fFadeOutTime = 0.5f;
  psar->sar_agaAnimations.Push().san_idAnimation = IDENT("Dark");
  psar->sar_idPlayingAnimation = IDENT("Glow");
  fuzzWriteSeed("SimpleAnimatorFuzz", "glow", mdlFuzzWrittenBytes(mdTypeOf<CSimpleAnimator>(), psar.Get()));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  mdlFuzzStart();
  FUZZ_CHECK(mdlFuzzSimpleAnimator(pubData, ctBytes));
  return 0;
}
