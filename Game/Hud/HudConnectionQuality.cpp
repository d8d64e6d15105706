/*
 * Computes the width of the star row from whichever parameters are current, the built-in defaults
 * or a set that was installed from outside.
 */
#include "Game/Hud/HudConnectionQuality.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CConnectionQualityParams::mdGetDataType(void) const { return mdTypeOf<CConnectionQualityParams>(); }

static CConnectionQualityParams hud_cqpDefault;
// Not owned and never deleted here. Setting null brings the defaults back.
static CConnectionQualityParams *hud_pcqpCurrent = nullptr;

CConnectionQualityParams *hudGetConnectionQualityParams(void) {
  return hud_pcqpCurrent != nullptr ? hud_pcqpCurrent : &hud_cqpDefault;
}
void hudSetConnectionQualityParams(CConnectionQualityParams *pcqp) { hud_pcqpCurrent = pcqp; }

FLOAT hudGetConnectionQualityWidth(FLOAT fHeight) {
  const CConnectionQualityParams &cqp = *hudGetConnectionQualityParams();
  // The size ratio applies to the height, but gap and width are ratios of the resulting star size.
  // At height 20 with ratios 0.5, 0.2 and 1, the star is 10, the gap 2 and the width 10, giving 3
  // * 2 + 4 * 10 = 46.
  const FLOAT fStar = fHeight * cqp.cqp_fStarSizeRatio;
  const FLOAT fGap = fStar * cqp.cqp_fStarSpacingRatio;
  const FLOAT fWidth = fStar * cqp.cqp_fStarWidthRatio;
  return 3.0f * fGap + 4.0f * fWidth;
}

namespace {
constexpr SDeclMember _admConnectionQualityParams[] = {
  MD_MEMBER(CConnectionQualityParams, cqp_fStarSizeRatio, "FLOAT").Display("Star size ratio"),
  MD_MEMBER(CConnectionQualityParams, cqp_fStarSpacingRatio, "FLOAT").Display("Star spacing ratio"),
  MD_MEMBER(CConnectionQualityParams, cqp_fStarWidthRatio, "FLOAT").Display("Star width ratio"),
};
constexpr SDeclRecord _adrConnectionQuality[] = {
  mdStruct<CConnectionQualityParams>("CConnectionQualityParams").Base("CResource")
    .Members(_admConnectionQualityParams),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Hud/HudConnectionQuality", _adrConnectionQuality);
