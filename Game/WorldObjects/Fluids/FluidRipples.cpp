// Touches of the fluid turned into ripples: the hull's list of hulls partly
// below the surface, read each step, gives the touching objects and where
// they cross it.

#include "Game/WorldObjects/Fluids/FluidEntity.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Hulls/Fields/FluidHull.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "ProcRender/WaterRippler/WaterRippler.h"
#include <algorithm>
#include <cmath>

FLOAT fluRippleStrength(const Vector3f &vVelocity) {
  return std::min(Length(vVelocity) / FLUID_RIPPLE_FULL_SPEED, 1.0f);
}

void CFluidEntity::OnFluidContact(CFluidHull *phuFluid, CHull *phuObject, const Vector3f &vPoint) {
  CWaterRippler *pwr = en_hwrRippler.Get();
  if (pwr == nullptr || phuFluid == nullptr || phuObject == nullptr) return;
  const Vector3f vSize = phuFluid->hu_boxFluid.Size();
  const FLOAT fX = vSize.x, fZ = vSize.z;
  // A box flat along x or z has no surface to place the ripple on.
  if (!(fX > 0.0f) || !(fZ > 0.0f)) return;
  const QuatVect &qvFluid = phuFluid->GetAbsolutePlacement();
  const Vector3f vLocal = qvFluid.q.Conjugate().Rotate(vPoint - qvFluid.v);
  const FLOAT fU = (vLocal.x + fX / 2.0f) / fX;
  const FLOAT fV = (vLocal.z + fZ / 2.0f) / fZ;
  Box3f boxObject;
  phuObject->GetAbsoluteBox(boxObject);
  const Vector3f vHalf = boxObject.IsEmpty() ? Vector3f(0, 0, 0) : boxObject.Size() * 0.5f;
  const CBody *pbo = phuObject->GetBody();
  const Vector3f vVelocity = pbo != nullptr ? pbo->GetLinearVelocity() : phuObject->GetLinearVelocity();
  const FLOAT fStrength = fluRippleStrength(vVelocity);
  // Broken numbers would only spoil the ring of distortions.
  if (!std::isfinite(fU) || !std::isfinite(fV) || !std::isfinite(fStrength) || !std::isfinite(vHalf.x) ||
      !std::isfinite(vHalf.z)) {
    return;
  }
  pwr->AddDistortion(Vector2f(fU, fV), Vector2f(vHalf.x, vHalf.z), fStrength);
}

void CFluidEntity::OnStep(void) {
  CBaseEntity::OnStep();
  CFluidHull *phu = en_phuHull.Get();
  if (phu == nullptr || en_hwrRippler.Get() == nullptr) return;
  // A copy: a touch handled in a derived class may start a new step's list.
  const CStaticStackArray<SPartlySubmergedHull> &apsh = GetPartlySubmergedHulls();
  CStaticStackArray<SPartlySubmergedHull> apshTouches;
  for (INDEX i = 0; i < apsh.Count(); i++) apshTouches.Push() = apsh[i];
  for (INDEX i = 0; i < apshTouches.Count(); i++) {
    const SPartlySubmergedHull &psh = apshTouches[i];
    if (CHull *phuObject = psh.psh_hhuHull.Get()) OnFluidContact(phu, phuObject, psh.psh_vBuoyancyCenter);
  }
}
