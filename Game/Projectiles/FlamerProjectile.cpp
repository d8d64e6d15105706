// A flame's set-up, its touch that burns what it meets once, setting an
// entity on fire, the flame as its weapon's trail walks it, and the
// reflection of both classes.
#include "Game/Projectiles/FlamerProjectile.h"
#include "Game/Projectiles/RangeDamage.h"
#include "Game/Projectiles/Bullets/DamageInfo.h"
#include "Game/Environment/Flames/VQ1FlameEntity.h"
#include "Game/Weapons/Kinds/FlamerWeapon.h"
#include "Game/Effects/FirstEpisodeRenderables.h"
#include "Game/Materials/JorrMaterial.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <cmath>

namespace {

// How far a burning point on a wall-like surface moves back off it.
constexpr FLOAT FLAMER_WALL_BURN_OFFSET = 0.1f;

CEntity *FlameHullOwner(const CHull *phu) { return phu != nullptr ? phu->as_penOwner : nullptr; }

// The flame entity that already burns on the model: the owner of a flame
// renderable among its children.
CVQ1FlameEntity *BurningFlameOf(CModelRenderable *pmr) {
  for (CAspect *pas = pmr->as_pasFirstChild; pas != nullptr; pas = pas->as_pasNextSibling) {
    if (dynamic_cast<CVQ1FlameRenderable *>(pas) == nullptr) continue;
    if (CVQ1FlameEntity *penFlame = dynamic_cast<CVQ1FlameEntity *>(pas->as_penOwner)) return penFlame;
  }
  return nullptr;
}

}  // namespace

CFlamerProjectileEntity *prjGetFlame(const Handle<CEntity> &hen) {
  CEntity *pen = hen.Get();
  return pen != nullptr ? dynamic_cast<CFlamerProjectileEntity *>(pen) : nullptr;
}

CFlamerProjectileEntity::CFlamerProjectileEntity() { en_ahenAlreadyApplied.SetAllocationStep(16); }
CFlamerProjectileEntity::~CFlamerProjectileEntity() {}

void CFlamerProjectileEntity::OnCreate(CEntityProperties *pep) {
  CGenericProjectileEntity::OnCreate(pep);
  if (en_pbo != nullptr) en_pbo->as_ulFlags |= ASF_NOGRAVITY;
}

ULONG CFlamerProjectileEntity::OnContact(const SContactNotification &cn, ULONG ulSideFlags) {
  CEntity *penOther = FlameHullOwner(cn.cn_phuOther);
  if (penOther != nullptr && penOther == en_diInflictor.di_henInflictor.Get()) return HCF_PASS;
  return CGenericProjectileEntity::OnContact(cn, ulSideFlags);
}

IDENT CFlamerProjectileEntity::GetCollisionCategory(void) { return IDENT("projectile_flame"); }

void CFlamerProjectileEntity::OnTouch(const SContactNotification &cn) {
  CEntity *penOther = FlameHullOwner(cn.cn_phuOther);
  // The shooter is passed through; should a touch reach us anyway, it
  // neither stops the flame nor burns him.
  if (penOther != nullptr && penOther == en_diInflictor.di_henInflictor.Get()) return;
  CGenericProjectileEntity::OnTouch(cn);
  SBaseEntity *pen = dynamic_cast<SBaseEntity *>(penOther);
  if (pen == nullptr) return;
  static const CCollisionCategory caSolid("solid");
  if (cn.cn_phuOther->hu_caCategory == caSolid) {
    if (en_bAlreadyBounced) return;
    en_bAlreadyBounced = TRUE;
  }
  const Handle<CEntity> henTouched(pen);
  for (INDEX i = 0; i < en_ahenAlreadyApplied.Count(); i++) {
    if (en_ahenAlreadyApplied[i] == henTouched) return;
  }
  SetOnFire(pen, cn, en_diInflictor);
  en_ahenAlreadyApplied.Push() = henTouched;

  CDamage dmg;
  dmgSetInflictor(dmg, en_diInflictor);
  dmg.dmg_vDirection = cn.cn_vNormal;
  dmg.dmg_vHitPosition = cn.cn_vPoint;
  dmg.dmg_slAmount = FLAMER_TOUCH_DAMAGE;
  dmg.dmg_eType = DMT_BURNING;
  dmg.dmg_idWeapon = IDENT("Flamer");
  dmg.dmg_hasHitObject = Handle<CAspect>(cn.cn_phuOther);
  pen->ReceiveDamage(dmg);
}

void CFlamerProjectileEntity::SetOnFire(CEntity *pen, const SContactNotification &cn, const CDamageInflictor &di) {
  CBaseEntity *penBase = dynamic_cast<CBaseEntity *>(pen);
  if (penBase == nullptr || dynamic_cast<CBaseProjectileEntity *>(pen) != nullptr) return;
  CModelRenderable *pmr = penBase->GetModelRenderable();
  if (pmr == nullptr) return;
  CVQ1FlameEntity *penFlame = BurningFlameOf(pmr);
  if (penFlame == nullptr) {
    CVQ1FlameProperties *pfp = new (mdTypeOf<CVQ1FlameProperties>()) CVQ1FlameProperties;
    pfp->ep_penTarget = pen;
    penFlame = dynamic_cast<CVQ1FlameEntity *>(pfp->CBaseProperties::CreateEntity());
    obDeleteObject(pfp);
    if (penFlame == nullptr) return;
  }
  const CJorrMaterial *pjm = dynamic_cast<const CJorrMaterial *>(cn.cn_pmaOther);
  const FLOAT fPropagation = pjm != nullptr ? pjm->sm_fFirePropagationSpeed : 0.0f;
  // On a wall-like surface (the normal's vertical part the smallest) the
  // fire starts a little off it.
  const Vector3f &vN = cn.cn_vNormal;
  Vector3f vBurn = cn.cn_vPoint;
  if (std::fabs(vN.y) <= std::fabs(vN.x) && std::fabs(vN.y) < std::fabs(vN.z)) {
    vBurn = vBurn - vN * FLAMER_WALL_BURN_OFFSET;
  }
  penFlame->Ignite(di, vBurn, fPropagation);
}

// ---- the flame as the trail walks it: oldest first, each flame on to the
// newer one it trails into

CFlamerFlame *CFlamerProjectileEntity::GetNextFlame(void) const {
  if (CFlamerProjectileEntity *pfpe = prjGetFlame(en_henFollower)) return pfpe;
  // The newest of its stream: the next is the oldest of the stream fired
  // after it, just before it in the weapon's list.
  const CFlamerWeaponEntity *penWeapon = dynamic_cast<CFlamerWeaponEntity *>(en_henFollower.Get());
  return penWeapon != nullptr ? penWeapon->GetNewerFlame(this) : nullptr;
}

CFlamerFlame *CFlamerProjectileEntity::GetSuccessor(void) const { return prjGetFlame(en_henFollower); }

BOOL CFlamerProjectileEntity::IsActive(void) const { return !IsBeingDeleted() && en_pre != nullptr; }

Vector3f CFlamerProjectileEntity::GetPosition(void) const {
  QuatVect qv;
  GetPlacement(qv);
  return qv.v;
}

BOOL CFlamerProjectileEntity::TrailsIntoWeapon(void) const {
  return dynamic_cast<CFlamerWeaponEntity *>(en_henFollower.Get()) != nullptr;
}

// ---- reflection

CDataType *CFlamerProjectileProperties::mdGetDataType(void) const { return mdTypeOf<CFlamerProjectileProperties>(); }
CDataType *CFlamerProjectileEntity::mdGetDataType(void) const { return mdTypeOf<CFlamerProjectileEntity>(); }

namespace {
#define FE(Member, dtlType) MD_MEMBER(CFlamerProjectileEntity, Member, dtlType)
constexpr SDeclMember _admFlamerProjectileEntity[] = {
  FE(en_henFollower, mdByIndex(0)),
  FE(en_henProjectileListNext, mdByIndex(0)),
  FE(en_bAlreadyBounced, "BOOL"),
  FE(en_ahenAlreadyApplied, mdByIndex(1)),
};
#undef FE
constexpr SDeclRecord _adrFlamerProjectile[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdStaticStackArrayType(1, "CStaticStackArray<Handle<CEntity>>", mdByIndex(0)),
  mdStruct<CFlamerProjectileProperties>("CFlamerProjectileProperties").Base("CGenericProjectileProperties")
    .Display("Flamer projectile"),
  mdStruct<CFlamerProjectileEntity>("CFlamerProjectileEntity").Base("CGenericProjectileEntity")
    .Display("Flamer projectile").Members(_admFlamerProjectileEntity),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Projectiles/FlamerProjectile", _adrFlamerProjectile);
