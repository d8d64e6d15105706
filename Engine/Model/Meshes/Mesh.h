#pragma once
// A mesh resource: its render mesh and, for every surface of every LOD, the
// surface's name and material. Loading meshes from files comes with the
// model system; here a mesh is built in memory (the default mesh).

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticArray.h"
#include "Engine/Base/Math/Box.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Model/Meshes/RenderMesh.h"

class CShaderPreset;

// What a mesh says of one surface beyond its geometry.
class CMeshSurface {
public:
  IDENT msu_idName;
  Ptr<CShaderPreset> msu_pmtrMaterial;
  CDataType *mdGetDataType(void) const;
};

class CMeshLOD {
public:
  CStaticArray<CMeshSurface> mlod_amsuSurfaces;  // parallel to the render LOD's surfaces
  CDataType *mdGetDataType(void) const;
};

class CMesh : public CResource {
public:
  CRenderMesh me_rmRenderMesh;
  CStaticArray<CMeshLOD> me_amlodLODs;  // parallel to the render mesh's LODs
  Box3f me_boxBounds = Box3f::Empty();

  CDataType *mdGetDataType(void) const override;
  CRenderMesh *GetRenderMesh(void) { return &me_rmRenderMesh; }
  INDEX GetLODCount(void) const { return me_amlodLODs.Count(); }
  // The material of a surface; null out of range or without one.
  CShaderPreset *GetSurfaceMaterial(INDEX iLOD, INDEX iSurface);
  IDENT GetSurfaceName(INDEX iLOD, INDEX iSurface) const;

  // Building a mesh in memory, in this order: the LODs with their surface
  // counts, then buffers and surfaces, then Finish.
  void NewLODs(INDEX ctLODs);
  void NewSurfaces(INDEX iLOD, INDEX ctSurfaces, FLOAT fMaxDistance, const Box3f &boxLOD);
  // Adds a buffer of the bytes (an index buffer of 16-bit or 32-bit indices
  // or a vertex buffer); returns its index in its table.
  INDEX AddIndexBuffer(GfxUsageType gut, const void *pvData, SLONG slSize);
  INDEX AddVertexBuffer(const void *pvData, SLONG slSize);
  CRenderMeshSurface &GetRenderSurface(INDEX iLOD, INDEX iSurface);
  CMeshSurface &GetSurface(INDEX iLOD, INDEX iSurface);
  // Uploads every buffer to the device (those that can be now) and sets the
  // bounds to the union of the LODs' boxes.
  void Finish(void);
};

// A new free mesh resource.
CMesh *mdlNewMesh(void);

// The unit cube the engine draws where a mesh is missing.
CResource *resCreateDefaultMesh(void);
