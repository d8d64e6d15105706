/*
 * Plays one of several named animations and computes its value on demand from a curve, the elapsed
 * time and a fade after the stop. The whole playing state is a start time, a stop time and an
 * identifier: Play sets them, Stop moves the stop time to now and Reset clears them. The queries
 * derive everything else from these and the current time, so nothing has to be updated per frame.
 * SAR_NO_TIME marks a start or stop that is not set.
 */
#include "Engine/Model/Animators/SimpleAnimator.h"
#include "Engine/Base/Curves/Graph.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>

CSimpleAnimator::~CSimpleAnimator() {
  for (INDEX i = 0; i < sar_agaAnimations.Count(); i++) {
    grDeleteGraph(sar_agaAnimations[i].san_pgrEnvelope);
    sar_agaAnimations[i].san_pgrEnvelope = nullptr;
  }
}

CDataType *CSimpleAnimator::mdGetDataType(void) const { return mdTypeOf<CSimpleAnimator>(); }

CSimpleAnimation *CSimpleAnimator::FindAnimation(const IDENT &idAnimation) {
  // A default identifier selects the first animation, so after Reset the animator still has one to
  // take its value from.
  if (idAnimation == IDENT()) {
    return sar_agaAnimations.Count() > 0 ? &sar_agaAnimations[0] : nullptr;
  }
  // Among animations with the same name the first is found.
  for (INDEX i = 0; i < sar_agaAnimations.Count(); i++) {
    if (sar_agaAnimations[i].san_idAnimation == idAnimation) return &sar_agaAnimations[i];
  }
  return nullptr;
}

CSimpleAnimation *CSimpleAnimator::FindPlayingAnimation(void) { return FindAnimation(sar_idPlayingAnimation); }

void CSimpleAnimator::Reset(void) {
  sar_tmStarted = SAR_NO_TIME;
  sar_tmStopped = SAR_NO_TIME;
  sar_idPlayingAnimation = IDENT();
}

void CSimpleAnimator::Play(const IDENT &idAnimation) {
  // Stored even when no animation has this name; GetValue then returns the elapsed seconds, and no
  // automatic stop is set.
  sar_idPlayingAnimation = idAnimation;
  sar_tmStarted = tim_tmCurrentTime;
  sar_tmStopped = SAR_NO_TIME;
  const CSimpleAnimation *psan = FindAnimation(idAnimation);
  // The negated comparison also catches a length that is NaN; without a usable length the
  // animation runs until Stop.
  if (psan == nullptr || !(psan->san_fAnimationLength > 0.0f)) return;
  // A fade-out that is no number counts as none, as in GetValue.
  const FLOAT fFade = psan->san_fFadeOutTime > 0.0f ? psan->san_fFadeOutTime : 0.0f;
  // The stop is where the fade begins, not where it ends: length 5 with a fade of 2 stops after 3
  // seconds and reaches 0 at 5.
  const FLOAT fStopAfter = psan->san_fAnimationLength - fFade;
  // Beyond the range of a time (an endless length among them) it never
  // stops by itself; the conversion would make that a stop at the start.
  if (!(std::fabs(fStopAfter) < SAR_MAX_SECONDS)) return;
  sar_tmStopped = timAddTime(sar_tmStarted, fStopAfter);
}

void CSimpleAnimator::Stop(void) { sar_tmStopped = tim_tmCurrentTime; }

FLOAT CSimpleAnimator::GetPlayingTime(void) const {
  if (sar_tmStarted == SAR_NO_TIME) return -1.0f;
  return timToSeconds(tim_tmCurrentTime - sar_tmStarted);
}

FLOAT CSimpleAnimator::GetFadingOutTime(void) {
  // Also -1 while the stop still lies ahead, since Play sets it in advance. Once past it, the time
  // keeps growing after the fade is over.
  if (sar_tmStarted == SAR_NO_TIME || sar_tmStopped == SAR_NO_TIME || FindPlayingAnimation() == nullptr) return -1.0f;
  const Time tmNow = tim_tmCurrentTime;
  return tmNow >= sar_tmStopped ? timToSeconds(tmNow - sar_tmStopped) : -1.0f;
}

FLOAT CSimpleAnimator::GetValue(void) {
  const Time tmNow = tim_tmCurrentTime;
  CSimpleAnimation *psan = FindPlayingAnimation();
  FLOAT fValue = 0.0f, fFade = 0.0f;
  if (sar_tmStarted != SAR_NO_TIME) {
    const FLOAT fElapsed = timToSeconds(tmNow - sar_tmStarted);
    // Without a curve the value is the elapsed time itself.
    fValue = fElapsed;
    if (psan != nullptr) {
      if (psan->san_pgrEnvelope != nullptr) fValue = psan->san_pgrEnvelope->Evaluate(fElapsed);
      // The 0 has to come first: std::max returns its first argument when the comparison with a
      // NaN fails.
      fFade = std::max(0.0f, psan->san_fFadeOutTime);
    }
  } else if (psan != nullptr) {
    // Before the first Play the value rests at the start of the curve.
    fValue = psan->san_pgrEnvelope != nullptr ? psan->san_pgrEnvelope->Evaluate(0.0f) : 0.0f;
  }
  if (sar_tmStopped != SAR_NO_TIME && tmNow > sar_tmStopped) {
    const FLOAT fSinceStop = timToSeconds(tmNow - sar_tmStopped);
    // Also covers a fade of 0 (and a NaN one): no division by it.
    if (!(fSinceStop < fFade)) return 0.0f;
    // The curve goes on running during the fade; a value of 8, 0.5 seconds into a fade of 2, gives
    // 8 * 1.5 / 2 = 6.
    return fValue * (fFade - fSinceStop) / fFade;
  }
  return fValue;
}

FLOAT SAnimatedFloat::GetValueAt(FLOAT fX) const {
  // A graph takes precedence over the constant, which serves only when there is none.
  return af_pgrGraph != nullptr ? af_pgrGraph->Evaluate(fX) : af_fValue;
}

namespace {

// MDF_OWNS on the envelope agrees with the destructor, which deletes each graph.
constexpr SDeclMember _admSimpleAnimation[] = {
  MD_MEMBER(CSimpleAnimation, san_idAnimation, "IDENT").Display("Name").Alias("1"),
  MD_MEMBER(CSimpleAnimation, san_pgrEnvelope, "CGraph*").Display("Envelope").Alias("2").Flags(MDF_OWNS),
  MD_MEMBER(CSimpleAnimation, san_fAnimationLength, "FLOAT").Display("Animation length").Alias("3"),
  MD_MEMBER(CSimpleAnimation, san_fFadeOutTime, "FLOAT").Display("Fade out time").Alias("4"),
};
constexpr SDeclMember _admSimpleAnimator[] = {
  MD_MEMBER(CSimpleAnimator, sar_agaAnimations, mdByIndex(0)).Display("Animations").Alias("1"),
  MD_MEMBER(CSimpleAnimator, sar_tmStarted, "Time").Alias("2"),
  MD_MEMBER(CSimpleAnimator, sar_tmStopped, "Time").Alias("3"),
  MD_MEMBER(CSimpleAnimator, sar_idPlayingAnimation, "IDENT").Alias("4"),
};

constexpr SDeclRecord _adrSimpleAnimator[] = {
  mdStaticStackArrayType(0, "CStaticStackArray<CSimpleAnimation>", "CSimpleAnimation"),
  mdStruct<CSimpleAnimation>("CSimpleAnimation").Members(_admSimpleAnimation),
  mdStruct<CSimpleAnimator>("CSimpleAnimator").Base("CGenericAnimator").Members(_admSimpleAnimator),
};

}  // namespace

MD_DECLARE_BLOCK("Engine", "Model/SimpleAnimator", _adrSimpleAnimator);
