#pragma once
// The geometry of a mesh as the renderers draw it: index and vertex buffers,
// and per level of detail the surfaces whose element paths say where each
// vertex stream lies in those buffers. Meshes come from content, so every
// path is checked against what it addresses before it is used
// (MeshStreams).
//
//   CRenderMeshLOD *prml = prm->FindLOD(fDistance);     // null: not drawn
//   CVertexBuffer *pvb = prm->GetVertexBuffer(rms.rms_rmepPositions.rmep_ubIndex);

#include "Engine/Base/Types.h"
#include "Engine/Base/PlatformFlags.h"
#include "Engine/Base/Containers/StaticArray.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Geometry/TriangleClassifier.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Graphics/Buffers/VertexBuffer.h"

class CShaderModifierList;
class CShaderPreset;
class CTriangleRayTree;
class CDataType;

// The declaration version of render meshes: files older than 6 keep
// their buffers in the old arrays, older than 7 may hold 32-bit indices.
#define RM_FORMAT 7

// Element paths: the type code in bits 0..6, bit 7 when the element is
// stored in a buffer; index 255 when the element is absent.
#define RMEP_TYPE_MASK 0x7F
#define RMEP_IN_BUFFER 0x80
#define RMEP_ABSENT 255
// UV maps and colour maps a surface can have.
#define RMS_MAX_MAPS 8

// Element type codes (the stored values).
enum RenderMeshElementType : INDEX {
  RMET_UBYTE4N = 0, RMET_SWORD2N = 1, RMET_SWORD4N = 2, RMET_FLOAT = 3, RMET_FLOAT2 = 4, RMET_FLOAT3 = 5,
  RMET_FLOAT4 = 6, RMET_UWORD = 7, RMET_ULONG = 8, RMET_UBYTE4 = 9, RMET_COLOR = 10, RMET_UNDEFINED4 = 11,
  RMET_UNDEFINED8 = 12, RMET_COUNT = 13,
};

// Bytes of one item of the type code; 0 for a code that does not exist.
INDEX mdlGetElementSize(INDEX iTypeCode);
// The stream usage of the type code; GFX_UNDEFINED for the two undefined
// codes and for codes that do not exist.
GfxUsageType mdlGetElementUsage(INDEX iTypeCode);

// The kinds of CRenderMeshSurface::SetElementPath.
enum RenderMeshStreamKind : INDEX {
  RMSK_INDICES = 0, RMSK_POSITIONS = 1, RMSK_NORMALS = 2, RMSK_TANGENTS = 3, RMSK_POSPIVOTS = 4,
  RMSK_BONEWEIGHTS = 5, RMSK_BONEINDICES = 6, RMSK_UVMAP = 7, RMSK_COLORMAP = 8,
};

// Where one element (a vertex stream or the indices) lies: element i of a
// stream of type t at offset + i * size(t).
struct CRenderMeshElementPath {
  UBYTE rmep_ubType = 0;
  UBYTE rmep_ubIndex = RMEP_ABSENT;
  ULONG rmep_ulOffset = 0xFFFFFFFFUL;

  BOOL IsPresent(void) const { return rmep_ubIndex != RMEP_ABSENT; }
  BOOL IsInBuffer(void) const { return (rmep_ubType & RMEP_IN_BUFFER) != 0; }
  INDEX GetTypeCode(void) const { return rmep_ubType & RMEP_TYPE_MASK; }
  // A path built by the program: stored in a buffer.
  void Set(INDEX iTypeCode, INDEX iBuffer, ULONG ulOffset) {
    rmep_ubType = (UBYTE)((iTypeCode & RMEP_TYPE_MASK) | RMEP_IN_BUFFER);
    rmep_ubIndex = (UBYTE)iBuffer;
    rmep_ulOffset = ulOffset;
  }
};

// One morph target of a surface.
class CSurfaceMorphMap {
public:
  IDENT smm_idMorphMap;
  BOOL smm_bRelative = FALSE;
  CStaticArray<ULONG> smm_aulIndices;
  CStaticArray<Vector3f> smm_avPositions;
  CStaticArray<Vector3f> smm_avNormals;
  CStaticArray<Vector4f> smm_avTangents;
  CDataType *mdGetDataType(void) const;
};

// Whether a surface's indices address its vertices; checked once, where the
// index buffer has its memory copy.
enum RenderMeshSurfaceIndexCheck : UBYTE {
  RMSIC_UNCHECKED = 0,
  RMSIC_VALID = 1,
  RMSIC_INVALID = 2,  // not drawn nor tested
};

enum MeshSurfaceFlags : ULONG {
  RMSF_COMBINED = 4,
};

class CRenderMeshLOD;

class CRenderMeshSurface {
public:
  IDENT rms_idName;
  MeshSurfaceFlags rms_ulFlags = (MeshSurfaceFlags)0;
  INDEX rms_ctTriangles = 0;
  INDEX rms_ctVertices = 0;
  INDEX rms_ctUVMaps = 0;     // at most RMS_MAX_MAPS once read
  INDEX rms_ctColorMaps = 0;  // at most RMS_MAX_MAPS once read
  CRenderMeshElementPath rms_rmepIndices;
  CRenderMeshElementPath rms_rmepPositions;
  CRenderMeshElementPath rms_rmepNormals;
  CRenderMeshElementPath rms_rmepTangents;
  CRenderMeshElementPath rms_rmepBoneWeights;
  CRenderMeshElementPath rms_rmepBoneIndices;
  CRenderMeshElementPath rms_rmepPosPivots;
  IDENT rms_aidUVMapIDs[RMS_MAX_MAPS];
  IDENT rms_aidColorMapIDs[RMS_MAX_MAPS];
  CRenderMeshElementPath rms_armepUVMaps[RMS_MAX_MAPS];
  CRenderMeshElementPath rms_armepColorMaps[RMS_MAX_MAPS];
  // The bone palette: a vertex's bone index byte indexes it.
  CStaticStackArray<IDENT> rms_aidWeightMaps;
  CStaticArray<CSurfaceMorphMap> rms_asmmMorphs;
  // Another surface of the level whose preset this one uses; -1 none.
  INDEX rms_iMasterSurface = -1;
  CRenderMeshSurface *rms_prmsMasterSurface = nullptr;  // resolved, not written
  Ptr<CShaderPreset> rms_pspShaderPreset;
  CShaderModifierList *rms_psmlModifiers = nullptr;  // owned
  CTriangleClassifier rms_tcOctTree;
  // RenderMeshSurfaceIndexCheck; not stored.
  UBYTE rms_ubIndexCheck = RMSIC_UNCHECKED;
  // The tree over the triangles that precached ray tests use, built by the
  // first of them; owned, not stored.
  CTriangleRayTree *rms_ptrtRayTree = nullptr;

  CRenderMeshSurface() = default;
  CRenderMeshSurface(const CRenderMeshSurface &) = delete;
  CRenderMeshSurface &operator=(const CRenderMeshSurface &) = delete;
  virtual ~CRenderMeshSurface();
  // Hands the UV-map count and names to every shader entry of the preset,
  // so that the shaders' arguments find their UV maps by name.
  virtual void BindUVMaps(void);
  CDataType *mdGetDataType(void) const;
  // Counts from a file are brought into 0..RMS_MAX_MAPS (maps) and >= 0.
  void mdPostRead(void);
  void mdVerify(void);

  // Points at the master surface of the level, when the index names another
  // surface of it.
  void ResolveMasterSurface(CRenderMeshLOD &rml);
  // The master's preset when there is a master, else the own one.
  CShaderPreset *GetShaderPreset(void);
  // Stores a path (and for maps the name) in the member of the stream kind.
  void SetElementPath(INDEX iKind, const CRenderMeshElementPath &rmep, INDEX iMap, const IDENT &idMap);
  // Takes the preset; with a list, the modifiers become clones of its ones.
  void SetShaderPreset(CShaderPreset *psp, const CShaderModifierList *psml);
};

// Stored only by files of an older layout.
class CRenderMeshSection {
public:
  CStaticArray<CRenderMeshSurface> rmsec_aOLD;
  CDataType *mdGetDataType(void) const;
};

// The whole level as one stream for shadow and depth passes.
class CCombinedMeshSurface {
public:
  INDEX cms_ctTriangles = 0;
  INDEX cms_ctUsedVertices = 0;
  CRenderMeshElementPath cms_rmepIndices;
  CRenderMeshElementPath cms_rmepPositions;
  Ptr<CVertexBuffer> cms_pvbIndex;
  CDataType *mdGetDataType(void) const;
};

enum MeshLODFlags : ULONG {
  RMLODF_FACEFORWARD = 1,
  RMLODF_INSTANCING = 2,
  RMLODF_NODYNAMICLIGHT = 4,
};

class CRenderMeshLOD {
public:
  MeshLODFlags rml_ulFlags = (MeshLODFlags)0;
  IDENT rml_idName;
  FLOAT rml_fMaxDistance = 3.0e38f;
  EPlatform rml_plaPlatform = (EPlatform)0xFFFFFFFFUL;
  Box3f rml_boxBoundingBox = Box3f::Empty();
  CShaderModifierList *rml_psmlModifiers = nullptr;  // owned
  CStaticArray<CRenderMeshSection> rml_aOLD;
  CStaticArray<CRenderMeshSurface> rml_armsSurfaces;
  CCombinedMeshSurface rml_rmepShadows;

  CRenderMeshLOD() = default;
  CRenderMeshLOD(const CRenderMeshLOD &) = delete;
  CRenderMeshLOD &operator=(const CRenderMeshLOD &) = delete;
  // Exchanges everything with the other level (its surfaces keep their
  // addresses, so master links stay valid).
  CRenderMeshLOD &operator=(CRenderMeshLOD &&other) noexcept;
  ~CRenderMeshLOD();
  CDataType *mdGetDataType(void) const;
  void mdPostRead(void);
  void mdPostCopy(void);

  // Sets RMLODF_INSTANCING and RMLODF_NODYNAMICLIGHT from the combined
  // shader states of every surface's effective preset. Main thread.
  void UpdateFlags(void);
};

class VBufferHolder {
public:
  Ptr<CVertexBuffer> vbh_vb;
  CDataType *mdGetDataType(void) const;
};

class CRenderMesh {
public:
  INDEX rm_iFileVersion = -1;
  ULONG rm_ulExternIndexBuffers = 0;
  ULONG rm_ulExternVertexBuffers = 0;
  CStaticArray<CVertexBuffer> rm_aIB_OLD;
  CStaticArray<CVertexBuffer> rm_aVB_OLD;
  CStaticArray<VBufferHolder> rm_avbIndexBuffers;
  CStaticArray<VBufferHolder> rm_avbVertexBuffers;
  CStaticArray<CRenderMeshLOD> rm_aMeshLODs;
  CShaderModifierList *rm_psmlModifiers = nullptr;  // owned
  FLOAT rm_fFadeOutStart = 3.0e38f;
  FLOAT rm_fFadeOutEnd = 3.0e38f;
  // Nothing is drawn until a file or the default mesh sets it.
  FLOAT rm_fMaxDistance = -1.0f;
  FLOAT rm_fFadeLength = 10.0f;
  // A surface stream outside its buffer was reported; not stored.
  BOOL rm_bStreamWarned = FALSE;

  CRenderMesh() = default;
  CRenderMesh(const CRenderMesh &) = delete;
  CRenderMesh &operator=(const CRenderMesh &) = delete;
  ~CRenderMesh();
  CDataType *mdGetDataType(void) const;
  // Converts the buffers of files older than version 6.
  void mdPostRead(void);

  // The level drawn at the distance: the one with the smallest maximum
  // distance above it (the later of equal ones); null when none is above.
  CRenderMeshLOD *FindLOD(FLOAT fDistance);
  // The first level in order whose maximum distance is above the distance,
  // else the last; -1 without levels.
  INDEX FindLODIndex(FLOAT fDistance) const;
  // The buffer of a holder (a reloaded one replaced by its successor); null
  // for an index outside the holders.
  CVertexBuffer *GetIndexBuffer(INDEX iBuffer);
  CVertexBuffer *GetVertexBuffer(INDEX iBuffer);
  // The processor copy of a surface stream of that many items (an index
  // stream when bIndices), or null when the stream is absent or its buffer
  // does not hold them all.
  const UBYTE *GetElementBytes(const CRenderMeshElementPath &rmep, BOOL bIndices, INDEX ctItems);
  // The union of the levels' boxes.
  Box3f GetBoundingBox(void) const;
  // Removes a level; the later ones move down.
  void RemoveLOD(INDEX iLOD);
};
