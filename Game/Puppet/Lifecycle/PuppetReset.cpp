// Returning a puppet to its spawn state (at creation, boot and reuse).
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Materials/MaterialAttributes.h"
#include "Network/NetworkState.h"

namespace {
// Lies before time zero, so an event stamped with it is already 100LL << 32 in the past when the
// clock reads 0.
constexpr Time TM_LONG_AGO = Time{-(100LL << 32)};
}

// A factor is neutral at 1, so scaling by it changes nothing. The thrust angle override is not a
// factor and gets -1 instead.
void CPuppetEntity::ResetSpeedMultipliers(void) {
  en_fSpeedMultiplier = 1.0f;
  en_fMoverMultiplier = 1.0f;
  en_fDecelMultiplier = 1.0f;
  en_fAccelMultiplier = 1.0f;
  en_fTurningVelocityMultiplier = 1.0f;
  en_fThrustAddingAngleOverride = -1.0f;
  en_ava.ava_fAccelerationMultiplier = 1.0f;
  en_ava.ava_fDeccelerationMultiplier = 1.0f;
  en_ava.ava_fSpeedMultiplier = 1.0f;
  en_ava.ava_fMovingRotationMultiplier = 1.0f;
  en_ava.ava_fStandingRotationMultiplier = 1.0f;
}

// Forgets the contacts, but keeps them when a body exists and is not active. A puppet without a
// body is cleared as well. ResetState goes through here, so a puppet whose body rests comes out of
// a reset with its floor and touch fields unchanged.
void CPuppetEntity::ResetTouchState(void) {
  // A resting body hears of no new contacts: what it touched still holds.
  if (en_pbo != nullptr && (en_pbo->as_ulFlags & ASF_ACTIVE) == 0) return;
  // Without a floor the normal still is a unit vector pointing up, not zero like the
  // strongest-touch normal below.
  en_vFloorNormal = Vector3f(0, 1, 0);
  en_bTouchedAnything = FALSE;
  en_hboFloor = nullptr;
  en_bTouchedFloor = FALSE;
  en_pmaMaterialTheirs = nullptr;
  en_hhuStrongestTouch = nullptr;
  en_vStrongestTouchNormal = Vector3f(0, 0, 0);
  en_fMaxDotTouchNormalAndRelVelocity = 0.0f;
  en_pmaDipContentMaterial = nullptr;
  en_fFluidRatio = 0.0f;
  en_fFluidDensity = 0.0f;
}

void CPuppetEntity::ResetWallContact(void) {
  en_henTouchedWall = nullptr;
  // The height is close to the lowest a 32-bit float can hold, so a real contact point lies above
  // it.
  en_vWallContact = Vector3f(0, -3e38f, 0);
  en_bRealWallContact = TRUE;
  en_pmaWall = nullptr;
}

// Puts the fields back in an order that matters in places: defaults come first, then values from
// the parameters, then the instance's own overrides. The state is assigned directly, so the thinks
// are cancelled here just as SetState would do it; a think left pending would otherwise fire into
// the fresh state.
void CPuppetEntity::ResetState(void) {
  RemoveBurnOutMaterials();
  CancelThinks();
  en_psState = PS_DEFAULT;

  // Without authority these fields keep their values: a reset on such a machine does not wipe the
  // movement goal, the look target or the last set mechanism.
  if (netHasAuthority()) {
    en_mtMoveType = MT_NONE;
    en_vGoalPoint = Vector3f(0, 0, 0);
    en_vLastReachedGoalPoint = Vector3f(0, 0, 0);
    en_bGoalPointReached = FALSE;
    en_bPatrollingMarkers = FALSE;
    en_henLookTarget = nullptr;
    en_idLastSetMechanism = IDENT();
  }

  ResetTouchState();
  en_rsRidingState = RS_NOT_RIDING;
  en_bAvatarViewMode = TRUE;
  en_fLastRotationAngle = 0.0f;
  en_fPitchAddedToDesiredLookDirEul = 0.0f;
  en_vPosWhenGPIsSet = Vector3f(0, 0, 0);
  ResetSpeedMultipliers();
  en_idLastSetCollisionCategory = IDENT();
  en_ulLastSetMechanismFlags = 0;
  en_bForceDesiredLookDir = FALSE;
  en_bUserForcedDesiredLookDir = FALSE;

  en_iLastSoundSrc = 0;
  en_idCurrentAttackID = IDENT();
  en_idCurrentBlast = IDENT();
  en_iCurrentWayToSeat = -1;
  FreeLocalMove();
  en_slLastDamage = 0;
  en_dmtDeathDamageType = DMT_NONE;
  en_qvDeathPlacement = QuatVect::Identity();
  en_slAccuDamage = 0;
  en_vAccuDamageDir = Vector3f(0, 0, 0);
  en_avAccuDamagePos.Clear();
  en_slAccuHeal = 0;
  en_bHealing = FALSE;

  en_tmLastHeal = TM_LONG_AGO;
  en_tmLastPuppetKicked = TM_LONG_AGO;
  en_tmLastNonPuppetKicked = TM_LONG_AGO;
  en_tmLastDamageAppliedByMaterial = TM_LONG_AGO;
  en_tmLastDamageAppliedByContent = TM_LONG_AGO;
  en_tmForcingBackward = TM_LONG_AGO;
  en_tmForcingForward = TM_LONG_AGO;
  en_tmSlowingDown = TM_LONG_AGO;
  en_tmLastSteeringRadiusAdjust = TM_LONG_AGO;
  en_tmMinSteerRLastLerped = TM_LONG_AGO;
  en_tmMaxSteeringStarted = TM_LONG_AGO;
  en_tmLastCameraRayCast = TM_LONG_AGO;
  en_tmFire0Pressed = TM_LONG_AGO;
  // Set back by 1LL << 32, a hundredth of TM_LONG_AGO, so a test on the time since the last damage
  // sees a much shorter gap than the tests on the stamps above.
  en_tmLastDamage = Time{-(1LL << 32)};
  en_tmLastFloorTouch = Time{0};

  en_vLastDamageDirectionAbs = Vector3f(0, 0, 0);
  en_bLookAhead = FALSE;
  en_bLookAheadAllowed = TRUE;
  en_bAllowMovingForward = TRUE;
  en_bMeleeHitFoe = FALSE;
  en_bMountee = FALSE;
  en_bSlowingDownToReachGP = FALSE;
  en_bBrakingToStopOnGP = FALSE;
  en_bRotatingOnGP = FALSE;
  // Stands for a puppet without parameters; the parameters' initial steer radius replaces it
  // further down, as their moving abilities replace the zeros set below.
  en_fMinSteerR = 10.0f;
  ResetWallContact();

  en_iLastFiredBarrel = 0;
  en_maMoveAbilities = 0;
  en_maLastMoveAbilities = 0;
  en_fLast3rdPersonCameraHitDistance = 100.0f;
  en_f3rdCameraBehindRatio = 1.0f;
  en_vOperatorAimPoint = Vector3f(0, 0, 0);

  // The puppet starts at full health: with a maximum of 150 both values become 150.
  const SLONG slMax = GetMaxHealthFromParams();
  en_slHealthMax.Set(slMax);
  en_slHealth.Set(slMax);
  en_slArmor.Set(0);
  en_slDamageDistributionError = 0;

  // Must follow the defaults above, which would otherwise overwrite these values. Without
  // parameters the flocking range and cache time keep what they held before the reset.
  if (const CPuppetParams *ppp = en_pppPuppetParams.Get()) {
    const CMovingAbilities &ma = ppp->pp_maMovingAbilities;
    en_fMinSteerR = ma.ma_fInitialSteerRadius;
    en_maMoveAbilities = ma.ma_maMovingAbilities;
    en_maLastMoveAbilities = ma.ma_maMovingAbilities;
    en_maMoveAbilitiesTemp = ma.ma_maMovingAbilities;
    en_fFlockingRange = ma.ma_fFlockingRange;
    en_fFlockingCacheTime = ma.ma_fFlockingCacheTime;
  }
  // The instance's values win over the parameters, so they come after them. The two tests differ
  // at zero: a cache time of 0 leaves the parameters' value, while a range of 0 is a real
  // override. With a range of 5 in the parameters, an instance range of 0 gives 0 and one of -1
  // leaves 5.
  if (en_fInstanceFlockingCacheTime > 0.0f) en_fFlockingCacheTime = en_fInstanceFlockingCacheTime;
  if (en_fInstanceFlockingRange >= 0.0f) en_fFlockingRange = en_fInstanceFlockingRange;

  en_henCurrentTacticEntity = nullptr;
  en_henDesiredTacticEntity = nullptr;
  en_penCurrentPathMarker = nullptr;
  en_penLastReachedMarker = nullptr;
  // Sets all 32 ability bits again, undoing the zero that OnShutDown leaves.
  en_ulPuppetExecutionAbilities = 0xFFFFFFFFUL;
  en_eaNearPuppets.Clear();
  // Clears the low 24 bits and keeps the ones above: 0x01000003 becomes 0x01000000. A flag that
  // has to outlive a reset must therefore sit at bit 24 or higher, here and in the local flags.
  en_pnfNetFlags &= ~0xFFFFFFUL;
  en_plfLocalFlags &= ~0xFFFFFFUL;
  en_ubLastSeenFireButtonStates = 0;
  en_vClientPositionError = Vector3f(0, 0, 0);
  en_fDesiredIdlePeriod = -1.0f;
  en_ctSpawnSourceRequests = 0;
  en_ctAmmoPrimary = -1;
  en_ctAmmoSecondary = -1;
  // So large that no practical height reaches it.
  en_fMaxAltitude = 3e38f;
  en_henSpawnerThatUsesUs = nullptr;
  en_bTouchedFloorOnce = FALSE;
  en_henPlacementEntity = nullptr;
  en_henCarrying = nullptr;
  en_hboCarrying = nullptr;
  en_hmechCarried = nullptr;
  en_iCarriedPartIndex = -1;
  en_qvGrabRel = QuatVect::Identity();
  en_fMovingSoundVolume = 1.0f;
  en_bDisableFallingDamageOnNextTouch = FALSE;
  en_bRenderedSinceLastCheck = FALSE;
  en_fFrozenPercentage = 0.0f;
  en_tmFrozenStateChanged = Time{0};
  en_ctExecutedShootingAttacks = 0;
}
