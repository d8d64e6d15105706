// The part of a primitive below a fluid's surface. Boxes and the octagonal
// prisms that stand for capsules and cylinders are cut face by face by the
// surface plane; the kept polygons and a reference point on the surface
// make tetrahedra whose signed volumes and moments add up to the submerged
// volume and its centre (the face on the surface itself adds nothing).
#include "Engine/Physics/Collision/FieldTests/FieldPairHandlers.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Hulls/Fields/FluidHull.h"
#include "Engine/Base/Math/Matrix.h"
#include <cmath>

namespace {

constexpr FLOAT SUB_PI = 3.1415927f;
// Points of a face after clipping: a convex face gains one point per plane.
constexpr INDEX MAX_FACE_POINTS = 12;

// The surface that decides what is submerged: a point P is below it when
// (P - R) . n <= 0. fSide is +1 for the top face, -1 for the bottom one.
struct SSurface {
  Vector3f su_vReference;   // R, on the plane
  Vector3f su_vNormal;      // n, away from the liquid
  FLOAT su_fSide;
};

// The fluid's top face with its Y axis as normal when the shape's centre
// lies in the upper half of the fluid box, else its bottom face with the
// axis reversed; the reference is the centre projected onto it. (Halving
// at the hull's origin instead would make a box whose top is at the origin
// switch faces right where bodies float, and they would never settle.)
SSurface ChooseSurface(const CFluidHull &phuFluid, const Vector3f &vShapeCenter) {
  const QuatVect &qv = phuFluid.as_qvAbsPlacement;
  const Vector3f vAxisY = qv.q.Rotate(Vector3f(0, 1, 0));
  const FLOAT fMiddleY = (phuFluid.hu_boxFluid.y0 + phuFluid.hu_boxFluid.y1) * 0.5f;
  const BOOL bUpper = Dot(vShapeCenter - qv.v, vAxisY) >= fMiddleY;
  SSurface su;
  su.su_fSide = bUpper ? 1.0f : -1.0f;
  su.su_vNormal = vAxisY * su.su_fSide;
  const FLOAT fFaceY = bUpper ? phuFluid.hu_boxFluid.y1 : phuFluid.hu_boxFluid.y0;
  const Vector3f vOnPlane = qv.v + vAxisY * fFaceY;
  su.su_vReference = vShapeCenter - su.su_vNormal * Dot(vShapeCenter - vOnPlane, su.su_vNormal);
  return su;
}

// Keeps the part of a convex polygon below the surface; its point count.
INDEX ClipBelow(const SSurface &su, const Vector3f *avIn, INDEX ctIn, Vector3f *avOut) {
  INDEX ctOut = 0;
  for (INDEX i = 0; i < ctIn; i++) {
    const Vector3f &vA = avIn[i];
    const Vector3f &vB = avIn[(i + 1) % ctIn];
    const FLOAT fA = Dot(vA - su.su_vReference, su.su_vNormal);
    const FLOAT fB = Dot(vB - su.su_vReference, su.su_vNormal);
    if (fA <= 0.0f && ctOut < MAX_FACE_POINTS) avOut[ctOut++] = vA;
    if ((fA < 0.0f && fB > 0.0f) || (fA > 0.0f && fB < 0.0f)) {
      if (ctOut < MAX_FACE_POINTS) avOut[ctOut++] = vA + (vB - vA) * (fA / (fA - fB));
    }
  }
  return ctOut;
}

// Sums of the tetrahedra between the reference point and the kept faces.
struct SAccumulator {
  FLOAT ac_fVolume = 0.0f;
  Vector3f ac_vMoment = Vector3f(0, 0, 0);
  FLOAT ac_fDeepest = 0.0f;
  BOOL ac_bAny = FALSE;
};

void AccumulatePolygonVolume(const SSurface &su, const Vector3f *av, INDEX ct, SAccumulator &ac) {
  const Vector3f &vR = su.su_vReference;
  for (INDEX i = 1; i + 1 < ct; i++) {
    const FLOAT fV = Dot(Cross(av[i] - vR, av[i + 1] - vR), av[0] - vR) / 6.0f;
    ac.ac_fVolume += fV;
    ac.ac_vMoment += (av[0] + av[i] + av[i + 1] - vR * 3.0f) * (fV / 4.0f);
  }
  for (INDEX i = 0; i < ct; i++) {
    const FLOAT fDepth = -Dot(av[i] - vR, su.su_vNormal);
    if (!ac.ac_bAny || fDepth > ac.ac_fDeepest) ac.ac_fDeepest = fDepth;
    ac.ac_bAny = TRUE;
  }
}

void AccumulateFace(const SSurface &su, const Vector3f *avFace, INDEX ct, SAccumulator &ac) {
  Vector3f avKept[MAX_FACE_POINTS];
  const INDEX ctKept = ClipBelow(su, avFace, ct, avKept);
  if (ctKept >= 3) AccumulatePolygonVolume(su, avKept, ctKept, ac);
}

void FinishPart(const SSurface &su, const SAccumulator &ac, SSubmergedPart &sp) {
  sp = SSubmergedPart();
  if (!(ac.ac_fVolume > 0.0f)) return;
  sp.sp_fVolume = ac.ac_fVolume;
  sp.sp_fDepth = ac.ac_fDeepest * su.su_fSide;
  sp.sp_vCenter = su.su_vReference + ac.ac_vMoment / ac.ac_fVolume;
}

// The six faces of a box of corners c[0..7] (bit 0 x, bit 1 y, bit 2 z),
// wound so that their normals point outwards.
constexpr INDEX _aiBoxFaces[6][4] = {
  {0, 4, 6, 2}, {1, 3, 7, 5},   // -x, +x
  {0, 1, 5, 4}, {2, 6, 7, 3},   // -y, +y
  {0, 2, 3, 1}, {4, 5, 7, 6},   // -z, +z
};

}  // namespace

BOOL phyGetSubmergedBox(const CPrimitiveHull &phuPrimitive, const CFluidHull &phuFluid, SSubmergedPart &sp) {
  const CPrimitiveDesc &pd = phuPrimitive.hu_pdPrimitive;
  const QuatVect &qv = phuPrimitive.as_qvAbsPlacement;
  Vector3f vHalf(std::fabs(pd.pd_fSizeX) * 0.5f, std::fabs(pd.pd_fSizeY) * 0.5f, std::fabs(pd.pd_fSizeZ) * 0.5f);
  Vector3f vLocalCenter(0, 0, 0);
  // A walking support floats with its upper half only.
  if (phuPrimitive.hu_bWalkingSupport) {
    vHalf.y *= 0.5f;
    vLocalCenter.y = vHalf.y;
  }
  const Vector3f vCenter = qv.TransformPoint(vLocalCenter);
  const SSurface su = ChooseSurface(phuFluid, vCenter);
  Vector3f avCorners[8];
  for (INDEX i = 0; i < 8; i++) {
    const Vector3f vLocal(vLocalCenter.x + ((i & 1) ? vHalf.x : -vHalf.x),
                          vLocalCenter.y + ((i & 2) ? vHalf.y : -vHalf.y),
                          vLocalCenter.z + ((i & 4) ? vHalf.z : -vHalf.z));
    avCorners[i] = qv.TransformPoint(vLocal);
  }
  SAccumulator ac;
  for (const auto &aiFace : _aiBoxFaces) {
    const Vector3f avFace[4] = {avCorners[aiFace[0]], avCorners[aiFace[1]], avCorners[aiFace[2]],
                                avCorners[aiFace[3]]};
    AccumulateFace(su, avFace, 4, ac);
  }
  FinishPart(su, ac, sp);
  return TRUE;
}

BOOL phyGetSubmergedPrism(const CPrimitiveHull &phuPrimitive, const CFluidHull &phuFluid, SSubmergedPart &sp) {
  const CPrimitiveDesc &pd = phuPrimitive.hu_pdPrimitive;
  const QuatVect &qv = phuPrimitive.as_qvAbsPlacement;
  // The octagon that encloses the circle of the shape's radius.
  const FLOAT fD = std::fabs(pd.pd_fSizeX) * 0.5f / std::cos(SUB_PI / 8.0f);
  const FLOAT fHalfY = std::fabs(pd.pd_fSizeY) * 0.5f;
  const SSurface su = ChooseSurface(phuFluid, qv.v);
  Vector3f avTop[8], avBottom[8];
  for (INDEX k = 1; k <= 8; k++) {
    const FLOAT fS = std::sin(k * SUB_PI / 4.0f) * fD;
    const FLOAT fC = std::cos(k * SUB_PI / 4.0f) * fD;
    avTop[k - 1] = qv.TransformPoint(Vector3f(fS, fHalfY, fC));
    avBottom[k - 1] = qv.TransformPoint(Vector3f(fS, -fHalfY, fC));
  }
  SAccumulator ac;
  // The vertices turn about +Y (x = sin, z = cos), so the top face runs
  // forwards and the bottom one backwards.
  Vector3f avFace[8];
  for (INDEX k = 0; k < 8; k++) avFace[k] = avBottom[7 - k];
  AccumulateFace(su, avTop, 8, ac);
  AccumulateFace(su, avFace, 8, ac);
  for (INDEX k = 0; k < 8; k++) {
    const INDEX kNext = (k + 1) % 8;
    const Vector3f avSide[4] = {avBottom[k], avBottom[kNext], avTop[kNext], avTop[k]};
    AccumulateFace(su, avSide, 4, ac);
  }
  FinishPart(su, ac, sp);
  return TRUE;
}

BOOL phyGetSubmergedSphere(const CPrimitiveHull &phuPrimitive, const CFluidHull &phuFluid, SSubmergedPart &sp) {
  sp = SSubmergedPart();
  const FLOAT fR = std::fabs(phuPrimitive.hu_pdPrimitive.pd_fSizeX) * 0.5f;
  const Vector3f vCenter = phuPrimitive.as_qvAbsPlacement.v;
  const SSurface su = ChooseSurface(phuFluid, vCenter);
  // Height of the centre above the surface, and of the cap below it.
  const FLOAT fAbove = Dot(vCenter - su.su_vReference, su.su_vNormal);
  const FLOAT fCap = std::min(std::max(fR - fAbove, 0.0f), 2.0f * fR);
  if (!(fCap > 0.0f)) return TRUE;
  sp.sp_fVolume = SUB_PI * fCap * fCap * (3.0f * fR - fCap) / 3.0f;
  sp.sp_fDepth = (fR - fAbove) * su.su_fSide;
  // The cap's centroid lies 3 (2r - h)^2 / (4 (3r - h)) from the centre.
  const FLOAT fOffset = 3.0f * (2.0f * fR - fCap) * (2.0f * fR - fCap) / (4.0f * (3.0f * fR - fCap));
  sp.sp_vCenter = vCenter - su.su_vNormal * fOffset;
  return TRUE;
}

BOOL phyGetSubmergedPart(const CPrimitiveHull &phuPrimitive, const CFluidHull &phuFluid, SSubmergedPart &sp) {
  switch (phuPrimitive.hu_pdPrimitive.pd_prtType) {
    case PRT_SPHERE: return phyGetSubmergedSphere(phuPrimitive, phuFluid, sp);
    case PRT_BOX: return phyGetSubmergedBox(phuPrimitive, phuFluid, sp);
    case PRT_CAPSULE:
    case PRT_CYLINDER: return phyGetSubmergedPrism(phuPrimitive, phuFluid, sp);
    default:
      sp = SSubmergedPart();
      return FALSE;
  }
}
