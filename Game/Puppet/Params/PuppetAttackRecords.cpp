// Copies of the attack records (their curves and movers are owned) and the
// lookups of attacks by name and by fire button.
#include "Game/Puppet/Params/PuppetParams.h"
#include "Game/AI/Movers/MoveCharacter.h"
#include "Engine/Base/Curves/Graph.h"
#include <array>
#include <utility>

BOOL CBulletFiring::IsRay(void) const {
  return bf_btBulletType == BT_RAY_STATIC_TRAIL || bf_btBulletType == BT_RAY_MOVING_TRAIL ||
         bf_btBulletType == BT_RAY_NO_TRAIL;
}

namespace {
// A missing curve stays missing in the copy.
CGraph *CloneGraph(const CGraph *pgr) { return pgr != nullptr ? pgr->Clone() : nullptr; }

// The blast's owned curves, in one list so that copies, moves and the
// destructor treat them alike.
template<class B> auto BlastGraphs(B &sb) {
  // Holds the addresses of the pointers, not the curves, so callers can replace them in place. A
  // new owned curve must be added here, and the fixed array of 5 in the move assignment must grow
  // with it; otherwise two blasts would share it and both delete it.
  return std::array{&sb.sb_pgrPitchOverDistance, &sb.sb_pgrScateringOverConsecutiveShoots,
                    &sb.sb_pgrPredictionOverConsecutiveShoots, &sb.sb_pgrUDMissOverConsecutiveShoots,
                    &sb.sb_pgrLRMissOverConsecutiveShoots};
}

// Searches from the front, so the first of several records with the same name wins. The result
// points into the list itself and must not be kept once the list changes.
template<class T> const T *FindNamed(const CStaticStackArray<T> &at, IDENT T::*pidName, const IDENT &idName) {
  for (INDEX i = 0; i < at.Count(); i++) {
    if (at[i].*pidName == idName) return &at[i];
  }
  return nullptr;
}

// The first record bound to the button wins. idName is written only on a match, so the caller must
// give it a value for the other case.
template<class T> BOOL FindFire(const CStaticStackArray<T> &at, IDENT T::*pidName, PlayerFire T::*ppf, PlayerFire pf,
                                IDENT &idName) {
  for (INDEX i = 0; i < at.Count(); i++) {
    if (at[i].*ppf != pf) continue;
    idName = at[i].*pidName;
    return TRUE;
  }
  return FALSE;
}
}  // namespace

// The assignment deletes the curves held so far, so the curve pointers must have their initial
// values before it runs.
CShootBlast::CShootBlast(const CShootBlast &other) { *this = other; }
CShootBlast::CShootBlast(CShootBlast &&other) noexcept { *this = std::move(other); }

// Makes a deep copy: each blast owns its curves, and the two can be destroyed in either order.
CShootBlast &CShootBlast::operator=(const CShootBlast &other) {
  // Without this test a self-assignment would delete the curves and then clone the deleted ones.
  if (this == &other) return *this;
  auto apgrMine = BlastGraphs(*this);
  for (CGraph **ppgr : apgrMine) grDeleteGraph(*ppgr);
  // The plain members first, then the curves are cloned over the copied pointers.
  sb_idBlast = other.sb_idBlast;
  sb_idBarellAttachment = other.sb_idBarellAttachment;
  sb_fBarrelShootoutDeclineH = other.sb_fBarrelShootoutDeclineH;
  sb_fBarrelShootoutDeclineP = other.sb_fBarrelShootoutDeclineP;
  sb_idProjectileObsolete = other.sb_idProjectileObsolete;
  sb_pgppProjectileParams = other.sb_pgppProjectileParams;
  sb_bfBulletFiring = other.sb_bfBulletFiring;
  sb_fScatteringDistance = other.sb_fScatteringDistance;
  sb_fMinScatteringRange = other.sb_fMinScatteringRange;
  sb_fMaxScatteringRange = other.sb_fMaxScatteringRange;
  sb_fMinScatteringHeading = other.sb_fMinScatteringHeading;
  sb_fMaxScatteringHeading = other.sb_fMaxScatteringHeading;
  sb_fMinScatteringPitch = other.sb_fMinScatteringPitch;
  sb_fMaxScatteringPitch = other.sb_fMaxScatteringPitch;
  sb_fMinPredictionRatio = other.sb_fMinPredictionRatio;
  sb_fMaxPredictionRatio = other.sb_fMaxPredictionRatio;
  sb_fMinThrowPitch = other.sb_fMinThrowPitch;
  sb_fMaxThrowPitch = other.sb_fMaxThrowPitch;
  sb_fMinThrowingVelocity = other.sb_fMinThrowingVelocity;
  sb_fMaxThrowingVelocity = other.sb_fMaxThrowingVelocity;
  const auto apgrOther = BlastGraphs(other);
  // Overwriting the pointers loses nothing, as the old curves were deleted at the start. Both
  // arrays list the curves in the same order, so index i means the same curve on both sides.
  for (size_t i = 0; i < apgrMine.size(); i++) *apgrMine[i] = CloneGraph(*apgrOther[i]);
  return *this;
}

// Only the curves are really moved. The plain members go through the copy assignment, so a member
// added there is covered here as well.
CShootBlast &CShootBlast::operator=(CShootBlast &&other) noexcept {
  if (this == &other) return *this;
  auto apgrMine = BlastGraphs(*this);
  auto apgrOther = BlastGraphs(other);
  // Copy the plain members with the curves left empty on the other side
  // for a moment, then take the curves over.
  CGraph *apgrTaken[5];
  // With its pointers empty the source offers the copy nothing to clone, and its destructor will
  // not delete the curves taken here.
  for (size_t i = 0; i < apgrOther.size(); i++) {
    apgrTaken[i] = *apgrOther[i];
    *apgrOther[i] = nullptr;
  }
  *this = static_cast<const CShootBlast &>(other);
  // The copy deleted this blast's old curves and left null pointers, so the taken ones can simply
  // be put in.
  for (size_t i = 0; i < apgrMine.size(); i++) *apgrMine[i] = apgrTaken[i];
  return *this;
}

// The pointers are cleared after the deletion, so none is left pointing at a deleted curve.
CShootBlast::~CShootBlast() {
  for (CGraph **ppgr : BlastGraphs(*this)) {
    grDeleteGraph(*ppgr);
    *ppgr = nullptr;
  }
}

CShootingProcess::CShootingProcess(const CShootingProcess &other) { *this = other; }
CShootingProcess::CShootingProcess(CShootingProcess &&other) noexcept { *this = std::move(other); }

// The mover is owned and is cloned. A new member must be added to this list by hand, or copies and
// moves will silently miss it.
CShootingProcess &CShootingProcess::operator=(const CShootingProcess &other) {
  if (this == &other) return *this;
  // The clone is made before the old mover is deleted, so this process keeps its mover until the
  // new one exists.
  SMoveCharacter *pmcClone = aiCloneMover(other.sp_pmcCharacterMover);
  aiDeleteMover(sp_pmcCharacterMover);
  sp_idName = other.sp_idName;
  sp_fStartAttackDistance = other.sp_fStartAttackDistance;
  sp_fMaxWaitStartAttackPeriod = other.sp_fMaxWaitStartAttackPeriod;
  sp_bAttackTargetIfCantBeSeen = other.sp_bAttackTargetIfCantBeSeen;
  sp_fStopAttackAngle = other.sp_fStopAttackAngle;
  sp_pfPlayerFire = other.sp_pfPlayerFire;
  sp_pmcCharacterMover = pmcClone;
  sp_fWaitBeforeShooting = other.sp_fWaitBeforeShooting;
  sp_idPrepareAnimation = other.sp_idPrepareAnimation;
  sp_idAimAnimation = other.sp_idAimAnimation;
  sp_bLerpInAimAnimation = other.sp_bLerpInAimAnimation;
  sp_bLerpOutAimAnimation = other.sp_bLerpOutAimAnimation;
  sp_fAimTime = other.sp_fAimTime;
  sp_fWaitBeforeFirstAutoBlast = other.sp_fWaitBeforeFirstAutoBlast;
  sp_asaShootAnimations = other.sp_asaShootAnimations;
  sp_fWaitAfterLastAutoBlast = other.sp_fWaitAfterLastAutoBlast;
  sp_bMustStopToShoot = other.sp_bMustStopToShoot;
  sp_idReloadAnimation = other.sp_idReloadAnimation;
  sp_bUnprepareAsInvertedPrepare = other.sp_bUnprepareAsInvertedPrepare;
  sp_idUnprepareAnimation = other.sp_idUnprepareAnimation;
  sp_fWaitAfterShooting = other.sp_fWaitAfterShooting;
  sp_pflpShootFastLight = other.sp_pflpShootFastLight;
  sp_csbBlasts = other.sp_csbBlasts;
  return *this;
}

// Takes over the mover and copies the rest, the blasts included, so the source keeps its name and
// blasts but no longer has a mover.
CShootingProcess &CShootingProcess::operator=(CShootingProcess &&other) noexcept {
  if (this == &other) return *this;
  // Emptying the source's pointer keeps the copy from cloning the mover and keeps the source's
  // destructor from deleting it.
  SMoveCharacter *pmcTaken = other.sp_pmcCharacterMover;
  other.sp_pmcCharacterMover = nullptr;
  *this = static_cast<const CShootingProcess &>(other);
  sp_pmcCharacterMover = pmcTaken;
  return *this;
}

CShootingProcess::~CShootingProcess() {
  aiDeleteMover(sp_pmcCharacterMover);
  sp_pmcCharacterMover = nullptr;
}

const CShootBlast *CShootingProcess::FindBlast(const IDENT &idBlast) const {
  return FindNamed(sp_csbBlasts, &CShootBlast::sb_idBlast, idBlast);
}

// Takes the list rather than an attack, so that any record with melee blasts can use the same
// lookup.
const CMeleeBlast *FindMeleeBlast(const CStaticStackArray<CMeleeBlast> &cmb, const IDENT &idBlast) {
  return FindNamed(cmb, &CMeleeBlast::mb_idBlast, idBlast);
}
CMeleeAttack::CMeleeAttack() { sp_cmbMeleeBlasts.SetAllocationStep(16); }
CRunOverFoeAttack::CRunOverFoeAttack() { rof_cmbMeleeBlasts.SetAllocationStep(16); }

const CShootingProcess *CPuppetAttack::FindShootingProcess(const IDENT &idName) const {
  return FindNamed(pa_aspShoot, &CShootingProcess::sp_idName, idName);
}
const CMeleeAttack *CPuppetAttack::FindMeleeAttack(const IDENT &idName) const {
  return FindNamed(pa_cmaMelee, &CMeleeAttack::ma_idName, idName);
}
const CLeapAttack *CPuppetAttack::FindLeapAttack(const IDENT &idName) const {
  return FindNamed(pa_claLeap, &CLeapAttack::la_idName, idName);
}
const CRunOverFoeAttack *CPuppetAttack::FindRunOverFoeAttack(const IDENT &idName) const {
  return FindNamed(pa_crofRunOverFoe, &CRunOverFoeAttack::rof_idName, idName);
}

// Returns the kind of attack and puts its name in idName; the pair selects the matching Find
// method above. Kinds are tried in a fixed order, so if a shooting process and a melee attack
// share a button, the result is AK_SHOOT with the shooting process's name.
INDEX CPuppetAttack::FindByPlayerFire(PlayerFire pf, IDENT &idName) const {
  // Clears what the caller passed in, so that AK_NONE comes with an empty name and not an old one.
  idName = IDENT();
  if (FindFire(pa_aspShoot, &CShootingProcess::sp_idName, &CShootingProcess::sp_pfPlayerFire, pf, idName)) {
    return AK_SHOOT;
  }
  if (FindFire(pa_cmaMelee, &CMeleeAttack::ma_idName, &CMeleeAttack::ma_pfPlayerFire, pf, idName)) return AK_MELEE;
  if (FindFire(pa_claLeap, &CLeapAttack::la_idName, &CLeapAttack::la_pfPlayerFire, pf, idName)) return AK_LEAP;
  if (FindFire(pa_crofRunOverFoe, &CRunOverFoeAttack::rof_idName, &CRunOverFoeAttack::rof_pfPlayerFire, pf, idName)) {
    return AK_RUN_OVER_FOE;
  }
  return AK_NONE;
}
