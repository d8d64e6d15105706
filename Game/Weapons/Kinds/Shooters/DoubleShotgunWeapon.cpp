/*
 * Fires a fixed pattern of pellets through a private shooter entity. The parameters are repaired
 * when read, CreateShooter turns them into the shooter's setup, and OnFire passes the base
 * weapon's verdict on to that shooter. The shooter belongs to the weapon: it is deleted with it,
 * left out of saves, made again on restore and updated after each change of owner.
 */
#include "Game/Weapons/Kinds/Shooters/DoubleShotgunWeapon.h"
#include "Game/Weapons/Kinds/Shooters/ShooterWeapon.h"
#include "Game/Weapons/Kinds/WeaponKinds.h"
#include "Game/Weapons/ShotgunPellets.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRelations.h"

CDoubleShotgunWeaponEntity::CDoubleShotgunWeaponEntity() {
  en_wiWeaponIndex = WI_DOUBLE_SHOTGUN;
  en_fThreatSoundRange = 70.0f;
}

CDoubleShotgunWeaponEntity::~CDoubleShotgunWeaponEntity() { wpnDeleteWeaponShooter(en_henShooter); }

CDataType *CDoubleShotgunWeaponEntity::mdGetDataType(void) const { return mdTypeOf<CDoubleShotgunWeaponEntity>(); }

void CDoubleShotgunWeaponEntity::CreateShooter(void) {
  // The parameters are refreshed before they are fetched, so that the shooter is built from the
  // current ones.
  RefreshParams();
  CBaseWeaponParams *pbwp = GetParams();
  // Parameters of another class lack the pellet fields, so the cast is made only after this test;
  // otherwise the weapon stays without a shooter.
  if (pbwp != nullptr && mdIsDerivedFrom(pbwp->mdGetDataType(), mdTypeOf<CDoubleShotgunWeaponParams>())) {
    const CDoubleShotgunWeaponParams *pwp = static_cast<const CDoubleShotgunWeaponParams *>(pbwp);
    SShooterWeaponSetup sws;
    // The setup points at the shared pattern and does not copy it, so the pattern must outlive its
    // use by the shooter.
    sws.sws_ppatPattern = &wpn_patDoubleShotgun;
    sws.sws_ctBullets = pwp->dswp_ctBullets;
    sws.sws_slBulletDamage = pwp->dswp_slBulletDamage;
    sws.sws_dmtDamageType = DMT_SLUG;
    sws.sws_fRayRadius = wpnShotgunRayRadius();
    wpnCreateWeaponShooter(en_henShooter, *pwp, sws);
  }
}

void CDoubleShotgunWeaponEntity::OnCreate(CEntityProperties *pep) {
  // Made before the base creation and linked to the weapon after it. Both steps are needed: the
  // first builds the shooter from the parameters, the second ties it to this weapon.
  CreateShooter();
  CBaseWeaponEntity::OnCreate(pep);
  wpnReownWeaponShooter(en_henShooter, this);
}

void CDoubleShotgunWeaponEntity::OnAfterRestore(void) {
  // A restored weapon starts with an empty handle and needs a new shooter. One that still has its
  // shooter, or has en_hmiWeapon set, makes none here.
  if (en_hmiWeapon.Get() == nullptr && wpnGetWeaponShooter(en_henShooter) == nullptr) CreateShooter();
  CBaseWeaponEntity::OnAfterRestore();
  wpnReownWeaponShooter(en_henShooter, this);
}

void CDoubleShotgunWeaponEntity::SetOwner(CEntity *penOwner) {
  CBaseWeaponEntity::SetOwner(penOwner);
  wpnReownWeaponShooter(en_henShooter, this);
}

void CDoubleShotgunWeaponEntity::ReacquireOwner(void) {
  CBaseWeaponEntity::ReacquireOwner();
  wpnReownWeaponShooter(en_henShooter, this);
}

BOOL CDoubleShotgunWeaponEntity::OnFire(FLOAT fFirePower, BOOL &bStop) {
  // A shot the base refuses still reaches the helper below, with bFired telling it so; there is no
  // early return.
  const BOOL bFired = CBaseWeaponEntity::OnFire(fFirePower, bStop);
  return wpnFireWeaponShooter(this, en_henShooter, wpnGetDamageInflictorIdentifier(WI_DOUBLE_SHOTGUN), bFired, bStop);
}

CDoubleShotgunWeaponParams::CDoubleShotgunWeaponParams() {
  bswp_btBulletType = BT_PHYSICAL;
  bswp_fScatterDistance = 10.0f;
  bswp_fScatterRadiusMin = 0.0f;
  bswp_fScatterRadiusMax = 1.0f;
  bswp_fBulletVelocity = 100.0f;
  bswp_fBulletRange = 100.0f;
  bwp_ctFiresToReload = 0;
  // The default lower limit on the recoil, which spaces out the shots.
  bwp_fMinRecoilDuration = 1.3f;
}

CDataType *CDoubleShotgunWeaponParams::mdGetDataType(void) const { return mdTypeOf<CDoubleShotgunWeaponParams>(); }

void CDoubleShotgunWeaponParams::mdPostRead(void) {
  static const CDoubleShotgunWeaponParams *const _pdswpDefaults = memNewObject<CDoubleShotgunWeaponParams>();
  RepairScatterParams(_pdswpDefaults);
  // The count is a field of this class, so the shared scatter repair does not cover it. It is
  // repaired here before CreateShooter can use it as the number of pellets.
  wpnRepairBulletCount(this, dswp_ctBullets, "dswp_ctBullets");
  CEntityParams::mdPostRead();
}

CDataType *CDoubleShotgunWeaponProperties::mdGetDataType(void) const { return mdTypeOf<CDoubleShotgunWeaponProperties>(); }
CDataType *CDoubleShotgunWeaponRenderingParams::mdGetDataType(void) const { return mdTypeOf<CDoubleShotgunWeaponRenderingParams>(); }

namespace {
// The flag keeps the handle out of saves and copies, so a copied weapon does not share, and later
// delete, another weapon's shooter.
constexpr SDeclMember _admDoubleShotgunWeapon[] = {
  MD_MEMBER(CDoubleShotgunWeaponEntity, en_henShooter, mdByIndex(0)).Flags(MDF_NOTSAVEDORCOPIED),
};
constexpr SDeclMember _admDoubleShotgunWeaponParams[] = {
  MD_MEMBER(CDoubleShotgunWeaponParams, dswp_ctBullets, "SLONG").Display("Bullets"),
  MD_MEMBER(CDoubleShotgunWeaponParams, dswp_slBulletDamage, "SLONG").Display("Bullet damage"),
};
// The handle type's 0 is what mdByIndex(0) above refers to, so the two numbers must change
// together.
constexpr SDeclRecord _adrDoubleShotgunWeapon[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdStruct<CDoubleShotgunWeaponEntity>("CDoubleShotgunWeaponEntity").Base("CBaseWeaponEntity").Members(_admDoubleShotgunWeapon),
  mdStruct<CDoubleShotgunWeaponParams>("CDoubleShotgunWeaponParams").Base("CBaseScatterWeaponParams")
    .FormerName("SDoubleShotgunWeaponParams").Members(_admDoubleShotgunWeaponParams),
  mdStruct<CDoubleShotgunWeaponProperties>("CDoubleShotgunWeaponProperties").Base("CBaseWeaponProperties")
    .FormerName("SDoubleShotgunWeaponProperties"),
  mdStruct<CDoubleShotgunWeaponRenderingParams>("CDoubleShotgunWeaponRenderingParams").Base("CBaseWeaponRenderingParams")
    .FormerName("SDoubleShotgunWeaponRenderingParams"),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Weapons/Kinds/Shooters/DoubleShotgunWeapon", _adrDoubleShotgunWeapon);
