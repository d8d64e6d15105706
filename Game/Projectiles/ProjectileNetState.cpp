// Where a projectile is and how fast it goes, as the world, the renderer and
// the replication see it: the root body's placement and velocities, the
// replicated copy of both, the boxes and the replication's values.
#include "Game/Projectiles/ProjectileEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <cmath>

namespace {
BOOL IsFinite(const Vector3f &v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// One sum tests all four components, as a NaN or infinity in any of them makes it non-finite. Zero
// length is refused because it holds no rotation; a length other than 1 passes.
BOOL IsUsableQuaternion(const Quaternion &q) {
  const FLOAT fLen2 = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
  return std::isfinite(fLen2) && fLen2 > 0.0f;
}
}  // namespace

void CBaseProjectileEntity::SetPlacement(const QuatVect &qvPlacement) {
  if (en_pbo != nullptr) en_pbo->SetAbsolutePlacement(qvPlacement);
}

// Without a body the caller still gets a usable placement, the identity, and not an unset one.
void CBaseProjectileEntity::GetPlacement(QuatVect &qvPlacement) const {
  qvPlacement = en_pbo != nullptr ? en_pbo->GetAbsolutePlacement() : QuatVect::Identity();
}

void CBaseProjectileEntity::GetLinearVelocity(Vector3f &vVelocity) {
  vVelocity = en_pbo != nullptr ? en_pbo->GetLinearVelocity() : Vector3f(0, 0, 0);
}

void CBaseProjectileEntity::SetLinearVelocity(FLOAT fX, FLOAT fY, FLOAT fZ) {
  if (en_pbo != nullptr) en_pbo->SetLinearVelocity(Vector3f(fX, fY, fZ));
}

ENetBehavior CBaseProjectileEntity::GetNetBehavior(void) const { return NEB_DYNAMIC; }
INDEX CBaseProjectileEntity::GetNetUpdateValue(void) const { return en_pre != nullptr ? 6 : 0; }
FLOAT CBaseProjectileEntity::GetCullDistance(void) const { return en_pre != nullptr ? en_pre->GetCullDistance() : 0.0f; }

// The test must come before gmSafePlacement() overwrites the copy, or there would be nothing left
// to report.
void CBaseProjectileEntity::RepairNetState(void) {
  // A broken copy from a peer or a saved game must not move the body anywhere.
  if (!IsUsableQuaternion(en_qvNetPlacement.q) || !IsFinite(en_qvNetPlacement.v)) {
    gmReportValueRepair(mdGetDataType()->GetNameText(), "en_qvNetPlacement", "the identity");
  }
  en_qvNetPlacement = gmSafePlacement(en_qvNetPlacement);
  if (!IsFinite(en_vNetVelocity)) {
    gmReportValueRepair(mdGetDataType()->GetNameText(), "en_vNetVelocity", "zero");
    en_vNetVelocity = Vector3f(0, 0, 0);
  }
}

// Without a body the copy keeps its last values.
void CBaseProjectileEntity::PrepareNetState(void) {
  if (en_pbo == nullptr) return;
  en_qvNetPlacement = en_pbo->GetAbsolutePlacement();
  en_vNetVelocity = en_pbo->GetLinearVelocity();
}

// The repair runs ahead of the body check, so the copy is usable even when there is no body to
// move, and the body only ever receives repaired values.
void CBaseProjectileEntity::ApplyNetState(void) {
  RepairNetState();
  if (en_pbo == nullptr) return;
  en_pbo->SetAbsolutePlacement(en_qvNetPlacement);
  en_pbo->SetLinearVelocity(en_vNetVelocity);
}

void CBaseProjectileEntity::PrepareNetSync(void) {
  SBaseEntity::PrepareNetSync();
  PrepareNetState();
}

void CBaseProjectileEntity::ApplyReceivedState(INDEX iArgument) {
  SBaseEntity::ApplyReceivedState(iArgument);
  ApplyNetState();
}

// Loading repairs the copy but leaves the body alone; only ApplyNetState() pushes the copy into
// it.
void CBaseProjectileEntity::mdPostRead(void) {
  SBaseEntity::mdPostRead();
  RepairNetState();
}

void CBaseProjectileEntity::GetBoundingBox(Box3f &boxBounds) const {
  if (en_pre == nullptr && en_preTrail == nullptr) {
    SBaseEntity::GetBoundingBox(boxBounds);
    return;
  }
  // Starting from an empty box lets either renderable be absent; with both, the result encloses
  // model and trail.
  Box3f box = Box3f::Empty();
  if (en_pre != nullptr) box.Include(en_pre->GetBoundingBox());
  if (en_preTrail != nullptr) box.Include(en_preTrail->GetBoundingBox());
  boxBounds = box;
}

void CBaseProjectileEntity::GetTargetPoint(Vector3f &vPoint, BOOL) {
  Box3f box;
  GetBoundingBox(box);
  const QuatVect qv = GetPlacement();
  // The box centre is taken as local to the projectile: centre (0, 1, 0) with no rotation at
  // position (10, 0, 0) gives the target point (10, 1, 0).
  vPoint = qv.q.Rotate(box.Center()) + qv.v;
}
