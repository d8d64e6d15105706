// The touches the first-episode kinds handle before the base touch: a
// fireball grazing the scenery flies on, and the larva's plasma bounces off
// the scenery a few times before it may explode.
#include "Game/Projectiles/GenericProjectile.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Base/Math/Geometry/Plane.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/Hull.h"

namespace {
// Below this along the contact normal a fireball's touch only grazes.
constexpr FLOAT SPR_FIREBALL_GRAZE = 0.35f;

// Something there that is no puppet: the scenery and its objects.
BOOL SprTouchesScenery(const SContactNotification &cn) {
  CEntity *pen = cn.cn_phuOther != nullptr ? cn.cn_phuOther->as_penOwner : nullptr;
  return pen != nullptr && dynamic_cast<CPuppetEntity *>(pen) == nullptr;
}
}  // namespace

BOOL CGenericProjectileEntity::FilterTouch(const SContactNotification &cn) {
  if (en_pbo == nullptr) return FALSE;
  switch (GetVQ1Type()) {
    case SPRT_DEMON_FIREBALL:
    case SPRT_BEAST_BIG_PROJECTILE:
      return Dot(en_pbo->GetLinearVelocity(), cn.cn_vNormal) < SPR_FIREBALL_GRAZE && SprTouchesScenery(cn);
    case SPRT_LARVA_PLASMA: {
      if (en_iRebounds < 1 || !SprTouchesScenery(cn)) return FALSE;
      const Vector3f m = -cn.cn_vNormal;
      // Already leaving that surface.
      if (Dot(en_vVelocityBeforeBounce, m) > 0.0f) return TRUE;
      en_vVelocityBeforeBounce = mthReflectAcrossPlane(en_vVelocityBeforeBounce, m);
      en_pbo->SetLinearVelocity(en_vVelocityBeforeBounce);
      en_iRebounds--;
      return TRUE;
    }
    default: return FALSE;
  }
}
