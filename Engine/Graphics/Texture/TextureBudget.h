#pragma once
// The per-frame throttle of texture traffic: the megabytes that textures
// coming back from idleness may still take this frame, and whether the view
// being drawn may show their proxies while that budget is spent.

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"

extern FLOAT tex_fAllowedUploadBurstMB;
// Drawn down by textures used again after an idle spell; below zero the rest
// of the frame's such textures show their proxies where that is allowed.
extern FLOAT tex_fUploadBudgetMB;
// On only while a view that was shown continuously is drawn.
extern BOOL renViewContinuity;

// Refills the budget and clears the proxies switch: at the start of every
// frame and between the steps of the progress-bar runner.
void gfxResetTextureBudget(void);

// Held around the drawing of a player's or a camera's view. A view shown
// continuously (last drawn less than 0.1 s ago) may use proxies; one shown
// again after a pause draws full textures. The switch is restored and the
// view's time of last drawing updated when the scope ends.
class CViewProxyScope {
public:
  explicit CViewProxyScope(Time &tmLastRendered);
  ~CViewProxyScope();
  CViewProxyScope(const CViewProxyScope &) = delete;
  CViewProxyScope &operator=(const CViewProxyScope &) = delete;

private:
  Time &vps_tmLastRendered;
  BOOL vps_bWasAllowed;
};
