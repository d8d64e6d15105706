// Textures and sampler objects of the GL device.

#include "Engine/Graphics/DeviceOGL/GfxDeviceOGL.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Graphics/Device/GfxStatistics.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Graphics/Texture/Pixels/YV12Pictures.h"
#include <algorithm>
#include <cstring>

// ---- Samplers ----

void CGfxDeviceOGL::ResetSamplers(void) {
  COGLTimer t(this);
  for (INDEX i = 0; i < GFX_MAX_SAMPLERS; i++) {
    SGfxSamplerState &ss = gd_pssSamplers[i];
    ss = SGfxSamplerState();
    ss.ss_ubWrapU = ss.ss_ubWrapV = ss.ss_ubWrapW = GFX_REPEAT;
    ss.ss_ubFilter = GFX_BILINEAR_MIPMAP;
    ss.ss_ubAnisotropy = 1;
    // Index 0 records that nothing is bound. SetTexture swaps a requested 0 for the default
    // texture before it compares, so the next call does not mistake this for a match unless the
    // default itself is 0.
    gd_aiBoundTextures[i] = 0;
    gd_afLODBias[i] = 0.0f;
    // The sampler objects are made on the first reset and reused by later ones, so
    // ogl_ctLiveObjects counts each of them once.
    if (ogl_auiSamplers[i] == 0) {
      glGenSamplers(1, &ogl_auiSamplers[i]);
      ogl_ctLiveObjects++;
    }
    glBindSampler(i, ogl_auiSamplers[i]);
    glActiveTexture(GL_TEXTURE0 + i);
    // One target per unit is enough to unbind, because SetTexture clears the old target whenever a
    // unit changes to another one.
    if (ogl_aeBoundTargets[i] != 0) glBindTexture(ogl_aeBoundTargets[i], 0);
    ogl_aeBoundTargets[i] = 0;
    ApplySampler(i);
  }
}

// Any value other than clamp and border falls through to repeat.
static GLenum Wrap(UBYTE ub) {
  return ub == GFX_CLAMP ? GL_CLAMP_TO_EDGE : ub == GFX_BORDER ? GL_CLAMP_TO_BORDER : GL_REPEAT;
}

// Edits borrow texture unit 0, whatever sampler 0 has bound there. Each call must be paired with
// UnbindEditedTexture, or the records for sampler 0 no longer match what GL has bound.
void CGfxDeviceOGL::BindTextureForEdit(GLenum eTarget, GLuint uiName) {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(eTarget, uiName);
}

void CGfxDeviceOGL::UnbindEditedTexture(GLenum eTarget) {
  glBindTexture(eTarget, 0);
  ogl_aeBoundTargets[0] = 0;
  // Sampler 0 gets back what was bound to it: a texture uploaded on first
  // use while a shader binds its samplers must not take sampler 0's away.
  const INDEX iBound = gd_aiBoundTextures[0];
  // SetTexture returns early when the index is already recorded as bound. The -1 matches no
  // texture, so the call below really binds again.
  gd_aiBoundTextures[0] = -1;
  // The sRGB choice is read back from the sampler's own flag, so restoring the texture does not
  // alter how it is decoded.
  if (iBound > 0) SetTexture(0, iBound, (gd_pssSamplers[0].ss_ubFlags & 0x10) != 0);
}

// Writes the whole record of a sampler into its GL object. The setters change gd_pssSamplers or
// gd_afLODBias first and then call this, and they skip the call when nothing changed, as it costs
// a dozen or so GL calls.
void CGfxDeviceOGL::ApplySampler(INDEX i) {
  const SGfxSamplerState &ss = gd_pssSamplers[i];
  const GLuint ui = ogl_auiSamplers[i];
  COGLTimer t(this);
  glSamplerParameteri(ui, GL_TEXTURE_WRAP_S, Wrap(ss.ss_ubWrapU));
  glSamplerParameteri(ui, GL_TEXTURE_WRAP_T, Wrap(ss.ss_ubWrapV));
  // The depth direction has no border mode here and uses edge clamping instead. SetTextureWrapping
  // makes the same substitution in the record.
  glSamplerParameteri(ui, GL_TEXTURE_WRAP_R, ss.ss_ubWrapW == GFX_BORDER ? GL_CLAMP_TO_EDGE : Wrap(ss.ss_ubWrapW));
  // The filter's three words: magnification, minification, mip selection.
  const INDEX iFilter = std::clamp<INDEX>(ss.ss_ubFilter, 0, 11);
  // Bit 0 is linear magnification, bit 1 linear minification, and the bits above choose the mip
  // mode: 0 none, 1 nearest, 2 linear. A value of 7 (binary 0111) gives linear for both and mip
  // mode 1, so GL_LINEAR_MIPMAP_NEAREST. The clamp to 11 keeps iMip within the table's three
  // columns.
  const BOOL bMagLinear = iFilter & 1, bMinLinear = (iFilter >> 1) & 1;
  const INDEX iMip = iFilter >> 2;
  glSamplerParameteri(ui, GL_TEXTURE_MAG_FILTER, bMagLinear ? GL_LINEAR : GL_NEAREST);
  static const GLenum aeMin[2][3] = {{GL_NEAREST, GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST_MIPMAP_LINEAR},
                                     {GL_LINEAR, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_LINEAR}};
  glSamplerParameteri(ui, GL_TEXTURE_MIN_FILTER, aeMin[bMinLinear][iMip]);
  if (ogl_bAnisotropy) glSamplerParameterf(ui, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::max<FLOAT>(1, ss.ss_ubAnisotropy));
  glSamplerParameterf(ui, GL_TEXTURE_LOD_BIAS, gd_afLODBias[i]);
  // The most detailed mip level a sampler may use.
  glSamplerParameterf(ui, GL_TEXTURE_MIN_LOD, (FLOAT)ss.ss_ubMaxMipLevel);
  const COLOR c = ss.ss_colBorder;
  // The colour is packed as 0xAARRGGBB while GL wants red, green, blue, alpha: 0x80FF0000 becomes
  // 1, 0, 0 and about 0.5.
  const FLOAT af[4] = {((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f,
                       ((c >> 24) & 0xFF) / 255.0f};
  glSamplerParameterfv(ui, GL_TEXTURE_BORDER_COLOR, af);
  if (ogl_bSRGBDecode) {
    glSamplerParameteri(ui, GL_TEXTURE_SRGB_DECODE_EXT, (ss.ss_ubFlags & 0x10) ? GL_DECODE_EXT : GL_SKIP_DECODE_EXT);
  }
}

void CGfxDeviceOGL::SetTexture(INDEX iSampler, INDEX iTexture, BOOL bSRGB) {
  if (iSampler < 0 || iSampler >= GFX_MAX_SAMPLERS) return;
  SGfxSamplerState &ss = gd_pssSamplers[iSampler];
  // Decoding is asked of the sampler only while HDR rendering is on; otherwise the request is
  // dropped and texels are read as stored.
  const UBYTE ubSRGB = bSRGB && gfx_bHDRRendering ? 0x10 : 0;
  // This comes before the test for an already bound texture, since the same texture may be set
  // again with only the sRGB choice changed.
  if ((ss.ss_ubFlags & 0x10) != ubSRGB) {
    ss.ss_ubFlags = (UBYTE)((ss.ss_ubFlags & ~0x10) | ubSRGB);
    ApplySampler(iSampler);
  }
  if (iTexture == 0) iTexture = gfx_aiDefaultTextures[GFX_TEX_DEFAULT];
  if (iTexture == gd_aiBoundTextures[iSampler]) {
    // A repeated bind is still counted in the statistics, though no GL call is made for it.
    gfxCountBoundTexture(iTexture);
    return;
  }
  SGfxTexture *ptx = gfxGetTexture(iTexture);
  const SOGLTexture *pot = ptx != nullptr ? (const SOGLTexture *)ptx->tx_pvObject : nullptr;
  COGLTimer t(this);
  glActiveTexture(GL_TEXTURE0 + iSampler);
  if (pot == nullptr) {
    if (ogl_aeBoundTargets[iSampler] != 0) glBindTexture(ogl_aeBoundTargets[iSampler], 0);
    ogl_aeBoundTargets[iSampler] = 0;
  } else {
    // A unit has a separate binding point for each target. Going from a 2D texture to a cube map
    // would leave the 2D one bound beside it, so the old target is emptied first.
    if (ogl_aeBoundTargets[iSampler] != 0 && ogl_aeBoundTargets[iSampler] != pot->ot_eTarget) {
      glBindTexture(ogl_aeBoundTargets[iSampler], 0);
    }
    glBindTexture(pot->ot_eTarget, pot->ot_uiName);
    ogl_aeBoundTargets[iSampler] = pot->ot_eTarget;
  }
  // The index is recorded even when the texture has no GL object, so setting it again takes the
  // early return.
  gd_aiBoundTextures[iSampler] = iTexture;
  gfxCountBoundTexture(iTexture);
}

void CGfxDeviceOGL::SetTextureFiltering(INDEX iSampler, GfxTexFilter gtf, INDEX iAnisotropy, FLOAT fLODBias) {
  if (iSampler < 0 || iSampler >= GFX_MAX_SAMPLERS) return;
  SGfxSamplerState &ss = gd_pssSamplers[iSampler];
  // Clamping before the comparison lets a request beyond the limits match the stored state on the
  // next call and cost nothing.
  fLODBias = std::clamp(fLODBias, -gfx_fMaxTextureLODBias, gfx_fMaxTextureLODBias);
  iAnisotropy = std::clamp<INDEX>(iAnisotropy, 1, std::max<INDEX>(1, gfx_iMaxTextureAnisotropy));
  if (ss.ss_ubFilter == (UBYTE)gtf && ss.ss_ubAnisotropy == (UBYTE)iAnisotropy && gd_afLODBias[iSampler] == fLODBias) {
    return;
  }
  ss.ss_ubFilter = (UBYTE)gtf;
  ss.ss_ubAnisotropy = (UBYTE)iAnisotropy;
  gd_afLODBias[iSampler] = fLODBias;
  ApplySampler(iSampler);
}

void CGfxDeviceOGL::SetTextureWrapping(INDEX iSampler, GfxTexWrap gtwU, GfxTexWrap gtwV, GfxTexWrap gtwW) {
  if (iSampler < 0 || iSampler >= GFX_MAX_SAMPLERS) return;
  SGfxSamplerState &ss = gd_pssSamplers[iSampler];
  // Replaced before the comparison, so that a repeated border request finds the stored clamp and
  // returns.
  if (gtwW == GFX_BORDER) gtwW = GFX_CLAMP;
  if (ss.ss_ubWrapU == gtwU && ss.ss_ubWrapV == gtwV && ss.ss_ubWrapW == gtwW) return;
  ss.ss_ubWrapU = (UBYTE)gtwU;
  ss.ss_ubWrapV = (UBYTE)gtwV;
  ss.ss_ubWrapW = (UBYTE)gtwW;
  ApplySampler(iSampler);
}

void CGfxDeviceOGL::SetTextureBorderColor(INDEX iSampler, COLOR col) {
  if (iSampler < 0 || iSampler >= GFX_MAX_SAMPLERS || gd_pssSamplers[iSampler].ss_colBorder == col) return;
  gd_pssSamplers[iSampler].ss_colBorder = col;
  ApplySampler(iSampler);
}

void CGfxDeviceOGL::SetTextureMaxMipLevel(INDEX iSampler, INDEX iLevel) {
  if (iSampler < 0 || iSampler >= GFX_MAX_SAMPLERS || gd_pssSamplers[iSampler].ss_ubMaxMipLevel == iLevel) return;
  gd_pssSamplers[iSampler].ss_ubMaxMipLevel = (UBYTE)std::clamp<INDEX>(iLevel, 0, 255);
  ApplySampler(iSampler);
}

// ---- Textures ----

static INDEX Log2Levels(PIX pixMax) {
  // Counts the halvings down to 1, with the full size as the first level: 256 gives 9, and 5 gives
  // 3 (5, 2, 1).
  INDEX ct = 1;
  while (pixMax > 1) {
    pixMax >>= 1;
    ct++;
  }
  return ct;
}

INDEX CGfxDeviceOGL::CreateTexture(PIX pixWidth, PIX pixHeight, PIX pixDepth, BOOL bMipmaps, GfxColorFormat gcf) {
  if (ogl_bLost) return 0;
  // A height below 1 asks for a cube map, whose faces are squares of pixWidth. The texture record
  // gets height 0 again further down, so it keeps the same convention.
  const BOOL bCube = pixHeight < 1;
  if (bCube) {
    pixHeight = pixWidth;
    pixDepth = 1;
  }
  const BOOL bVolume = pixDepth > 1;
  const PIX pixLimit = bVolume ? gfx_pixMaxVolumeTextureSize : gfx_pixMaxTextureSize;
  if (pixWidth < 1 || pixHeight < 1 || pixWidth > pixLimit || pixHeight > pixLimit || (bVolume && pixDepth > pixLimit)) {
    return 0;
  }
  const SOGLFormat &f = oglGetFormat(gcf);
  if (f.of_eInternal == 0) return 0;
  // YUV pictures have a single level; UploadTexture converts them to 32-bit colour one level at a
  // time and builds no smaller ones.
  if (gcf == GFX_YUV) bMipmaps = FALSE;
  SOGLTexture *pot = new SOGLTexture;
  pot->ot_eTarget = bCube ? GL_TEXTURE_CUBE_MAP : bVolume ? GL_TEXTURE_3D : GL_TEXTURE_2D;
  pot->ot_gcfStored = gcf;
  // The longest side sets the number of levels. A 256 by 64 texture has 9, and its shorter side
  // stays at 1 from level 6 on.
  pot->ot_ctLevels = bMipmaps ? Log2Levels(std::max({pixWidth, pixHeight, pixDepth})) : 1;
  COGLTimer t(this);
  // Older errors are drained first, since the check after the allocation would otherwise blame
  // this texture for them.
  while (glGetError() != GL_NO_ERROR) {
  }
  glGenTextures(1, &pot->ot_uiName);
  BindTextureForEdit(pot->ot_eTarget, pot->ot_uiName);
  // 8-bit colour is kept as sRGB where samplers can choose to decode it or
  // not (sRGB reads); without that choice it is plain and always read linearly.
  const GLenum eInternal =
    ogl_bSRGBDecode && (gcf == GFX_RGB8 || gcf == GFX_RGBA8) ? GL_SRGB8_ALPHA8 : f.of_eInternal;
  // No pixels are passed here, so for compressed formats the format and type only have to be a
  // valid pair; the internal format decides the storage.
  const GLenum eFormat = f.of_bCompressed ? GL_RGBA : f.of_eFormat;
  const GLenum eType = f.of_bCompressed ? GL_UNSIGNED_BYTE : f.of_eType;
  for (INDEX iLevel = 0; iLevel < pot->ot_ctLevels; iLevel++) {
    const PIX w = std::max(1, pixWidth >> iLevel), h = std::max(1, pixHeight >> iLevel),
              d = std::max(1, pixDepth >> iLevel);
    if (bVolume) {
      glTexImage3D(GL_TEXTURE_3D, iLevel, eInternal, w, h, d, 0, eFormat, eType, nullptr);
    } else if (bCube) {
      for (INDEX iFace = 0; iFace < 6; iFace++) {
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + iFace, iLevel, eInternal, w, h, 0, eFormat, eType, nullptr);
      }
    } else {
      glTexImage2D(GL_TEXTURE_2D, iLevel, eInternal, w, h, 0, eFormat, eType, nullptr);
    }
  }
  // GL expects a full mip chain down to 1 by 1 unless told otherwise. Without this limit a texture
  // with one level would be incomplete under a mipmapping filter.
  glTexParameteri(pot->ot_eTarget, GL_TEXTURE_MAX_LEVEL, pot->ot_ctLevels - 1);
  glTexParameteriv(pot->ot_eTarget, GL_TEXTURE_SWIZZLE_RGBA, f.of_aiSwizzle);
  UnbindEditedTexture(pot->ot_eTarget);
  // One check covers the allocation of all levels and faces. On failure the GL name and the object
  // are both given up before anything has been counted.
  const GLenum eError = glGetError();
  if (eError != GL_NO_ERROR) {
    glDeleteTextures(1, &pot->ot_uiName);
    delete pot;
    if (eError == GL_OUT_OF_MEMORY) ReportOutOfMemory("CreateTexture");
    return 0;
  }
  // Counted before the record is made, so the failure branch below has to take it back.
  ogl_ctLiveObjects++;
  const INDEX iTexture = NewTextureRecord(pixWidth, bCube ? 0 : pixHeight, pixDepth, bMipmaps, gcf, pot);
  if (iTexture == 0) {
    glDeleteTextures(1, &pot->ot_uiName);
    ogl_ctLiveObjects--;
    delete pot;
    return 0;
  }
  gfxCountMemory(gfxGetTexture(iTexture)->tx_ulSize);
  gfx_acCounters.ac_ctTexCreated++;
  gfx_acCounters.ac_uqTexCreated += gfxGetTexture(iTexture)->tx_ulSize;
  return iTexture;
}

void CGfxDeviceOGL::DeleteTexture(INDEX iTexture) {
  SGfxTexture *ptx = gfxGetTexture(iTexture);
  if (ptx == nullptr) return;
  // Samplers that still name this texture are reset first. If the index were later given to a new
  // texture, SetTexture would otherwise take it as already bound.
  for (INDEX i = 0; i < GFX_MAX_SAMPLERS; i++) {
    if (gd_aiBoundTextures[i] != iTexture) continue;
    gd_aiBoundTextures[i] = 0;
    if (ogl_aeBoundTargets[i] != 0) {
      OGL_CALL(glActiveTexture(GL_TEXTURE0 + i); glBindTexture(ogl_aeBoundTargets[i], 0));
      ogl_aeBoundTargets[i] = 0;
    }
  }
  SOGLTexture *pot = (SOGLTexture *)ptx->tx_pvObject;
  if (pot != nullptr) {
    // For a texture flagged GFXTF_DEVICE the GL name is left alone and the live count unchanged;
    // only the wrapper object and the record go.
    if (!(ptx->tx_ubFlags & GFXTF_DEVICE)) {
      OGL_CALL(glDeleteTextures(1, &pot->ot_uiName));
      ogl_ctLiveObjects--;
    }
    delete pot;
    gfxCountMemory(-(SQUAD)ptx->tx_ulSize);
    gfx_acCounters.ac_ctTexDeleted++;
    gfx_acCounters.ac_uqTexDeleted += ptx->tx_ulSize;
  }
  gfxFreeTextureRecord(iTexture);
}

// Packed YUV (Y0 U Y1 V per two pixels) to 0xFFRRGGBB.
static void ConvertYUY2(const UBYTE *pub, ULONG *pul, PIX pixWidth, PIX pixHeight) {
  auto Clamp = [](INDEX i) { return (ULONG)std::clamp<INDEX>(i, 0, 255); };
  for (PIX y = 0; y < pixHeight; y++) {
    for (PIX x = 0; x < pixWidth; x++) {
      // Two pixels share four bytes, and a row of odd width still takes a whole last pair: 5
      // pixels use 3 pairs, or 12 bytes. Pixel x = 3 lies in pair 1 and takes its Y from byte 2 of
      // that pair.
      const UBYTE *pubPair = pub + ((size_t)y * ((pixWidth + 1) / 2) + x / 2) * 4;
      const INDEX iY = pubPair[(x & 1) * 2] - 16, iU = pubPair[1] - 128, iV = pubPair[3] - 128;
      // Fixed-point video-range conversion with 8 fraction bits; the 128 rounds. With neutral
      // chroma (U = V = 128), Y = 235 gives (298 * 219 + 128) >> 8 = 255 and Y = 16 gives 0.
      // Values outside 0 to 255 can occur and are clamped on packing.
      const INDEX r = (298 * iY + 409 * iV + 128) >> 8, g = (298 * iY - 100 * iU - 208 * iV + 128) >> 8,
                  b = (298 * iY + 516 * iU + 128) >> 8;
      pul[(size_t)y * pixWidth + x] = 0xFF000000UL | (Clamp(r) << 16) | (Clamp(g) << 8) | Clamp(b);
    }
  }
}

// Whether texels of the source format can be written into the texture's.
static BOOL IsDirectUpload(GfxColorFormat gcfSrc, GfxColorFormat gcfDst) {
  // The RGBE formats count as their RGBA counterparts in this test, on both sides.
  if (gcfSrc == GFX_RGBE8) gcfSrc = GFX_RGBA8;
  if (gcfSrc == GFX_RGBE16) gcfSrc = GFX_RGBA16;
  if (gcfDst == GFX_RGBE8) gcfDst = GFX_RGBA8;
  if (gcfDst == GFX_RGBE16) gcfDst = GFX_RGBA16;
  if (gcfSrc == gcfDst) return TRUE;
  const BOOL b32 = gcfSrc == GFX_RGB8 || gcfSrc == GFX_RGBA8;
  // These pairs are accepted because UploadTexture runs gfxConvertPixels whenever the two formats
  // differ. A pair added here needs support there too.
  if (b32) {
    return gcfDst == GFX_RGB8 || gcfDst == GFX_RGBA8 || gcfDst == GFX_RGBA16 || gcfDst == GFX_LA8 ||
           gcfDst == GFX_L8 || gcfDst == GFX_A8 || gcfDst == GFX_RGB5 || gcfDst == GFX_RGBA4;
  }
  return FALSE;
}

void CGfxDeviceOGL::UploadTexture(INDEX iTexture, const void *pvPixels, GfxColorFormat gcfSrc, INDEX iFirstMip,
                                  INDEX iLastMip, INDEX iFirstFace, INDEX iLastFace) {
  SGfxTexture *ptx = gfxGetTexture(iTexture);
  if (ptx == nullptr || pvPixels == nullptr || ogl_bLost) return;
  const SOGLTexture *pot = (const SOGLTexture *)ptx->tx_pvObject;
  if (pot == nullptr) return;
  const GfxColorFormat gcfTex = (GfxColorFormat)ptx->tx_ubFormat;
  const SOGLFormat &f = oglGetFormat(gcfTex);
  const BOOL bCube = pot->ot_eTarget == GL_TEXTURE_CUBE_MAP, bVolume = pot->ot_eTarget == GL_TEXTURE_3D;
  const BOOL bYUV = gcfSrc == GFX_YUV && gcfTex == GFX_YUV;
  // Planar pictures (an SYV12Planes record) go to one level of a 32-bit or
  // YUV texture, converted here.
  if (gcfSrc == GFX_YV12) {
    // This path handles level 0 of a plain 2D texture and ignores the mip and face arguments.
    if (gcfTex != GFX_YUV && gcfTex != GFX_RGB8 && gcfTex != GFX_RGBA8) return;
    if (pot->ot_eTarget != GL_TEXTURE_2D) return;
    const PIX w = ptx->tx_uwWidth, h = ptx->tx_uwHeight;
    const SYV12Planes &yp = *(const SYV12Planes *)pvPixels;
    if (!texAreYV12PlanesValid(yp, w, h)) return;
    // Every picture of a movie comes this way: the block is not cleared, as
    // the conversion writes all of it.
    ULONG *pulTemp = (ULONG *)memAllocate((size_t)w * h * sizeof(ULONG), nullptr);
    texConvertYV12(yp, pulTemp, w, h);
    COGLTimer t(this);
    BindTextureForEdit(GL_TEXTURE_2D, pot->ot_uiName);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, f.of_eFormat, f.of_eType, pulTemp);
    UnbindEditedTexture(GL_TEXTURE_2D);
    memFree(pulTemp);
    gfx_acCounters.ac_ctTexUploaded++;
    gfx_acCounters.ac_uqTexUploaded += ptx->tx_ulSize;
    return;
  }
  if (!bYUV && !f.of_bCompressed && !IsDirectUpload(gcfSrc, gcfTex)) return;
  // Compressed blocks are passed to GL unchanged, so the source must already be in the texture's
  // own format.
  if (f.of_bCompressed && gcfSrc != gcfTex) return;
  iFirstMip = std::max<INDEX>(iFirstMip, 0);
  // The mip and face ranges are cut down to what the texture has. A range that ends up empty makes
  // the loops below upload nothing.
  if (!(ptx->tx_ubFlags & GFXTF_MIPMAPS)) iLastMip = std::min<INDEX>(iLastMip, 0);
  iLastMip = std::min<INDEX>(iLastMip, pot->ot_ctLevels - 1);
  if (!bCube) iFirstFace = iLastFace = 0;
  // Cube faces are numbered 1 to 6, and 0 stands for a texture without faces, which makes the
  // outer loop run once for those.
  iFirstFace = std::max<INDEX>(iFirstFace, bCube ? 1 : 0);
  iLastFace = std::min<INDEX>(iLastFace, bCube ? 6 : 0);
  // The source is tightly packed, with all requested mips of one face before the next face. It
  // begins with iFirstMip of iFirstFace, not with level 0.
  const UBYTE *pubSrc = (const UBYTE *)pvPixels;
  std::vector<UBYTE> aubTemp;
  COGLTimer t(this);
  BindTextureForEdit(pot->ot_eTarget, pot->ot_uiName);
  for (INDEX iFace = iFirstFace; iFace <= iLastFace; iFace++) {
    for (INDEX iMip = iFirstMip; iMip <= iLastMip; iMip++) {
      const PIX w = std::max(1, ptx->tx_uwWidth >> iMip), h = std::max(1, ptx->tx_uwHeight >> iMip);
      const PIX d = bVolume ? std::max(1, ptx->tx_uwDepth >> iMip) : 1;
      // The source's bytes of this mip: its own format's size.
      const SQUAD sqSrcBytes = (SQUAD)gfxTextureSize(gcfSrc, w, h, d, FALSE, FALSE);
      const void *pvUpload = pubSrc;
      if (bYUV) {
        aubTemp.resize((size_t)w * h * 4);
        ConvertYUY2(pubSrc, (ULONG *)aubTemp.data(), w, h);
        pvUpload = aubTemp.data();
      } else if (!f.of_bCompressed && gcfSrc != gcfTex) {
        aubTemp.resize((size_t)gfxTextureSize(gcfTex, w, h, d, FALSE, FALSE));
        // The slices of a volume are converted as one tall picture of h * d rows.
        gfxConvertPixels(pubSrc, aubTemp.data(), w, h * d, gcfSrc, gcfTex);
        pvUpload = aubTemp.data();
      }
      const GLenum eTarget = bCube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + (iFace - 1) : pot->ot_eTarget;
      if (f.of_bCompressed) {
        if (bVolume) {
          glCompressedTexSubImage3D(eTarget, iMip, 0, 0, 0, w, h, d, f.of_eInternal, (GLsizei)sqSrcBytes, pvUpload);
        } else {
          glCompressedTexSubImage2D(eTarget, iMip, 0, 0, w, h, f.of_eInternal, (GLsizei)sqSrcBytes, pvUpload);
        }
      } else if (bVolume) {
        glTexSubImage3D(eTarget, iMip, 0, 0, 0, w, h, d, f.of_eFormat, f.of_eType, pvUpload);
      } else {
        glTexSubImage2D(eTarget, iMip, 0, 0, w, h, f.of_eFormat, f.of_eType, pvUpload);
      }
      // Advances by the size in the source format, even when a converted copy was uploaded.
      pubSrc += sqSrcBytes;
    }
  }
  UnbindEditedTexture(pot->ot_eTarget);
  gfx_acCounters.ac_ctTexUploaded++;
  gfx_acCounters.ac_uqTexUploaded += ptx->tx_ulSize;
}

void *CGfxDeviceOGL::LockTexture(INDEX iTexture, GfxCubeFace gcf, const SLONG *pslRect, INDEX iMip, GfxAccessType) {
  SGfxTexture *ptx = gfxGetTexture(iTexture);
  if (ptx == nullptr || ptx->tx_pvObject == nullptr) return nullptr;
  const SOGLTexture *pot = (const SOGLTexture *)ptx->tx_pvObject;
  // A texture has one lock buffer, so locking again frees the earlier one and the pointer returned
  // for it becomes invalid.
  if (ptx->tx_pubLockBuffer != nullptr) {
    memFree(ptx->tx_pubLockBuffer);
    ptx->tx_pubLockBuffer = nullptr;
  }
  iMip = std::clamp<INDEX>(iMip, 0, pot->ot_ctLevels - 1);
  const PIX w = std::max(1, ptx->tx_uwWidth >> iMip), h = std::max(1, ptx->tx_uwHeight >> iMip);
  SLONG x0 = 0, y0 = 0, x1 = w, y1 = h;
  if (pslRect != nullptr) {
    // The rectangle is left, top, right, bottom, with the last two exclusive. Limiting right and
    // bottom from below by left and top turns a reversed rectangle into an empty one instead of a
    // negative size.
    x0 = std::clamp<SLONG>(pslRect[0], 0, w);
    y0 = std::clamp<SLONG>(pslRect[1], 0, h);
    x1 = std::clamp<SLONG>(pslRect[2], x0, w);
    y1 = std::clamp<SLONG>(pslRect[3], y0, h);
  }
  // The whole mip is read back as 32-bit colour, then the box is cut out.
  std::vector<ULONG> aul((size_t)w * h);
  // Faces count from 1 here as in UploadTexture; anything outside 1 to 6 is moved to the nearest
  // face.
  const GLenum eTarget = pot->ot_eTarget == GL_TEXTURE_CUBE_MAP
                           ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + std::clamp<INDEX>(gcf - 1, 0, 5)
                           : pot->ot_eTarget;
  if (pot->ot_eTarget != GL_TEXTURE_3D) {
    COGLTimer t(this);
    BindTextureForEdit(pot->ot_eTarget, pot->ot_uiName);
    glGetTexImage(eTarget, iMip, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, aul.data());
    UnbindEditedTexture(pot->ot_eTarget);
  }
  const size_t ctBytes = (size_t)(x1 - x0) * (y1 - y0) * 4;
  // The rows are packed with no padding, so the pitch is (x1 - x0) * 4 bytes. An empty box still
  // gets 4 bytes, which keeps the request from being zero.
  ptx->tx_pubLockBuffer = (UBYTE *)memAllocateRaw(std::max<size_t>(ctBytes, 4));
  ULONG *pulDst = (ULONG *)ptx->tx_pubLockBuffer;
  for (SLONG y = y0; y < y1; y++) {
    for (SLONG x = x0; x < x1; x++) *pulDst++ = aul[(size_t)y * w + x];
  }
  gfx_acCounters.ac_ctTexLocked++;
  gfx_acCounters.ac_uqTexLockedPixels += (UQUAD)(x1 - x0) * (y1 - y0);
  return ptx->tx_pubLockBuffer;
}

void CGfxDeviceOGL::UnlockTexture(INDEX iTexture) {
  // Frees the copy that LockTexture made, after which its pointer must not be used. Texels are
  // changed through UploadTexture.
  SGfxTexture *ptx = gfxGetTexture(iTexture);
  if (ptx == nullptr || ptx->tx_pubLockBuffer == nullptr) return;
  memFree(ptx->tx_pubLockBuffer);
  ptx->tx_pubLockBuffer = nullptr;
}
