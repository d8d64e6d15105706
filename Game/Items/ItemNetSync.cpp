// What an item sends to network clients and how a client takes it in.
#include "Game/Items/BaseItemEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Rendering/Renderables/Renderable.h"
#include "Game/Support/ValueRepairs.h"
#include <cmath>

// Carries an item's motion and flags from server to client. PrepareNetSync fills the synced
// members from the item, and ApplyReceivedState repairs them before it moves, shows or decorates
// the client's item. Templates count as static, other items as dynamic.
ENetBehavior CBaseItemEntity::GetNetBehavior(void) const { return IsTemplate() ? NEB_STATIC : NEB_DYNAMIC; }

FLOAT CBaseItemEntity::GetRelevantDistance(void) const {
  if (en_pmrModel == nullptr) return 0.0f;
  if (en_bPickedAsTool) return 3e38f;
  return en_pmrModel->GetCullDistance();
}

void CBaseItemEntity::PrepareNetSync(void) {
  // The flag is dropped after one second, so a client that learns of the item later does not play
  // the effect.
  if ((en_ulNetFlags & ITF_SPAWN_EFFECT) && timToSeconds(prjGetCurrentTime() - en_tmSpawnEffectCreated) > 1.0f) {
    en_ulNetFlags &= ~(ULONG)ITF_SPAWN_EFFECT;
  }
  GetPlacement(en_qvNetPlacement);
  en_vNetDesiredVelAbs = en_pboRoot != nullptr ? en_pboRoot->GetLinearVelocity() : Vector3f(0, 0, 0);
}

void CBaseItemEntity::ApplyReceivedState(INDEX) {
  if (en_henSpawner.Get() != nullptr) return;
  // A placement that is not finite counts as the identity; flags no item
  // knows are dropped.
  const auto Finite = [](const QuatVect &qv) {
    return std::isfinite(qv.q.x) && std::isfinite(qv.q.y) && std::isfinite(qv.q.z) && std::isfinite(qv.q.w) &&
           std::isfinite(qv.v.x) && std::isfinite(qv.v.y) && std::isfinite(qv.v.z);
  };
  // One bad component discards the whole placement, not just that number.
  if (!Finite(en_qvNetPlacement)) en_qvNetPlacement = QuatVect::Identity();
  en_ulNetFlags &= ITF_ALL_FLAGS;
  const Vector3f &vVel = en_vNetDesiredVelAbs;
  if (!std::isfinite(vVel.x) || !std::isfinite(vVel.y) || !std::isfinite(vVel.z)) en_vNetDesiredVelAbs = Vector3f(0, 0, 0);
  en_qvOriginalPlacement = gmSafePlacement(en_qvOriginalPlacement);
  en_qvNetPlacement = gmSafePlacement(en_qvNetPlacement);

  const QuatVect qvNow = GetPlacement();
  const QuatVect &qvNet = en_qvNetPlacement;
  const FLOAT afD[7] = {qvNet.q.x - qvNow.q.x, qvNet.q.y - qvNow.q.y, qvNet.q.z - qvNow.q.z, qvNet.q.w - qvNow.q.w,
                        qvNet.v.x - qvNow.v.x, qvNet.v.y - qvNow.v.y, qvNet.v.z - qvNow.v.z};
  FLOAT fSum = 0.0f;
  for (FLOAT f : afD) fSum += f * f;
  // The limit is on the sum of squares: a shift of 0.005 gives 0.000025 and is ignored, one of
  // 0.02 gives 0.0004 and moves the item.
  if (fSum > 0.0001f) SetPlacement(qvNet);
  if (en_pboRoot != nullptr) {
    const Vector3f vDiff = en_pboRoot->GetLinearVelocity() - en_vNetDesiredVelAbs;
    if (Dot(vDiff, vDiff) > 0.0001f) en_pboRoot->SetLinearVelocity(en_vNetDesiredVelAbs);
  }
  if (en_pmrModel != nullptr && (en_pmrModel->as_ulFlags & ASF_INVISIBLE) && IsAllowedInGame() &&
      IsVisibleToPlayer(CPlayerBrainEntity::en_iRenderedPlayer)) {
    // The received visibility is kept across Unhide, which may change it.
    const ULONG ulVisible = en_ulVisible;
    Unhide();
    en_ulVisible = ulVisible;
  }
  // Only a flag that has just appeared starts the effect; later updates with it still set do not
  // repeat it.
  if ((en_ulNetFlags & ITF_SPAWN_EFFECT) && !(en_ulLastNetFlags & ITF_SPAWN_EFFECT)) SpawnAppearEffect(en_pmrModel);
  en_ulLastNetFlags = en_ulNetFlags;
}
