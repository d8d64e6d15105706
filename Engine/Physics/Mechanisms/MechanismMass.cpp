// The mass, centre of mass and inertia of one mechanism part, from the
// shapes of its template and the mechanism's per-unit masses.

#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Physics/Mechanisms/MechanismTemplate.h"
#include "Engine/Physics/Templates/HullTemplate.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include <algorithm>
#include <cmath>

static FLOAT MchLength(const Vector3f &v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
static Vector3f MchScale(const Vector3f &a, const Vector3f &b) { return Vector3f(a.x * b.x, a.y * b.y, a.z * b.z); }
static BOOL MchIsFinite(const Vector3f &v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A box scaled per axis, its corners sorted again (a negative stretch
// mirrors).
static Box3f MchScaleBox(const Box3f &box, const Vector3f &vStretch) {
  const Vector3f vA = MchScale(box.Min(), vStretch);
  const Vector3f vB = MchScale(box.Max(), vStretch);
  return Box3f(std::min(vA.x, vB.x), std::min(vA.y, vB.y), std::min(vA.z, vB.z), std::max(vA.x, vB.x),
               std::max(vA.y, vB.y), std::max(vA.z, vB.z));
}

void CMechanism::ComputePartMassProperties(CMechanismPartMassProperties &mpmp, const Vector3f &vStretch) const {
  const CMechanismPartTemplate &mpt = *mpmp.mpmp_pmpTemplate;
  const INDEX ctShapes = mpt.mpt_astShapes.Count();
  mpmp.mpmp_afShapeMass.PopAll();
  FLOAT fMass = 0.0f;
  Vector3f vWeighted(0, 0, 0);
  // The box around all shapes' own boxes, for the sphere estimate.
  BOOL bAnyShape = FALSE;
  Box3f boxAll(0, 0, 0, 0, 0, 0);
  for (INDEX k = 0; k < ctShapes; k++) {
    FLOAT &fShapeMass = mpmp.mpmp_afShapeMass.Push();
    fShapeMass = 0.0f;
    const CHullTemplate *pht = mpt.mpt_astShapes[k].mst_phtHull;
    if (pht == nullptr) continue;
    Box3f box;
    pht->GetLocalBox(box);
    const Box3f boxScaled = MchScaleBox(box, vStretch);
    fShapeMass = MchLength(boxScaled.Max() - boxScaled.Min()) * mch_fMassPerShapeSize;
    // The hull's buoyancy divides by it: a size or total from a file that
    // gives no number leaves the shape without mass.
    if (!std::isfinite(fShapeMass)) fShapeMass = 0.0f;
    fMass += fShapeMass;
    vWeighted += pht->hut_qvRelPlacement.v * fShapeMass;
    boxAll = bAnyShape ? Box3f(std::min(boxAll.x0, box.x0), std::min(boxAll.y0, box.y0), std::min(boxAll.z0, box.z0),
                               std::max(boxAll.x1, box.x1), std::max(boxAll.y1, box.y1), std::max(boxAll.z1, box.z1))
                       : box;
    bAnyShape = TRUE;
  }
  if (!(fMass > 0.0f)) fMass = 1.0f;

  Vector3f vCentre = vWeighted * (1.0f / fMass);
  if (mpt.mpt_bCenterOfMassInPartPosition) vCentre = Vector3f(0, 0, 0);
  vCentre += mpt.mpt_vMassCenterOffset;
  vCentre = MchScale(vCentre, vStretch);
  // Data that gives no usable centre keeps the body on the part.
  if (!MchIsFinite(vCentre)) vCentre = Vector3f(0, 0, 0);
  mpmp.mpmp_qvOffset = QuatVect(Quaternion::Identity(), vCentre);

  fMass *= mpt.mpt_fRelativeMass;
  // A body needs a real, positive mass to be solved.
  if (!(fMass > 0.0f) || !std::isfinite(fMass)) fMass = 1.0f;
  mpmp.mpmp_fMass = fMass;

  const Box3f boxStretched = MchScaleBox(boxAll, vStretch);
  const FLOAT fRadius = MchLength(boxStretched.Max() - boxStretched.Min()) / std::sqrt(3.0f) * 0.5f;
  const FLOAT fI = 0.4f * fMass * fRadius * fRadius;
  mpmp.mpmp_vInertia = Vector3f(fI, fI, fI);
  if (!MchIsFinite(mpmp.mpmp_vInertia)) mpmp.mpmp_vInertia = Vector3f(1, 1, 1);
}

void CMechanism::ComputePartInertia(const CMechanismPartTemplate &mpt, const Vector3f &vStretch,
                                    CMechanismPartMassProperties &mpmp) const {
  const FLOAT fStretchFactor = MchLength(vStretch) / std::sqrt(3.0f);
  const Vector3f vCentre = mpmp.mpmp_qvOffset.v;
  Vector3f vSum(0, 0, 0);
  for (const CMechanismShapeTemplate &mst : mpt.mpt_astShapes) {
    const CHullTemplate *pht = mst.mst_phtHull;
    if (pht == nullptr) continue;
    // Kinds that cannot tell their mass or inertia leave these as they are:
    // each shape starts from nothing.
    FLOAT fMass = 0.0f;
    Vector3f vI(0, 0, 0);
    pht->GetMassProperties(mst.mst_fRelativeDensity * mch_fMassPerShapeWeight, fMass, vI);
    fMass *= fStretchFactor;
    vI = vI * fStretchFactor;
    // The diagonal of R diag(I) R^T.
    const Matrix33f mR = mthQuaternionToMatrix(pht->hut_qvRelPlacement.q);
    Vector3f vTurned(0, 0, 0);
    for (INDEX a = 0; a < 3; a++) {
      const Vector3f vRow = mR.Row(a);
      (&vTurned.x)[a] = vRow.x * vRow.x * vI.x + vRow.y * vRow.y * vI.y + vRow.z * vRow.z * vI.z;
    }
    const Vector3f d = pht->hut_qvRelPlacement.v - vCentre;
    vTurned.x += fMass * (d.y * d.y + d.z * d.z);
    vTurned.y += fMass * (d.x * d.x + d.z * d.z);
    vTurned.z += fMass * (d.x * d.x + d.y * d.y);
    vSum += MchScale(vTurned, MchScale(vStretch, vStretch));
  }
  mpmp.mpmp_vInertia = MchIsFinite(vSum) ? vSum : Vector3f(1, 1, 1);
}
