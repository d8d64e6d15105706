#pragma once
// Merged decal geometry: every decal of one configuration on one holder is
// appended to one pair of static buffers (vertices, 16-bit indices), drawn as
// one indexed triangle list.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Vector.h"
#include "Engine/Graphics/Buffers/VertexBuffer.h"
#include <memory>
#include <vector>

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

// The decal configuration all decals of a batch share (its size, UV maps and
// material are the decal builder's business).
class CDecalConfig {
public:
  Vector3f dc_vSize = Vector3f(1, 1, 1);
};

struct CDecalGeometry {
  ULONG dg_ulDecalID = 0xFFFFFFFFUL;
  INDEX dg_ctVertices = 0;
  INDEX dg_ctTriangles = 0;
  ULONG dg_ulStreams = 0;
};

// What the decal builder has just produced for one decal.
struct CDecalBuildData {
  std::vector<Vector3f> dbd_avPositions;
  std::vector<Vector3f> dbd_avNormals;
  std::vector<Vector4f> dbd_avTangents;
  std::vector<Vector2f> dbd_avTextureUVs;
  std::vector<Vector2f> dbd_avShadowUVs;
  std::vector<ULONG> dbd_aulBoneWeights;
  std::vector<ULONG> dbd_aulBoneIndices;
  std::vector<UWORD> dbd_auwIndices;  // three per triangle, relative to this build's first position
  void Clear(void);
};
extern CDecalBuildData dcl_dbdBuildData;

class CDecalTypeBatch {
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
  std::unique_ptr<CVertexBuffer> m_pvbVertex;
  std::unique_ptr<CVertexBuffer> m_pibIndex;
  CDecalConfig *m_pdcConfig = nullptr;
  std::vector<CDecalGeometry> m_adgDecals;

  // Appends the build data as one decal; returns the triangles appended.
  INDEX AppendBuildData(const CDecalBuildData &dbd, ULONG ulDecalID);
  // Removes the decals marked non-zero in the mask (one entry per decal);
  // returns the triangles removed.
  INDEX RemoveDecals(const std::vector<INDEX> &aiRemove);
  // The offset field of an optional stream (by index in table order).
  ULONG &StreamOffset(INDEX iStream);
};

// The batches of one decorated object.
struct CDecalHolder {
  std::vector<std::unique_ptr<CDecalTypeBatch>> dh_cdtbBatches;
};

// Moves the global build data into the first batch of the configuration with
// room for its vertices (a new batch when none has); empties the build data.
INDEX dclAddDecalGeometry(std::vector<std::unique_ptr<CDecalTypeBatch>> *pabatches, CDecalConfig *pdc, ULONG ulDecalID);
// Removes a decal from every batch of a list; batches left empty are deleted.
INDEX dclRemoveDecalGeometry(std::vector<std::unique_ptr<CDecalTypeBatch>> *pabatches, ULONG ulDecalID);

// Decal triangles made this frame, and the per-frame limit.
extern INDEX dcl_ctNewTrianglesThisFrame;
extern INDEX dcl_ctMaxNewTrianglesPerFrame;
void dclStartDecalBuilder(void);
void dclStopDecalBuilder(void);
