#pragma once
// The profiler nodes of the graphics API: textures bound, draw calls and the
// geometry they read, for the devices to count into.

#include "Engine/Base/Types.h"

class CProfileTimer;

struct SGfxStatisticsNodes {
  CProfileTimer *gsn_pptAPI = nullptr;            // "GfxAPI"
  CProfileTimer *gsn_pptTextures = nullptr;       // "Textures"
  CProfileTimer *gsn_pptTextureMB = nullptr;      // "Size (MB)"
  CProfileTimer *gsn_pptBatches = nullptr;        // "Batches"
  CProfileTimer *gsn_pptTrianglesK = nullptr;     // "Triangles (K)"
  CProfileTimer *gsn_pptStatic = nullptr;         // "Static buffers"
  CProfileTimer *gsn_pptStaticKB = nullptr;       // "Size (KB)"
  CProfileTimer *gsn_pptDynamic = nullptr;        // "Dynamic buffers"
  CProfileTimer *gsn_pptDynamicKB = nullptr;      // "Size (KB)"
};
extern SGfxStatisticsNodes gfx_gsnNodes;

// Made once, under the profiler's root.
void gfxMakeStatisticsNodes(void);
// A texture bound: its megabytes count once per frame.
void gfxCountBoundTexture(INDEX iTexture);
// A draw call of that many primitives.
void gfxCountDraw(INDEX ctPrimitives);
// Geometry bound from a device buffer or from memory.
void gfxCountBoundGeometry(BOOL bFromMemory, SLONG slBytes);

// Draws by size: bucket b (4 to 10) holds draws of about 2^b elements
// (vertices or indices read); smaller and larger draws go to the ends.
#define GFX_BATCH_BUCKET_MIN 4
#define GFX_BATCH_BUCKET_MAX 10
struct SGfxBatchSizeBucket {
  UQUAD bsb_uqElements = 0;
  ULONG bsb_ctDraws = 0;
};
extern SGfxBatchSizeBucket gfx_abbBatchSizes[GFX_BATCH_BUCKET_MAX - GFX_BATCH_BUCKET_MIN + 1];
// One draw of that many elements; nothing for none.
void gfxCountBatchSize(INDEX ctElements);
