#include "Engine/Graphics/Decals/DecalBatch.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Core/Threads/FrameCallbacks.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cstring>

CDecalBuildData dcl_dbdBuildData;
INDEX dcl_ctNewTrianglesThisFrame = 0;
INDEX dcl_ctMaxNewTrianglesPerFrame = 2048;

static constexpr SDeclRecord _adrDecals[] = {
  MD_GLOBAL(dcl_ctMaxNewTrianglesPerFrame, "INDEX").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK | MDGF_SAVED),
};
MD_DECLARE_BLOCK("Engine", "Graphics/Decals", _adrDecals);

#define DCL_OPTIONAL_STREAMS 6
static const ULONG _aulStreamBits[DCL_OPTIONAL_STREAMS] = {DGS_NORMAL, DGS_TANGENT, DGS_TEXTUREUV, DGS_SHADOWUV,
                                                           DGS_BONEWEIGHT, DGS_BONEINDEX};
static const size_t _asizeStream[DCL_OPTIONAL_STREAMS] = {12, 16, 8, 8, 4, 4};
#define DCL_POSITION_SIZE 12

void CDecalBuildData::Clear(void) {
  dbd_avPositions.clear();
  dbd_avNormals.clear();
  dbd_avTangents.clear();
  dbd_avTextureUVs.clear();
  dbd_avShadowUVs.clear();
  dbd_aulBoneWeights.clear();
  dbd_aulBoneIndices.clear();
  dbd_auwIndices.clear();
}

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
static const UBYTE *BuildStream(const CDecalBuildData &dbd, INDEX iStream, size_t &ct) {
  switch (iStream) {
    case 0: ct = dbd.dbd_avNormals.size(); return (const UBYTE *)dbd.dbd_avNormals.data();
    case 1: ct = dbd.dbd_avTangents.size(); return (const UBYTE *)dbd.dbd_avTangents.data();
    case 2: ct = dbd.dbd_avTextureUVs.size(); return (const UBYTE *)dbd.dbd_avTextureUVs.data();
    case 3: ct = dbd.dbd_avShadowUVs.size(); return (const UBYTE *)dbd.dbd_avShadowUVs.data();
    case 4: ct = dbd.dbd_aulBoneWeights.size(); return (const UBYTE *)dbd.dbd_aulBoneWeights.data();
    default: ct = dbd.dbd_aulBoneIndices.size(); return (const UBYTE *)dbd.dbd_aulBoneIndices.data();
  }
}

static std::vector<UBYTE> Contents(std::unique_ptr<CVertexBuffer> &pvb) {
  if (pvb == nullptr) return std::vector<UBYTE>();
  return pvb->GetData();
}

static std::unique_ptr<CVertexBuffer> NewBuffer(const std::vector<UBYTE> &aub, GfxUsageType gut) {
  std::unique_ptr<CVertexBuffer> pvb(new CVertexBuffer);
  pvb->SetData(GFX_STATIC, (SLONG)aub.size(), gut, aub.data());
  return pvb;
}

INDEX CDecalTypeBatch::AppendBuildData(const CDecalBuildData &dbd, ULONG ulDecalID) {
  const size_t n = dbd.dbd_avPositions.size();
  const INDEX t = (INDEX)(dbd.dbd_auwIndices.size() / 3);
  ULONG ulBits = 0;
  for (INDEX s = 0; s < DCL_OPTIONAL_STREAMS; s++) {
    size_t ct;
    BuildStream(dbd, s, ct);
    if (ct == n) ulBits |= _aulStreamBits[s];
  }
  INDEX V = 0, T = 0;
  INDEX actStream[DCL_OPTIONAL_STREAMS] = {};
  for (const CDecalGeometry &dg : m_adgDecals) {
    V += dg.dg_ctVertices;
    T += dg.dg_ctTriangles;
    for (INDEX s = 0; s < DCL_OPTIONAL_STREAMS; s++) {
      if (dg.dg_ulStreams & _aulStreamBits[s]) actStream[s] += dg.dg_ctVertices;
    }
  }
  // Indices: the old ones, then the new ones shifted by the old vertex count.
  const std::vector<UBYTE> aubOldIndices = Contents(m_pibIndex);
  std::vector<UBYTE> aubIndices((size_t)(T + t) * 6);
  const size_t sizeOld = std::min(aubOldIndices.size(), (size_t)T * 6);
  if (sizeOld > 0) memcpy(aubIndices.data(), aubOldIndices.data(), sizeOld);
  UWORD *puw = (UWORD *)(aubIndices.data() + (size_t)T * 6);
  for (size_t i = 0; i < (size_t)t * 3; i++) puw[i] = (UWORD)(dbd.dbd_auwIndices[i] + (UWORD)V);

  // Vertices: positions, then each optional stream that the old decals or
  // the new one have.
  const std::vector<UBYTE> aubOld = Contents(m_pvbVertex);
  std::vector<UBYTE> aubNew;
  auto AppendOld = [&](ULONG ulOffset, size_t size) {
    if (ulOffset == DCL_NO_OFFSET || size == 0) return;
    if ((size_t)ulOffset + size > aubOld.size()) return;
    aubNew.insert(aubNew.end(), aubOld.begin() + ulOffset, aubOld.begin() + ulOffset + size);
  };
  AppendOld(m_ulPositionOffset, (size_t)V * DCL_POSITION_SIZE);
  const UBYTE *pubPositions = (const UBYTE *)dbd.dbd_avPositions.data();
  aubNew.insert(aubNew.end(), pubPositions, pubPositions + n * DCL_POSITION_SIZE);
  ULONG aulNewOffsets[DCL_OPTIONAL_STREAMS];
  for (INDEX s = 0; s < DCL_OPTIONAL_STREAMS; s++) {
    const BOOL bNew = (ulBits & _aulStreamBits[s]) != 0;
    if (StreamOffset(s) == DCL_NO_OFFSET && actStream[s] == 0 && !bNew) {
      aulNewOffsets[s] = DCL_NO_OFFSET;
      continue;
    }
    aulNewOffsets[s] = (ULONG)aubNew.size();
    AppendOld(StreamOffset(s), (size_t)actStream[s] * _asizeStream[s]);
    if (bNew) {
      size_t ct;
      const UBYTE *pub = BuildStream(dbd, s, ct);
      aubNew.insert(aubNew.end(), pub, pub + n * _asizeStream[s]);
    }
  }
  m_ctVertices = V + (INDEX)n;
  m_ctTriangles = T + t;
  m_ulPositionOffset = 0;
  for (INDEX s = 0; s < DCL_OPTIONAL_STREAMS; s++) StreamOffset(s) = aulNewOffsets[s];
  m_pibIndex = NewBuffer(aubIndices, GFX_UWORD);
  m_pvbVertex = NewBuffer(aubNew, GFX_UNDEFINED);
  m_adgDecals.push_back(CDecalGeometry{ulDecalID, (INDEX)n, t, ulBits});
  return t;
}

INDEX CDecalTypeBatch::RemoveDecals(const std::vector<INDEX> &aiRemove) {
  INDEX ctRemoved = 0, ctKeptVertices = 0, ctKeptTriangles = 0;
  for (size_t i = 0; i < m_adgDecals.size(); i++) {
    const BOOL bRemove = i < aiRemove.size() && aiRemove[i] != 0;
    if (bRemove) {
      ctRemoved += m_adgDecals[i].dg_ctTriangles;
    } else {
      ctKeptVertices += m_adgDecals[i].dg_ctVertices;
      ctKeptTriangles += m_adgDecals[i].dg_ctTriangles;
    }
  }
  if (ctKeptVertices == 0 || ctKeptTriangles == 0) {
    m_ctVertices = m_ctTriangles = 0;
    m_ulPositionOffset = DCL_NO_OFFSET;
    for (INDEX s = 0; s < DCL_OPTIONAL_STREAMS; s++) StreamOffset(s) = DCL_NO_OFFSET;
    m_pvbVertex.reset();
    m_pibIndex.reset();
    m_adgDecals.clear();
    return ctRemoved;
  }
  const std::vector<UBYTE> aubOldIndices = Contents(m_pibIndex);
  const std::vector<UBYTE> aubOld = Contents(m_pvbVertex);
  // Indices of the kept decals, shifted down by the vertices removed before them.
  std::vector<UBYTE> aubIndices;
  aubIndices.reserve((size_t)ctKeptTriangles * 6);
  size_t iFirstIndex = 0;
  UWORD uwShift = 0;
  for (size_t i = 0; i < m_adgDecals.size(); i++) {
    const CDecalGeometry &dg = m_adgDecals[i];
    const size_t ctIndices = (size_t)dg.dg_ctTriangles * 3;
    const BOOL bRemove = i < aiRemove.size() && aiRemove[i] != 0;
    if (bRemove) {
      uwShift = (UWORD)(uwShift + dg.dg_ctVertices);
    } else {
      for (size_t j = 0; j < ctIndices; j++) {
        UWORD uw = 0;
        if ((iFirstIndex + j) * 2 + 2 <= aubOldIndices.size()) memcpy(&uw, aubOldIndices.data() + (iFirstIndex + j) * 2, 2);
        uw = (UWORD)(uw - uwShift);
        aubIndices.insert(aubIndices.end(), (const UBYTE *)&uw, (const UBYTE *)&uw + 2);
      }
    }
    iFirstIndex += ctIndices;
  }
  // Vertex regions of the kept decals.
  std::vector<UBYTE> aubNew;
  auto CopyRegion = [&](ULONG ulOffset, size_t sizeElement, ULONG ulBit) {
    size_t iElement = 0;
    for (size_t i = 0; i < m_adgDecals.size(); i++) {
      const CDecalGeometry &dg = m_adgDecals[i];
      if (ulBit != 0 && !(dg.dg_ulStreams & ulBit)) continue;
      const BOOL bRemove = i < aiRemove.size() && aiRemove[i] != 0;
      const size_t size = (size_t)dg.dg_ctVertices * sizeElement;
      const size_t iFrom = (size_t)ulOffset + iElement * sizeElement;
      if (!bRemove && iFrom + size <= aubOld.size()) {
        aubNew.insert(aubNew.end(), aubOld.begin() + (ptrdiff_t)iFrom, aubOld.begin() + (ptrdiff_t)(iFrom + size));
      }
      iElement += (size_t)dg.dg_ctVertices;
    }
  };
  CopyRegion(m_ulPositionOffset, DCL_POSITION_SIZE, 0);
  for (INDEX s = 0; s < DCL_OPTIONAL_STREAMS; s++) {
    if (StreamOffset(s) == DCL_NO_OFFSET) continue;
    const ULONG ulOld = StreamOffset(s);
    StreamOffset(s) = (ULONG)aubNew.size();
    CopyRegion(ulOld, _asizeStream[s], _aulStreamBits[s]);
  }
  m_ctVertices = ctKeptVertices;
  m_ctTriangles = ctKeptTriangles;
  m_ulPositionOffset = 0;
  m_pibIndex = NewBuffer(aubIndices, GFX_UWORD);
  m_pvbVertex = NewBuffer(aubNew, GFX_UNDEFINED);
  for (size_t i = m_adgDecals.size(); i-- > 0;) {
    if (i < aiRemove.size() && aiRemove[i] != 0) m_adgDecals.erase(m_adgDecals.begin() + (ptrdiff_t)i);
  }
  return ctRemoved;
}

INDEX dclAddDecalGeometry(std::vector<std::unique_ptr<CDecalTypeBatch>> *pabatches, CDecalConfig *pdc, ULONG ulDecalID) {
  CDecalBuildData &dbd = dcl_dbdBuildData;
  if (dbd.dbd_avPositions.empty()) {
    dbd.Clear();
    return 0;
  }
  if (CODEGUARD_CHECK(pabatches == nullptr)) return 0;
  if (CODEGUARD_CHECK(pdc == nullptr)) return 0;
  const INDEX n = (INDEX)dbd.dbd_avPositions.size();
  // 16-bit indices address at most 65536 vertices of a batch; a decal that
  // would pass that goes into a further batch of the same configuration.
  if (n > DCL_MAX_BATCH_VERTICES) {
    dbd.Clear();
    return 0;
  }
  CDecalTypeBatch *pbatch = nullptr;
  for (std::unique_ptr<CDecalTypeBatch> &pb : *pabatches) {
    if (pb->m_pdcConfig == pdc && pb->m_ctVertices + n <= DCL_MAX_BATCH_VERTICES) {
      pbatch = pb.get();
      break;
    }
  }
  if (pbatch == nullptr) {
    pabatches->emplace_back(new CDecalTypeBatch);
    pbatch = pabatches->back().get();
    pbatch->m_pdcConfig = pdc;
  }
  const INDEX ctTriangles = pbatch->AppendBuildData(dbd, ulDecalID);
  dbd.Clear();
  return ctTriangles;
}

INDEX dclRemoveDecalGeometry(std::vector<std::unique_ptr<CDecalTypeBatch>> *pabatches, ULONG ulDecalID) {
  if (CODEGUARD_CHECK(pabatches == nullptr)) return 0;
  INDEX ctRemoved = 0;
  for (size_t i = pabatches->size(); i-- > 0;) {
    CDecalTypeBatch &batch = *(*pabatches)[i];
    std::vector<INDEX> aiRemove(batch.m_adgDecals.size(), 0);
    BOOL bAny = FALSE;
    for (size_t j = 0; j < aiRemove.size(); j++) {
      aiRemove[j] = batch.m_adgDecals[j].dg_ulDecalID == ulDecalID;
      bAny |= aiRemove[j];
    }
    if (!bAny) continue;
    ctRemoved += batch.RemoveDecals(aiRemove);
    if (batch.m_ctVertices == 0) pabatches->erase(pabatches->begin() + (ptrdiff_t)i);
  }
  return ctRemoved;
}

static void ResetDecalCount(void *) { dcl_ctNewTrianglesThisFrame = 0; }
void dclStartDecalBuilder(void) { sysPostToMainThread(ResetDecalCount, nullptr, nullptr); }
void dclStopDecalBuilder(void) { sysRemovePerFrameCallback(ResetDecalCount, nullptr); }
