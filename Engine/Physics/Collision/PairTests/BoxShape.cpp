// What the pair tests against boxes share: the box's frame and corners,
// its extent along an axis, where a sphere stands against it, and which of
// its axes is most parallel to a direction.

#include "Engine/Physics/Collision/PairTests/BoxPairTests.h"
#include "Engine/Physics/Collision/PairTests/PairTestSupport.h"
#include "Engine/Base/Math/Geometry/Geometry.h"

namespace {

FLOAT Component(const Vector3f &v, INDEX i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
void SetComponent(Vector3f &v, INDEX i, FLOAT f) { (i == 0 ? v.x : (i == 1 ? v.y : v.z)) = f; }

// Signs of the local corners V0 to V7.
constexpr FLOAT _aafCornerSigns[8][3] = {
  {-1, +1, -1}, {+1, +1, -1}, {-1, -1, -1}, {+1, -1, -1},
  {+1, +1, +1}, {+1, -1, +1}, {-1, -1, +1}, {-1, +1, +1},
};

}  // namespace

void SBoxShape::Setup(const CPrimitiveHull &hu) {
  bs_mRotation = mthQuaternionToMatrix(hu.as_qvAbsPlacement.q);
  bs_vCenter = hu.as_qvAbsPlacement.v;
  const CPrimitiveDesc &pd = hu.hu_pdPrimitive;
  bs_vHalf = Vector3f(std::fabs(pd.pd_fSizeX * 0.5f), std::fabs(pd.pd_fSizeY * 0.5f), std::fabs(pd.pd_fSizeZ * 0.5f));
  const Vector3f vX = bs_mRotation.Column(0) * bs_vHalf.x;
  const Vector3f vY = bs_mRotation.Column(1) * bs_vHalf.y;
  const Vector3f vZ = bs_mRotation.Column(2) * bs_vHalf.z;
  for (INDEX i = 0; i < 8; i++) {
    const FLOAT *pf = _aafCornerSigns[i];
    bs_avCorners[i] = bs_vCenter + vX * pf[0] + vY * pf[1] + vZ * pf[2];
  }
}

FLOAT SBoxShape::Extent(const Vector3f &vN) const {
  return bs_vHalf.x * std::fabs(Dot(vN, bs_mRotation.Column(0))) +
         bs_vHalf.y * std::fabs(Dot(vN, bs_mRotation.Column(1))) +
         bs_vHalf.z * std::fabs(Dot(vN, bs_mRotation.Column(2)));
}

void SSphereInBox::Find(const Vector3f &vC, const Vector3f &vHalf, FLOAT fRadius) {
  *this = SSphereInBox();
  for (INDEX i = 0; i < 3; i++) {
    const FLOAT fC = Component(vC, i);
    const FLOAT fH = Component(vHalf, i);
    if (fC < -fH) {
      SetComponent(sib_vOutside, i, fC + fH);
      sib_fOutside2 += (fC + fH) * (fC + fH);
    } else if (fC > fH) {
      SetComponent(sib_vOutside, i, fC - fH);
      sib_fOutside2 += (fC - fH) * (fC - fH);
    } else {
      FLOAT fA = -fH - fC;   // towards the negative face, not positive
      FLOAT fB = fH - fC;    // towards the positive face
      // The nearest face over all axes; ties keep the earlier axis and the
      // negative face.
      if (std::fabs(fA) < sib_fBest) {
        sib_fBest = std::fabs(fA);
        sib_vBestAxis = Vector3f(0, 0, 0);
        SetComponent(sib_vBestAxis, i, -1.0f);
      }
      if (std::fabs(fB) < sib_fBest) {
        sib_fBest = std::fabs(fB);
        sib_vBestAxis = Vector3f(0, 0, 0);
        SetComponent(sib_vBestAxis, i, 1.0f);
      }
      // Faces farther than the radius do not count.
      if (fA < -fRadius) fA = 0.0f;
      if (fB > fRadius) fB = 0.0f;
      const FLOAT fF = fB < -fA ? fB : fA;
      SetComponent(sib_vFace, i, fF);
      sib_fFace2 += fF * fF;
    }
  }
}

Vector3f SSphereInBox::PushDirection(void) const {
  if (sib_fOutside2 > 0.0f) return sib_vOutside;
  if (sib_fFace2 == 0.0f) return sib_vBestAxis;
  return sib_vFace;
}

INDEX phyMostParallelBoxAxis(FLOAT fX, FLOAT fY, FLOAT fZ) {
  if (fY <= fX) return fZ < fX ? 0 : 2;
  return fY <= fZ ? 2 : 1;
}

OBox3f phyPrimitiveOBox(const CPrimitiveHull &hu) {
  const Box3f box = hu.hu_pdPrimitive.GetBoundingBox();
  const Matrix33f mR = mthQuaternionToMatrix(hu.as_qvAbsPlacement.q);
  const Vector3f vHalf = box.Size() * 0.5f;
  const Vector3f vCenter = hu.as_qvAbsPlacement.v + mR * box.Center();
  return OBox3f(Matrix34f(mR, vCenter), Vector3f(std::fabs(vHalf.x), std::fabs(vHalf.y), std::fabs(vHalf.z)));
}

void phyClipSegmentIntoBox(Vector3f &v0, Vector3f &v1, const Vector3f &vHalf) {
  mthClipSegmentByPlane(v0, v1, Plane4f(1, 0, 0, vHalf.x));
  mthClipSegmentByPlane(v0, v1, Plane4f(0, 1, 0, vHalf.y));
  mthClipSegmentByPlane(v0, v1, Plane4f(0, 0, 1, vHalf.z));
  mthClipSegmentByPlane(v0, v1, Plane4f(-1, 0, 0, vHalf.x));
  mthClipSegmentByPlane(v0, v1, Plane4f(0, -1, 0, vHalf.y));
  mthClipSegmentByPlane(v0, v1, Plane4f(0, 0, -1, vHalf.z));
}
