/*
 * Counts bound textures, draw calls and geometry into profiler nodes, and sorts draws by size into
 * a small histogram. The nodes exist only after gfxMakeStatisticsNodes has run; until then samples
 * for them are dropped, while the histogram fills regardless.
 */
#include "Engine/Graphics/Device/GfxStatistics.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/GfxDevice.h"

SGfxStatisticsNodes gfx_gsnNodes;

// A null parent gives a null child, so a missing root leaves the whole chain null without tests at
// each step.
static CProfileTimer *Child(CProfileTimer *pptParent, const char *strName) {
  return pptParent != nullptr ? prfGetChildNode(pptParent, IDENT::FromString(strName)) : nullptr;
}

void gfxMakeStatisticsNodes(void) {
  SGfxStatisticsNodes &n = gfx_gsnNodes;
  // The top node doubles as the "already made" mark; if it came out null, a later call tries
  // again.
  if (n.gsn_pptAPI != nullptr) return;
  n.gsn_pptAPI = Child(prfGetRootNode(), "GfxAPI");
  n.gsn_pptTextures = Child(n.gsn_pptAPI, "Textures");
  n.gsn_pptTextureMB = Child(n.gsn_pptTextures, "Size (MB)");
  n.gsn_pptBatches = Child(n.gsn_pptAPI, "Batches");
  n.gsn_pptTrianglesK = Child(n.gsn_pptBatches, "Triangles (K)");
  n.gsn_pptStatic = Child(n.gsn_pptBatches, "Static buffers");
  n.gsn_pptStaticKB = Child(n.gsn_pptStatic, "Size (KB)");
  n.gsn_pptDynamic = Child(n.gsn_pptBatches, "Dynamic buffers");
  n.gsn_pptDynamicKB = Child(n.gsn_pptDynamic, "Size (KB)");
}

void gfxCountBoundTexture(INDEX iTexture) {
  SGfxTexture *ptx = gfxGetTexture(iTexture);
  // The stamp holds the low 16 bits of the frame counter, so repeated binds within a frame add
  // nothing.
  if (ptx == nullptr || ptx->tx_uwFrameStamp == (UWORD)gfx_ulFrameCounter) return;
  ptx->tx_uwFrameStamp = (UWORD)gfx_ulFrameCounter;
  if (gfx_gsnNodes.gsn_pptTextureMB != nullptr) {
    gfx_gsnNodes.gsn_pptTextureMB->AddSample((FLOAT)ptx->tx_ulSize / 1048576.0f, 1);
  }
}

void gfxCountDraw(INDEX ctPrimitives) {
  if (gfx_gsnNodes.gsn_pptBatches != nullptr) gfx_gsnNodes.gsn_pptBatches->AddSample(1.0f, 1);
  if (gfx_gsnNodes.gsn_pptTrianglesK != nullptr) gfx_gsnNodes.gsn_pptTrianglesK->AddSample(ctPrimitives / 1000.0f, 1);
}

void gfxCountBoundGeometry(BOOL bFromMemory, SLONG slBytes) {
  CProfileTimer *ppt = bFromMemory ? gfx_gsnNodes.gsn_pptDynamicKB : gfx_gsnNodes.gsn_pptStaticKB;
  if (ppt != nullptr) ppt->AddSample(slBytes / 1024.0f, 1);
}

SGfxBatchSizeBucket gfx_abbBatchSizes[GFX_BATCH_BUCKET_MAX - GFX_BATCH_BUCKET_MIN + 1];

void gfxCountBatchSize(INDEX ctElements) {
  if (ctElements <= 0) return;
  // 100 elements give 6, as 100 >> 6 is 1 and 100 >> 7 is 0.
  INDEX iBucket = 0;
  while ((ctElements >> (iBucket + 1)) != 0) iBucket++;  // floor(log2)
  // 5 elements (bucket 2) are counted in bucket 4, and 5000 (bucket 12) in bucket 10.
  iBucket = iBucket < GFX_BATCH_BUCKET_MIN ? GFX_BATCH_BUCKET_MIN : iBucket;
  iBucket = iBucket > GFX_BATCH_BUCKET_MAX ? GFX_BATCH_BUCKET_MAX : iBucket;
  SGfxBatchSizeBucket &bsb = gfx_abbBatchSizes[iBucket - GFX_BATCH_BUCKET_MIN];
  bsb.bsb_uqElements += (UQUAD)ctElements;
  bsb.bsb_ctDraws++;
}
