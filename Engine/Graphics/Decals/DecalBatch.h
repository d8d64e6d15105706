#pragma once
// Merged decal geometry: every decal of one configuration on one holder is
// appended to one pair of static vertex-buffer resources (vertices, 16-bit
// indices), drawn as one indexed triangle list. Both buffers are replaced as
// a whole on every change, so a batch never points to partly written ones.
//
// Main thread only; nothing here is locked.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Graphics/Buffers/VertexBuffer.h"
#include "Engine/Base/Memory/MetaAllocated.h"

class CShaderPreset;

// Optional vertex streams of a decal (positions are always present).
enum DecalGeometryStream : ULONG {
  DGS_NORMAL = 0x01,
  DGS_TANGENT = 0x02,
  DGS_TEXTUREUV = 0x04,
  DGS_SHADOWUV = 0x08,
  DGS_BONEWEIGHT = 0x10,
  DGS_BONEINDEX = 0x20,
};
#define DCL_NO_OFFSET 0xFFFFFFFFUL
// The most vertices one batch can address with 16-bit indices.
#define DCL_MAX_BATCH_VERTICES 65536

// The decal configuration all decals of a batch share: its size, the
// coordinate sets the geometry gives the material, and the material.
class CDecalConfig : public CResource {
public:
  Vector2f dc_vSize = Vector2f(1, 1);
  IDENT dc_idTextureUVMap;
  IDENT dc_idShadowUVMap;
  Ptr<CShaderPreset> dc_pspShader;

  CDecalConfig();
  CDataType *mdGetDataType(void) const override;
  // A reload made the successor stand in this configuration's place: every
  // pointer that reads this one moves over to it.
  void SetReloadSuccessor(CDecalConfig *pdcSuccessor);
  CSmartObject *Resolve(void) override;

private:
  Ptr<CDecalConfig> dc_pdcSuccessor;
};

struct CDecalGeometry {
  ULONG dg_ulDecalID = 0xFFFFFFFFUL;
  INDEX dg_ctVertices = 0;
  INDEX dg_ctTriangles = 0;
  ULONG dg_ulStreams = 0;  // DecalGeometryStream bits
};

// What the decal builder has just produced for one decal.
struct CDecalBuildData {
  CStaticStackArray<Vector3f> dbd_avPositions;
  CStaticStackArray<Vector3f> dbd_avNormals;
  CStaticStackArray<Vector4f> dbd_avTangents;
  CStaticStackArray<Vector2f> dbd_avTextureUVs;
  CStaticStackArray<Vector2f> dbd_avShadowUVs;
  CStaticStackArray<ULONG> dbd_aulBoneWeights;
  CStaticStackArray<ULONG> dbd_aulBoneIndices;
  CStaticStackArray<UWORD> dbd_auwIndices;  // three per triangle, relative to this build's first position
  // Every array's count back to 0.
  void Clear(void);
  // Counts to 0, then room for 3 x ctTriangles more vertices in the seven
  // vertex arrays and ctIndices more indices.
  void ClearAndReserve(INDEX ctTriangles, INDEX ctIndices);
  // Appends a position with its texture coordinates; the new vertex's index.
  INDEX AppendVertex(const Vector3f &vPosition, const Vector2f &vTextureUV);
  void AppendNormal(const Vector3f &vNormal) { dbd_avNormals.Push(vNormal); }
  void AppendTangent(const Vector4f &vTangent) { dbd_avTangents.Push(vTangent); }
  void AppendShadowUV(const Vector2f &vShadowUV) { dbd_avShadowUVs.Push(vShadowUV); }
  // Four packed weights and four packed bone indices.
  void AppendBoneInfluences(ULONG ulWeights, ULONG ulIndices);
  // Appends the three indices; counts one new triangle of the frame.
  void AppendTriangle(UWORD uw0, UWORD uw1, UWORD uw2);
};
extern CDecalBuildData dcl_dbdBuildData;

// Allocated from the engine heap, charged to its data type (dclNewBatch).
class CDecalTypeBatch : public CMetaAllocated {
public:
  INDEX m_ctVertices = 0;
  INDEX m_ctTriangles = 0;
  ULONG m_ulPositionOffset = DCL_NO_OFFSET;
  ULONG m_ulNormalOffset = DCL_NO_OFFSET;
  ULONG m_ulTangentOffset = DCL_NO_OFFSET;
  ULONG m_ulTextureUVOffset = DCL_NO_OFFSET;
  ULONG m_ulShadowUVOffset = DCL_NO_OFFSET;
  ULONG m_ulBoneWeightsOffset = DCL_NO_OFFSET;
  ULONG m_ulBoneIndicesOffset = DCL_NO_OFFSET;
  Ptr<CVertexBuffer> m_pvbVertex;
  Ptr<CVertexBuffer> m_pibIndex;
  Ptr<CDecalConfig> m_pdcConfig;
  CStaticStackArray<CDecalGeometry> m_adgDecals;

  CDecalTypeBatch() { m_adgDecals.SetAllocationStep(16); }
  CDataType *mdGetDataType(void) const;

  // Appends the build data as one decal; returns the triangles appended.
  INDEX AppendBuildData(const CDecalBuildData &dbd, ULONG ulDecalID);
  // Removes the decals marked non-zero in the mask (one entry per decal);
  // returns the triangles removed.
  INDEX RemoveDecals(const CStaticStackArray<INDEX> &aiRemove);
  // The offset field of an optional stream (by index in table order).
  ULONG &StreamOffset(INDEX iStream);
  // Whether the decal records fit the batch's data: their vertices and
  // triangles sum to the batch's counts, every stream's region lies inside
  // the vertex data and each decal's indices address its own vertices.
  BOOL RecordsFit(void);
};
CDecalTypeBatch *dclNewBatch(void);

// The batches of one decorated object; the holder deletes them.
struct CDecalHolder {
  CDynamicContainer<CDecalTypeBatch> dh_cdtbBatches;
  ~CDecalHolder() { dh_cdtbBatches.DeleteAll(); }
};
// A holder on the engine heap, charged to its data type as the reflection
// makes them; deleting one deletes its batches. Nothing for null.
CDecalHolder *dclNewDecalHolder(void);
void dclDeleteDecalHolder(CDecalHolder *pdh);

// Moves the global build data into the first batch of the configuration with
// room for its vertices (a new batch when none has); empties the build data.
INDEX dclAddDecalGeometry(CDynamicContainer<CDecalTypeBatch> *pabatches, CDecalConfig *pdc, ULONG ulDecalID);
// Removes a decal from every batch of a list; batches left empty are deleted.
INDEX dclRemoveDecalGeometry(CDynamicContainer<CDecalTypeBatch> *pabatches, ULONG ulDecalID);
// Removes every decal, batch by batch; every batch is deleted. Returns the
// triangles removed.
INDEX dclRemoveAllDecalGeometry(CDynamicContainer<CDecalTypeBatch> *pabatches);
// Deletes, with a warning, each batch whose records do not fit its data
// (read from a file); returns the triangles of the batches dropped.
INDEX dclDropMisfitBatches(CDynamicContainer<CDecalTypeBatch> *pabatches);

// Whether a new decal triangle may be made this frame: always while no game
// runs, else while fewer than dcl_ctMaxNewTrianglesPerFrame were made.
BOOL dclIsTriangleBudgetLeft(void);

// Decal triangles made this frame, and the settings of the decal system.
extern INDEX dcl_ctNewTrianglesThisFrame;
extern INDEX dcl_ctMaxNewTrianglesPerFrame;
extern BOOL dcl_bAllowRendering;
extern BOOL dcl_bAutoRemoveTimeLimitedDecals;
extern BOOL dcl_bAutoRemoveCounterLimitedDecals;
extern BOOL dcl_bAutoRemoveGeometryLimitedDecals;
extern INDEX dcl_ctMaxTrianglesPerGroup;
extern INDEX dcl_iDynamicUpdateLevel;
void dclStartDecalBuilder(void);
void dclStopDecalBuilder(void);
