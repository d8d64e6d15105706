// The register files of the GL device. Each file has a CPU copy, and a
// register given the value it has already changes nothing.
//
// The vertex stage reads its files (and the fixed states) from uniform
// blocks: a draw writes each block whose registers changed since the last
// draw into the register ring (one part a frame, see OGLStreamRing.h) and
// binds the new range; the other blocks stay bound where they were.
//
// The pixel stage reads its files as plain uniforms of the pixel program.
// Binding any block range makes GL give every stage its blocks again, and a
// pixel stage given its blocks again costs as much as a change of all its
// state (on Mesa's software rasterizer far more than the draw), so the pixel
// registers take no part in that: each pixel register carries the serial of
// its last change, and a draw gives the bound pixel program the registers
// changed since it last got them.

#include "Engine/Graphics/DeviceOGL/GfxDeviceOGL.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include <algorithm>
#include <cstring>

// Registers of each file, in the order of the file numbers.
static const INDEX ogl_actRegisterFile[CGfxDeviceOGL::OGL_UB_COUNT] = {256, 224, 16, 16, 16, 16, 8};
// A float block's range grows in steps of this many registers.
#define OGL_REGISTER_STEP 4
// Frames in flight: the ring's parts.
#define OGL_REGISTER_PARTS 3

// What the pixel stage reads: its three files, and the alpha test in the
// fixed file's register 0 (its uniform is the record's fourth location).
static INDEX PixelUniformOf(INDEX iFile) {
  switch (iFile) {
    case CGfxDeviceOGL::OGL_UB_PIXEL_F: return 0;
    case CGfxDeviceOGL::OGL_UB_PIXEL_I: return 1;
    case CGfxDeviceOGL::OGL_UB_PIXEL_B: return 2;
    case CGfxDeviceOGL::OGL_UB_FIXED: return 3;
    default: return -1;
  }
}
static BOOL IsVertexBlock(INDEX iFile) {
  return iFile == CGfxDeviceOGL::OGL_UB_VERTEX_F || iFile == CGfxDeviceOGL::OGL_UB_VERTEX_I ||
         iFile == CGfxDeviceOGL::OGL_UB_VERTEX_B || iFile == CGfxDeviceOGL::OGL_UB_FIXED;
}

void CGfxDeviceOGL::SetupRegisters(void) {
  for (INDEX i = 0; i < OGL_UB_COUNT; i++) {
    ogl_afRegisters[i].assign((size_t)ogl_actRegisterFile[i] * 4, 0.0f);
    // The small files go whole; the float file as far as it is used.
    ogl_actLiveRegisters[i] = i == OGL_UB_VERTEX_F ? OGL_REGISTER_STEP : ogl_actRegisterFile[i];
    ogl_abRegistersChanged[i] = IsVertexBlock(i);
    ogl_auqPixelSerials[i].assign(PixelUniformOf(i) >= 0 ? (size_t)ogl_actRegisterFile[i] : 0, 0);
  }
  MakeRegisterRing(OGL_REGISTER_PART_SIZE);
}

void CGfxDeviceOGL::MakeRegisterRing(SLONG slPartSize) {
  GLint iAlign = 16;
  OGL_CALL(glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &iAlign));
  if (!ogl_srRegisters.Create(this, slPartSize, OGL_REGISTER_PARTS, std::max<GLint>(iAlign, 16), ogl_bPersistentMaps)) {
    ReportOutOfMemory("SetupRegisters");
  }
  RefreshRegisters();
}

void CGfxDeviceOGL::ReleaseRegisters(void) { ogl_srRegisters.Release(this); }

void CGfxDeviceOGL::RefreshRegisters(void) {
  for (INDEX i = 0; i < OGL_UB_COUNT; i++) {
    ogl_abRegistersChanged[i] = IsVertexBlock(i);
    if (ogl_auqPixelSerials[i].empty()) continue;
    ogl_uqPixelSerial++;
    std::fill(ogl_auqPixelSerials[i].begin(), ogl_auqPixelSerials[i].end(), ogl_uqPixelSerial);
  }
}

void CGfxDeviceOGL::SetRegisters(INDEX iFile, INDEX iFirst, INDEX ctRegisters, const void *pv) {
  if (pv == nullptr || iFirst < 0 || ctRegisters < 1 || iFile < 0 || iFile >= OGL_UB_COUNT) return;
  if (ogl_afRegisters[iFile].empty()) return;
  const INDEX ctMax = ogl_actRegisterFile[iFile];
  if (iFirst >= ctMax) return;
  ctRegisters = std::min(ctRegisters, ctMax - iFirst);
  const UBYTE *pubNew = (const UBYTE *)pv;
  std::vector<UQUAD> &auqSerials = ogl_auqPixelSerials[iFile];
  BOOL bVertexChanged = FALSE;
  for (INDEX i = 0; i < ctRegisters; i++) {
    const INDEX iRegister = iFirst + i;
    FLOAT *pf = &ogl_afRegisters[iFile][(size_t)iRegister * 4];
    if (memcmp(pf, pubNew + (size_t)i * 16, 16) == 0) continue;
    memcpy(pf, pubNew + (size_t)i * 16, 16);
    // The fixed file's register 0 is the pixel stage's alone.
    if (iFile != OGL_UB_FIXED || iRegister > 0) bVertexChanged = TRUE;
    if (!auqSerials.empty() && (iFile != OGL_UB_FIXED || iRegister == 0)) auqSerials[(size_t)iRegister] = ++ogl_uqPixelSerial;
  }
  if (!bVertexChanged || !IsVertexBlock(iFile)) return;
  ogl_abRegistersChanged[iFile] = TRUE;
  if (iFile == OGL_UB_VERTEX_F) {
    const INDEX ctUsed = (iFirst + ctRegisters + OGL_REGISTER_STEP - 1) / OGL_REGISTER_STEP * OGL_REGISTER_STEP;
    ogl_actLiveRegisters[iFile] = std::max(ogl_actLiveRegisters[iFile], std::min(ctUsed, ctMax));
  }
}

void CGfxDeviceOGL::FlushRegisters(void) {
  COGLStreamRing &sr = ogl_srRegisters;
  BOOL bWentRound = FALSE;
  for (INDEX i = 0; i < OGL_UB_COUNT; i++) {
    if (!IsVertexBlock(i)) continue;
    // A range in a part that has been left may be written over once the
    // ring comes round again: the block goes into the current part anew.
    if (!ogl_abRegistersChanged[i] && ogl_aulRegistersEntered[i] == sr.sr_ulEntered) continue;
    const ULONG ulEntered = sr.sr_ulEntered;
    const SLONG slBytes = ogl_actLiveRegisters[i] * 16;
    const SLONG slOffset = sr.Write(this, ogl_afRegisters[i].data(), slBytes);
    if (slOffset < 0) continue;
    OGL_CALL(glBindBufferRange(GL_UNIFORM_BUFFER, i, sr.sr_uiBuffer, slOffset, slBytes));
    ogl_abRegistersChanged[i] = FALSE;
    ogl_aulRegistersEntered[i] = sr.sr_ulEntered;
    ogl_ctRegisterRanges++;
    // The ring went on to its next part: the blocks bound before this one go
    // there too. A part holds all of them, so this happens once a draw; a
    // part too small for them must not send the flush round for ever.
    if (sr.sr_ulEntered != ulEntered && !bWentRound) {
      bWentRound = TRUE;
      i = -1;
    }
  }
}

void CGfxDeviceOGL::FlushPixelRegisters(void) {
  SOGLPixelUniforms *ppu = ogl_ppuBound;
  if (ppu == nullptr || ppu->pu_uqGiven == ogl_uqPixelSerial) return;
  for (INDEX iFile = 0; iFile < OGL_UB_COUNT; iFile++) {
    const INDEX iUniform = PixelUniformOf(iFile);
    if (iUniform < 0 || ppu->pu_aiLocations[iUniform] < 0) continue;
    const std::vector<UQUAD> &auqSerials = ogl_auqPixelSerials[iFile];
    // Only the elements the program has: past them lie other uniforms.
    const INDEX ctRegisters =
      std::min<INDEX>(iFile == OGL_UB_FIXED ? 1 : (INDEX)auqSerials.size(), ppu->pu_actElements[iUniform]);
    INDEX iFirst = -1, iLast = -1;
    for (INDEX i = 0; i < ctRegisters; i++) {
      if (auqSerials[(size_t)i] <= ppu->pu_uqGiven) continue;
      if (iFirst < 0) iFirst = i;
      iLast = i;
    }
    if (iFirst < 0) continue;
    // Elements of a uniform array have consecutive locations.
    const GLint iLocation = ppu->pu_aiLocations[iUniform] + iFirst;
    const GLsizei ct = iLast - iFirst + 1;
    const FLOAT *pf = &ogl_afRegisters[iFile][(size_t)iFirst * 4];
    COGLTimer t(this);
    if (iFile == OGL_UB_PIXEL_I || iFile == OGL_UB_PIXEL_B) {
      if (ogl_bSeparatePrograms) {
        glProgramUniform4iv(ppu->pu_uiProgram, iLocation, ct, (const GLint *)pf);
      } else {
        glUniform4iv(iLocation, ct, (const GLint *)pf);
      }
    } else if (ogl_bSeparatePrograms) {
      glProgramUniform4fv(ppu->pu_uiProgram, iLocation, ct, pf);
    } else {
      glUniform4fv(iLocation, ct, pf);
    }
    ogl_ctPixelUploads++;
  }
  ppu->pu_uqGiven = ogl_uqPixelSerial;
}

// The fixed-function states that the core profile lacks, as the prelude
// reads them: register 0 the alpha test (function 0..7, reference 0..255,
// on), register 1 point size and the clip-plane mask, registers 2..7 the
// clip planes in clip space. A plane that is off goes in as zeros: some
// drivers clip by every distance the program writes, enabled or not.
void CGfxDeviceOGL::UpdateFixedState(void) {
  FLOAT af[8 * 4] = {};
  af[0] = (FLOAT)(gd_gcAlphaFunc - GFX_NEVER);
  af[1] = (FLOAT)ogl_iAlphaRef;
  af[2] = gd_bAlphaTest ? 1.0f : 0.0f;
  af[4] = gd_fPointSize;
  af[5] = (FLOAT)gd_ulClipPlanes;
  // Planes given in world space go to clip space through the inverse of
  // projection x view.
  const Matrix44f mM = gd_mAdjustedProjection * Matrix44f(gd_mView);
  const Matrix44f mInv = mthInvertMatrix44(mM);
  for (INDEX i = 0; i < 6; i++) {
    if (!((gd_ulClipPlanes >> i) & 1)) continue;
    const Vector4f &p = gd_avClipPlanes[i];
    // Row vector times the inverse.
    af[8 + i * 4 + 0] = p.x * mInv.m00 + p.y * mInv.m10 + p.z * mInv.m20 + p.w * mInv.m30;
    af[8 + i * 4 + 1] = p.x * mInv.m01 + p.y * mInv.m11 + p.z * mInv.m21 + p.w * mInv.m31;
    af[8 + i * 4 + 2] = p.x * mInv.m02 + p.y * mInv.m12 + p.z * mInv.m22 + p.w * mInv.m32;
    af[8 + i * 4 + 3] = p.x * mInv.m03 + p.y * mInv.m13 + p.z * mInv.m23 + p.w * mInv.m33;
  }
  SetRegisters(OGL_UB_FIXED, 0, 8, af);
}

void CGfxDeviceOGL::SetVertexProgramConstantsF(INDEX iFirst, INDEX ct, const FLOAT *pf) {
  SetRegisters(OGL_UB_VERTEX_F, iFirst, std::min(ct, gfx_ctVertexConstantsF - iFirst), pf);
}
void CGfxDeviceOGL::SetPixelProgramConstantsF(INDEX iFirst, INDEX ct, const FLOAT *pf) {
  SetRegisters(OGL_UB_PIXEL_F, iFirst, std::min(ct, gfx_ctPixelConstantsF - iFirst), pf);
}
void CGfxDeviceOGL::SetVertexProgramConstantsI(INDEX iFirst, INDEX ct, const SLONG *psl) {
  SetRegisters(OGL_UB_VERTEX_I, iFirst, ct, psl);
}
void CGfxDeviceOGL::SetPixelProgramConstantsI(INDEX iFirst, INDEX ct, const SLONG *psl) {
  SetRegisters(OGL_UB_PIXEL_I, iFirst, std::min(ct, gfx_ctPixelConstantsI - iFirst), psl);
}
// Booleans take one register each (its first component).
static void SetBooleanRegisters(CGfxDeviceOGL *pgd, INDEX iFile, INDEX iFirst, INDEX ct, const BOOL *pb) {
  if (pb == nullptr || ct < 1) return;
  for (INDEX i = 0; i < ct && i < 16; i++) {
    const SLONG asl[4] = {pb[i] ? 1 : 0, 0, 0, 0};
    pgd->SetRegisters(iFile, iFirst + i, 1, asl);
  }
}
void CGfxDeviceOGL::SetVertexProgramConstantsB(INDEX iFirst, INDEX ct, const BOOL *pb) {
  SetBooleanRegisters(this, OGL_UB_VERTEX_B, iFirst, ct, pb);
}
void CGfxDeviceOGL::SetPixelProgramConstantsB(INDEX iFirst, INDEX ct, const BOOL *pb) {
  SetBooleanRegisters(this, OGL_UB_PIXEL_B, iFirst, std::min(ct, gfx_ctPixelConstantsB - iFirst), pb);
}
