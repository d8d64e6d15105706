/*
 * Fills the four shadow filter constants from the settings, which are clamped first so that the
 * values derived from them stay in range.
 */
#include "Engine/Graphics/Shader/Common/FogConstants.h"
#include "Engine/Graphics/Shader/Common/ShadingSettings.h"
#include "Engine/Graphics/Shader/Render/DepthRoutine.h"
#include <algorithm>

// Clamped into its range and written back; NaN becomes the minimum.
static void ClampSetting(FLOAT &f, FLOAT fMax) { f = f > 0.0f ? std::min(f, fMax) : 0.0f; }

void shaGetShadowFilterConstants(FLOAT afFilter[4]) {
  ClampSetting(sha_fShadowDarkness, 100.0f);
  ClampSetting(sha_fShadowSmoothness, 1.0f);
  ClampSetting(sha_fShadowMinVariance, 1.0f);
  ClampSetting(sha_fShadowTrilinearSpan, 1.0f);
  FLOAT fSpan = sha_fShadowTrilinearSpan;
  // Moves the span towards 1 as smoothness falls: span 0.2 with smoothness 0.5 gives 0.6. A span
  // of 0 stays 0.
  if (fSpan > 0.0f && !sha_bShadowTrilinearDithering) fSpan = (fSpan - 1.0f) * sha_fShadowSmoothness + 1.0f;
  afFilter[0] = sha_fShadowMinVariance;
  afFilter[1] = sha_fShadowDarkness;
  afFilter[2] = (1.0f - sha_fShadowSmoothness) * 0.49f;
  afFilter[3] = fSpan;
}
