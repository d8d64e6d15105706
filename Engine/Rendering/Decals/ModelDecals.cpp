/*
 * Finds the models a decal's box touches and hands the decal to them in each model's own space.
 * renCollectModelDecals is the default collector of the spawns: it gathers the candidates, narrows
 * them to the target renderable if one is set, and reports the models that received triangles.
 * renProjectDecalOnModel converts the world placement for one model, sets up the projection and
 * leaves the cutting to renClipDecalToModel.
 */
#include "Engine/Rendering/Decals/ModelDecals.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Graphics/Decals/DecalBatch.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <cmath>

namespace {
// Compared and handed back, never dereferenced here; while set, it filters every collection until
// it is set to null again.
CModelRenderable *_pmrTarget = nullptr;

// The decal's box in the world for the candidate search.
Box3f DecalBox(const CDecalConfig &dc, const Matrix34f &mPlacement, const Vector2f &vSizeFactors) {
  // Factors may be negative to mirror the decal; without the absolute value the half depth could
  // turn negative and the box inside out. A 2 by 1 decal with factors -1 and 1 has halves 1 and
  // 0.5, a radius of about 1.12 and a half depth of 1.
  const FLOAT fHalfWidth = std::fabs(vSizeFactors.x) * dc.dc_vSize.x * 0.5f;
  const FLOAT fHalfHeight = std::fabs(vSizeFactors.y) * dc.dc_vSize.y * 0.5f;
  // Any turn about the axis stays inside the circle of the half diagonal.
  const FLOAT fRadius = std::sqrt(fHalfWidth * fHalfWidth + fHalfHeight * fHalfHeight);
  const FLOAT fHalfDepth = std::max(fHalfWidth, fHalfHeight);
  return mthTransformBox(mPlacement, Box3f(-fRadius, -fRadius, -fHalfDepth, fRadius, fRadius, fHalfDepth));
}

BOOL BoxesMeet(const Box3f &a, const Box3f &b) {
  return a.x0 <= b.x1 && a.x1 >= b.x0 && a.y0 <= b.y1 && a.y1 >= b.y0 && a.z0 <= b.z1 && a.z1 >= b.z0;
}

}  // namespace

void renSetDecalTargetRenderable(CModelRenderable *pmr) { _pmrTarget = pmr; }
CModelRenderable *renGetDecalTargetRenderable(void) { return _pmrTarget; }

void renFindDecalCandidates(const CDecalConfig &dc, const Matrix34f &mPlacement, const Vector2f &vSizeFactors,
                            CStaticStackArray<CModelRenderable *> &apmrOut) {
  CWorld *pwo = wldGetCurrentWorld();
  if (pwo == nullptr) return;
  const Box3f boxDecal = DecalBox(dc, mPlacement, vSizeFactors);
  CDynamicContainer<CRenderable> cre;
  pwo->FindRenderablesInBox(cre, boxDecal);
  for (INDEX i = 0; i < cre.Count(); i++) {
    CModelRenderable *pmr = dynamic_cast<CModelRenderable *>(cre[i]);
    if (pmr == nullptr) continue;
    if ((pmr->as_ulFlags & ASF_INVISIBLE) || !(pmr->as_ulFlags & ASF_DYNAMIC_DECALS)) continue;
    // The grid search goes by cells and can return renderables beside the box, so the boxes
    // themselves are compared.
    if (!BoxesMeet(pmr->GetBoundingBoxAbs(), boxDecal)) continue;
    apmrOut.Push(pmr);
  }
}

void renCollectModelDecals(INDEX iDecalSerial, CDecalConfig *pdc, const Matrix34f &mPlacement, const Box2f &boxUV,
                           FLOAT fMaxAngle, FLOAT fRotationAngle, const Vector2f &vSizeFactors,
                           CStaticStackArray<SDecalTarget> &adtOut) {
  if (pdc == nullptr) return;
  CStaticStackArray<CModelRenderable *> apmr;
  renFindDecalCandidates(*pdc, mPlacement, vSizeFactors, apmr);
  for (INDEX i = 0; i < apmr.Count(); i++) {
    CModelRenderable *pmr = apmr[i];
    // A target narrows the candidates and adds none: one outside the box or without the flag still
    // gets nothing.
    if (_pmrTarget != nullptr && pmr != _pmrTarget) continue;
    const INDEX ct = renProjectDecalOnModel(iDecalSerial, pmr, pdc, mPlacement, boxUV, fMaxAngle, fRotationAngle,
                                            vSizeFactors);
    if (ct > 0) {
      SDecalTarget &dt = adtOut.Push();
      // Not null here: a renderable without an instance makes renProjectDecalOnModel return 0.
      dt.dt_pmi = pmr->GetModelInstance();
      dt.dt_ctTriangles = ct;
    }
  }
}

INDEX renProjectDecalOnModel(INDEX iDecalSerial, CModelRenderable *pmr, CDecalConfig *pdc, const Matrix34f &mPlacement,
                             const Box2f &boxUV, FLOAT fMaxAngle, FLOAT fRotationAngle, const Vector2f &vSizeFactors) {
  if (pmr == nullptr || pdc == nullptr) return 0;
  CModelInstance *pmi = pmr->GetModelInstance();
  if (pmi == nullptr) return 0;
  const Vector3f vStretch = pmi->GetStretch();
  // Has to come before the divisions by the stretch below.
  if (vStretch.x == 0.0f || vStretch.y == 0.0f || vStretch.z == 0.0f) return 0;

  // Mirrored decals read the rectangle backwards on that axis.
  Box2f boxTexture = boxUV;
  if (vSizeFactors.x < 0.0f) std::swap(boxTexture.x0, boxTexture.x1);
  if (vSizeFactors.y < 0.0f) std::swap(boxTexture.y0, boxTexture.y1);

  // Into the mesh's space: the model's placement undone, then the stretch.
  // Positions are divided by it; the axes follow only its signs, so that
  // the box keeps its size and turns over with a mirrored model.
  const Matrix34f mModel = pmr->GetAbsolutePlacement().ToMatrix();
  // Reads right to left: decal to world, then world to model. A position of 6 on an axis stretched
  // by -2 becomes -3, and that axis's row is negated.
  Matrix34f mDecal = mthInvertAffineMatrix(mModel) * mPlacement;
  const Vector3f vPosition = mDecal.Translation();
  mDecal.SetTranslation(Vector3f(vPosition.x / vStretch.x, vPosition.y / vStretch.y, vPosition.z / vStretch.z));
  const FLOAT afSign[3] = {vStretch.x < 0 ? -1.0f : 1.0f, vStretch.y < 0 ? -1.0f : 1.0f, vStretch.z < 0 ? -1.0f : 1.0f};
  mDecal.m00 *= afSign[0], mDecal.m01 *= afSign[0], mDecal.m02 *= afSign[0];
  mDecal.m10 *= afSign[1], mDecal.m11 *= afSign[1], mDecal.m12 *= afSign[1];
  mDecal.m20 *= afSign[2], mDecal.m21 *= afSign[2], mDecal.m22 *= afSign[2];

  CStaticStackArray<CDecalProjection> adp;
  adp.Push().Init(fRotationAngle, mDecal, *pdc, boxTexture, vSizeFactors);
  // The decal projects along its -z axis.
  const Vector3f vDirection = mDecal.TransformDirection(Vector3f(0, 0, -1));
  SModelRenderParams mrp;
  return renClipDecalToModel(adp, iDecalSerial, pmi, pdc, fMaxAngle, vDirection, mrp);
}
