// Where a played animation stands at a moment: its frame position from the
// elapsed time, speed, looping and direction, and its strength as it fades
// out after its end.

#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Resources/AnimSet.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <cmath>

namespace {

// The floor of a position within [first, last], without converting a value
// an INDEX cannot hold.
INDEX FrameOfPosition(DOUBLE dPosition, INDEX iFirst, INDEX iLast) {
  if (!(dPosition > (DOUBLE)iFirst)) return iFirst;
  if (dPosition >= (DOUBLE)iLast) return iLast;
  return (INDEX)std::floor(dPosition);
}

// std::fmod of a finite position by a positive span, to the bit, without
// the library's call: the remainder is exact, and below 2^31 the double
// quotient truncates to the right whole number and x - q * span loses
// nothing. Beyond that, the library.
FLOAT RemainderOfSpan(FLOAT fX, FLOAT fSpan) {
  const DOUBLE dX = fX;
  if (!(std::fabs(dX) < 2147483648.0)) return std::fmod(fX, fSpan);
  const DOUBLE dSpan = fSpan;
  const DOUBLE dR = dX - std::trunc(dX / dSpan) * dSpan;
  // A whole number of spans keeps the position's sign, as the library does.
  return dR != 0.0 ? (FLOAT)dR : std::copysign(0.0f, fX);
}

}  // namespace

PlayedAnimEval CAnimQueue::EvaluatePlayedAnim(const Time &tmNow, const PlayedListImp *ppli, const PlayedAnimImp *ppai,
                                              const CAnimation *pan) {
  PlayedAnimEval pae;
  if (CODEGUARD_CHECK(ppli == nullptr || ppai == nullptr || pan == nullptr)) return pae;
  pae.pae_ppai = ppai;
  pae.pae_pan = pan;
  pae.pae_ulFlags = ppai->pai_ulFlags;
  pae.pae_fStrength = ppai->pai_fAnimStrength;
  const ULONG ulFlags = ppai->pai_ulFlags;
  const BOOL bLooping = (ulFlags & PAF_LOOPING) != 0;
  const BOOL bReverse = (ulFlags & PAF_REVERSE) != 0;
  const INDEX iFirst = pan->an_iFirstFrame;
  const INDEX iLast = pan->an_iLastFrame;

  const FLOAT fSeconds = (ulFlags & PAF_MANUAL_STEP)
                           ? ppai->pai_fTimeOffset
                           : timToSeconds(tmNow - ppai->pai_tmStartTime) + ppai->pai_fTimeOffset;
  pae.pae_fSeconds = fSeconds;
  pae.pae_fPosition = (FLOAT)iFirst;
  pae.pae_iFrame = iFirst;
  // An animation that cannot play stays at its first frame.
  if (!pan->CanPlay()) return pae;

  const INDEX iSpan = iLast - iFirst + (bLooping ? 1 : 0);
  pae.pae_iSpan = iSpan;
  const FLOAT fRate = pan->an_fFramesPerSec * ppai->pai_fSpeedMul;
  FLOAT fX = fRate * fSeconds;
  if (bReverse) fX = -fX - 1.0f;

  FLOAT fPosition;
  BOOL bEnded = FALSE;
  if (bLooping) {
    // Without a span to wrap in, or at a position that is no number, the
    // first frame; the remainder would have no meaning.
    if (iSpan <= 0 || !std::isfinite(fX)) return pae;
    fX = RemainderOfSpan(fX, (FLOAT)iSpan);
    if (fX < 0.0f) fX += (FLOAT)iSpan;
    fPosition = fX + (FLOAT)iFirst;
  } else if (bReverse) {
    fPosition = fX + (FLOAT)iLast + 1.0f;
    bEnded = fPosition < (FLOAT)iFirst;
    if (bEnded) fPosition = (FLOAT)iFirst;
  } else {
    fPosition = fX + (FLOAT)iFirst;
    bEnded = fPosition > (FLOAT)iLast;
    if (bEnded) fPosition = (FLOAT)iLast;
  }
  if (!std::isfinite(fPosition)) return pae;
  pae.pae_fPosition = fPosition;
  pae.pae_iFrame = FrameOfPosition(fPosition, iFirst, iLast);

  if (bEnded && (ulFlags & PAF_REMOVEONEND)) {
    // The fade-out is measured from when the animation reached its end: its
    // length divided by its speed.
    FLOAT fU = 1.0f;
    if (ppli->pli_fFadeTime != 0.0f) {
      fU = (fSeconds - pan->an_fSecPerFrame * ppai->pai_fOoSpeedMul * (FLOAT)iSpan) * ppli->pli_fOoFadeTime;
      if (!(fU > 0.0f)) fU = 0.0f;
    }
    pae.pae_fStrength = fU > 1.0f ? 0.0f : 1.0f - fU;
  }
  return pae;
}
