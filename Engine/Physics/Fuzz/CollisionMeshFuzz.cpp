// A mesh with a collision mesh from outside bytes: read through the
// metadata reader (which checks the collision mesh), then validated,
// gathered for boxes around and inside it under plain, stretched and
// mirrored instances, hit by thin and thick rays, and met by spheres,
// cylinders, capsules and boxes through the mesh tests, emitting and
// query-only. A mesh that passed the check hands out only triangles and
// corners it holds, a hit lies within the caster's window, and the mesh
// tests emit only finite contacts, none in a query.

#include "Engine/Model/Fuzz/ModelFuzzing.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Physics/Collision/Meshes/CollisionMeshQueries.h"
#include "Engine/Physics/Rays/RayCaster.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Physics/Collision/MeshTests/MeshTests.h"
#include "Engine/Physics/Collision/MeshDispatch.h"
#include "Engine/Physics/Hulls/ModelHull.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include <cmath>

namespace {

struct SFuzzGather {
  INDEX fg_ctVertices;
  INDEX fg_ct = 0;
};

INDEX CheckTriangle(const Vector3f &, const Vector3f &, const Vector3f &, INDEX i0, INDEX i1, INDEX i2, BOOL,
                    CMaterialAttributes *, UBYTE, void *pv) {
  SFuzzGather &fg = *(SFuzzGather *)pv;
  for (INDEX i : {i0, i1, i2}) FUZZ_CHECK(i >= 0 && i < fg.fg_ctVertices);
  // Stops now and then, which must leave the bit set clear.
  return (++fg.fg_ct % 7) == 0 ? 1 : 0;
}

// A floor of two triangles under a root split on x, with a material-less
// double-sided surface and edge flags for one triangle.
CMesh *NewSeedMesh(void) {
  CMesh *pmesh = mdlNewMesh();
  CCollisionMesh *pcm = memNewTypedObject<CCollisionMesh>(mdTypeOf<CCollisionMesh>());
  pcm->cm_avPositions.New(4);
  pcm->cm_avPositions[0] = Vector3f(-1, 0, -1);
  pcm->cm_avPositions[1] = Vector3f(-1, 0, 1);
  pcm->cm_avPositions[2] = Vector3f(1, 0, -1);
  pcm->cm_avPositions[3] = Vector3f(1, 0, 1);
  pcm->cm_ctVertices = 4;
  const UWORD auw[6] = {0, 1, 2, 2, 1, 3};
  pcm->cm_auwIndices.New(6);
  for (INDEX i = 0; i < 6; i++) pcm->cm_auwIndices[i] = auw[i];
  pcm->cm_aubSurfaceIndices.New(2);
  pcm->cm_aubSurfaceIndices[1] = 1;
  pcm->cm_acmsSurfaces.New(2);
  pcm->cm_acmsSurfaces[1].cms_bDoubleSided = TRUE;
  pcm->cm_aubEdgeVtxBits.Push(0x3F);
  pcm->cm_aNodes.New(3);
  pcm->cm_aNodes[0].mnd_uwSplitOffset = 8192;
  pcm->cm_aNodes[0].mnd_uwFrontNodeIndex = 1;
  pcm->cm_aNodes[0].mnd_ctTriCount = 1;
  pcm->cm_aNodes[2].mnd_iFirstTri = 1;
  pcm->cm_aNodes[2].mnd_ctTriCount = 1;
  pcm->cm_aiTriangles.New(2);
  pcm->cm_aiTriangles[0] = 0;
  pcm->cm_aiTriangles[1] = 1;
  pcm->cm_boxMesh = Box3f(-1, 0, -1, 1, 0, 1);
  pmesh->msh_pcmCollision = pcm;
  return pmesh;
}

// A 2 x 2 grid of quads with 32-bit indices under a two-level tree (x, then
// z), one surface number out of range and an edge-flag array one short.
CMesh *NewGridSeedMesh(void) {
  CMesh *pmesh = mdlNewMesh();
  CCollisionMesh *pcm = memNewTypedObject<CCollisionMesh>(mdTypeOf<CCollisionMesh>());
  pcm->cm_avPositions.New(9);
  for (INDEX i = 0; i < 9; i++) pcm->cm_avPositions[i] = Vector3f(-1.0f + i / 3, 0, -1.0f + i % 3);
  pcm->cm_ctVertices = 9;
  pcm->cm_aulIndices.New(24);
  for (INDEX iCell = 0; iCell < 4; iCell++) {
    const ULONG ul00 = (ULONG)((iCell / 2) * 3 + iCell % 2);
    const ULONG aul[6] = {ul00, ul00 + 1, ul00 + 3, ul00 + 3, ul00 + 1, ul00 + 4};
    for (INDEX i = 0; i < 6; i++) pcm->cm_aulIndices[iCell * 6 + i] = aul[i];
  }
  pcm->cm_aubSurfaceIndices.New(8);
  for (INDEX i = 0; i < 8; i++) pcm->cm_aubSurfaceIndices[i] = (UBYTE)(i & 1);
  pcm->cm_aubSurfaceIndices[5] = 3;
  pcm->cm_acmsSurfaces.New(2);
  pcm->cm_acmsSurfaces[1].cms_bDoubleSided = TRUE;
  for (INDEX i = 0; i < 7; i++) pcm->cm_aubEdgeVtxBits.Push(0x3F);
  pcm->cm_aNodes.New(7);
  pcm->cm_aNodes[0].mnd_uwSplitOffset = 8192;
  pcm->cm_aNodes[0].mnd_uwFrontNodeIndex = 1;
  for (INDEX i = 1; i <= 2; i++) {
    pcm->cm_aNodes[i].mnd_uwSplitOffset = (UWORD)((2 << 14) | 8192);
    pcm->cm_aNodes[i].mnd_uwFrontNodeIndex = (UWORD)(1 + 2 * i);
  }
  for (INDEX i = 3; i < 7; i++) {
    pcm->cm_aNodes[i].mnd_iFirstTri = (UWORD)(2 * (i - 3));
    pcm->cm_aNodes[i].mnd_ctTriCount = 2;
  }
  pcm->cm_aiTriangles.New(8);
  for (INDEX i = 0; i < 8; i++) pcm->cm_aiTriangles[i] = i;
  pcm->cm_boxMesh = Box3f(-1, 0, -1, 1, 0, 1);
  pmesh->msh_pcmCollision = pcm;
  return pmesh;
}

void RunQueries(CModelInstance *pmi, const CCollisionMesh &cm) {
  const BOOL bSound = cm.cm_iCheck == CMC_SOUND;
  const INDEX ctVertices = cm.cm_bUseRenderingGeometry ? cm.cm_ctVertices : cm.cm_avPositions.Count();
  CStaticStackArray<INDEX> ai;
  CBitArray ba;
  const Box3f aboxes[3] = {Box3f(-1e6f, -1e6f, -1e6f, 1e6f, 1e6f, 1e6f), Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f),
                           Box3f(0.9f, -0.1f, 0.9f, 1.1f, 0.1f, 1.1f)};
  const Matrix34f amHull[2] = {Matrix34f::Identity(), Matrix34f(0, 0, 1, 3, 0, 1, 0, -2, -1, 0, 0, 5)};
  for (const Matrix34f &mHull : amHull) {
    for (const Box3f &box : aboxes) {
      SFuzzGather fg{ctVertices};
      mdlGatherCollisionTriangles(ai, ba, pmi, mHull, box, &CheckTriangle, &fg);
      FUZZ_CHECK(bSound || fg.fg_ct == 0);
      FUZZ_CHECK(ba.CountSet() == 0);
    }
    for (INDEX iRay = 0; iRay < 6; iRay++) {
      CCollisionRayCaster crc;
      const FLOAT fRadius = iRay < 3 ? 0.0f : 0.3f;
      const Vector3f avDirections[3] = {Vector3f(0, -1, 0), Vector3f(0.6f, 0, 0.8f), Vector3f(0.3f, -0.9f, 0.3f)};
      crc.SetRay(Vector3f(0.1f, 5, 0.2f) - avDirections[iRay % 3] * 10.0f, avDirections[iRay % 3]);
      crc.SetRadius(fRadius);
      crc.crc_fTestRadius = fRadius;
      crc.SetCheckBackfaces(iRay == 1);
      crc.SetUseSweptSphere(iRay == 4);
      crc.SetMaxDistance(100.0f);
      const BOOL bHit = mdlTestRayCollisionMesh(crc, pmi, mHull);
      FUZZ_CHECK(bSound || !bHit);
      if (!bHit) {
        FUZZ_CHECK(crc.rca_fHitDistance == 100.0f);
        continue;
      }
      FUZZ_CHECK(crc.rca_fHitDistance <= 100.0f);
      FUZZ_CHECK(crc.crc_iHitTriangle >= 0 && crc.crc_iHitTriangle < cm.GetTriangleCount());
      for (INDEX i = 0; i < 3; i++) FUZZ_CHECK(crc.crc_aiHitVertices[i] >= 0 && crc.crc_aiHitVertices[i] < ctVertices);
    }
  }
}

// The four primitive kinds, upright and turned, resting on the mesh and
// sunk into it, against a model hull of the configuration.
void RunMeshTests(CModelConfiguration *pmc, const Vector3f &vStretch) {
  static CModelHull *phuB = new (mdTypeOf<CModelHull>()) CModelHull;
  static CPrimitiveHull *phuA = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  static SCollisionThreadContext ctc;
  phyRegisterMeshPairTests();
  phuB->SetModelConfiguration(pmc);
  phuB->SetStretch(vStretch);
  phuB->as_qvAbsPlacement = phuB->as_qvRelPlacement = QuatVect::Identity();
  const Quaternion aq[2] = {Quaternion::Identity(), Normalize(Quaternion(0.3f, 0.2f, 0.1f, 0.9f))};
  const Vector3f av[2] = {Vector3f(0.2f, 0.4f, -0.3f), Vector3f(-0.6f, 0.05f, 0.7f)};
  for (INDEX iKind = 0; iKind < 4; iKind++) {
    for (INDEX iPlace = 0; iPlace < 4; iPlace++) {
      phuA->SetShape(CPrimitiveDesc((PrimitiveType)iKind, 1.0f, 1.5f, 0.8f));
      phuA->as_qvAbsPlacement = phuA->as_qvRelPlacement = QuatVect(aq[iPlace & 1], av[iPlace >> 1]);
      phuA->hu_bWalkingSupport = iKind == PRT_BOX && iPlace == 3;
      for (const BOOL bQuery : {FALSE, TRUE}) {
        SHullPair hp;
        hp.hp_phuA = phuA;
        hp.hp_phuB = phuB;
        ctc.ctc_ahcContacts.PopAll();
        ctc.ctc_bTouched = FALSE;
        ctc.ctc_bQueryOnly = bQuery;
        phyDispatchPrimitiveMesh(ctc, hp);
        if (bQuery) FUZZ_CHECK(ctc.ctc_ahcContacts.Count() == 0);
        if (ctc.ctc_ahcContacts.Count() > 0) FUZZ_CHECK(ctc.ctc_bTouched);
        for (INDEX i = 0; i < ctc.ctc_ahcContacts.Count(); i++) {
          const SHullContact &hc = ctc.ctc_ahcContacts[i];
          FUZZ_CHECK(std::isfinite(hc.hc_vPoint.x) && std::isfinite(hc.hc_vPoint.y) && std::isfinite(hc.hc_vPoint.z));
          FUZZ_CHECK(std::isfinite(hc.hc_vNormal.x) && std::isfinite(hc.hc_vNormal.y) &&
                     std::isfinite(hc.hc_vNormal.z));
          FUZZ_CHECK(std::isfinite(hc.hc_fDepth));
        }
      }
    }
  }
  ctc.ctc_bQueryOnly = FALSE;
  ctc.ctc_ahcContacts.PopAll();
  phuB->SetModelConfiguration(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  mdlFuzzStart();
  Ptr<CMesh> pmesh = NewSeedMesh();
  fuzzWriteSeed("CollisionMeshFuzz", "floor", mdlFuzzWrittenBytes(mdTypeOf<CMesh>(), pmesh.Get()));
  Ptr<CMesh> pmeshGrid = NewGridSeedMesh();
  fuzzWriteSeed("CollisionMeshFuzz", "grid", mdlFuzzWrittenBytes(mdTypeOf<CMesh>(), pmeshGrid.Get()));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  mdlFuzzStart();
  Ptr<CMesh> pmesh = texFuzzReadObject<CMesh>(pubData, ctBytes);
  if (pmesh.Get() == nullptr || pmesh->msh_pcmCollision == nullptr) return 0;
  CCollisionMesh &cm = *pmesh->msh_pcmCollision;
  // Read meshes were checked by the reader.
  FUZZ_CHECK(cm.cm_iCheck != CMC_UNCHECKED);
  cm.Validate(pmesh.Get());
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(pmesh.Get());
  pmc->SetBoundingBox(cm.cm_boxMesh);
  CModelInstance *pmi = mdlCreateModelInstance();
  pmi->SetConfiguration(pmc);
  for (const Vector3f &vStretch : {Vector3f(1, 1, 1), Vector3f(-2, 1, 0.5f)}) {
    pmi->SetStretch(vStretch);
    RunQueries(pmi, cm);
    RunMeshTests(pmc.Get(), vStretch);
  }
  mdlDeleteModelInstance(pmi);
  return 0;
}
