/*
 * Shows a source texture through a colour correction computed on the CPU. Questions about shape,
 * format and wrapping are passed on to the source, while pixels and device textures are made here.
 * The first use runs BuildContent, which locks the source, clamps the settings, writes a corrected
 * RGBA8 copy and hands it to Upload. The pixel pointer doubles as the mark that the work is done,
 * so a changed setting or a reload has to go through DropProcessedContent before new colours
 * appear. Device textures can be released alone and are uploaded again from the kept pixels.
 */
#include "Engine/Graphics/Texture/Kinds/ColorTexture.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Files/Metadata/MetaReadState.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Startup/TextureSettings.h"
#include "Engine/Graphics/Texture/BaseTexture.h"
#include "Engine/Graphics/Texture/Pixels/ColorCorrection.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <algorithm>
#include <cmath>
#include <cstring>

// Takes over the source and the settings but not the pixel block or the device handles. Both
// objects release theirs on destruction, so sharing them would free them twice; the copy builds
// its own at first use.
CColorTexture::CColorTexture(const CColorTexture &other)
  : CTexture(other), txc_ptxSrc(other.txc_ptxSrc), txc_iHueShift(other.txc_iHueShift),
    txc_fSaturation(other.txc_fSaturation), txc_fBrightness(other.txc_fBrightness),
    txc_fContrast(other.txc_fContrast), txc_fGammaCorr(other.txc_fGammaCorr), txc_iLevels(other.txc_iLevels),
    txc_fRedBias(other.txc_fRedBias), txc_fGreenBias(other.txc_fGreenBias), txc_fBlueBias(other.txc_fBlueBias),
    txc_fRedBalance(other.txc_fRedBalance), txc_fGreenBalance(other.txc_fGreenBalance),
    txc_fBlueBalance(other.txc_fBlueBalance), txc_bPreserveLuma(other.txc_bPreserveLuma),
    txc_bEditData(other.txc_bEditData) {}

CColorTexture::~CColorTexture() { DropProcessedContent(); }

CDataType *CColorTexture::mdGetDataType(void) const { return mdTypeOf<CColorTexture>(); }

// ---- The source's shape

// Sources read from files may lead back to the texture that asks: past this
// depth of nested questions the answer is that of no source.
static thread_local INDEX _ctColorSourceDepth = 0;
#define COLOR_SOURCE_MAX_DEPTH 16

template<class T, class F> static T AskColorSource(CTexture *ptxSource, T tWithout, F fAsk) {
  // Stops endless recursion when colour textures form a loop: with A showing B and B showing A,
  // the question bounces 16 times and the next one gets tWithout. A loop therefore reports a width
  // of 0.
  if (ptxSource == nullptr || _ctColorSourceDepth >= COLOR_SOURCE_MAX_DEPTH) return tWithout;
  _ctColorSourceDepth++;
  const T t = fAsk(*ptxSource);
  _ctColorSourceDepth--;
  return t;
}

PIX CColorTexture::GetWidth(void) {
  return AskColorSource<PIX>(Source(), 0, [](CTexture &tx) { return tx.GetWidth(); });
}
PIX CColorTexture::GetHeight(void) {
  return AskColorSource<PIX>(Source(), 0, [](CTexture &tx) { return tx.GetHeight(); });
}
SQUAD CColorTexture::GetMemorySize(void) {
  return AskColorSource<SQUAD>(Source(), 0, [](CTexture &tx) { return tx.GetMemorySize(); });
}
ULONG CColorTexture::GetFlags(void) {
  return AskColorSource<ULONG>(Source(), 0, [](CTexture &tx) { return tx.GetFlags(); });
}
TexFormat CColorTexture::GetFormat(void) {
  return AskColorSource<TexFormat>(Source(), TXF_RGBA4, [](CTexture &tx) { return tx.GetFormat(); });
}
COLOR CColorTexture::GetBorderColor(void) {
  return AskColorSource<COLOR>(Source(), 0, [](CTexture &tx) { return tx.GetBorderColor(); });
}
GfxTexWrap CColorTexture::GetWrapU(void) {
  return AskColorSource<GfxTexWrap>(Source(), GFX_CLAMP, [](CTexture &tx) { return tx.GetWrapU(); });
}
GfxTexWrap CColorTexture::GetWrapV(void) {
  return AskColorSource<GfxTexWrap>(Source(), GFX_CLAMP, [](CTexture &tx) { return tx.GetWrapV(); });
}

void CColorTexture::GetWrapping(GfxTexWrap &gtwU, GfxTexWrap &gtwV) {
  gtwU = GetWrapU();
  gtwV = GetWrapV();
}

// ---- Device textures

INDEX CColorTexture::FrameTexture(INDEX iFrame) const {
  // The frame number comes from the source, which may by now have another frame count than the
  // block was built with; a number outside the list gives 0, meaning no texture.
  return iFrame >= 0 && iFrame < (INDEX)txc_ahFrameTextures.size() ? txc_ahFrameTextures[iFrame] : 0;
}

// TRUE promises pixels, not device textures: the upload's result is not passed on, and a failed
// frame shows up as handle 0 in FrameTexture.
BOOL CColorTexture::PrepareFrames(void) {
  BuildContent();
  if (txc_pulPixels == nullptr) return FALSE;
  // Device textures released since the build (a device restart) come back.
  if (FrameTexture(0) == 0) Upload();
  return TRUE;
}

INDEX CColorTexture::GetGfxTexture(void) {
  CTexture *ptx = Source();
  if (ptx == nullptr || GetMemorySize() <= 0 || !PrepareFrames()) return 0;
  // Frames are stored in the source's order, so its current frame number indexes this list
  // directly.
  return FrameTexture(ptx->GetCurrentFrame());
}

FLOAT CColorTexture::GetGfxTextures(INDEX &iTextureA, INDEX &iTextureB) {
  // Cleared first, so that every early return leaves both handles at 0.
  iTextureA = iTextureB = 0;
  CTexture *ptx = Source();
  if (ptx == nullptr) return 0.0f;
  INDEX iFrameA = 0, iFrameB = 0;
  // The blend factor is the source's own and is returned even when no device textures could be
  // prepared.
  const FLOAT fBlend = ptx->GetCurrentFrames(iFrameA, iFrameB);
  if (GetMemorySize() <= 0 || !PrepareFrames()) return fBlend;
  iTextureA = FrameTexture(iFrameA);
  iTextureB = FrameTexture(iFrameB);
  return fBlend;
}

// The list keeps its length and the pixels stay, so PrepareFrames sees a 0 in frame 0 and uploads
// again without processing. With no device the handles are just forgotten.
void CColorTexture::ReleaseGfxTextures(void) {
  for (INDEX &iTexture : txc_ahFrameTextures) {
    if (iTexture != 0 && gfx_pGfxDevice != nullptr) gfx_pGfxDevice->DeleteTexture(iTexture);
    iTexture = 0;
  }
}

BOOL CColorTexture::HasAllGfxTextures(void) {
  // An empty list needs its own answer: the search below would find no 0 in it and report every
  // texture present.
  if (txc_ahFrameTextures.empty()) return FALSE;
  return std::find(txc_ahFrameTextures.begin(), txc_ahFrameTextures.end(), 0) == txc_ahFrameTextures.end();
}

// ---- Pixels

UBYTE *CColorTexture::LockPixels(INDEX) {
  // The lock mode is ignored. The result is the corrected block, or null when the source could not
  // be processed.
  BuildContent();
  return txc_pulPixels;
}

BOOL CColorTexture::FreePixels(void) {
  memFree(txc_pulPixels);
  // The null pointer is what lets BuildContent run again.
  txc_pulPixels = nullptr;
  return TRUE;
}

void CColorTexture::DropProcessedContent(void) {
  ReleaseGfxTextures();
  std::vector<INDEX>().swap(txc_ahFrameTextures);
  FreePixels();
}

BOOL CColorTexture::LoadContent(BOOL) {
  // There is nothing of its own to load; dropping the derived data makes the next use process the
  // source afresh.
  DropProcessedContent();
  return TRUE;
}

// A value outside its range (or not a number) goes to the nearest end.
static void ClampRange(FLOAT &f, FLOAT fMin, FLOAT fMax) {
  // Written as a negation because every comparison with NaN is false: NaN enters this branch and
  // ends at fMin.
  if (!(f >= fMin)) f = fMin;
  if (f > fMax) f = fMax;
}

void CColorTexture::ClampMembers(void) {
  // The hue wraps around instead of stopping at an end: 300 becomes 44 and -1 becomes 255.
  txc_iHueShift &= 0xFF;
  ClampRange(txc_fSaturation, 0.0f, 10.0f);
  ClampRange(txc_fBrightness, -1.0f, 1.0f);
  ClampRange(txc_fContrast, 0.1f, 10.0f);
  ClampRange(txc_fGammaCorr, 0.1f, 10.0f);
  txc_iLevels = std::clamp<INDEX>(txc_iLevels, 2, 256);
  for (FLOAT *pf : {&txc_fRedBias, &txc_fGreenBias, &txc_fBlueBias}) ClampRange(*pf, 0.0f, 10.0f);
  for (FLOAT *pf : {&txc_fRedBalance, &txc_fGreenBalance, &txc_fBlueBalance}) ClampRange(*pf, -1.0f, 1.0f);
}

void CColorTexture::BuildContent(void) {
  // Existing pixels count as up to date; nothing here compares them with the source or the
  // settings.
  if (txc_pulPixels != nullptr) return;
  // Needs a source with a CBaseTexture pixel block. Another CColorTexture derives straight from
  // CTexture, so as a source it still answers shape questions but yields no pixels here.
  CBaseTexture *ptxSource = dynamic_cast<CBaseTexture *>(Source());
  if (ptxSource == nullptr) return;
  // Asked before the lock, which may itself bring the pixels in. Pixels that were absent before
  // are freed again on the way out, and those already there are left alone.
  const BOOL bHadPixels = ptxSource->HasPixels();
  const UBYTE *pubSource = ptxSource->LockPixels(TEX_LOCK_READ);
  if (pubSource == nullptr) return;
  const PIX pixWidth = ptxSource->GetWidth(), pixHeight = ptxSource->GetHeight();
  const INDEX ctFrames = ptxSource->GetFrameCount();
  const ULONG ulFlags = ptxSource->GetFlags();
  // One full mip chain per face and frame, so a cube map with 2 frames takes 12 chains.
  const SQUAD sqBlock = texChainSize(GFX_RGBA8, pixWidth, pixHeight) * ((ulFlags & TXF_CUBEMAP) ? 6 : 1) * ctFrames;
  // The source's block must be the one its shape describes.
  if (ctFrames < 1 || sqBlock <= 0 || sqBlock != ptxSource->GetPixelBlockSize()) {
    if (!bHadPixels) ptxSource->FreePixels();
    return;
  }
  // Has to come before the neutral tests and the tables, which work on the clamped values; a hue
  // shift of 256, for instance, becomes 0 and is skipped.
  ClampMembers();
  // With every value neutral the table is neither built nor applied, and colours skip that step.
  const BOOL bCurves = txc_fGammaCorr != 1.0f || txc_fContrast != 1.0f || txc_fBrightness != 0.0f ||
                       txc_iLevels != 256 || txc_fRedBias != 1.0f || txc_fGreenBias != 1.0f ||
                       txc_fBlueBias != 1.0f || txc_fRedBalance != 0.0f || txc_fGreenBalance != 0.0f ||
                       txc_fBlueBalance != 0.0f;
  UBYTE aubTable[768];
  if (bCurves) {
    SColorCurves cc;
    texBuildColorCurves(txc_fGammaCorr, txc_fBrightness, txc_fContrast, txc_fRedBias, txc_fGreenBias,
                        txc_fBlueBias, txc_fRedBalance, txc_fGreenBalance, txc_fBlueBalance, txc_bPreserveLuma,
                        txc_iLevels, cc);
    texColorCurvesTable(cc, aubTable);
  }
  // Fixed point with 256 as neutral: 1.5 gives 384, while 1.001 rounds back to 256 and counts as
  // no change.
  const INDEX iSaturation = (INDEX)std::lround(txc_fSaturation * 256.0f);
  const BOOL bHueSaturation = txc_iHueShift != 0 || iSaturation != 256;
  txc_pulPixels = (UBYTE *)memAllocateRaw((size_t)sqBlock);
  const ULONG *pulSource = (const ULONG *)pubSource;
  ULONG *pulTarget = (ULONG *)txc_pulPixels;
  const SQUAD ctPixels = sqBlock / 4;
  for (SQUAD i = 0; i < ctPixels; i++) {
    COLOR col = pulSource[i];
    if (bHueSaturation) col = texAdjustHueSaturation(col, txc_iHueShift, iSaturation);
    if (bCurves) {
      // The table holds three runs of 256 entries: bits 16 to 23 index the first, bits 8 to 15 the
      // second and the low byte the third. The top byte passes through unchanged. Hue and
      // saturation have already been applied, so the curves act on their result.
      col = (col & 0xFF000000UL) | ((COLOR)aubTable[(col >> 16) & 0xFF] << 16) |
            ((COLOR)aubTable[256 + ((col >> 8) & 0xFF)] << 8) | (COLOR)aubTable[512 + (col & 0xFF)];
    }
    pulTarget[i] = col;
  }
  txc_pixBuiltWidth = pixWidth;
  txc_pixBuiltHeight = pixHeight;
  txc_ctBuiltFrames = ctFrames;
  txc_ulBuiltFlags = ulFlags;
  // Must wait until the loop is done, because pubSource points into the block this may free.
  if (!bHadPixels) ptxSource->FreePixels();
  // Upload refuses to run while frame 0 has a handle, so textures of an earlier build have to go
  // first.
  ReleaseGfxTextures();
  Upload();
}

// ---- Upload

PIX texRoundDownMaxSize(PIX pixSize) {
  // Clamping to 16 first guarantees that the start value of the doubling fits: 1000 gives 512, 5
  // gives 16 and 9000 gives 4096.
  pixSize = std::clamp<PIX>(pixSize, 16, 4096);
  PIX pixPow2 = 16;
  while (pixPow2 * 2 <= pixSize) pixPow2 *= 2;
  return pixPow2;
}

// For 1024 x 512 with at most 65536 pixels and a largest dimension of 4096, the sizes tried are
// 1024 x 512, 512 x 256 and 256 x 128; the last has 32768 pixels, so the answer is 2.
INDEX texCountMipsToSkip(SQUAD sqMostPixels, PIX pixLargestDimension, PIX pixWidth, PIX pixHeight, PIX pixDepth) {
  PIX pixLargest = std::max({pixWidth, pixHeight, pixDepth});
  INDEX ctSkip = 0;
  // With no device the limit can be below 1: the halving ends at 1 x 1.
  while (((SQUAD)pixWidth * pixHeight > sqMostPixels || pixLargest > pixLargestDimension) &&
         (pixWidth > 1 || pixHeight > 1)) {
    pixWidth = std::max<PIX>(pixWidth / 2, 1);
    pixHeight = std::max<PIX>(pixHeight / 2, 1);
    pixLargest /= 2;
    ctSkip++;
  }
  return ctSkip;
}

// The device keeps what the processing made: plain pixels.
static GfxColorFormat UncompressedFormat(GfxColorFormat gcf) {
  if (gcf == GFX_RGBc) return GFX_RGB8;
  if (gcf == GFX_RGBcA || gcf == GFX_RGBAc) return GFX_RGBA8;
  return gcf;
}

BOOL CColorTexture::Upload(void) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  CTexture *ptxSource = Source();
  // Frame 0 stands for the whole list: once it has a handle, nothing is uploaded until
  // ReleaseGfxTextures clears it.
  if (pgd == nullptr || gfx_gaCurrentAPI == GFX_API_NULL || txc_pulPixels == nullptr || ptxSource == nullptr ||
      GetMemorySize() < 1 || FrameTexture(0) != 0) {
    return FALSE;
  }
  // The block was made for the shape the source had then.
  const INDEX ctFrames = txc_ctBuiltFrames;
  const PIX pixWidth = txc_pixBuiltWidth, pixHeight = txc_pixBuiltHeight;
  if (ctFrames < 1) return FALSE;
  txc_ahFrameTextures.assign((size_t)ctFrames, 0);
  tex_iBaseMip = std::clamp<INDEX>(tex_iBaseMip, 0, 5);
  tex_pixMaxSize = texRoundDownMaxSize(tex_pixMaxSize);
  // With a size setting of 512 and a device limit of 4096, a 2048 x 1024 source skips 2 levels to
  // fit 512 x 512 pixels; a base mip of 1 makes it 3, and 256 x 128 is uploaded.
  INDEX iSkip = (texCountMipsToSkip((SQUAD)tex_pixMaxSize * tex_pixMaxSize, gfx_pixMaxTextureSize, pixWidth,
                                    pixHeight, 1) + tex_iBaseMip) % 32;
  // The chain ends at 1 x 1: a skip past it would read beyond the block.
  iSkip = std::min(iSkip, texChainLevels(pixWidth, pixHeight) - 1);
  // The short side of a long texture reaches 0 before the long one: 256 x 4 shifted by 4 is 16 x
  // 0, raised to 16 x 1.
  const PIX pixUploadW = std::max<PIX>(pixWidth >> iSkip, 1), pixUploadH = std::max<PIX>(pixHeight >> iSkip, 1);
  const GfxColorFormat gcfDevice = UncompressedFormat(texContentFormat(GetFormat()));
  if (gcfDevice == GFX_FORMAT_NONE) return FALSE;
  const BOOL bCube = (txc_ulBuiltFlags & TXF_CUBEMAP) != 0;
  const BOOL bMipmaps = (txc_ulBuiltFlags & TXF_MIPMAPS) != 0;
  const INDEX ctFaces = bCube ? 6 : 1;
  const SQUAD sqChain = texChainSize(GFX_RGBA8, pixWidth, pixHeight);
  const SQUAD sqSkipped = texChainSize(GFX_RGBA8, pixWidth, pixHeight, iSkip);
  BOOL bAllMade = TRUE;
  for (INDEX iFrame = 0; iFrame < ctFrames; iFrame++) {
    INDEX &iTexture = txc_ahFrameTextures[iFrame];
    iTexture = bCube ? pgd->CreateTexture(pixUploadW, 0, 0, bMipmaps, gcfDevice)
                     : pgd->CreateTexture(pixUploadW, pixUploadH, 1, bMipmaps, gcfDevice);
    if (iTexture == 0) {
      bAllMade = FALSE;
      // One failed frame does not stop the others; its handle stays 0 and the result becomes
      // FALSE.
      continue;
    }
    for (INDEX iFace = 0; iFace < ctFaces; iFace++) {
      // Chains lie face after face within frame after frame: face 3 of frame 2 in a cube map is
      // chain 2 * 6 + 3 = 15. sqSkipped then steps over the dropped top levels inside that chain.
      const UBYTE *pubLevels = txc_pulPixels + sqChain * (iFrame * ctFaces + iFace) + sqSkipped;
      const INDEX iDeviceFace = bCube ? GFX_FACE_MIN + iFace : 0;
      pgd->UploadTexture(iTexture, pubLevels, GFX_RGBA8, 0, 15, iDeviceFace, iDeviceFace);
    }
  }
  return bAllMade;
}

// ---- Reflection hooks

void CColorTexture::mdPostChange(CMetaPointer, CMetaPointer) {
  // An edited value is stored back in range, and the old result is dropped so that the next use
  // shows the change.
  ClampMembers();
  DropProcessedContent();
}

void CColorTexture::mdVerify(void) {
  if (txc_bEditData) return;
  const CString strSource = Source() != nullptr ? obGetOwningFileName(Source()) : CString("?");
  conWarning("\"%1\" is using color-texture to modify \"%2\"; this is not allowed!\n", mdGetCurrentReadStreamName(),
             strSource);
}

// Records in txc_bEditData whether the object is marked edit-only in the graph being written;
// mdVerify reads that member to decide about its warning. Without a graph context, or when the
// object is not in it, the earlier value stays.
void CColorTexture::mdPreWrite(void) {
  CObjectGraphContext *pogc = mdGetCurrentDuplicationContext();
  if (pogc == nullptr) return;
  const INDEX iObject = pogc->FindObject(mdTypeOf<CColorTexture>(), this);
  if (iObject < 0) return;
  txc_bEditData = (pogc->ogc_aulObjectFlags[iObject] & OGF_EDITONLY) != 0;
}

namespace {
constexpr SDeclMember _admColorTexture[] = {
  MD_MEMBER(CColorTexture, txc_ptxSrc, mdByIndex(0)).Display("Texture"),
  MD_MEMBER(CColorTexture, txc_iHueShift, "INDEX").Display("Hue shift"),
  MD_MEMBER(CColorTexture, txc_fSaturation, "FLOAT").Display("Saturation"),
  MD_MEMBER(CColorTexture, txc_fBrightness, "FLOAT").Display("Brightness"),
  MD_MEMBER(CColorTexture, txc_fContrast, "FLOAT").Display("Contrast"),
  MD_MEMBER(CColorTexture, txc_fGammaCorr, "FLOAT").Display("Gamma correction"),
  MD_MEMBER(CColorTexture, txc_iLevels, "INDEX").Display("Levels"),
  MD_MEMBER(CColorTexture, txc_fRedBias, "FLOAT").Display("Red bias"),
  MD_MEMBER(CColorTexture, txc_fGreenBias, "FLOAT").Display("Green bias"),
  MD_MEMBER(CColorTexture, txc_fBlueBias, "FLOAT").Display("Blue bias"),
  MD_MEMBER(CColorTexture, txc_fRedBalance, "FLOAT").Display("Red balance"),
  MD_MEMBER(CColorTexture, txc_fGreenBalance, "FLOAT").Display("Green balance"),
  MD_MEMBER(CColorTexture, txc_fBlueBalance, "FLOAT").Display("Blue balance"),
  MD_MEMBER(CColorTexture, txc_bPreserveLuma, "BOOL").Display("Preserve luminosity"),
  MD_MEMBER(CColorTexture, txc_bEditData, "BOOL"),
};
constexpr SDeclRecord _adrColorTexture[] = {
  mdSmartPointerType(0, "Ptr<CTexture>", "CTexture"),
  mdStruct<CColorTexture>("CColorTexture").Base("CTexture").Members(_admColorTexture),
};
}  // namespace
MD_DECLARE_BLOCK("Engine", "Graphics/ColorTexture", _adrColorTexture);
