// What a flying bullet does where it touches something: nothing on its own
// shooter, effects only on a surface it passes (at most once a second), and
// effects and the hit on one that stops it.

#include "Game/Projectiles/Bullets/BulletEntity.h"
#include "Game/Projectiles/Bullets/BulletHits.h"
#include "Game/Materials/JorrMaterial.h"
#include "Game/Materials/MaterialHitEffects.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/Hull.h"

namespace {
// A bullet makes the effects of surfaces it passes at most this often.
constexpr FLOAT BUL_PASS_THROUGH_PERIOD = 1.0f;
}  // namespace

void CBulletEntity::OnTouch(const SContactNotification &cn) {
  CEntity *penTouched = cn.cn_phuOther != nullptr ? cn.cn_phuOther->as_penOwner : nullptr;
  // A world surface belongs to nobody: it is no shooter even when the bullet
  // has none.
  if (penTouched != nullptr && Handle<CEntity>(penTouched) == en_diInflictor.di_henInflictor) return;

  CBody *pbo = en_hboBody.Get();
  Vector3f vDirection(0, 1, 0);
  if (pbo != nullptr) {
    vDirection = pbo->GetAbsolutePlacement().q.Rotate(Vector3f(0, 0, -1));
  }

  const BOOL bPassThrough = cn.cn_phuThis != nullptr && cn.cn_phuOther != nullptr &&
                            !CollisionCategoriesStopBullet(cn.cn_phuOther->hu_caCategory, cn.cn_phuThis->hu_caCategory);
  if (bPassThrough) {
    const Time tmNow = prjGetCurrentTime();
    if (timToSeconds(tmNow - en_tmPassThroughMaterial) <= BUL_PASS_THROUGH_PERIOD) return;
    en_tmPassThroughMaterial = tmNow;
  }

  if (CJorrMaterial *psm = dynamic_cast<CJorrMaterial *>(cn.cn_pmaOther)) {
    SpawnShootThroughDecal(vDirection, cn.cn_vPoint, penTouched, psm);
  }
  const Vector3f vVelocity = pbo != nullptr ? pbo->GetLinearVelocity() : Vector3f(0, 0, 0);
  static const IDENT idBulletHit("BulletHit");
  matSpawnHitEffect(idBulletHit, penTouched, cn.cn_pmaOther, cn.cn_vPoint, Quaternion::Identity(), vVelocity,
                    cn.cn_vNormal, 1.0f, 1.0f, en_bPlaySound, 0.0f, 0.0f);
  if (bPassThrough) return;
  OnBulletHit(Handle<CAspect>(cn.cn_phuOther), Handle<CEntity>(penTouched), cn.cn_vPoint.x, cn.cn_vPoint.y,
              cn.cn_vPoint.z, cn.cn_vNormal.x, cn.cn_vNormal.y, cn.cn_vNormal.z);
}
