// The texture table, texture sizes and the pixel conversion of uploads.

#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/GfxDevice.h"
#include <algorithm>
#include <cstring>

// Keeps the texture table, answers queries about its records, computes texture sizes and converts
// pixels. The queries go through gfxGetTexture, which turns a 1-based handle into a live record or
// null, so a stale or zero handle yields a neutral answer. Sizes are built from the bits and block
// side of the format, and gfxConvertPixels relies on them for straight copies. Conversion starts
// from 32-bit pixels, while gfxExpandPixelsToColors goes the other way, from a stored format back
// to 32-bit colours.
CGfxHandleTable<SGfxTexture> gfx_atxTextures;

INDEX gfxFormatBits(GfxColorFormat gcf) {
  switch (gcf) {
    // GFX_RGB8 counts as 32 bits because its pixels are held as whole ULONGs, the top byte not
    // being alpha.
    case GFX_RGB8: case GFX_RGBA8: case GFX_RGBA10: case GFX_RGBE8: return 32;
    case GFX_RGBA16: case GFX_RGBA16F: case GFX_RGBE16: case GFX_RG32F: return 64;
    case GFX_RGBA32F: return 128;
    case GFX_RG16F: case GFX_RG16: case GFX_R32F: return 32;
    case GFX_YUV: case GFX_D16: return 16;
    case GFX_YV12: return 12;
    case GFX_LA8: case GFX_R16F: case GFX_L16: case GFX_RGB5: case GFX_RGBA4: return 16;
    case GFX_L8: case GFX_A8: return 8;
    case GFX_RGBc: return 4;
    case GFX_RGBcA: case GFX_RGBAc: return 8;
    case GFX_D24: case GFX_D24S8: return 32;
    // Formats without a case, such as GFX_FORMAT_NONE and GFX_DMAIN, have 0 bits and so a texture
    // size of 0.
    default: return 0;
  }
}

INDEX gfxFormatBlock(GfxColorFormat gcf) {
  return (gcf == GFX_RGBc || gcf == GFX_RGBcA || gcf == GFX_RGBAc) ? 4 : 1;
}

// Adds up the mip levels from the largest down to 1x1x1. A 4x2 GFX_RGBA8 texture with mipmaps
// takes 32 + 8 + 4 = 44 bytes, and as a cube six times that, 264.
UQUAD gfxTextureSize(GfxColorFormat gcf, PIX pixWidth, PIX pixHeight, PIX pixDepth, BOOL bMipmaps, BOOL bCube) {
  const UQUAD uqBits = (UQUAD)gfxFormatBits(gcf);
  const SQUAD sqBlock = gfxFormatBlock(gcf);
  SQUAD w = pixWidth, h = pixHeight, d = pixDepth < 1 ? 1 : pixDepth;
  UQUAD uqTotal = 0;
  // The depth is at least 1 from the start, so this condition holds on every pass; the loop ends
  // through one of the two breaks below.
  while (w > 0 || h > 0 || d > 0) {
    // A compressed level never takes less than one 4x4 block. With GFX_RGBc, an 8x8 texture with
    // mipmaps is 32 + 8 + 8 + 8 = 56 bytes, the 2x2 and 1x1 levels costing a full block each.
    const UQUAD uqTexels = (UQUAD)std::max<SQUAD>(w, sqBlock) * (UQUAD)std::max<SQUAD>(h, sqBlock) * (UQUAD)std::max<SQUAD>(d, 1);
    uqTotal += uqTexels * uqBits / 8;
    if (!bMipmaps) break;
    if (w <= 1 && h <= 1 && d <= 1) break;
    w = std::max<SQUAD>(w / 2, 1);
    h = std::max<SQUAD>(h / 2, 1);
    d = std::max<SQUAD>(d / 2, 1);
  }
  return bCube ? uqTotal * 6 : uqTotal;
}

SGfxTexture *gfxGetTexture(INDEX iTexture) {
  SGfxTexture *ptx = gfx_atxTextures.FromHandle(iTexture);
  // FromHandle checks only the range; a null device object is what marks a record as free.
  if (ptx == nullptr || ptx->tx_pvObject == nullptr) return nullptr;
  return ptx;
}

GfxColorFormat gfxGetTextureFormat(INDEX iTexture) {
  const SGfxTexture *ptx = gfxGetTexture(iTexture);
  return ptx != nullptr ? (GfxColorFormat)ptx->tx_ubFormat : GFX_FORMAT_NONE;
}

BOOL gfxTextureHasMipmaps(INDEX iTexture) {
  const SGfxTexture *ptx = gfxGetTexture(iTexture);
  return ptx != nullptr && (ptx->tx_ubFlags & GFXTF_MIPMAPS) != 0;
}

BOOL gfxIsCubeTexture(INDEX iTexture) {
  const SGfxTexture *ptx = gfxGetTexture(iTexture);
  return ptx != nullptr && (ptx->tx_ubFlags & GFXTF_CUBEMAP) != 0;
}

void gfxGetTextureWrapping(INDEX iTexture, GfxTexWrap &gtwU, GfxTexWrap &gtwV) {
  const SGfxTexture *ptx = gfxGetTexture(iTexture);
  // 0 is none of the wrap modes (80 to 82), so a caller can tell a bad handle from a real answer.
  gtwU = ptx != nullptr ? (GfxTexWrap)ptx->tx_ubWrapU : (GfxTexWrap)0;
  gtwV = ptx != nullptr ? (GfxTexWrap)ptx->tx_ubWrapV : (GfxTexWrap)0;
}

ULONG gfxGetTextureMemory(INDEX iTexture) {
  const SGfxTexture *ptx = gfxGetTexture(iTexture);
  return ptx != nullptr ? ptx->tx_ulSize : 0;
}

void gfxGetTextureSize(INDEX iTexture, PIX &pixWidth, PIX &pixHeight) {
  const SGfxTexture *ptx = gfxGetTexture(iTexture);
  pixWidth = ptx != nullptr ? ptx->tx_uwWidth : 0;
  pixHeight = ptx != nullptr ? ptx->tx_uwHeight : 0;
}

// The counters and the lock buffer come first because Release overwrites the record, losing its
// size and pointers. The device object must be dealt with before the call for the same reason. A
// second call with the same handle finds a null object and returns, which keeps the index from
// entering the free stack twice.
void gfxFreeTextureRecord(INDEX iTexture) {
  SGfxTexture *ptx = gfx_atxTextures.FromHandle(iTexture);
  if (ptx == nullptr || ptx->tx_pvObject == nullptr) return;
  gfx_acCounters.ac_ctTexDeleted++;
  gfx_acCounters.ac_uqTexDeleted += ptx->tx_ulSize;
  delete[] ptx->tx_pubLockBuffer;
  // Release takes the 0-based index, not the handle.
  gfx_atxTextures.Release(iTexture - 1);
}

void gfxResetTables(void) {
  // The lock buffers belong to the records and must go before ResetFree blanks the pointers.
  for (SGfxTexture &tx : gfx_atxTextures.ht_aRecords) delete[] tx.tx_pubLockBuffer;
  gfx_atxTextures.ResetFree();
  gfx_agbBuffers.ResetFree();
  gfx_agpPrograms.ResetFree();
  gfx_ctFences = 0;
}

// Gives no result: when a pair of formats is not supported, the destination is simply left
// untouched.
void gfxConvertPixels(const void *pvSrc, void *pvDst, PIX pixWidth, PIX pixHeight, GfxColorFormat gcfSrc,
                      GfxColorFormat gcfDst) {
  if (pvSrc == nullptr || pvDst == nullptr || pixWidth < 1 || pixHeight < 1) return;
  // Admits GFX_RGB8 (1) to GFX_YUV (23); the depth formats and GFX_YV12 lie above that range.
  if (gcfSrc < 1 || gcfSrc > 23 || gcfDst < 1 || gcfDst > 23) return;
  // The RGBE formats are handled as the RGBA format of the same width, so their exponent is moved
  // like an alpha channel.
  if (gcfSrc == GFX_RGBE8) gcfSrc = GFX_RGBA8;
  if (gcfDst == GFX_RGBE8) gcfDst = GFX_RGBA8;
  if (gcfSrc == GFX_RGBE16) gcfSrc = GFX_RGBA16;
  if (gcfDst == GFX_RGBE16) gcfDst = GFX_RGBA16;
  const size_t ctPixels = (size_t)pixWidth * (size_t)pixHeight;
  const BOOL b32Src = gcfSrc == GFX_RGB8 || gcfSrc == GFX_RGBA8;
  const BOOL b32Dst = gcfDst == GFX_RGB8 || gcfDst == GFX_RGBA8;
  if (gcfSrc == gcfDst || (b32Src && b32Dst)) {
    if (pvSrc == pvDst) return;
    const size_t sizeImage = (size_t)(gfxTextureSize(gcfSrc, pixWidth, pixHeight, 1, FALSE, FALSE));
    // memmove, since the two images may overlap without starting at the same address.
    memmove(pvDst, pvSrc, sizeImage);
    return;
  }
  if (!b32Src) return;
  const ULONG *pulSrc = (const ULONG *)pvSrc;
  // The top byte of a GFX_RGB8 pixel is not alpha, so it is forced to 255; for GFX_RGBA8 nothing
  // is added.
  const ULONG ulOpaque = gcfSrc == GFX_RGB8 ? 0xFF000000UL : 0;
  switch (gcfDst) {
    case GFX_RGBA16: {
      // Backwards so that a conversion in place does not overwrite its source.
      UWORD *puw = (UWORD *)pvDst;
      for (size_t i = ctPixels; i-- > 0;) {
        const ULONG ul = pulSrc[i] | ulOpaque;
        // Multiplying by 257 repeats the byte in both halves of the word, so 0 stays 0, 0x80
        // becomes 0x8080 and 255 becomes exactly 65535.
        const UWORD r = (UWORD)(((ul >> 16) & 0xFF) * 257), g = (UWORD)(((ul >> 8) & 0xFF) * 257);
        const UWORD b = (UWORD)((ul & 0xFF) * 257), a = (UWORD)((ul >> 24) * 257);
        puw[i * 4 + 0] = r; puw[i * 4 + 1] = g; puw[i * 4 + 2] = b; puw[i * 4 + 3] = a;
      }
      return;
    }
    case GFX_LA8: case GFX_L8: case GFX_A8: {
      UBYTE *pub = (UBYTE *)pvDst;
      // Going forwards suits a conversion in place here: the output pixels are smaller than the
      // source, so writing never gets ahead of reading.
      for (size_t i = 0; i < ctPixels; i++) {
        const ULONG ul = pulSrc[i] | ulOpaque;
        // The weights add up to 256, so white stays 255; pure green gives 182 * 255 / 256 = 181.
        const UBYTE ubL = (UBYTE)((55 * ((ul >> 16) & 0xFF) + 182 * ((ul >> 8) & 0xFF) + 19 * (ul & 0xFF)) / 256);
        const UBYTE ubA = (UBYTE)(ul >> 24);
        if (gcfDst == GFX_LA8) { pub[i * 2] = ubL; pub[i * 2 + 1] = ubA; }
        else pub[i] = gcfDst == GFX_L8 ? ubL : ubA;
      }
      return;
    }
    case GFX_RGB5: case GFX_RGBA4: {
      // 5-6-5 and 4-4-4-4 words, red (or alpha) in the top bits.
      UWORD *puw = (UWORD *)pvDst;
      for (size_t i = 0; i < ctPixels; i++) {
        const ULONG ul = pulSrc[i] | ulOpaque;
        const ULONG r = (ul >> 16) & 0xFF, g = (ul >> 8) & 0xFF, b = ul & 0xFF, a = ul >> 24;
        // For the opaque colour 0xFFFF8040 the 5-6-5 word is 0xFC08 and the 4-4-4-4 word 0xFF84;
        // the low bits are cut off, not rounded.
        puw[i] = gcfDst == GFX_RGB5 ? (UWORD)(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3))
                                    : (UWORD)(((a >> 4) << 12) | ((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4));
      }
      return;
    }
    default: return;
  }
}

// Answers FALSE, with the destination unwritten, for bad arguments or a format without a case. The
// source and destination must not overlap: the 32-bit case uses memcpy, and the narrower formats
// grow as they are written forwards.
BOOL gfxExpandPixelsToColors(const void *pvSrc, ULONG *pulDst, PIX pixWidth, PIX pixHeight, GfxColorFormat gcfSrc) {
  if (pvSrc == nullptr || pulDst == nullptr || pixWidth < 1 || pixHeight < 1) return FALSE;
  const size_t ctPixels = (size_t)pixWidth * (size_t)pixHeight;
  const UBYTE *pub = (const UBYTE *)pvSrc;
  // Colours are packed as 0xAARRGGBB, the layout gfxConvertPixels reads.
  const auto Pack = [](ULONG r, ULONG g, ULONG b, ULONG a) { return (a << 24) | (r << 16) | (g << 8) | b; };
  // Copies the two bytes out, so the source need not be aligned for 16-bit reads.
  const auto Word = [pub](size_t i) {
    UWORD uw;
    memcpy(&uw, pub + i * 2, 2);
    return (ULONG)uw;
  };
  switch (gcfSrc) {
    case GFX_RGB8: case GFX_RGBA8: case GFX_RGBE8:
      memcpy(pulDst, pvSrc, ctPixels * 4);
      if (gcfSrc == GFX_RGB8) for (size_t i = 0; i < ctPixels; i++) pulDst[i] |= 0xFF000000UL;
      return TRUE;
    case GFX_LA8:
      for (size_t i = 0; i < ctPixels; i++) pulDst[i] = Pack(pub[i * 2], pub[i * 2], pub[i * 2], pub[i * 2 + 1]);
      return TRUE;
    case GFX_L8:
      for (size_t i = 0; i < ctPixels; i++) pulDst[i] = Pack(pub[i], pub[i], pub[i], 255);
      return TRUE;
    case GFX_A8:
      // An alpha-only pixel becomes white with that alpha.
      for (size_t i = 0; i < ctPixels; i++) pulDst[i] = Pack(255, 255, 255, pub[i]);
      return TRUE;
    case GFX_L16:
      for (size_t i = 0; i < ctPixels; i++) {
        const ULONG ul = Word(i) >> 8;
        pulDst[i] = Pack(ul, ul, ul, 255);
      }
      return TRUE;
    case GFX_RGBA16: case GFX_RGBE16:
      for (size_t i = 0; i < ctPixels; i++) {
        // Keeping the high byte exactly undoes the multiplication by 257 in gfxConvertPixels, so
        // 8-bit channels survive the round trip.
        pulDst[i] = Pack(Word(i * 4) >> 8, Word(i * 4 + 1) >> 8, Word(i * 4 + 2) >> 8, Word(i * 4 + 3) >> 8);
      }
      return TRUE;
    case GFX_RGB5:
      // 5-6-5 words, red in the top bits; each channel widened by repeating its top bits.
      for (size_t i = 0; i < ctPixels; i++) {
        const ULONG uw = Word(i), r = (uw >> 11) & 31, g = (uw >> 5) & 63, b = uw & 31;
        // A 5-bit 31 becomes 248 | 7 = 255 and 16 becomes 128 | 4 = 132, so full intensity stays
        // full.
        pulDst[i] = Pack((r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2), 255);
      }
      return TRUE;
    case GFX_RGBA4:
      for (size_t i = 0; i < ctPixels; i++) {
        const ULONG uw = Word(i);
        // 17 repeats the four bits: 8 becomes 136 (0x88) and 15 becomes 255. Alpha needs no mask,
        // as only four bits remain after the shift.
        pulDst[i] = Pack(((uw >> 8) & 15) * 17, ((uw >> 4) & 15) * 17, (uw & 15) * 17, (uw >> 12) * 17);
      }
      return TRUE;
    default: return FALSE;
  }
}
