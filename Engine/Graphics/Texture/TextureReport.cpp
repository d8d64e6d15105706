// The texture report of the console: counts, device memory and pixels of
// the device textures by dimension, type, size and format.

#include "Engine/Graphics/Texture/TextureReload.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Sync/Sync.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/Texture/Texture.h"
#include <vector>

namespace {

// The sums of one report row. They start at zero, so a row that no texture falls into still
// prints, with zeros.
struct STextureTally {
  INDEX tt_ctTextures = 0;
  UQUAD tt_uqBytes = 0;
  UQUAD tt_uqPixels = 0;

  void Add(UQUAD uqBytes, UQUAD uqPixels) {
    tt_ctTextures++;
    tt_uqBytes += uqBytes;
    tt_uqPixels += uqPixels;
  }
};

// Indexes into the row tallies. A measured texture lands in one row of each group: 2D or cube map,
// one type, one size; the row without mipmaps comes on top of the first group. TRR_COUNT sizes the
// array and has to stay last.
enum ETextureReportRow : INDEX {
  TRR_2D, TRR_CUBEMAP, TRR_NOMIPMAP,
  TRR_COLORMAP, TRR_NORMALMAP, TRR_LIGHTMAP,
  TRR_UPTO256, TRR_512, TRR_1024, TRR_2048UP,
  TRR_COUNT
};

struct SReportFormatLine {
  GfxColorFormat rfl_gcf;
  const char *rfl_strTemplate;
};

// The order here is the print order, and the format tallies run parallel to it by index. Each
// template takes the count, its share, the megabytes and their share, in that order.
const SReportFormatLine _arflFormatLines[] = {
  {GFX_RGB8, "  32bit color opaque: %1 (%2%%) (%3 MB (%4%%))\n"},
  {GFX_RGBA8, "   32bit color trans: %1 (%2%%) (%3 MB (%4%%))\n"},
  {GFX_RGB5, "  16bit color opaque: %1 (%2%%) (%3 MB (%4%%))\n"},
  {GFX_RGBA4, "   16bit color trans: %1 (%2%%) (%3 MB (%4%%))\n"},
  {GFX_RGBE8, "     32bit color HDR: %1 (%2%%) (%3 MB (%4%%))\n"},
  {GFX_RGBE16, "     64bit color HDR: %1 (%2%%) (%3 MB (%4%%))\n"},
  {GFX_L8, "    8bit gray opaque: %1 (%2%%) (%3 MB (%4%%))\n"},
  {GFX_LA8, "    16bit gray trans: %1 (%2%%) (%3 MB (%4%%))\n"},
  {GFX_A8, "     8bit alpha only: %1 (%2%%) (%3 MB (%4%%))\n"},
  {GFX_RGBc, "   4bit compr opaque: %1 (%2%%) (%3 MB (%4%%))\n"},
  {GFX_RGBcA, "   8bit compr transl: %1 (%2%%) (%3 MB (%4%%))\n"},
  {GFX_RGBAc, "    8bit compr alpha: %1 (%2%%) (%3 MB (%4%%))\n"},
};

// A share in percent; nothing measured is no share at all.
FLOAT ReportPercent(UQUAD uqPart, UQUAD uqWhole) {
  // Divided as DOUBLE, as an integer division would cut the fraction: 1 of 8 gives 12.5.
  return uqWhole == 0 ? 0.0f : (FLOAT)((DOUBLE)uqPart * 100.0 / (DOUBLE)uqWhole);
}

FLOAT ReportMega(UQUAD uq) { return (FLOAT)((DOUBLE)uq / (1024.0 * 1024.0)); }

void PrintTallyLine(const char *strName, const char *strWidth, const STextureTally &tt, INDEX ctMeasured,
                    UQUAD uqTotalBytes) {
  conInfo("%1: %2 (%3%%) (%4 MB (%5%%), %6 Mpix)\n", fmtOption(strName, strWidth), fmtOption(tt.tt_ctTextures, "4"),
          fmtOption(ReportPercent((UQUAD)tt.tt_ctTextures, (UQUAD)ctMeasured), "5.1f"),
          fmtOption(ReportMega(tt.tt_uqBytes), "5.1f"), fmtOption(ReportPercent(tt.tt_uqBytes, uqTotalBytes), "5.1f"),
          fmtOption(ReportMega(tt.tt_uqPixels), "5.1f"));
}

// Half the bits of the area, rounded up: 2^(2 class) is the square of the
// same area or the next larger one.
INDEX ReportSizeClass(PIX pixWidth, PIX pixHeight) {
  // Widened to 64 bits before the product, so that large sides do not overflow a narrower type; a
  // negative side counts as zero.
  const UQUAD uqArea = (UQUAD)(pixWidth > 0 ? pixWidth : 0) * (UQUAD)(pixHeight > 0 ? pixHeight : 0);
  // __builtin_clzll is undefined for zero, so an empty area leaves here.
  if (uqArea == 0) return 0;
  INDEX iBit = 63 - __builtin_clzll(uqArea);
  // An area between two powers of two counts as the upper one: 500 x 500 is 250000, its top bit is
  // 17 (131072), it goes up to 18 and gives class 9, the 512 row.
  if ((uqArea & (uqArea - 1)) != 0) iBit++;
  return iBit / 2;
}

}  // namespace

// Measures first and prints after, since the shares need the final totals. The list lock is held
// to the end.
void texReportStatistics(void) {
  CSyncLock sl(texGetTextureListLock());
  // Asking for a device texture may upload, and an upload may make or drop
  // textures: the walk goes over a copy.
  std::vector<CTexture *> aptx;
  const INDEX ctLive = texGetLiveTextureCount();
  aptx.reserve((size_t)ctLive);
  for (INDEX i = 0; i < ctLive; i++) aptx.push_back(texGetLiveTexture(i));

  STextureTally attRows[TRR_COUNT];
  STextureTally attFormats[sizeof(_arflFormatLines) / sizeof(_arflFormatLines[0])];
  // Counts the textures that pass all the skips below; the shares are taken of this number and not
  // of the live textures.
  INDEX ctMeasured = 0;
  UQUAD uqTotalBytes = 0;
  for (CTexture *ptx : aptx) {
    // Textures in atlas pages are counted with their page.
    if (ptx == nullptr || ptx->HasUVMapping()) continue;
    const INDEX iHandle = ptx->GetGfxTexture();
    if (iHandle == 0) continue;
    const SGfxTexture *pgt = gfxGetTexture(iHandle);
    if (pgt == nullptr) continue;
    const GfxColorFormat gcf = (GfxColorFormat)pgt->tx_ubFormat;
    const BOOL bMipmaps = (pgt->tx_ubFlags & GFXTF_MIPMAPS) != 0;
    const BOOL bCube = (pgt->tx_ubFlags & GFXTF_CUBEMAP) != 0;
    const PIX pixWidth = pgt->tx_uwWidth, pixHeight = pgt->tx_uwHeight;
    const UQUAD uqBytes = gfxTextureSize(gcf, pixWidth, pixHeight, 1, bMipmaps, bCube);
    // The same shape sized at 4 bytes a pixel and divided by 4 gives its pixels, mipmaps and cube
    // faces included, whatever the real format is.
    const UQUAD uqPixels = gfxTextureSize(GFX_RGBA8, pixWidth, pixHeight, 1, bMipmaps, bCube) / 4;
    ctMeasured++;
    uqTotalBytes += uqBytes;

    attRows[bCube ? TRR_CUBEMAP : TRR_2D].Add(uqBytes, uqPixels);
    if (!bMipmaps) attRows[TRR_NOMIPMAP].Add(uqBytes, uqPixels);
    const ULONG ulFlags = ptx->GetFlags();
    // The light map flag wins when both are set; a texture with neither is a color map.
    const INDEX iType = (ulFlags & TXF_LIGHTMAP) ? TRR_LIGHTMAP : (ulFlags & TXF_NORMAP) ? TRR_NORMALMAP : TRR_COLORMAP;
    attRows[iType].Add(uqBytes, uqPixels);
    const INDEX iClass = ReportSizeClass(pixWidth, pixHeight);
    // Class 8 stands for 256 x 256, 9 for 512 x 512 and 10 for 1024 x 1024; 11 and up share the
    // last row.
    const INDEX iSize = iClass <= 8 ? TRR_UPTO256 : iClass == 9 ? TRR_512 : iClass == 10 ? TRR_1024 : TRR_2048UP;
    attRows[iSize].Add(uqBytes, uqPixels);
    // A format missing from the table gets no line but is in the totals, so the format shares can
    // add up to less than 100.
    for (size_t i = 0; i < sizeof(_arflFormatLines) / sizeof(_arflFormatLines[0]); i++) {
      if (_arflFormatLines[i].rfl_gcf == gcf) attFormats[i].Add(uqBytes, uqPixels);
    }
  }

  conInfo("\nTextures report...\n");
  conInfo("\n(by dimension)\n");
  PrintTallyLine("2D", "10", attRows[TRR_2D], ctMeasured, uqTotalBytes);
  PrintTallyLine("CubeMap", "10", attRows[TRR_CUBEMAP], ctMeasured, uqTotalBytes);
  PrintTallyLine("NoMipMap", "10", attRows[TRR_NOMIPMAP], ctMeasured, uqTotalBytes);
  conInfo("\n(by type)\n");
  PrintTallyLine("ColorMap", "10", attRows[TRR_COLORMAP], ctMeasured, uqTotalBytes);
  PrintTallyLine("NormalMap", "10", attRows[TRR_NORMALMAP], ctMeasured, uqTotalBytes);
  PrintTallyLine("LightMap", "10", attRows[TRR_LIGHTMAP], ctMeasured, uqTotalBytes);
  conInfo("\n(by size)\n");
  PrintTallyLine("<=256x256", "11", attRows[TRR_UPTO256], ctMeasured, uqTotalBytes);
  PrintTallyLine("512x512", "11", attRows[TRR_512], ctMeasured, uqTotalBytes);
  PrintTallyLine("1024x1024", "11", attRows[TRR_1024], ctMeasured, uqTotalBytes);
  PrintTallyLine(">=2048x2048", "11", attRows[TRR_2048UP], ctMeasured, uqTotalBytes);
  conInfo("\n(by format)\n");
  for (size_t i = 0; i < sizeof(_arflFormatLines) / sizeof(_arflFormatLines[0]); i++) {
    const STextureTally &tt = attFormats[i];
    conInfo(_arflFormatLines[i].rfl_strTemplate, fmtOption(tt.tt_ctTextures, "4"),
            fmtOption(ReportPercent((UQUAD)tt.tt_ctTextures, (UQUAD)ctMeasured), "6.2f"),
            fmtOption(ReportMega(tt.tt_uqBytes), "6.2f"), fmtOption(ReportPercent(tt.tt_uqBytes, uqTotalBytes), "6.2f"));
  }
  conInfo("\n");
}
