// Render states, clip planes and the projection adjustment of the GL device.
// Every operation compares with the state block and calls GL only on a
// change.

#include "Engine/Graphics/DeviceOGL/GfxDeviceOGL.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <algorithm>
#include <cmath>

// y is flipped because canvases hold their top row first, which is GL's row 0.
void CGfxDeviceOGL::AdjustProjectionMatrix(Matrix44f &m) { MapProjectionToDrawPort(m, TRUE); }

// The block is written together with GL, so equality means GL has the value already. A direct
// glBlendEquation elsewhere would make this test skip a call that is needed.
void CGfxDeviceOGL::SetBlendOperation(GfxBlend gbOp) {
  if (gbOp == gd_gbBlendOp) return;
  gd_gbBlendOp = gbOp;
  OGL_CALL(glBlendEquation(oglBlend(gbOp)));
}

void CGfxDeviceOGL::SetBlendFunction(GfxBlend gbSrc, GfxBlend gbDst) {
  // glBlendFunc sets both factors at once, so a change in either one sends the pair.
  if (gbSrc == gd_gbBlendSrc && gbDst == gd_gbBlendDst) return;
  gd_gbBlendSrc = gbSrc;
  gd_gbBlendDst = gbDst;
  OGL_CALL(glBlendFunc(oglBlend(gbSrc), oglBlend(gbDst)));
}

void CGfxDeviceOGL::EnableAlphaBlend(void) {
  // While gfx_bNoAlphaBlending is set, the block keeps saying off, in step with GL. Setting it
  // during blending does not switch blending off; that takes DisableAlphaBlend.
  if (gd_bAlphaBlend || gfx_bNoAlphaBlending) return;
  gd_bAlphaBlend = TRUE;
  OGL_CALL(glEnable(GL_BLEND));
}

void CGfxDeviceOGL::DisableAlphaBlend(void) {
  if (!gd_bAlphaBlend) return;
  gd_bAlphaBlend = FALSE;
  OGL_CALL(glDisable(GL_BLEND));
}

void CGfxDeviceOGL::SetAlphaFunction(GfxComp gc, FLOAT fRef) {
  // Clamped before the comparison, so 1.5 after 1.0 counts as no change.
  fRef = std::clamp(fRef, 0.0f, 1.0f);
  if (gc == gd_gcAlphaFunc && fRef == gd_fAlphaRef) return;
  gd_gcAlphaFunc = gc;
  gd_fAlphaRef = fRef;
  // Rounds to the nearest step of 0 to 255: 0.25 gives 63.75, plus 0.5 is 64.25, so 64.
  ogl_iAlphaRef = (INDEX)floorf(fRef * 255.0f + 0.5f);
  UpdateFixedState();
}

// Alpha to coverage stands for transparency anti-aliasing.
static void SetAlphaToCoverage(CGfxDeviceOGL *pgd, BOOL bWanted) {
  // The global setting is read at every call, so a change to it shows at the next EnableAlphaTest
  // or DisableAlphaTest.
  const BOOL bOn = bWanted && gfx_bTransparencyAntiAliasing;
  if (bOn == pgd->gd_bTransparencyAA) return;
  pgd->gd_bTransparencyAA = bOn;
  COGLTimer t(pgd);
  if (bOn) {
    glEnable(GL_SAMPLE_ALPHA_TO_COVERAGE);
  } else {
    glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
  }
}

// The test and the coverage are handled apart: coverage follows bTransparencyAA even when the test
// is already on or held off by gfx_bNoAlphaTesting.
void CGfxDeviceOGL::EnableAlphaTest(BOOL bTransparencyAA) {
  if (!gd_bAlphaTest && !gfx_bNoAlphaTesting) {
    gd_bAlphaTest = TRUE;
    // The pixel program changes to its variant with the discard.
    ogl_bProgramsDirty = TRUE;
    UpdateFixedState();
  }
  SetAlphaToCoverage(this, bTransparencyAA);
}

void CGfxDeviceOGL::DisableAlphaTest(BOOL bTransparencyAA) {
  if (gd_bAlphaTest) {
    gd_bAlphaTest = FALSE;
    ogl_bProgramsDirty = TRUE;
    UpdateFixedState();
  }
  SetAlphaToCoverage(this, bTransparencyAA);
}

void CGfxDeviceOGL::SetDepthFunction(GfxComp gc) {
  if (gc == gd_gcDepthFunc) return;
  gd_gcDepthFunc = gc;
  OGL_CALL(glDepthFunc(oglCompare(gc)));
}

void CGfxDeviceOGL::SetDepthRange(FLOAT fMin, FLOAT fMax) {
  // The two clamps leave room for a gap of at least 0.001, so the range is never empty or
  // reversed. Passing 0.9995 and 0.2 gives 0.999 for the minimum, and the maximum is then raised
  // from 0.2 to 1.0.
  fMin = std::clamp(fMin, 0.0f, 0.999f);
  fMax = std::clamp(fMax, 0.001f, 1.0f);
  if (fMax < fMin + 0.001f) fMax = fMin + 0.001f;
  if (fMin == gd_fDepthMin && fMax == gd_fDepthMax) return;
  gd_fDepthMin = fMin;
  gd_fDepthMax = fMax;
  OGL_CALL(glDepthRange(fMin, fMax));
}

// GL writes depth only while the depth test is enabled too, so this alone has no effect on drawing
// with the test off.
void CGfxDeviceOGL::EnableDepthWrite(void) {
  if (gd_bDepthWrite) return;
  gd_bDepthWrite = TRUE;
  OGL_CALL(glDepthMask(GL_TRUE));
}

void CGfxDeviceOGL::EnableDepthTest(void) {
  if (gd_bDepthTest) return;
  gd_bDepthTest = TRUE;
  OGL_CALL(glEnable(GL_DEPTH_TEST));
}

void CGfxDeviceOGL::DisableDepthWrite(void) {
  if (!gd_bDepthWrite) return;
  gd_bDepthWrite = FALSE;
  OGL_CALL(glDepthMask(GL_FALSE));
}

void CGfxDeviceOGL::DisableDepthTest(void) {
  if (!gd_bDepthTest) return;
  gd_bDepthTest = FALSE;
  OGL_CALL(glDisable(GL_DEPTH_TEST));
}

void CGfxDeviceOGL::SetColorMask(BOOL bRed, BOOL bGreen, BOOL bBlue, BOOL bAlpha) {
  // One byte per channel with red lowest: red and green alone give 0xFFFF. Clear takes the mask
  // apart by this layout, which differs from COLOR, where blue is lowest.
  const ULONG ulMask = (bRed ? 0xFFUL : 0) | (bGreen ? 0xFF00UL : 0) | (bBlue ? 0xFF0000UL : 0) |
                       (bAlpha ? 0xFF000000UL : 0);
  if (ulMask == gd_ulColorMask) return;
  gd_ulColorMask = ulMask;
  OGL_CALL(glColorMask(bRed != 0, bGreen != 0, bBlue != 0, bAlpha != 0));
}

// ogl_eCullSet is what GL was last given: a face, 0 for culling off, or ~0U for not known.
void CGfxDeviceOGL::ApplyCullFace(void) {
  const GLenum eCull = gd_gpfCullFace == GFX_FRONT ? GL_FRONT : gd_gpfCullFace == GFX_BACK ? GL_BACK : 0;
  if (eCull == ogl_eCullSet) return;
  COGLTimer t(this);
  if (eCull == 0) {
    glDisable(GL_CULL_FACE);
  } else {
    // Going from one face to the other needs only glCullFace; the enable is sent when culling was
    // off or its state is not known.
    if (ogl_eCullSet == 0 || ogl_eCullSet == ~0U) glEnable(GL_CULL_FACE);
    glCullFace(eCull);
  }
  // Canvases hold their top row at GL's row 0, which mirrors the image: the
  // engine's counter-clockwise is GL's clockwise.
  glFrontFace(gd_bFrontFaceCCW ? GL_CW : GL_CCW);
  ogl_eCullSet = eCull;
}

void CGfxDeviceOGL::SetCullFace(GfxPolyFace gpf) {
  // A flip swaps front and back, so GFX_BACK becomes GFX_FRONT. With culling off there is nothing
  // to swap.
  if (gpf == GFX_FLIP) {
    if (gd_gpfCullFace == GFX_NONE) return;
    gpf = gd_gpfCullFace == GFX_FRONT ? GFX_BACK : GFX_FRONT;
  }
  // Other values are ignored, leaving the block and GL as they were.
  if (gpf != GFX_NONE && gpf != GFX_FRONT && gpf != GFX_BACK) return;
  gd_gpfCullFace = gpf;
  ApplyCullFace();
}

void CGfxDeviceOGL::SetFrontFace(GfxPolyFace gpf) {
  BOOL bCCW;
  if (gpf == GFX_FLIP) {
    bCCW = !gd_bFrontFaceCCW;
  } else if (gpf == GFX_CCW || gpf == GFX_CW) {
    bCCW = gpf == GFX_CCW;
  } else {
    return;
  }
  if (bCCW == gd_bFrontFaceCCW) return;
  gd_bFrontFaceCCW = bCCW;
  // Sent directly, because ApplyCullFace returns early while the culled face stays the same. The
  // winding is reversed here for the same mirrored rows as there.
  OGL_CALL(glFrontFace(bCCW ? GL_CW : GL_CCW));
}

void CGfxDeviceOGL::SetClipPlane(INDEX iPlane, const Vector4f &vPlane) {
  if (iPlane < 0 || iPlane >= 6) return;
  // Stored even while the plane is off, so it is already there when EnableClipPlanes turns it on.
  gd_avClipPlanes[iPlane] = vPlane;
  UpdateFixedState();
}

void CGfxDeviceOGL::EnableClipPlanes(ULONG ulMask) {
  ulMask &= 0x3F;
  if (ulMask == gd_ulClipPlanes) return;
  gd_ulClipPlanes = ulMask;
  // The programs read the planes that are on (the others as zeros).
  UpdateFixedState();
  // The mask has reached the block and UpdateFixedState by now; without the capability only the GL
  // enables are left out.
  if (!(gfx_ulCapabilities & GFXF_CLIPPLANES)) return;
  for (INDEX i = 0; i < 6; i++) {
    // Compares plane by plane with what GL has on: going from mask 1 to mask 3 enables plane 1
    // only.
    const BOOL bOn = (ulMask >> i) & 1, bWas = (ogl_ulClipEnabledGL >> i) & 1;
    if (bOn == bWas) continue;
    if (bOn) {
      OGL_CALL(glEnable(GL_CLIP_DISTANCE0 + i));
    } else {
      OGL_CALL(glDisable(GL_CLIP_DISTANCE0 + i));
    }
  }
  ogl_ulClipEnabledGL = ulMask;
}

void CGfxDeviceOGL::SetPointSize(FLOAT fSize) {
  fSize = std::clamp(fSize, 0.01f, ogl_fMaxPointSize);
  if (fSize == gd_fPointSize) return;
  gd_fPointSize = fSize;
  // SetupDevice enables GL_PROGRAM_POINT_SIZE, so the size must come from the vertex program;
  // glPointSize would have no effect.
  UpdateFixedState();
}

void CGfxDeviceOGL::SetLineWidth(FLOAT fWidth) {
  // Stored only: core profiles draw wide lines at best as an option.
  gd_fLineWidth = std::clamp(fWidth, 0.01f, 63.0f);
}

void CGfxDeviceOGL::SetPolygonMode(GfxPolyMode gpm) {
  if (gpm == gd_gpmPolygonMode) return;
  gd_gpmPolygonMode = gpm;
  // Any mode other than line or point is drawn filled.
  const GLenum e = gpm == GFX_LINE ? GL_LINE : gpm == GFX_POINT ? GL_POINT : GL_FILL;
  OGL_CALL(glPolygonMode(GL_FRONT_AND_BACK, e));
}

void CGfxDeviceOGL::SetPolygonOffset(FLOAT fFactor, FLOAT fUnits) {
  if (fFactor == gd_fPolygonOffsetFactor && fUnits == gd_fPolygonOffsetUnits) return;
  gd_fPolygonOffsetFactor = fFactor;
  gd_fPolygonOffsetUnits = fUnits;
  COGLTimer t(this);
  // Two zeros mean no offset, so it is disabled instead of being applied with zero values.
  if (fFactor == 0.0f && fUnits == 0.0f) {
    glDisable(GL_POLYGON_OFFSET_FILL);
  } else {
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(fFactor, fUnits);
  }
}

// Waits until the GPU has done everything issued so far. The fence is polled without blocking,
// with a short sleep between polls unless bBusyWait asks for the quickest return.
void CGfxDeviceOGL::Finish(BOOL bBusyWait) {
  COGLTimer t(this);
  GLsync sy = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  if (sy == nullptr) {
    // Without a fence there is nothing to poll, so the driver does the waiting.
    glFinish();
    return;
  }
  for (;;) {
    const GLenum e = glClientWaitSync(sy, GL_SYNC_FLUSH_COMMANDS_BIT, 0);
    // Everything but a timeout ends the loop, a failed wait included, so an error cannot keep it
    // running forever.
    if (e != GL_TIMEOUT_EXPIRED) break;
    if (!bBusyWait) thrSleep(0.001f);
  }
  glDeleteSync(sy);
}

// ---- Clear and scissor ----

void CGfxDeviceOGL::Clear(ULONG ulTargets, PIX pixLeft, PIX pixTop, PIX pixWidth, PIX pixHeight, COLOR col,
                          FLOAT fDepth, UBYTE ubStencil) {
  CDrawPort *pdp = gd_pdpCurrent;
  if (pdp == nullptr || ogl_bLost) return;
  // A negative width stands for the whole draw port; the other three values passed are then
  // ignored.
  if (pixWidth < 0) {
    pixLeft = 0;
    pixTop = 0;
    pixWidth = pdp->GetFullWidth();
    pixHeight = pdp->GetFullHeight();
  }
  if (!ClipRectangle(pdp, pixLeft, pixTop, pixWidth, pixHeight)) return;
  // The rectangle is relative to the draw port; adding the port's corner gives canvas coordinates.
  // This comes after the clipping, which may have moved the left and top.
  const SLONG slX = pdp->dp_slFullLeft + pixLeft, slY = pdp->dp_slFullTop + pixTop;
  GLbitfield bits = 0;
  COGLTimer t(this);
  if (ulTargets & GFX_COLOR_BUFFER) {
    bits |= GL_COLOR_BUFFER_BIT;
    // COLOR holds alpha, red, green and blue from the top byte down: 0x80FF0000 clears to full red
    // with alpha 128 / 255, about 0.5.
    glClearColor(((col >> 16) & 0xFF) / 255.0f, ((col >> 8) & 0xFF) / 255.0f, (col & 0xFF) / 255.0f,
                 ((col >> 24) & 0xFF) / 255.0f);
  }
  if (ulTargets & GFX_DEPTH_BUFFER) {
    bits |= GL_DEPTH_BUFFER_BIT;
    glClearDepth(fDepth);
    // glClear obeys the depth mask, so a closed mask is opened for the clear and closed again
    // afterwards.
    if (!gd_bDepthWrite) glDepthMask(GL_TRUE);
  }
  if (ulTargets & GFX_STENCIL_BUFFER) {
    bits |= GL_STENCIL_BUFFER_BIT;
    glClearStencil(ubStencil);
  }
  // The colour mask limits glClear as well. It is opened without touching gd_ulColorMask, from
  // which it is restored below.
  if (gd_ulColorMask != 0xFFFFFFFFUL) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // A clear of the whole canvas goes without the scissor: a driver clears
  // whole attachments without a draw, where a scissored clear of a shared
  // depth buffer larger than the canvas is a full-size draw. Beyond the
  // canvas that buffer holds nothing of it.
  const SCanvasSurfaceOGL *pcs = ogl_pcsBound;
  const BOOL bWhole = pcs != nullptr && slX == 0 && slY == 0 && pixWidth == pcs->cso_pixWidth &&
                      pixHeight == pcs->cso_pixHeight;
  if (bWhole) {
    glDisable(GL_SCISSOR_TEST);
  } else {
    glEnable(GL_SCISSOR_TEST);
    glScissor(slX, slY, pixWidth, pixHeight);
  }
  glClear(bits);
  // The states as the state block has them.
  if (gd_ulColorMask != 0xFFFFFFFFUL) {
    glColorMask((gd_ulColorMask & 0xFF) != 0, (gd_ulColorMask & 0xFF00) != 0, (gd_ulColorMask & 0xFF0000) != 0,
                (gd_ulColorMask & 0xFF000000UL) != 0);
  }
  if ((ulTargets & GFX_DEPTH_BUFFER) && !gd_bDepthWrite) glDepthMask(GL_FALSE);
  // Puts the scissor back as the block has it. If it was on, the box is sent again, as a partial
  // clear replaced it; if it was off, only a partial clear has to disable it.
  if (ogl_bScissorOn) {
    if (bWhole) glEnable(GL_SCISSOR_TEST);
    glScissor(gd_slScissorLeft, gd_slScissorTop, gd_slScissorRight - gd_slScissorLeft,
              gd_slScissorBottom - gd_slScissorTop);
  } else if (!bWhole) {
    glDisable(GL_SCISSOR_TEST);
  }
}

void CGfxDeviceOGL::SetScissor(PIX pixLeft, PIX pixTop, PIX pixWidth, PIX pixHeight) {
  CDrawPort *pdp = gd_pdpCurrent;
  // A negative size, or no current draw port, turns the scissor off.
  BOOL bOff = pixWidth < 0 || pixHeight < 0 || pdp == nullptr;
  SLONG x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (!bOff) {
    // Moves the area to canvas coordinates and cuts it to the visible part. With the port at 100
    // and visible from 100 to 500, left 50 and width 1000 give 150 to 500.
    x0 = std::max(pdp->dp_slFullLeft + pixLeft, pdp->dp_slVisLeft);
    y0 = std::max(pdp->dp_slFullTop + pixTop, pdp->dp_slVisTop);
    x1 = std::min(pdp->dp_slFullLeft + pixLeft + pixWidth, pdp->dp_slVisRight);
    y1 = std::min(pdp->dp_slFullTop + pixTop + pixHeight, pdp->dp_slVisBottom);
    // An area outside the visible part would get a negative size, which glScissor rejects. It
    // becomes an empty box instead, which cuts everything away.
    x1 = std::max(x1, x0);
    y1 = std::max(y1, y0);
    // An area that covers exactly the visible part is treated as no scissor.
    bOff = x0 == pdp->dp_slVisLeft && y0 == pdp->dp_slVisTop && x1 == pdp->dp_slVisRight && y1 == pdp->dp_slVisBottom;
  }
  if (bOff) {
    gd_slScissorLeft = gd_slScissorTop = GFX_SCISSOR_NONE_MIN;
    gd_slScissorRight = gd_slScissorBottom = GFX_SCISSOR_NONE_MAX;
    if (ogl_bScissorOn) OGL_CALL(glDisable(GL_SCISSOR_TEST));
    ogl_bScissorOn = FALSE;
    return;
  }
  // Has to be worked out before the block is overwritten by the lines below.
  const BOOL bSame = ogl_bScissorOn && gd_slScissorLeft == x0 && gd_slScissorTop == y0 && gd_slScissorRight == x1 &&
                     gd_slScissorBottom == y1;
  gd_slScissorLeft = x0;
  gd_slScissorTop = y0;
  gd_slScissorRight = x1;
  gd_slScissorBottom = y1;
  if (bSame) return;
  COGLTimer t(this);
  if (!ogl_bScissorOn) glEnable(GL_SCISSOR_TEST);
  ogl_bScissorOn = TRUE;
  // Rows are measured from the top, which is GL's row 0.
  glScissor(x0, y0, x1 - x0, y1 - y0);
}

// ---- Queries and fences ----

void CGfxDeviceOGL::BeginQuery(INDEX iQuery) {
  // The list is empty until Initialize has filled it, so a query before that does nothing.
  if (iQuery < 0 || iQuery >= OGL_MAX_QUERIES || ogl_bLost || ogl_auiQueries.empty()) return;
  GLuint &ui = ogl_auiQueries[(size_t)iQuery];
  COGLTimer t(this);
  if (ui == 0) {
    glGenQueries(1, &ui);
    ogl_ctLiveObjects++;
  }
  // GL allows one active query of this kind at a time, so each BeginQuery needs its EndQuery
  // before the next. gd_slCurrentQuery remembers that one is open.
  glBeginQuery(GL_SAMPLES_PASSED, ui);
  gd_slCurrentQuery = iQuery;
}

void CGfxDeviceOGL::EndQuery(INDEX iQuery) {
  if (iQuery < 0 || iQuery >= OGL_MAX_QUERIES || ogl_auiQueries.empty()) return;
  // Ending a query that was not begun is a GL error, so the call is made only while one is open.
  if (ogl_auiQueries[(size_t)iQuery] != 0 && gd_slCurrentQuery >= 0) OGL_CALL(glEndQuery(GL_SAMPLES_PASSED));
  gd_slCurrentQuery = -1;
}

// FALSE means a bad number, a query never begun or a result not ready yet; *pulPixels is then left
// alone.
BOOL CGfxDeviceOGL::GetQueryResult(INDEX iQuery, ULONG *pulPixels, BOOL bDoNotWait) {
  if (iQuery < 0 || iQuery >= OGL_MAX_QUERIES || ogl_auiQueries.empty()) return FALSE;
  const GLuint ui = ogl_auiQueries[(size_t)iQuery];
  if (ui == 0) return FALSE;
  COGLTimer t(this);
  INDEX ctPending = 0;
  for (;;) {
    GLuint uiReady = 0;
    glGetQueryObjectuiv(ui, GL_QUERY_RESULT_AVAILABLE, &uiReady);
    if (uiReady) break;
    ctPending++;
    if (bDoNotWait) return FALSE;
    // A limit of 3 gives up when the third poll finds no result; a limit below 1 waits as long as
    // it takes.
    if (d3d_iMaxOccQueryIterations >= 1 && ctPending >= d3d_iMaxOccQueryIterations) return FALSE;
    // Sends the waiting commands to the GPU; a query still held in the command buffer might
    // otherwise never finish.
    glFlush();
  }
  GLuint uiCount = 0;
  glGetQueryObjectuiv(ui, GL_QUERY_RESULT, &uiCount);
  if (pulPixels != nullptr) *pulPixels = uiCount;
  return TRUE;
}

void CGfxDeviceOGL::DeleteQuery(INDEX iQuery) {
  if (iQuery < 0 || iQuery >= (INDEX)ogl_auiQueries.size()) return;
  GLuint &ui = ogl_auiQueries[(size_t)iQuery];
  if (ui == 0) return;
  OGL_CALL(glDeleteQueries(1, &ui));
  ogl_ctLiveObjects--;
  // The slot itself stays, and the next BeginQuery on it makes a new name.
  ui = 0;
}

// iFence goes both ways: a number below 1 asks for a free slot and comes back as the number
// chosen, while a number from 1 up is used again and its old fence replaced.
BOOL CGfxDeviceOGL::InsertFence(INDEX &iFence) {
  if (ogl_bLost) return FALSE;
  std::vector<GLsync> &asy = ogl_asyFences;
  if (iFence < 1) {
    // Tries the last slot before searching from the front. With slots used, free, used the result
    // is 2; with all three used a fourth is added.
    if (!asy.empty() && asy.back() == nullptr) {
      iFence = (INDEX)asy.size();
    } else {
      iFence = 0;
      for (size_t i = 0; i < asy.size(); i++) {
        if (asy[i] == nullptr) {
          iFence = (INDEX)i + 1;
          break;
        }
      }
      if (iFence == 0) {
        asy.push_back(nullptr);
        iFence = (INDEX)asy.size();
      }
    }
  }
  if ((size_t)iFence > asy.size()) asy.resize((size_t)iFence, nullptr);
  // The reference is taken after the list has grown, since growing it may move the elements.
  GLsync &sy = asy[(size_t)iFence - 1];
  COGLTimer t(this);
  if (sy != nullptr) {
    glDeleteSync(sy);
    ogl_ctLiveObjects--;
  }
  sy = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  if (sy != nullptr) ogl_ctLiveObjects++;
  // On failure the slot stays empty, so IsFencePending reports it as not pending.
  return sy != nullptr;
}

BOOL CGfxDeviceOGL::IsFencePending(INDEX iFence) {
  if (iFence < 1 || (size_t)iFence > ogl_asyFences.size() || ogl_asyFences[(size_t)iFence - 1] == nullptr) return FALSE;
  COGLTimer t(this);
  // Starts as signaled, so a query that writes nothing counts as finished instead of pending
  // forever.
  GLint iStatus = GL_SIGNALED;
  glGetSynciv(ogl_asyFences[(size_t)iFence - 1], GL_SYNC_STATUS, 1, nullptr, &iStatus);
  return iStatus != GL_SIGNALED;
}

void CGfxDeviceOGL::WaitForFence(INDEX iFence) {
  if (iFence < 1 || (size_t)iFence > ogl_asyFences.size() || ogl_asyFences[(size_t)iFence - 1] == nullptr) return;
  COGLTimer t(this);
  // Waits in steps of 1000000 ns, that is 1 ms, and stops on any result but a timeout, errors
  // included. The fence stays in its slot until it is replaced or deleted.
  while (glClientWaitSync(ogl_asyFences[(size_t)iFence - 1], GL_SYNC_FLUSH_COMMANDS_BIT, 1000000) ==
         GL_TIMEOUT_EXPIRED) {
  }
}

void CGfxDeviceOGL::DeleteFence(INDEX iFence) {
  if (iFence < 1 || (size_t)iFence > ogl_asyFences.size()) return;
  GLsync &sy = ogl_asyFences[(size_t)iFence - 1];
  if (sy == nullptr) return;
  OGL_CALL(glDeleteSync(sy));
  ogl_ctLiveObjects--;
  // The list is not shortened, so the numbers of the other fences stay valid and InsertFence can
  // give this one out again.
  sy = nullptr;
}
