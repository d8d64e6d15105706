/*
 * Turns one blood spray effect into stains on a player's screen. AddStains takes a count from the
 * distance and the room left, then fills a new stain for each from a randomly picked template and
 * further random draws. It stamps each stain with its creation time and duration, from which its
 * age and end follow.
 */
#include "Game/Hud/Elements/Overlays/BloodSprayHudElement.h"
#include "Engine/Effects/Destruction/Kinds/DFXHUDBloodSpray.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Game/Project/Running/ProjectGame.h"
#include <algorithm>
#include <cmath>
#include <numbers>

void CBloodSprayHudElement::AddStains(const CDFXHUDBloodSprayParams &hbsp, FLOAT fDistance) {
  const INDEX ctTemplates = hbsp.hbsp_ahbssStains.Count();
  const FLOAT fMaxDistance = hbsp.GetMaxDistance();
  // The negated test also refuses a maximal distance that is no number. Without templates the
  // clamp below would get an upper bound of -1 under its lower bound of 0, which std::clamp does
  // not allow.
  if (!(fMaxDistance > 0.0f) || ctTemplates == 0) {
    conError("Invalid HUD blood spray destruction effect params\n");
    return;
  }
  // All the stains at distance 0, one at the maximal distance; counted wide,
  // since the maximum comes from a file, and never past one splash's worth.
  // A player is never nearer than at the spot itself.
  if (fDistance < 0.0f) fDistance = 0.0f;
  const DOUBLE dMax = (DOUBLE)hbsp.hbsp_ctMaxStains;
  // A straight line: with 11 stains at most and a reach of 10, distance 5 gives 11 + 0.5 * (1 -
  // 11) = 6, and distance 12 gives -1, so nothing is added.
  const DOUBLE dStains = dMax + (DOUBLE)fDistance / (DOUBLE)fMaxDistance * (1.0 - dMax);
  if (!(dStains >= 1.0)) return;
  const INDEX ctRoom = HUD_MAX_STAINS_PER_SPLASH - he_arbssRenderedBloodSprayStains.Count();
  const INDEX ctStains = std::max((INDEX)std::min(dStains, (DOUBLE)ctRoom), (INDEX)0);
  const Time tmNow = prjGetCurrentTime();
  he_arbssRenderedBloodSprayStains.Reserve(ctStains);
  for (INDEX iStain = 0; iStain < ctStains; iStain++) {
    // Rounds to the nearest index: with 3 templates a draw of 0.2 gives 0, 0.3 gives 1 and 0.8
    // gives 2.
    const INDEX iTemplate =
      std::clamp((INDEX)std::floor(mthRndF() * (FLOAT)(ctTemplates - 1) + 0.5f), (INDEX)0, ctTemplates - 1);
    const CHUDBloodSprayStain &hbss = hbsp.hbsp_ahbssStains[iTemplate];
    if (hbss.hbss_ptxStainTexture.Get() == nullptr) {
      conError("Texture is not defined HUD blod spray stain!\n");
      continue;
    }
    // A template out of reach still uses up its turn, so fewer than ctStains may be added.
    if (fDistance > hbss.GetMaxDistance()) continue;
    CRenderedBloodSprayStain &rbss = he_arbssRenderedBloodSprayStains.Push();
    rbss.rbss_ptxStainTexture = hbss.hbss_ptxStainTexture;
    rbss.rbss_btBlendType = hbss.hbss_btBlendType;
    rbss.rbss_grColorGradient = hbss.hbss_grColorGradient;
    rbss.rbss_pgrAlphaThresholdGraph = hbss.hbss_pgrAlphaThresholdGraph;
    rbss.rbss_phbspParams = const_cast<CDFXHUDBloodSprayParams *>(&hbsp);
    // The draws in this order: x, y, rotation, stretch, its sign, duration.
    const FLOAT fX = mthRndF() * 640.0f;
    // Drawn in a statement of its own, since C++ leaves the order in which call arguments are
    // evaluated open.
    const FLOAT fY = mthRndF() * 480.0f;
    rbss.rbss_vPosition = Vector2f(fX, fY);
    rbss.rbss_fRotation = hbss.hbss_bCanBeRotated ? mthRndF() * 2.0f * std::numbers::pi_v<FLOAT> : 0.0f;
    rbss.rbss_fStretch = (mthRndF() * 0.5f + 0.75f) * hbss.hbss_fTextureStretch;
    if (mthRndF() >= 0.5f) rbss.rbss_fStretch = -rbss.rbss_fStretch;
    rbss.rbss_tmCreated = tmNow;
    rbss.rbss_fDuration = (mthRndF() * 0.5f + 0.75f) * hbss.hbss_fDuration;
  }
}
