// Textures, geometry buffers, streams and indices of the software device.

#include "Engine/Graphics/DeviceSoft/GfxDeviceSWR.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Graphics/Device/GfxStatistics.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/Texture/Pixels/TextureBlocks.h"
#include "Engine/Graphics/Texture/Pixels/YV12Pictures.h"
#include <algorithm>
#include <cstring>

static const ULONG swr_ulWhite = 0xFFFFFFFFUL;

// ---- Textures ----

static BOOL IsPowerOfTwo(PIX pix) { return pix > 0 && (pix & (pix - 1)) == 0; }

// Texels of the whole chain (level 0 only without mipmaps).
static size_t TexelsOfChain(PIX pixWidth, PIX pixHeight, BOOL bMipmaps) {
  size_t ct = 0;
  for (;;) {
    ct += (size_t)pixWidth * (size_t)pixHeight;
    if (!bMipmaps || (pixWidth == 1 && pixHeight == 1)) return ct;
    pixWidth = std::max<PIX>(pixWidth / 2, 1);
    pixHeight = std::max<PIX>(pixHeight / 2, 1);
  }
}

static PIX NextPowerOfTwo(PIX pix) {
  PIX pixPow2 = 1;
  while (pixPow2 < pix) pixPow2 *= 2;
  return pixPow2;
}

INDEX CGfxDeviceSWR::CreateTexture(PIX pixWidth, PIX pixHeight, PIX, BOOL bMipmaps, GfxColorFormat gcf) {
  if (pixWidth < 1 || pixHeight < 1 || pixWidth > 0xFFFF || pixHeight > 0xFFFF) return 0;
  // Other sizes are kept in the next powers of two (the samplers wrap by
  // masks), one level only, as devices without full support for them do.
  const BOOL bPow2 = IsPowerOfTwo(pixWidth) && IsPowerOfTwo(pixHeight);
  const PIX pixKeptW = NextPowerOfTwo(pixWidth), pixKeptH = NextPowerOfTwo(pixHeight);
  if (pixKeptW > 0xFFFF || pixKeptH > 0xFFFF) return 0;
  if (!bPow2) bMipmaps = FALSE;
  const size_t ctTexels = TexelsOfChain(pixKeptW, pixKeptH, bMipmaps);
  // The texture record keeps 32 bits of size: larger textures are refused
  // before any memory is taken.
  if ((UQUAD)ctTexels * 4 > 0xFFFFFFFFULL) {
    ReportOutOfMemory("CreateTexture");
    return 0;
  }
  ULONG *pulTexels = (ULONG *)memAllocateRaw(ctTexels * 4);
  memset(pulTexels, 0, ctTexels * 4);
  const INDEX iTexture = NewTextureRecord(pixKeptW, pixKeptH, 1, bMipmaps, GFX_RGBA8, pulTexels);
  if (iTexture == 0) {
    memFree(pulTexels);
    return 0;
  }
  if (swr_atsTextures.size() <= (size_t)iTexture) swr_atsTextures.resize((size_t)iTexture + 1);
  swr_atsTextures[(size_t)iTexture] = SSwrTextureShape{gcf, pixWidth, pixHeight};
  return iTexture;
}

void CGfxDeviceSWR::DeleteTexture(INDEX iTexture) {
  SGfxTexture *ptx = gfxGetTexture(iTexture);
  if (ptx == nullptr) return;
  for (INDEX i = 0; i < GFX_MAX_SAMPLERS; i++) {
    if (gd_aiBoundTextures[i] != iTexture) continue;
    gd_aiBoundTextures[i] = 0;
    if (i < 2) swr_atxSamplers[i] = SSwrTexels{&swr_ulWhite, 1, 1};
  }
  memFree(ptx->tx_pvObject);
  gfxFreeTextureRecord(iTexture);
  if ((size_t)iTexture < swr_atsTextures.size()) swr_atsTextures[(size_t)iTexture] = SSwrTextureShape();
}

void CGfxDeviceSWR::SetTexture(INDEX iSampler, INDEX iTexture, BOOL) {
  if (iSampler < 0 || iSampler >= GFX_MAX_SAMPLERS) return;
  gd_aiBoundTextures[iSampler] = iTexture;
  gfxCountBoundTexture(iTexture);
  // Samplers 2 and up only keep the handle: drawing reads sampler 0.
  if (iSampler >= 2) return;
  const SGfxTexture *ptx = gfxGetTexture(iTexture);
  if (ptx == nullptr) {
    swr_atxSamplers[iSampler] = SSwrTexels{&swr_ulWhite, 1, 1};
    return;
  }
  swr_atxSamplers[iSampler] = SSwrTexels{(const ULONG *)ptx->tx_pvObject, ptx->tx_uwWidth, ptx->tx_uwHeight};
}

void swrSetSamplerMemory(CGfxDeviceSWR *pgd, INDEX iSampler, const ULONG *pulTexels, PIX pixWidth, PIX pixHeight) {
  if (pgd == nullptr || iSampler < 0 || iSampler >= 2) return;
  pgd->gd_aiBoundTextures[iSampler] = 0;
  if (pulTexels == nullptr || !IsPowerOfTwo(pixWidth) || !IsPowerOfTwo(pixHeight)) {
    pgd->swr_atxSamplers[iSampler] = SSwrTexels{&swr_ulWhite, 1, 1};
    return;
  }
  pgd->swr_atxSamplers[iSampler] = SSwrTexels{pulTexels, pixWidth, pixHeight};
}

namespace {

// Texels as the format the texture was made for reads them: an alpha-only
// format is white, luminance lies in all three channels, formats without
// alpha are opaque.
void ApplyKeptFormat(ULONG *pul, size_t ct, GfxColorFormat gcf) {
  switch (gcf) {
    case GFX_A8:
      for (size_t i = 0; i < ct; i++) pul[i] |= 0x00FFFFFFUL;
      return;
    case GFX_L8: case GFX_L16: case GFX_LA8:
      for (size_t i = 0; i < ct; i++) {
        const ULONG ul = pul[i];
        const ULONG ulL = (55 * ((ul >> 16) & 0xFF) + 182 * ((ul >> 8) & 0xFF) + 19 * (ul & 0xFF)) / 256;
        const ULONG ulA = gcf == GFX_LA8 ? (ul & 0xFF000000UL) : 0xFF000000UL;
        pul[i] = ulA | (ulL << 16) | (ulL << 8) | ulL;
      }
      return;
    case GFX_RGB8: case GFX_RGB5: case GFX_RGBc:
      for (size_t i = 0; i < ct; i++) pul[i] |= 0xFF000000UL;
      return;
    default: return;
  }
}

// One level of the source as packed colours; FALSE for a format that is
// neither plain nor block-compressed.
BOOL ReadLevel(const UBYTE *pubSrc, GfxColorFormat gcf, PIX pixW, PIX pixH, ULONG *pulDst) {
  if (gfxExpandPixelsToColors(pubSrc, pulDst, pixW, pixH, gcf)) return TRUE;
  if (gcf != GFX_RGBc && gcf != GFX_RGBcA && gcf != GFX_RGBAc) return FALSE;
  texDecompressDXT(pubSrc, pulDst, pixW, pixH, FALSE, gcf);
  return TRUE;
}

}  // namespace

void CGfxDeviceSWR::UploadTexture(INDEX iTexture, const void *pvPixels, GfxColorFormat gcf, INDEX iFirstMip,
                                  INDEX iLastMip, INDEX, INDEX) {
  SGfxTexture *ptx = gfxGetTexture(iTexture);
  if (ptx == nullptr || pvPixels == nullptr || iFirstMip < 0) return;
  const BOOL bMipmaps = (ptx->tx_ubFlags & GFXTF_MIPMAPS) != 0;
  ULONG *pulDst = (ULONG *)ptx->tx_pvObject;
  const UBYTE *pubSrc = (const UBYTE *)pvPixels;
  PIX pixW = ptx->tx_uwWidth, pixH = ptx->tx_uwHeight;
  SSwrTextureShape ts{GFX_RGBA8, pixW, pixH};
  if ((size_t)iTexture < swr_atsTextures.size() && swr_atsTextures[(size_t)iTexture].ts_pixWidth > 0) {
    ts = swr_atsTextures[(size_t)iTexture];
  }
  // A planar picture (an SYV12Planes record) fills the first level only.
  if (gcf == GFX_YV12) {
    if (iFirstMip > 0 || ts.ts_pixWidth != pixW || ts.ts_pixHeight != pixH) return;
    texConvertYV12(*(const SYV12Planes *)pvPixels, pulDst, pixW, pixH);
    gfx_acCounters.ac_ctTexUploaded++;
    return;
  }
  // A size kept in larger powers of two: the first level, resampled to the
  // nearest texel.
  if (ts.ts_pixWidth != pixW || ts.ts_pixHeight != pixH) {
    if (iFirstMip > 0) return;
    std::vector<ULONG> aulLevel((size_t)ts.ts_pixWidth * (size_t)ts.ts_pixHeight);
    if (!ReadLevel(pubSrc, gcf, ts.ts_pixWidth, ts.ts_pixHeight, aulLevel.data())) return;
    for (PIX y = 0; y < pixH; y++) {
      const size_t iRow = (size_t)((SQUAD)y * ts.ts_pixHeight / pixH) * (size_t)ts.ts_pixWidth;
      for (PIX x = 0; x < pixW; x++) {
        pulDst[(size_t)y * pixW + x] = aulLevel[iRow + (size_t)((SQUAD)x * ts.ts_pixWidth / pixW)];
      }
    }
    ApplyKeptFormat(pulDst, (size_t)pixW * pixH, ts.ts_gcf);
    gfx_acCounters.ac_ctTexUploaded++;
    return;
  }
  // Writes stay within the texture: levels past its last one are not copied.
  INDEX iLevel = 0;
  for (; iLevel < iFirstMip; iLevel++) {
    if (pixW == 1 && pixH == 1) return;
    pulDst += (size_t)pixW * (size_t)pixH;
    pixW = std::max<PIX>(pixW / 2, 1);
    pixH = std::max<PIX>(pixH / 2, 1);
  }
  for (; iLevel <= iLastMip; iLevel++) {
    if (iLevel > 0 && !bMipmaps) return;
    const size_t ctTexels = (size_t)pixW * (size_t)pixH;
    // Formats neither plain nor block-compressed copy nothing.
    if (ReadLevel(pubSrc, gcf, pixW, pixH, pulDst)) ApplyKeptFormat(pulDst, ctTexels, ts.ts_gcf);
    pubSrc += gfxTextureSize(gcf, pixW, pixH, 1, FALSE, FALSE);
    pulDst += ctTexels;
    if (pixW == 1 && pixH == 1) return;
    pixW = std::max<PIX>(pixW / 2, 1);
    pixH = std::max<PIX>(pixH / 2, 1);
  }
  gfx_acCounters.ac_ctTexUploaded++;
}

// ---- Geometry buffers ----

// A buffer object: its size, then the data.
struct SSwrBuffer {
  SLONG sb_slSize;
  UBYTE *sb_pubData;
};

void *CGfxDeviceSWR::CreateBufferObject(SLONG slSize, GfxBufferType, GfxUsageType) {
  if (slSize < 0) return nullptr;
  SSwrBuffer *psb = (SSwrBuffer *)memAllocateRaw(sizeof(SSwrBuffer));
  psb->sb_slSize = slSize;
  psb->sb_pubData = (UBYTE *)memAllocateRaw((size_t)std::max<SLONG>(slSize, 1));
  memset(psb->sb_pubData, 0, (size_t)std::max<SLONG>(slSize, 1));
  return psb;
}

void CGfxDeviceSWR::DeleteBufferObject(void *pvObject, GfxUsageType) {
  SSwrBuffer *psb = (SSwrBuffer *)pvObject;
  if (psb == nullptr) return;
  memFree(psb->sb_pubData);
  memFree(psb);
}

void *CGfxDeviceSWR::LockBufferObject(void *pvObject, BOOL, GfxAccessType, SLONG slOffset, SLONG slSize) {
  SSwrBuffer *psb = (SSwrBuffer *)pvObject;
  if (psb == nullptr || slOffset < 0 || slSize < 0 || (SQUAD)slOffset + slSize > psb->sb_slSize) return nullptr;
  return psb->sb_pubData + slOffset;
}

// ---- Streams and indices ----

INDEX swrUsageSize(GfxUsageType gut) {
  switch (gut) {
    case GFX_COLOR: case GFX_UBYTE4N: case GFX_UBYTE4: case GFX_SWORD2N: case GFX_FLOAT4x3: case GFX_FLOAT:
    case GFX_ULONG:
      return 4;
    case GFX_SWORD4N: case GFX_FLOAT4x4: case GFX_FLOAT2: return 8;
    case GFX_FLOAT3: return 12;
    case GFX_FLOAT4: return 16;
    case GFX_UWORD: return 2;
    default: return 0;
  }
}

void CGfxDeviceSWR::SetStream(INDEX iStream, INDEX iBuffer, GfxUsageType gut, SLONG slOffset, SLONG slSize,
                              INDEX iStride) {
  if (iStream < 0 || iStream >= GFX_MAX_STREAMS) return;
  SSwrStream &ss = swr_asStreams[iStream];
  ss = SSwrStream();
  swr_uqStreamMask &= ~(0xFULL << (iStream * 4));
  // A 32-bit offset cannot carry a pointer here: memory is bound through
  // SetStreamFromMemory, and without a buffer the stream stays unbound.
  const SGfxBuffer *pgb = gfxGetBuffer(iBuffer);
  if (pgb == nullptr || slOffset < 0) return;
  // A dynamic buffer is a memory block; others are buffer objects.
  const BOOL bDynamic = pgb->gb_ubType == GFX_DYNAMIC;
  const SSwrBuffer *psb = (const SSwrBuffer *)pgb->gb_pvObject;
  const UBYTE *pubBase = bDynamic ? (const UBYTE *)pgb->gb_pvObject : psb->sb_pubData;
  const SLONG slBufferSize = bDynamic ? (SLONG)pgb->gb_ulSize : psb->sb_slSize;
  if (slOffset > slBufferSize) return;
  // The stream never reaches past its buffer.
  ss.ss_pubData = pubBase + slOffset;
  ss.ss_slSize = std::max<SLONG>(std::min<SLONG>(slSize, slBufferSize - slOffset), 0);
  gfxCountBoundGeometry(bDynamic, ss.ss_slSize);
  ss.ss_iStride = iStride != 0 ? iStride : swrUsageSize(gut);
  ss.ss_gutUsage = gut;
  swr_uqStreamMask |= ((UQUAD)gut & 0xF) << (iStream * 4);
}

void CGfxDeviceSWR::SetStreamFromMemory(INDEX iStream, const void *pv, GfxUsageType gut, SLONG slSize, INDEX iStride) {
  if (iStream < 0 || iStream >= GFX_MAX_STREAMS) return;
  SSwrStream &ss = swr_asStreams[iStream];
  swr_uqStreamMask &= ~(0xFULL << (iStream * 4));
  ss.ss_pubData = (const UBYTE *)pv;
  ss.ss_slSize = pv != nullptr ? std::max<SLONG>(slSize, 0) : 0;
  gfxCountBoundGeometry(TRUE, ss.ss_slSize);
  ss.ss_iStride = iStride != 0 ? iStride : swrUsageSize(gut);
  ss.ss_gutUsage = gut;
  swr_uqStreamMask |= ((UQUAD)gut & 0xF) << (iStream * 4);
}

void CGfxDeviceSWR::ResetStreams(ULONG ulMask) {
  for (INDEX i = 0; i < GFX_MAX_STREAMS; i++) {
    if (!(ulMask & (1UL << i))) continue;
    swr_uqStreamMask &= ~(0xFULL << (i * 4));
    swr_asStreams[i] = SSwrStream();
  }
}

void CGfxDeviceSWR::UpdateStreamMask(void) {
  // Streams whose usage went to 0 since the previous draw are reset.
  for (INDEX i = 0; i < GFX_MAX_STREAMS; i++) {
    const UQUAD uqNibble = 0xFULL << (i * 4);
    if (!(swr_uqStreamMask & uqNibble) && (swr_uqLastStreamMask & uqNibble)) ResetStreams(1UL << i);
  }
  swr_uqLastStreamMask = swr_uqStreamMask;
}

void CGfxDeviceSWR::SetIndices(INDEX iBuffer, INDEX iFirst, INDEX ctIndices) {
  swr_pvIndices = nullptr;
  swr_ctIndices = 0;
  SGfxBuffer *pgb = gfxGetBuffer(iBuffer);
  if (pgb == nullptr || iFirst < 0) return;
  const BOOL b32 = pgb->gb_ubUsage == GFX_ULONG;
  const SQUAD sqWidth = b32 ? 4 : 2;
  const BOOL bDynamic = pgb->gb_ubType == GFX_DYNAMIC;
  const SSwrBuffer *psb = (const SSwrBuffer *)pgb->gb_pvObject;
  const UBYTE *pubBase = bDynamic ? (const UBYTE *)pgb->gb_pvObject : psb->sb_pubData;
  const SQUAD sqSize = bDynamic ? (SQUAD)pgb->gb_ulSize : (SQUAD)psb->sb_slSize;
  // Only indices inside the buffer may be read.
  const SQUAD sqAvailable = sqSize / sqWidth - iFirst;
  if (sqAvailable <= 0) return;
  swr_pvIndices = pubBase + (SQUAD)iFirst * sqWidth;
  swr_b32BitIndices = b32;
  swr_ctIndices = (INDEX)(ctIndices > 0 ? std::min<SQUAD>(ctIndices, sqAvailable) : sqAvailable);
  gfxCountBoundGeometry(bDynamic, (SLONG)(swr_ctIndices * sqWidth));
}

void CGfxDeviceSWR::SetIndicesFromMemory(const void *pv, INDEX ctIndices, GfxUsageType gut) {
  swr_pvIndices = pv;
  swr_b32BitIndices = gut == GFX_ULONG;
  swr_ctIndices = pv != nullptr ? std::max<INDEX>(ctIndices, 0) : 0;
  gfxCountBoundGeometry(TRUE, swr_ctIndices * (swr_b32BitIndices ? 4 : 2));
}
