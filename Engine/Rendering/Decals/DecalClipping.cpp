// Cutting a decal out of the precached surfaces of one model.

#include "Engine/Rendering/Decals/ModelDecals.h"
#include "Engine/Base/Containers/GlobalStackArray.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Math/Geometry/PolygonClipper.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Decals/DecalBatch.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Model/Instances/ModelDecalHolder.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Precache/PrecacheDrawState.h"
#include "Engine/Model/Precache/PrecacheTables.h"
#include "Engine/Base/Time/Time.h"
#include <cmath>
#include <cstring>

namespace {

CPolygonClipper _pcClipper;

// The precache's skinning and influence settings for a scope, put back
// after: decals are cut from the rest pose and carry the bone influences.
struct SUnskinnedScope {
  SPrecacheDrawState &us_pds;
  const INDEX us_ctInfluences;
  const BOOL us_bHardware;
  SUnskinnedScope()
    : us_pds(mdlGetPrecacheDrawState()), us_ctInfluences(us_pds.pds_ctMaxInfluences),
      us_bHardware(us_pds.pds_bHardwareSkinning) {
    us_pds.pds_ctMaxInfluences = 0;
    us_pds.pds_bHardwareSkinning = FALSE;
  }
  ~SUnskinnedScope() {
    us_pds.pds_ctMaxInfluences = us_ctInfluences;
    us_pds.pds_bHardwareSkinning = us_bHardware;
  }
};

// Whether the surface's material takes decals: opaque and not alpha tested.
BOOL TakesDecals(CRenderMeshSurface &rms) {
  SShaderState ss;
  shaGetCombinedShaderState(rms.GetShaderPreset(), &ss);
  return ss.bOpaque && ss.fAlphaThreshold < 0.0f;
}

// The streams of the selected surface the clipper reads.
struct SSurfaceStreams {
  const UBYTE *ss_pubIndices = nullptr;
  INDEX ss_iIndexSize = 0;  // 2 or 4
  INDEX ss_ctIndices = 0;
  INDEX ss_ctVertices = 0;
  const Vector3f *ss_avPositions = nullptr;
  const Vector3f *ss_avNormals = nullptr;
  const Vector4f *ss_avTangents = nullptr;
  const UBYTE *ss_pubWeights = nullptr;  // four bytes a vertex
  const UBYTE *ss_pubBones = nullptr;
  const UBYTE *ss_pubShadowUVs = nullptr;  // two floats a vertex

  ULONG Index(INDEX i) const {
    if (ss_iIndexSize == 2) {
      UWORD uw;
      memcpy(&uw, ss_pubIndices + (size_t)i * 2, 2);
      return uw;
    }
    ULONG ul;
    memcpy(&ul, ss_pubIndices + (size_t)i * 4, 4);
    return ul;
  }
};

const UBYTE *BytesOf(const SLockedElement &le, INDEX iItemSize) {
  return le.le_pvData != nullptr && le.le_iItemSize == iItemSize ? (const UBYTE *)le.le_pvData : nullptr;
}

SSurfaceStreams ReadStreams(const CRenderMeshSurface &rms, const IDENT &idShadowMap) {
  const SPrecacheDrawState &pds = mdlGetPrecacheDrawState();
  SSurfaceStreams ss;
  const SLockedElement &leIndices = pds.pds_leIndices;
  if (leIndices.le_pvData != nullptr && (leIndices.le_iItemSize == 2 || leIndices.le_iItemSize == 4)) {
    ss.ss_pubIndices = (const UBYTE *)leIndices.le_pvData;
    ss.ss_iIndexSize = leIndices.le_iItemSize;
    ss.ss_ctIndices = leIndices.le_ctItems / 3 * 3;
  }
  ss.ss_ctVertices = pds.pds_ctVertices;
  ss.ss_avPositions = mdlGetPrecachedPositions();
  ss.ss_avNormals = pds.pds_avNormals;
  ss.ss_avTangents = pds.pds_avTangents;
  ss.ss_pubWeights = BytesOf(pds.pds_leBoneWeights, 4);
  ss.ss_pubBones = BytesOf(pds.pds_leBoneIndices, 4);
  if (ss.ss_pubWeights == nullptr || ss.ss_pubBones == nullptr) ss.ss_pubWeights = ss.ss_pubBones = nullptr;
  for (INDEX i = 0; i < pds.pds_ctLockedUVMaps && i < RMS_MAX_MAPS; i++) {
    if (rms.rms_aidUVMapIDs[i] == idShadowMap && pds.pds_aleUVMaps[i].le_iTypeCode == RMET_FLOAT2) {
      ss.ss_pubShadowUVs = BytesOf(pds.pds_aleUVMaps[i], 8);
      break;
    }
  }
  return ss;
}

Vector3f Normalised(const Vector3f &v) {
  const FLOAT f = Length(v);
  return f > 0.0f ? v * (1.0f / f) : Vector3f(0, 0, 0);
}

// Whether all three corners lie beyond one face of the box.
BOOL OutsideBox(const Vector3f av[3], const Vector3f &vMin, const Vector3f &vMax) {
  for (INDEX iAxis = 0; iAxis < 3; iAxis++) {
    const FLOAT fMin = (&vMin.x)[iAxis], fMax = (&vMax.x)[iAxis];
    if ((&av[0].x)[iAxis] < fMin && (&av[1].x)[iAxis] < fMin && (&av[2].x)[iAxis] < fMin) return TRUE;
    if ((&av[0].x)[iAxis] > fMax && (&av[1].x)[iAxis] > fMax && (&av[2].x)[iAxis] > fMax) return TRUE;
  }
  return FALSE;
}

// One surface's clipping: working state shared by its triangles.
struct SSurfaceClip {
  const SSurfaceStreams &sc_ss;
  const Matrix34f &sc_mModel;
  const Vector3f &sc_vDirection;
  FLOAT sc_fThreshold;
  BOOL sc_bBudgeted;  // held to the frame's budget of new decal triangles
  BOOL sc_bStopped = FALSE;  // the frame's budget or the batch's index range is spent
};

// Fills the clipper with the triangle's corners and their attributes.
void FillTriangle(SSurfaceClip &sc, const ULONG aul[3], const Vector3f avCorners[3]) {
  const SSurfaceStreams &ss = sc.sc_ss;
  CPolygonClipper &pc = _pcClipper;
  pc.EmptyStreams();
  for (INDEX k = 0; k < 3; k++) {
    const ULONG ul = aul[k];
    pc.pc_csPositions.cs_aIn.Push(avCorners[k]);
    const Vector4f vT = ss.ss_avTangents != nullptr ? ss.ss_avTangents[ul] : Vector4f(0, 0, 0, 1);
    pc.pc_csPositions2.cs_aIn.Push(sc.sc_mModel.TransformDirection(Vector3f(vT.x, vT.y, vT.z)));
    if (ss.ss_avNormals != nullptr) pc.pc_csNormals.cs_aIn.Push(sc.sc_mModel.TransformDirection(ss.ss_avNormals[ul]));
    if (ss.ss_pubShadowUVs != nullptr) {
      Vector2f v;
      memcpy(&v.x, ss.ss_pubShadowUVs + (size_t)ul * 8, 8);
      pc.pc_csTexCoords.cs_aIn.Push(v);
    }
    if (ss.ss_pubWeights != nullptr) {
      // All twelve influences of the triangle, this corner's weights in its
      // own four places: clipping blends them as it blends positions.
      SBoneWeightRecord &bwr = pc.pc_csWeights.cs_aIn.Push();
      bwr.bwr_ctCount = PC_MAX_INFLUENCES;
      for (INDEX c = 0; c < 3; c++) {
        for (INDEX j = 0; j < 4; j++) {
          bwr.bwr_aiIndices[c * 4 + j] = ss.ss_pubBones[(size_t)aul[c] * 4 + j];
          bwr.bwr_afWeights[c * 4 + j] = c == k ? ss.ss_pubWeights[(size_t)ul * 4 + j] / 255.0f : 0.0f;
        }
      }
    }
  }
}

// Appends the clipped polygon as a fan when it faces the decal.
void EmitPolygon(SSurfaceClip &sc, const CDecalProjection &dp, FLOAT fTangentSign) {
  CPolygonClipper &pc = _pcClipper;
  const INDEX ct = pc.GetVertexCount();
  if (ct < 3) return;
  const CStaticStackArray<Vector3f> &av = pc.pc_csPositions.cs_aIn;
  const Vector3f vNormal = Normalised(Cross(av[1] - av[0], av[2] - av[1]));
  if (Dot(vNormal, sc.sc_vDirection) > sc.sc_fThreshold) return;
  if (sc.sc_bBudgeted && !dclIsTriangleBudgetLeft()) {
    sc.sc_bStopped = TRUE;
    return;
  }
  CDecalBuildData &dbd = dcl_dbdBuildData;
  // The batch's 16-bit indices address one build's vertices.
  if (dbd.dbd_avPositions.Count() + ct > DCL_MAX_BATCH_VERTICES) {
    sc.sc_bStopped = TRUE;
    return;
  }
  const BOOL bNormals = pc.pc_csNormals.cs_aIn.Count() == ct;
  const BOOL bShadow = pc.pc_csTexCoords.cs_aIn.Count() == ct;
  const BOOL bWeights = pc.pc_csWeights.cs_aIn.Count() == ct;
  const BOOL bTangents = sc.sc_ss.ss_avTangents != nullptr;
  INDEX iFirst = -1;
  for (INDEX i = 0; i < ct; i++) {
    const INDEX iVertex = dbd.AppendVertex(av[i], dp.ProjectTexture(av[i]));
    if (iFirst < 0) iFirst = iVertex;
    if (bNormals) dbd.AppendNormal(pc.pc_csNormals.cs_aIn[i]);
    if (bTangents) {
      const Vector3f vT = Normalised(pc.pc_csPositions2.cs_aIn[i]);
      dbd.AppendTangent(Vector4f(vT.x, vT.y, vT.z, fTangentSign));
    }
    if (bShadow) dbd.AppendShadowUV(pc.pc_csTexCoords.cs_aIn[i]);
    if (bWeights) {
      const SBoneWeightRecord &bwr = pc.pc_csWeights.cs_aIn[i];
      ULONG ulIndices, ulWeights;
      renPackBoneInfluences(bwr.bwr_aiIndices, bwr.bwr_afWeights, ulIndices, ulWeights);
      dbd.AppendBoneInfluences(ulWeights, ulIndices);
    }
  }
  for (INDEX i = 1; i + 1 < ct; i++) dbd.AppendTriangle((UWORD)iFirst, (UWORD)(iFirst + i), (UWORD)(iFirst + i + 1));
}

void ClipTriangle(SSurfaceClip &sc, CStaticStackArray<CDecalProjection> &adp, const ULONG aul[3]) {
  const SSurfaceStreams &ss = sc.sc_ss;
  // Indices from a mesh file that address vertices it lacks are skipped.
  if (aul[0] >= (ULONG)ss.ss_ctVertices || aul[1] >= (ULONG)ss.ss_ctVertices || aul[2] >= (ULONG)ss.ss_ctVertices) return;
  const Vector3f avCorners[3] = {sc.sc_mModel.TransformPoint(ss.ss_avPositions[aul[0]]),
                                 sc.sc_mModel.TransformPoint(ss.ss_avPositions[aul[1]]),
                                 sc.sc_mModel.TransformPoint(ss.ss_avPositions[aul[2]])};
  const FLOAT fTangentSign = ss.ss_avTangents != nullptr && ss.ss_avTangents[aul[0]].w < 0.0f ? -1.0f : 1.0f;
  for (INDEX r = 0; r < adp.Count() && !sc.sc_bStopped; r++) {
    const CDecalProjection &dp = adp[r];
    if (!dp.dp_bValid || OutsideBox(avCorners, dp.dp_vBoxMin, dp.dp_vBoxMax)) continue;
    FillTriangle(sc, aul, avCorners);
    for (INDEX p = 0; p < dp.dp_avPlanes.Count() && _pcClipper.GetVertexCount() > 0; p++) {
      const Vector4f &v = dp.dp_avPlanes[p];
      _pcClipper.ClipByPlane(Plane4f(v.x, v.y, v.z, v.w));
      _pcClipper.TakeOutput();
    }
    EmitPolygon(sc, dp, fTangentSign);
  }
}

// The surface holder of the keys, made with its decal holder when missing.
CSurfaceDecalHolder &ObtainSurfaceHolder(CModelInstance &mi, INDEX iMeshInstance, INDEX iLOD, INDEX iSurface) {
  if (mi.mi_pmdhDecals == nullptr) {
    mi.mi_pmdhDecals = memNewTypedObject<CModelDecalHolder>(mdTypeOf<CModelDecalHolder>());
  }
  CModelDecalHolder &mdh = *mi.mi_pmdhDecals;
  CSurfaceDecalHolder *psdh = mdh.FindSurface(iMeshInstance, iLOD, iSurface);
  if (psdh == nullptr) {
    psdh = new (mdTypeOf<CSurfaceDecalHolder>()) CSurfaceDecalHolder;
    psdh->sdh_iMeshInstance = iMeshInstance;
    psdh->sdh_iMeshLOD = iLOD;
    psdh->sdh_iMeshSurface = iSurface;
    mdh.mdh_csdh.Add(psdh);
  }
  if (psdh->sdh_pdh == nullptr) psdh->sdh_pdh = dclNewDecalHolder();
  return *psdh;
}

// The clipping of one selected surface; the triangles added.
INDEX ClipSurface(CStaticStackArray<CDecalProjection> &adp, INDEX iDecalSerial, CModelInstance &mi, CDecalConfig *pdc,
                  const SPrecachedMesh &pme, INDEX iSurface, const Matrix34f &mModel, const Vector3f &vDirection,
                  FLOAT fThreshold, BOOL bBudgeted) {
  const SPrecachedSurface &psu = *mdlGetPrecachedSurfaceRecord(iSurface);
  CRenderMeshSurface &rms = *psu.psu_prmsSurface;
  const SSurfaceStreams ss = ReadStreams(rms, pdc->dc_idShadowUVMap);
  if (ss.ss_pubIndices == nullptr || ss.ss_avPositions == nullptr) return 0;
  SSurfaceClip sc{ss, mModel, vDirection, fThreshold, bBudgeted};
  CDecalBuildData &dbd = dcl_dbdBuildData;

  // Candidates: the octree's triangles in the box of all projections (in
  // the mesh's space), else every triangle.
  Box3f boxModel = Box3f::Empty();
  for (INDEX r = 0; r < adp.Count(); r++) {
    boxModel.Include(adp[r].dp_vBoxMin);
    boxModel.Include(adp[r].dp_vBoxMax);
  }
  const Box3f boxMesh = mthTransformBox(mthInvertAffineMatrix(mModel), boxModel);
  CGlobalStackArray<UWORD> auwOctree;
  const BOOL bOctree = rms.rms_tcOctTree.FindTriangles(auwOctree, boxMesh);
  const INDEX ctCandidates = bOctree ? auwOctree.Count() / 3 * 3 : ss.ss_ctIndices;
  dbd.ClearAndReserve(0, 0);
  for (INDEX i = 0; i + 2 < ctCandidates && !sc.sc_bStopped; i += 3) {
    ULONG aul[3];
    for (INDEX k = 0; k < 3; k++) aul[k] = bOctree ? auwOctree[i + k] : ss.Index(i + k);
    ClipTriangle(sc, adp, aul);
  }
  if (dbd.dbd_auwIndices.Count() == 0) {
    dbd.Clear();
    return 0;
  }
  CSurfaceDecalHolder &sdh = ObtainSurfaceHolder(mi, pme.pme_iMeshInstance, pme.pme_iLOD, psu.psu_iSurface);
  const INDEX ct = dclAddDecalGeometry(&sdh.sdh_pdh->dh_cdtbBatches, pdc, (ULONG)iDecalSerial);
  mi.mi_pmdhDecals->mdh_ctTriangles += ct;
  return ct;
}

}  // namespace

INDEX renClipDecalToModel(CStaticStackArray<CDecalProjection> &adp, INDEX iDecalSerial, CModelInstance *pmi,
                          CDecalConfig *pdc, FLOAT fMaxAngle, const Vector3f &vDecalDirection,
                          const SModelRenderParams &mrp, BOOL bFrameBudget) {
  if (CODEGUARD_CHECK(pmi == nullptr || pmi->GetConfiguration() == nullptr)) return 0;
  if (CODEGUARD_CHECK(pdc == nullptr)) return 0;
  // No two directions are further apart than 180 degrees: from there on
  // every face takes the decal, even one whose rounded normal lies a hair
  // past the direction.
  const FLOAT fThreshold = fMaxAngle >= 180.0f ? 2.0f : std::cos(MTH_PI - fMaxAngle * (MTH_PI / 180.0f));

  SPrecacheSettings ps;
  ps.ps_tmTimeStamp = tim_tmCurrentTime;
  CPrecacheSettingsScope pss(ps);
  SUnskinnedScope us;
  mdlClearPrecacheTables();
  mdlPrecacheModelData(pmi, Matrix34f::Identity(), mrp);
  SModelPrecache &mp = mdlGetPrecache();
  INDEX ctTriangles = 0;
  // Only the model itself: attached children take their own decals.
  if (mp.mp_apmModels.Count() > 1) {
    const SPrecachedModel &pm = mp.mp_apmModels[1];
    // The precache puts the stretch into the placement; the decal is in the
    // mesh's space already.
    Matrix34f mModel = pm.pm_mPlacement;
    const Vector3f &vStretch = pmi->GetStretch();
    mModel.m00 /= vStretch.x, mModel.m10 /= vStretch.x, mModel.m20 /= vStretch.x;
    mModel.m01 /= vStretch.y, mModel.m11 /= vStretch.y, mModel.m21 /= vStretch.y;
    mModel.m02 /= vStretch.z, mModel.m12 /= vStretch.z, mModel.m22 /= vStretch.z;
    for (INDEX iMesh = pm.pm_iFirstMesh; iMesh < pm.pm_iFirstMesh + pm.pm_ctMeshes; iMesh++) {
      const SPrecachedMesh &pme = mp.mp_apmeMeshes[iMesh];
      if (pme.pme_prmMesh == nullptr) continue;
      for (INDEX iSurface = pme.pme_iFirstSurface; iSurface < pme.pme_iFirstSurface + pme.pme_ctSurfaces; iSurface++) {
        SPrecachedSurface *ppsu = mdlGetPrecachedSurfaceRecord(iSurface);
        if (ppsu == nullptr || ppsu->psu_prmsSurface == nullptr || !TakesDecals(*ppsu->psu_prmsSurface)) continue;
        mdlSelectPrecachedSurface(iSurface, MDL_LOCK_ALL);
        if (mdlIsPrecachedSurfaceDrawable()) {
          mdlUploadPrecachedSurface();
          ctTriangles += ClipSurface(adp, iDecalSerial, *pmi, pdc, pme, iSurface, mModel, vDecalDirection, fThreshold,
                                     bFrameBudget);
        }
        mdlReleaseSurfaceStreams(MDL_LOCK_ALL);
        mdlResetPrecacheBuffers();
      }
    }
  }
  mdlClearPrecacheTables();
  return ctTriangles;
}
