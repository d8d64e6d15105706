// A projectile's parts and their end: deletion, shut-down, what it answers
// of itself (mechanism name, category, piercing hooks it does not use) and
// the direction helpers the projectile code shares.
#include "Game/Projectiles/ProjectileEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Rendering/FastLights/FastLightRenderable.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include <algorithm>
#include <cmath>

CBaseProjectileEntity::~CBaseProjectileEntity() {
  // A projectile that was never deleted through the world still owns its parts.
  DeleteTrail();
  DestroyParts();
}

CDataType *CBaseProjectileEntity::mdGetDataType(void) const { return mdTypeOf<CBaseProjectileEntity>(); }

void CBaseProjectileEntity::DeleteTrail(void) {
  if (en_preTrail == nullptr) return;
  en_preTrail->DeleteSubtree();
  en_preTrail = nullptr;
}

void CBaseProjectileEntity::DestroyParts(void) {
  if (en_pmch != nullptr) {
    en_pmch->Clear();
    memDeleteTypedObject(en_pmch, mdTypeOf<CMechanism>());
    en_pmch = nullptr;
  }
  en_pbo = nullptr;
  if (en_pssFlying != nullptr) {
    en_pssFlying->DeleteSubtree();
    en_pssFlying = nullptr;
  }
  // The trail is left alone: it may live on while it dies out.
  if (en_preTrail != nullptr && en_preTrail->as_pasParent != nullptr) en_preTrail->SetParent(nullptr);
  if (en_preFastLight != nullptr) {
    en_preFastLight->DeleteSubtree();
    en_preFastLight = nullptr;
  }
  if (en_pre != nullptr) {
    en_pre->DetachForeignChildren();
    en_pre->DeleteSubtree();
    en_pre = nullptr;
  }
}

void CBaseProjectileEntity::OnDelete(void) {
  en_ulFlags |= ENF_ALLOW_CLIENT_DELETE;
  // The seeking debug display asked the world information to draw it.
  if (CWorldInfoEntity *pwie = wldGetWorldInfo()) pwie->UnregisterMeFromTranslucent3DRendering(Handle<CEntity>(this));
  DeleteTrail();
  DestroyParts();
  SBaseEntity::OnDelete();
}

void CBaseProjectileEntity::OnShutDown(void) { Delete(); }

CModelRenderable *CBaseProjectileEntity::GetModelRenderable(void) { return en_pre; }

// The base pushes the hit body; a projectile keeps its flight.
void CBaseProjectileEntity::PreprocessDamage(CDamage &) {}

IDENT CBaseProjectileEntity::GetMechanismName(void) { return IDENT("Default"); }
IDENT CBaseProjectileEntity::GetCollisionCategory(void) { return IDENT("projectile_solid"); }

Vector3f prjLaunchDirection(const Quaternion &q) {
  return Vector3f(-(2 * q.x * q.z + 2 * q.y * q.w), 2 * q.x * q.w - 2 * q.y * q.z, 2 * q.x * q.x + 2 * q.y * q.y - 1);
}

Vector3f prjSafeNormalize(const Vector3f &v) {
  const FLOAT fLen = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  const FLOAT fInv = fLen > 0.0f ? std::min(1.0f / fLen, 3e38f) : 0.0f;
  return v * fInv;
}
