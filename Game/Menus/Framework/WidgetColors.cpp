// The focus pulse and the colour of a widget's text or image.
#include "Game/Menus/Framework/Widget.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Menus/Framework/Glow/GlowPass.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include <cmath>

namespace {

constexpr DOUBLE WID_TWO_PI = 6.283185307179586;

// Seconds since the widget's pulse timestamp.
DOUBLE SecondsSinceTimestamp(const CWidget *pwid) {
  const Time tmSince = timGetRealTime() - pwid->wid_tmFocusStateTimestamp;
  return (DOUBLE)tmSince.value / (DOUBLE)TIM_ONESECOND;
}

// Two blinks of a quarter second at the start of every 3 s cycle, from 5 s
// after the timestamp on.
BOOL IsFlashedOff(const CWidget *pwid) {
  if (!(pwid->wid_wsStates & WS_FLASHING) || (pwid->wid_wsStates & (WS_GRAYED | WS_FOCUSED))) return FALSE;
  const DOUBLE dT = SecondsSinceTimestamp(pwid);
  if (dT <= 5.0) return FALSE;
  const DOUBLE dCycle = std::fmod(dT - 5.0, 3.0);
  return dCycle < 0.25 || (dCycle >= 0.5 && dCycle < 0.75);
}

INDEX BlendFactor(FLOAT fPulse) { return (INDEX)std::lround(std::clamp(fPulse, 0.0f, 1.0f) * 255.0f); }

}  // namespace

FLOAT CWidget::GetPulseIntensity(BOOL bGlowPass) const {
  const DOUBLE dT = SecondsSinceTimestamp(this);
  const DOUBLE dRate = WID_TWO_PI * (DOUBLE)men_fPulseFrequency;
  if (wid_wsStates & WS_FOCUSED) {
    DOUBLE dAngle = std::fmod(dT * dRate, WID_TWO_PI);
    if (dAngle < 0.0) dAngle += WID_TWO_PI;
    const FLOAT fIntensity = (FLOAT)(0.5 - 0.5 * std::cos(dAngle));
    return bGlowPass ? 0.5f + 0.5f * fIntensity : fIntensity;
  }
  // A widget that lost the focus has its timestamp ahead: it fades out until
  // the timestamp is reached.
  const DOUBLE dAngle = std::max(0.0, -dT) * dRate;
  return (FLOAT)(0.5 - 0.5 * std::cos(dAngle));
}

COLOR CWidget::GetCurrentColor(BOOL bGlowPass) const {
  bGlowPass = bGlowPass || men_bWidgetGlowPass;
  const CWidgetColorScheme &wcs = wid_wcsColorScheme;
  COLOR colBase = wcs.wcs_colDefaultBase, colHighlight = wcs.wcs_colDefaultHighlight, colGlow = wcs.wcs_colDefaultGlow;
  if (wid_wsStates & WS_GRAYED) {
    colBase = wcs.wcs_colDisabledBase, colHighlight = wcs.wcs_colDisabledHighlight, colGlow = wcs.wcs_colDisabledGlow;
  } else if (wid_wsStates & WS_MARKED) {
    colBase = wcs.wcs_colMarkedBase, colHighlight = wcs.wcs_colMarkedHighlight, colGlow = wcs.wcs_colMarkedGlow;
  }
  // Up to the focusable widget of the top screen whose pulse this one
  // takes: a part of a button pulses with the button.
  const CMenuScreen *pmsTop = menGetActiveScreen();
  const CWidget *pwid = this;
  for (;;) {
    const BOOL bFocusable = pwid->IsFocusable() && pwid->IsVisible();
    if (bFocusable && pmsTop != nullptr && pwid->GetMenuScreen() == pmsTop) break;
    if (pwid->wid_iHighlightCounter > 0) return bGlowPass ? colGlow : colHighlight;
    const CWidget *pwidParent = pwid->GetParent();
    if (bFocusable || pwidParent == nullptr || !pwidParent->IsFocusable() || !pwidParent->IsVisible()) return colBase;
    pwid = pwidParent;
  }
  const FLOAT fPulse = pwid->GetPulseIntensity(bGlowPass);
  if (bGlowPass) return colLerp(0xFF000000UL, colGlow, BlendFactor(fPulse));
  if (IsFlashedOff(pwid)) colBase = 0;
  return colLerp(colBase, colHighlight, BlendFactor(fPulse));
}
