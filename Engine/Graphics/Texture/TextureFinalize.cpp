// The finalization of texture content for a platform: the content shipped
// for it is already reduced, gamma-converted and compressed as the platform
// wants, so nothing of that is left for load time.

#include "Engine/Graphics/Texture/BaseTexture.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Graphics/Texture/Pixels/TextureCompression.h"
#include "Engine/Graphics/Texture/Pixels/TexturePixels.h"
#include <algorithm>
#include <cstring>

// Consoles get at most 1024 and compress what is worth it; the rest 4096.
static constexpr PIX FIN_CONSOLE_LARGEST = 1024;
static constexpr PIX FIN_LARGEST = 4096;
static constexpr PIX FIN_DEVICE_LIMIT = 4096;
// A colour map of at most this many pixels stays uncompressed on consoles.
static constexpr SQUAD FIN_SMALL_COLOR_MAP = 65536;
// Both sides must be at least this for compression here.
static constexpr PIX FIN_MIN_COMPRESSED_SIDE = 8;

static BOOL IsPowerOfTwo(PIX pix) { return pix > 0 && (pix & (pix - 1)) == 0; }

// Moves the levels from iSkip on to the front of every face's chain and
// shrinks the content to the smaller chains.
static void DropTopLevels(CBaseTexture &tx, INDEX iSkip, INDEX ctChains) {
  const GfxColorFormat gcf = tx.GetContentFormat();
  const PIX pixW = tx.tx_pixWidth, pixH = tx.tx_pixHeight;
  const PIX pixNewW = std::max<PIX>(1, pixW >> iSkip), pixNewH = std::max<PIX>(1, pixH >> iSkip);
  const SQUAD sqOldChain = texChainSize(gcf, pixW, pixH);
  const SQUAD sqNewChain = texChainSize(gcf, pixNewW, pixNewH);
  const SQUAD sqDropped = texChainSize(gcf, pixW, pixH, iSkip);
  UBYTE *pub = tx.tx_aubContent.sa_pItems;
  // Targets never pass their sources, so front to back is safe.
  for (INDEX iChain = 0; iChain < ctChains; iChain++) {
    memmove(pub + iChain * sqNewChain, pub + iChain * sqOldChain + sqDropped, (size_t)sqNewChain);
  }
  tx.tx_aubContent.Resize((INDEX)(sqNewChain * ctChains));
  tx.tx_pixWidth = pixNewW;
  tx.tx_pixHeight = pixNewH;
}

// Compresses every chain of the 32-bit content into new content.
static void CompressContent(CBaseTexture &tx, GfxColorFormat gcfTarget, INDEX ctChains) {
  const PIX pixW = tx.tx_pixWidth, pixH = tx.tx_pixHeight;
  const SQUAD sqSourceChain = texChainSize(tx.GetContentFormat(), pixW, pixH);
  const SQUAD sqTargetChain = texChainSize(gcfTarget, pixW, pixH);
  CStaticArray<UBYTE> aubCompressed;
  aubCompressed.New((INDEX)(sqTargetChain * ctChains));
  for (INDEX iChain = 0; iChain < ctChains; iChain++) {
    const ULONG *pulSource = (const ULONG *)(tx.tx_aubContent.sa_pItems + iChain * sqSourceChain);
    texCompressDXT(pulSource, aubCompressed.sa_pItems + iChain * sqTargetChain, pixW, pixH, TRUE, gcfTarget);
  }
  tx.tx_aubContent = std::move(aubCompressed);
}

void CBaseTexture::Finalize(ULONG ulPlatform, const CString &strName) {
  const BOOL bHasContent = tx_aubContent.Count() > 0;
  if (tx_pixWidth < 1 || tx_pixHeight < 1 || tx_eFormat == TXF_NONE || (!bHasContent && tx_pubPixels == nullptr)) {
    conWarning("Cannot finalize texture that doesn't have a content (\"%1\").\n", strName);
    return;
  }
  if (((tx_ulFlags & TXF_MODIFIED) && tx_pubPixels != nullptr) || !bHasContent) SetContent(tx_pubPixels, TRUE);

  const BOOL bConsole = (ulPlatform & (PLA_XENON | PLA_CELL)) != 0;
  PIX pixLargest = FIN_LARGEST;
  BOOL bCompress = FALSE;
  if (bConsole) {
    pixLargest = FIN_CONSOLE_LARGEST;
    const BOOL bColorMap = !(tx_ulFlags & (TXF_LIGHTMAP | TXF_NORMAP));
    const BOOL bSmall = (SQUAD)tx_pixWidth * tx_pixHeight <= FIN_SMALL_COLOR_MAP;
    bCompress = !(tx_ulFlags & TXF_CONSTANT) && !texIsCompressed(tx_eFormat) && !(bColorMap && bSmall);
  }
  INDEX iSkip = GetMipSkip(0, pixLargest, FIN_DEVICE_LIMIT);
  for (const CPlatformMip &pm : tx_apmPlatformMips) {
    if (!(pm.pm_ePlatforms & ulPlatform)) continue;
    iSkip = std::max(iSkip, pm.pm_i1stMip);
    if (pm.pm_bCompress) bCompress = TRUE;
  }
  if (!IsPowerOfTwo(tx_pixWidth) || !IsPowerOfTwo(tx_pixHeight)) bCompress = FALSE;
  tx_apmPlatformMips.Clear();

  // Plain bytes from here on: unpacked, joined and checked against the size
  // they must have (a texture of the wrong size is emptied and stops here).
  FreeUnpacked();
  if (!MakeContentPlain()) return;

  const INDEX ctChains = GetFaceCount() * GetFrameCount();
  // A chain ends at 1 x 1; no skip may pass its last level.
  iSkip = std::clamp<INDEX>(iSkip, 0, texChainLevels(tx_pixWidth, tx_pixHeight) - 1);
  BOOL bChanged = FALSE;
  if (iSkip > 0) {
    DropTopLevels(*this, iSkip, ctChains);
    bChanged = TRUE;
  }
  if ((ulPlatform & PLA_XENON) && !(tx_ulFlags & (TXF_NORMAP | TXF_NOPWL))) {
    texConvertToPWL(GetContentFormat(), tx_aubContent.sa_pItems, tx_aubContent.Count());
    bChanged = TRUE;
  }
  const TexFormat tfTarget = texFormatFromGfx(ChooseGfxFormat(bCompress));
  if (tx_pixWidth >= FIN_MIN_COMPRESSED_SIDE && tx_pixHeight >= FIN_MIN_COMPRESSED_SIDE &&
      !texIsCompressed(tx_eFormat) && texIsCompressed(tfTarget)) {
    CompressContent(*this, texContentFormat(tfTarget), ctChains);
    tx_eFormat = tfTarget;
    bChanged = TRUE;
  }
  // A pixel block of the old content would be read as the new one.
  if (bChanged) FreePixelBlock();
  tx_ulFlags |= TXF_DONTPACK;
}
