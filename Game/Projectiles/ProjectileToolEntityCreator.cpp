// A thrown tool that becomes a projectile.
#include "Game/Weapons/ToolEntityCreators.h"
#include "Game/Projectiles/GenericProjectile.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <cmath>

namespace {
// Below this the velocity has no direction worth facing.
constexpr FLOAT MIN_FACING_SPEED = 1.2e-7f;
}  // namespace

// Fills a property object, lets it create the projectile and deletes it again. The unnamed
// parameters are ignored; a failed creation gives an empty handle.
Handle<CEntity> CGenericProjectileToolEntityCreator::CreateEntity(CPuppetEntity *penOwner,
                                                                  const Ptr<CModelConfiguration> &,
                                                                  const QuatVect &qvPlacement,
                                                                  const Vector3f &vLinearVelocity, const Vector3f &,
                                                                  const Vector3f &vStretch) {
  QuatVect qv = qvPlacement;
  const FLOAT fSpeed = Length(vLinearVelocity);
  // The projectile's set-up takes only a speed from the properties and its direction from the
  // rotation, so the throw's direction survives only through this facing. A speed that is not a
  // number fails the test and keeps the given rotation.
  if (fSpeed > MIN_FACING_SPEED) qv.q = mthFacingQuaternion(vLinearVelocity * (1.0f / fSpeed));
  CGenericProjectileProperties *pgpp = new (mdTypeOf<CGenericProjectileProperties>()) CGenericProjectileProperties;
  pgpp->ep_pgppProjectileParams = gptec_pgppProjectileParams;
  pgpp->SetPlacement(qv);
  if (penOwner != nullptr) pgpp->bpp_diInflictor = penOwner->GetIdentity();
  // A velocity that is not a number leaves the projectile its own speed.
  pgpp->bpp_fLaunchVelocity = std::isfinite(fSpeed) ? fSpeed : -1.0f;
  CEntity *pen = pgpp->CreateEntity();
  obDeleteObject(pgpp);
  if (pen == nullptr) return Handle<CEntity>();
  if (CBaseEntity *penBase = dynamic_cast<CBaseEntity *>(pen)) {
    // This comes after creation because the model does not exist earlier; it replaces the uniform
    // stretch the projectile's set-up gave it.
    if (CModelRenderable *pmr = penBase->GetModelRenderable()) pmr->SetStretch(vStretch);
  }
  return Handle<CEntity>(pen);
}
