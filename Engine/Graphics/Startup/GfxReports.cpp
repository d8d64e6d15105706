// The device report (gfxInfo), the memory report (gfxMemoryInfo) and the
// console functions of the graphics start-up.

#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Sync/Sync.h"
#include "Engine/Graphics/Buffers/GfxLeasing.h"
#include "Engine/Graphics/Buffers/VertexBuffer.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Startup/PerformanceTest.h"
#include "Engine/Graphics/Startup/TextureSettings.h"
#include "Engine/Graphics/Texture/Leasing/TextureLeasing.h"
#include "Engine/Graphics/Texture/TextureFacts.h"
#include "Engine/Graphics/TextureFilterNames.h"
#include "Engine/Input/WindowSystem/WindowSystem.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>

// The models' GPU skinning switch, which the report prints.
BOOL mdl_bHardwareSkinning = TRUE;

static constexpr ULONG ulSaved = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK | MDGF_SAVED;
// The first three variables keep their values through MDGF_SAVED. The two throughput values at the
// end are console variables without that flag.
static constexpr SDeclRecord _adrGfxReports[] = {
  MD_GLOBAL(mdl_bHardwareSkinning, "BOOL").Flags(ulSaved),
  MD_GLOBAL(gfx_iAntiAliasingSamples, "INDEX").Flags(ulSaved),
  MD_GLOBAL(sha_bNoProgressBar, "INDEX").Flags(ulSaved),
  MD_FUNCTION(0, gfxInfo, "void"),
  MD_FUNCTION(1, gfxMemoryInfo, "void"),
  MD_FUNCTION(2, gfxRestart, "void"),
  MD_FUNCTION(3, gfxResetRenderingDevice, "void"),
  MD_FUNCTION(4, gfxTestPerformance, "void"),
  MD_FUNCTION(5, jorrTestGPUPerformance, "void"),
  MD_GLOBAL(gfx_fVtxThroughput, "FLOAT").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
  MD_GLOBAL(gfx_fPixThroughput, "FLOAT").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
};
MD_DECLARE_BLOCK("Engine", "Graphics/GfxReports", _adrGfxReports);

// Rounds to the nearest multiple of 16, halves upwards: 8188 gives (16376 + 16) / 32 = 512, times
// 16 = 8192, while 7 gives 0. Doubling in 64 bits keeps a large size from overflowing.
ULONG gfxRoundVideoMemory(ULONG ulMB) { return (ULONG)(((UQUAD)ulMB * 2 + 16) / 32 * 16); }

// Maps a PCI vendor ID to a display name. An ID outside the table gives "unknown", so callers can
// print the result without a null test.
const char *gfxGetVendorName(ULONG ulVendorID) {
  switch (ulVendorID) {
    case 0x1002: return "ATI";
    case 0x102B: return "Matrox";
    case 0x104A: return "STMicro";
    case 0x10DE: return "nVidia";
    case 0x1106: return "VIA";
    case 0x121A: return "3DFX";
    case 0x18CA: return "XGI";
    case 0x5333: return "S3";
    case 0x8086: return "Intel";
    default: return "unknown";
  }
}

// Writes the low 16 bits as four upper-case digits with leading zeros, taking the highest digit
// first through shifts of 12, 8, 4 and 0. Higher bits are dropped: 0x1106 gives "1106" and 0x2A
// gives "002A".
static CString Hex4(ULONG ul) {
  static const char achHex[] = "0123456789ABCDEF";
  char ach[5];
  for (INDEX i = 0; i < 4; i++) ach[i] = achHex[(ul >> (12 - 4 * i)) & 0xF];
  ach[4] = 0;
  return CString(ach);
}

static CString OneDecimal(DOUBLE d) { return CString::PrintF("%1", (FLOAT)((SQUAD)(d * 10.0 + 0.5) / 10.0)); }

// Items of a list in brackets: " (" before the first, ", " before the others.
class CBracketList {
public:
  CString bl_strText;
  BOOL bl_bAny = FALSE;
  // Leaves the bracket open, so further items can follow. Adding "512 for normalmaps" and "256 for
  // lightmaps" makes " (512 for normalmaps, 256 for lightmaps" until Closed supplies the end.
  void Add(const CString &strItem) {
    bl_strText += bl_bAny ? ", " : " (";
    bl_strText += strItem;
    bl_bAny = TRUE;
  }
  // An empty list gives an empty string instead of "()", so the result can be put into a line
  // without a test. The stored text is not changed.
  CString Closed(void) const { return bl_bAny ? bl_strText + ")" : CString(); }
};

static void PrintTextureSettings(void) {
  // The clamped limits are written back, so printing the report can change these two settings. The
  // color and normal-map limits are only read here.
  tex_pixMaxSize = texClampMaxSize(tex_pixMaxSize);
  lmp_pixMaxSize = texClampMaxSize(lmp_pixMaxSize);
  CBracketList blLimits;
  // Each skipped mip halves the size: 2048 with base mip 2 prints as 512. The clamp keeps a
  // negative or huge setting from making an invalid shift.
  const PIX pixMax = tex_pixMaxSize >> std::clamp<INDEX>(tex_iBaseMip, 0, 15);
  struct { PIX pix; INDEX iMip; const char *strWhat; } alimits[] = {
    {cmp_pixMaxSize, cmp_iBaseMip, "color/glossmaps"}, {nmp_pixMaxSize, nmp_iBaseMip, "normalmaps"},
    {lmp_pixMaxSize, lmp_iBaseMip, "lightmaps"},
  };
  for (const auto &l : alimits) {
    const PIX pix = l.pix >> std::clamp<INDEX>(l.iMip, 0, 15);
    if (pix < tex_pixMaxSize) blLimits.Add(CString::PrintF("%1 for %2", pix, l.strWhat));
  }
  conLog("Max size: %1x%1%2\n", pixMax, blLimits.Closed());
  CString strFirst, strSecond;
  texDescribeQuality(tex_bLowQuality, strFirst, strSecond);
  CBracketList blQuality;
  // With low quality set for textures as a whole, the exceptions per group are left out. They are
  // listed only when the general setting is off.
  if (!tex_bLowQuality) {
    struct { BOOL b; const char *strWhat; } aq[] = {
      {cmp_bLowQuality, "color/glossmaps"}, {nmp_bLowQuality, "normalmaps"}, {lmp_bLowQuality, "lightmaps"}};
    BOOL bFirst = TRUE;
    for (const auto &q : aq) {
      if (!q.b) continue;
      // Writes the list text directly because its opening differs from the one Add makes. bl_bAny
      // must then be set by hand, or Closed would discard the text. Color and light maps together
      // give " (compressed color/glossmaps, lightmaps)".
      blQuality.bl_strText += bFirst ? " (compressed " : ", ";
      blQuality.bl_strText += q.strWhat;
      blQuality.bl_bAny = TRUE;
      bFirst = FALSE;
    }
  }
  conLog("Quality: %1, %2%3\n", strFirst, strSecond, blQuality.Closed());
}

static void PrintFullReport(void) {
  conLog("\n");
  conLog("* Textures...\n");
  conLog("Texture mapping units: %1\n", gfx_ctTextureUnits);
  if (gfx_iMaxTextureAnisotropy > 1) conLog("Anisotropic filtering: %1 degrees supported\n", gfx_iMaxTextureAnisotropy);
  else conLog("Anisotropic filtering: not supported\n");
  if (gfx_fMaxTextureLODBias != 0) conLog("LOD bias range: +/-%1 mips\n", OneDecimal(gfx_fMaxTextureLODBias));
  else conLog("LOD bias range: not supported\n");
  conLog("  Non-power-of-2 size: %1 supported\n", (gfx_ulCapabilities & GFXF_NONPOW2) ? "fully" : "conditionally");
  if (gfx_gaCurrentAPI == GFX_API_D3D) conLog("Texture compression: supported (DXTC)\n");
  else if (gfx_gaCurrentAPI == GFX_API_OGL) conLog("Texture compression: supported%1\n", (gfx_ulCapabilities & GFXF_S3TC) ? " (S3TC)" : "");
  else conLog("Texture compression: not supported\n");
  conLog("Max dimensions:\n");
  conLog("2D & cube-map: %1x%1\n", gfx_pixMaxTextureSize);
  conLog("volume maps: %1x%1x%1\n", gfx_pixMaxVolumeTextureSize);
  conLog("\n");

  conLog("* Texture settings...\n");
  PrintTextureSettings();
  // The name comes from the filter in effect, clamped so that it stays inside the name table. The
  // number in brackets is the setting itself, which can differ from it.
  conLog("Filtering: %1 (%2)\n", gfx_astrFilteringModeNames[std::clamp<INDEX>(gfx_iCurrentTexFilter, 0, GFX_FILTERING_MODES - 1)],
         tex_iFiltering);
  if (tex_iAnisotropy > 1) conLog("Anisotropy: %1 degrees\n", tex_iAnisotropy);
  else conLog("Anisotropy: none\n");
  // Rounds to two decimals away from zero, so the half must carry the sign of the bias: -0.756
  // becomes -75.6 - 0.5, cut to -76, and prints as -0.76. Adding +0.5 would give -0.75.
  if (tex_fLODBias != 0) conLog("LOD bias: %1\n", CString::PrintF("%1", (FLOAT)((SQUAD)(tex_fLODBias * 100 + (tex_fLODBias < 0 ? -0.5f : 0.5f)) / 100.0)));
  else conLog("LOD bias: none\n");
  conLog("\n");

  conLog("* Texture objects... \n");
  INDEX actTextures[3] = {0, 0, 0};
  DOUBLE adBytes[3] = {0, 0, 0}, adPixels[3] = {0, 0, 0};
  for (const SGfxTexture &tx : gfx_atxTextures.ht_aRecords) {
    // Table records without a device object hold no texture and must not be counted.
    if (tx.tx_pvObject == nullptr) continue;
    const GfxColorFormat gcf = (GfxColorFormat)tx.tx_ubFormat;
    // The canvas flag is tested first, so a canvas counts as a canvas whatever its format. The
    // group numbers 0, 1 and 2 must match the order of the texts in astrGroups.
    const INDEX iGroup = (tx.tx_ubFlags & GFXTF_CANVAS) ? 2 : (gcf == GFX_RGBc || gcf == GFX_RGBcA || gcf == GFX_RGBAc) ? 0 : 1;
    actTextures[iGroup]++;
    adBytes[iGroup] += tx.tx_ulSize;
    // Asks for the size the texture would have at four bytes a texel and divides by 4, which gives
    // the texel count independent of the real format. A 256 x 256 texture without mipmaps has
    // 65536 texels, or 0.0625 Mpix, printed as 0.1.
    adPixels[iGroup] += (DOUBLE)gfxTextureSize(GFX_RGBA8, tx.tx_uwWidth, tx.tx_uwHeight, tx.tx_uwDepth,
                                               (tx.tx_ubFlags & GFXTF_MIPMAPS) != 0, (tx.tx_ubFlags & GFXTF_CUBEMAP) != 0) / 4;
  }
  static const char *const astrGroups[3] = {"Compressed: %1 (%2 MB in %3 Mpix)\n", "Uncompressed: %1 (%2 MB in %3 Mpix)\n",
                                            "Canvases: %1 (%2 MB in %3 Mpix)\n"};
  for (INDEX i = 0; i < 3; i++) {
    conLog(astrGroups[i], actTextures[i], OneDecimal(adBytes[i] / 1048576), OneDecimal(adPixels[i] / 1048576));
  }
  conLog("\n");

  conLog("* Misc...\n");
  conLog("Wait for VSync: %1\n", gfx_iWaitVSyncs > 0 ? "yes" : "no");
  conLog("Sync with GPU: %1", gfx_iFinish == 1 ? "before rendering\n" : gfx_iFinish == 2 ? "after swap\n"
                              : gfx_iFinish == 3 ? "before swap\n" : "disabled\n");
  conLog("Occlusion query: %1supported\n", (gfx_ulCapabilities & GFXF_OCCLUSIONQUERY) ? "" : "not ");
  conLog("Event query: %1supported\n", (gfx_ulCapabilities & GFXF_EVENTQUERY) ? "" : "not ");
  if (gfx_ctMultiSamplesSet > 1) conLog("Anti-aliasing: enabled (%1 samples)\n", gfx_ctMultiSamplesSet);
  else conLog("Anti-aliasing: disabled\n");
  conLog("\n");

  conLog("* Shaders...\n");
  // Holds for a Direct3D device that lacks the GFXF_HWTNL capability. It marks the vertex program
  // version here and makes the skinning line further down say "not supported", whatever
  // mdl_bHardwareSkinning holds.
  const BOOL bSoftwareVP = gfx_gaCurrentAPI == GFX_API_D3D && !(gfx_ulCapabilities & GFXF_HWTNL);
  // Versions are stored as ten times the number, so 30 prints as 3.0.
  conLog("Vertex program version: %1.%2%3\n", gfx_iVertexProgramVersion / 10, gfx_iVertexProgramVersion % 10,
         bSoftwareVP ? " (software)" : "");
  conLog("Pixel program version: %1.%2\n", gfx_iPixelProgramVersion / 10, gfx_iPixelProgramVersion % 10);
  INDEX actVertex[4] = {0, 0, 0, 0}, actPixel[4] = {0, 0, 0, 0};
  for (const TGfxProgram &gp : gfx_agpPrograms.ht_aRecords) {
    // Kind 0 marks a record without a program. Of the others, whatever is not a pixel program is
    // counted as a vertex program.
    if (gp.gp_ubKind == 0) continue;
    INDEX *pct = gp.gp_ubKind == GFX_PIXEL_PROG ? actPixel : actVertex;
    // The mask keeps the index inside the four counters. State 0 is counted too but not printed,
    // so the three numbers can add up to less than the number of programs.
    pct[gp.gp_ubState & 3]++;
  }
  conLog("Vertex programs: %1/%2/%3 (preloaded/compiled/created)\n", actVertex[1], actVertex[2], actVertex[3]);
  conLog("Pixel programs: %1/%2/%3\n", actPixel[1], actPixel[2], actPixel[3]);
  conLog("\n");

  conLog("* Geometry...\n");
  // Each of the two APIs is judged by its own capability bit, so the software renderer reports
  // "not supported".
  const BOOL bVideoMemory = (gfx_gaCurrentAPI == GFX_API_OGL && (gfx_ulCapabilities & GFXF_CLIPPLANES)) ||
                            (gfx_gaCurrentAPI == GFX_API_D3D && (gfx_ulCapabilities & GFXF_HWVERTEXPROC));
  conLog("GPU video memory usage: %1supported\n", bVideoMemory ? "" : "not ");
  conLog("GPU (hardware) skinning: %1\n", bSoftwareVP ? "not supported" : mdl_bHardwareSkinning ? "enabled" : "disabled");
  INDEX ctVB = 0, ctIB = 0;
  DOUBLE dVB = 0, dIB = 0;
  for (const SGfxBuffer &gb : gfx_agbBuffers.ht_aRecords) {
    if (gb.gb_ulSize == 0) continue;
    // Vertex buffers are the ones created with GFX_UNDEFINED in place of an index format, as
    // MakeSharedGeometry does. Buffers with an index format such as GFX_UWORD go to the index
    // sums.
    if (gb.gb_ubUsage == GFX_UNDEFINED) { ctVB++; dVB += gb.gb_ulSize; }
    else { ctIB++; dIB += gb.gb_ulSize; }
  }
  conLog("Vertex buffers created: %1 (%2 MB)\n", ctVB, OneDecimal(dVB / 1048576));
  conLog("Index buffers created: %1 (%2 MB)\n", ctIB, OneDecimal(dIB / 1048576));
  conLog("\n");
}

// Prints the adapter summary and, unless gfx_bShortReport is set, the full report after it.
// gfxStartup sets that flag around its own call, so the console command gets the long form.
void gfxGetInfoText(void) {
  // The report's lines stay together in the log.
  CSyncLock slLog(con_logMain.log_smLock);
  if (gfx_gaCurrentAPI == GFX_API_NULL) {
    if (!gfx_bShortReport) conLog("\nUsing dummy GfxDevice.\n\n");
    return;
  }
  conLog("\n");
  conLog("Gfx API: %1", gfx_gaCurrentAPI == GFX_API_OGL ? "OpenGL\n" : gfx_gaCurrentAPI == GFX_API_D3D ? "Direct3D\n"
                                                                                                     : "Software Renderer\n");
  // Without a window system or a main window the size is reported as 0 x 0.
  PIX pixW = 0, pixH = 0;
  IWindowSystem *pws = wnd_pWindowSystem;
  if (pws != nullptr && pws->GetMainWindow() != nullptr) {
    const Box2l box = pws->GetClientRect(pws->GetMainWindow());
    pixW = box.x1 - box.x0;
    pixH = box.y1 - box.y0;
  }
  conLog("%1: %2 x %3\n", (gfx_ulCapabilities & GFXF_FULLSCREEN) ? "Resolution" : "Window", pixW, pixH);
  const SGfxAdapterInfo &ai = gfxGetCurrentAdapter();
  // The placeholders are numbered, so the name, which is the second argument, prints ahead of the
  // ID.
  conLog("Vendor: %2 (0x%1)\n", Hex4(ai.ai_ulVendorID), gfxGetVendorName(ai.ai_ulVendorID));
  conLog("Driver: %2 (0x%1)\n", Hex4(ai.ai_ulDeviceID), ai.ai_strDriver);
  conLog("Renderer: %1\n", ai.ai_strDescription);
  conLog("Version: %1\n", ai.ai_strVersion);
  conLog("Video memory size: %1 MB\n", gfxRoundVideoMemory(gfx_ulVideoMemoryMB));
  conLog("Available for textures: %1 MB\n", gfx_ulFreeTextureMemoryMB);
  conLog("Active GPU(s): %1\n", gfx_ctConcurrentGPUs);
  if (gfx_ulCapabilities & GFXF_OLDDRIVER) conWarning("Display driver is too old, please update it ASAP!\n");
  if (gfx_gaCurrentAPI == GFX_API_D3D && (gfx_ulCapabilities & GFXF_OLDRUNTIME)) {
    conWarning("DirectX version is too old, please update it ASAP!\n");
  }
  if (gfx_bShortReport) return;
  PrintFullReport();
}

void gfxInfo(void) { gfxGetInfoText(); }

void gfxMemoryInfo(void) {
  struct SSums {
    // Index 0 sums the static buffers and index 1 those flagged VBF_RUNTIME.
    INDEX actVB[2] = {0, 0};
    DOUBLE adVB[2] = {0, 0};
  } sums;
  // The callback captures nothing and reaches the sums through the untyped user pointer. That
  // pointer must therefore be the address of an SSums, as the cast inside assumes.
  vbForEachVertexBuffer([](CVertexBuffer *pvb, void *pvUser) {
    SSums &s = *(SSums *)pvUser;
    const INDEX iKind = (pvb->vb_ulFlags & VBF_RUNTIME) ? 1 : 0;
    s.actVB[iKind]++;
    // Counts the content held in memory plus the device buffer, so a vertex buffer that has both
    // contributes both. Converting first makes the addition run in floating point, where large
    // totals cannot wrap.
    s.adVB[iKind] += (DOUBLE)pvb->vb_aubContent.Count() + gfxGetBufferSize(pvb->vb_iBuffer);
  }, &sums);
  const INDEX *actVB = sums.actVB;
  const DOUBLE *adVB = sums.adVB;
  conLog("Static vertex buffers: %1 (%2 MB)\n", actVB[0], OneDecimal(adVB[0] / 1048576));
  conLog("Dynamic vertex buffers: %1 (%2 MB)\n", actVB[1], OneDecimal(adVB[1] / 1048576));
  INDEX ctCanvases = 0;
  DOUBLE dCanvasBytes = 0;
  texCountLeasedCanvases(ctCanvases, dCanvasBytes);
  conLog("Canvas textures in pool: %1 (%2 MB)\n", ctCanvases, OneDecimal(dCanvasBytes / 1048576));
  if (gfx_iAPI == GFX_API_OGL && gfx_pGfxDevice != nullptr) {
    conLog("OpenGL dynamic geometry pool: %1 MB\n", OneDecimal((DOUBLE)gfx_pGfxDevice->GetDynamicGeometryPoolSize() / 1048576));
    conLog("OpenGL shared depth-buffers: %1 MB\n", OneDecimal((DOUBLE)gfx_pGfxDevice->GetSharedDepthBuffersSize() / 1048576));
  }
  conLog("\n");
}
