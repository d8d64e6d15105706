#pragma once
// Settings and read-outs of the visibility pass of a view (the pass itself
// is CVisibilityDomain's BeginViewPass and CollectVisible).

#include "Engine/Base/Types.h"

extern BOOL vis_bDisableScanner;            // on: views collect without the pass
extern FLOAT vis_fScannerSizeMultiplier;    // scan buffer size relative to the view; 0..10
extern BOOL vis_bDetectCoherentLines;       // skip lines on which nothing changed
extern BOOL vis_bDisableMirrorSpanMasks;    // on: mirror views are not limited to the mirror's spans

// The largest scan buffer, on either side: 16.16 edge positions stay within
// 32 bits and the background sentinels span every line.
#define VIS_MAX_SCAN_SIZE 8192

// What the last pass did (also given to the profiler under these names).
struct SVisibilityPassCounts {
  INDEX vpc_ctSectors = 0;            // "Collected sectors"
  INDEX vpc_ctRenderables = 0;        // "Collected renderables"
  INDEX vpc_ctPersistent = 0;         // "Persistent renderables"
  INDEX vpc_ctEdges = 0;              // "Collected edges"
  INDEX vpc_ctTransformed = 0;        // "Transformed polygons"
  INDEX vpc_ctPolygons = 0;           // "Collected polygons"
  INDEX vpc_ctEdgeTransitions = 0;    // "Edge transitions"
  INDEX vpc_ctLitSectors = 0;         // "Lit sectors"
  INDEX vpc_ctScannedLines = 0;       // lines scanned (coherent lines are skipped)
  PIX vpc_pixWidth = 0, vpc_pixHeight = 0;  // the scan buffer
};
const SVisibilityPassCounts &visGetLastPassCounts(void);
