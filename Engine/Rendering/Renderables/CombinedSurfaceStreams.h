#pragma once
// The streams of a level's combined surface (positions and indices only),
// for the depth passes that draw a whole level in one call.

#include "Engine/Base/Types.h"
#include "Engine/Graphics/Shader/Render/DepthRoutine.h"
#include "Engine/Model/Meshes/RenderMesh.h"

// The mesh's buffer handles in the draw state's tables while it draws.
class CMeshBuffersScope {
public:
  explicit CMeshBuffersScope(CRenderMesh &rm);
  ~CMeshBuffersScope();
  CMeshBuffersScope(const CMeshBuffersScope &) = delete;
  CMeshBuffersScope &operator=(const CMeshBuffersScope &) = delete;
};

// Fills the streams of the combined surface; FALSE when it is empty, its
// indices are of no drawable type, or its index or position stream does not
// lie inside the mesh's buffers.
BOOL renGetCombinedSurfaceStreams(CCombinedMeshSurface &cms, CRenderMesh &rm, SCombinedSurfaceStreams &css);
