// What players see through and where they may hide.

#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Environment/Cameras/CameraEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/AI/Navigation/HidingSpots/HidingSpot.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <limits>
#include <typeinfo>

// The candidate is used only if its type is exactly CPlayerPuppetEntity; a derived type goes on to
// the distance search. The null test must come first, since typeid of a dereferenced null pointer
// throws.
CPlayerPuppetEntity *GetPlayerOrClosestPlayer(CEntity *pen, CEntity *penCandidate) {
  if (penCandidate != nullptr && typeid(*penCandidate) == typeid(CPlayerPuppetEntity)) {
    return static_cast<CPlayerPuppetEntity *>(penCandidate);
  }
  if (pen == nullptr) return nullptr;
  QuatVect qv;
  pen->GetPlacement(qv);
  return GetClosestPlayerPuppet(qv.v, 3e38f);
}

// The world's camera counts only while the brain has no puppet. A puppet without a camera gives
// null even if the world has one.
CCameraEntity *GetPlayerCurrentCamera(CPlayerBrainEntity *pbr) {
  if (pbr == nullptr) return nullptr;
  if (CPlayerPuppetEntity *ppup = pbr->GetPuppet()) return ppup->GetCurrentCamera();
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  return pwie != nullptr ? pwie->GetCamera() : nullptr;
}

BOOL IsPlayerViewingThroughCamera(CPlayerBrainEntity *pbr) { return GetPlayerCurrentCamera(pbr) != nullptr; }

BOOL IsPlayerDamageIgnored(CPlayerBrainEntity *pbr) {
  if (pbr == nullptr) return FALSE;
  CPlayerPuppetEntity *ppup = pbr->GetPuppet();
  // In a network game, during the period after booting and without a ride, the difficulty option
  // alone decides and the camera is not asked. In every other case damage is ignored exactly while
  // the player looks through a camera.
  if (prjIsNetworkGame() && pbr->en_bInvulnerablePeriodOnBootActive &&
      (ppup == nullptr || ppup->en_henRide.Get() == nullptr)) {
    CGameInfoEntity *pgie = wldGetGameInfo();
    return pgie != nullptr && pgie->en_gamGameParams.sgp_doDifficulty.do_bInvulnerableAfterSpawning;
  }
  return IsPlayerViewingThroughCamera(pbr);
}

CHidingSpot *GetClosestHidingSpot(const Vector3f &vPoint) {
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (CODEGUARD_CHECK(pwie == nullptr)) return nullptr;
  CHidingSpot *phsClosest = nullptr;
  FLOAT fClosest = std::numeric_limits<FLOAT>::max();
  for (INDEX i = 0; i < pwie->en_chsHidingSpots.Count(); i++) {
    CHidingSpot *phs = pwie->en_chsHidingSpots[i];
    // Squared distances suffice because they are only compared with each other: 3 and 4 order the
    // same as 9 and 16. The first spot in the list wins a tie.
    const FLOAT fDistance = LengthSquared(phs->hs_qvAbsPlacement.v - vPoint);
    if (fDistance >= fClosest) continue;
    fClosest = fDistance;
    phsClosest = phs;
  }
  return phsClosest;
}
