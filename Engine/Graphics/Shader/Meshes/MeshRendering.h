#pragma once
// Drawing precached models: the model system flattens a model into the
// precache tables (Engine/Model/Precache), and these walk them surface by
// surface: lock what the processor must deform, describe the geometry in
// the draw state, set up GPU skinning where the material allows it, pick
// the material (or the model's override), draw it with shaRenderSurfaces
// and count the statistics.
//
//   mdlClearPrecacheTables();
//   mdlPrecacheModelData(pmi, mPlacement, mrp);
//   mdlBuildBonePalette();
//   mdlGetPrecacheDrawState().pds_iRootModel = 1;
//   shaRenderPrecachedModel(1);
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"

class CModelDecalHolder;
class CRenderMesh;
class CRenderMeshSurface;
struct CDecalHolder;

// Draws one model record (record 0 never draws).
void shaRenderPrecachedModel(INDEX iModel);
// Draws one surface record of the current model (inside
// shaRenderPrecachedModel's walk): locks what the processor must deform,
// deforms it, draws it with its material and releases what it made.
void mdlRenderPrecachedSurface(INDEX iSurface);
// Describes and draws the current surface; returns the passes drawn.
INDEX shaRenderPrecachedSurface(void);
// The streams of a render-mesh surface from the device buffers alone (the
// instanced renderer); the buffer-handle tables must hold its mesh's handles.
void shaSetRenderMeshSurfaceStreams(const CRenderMeshSurface &rms, INDEX ctInstances);
// The first UV map of the surface with that name, or -1.
INDEX shaFindSurfaceUVMap(const CRenderMeshSurface &rms, const IDENT &idUVMap);
// Draws the decals of the holder that lie on that surface of that mesh.
void shaRenderSurfaceDecals(CModelDecalHolder &mdh, INDEX iMeshInstance, INDEX iMeshLOD, INDEX iMeshSurface);

// The scene's decal drawing, which draws every batch of a holder. Until the
// scene renderer registers it, decals on models are not drawn.
typedef void (*FRenderDecalHolder)(CDecalHolder &dh);
void shaSetDecalHolderRenderer(FRenderDecalHolder pfRender);
