/*
 * Finds a hiding spot the puppet can launch onto and turns the puppet to face it, or walks it to
 * the nearest proximity marker while there is none. MoveStep has SelectHidingSpot check or replace
 * the remembered spot, then either forces the look direction or clears it and moves. The spot is a
 * raw pointer shared between steps, so it passes through LfhsListedSpot before it is dereferenced.
 * The forced look lives on the puppet, not in the mover, which is why the destructor takes it
 * back.
 */
#include "Game/AI/Movers/HidingSpots/LookingForHidingSpot.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Brains/FoeManagerEntity.h"
#include "Game/AI/GenericBehaviors/Launches/LaunchSolutions.h"
#include "Game/AI/Navigation/HidingSpots/HidingSpot.h"
#include "Game/AI/Navigation/HidingSpots/HidingSpotProximityMarkerEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CMCLookingForHidingSpot::mdGetDataType(void) const { return mdTypeOf<CMCLookingForHidingSpot>(); }

CMCLookingForHidingSpot::CMCLookingForHidingSpot() { mc_bLookAtFoe = FALSE; }

CMCLookingForHidingSpot::~CMCLookingForHidingSpot() {
  CPuppetEntity *pen = GetPuppet();
  if (pen == nullptr) return;
  pen->en_bUserForcedDesiredLookDir = FALSE;
  pen->en_bForceDesiredLookDir = FALSE;
}

namespace {

// The spot while the world still lists it; null once its owner deleted it.
CHidingSpot *LfhsListedSpot(CHidingSpot *phs) {
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  // The pointer is only compared with the list and not followed, so a spot that is already deleted
  // does no harm here.
  if (phs == nullptr || pwie == nullptr || !pwie->en_chsHidingSpots.Contains(phs)) return nullptr;
  return phs;
}

CPuppetEntity *LfhsCurrentFoePuppet(CBrainEntity *pbr) {
  CFoeManagerEntity *pfm = pbr != nullptr ? pbr->GetFoeManager() : nullptr;
  CBrainEntity *pbrFoe = pfm != nullptr ? dynamic_cast<CBrainEntity *>(pfm->en_henFoe.Get()) : nullptr;
  return pbrFoe != nullptr ? pbrFoe->GetPuppet() : nullptr;
}

}  // namespace

void CMCLookingForHidingSpot::SelectHidingSpot(void) {
  CPuppetEntity *pen = GetPuppet();
  // This must come before the reads of the spot below, since the spot may have gone since the last
  // step.
  mc_phsSelectedHidingSpot = LfhsListedSpot(mc_phsSelectedHidingSpot);
  if (pen == nullptr) {
    mc_phsSelectedHidingSpot = nullptr;
    return;
  }
  const Vector3f vPuppet = pen->GetPlacement().v;
  const Vector3f vEye = vPuppet + Vector3f(0, 1, 0) * aiGetCaveDemonRadius();
  CHidingSpot *phs = mc_phsSelectedHidingSpot;
  // A spot that some puppet has reserved meanwhile is given up, and the search below looks for
  // another.
  if (phs != nullptr && phs->hs_penReservingPuppet.Get() == nullptr) {
    const CLaunchTable *plt = aiGetLaunchTable(LFHS_LAUNCH_SPEED);
    ULONG ulAllowed = LRF_RISING | LRF_FALLING | LRF_FALLING_LOW | LRF_FALLING_MID | LRF_FALLING_HIGH;
    // A ledge is not reached by an arc still rising.
    if (phs->hs_hstHidingSpotType == HST_LEDGE) ulAllowed &= ~(ULONG)LRF_RISING;
    Vector3f vVelocity(0, 0, 0);
    // Only whether an arc exists matters; the velocity found is dropped. Without a launch table
    // the old spot cannot be confirmed and the search runs.
    if (plt != nullptr && FindLaunchSolution(pen, vEye, phs->GetPlacement(vPuppet), ulAllowed, *plt, vVelocity)) {
      return;
    }
  }
  mc_phsSelectedHidingSpot = nullptr;
  CHidingSpot *phsChosen = nullptr;
  Vector3f vVelocity(0, 0, 0);
  const BOOL bFound = FindHidingSpotForLaunch(pen, LfhsCurrentFoePuppet(GetBrain()), LFHS_LAUNCH_SPEED, 60.0f, 20.0f,
                                              HSSF_DIRECTION_FILTERS | HSSF_NEED_SOLUTION, phsChosen, vVelocity);
  mc_phsSelectedHidingSpot = bFound ? phsChosen : nullptr;
}

CharacterMoverResult CMCLookingForHidingSpot::MoveStep(void) {
  CBrainEntity *pbr = GetBrain();
  CPuppetEntity *pen = GetPuppet();
  if (pbr == nullptr || pen == nullptr) return CMR_REPLACE_ME;
  // No spot is chosen from the air: the launch starts from the floor.
  if (!pen->en_bLastTouchedFloor) return CMR_OK;
  // The prologue runs only after the floor check, so a step in the air skips it as well.
  const CharacterMoverResult cmr = SMoveCharacter::MoveStep();
  if (cmr != CMR_OK) return cmr;
  if (pen->en_phsReservedHidingSpot != nullptr) return CMR_REPLACE_ME;

  SelectHidingSpot();
  const Vector3f vBrain = pbr->en_mcd.mcd_vBrain;
  if (CHidingSpot *phs = LfhsListedSpot(mc_phsSelectedHidingSpot)) {
    Vector3f vToSpot = phs->GetPlacement(vBrain).v - vBrain;
    // With the height removed, the angles give a pure heading, and the puppet does not tilt
    // towards a spot above or below it.
    vToSpot.y = 0.0f;
    const Vector3f vAngles = mthDirectionToAngles(aiNormalizeCapped(vToSpot));
    pen->en_vForcedDesiredLookDirEul = Vector3f(vAngles.x, 0.0f, 0.0f);
    pen->en_bForceDesiredLookDir = TRUE;
    pen->en_bUserForcedDesiredLookDir = TRUE;
    return CMR_OK;
  }

  // Without a spot the forced look has to go, or the puppet would walk to the marker still facing
  // the spot it lost.
  pen->en_bForceDesiredLookDir = FALSE;
  pen->en_bUserForcedDesiredLookDir = FALSE;
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (CODEGUARD_CHECK(pwie == nullptr)) return CMR_REPLACE_ME;
  CHidingSpotProximityMarkerEntity *penNearest = nullptr;
  FLOAT fNearest = 0.0f;
  for (INDEX i = 0; i < pwie->en_cenHidingSpotProximityMarkers.Count(); i++) {
    CHidingSpotProximityMarkerEntity *penMarker = pwie->en_cenHidingSpotProximityMarkers[i];
    // Squared distances keep the order and save a root: 3 and 4 compare as 9 and 16. Of equally
    // near markers the first one listed stays.
    const FLOAT fDistance = LengthSquared(penMarker->GetPlacement().v - vBrain);
    if (penNearest == nullptr || fDistance < fNearest) {
      penNearest = penMarker;
      fNearest = fDistance;
    }
  }
  if (penNearest == nullptr) {
    conWarning("'Looking for hiding spot' character mover can't operate correctly without hiding spot proximity "
               "markers!\n");
    return CMR_REPLACE_ME;
  }
  Vector3f vTarget = penNearest->GetPlacement().v;
  AdjustAltitude(vTarget);
  const CharacterMoverResult cmrMove = MoveToPoint(vTarget, FALSE, TRUE);
  if (cmrMove == CMR_NEED_NAVIGATION) {
    // The navigation mover the brain installs heads for the marker, not
    // for the foe.
    pbr->en_bForcedNavTarget = TRUE;
    pbr->en_vNavTargetPoint = vTarget;
  }
  return cmrMove;
}

namespace {
// mc_phsSelectedHidingSpot is not declared as a member: it is a run-time pointer that
// SelectHidingSpot finds again.
constexpr SDeclRecord _adrLookingForHidingSpot[] = {
  mdStruct<CMCLookingForHidingSpot>("CMCLookingForHidingSpot").Base("SMoveCharacter")
    .Display("Looking for hiding spot"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/LookingForHidingSpot", _adrLookingForHidingSpot);
