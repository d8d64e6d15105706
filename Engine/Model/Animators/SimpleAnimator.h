#pragma once
// The animator kind that plays one of several named curves: its owner (an
// event animator entity) plays and stops it, which sets the start, the stop
// and the playing animation; the value fades out after a stop. Every time
// here is the global current time.
//
//   psar->Play(IDENT("Flicker"));  // started now; stops by its length
//   psar->Stop();                  // the fade-out begins now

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
// Spans of seconds beyond this are out of reach of a time (which holds some
// 2^31 s) once added to one.
inline constexpr FLOAT SAR_MAX_SECONDS = 1e9f;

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
  // The first animation for the empty name, else the first of that name;
  // null when there is none.
  CSimpleAnimation *FindAnimation(const IDENT &idAnimation);
  // The playing animation, found as above.
  CSimpleAnimation *FindPlayingAnimation(void);
  // Not started, no stop time, the first animation.
  void Reset(void);
  // Starts the named animation now (empty: the first). An animation with a
  // length gets the stop time that ends its fade-out at that length; without
  // one (or without such an animation) it plays until stopped.
  void Play(const IDENT &idAnimation);
  // The fade-out begins now; the start and the animation stay.
  void Stop(void);
  // Seconds since the start; -1 when not started.
  FLOAT GetPlayingTime(void) const;
  // Seconds since the stop time once it has passed; -1 before it, without
  // one, when not started or when the playing animation does not exist.
  FLOAT GetFadingOutTime(void);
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
