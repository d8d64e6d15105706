#pragma once
// The geometry of a mesh as the renderers draw it: index and vertex buffers,
// and per LOD the surfaces whose element paths say where each vertex stream
// lies in those buffers. Meshes come from content, so every path is checked
// against what it addresses before it is used (RenderMeshStreams).

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticArray.h"
#include "Engine/Base/Math/Box.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Graphics/Buffers/VertexBuffer.h"

class CShaderModifierList;

// Element paths: the type code in bits 0..6, bit 7 when the element keeps a
// copy the processor can lock; index 255 when the element is absent.
#define RMEP_TYPE_MASK 0x7F
#define RMEP_CPU_COPY 0x80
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

// Where one element (a vertex stream or the indices) lies.
struct CRenderMeshElementPath {
  UBYTE rmep_ubType = 0;
  UBYTE rmep_ubIndex = RMEP_ABSENT;
  ULONG rmep_ulOffset = 0;

  BOOL IsPresent(void) const { return rmep_ubIndex != RMEP_ABSENT; }
  BOOL HasCPUCopy(void) const { return (rmep_ubType & RMEP_CPU_COPY) != 0; }
  INDEX GetTypeCode(void) const { return rmep_ubType & RMEP_TYPE_MASK; }
  void Set(INDEX iTypeCode, INDEX iBuffer, ULONG ulOffset, BOOL bCPUCopy = FALSE) {
    rmep_ubType = (UBYTE)((iTypeCode & RMEP_TYPE_MASK) | (bCPUCopy ? RMEP_CPU_COPY : 0));
    rmep_ubIndex = (UBYTE)iBuffer;
    rmep_ulOffset = ulOffset;
  }
};

class CRenderMeshSurface {
public:
  INDEX rms_ctTriangles = 0;
  INDEX rms_ctVertices = 0;
  INDEX rms_ctUVMaps = 0;     // at most RMS_MAX_MAPS
  INDEX rms_ctColorMaps = 0;  // at most RMS_MAX_MAPS
  CRenderMeshElementPath rms_rmepIndices;
  CRenderMeshElementPath rms_rmepPositions;
  CRenderMeshElementPath rms_rmepNormals;
  CRenderMeshElementPath rms_rmepTangents;
  CRenderMeshElementPath rms_rmepBoneWeights;
  CRenderMeshElementPath rms_rmepBoneIndices;
  CRenderMeshElementPath rms_rmepPosPivots;
  IDENT rms_aidUVMapIDs[RMS_MAX_MAPS];
  CRenderMeshElementPath rms_armepUVMaps[RMS_MAX_MAPS];
  IDENT rms_aidColorMapIDs[RMS_MAX_MAPS];
  CRenderMeshElementPath rms_armepColorMaps[RMS_MAX_MAPS];
  // The master of a sub-surface (not owned), or null.
  CRenderMeshSurface *rms_prmsMasterSurface = nullptr;
  CShaderModifierList *rms_psmlModifiers = nullptr;  // owned

  CRenderMeshSurface() = default;
  CRenderMeshSurface(const CRenderMeshSurface &) = delete;
  CRenderMeshSurface &operator=(const CRenderMeshSurface &) = delete;
  ~CRenderMeshSurface();
  CDataType *mdGetDataType(void) const;
};

class CRenderMeshLOD {
public:
  FLOAT rml_fMaxDistance = 3.0e38f;
  Box3f rml_boxBounds = Box3f::Empty();
  CStaticArray<CRenderMeshSurface> rml_arsSurfaces;
  CShaderModifierList *rml_psmlModifiers = nullptr;  // owned

  CRenderMeshLOD() = default;
  CRenderMeshLOD(const CRenderMeshLOD &) = delete;
  CRenderMeshLOD &operator=(const CRenderMeshLOD &) = delete;
  ~CRenderMeshLOD();
  CDataType *mdGetDataType(void) const;
};

class CRenderMesh {
public:
  CStaticArray<Ptr<CVertexBuffer>> rm_avbIndexBuffers;
  CStaticArray<Ptr<CVertexBuffer>> rm_avbVertexBuffers;
  CStaticArray<CRenderMeshLOD> rm_aMeshLODs;
  CShaderModifierList *rm_psmlModifiers = nullptr;  // owned

  CRenderMesh() = default;
  CRenderMesh(const CRenderMesh &) = delete;
  CRenderMesh &operator=(const CRenderMesh &) = delete;
  ~CRenderMesh();
  CDataType *mdGetDataType(void) const;
  // The LOD drawn at the distance: the one with the smallest maximum
  // distance above it (the later of equal ones); null when the distance is
  // beyond every LOD.
  CRenderMeshLOD *FindLOD(FLOAT fDistance);
};
