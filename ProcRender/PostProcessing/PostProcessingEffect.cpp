/*
 * Feeds effect volumes into the frame's parameter list in two steps. CollectRenderCommands submits
 * an effect command, and RenderEffect later works out the volume's weight and priority from the
 * viewer's position and adds the preset's set.
 */
#include "ProcRender/PostProcessing/PostProcessingEffect.h"
#include "ProcRender/PostProcessing/PostProcessList.h"
#include "Engine/Model/Animators/GenericAnimator.h"
#include "Engine/Rendering/RenCmds/Commands/EfxRenCmd.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include <algorithm>
#include <cmath>

CObjRenCmd *CPostProcessingEffect::CollectRenderCommands(void) {
  if (!renSwitchImageProcessing) return nullptr;
  CEfxRenCmd *perc = CreateEfxRenCmd();
  if (perc == nullptr) return nullptr;
  perc->rc_ulSortKey = PPE_SORT_KEY;
  perc->Submit();
  // Null on success as well, because the command has already been submitted here.
  return nullptr;
}

void renPostProcessVolumeWeight(const Box3f &boxInfluence, FLOAT fFadeDistance, const Vector3f &vViewerLocal,
                                FLOAT &fWeight, FLOAT &fPriority) {
  fWeight = renEffectVolumeStrength(boxInfluence, fFadeDistance, vViewerLocal);
  const Box3f box = renShrinkEffectBox(boxInfluence, fFadeDistance);
  const Box3f boxUnbounded(Vector3f(-PPE_UNBOUNDED, -PPE_UNBOUNDED, -PPE_UNBOUNDED),
                           Vector3f(PPE_UNBOUNDED, PPE_UNBOUNDED, PPE_UNBOUNDED));
  if (boxInfluence == boxUnbounded) {
    fPriority = 0.0f;
  } else {
    // A box that is not a number (a damaged world) has no priority.
    const FLOAT fSize = Length(box.Size()) / PPE_UNBOUNDED;
    // A box with a diagonal of 1000 gets 1 - 0.001 = 0.999, and one with a diagonal of
    // PPE_UNBOUNDED or more gets 0.
    fPriority = fSize >= 0.0f ? 1.0f - std::min(fSize, 1.0f) : 0.0f;
  }
}

void CPostProcessingEffect::RenderEffect(CRenCmd *prc) {
  CEfxRenCmd *perc = static_cast<CEfxRenCmd *>(prc);
  CViewRenCmd *pvrcRoot = ren_sfFrame.sf_pvrcRootView;
  // The list is shared by the whole frame, so commands of other views must not add a layer.
  if (perc == nullptr || pvrcRoot == nullptr || perc->rc_pvrcParent != pvrcRoot) return;
  CPostProcessingPreset *pppp = ppe_pppp.Get();
  if (pppp == nullptr) return;
  // Corrects the member itself, and the negated test also catches a value that is not a number.
  if (!(re_fFadeDistance >= 0.001f)) re_fFadeDistance = 0.001f;
  const QuatVect &qv = perc->erc_qvPlacement;
  // Undoes the placement, position first and then rotation, because the influence box is in the
  // volume's own space.
  const Vector3f vLocal = qv.q.Conjugate().Rotate(pvrcRoot->vrc_vViewerPosition - qv.v);
  FLOAT fWeight = 0.0f, fPriority = 0.0f;
  renPostProcessVolumeWeight(re_boxInfluence, re_fFadeDistance, vLocal, fWeight, fPriority);
  CGenericAnimator *pga = re_pgaGenericAnimator.Get();
  if (pga != nullptr) fWeight *= pga->GetValue();
  // The list gets a pointer into the preset and not a copy, so the preset has to stay alive until
  // the list is cleared.
  renAddPostProcessParams(fWeight, fPriority, &pppp->ppp_ppp);
}
