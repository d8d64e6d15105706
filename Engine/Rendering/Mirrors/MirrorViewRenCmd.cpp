/*
 * Runs a mirror's child view between a setup and an exact undo: canvases are marked in use and,
 * for walls, the shadow cascades are shrunk, then the base class renders and both changes are
 * taken back. The shadow commands belong to the frame and are shared with other views, so nothing
 * may return between the two halves.
 */
#include "Engine/Rendering/Mirrors/MirrorViewRenCmd.h"
#include "Engine/Rendering/Shadows/ShadowBufferCmd.h"
#include "Engine/Rendering/RenCmds/Frame/FrameMemory.h"
#include "Engine/Graphics/Texture/Kinds/CanvasTexture.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Base/Text/Ident.h"

// Gives null for an empty pointer and for a texture of another kind; the caller tests for both by
// skipping the mark.
static CCanvasTexture *AsCanvasTexture(const Ptr<CTexture> &ptx) {
  return dynamic_cast<CCanvasTexture *>(ptx.Get());
}

void CMirrorViewRenCmd::Execute(void) {
  static const IDENT idRenderMirror("Render mirror");
  CProfileScope ps;
  if (prfIsProfilingActive()) ps.Begin(idRenderMirror);
  // The canvases may not be leased away, nor sampled, while they are drawn.
  CCanvasTexture *pctxReflection = AsCanvasTexture(mvrc_ptxReflection);
  CCanvasTexture *pctxRefraction = AsCanvasTexture(mvrc_ptxRefraction);
  if (pctxReflection != nullptr) pctxReflection->IncrementInUse();
  if (pctxRefraction != nullptr) pctxRefraction->IncrementInUse();

  // A wall mirror's view would see the near cascades of the shadow buffers
  // cut through the reflected world: they are skipped meanwhile.
  CStaticStackArray<FLOAT> afSaved;
  CRenCmdList &lrcShadows = ren_rfFrame.rf_lrcShadowBuffers;
  if (mvrc_bNonHorizontal) {
    for (INDEX i = 0; i < lrcShadows.Count(); i++) {
      CShadowBufferCmd *psbc = dynamic_cast<CShadowBufferCmd *>(lrcShadows[i]);
      if (psbc == nullptr) continue;
      for (INDEX r = 0; r < 3; r++) {
        // Radii are stored flat, three per shadow buffer, with nothing stored for other commands:
        // the second buffer's are at 3 to 5.
        afSaved.Push() = psbc->sbc_spParams.sp_afCascadeRadii[r];
        psbc->sbc_spParams.sp_afCascadeRadii[r] = REN_MIRROR_CASCADE_RADIUS;
      }
    }
  }

  CViewRenCmd::Execute();

  if (mvrc_bNonHorizontal) {
    INDEX iSaved = 0;
    // Values are matched by order alone, so this walk must skip the same commands as the one that
    // saved them.
    for (INDEX i = 0; i < lrcShadows.Count() && iSaved < afSaved.Count(); i++) {
      CShadowBufferCmd *psbc = dynamic_cast<CShadowBufferCmd *>(lrcShadows[i]);
      if (psbc == nullptr) continue;
      for (INDEX r = 0; r < 3; r++) psbc->sbc_spParams.sp_afCascadeRadii[r] = afSaved[iSaved++];
    }
  }
  if (pctxReflection != nullptr) pctxReflection->DecrementInUse();
  if (pctxRefraction != nullptr) pctxRefraction->DecrementInUse();
}
