#pragma once
// The software rasterizer's state for one draw, filled from the drawing
// device at the start of every draw.

#include "Engine/Graphics/DeviceSoft/GfxDeviceSWR.h"

// One span of a scanline: buffers at its first pixel, its length, and depth,
// 1/w and the attribute sets (times 1/w) at that pixel with their steps.
struct SSwrSpan {
  ULONG *sp_pulColor;
  ULONG *sp_pulDepth;
  SLONG sp_slIndex;  // index of the first pixel from the viewport origin
  INDEX sp_ct;
  FLOAT sp_fZ, sp_fDZ;
  FLOAT sp_fQ, sp_fDQ;
  FLOAT sp_aafA[3][4];
  FLOAT sp_aafDA[3][4];
};
typedef void (*FSwrSpan)(const SSwrSpan &sp);

struct SSwrRaster {
  CGfxDeviceSWR *rs_pgd;
  // Buffers at the viewport origin (either may be null) and their stride.
  ULONG *rs_pulColor;
  ULONG *rs_pulDepth;
  PIX rs_pixStride;
  // Drawing is kept inside this rectangle of viewport pixels (right and
  // bottom exclusive): the scissor, the viewport and the canvas.
  PIX rs_pixClipLeft, rs_pixClipTop, rs_pixClipRight, rs_pixClipBottom;
  FLOAT rs_fViewWidth, rs_fViewHeight;
  FLOAT rs_fDepthMin, rs_fDepthSpan;
  Matrix44f rs_mObjectToClip;
  // Cull codes of positive and negative screen area.
  INDEX rs_iCodePositive, rs_iCodeNegative;
  // Attribute sets present (bit i: stream i + 1).
  ULONG rs_ulSets;
  // The span routine of this draw.
  FSwrSpan rs_pfSpan;
  // Depth bias.
  FLOAT rs_fBiasFactor;
  SLONG rs_slBiasUnits;
};
extern SSwrRaster swr_rs;

// Fills the raster state from the device; FALSE when nothing can be drawn.
BOOL swrBeginDraw(CGfxDeviceSWR *pgd, BOOL bTriangles);
// A polygon of projected vertices (pixel x, y, depth, 1/w; sets times 1/w)
// rasterized as a fan, and one projected triangle.
void swrRasterizeTriangle(const SSwrVertex &v0, const SSwrVertex &v1, const SSwrVertex &v2);
// Clips the polygon (at most 9 vertices after clipping) against the clip
// volume; returns the vertex count left.
INDEX swrClipPolygon(SSwrVertex *asv, INDEX ctVertices, ULONG ulSets);
// Projects a clip-space vertex to the viewport.
void swrProjectVertex(SSwrVertex &sv);
// A line between two clip-space positions with colours (four floats each).
void swrDrawLine(const FLOAT *pfPos0, const FLOAT *pfPos1, const FLOAT *pfCol0, const FLOAT *pfCol1);
// The span routine for the device's pixel routine and switches.
FSwrSpan swrChooseSpan(CGfxDeviceSWR *pgd);
