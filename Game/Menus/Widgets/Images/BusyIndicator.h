#pragma once
// The "Please wait..." element of a screen frame: a spinner and a label
// beside it that fade in while the screen reports itself busy (after a short
// delay, so a brief wait shows nothing) and fade out afterwards.

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"
#include "Game/Menus/Framework/Widget.h"
#include "Game/Saving/FadeEnvelope.h"

class CInfiniteProgressBarWidget;
class CLabelWidget;

// A value that fades in some time after it is switched on and fades out
// once it is switched off (real time).
class CDelayedFader {
public:
  BOOL df_bActive = FALSE;
  // TIME_NEVER when not set.
  Time df_tmStart = TIME_NEVER;
  Time df_tmStop = TIME_NEVER;
  FLOAT df_fAppearDelay = 0.0f;
  // The fade times and the levels (off, on).
  CFadeEnvelope df_feFade{0.15f, 0.35f, 0.0f, 1.0f, -1.0f};

  // Unchanged state does nothing. On: the start is now plus the appear
  // delay and there is no stop. Off: the stop is now, and a start still in
  // the future is cancelled.
  void SetActive(BOOL bActive, const Time &tmNow);
  // The off level before the start (or without one), else the fade at
  // tmNow; once a fade-out has run out the start is cleared.
  FLOAT GetValue(const Time &tmNow);
};

class CBusyIndicator : public CWidget {
public:
  // The two children, owned as children.
  CInfiniteProgressBarWidget *wid_ppbProgress = nullptr;
  CLabelWidget *wid_plwLabel = nullptr;
  CDelayedFader wid_dfFader;
  BOOL wid_bChildrenVisible = FALSE;

  // The fader appears after 0.05 s and fades in over 0.1 s.
  CBusyIndicator();
  CDataType *mdGetDataType(void) const override;
  // Follows the screen's busy counter: fades both children together, shows
  // them while the fade is above 0 (the spinner from angle 0), keeps the
  // spinner's box 4:3 with the label beside it, then the base layout.
  void Layout(void) override;
};

// A new busy indicator under the parent in the relative box, with its
// spinner and its label ("Please wait..."), both hidden.
CBusyIndicator *widNewBusyIndicator(CWidget *pwidParent, const Box2f &boxRelative);
