/*
 * Fires the tommy gun's bullets through a separate shooter entity and keeps the run effects in
 * step with the firing. The shooter is built from the parameters on creation or restore, handed on
 * whenever the owner is set or reacquired, and deleted in the destructor. FireDueShots starts the
 * run effects; releasing the trigger, putting the weapon down or deleting it ends them. OnFire
 * runs the base weapon first and passes its result to the shooter.
 */
#include "Game/Weapons/Kinds/Shooters/TommyGunWeapon.h"
#include "Game/Weapons/Kinds/Shooters/AutomaticWeapons.h"
#include "Game/Weapons/Kinds/Shooters/ShooterWeapon.h"
#include "Game/Weapons/Kinds/WeaponKinds.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRelations.h"

CTommyGunWeaponEntity::CTommyGunWeaponEntity() {
  en_wiWeaponIndex = WI_TOMMY_GUN;
  en_fThreatSoundRange = 50.0f;
}

CTommyGunWeaponEntity::~CTommyGunWeaponEntity() { wpnDeleteWeaponShooter(en_henShooter); }

CDataType *CTommyGunWeaponEntity::mdGetDataType(void) const { return mdTypeOf<CTommyGunWeaponEntity>(); }

// The parameters are refreshed before they are read, and their run-time type is checked before the
// cast. On a mismatch the handle stays as it was, so later calls may meet a weapon without a
// shooter.
void CTommyGunWeaponEntity::CreateShooter(void) {
  RefreshParams();
  CBaseWeaponParams *pbwp = GetParams();
  if (pbwp == nullptr || !mdIsDerivedFrom(pbwp->mdGetDataType(), mdTypeOf<CTommyGunWeaponParams>())) return;
  const CTommyGunWeaponParams *puwp = static_cast<const CTommyGunWeaponParams *>(pbwp);
  SShooterWeaponSetup sws;
  sws.sws_ctBullets = 1;
  sws.sws_slBulletDamage = puwp->uwp_slBulletDamage;
  sws.sws_dmtDamageType = DMT_BULLET;
  sws.sws_fRayRadius = wpnAutomaticRayRadius();
  wpnCreateWeaponShooter(en_henShooter, *puwp, sws);
}

void CTommyGunWeaponEntity::OnCreate(CEntityProperties *pep) {
  // The shooter is made before the base call and re-owned after it, once the base class has set
  // the weapon up.
  CreateShooter();
  CBaseWeaponEntity::OnCreate(pep);
  wpnReownWeaponShooter(en_henShooter, this);
}

void CTommyGunWeaponEntity::OnDelete(void) {
  // A release, a put-down and a deletion can follow one another, so wpnEndRunEffects may be called
  // when no run is going on.
  wpnEndRunEffects(this);
  CBaseWeaponEntity::OnDelete();
}

void CTommyGunWeaponEntity::OnAfterRestore(void) {
  // Both handles have to be empty, so a repeated call does not replace a shooter that already
  // exists.
  if (en_hmiWeapon.Get() == nullptr && wpnGetWeaponShooter(en_henShooter) == nullptr) CreateShooter();
  CBaseWeaponEntity::OnAfterRestore();
  wpnReownWeaponShooter(en_henShooter, this);
}

void CTommyGunWeaponEntity::SetOwner(CEntity *penOwner) {
  // The base takes the new owner first; the re-owning call below is given only the weapon.
  CBaseWeaponEntity::SetOwner(penOwner);
  wpnReownWeaponShooter(en_henShooter, this);
}

void CTommyGunWeaponEntity::ReacquireOwner(void) {
  CBaseWeaponEntity::ReacquireOwner();
  wpnReownWeaponShooter(en_henShooter, this);
}

void CTommyGunWeaponEntity::PutDown(BOOL bForce) {
  wpnEndRunEffects(this);
  CBaseWeaponEntity::PutDown(bForce);
}

void CTommyGunWeaponEntity::FireReleased(void) {
  wpnEndRunEffects(this);
  CBaseWeaponEntity::FireReleased();
}

BOOL CTommyGunWeaponEntity::OnFire(FLOAT fFirePower, BOOL &bStop) {
  const BOOL bFired = CBaseWeaponEntity::OnFire(fFirePower, bStop);
  return wpnFireWeaponShooter(this, en_henShooter, wpnGetDamageInflictorIdentifier(WI_TOMMY_GUN), bFired, bStop);
}

void CTommyGunWeaponEntity::FireDueShots(FLOAT fFirePower, BOOL *pbStop) {
  // The flag is read before the base call fires the shots, so the effects are started ahead of the
  // first bullet.
  if (en_bFirstInARawFiring) wpnStartRunEffects(this);
  CBaseWeaponEntity::FireDueShots(fFirePower, pbStop);
}

// mdPostRead repairs scatter values against an object made by this constructor, so a change here
// also changes what a bad stored value becomes.
CTommyGunWeaponParams::CTommyGunWeaponParams() {
  bswp_btBulletType = BT_RAY_STATIC_TRAIL;
  bswp_fScatterDistance = 10.0f;
  bswp_fScatterRadiusMin = 0.0f;
  bswp_fScatterRadiusMax = 0.5f;
  bswp_fBulletVelocity = 130.0f;
  bswp_fBulletRange = 100.0f;
  bwp_ctFiresToReload = 0;
}

CDataType *CTommyGunWeaponParams::mdGetDataType(void) const { return mdTypeOf<CTommyGunWeaponParams>(); }

// The class's own field is an integer, so it has no floats of its own to repair and needs no plan,
// only the scatter repair.
void CTommyGunWeaponParams::mdPostRead(void) {
  static const CTommyGunWeaponParams *const _puwpDefaults = memNewObject<CTommyGunWeaponParams>();
  RepairScatterParams(_puwpDefaults);
  CEntityParams::mdPostRead();
}

CDataType *CTommyGunWeaponProperties::mdGetDataType(void) const { return mdTypeOf<CTommyGunWeaponProperties>(); }
CDataType *CTommyGunWeaponRenderingParams::mdGetDataType(void) const {
  return mdTypeOf<CTommyGunWeaponRenderingParams>();
}

namespace {
// The shooter handle is not saved, which is why OnAfterRestore has to make the shooter again.
constexpr SDeclMember _admTommyGunWeapon[] = {
  MD_MEMBER(CTommyGunWeaponEntity, en_henShooter, mdByIndex(0)).Flags(MDF_NOTSAVEDORCOPIED),
};
constexpr SDeclMember _admTommyGunWeaponParams[] = {
  MD_MEMBER(CTommyGunWeaponParams, uwp_slBulletDamage, "SLONG").Display("Bullet damage"),
};
constexpr SDeclRecord _adrTommyGunWeapon[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdStruct<CTommyGunWeaponEntity>("CTommyGunWeaponEntity").Base("CBaseWeaponEntity").Members(_admTommyGunWeapon),
  mdStruct<CTommyGunWeaponParams>("CTommyGunWeaponParams").Base("CBaseScatterWeaponParams")
    .Members(_admTommyGunWeaponParams),
  mdStruct<CTommyGunWeaponProperties>("CTommyGunWeaponProperties").Base("CBaseWeaponProperties"),
  mdStruct<CTommyGunWeaponRenderingParams>("CTommyGunWeaponRenderingParams").Base("CBaseWeaponRenderingParams"),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Weapons/Kinds/Shooters/TommyGunWeapon", _adrTommyGunWeapon);
