#pragma once
// What the simple animator's fuzz entry does with one input, shared with
// the test that runs it over damaged animators: the animator read from the
// bytes gives its value before its start, during and after its animation,
// and after a stop. Whatever the bytes, a stop at least the fade-out time
// in the past gives 0, and a stop at the present time changes nothing.

#include "Engine/Model/Animators/SimpleAnimator.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <algorithm>
#include <cmath>
#include <cstdint>

// The animator in the bytes, or null (anything else read is deleted).
inline Ptr<CSimpleAnimator> mdlFuzzReadSimpleAnimator(const uint8_t *pubData, size_t ctBytes) {
  return filFuzzReadObject<CSimpleAnimator>(pubData, ctBytes);
}

// Engine time of a number of seconds.
inline Time mdlFuzzAnimatorSeconds(DOUBLE d) { return Time{(SQUAD)(d * 4294967296.0)}; }

// Plays the animator in the bytes; FALSE when a value broke the rules
// above (TRUE also when the bytes held no animator). Puts the time back.
inline BOOL mdlFuzzSimpleAnimator(const uint8_t *pubData, size_t ctBytes) {
  Ptr<CSimpleAnimator> psar = mdlFuzzReadSimpleAnimator(pubData, ctBytes);
  if (psar.Get() == nullptr) return TRUE;
  const Time tmSaved = tim_tmCurrentTime;
  BOOL bSound = TRUE;
  const CSimpleAnimation *psan = psar->FindPlayingAnimation();
  const FLOAT fLength = psan != nullptr && std::isfinite(psan->san_fAnimationLength)
                          ? std::clamp(psan->san_fAnimationLength, 0.0f, 1000.0f)
                          : 1.0f;
  const FLOAT fFade = psan != nullptr ? psan->san_fFadeOutTime : 0.0f;

  // As read (the file's own start and stop), then started at 100 s.
  timSetCurrentTime(mdlFuzzAnimatorSeconds(50.0));
  (void)psar->GetValue();
  psar->sar_tmStarted = mdlFuzzAnimatorSeconds(100.0);
  psar->sar_tmStopped = SAR_NO_TIME;
  for (DOUBLE dAt : {99.0, 100.0, 100.0 + fLength * 0.5, 100.0 + fLength, 101.0 + fLength}) {
    timSetCurrentTime(mdlFuzzAnimatorSeconds(dAt));
    const FLOAT fPlaying = psar->GetValue();
    // Stopped now: unfaded; stopped earlier by the fade-out time: 0.
    psar->sar_tmStopped = tim_tmCurrentTime;
    const FLOAT fStoppedNow = psar->GetValue();
    if (!(fStoppedNow == fPlaying || (std::isnan(fStoppedNow) && std::isnan(fPlaying)))) bSound = FALSE;
    if (std::isfinite(fFade) && fFade < 1e6f) {
      psar->sar_tmStopped = tim_tmCurrentTime - mdlFuzzAnimatorSeconds(std::max(0.0f, fFade) + 0.001);
      if (psar->GetValue() != 0.0f) bSound = FALSE;
    }
    psar->sar_tmStopped = SAR_NO_TIME;
  }
  timSetCurrentTime(tmSaved);
  return bSound;
}
