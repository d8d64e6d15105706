/*
 * Strikes at the moment of each shot and gives a missed swing one more chance. OnFire strikes
 * before the base class handles the shot, and after a miss it leaves a due time in en_tmSecondTry.
 * OnStep compares that time with the span of the current step and strikes again when it falls
 * inside. Both strikes go through TryHit, and either may delete the knife.
 */
#include "Game/Weapons/Kinds/KnifeWeapon.h"
#include "Game/Weapons/Kinds/MeleeRays.h"
#include "Game/Weapons/WeaponConstants.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {
constexpr FLOAT KNIFE_DAMAGE = 100.0f;
constexpr FLOAT KNIFE_SECOND_TRY_DELAY = 0.3f;
}  // namespace

CKnifeWeaponEntity::CKnifeWeaponEntity() {
  en_wiWeaponIndex = WI_KNIFE;
}

CDataType *CKnifeWeaponEntity::mdGetDataType(void) const { return mdTypeOf<CKnifeWeaponEntity>(); }
CDataType *CKnifeWeaponParams::mdGetDataType(void) const { return mdTypeOf<CKnifeWeaponParams>(); }
CDataType *CKnifeWeaponProperties::mdGetDataType(void) const { return mdTypeOf<CKnifeWeaponProperties>(); }
CDataType *CKnifeWeaponRenderingParams::mdGetDataType(void) const { return mdTypeOf<CKnifeWeaponRenderingParams>(); }

BOOL CKnifeWeaponEntity::TryHit(void) {
  CPuppetEntity *penOwner = GetOwnerPuppet();
  // Without an owner the swing counts as a miss.
  if (penOwner == nullptr) return FALSE;
  SMeleeStrike ms;
  ms.ms_fRayRadius = 0.5f;
  ms.ms_bVerticalRays = TRUE;
  ms.ms_fAmount = KNIFE_DAMAGE * penOwner->GetDamageFactor();
  ms.ms_dmtType = DMT_CUT;
  ms.ms_idWeapon = wpn_idKnife;
  ms.ms_idHitEvent = IDENT("KnifeHit");
  return wpnMeleeStrike(this, ms);
}

BOOL CKnifeWeaponEntity::OnFire(FLOAT fFirePower, BOOL &bStop) {
  // The second strike is not made here but left to OnStep.
  if (!TryHit()) en_tmSecondTry = prjGetCurrentTime() + timFromSeconds(KNIFE_SECOND_TRY_DELAY);
  // What the blow hit may have taken the knife with it.
  if (IsBeingDeleted()) {
    // Tells the callers to leave the weapon alone; the base OnFire must not run on a deleted one.
    bStop = TRUE;
    return FALSE;
  }
  return CBaseWeaponEntity::OnFire(fFirePower, bStop);
}

void CKnifeWeaponEntity::OnStep(void) {
  // The base step goes first and may itself end with the knife deleted, hence the test after it.
  CBaseWeaponEntity::OnStep();
  if (IsBeingDeleted()) return;
  const Time tmNow = prjGetCurrentTime();
  const Time tmStepStart = tmNow - timFromSeconds(prjGetTimeStep());
  // The start is excluded and the end included, so consecutive steps never share a moment and the
  // time need not be cleared. With steps of 0.05 s, a try due at 10.32 belongs to the step from
  // 10.30 to 10.35 and to no other.
  if (!(en_tmSecondTry > tmStepStart && en_tmSecondTry <= tmNow)) return;
  // A fallen owner swings no more.
  CPuppetEntity *penOwner = GetOwnerPuppet();
  if (penOwner == nullptr || (penOwner->en_pnfNetFlags & PNF_ALIVE) == 0) return;
  TryHit();
}

void CKnifeWeaponEntity::OnWeaponPutDown(void) { CBaseWeaponEntity::OnWeaponPutDown(); }
void CKnifeWeaponEntity::OnWeaponBroughtUp(void) { CBaseWeaponEntity::OnWeaponBroughtUp(); }

namespace {
// The numbers are those given to the two method records below and must change with them.
constexpr SDeclTypeLink _adtlKnifeWeaponMethods[] = {mdByIndex(0), mdByIndex(1)};
constexpr SDeclRecord _adrKnifeWeapon[] = {
  // Like the base weapon's ends of states, not open to level content.
  MD_METHOD(0, CKnifeWeaponEntity, OnWeaponPutDown, "void"),
  MD_METHOD(1, CKnifeWeaponEntity, OnWeaponBroughtUp, "void"),
  mdStruct<CKnifeWeaponEntity>("CKnifeWeaponEntity").Base("CBaseWeaponEntity").Methods(_adtlKnifeWeaponMethods),
  mdStruct<CKnifeWeaponParams>("CKnifeWeaponParams").Base("CBaseWeaponParams"),
  mdStruct<CKnifeWeaponProperties>("CKnifeWeaponProperties").Base("CBaseWeaponProperties"),
  mdStruct<CKnifeWeaponRenderingParams>("CKnifeWeaponRenderingParams").Base("CBaseWeaponRenderingParams"),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Weapons/Kinds/KnifeWeapon", _adrKnifeWeapon);
