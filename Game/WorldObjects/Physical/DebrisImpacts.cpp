// A piece's impacts, its explosion and its disappearance when unseen.

#include "Game/WorldObjects/Physical/DebrisEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Scripting/Thinks.h"

namespace {
// Slower than this (m/s) a piece rests on what it touches.
constexpr FLOAT DBR_RESTING_SPEED = 0.01f;
}  // namespace

void CDebrisEntity::OnTouch(const SContactNotification &cn) {
  CBody *pboRoot = en_hbo.Get();
  CModelRenderable *pmr = en_hre.Get();
  if (pboRoot == nullptr || pmr == nullptr || cn.cn_phuOther == nullptr) return;
  static const IDENT idSolid("solid");
  if (cn.cn_phuOther->hu_caCategory.ca_idCategory != idSolid) return;
  const Vector3f vVelocity = pboRoot->GetLinearVelocity();
  if (LengthSquared(vVelocity) <= DBR_RESTING_SPEED * DBR_RESTING_SPEED) {
    en_semStainEffectManager.ApplyRestStain(cn.cn_vPoint, cn.cn_vNormal, pmr);
  } else {
    en_semStainEffectManager.ApplyHitStain(cn.cn_vPoint, cn.cn_vNormal, vVelocity, pmr);
  }
}

// ---- to be built
void CDebrisEntity::ExplodeAndDie(void) {
  if (CWorldInfoEntity *pwie = wldGetWorldInfo()) pwie->RemoveDebris(this);
  scrScheduleEntityDeletion(this);
}

void CDebrisEntity::DisappearIfPosible(void) {}

FLOAT CDebrisEntity::GetScreenSize(void) {
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  return pwie != nullptr ? pwie->GetDebrisScreenSizeRatio(this) : 0.0f;
}
