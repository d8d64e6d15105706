/*
 * Ties wave stepping to visibility: a view that sees the water's box collects one command, and
 * submitting it steps the rippler. srr_iFrameNumber keeps further views of that frame from
 * collecting another.
 */
#include "ProcRender/WaterRippler/WaterRipplerRenderable.h"
#include "ProcRender/WaterRippler/WaterRippler.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Rendering/Environment/RenderingEnvironment.h"

static INDEX CurrentFrame(void) {
  const CRenderingEnvironment *pre = renGetRenderingEnvironment();
  return pre != nullptr ? pre->re_iFrameNumber : -1;
}

CObjRenCmd *CWaterRipplerRenderable::CollectRenderCommands(void) {
  if (CODEGUARD_CHECK(srr_psrRippler == nullptr)) return nullptr;
  const INDEX iFrame = CurrentFrame();
  if (iFrame == srr_iFrameNumber) return nullptr;
  CWaterRipplerRenCmd *pwrc = renNewRenCmd<CWaterRipplerRenCmd>();
  if (pwrc == nullptr) return nullptr;
  pwrc->Activate();
  if (!pwrc->CullObject(this, 3e38f, 0.0f, TRUE)) {
    pwrc->Discard();
    return nullptr;
  }
  // Noted only after culling passes, so a view that misses the box leaves the step to a later view
  // of the same frame.
  srr_iFrameNumber = iFrame;
  return pwrc;
}

void CWaterRipplerRenCmd::Submit(void) {
  CWaterRipplerRenderable *pwrr = static_cast<CWaterRipplerRenderable *>(GetRenderable());
  if (pwrr != nullptr && pwrr->srr_psrRippler != nullptr) pwrr->srr_psrRippler->Step();
  MarkSubmitted();
}
