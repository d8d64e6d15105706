/*
 * Answers the geometric questions of culling: box against planes, point against box, and distance
 * against scaled limits. The functions work from their arguments alone; the switches and the
 * forced LOD distance defined here do not enter them.
 */
#include "Engine/Rendering/RenCmds/Frame/Culling.h"
#include "Engine/Base/Memory/ObjectSerial.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cmath>

BOOL ren_bFrustumCulling = TRUE;
BOOL ren_bAllowNoCulling = TRUE;
FLOAT renForcedLODDistance = REN_NO_FORCED_LOD;

static constexpr SDeclRecord _adrCullingSettings[] = {
  MD_GLOBAL(ren_bFrustumCulling, "BOOL").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
  MD_GLOBAL(ren_bAllowNoCulling, "BOOL").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
};
MD_DECLARE_BLOCK("Engine", "Rendering/Culling", _adrCullingSettings);

ECullPlaneResult renTestBoxAgainstPlanes(const OBox3f &obox, const Vector4f *avPlanes, INDEX ctPlanes) {
  const Vector3f vCenter = obox.Center();
  const Vector3f avAxes[3] = {obox.Axis(0) * obox.vr.x, obox.Axis(1) * obox.vr.y, obox.Axis(2) * obox.vr.z};
  ECullPlaneResult cpr = CPR_INSIDE;
  for (INDEX i = 0; i < ctPlanes; i++) {
    const Vector4f &vPlane = avPlanes[i];
    const Vector3f vN = vPlane.XYZ();
    // The box's reach along the plane normal, from its centre. For a unit normal along x and an
    // unrotated box with half sizes 2, 1, 1 it is 2: a centre at -3 is outside, at 1 crossing, at
    // 3 inside.
    const FLOAT fR = std::fabs(Dot(vN, avAxes[0])) + std::fabs(Dot(vN, avAxes[1])) + std::fabs(Dot(vN, avAxes[2]));
    const FLOAT fS = Dot(vN, vCenter) + vPlane.w;
    if (fS < -fR) return CPR_OUTSIDE;
    // Crossing does not end the loop, because a later plane may still reject the box. With no
    // planes the result stays CPR_INSIDE.
    if (fS <= fR) cpr = CPR_CROSSING;
  }
  return cpr;
}

FLOAT renSquaredDistanceToBox(const Vector3f &vPoint, const Box3f &box) {
  auto axis = [](FLOAT f, FLOAT fMin, FLOAT fMax) {
    const FLOAT d = f < fMin ? fMin - f : (f > fMax ? f - fMax : 0.0f);
    return d * d;
  };
  return axis(vPoint.x, box.x0, box.x1) + axis(vPoint.y, box.y0, box.y1) + axis(vPoint.z, box.z0, box.z1);
}

OBox3f renMakeViewBox(const Matrix34f &mView, const Matrix34f &mObject, const Box3f &boxLocal) {
  const Matrix33f mRotation = mView.Rotation() * mObject.Rotation();
  const Vector3f vCenter = mView.TransformPoint(mObject.TransformPoint(boxLocal.Center()));
  return OBox3f(Matrix34f(mRotation, vCenter), boxLocal.Size() * 0.5f);
}

ULONG renMakeObjectKey(ULONG ulRenderableSerial, ULONG ulViewIdentity) {
  return crcFinish(crcFoldULONG(crcFoldULONG(CRC32_INITIAL, ulRenderableSerial), ulViewIdentity));
}

SObjectCullScales renGetObjectCullScales(const Box3f &boxLocal, const SCullingFactors &cf, BOOL bForcedLOD) {
  SObjectCullScales ocs = {cf.cf_fSizeFactor, cf.cf_fCullFactor};
  if (bForcedLOD) return ocs;
  // A cull factor below 1 comes from a bias above 1: a bias of 4 gives a size factor of 2 and a
  // cull factor of 0.5. With a threshold of 1000, a box of 20 x 10 x 10 goes back to 1 and 1.
  if (ocs.ocs_fCullScale < 1.0f) {
    // An empty box gives a zero or negative volume and never counts as large.
    const Vector3f vSize = boxLocal.Size();
    if (!boxLocal.IsEmpty() && vSize.x * vSize.y * vSize.z > cf.cf_fVolumeThreshold) {
      ocs.ocs_fSizeScale = 1.0f;
      ocs.ocs_fCullScale = 1.0f;
    }
  }
  return ocs;
}

BOOL renIsWithinCullDistances(FLOAT fDistance2, FLOAT fNear, FLOAT fCull, FLOAT fScale) {
  const FLOAT fNearScaled = fNear * fScale;
  const FLOAT fCullScaled = fCull * fScale;
  // Squares are compared to save a root. A near distance of 0 rejects nothing; a cull distance of
  // 0 rejects everything.
  if (fNearScaled * fNearScaled > fDistance2) return FALSE;
  return fDistance2 < fCullScaled * fCullScaled;
}
