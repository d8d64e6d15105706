/*
 * Pure arithmetic that turns text sizes, sample values and port sizes into pixel positions for the
 * debug views.
 */
#include "Game/Rules/WorldInfo/DebugDrawingLayout.h"
#include <algorithm>
#include <cmath>

SDebugTextBox wieDebugTextBox(const Vector2f &vTextSize, PIX pixPortWidth) {
  SDebugTextBox dtb;
  // A size that is not finite counts as 0, which keeps NaN out of the box.
  const FLOAT fWidth = std::isfinite(vTextSize.x) ? std::max(vTextSize.x, 0.0f) : 0.0f;
  const FLOAT fHeight = std::isfinite(vTextSize.y) ? std::max(vTextSize.y, 0.0f) : 0.0f;
  // A width of 100 gives 100 - 4 + 32 = 128.
  dtb.dtb_fWidth = fWidth - std::fmod(fWidth, 32.0f) + 32.0f;
  dtb.dtb_fLeft = std::max(std::trunc((FLOAT)pixPortWidth - 4.0f - dtb.dtb_fWidth), 4.0f);
  dtb.dtb_fRight = dtb.dtb_fLeft + std::trunc(dtb.dtb_fWidth + 8.0f);
  dtb.dtb_fBottom = std::trunc(fHeight + 8.0f) + 4.0f;
  return dtb;
}

INDEX wieHostilityGraphMax(INDEX iWarMeasure) { return std::max<INDEX>(iWarMeasure, 0) / 10 * 10 + 10; }

FLOAT wieHostilityGraphY(INDEX iValue, FLOAT fScale, PIX pixPortHeight) {
  return std::trunc((FLOAT)pixPortHeight - 16.0f - (FLOAT)iValue * fScale) + 0.5f;
}
