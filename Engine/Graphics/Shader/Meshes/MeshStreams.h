#pragma once
// Streams of render-mesh elements. Render meshes come from content: an
// element path is used only when its buffer exists in the current mesh's
// handle table and its items lie inside that buffer; otherwise the stream
// is not set.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Model/Meshes/RenderMesh.h"

struct SLockedElement;

// An element resolved against the buffer-handle tables.
struct SMeshElementStream {
  INDEX mes_iBuffer = 0;
  GfxUsageType mes_gutUsage = GFX_UNDEFINED;
  ULONG mes_ulOffset = 0;
  INDEX mes_ctSize = 0;    // bytes
  INDEX mes_iStride = 0;
};

// TRUE when the element of that many items lies inside a buffer of the current
// render mesh (the index table for indices, else the vertex table) and has a
// type a stream can carry.
BOOL shaResolveMeshElement(const CRenderMeshElementPath &rmep, BOOL bIndices, SQUAD sqItems,
                           SMeshElementStream &mes);
// Sets the channel from the element when it resolves; TRUE when it was set.
BOOL shaSetMeshElementStream(INDEX iChannel, const CRenderMeshElementPath &rmep, BOOL bIndices, SQUAD sqItems,
                             const IDENT &idMapName = IDENT());
// The UV and colour maps a surface has, within 0..8.
INDEX shaGetSurfaceUVMapCount(const CRenderMeshSurface &rms);
INDEX shaGetSurfaceColorMapCount(const CRenderMeshSurface &rms);
// Sets channels 5.. from the UV maps and 13.. from the colour maps.
void shaSetSurfaceMapStreams(const CRenderMeshSurface &rms);
