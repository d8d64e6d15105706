// Two answers the puppet's view asks of the player: the weapon's zoom of
// the field of view, and how strongly the beacon and objective distances
// show after the way-point key.

#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Project/Running/ProjectGame.h"
#include <algorithm>
#include <cmath>

FLOAT CPlayerPuppetEntity::GetFOVMultiplier(void) {
  // A zoom of 0 or a broken one would leave no view at all.
  const FLOAT fMultiplier = en_fWeaponFOVMultiplier;
  return std::isfinite(fMultiplier) && fMultiplier > 0.0f ? fMultiplier : 1.0f;
}

FLOAT CPlayerPuppetEntity::GetBeaconOverlayOpacity(void) {
  const CPlayerBrainEntity *pbr = dynamic_cast<const CPlayerBrainEntity *>(en_henOperator.Get());
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  if (pbr == nullptr || pggp == nullptr) return 0.0f;
  const FLOAT fStay = pggp->ggp_fBeaconAndObjStayTime;
  const FLOAT fFadeOut = pggp->ggp_fBeaconAndObjFadeOutTime;
  const FLOAT fLeft = fStay + fFadeOut - timToSeconds(prjGetCurrentTime() - pbr->en_tmLastPressedWayPoint);
  // Without a fade-out the distances vanish at once when the stay ends.
  if (!(fFadeOut > 0.0f)) return fLeft > 0.0f ? 1.0f : 0.0f;
  return std::clamp(fLeft / fFadeOut, 0.0f, 1.0f);
}
