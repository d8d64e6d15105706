#pragma once
// A mesh resource (".bmf"): it owns the render mesh the renderers draw and
// the collision, edit, visibility, AI-visibility and navigation meshes. A
// mesh read from a file is fixed on the main thread (CFixMeshPostTask).
//
//   CMesh *pmesh = mdlNewMesh();
//   CRenderMesh *prm = pmesh->CreateRenderMesh();

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticArray.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Files/Stock/ResourceTasks.h"
#include "Engine/Model/Meshes/RenderMesh.h"
#include "Engine/Model/Meshes/VisibilityMesh.h"

class CCollisionMesh;
class CShaderPreset;

enum MeshFlags : ULONG {
  MF_SECTOR_HOLDER = 1,
};

// Editing data: the editing support keeps its own layout behind these.
class CEditMesh {
public:
  CDataType *mdGetDataType(void) const;
};
class CAIVisibilityMesh {
public:
  CStaticStackArray<Vector3f> aivm_avPoints;
  CStaticStackArray<ULONG> aivm_aulIndices;
  CDataType *mdGetDataType(void) const;
};
class CNavigationSrcMesh {
public:
  CStaticArray<Vector3f> nsm_avPoints;
  CStaticArray<ULONG> nsm_aulIndices;
  CDataType *mdGetDataType(void) const;
};

class CMesh : public CResource {
public:
  MeshFlags msh_ulFlags = (MeshFlags)0;
  CRenderMesh *msh_prmRender = nullptr;             // owned
  CCollisionMesh *msh_pcmCollision = nullptr;       // owned
  CEditMesh *msh_pemEdit = nullptr;                 // owned
  CVisibilityMesh *msh_pvmVisibility = nullptr;     // owned
  CAIVisibilityMesh *msh_paivmAIVisibility = nullptr;  // owned
  CNavigationSrcMesh *msh_pnsmNavigation = nullptr;    // owned

  CMesh() = default;
  CMesh(const CMesh &) = delete;
  CMesh &operator=(const CMesh &) = delete;
  // Deletes every owned mesh; an installed editing service takes the edit
  // mesh first.
  ~CMesh() override;
  CDataType *mdGetDataType(void) const override;
  void GetStatistics(CString astrOut[3]) override;
  // Keeps the levels (and the buffers they use) of the EPlatform bits.
  void Finalize(ULONG ulPlatforms) override;
  void Finalize(ULONG ulPlatforms, const char *strName);
  void mdPostRead(void);
  // Validates the collision mesh and reports one with errors; the write
  // goes on.
  void mdPreWrite(void);
  void mdPostCopy(void);

  CRenderMesh *GetRenderMesh(void) { return msh_prmRender; }
  // A new render mesh with the defaults, replacing any older one.
  CRenderMesh *CreateRenderMesh(void);
  static CMesh *CreateObject(void);
  // The unit cube drawn where a mesh is missing.
  static CResource *CreateDefault(void);

  // Building a mesh in memory: the levels, then per level its surfaces,
  // then the buffers and the surfaces' paths, then Finish.
  void NewLODs(INDEX ctLODs);
  void NewSurfaces(INDEX iLOD, INDEX ctSurfaces, FLOAT fMaxDistance, const Box3f &boxLOD);
  // Adds a buffer of the bytes; returns its index among its holders.
  INDEX AddIndexBuffer(GfxUsageType gut, const void *pvData, SLONG slSize);
  INDEX AddVertexBuffer(const void *pvData, SLONG slSize);
  CRenderMeshSurface &GetRenderSurface(INDEX iLOD, INDEX iSurface);
  // Uploads every buffer to the device (those that can be now).
  void Finish(void);
};

// Runs on the main thread after a mesh was read: empties meshes of 32-bit
// indices written before version 7, then sets the levels' flags.
class CFixMeshPostTask : public CResourceTask {
public:
  CDataType *mdGetDataType(void) const override;
  void Execute(CResource *pres) override;
};

// A new free mesh resource.
CMesh *mdlNewMesh(void);
