#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Physics/Hulls/PrimitiveDesc.h"
#include "Engine/Physics/Joints/Joint.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Game/Project/Running/ProjectGame.h"
#include <atomic>
#include <cmath>

CPhysicsDomain *phyGetCurrentPhysicsDomain(void) {
  CWorld *pwo = wldGetCurrentWorld();
  return pwo != nullptr ? pwo->wo_ppdPhysics : nullptr;
}

void phyForgetPhysicsDomain(CPhysicsDomain *ppd) {
  if (ppd == nullptr) return;
  for (INDEX i = 0; i < ppd->pd_cboBodies.Count(); i++) {
    if (ppd->pd_cboBodies[i] != nullptr && ppd->pd_cboBodies[i]->bo_ppdDomain == ppd) {
      ppd->pd_cboBodies[i]->bo_ppdDomain = nullptr;
    }
  }
}

static Matrix33f DiagonalMatrix(const Vector3f &v) { return Matrix33f(v.x, 0, 0, 0, v.y, 0, 0, 0, v.z); }

static BOOL IsFinite(const Vector3f &v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

CBody::CBody() {
  // Any thread may make a body.
  static std::atomic<UQUAD> aBodiesMade{0};
  bo_uqCreation = aBodiesMade.fetch_add(1, std::memory_order_relaxed) + 1;
  as_ulFlags &= ~ASF_DAMPING;
}

CBody::~CBody() {
  while (bo_pjoFirst != nullptr) {
    CJoint *pjo = bo_pjoFirst;
    pjo->Detach();
    // A joint that fails to leave the list would hold this loop forever.
    if (CODEGUARD_CHECK(bo_pjoFirst == pjo)) break;
  }
  for (CAspect *pas = as_pasFirstChild; pas != nullptr; pas = pas->as_pasNextSibling) {
    if (CHull *phu = dynamic_cast<CHull *>(pas)) phu->SetBody(nullptr);
  }
  // The domain that holds the body, even when another world is current.
  if (bo_ppdDomain != nullptr) {
    bo_ppdDomain->RemoveBody(this);
    if (as_ulFlags & ASF_ACTIVE) bo_ppdDomain->RemoveActiveBody(this);
  }
  if (CPhysicsDomain *ppd = phyGetCurrentPhysicsDomain()) ppd->RemoveBody(this);
  if (as_ulFlags & ASF_ACTIVE) Sleep();
}

void CBody::Reactivate(void) {
  CPhysicsDomain *ppd = phyGetCurrentPhysicsDomain();
  if (ppd != nullptr && ppd->IsActiveBody(this)) {
    as_ulFlags |= ASF_ACTIVE;
  } else {
    as_ulFlags &= ~ASF_ACTIVE;
  }
  CAspect::Reactivate();
}

void CBody::Activate(void) {
  CAspect::Activate();
  if (CPhysicsDomain *ppd = phyGetCurrentPhysicsDomain()) {
    ppd->AddBody(this);
    bo_ppdDomain = ppd;
  }
  WakeUp();
}

void CBody::OnPlacementChanged(const QuatVect &qvOld, const QuatVect &qvNew) {
  CAspect::OnPlacementChanged(qvOld, qvNew);
  WakeUp();
}

void CBody::WakeUp(void) {
  if (as_ulFlags & ASF_ACTIVE) return;
  CPhysicsDomain *ppd = phyGetCurrentPhysicsDomain();
  // Only a domain steps the body: without one it stays as it is.
  if (ppd == nullptr) return;
  as_ulFlags |= ASF_ACTIVE;
  ppd->AddActiveBody(this);
  CAspect::WakeUp();
}

void CBody::Sleep(void) {
  if (!(as_ulFlags & ASF_ACTIVE)) return;
  as_ulFlags &= ~ASF_ACTIVE;
  as_ulFlags |= ASF_JUSTSLEPT;
  if (CPhysicsDomain *ppd = phyGetCurrentPhysicsDomain()) ppd->RemoveActiveBody(this);
  if (bo_ppdDomain != nullptr) bo_ppdDomain->RemoveActiveBody(this);
  CAspect::Sleep();
}

void CBody::SetMass(const CPrimitiveDesc &, FLOAT fMass) { bo_fMass = fMass; }

Matrix33f CBody::GetInertiaTensor(void) const { return DiagonalMatrix(Vector3f(0, 0, 0)); }

Matrix33f CBody::GetInverseInertiaTensor(void) const { return DiagonalMatrix(Vector3f(0, 0, 0)); }

Matrix33f CBody::GetInverseMassMatrix(void) const {
  const FLOAT fInv = 1.0f / bo_fMass;
  return DiagonalMatrix(Vector3f(fInv, fInv, fInv));
}

void CBody::SetLinearVelocity(const Vector3f &v) {
  const Vector3f vDelta = v - bo_vVelocity;
  if (Dot(vDelta, vDelta) <= PHY_VELOCITY_CHANGE_EPSILON_SQ) return;
  bo_vVelocity = v;
  WakeUp();
}

void CBody::SetAngularVelocity(const Vector3f &w) {
  const Vector3f vDelta = w - bo_vAngVelocity;
  if (Dot(vDelta, vDelta) <= PHY_VELOCITY_CHANGE_EPSILON_SQ) return;
  bo_vAngVelocity = w;
  WakeUp();
}

void CBody::SetTorque(const Vector3f &v) {
  bo_vTorque = v;
  WakeUp();
}

void CBody::SetForce(const Vector3f &v) {
  bo_vForce = v;
  WakeUp();
}

void CBody::AddTorque(const Vector3f &v) {
  bo_vTorque += v;
  WakeUp();
}

void CBody::AddForce(const Vector3f &v) {
  bo_vForce += v;
  WakeUp();
}

Matrix33f CBody::GetWorldInverseInertiaTensor(void) const {
  const Matrix33f mR = mthQuaternionToMatrix(as_qvAbsPlacement.q);
  return mR * GetInverseInertiaTensor() * mR.Transposed();
}

void CBody::ApplyImpulse(const Vector3f &vPosition, const Vector3f &vImpulse) {
  // A massless or infinite body, or a non-finite impulse, would give a
  // velocity the solver cannot take back.
  const Vector3f vDeltaV = GetInverseMassMatrix() * vImpulse;
  if (IsFinite(vDeltaV)) SetLinearVelocity(bo_vVelocity + vDeltaV);
  const Vector3f vDeltaW = GetWorldInverseInertiaTensor() * Cross(vPosition - as_qvAbsPlacement.v, vImpulse);
  if (IsFinite(vDeltaW)) SetAngularVelocity(bo_vAngVelocity + vDeltaW);
}

void CBody::AddImpulseAtPoint(const Vector3f &vPoint, const Vector3f &vImpulse) {
  const FLOAT fStep = prjGetTimeStep();
  if (!std::isfinite(fStep) || !(fStep > 0.0f)) return;
  const Vector3f vForce = vImpulse / fStep;
  if (!IsFinite(vForce)) return;
  bo_vForce += vForce;
  bo_vTorque += Cross(vPoint - as_qvAbsPlacement.v, vForce);
  WakeUp();
}

// Pushes below this squared energy do nothing.
static constexpr FLOAT PHY_MIN_ENERGY_SQ = 0.01f;
// Levers within 0.01 of the centre push the centre.
static constexpr FLOAT PHY_MIN_LEVER_SQ = 0.0001f;
// A velocity from an energy whose square is at most this is none.
static constexpr FLOAT PHY_MIN_ENERGY_VELOCITY_SQ = 1e-6f;

// The vector of length sqrt(|w|) along w (the velocity whose energy vector
// is w times m / 2), or zero for a w of squared length at most 1e-6.
static Vector3f VelocityOfEnergyVector(const Vector3f &w) {
  const FLOAT fLengthSq = Dot(w, w);
  if (!(fLengthSq > PHY_MIN_ENERGY_VELOCITY_SQ)) return Vector3f(0, 0, 0);
  return w / std::sqrt(std::sqrt(fLengthSq));
}

// 1/x for x finite and above 0, else 0 (no turning about that axis).
static FLOAT InverseOrZero(FLOAT f) { return std::isfinite(f) && f > 0.0f ? 1.0f / f : 0.0f; }

void CBody::ApplyEnergy(const Vector3f &vPosition, const Vector3f &vEnergy) {
  if (as_ulFlags & ASF_KINEMATIC) return;
  const FLOAT fEnergySq = Dot(vEnergy, vEnergy);
  if (!(fEnergySq >= PHY_MIN_ENERGY_SQ)) return;
  // 2 / mass would not be a number.
  const FLOAT fMass = bo_fMass;
  if (!(std::isfinite(fMass) && fMass > 0.0f)) return;
  const FLOAT fEnergy = std::sqrt(fEnergySq);

  Vector3f vLinear = vEnergy;
  Vector3f vAngular(0, 0, 0);
  BOOL bAngular = FALSE;
  const Vector3f vLever = vPosition - as_qvAbsPlacement.v;
  const FLOAT fInertia = Length(bo_vI);
  if (bo_iDof > 3 && Dot(vLever, vLever) > PHY_MIN_LEVER_SQ && std::isfinite(fInertia) && fInertia > 0.0f) {
    const Vector3f vC = Cross(vLever, vEnergy / fEnergy);
    const FLOAT fC = Length(vC);
    // A lever along the push turns nothing: c / |c| has no direction.
    if (fC > 0.0f) {
      const FLOAT fF = 1.0f / (1.0f + fMass * fC * fC / fInertia);
      vLinear = vEnergy * fF;
      vAngular = vC * ((1.0f - fF) * fEnergy / fC);
      bAngular = TRUE;
    }
  }

  const Vector3f &v = bo_vVelocity;
  const Vector3f vW = (v * (0.5f * fMass * Length(v)) + vLinear) * (2.0f / fMass);
  const Vector3f vNewVelocity = VelocityOfEnergyVector(vW);
  if (IsFinite(vNewVelocity)) bo_vVelocity = vNewVelocity;

  if (bAngular) {
    const Matrix33f mR = mthQuaternionToMatrix(as_qvAbsPlacement.q);
    const Matrix33f mI = mR * DiagonalMatrix(bo_vI) * mR.Transposed();
    const Matrix33f mInvI =
        mR * DiagonalMatrix(Vector3f(InverseOrZero(bo_vI.x), InverseOrZero(bo_vI.y), InverseOrZero(bo_vI.z))) *
        mR.Transposed();
    const Vector3f &w = bo_vAngVelocity;
    const Vector3f vWA = (mInvI * (mI * (w * Length(w)) * 0.5f + vAngular)) * 2.0f;
    const Vector3f vNewAngVelocity = VelocityOfEnergyVector(vWA);
    if (IsFinite(vNewAngVelocity)) bo_vAngVelocity = vNewAngVelocity;
  }
  WakeUp();
}
