#include "Game/Hud/HudConnectionQuality.h"

static CConnectionQualityParams hud_cqpDefault;
static CConnectionQualityParams *hud_pcqpCurrent = nullptr;

CConnectionQualityParams *hudGetConnectionQualityParams(void) {
  return hud_pcqpCurrent != nullptr ? hud_pcqpCurrent : &hud_cqpDefault;
}
void hudSetConnectionQualityParams(CConnectionQualityParams *pcqp) { hud_pcqpCurrent = pcqp; }

FLOAT hudGetConnectionQualityWidth(FLOAT fHeight) {
  const CConnectionQualityParams &cqp = *hudGetConnectionQualityParams();
  const FLOAT fStar = fHeight * cqp.cqp_fStarSizeRatio;
  const FLOAT fGap = fStar * cqp.cqp_fStarSpacingRatio;
  const FLOAT fWidth = fStar * cqp.cqp_fStarWidthRatio;
  return 3.0f * fGap + 4.0f * fWidth;
}
