// The end of a frame on the GL device, the reset sequence with the records
// that it releases and makes again, and the handling of a lost context.

#include "Engine/Graphics/DeviceOGL/GfxDeviceOGL.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/FatalError.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Core/Threads/FrameCallbacks.h"
#include "Engine/Graphics/Device/GfxStatistics.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/DeviceOGL/OGLLosers.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Core/Profiler/Profiler.h"
#include <SDL2/SDL.h>
#include <algorithm>
#include <x86intrin.h>

// ---- Losers ----

void COGLBufferLoser::Release(void) {
  // A zero name means already released, so a second call neither deletes again nor takes the live
  // count down twice.
  if (*bl_puiPlace == 0) return;
  COGLTimer t(bl_pgd);
  glDeleteBuffers(1, bl_puiPlace);
  bl_pgd->ogl_ctLiveObjects--;
  // BindVertexLayout forgets its remembered attribute pointers when this number changes. Without
  // the step, a new buffer to which GL gives the same name would pass for the old one.
  bl_pgd->ogl_ulBufferGeneration++;
  *bl_puiPlace = 0;
}

// Only the storage comes back: the new buffer has the recorded size but undefined contents. On
// failure the place is left at zero, which Release takes as nothing to do.
BOOL COGLBufferLoser::Restore(void) {
  COGLTimer t(bl_pgd);
  // Old errors are drained first, so that the test after the allocation sees only errors of this
  // allocation.
  while (glGetError() != GL_NO_ERROR) {
  }
  glGenBuffers(1, bl_puiPlace);
  glBindBuffer(GL_COPY_WRITE_BUFFER, *bl_puiPlace);
  glBufferData(GL_COPY_WRITE_BUFFER, bl_slSize, nullptr, GL_STREAM_DRAW);
  if (glGetError() != GL_NO_ERROR) {
    glDeleteBuffers(1, bl_puiPlace);
    *bl_puiPlace = 0;
    return FALSE;
  }
  bl_pgd->ogl_ctLiveObjects++;
  return TRUE;
}

void COGLRenderbufferLoser::Release(void) {
  if (*rl_puiPlace == 0) return;
  COGLTimer t(rl_pgd);
  glDeleteRenderbuffers(1, rl_puiPlace);
  rl_pgd->ogl_ctLiveObjects--;
  *rl_puiPlace = 0;
}

BOOL COGLRenderbufferLoser::Restore(void) {
  COGLTimer t(rl_pgd);
  while (glGetError() != GL_NO_ERROR) {
  }
  glGenRenderbuffers(1, rl_puiPlace);
  glBindRenderbuffer(GL_RENDERBUFFER, *rl_puiPlace);
  // One sample or fewer is passed as 0, which asks GL for ordinary single-sampled storage.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, rl_ctSamples > 1 ? rl_ctSamples : 0, rl_eFormat, rl_pixWidth,
                                   rl_pixHeight);
  if (glGetError() != GL_NO_ERROR) {
    glDeleteRenderbuffers(1, rl_puiPlace);
    *rl_puiPlace = 0;
    return FALSE;
  }
  rl_pgd->ogl_ctLiveObjects++;
  return TRUE;
}

void COGLFramebufferLoser::Release(void) {
  if (*fl_puiPlace == 0) return;
  COGLTimer t(fl_pgd);
  glDeleteFramebuffers(1, fl_puiPlace);
  fl_pgd->ogl_ctLiveObjects--;
  *fl_puiPlace = 0;
}

// A name that is still there is kept. Otherwise only a new name is made, with nothing attached to
// it yet.
BOOL COGLFramebufferLoser::Restore(void) {
  if (*fl_puiPlace != 0) return TRUE;
  COGLTimer t(fl_pgd);
  glGenFramebuffers(1, fl_puiPlace);
  fl_pgd->ogl_ctLiveObjects++;
  return *fl_puiPlace != 0;
}

void CGfxDeviceOGL::AddLoser(COGLLoser *pl) { ogl_aplLosers.push_back(pl); }

// Finds the loser by the address of the name it looks after and deletes the loser, not the GL
// object. The last entry fills the gap, so the list does not keep its order.
void CGfxDeviceOGL::RemoveLoser(const void *pvPlace) {
  for (size_t i = 0; i < ogl_aplLosers.size(); i++) {
    if (ogl_aplLosers[i]->GetObjectPlace() != pvPlace) continue;
    delete ogl_aplLosers[i];
    ogl_aplLosers[i] = ogl_aplLosers.back();
    ogl_aplLosers.pop_back();
    return;
  }
}

// ---- Context loss ----

// A lost context comes back through a graphics restart on the next frame,
// which makes every texture and vertex buffer again.
static void RestartAfterLoss(void *pvArgument) {
  sysRemovePerFrameCallback(RestartAfterLoss, pvArgument);
  gfxRestart();
}

// TRUE means that the context is lost. The flag ogl_bLost makes the message and the restart happen
// once, however often the loss is seen before ResetDevice clears it.
BOOL CGfxDeviceOGL::CheckContextReset(void) {
  GLenum eStatus = GL_NO_ERROR;
  if (ogl_bRobustness) {
    COGLTimer t(this);
    eStatus = glGetGraphicsResetStatus();
  }
  // The injected loss is used up by one call and works without robustness too, since it overrides
  // whatever status was read above.
  if (ogl_bInjectContextReset) {
    ogl_bInjectContextReset = FALSE;
    eStatus = GL_UNKNOWN_CONTEXT_RESET;
  }
  if (eStatus == GL_NO_ERROR) return FALSE;
  if (!ogl_bLost) {
    conTrace("[OpenGL] Device lost - waiting for reset.\n");
    ogl_bLost = TRUE;
    sysPostToMainThread(RestartAfterLoss, nullptr, nullptr);
  }
  return TRUE;
}

// ---- End of frame ----

BOOL CGfxDeviceOGL::EndFrame(CWindowCanvas *pwc, BOOL) {
  if (ogl_bLost || CheckContextReset()) return FALSE;
  // In full screen the caller's canvas is ignored and the device's own full-screen canvas is
  // shown.
  if (gfx_ulCapabilities & GFXF_FULLSCREEN) pwc = gd_pwcFullScreen;
  SCanvasSurfaceOGL *pcs = pwc != nullptr ? dynamic_cast<SCanvasSurfaceOGL *>(pwc->cv_psSurface) : nullptr;
  if (pcs == nullptr || ogl_pwin == nullptr) return FALSE;
  oglSendPreEndScene();
  {
    COGLTimer t(this);
    const GLuint uiResolved = 0;
    AttachCanvas(pcs, GFX_FACE_NONE);
    GLuint uiTemp = 0;
    GLuint uiRead = pcs->cso_uiFramebuffer;
    if (pcs->cs_ctSamples > 1) {
      // Resolve first: a multisampled image cannot be flipped in one blit.
      glGenRenderbuffers(1, &uiTemp);
      glBindRenderbuffer(GL_RENDERBUFFER, uiTemp);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, pcs->cso_pixWidth, pcs->cso_pixHeight);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, ogl_uiBlitFramebuffer);
      glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, uiTemp);
      glBindFramebuffer(GL_READ_FRAMEBUFFER, pcs->cso_uiFramebuffer);
      glBlitFramebuffer(0, 0, pcs->cso_pixWidth, pcs->cso_pixHeight, 0, 0, pcs->cso_pixWidth, pcs->cso_pixHeight,
                        GL_COLOR_BUFFER_BIT, GL_NEAREST);
      uiRead = ogl_uiBlitFramebuffer;
    }
    (void)uiResolved;
    // The blit below keeps the scale where the window is large enough: an 800x600 canvas in a
    // 1000x700 window goes to x 0 to 800 and y 700 down to 100. In a window 500 high the 600 rows
    // are squeezed into y 500 to 0.
    int iW = 0, iH = 0;
    SDL_GL_GetDrawableSize(ogl_pwin, &iW, &iH);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, uiRead);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDrawBuffer(GL_BACK);
    // Blits obey the scissor test, so a rectangle left from drawing would cut the window's image.
    // It is turned on again afterwards to agree with ogl_bScissorOn.
    if (ogl_bScissorOn) glDisable(GL_SCISSOR_TEST);
    // The window shows row 0 of the canvas at its top.
    glBlitFramebuffer(0, 0, pcs->cso_pixWidth, pcs->cso_pixHeight, 0, iH, std::min<INDEX>(iW, pcs->cso_pixWidth),
                      iH - std::min<INDEX>(iH, pcs->cso_pixHeight), GL_COLOR_BUFFER_BIT, GL_NEAREST);
    if (ogl_bScissorOn) glEnable(GL_SCISSOR_TEST);
    if (uiTemp != 0) glDeleteRenderbuffers(1, &uiTemp);
  }
  ApplySwapInterval();
  {
    COGLTimer t(this);
    SDL_GL_SwapWindow(ogl_pwin);
    // The blits moved the framebuffer bindings, so both targets go back to what ogl_pcsBound
    // records.
    glBindFramebuffer(GL_FRAMEBUFFER, ogl_pcsBound != nullptr ? ogl_pcsBound->cso_uiFramebuffer : 0);
  }
  // The next frame's registers go into the next part of the ring.
  ogl_srRegisters.NextPart(this);
  // The frame's driver time (cycles) and calls into the statistics.
  if (gfx_gsnNodes.gsn_pptAPI != nullptr && ogl_ctGLCalls != ogl_ctReportedCalls) {
    gfx_gsnNodes.gsn_pptAPI->AddSample((FLOAT)(ogl_uqDriverCycles - ogl_uqReportedCycles),
                                       (SLONG)(ogl_ctGLCalls - ogl_ctReportedCalls));
  }
  // The marks move on even when no sample was added, so the cycles of a skipped frame are not
  // charged to a later one.
  ogl_uqReportedCycles = ogl_uqDriverCycles;
  ogl_ctReportedCalls = ogl_ctGLCalls;
  return TRUE;
}

// ---- Reset ----

BOOL CGfxDeviceOGL::ResetDevice(BOOL bLog, PIX pixWidth, PIX pixHeight) {
  // Two positive sizes choose full screen and two zeros choose the window. Other pairs, such as -1
  // and -1, reset the device but keep the mode and the stored size.
  if (ogl_pvContext == nullptr) return FALSE;
  if (gfx_ulCapabilities & GFXF_OCCLUSIONQUERY) {
    gfxReleaseOcclusionQueries();
    gfxResetOcclusionQueries();
  }
  for (INDEX i = 1; i <= (INDEX)ogl_asyFences.size(); i++) DeleteFence(i);
  for (COGLLoser *pl : ogl_aplLosers) pl->Release();
  const BOOL bModeChange = (pixWidth > 0 && pixHeight > 0) || (pixWidth == 0 && pixHeight == 0);
  if (pixWidth > 0 && pixHeight > 0) {
    // Full screen needs the main window; the losers stay released until a
    // later call succeeds.
    if (ogl_pwin == nullptr) return FALSE;
    gfx_ulCapabilities |= GFXF_FULLSCREEN;
  } else if (pixWidth == 0 && pixHeight == 0) {
    gfx_ulCapabilities &= ~GFXF_FULLSCREEN;
  }
  if (bModeChange) {
    gfx_pixFullScreenWidth = std::max<PIX>(pixWidth, 0);
    gfx_pixFullScreenHeight = std::max<PIX>(pixHeight, 0);
  }
  for (COGLLoser *pl : ogl_aplLosers) {
    if (!pl->Restore()) sysFatalError("[OpenGL] Failed to restart lost object.");
  }
  oglSendDeviceReset(this);
  ResetState();
  // The flag must be cleared before SetupSharedBuffers, because ResizeRing and ResizeIndexBuffer
  // make no buffers while it is set.
  ogl_bLost = FALSE;
  ogl_pcsBound = nullptr;
  CExceptionContext ec;
  SetupDevice(ec);
  if (ec.HasException()) conError("%1\n", ec.GetText());
  // The losers have just made these buffers again, but releasing them also drops the vertex arrays
  // and unregisters the losers. SetupSharedBuffers then starts from zero names and registers each
  // loser once.
  ReleaseSharedBuffers();
  SetupSharedBuffers();
  ResetSamplers();
  // Whatever was bound to the register blocks and the pipeline's stages
  // meanwhile is bound over.
  RefreshRegisters();
  // No program has the name ~0U, so the remembered stages match nothing and are bound anew.
  ogl_auiStagePrograms[0] = ogl_auiStagePrograms[1] = ~0U;
  ogl_bProgramsDirty = TRUE;
  if (bLog) conTrace("[OpenGL] Device has been reset successfully.\n");
  gfx_ulResetCounter++;
  return TRUE;
}
