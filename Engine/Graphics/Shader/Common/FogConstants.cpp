/*
 * Packs the fog volume and haze into the register layouts the pixel programs read, and adapts
 * their colours to the device's current blending. Both packers go through shaAdjustColorForBlend,
 * the fog by way of shaGetObjectFogVolume, so the surface's blend state must be set before they
 * are called.
 */
#include "Engine/Graphics/Shader/Common/FogConstants.h"
#include "Engine/Graphics/Shader/Common/Divisors.h"
#include "Engine/Graphics/Shader/Common/FogVolumeTest.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include <algorithm>

BOOL shaGetFogConstants(FLOAT afFog[16]) {
  // Cleared first, so the caller has zeros to upload when the object is not fogged.
  std::fill(afFog, afFog + 16, 0.0f);
  Vector4f vColor;
  Matrix34f mPlacement;
  Box3f boxFog;
  FLOAT fDensity, fGradient, fMultiplyMask, fAlphaMask;
  if (!shaGetObjectFogVolume(vColor, mPlacement, boxFog, fDensity, fGradient, fMultiplyMask, fAlphaMask)) {
    return FALSE;
  }
  const FLOAT fHeight = boxFog.y1 - boxFog.y0;
  // The placement's second row gives a point's y in fog space, the axis the height is measured
  // along. A box from y 2 to 6 gives an inverse height of 0.25 and a centre of 4. A gradient of 0
  // gives 500000 instead of infinity.
  const FLOAT afValues[16] = {
    vColor.x, vColor.y, vColor.z, vColor.w,
    mPlacement.m10, mPlacement.m11, mPlacement.m12, mPlacement.m13,
    1.0f / shaKeepDivisor(fHeight), (boxFog.y0 + boxFog.y1) * 0.5f, fMultiplyMask, fAlphaMask,
    fDensity, 0.5f / shaKeepDivisor(fGradient), fHeight, 0.0f,
  };
  std::copy(afValues, afValues + 16, afFog);
  return TRUE;
}

void shaGetHazeConstants(FLOAT afHaze[8]) {
  const CViewRenCmd &vrc = renGetCurrentView();
  Vector4f vColor(0, 0, 0, 0);
  // Without haze the colour is 0 and the range lies very far away: 88888 / 11111 makes the start
  // constant 8.
  FLOAT fStart = 88888.0f, fEnd = 99999.0f, fMultiplyMask = 1.0f, fAlphaMask = 1.0f;
  if (vrc.vrc_bHaze) {
    vColor = vrc.vrc_vHazeColor;
    fStart = vrc.vrc_fHazeStart;
    fEnd = vrc.vrc_fHazeEnd;
    shaAdjustColorForBlend(vColor, fMultiplyMask, fAlphaMask);
  }
  // Equal start and end would divide by zero; the range then becomes 1e-6.
  const FLOAT fRange = shaKeepDivisor(fEnd - fStart);
  const FLOAT afValues[8] = {vColor.x, vColor.y, vColor.z, vColor.w,
                             fStart / fRange, 1.0f / fRange, fMultiplyMask, fAlphaMask};
  std::copy(afValues, afValues + 8, afHaze);
}

static void SetRGB(Vector4f &v, FLOAT f) { v.x = v.y = v.z = f; }

// Picks the colour that leaves the destination unchanged under the current blend, so fogged
// surfaces fade out instead of tinting what is behind them. The colour's w is not touched.
void shaAdjustColorForBlend(Vector4f &vColor, FLOAT &fMultiplyMask, FLOAT &fAlphaMask) {
  const CGfxDevice *pgd = gfx_pGfxDevice;
  fMultiplyMask = 1.0f;
  fAlphaMask = 1.0f;
  if (!pgd->gd_bAlphaBlend) {
    if (renGetCurrentView().vrc_eRenderingMode == RSM_FULLBRIGHT) {
      // Scales the brightest channel to 1 and keeps the hue: (0.2, 0.4, 0.1) becomes (0.5, 1,
      // 0.25). Black is left alone, as it would divide by zero.
      const FLOAT fMax = std::max({vColor.x, vColor.y, vColor.z});
      if (fMax > 0.0f) {
        vColor.x /= fMax;
        vColor.y /= fMax;
        vColor.z /= fMax;
      }
    }
    return;
  }
  const GfxBlend gbSrc = pgd->gd_gbBlendSrc, gbDst = pgd->gd_gbBlendDst;
  if ((gbSrc == GFX_ONE || gbSrc == GFX_SRC_ALPHA) && gbDst == GFX_ONE) {
    // Additive: fading towards nothing added.
    SetRGB(vColor, 0.0f);
  } else if (gbSrc == GFX_DST_COLOR && gbDst == GFX_SRC_COLOR) {
    // This blend gives 2 * source * destination, so a source of 0.5 is the neutral one.
    SetRGB(vColor, 0.5f);
    fAlphaMask = 0.0f;
  } else if ((gbSrc == GFX_DST_COLOR && gbDst == GFX_ZERO) || (gbSrc == GFX_ZERO && gbDst == GFX_SRC_COLOR)) {
    // Plain multiplication, where white is neutral.
    SetRGB(vColor, 1.0f);
    fAlphaMask = 0.0f;
  } else if ((gbSrc == GFX_ZERO && gbDst == GFX_INV_SRC_COLOR) || (gbSrc == GFX_INV_DST_COLOR && gbDst == GFX_ZERO)) {
    SetRGB(vColor, 0.0f);
    fAlphaMask = 0.0f;
  } else if (gbSrc == GFX_ONE && gbDst == GFX_INV_SRC_ALPHA) {
    SetRGB(vColor, 0.0f);
    fMultiplyMask = 0.0f;
  } else {
    // Other blends, ordinary alpha blending among them, keep the fog colour and the alpha mask of
    // 1.
    fMultiplyMask = 0.0f;
  }
}
