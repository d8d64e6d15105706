/*
 * Runs a colt as a single weapon or as one half of a pair. Shots go from the base OnFire to a
 * private shooter entity, which is built from the parameters and told of this weapon again
 * whenever the owner changes. The two colts find each other through the player's hand slots: the
 * left one reads the right one's state to fire, and the right one writes the left one's reload
 * time. That time, en_tmReloadDesired, also holds a reload asked for while the colt was busy, and
 * OnStep carries it out.
 */
#include "Game/Weapons/Kinds/Shooters/ColtWeapon.h"
#include "Game/Weapons/Kinds/Shooters/ShooterWeapon.h"
#include "Game/Weapons/Kinds/WeaponKinds.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Input/Vibration/VibroSyncList.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRelations.h"

namespace {

BOOL ColtIsIdle(const CBaseWeaponEntity *pen) { return pen->en_wsState == WS_IDLE || pen->en_wsState == WS_BORING; }

}  // namespace

CColtWeaponEntity::CColtWeaponEntity() {
  en_wiWeaponIndex = WI_COLT;
  en_fThreatSoundRange = 40.0f;
}

CColtWeaponEntity::~CColtWeaponEntity() { wpnDeleteWeaponShooter(en_henShooter); }

CDataType *CColtWeaponEntity::mdGetDataType(void) const { return mdTypeOf<CColtWeaponEntity>(); }

void CColtWeaponEntity::CreateShooter(void) {
  RefreshParams();
  CBaseWeaponParams *pbwp = GetParams();
  // The type is checked because the static_cast below does not check it. With missing or foreign
  // parameters no shooter is made.
  if (pbwp == nullptr || !mdIsDerivedFrom(pbwp->mdGetDataType(), mdTypeOf<CColtWeaponParams>())) return;
  const CColtWeaponParams *pcwp = static_cast<const CColtWeaponParams *>(pbwp);
  SShooterWeaponSetup sws;
  sws.sws_ctBullets = 1;
  sws.sws_slBulletDamage = pcwp->cwp_slBulletDamage;
  sws.sws_dmtDamageType = DMT_BULLET;
  sws.sws_fRayRadius = 0.1f;
  wpnCreateWeaponShooter(en_henShooter, *pcwp, sws);
}

void CColtWeaponEntity::OnCreate(CEntityProperties *pep) {
  CreateShooter();
  CBaseWeaponEntity::OnCreate(pep);
  wpnReownWeaponShooter(en_henShooter, this);
}

void CColtWeaponEntity::OnAfterRestore(void) {
  // The handle is not saved, so it is empty after a load. The second test keeps a shooter that
  // already exists from being made twice.
  if (en_hmiWeapon.Get() == nullptr && wpnGetWeaponShooter(en_henShooter) == nullptr) CreateShooter();
  CBaseWeaponEntity::OnAfterRestore();
  wpnReownWeaponShooter(en_henShooter, this);
}

void CColtWeaponEntity::SetOwner(CEntity *penOwner) {
  CBaseWeaponEntity::SetOwner(penOwner);
  // Follows the base call, so that the weapon already has its new owner when the shooter is
  // updated. The other owner changes keep the same order.
  wpnReownWeaponShooter(en_henShooter, this);
}

void CColtWeaponEntity::ReacquireOwner(void) {
  CBaseWeaponEntity::ReacquireOwner();
  wpnReownWeaponShooter(en_henShooter, this);
}

BOOL CColtWeaponEntity::OnFire(FLOAT fFirePower, BOOL &bStop) {
  const BOOL bFired = CBaseWeaponEntity::OnFire(fFirePower, bStop);
  // Called whether or not the base fired, with both results passed along. The inflictor is looked
  // up by WI_COLT and not by the weapon's own index, so a colt made as a double colt deals damage
  // under the same name.
  return wpnFireWeaponShooter(this, en_henShooter, wpnGetDamageInflictorIdentifier(WI_COLT), bFired, bStop);
}

CBaseWeaponEntity *CColtWeaponEntity::GetOwnerHandWeapon(BOOL bRightHand) const {
  const CPlayerPuppetEntity *ppl = dynamic_cast<const CPlayerPuppetEntity *>(GetOwnerPuppet());
  // Only a player has the two hand slots, so a colt with another owner finds no partner.
  if (ppl == nullptr) return nullptr;
  CEntity *pen = (bRightHand ? ppl->en_henCurrentRightHandWeapon : ppl->en_henCurrentLeftHandWeapon).Get();
  if (pen == nullptr || !mdIsDerivedFrom(pen->mdGetDataType(), mdTypeOf<CBaseWeaponEntity>())) return nullptr;
  return static_cast<CBaseWeaponEntity *>(pen);
}

BOOL CColtWeaponEntity::IsFireHeld(void) {
  if (en_bRightHandWeapon && CBaseWeaponEntity::IsFireHeld()) {
    // The pair never fires while the left colt reloads.
    const CBaseWeaponEntity *penLeft = GetOwnerHandWeapon(FALSE);
    // Without a left weapon nothing holds the right colt back.
    return penLeft == nullptr || penLeft->en_wsState != WS_RELOAD;
  }
  // The left colt follows the right one: while it recoils, a fixed delay
  // after its shot.
  const CBaseWeaponEntity *penRight = GetOwnerHandWeapon(TRUE);
  return penRight != nullptr && penRight->en_wsState == WS_RECOIL && wpnMayStartFiring(this);
}

BOOL CColtWeaponEntity::IsInRecoil(void) {
  if (en_wsState == WS_RECOIL) return TRUE;
  if (en_bRightHandWeapon) return FALSE;
  const CBaseWeaponEntity *penRight = GetOwnerHandWeapon(TRUE);
  // The left colt reports recoil while the right one recoils, even if its own state is different.
  // The right colt answers for itself alone.
  return penRight != nullptr && penRight != this && penRight->en_wsState == WS_RECOIL;
}

BOOL CColtWeaponEntity::NeedsReload(void) {
  if (en_bRightHandWeapon) return CBaseWeaponEntity::NeedsReload();
  // The left colt does not count its shots here; it becomes due at the time the right colt's
  // reload has set for it.
  return en_tmReloadDesired != WPN_TIME_NONE && prjGetCurrentTime() >= en_tmReloadDesired;
}

void CColtWeaponEntity::OnStep(void) {
  // Every colt shot opens a run of its own.
  en_bFirstInARawFiring = TRUE;
  // The step may delete the weapon (its owner dies, say).
  const Handle<CEntity> henThis = en_henThis;
  CBaseWeaponEntity::OnStep();
  if (henThis.Get() == nullptr) return;
  // Checked after the base step, so the state is the one this step ended in. A due time that
  // passes while the colt is busy is kept until the first idle step.
  if (ColtIsIdle(this) && en_tmReloadDesired != WPN_TIME_NONE && prjGetCurrentTime() >= en_tmReloadDesired) {
    StartReload();
  }
}

void CColtWeaponEntity::StartReload(void) {
  const Time tmNow = prjGetCurrentTime();
  if (!ColtIsIdle(this)) {
    // The step reloads once the colt is idle again.
    en_tmReloadDesired = tmNow;
    return;
  }
  // Cleared before the reload begins, or the next idle step would start another.
  en_tmReloadDesired = WPN_TIME_NONE;
  if (en_bRightHandWeapon) {
    // A full colt drops the request, and the left one is not asked to reload either.
    if (en_ctShootsFiredFromRound == 0) return;
    CBaseWeaponEntity *penLeft = GetOwnerHandWeapon(FALSE);
    if (penLeft != nullptr && penLeft != this && mdIsDerivedFrom(penLeft->mdGetDataType(), mdTypeOf<CColtWeaponEntity>())) {
      // A right-hand reload at time 20 makes the left colt due at 20.5355. The type check above is
      // needed because only a colt has this field.
      static_cast<CColtWeaponEntity *>(penLeft)->en_tmReloadDesired = timAddTime(tmNow, WPN_LEFT_COLT_RELOAD_DELAY);
    }
  }
  const CBaseWeaponParams *pbwp = GetParams();
  CVibrationFX *pvfx = pbwp != nullptr ? pbwp->bwp_pvfxChargingVibration.Get() : nullptr;
  // The vibration is optional: without a list or an effect the reload still starts.
  if (en_pvsCharging != nullptr && pvfx != nullptr) en_pvsCharging->Play(pvfx, WPN_COLT_RELOAD_VIBRATION_FLAGS);
  CBaseWeaponEntity::StartReload();
}

CColtWeaponParams::CColtWeaponParams() {
  bswp_btBulletType = BT_RAY_STATIC_TRAIL;
  bswp_fScatterDistance = 10.0f;
  // With both radii at 0 the default shot has no scatter.
  bswp_fScatterRadiusMin = 0.0f;
  bswp_fScatterRadiusMax = 0.0f;
  bswp_fBulletVelocity = 130.0f;
  bswp_fBulletRange = 100.0f;
  bwp_ctFiresToReload = 0;
}

CDataType *CColtWeaponParams::mdGetDataType(void) const { return mdTypeOf<CColtWeaponParams>(); }

void CColtWeaponParams::mdPostRead(void) {
  // One object with the constructor's values, made at the first read and kept as the source of
  // repairs.
  static const CColtWeaponParams *const _pcwpDefaults = memNewObject<CColtWeaponParams>();
  RepairScatterParams(_pcwpDefaults);
  CEntityParams::mdPostRead();
}

CDataType *CColtWeaponProperties::mdGetDataType(void) const { return mdTypeOf<CColtWeaponProperties>(); }
CDataType *CColtWeaponRenderingParams::mdGetDataType(void) const { return mdTypeOf<CColtWeaponRenderingParams>(); }

namespace {
// The 0 in mdByIndex refers to the handle type declared under 0 in the records below; the two must
// agree. The reload time carries no such flag as the shooter's, so a pending reload is not
// excluded from saves.
constexpr SDeclMember _admColtWeapon[] = {
  MD_MEMBER(CColtWeaponEntity, en_henShooter, mdByIndex(0)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CColtWeaponEntity, en_tmReloadDesired, "Time"),
};
constexpr SDeclMember _admColtWeaponParams[] = {
  MD_MEMBER(CColtWeaponParams, cwp_slBulletDamage, "SLONG").Display("Bullet damage"),
};
constexpr SDeclRecord _adrColtWeapon[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdStruct<CColtWeaponEntity>("CColtWeaponEntity").Base("CBaseWeaponEntity").Members(_admColtWeapon),
  mdStruct<CColtWeaponParams>("CColtWeaponParams").Base("CBaseScatterWeaponParams")
    .FormerName("SColtWeaponParams").Members(_admColtWeaponParams),
  mdStruct<CColtWeaponProperties>("CColtWeaponProperties").Base("CBaseWeaponProperties")
    .FormerName("SColtWeaponProperties"),
  mdStruct<CColtWeaponRenderingParams>("CColtWeaponRenderingParams").Base("CBaseWeaponRenderingParams")
    .FormerName("SColtWeaponRenderingParams"),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Weapons/Kinds/Shooters/ColtWeapon", _adrColtWeapon);
