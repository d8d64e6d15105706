#include "Engine/Rendering/Decals/RegionDecals.h"
#include "Engine/Rendering/Decals/ModelDecals.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Geometry/Geometry.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Precache/PrecacheTables.h"
#include <algorithm>
#include <cmath>

namespace {

// Regions cut from the model in one pass.
constexpr INDEX _ctRunRegions = 64;

// The region in the instance's unstretched space, where the clipper cuts:
// a point p of the model's space is p / s there, so a plane (n, d) becomes
// (n s, d), normalised, and the texture matrix takes the stretch into its
// first three columns. Invalid when anything is not finite or nothing of
// the region lies in the box.
void RegionProjection(CDecalProjection &dp, const CRoadSegmentRegion &rsr, const Box3f &boxLimit,
                      const Vector3f &vStretch) {
  dp.dp_bValid = FALSE;
  for (INDEX i = 0; i < rsr.rsr_avPlanes.Count(); i++) {
    const Vector4f &v = rsr.rsr_avPlanes[i];
    const Vector3f vNormal(v.x * vStretch.x, v.y * vStretch.y, v.z * vStretch.z);
    const FLOAT fLength = Length(vNormal);
    if (!mthIsFiniteVector(vNormal) || !std::isfinite(v.w) || !(fLength > 0.0f)) return;
    const FLOAT fInv = 1.0f / fLength;
    dp.dp_avPlanes.Push(Vector4f(vNormal.x * fInv, vNormal.y * fInv, vNormal.z * fInv, v.w * fInv));
  }

  const Vector3f vMin = rsr.rsr_boxRegion.Min(), vMax = rsr.rsr_boxRegion.Max();
  if (!mthIsFiniteVector(vMin) || !mthIsFiniteVector(vMax) || rsr.rsr_boxRegion.IsEmpty()) return;
  Box3f box = Box3f::Empty();
  box.Include(Vector3f(vMin.x / vStretch.x, vMin.y / vStretch.y, vMin.z / vStretch.z));
  box.Include(Vector3f(vMax.x / vStretch.x, vMax.y / vStretch.y, vMax.z / vStretch.z));
  box = Box3f(std::max(box.x0, boxLimit.x0), std::max(box.y0, boxLimit.y0), std::max(box.z0, boxLimit.z0),
              std::min(box.x1, boxLimit.x1), std::min(box.y1, boxLimit.y1), std::min(box.z1, boxLimit.z1));
  // A NaN in the limit keeps the region's own side, so the box stays finite.
  if (box.IsEmpty() || !mthIsFiniteVector(box.Min()) || !mthIsFiniteVector(box.Max())) return;
  dp.dp_vBoxMin = box.Min();
  dp.dp_vBoxMax = box.Max();

  if (rsr.rsr_iUseTextureMatrix != 0) {
    Matrix44f m = rsr.rsr_mTexture;
    for (INDEX iRow = 0; iRow < 4; iRow++) {
      FLOAT *af = &m.m00 + iRow * 4;
      af[0] *= vStretch.x;
      af[1] *= vStretch.y;
      af[2] *= vStretch.z;
      for (INDEX i = 0; i < 4; i++) {
        if (!std::isfinite(af[i])) return;
      }
    }
    dp.dp_mTextureProjection = m;
  } else {
    dp.dp_bCornerTexture = TRUE;
    for (INDEX i = 0; i < 4; i++) {
      const Vector3f &v = rsr.rsr_avCorners[i];
      dp.dp_avCorners[i] = Vector3f(v.x / vStretch.x, 0.0f, v.z / vStretch.z);
      dp.dp_avCornerUVs[i] = rsr.rsr_avCornerUVs[i];
      if (!mthIsFiniteVector(dp.dp_avCorners[i]) || !std::isfinite(rsr.rsr_avCornerUVs[i].x) ||
          !std::isfinite(rsr.rsr_avCornerUVs[i].y)) {
        return;
      }
    }
  }
  dp.dp_bValid = TRUE;
}

}  // namespace

INDEX renAddModelDecal(const CStaticStackArray<CRoadSegmentRegion> &arsr, ULONG ulDecalID, CModelInstance *pmi,
                       CDecalConfig *pdc, FLOAT fClipAngle, const Box3f &boxModel, const Vector3f &vDirection) {
  if (pmi == nullptr || pdc == nullptr || pmi->GetConfiguration() == nullptr) return 0;
  const Vector3f vStretch = pmi->GetStretch();
  if (vStretch.x == 0.0f || vStretch.y == 0.0f || vStretch.z == 0.0f || !mthIsFiniteVector(vStretch)) return 0;

  // The direction goes into the unstretched space as a point does.
  Vector3f vDir(vDirection.x / vStretch.x, vDirection.y / vStretch.y, vDirection.z / vStretch.z);
  const FLOAT fLength = Length(vDir);
  vDir = fLength > 0.0f ? vDir * (1.0f / fLength) : Vector3f(0, 0, 0);
  // Laid once when its owner builds it, the decal is made whole: the
  // frame's budget is for decals that spawn while the game runs.
  SModelRenderParams mrp;
  const FLOAT fClipDegrees = fClipAngle * (180.0f / MTH_PI);
  // A long road is cut in runs of neighbouring regions: a run's candidates
  // are the triangles in its own box rather than in the whole road's, and
  // each run's geometry gets a batch index range of its own.
  INDEX ctTriangles = 0;
  for (INDEX iFirst = 0; iFirst < arsr.Count(); iFirst += _ctRunRegions) {
    CStaticStackArray<CDecalProjection> adp;
    BOOL bAnyValid = FALSE;
    for (INDEX i = iFirst; i < std::min(arsr.Count(), iFirst + _ctRunRegions); i++) {
      CDecalProjection &dp = adp.Push();
      RegionProjection(dp, arsr[i], boxModel, vStretch);
      bAnyValid = bAnyValid || dp.dp_bValid;
    }
    if (!bAnyValid) continue;
    ctTriangles += renClipDecalToModel(adp, (INDEX)ulDecalID, pmi, pdc, fClipDegrees, vDir, mrp, FALSE);
  }
  return ctTriangles;
}
