// The texture with stored content: size, format, pixel block and device
// textures. The content encodings and the file reading live beside it.

#include "Engine/Graphics/Texture/BaseTexture.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Files/Metadata/MetaReadState.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Texture/Pixels/TextureBlocks.h"
#include "Engine/Graphics/Texture/Pixels/TextureCompression.h"
#include "Engine/Graphics/Texture/Pixels/TexturePixels.h"
#include "Engine/Graphics/Texture/TextureReload.h"
#include "Engine/Graphics/Texture/ImageFiles/TgaFiles.h"
#include "Engine/Reflection/Types/DataType.h"
#include <cstring>

BOOL texImageFileWarnings = FALSE;

// Clearing the lowest set bit leaves 0 only for a power of two: 64 & 63 is 0, but 96 & 95 is 64.
static BOOL IsPowerOfTwo(PIX pix) { return pix > 0 && (pix & (pix - 1)) == 0; }

// Copies the CTexture part only; the members of this class start from their defaults, so two
// objects do not end up owning the same pixel block or unpacked buffer. mdCopy brings the pixels
// over.
CBaseTexture::CBaseTexture(const CBaseTexture &other) : CTexture(other) {}

// Device textures are not deleted here: their handles sit behind GetGfxTextureArray, which is pure
// virtual at this level and cannot be called once the derived part is gone.
CBaseTexture::~CBaseTexture() {
  FreePixelBlock();
  FreeUnpacked();
  tx_aubContent.Clear();
  tx_apmPlatformMips.Clear();
  texRemoveFromPretouchList(this);
  texForgetReloadRequests(this);
}

// ---- Sizes

SQUAD CBaseTexture::GetChainSize(BOOL bAsRGBA8) const {
  if (tx_pixWidth < 1 || tx_pixHeight < 1) return 0;
  return texChainSize(bAsRGBA8 ? GFX_RGBA8 : GetContentFormat(), tx_pixWidth, tx_pixHeight);
}

SQUAD CBaseTexture::GetExpectedContentSize(BOOL bAsRGBA8, BOOL bSplit) {
  // Sides, format and frame count are bounded before they enter the product. A side of 0 passes
  // and gives 0 bytes, so callers can tell an empty texture (0) from a refused one (-1).
  if (tx_pixWidth < 0 || tx_pixWidth > TEX_MAX_SIDE || tx_pixHeight < 0 || tx_pixHeight > TEX_MAX_SIDE) return -1;
  if (!texIsValidFormat(tx_eFormat)) return -1;
  const INDEX ctFrames = GetFrameCount();
  if (ctFrames < 0 || ctFrames > TEX_MAX_FRAMES) return -1;
  const SQUAD sqPlain = GetChainSize(bAsRGBA8) * GetFaceCount() * ctFrames;
  if (sqPlain > TEX_MAX_CONTENT_BYTES) return -1;
  return bSplit && !bAsRGBA8 ? texSplitSize(tx_eFormat, sqPlain) : sqPlain;
}

SQUAD CBaseTexture::GetPixelBlockSize(void) { return GetExpectedContentSize(TRUE, FALSE); }

SQUAD CBaseTexture::GetMemorySize(void) {
  if (tx_eFormat == TXF_NONE || tx_pixWidth < 1 || tx_pixHeight < 1) return 0;
  const BOOL bCube = (tx_ulFlags & TXF_CUBEMAP) != 0;
  const GfxColorFormat gcf = ChooseGfxFormat(GetDefaultCompression());
  SQUAD sqFrame = (SQUAD)gfxTextureSize(gcf, tx_pixWidth, tx_pixHeight, 1, (tx_ulFlags & TXF_MIPMAPS) != 0, bCube);
  // One frame's share of the pixel block is added, because the sum is multiplied by the frame
  // count below. The stored content is not counted.
  if (tx_pubPixels != nullptr) sqFrame += GetChainSize(TRUE) * GetFaceCount();
  return sqFrame * GetFrameCount();
}

// ---- Simple members

void CBaseTexture::GetWrapping(GfxTexWrap &gtwU, GfxTexWrap &gtwV) {
  gtwU = tx_eWrapU;
  gtwV = tx_eWrapV;
}

void CBaseTexture::SetWrapping(GfxTexWrap gtwU, GfxTexWrap gtwV) {
  tx_eWrapU = gtwU;
  // A V mode of 0 stands for the same mode as U.
  tx_eWrapV = gtwV == 0 ? gtwU : gtwV;
}

// ---- Content and pixels

void CBaseTexture::Initialize(PIX pixWidth, PIX pixHeight, TexFormat tf, ULONG ulFlags) {
  // Has to come first, since it zeroes the size and flags set below. No content is allocated here;
  // AllocateContent or SetContent does that from the new size and format.
  ClearContent();
  const BOOL bCube = (ulFlags & TXF_CUBEMAP) != 0;
  tx_pixWidth = pixWidth;
  tx_pixHeight = bCube ? pixWidth : pixHeight;
  // A cube map with a side such as 100 is refused: it ends with size 0 and the zero flags left by
  // ClearContent.
  if (bCube && !IsPowerOfTwo(pixWidth)) {
    tx_pixWidth = tx_pixHeight = 0;
    return;
  }
  if (tx_pixWidth != 0 || tx_pixHeight != 0) {
    // DXT needs whole blocks on every level.
    const BOOL bBlocky = tx_pixWidth < 4 || tx_pixHeight < 4 || !IsPowerOfTwo(tx_pixWidth) || !IsPowerOfTwo(tx_pixHeight);
    // Such sizes fall back to a format without blocks: 6 x 8 asked for as TXF_RGBc becomes
    // TXF_RGB5.
    if (bBlocky && tf == TXF_RGBc) tf = TXF_RGB5;
    if (bBlocky && (tf == TXF_RGBAc || tf == TXF_RGBcA)) tf = TXF_RGBA4;
  }
  if (bCube) tx_eWrapU = tx_eWrapV = GFX_CLAMP;
  tx_ulFlags = ulFlags & ~(ULONG)(TXF_PACKED | TXF_SPLIT | 0xF8000000UL);
  tx_eFormat = tf;
}

void CBaseTexture::AllocateContent(void) {
  tx_aubContent.Clear();
  tx_aulInk.clear();
  tx_ulFlags &= ~(ULONG)(TXF_PACKED | TXF_SPLIT | TXF_WASSPLIT);
  const SQUAD sqSize = GetExpectedContentSize(FALSE, FALSE);
  if (sqSize < 0) {
    // Called for its error message; the texture is then emptied.
    ValidateContentSize(0, FALSE, FALSE);
    DropBadContent();
    return;
  }
  tx_aubContent.New((INDEX)sqSize);
  if (sqSize > 0) memset(tx_aubContent.sa_pItems, 0, (size_t)sqSize);
}

void CBaseTexture::SetContent(const UBYTE *pubPixels, BOOL bHasMips) {
  tx_aulInk.clear();
  tx_ulFlags &= ~(ULONG)(TXF_PACKED | TXF_SPLIT | TXF_WASSPLIT);
  const SQUAD sqTarget = GetExpectedContentSize(FALSE, FALSE);
  if (sqTarget < 0 || GetPixelBlockSize() < 0) {
    ValidateContentSize(0, FALSE, FALSE);
    DropBadContent();
    return;
  }
  const GfxColorFormat gcf = GetContentFormat();
  // The step through the source follows the caller's layout: whole chains when it has mips,
  // otherwise top levels alone, such as 64 bytes for a 4 x 4 face.
  const SQUAD sqSourceFace = bHasMips ? GetChainSize(TRUE) : texLevelSize(GFX_RGBA8, tx_pixWidth, tx_pixHeight);
  const SQUAD sqTargetFace = GetChainSize(FALSE);
  tx_aubContent.New((INDEX)sqTarget);
  const INDEX ctChains = GetFaceCount() * GetFrameCount();
  for (INDEX i = 0; i < ctChains && pubPixels != nullptr && sqTargetFace > 0; i++) {
    const ULONG *pulSource = (const ULONG *)(pubPixels + i * sqSourceFace);
    UBYTE *pubTarget = tx_aubContent.sa_pItems + i * sqTargetFace;
    if (texIsCompressed(tx_eFormat)) {
      texCompressDXT(pulSource, pubTarget, tx_pixWidth, tx_pixHeight, bHasMips, gcf);
    } else {
      memcpy(pubTarget, pulSource, (size_t)sqSourceFace);
      // The copied top level is the start of the target chain, and the smaller levels are
      // generated behind it in place.
      if (!bHasMips) texGenerateMips((ULONG *)pubTarget, tx_pixWidth, tx_pixHeight, FALSE, gcf);
    }
  }
  // The edits are now in the content, so the modified mark goes. The pixel block is freed only
  // after the loop, which lets a caller pass the texture's own block as the source.
  tx_ulFlags &= ~(ULONG)TXF_MODIFIED;
  FreePixelBlock();
  FreeUnpacked();
}

void CBaseTexture::ClearContent(void) {
  tx_aubContent.Clear();
  tx_aulInk.clear();
  FreePixelBlock();
  FreeUnpacked();
  tx_pixWidth = tx_pixHeight = 0;
  tx_ulFlags = 0;
  tx_slContentOffset = -1;
  tx_bSwappedFile = tx_bSwapPending = FALSE;
}

void CBaseTexture::FreePixelBlock(void) {
  memFree(tx_pubPixels);
  tx_pubPixels = nullptr;
}

UBYTE *CBaseTexture::LockPixels(INDEX iMode) {
  if (tx_pubPixels == nullptr) MakePixels(iMode);
  // Write access marks the block as modified, which stops FreePixels from dropping it, and forgets
  // the ink bits, which may no longer match. An existing block is reused whatever the mode.
  if (tx_pubPixels != nullptr && (iMode & TEX_LOCK_WRITE)) {
    tx_ulFlags |= TXF_MODIFIED;
    tx_aulInk.clear();
  }
  return tx_pubPixels;
}

BOOL CBaseTexture::FreePixels(void) {
  if (tx_ulFlags & TXF_MODIFIED) return FALSE;
  FreePixelBlock();
  return TRUE;
}

UBYTE *CBaseTexture::MakePixels(INDEX iMode) {
  const SQUAD sqBlock = GetPixelBlockSize();
  if (tx_pixWidth < 1 || tx_pixHeight < 1 || sqBlock <= 0) {
    conWarning("Texture \"%1\" has invalid size; please recreate!\n", obGetOwningFileName(this));
    return nullptr;
  }
  FreePixelBlock();
  // Bringing content back may replace the content; the block comes after.
  const BOOL bRead = iMode != TEX_LOCK_WRITE && (tx_aubContent.Count() > 0 || LoadContent(FALSE));
  // MakeContentUsable may create the unpacked buffer. One made just for this call is freed at the
  // end; one that was there before is left alone.
  const BOOL bHadUnpacked = tx_pubUnpacked != nullptr;
  const UBYTE *pubContent = bRead ? MakeContentUsable() : nullptr;
  tx_pubPixels = (UBYTE *)memAllocateRaw((size_t)sqBlock);
  // Write-only access skips decoding and starts from zeros, as does a texture whose content cannot
  // be loaded.
  if (!bRead) {
    memset(tx_pubPixels, 0, (size_t)sqBlock);
    return tx_pubPixels;
  }
  if (pubContent == nullptr) {
    // Content of the wrong size: the texture was emptied.
    memset(tx_pubPixels, 128, (size_t)sqBlock);
    return tx_pubPixels;
  }
  const GfxColorFormat gcf = GetContentFormat();
  const SQUAD sqSourceFace = GetChainSize(FALSE);
  const SQUAD sqTargetFace = GetChainSize(TRUE);
  const INDEX ctChains = GetFaceCount() * GetFrameCount();
  for (INDEX i = 0; i < ctChains; i++) {
    const UBYTE *pubSource = pubContent + i * sqSourceFace;
    UBYTE *pubTarget = tx_pubPixels + i * sqTargetFace;
    if (texIsCompressed(tx_eFormat)) {
      // A chain that fails to decompress turns grey (128 in each byte) on its own; the others are
      // still decoded.
      if (!texDecompressDXT(pubSource, (ULONG *)pubTarget, tx_pixWidth, tx_pixHeight, TRUE, gcf)) {
        memset(pubTarget, 128, (size_t)sqTargetFace);
      }
    } else if (sqSourceFace == sqTargetFace) {
      memcpy(pubTarget, pubSource, (size_t)sqTargetFace);
    } else {
      memset(pubTarget, 0, (size_t)sqTargetFace);  // no 32-bit content (TXF_NONE, TXF_YV12)
    }
  }
  if (!bHadUnpacked) FreeUnpacked();
  // The pixel block now holds the image, so content marked for release can go. The flag asks for a
  // single release and is cleared with it.
  if (tx_ulFlags & TXF_RELEASE) {
    tx_aubContent.Clear();
    FreeUnpacked();
    tx_ulFlags &= ~(ULONG)TXF_RELEASE;
  }
  return tx_pubPixels;
}

// ---- Device textures

void CBaseTexture::ReleaseGfxTextures(void) {
  tx_aulInk.clear();
  // Acquired textures were made elsewhere: their handles are forgotten but not deleted.
  const BOOL bOwned = !(tx_ulFlags & TXF_ACQUIRED);
  INDEX *piHandles = GetGfxTextureArray();
  if (piHandles != nullptr) {
    const INDEX ctFrames = GetFrameCount();
    for (INDEX i = 0; i < ctFrames; i++) {
      if (piHandles[i] != 0 && bOwned && gfx_pGfxDevice != nullptr) gfx_pGfxDevice->DeleteTexture(piHandles[i]);
      piHandles[i] = 0;
    }
  }
  INDEX *piProxy = GetGfxProxy();
  if (piProxy != nullptr && *piProxy != 0) {
    if (bOwned && gfx_pGfxDevice != nullptr) gfx_pGfxDevice->DeleteTexture(*piProxy);
    *piProxy = 0;
  }
}

void CBaseTexture::AdoptGfxTextures(const INDEX *piHandles, INDEX ctHandles) {
  tx_slContentOffset = -1;
  tx_bSwappedFile = tx_bSwapPending = FALSE;
  // Zeroes size and flags, so it must run before the values read from the device below.
  ClearContent();
  if (piHandles == nullptr || ctHandles < 1) return;
  // The first handle speaks for all frames: size, wrapping, format and kind are read from it
  // alone.
  const INDEX iFirst = piHandles[0];
  gfxGetTextureSize(iFirst, tx_pixWidth, tx_pixHeight);
  gfxGetTextureWrapping(iFirst, tx_eWrapU, tx_eWrapV);
  tx_eFormat = texFormatFromGfx(gfxGetTextureFormat(iFirst));
  tx_ulFlags = TXF_ACQUIRED;
  if (gfxTextureHasMipmaps(iFirst)) tx_ulFlags |= TXF_MIPMAPS;
  if (gfxIsCubeTexture(iFirst)) tx_ulFlags |= TXF_CUBEMAP;
}

BOOL CBaseTexture::HasAllGfxTextures(void) {
  const INDEX *piHandles = GetGfxTextureArray();
  if (piHandles == nullptr) return FALSE;
  const INDEX ctFrames = GetFrameCount();
  for (INDEX i = 0; i < ctFrames; i++) {
    if (piHandles[i] == 0) return FALSE;
  }
  return TRUE;
}

// The unsigned sum wraps, so -1 is added as 2^64 - 1 and a counter of 5 ends at 4.
void CBaseTexture::BumpChangeCounter(CTexture *ptx, SLONG slAmount) {
  // A negative amount counts down, as a signed 64-bit addition would.
  if (ptx != nullptr) ptx->rs_uqChangeCounter += (UQUAD)(SQUAD)slAmount;
}

// ---- Images

BOOL CBaseTexture::LoadFromImage_t(CExceptionContext &ec, CStream &strm) {
  PIX pixWidth = 0, pixHeight = 0;
  BOOL bAlpha = FALSE;
  ULONG *pulPixels = texLoadTGA(ec, strm, pixWidth, pixHeight, bAlpha);
  // A failed load leaves size and content as they were but forgets the place in the file.
  if (pulPixels == nullptr) {
    tx_slContentOffset = -1;
    tx_bSwappedFile = tx_bSwapPending = FALSE;
    return FALSE;
  }
  // SetContent works from the size members, so they are set first. It copies the pixels, which is
  // why the loaded block is freed right after.
  tx_pixWidth = pixWidth;
  tx_pixHeight = pixHeight;
  SetContent((const UBYTE *)pulPixels, FALSE);
  memFree(pulPixels);
  tx_ulFlags |= TXF_RELEASE;
  return TRUE;
}

// ---- Reflection hooks of editing, copying, measuring and checking

void CBaseTexture::mdPostChange(CMetaPointer, CMetaPointer mpChanged) {
  const void *pvMember = mpChanged.mp_pvObject;
  const BOOL bSize = pvMember == &tx_pixWidth || pvMember == &tx_pixHeight;
  if (!bSize && pvMember != &tx_eFormat) return;
  // The old bytes do not fit the new size or format, so zeroed content replaces them, and the file
  // offset is dropped with them.
  AllocateContent();
  tx_slContentOffset = -1;
  tx_bSwappedFile = tx_bSwapPending = FALSE;
  // The pixel block is RGBA8 whatever the texture's format, so only a change of size makes it
  // useless.
  if (bSize) {
    FreePixelBlock();
    tx_ulFlags &= ~(ULONG)TXF_MODIFIED;
    FreeUnpacked();
  }
}

void CBaseTexture::mdCopy(const CBaseTexture &txSource) {
  tx_aulInk.clear();
  FreePixelBlock();
  FreeUnpacked();
  const CBaseTexture &tx = txSource;
  if (tx.tx_pubPixels != nullptr) {
    const SQUAD sqBlock = const_cast<CBaseTexture &>(tx).GetPixelBlockSize();
    if (sqBlock > 0) {
      tx_pubPixels = (UBYTE *)memAllocateRaw((size_t)sqBlock);
      memcpy(tx_pubPixels, tx.tx_pubPixels, (size_t)sqBlock);
    }
  }
  CBaseTexture &txMutable = const_cast<CBaseTexture &>(tx);
  // The copy becomes a view of the source's device textures: adopting sets TXF_ACQUIRED, so
  // releasing this texture does not delete them.
  if (txMutable.HasAllGfxTextures()) AdoptGfxTextures(txMutable.GetGfxTextureArray(), txMutable.GetFrameCount());
}

void CBaseTexture::mdCollect_t(CExceptionContext &, SQUAD &sqBytes) {
  if (tx_pubPixels != nullptr) sqBytes += (SQUAD)memGetUsableSize(tx_pubPixels);
  if (HasAllGfxTextures()) {
    const GfxColorFormat gcf = ChooseGfxFormat(GetDefaultCompression());
    sqBytes += (SQUAD)gfxTextureSize(gcf, tx_pixWidth, tx_pixHeight, 1, (tx_ulFlags & TXF_MIPMAPS) != 0,
                                     (tx_ulFlags & TXF_CUBEMAP) != 0);
  }
}

// One warning per texture, however many entries repeat a platform: a file
// can hold any number of them.
void CBaseTexture::mdVerify(void) {
  ULONG ulRepeated = 0;
  for (INDEX i = 0; i < tx_apmPlatformMips.Count(); i++) {
    CPlatformMip &pm = tx_apmPlatformMips[i];
    // Compares each entry with the one before it: platform masks 3 and 6 share the bit of value 2,
    // which joins the set to report.
    if (i > 0) ulRepeated |= pm.pm_ePlatforms & tx_apmPlatformMips[i - 1].pm_ePlatforms;
    pm.mdPostChange();
  }
  if (ulRepeated == 0) return;
  // The name falls back from the texture's own file to the stream being read, then to a fixed
  // text, so the warning does not show an empty name.
  CString strFile = GetFileName();
  if (strFile == "") strFile = mdGetCurrentReadStreamName();
  if (strFile == "") strFile = "(not in a file)";
  conWarning("Settings for platform(s) '%1' have been specified more than once in texture '%2'!\n",
             texPlatformSetName(ulRepeated), strFile);
}
