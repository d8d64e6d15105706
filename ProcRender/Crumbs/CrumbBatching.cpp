// The batched model of a tile: every small crumb's triangles copied into
// one world-space mesh, one surface per batch of at most 65,535 vertices
// (16-bit indices), with two colour maps that carry each crumb's colour and
// light to the shader.
#include "ProcRender/Crumbs/CrumbTiles.h"
#include "ProcRender/Crumbs/CrumbsLayout.h"
#include "ProcRender/Crumbs/CrumbSettings.h"
#include "Engine/Base/Color/RGBE8.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/Buffers/VertexBuffer.h"
#include "Engine/Graphics/Shader/Args/ShaderArgValues.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Graphics/Shader/Modifiers/ConstantShaderModifier.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Meshes/RenderMesh.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// The source streams of one surface, checked against their buffers.
struct SCrmSourceSurface {
  // Points into the source mesh, as do the stream pointers below, so that mesh must stay alive and
  // unchanged until the batched one is built.
  const CRenderMeshSurface *ss_prms = nullptr;
  INDEX ss_ctVertices = 0;
  std::vector<UWORD> ss_auwIndices;  // triangles whose indices are all in range
  const Vector3f *ss_avPositions = nullptr;
  // From here on the streams are optional: null means the source has none that can be read, and
  // the batch then goes without it.
  const Vector3f *ss_avNormals = nullptr;
  const Vector4f *ss_avTangents = nullptr;
  const Vector3f *ss_avPivots = nullptr;
  const ULONG *ss_aulWeights = nullptr;
  const ULONG *ss_aulBoneIndices = nullptr;
  INDEX ss_ctUVMaps = 0;
  const Vector2f *ss_aavUVs[RMS_MAX_MAPS] = {};
};

// The bytes of a stream of ct items of the type, or null when the path is
// absent, of another type or reaches past its buffer.
const void *StreamOf(CRenderMesh &rm, const CRenderMeshElementPath &rmep, BOOL bIndices, INDEX iType, INDEX ct) {
  if (!rmep.IsPresent() || !rmep.IsInBuffer() || rmep.GetTypeCode() != iType) return nullptr;
  CVertexBuffer *pvb = bIndices ? rm.GetIndexBuffer(rmep.rmep_ubIndex) : rm.GetVertexBuffer(rmep.rmep_ubIndex);
  if (pvb == nullptr) return nullptr;
  const CStaticArray<UBYTE> &aub = pvb->GetData();
  // Items lie back to back from the offset, and the end is computed in 64 bits so that it cannot
  // wrap: 100 items of 12 bytes at offset 24 end at 1224, which may equal the buffer's size but
  // not pass it.
  const SQUAD sqEnd = (SQUAD)rmep.rmep_ulOffset + (SQUAD)ct * mdlGetElementSize(iType);
  if (ct <= 0 || sqEnd > aub.Count()) return nullptr;
  return &aub[0] + rmep.rmep_ulOffset;
}

// The surface's streams; FALSE when it cannot be batched (no vertices, no
// positions or indices that can be read).
BOOL ReadSourceSurface(CRenderMesh &rm, const CRenderMeshSurface &rms, SCrmSourceSurface &ss) {
  ss.ss_prms = &rms;
  ss.ss_ctVertices = rms.rms_ctVertices;
  const INDEX ctV = rms.rms_ctVertices;
  // A single copy must fit a batch. This limit also keeps crmGetCrumbsPerBatch at 1 or more for
  // each accepted surface, without which the loop that cuts groups into batches would never
  // advance.
  if (ctV <= 0 || ctV > 65535 || rms.rms_ctTriangles <= 0) return FALSE;
  ss.ss_avPositions = (const Vector3f *)StreamOf(rm, rms.rms_rmepPositions, FALSE, RMET_FLOAT3, ctV);
  if (ss.ss_avPositions == nullptr) return FALSE;
  const INDEX ctI = rms.rms_ctTriangles * 3;
  // Indices may be 16 or 32 bits wide; the second type is tried only when the first does not
  // match. Narrowing to 16 bits below loses nothing, as the kept indices are all less than ctV.
  const UWORD *puw = (const UWORD *)StreamOf(rm, rms.rms_rmepIndices, TRUE, RMET_UWORD, ctI);
  const ULONG *pul = puw == nullptr ? (const ULONG *)StreamOf(rm, rms.rms_rmepIndices, TRUE, RMET_ULONG, ctI) : nullptr;
  if (puw == nullptr && pul == nullptr) return FALSE;
  for (INDEX i = 0; i < ctI; i += 3) {
    ULONG aul[3];
    for (INDEX j = 0; j < 3; j++) aul[j] = puw != nullptr ? puw[i + j] : pul[i + j];
    // A triangle that names a vertex the surface does not have is left out.
    if (aul[0] >= (ULONG)ctV || aul[1] >= (ULONG)ctV || aul[2] >= (ULONG)ctV) continue;
    for (ULONG ul : aul) ss.ss_auwIndices.push_back((UWORD)ul);
  }
  if (ss.ss_auwIndices.empty()) return FALSE;
  ss.ss_avNormals = (const Vector3f *)StreamOf(rm, rms.rms_rmepNormals, FALSE, RMET_FLOAT3, ctV);
  ss.ss_avTangents = (const Vector4f *)StreamOf(rm, rms.rms_rmepTangents, FALSE, RMET_FLOAT4, ctV);
  ss.ss_avPivots = (const Vector3f *)StreamOf(rm, rms.rms_rmepPosPivots, FALSE, RMET_FLOAT3, ctV);
  // Each of these two is asked for with its own type code, so any type passes as long as an item
  // takes 4 bytes: the words are copied later without being interpreted. They are kept as a pair
  // or not at all.
  const CRenderMeshElementPath &rmepW = rms.rms_rmepBoneWeights, &rmepB = rms.rms_rmepBoneIndices;
  ss.ss_aulWeights = (const ULONG *)StreamOf(rm, rmepW, FALSE, rmepW.GetTypeCode(), ctV);
  ss.ss_aulBoneIndices = (const ULONG *)StreamOf(rm, rmepB, FALSE, rmepB.GetTypeCode(), ctV);
  if (mdlGetElementSize(rmepW.GetTypeCode()) != 4 || mdlGetElementSize(rmepB.GetTypeCode()) != 4 ||
      ss.ss_aulWeights == nullptr || ss.ss_aulBoneIndices == nullptr) {
    ss.ss_aulWeights = nullptr;
    ss.ss_aulBoneIndices = nullptr;
  }
  // Stops at the first map that cannot be read, so the kept maps have the same numbers as in the
  // source. If maps 0 and 2 of three are readable, only map 0 is kept.
  for (INDEX iMap = 0; iMap < std::min<INDEX>(rms.rms_ctUVMaps, RMS_MAX_MAPS); iMap++) {
    const Vector2f *pav = (const Vector2f *)StreamOf(rm, rms.rms_armepUVMaps[iMap], FALSE, RMET_FLOAT2, ctV);
    if (pav == nullptr) break;
    ss.ss_aavUVs[ss.ss_ctUVMaps++] = pav;
  }
  return TRUE;
}

// One batch: crumbs [first, first + count) of a group drawn with one source
// surface.
struct SCrmBatch {
  // Both pointers lead into vectors of crmGenerateCachedModel, which must not grow once batches
  // exist.
  const SCrmSourceSurface *b_pss;
  const std::vector<INDEX> *b_paiCrumbs;
  // The range counts positions in the group's list; the numbers stored there are the ones that
  // index the crumb array.
  INDEX b_iFirst, b_ctCrumbs;
  BOOL b_bFaceForward;
};

// Appends the raw bytes of the value. The copy goes through memcpy because the byte vector
// promises no alignment for T, and T must be a plain type without padding or pointers.
template<class T> void AppendBlock(std::vector<UBYTE> &aub, const T &value) {
  const size_t sz = aub.size();
  aub.resize(sz + sizeof(T));
  std::memcpy(&aub[sz], &value, sizeof(T));
}

// Without prebaked lighting the stored light passes through unchanged. With it, the top byte of
// the diffuse colour is the share of sunlight to add: 0x80 gives 128/255, about 0.5, so a sun of
// (1, 1, 1) adds about 0.5 to each channel. The sum is made on decoded values, since RGBE channels
// share an exponent and cannot be added as bytes.
COLOR AmbientColor(const CCrumbCache &cc, const Vector3f &vSun, BOOL bPrebaked) {
  if (!bPrebaked) return cc.crm_colLight;
  FLOAT fR, fG, fB;
  gfxDecodeRGBE8(cc.crm_colLight, fR, fG, fB);
  const FLOAT fSun = (FLOAT)(cc.crm_colDiffuse >> 24) / 255.0f;
  return gfxEncodeRGBE8(fR + fSun * vSun.x, fG + fSun * vSun.y, fB + fSun * vSun.z);
}

}  // namespace

INDEX crmGetCrumbsPerBatch(INDEX ctSurfaceVertices) {
  // Rounds down so that crumbs are never split between batches: 24 vertices give 2730 crumbs,
  // which fill 65,520 of the 65,535 places. Zero means that not even one fits, or that there are
  // no vertices.
  return ctSurfaceVertices > 0 ? 65535 / ctSurfaceVertices : 0;
}

// Plans all batches first, then writes their bytes into two plain vectors, and creates engine
// objects only after that. Returns null when no crumb has a surface that can be batched, when the
// data grows too large or when a buffer cannot be made, so the caller must expect null.
CModelInstance *crmGenerateCachedModel(CCrumbInstance *pci, const CStaticStackArray<CCrumbCache> &accCrumbs) {
  static const IDENT idScope("Generate cached model");
  CProfileScope ps(idScope);
  CCrumbsLayout *pcl = pci != nullptr ? pci->ci_pcpLayout.Get() : nullptr;
  // Without a layout the sun counts as plain white.
  const Vector3f vSun = pcl != nullptr ? pcl->cl_vSunColor : Vector3f(1, 1, 1);
  const BOOL bPrebaked = crmIsPrebakedLighting();

  // 1. Groups by model, in order of first appearance.
  std::vector<CModelConfiguration *> apmcGroups;
  // Runs parallel to apmcGroups and holds numbers of crumbs in accCrumbs. A group is made together
  // with its first crumb, so none is empty.
  std::vector<std::vector<INDEX>> aaiGroups;
  for (INDEX i = 0; i < accCrumbs.Count(); i++) {
    CModelConfiguration *pmc = accCrumbs[i].crm_pmcModel.Get();
    if (pmc == nullptr) continue;
    const auto it = std::find(apmcGroups.begin(), apmcGroups.end(), pmc);
    if (it == apmcGroups.end()) {
      apmcGroups.push_back(pmc);
      aaiGroups.push_back({i});
    } else {
      aaiGroups[it - apmcGroups.begin()].push_back(i);
    }
  }

  // 2. The batches of every group's surfaces.
  std::vector<SCrmSourceSurface> assSources;
  std::vector<std::pair<INDEX, INDEX>> aiiSourceGroup;  // (source, group)
  for (INDEX iGroup = 0; iGroup < (INDEX)apmcGroups.size(); iGroup++) {
    // Only the first mesh of a model is used, at the level found for 0. Crumbs of a model without
    // one add nothing to the result, and the other groups go on.
    CMesh *pmesh = apmcGroups[iGroup]->GetMesh(0);
    CRenderMesh *prm = pmesh != nullptr ? pmesh->GetRenderMesh() : nullptr;
    CRenderMeshLOD *prml = prm != nullptr ? prm->FindLOD(0.0f) : nullptr;
    if (prml == nullptr) continue;
    for (const CRenderMeshSurface &rms : prml->rml_armsSurfaces) {
      SCrmSourceSurface ss;
      if (!ReadSourceSurface(*prm, rms, ss)) continue;
      assSources.push_back(std::move(ss));
      // Numbers rather than pointers, because assSources may move its elements while it still
      // grows.
      aiiSourceGroup.push_back({(INDEX)assSources.size() - 1, iGroup});
    }
  }
  std::vector<SCrmBatch> abBatches;
  for (const auto &ii : aiiSourceGroup) {
    const SCrmSourceSurface &ss = assSources[ii.first];
    const std::vector<INDEX> &aiCrumbs = aaiGroups[ii.second];
    const INDEX ctPerBatch = crmGetCrumbsPerBatch(ss.ss_ctVertices);
    // Taken from the group's first crumb and applied to every batch of the group, since the
    // setting belongs to a surface and not to a vertex.
    const BOOL bFaceForward = accCrumbs[aiCrumbs[0]].crm_bFaceFwd;
    // With 5000 crumbs of 24 vertices this makes two batches: 2730 crumbs from 0 and the remaining
    // 2270 from 2730.
    for (INDEX iFirst = 0; iFirst < (INDEX)aiCrumbs.size(); iFirst += ctPerBatch) {
      abBatches.push_back({&ss, &aiCrumbs, iFirst, std::min<INDEX>(ctPerBatch, (INDEX)aiCrumbs.size() - iFirst),
                           bFaceForward});
    }
  }
  if (abBatches.empty()) return nullptr;

  // 3. Both buffers' bytes; each batch's streams are blocks one after another.
  std::vector<UWORD> auwIndices;
  std::vector<UBYTE> aubVertices;
  struct SCrmBatchOffsets {
    // The first index is counted in indices, while the offsets below are in bytes from the start
    // of the shared vertex buffer.
    INDEX bo_iFirstIndex, bo_ctIndices, bo_ctVertices;
    SLONG bo_slPositions, bo_slNormals, bo_slTangents, bo_slPivots, bo_slWeights, bo_slBones;
    SLONG bo_aslUVs[RMS_MAX_MAPS], bo_aslColors[2];
  };
  std::vector<SCrmBatchOffsets> aboOffsets;
  Box3f boxModel = Box3f::Empty();
  const SQUAD sqMaxBytes = std::numeric_limits<SLONG>::max();
  for (const SCrmBatch &b : abBatches) {
    const SCrmSourceSurface &ss = *b.b_pss;
    const INDEX ctV = ss.ss_ctVertices;
    // Everything a batch writes must fit the buffers' 32-bit sizes.
    if ((SQUAD)aubVertices.size() + (SQUAD)b.b_ctCrumbs * ctV * 96 > sqMaxBytes ||
        (SQUAD)auwIndices.size() * 2 + (SQUAD)b.b_ctCrumbs * ss.ss_auwIndices.size() * 2 > sqMaxBytes) {
      // No engine object exists yet at this point, so there is nothing to release.
      conError("Failed to create crumbs vertex buffers.\n");
      return nullptr;
    }
    SCrmBatchOffsets bo = {};
    bo.bo_iFirstIndex = (INDEX)auwIndices.size();
    bo.bo_ctVertices = b.b_ctCrumbs * ctV;
    for (INDEX c = 0; c < b.b_ctCrumbs; c++) {
      // Each crumb has its own copy of the vertices, so its indices move up by the copies before
      // it: with 24 vertices, index 5 of crumb 2 becomes 53. They count from the start of the
      // batch, not of the buffer, which keeps them within 16 bits.
      for (UWORD uw : ss.ss_auwIndices) auwIndices.push_back((UWORD)(uw + c * ctV));
    }
    bo.bo_ctIndices = (INDEX)auwIndices.size() - bo.bo_iFirstIndex;
    // Turns a crumb's number within the batch into its entry in the array. Every stream below must
    // go through the crumbs in this same order, or a vertex would get another crumb's data.
    auto Crumb = [&](INDEX c) -> const CCrumbCache & { return accCrumbs[(*b.b_paiCrumbs)[b.b_iFirst + c]]; };

    bo.bo_slPositions = (SLONG)aubVertices.size();
    for (INDEX c = 0; c < b.b_ctCrumbs; c++) {
      const CCrumbCache &cc = Crumb(c);
      for (INDEX v = 0; v < ctV; v++) {
        // The stretch comes first, about the model's own origin, and then the placement; the other
        // way round it would also scale the crumb's position in the world.
        const Vector3f vPos = cc.crm_qvAbsPlacement.TransformPoint(ss.ss_avPositions[v] * cc.crm_fStretch);
        boxModel.Include(vPos);
        AppendBlock(aubVertices, vPos);
      }
    }
    // Minus one marks a missing stream, because 0 is a valid offset.
    bo.bo_slNormals = bo.bo_slTangents = bo.bo_slPivots = bo.bo_slWeights = bo.bo_slBones = -1;
    if (ss.ss_avNormals != nullptr) {
      bo.bo_slNormals = (SLONG)aubVertices.size();
      for (INDEX c = 0; c < b.b_ctCrumbs; c++) {
        // Directions are only rotated. The stretch is one factor for all axes, so it does not tilt
        // a normal, and leaving it out keeps the length.
        for (INDEX v = 0; v < ctV; v++) AppendBlock(aubVertices, Crumb(c).crm_qvAbsPlacement.q.Rotate(ss.ss_avNormals[v]));
      }
    }
    if (ss.ss_avTangents != nullptr) {
      bo.bo_slTangents = (SLONG)aubVertices.size();
      for (INDEX c = 0; c < b.b_ctCrumbs; c++) {
        for (INDEX v = 0; v < ctV; v++) {
          const Vector4f &vt = ss.ss_avTangents[v];
          const Vector3f vR = Crumb(c).crm_qvAbsPlacement.q.Rotate(Vector3f(vt.x, vt.y, vt.z));
          // The fourth component is not part of the direction and is kept as it is.
          AppendBlock(aubVertices, Vector4f(vR.x, vR.y, vR.z, vt.w));
        }
      }
    }
    if (ss.ss_avPivots != nullptr) {
      bo.bo_slPivots = (SLONG)aubVertices.size();
      for (INDEX c = 0; c < b.b_ctCrumbs; c++) {
        const CCrumbCache &cc = Crumb(c);
        for (INDEX v = 0; v < ctV; v++) {
          // Pivots are points, so they take the same stretch and placement as the positions and
          // keep their place relative to the vertices.
          AppendBlock(aubVertices, cc.crm_qvAbsPlacement.TransformPoint(ss.ss_avPivots[v] * cc.crm_fStretch));
        }
      }
    }
    if (ss.ss_aulWeights != nullptr) {
      bo.bo_slWeights = (SLONG)aubVertices.size();
      for (INDEX c = 0; c < b.b_ctCrumbs; c++) {
        for (INDEX v = 0; v < ctV; v++) AppendBlock(aubVertices, ss.ss_aulWeights[v]);
      }
      bo.bo_slBones = (SLONG)aubVertices.size();
      for (INDEX c = 0; c < b.b_ctCrumbs; c++) {
        for (INDEX v = 0; v < ctV; v++) AppendBlock(aubVertices, ss.ss_aulBoneIndices[v]);
      }
    }
    for (INDEX iMap = 0; iMap < ss.ss_ctUVMaps; iMap++) {
      bo.bo_aslUVs[iMap] = (SLONG)aubVertices.size();
      for (INDEX c = 0; c < b.b_ctCrumbs; c++) {
        for (INDEX v = 0; v < ctV; v++) AppendBlock(aubVertices, ss.ss_aavUVs[iMap][v]);
      }
    }
    // All crumbs of a batch share one surface, so what differs between them has to be in the
    // vertices: the colour is repeated for each vertex of its crumb.
    bo.bo_aslColors[0] = (SLONG)aubVertices.size();
    for (INDEX c = 0; c < b.b_ctCrumbs; c++) {
      for (INDEX v = 0; v < ctV; v++) AppendBlock(aubVertices, (ULONG)Crumb(c).crm_colDiffuse);
    }
    bo.bo_aslColors[1] = (SLONG)aubVertices.size();
    for (INDEX c = 0; c < b.b_ctCrumbs; c++) {
      // Worked out once per crumb, outside the vertex loop, as it is the same for the whole crumb.
      const ULONG ulAmbient = AmbientColor(Crumb(c), vSun, bPrebaked);
      for (INDEX v = 0; v < ctV; v++) AppendBlock(aubVertices, ulAmbient);
    }
    aboOffsets.push_back(bo);
  }

  // 4. The mesh: one level, a surface per batch, both buffers shared.
  CMesh *pmesh = mdlNewMesh();
  pmesh->NewLODs(1);
  // The surfaces are made here, one for each batch, so that the loop below can fill them by batch
  // number.
  pmesh->NewSurfaces(0, (INDEX)abBatches.size(), 3e38f, boxModel);
  // Tiles fade by their own distances (the fade parameters); the mesh is
  // drawn at any distance, never faded by its own.
  pmesh->GetRenderMesh()->rm_fMaxDistance = 3e38f;
  pmesh->GetRenderMesh()->rm_fFadeLength = 0.0f;
  // The casts to a signed 32-bit size hold because of the check made before each batch was
  // written.
  const INDEX iIB = pmesh->AddIndexBuffer(GFX_UWORD, auwIndices.data(), (SLONG)(auwIndices.size() * sizeof(UWORD)));
  const INDEX iVB = pmesh->AddVertexBuffer(aubVertices.data(), (SLONG)aubVertices.size());
  CRenderMesh &rm = *pmesh->GetRenderMesh();
  if (rm.GetIndexBuffer(iIB) == nullptr || rm.GetVertexBuffer(iVB) == nullptr) {
    conError("Failed to create crumbs vertex buffers.\n");
    // The smart pointer takes the unfinished mesh and lets it go on return, so the failure does
    // not leak it.
    Ptr<CMesh> pmeshRelease = pmesh;
    return nullptr;
  }
  for (INDEX iBatch = 0; iBatch < (INDEX)abBatches.size(); iBatch++) {
    const SCrmBatch &b = abBatches[iBatch];
    // Offsets were added once per batch in the same order, so one number serves both lists.
    const SCrmBatchOffsets &bo = aboOffsets[iBatch];
    const CRenderMeshSurface &rmsSrc = *b.b_pss->ss_prms;
    CRenderMeshSurface &rms = pmesh->GetRenderSurface(0, iBatch);
    rms.rms_idName = rmsSrc.rms_idName;
    rms.rms_ulFlags = rmsSrc.rms_ulFlags;
    rms.rms_ctTriangles = bo.bo_ctIndices / 3;
    rms.rms_ctVertices = bo.bo_ctVertices;
    // The path takes bytes, hence two per index: a batch that follows 98,280 indices starts at
    // byte 196,560.
    rms.rms_rmepIndices.Set(RMET_UWORD, iIB, (ULONG)bo.bo_iFirstIndex * 2);
    rms.rms_rmepPositions.Set(RMET_FLOAT3, iVB, (ULONG)bo.bo_slPositions);
    if (bo.bo_slNormals >= 0) rms.rms_rmepNormals.Set(RMET_FLOAT3, iVB, (ULONG)bo.bo_slNormals);
    if (bo.bo_slTangents >= 0) rms.rms_rmepTangents.Set(RMET_FLOAT4, iVB, (ULONG)bo.bo_slTangents);
    if (bo.bo_slPivots >= 0) rms.rms_rmepPosPivots.Set(RMET_FLOAT3, iVB, (ULONG)bo.bo_slPivots);
    if (bo.bo_slWeights >= 0) {
      // The types come from the source surface because the words were copied as they were.
      rms.rms_rmepBoneWeights.Set(rmsSrc.rms_rmepBoneWeights.GetTypeCode(), iVB, (ULONG)bo.bo_slWeights);
      rms.rms_rmepBoneIndices.Set(rmsSrc.rms_rmepBoneIndices.GetTypeCode(), iVB, (ULONG)bo.bo_slBones);
    }
    rms.rms_ctUVMaps = b.b_pss->ss_ctUVMaps;
    for (INDEX iMap = 0; iMap < rms.rms_ctUVMaps; iMap++) {
      rms.rms_aidUVMapIDs[iMap] = rmsSrc.rms_aidUVMapIDs[iMap];
      rms.rms_armepUVMaps[iMap].Set(RMET_FLOAT2, iVB, (ULONG)bo.bo_aslUVs[iMap]);
    }
    rms.rms_ctColorMaps = 2;
    // Map 0 has the diffuse block and map 1 the ambient block; names and offsets must be kept in
    // step.
    rms.rms_aidColorMapIDs[0] = IDENT("ColorMap.FloorDiffuse");
    rms.rms_armepColorMaps[0].Set(RMET_COLOR, iVB, (ULONG)bo.bo_aslColors[0]);
    rms.rms_aidColorMapIDs[1] = IDENT("ColorMap.FloorAmbientLight");
    rms.rms_armepColorMaps[1].Set(RMET_COLOR, iVB, (ULONG)bo.bo_aslColors[1]);
    // The source's shader setup, and whether the crumbs turn to the viewer.
    rms.SetShaderPreset(rmsSrc.rms_pspShaderPreset.Get(), rmsSrc.rms_psmlModifiers);
    // A source without modifiers leaves no list here, and the face-forward setting below needs
    // one.
    if (rms.rms_psmlModifiers == nullptr) {
      rms.rms_psmlModifiers = memNewTypedObject<CShaderModifierList>(mdTypeOf<CShaderModifierList>());
    }
    CConstantShaderModifier *psm = memNewTypedObject<CConstantShaderModifier>(mdTypeOf<CConstantShaderModifier>());
    psm->csm_idDst = IDENT("face-forward");
    // The value is stored in both cases, so a surface that does not turn says so explicitly.
    psm->csm_psav = memNewTypedObject<CShaderArgValBOOL>(mdTypeOf<CShaderArgValBOOL>(), b.b_bFaceForward);
    rms.rms_psmlModifiers->Add(psm);
  }
  // Runs after the loop, when the streams and modifiers of all surfaces are set.
  rm.rm_aMeshLODs[0].UpdateFlags();
  pmesh->Finish();

  // 5. The configuration and its instance.
  CModelConfiguration *pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(pmesh);
  // The box was grown from the world-space vertices, so it already includes every crumb's
  // placement and stretch.
  pmc->SetBoundingBox(boxModel);
  CModelInstance *pmi = mdlCreateModelInstance();
  pmi->SetConfiguration(pmc);
  static const IDENT idVertices("Vertices");
  // Counts the copied vertices over all batches for the profiler, so a model with 24 vertices and
  // 100 crumbs adds 2400.
  INDEX ctWritten = 0;
  for (const SCrmBatchOffsets &bo : aboOffsets) ctWritten += bo.bo_ctVertices;
  prfAddToScope(idVertices, (FLOAT)ctWritten);
  return pmi;
}
