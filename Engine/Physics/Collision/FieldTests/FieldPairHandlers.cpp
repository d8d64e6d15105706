#include "Engine/Physics/Collision/FieldTests/FieldPairHandlers.h"
#include "Engine/Physics/Collision/CollisionJob.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Hulls/DummyHull.h"
#include "Engine/Physics/Hulls/HullSupport.h"
#include "Engine/Physics/Hulls/Fields/FluidHull.h"
#include "Engine/Physics/Hulls/Fields/ForceFieldHull.h"
#include "Engine/Physics/Hulls/Fields/WindHull.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Math/Geometry/Geometry.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Game/Project/Running/ProjectTimer.h"
#include "Game/Project/Running/ProjectGame.h"
#include <algorithm>
#include <cmath>

// How fast a body in a fluid loses its speed and its spin, per second, when
// wholly submerged; in proportion to the submerged share otherwise.
constexpr FLOAT PHY_FLUID_LINEAR_DRAG = 5.0f;
constexpr FLOAT PHY_FLUID_ANGULAR_DRAG = 5.0f;
// The step time of field damping without a running simulation.
constexpr FLOAT PHY_FIELD_DEFAULT_STEP = 0.02f;
// Below this share of its volume a hull is only partly submerged.
constexpr FLOAT PHY_FLUID_PARTLY_SUBMERGED = 0.998f;
// The lift turns a body only when it acts farther than this from the
// body's centre: nearer, the lever is rounding noise.
constexpr FLOAT PHY_FLUID_MIN_LEVER = 0.001f;

FLOAT phyFieldStepTime(void) { return prjGetCurrentTimer() != nullptr ? prjGetTimeStep() : PHY_FIELD_DEFAULT_STEP; }

FLOAT phyFieldDamping(FLOAT fDampingFactor, FLOAT fStep) {
  const FLOAT fFactor = std::exp(-fDampingFactor * fStep);
  // A negative damping factor (or one that is no number) would speed
  // bodies up.
  if (!(fFactor <= 1.0f)) return 1.0f;
  if (fFactor < 0.0f) return 0.1f;
  return fFactor;
}

Vector3f phyBuoyancyForce(const CPrimitiveHull &phuPrimitive, const CFluidHull &phuFluid, FLOAT fQuantity) {
  CWorld *pwo = wldGetCurrentWorld();
  const Vector3f vGravity = pwo != nullptr ? pwo->wo_vGravity : Vector3f(0, 0, 0);
  const CBody *pbo = phuPrimitive.hu_pboBody;
  const FLOAT fGravityMultiplier = pbo != nullptr ? pbo->bo_fGravityMultiplier : 1.0f;
  return -(vGravity * fGravityMultiplier) * fQuantity *
         (phuPrimitive.hu_fBuoyancyAdjustment * phuFluid.GetDensity());
}

namespace {

// The oriented box of a hull-space box under a placement.
OBox3f PlacedBox(const QuatVect &qv, const Box3f &box) {
  const Matrix33f mR = mthQuaternionToMatrix(qv.q);
  const Vector3f vCenter = qv.TransformPoint((box.Min() + box.Max()) * 0.5f);
  return OBox3f(Matrix34f(mR, vCenter), (box.Max() - box.Min()) * 0.5f);
}

BOOL IsPlacedBoxFinite(const OBox3f &obox) {
  return mthIsFiniteVector(obox.Center()) && mthIsFiniteVector(obox.Axis(0)) && mthIsFiniteVector(obox.Axis(1)) &&
         mthIsFiniteVector(obox.Axis(2));
}

// Whether the primitive's local box under its placement meets the field's
// box under the field's. A box read broken (a minimum above its maximum, a
// bound that is no number) or a placement gone bad meets nothing: the
// separating-axis test would take such boxes for overlapping.
BOOL PrimitiveMeetsFieldBox(const CHull &phuPrimitive, const CHull &phuField, const Box3f &boxField) {
  Box3f boxPrimitive;
  phuPrimitive.GetLocalBox(boxPrimitive);
  if (!phyIsSoundBox(boxField) || !phyIsSoundBox(boxPrimitive)) return FALSE;
  const OBox3f oboxPrimitive = PlacedBox(phuPrimitive.as_qvAbsPlacement, boxPrimitive);
  const OBox3f oboxField = PlacedBox(phuField.as_qvAbsPlacement, boxField);
  if (!IsPlacedBoxFinite(oboxPrimitive) || !IsPlacedBoxFinite(oboxField)) return FALSE;
  return OBox3f::Intersects(oboxPrimitive, oboxField);
}

// A body that fields move: present, neither kinematic nor free of gravity
// (kinematic bodies carry ASF_NOGRAVITY too), in the physics step.
BOOL FieldMovesBody(const SCollisionThreadContext &ctc, const CBody *pbo) {
  return pbo != nullptr && !(pbo->as_ulFlags & (ASF_NOGRAVITY | ASF_KINEMATIC)) && ctc.ctc_iMode != CLD_MODE_DISPLAY;
}

FLOAT Largest(const Vector3f &v) { return std::max(v.x, std::max(v.y, v.z)); }

// The fluid's effect on one hull, in the handler's order: the partly
// submerged record, the lift and drag, the damping of the horizontal
// velocity and of the spin about the horizontal axes (the lift and gravity
// own the vertical), the torque, then the submerged record of an owned hull.
void ApplyFluidEntry(const SFieldEntry &fe, CBody *pbo) {
  CPrimitiveHull *phu = fe.fe_phuPrimitive;
  CFluidHull *phuFluid = static_cast<CFluidHull *>(fe.fe_phuField);
  if (fe.fe_fRatio < PHY_FLUID_PARTLY_SUBMERGED) {
    phuFluid->hu_fsSubmersion.AddPartlySubmerged({Handle<CHull>(phu), phuFluid, fe.fe_vBuoyancyCenter});
  }
  if (!fe.fe_bTimed) return;
  pbo->AddForce(fe.fe_vForce);
  Vector3f v = pbo->GetLinearVelocity();
  v.x *= fe.fe_fDamping;
  v.z *= fe.fe_fDamping;
  pbo->SetLinearVelocity(v);
  Vector3f w = pbo->GetAngularVelocity();
  w.x *= fe.fe_fDamping;
  w.z *= fe.fe_fDamping;
  pbo->SetAngularVelocity(w);
  pbo->AddTorque(fe.fe_vTorque);
  if (phu->as_penOwner != nullptr) phuFluid->hu_fsSubmersion.AddSubmerged({Handle<CHull>(phu), phuFluid, fe.fe_fRatio, fe.fe_fDepth});
}

}  // namespace

INDEX phyCollidePrimitiveFluid(SCollisionThreadContext &ctc, SHullPair &hp) {
  CPrimitiveHull *phuPrimitive = static_cast<CPrimitiveHull *>(hp.hp_phuA);
  const CFluidHull *phuFluid = static_cast<const CFluidHull *>(hp.hp_phuB);
  CBody *pbo = phuPrimitive->hu_pboBody;
  if (!FieldMovesBody(ctc, pbo)) return 0;
  if (!PrimitiveMeetsFieldBox(*phuPrimitive, *phuFluid, phuFluid->hu_boxFluid)) return 0;
  SSubmergedPart sp;
  if (!phyGetSubmergedPart(*phuPrimitive, *phuFluid, sp) || !(sp.sp_fVolume > 0.0f)) return 0;
  ctc.ctc_bTouched = TRUE;
  if (ctc.ctc_bQueryOnly) return 1;
  const FLOAT fVolume = phuPrimitive->hu_pdPrimitive.GetVolume();
  const FLOAT fRatio = fVolume > 0.0f ? sp.sp_fVolume / fVolume : 1.0f;
  const Vector3f vLift = phyBuoyancyForce(*phuPrimitive, *phuFluid, sp.sp_fVolume);
  // The share of the shape below the surface sets the drag.
  const FLOAT fShare = std::min(fRatio, 1.0f);
  const FLOAT fMass = pbo->GetMass();
  const Vector3f vDrag = pbo->bo_vVelocity * (-PHY_FLUID_LINEAR_DRAG * fShare * fMass);
  const Vector3f vTwistDrag = pbo->bo_vAngVelocity * (-PHY_FLUID_ANGULAR_DRAG * fShare * Largest(pbo->bo_vI));
  SFieldEntry fe;
  fe.fe_eKind = FEK_FLUID;
  fe.fe_phuPrimitive = phuPrimitive;
  fe.fe_phuField = hp.hp_phuB;
  fe.fe_bTimed = prjGetCurrentTimer() != nullptr;
  fe.fe_vForce = vLift + vDrag;
  // The lift acts at the centre of the submerged volume.
  const Vector3f vLever = sp.sp_vCenter - pbo->as_qvAbsPlacement.v;
  fe.fe_vTorque = vTwistDrag;
  if (Dot(vLever, vLever) > PHY_FLUID_MIN_LEVER * PHY_FLUID_MIN_LEVER) fe.fe_vTorque += Cross(vLever, vLift);
  fe.fe_fDamping = phyFieldDamping(phuFluid->GetDampingFactor(), phyFieldStepTime());
  fe.fe_fRatio = fRatio;
  fe.fe_fDepth = sp.sp_fDepth;
  fe.fe_vBuoyancyCenter = sp.sp_vCenter;
  // Nothing finite to apply from a broken body or fluid.
  if (!std::isfinite(Dot(fe.fe_vForce, fe.fe_vForce)) || !std::isfinite(Dot(fe.fe_vTorque, fe.fe_vTorque))) return 1;
  ctc.ctc_afeFieldEntries.Push() = fe;
  return 1;
}

INDEX phyCollidePrimitiveForceField(SCollisionThreadContext &ctc, SHullPair &hp) {
  CPrimitiveHull *phuPrimitive = static_cast<CPrimitiveHull *>(hp.hp_phuA);
  const CForceFieldHull *phuField = static_cast<const CForceFieldHull *>(hp.hp_phuB);
  CBody *pbo = phuPrimitive->hu_pboBody;
  if (!FieldMovesBody(ctc, pbo)) return 0;
  if (!PrimitiveMeetsFieldBox(*phuPrimitive, *phuField, phuField->hu_boxField)) return 0;
  ctc.ctc_bTouched = TRUE;
  if (ctc.ctc_bQueryOnly) return 1;
  const Vector3f vDirection = phuField->as_qvAbsPlacement.q.Rotate(Normalize(phuField->hu_vDirection));
  const Vector3f vVelocity = pbo->GetLinearVelocity();
  const FLOAT fAlong = Dot(vVelocity, vDirection);
  // How far the body is to the field's speed; a field whose speed is not
  // above 0 pushes only what moves against it.
  FLOAT fReached;
  if (phuField->hu_fVelocity > 0.0f) {
    fReached = fAlong / phuField->hu_fVelocity;
  } else {
    fReached = fAlong >= 0.0f ? 1.0f : 0.0f;
  }
  if (std::isnan(fReached)) fReached = 1.0f;
  const Vector3f vForce = vDirection * (phuField->hu_fForce * (1.0f - std::clamp(fReached, 0.0f, 1.0f)));
  const FLOAT fDamping = phyFieldDamping(phuField->hu_fDampingFactor, phyFieldStepTime());
  SFieldEntry fe;
  fe.fe_eKind = FEK_FORCEFIELD;
  fe.fe_phuPrimitive = phuPrimitive;
  fe.fe_phuField = hp.hp_phuB;
  fe.fe_vForce = vForce;
  fe.fe_vLinearVelocity = vVelocity * fDamping;
  fe.fe_vAngularVelocity = pbo->GetAngularVelocity() * 0.99f;
  if (phuPrimitive->as_penOwner != nullptr) fe.fe_vNotifiedForce = vForce;
  if (!std::isfinite(Dot(fe.fe_vForce, fe.fe_vForce))) return 1;
  ctc.ctc_afeFieldEntries.Push() = fe;
  return 1;
}

INDEX phyCollideNothing(SCollisionThreadContext &, SHullPair &) { return 0; }

void phyRegisterFieldPairHandlers(void) {
  CDataType *pdtPrimitive = mdTypeOf<CPrimitiveHull>();
  phyRegisterCollider(pdtPrimitive, mdTypeOf<CFluidHull>(), &phyCollidePrimitiveFluid);
  phyRegisterCollider(pdtPrimitive, mdTypeOf<CForceFieldHull>(), &phyCollidePrimitiveForceField);
  phyRegisterCollider(pdtPrimitive, mdTypeOf<CWindHull>(), &phyCollideNothing);
  phyRegisterCollider(pdtPrimitive, mdTypeOf<CDummyHull>(), &phyCollideNothing);
}

void phyApplyFieldEntries(INDEX iLastThread) {
  if (CODEGUARD_CHECK(iLastThread + 1 > PHY_MAX_COLLISION_THREADS)) return;
  // The fluids' submersion lists start over with each simulated step.
  if (phyGetCollisionThreadContext(0).ctc_iMode == CLD_MODE_STEP) phyAdvanceFieldStep();
  for (INDEX iThread = 0; iThread <= iLastThread; iThread++) {
    SCollisionThreadContext &ctc = phyGetCollisionThreadContext(iThread);
    for (INDEX i = 0; i < ctc.ctc_afeFieldEntries.Count(); i++) {
      const SFieldEntry &fe = ctc.ctc_afeFieldEntries[i];
      CBody *pbo = fe.fe_phuPrimitive->hu_pboBody;
      if (pbo == nullptr) continue;
      if (fe.fe_eKind == FEK_FLUID) {
        ApplyFluidEntry(fe, pbo);
        continue;
      }
      CEntity *penOwner = fe.fe_phuPrimitive->as_penOwner;
      if (penOwner == nullptr) continue;
      pbo->SetLinearVelocity(fe.fe_vLinearVelocity);
      pbo->AddForce(fe.fe_vForce);
      pbo->SetAngularVelocity(fe.fe_vAngularVelocity);
      penOwner->OnForceField(fe.fe_phuPrimitive, fe.fe_phuField, fe.fe_vNotifiedForce);
    }
    ctc.ctc_afeFieldEntries.PopAll();
  }
}
