// The part of a primitive below a fluid's surface. The shapes are cut in a
// frame with the fluid's axes whose origin is the primitive's position, so
// that far-away placements keep the precision of the shape's own sizes.
#include "Engine/Physics/Collision/FieldTests/SubmergedParts.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Hulls/HullSupport.h"
#include "Engine/Physics/Hulls/Fields/FluidHull.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Geometry/Geometry.h"
#include "Engine/Base/Math/Geometry/Intersection.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include <algorithm>
#include <cmath>

void phyAccumulatePolygonVolume(const Vector3f *avPoints, INDEX ctPoints, FLOAT fSide, const Vector3f &vReference,
                                FLOAT &fVolume, Vector3f &vMoment, FLOAT &fDeepest) {
  const Vector3f &vR = vReference;
  for (INDEX i = 1; i + 1 < ctPoints; i++) {
    const FLOAT fV = Dot(Cross(avPoints[i] - vR, avPoints[i + 1] - vR), avPoints[0] - vR) / 6.0f;
    fVolume += fV;
    vMoment += (avPoints[0] + avPoints[i] + avPoints[i + 1] - vR * 3.0f) * (fV / 4.0f);
  }
  for (INDEX i = 0; i < ctPoints; i++) {
    fDeepest = std::max(fDeepest, -(avPoints[i].y - vR.y) * fSide);
  }
}

namespace {

constexpr FLOAT SUB_PI = 3.1415927f;
// Points of a face after clipping: a convex face gains one point per plane.
constexpr INDEX MAX_FACE_POINTS = 12;

// The surface in the work frame (the fluid's axes, origin at the
// primitive's position): the plane y = su_fPlaneY; a point is submerged when
// (y - su_fPlaneY) x su_fSide <= 0. The side is +1 for the fluid box's top
// face, -1 for its bottom one.
struct SSurface {
  Matrix33f su_mFluidAxes;   // work frame to world axes
  Vector3f su_vOrigin;       // the primitive's position, world
  FLOAT su_fPlaneY;
  FLOAT su_fSide;
};

// The fluid's top face when the shape's centre lies in the upper half of
// the fluid box, else its bottom face seen from below. (Halving at the
// hull's origin instead would make a box whose top is at the origin switch
// faces right where bodies float, and they would never settle.)
SSurface ChooseSurface(const CFluidHull &phuFluid, const QuatVect &qvPrimitive, const Vector3f &vLocalCenter) {
  SSurface su;
  su.su_mFluidAxes = mthQuaternionToMatrix(phuFluid.as_qvAbsPlacement.q);
  su.su_vOrigin = qvPrimitive.v;
  const Vector3f vAxisY = su.su_mFluidAxes.Column(1);
  // Heights along the fluid's Y axis, from the fluid's origin.
  const FLOAT fOriginY = Dot(qvPrimitive.v - phuFluid.as_qvAbsPlacement.v, vAxisY);
  const FLOAT fCenterY = fOriginY + Dot(qvPrimitive.q.Rotate(vLocalCenter), vAxisY);
  const Box3f &box = phuFluid.hu_boxFluid;
  const BOOL bUpper = fCenterY >= box.y0 * 0.5f + box.y1 * 0.5f;
  su.su_fSide = bUpper ? 1.0f : -1.0f;
  su.su_fPlaneY = (bUpper ? box.y1 : box.y0) - fOriginY;
  return su;
}

// A point of the primitive's own frame in the work frame.
Vector3f ToWork(const SSurface &su, const Quaternion &qPrimitive, const Vector3f &vLocal) {
  return su.su_mFluidAxes.Transposed() * qPrimitive.Rotate(vLocal);
}

BOOL IsSubmerged(const SSurface &su, const Vector3f &v) { return (v.y - su.su_fPlaneY) * su.su_fSide <= 0.0f; }

// A submerged part that holds nothing.
void EmptyPart(const Vector3f &vShapeCenter, SSubmergedPart &sp) {
  sp = SSubmergedPart();
  sp.sp_vCenter = vShapeCenter;
}

// The sums over the faces of a closed convex shape given by its vertices in
// the work frame and faces of vertex indices wound outwards.
struct SShapeFaces {
  const Vector3f *sf_avVertices;
  INDEX sf_ctVertices;
  const INDEX *sf_aiFaceIndices;   // the faces one after the other
  const INDEX *sf_actFacePoints;   // points of each face
  INDEX sf_ctFaces;
  Vector3f sf_vCenter;             // the shape's centre, work frame
  FLOAT sf_fVolume;                // the whole shape's
};

void SubmergeFaces(const SSurface &su, const SShapeFaces &sf, SSubmergedPart &sp) {
  const Vector3f vShapeCenterWorld = su.su_vOrigin + su.su_mFluidAxes * sf.sf_vCenter;
  INDEX ctSubmerged = 0;
  for (INDEX i = 0; i < sf.sf_ctVertices; i++) ctSubmerged += IsSubmerged(su, sf.sf_avVertices[i]) ? 1 : 0;
  if (ctSubmerged == 0) {
    EmptyPart(vShapeCenterWorld, sp);
    return;
  }
  // The reference lies on the surface (the shape's centre projected onto it)
  // so that the face the surface cuts adds nothing. A shape wholly below
  // has no such face, and its own centre serves without the large, nearly
  // cancelling tetrahedra that a far surface would give.
  const BOOL bWhole = ctSubmerged == sf.sf_ctVertices;
  const Vector3f vReference = bWhole ? sf.sf_vCenter : Vector3f(sf.sf_vCenter.x, su.su_fPlaneY, sf.sf_vCenter.z);
  // Keeps the points with (y - plane) x side <= 0.
  const Plane4f plBelow(0.0f, -su.su_fSide, 0.0f, su.su_fPlaneY * su.su_fSide);
  FLOAT fVolume = 0.0f, fDeepest = -MTH_INFINITY;
  Vector3f vMoment(0, 0, 0);
  const INDEX *piIndex = sf.sf_aiFaceIndices;
  for (INDEX iFace = 0; iFace < sf.sf_ctFaces; iFace++) {
    const INDEX ctPoints = sf.sf_actFacePoints[iFace];
    Vector4f avFace[MAX_FACE_POINTS], avKept[MAX_FACE_POINTS];
    for (INDEX i = 0; i < ctPoints; i++) avFace[i] = Vector4f(sf.sf_avVertices[piIndex[i]], 1.0f);
    piIndex += ctPoints;
    const INDEX ctKept = mthClipPolygonByPlane(plBelow, avFace, ctPoints, avKept, MAX_FACE_POINTS);
    if (ctKept < 3) continue;
    Vector3f avPoints[MAX_FACE_POINTS];
    for (INDEX i = 0; i < ctKept; i++) avPoints[i] = avKept[i].XYZ();
    phyAccumulatePolygonVolume(avPoints, ctKept, su.su_fSide, vReference, fVolume, vMoment, fDeepest);
  }
  // Depths measured from a reference off the surface are moved to it.
  fDeepest -= (vReference.y - su.su_fPlaneY) * su.su_fSide;
  // Rounding in a thin or far-stretched shape must not float it by more
  // than all of it.
  const FLOAT fKept = std::min(fVolume, sf.sf_fVolume);
  if (!(fKept > 0.0f) || !std::isfinite(fVolume) || !std::isfinite(fDeepest)) {
    EmptyPart(vShapeCenterWorld, sp);
    return;
  }
  const Vector3f vCenter = su.su_vOrigin + su.su_mFluidAxes * (vReference + vMoment / fVolume);
  if (!mthIsFiniteVector(vCenter)) {
    EmptyPart(vShapeCenterWorld, sp);
    return;
  }
  sp.sp_fVolume = fKept;
  sp.sp_fDepth = fDeepest * su.su_fSide;
  sp.sp_vCenter = vCenter;
}

// The six faces of a box of corners c[0..7] (bit 0 x, bit 1 y, bit 2 z),
// wound so that their normals point outwards.
constexpr INDEX _aiBoxFaces[24] = {
  0, 4, 6, 2,  1, 3, 7, 5,   // -x, +x
  0, 1, 5, 4,  2, 6, 7, 3,   // -y, +y
  0, 2, 3, 1,  4, 5, 7, 6,   // -z, +z
};
constexpr INDEX _actBoxFacePoints[6] = {4, 4, 4, 4, 4, 4};

// The ten faces of the octagonal prism of vertices 0..7 (top, turning about
// +Y: x = sin, z = cos) and 8..15 (bottom, below them), wound outwards.
struct SPrismFaces {
  INDEX pf_aiIndices[8 + 8 + 8 * 4];
  INDEX pf_actPoints[10];
  constexpr SPrismFaces() : pf_aiIndices(), pf_actPoints() {
    INDEX i = 0;
    for (INDEX k = 0; k < 8; k++) pf_aiIndices[i++] = k;
    for (INDEX k = 0; k < 8; k++) pf_aiIndices[i++] = 15 - k;
    for (INDEX k = 0; k < 8; k++) {
      const INDEX kNext = (k + 1) % 8;
      pf_aiIndices[i++] = 8 + k;
      pf_aiIndices[i++] = 8 + kNext;
      pf_aiIndices[i++] = kNext;
      pf_aiIndices[i++] = k;
    }
    pf_actPoints[0] = pf_actPoints[1] = 8;
    for (INDEX f = 2; f < 10; f++) pf_actPoints[f] = 4;
  }
};
constexpr SPrismFaces _pfPrism;

// Whether a fluid can submerge anything.
BOOL FluidIsSound(const CFluidHull &phuFluid) { return phyIsSoundBox(phuFluid.hu_boxFluid); }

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
  if (!FluidIsSound(phuFluid)) {
    EmptyPart(qv.TransformPoint(vLocalCenter), sp);
    return TRUE;
  }
  const SSurface su = ChooseSurface(phuFluid, qv, vLocalCenter);
  Vector3f avCorners[8];
  for (INDEX i = 0; i < 8; i++) {
    const Vector3f vLocal(vLocalCenter.x + ((i & 1) ? vHalf.x : -vHalf.x),
                          vLocalCenter.y + ((i & 2) ? vHalf.y : -vHalf.y),
                          vLocalCenter.z + ((i & 4) ? vHalf.z : -vHalf.z));
    avCorners[i] = ToWork(su, qv.q, vLocal);
  }
  // The whole volume bounds the part: taken in double from the sizes
  // themselves, since the product of float halves can overflow, vanish or
  // (halving a denormal) round away from the shape.
  DOUBLE dShapeVolume = std::fabs((DOUBLE)pd.pd_fSizeX) * std::fabs((DOUBLE)pd.pd_fSizeY) * std::fabs((DOUBLE)pd.pd_fSizeZ);
  if (phuPrimitive.hu_bWalkingSupport) dShapeVolume *= 0.5;
  const FLOAT fShapeVolume = (FLOAT)dShapeVolume;
  const SShapeFaces sf = {avCorners, 8, _aiBoxFaces, _actBoxFacePoints, 6, ToWork(su, qv.q, vLocalCenter),
                          fShapeVolume};
  SubmergeFaces(su, sf, sp);
  return TRUE;
}

BOOL phyGetSubmergedPrism(const CPrimitiveHull &phuPrimitive, const CFluidHull &phuFluid, SSubmergedPart &sp) {
  const CPrimitiveDesc &pd = phuPrimitive.hu_pdPrimitive;
  const QuatVect &qv = phuPrimitive.as_qvAbsPlacement;
  if (!FluidIsSound(phuFluid)) {
    EmptyPart(qv.v, sp);
    return TRUE;
  }
  // The octagon that encloses the circle of the shape's radius.
  const FLOAT fD = std::fabs(pd.pd_fSizeX) * 0.5f / std::cos(SUB_PI / 8.0f);
  const FLOAT fHalfY = std::fabs(pd.pd_fSizeY) * 0.5f;
  const SSurface su = ChooseSurface(phuFluid, qv, Vector3f(0, 0, 0));
  Vector3f avVertices[16];
  for (INDEX k = 1; k <= 8; k++) {
    const FLOAT fS = std::sin(k * SUB_PI / 4.0f) * fD;
    const FLOAT fC = std::cos(k * SUB_PI / 4.0f) * fD;
    avVertices[k - 1] = ToWork(su, qv.q, Vector3f(fS, fHalfY, fC));
    avVertices[k + 7] = ToWork(su, qv.q, Vector3f(fS, -fHalfY, fC));
  }
  // The octagon around the circle of radius r has the area 8 r^2 tan(pi / 8)
  // (in double from the sizes, as the box's volume).
  const DOUBLE dR = std::fabs((DOUBLE)pd.pd_fSizeX) * 0.5;
  const FLOAT fVolume = (FLOAT)(8.0 * dR * dR * std::tan(3.14159265358979323846 / 8.0) * std::fabs((DOUBLE)pd.pd_fSizeY));
  const SShapeFaces sf = {avVertices, 16, _pfPrism.pf_aiIndices, _pfPrism.pf_actPoints, 10, Vector3f(0, 0, 0),
                          fVolume};
  SubmergeFaces(su, sf, sp);
  return TRUE;
}

BOOL phyGetSubmergedSphere(const CPrimitiveHull &phuPrimitive, const CFluidHull &phuFluid, SSubmergedPart &sp) {
  const QuatVect &qv = phuPrimitive.as_qvAbsPlacement;
  EmptyPart(qv.v, sp);
  if (!FluidIsSound(phuFluid)) return TRUE;
  const FLOAT fR = std::fabs(phuPrimitive.hu_pdPrimitive.pd_fSizeX) * 0.5f;
  const SSurface su = ChooseSurface(phuFluid, qv, Vector3f(0, 0, 0));
  // Height of the centre above the surface, and of the cap below it.
  const FLOAT fAbove = -su.su_fPlaneY * su.su_fSide;
  const FLOAT fCap = std::min(std::max(fR - fAbove, 0.0f), 2.0f * fR);
  if (!(fCap > 0.0f)) return TRUE;
  const FLOAT fVolume = SUB_PI * fCap * fCap * (3.0f * fR - fCap) / 3.0f;
  // The cap's centroid lies 3 (2r - h)^2 / (4 (3r - h)) from the centre.
  const FLOAT fOffset = 3.0f * (2.0f * fR - fCap) * (2.0f * fR - fCap) / (4.0f * (3.0f * fR - fCap));
  const Vector3f vCenter = qv.v - su.su_mFluidAxes.Column(1) * (fOffset * su.su_fSide);
  if (!(fVolume > 0.0f) || !std::isfinite(fVolume) || !mthIsFiniteVector(vCenter)) return TRUE;
  sp.sp_fVolume = fVolume;
  sp.sp_fDepth = (fR - fAbove) * su.su_fSide;
  sp.sp_vCenter = vCenter;
  return TRUE;
}

BOOL phyGetSubmergedPart(const CPrimitiveHull &phuPrimitive, const CFluidHull &phuFluid, SSubmergedPart &sp) {
  switch (phuPrimitive.hu_pdPrimitive.pd_prtType) {
    case PRT_SPHERE: return phyGetSubmergedSphere(phuPrimitive, phuFluid, sp);
    case PRT_BOX: return phyGetSubmergedBox(phuPrimitive, phuFluid, sp);
    case PRT_CAPSULE:
    case PRT_CYLINDER: return phyGetSubmergedPrism(phuPrimitive, phuFluid, sp);
    default:
      EmptyPart(phuPrimitive.as_qvAbsPlacement.v, sp);
      return FALSE;
  }
}
