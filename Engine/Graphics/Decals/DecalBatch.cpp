/*
 * Gathers the cut-out geometry of one decal at a time in a shared build buffer and packs it into
 * batches, each holding the decals of one configuration in one vertex and one index buffer. A
 * batch keeps a record per decal, in the same order as the geometry lies in its buffers; the place
 * of a decal is not stored but found by summing the counts of the records before it. Adding or
 * removing a decal therefore rebuilds both buffers and the stream offsets together with the
 * records. A builder fills the shared data, then dclAddDecalGeometry moves it into a batch and
 * empties it.
 */
#include "Engine/Graphics/Decals/DecalBatch.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Core/Threads/FrameCallbacks.h"
#include "Engine/Graphics/Shader/Decals/DecalRendering.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/Meshes/MeshRendering.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Rendering/Decals/ModelDecals.h"
#include <algorithm>
#include <cstring>

// There is one build buffer, so one decal must be finished with dclAddDecalGeometry before the
// next is started.
CDecalBuildData dcl_dbdBuildData;
// Raised by AppendTriangle, zeroed by ResetDecalCount and compared with the limit below in
// dclIsTriangleBudgetLeft.
INDEX dcl_ctNewTrianglesThisFrame = 0;
INDEX dcl_ctMaxNewTrianglesPerFrame = 2048;
BOOL dcl_bAllowRendering = TRUE;
BOOL dcl_bAutoRemoveTimeLimitedDecals = TRUE;
BOOL dcl_bAutoRemoveCounterLimitedDecals = TRUE;
BOOL dcl_bAutoRemoveGeometryLimitedDecals = TRUE;
INDEX dcl_ctMaxTrianglesPerGroup = 4096;
INDEX dcl_iDynamicUpdateLevel = 0;

#define DCL_OPTIONAL_STREAMS 6
// The position in this table is the stream number that StreamOffset and BuildStream switch on and
// that _asizeStream is indexed by. It is also the order of the streams in the vertex buffer, so
// all four must change together.
static const ULONG _aulStreamBits[DCL_OPTIONAL_STREAMS] = {DGS_NORMAL, DGS_TANGENT, DGS_TEXTUREUV, DGS_SHADOWUV,
                                                           DGS_BONEWEIGHT, DGS_BONEINDEX};
// Bytes per vertex, matching the element types of the build arrays: three floats for a normal,
// four for a tangent, two for each UV set and one ULONG for each bone word.
static const size_t _asizeStream[DCL_OPTIONAL_STREAMS] = {12, 16, 8, 8, 4, 4};
#define DCL_POSITION_SIZE 12

// ---- the configuration

CDecalConfig::CDecalConfig() : dc_idTextureUVMap("Texture"), dc_idShadowUVMap("Shadow") {}

// Null takes the successor away but leaves the replaced flag as it was; Resolve then falls back to
// the base class.
void CDecalConfig::SetReloadSuccessor(CDecalConfig *pdcSuccessor) {
  if (pdcSuccessor == this) return;
  dc_pdcSuccessor = pdcSuccessor;
  // The flag is raised after the pointer is stored, with release order, so a thread that sees the
  // flag through an acquiring read also sees the successor.
  if (pdcSuccessor != nullptr) __atomic_or_fetch(&so_ulFlags, SOF_REPLACED, __ATOMIC_ACQ_REL);
}

CSmartObject *CDecalConfig::Resolve(void) {
  CDecalConfig *pdc = dc_pdcSuccessor.Get();
  return pdc != nullptr ? pdc : CResource::Resolve();
}

// ---- the build data and the batch

void CDecalBuildData::Clear(void) {
  // All arrays must be emptied together. Normals left from an earlier decal could happen to match
  // the next decal's vertex count, and AppendBuildData would then take them for its own.
  dbd_avPositions.PopAll();
  dbd_avNormals.PopAll();
  dbd_avTangents.PopAll();
  dbd_avTextureUVs.PopAll();
  dbd_avShadowUVs.PopAll();
  dbd_aulBoneWeights.PopAll();
  dbd_aulBoneIndices.PopAll();
  dbd_auwIndices.PopAll();
}

void CDecalBuildData::ClearAndReserve(INDEX ctTriangles, INDEX ctIndices) {
  Clear();
  // Reserves for the worst case of three unshared vertices per triangle, so 2048 triangles give
  // 6144. The product is formed in 64 bits and capped before the cast, and a negative count
  // becomes 0.
  const INDEX ctVertices = (INDEX)std::min<SQUAD>((SQUAD)std::max<INDEX>(ctTriangles, 0) * 3, 0x7FFFFFF);
  dbd_avPositions.Reserve(ctVertices);
  dbd_avNormals.Reserve(ctVertices);
  dbd_avTangents.Reserve(ctVertices);
  dbd_avTextureUVs.Reserve(ctVertices);
  dbd_avShadowUVs.Reserve(ctVertices);
  dbd_aulBoneWeights.Reserve(ctVertices);
  dbd_aulBoneIndices.Reserve(ctVertices);
  dbd_auwIndices.Reserve(ctIndices);
}

// Position and texture UV are pushed together, so those two arrays stay in step. The result is the
// index to hand to AppendTriangle.
INDEX CDecalBuildData::AppendVertex(const Vector3f &vPosition, const Vector2f &vTextureUV) {
  dbd_avPositions.Push(vPosition);
  dbd_avTextureUVs.Push(vTextureUV);
  return dbd_avPositions.Count() - 1;
}

// Has to be called once for each vertex: when the counts differ from the number of positions,
// AppendBuildData leaves the bone streams out.
void CDecalBuildData::AppendBoneInfluences(ULONG ulWeights, ULONG ulIndices) {
  dbd_aulBoneWeights.Push(ulWeights);
  dbd_aulBoneIndices.Push(ulIndices);
}

// The indices count from the first vertex of this decal; the shift to its place in the batch comes
// later. The frame's budget is charged here, even if the decal is then refused for its size.
void CDecalBuildData::AppendTriangle(UWORD uw0, UWORD uw1, UWORD uw2) {
  dbd_auwIndices.Push(uw0);
  dbd_auwIndices.Push(uw1);
  dbd_auwIndices.Push(uw2);
  dcl_ctNewTrianglesThisFrame++;
}

// With the default limit, a count of 2047 still gives TRUE and 2048 gives FALSE. Nothing stops
// triangles appended after the answer, so a builder that asks rarely can overshoot. There is no
// limit while no game runs.
BOOL dclIsTriangleBudgetLeft(void) {
  if (!prjIsGameRunning()) return TRUE;
  return dcl_ctNewTrianglesThisFrame < dcl_ctMaxNewTrianglesPerFrame;
}

// Batches made here end in ctrDeleteObject, in the remove and drop functions below.
CDecalTypeBatch *dclNewBatch(void) { return new (mdTypeOf<CDecalTypeBatch>()) CDecalTypeBatch; }

CDecalHolder *dclNewDecalHolder(void) { return memNewTypedObject<CDecalHolder>(mdTypeOf<CDecalHolder>()); }
void dclDeleteDecalHolder(CDecalHolder *pdh) { memDeleteTypedObject(pdh, mdTypeOf<CDecalHolder>()); }

// Returns a reference, so that loops over the stream numbers can both read and set the offset
// members. Any number outside 0 to 4 lands on the bone indices.
ULONG &CDecalTypeBatch::StreamOffset(INDEX iStream) {
  switch (iStream) {
    case 0: return m_ulNormalOffset;
    case 1: return m_ulTangentOffset;
    case 2: return m_ulTextureUVOffset;
    case 3: return m_ulShadowUVOffset;
    case 4: return m_ulBoneWeightsOffset;
    default: return m_ulBoneIndicesOffset;
  }
}

// The bytes of an optional stream of the build data, and its element count.
static const UBYTE *BuildStream(const CDecalBuildData &dbd, INDEX iStream, INDEX &ct) {
  switch (iStream) {
    case 0: ct = dbd.dbd_avNormals.Count(); return (const UBYTE *)dbd.dbd_avNormals.sa_pItems;
    case 1: ct = dbd.dbd_avTangents.Count(); return (const UBYTE *)dbd.dbd_avTangents.sa_pItems;
    case 2: ct = dbd.dbd_avTextureUVs.Count(); return (const UBYTE *)dbd.dbd_avTextureUVs.sa_pItems;
    case 3: ct = dbd.dbd_avShadowUVs.Count(); return (const UBYTE *)dbd.dbd_avShadowUVs.sa_pItems;
    case 4: ct = dbd.dbd_aulBoneWeights.Count(); return (const UBYTE *)dbd.dbd_aulBoneWeights.sa_pItems;
    default: ct = dbd.dbd_aulBoneIndices.Count(); return (const UBYTE *)dbd.dbd_aulBoneIndices.sa_pItems;
  }
}

// A buffer's memory copy (downloaded when it has none); empty without one.
static const CStaticArray<UBYTE> &Contents(const Ptr<CVertexBuffer> &pvb) {
  // The result is a reference, so the empty case needs an array that outlives the call. Otherwise
  // the reference points into the buffer object, and callers must be done with it before they
  // replace that buffer.
  static const CStaticArray<UBYTE> aubNone;
  CVertexBuffer *p = pvb.Get();
  return p != nullptr ? p->GetData() : aubNone;
}

// Grows to double the count or to the exact need, whichever is more: 100 bytes in a full array
// plus 2 more reallocate to 200. Size 0 or a null source adds nothing.
static void AppendBytes(CStaticStackArray<UBYTE> &aub, const void *pv, size_t size) {
  if (size == 0 || pv == nullptr) return;
  const INDEX iAt = aub.Count();
  // Doubling keeps appending index by index linear.
  if ((SQUAD)iAt + (SQUAD)size > aub.sa_ctCapacity) aub.Reallocate(std::max<INDEX>(iAt * 2, iAt + (INDEX)size));
  memcpy(aub.sa_pItems + iAt, pv, size);
  // The copy went around Push, so the count is raised by hand.
  aub.sa_ctCount += (INDEX)size;
}

// SetData puts the bytes into a device buffer or a memory copy of its own, so the caller's array
// may be a local one.
static Ptr<CVertexBuffer> NewBuffer(const CStaticStackArray<UBYTE> &aub, GfxUsageType gut) {
  Ptr<CVertexBuffer> pvb = vbNewVertexBuffer();
  pvb->SetData(GFX_STATIC, aub.Count(), gut, aub.sa_pItems);
  return pvb;
}

// The vertex buffer is laid out stream by stream, not vertex by vertex, so a new decal has to be
// inserted at the end of each stream and all later streams move. The caller has checked that the
// new total of vertices stays within the 16-bit index range. Returns the number of triangles
// added.
INDEX CDecalTypeBatch::AppendBuildData(const CDecalBuildData &dbd, ULONG ulDecalID) {
  const INDEX n = dbd.dbd_avPositions.Count();
  const INDEX t = dbd.dbd_auwIndices.Count() / 3;
  ULONG ulBits = 0;
  for (INDEX s = 0; s < DCL_OPTIONAL_STREAMS; s++) {
    INDEX ct;
    BuildStream(dbd, s, ct);
    // A stream counts as present only when it has exactly one element per position. With 8
    // positions, 8 texture UVs and no normals, the texture UV bit is set and the normal bit is
    // not.
    if (ct == n) ulBits |= _aulStreamBits[s];
  }
  INDEX V = 0, T = 0;
  // Vertices per stream in the old data. This can be less than V, because decals without a stream
  // take no space in it.
  INDEX actStream[DCL_OPTIONAL_STREAMS] = {};
  for (INDEX i = 0; i < m_adgDecals.Count(); i++) {
    const CDecalGeometry &dg = m_adgDecals[i];
    V += dg.dg_ctVertices;
    T += dg.dg_ctTriangles;
    for (INDEX s = 0; s < DCL_OPTIONAL_STREAMS; s++) {
      if (dg.dg_ulStreams & _aulStreamBits[s]) actStream[s] += dg.dg_ctVertices;
    }
  }
  // Indices: the old ones, then the new ones shifted by the old vertex count.
  const CStaticArray<UBYTE> &aubOldIndices = Contents(m_pibIndex);
  CStaticStackArray<UBYTE> aubIndices;
  // A triangle takes 6 bytes, three 16-bit indices. The cap keeps spare bytes at the end of the
  // old buffer from pushing the new indices out of place.
  AppendBytes(aubIndices, aubOldIndices.sa_pItems, std::min<size_t>(aubOldIndices.Count(), (size_t)T * 6));
  for (INDEX i = 0; i < t * 3; i++) {
    // With 100 old vertices, index 2 of the new decal becomes 102.
    const UWORD uw = (UWORD)(dbd.dbd_auwIndices[i] + (UWORD)V);
    AppendBytes(aubIndices, &uw, 2);
  }

  // Vertices: positions, then each optional stream that the old decals or
  // the new one have.
  const CStaticArray<UBYTE> &aubOld = Contents(m_pvbVertex);
  CStaticStackArray<UBYTE> aubNew;
  // Copies from the old vertex bytes; a region that is absent or reaches past their end is left
  // out.
  auto AppendOld = [&](ULONG ulOffset, size_t size) {
    if (ulOffset == DCL_NO_OFFSET || size == 0) return;
    if ((size_t)ulOffset + size > (size_t)aubOld.Count()) return;
    AppendBytes(aubNew, aubOld.sa_pItems + ulOffset, size);
  };
  // Positions are the one stream that must exist, and they go first, so their offset is 0 in a
  // rebuilt batch.
  AppendOld(m_ulPositionOffset, (size_t)V * DCL_POSITION_SIZE);
  AppendBytes(aubNew, dbd.dbd_avPositions.sa_pItems, (size_t)n * DCL_POSITION_SIZE);
  ULONG aulNewOffsets[DCL_OPTIONAL_STREAMS];
  for (INDEX s = 0; s < DCL_OPTIONAL_STREAMS; s++) {
    const BOOL bNew = (ulBits & _aulStreamBits[s]) != 0;
    // A stream gets an offset when it had one, when an old decal uses it or when the new decal
    // brings it.
    if (StreamOffset(s) == DCL_NO_OFFSET && actStream[s] == 0 && !bNew) {
      aulNewOffsets[s] = DCL_NO_OFFSET;
      continue;
    }
    // Example: 4 old and 3 new vertices with positions and texture UVs only. Positions fill 7 * 12
    // = 84 bytes, so the UV offset moves from 48 to 84, followed by 32 old and 24 new bytes, 140
    // in all.
    aulNewOffsets[s] = (ULONG)aubNew.Count();
    AppendOld(StreamOffset(s), (size_t)actStream[s] * _asizeStream[s]);
    if (bNew) {
      INDEX ct;
      AppendBytes(aubNew, BuildStream(dbd, s, ct), (size_t)n * _asizeStream[s]);
    }
  }
  // The members change only from here on, because the copying above still reads the old offsets.
  m_ctVertices = V + n;
  m_ctTriangles = T + t;
  m_ulPositionOffset = 0;
  for (INDEX s = 0; s < DCL_OPTIONAL_STREAMS; s++) StreamOffset(s) = aulNewOffsets[s];
  // The old buffers are let go only now: aubOldIndices and aubOld refer to their contents and must
  // not be used below.
  m_pibIndex = NewBuffer(aubIndices, GFX_UWORD);
  m_pvbVertex = NewBuffer(aubNew, GFX_UNDEFINED);
  // The record goes to the end of the list, just as the geometry went to the end of each stream.
  CDecalGeometry &dg = m_adgDecals.Push();
  dg.dg_ulDecalID = ulDecalID;
  dg.dg_ctVertices = n;
  dg.dg_ctTriangles = t;
  dg.dg_ulStreams = ulBits;
  return t;
}

// aiRemove runs parallel to m_adgDecals, nonzero meaning remove; records beyond its end are kept.
// Returns the number of triangles removed.
INDEX CDecalTypeBatch::RemoveDecals(const CStaticStackArray<INDEX> &aiRemove) {
  auto IsRemoved = [&](INDEX i) { return i < aiRemove.Count() && aiRemove[i] != 0; };
  INDEX ctRemoved = 0, ctKeptVertices = 0, ctKeptTriangles = 0;
  for (INDEX i = 0; i < m_adgDecals.Count(); i++) {
    if (IsRemoved(i)) {
      ctRemoved += m_adgDecals[i].dg_ctTriangles;
    } else {
      ctKeptVertices += m_adgDecals[i].dg_ctVertices;
      ctKeptTriangles += m_adgDecals[i].dg_ctTriangles;
    }
  }
  // With no vertices or no triangles left there is nothing to draw, so the batch returns to its
  // empty state without buffers. Callers recognise this by m_ctVertices being 0 and delete the
  // batch.
  if (ctKeptVertices == 0 || ctKeptTriangles == 0) {
    m_ctVertices = m_ctTriangles = 0;
    m_ulPositionOffset = DCL_NO_OFFSET;
    for (INDEX s = 0; s < DCL_OPTIONAL_STREAMS; s++) StreamOffset(s) = DCL_NO_OFFSET;
    m_pvbVertex = nullptr;
    m_pibIndex = nullptr;
    m_adgDecals.PopAll();
    return ctRemoved;
  }
  const CStaticArray<UBYTE> &aubOldIndices = Contents(m_pibIndex);
  const CStaticArray<UBYTE> &aubOld = Contents(m_pvbVertex);
  // Indices of the kept decals, shifted down by the vertices removed before them.
  CStaticStackArray<UBYTE> aubIndices;
  size_t iFirstIndex = 0;
  // Example: decals of 4, 6 and 3 vertices, the second removed. The third one's indices 10 to 12
  // are shifted down by 6 and become 4 to 6.
  UWORD uwShift = 0;
  for (INDEX i = 0; i < m_adgDecals.Count(); i++) {
    const CDecalGeometry &dg = m_adgDecals[i];
    const size_t ctIndices = (size_t)dg.dg_ctTriangles * 3;
    if (IsRemoved(i)) {
      uwShift = (UWORD)(uwShift + dg.dg_ctVertices);
    } else {
      for (size_t j = 0; j < ctIndices; j++) {
        UWORD uw = 0;
        if ((iFirstIndex + j) * 2 + 2 <= (size_t)aubOldIndices.Count()) {
          memcpy(&uw, aubOldIndices.sa_pItems + (iFirstIndex + j) * 2, 2);
        }
        uw = (UWORD)(uw - uwShift);
        AppendBytes(aubIndices, &uw, 2);
      }
    }
    // Removed decals are stepped over too, since their indices still lie in the old buffer.
    iFirstIndex += ctIndices;
  }
  // Vertex regions of the kept decals.
  CStaticStackArray<UBYTE> aubNew;
  // Copies the kept decals' parts of one stream, one after the other. A bit of 0 stands for the
  // positions, which every decal has.
  auto CopyRegion = [&](ULONG ulOffset, size_t sizeElement, ULONG ulBit) {
    size_t iElement = 0;
    for (INDEX i = 0; i < m_adgDecals.Count(); i++) {
      const CDecalGeometry &dg = m_adgDecals[i];
      // A decal without this stream takes no space in it, so iElement must not advance. If the
      // first decal has 4 vertices without normals and the second has 6 with them, the second
      // one's normals start at element 0.
      if (ulBit != 0 && !(dg.dg_ulStreams & ulBit)) continue;
      const size_t size = (size_t)dg.dg_ctVertices * sizeElement;
      const size_t iFrom = (size_t)ulOffset + iElement * sizeElement;
      if (!IsRemoved(i) && iFrom + size <= (size_t)aubOld.Count()) AppendBytes(aubNew, aubOld.sa_pItems + iFrom, size);
      iElement += (size_t)dg.dg_ctVertices;
    }
  };
  CopyRegion(m_ulPositionOffset, DCL_POSITION_SIZE, 0);
  for (INDEX s = 0; s < DCL_OPTIONAL_STREAMS; s++) {
    if (StreamOffset(s) == DCL_NO_OFFSET) continue;
    // The old offset is saved first: the member takes the new place, while CopyRegion must still
    // read from the old one.
    const ULONG ulOld = StreamOffset(s);
    StreamOffset(s) = (ULONG)aubNew.Count();
    CopyRegion(ulOld, _asizeStream[s], _aulStreamBits[s]);
  }
  m_ctVertices = ctKeptVertices;
  m_ctTriangles = ctKeptTriangles;
  m_ulPositionOffset = 0;
  m_pibIndex = NewBuffer(aubIndices, GFX_UWORD);
  m_pvbVertex = NewBuffer(aubNew, GFX_UNDEFINED);
  // The records go last, because IsRemoved and the walks above use their original positions. Going
  // backwards keeps the positions still to be tested unchanged.
  for (INDEX i = m_adgDecals.Count() - 1; i >= 0; i--) {
    if (IsRemoved(i)) m_adgDecals.RemoveAtKeepOrder(i);
  }
  return ctRemoved;
}

// Returns the number of triangles added, 0 when there was nothing to add or the decal was refused.
INDEX dclAddDecalGeometry(CDynamicContainer<CDecalTypeBatch> *pabatches, CDecalConfig *pdc, ULONG ulDecalID) {
  CDecalBuildData &dbd = dcl_dbdBuildData;
  if (dbd.dbd_avPositions.Count() == 0) {
    dbd.Clear();
    return 0;
  }
  if (CODEGUARD_CHECK(pabatches == nullptr)) return 0;
  if (CODEGUARD_CHECK(pdc == nullptr)) return 0;
  const INDEX n = dbd.dbd_avPositions.Count();
  // 16-bit indices address at most 65536 vertices of a batch; a decal that
  // would pass that goes into a further batch of the same configuration.
  if (n > DCL_MAX_BATCH_VERTICES) {
    dbd.Clear();
    return 0;
  }
  CDecalTypeBatch *pbatch = nullptr;
  for (INDEX i = 0; i < pabatches->Count(); i++) {
    CDecalTypeBatch *pb = (*pabatches)[i];
    // Reading the configuration moves a reloaded one to its successor.
    if (pb->m_pdcConfig.Get() == pdc && pb->m_ctVertices + n <= DCL_MAX_BATCH_VERTICES) {
      pbatch = pb;
      break;
    }
  }
  if (pbatch == nullptr) {
    pbatch = dclNewBatch();
    pbatch->m_pdcConfig = pdc;
    pabatches->Add(pbatch);
  }
  const INDEX ctTriangles = pbatch->AppendBuildData(dbd, ulDecalID);
  dbd.Clear();
  return ctTriangles;
}

// Every record with this ID goes, in all batches, so a decal that was added in several pieces is
// removed as a whole.
INDEX dclRemoveDecalGeometry(CDynamicContainer<CDecalTypeBatch> *pabatches, ULONG ulDecalID) {
  if (CODEGUARD_CHECK(pabatches == nullptr)) return 0;
  INDEX ctRemoved = 0;
  // Backwards, because emptied batches are taken out of the container during the walk.
  for (INDEX i = pabatches->Count() - 1; i >= 0; i--) {
    CDecalTypeBatch *pbatch = (*pabatches)[i];
    CStaticStackArray<INDEX> aiRemove;
    BOOL bAny = FALSE;
    for (INDEX j = 0; j < pbatch->m_adgDecals.Count(); j++) {
      aiRemove.Push(pbatch->m_adgDecals[j].dg_ulDecalID == ulDecalID);
      bAny |= aiRemove[j];
    }
    // Batches without the decal are skipped, which spares them a rebuild of both buffers.
    if (!bAny) continue;
    ctRemoved += pbatch->RemoveDecals(aiRemove);
    if (pbatch->m_ctVertices == 0) {
      pabatches->RemoveAtKeepOrder(i);
      ctrDeleteObject(pbatch);
    }
  }
  return ctRemoved;
}

// The container itself stays, empty. Null entries are taken out without adding to the count.
INDEX dclRemoveAllDecalGeometry(CDynamicContainer<CDecalTypeBatch> *pabatches) {
  if (CODEGUARD_CHECK(pabatches == nullptr)) return 0;
  INDEX ctRemoved = 0;
  for (INDEX i = pabatches->Count() - 1; i >= 0; i--) {
    CDecalTypeBatch *pbatch = (*pabatches)[i];
    if (pbatch != nullptr) {
      CStaticStackArray<INDEX> aiRemove;
      for (INDEX j = 0; j < pbatch->m_adgDecals.Count(); j++) aiRemove.Push(1);
      // Called for its triangle count; with all records flagged it takes the short way out and
      // copies nothing.
      ctRemoved += pbatch->RemoveDecals(aiRemove);
      ctrDeleteObject(pbatch);
    }
    pabatches->RemoveAtKeepOrder(i);
  }
  return ctRemoved;
}

// Checks that the records, counts, offsets and buffers agree. The edits above walk the buffers by
// the records alone, so wrong records would mix up the geometry of different decals.
BOOL CDecalTypeBatch::RecordsFit(void) {
  // Sums are 64-bit, so large counts in the records cannot overflow and slip past the comparisons.
  SQUAD sqVertices = 0, sqTriangles = 0;
  SQUAD asqStream[DCL_OPTIONAL_STREAMS] = {};
  for (INDEX i = 0; i < m_adgDecals.Count(); i++) {
    const CDecalGeometry &dg = m_adgDecals[i];
    // Negative counts are refused before summing, as they could cancel out others and still give
    // the right total.
    if (dg.dg_ctVertices < 0 || dg.dg_ctTriangles < 0) return FALSE;
    sqVertices += dg.dg_ctVertices;
    sqTriangles += dg.dg_ctTriangles;
    for (INDEX s = 0; s < DCL_OPTIONAL_STREAMS; s++) {
      if (dg.dg_ulStreams & _aulStreamBits[s]) asqStream[s] += dg.dg_ctVertices;
    }
  }
  if (sqVertices != m_ctVertices || sqTriangles != m_ctTriangles) return FALSE;
  if (sqVertices > DCL_MAX_BATCH_VERTICES) return FALSE;
  const SQUAD sqVertexBytes = Contents(m_pvbVertex).Count();
  auto RegionFits = [&](ULONG ulOffset, SQUAD sqElements, size_t sizeElement) -> BOOL {
    // A stream that no decal uses passes with any offset, including none.
    if (sqElements == 0) return TRUE;
    if (ulOffset == DCL_NO_OFFSET) return FALSE;
    return (SQUAD)ulOffset + sqElements * (SQUAD)sizeElement <= sqVertexBytes;
  };
  if (!RegionFits(m_ulPositionOffset, sqVertices, DCL_POSITION_SIZE)) return FALSE;
  for (INDEX s = 0; s < DCL_OPTIONAL_STREAMS; s++) {
    if (!RegionFits(StreamOffset(s), asqStream[s], _asizeStream[s])) return FALSE;
  }
  const CStaticArray<UBYTE> &aubIndices = Contents(m_pibIndex);
  // Must come before the loop below, which reads three indices per triangle without a range check
  // of its own.
  if (sqTriangles * 6 > (SQUAD)aubIndices.Count()) return FALSE;
  // Each decal's indices lie among its own vertices.
  SQUAD sqFirstVertex = 0, sqIndex = 0;
  for (INDEX i = 0; i < m_adgDecals.Count(); i++) {
    const CDecalGeometry &dg = m_adgDecals[i];
    for (SQUAD j = 0; j < (SQUAD)dg.dg_ctTriangles * 3; j++, sqIndex++) {
      UWORD uw;
      // Copied bytewise because the content is a plain byte array.
      memcpy(&uw, aubIndices.sa_pItems + sqIndex * 2, 2);
      // For decals of 4 and 6 vertices, the second may use indices 4 to 9 only. An index into a
      // neighbour's vertices would point to the wrong place once that neighbour is removed.
      if (uw < sqFirstVertex || uw >= sqFirstVertex + dg.dg_ctVertices) return FALSE;
    }
    sqFirstVertex += dg.dg_ctVertices;
  }
  return TRUE;
}

// Returns the triangles of the dropped batches. Null entries are taken out as well, with the same
// warning.
INDEX dclDropMisfitBatches(CDynamicContainer<CDecalTypeBatch> *pabatches) {
  if (CODEGUARD_CHECK(pabatches == nullptr)) return 0;
  INDEX ctDropped = 0;
  for (INDEX i = pabatches->Count() - 1; i >= 0; i--) {
    CDecalTypeBatch *pbatch = (*pabatches)[i];
    if (pbatch != nullptr && pbatch->RecordsFit()) continue;
    conWarning("Decal batch dropped: its decal records do not fit its geometry.\n");
    if (pbatch != nullptr) {
      // The count belongs to a batch that just failed the check, so it may be negative and is held
      // at 0.
      ctDropped += std::max<INDEX>(0, pbatch->m_ctTriangles);
      ctrDeleteObject(pbatch);
    }
    pabatches->RemoveAtKeepOrder(i);
  }
  return ctDropped;
}

static void ResetDecalCount(void *) { dcl_ctNewTrianglesThisFrame = 0; }
// Hooks the decal code into the main thread, the holder renderer and the collection of model
// decals. Every hook set here has its counterpart in dclStopDecalBuilder.
void dclStartDecalBuilder(void) {
  sysPostToMainThread(ResetDecalCount, nullptr, nullptr);
  shaSetDecalHolderRenderer(shaRenderDecalHolder);
  // Spawned decals are cut out of the models near them.
  renSetDecalCollector(renCollectModelDecals);
}
void dclStopDecalBuilder(void) {
  renSetDecalCollector(nullptr);
  shaSetDecalHolderRenderer(nullptr);
  // The function and the null user pointer are the same pair that was posted at the start.
  sysRemovePerFrameCallback(ResetDecalCount, nullptr);
}

// ---- reflection

CDataType *CDecalConfig::mdGetDataType(void) const { return mdTypeOf<CDecalConfig>(); }
CDataType *CDecalTypeBatch::mdGetDataType(void) const { return mdTypeOf<CDecalTypeBatch>(); }

// Shared by the tunable globals at the end of the record table. The running triangle count is not
// among them, being working state and no setting.
static constexpr ULONG ulDecalSettings = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK | MDGF_SAVED;
static constexpr SDeclHint _adhDecalVersion2[] = {{"version", "2"}};
static constexpr SDeclEnumEntry _adeeDecalStreams[] = {
  {DGS_NORMAL, "DGS_NORMAL", "Normal"},         {DGS_TANGENT, "DGS_TANGENT", "Tangent"},
  {DGS_TEXTUREUV, "DGS_TEXTUREUV", "Texture UV"}, {DGS_SHADOWUV, "DGS_SHADOWUV", "Shadow UV"},
  {DGS_BONEWEIGHT, "DGS_BONEWEIGHT", "Bone weight"}, {DGS_BONEINDEX, "DGS_BONEINDEX", "Bone index"},
};
// A number in mdByIndex, here and in the tables below, refers to the container or pointer type
// declared with that number in _adrDecals.
static constexpr SDeclMember _admDecalConfig[] = {
  MD_MEMBER(CDecalConfig, dc_vSize, "Vector2f").Display("Size (m)"),
  MD_MEMBER(CDecalConfig, dc_idTextureUVMap, "IDENT").Display("Texture UV map"),
  MD_MEMBER(CDecalConfig, dc_idShadowUVMap, "IDENT").Display("Shadow UV map"),
  MD_MEMBER(CDecalConfig, dc_pspShader, mdByIndex(9)).Display("Material"),
};
static constexpr SDeclMember _admDecalGeometry[] = {
  MD_MEMBER(CDecalGeometry, dg_ulDecalID, "ULONG"),
  MD_MEMBER(CDecalGeometry, dg_ctVertices, "INDEX"),
  MD_MEMBER(CDecalGeometry, dg_ctTriangles, "INDEX"),
  MD_MEMBER(CDecalGeometry, dg_ulStreams, "DecalGeometryStream"),
};
static constexpr SDeclMember _admDecalBuildData[] = {
  MD_MEMBER(CDecalBuildData, dbd_avPositions, mdByIndex(0)),
  MD_MEMBER(CDecalBuildData, dbd_avNormals, mdByIndex(0)),
  MD_MEMBER(CDecalBuildData, dbd_avTangents, mdByIndex(1)),
  MD_MEMBER(CDecalBuildData, dbd_avTextureUVs, mdByIndex(2)),
  MD_MEMBER(CDecalBuildData, dbd_avShadowUVs, mdByIndex(2)),
  MD_MEMBER(CDecalBuildData, dbd_aulBoneWeights, mdByIndex(3)),
  MD_MEMBER(CDecalBuildData, dbd_aulBoneIndices, mdByIndex(3)),
  MD_MEMBER(CDecalBuildData, dbd_auwIndices, mdByIndex(4)),
};
static constexpr SDeclMember _admDecalTypeBatch[] = {
  MD_MEMBER(CDecalTypeBatch, m_ctVertices, "INDEX"),
  MD_MEMBER(CDecalTypeBatch, m_ctTriangles, "INDEX"),
  MD_MEMBER(CDecalTypeBatch, m_ulPositionOffset, "ULONG"),
  MD_MEMBER(CDecalTypeBatch, m_ulNormalOffset, "ULONG"),
  MD_MEMBER(CDecalTypeBatch, m_ulTangentOffset, "ULONG"),
  MD_MEMBER(CDecalTypeBatch, m_ulTextureUVOffset, "ULONG"),
  MD_MEMBER(CDecalTypeBatch, m_ulShadowUVOffset, "ULONG"),
  MD_MEMBER(CDecalTypeBatch, m_ulBoneWeightsOffset, "ULONG"),
  MD_MEMBER(CDecalTypeBatch, m_ulBoneIndicesOffset, "ULONG"),
  MD_MEMBER(CDecalTypeBatch, m_pvbVertex, mdByIndex(5)),
  MD_MEMBER(CDecalTypeBatch, m_pibIndex, mdByIndex(5)),
  MD_MEMBER(CDecalTypeBatch, m_pdcConfig, mdByIndex(6)),
  MD_MEMBER(CDecalTypeBatch, m_adgDecals, mdByIndex(7)),
};
static constexpr SDeclMember _admDecalHolder[] = {
  MD_MEMBER(CDecalHolder, dh_cdtbBatches, mdByIndex(8)),
};
// The first argument of the array, pointer and container types is the number that mdByIndex uses
// in the member tables above. Changing one means changing every table that refers to it.
static constexpr SDeclRecord _adrDecals[] = {
  mdStaticStackArrayType(0, "CStaticStackArray<Vector3f>", "Vector3f"),
  mdStaticStackArrayType(1, "CStaticStackArray<Vector4f>", "Vector4f"),
  mdStaticStackArrayType(2, "CStaticStackArray<Vector2f>", "Vector2f"),
  mdStaticStackArrayType(3, "CStaticStackArray<ULONG>", "ULONG"),
  mdStaticStackArrayType(4, "CStaticStackArray<UWORD>", "UWORD"),
  mdSmartPointerType(5, "Ptr<CVertexBuffer>", "CVertexBuffer"),
  mdSmartPointerType(6, "Ptr<CDecalConfig>", "CDecalConfig"),
  mdStaticStackArrayType(7, "CStaticStackArray<CDecalGeometry>", "CDecalGeometry"),
  mdDynamicContainerType(8, "CDynamicContainer<CDecalTypeBatch>", "CDecalTypeBatch"),
  mdSmartPointerType(9, "Ptr<CShaderPreset>", "CShaderPreset"),
  mdFlagSet<DecalGeometryStream>("DecalGeometryStream", _adeeDecalStreams),
  mdStruct<CDecalConfig>("CDecalConfig").Base("CResource").Members(_admDecalConfig),
  mdStruct<CDecalGeometry>("CDecalGeometry").Members(_admDecalGeometry),
  mdStruct<CDecalBuildData>("CDecalBuildData").Members(_admDecalBuildData),
  mdStruct<CDecalTypeBatch>("CDecalTypeBatch").Members(_admDecalTypeBatch),
  mdStruct<CDecalHolder>("CDecalHolder").Members(_admDecalHolder),
  MD_GLOBAL(dcl_ctMaxNewTrianglesPerFrame, "INDEX").Flags(ulDecalSettings),
  MD_GLOBAL(dcl_bAllowRendering, "BOOL").Flags(ulDecalSettings),
  MD_GLOBAL(dcl_bAutoRemoveTimeLimitedDecals, "BOOL").Flags(ulDecalSettings),
  MD_GLOBAL(dcl_bAutoRemoveCounterLimitedDecals, "BOOL").Flags(ulDecalSettings),
  MD_GLOBAL(dcl_bAutoRemoveGeometryLimitedDecals, "BOOL").Flags(ulDecalSettings),
  MD_GLOBAL(dcl_ctMaxTrianglesPerGroup, "INDEX").Flags(ulDecalSettings).Hints(_adhDecalVersion2),
  MD_GLOBAL(dcl_iDynamicUpdateLevel, "INDEX").Flags(ulDecalSettings),
};
MD_DECLARE_BLOCK("Engine", "Graphics/Decals", _adrDecals);
