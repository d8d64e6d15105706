// The upload of texture content to the device: quality classes, format
// choice, mip skipping, repair of old normal maps, compression and proxies.

#include "Engine/Graphics/Texture/TextureUpload.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Sync/Sync.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Texture/BaseTexture.h"
#include "Engine/Graphics/Texture/Pixels/TextureBlocks.h"
#include "Engine/Graphics/Texture/Pixels/TextureCompression.h"
#include "Engine/Graphics/Texture/TextureReload.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <vector>

// Brings a texture's content, or its edited pixel block, onto the graphics device.
// CBaseTexture::Upload drives the work: it collects the quality settings into a plan, lets
// GetMipSkip and ChooseGfxFormat settle size and device format, prepares the source, then fills
// one device texture per frame and perhaps a small proxy. Each step that replaces the source
// pixels must change the source format along with them, because later offsets and sizes are
// computed from that format. The settings are globals, and some are corrected in place during an
// upload.
BOOL tex_bHighQualityRGBE = FALSE;
BOOL tex_bAutoUploading = TRUE;
FLOAT tex_fProbingDecayTime = 30.0f;
PIX tex_pixProxySize = 16;
BOOL lmp_bAllowAnisotropy = FALSE;
BOOL shb_bForceBilinearFiltering = TRUE;
BOOL tex_bTrilinearFontFiltering = TRUE;

// ---- quality classes

namespace {

// The three settings of one quality class.
struct STextureClass {
  // Pointers, not copies, so a reader gets the value in force at that moment, after any clamping.
  PIX *tc_ppixMaxSize;
  INDEX *tc_piBaseMip;
  BOOL *tc_pbLowQuality;
};

// The light-map flag is tested first, so a texture carrying both flags follows the light-map
// settings.
STextureClass TextureClassOf(ULONG ulFlags) {
  if (ulFlags & TXF_LIGHTMAP) return {&lmp_pixMaxSize, &lmp_iBaseMip, &lmp_bLowQuality};
  if (ulFlags & TXF_NORMAP) return {&nmp_pixMaxSize, &nmp_iBaseMip, &nmp_bLowQuality};
  return {&cmp_pixMaxSize, &cmp_iBaseMip, &cmp_bLowQuality};
}

// Settings typed at the console are brought into range here, where they are
// used, and stored back so the console shows what applies.
void ClampQualitySettings(void) {
  for (INDEX *pi : {&tex_iBaseMip, &cmp_iBaseMip, &nmp_iBaseMip, &lmp_iBaseMip}) *pi = std::clamp<INDEX>(*pi, 0, 8);
  for (PIX *ppix : {&tex_pixMaxSize, &cmp_pixMaxSize, &nmp_pixMaxSize, &lmp_pixMaxSize}) {
    *ppix = texClampUploadMaxSize(*ppix);
  }
}

// bCompress is only a wish: TXF_A8 has no compressed form here, and the DXT formats stay as they
// are without it. For TXF_RGBE8 it picks between the 8-bit and the 16-bit form.
GfxColorFormat TableFormat(TexFormat tf, BOOL bCompress) {
  switch (tf) {
    case TXF_YV12: return GFX_YUV;
    case TXF_RGB8: return bCompress ? GFX_RGBc : GFX_RGB8;
    case TXF_RGBA8: return bCompress ? GFX_RGBAc : GFX_RGBA8;
    case TXF_RGB5: return bCompress ? GFX_RGBc : GFX_RGB5;
    case TXF_RGBA4: return bCompress ? GFX_RGBcA : GFX_RGBA4;
    case TXF_LA8: return bCompress ? GFX_RGBAc : GFX_LA8;
    case TXF_L8: return bCompress ? GFX_RGBc : GFX_L8;
    case TXF_A8: return GFX_A8;
    case TXF_RGBc: return GFX_RGBc;
    case TXF_RGBAc: return GFX_RGBAc;
    case TXF_RGBcA: return GFX_RGBcA;
    case TXF_RGBE8: return bCompress ? GFX_RGBE8 : GFX_RGBE16;
    default: return GFX_FORMAT_NONE;
  }
}

// A power of two has a single bit set: 64 & 63 is 0, but 96 & 95 is 64. Zero and negative sizes
// are refused first.
BOOL IsPowerOfTwo(PIX pix) { return pix > 0 && (pix & (pix - 1)) == 0; }

BOOL IsDXTFormat(GfxColorFormat gcf) { return gcf == GFX_RGBc || gcf == GFX_RGBcA || gcf == GFX_RGBAc; }

}  // namespace

// The step up begins at 1.8 times the lower power: 1843 gives 819 * 5 = 4095, below 4096, and
// becomes 1024, while 1844 gives 4100 and becomes 2048.
PIX texClampUploadMaxSize(PIX pixSize) {
  pixSize = std::clamp<PIX>(pixSize, 16, 4096);
  PIX pixPow2 = 16;
  while (pixPow2 * 2 <= pixSize) pixPow2 *= 2;
  // Within a fifth of the next power of two the next one is meant.
  if ((SQUAD)(pixSize - pixPow2) * 5 >= (SQUAD)pixPow2 * 4) pixPow2 *= 2;
  return std::min<PIX>(pixPow2, 4096);
}

GfxColorFormat CBaseTexture::ChooseGfxFormat(BOOL bCompress) {
  // Switching the variable off here also keeps the message from repeating at the next texture.
  if (tex_bHighQualityRGBE && (gfx_ulCapabilities & GFXF_RGBE8ENOUGH)) {
    tex_bHighQualityRGBE = FALSE;
    conInfo("HDR textures in 64-bit RGBE format are required but not actually needed on this 3D hardware, so cvar "
            "'tex_bHighQualityRGBE' has been forced to 0.\n");
  }
  GfxColorFormat gcf = TableFormat(tx_eFormat, bCompress);
  // GFX_RGBE8 comes out of the table only when compression is on, so this turns just compressed
  // light maps into DXT. An uncompressed one reaches the second branch and, without the
  // high-quality setting, ends as GFX_RGBE8.
  if (gcf == GFX_RGBE8 && (tx_ulFlags & TXF_LIGHTMAP)) {
    gcf = GFX_RGBAc;
  } else if (gcf == GFX_RGBE16 && !tex_bHighQualityRGBE) {
    gcf = GFX_RGBE8;
  }
  // Upload relies on this choice: under the matching condition it repacks the two normal channels
  // so that they fit a format without smooth alpha.
  if ((tx_ulFlags & TXF_NORMAP) && tx_eFormat == TXF_RGBAc && bCompress) gcf = GFX_RGBc;
  return gcf;
}

// Looks at the global and the class switch only; the constant flag and the platform records are
// weighed in Upload.
BOOL CBaseTexture::GetDefaultCompression(void) {
  return tex_bLowQuality || *TextureClassOf(tx_ulFlags).tc_pbLowQuality;
}

// Counts the top levels to leave out, in two passes: first the requested base mips, then as many
// more as the limits demand. With 1024 x 256, two base mips and a largest size of 64, the first
// pass reaches 256 x 64 and the second 128 x 32, so 3 levels are skipped.
INDEX CBaseTexture::GetMipSkip(INDEX iBaseMips, PIX pixLargest, PIX pixDeviceLimit) {
  PIX pixW = std::max<PIX>(tx_pixWidth, 1), pixH = std::max<PIX>(tx_pixHeight, 1);
  INDEX ctSkip = 0;
  const BOOL bReducible = !(tx_ulFlags & (TXF_CONSTANT | TXF_ATLAS));
  if (bReducible) {
    // Base mips stop once the area is 4096 pixels or less, such as 64 x 64, or a side is down to
    // 1, so small textures keep their detail.
    for (INDEX i = 0; i < iBaseMips && pixW >= 2 && pixH >= 2 && (SQUAD)pixW * pixH > 4096; i++) {
      pixW >>= 1;
      pixH >>= 1;
      ctSkip++;
    }
  }
  auto TooLarge = [&]() -> BOOL {
    // The device limit holds for the longer side and binds constant and atlas textures as well.
    // The quality limit below is an area, so a limit of 64 lets 128 x 32 through.
    if (std::max(pixW, pixH) > pixDeviceLimit) return TRUE;
    return bReducible && (SQUAD)pixW * pixH > (SQUAD)pixLargest * pixLargest;
  };
  // A limit below 1 (no device) can never be met: stop at 1 x 1.
  while (TooLarge() && (pixW > 1 || pixH > 1)) {
    pixW = std::max<PIX>(pixW >> 1, 1);
    pixH = std::max<PIX>(pixH >> 1, 1);
    ctSkip++;
  }
  return ctSkip;
}

// ---- old normal maps

BOOL ConvertOldNormalMap(UBYTE *pubSource, const CString &strFileName, GfxColorFormat &gcfSource,
                         GfxColorFormat &gcfDevice, SQUAD sqSize) {
  // Both plain formats take four bytes a pixel here, so one loop serves them.
  if (gcfSource == GFX_RGB8 || gcfSource == GFX_RGBA8) {
    if (gcfSource == GFX_RGBA8) {
      conWarning("Texture \"%1\" has just lost its ambient occlusion channel, so please recreate while moving that "
                 "alpha channel to height map texture!\n", strFileName);
    } else {
      conWarning("Texture \"%1\" is an auto-converted compressed normal-map from old format; Please recreate ASAP in "
                 "order to avoid possible rendering issues!\n", strFileName);
    }
    // Green moves to alpha, where compression keeps it best.
    for (SQUAD sq = 0; sq + 4 <= sqSize; sq += 4) {
      UBYTE *pub = pubSource + sq;  // B, G, R, A
      // Old red, raised to at least 8, fills the three colour channels; old blue and alpha are
      // lost. B, G, R, A of 255, 120, 4, 60 becomes 8, 8, 8, 120.
      const UBYTE ubGrey = std::max<UBYTE>(pub[2], 8);
      pub[3] = pub[1];
      pub[0] = pub[1] = pub[2] = ubGrey;
    }
    // Alpha now carries data, so the source must count as RGBA8 even if it came in as RGB8. The
    // device format is replaced whatever the quality settings chose.
    gcfSource = GFX_RGBA8;
    gcfDevice = GFX_RGBAc;
    return TRUE;
  }
  if (IsDXTFormat(gcfSource)) {
    conWarning("Texture \"%1\" is a compressed normal-map in old format which leads to severe quality issues and "
               "possible loss of ambient occlusion channel, so please recreate!\n", strFileName);
    // A GFX_RGBc block is 8 bytes of colour; the other two put 8 bytes of alpha in front, which
    // makes 16.
    const SQUAD sqBlock = gcfSource == GFX_RGBc ? 8 : 16;
    const SQUAD sqColour = sqBlock - 8;  // the colour block follows the alpha block
    for (SQUAD sq = 0; sq + sqBlock <= sqSize; sq += sqBlock) {
      UBYTE *pub = pubSource + sq + sqColour;
      // Little-endian 5:6:5 end points; blue is the low five bits.
      pub[0] &= 0xE0;
      // The mask keeps the three low green bits that share the byte with blue.
      pub[2] &= 0xE0;
    }
    return TRUE;
  }
  conWarning("Texture \"%1\" is a compressed normal-map in old format which cannot be auto-converted to new one, so "
             "please recreate!\n", strFileName);
  // Nothing was changed, and the caller leaves TXF_NORMAP unset, so the warning returns at the
  // next upload.
  return FALSE;
}

// ---- the upload

namespace {

// The settings one upload runs with.
struct SUploadPlan {
  // The defaults ask for no skipping and no compression; up_pixLargest has to be filled in before
  // use.
  INDEX up_iBaseMips = 0;
  PIX up_pixLargest = 0;
  BOOL up_bCompress = FALSE;
};

// A device texture kept across an upload only when it fits what is made now.
BOOL DeviceTextureFits(INDEX iTexture, GfxColorFormat gcf, PIX pixW, PIX pixH, BOOL bCube, BOOL bMipmaps) {
  const SGfxTexture *ptx = gfxGetTexture(iTexture);
  if (ptx == nullptr) return FALSE;
  // A cube map is compared by its width alone, since its sides are equal. The flag bits are
  // reduced to 0 or 1 before comparing, as their raw values differ from those of the BOOLs.
  return ptx->tx_ubFormat == (UBYTE)gcf && ptx->tx_uwWidth == pixW && ptx->tx_uwHeight == (bCube ? pixW : pixH) &&
         ((ptx->tx_ubFlags & GFXTF_CUBEMAP) != 0) == (bCube != 0) &&
         ((ptx->tx_ubFlags & GFXTF_MIPMAPS) != 0) == (bMipmaps != 0);
}

// The RGBA8 chains of DXT content, every face and frame one after another.
BOOL DecompressChains(const UBYTE *pubSource, GfxColorFormat gcf, PIX pixW, PIX pixH, INDEX ctChains,
                      std::vector<ULONG> &aulTarget) {
  // Four bytes a pixel, so this is the chain's length in ULONGs: a 4 x 4 chain has 16 + 4 + 1 =
  // 21.
  const SQUAD sqChainPixels = texChainSize(GFX_RGBA8, pixW, pixH) / 4;
  const SQUAD sqChainBytes = texChainSize(gcf, pixW, pixH);
  aulTarget.resize((size_t)(sqChainPixels * ctChains));
  for (INDEX i = 0; i < ctChains; i++) {
    if (!texDecompressDXT(pubSource + sqChainBytes * i, aulTarget.data() + sqChainPixels * i, pixW, pixH, TRUE,
                          gcf)) {
      return FALSE;
    }
  }
  return TRUE;
}

}  // namespace

// The early FALSE returns come before any handle is touched. A FALSE at the end means that at
// least one frame got no device texture, though the others were still uploaded.
BOOL CBaseTexture::Upload(void) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || gfx_gaCurrentAPI == GFX_API_NULL) return FALSE;
  if (tx_aubContent.Count() == 0 && tx_pubPixels == nullptr && !LoadContent(FALSE)) return FALSE;
  // The pixel block wins when it holds newer edits or when there is no content to use.
  const BOOL bFromPixels = tx_pubPixels != nullptr && (tx_aubContent.Count() == 0 || (tx_ulFlags & TXF_MODIFIED));
  INDEX *piHandles = GetGfxTextureArray();
  if (piHandles == nullptr) return FALSE;

  ClampQualitySettings();
  SUploadPlan up;
  if (!(tx_ulFlags & TXF_CONSTANT)) {
    const STextureClass tc = TextureClassOf(tx_ulFlags);
    // The stricter of the class and the global setting applies: base mips 1 and 2 give 2, largest
    // sizes 1024 and 2048 give 1024.
    up.up_iBaseMips = std::max(*tc.tc_piBaseMip, tex_iBaseMip);
    up.up_pixLargest = std::min(tex_pixMaxSize, *tc.tc_ppixMaxSize);
    up.up_bCompress = *tc.tc_pbLowQuality || tex_bLowQuality;
  } else {
    up.up_pixLargest = gfx_pixMaxTextureSize;
  }
  if (tx_ulFlags & TXF_ATLAS) up.up_pixLargest = gfx_pixMaxTextureSize;
  // Records for the PC can only tighten the plan: they raise the base mips or switch compression
  // on, never the reverse.
  for (INDEX i = 0; i < tx_apmPlatformMips.Count(); i++) {
    const CPlatformMip &pm = tx_apmPlatformMips[i];
    if (!(pm.pm_ePlatforms & PLA_PC)) continue;
    up.up_iBaseMips = std::max(up.up_iBaseMips, pm.pm_i1stMip);
    if (pm.pm_bCompress) up.up_bCompress = TRUE;
  }

  const PIX pixWidth = tx_pixWidth, pixHeight = tx_pixHeight;
  if (pixWidth < 1 || pixHeight < 1) return FALSE;
  INDEX iSkip = GetMipSkip(up.up_iBaseMips, up.up_pixLargest, gfx_pixMaxTextureSize);
  PIX pixUploadW = std::max<PIX>(pixWidth >> iSkip, 1), pixUploadH = std::max<PIX>(pixHeight >> iSkip, 1);
  // Compression is given up when the uploaded size is smaller than a 4 x 4 block or the full size
  // is not a power of two. This must come before ChooseGfxFormat, which takes the decision as its
  // input.
  if (pixUploadW < 4 || pixUploadH < 4 || !IsPowerOfTwo(pixWidth) || !IsPowerOfTwo(pixHeight)) {
    up.up_bCompress = FALSE;
  }
  GfxColorFormat gcfDevice = ChooseGfxFormat(up.up_bCompress);

  // The source: the edited pixel block, else the content made plain.
  GfxColorFormat gcfSource = bFromPixels ? GFX_RGBA8 : GetContentFormat();
  if (gcfSource == GFX_FORMAT_NONE || gcfDevice == GFX_FORMAT_NONE) return FALSE;
  // Only a texture kept in a file has a name; a free one is never searched for.
  const CString strFileName = rs_prf != nullptr || rs_prfOwner != nullptr ? obGetOwningFileName(this) : CString("");
  const BOOL bOldNormalMap = !(tx_ulFlags & TXF_NORMAP) && tx_eFormat != TXF_RGBE8 &&
                             strCompareSuffixNoCase(strFileName, "_NM.tex") == 0;
  UBYTE *pubSource;
  if (bFromPixels) {
    pubSource = tx_pubPixels;
  } else {
    // A repaired normal map is repaired in the content itself, so that the
    // raised flag stays true of it at the next upload.
    pubSource = bOldNormalMap ? (MakeContentPlain() ? tx_aubContent.sa_pItems : nullptr) : MakeContentUsable();
    if (pubSource == nullptr) return FALSE;
  }
  const INDEX ctFaces = GetFaceCount();
  const INDEX ctFrames = std::max<INDEX>(GetFrameCount(), 1);
  const SQUAD sqSourceSize = texChainSize(gcfSource, pixWidth, pixHeight) * ctFaces * ctFrames;
  // DXT content is never cut below a block: keep the levels that fill one.
  if (IsDXTFormat(gcfSource)) {
    // 16 x 8 with 2 levels skipped would be 4 x 2, so the skip goes back to 1 and 8 x 4 is
    // uploaded. A texture that is itself below a block ends at skip 0.
    while (iSkip > 0 && (pixUploadW < 4 || pixUploadH < 4)) {
      iSkip--;
      pixUploadW = std::max<PIX>(pixWidth >> iSkip, 1);
      pixUploadH = std::max<PIX>(pixHeight >> iSkip, 1);
    }
  }

  if (bOldNormalMap && ConvertOldNormalMap(pubSource, strFileName, gcfSource, gcfDevice, sqSourceSize)) {
    // With the flag set, bOldNormalMap is FALSE next time, so the same content is not converted
    // twice.
    tx_ulFlags |= TXF_NORMAP;
  }
  std::vector<ULONG> aulConverted;
  if ((tx_ulFlags & TXF_NORMAP) && up.up_bCompress && gcfSource == GFX_RGBAc) {
    // The two normal channels sit in red and alpha. The loop below keeps red, copies alpha to
    // green, clears blue and makes alpha opaque: 0x80C01020 becomes 0xFFC08000.
    if (!DecompressChains(pubSource, gcfSource, pixWidth, pixHeight, ctFaces * ctFrames, aulConverted)) {
      FreeUnpacked();
      return FALSE;
    }
    // Two channels survive DXT1 best as red and green.
    for (ULONG &ul : aulConverted) ul = 0xFF000000UL | (ul & 0x00FF0000UL) | ((ul >> 16) & 0x0000FF00UL);
    // The source now points into aulConverted, which must stay alive and unresized until the last
    // upload from it.
    pubSource = (UBYTE *)aulConverted.data();
    gcfSource = GFX_RGB8;
  }
  // A device without DXT support gets pixels: blocks would be read as pixels.
  if (IsDXTFormat(gcfDevice) && !(gfx_ulCapabilities & GFXF_S3TC)) {
    gcfDevice = gcfDevice == GFX_RGBc ? GFX_RGB8 : GFX_RGBA8;
    // After the normal-map repacking above the source is already GFX_RGB8, so aulConverted is
    // never filled a second time while in use.
    if (IsDXTFormat(gcfSource)) {
      if (!DecompressChains(pubSource, gcfSource, pixWidth, pixHeight, ctFaces * ctFrames, aulConverted)) {
        FreeUnpacked();
        return FALSE;
      }
      pubSource = (UBYTE *)aulConverted.data();
      gcfSource = GFX_RGBA8;
    }
  }

  const BOOL bCube = (tx_ulFlags & TXF_CUBEMAP) != 0;
  const BOOL bMipmaps = (tx_ulFlags & TXF_MIPMAPS) != 0;
  // One frame that does not fit gives up the handles of all frames, so an animation never mixes
  // sizes or formats.
  BOOL bReuse = TRUE;
  for (INDEX iFrame = 0; iFrame < ctFrames && bReuse; iFrame++) {
    bReuse = DeviceTextureFits(piHandles[iFrame], gcfDevice, pixUploadW, pixUploadH, bCube, bMipmaps);
  }
  if (!bReuse) ReleaseGfxTextures();

  // The layer compresses what the device keeps compressed, so every driver
  // gets the same blocks.
  const BOOL bCompressHere = IsDXTFormat(gcfDevice) && !IsDXTFormat(gcfSource);
  // gcfPassed describes the bytes handed over, not the device texture. RGBE data goes as four
  // plain channels, with the exponent in the place of alpha.
  GfxColorFormat gcfPassed = bCompressHere ? gcfDevice : gcfSource;
  if (gcfPassed == GFX_RGBE8) gcfPassed = GFX_RGBA8;
  if (gcfPassed == GFX_RGBE16) gcfPassed = GFX_RGBA16;
  const SQUAD sqChain = texChainSize(gcfSource, pixWidth, pixHeight);
  // The bytes of the skipped levels, which is the offset of the first uploaded level within each
  // chain.
  const SQUAD sqSkipped = texChainSize(gcfSource, pixWidth, pixHeight, iSkip);
  std::vector<UBYTE> aubCompressed;
  // Holds a single chain and is overwritten for each face and frame.
  if (bCompressHere) aubCompressed.resize((size_t)texChainSize(gcfDevice, pixUploadW, pixUploadH));
  const UBYTE *pubFirstUploaded = nullptr;
  BOOL bAllMade = TRUE;
  for (INDEX iFrame = 0; iFrame < ctFrames; iFrame++) {
    // A reference, so a new handle lands directly in the texture's own array.
    INDEX &iHandle = piHandles[iFrame];
    if (iHandle == 0) {
      iHandle = bCube ? pgd->CreateTexture(pixUploadW, 0, 0, bMipmaps, gcfDevice)
                      : pgd->CreateTexture(pixUploadW, pixUploadH, 1, bMipmaps, gcfDevice);
    }
    if (iHandle == 0) {
      bAllMade = FALSE;
      continue;
    }
    for (INDEX iFace = 0; iFace < ctFaces; iFace++) {
      // Chains lie face after face within a frame: face 3 of frame 2 in a cube map is chain 2 * 6
      // + 3 = 15.
      const UBYTE *pubLevels = pubSource + sqChain * (iFrame * ctFaces + iFace) + sqSkipped;
      if (bCompressHere) {
        texCompressChain((const ULONG *)pubLevels, aubCompressed.data(), pixUploadW, pixUploadH, TRUE, gcfDevice);
        pubLevels = aubCompressed.data();
      }
      const INDEX iDeviceFace = bCube ? GFX_FACE_MIN + iFace : 0;
      pgd->UploadTexture(iHandle, pubLevels, gcfPassed, 0, 15, iDeviceFace, iDeviceFace);
      if (iFrame == 0 && !bCube) pubFirstUploaded = pubLevels;
    }
  }

  // The proxy stands in while the full texture waits for the frame budget.
  INDEX *piProxy = GetGfxProxy();
  // The old proxy goes even if no new one follows, since it shows the previous content. A borrowed
  // one is only forgotten, not deleted.
  if (piProxy != nullptr && *piProxy != 0) {
    if (!(tx_ulFlags & TXF_ACQUIRED)) pgd->DeleteTexture(*piProxy);
    *piProxy = 0;
  }
  tex_pixProxySize = std::clamp<PIX>(tex_pixProxySize, 1, 64);
  const PIX pixProxy = tex_pixProxySize;
  // The single-frame condition also protects pubFirstUploaded: with more frames, the shared
  // compression buffer would hold the last frame by now.
  if (tex_fAllowedUploadBurstMB > 0 && !(tx_ulFlags & (TXF_CONSTANT | TXF_RESIDENT)) && piProxy != nullptr &&
      ctFrames == 1 && pubFirstUploaded != nullptr && piHandles[0] != 0 && pixUploadW > pixProxy &&
      pixUploadH > pixProxy) {
    PIX pixW = pixUploadW, pixH = pixUploadH;
    INDEX iLevel = 0;
    // The shorter side ends the loop: 256 x 64 with a proxy size of 16 becomes 64 x 16 at level 2.
    while (pixW > pixProxy && pixH > pixProxy && pixW > 1 && pixH > 1) {
      pixW >>= 1;
      pixH >>= 1;
      iLevel++;
    }
    *piProxy = pgd->CreateTexture(pixW, pixH, 1, bMipmaps, gcfDevice);
    if (*piProxy != 0) {
      const GfxColorFormat gcfLevels = bCompressHere ? gcfDevice : gcfSource;
      // The proxy's levels are the tail of the chain just uploaded, so nothing is scaled or
      // compressed again. The offset must use the format those bytes are really in.
      const UBYTE *pubProxy = pubFirstUploaded + texChainSize(gcfLevels, pixUploadW, pixUploadH, iLevel);
      pgd->UploadTexture(*piProxy, pubProxy, gcfPassed, 0, 15, 0, 0);
    }
  }

  if (gfx_bTexturePretouching) {
    CSyncLock sl(texGetTextureListLock());
    texAddToPretouchList(this);
  }
  // What the device holds is the content itself: its ink can be noted.
  const BOOL bStandIn = piProxy != nullptr && *piProxy != 0;
  // Any skipped level, conversion, proxy or missing frame makes the device copy differ from the
  // content, so each of them rules the note out.
  NoteUploadedInk(bAllMade && iSkip == 0 && !bStandIn && gcfSource == GFX_RGBA8 && gcfPassed == GFX_RGBA8 &&
                  gcfDevice == GFX_RGBA8 && !(tx_ulFlags & TXF_NORMAP));
  // Comes after the proxy upload, the last step that reads the source.
  FreeUnpacked();
  if (tx_ulFlags & TXF_RELEASE) {
    // From here on a further upload has to load the content again, unless a pixel block exists.
    tx_aubContent.Clear();
    tx_ulFlags &= ~TXF_RELEASE;
  }
  return bAllMade;
}

// ---- the task that makes the first upload on the main thread

CDataType *CTextureUploadTask::mdGetDataType(void) const { return mdTypeOf<CTextureUploadTask>(); }

void CTextureUploadTask::Execute(CResource *pres) {
  // A resource that is not a texture, or a null one, is passed over silently.
  CBaseTexture *ptx = dynamic_cast<CBaseTexture *>(pres);
  if (ptx == nullptr) return;
  if (ptx->tx_ulFlags & TXF_RESIDENT) {
    ptx->MakePixels(0);
  } else {
    ptx->Upload();
  }
}

static constexpr ULONG ulCvar = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK;
// Settings with this set are kept between runs; those with ulCvar alone start from their defaults
// again.
static constexpr ULONG ulSaved = ulCvar | MDGF_SAVED;
static constexpr SDeclRecord _adrTextureUpload[] = {
  mdStruct<CTextureUploadTask>("CTextureUploadTask").Base("CResourceTask"),
  MD_GLOBAL(tex_bHighQualityRGBE, "BOOL").Flags(ulSaved),
  MD_GLOBAL(tex_bAutoUploading, "BOOL").Flags(ulCvar),
  MD_GLOBAL(tex_fProbingDecayTime, "FLOAT").Flags(ulCvar),
  MD_GLOBAL(tex_pixProxySize, "PIX").Flags(ulCvar),
  MD_GLOBAL(lmp_bAllowAnisotropy, "BOOL").Flags(ulSaved),
  MD_GLOBAL(shb_bForceBilinearFiltering, "BOOL").Flags(ulSaved),
  MD_GLOBAL(tex_bTrilinearFontFiltering, "BOOL").Flags(ulSaved),
};
MD_DECLARE_BLOCK("Engine", "Graphics/TextureUpload", _adrTextureUpload);
