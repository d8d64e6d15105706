/*
 * Turns a ping into four bars and draws them. The drawing function takes the geometry, the number
 * of lit bars and the unlit colour from three helpers that need no graphics device, then draws one
 * textured quad per bar. SBarSizes holds the size arithmetic for both the bars and the row width,
 * so a caller that reserves space by the width agrees with what is drawn.
 */
#include "Game/Menus/Widgets/Network/ConnectionQualityDrawing.h"
#include "Network/Params/ConnectionQualityParams.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/GfxEnums.h"
#include <algorithm>
#include <cmath>

namespace {

constexpr INDEX ctBars = 4;

// The sizes every bar is made of, from the box height.
struct SBarSizes {
  FLOAT bs_fTallest, bs_fWidth, bs_fGap, bs_fSmallest;
  explicit SBarSizes(const CConnectionQualityParams &cqp, FLOAT fHeight) {
    // Computed first, because the other three sizes are fractions of it and not of the box height.
    bs_fTallest = CConnectionQualityParams::UsableRatio(cqp.cqp_fStarSizeRatio) * fHeight;
    bs_fWidth = CConnectionQualityParams::UsableRatio(cqp.cqp_fStarWidthRatio) * bs_fTallest;
    bs_fGap = CConnectionQualityParams::UsableRatio(cqp.cqp_fStarSpacingRatio) * bs_fTallest;
    bs_fSmallest = CConnectionQualityParams::UsableRatio(cqp.cqp_fSmallestHeightRatio) * bs_fTallest;
  }
  // Four bars have three gaps between them: bars 10 wide with gaps of 5 make 4 * 10 + 3 * 5 = 55.
  FLOAT RowWidth(void) const { return ctBars * bs_fWidth + (ctBars - 1) * bs_fGap; }
};

BOOL IsFiniteBox(const Box2f &box) {
  return std::isfinite(box.x0) && std::isfinite(box.y0) && std::isfinite(box.x1) && std::isfinite(box.y1);
}

}  // namespace

INDEX menGetConnectionQualityLitBars(INDEX iPing) {
  if (iPing < 0) return 0;
  if (iPing < 100) return 4;
  if (iPing < 200) return 3;
  if (iPing < 300) return 2;
  return 1;
}

BOOL menGetConnectionQualityBars(const CConnectionQualityParams &cqp, const Box2f &box, Box2f (&aboxBars)[4]) {
  if (!IsFiniteBox(box) || !(box.y1 > box.y0)) return FALSE;
  const FLOAT fW = box.x1 - box.x0, fH = box.y1 - box.y0;
  const SBarSizes bs(cqp, fH);
  // The first bar starts half a bar left of the centred row.
  const FLOAT fLeft = box.x0 + fW / 2 - bs.RowWidth() / 2 - bs.bs_fWidth / 2;
  // The tallest bar is centred vertically, and its lower edge is the common bottom of all four.
  const FLOAT fBottom = box.y0 + fH / 2 + bs.bs_fTallest / 2;
  Box2f abox[ctBars];
  for (INDEX i = 0; i < ctBars; i++) {
    // With bars 10 wide and gaps of 5, the bars begin 0, 15, 30 and 45 to the right of fLeft.
    const FLOAT fX0 = fLeft + (FLOAT)i * (bs.bs_fWidth + bs.bs_fGap);
    // Even steps from the smallest height up to the tallest, with the first bar already one step
    // up: smallest 20 and tallest 100 give 40, 60, 80 and 100. The cast comes before the division,
    // which would otherwise be an integer one and give 0 for the first three bars.
    const FLOAT fHeight = bs.bs_fSmallest + (FLOAT)(i + 1) / ctBars * (bs.bs_fTallest - bs.bs_fSmallest);
    abox[i] = Box2f(fX0, fBottom - fHeight, fX0 + bs.bs_fWidth, fBottom);
    // Huge boxes or ratios overflow.
    if (!IsFiniteBox(abox[i])) return FALSE;
  }
  // Copied only once all four have passed, so a failure at a later bar leaves the caller's array
  // unchanged.
  std::copy(abox, abox + ctBars, aboxBars);
  return TRUE;
}

COLOR menGetConnectionQualityUnlitColor(const CConnectionQualityParams &cqp, COLOR col) {
  const DOUBLE dAlpha = (DOUBLE)(col >> 24) * CConnectionQualityParams::UsableRatio(cqp.cqp_fEmptyTransparencyRatio);
  // The clamp keeps a ratio above 1 or below 0 from spilling out of the alpha byte. Alpha 255 at a
  // ratio of 0.5 gives 127.5, cut to 127, so 0xFFFFFFFF becomes 0x7FFFFFFF.
  const ULONG ulAlpha = (ULONG)std::clamp(std::trunc(dAlpha), 0.0, 255.0);
  return (col & 0x00FFFFFFUL) | (ulAlpha << 24);
}

void menDrawConnectionQuality(INDEX iPing, FLOAT fX0, FLOAT fY0, FLOAT fX1, FLOAT fY1, COLOR col) {
  const CConnectionQualityParams *pcqp = netGetConnectionQualityParams();
  if (pcqp == nullptr || gfx_pGfxDevice == nullptr) return;
  CStaticTexture *ptx = pcqp->cqp_ptxStarFull.Get();
  if (ptx == nullptr) return;
  Box2f aboxBars[ctBars];
  if (!menGetConnectionQualityBars(*pcqp, Box2f(fX0, fY0, fX1, fY1), aboxBars)) return;
  const INDEX ctLit = menGetConnectionQualityLitBars(iPing);
  const COLOR colUnlit = menGetConnectionQualityUnlitColor(*pcqp, col);
  // Unlit bars differ from lit ones in alpha alone, so they need blending to look different.
  gfx_pGfxDevice->SetBlendType(GFU_BT_TRANSLUCENT);
  for (INDEX i = 0; i < ctBars; i++) {
    const Box2f &box = aboxBars[i];
    const Vector3f av[4] = {Vector3f(box.x0, box.y0, 0), Vector3f(box.x0, box.y1, 0), Vector3f(box.x1, box.y1, 0),
                            Vector3f(box.x1, box.y0, 0)};
    // A ping of 150 lights three bars: indices 0 to 2 take the full colour and index 3 the unlit
    // one.
    const COLOR colBar = i < ctLit ? col : colUnlit;
    const COLOR acol[4] = {colBar, colBar, colBar, colBar};
    gfxDrawQuad(ptx, av, Box3f(0, 0, 0, 1, 1, 0), acol);
  }
}

FLOAT hudGetConnectionQualityWidth(FLOAT fHeight) {
  const CConnectionQualityParams *pcqp = netGetConnectionQualityParams();
  if (pcqp == nullptr) return 0.0f;
  const FLOAT fWidth = SBarSizes(*pcqp, fHeight).RowWidth();
  return std::isfinite(fWidth) ? fWidth : 0.0f;
}
