#include "Engine/Graphics/Texture/ImageFiles/TgaFiles.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/Texture/ImageFiles/ImageFileBytes.h"
#include <algorithm>
#include <cstring>

namespace {

const SQUAD ctTgaHeader = TEX_TGA_HEADER_BYTES;

// Decodes run-length packets into ctPixels packed pixels of ctBytes each.
// FALSE when a packet would run past the picture or the file.
BOOL UnpackRunLength(const UBYTE *pubFile, SQUAD ctFileBytes, UBYTE *pubTarget, SQUAD ctPixels, INDEX ctBytes) {
  SQUAD iRead = 0, ctDone = 0;
  while (ctDone < ctPixels) {
    if (iRead >= ctFileBytes) return FALSE;
    const UBYTE ubPacket = pubFile[iRead++];
    const SQUAD ctRun = (ubPacket & 127) + 1;
    if (ctDone + ctRun > ctPixels) return FALSE;
    const SQUAD ctSource = (ubPacket & 128) ? ctBytes : ctRun * ctBytes;
    if (ctFileBytes - iRead < ctSource) return FALSE;
    UBYTE *pub = pubTarget + ctDone * ctBytes;
    if (ubPacket & 128) {
      for (SQUAD i = 0; i < ctRun; i++) memcpy(pub + i * ctBytes, pubFile + iRead, ctBytes);
    } else {
      memcpy(pub, pubFile + iRead, (size_t)ctSource);
    }
    iRead += ctSource;
    ctDone += ctRun;
  }
  return TRUE;
}

void RefuseTGA(CExceptionContext &ec, CStream &strm, const char *strReason) {
  ec.SetFileError(strReason, strm.GetDescription());
}

}  // namespace

void texMirrorPixels(const ULONG *pulSource, ULONG *pulTarget, PIX pixWidth, PIX pixHeight, INDEX iKind) {
  const size_t ctPixels = (size_t)pixWidth * pixHeight;
  if (pulSource != pulTarget) memmove(pulTarget, pulSource, ctPixels * 4);
  if (iKind & 1) {
    for (PIX y = 0; y < pixHeight; y++) std::reverse(pulTarget + (size_t)y * pixWidth, pulTarget + (size_t)(y + 1) * pixWidth);
  }
  if (iKind & 2) {
    for (PIX y = 0; y < pixHeight / 2; y++) {
      std::swap_ranges(pulTarget + (size_t)y * pixWidth, pulTarget + (size_t)(y + 1) * pixWidth,
                       pulTarget + (size_t)(pixHeight - 1 - y) * pixWidth);
    }
  }
}

void texExpandRGB24(const UBYTE *pubSource, ULONG *pulTarget, SQUAD ctPixels) {
  // From the last pixel down, so a target that starts on the source is safe.
  for (SQUAD i = ctPixels - 1; i >= 0; i--) {
    const UBYTE *pub = pubSource + i * 3;
    pulTarget[i] = 0xFF000000UL | (ULONG)pub[2] << 16 | (ULONG)pub[1] << 8 | pub[0];
  }
}

void texExpandGrey8(const UBYTE *pubSource, ULONG *pulTarget, SQUAD ctPixels) {
  for (SQUAD i = ctPixels - 1; i >= 0; i--) {
    const ULONG ulGrey = pubSource[i];
    pulTarget[i] = 0xFF000000UL | ulGrey << 16 | ulGrey << 8 | ulGrey;
  }
}

const char *texRefuseTGAHeader(const UBYTE *pubHeader) {
  // No colour map: its type and its description are all 0.
  const UBYTE ubType = pubHeader[2];
  const BOOL bColour = ubType == 2 || ubType == 10, bGrey = ubType == 3 || ubType == 11;
  if (pubHeader[1] != 0 || pubHeader[3] != 0 || pubHeader[4] != 0 || pubHeader[5] != 0 || pubHeader[6] != 0 ||
      (!bColour && !bGrey)) {
    return "Unsupported TGA format.";
  }
  const UBYTE ubBits = pubHeader[16];
  if (bColour ? ubBits != 24 && ubBits != 32 : ubBits != 8) return "Unsupported BitsPerPixel in TGA format.";
  return nullptr;
}

ULONG *texLoadTGA(CExceptionContext &ec, CStream &strm, PIX &pixWidth, PIX &pixHeight, BOOL &bHasAlpha) {
  pixWidth = pixHeight = 0;
  bHasAlpha = FALSE;
  CImageFileBytes ifb;
  if (!ifb.TakeRest_t(ec, strm)) return nullptr;
  const SQUAD ctFileBytes = ifb.ifb_ctBytes;
  const UBYTE *pubFile = ifb.ifb_pubBytes;
  if (ctFileBytes < ctTgaHeader || ctFileBytes - ctTgaHeader < pubFile[0]) {
    RefuseTGA(ec, strm, "TGA header is cut short.");
    return nullptr;
  }
  if (const char *strRefusal = texRefuseTGAHeader(pubFile)) {
    RefuseTGA(ec, strm, strRefusal);
    return nullptr;
  }
  const UBYTE ubType = pubFile[2];
  const BOOL bRunLength = ubType >= 9;
  const INDEX ctBytes = pubFile[16] / 8;
  const PIX pixW = pubFile[12] | pubFile[13] << 8, pixH = pubFile[14] | pubFile[15] << 8;
  if (pixW < 1 || pixH < 1 || pixW > TEX_TGA_MAX_SIDE || pixH > TEX_TGA_MAX_SIDE) {
    RefuseTGA(ec, strm, "TGA picture size is out of range.");
    return nullptr;
  }
  const SQUAD ctPixels = (SQUAD)pixW * pixH;
  const UBYTE *pubPixels = pubFile + ctTgaHeader + pubFile[0];
  const SQUAD ctPixelBytes = ctFileBytes - ctTgaHeader - pubFile[0];
  // Refused before the picture is allocated: an uncompressed file short of
  // its pixels, a run-length one short of one packet per 128 pixels.
  const SQUAD ctLeast = !bRunLength ? ctPixels * ctBytes : (ctPixels + 127) / 128 * (1 + ctBytes);
  if (ctPixelBytes < ctLeast) {
    RefuseTGA(ec, strm, "TGA file is cut short.");
    return nullptr;
  }
  ULONG *pulPicture = (ULONG *)memAllocate((size_t)ctPixels * 4, nullptr);
  // Run-length packets unpack into the picture's own block first; the
  // narrower pixels are then widened where they lie.
  if (bRunLength) {
    if (!UnpackRunLength(pubPixels, ctPixelBytes, (UBYTE *)pulPicture, ctPixels, ctBytes)) {
      memFree(pulPicture);
      RefuseTGA(ec, strm, "TGA run-length data is damaged.");
      return nullptr;
    }
    pubPixels = (const UBYTE *)pulPicture;
  }
  if (ctBytes == 1) {
    texExpandGrey8(pubPixels, pulPicture, ctPixels);
  } else if (ctBytes == 3) {
    texExpandRGB24(pubPixels, pulPicture, ctPixels);
  } else if (!bRunLength) {
    memcpy(pulPicture, pubPixels, (size_t)ctPixels * 4);
  }
  // Descriptor bits 4 and 5: right to left, top to bottom. Turned to the
  // top-left corner.
  texMirrorPixels(pulPicture, pulPicture, pixW, pixH, ((pubFile[17] >> 4) & 3) ^ 2);
  pixWidth = pixW;
  pixHeight = pixH;
  bHasAlpha = ctBytes == 4;
  return pulPicture;
}

void texSaveTGA(CExceptionContext &ec, CStream &strm, const ULONG *pulPixels, PIX pixWidth, PIX pixHeight,
                BOOL bAlpha) {
  const INDEX ctBytes = bAlpha ? 4 : 3;
  if (pulPixels == nullptr || pixWidth < 1 || pixHeight < 1 || pixWidth > 0xFFFF || pixHeight > 0xFFFF ||
      (SQUAD)pixWidth * pixHeight * 4 + ctTgaHeader > 0x7FFFFFFF) {
    ec.SetErrorF("Cannot save TGA picture of %1 x %2 pixels", pixWidth, pixHeight);
    return;
  }
  const size_t ctPixels = (size_t)pixWidth * pixHeight;
  // The header starts 2 bytes into the block so that the pixels after it
  // lie on 4-byte words.
  UBYTE *pubBlock = (UBYTE *)memAllocate(2 + ctTgaHeader + ctPixels * 4, nullptr);
  UBYTE *pubFile = pubBlock + 2;
  memset(pubFile, 0, ctTgaHeader);
  pubFile[2] = 2;
  pubFile[12] = (UBYTE)pixWidth;
  pubFile[13] = (UBYTE)(pixWidth >> 8);
  pubFile[14] = (UBYTE)pixHeight;
  pubFile[15] = (UBYTE)(pixHeight >> 8);
  pubFile[16] = bAlpha ? 32 : 24;
  pubFile[17] = bAlpha ? 8 : 0;
  // Stored bottom-up, each pixel as blue, green, red (and alpha).
  UBYTE *pubBody = pubFile + ctTgaHeader;
  texMirrorPixels(pulPixels, (ULONG *)pubBody, pixWidth, pixHeight, 2);
  if (!bAlpha) {
    for (size_t i = 0; i < ctPixels; i++) memmove(pubBody + i * 3, pubBody + i * 4, 3);
  }
  strm.Write_t(ec, pubFile, (SLONG)(ctTgaHeader + (SQUAD)ctPixels * ctBytes));
  memFree(pubBlock);
}
