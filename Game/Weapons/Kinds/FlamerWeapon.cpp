/*
 * Launches flames and links them so that a trail can be drawn through them. Outside clients,
 * OnFire creates each flame, puts it at the head of a list running from newest to oldest, and
 * makes it the follower of the flame before it in the same stream. CreateTrail builds the
 * renderable that gets this weapon as its source; GetFirstFlame, GetNewerFlame and GetFirePosition
 * answer from the list and the muzzle. Links are followed through handles, and a walk ends at the
 * first one that yields no flame.
 */
#include "Game/Weapons/Kinds/FlamerWeapon.h"
#include "Game/Weapons/Params/WeaponParamsChecks.h"
#include "Game/Projectiles/FlamerProjectile.h"
#include "Game/Projectiles/Bullets/BulletRay.h"
#include "Game/Projectiles/Bullets/DamageInfo.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Physics/Rays/LOSRequest.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Network/NetworkState.h"
#include <cmath>

namespace {
// The longest run of the flame list a walk follows: a saved game's links
// may close a loop.
constexpr INDEX FLAMER_MAX_FLAMES = 4096;

// Zero, negative numbers, infinity and NaN all fail; NaN does because its comparison with zero is
// false.
BOOL FlamerUsableSeconds(FLOAT f) { return f > 0.0f && std::isfinite(f); }
}  // namespace

CFlamerWeaponEntity::CFlamerWeaponEntity() {
  en_wiWeaponIndex = WI_FLAMER;
  en_fThreatSoundRange = 30.0f;
}

CDataType *CFlamerWeaponEntity::mdGetDataType(void) const { return mdTypeOf<CFlamerWeaponEntity>(); }

void CFlamerWeaponEntity::OnCreate(CEntityProperties *pep) {
  // CreateTrail reads the owner, the parameters and the fire animation, so the base class has its
  // turn first.
  CBaseWeaponEntity::OnCreate(pep);
  CreateTrail();
}

// The null test matters: a second trail would overwrite the handle, and OnDelete could then no
// longer reach the first.
void CFlamerWeaponEntity::OnAfterRestore(void) {
  CBaseWeaponEntity::OnAfterRestore();
  // The trail is made in each run; a saved game keeps none.
  if (en_hreFlamerTrailRenderable.Get() == nullptr) CreateTrail();
}

void CFlamerWeaponEntity::CreateTrail(void) {
  CFlamerTrailRenderable *pftr = new (mdTypeOf<CFlamerTrailRenderable>()) CFlamerTrailRenderable;
  en_hreFlamerTrailRenderable = pftr;
  pftr->re_pftsWeapon = this;
  pftr->as_penOwner = this;
  CBaseEntity *penOwner = dynamic_cast<CBaseEntity *>(en_henOwner.Get());
  // The owner is optional. One without a model still gives the trail its place, but no parent to
  // move with.
  if (penOwner != nullptr) {
    pftr->SetAbsolutePlacement(penOwner->GetPlacement());
    if (CModelRenderable *pmr = penOwner->GetModelRenderable()) pftr->SetParent(pmr);
  }
  pftr->Activate();
  CFlamerWeaponParams *pfwp = dynamic_cast<CFlamerWeaponParams *>(GetParams());
  // With parameters of another class the trail keeps the texture, material and gradient it was
  // constructed with.
  if (pfwp != nullptr) {
    pftr->re_petTrailParticlesTexture = pfwp->ngwp_petTrailParticlesTexture;
    pftr->re_pspTrailParticlesMaterial = pfwp->ngwp_pspTrailParticlesMaterial;
    pftr->re_grTrailParticleColorGradient = pfwp->ngwp_grTrailParticleColorGradient;
  }
  // Before its first shot the weapon has no recoil yet: the one its shots
  // will have counts. Values the trail cannot divide by are not written.
  FLOAT fPeriod = GetRecoilDuration();
  // The second try works the period out from the length of the fire animation. If that fails the
  // test as well, the value already in ren_fFlamerFiringPeriod stands.
  if (!FlamerUsableSeconds(fPeriod)) fPeriod = ComputeRecoilDuration(GetWeaponAnimLength(GetFireAnim()));
  if (FlamerUsableSeconds(fPeriod)) ren_fFlamerFiringPeriod = fPeriod;
  const CBaseWeaponParams *pbwp = GetParams();
  // Projectile parameters that are missing or of an unrelated class give null here, and the life
  // time is left as it was.
  const CBaseProjectileParams *pbpp =
    pbwp != nullptr ? dynamic_cast<const CBaseProjectileParams *>(pbwp->bwp_pgppProjectileParams.Get()) : nullptr;
  if (pbpp != nullptr && FlamerUsableSeconds(pbpp->bp_fLifeTime)) ren_fFlamerProjectileLifeTime = pbpp->bp_fLifeTime;
}

void CFlamerWeaponEntity::OnDelete(void) {
  // The trail was given this weapon as its source, so it goes first, together with whatever hangs
  // below it.
  if (CFlamerTrailRenderable *pftr = en_hreFlamerTrailRenderable.Get()) pftr->DeleteSubtree();
  en_hreFlamerTrailRenderable = nullptr;
  CBaseWeaponEntity::OnDelete();
}

void CFlamerWeaponEntity::FireReleased(void) {
  CBaseWeaponEntity::FireReleased();
  // Only the stream ends. The list head stays, so flames already in the air can still be reached
  // and drawn.
  en_henLastLaunchedFlamerProjectile = nullptr;
}

BOOL CFlamerWeaponEntity::OnFire(FLOAT fFirePower, BOOL &bStop) {
  // bStop is tested even when the base answers TRUE: after a stop nothing more may be done with
  // this shot.
  if (!CBaseWeaponEntity::OnFire(fFirePower, bStop) || bStop) return FALSE;
  const CBaseWeaponParams *pbwp = GetParams();
  // Tested before the client check below, so clients report missing parameters too.
  if (pbwp == nullptr || pbwp->bwp_pgppProjectileParams.Get() == nullptr) {
    conReportOnce(LL_ERROR, "Flamer can't fire because its projectile params are not set!\n");
    return FALSE;
  }
  // The flames come from the server.
  if (netIsClient()) return TRUE;
  QuatVect qvFire;
  GetFirePlacement(qvFire);
  CBaseEntity *penOwner = dynamic_cast<CBaseEntity *>(en_henOwner.Get());
  if (penOwner != nullptr) {
    // A muzzle inside a wall fires from just in front of it.
    CLOSRequest lrq;
    // Looks for something solid between the owner and the muzzle position.
    CastBulletRay(penOwner, qvFire.v, lrq);
    if (lrq.lrq_phlHitHull.Get() != nullptr) qvFire.v = lrq.lrq_vHitPoint - lrq.lrq_vDirection * 0.5f;
  }
  CFlamerProjectileProperties *pfpp = new (mdTypeOf<CFlamerProjectileProperties>()) CFlamerProjectileProperties;
  // The properties object only carries the settings of the new flame: it is filled, used for one
  // creation and deleted, whether or not a flame came of it.
  pfpp->ep_pgppProjectileParams = pbwp->bwp_pgppProjectileParams;
  pfpp->SetPlacement(qvFire);
  FillDamageInflictor(penOwner, pfpp->bpp_diInflictor);
  pfpp->bpp_idDamageInflictorWeapon = IDENT("Flamer");
  // The qualified name calls CBaseProperties' own CreateEntity, passing over any override in a
  // derived class. The cast gives null when no flame entity results.
  CFlamerProjectileEntity *penFlame = dynamic_cast<CFlamerProjectileEntity *>(pfpp->CBaseProperties::CreateEntity());
  obDeleteObject(pfpp);
  // The shot still counts as fired; the list and the stream are left unchanged.
  if (penFlame == nullptr) return TRUE;
  const Handle<CEntity> henFlame(penFlame);
  // Example: after flame A the head is A, and A is followed by the weapon. After B in the same
  // stream, B links on to A, the head is B, B is followed by the weapon and A by B.
  penFlame->en_henProjectileListNext = en_henProjectileListHead;
  en_henProjectileListHead = henFlame;
  penFlame->en_henFollower = Handle<CEntity>(this);
  // After a release this handle is null, so the last flame of the old stream is not tied to the
  // new one.
  if (CFlamerProjectileEntity *penLast = prjGetFlame(en_henLastLaunchedFlamerProjectile)) {
    penLast->en_henFollower = henFlame;
  }
  en_henLastLaunchedFlamerProjectile = henFlame;
  return TRUE;
}

// The links lead only towards older flames, so the walk starts at the head and remembers the flame
// it has just left. In a list C, B, A the answer for A is B. Null comes back for the newest flame,
// for one not in the list, and when the walk reaches its limit.
CFlamerFlame *CFlamerWeaponEntity::GetNewerFlame(const CFlamerFlame *pff) const {
  CFlamerProjectileEntity *penNewer = nullptr;
  CFlamerProjectileEntity *pen = prjGetFlame(en_henProjectileListHead);
  for (INDEX i = 0; pen != nullptr && i < FLAMER_MAX_FLAMES; i++) {
    if (static_cast<const CFlamerFlame *>(pen) == pff) return penNewer;
    penNewer = pen;
    pen = prjGetFlame(pen->en_henProjectileListNext);
  }
  return nullptr;
}

CFlamerFlame *CFlamerWeaponEntity::GetFirstFlame(void) const {
  // The list runs from the newest; the trail draws from the oldest one
  // still reached.
  CFlamerProjectileEntity *penOldest = nullptr;
  // An empty list gives null. A link that no longer yields a flame ends the walk, and the flame
  // before it counts as the oldest.
  CFlamerProjectileEntity *pen = prjGetFlame(en_henProjectileListHead);
  for (INDEX i = 0; pen != nullptr && i < FLAMER_MAX_FLAMES; i++) {
    penOldest = pen;
    pen = prjGetFlame(pen->en_henProjectileListNext);
  }
  return penOldest;
}

Vector3f CFlamerWeaponEntity::GetFirePosition(void) const {
  QuatVect qvFire;
  // GetFirePlacement is not const while the trail's interface is, hence the cast.
  const_cast<CFlamerWeaponEntity *>(this)->GetFirePlacement(qvFire);
  return qvFire.v;
}

CDataType *CFlamerWeaponParams::mdGetDataType(void) const { return mdTypeOf<CFlamerWeaponParams>(); }

void CFlamerWeaponParams::mdPostRead(void) {
  // Built on the first read and kept for the rest of the run, so repaired values are those a fresh
  // CFlamerWeaponParams has.
  static const CFlamerWeaponParams *const _pwpDefaults = memNewObject<CFlamerWeaponParams>();
  wpnRepairBaseWeaponParams(this, _pwpDefaults);
  CEntityParams::mdPostRead();
}

CDataType *CFlamerWeaponProperties::mdGetDataType(void) const { return mdTypeOf<CFlamerWeaponProperties>(); }
CDataType *CFlamerWeaponRenderingParams::mdGetDataType(void) const { return mdTypeOf<CFlamerWeaponRenderingParams>(); }

namespace {
// The trail's handle is left out, which is why OnAfterRestore has to make a new trail.
constexpr SDeclMember _admFlamerWeaponEntity[] = {
  MD_MEMBER(CFlamerWeaponEntity, en_henLastLaunchedFlamerProjectile, mdByIndex(0)),
  MD_MEMBER(CFlamerWeaponEntity, en_henProjectileListHead, mdByIndex(0)),
};
constexpr SDeclMember _admFlamerWeaponParams[] = {
  MD_MEMBER(CFlamerWeaponParams, ngwp_petTrailParticlesTexture, "CParticleEffectTexture")
    .Display("Trail particle texture frames"),
  MD_MEMBER(CFlamerWeaponParams, ngwp_pspTrailParticlesMaterial, mdByIndex(1)).Display("Trail particle material"),
  MD_MEMBER(CFlamerWeaponParams, ngwp_grTrailParticleColorGradient, "CGradient")
    .Display("Trail particle color gradient"),
};
// The member tables above refer to records 0 and 1 by number, so these two must keep their
// indices.
constexpr SDeclRecord _adrFlamerWeapon[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdSmartPointerType(1, "Ptr<CShaderPreset>", "CShaderPreset"),
  mdStruct<CFlamerWeaponEntity>("CFlamerWeaponEntity").Base("CBaseWeaponEntity").Members(_admFlamerWeaponEntity),
  mdStruct<CFlamerWeaponParams>("CFlamerWeaponParams").Base("CBaseWeaponParams").Members(_admFlamerWeaponParams),
  mdStruct<CFlamerWeaponProperties>("CFlamerWeaponProperties").Base("CBaseWeaponProperties"),
  mdStruct<CFlamerWeaponRenderingParams>("CFlamerWeaponRenderingParams").Base("CBaseWeaponRenderingParams"),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Weapons/Kinds/FlamerWeapon", _adrFlamerWeapon);
