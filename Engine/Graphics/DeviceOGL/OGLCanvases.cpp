// Canvases of the GL device: every canvas is a framebuffer object holding its
// image top row first; depth buffers are shared per sample count; reading
// back, copying, locking.

#include "Engine/Graphics/DeviceOGL/GfxDeviceOGL.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/DeviceOGL/OGLLosers.h"
#include "Engine/Graphics/Texture/Pixels/TextureRGBE.h"
#include "Engine/Input/WindowSystem/WindowSystem.h"
#include <algorithm>
#include <cmath>
#include <cstring>

// Keeps the images the device draws into: makes, binds, copies, reads back and frees the GL
// objects behind a canvas. The New methods fill a surface record, SetupCanvasDepth gives it a
// depth buffer of its own or a share in a common one, and AttachCanvas joins the pieces to the
// framebuffer when the canvas is bound. Shared depth buffers are kept per sample count, as large
// as their registered canvases need. Reading and copying end in EndReading, which returns to the
// canvas in ogl_pcsBound.
static BOOL IsDepthFormat(GfxColorFormat gcf) { return gcf == GFX_D16 || gcf == GFX_D24 || gcf == GFX_D24S8; }

// Bytes charged for a canvas of that format and size.
static ULONG CanvasBytes(GfxColorFormat gcf, PIX pixWidth, PIX pixHeight, INDEX ctSamples) {
  // The product is formed in 64 bits so that a large canvas does not wrap before the cap is
  // applied. Formats under 8 bits a pixel are charged as 8; a 32-bit canvas of 1920 by 1080 with 4
  // samples comes to 33177600 bytes.
  const UQUAD uq = (UQUAD)std::max<INDEX>(gfxFormatBits(gcf), 8) * pixWidth * pixHeight / 8 * std::max<INDEX>(ctSamples, 1);
  return (ULONG)std::min<UQUAD>(uq, 0xFFFFFFFFULL);
}

// Starts a record with a framebuffer name but nothing attached. The sample count comes from the
// device's current setting, which window canvases keep and the render and texture canvases replace
// with their own.
SCanvasSurfaceOGL *CGfxDeviceOGL::NewSurface(PIX pixWidth, PIX pixHeight) {
  SCanvasSurfaceOGL *pcs = new SCanvasSurfaceOGL;
  pcs->cso_pixWidth = std::max(pixWidth, 1);
  pcs->cso_pixHeight = std::max(pixHeight, 1);
  pcs->cs_ctSamples = std::clamp<INDEX>(gfx_ctMultiSamplesSet, 1, 16);
  COGLTimer t(this);
  glGenFramebuffers(1, &pcs->cso_uiFramebuffer);
  ogl_ctLiveObjects++;
  return pcs;
}

// ---- Shared depth buffers ----

BOOL CGfxDeviceOGL::UpdateSharedDepth(INDEX ctSamples) {
  SSharedDepth &sd = ogl_asdSharedDepth[std::clamp<INDEX>(ctSamples, 1, 16)];
  // The lists are sorted, so their last entries are the largest width and height, each found on
  // its own: canvases of 1920 by 200 and 300 by 1080 share a buffer of 1920 by 1080. A buffer that
  // already has that size is kept.
  if (!sd.sd_auwWidths.empty() && sd.sd_auwWidths.back() == sd.sd_pixWidth &&
      sd.sd_auwHeights.back() == sd.sd_pixHeight && sd.sd_uiBuffer != 0) {
    return TRUE;
  }
  if (sd.sd_uiBuffer != 0) {
    // Records are found by the address of the name, so the old one goes before another is added
    // for the same place.
    RemoveLoser(&sd.sd_uiBuffer);
    OGL_CALL(glDeleteRenderbuffers(1, &sd.sd_uiBuffer));
    ogl_ctLiveObjects--;
    gfx_acCounters.ac_ctDBDeleted++;
    gfx_acCounters.ac_uqDBDeleted += (UQUAD)sd.sd_pixWidth * sd.sd_pixHeight * 4;
    sd.sd_uiBuffer = 0;
  }
  if (sd.sd_auwWidths.empty()) {
    sd.sd_pixWidth = sd.sd_pixHeight = 0;
    return TRUE;
  }
  const PIX pixW = sd.sd_auwWidths.back(), pixH = sd.sd_auwHeights.back();
  // The buffer is made through its record's Restore, the same way as after a reset. The next line
  // takes the record from the end of the list, so nothing may be added in between.
  AddLoser(new COGLRenderbufferLoser(this, &sd.sd_uiBuffer, GL_DEPTH24_STENCIL8, pixW, pixH, ctSamples));
  if (!ogl_aplLosers.back()->Restore()) {
    RemoveLoser(&sd.sd_uiBuffer);
    return FALSE;
  }
  gfx_acCounters.ac_ctDBCreated++;
  gfx_acCounters.ac_uqDBCreated += (UQUAD)pixW * pixH * 4;
  sd.sd_pixWidth = pixW;
  sd.sd_pixHeight = pixH;
  return TRUE;
}

// Equal sizes are entered once per canvas, so the buffer keeps its size until the last canvas that
// needs it is removed. When the buffer cannot be made, the new entries are taken out again.
BOOL CGfxDeviceOGL::AddSharedDepth(PIX pixWidth, PIX pixHeight, INDEX ctSamples) {
  SSharedDepth &sd = ogl_asdSharedDepth[std::clamp<INDEX>(ctSamples, 1, 16)];
  const UWORD uwW = (UWORD)std::clamp<PIX>(pixWidth, 1, 0xFFFF), uwH = (UWORD)std::clamp<PIX>(pixHeight, 1, 0xFFFF);
  sd.sd_auwWidths.insert(std::lower_bound(sd.sd_auwWidths.begin(), sd.sd_auwWidths.end(), uwW), uwW);
  sd.sd_auwHeights.insert(std::lower_bound(sd.sd_auwHeights.begin(), sd.sd_auwHeights.end(), uwH), uwH);
  if (UpdateSharedDepth(ctSamples)) return TRUE;
  sd.sd_auwWidths.erase(std::find(sd.sd_auwWidths.begin(), sd.sd_auwWidths.end(), uwW));
  sd.sd_auwHeights.erase(std::find(sd.sd_auwHeights.begin(), sd.sd_auwHeights.end(), uwH));
  return FALSE;
}

// Takes back one entry of each list, so it must be given the same size and sample count as
// AddSharedDepth was. The buffer then shrinks to the largest entries left, or goes with the last
// one.
void CGfxDeviceOGL::RemoveSharedDepth(PIX pixWidth, PIX pixHeight, INDEX ctSamples) {
  SSharedDepth &sd = ogl_asdSharedDepth[std::clamp<INDEX>(ctSamples, 1, 16)];
  const UWORD uwW = (UWORD)std::clamp<PIX>(pixWidth, 1, 0xFFFF), uwH = (UWORD)std::clamp<PIX>(pixHeight, 1, 0xFFFF);
  auto itW = std::find(sd.sd_auwWidths.rbegin(), sd.sd_auwWidths.rend(), uwW);
  auto itH = std::find(sd.sd_auwHeights.rbegin(), sd.sd_auwHeights.rend(), uwH);
  if (itW == sd.sd_auwWidths.rend() || itH == sd.sd_auwHeights.rend()) return;
  // A reverse iterator's base lies one element further on, so it is stepped once before the
  // conversion: in 640, 800, 800 the match is the last 800 and exactly that one is erased.
  sd.sd_auwWidths.erase(std::next(itW).base());
  sd.sd_auwHeights.erase(std::next(itH).base());
  UpdateSharedDepth(ctSamples);
}

// Counts 4 bytes a pixel, 24 bits of depth and 8 of stencil, whatever the sample count: a buffer
// of 1920 by 1080 adds 8294400.
SQUAD CGfxDeviceOGL::GetSharedDepthBuffersSize(void) {
  SQUAD sq = 0;
  for (const SSharedDepth &sd : ogl_asdSharedDepth) {
    if (sd.sd_uiBuffer != 0) sq += (SQUAD)sd.sd_pixWidth * sd.sd_pixHeight * 4;
  }
  return sq;
}

// GFX_DMAIN takes a share in the common buffer, a depth format gets a renderbuffer owned by the
// canvas, and other values mean no depth and still succeed.
BOOL CGfxDeviceOGL::SetupCanvasDepth(SCanvasSurfaceOGL *pcs, GfxColorFormat gcfDepth, INDEX ctSamples) {
  pcs->cso_gcfDepth = gcfDepth;
  if (gcfDepth == GFX_DMAIN) return AddSharedDepth(pcs->cso_pixWidth, pcs->cso_pixHeight, ctSamples);
  if (!IsDepthFormat(gcfDepth)) {
    pcs->cso_gcfDepth = GFX_FORMAT_NONE;
    return TRUE;
  }
  COGLTimer t(this);
  // Errors left by earlier calls are drained, so that the check below speaks for this allocation
  // alone.
  while (glGetError() != GL_NO_ERROR) {
  }
  glGenRenderbuffers(1, &pcs->cso_uiDepth);
  glBindRenderbuffer(GL_RENDERBUFFER, pcs->cso_uiDepth);
  const GLenum eFormat = gcfDepth == GFX_D16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH24_STENCIL8;
  // Zero samples asks GL for plain storage. The count has to agree with that of the colour image,
  // or the framebuffer is incomplete.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, ctSamples > 1 ? ctSamples : 0, eFormat, pcs->cso_pixWidth,
                                   pcs->cso_pixHeight);
  if (glGetError() != GL_NO_ERROR) {
    glDeleteRenderbuffers(1, &pcs->cso_uiDepth);
    pcs->cso_uiDepth = 0;
    return FALSE;
  }
  ogl_ctLiveObjects++;
  pcs->cso_ulMemory += (ULONG)pcs->cso_pixWidth * pcs->cso_pixHeight * (gcfDepth == GFX_D16 ? 2 : 4) * ctSamples;
  gfx_acCounters.ac_ctDBCreated++;
  return TRUE;
}

// ---- Making canvases ----

// Drops a half-made surface.
static void FreeSurface(CGfxDeviceOGL *pgd, SCanvasSurfaceOGL *pcs) {
  // The colour texture is not touched here, as it may belong to a texture handle: callers dispose
  // of it first. A share in the common depth buffer has to be given back beforehand too.
  COGLTimer t(pgd);
  if (pcs->cso_uiColorBuffer != 0) {
    pgd->RemoveLoser(&pcs->cso_uiColorBuffer);
    glDeleteRenderbuffers(1, &pcs->cso_uiColorBuffer);
    pgd->ogl_ctLiveObjects--;
  }
  if (pcs->cso_uiDepth != 0) {
    glDeleteRenderbuffers(1, &pcs->cso_uiDepth);
    pgd->ogl_ctLiveObjects--;
  }
  if (pcs->cso_uiFramebuffer != 0) {
    pgd->RemoveLoser(&pcs->cso_uiFramebuffer);
    glDeleteFramebuffers(1, &pcs->cso_uiFramebuffer);
    pgd->ogl_ctLiveObjects--;
  }
  delete pcs;
}

// A single-sampled canvas gets a texture as its colour image, which is what LockCanvas needs, and
// a multisampled one a renderbuffer. Failures free what was made so far and return null.
SCanvasSurface *CGfxDeviceOGL::NewRenderCanvas(PIX pixWidth, PIX pixHeight, BOOL bLockable, GfxColorFormat gcfColor,
                                               GfxColorFormat gcfDepth, INDEX ctSamples) {
  if (ogl_bLost || pixWidth < 1 || pixHeight < 1) return nullptr;
  if (pixWidth > gfx_pixMaxRenderTargetSize || pixHeight > gfx_pixMaxRenderTargetSize) return nullptr;
  const SOGLFormat &f = oglGetFormat(gcfColor);
  if (f.of_eInternal == 0 || f.of_bCompressed) return nullptr;
  // The most samples GL allows up to the request; lockability goes with
  // multisampling.
  ctSamples = std::clamp<INDEX>(ctSamples, 1, 16);
  if (ctSamples > 1) {
    ctSamples = std::min<INDEX>(ctSamples, ogl_ctMaxSamples);
    bLockable = FALSE;
  }
  SCanvasSurfaceOGL *pcs = NewSurface(pixWidth, pixHeight);
  pcs->cso_iKind = 1;
  pcs->cs_gcfColor = gcfColor;
  // This must be the count handed to SetupCanvasDepth, because AttachCanvas and
  // ReleaseCanvasSurfaces use it to find the shared depth buffer again.
  pcs->cs_ctSamples = ctSamples;
  pcs->cso_bLockable = bLockable;
  {
    COGLTimer t(this);
    while (glGetError() != GL_NO_ERROR) {
    }
    if (ctSamples > 1) {
      glGenRenderbuffers(1, &pcs->cso_uiColorBuffer);
      glBindRenderbuffer(GL_RENDERBUFFER, pcs->cso_uiColorBuffer);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, ctSamples, f.of_eInternal, pixWidth, pixHeight);
    } else {
      glGenTextures(1, &pcs->cso_uiColorTexture);
      BindTextureForEdit(GL_TEXTURE_2D, pcs->cso_uiColorTexture);
      glTexImage2D(GL_TEXTURE_2D, 0, f.of_eInternal, pixWidth, pixHeight, 0, f.of_eFormat, f.of_eType, nullptr);
      // There is just level 0; with GL's default range the texture would count as incomplete under
      // a mipmapped filter.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
      UnbindEditedTexture(GL_TEXTURE_2D);
    }
    ogl_ctLiveObjects++;
    if (glGetError() != GL_NO_ERROR) {
      if (pcs->cso_uiColorTexture != 0) {
        glDeleteTextures(1, &pcs->cso_uiColorTexture);
        pcs->cso_uiColorTexture = 0;
        ogl_ctLiveObjects--;
      }
      FreeSurface(this, pcs);
      ReportOutOfMemory("NewRenderCanvas, back-buffer surface");
      return nullptr;
    }
  }
  if (!SetupCanvasDepth(pcs, gcfDepth, ctSamples)) {
    if (pcs->cso_uiColorTexture != 0) {
      OGL_CALL(glDeleteTextures(1, &pcs->cso_uiColorTexture));
      ogl_ctLiveObjects--;
      pcs->cso_uiColorTexture = 0;
    }
    FreeSurface(this, pcs);
    ReportOutOfMemory("NewRenderCanvas, depth surface");
    return nullptr;
  }
  pcs->cso_ulMemory += CanvasBytes(gcfColor, pixWidth, pixHeight, ctSamples);
  gfxCountMemory(pcs->cso_ulMemory);
  gfx_acCounters.ac_ctRTCreated++;
  gfx_acCounters.ac_uqRTCreated += pcs->cso_ulMemory;
  return pcs;
}

// The size is that of the window's client area, at least 1 by 1, so an empty area or a missing
// window still gets a canvas.
SCanvasSurface *CGfxDeviceOGL::NewWindowCanvas(CWindow *pwnd, GfxColorFormat gcfDepth) {
  if (ogl_bLost) return nullptr;
  PIX pixW = 1, pixH = 1;
  if (pwnd != nullptr && wnd_pWindowSystem != nullptr) {
    const Box2l box = wnd_pWindowSystem->GetClientRect(pwnd);
    pixW = std::max(box.x1 - box.x0, 1);
    pixH = std::max(box.y1 - box.y0, 1);
  }
  return NewSwapChainSurface(pixW, pixH, gcfDepth);
}

// The image a window canvas draws into before the frame's end copies it to
// the window: a colour buffer with its depth, made again after a reset.
SCanvasSurfaceOGL *CGfxDeviceOGL::NewSwapChainSurface(PIX pixW, PIX pixH, GfxColorFormat gcfDepth) {
  SCanvasSurfaceOGL *pcs = NewSurface(pixW, pixH);
  pixW = pcs->cso_pixWidth;
  pixH = pcs->cso_pixHeight;
  pcs->cso_iKind = 2;
  pcs->cs_gcfColor = GFX_RGBA8;
  const INDEX ctSamples = pcs->cs_ctSamples;
  // The framebuffer exists already, so its record serves a later reset; the colour buffer does not
  // and is made by its record's Restore.
  AddLoser(new COGLFramebufferLoser(this, &pcs->cso_uiFramebuffer));
  AddLoser(new COGLRenderbufferLoser(this, &pcs->cso_uiColorBuffer, GL_RGBA8, pixW, pixH, ctSamples));
  if (!ogl_aplLosers.back()->Restore()) {
    FreeSurface(this, pcs);
    ReportOutOfMemory("NewWindowCanvas, swap-chain");
    return nullptr;
  }
  if (!SetupCanvasDepth(pcs, gcfDepth, ctSamples)) {
    FreeSurface(this, pcs);
    ReportOutOfMemory("NewWindowCanvas, depth surface");
    return nullptr;
  }
  pcs->cso_ulMemory += CanvasBytes(GFX_RGBA8, pixW, pixH, ctSamples);
  gfxCountMemory(pcs->cso_ulMemory);
  oglSendDeviceReset(this);
  return pcs;
}

// A height of 0 asks for a cube texture with faces of pixWidth by pixWidth. On success iTexture is
// the handle of the new texture, on failure 0.
SCanvasSurface *CGfxDeviceOGL::NewTextureCanvas(PIX pixWidth, PIX pixHeight, BOOL, GfxColorFormat gcfColor,
                                                GfxColorFormat gcfDepth, INDEX, INDEX &iTexture) {
  iTexture = 0;
  if (ogl_bLost || pixWidth < 1 || pixWidth > gfx_pixMaxTextureSize || pixHeight < 0 ||
      pixHeight > gfx_pixMaxTextureSize) {
    return nullptr;
  }
  // One level, as the canvas renders into it.
  iTexture = CreateTexture(pixWidth, pixHeight, 1, FALSE, gcfColor);
  if (iTexture == 0) {
    ReportOutOfMemory("NewTextureCanvas, texture surface");
    return nullptr;
  }
  SCanvasSurfaceOGL *pcs = NewSurface(pixWidth, pixHeight == 0 ? pixWidth : pixHeight);
  pcs->cso_iKind = pixHeight == 0 ? 4 : 3;
  pcs->cs_gcfColor = gcfColor;
  pcs->cs_ctSamples = 1;
  pcs->cso_iTexture = iTexture;
  const SOGLTexture *pot = (const SOGLTexture *)gfxGetTexture(iTexture)->tx_pvObject;
  // The name is borrowed from the texture, which is deleted through its handle and not by this
  // name.
  pcs->cso_uiColorTexture = pot->ot_uiName;
  if (!SetupCanvasDepth(pcs, gcfDepth, 1)) {
    DeleteTexture(iTexture);
    iTexture = 0;
    pcs->cso_uiColorTexture = 0;
    FreeSurface(this, pcs);
    ReportOutOfMemory("NewTextureCanvas, depth surface");
    return nullptr;
  }
  pcs->cso_ulMemory += CanvasBytes(gcfColor, pcs->cso_pixWidth, pcs->cso_pixHeight, 1) * (pixHeight == 0 ? 6 : 1);
  gfxCountMemory(pcs->cso_ulMemory);
  return pcs;
}

void CGfxDeviceOGL::ReleaseCanvasSurfaces(CCanvas *pcv) {
  if (pcv == nullptr) return;
  SCanvasSurfaceOGL *pcs = dynamic_cast<SCanvasSurfaceOGL *>(pcv->cv_psSurface);
  if (pcs == nullptr) return;
  // EndReading would otherwise take the framebuffer of a freed record.
  if (ogl_pcsBound == pcs) ogl_pcsBound = nullptr;
  if (pcs->cso_gcfDepth == GFX_DMAIN) RemoveSharedDepth(pcs->cso_pixWidth, pcs->cso_pixHeight, pcs->cs_ctSamples);
  if (pcs->cso_pubLocked != nullptr) memFree(pcs->cso_pubLocked);
  pcs->cso_pubLocked = nullptr;
  if (pcs->cso_iKind == 3 || pcs->cso_iKind == 4) {
    DeleteTexture(pcs->cso_iTexture);
  } else if (pcs->cso_uiColorTexture != 0) {
    OGL_CALL(glDeleteTextures(1, &pcs->cso_uiColorTexture));
    ogl_ctLiveObjects--;
  }
  pcs->cso_uiColorTexture = 0;
  // Widened to a signed 64-bit value before the sign changes, since an unsigned 100 negated in 32
  // bits would be 4294967196.
  gfxCountMemory(-(SQUAD)pcs->cso_ulMemory);
  gfx_acCounters.ac_ctRTDeleted++;
  gfx_acCounters.ac_uqRTDeleted += pcs->cso_ulMemory;
  FreeSurface(this, pcs);
  pcv->cv_psSurface = nullptr;
}

BOOL CGfxDeviceOGL::RecreateWindowCanvas(CWindowCanvas *pwc) {
  if (pwc == nullptr) return FALSE;
  const SCanvasSurfaceOGL *pcs = dynamic_cast<const SCanvasSurfaceOGL *>(pwc->cv_psSurface);
  // Read before the release frees the record. A canvas that has no surface gets a share in the
  // common depth buffer.
  const GfxColorFormat gcfDepth = pcs != nullptr ? pcs->cso_gcfDepth : GFX_DMAIN;
  ReleaseCanvasSurfaces(pwc);
  pwc->cv_psSurface = NewWindowCanvas(pwc->wc_pwnd, gcfDepth);
  return pwc->cv_psSurface != nullptr;
}

// ---- Current canvas and viewport ----

void CGfxDeviceOGL::AttachCanvas(SCanvasSurfaceOGL *pcs, GfxCubeFace gcf) {
  // Attachments are set at each binding, since the cube face may differ and the shared depth
  // buffer may have been replaced since the last one.
  COGLTimer t(this);
  glBindFramebuffer(GL_FRAMEBUFFER, pcs->cso_uiFramebuffer);
  const BOOL bDepthColour = IsDepthFormat(pcs->cs_gcfColor);
  if (pcs->cso_uiColorBuffer != 0) {
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, pcs->cso_uiColorBuffer);
  } else if (pcs->cso_uiColorTexture != 0) {
    // Faces count from 1 here and from 0 in GL: 3 becomes index 2, the positive y face, and values
    // outside 1..6 go to the nearest end.
    const GLenum eTarget = pcs->cso_iKind == 4 ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + std::clamp<INDEX>(gcf - 1, 0, 5)
                                               : GL_TEXTURE_2D;
    const GLenum eAttachment = !bDepthColour ? GL_COLOR_ATTACHMENT0
                               : pcs->cs_gcfColor == GFX_D24S8 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
    glFramebufferTexture2D(GL_FRAMEBUFFER, eAttachment, eTarget, pcs->cso_uiColorTexture, 0);
  }
  // Without a colour image the buffers must be GL_NONE, or GL 3.3 takes the framebuffer for
  // incomplete.
  glDrawBuffer(bDepthColour ? GL_NONE : GL_COLOR_ATTACHMENT0);
  glReadBuffer(bDepthColour ? GL_NONE : GL_COLOR_ATTACHMENT0);
  if (bDepthColour) return;
  GLuint uiDepth = pcs->cso_uiDepth;
  GLenum eAttachment = pcs->cso_gcfDepth == GFX_D16 || pcs->cso_gcfDepth == GFX_D24 ? GL_DEPTH_ATTACHMENT
                                                                                   : GL_DEPTH_STENCIL_ATTACHMENT;
  if (pcs->cso_gcfDepth == GFX_DMAIN) {
    uiDepth = ogl_asdSharedDepth[std::clamp<INDEX>(pcs->cs_ctSamples, 1, 16)].sd_uiBuffer;
    eAttachment = GL_DEPTH_STENCIL_ATTACHMENT;
  }
  if (eAttachment == GL_DEPTH_ATTACHMENT) {
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
  }
  // A name of 0 detaches, which is how a canvas without depth comes out.
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, eAttachment, GL_RENDERBUFFER, uiDepth);
}

void CGfxDeviceOGL::SetCanvas(CCanvas *pcv, GfxCubeFace gcf, INDEX) {
  SCanvasSurfaceOGL *pcs = pcv != nullptr ? dynamic_cast<SCanvasSurfaceOGL *>(pcv->cv_psSurface) : nullptr;
  if (pcs == nullptr || ogl_bLost) return;
  AttachCanvas(pcs, gcf);
  ogl_pcsBound = pcs;
}

void CGfxDeviceOGL::SetViewport(CDrawPort *pdp) {
  if (pdp == nullptr) return;
  SLONG x0 = pdp->dp_slVisLeft, y0 = pdp->dp_slVisTop, x1 = pdp->dp_slVisRight, y1 = pdp->dp_slVisBottom;
  // An empty rectangle becomes one pixel at the corner: left 10 and right 10 give 0, 0 to 1, 1.
  if (x0 >= x1 || y0 >= y1) {
    x0 = y0 = 0;
    x1 = y1 = 1;
  }
  ogl_boxViewport = Box2l(x0, y0, x1, y1);
  // Rows are stored top first, so the top is GL's row 0.
  OGL_CALL(glViewport(x0, y0, x1 - x0, y1 - y0));
  if (ogl_bScissorOn) OGL_CALL(glDisable(GL_SCISSOR_TEST));
  ogl_bScissorOn = FALSE;
}

// ---- Reading back, copying, locking ----

static BOOL IsFloatFormat(GfxColorFormat gcf) {
  return gcf == GFX_RGBA16F || gcf == GFX_RGBA32F || gcf == GFX_RG32F || gcf == GFX_RG16F || gcf == GFX_R32F ||
         gcf == GFX_R16F;
}

// Binds the canvas for reading, resolved into the blit framebuffer when it is
// multisampled; the renderbuffer made for that is returned to be deleted.
static GLuint BindForReading(CGfxDeviceOGL *pgd, SCanvasSurfaceOGL *pcs, GfxCubeFace gcf) {
  pgd->AttachCanvas(pcs, gcf);
  if (pcs->cs_ctSamples <= 1) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, pcs->cso_uiFramebuffer);
    return 0;
  }
  // glReadPixels cannot read a multisampled framebuffer, so the samples are first resolved into a
  // temporary renderbuffer of the same format.
  GLuint uiResolved = 0;
  glGenRenderbuffers(1, &uiResolved);
  glBindRenderbuffer(GL_RENDERBUFFER, uiResolved);
  glRenderbufferStorage(GL_RENDERBUFFER, oglGetFormat(pcs->cs_gcfColor).of_eInternal, pcs->cso_pixWidth,
                        pcs->cso_pixHeight);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, pgd->ogl_uiBlitFramebuffer);
  glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, uiResolved);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, pcs->cso_uiFramebuffer);
  // Resolving does not scale, so the whole canvas is copied at equal size; the caller's
  // coordinates stay valid in the result.
  glBlitFramebuffer(0, 0, pcs->cso_pixWidth, pcs->cso_pixHeight, 0, 0, pcs->cso_pixWidth, pcs->cso_pixHeight,
                    GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, pgd->ogl_uiBlitFramebuffer);
  return uiResolved;
}

static void EndReading(CGfxDeviceOGL *pgd, GLuint uiResolved) {
  // Deleted while the blit framebuffer is still bound, so GL detaches it there; after the
  // rebinding below it would stay attached and keep its memory.
  if (uiResolved != 0) glDeleteRenderbuffers(1, &uiResolved);
  glBindFramebuffer(GL_FRAMEBUFFER,
                    pgd->ogl_pcsBound != nullptr ? pgd->ogl_pcsBound->cso_uiFramebuffer : 0);
}

// Returns a copy of the rectangle, top row first, in memory that the caller frees with memFree;
// null for a depth canvas, a lost device or an empty rectangle.
UBYTE *CGfxDeviceOGL::GrabCanvas(CCanvas *pcv, SLONG slLeft, SLONG slTop, SLONG slRight, SLONG slBottom,
                                 GfxCubeFace gcf, BOOL bConvert32) {
  SCanvasSurfaceOGL *pcs = pcv != nullptr ? dynamic_cast<SCanvasSurfaceOGL *>(pcv->cv_psSurface) : nullptr;
  if (pcs == nullptr || ogl_bLost || IsDepthFormat(pcs->cs_gcfColor)) return nullptr;
  if (slLeft > slRight) std::swap(slLeft, slRight);
  if (slTop > slBottom) std::swap(slTop, slBottom);
  // Corners may come swapped and outside the canvas: 700 and -20 on a width of 640 end as 0 and
  // 640.
  slLeft = std::clamp<SLONG>(slLeft, 0, pcs->cso_pixWidth);
  slRight = std::clamp<SLONG>(slRight, 0, pcs->cso_pixWidth);
  slTop = std::clamp<SLONG>(slTop, 0, pcs->cso_pixHeight);
  slBottom = std::clamp<SLONG>(slBottom, 0, pcs->cso_pixHeight);
  const PIX pixW = slRight - slLeft, pixH = slBottom - slTop;
  if (pixW < 1 || pixH < 1) return nullptr;
  const GfxColorFormat gcf32 = pcs->cs_gcfColor;
  const BOOL bFloat = IsFloatFormat(gcf32);
  const SOGLFormat &f = oglGetFormat(gcf32);
  const INDEX iBytes = bConvert32 ? 4 : std::max<INDEX>(gfxFormatBits(gcf32) / 8, 1);
  UBYTE *pub = (UBYTE *)memAllocateRaw((size_t)pixW * pixH * iBytes);
  COGLTimer t(this);
  const GLuint uiResolved = BindForReading(this, pcs, gcf);
  if (bConvert32 && bFloat) {
    // Float canvases come as the engine's RGBE8 pixels, as HDR textures hold them.
    std::vector<FLOAT> af((size_t)pixW * pixH * 3);
    glReadPixels(slLeft, slTop, pixW, pixH, GL_RGB, GL_FLOAT, af.data());
    ULONG *pul = (ULONG *)pub;
    for (size_t i = 0; i < (size_t)pixW * pixH; i++) pul[i] = gfxEncodeRGBE8(af[i * 3], af[i * 3 + 1], af[i * 3 + 2]);
  } else if (bConvert32) {
    // Each pixel is one word with alpha in the top byte, then red, green and blue, so opaque red
    // reads as 0xFFFF0000.
    glReadPixels(slLeft, slTop, pixW, pixH, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pub);
  } else {
    glReadPixels(slLeft, slTop, pixW, pixH, f.of_eFormat, f.of_eType, pub);
  }
  EndReading(this, uiResolved);
  gfx_acCounters.ac_ctRTLocked++;
  return pub;
}

BOOL CGfxDeviceOGL::CopyCanvas(CCanvas *pcvSrc, const SLONG *pslSrc, GfxCubeFace gcfSrc, CCanvas *pcvDst,
                               const SLONG *pslDst, GfxCubeFace gcfDst, BOOL bFiltered, INDEX) {
  SCanvasSurfaceOGL *pcsS = pcvSrc != nullptr ? dynamic_cast<SCanvasSurfaceOGL *>(pcvSrc->cv_psSurface) : nullptr;
  SCanvasSurfaceOGL *pcsD = pcvDst != nullptr ? dynamic_cast<SCanvasSurfaceOGL *>(pcvDst->cv_psSurface) : nullptr;
  if (pcsS == nullptr || pcsD == nullptr || ogl_bLost) return FALSE;
  auto Box = [](const SLONG *psl, const SCanvasSurfaceOGL *pcs) {
    // A missing or reversed rectangle, such as left 50 and right 20, stands for the whole canvas.
    if (psl != nullptr && psl[2] >= psl[0] && psl[3] >= psl[1]) return Box2l(psl[0], psl[1], psl[2], psl[3]);
    return Box2l(0, 0, pcs->cso_pixWidth, pcs->cso_pixHeight);
  };
  const Box2l bS = Box(pslSrc, pcsS), bD = Box(pslDst, pcsD);
  // Depth takes part when either side is a depth canvas.
  const BOOL bDepth = IsDepthFormat(pcsS->cs_gcfColor) || IsDepthFormat(pcsD->cs_gcfColor);
  COGLTimer t(this);
  while (glGetError() != GL_NO_ERROR) {
  }
  AttachCanvas(pcsD, gcfDst);
  // A multisampled colour source is resolved straight into a canvas of its
  // own format at the same size (the HDR resolve of every frame): one blit,
  // no intermediate buffer.
  const BOOL bSameSize = bS.x1 - bS.x0 == bD.x1 - bD.x0 && bS.y1 - bS.y0 == bD.y1 - bD.y0;
  if (!bDepth && pcsS->cs_ctSamples > 1 && pcsD->cs_ctSamples <= 1 && bSameSize &&
      pcsS->cs_gcfColor == pcsD->cs_gcfColor && pcsD->cso_uiFramebuffer != 0) {
    AttachCanvas(pcsS, gcfSrc);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, pcsS->cso_uiFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, pcsD->cso_uiFramebuffer);
    glBlitFramebuffer(bS.x0, bS.y0, bS.x1, bS.y1, bD.x0, bD.y0, bD.x1, bD.y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Asking also clears the error, so the second attempt is judged on its own.
    if (glGetError() == GL_NO_ERROR) {
      EndReading(this, 0);
      return TRUE;
    }
    // A driver that takes the formats as different: through a buffer.
    AttachCanvas(pcsD, gcfDst);
  }
  // A multisampled colour source is resolved first: a blit that scales
  // cannot read samples.
  GLuint uiResolved = 0;
  if (!bDepth) {
    uiResolved = BindForReading(this, pcsS, gcfSrc);
  } else {
    AttachCanvas(pcsS, gcfSrc);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, pcsS->cso_uiFramebuffer);
  }
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, pcsD->cso_uiFramebuffer);
  // Every core-profile texture format can be filtered, so a plain blit
  // serves filtered copies too.
  const BOOL bLinear = bFiltered && !bDepth && !bSameSize;
  // GL refuses linear filtering for depth, and a copy at equal size has nothing to filter; 1920 by
  // 1080 into 960 by 540 uses it when asked.
  glBlitFramebuffer(bS.x0, bS.y0, bS.x1, bS.y1, bD.x0, bD.y0, bD.x1, bD.y1,
                    bDepth ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT, bLinear ? GL_LINEAR : GL_NEAREST);
  const BOOL bOK = glGetError() == GL_NO_ERROR;
  EndReading(this, uiResolved);
  return bOK;
}

// Hands out a memory copy of a render canvas; multisampled ones have no colour texture and give
// null. The copy belongs to the surface, and the pointer ends with UnlockCanvas or the next lock.
void *CGfxDeviceOGL::LockCanvas(CCanvas *pcv, const SLONG *pslRect, GfxAccessType gat, BOOL, SLONG &slPitch) {
  SCanvasSurfaceOGL *pcs = pcv != nullptr ? dynamic_cast<SCanvasSurfaceOGL *>(pcv->cv_psSurface) : nullptr;
  if (pcs == nullptr || ogl_bLost || pcs->cso_iKind != 1 || pcs->cso_uiColorTexture == 0) return nullptr;
  if (pcs->cso_pubLocked != nullptr) memFree(pcs->cso_pubLocked);
  // Float canvases lock in their own layout (a value read back must stay a
  // float); the others as 32-bit pixels.
  const BOOL bFloat = IsFloatFormat(pcs->cs_gcfColor);
  // The whole canvas is read even for a small rectangle, because UnlockCanvas writes the whole
  // copy back.
  pcs->cso_pubLocked = GrabCanvas(pcv, 0, 0, pcs->cso_pixWidth, pcs->cso_pixHeight, GFX_FACE_NONE, !bFloat);
  if (pcs->cso_pubLocked == nullptr) return nullptr;
  pcs->cso_gatLocked = gat;
  const SLONG slBytes = bFloat ? std::max<SLONG>(gfxFormatBits(pcs->cs_gcfColor) / 8, 1) : 4;
  slPitch = pcs->cso_pixWidth * slBytes;
  SLONG x0 = 0, y0 = 0;
  if (pslRect != nullptr) {
    x0 = std::clamp<SLONG>(pslRect[0], 0, pcs->cso_pixWidth - 1);
    y0 = std::clamp<SLONG>(pslRect[1], 0, pcs->cso_pixHeight - 1);
  }
  // The pitch spans a full canvas row. With 4 bytes a pixel and a width of 640, a rectangle at 10,
  // 2 starts at 2 * 2560 + 10 * 4 = 5160.
  return pcs->cso_pubLocked + (size_t)y0 * slPitch + (size_t)x0 * slBytes;
}

void CGfxDeviceOGL::UnlockCanvas(CCanvas *pcv) {
  SCanvasSurfaceOGL *pcs = pcv != nullptr ? dynamic_cast<SCanvasSurfaceOGL *>(pcv->cv_psSurface) : nullptr;
  if (pcs == nullptr || pcs->cso_pubLocked == nullptr) return;
  // A lock for reading skips the upload. One for writing replaces the full image, so what was
  // drawn into the canvas since the lock is overwritten.
  if (pcs->cso_gatLocked & (GFX_WRITE | GFX_SAFEWRITE)) {
    COGLTimer t(this);
    BindTextureForEdit(GL_TEXTURE_2D, pcs->cso_uiColorTexture);
    if (IsFloatFormat(pcs->cs_gcfColor)) {
      const SOGLFormat &f = oglGetFormat(pcs->cs_gcfColor);
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, pcs->cso_pixWidth, pcs->cso_pixHeight, f.of_eFormat, f.of_eType,
                      pcs->cso_pubLocked);
    } else {
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, pcs->cso_pixWidth, pcs->cso_pixHeight, GL_BGRA,
                      GL_UNSIGNED_INT_8_8_8_8_REV, pcs->cso_pubLocked);
    }
    UnbindEditedTexture(GL_TEXTURE_2D);
  }
  memFree(pcs->cso_pubLocked);
  pcs->cso_pubLocked = nullptr;
}
