/*
 * Carries a flying bullet from its creation to its deletion. OnCreate copies the shot's values,
 * builds the renderable and a mechanism from it, and keeps the root body in en_hboBody, through
 * which GetPlacement and OnTouch read the motion. The flight ends either in the scheduled
 * NothingHit or in a touch that stops the bullet; both go through OnBulletHit, which deletes the
 * entity. DeleteBody takes the mechanism and model down and is called by OnDelete as well as by
 * the destructor, so it must tolerate a second call.
 */
#include "Game/Projectiles/Bullets/BulletEntity.h"
#include "Game/Projectiles/Bullets/BulletHits.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Weapons/WeaponConstants.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugValues.h"
#include "Debug/Objects/DebugViews.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Network/NetworkState.h"
#include <algorithm>
#include <cmath>

const char *const bul_strBulletModel = "VEDOContent/BrovikVimo/Models/Projectiles/Bullet.mdl";

namespace {

// The next think of the world.
constexpr FLOAT BUL_AT_ONCE = 0.00001f;

// One NaN or infinity among the seven components is enough to refuse the placement.
BOOL BulletPlacementIsFinite(const QuatVect &qv) {
  return std::isfinite(qv.q.x) && std::isfinite(qv.q.y) && std::isfinite(qv.q.z) && std::isfinite(qv.q.w) &&
         std::isfinite(qv.v.x) && std::isfinite(qv.v.y) && std::isfinite(qv.v.z);
}

// Normalizes the rotated axis, so a quaternion that is not of unit length does not change the
// bullet's speed. The factor is capped at 3e38 because 1 / fLength can overflow to infinity for a
// tiny length, and infinity times a zero component is NaN. A length of 0 gives the zero vector,
// and the bullet then stands still.
Vector3f BulletForwardAxis(const Quaternion &q) {
  const Vector3f v = q.Rotate(Vector3f(0, 0, -1));
  const FLOAT fLength = Length(v);
  return v * std::min(fLength > 0.0f ? 1.0f / fLength : 3e38f, 3e38f);
}


}  // namespace

CBulletEntity::~CBulletEntity() { DeleteBody(); }

void CBulletEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  en_pmcBody = resObtainModelConfiguration(strSkipFileNameMarker(bul_strBulletModel), 0);
  CBulletProperties *pbp = dynamic_cast<CBulletProperties *>(pep);
  static const IDENT idDefault("Default");
  CModelConfiguration *pmc = en_pmcBody.Get();
  // Tested before anything is built: after this return there is no renderable, no mechanism and no
  // scheduled NothingHit.
  if (pmc == nullptr || !pmc->HasMechanism(idDefault)) {
    const CString strFile = pmc != nullptr ? pmc->GetFileName() : CString(strSkipFileNameMarker(bul_strBulletModel));
    conInfo("Bullet model \"%1\" doesn't have required mechanism: \"%2\".\n", strFile, "Default");
    return;
  }
  if (pbp == nullptr) return;
  en_fVelocity = pbp->ep_fVelocity;
  en_fMaxDistance = pbp->ep_fMaxDistance;
  en_fDamage = pbp->ep_fDamage;
  en_btBulletType = pbp->ep_btBulletType;
  en_bPlaySound = pbp->ep_bPlaySound;
  en_fBulletImpulse = pbp->ep_fBulletImpulse;
  en_fBulletImpulseUpRatio = pbp->ep_fBulletImpulseUpRatio;
  // Properties made in code skip the reader's repairs.
  bulRepairBulletValues("CBulletEntity", "en_", en_fMaxDistance, en_fVelocity, en_btBulletType);

  QuatVect qvStart = pbp->GetAbsolutePlacement();
  if (!BulletPlacementIsFinite(qvStart)) {
    bulReportBulletRepair("CBulletProperties", "ep_qvPlacement", "the identity");
    // The bullet then starts at the world's origin, facing down the negative z axis.
    qvStart = QuatVect::Identity();
  }
  CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
  pmr->SetModelConfiguration(pmc);
  pmr->re_mlMirrorLevel = ML_EFFECTS;
  pmr->SetStretch(pbp->ep_vStretch);
  pmr->as_penOwner = this;
  pmr->Activate();
  pmr->SetAbsolutePlacement(qvStart);
  en_hmrModel = pmr;

  en_pmechBullet = new (mdTypeOf<CMechanism>()) CMechanism;
  en_pmechBullet->CreateFromModel(idDefault, pmr);
  // The category comes from a virtual method, so a derived bullet can collide under another one.
  // OnTouch reads it back from the bullet's own hull to decide what the bullet passes.
  en_pmechBullet->SetCollisionType(GetCollisionCategory());
  CBody *pbo = en_pmechBullet->GetRootAspect();
  en_hboBody = pbo;
  if (pbo == nullptr) {
    conInfo("Bullet model \"%1\" mechanism \"%2\" doesn't contain root body.\n", pmc->GetFileName(), "Default");
    return;
  }
  en_diInflictor = pbp->ep_diInflictor;
  pbo->SetLinearVelocity(BulletForwardAxis(qvStart.q) * en_fVelocity);
  pbo->as_ulFlags |= ASF_NOGRAVITY;
  // Reach over velocity has no value for a bullet that does not move.
  FLOAT fDelay = BUL_AT_ONCE;
  // The time to fly the reach: 100 m at 400 m/s gives 0.25 s. A reach of 0 or less is raised to
  // BUL_AT_ONCE, and so ends at the next think. The division relies on the repair above having
  // made both values finite.
  if (en_fVelocity > 0.0f) fDelay = std::max(en_fMaxDistance / en_fVelocity, BUL_AT_ONCE);
  ScheduleThink(fDelay, &mdMethodThunk<&CBulletEntity::NothingHit>);
}

// The pointer and both handles are cleared after use, which makes a repeated call do nothing. The
// mechanism is owned and freed here, before the renderable it was created from.
void CBulletEntity::DeleteBody(void) {
  if (en_pmechBullet != nullptr) {
    en_pmechBullet->Clear();
    memDeleteTypedObject(en_pmechBullet, mdTypeOf<CMechanism>());
    en_pmechBullet = nullptr;
  }
  en_hboBody = nullptr;
  if (CModelRenderable *pmr = en_hmrModel.Get()) pmr->DeleteSubtree();
  en_hmrModel = nullptr;
}

void CBulletEntity::OnDelete(void) {
  DeleteBody();
  SBaseEntity::OnDelete();
}

void CBulletEntity::GetPlacement(QuatVect &qvPlacement) const {
  const CBody *pbo = en_hboBody.Get();
  qvPlacement = pbo != nullptr ? pbo->GetAbsolutePlacement() : QuatVect::Identity();
}

void CBulletEntity::PreprocessDamage(CDamage &dmg) { (void)dmg; }

void CBulletEntity::OnShutDown(void) { Delete(); }

IDENT CBulletEntity::GetCollisionCategory(void) {
  static const IDENT idCategory("projectile_bullet");
  return idCategory;
}

// Ends the flight through OnBulletHit with empty handles, so the damage branch there is skipped
// and just the deletion remains. The direction passed is a plain up vector that nothing reads in
// this case.
void CBulletEntity::NothingHit(void) {
  const Vector3f vPosition = GetPlacement().v;
  if (dbgIsDebuggingAllowed() && dbgIsCategoryActive(dbg_idBulletHit)) {
    const Time tmNow = prjGetCurrentTime();
    CDebugViewPoint *pdvp = dbgGetDebugViewPointEx(CMetaHandle(this, mdGetDataType()), IDENT(), dbg_idBulletHit,
                                                   "Bullet hit", vPosition, 0xFFFF0000UL, 0.05f);
    pdvp->do_bTimed = TRUE;
    pdvp->do_tmEnd = tmNow + timFromSeconds(1.0f);
  }
  OnBulletHit(Handle<CAspect>(), Handle<CEntity>(), vPosition.x, vPosition.y, vPosition.z, 0.0f, 1.0f, 0.0f);
}

void CBulletEntity::OnBulletHit(const Handle<CAspect> &hHull, const Handle<CEntity> &henHit, FLOAT fPointX,
                                FLOAT fPointY, FLOAT fPointZ, FLOAT fDirX, FLOAT fDirY, FLOAT fDirZ) {
  CBaseEntity *penHit = dynamic_cast<CBaseEntity *>(henHit.Get());
  // A touched world surface has no entity and arrives here as null, so it takes no damage. Without
  // authority the damage is skipped too, yet the bullet is still deleted below.
  if (netHasAuthority() && penHit != nullptr) {
    CDamage dmg;
    // en_fDamage is the plain damage; the owner's multiplier is applied here for the first time.
    // 25 with a multiplier of 1.5 is 37.5, which becomes 37.
    dmg.dmg_slAmount = bulDamageAmount(en_fDamage, en_diInflictor.di_fDamageMultiplier);
    dmg.dmg_eType = en_btBulletType;
    dmg.dmg_henInflictor = en_diInflictor.di_henInflictor;
    dmg.dmg_idSourceCharacter = en_diInflictor.di_idCharacter;
    dmg.dmg_idSourceCharacterClass = en_diInflictor.di_idCharacterClass;
    dmg.dmg_slSourceAlignment = en_diInflictor.di_iAlignment;
    dmg.dmg_fDamageFactor = en_diInflictor.di_fDamageMultiplier;
    dmg.dmg_vDirection = Vector3f(fDirX, fDirY, fDirZ);
    dmg.dmg_vHitPosition = Vector3f(fPointX, fPointY, fPointZ);
    dmg.dmg_hasHitObject = hHull;
    penHit->ReceiveDamage(dmg);
  }
  Delete();
}
