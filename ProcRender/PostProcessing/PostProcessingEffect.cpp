#include "ProcRender/PostProcessing/PostProcessingEffect.h"
#include "ProcRender/PostProcessing/PostProcessList.h"
#include "Engine/Model/Animators/GenericAnimator.h"
#include "Engine/Rendering/RenCmds/EfxRenCmd.h"
#include "Engine/Rendering/RenCmds/SceneFrame.h"
#include "Engine/Rendering/RenCmds/ViewRenCmd.h"
#include <algorithm>
#include <cmath>

CObjRenCmd *CPostProcessingEffect::CollectRenderCommands(void) {
  if (!renSwitchImageProcessing) return nullptr;
  CEfxRenCmd *perc = CreateEfxRenCmd();
  if (perc == nullptr) return nullptr;
  perc->rc_ulSortKey = PPE_SORT_KEY;
  perc->Submit();
  return nullptr;
}

static FLOAT Clamp01(FLOAT f) {
  if (!(f > 0.0f)) return 0.0f;
  return f < 1.0f ? f : 1.0f;
}

// One axis of the box shrunk by f: both ends at the middle where they would
// cross.
static void ShrinkAxis(FLOAT &f0, FLOAT &f1, FLOAT fBy) {
  const FLOAT fMid = (f0 + f1) * 0.5f;
  f0 += fBy;
  f1 -= fBy;
  if (f0 > f1) f0 = f1 = fMid;
}

// How far the point lies beyond [f0, f1] on one axis (0 within).
static FLOAT Outside(FLOAT f, FLOAT f0, FLOAT f1) {
  if (f < f0) return f0 - f;
  if (f > f1) return f - f1;
  return 0.0f;
}

void renPostProcessVolumeWeight(const Box3f &boxInfluence, FLOAT fFadeDistance, const Vector3f &vViewerLocal,
                                FLOAT &fWeight, FLOAT &fPriority) {
  const FLOAT f = fFadeDistance >= 0.001f ? fFadeDistance : 0.001f;
  // A box that is not a number (a damaged world) adds nothing.
  const FLOAT afBox[6] = {boxInfluence.x0, boxInfluence.y0, boxInfluence.z0,
                          boxInfluence.x1, boxInfluence.y1, boxInfluence.z1};
  for (FLOAT fCoordinate : afBox) {
    if (!std::isfinite(fCoordinate)) {
      fWeight = fPriority = 0.0f;
      return;
    }
  }
  Box3f box = boxInfluence;
  ShrinkAxis(box.x0, box.x1, f);
  ShrinkAxis(box.y0, box.y1, f);
  ShrinkAxis(box.z0, box.z1, f);
  const Vector3f vOut(Outside(vViewerLocal.x, box.x0, box.x1), Outside(vViewerLocal.y, box.y0, box.y1),
                      Outside(vViewerLocal.z, box.z0, box.z1));
  // Nor does a viewer that is not a number.
  const FLOAT fDistance = Length(vOut);
  fWeight = std::isfinite(fDistance) ? 1.0f - Clamp01(fDistance / f) : 0.0f;
  const Box3f boxUnbounded(Vector3f(-PPE_UNBOUNDED, -PPE_UNBOUNDED, -PPE_UNBOUNDED),
                           Vector3f(PPE_UNBOUNDED, PPE_UNBOUNDED, PPE_UNBOUNDED));
  if (boxInfluence == boxUnbounded) {
    fPriority = 0.0f;
  } else {
    fPriority = 1.0f - Clamp01(Length(box.Size()) / PPE_UNBOUNDED);
  }
}

void CPostProcessingEffect::RenderEffect(CRenCmd *prc) {
  CEfxRenCmd *perc = static_cast<CEfxRenCmd *>(prc);
  CViewRenCmd *pvrcRoot = ren_sfFrame.sf_pvrcRootView;
  if (perc == nullptr || pvrcRoot == nullptr || perc->rc_pvrcParent != pvrcRoot) return;
  CPostProcessingPreset *pppp = ppe_pppp.Get();
  if (pppp == nullptr) return;
  if (!(re_fFadeDistance >= 0.001f)) re_fFadeDistance = 0.001f;
  const QuatVect &qv = perc->erc_qvPlacement;
  const Vector3f vLocal = qv.q.Conjugate().Rotate(pvrcRoot->vrc_vViewerPosition - qv.v);
  FLOAT fWeight = 0.0f, fPriority = 0.0f;
  renPostProcessVolumeWeight(re_boxInfluence, re_fFadeDistance, vLocal, fWeight, fPriority);
  CGenericAnimator *pga = re_pgaGenericAnimator.Get();
  if (pga != nullptr) fWeight *= pga->GetValue();
  renAddPostProcessParams(fWeight, fPriority, &pppp->ppp_ppp);
}
