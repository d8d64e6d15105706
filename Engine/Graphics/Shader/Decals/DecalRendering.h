#pragma once
// Drawing decal batches: a batch's geometry with its configuration's
// material, pulled towards the viewer in depth so that it wins against the
// surface it was clipped from. Batches come from content and saved games:
// one whose streams do not lie inside its buffers is skipped.
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/DynamicContainer.h"

class CDecalTypeBatch;
struct CDecalHolder;

// The depth bias a decal batch is drawn with (slope-scaled, constant).
#define SHA_DECAL_SLOPE_BIAS (-2.0f)
#define SHA_DECAL_CONSTANT_BIAS (-1.0f)

// TRUE when every stream the batch names (and its indices) lies inside its
// buffers; absent optional streams are DCL_NO_OFFSET.
BOOL shaIsDecalBatchInsideBuffers(CDecalTypeBatch &dtb);
// Draws one batch; returns the passes drawn (0 for a skipped batch).
INDEX shaRenderDecalBatch(CDecalTypeBatch &dtb);
// The frame's decal drawing of a list of batches: while dcl_bAllowRendering
// is on, every batch with vertices in order, with the depth prepass's flag
// cleared meanwhile. Returns the batches drawn.
INDEX shaRenderDecalBatches(CDynamicContainer<CDecalTypeBatch> &cdtb);
// The scene's decal drawing of a holder: every batch with vertices, while
// dcl_bAllowRendering is on. The decal system registers it as the mesh
// renderer's decal hook.
void shaRenderDecalHolder(CDecalHolder &dh);
