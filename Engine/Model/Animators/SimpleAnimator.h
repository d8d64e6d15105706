#pragma once
// The animator kind that plays one of several named curves: its owner (an
// event animator entity) sets the start, the stop and the playing
// animation; the value fades out after a stop.

#include "Engine/Model/Animators/GenericAnimator.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Time/Time.h"

class CGraph;

// One named curve. The animator that holds it owns the curve.
struct CSimpleAnimation {
  IDENT san_idAnimation;              // "Name"
  CGraph *san_pgrEnvelope = nullptr;  // "Envelope", may be null
  FLOAT san_fAnimationLength = 0.0f;  // "Animation length"
  FLOAT san_fFadeOutTime = 0.0f;      // "Fade out time"
};

// Marks a start or stop that has not happened.
inline constexpr Time SAR_NO_TIME{-(SQUAD)4294967296LL};

class CSimpleAnimator : public CGenericAnimator {
public:
  CStaticStackArray<CSimpleAnimation> sar_agaAnimations;  // "Animations"
  Time sar_tmStarted = SAR_NO_TIME;
  Time sar_tmStopped = SAR_NO_TIME;
  IDENT sar_idPlayingAnimation;  // empty: the first animation

  CSimpleAnimator() = default;
  CSimpleAnimator(const CSimpleAnimator &) = delete;
  CSimpleAnimator &operator=(const CSimpleAnimator &) = delete;
  // Deletes every animation's curve.
  ~CSimpleAnimator() override;

  CDataType *mdGetDataType(void) const override;
  // The playing animation: the first one while none is named, else the
  // first of that name; null when there is none.
  CSimpleAnimation *FindPlayingAnimation(void);
  // The playing curve at the time since the start, faded out after a stop.
  FLOAT GetValue(void) override;
};

// A float parameter that a curve may replace.
struct SAnimatedFloat {
  FLOAT af_fValue = 0.0f;
  CGraph *af_pgrGraph = nullptr;  // may be null

  // The curve at x when there is one, else the constant.
  FLOAT GetValueAt(FLOAT fX) const;
};
