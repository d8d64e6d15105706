// The mesh tests' shared steps: the test record, the box rejection, the
// gathering, the candidate checks and the emission.

#include "Engine/Physics/Collision/MeshTests/MeshTests.h"
#include "Engine/Physics/Collision/MeshDispatch.h"
#include "Engine/Physics/Collision/PairDispatch.h"
#include "Engine/Physics/Collision/Meshes/CollisionMeshQueries.h"
#include "Engine/Physics/Collision/PairTests/BoxPairTests.h"
#include "Engine/Physics/Hulls/ModelHull.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Base/Math/Geometry/Geometry.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Core/Profiler/Profiler.h"
#include <algorithm>
#include <cmath>

// Runs a primitive hull against a model's collision mesh in stages that share one test record and
// the thread context's two stacks. Setup fills the record and empties the stacks, phyRunMeshTest
// rejects distant pairs by their boxes, and the gathering hands triangles through OnTriangle to
// the shape's routine. The check then marks rejected candidates MCF_NONE, and
// phyEmitMeshCandidates emits what is left. Checking waits for the end of the gathering because a
// shared edge or corner can only be judged against all the kept triangles. Walking boxes have no
// check stage and emit while gathering.
void SPrimitiveMeshTest::Setup(SCollisionThreadContext &ctc, SHullPair &hp) {
  pmt_pctc = &ctc;
  pmt_php = &hp;
  pmt_phuA = static_cast<CPrimitiveHull *>(hp.hp_phuA);
  pmt_phuB = static_cast<CModelHull *>(hp.hp_phuB);
  pmt_pmiModel = pmt_phuB->hu_pmiModel;
  const CPrimitiveDesc &pd = pmt_phuA->hu_pdPrimitive;
  pmt_mRotation = mthQuaternionToMatrix(pmt_phuA->as_qvAbsPlacement.q);
  pmt_vCenter = pmt_phuA->as_qvAbsPlacement.v;
  pmt_mPlacement = Matrix34f(pmt_mRotation, pmt_vCenter);
  pmt_vAxis = pmt_mRotation.Column(1);
  // Sizes are full extents and their sign is dropped, so radius and half extents are never
  // negative.
  pmt_fRadius = std::fabs(pd.pd_fSizeX) * 0.5f;
  pmt_fHeight = std::fabs(pd.pd_fSizeY);
  pmt_vHalf = Vector3f(std::fabs(pd.pd_fSizeX), std::fabs(pd.pd_fSizeY), std::fabs(pd.pd_fSizeZ)) * 0.5f;
  // RecomputeDepth intersects rays with this copy, which is rebuilt from the positive sizes.
  switch (pd.pd_prtType) {
    case PRT_SPHERE: pmt_pdShape = CPrimitiveDesc(PRT_SPHERE, 2.0f * pmt_fRadius, 0, 0); break;
    case PRT_CYLINDER: pmt_pdShape = CPrimitiveDesc(PRT_CYLINDER, 2.0f * pmt_fRadius, pmt_fHeight, 0); break;
    case PRT_CAPSULE: pmt_pdShape = CPrimitiveDesc(PRT_CAPSULE, 2.0f * pmt_fRadius, pmt_fHeight, 0); break;
    default: pmt_pdShape = CPrimitiveDesc(PRT_BOX, pmt_vHalf.x * 2, pmt_vHalf.y * 2, pmt_vHalf.z * 2); break;
  }
  for (INDEX k = 0; k < PMT_RIM_POINTS; k++) {
    // Rim points start at 22.5 degrees and follow every 45. With radius 1 the first is about
    // (-0.38, 0, -0.92); the height stays 0 until the cap generator sets it.
    const FLOAT fA = 3.14159265f / 8.0f + k * 3.14159265f / 4.0f;
    pmt_avRim[k] = Vector3f(-pmt_fRadius * std::sin(fA), 0.0f, -pmt_fRadius * std::cos(fA));
  }
  pmt_mHull = pmt_phuB->as_qvAbsPlacement.ToMatrix();
  const BOOL bRound = pd.pd_prtType != PRT_BOX;
  pmt_ulFlags = (bRound && pmt_phuA->hu_bUseRollingFriction) ? (ULONG)CF_USE_ROLLING_FRICTION : 0U;
  pmt_pmaA = pmt_phuA->GetMaterial();
  pmt_pmaB = nullptr;
  pmt_ctCandidateMark = 0;
  pmt_bQueryOnly = ctc.ctc_bQueryOnly;
  // The stacks belong to the thread context and outlast this test; triangles left from an earlier
  // pair would otherwise take part in this pair's edge and corner checks.
  ctc.ctc_amtTriangles.PopAll();
  ctc.ctc_accCandidates.PopAll();
}

SContactCandidate &SPrimitiveMeshTest::AddCandidate(FLOAT fDepth, const Vector3f &vPoint, const Vector3f &vNormal,
                                                    INDEX iFeature, INDEX iKey1, INDEX iKey2) {
  SContactCandidate &cc = pmt_pctc->ctc_accCandidates.Push();
  cc = SContactCandidate();
  cc.Fill(pmt_ulFlags, 1, fDepth, vPoint, vNormal, pmt_pmaA, pmt_pmaB);
  cc.cc_iFeature = iFeature;
  // The keys must follow Fill, which sets both to -1.
  cc.cc_iKey1 = iKey1;
  cc.cc_iKey2 = iKey2;
  return cc;
}

void SPrimitiveMeshTest::KeepTriangle(const Vector3f &v0, const Vector3f &v1, const Vector3f &v2, INDEX i0, INDEX i1,
                                      INDEX i2, const Vector3f &vNormal, UBYTE ubFlags) {
  // Edge i runs from corner i to the next, the numbering of the MTF_EDGE0 << i flags. The next
  // kept triangle overwrites these, so a triangle's generators must run before it.
  pmt_avEdges[0] = v1 - v0;
  pmt_avEdges[1] = v2 - v1;
  pmt_avEdges[2] = v0 - v2;
  SMeshTriangle &mt = pmt_pctc->ctc_amtTriangles.Push();
  mt = SMeshTriangle();
  mt.mt_aiKeys[0] = i0;
  mt.mt_aiKeys[1] = i1;
  mt.mt_aiKeys[2] = i2;
  mt.mt_avCorners[0] = v0;
  mt.mt_avCorners[1] = v1;
  mt.mt_avCorners[2] = v2;
  mt.mt_vNormal = vNormal;
  mt.mt_ulFlags = ubFlags;
}

BOOL SPrimitiveMeshTest::RecomputeDepth(const Vector3f &vPoint, const Vector3f &vNormal, FLOAT &fDepth) const {
  const Matrix33f mT = pmt_mRotation.Transposed();
  // The ray starts at the contact point and follows the normal towards the mesh, so its exit
  // distance is the depth. For a sphere of radius 1, a point 0.8 below the centre with a downward
  // normal leaves after 0.2; a point 1.1 below gives -0.1.
  const Box1f t = pmt_pdShape.IntersectRay(mT * (vPoint - pmt_vCenter), mT * vNormal);
  if (t.IsEmpty() || !std::isfinite(t.x1)) return FALSE;
  fDepth = t.x1;
  return TRUE;
}

BOOL phyCheckMeshEdgeCandidate(const CStaticStackArray<SMeshTriangle> &amt, INDEX iKey1, INDEX iKey2,
                               const Vector3f &vNormal) {
  Vector3f avN[2] = {Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
  INDEX ctSharing = 0;
  const SMeshTriangle *pmtFirst = nullptr;
  for (INDEX i = 0; i < amt.Count(); i++) {
    const SMeshTriangle &mt = amt[i];
    if (mt.FindKey(iKey1) < 0 || mt.FindKey(iKey2) < 0) continue;
    // Only the first two normals are kept, but the count goes on, so an edge with three or more
    // triangles is not taken for a border.
    if (ctSharing < 2) avN[ctSharing] = mt.mt_vNormal;
    if (ctSharing == 0) pmtFirst = &mt;
    ctSharing++;
  }
  if (ctSharing == 1) {
    // A border edge: only a normal leaving beyond the border.
    const Vector3f vE = pmtFirst->mt_avCorners[pmtFirst->FindKey(iKey2)] - pmtFirst->mt_avCorners[pmtFirst->FindKey(iKey1)];
    // vS lies in the triangle's plane and points out across the edge. An edge along (1, 0, 0) with
    // normal (0, 0, 1) gives (0, -1, 0), so a contact normal with y = 0.5 leans back over the
    // triangle and fails.
    const Vector3f vS = Normalize(Cross(vE, avN[0]));
    if (Dot(vS, vNormal) < 0.0f) return FALSE;
  }
  // For a border edge the second normal is still the zero vector here.
  return mthIsBetweenNormals(avN[0], avN[1], vNormal) == 0;
}

BOOL phyCheckMeshFaceCandidate(const CStaticStackArray<SMeshTriangle> &amt, INDEX iKey1, INDEX iKey2) {
  for (INDEX i = 0; i < amt.Count(); i++) {
    const SMeshTriangle &mt = amt[i];
    const INDEX i1 = mt.FindKey(iKey1), i2 = mt.FindKey(iKey2);
    if (i1 < 0 || i2 < 0 || i1 == i2) continue;
    // Edge e runs from slot e to slot e+1.
    const INDEX iEdge = ((i1 + 1) % 3 == i2) ? i1 : i2;
    // Works for either order of the keys: slots 2 and 0, or 0 and 2, both mean edge 2 and test bit
    // 0x20. One kept triangle with the flag set is enough.
    if (mt.mt_ulFlags & (MTF_EDGE0 << iEdge)) return TRUE;
  }
  return FALSE;
}

BOOL phyCheckMeshVertexCandidate(const CStaticStackArray<SMeshTriangle> &amt, INDEX iKey, const Vector3f &vNormal) {
  // The two other corners from each slot, and the edges along them.
  static const INDEX _aaiOthers[3][2] = {{1, 2}, {0, 2}, {0, 1}};
  // Each entry is the edge from the slot to the matching corner in _aaiOthers; slot 2 reaches
  // corner 0 along edge 2 and corner 1 along edge 1.
  static const INDEX _aaiEdges[3][2] = {{0, 2}, {0, 1}, {2, 1}};
  for (INDEX i = 0; i < amt.Count(); i++) {
    const SMeshTriangle &mt = amt[i];
    const INDEX iSlot = mt.FindKey(iKey);
    if (iSlot < 0) continue;
    const Vector3f &v = mt.mt_avCorners[iSlot];
    const Vector3f vD1 = mt.mt_avCorners[_aaiOthers[iSlot][0]] - v;
    const Vector3f vD2 = mt.mt_avCorners[_aaiOthers[iSlot][1]] - v;
    const Vector3f vE1 = vD1 * std::min(1.0f / Length(vD1), 3e38f);
    const Vector3f vE2 = vD2 * std::min(1.0f / Length(vD2), 3e38f);
    const Vector3f vC = Cross(vE1, vE2);
    // Fails when the normal, laid flat on the triangle, falls between its two edges at this
    // corner. With edges along x and y the two products are the normal's y and x, so (0, 0, 1)
    // gives 0 and 0 and also fails; the small tolerance keeps rounding from letting it through.
    if (Dot(vC, Cross(vE1, vNormal)) > -0.00001f && Dot(vC, Cross(vNormal, vE2)) > -0.00001f) return FALSE;
    const BOOL bEdge1 = (mt.mt_ulFlags & (MTF_EDGE0 << _aaiEdges[iSlot][0])) != 0;
    const BOOL bEdge2 = (mt.mt_ulFlags & (MTF_EDGE0 << _aaiEdges[iSlot][1])) != 0;
    // A normal leaning along a flagged edge fails as well. With the same edges (0.5, -0.5, 0.7)
    // passes the test above but leans along the x edge. One failing triangle is enough to reject
    // the corner.
    if ((bEdge1 && Dot(vNormal, vE1) > 0.0f) || (bEdge2 && Dot(vNormal, vE2) > 0.0f)) return FALSE;
  }
  return TRUE;
}

namespace {

struct SGatherData {
  SPrimitiveMeshTest *gd_ppmt;
  FMeshTriangleRoutine gd_pfRoutine;
};

INDEX OnTriangle(const Vector3f &v0, const Vector3f &v1, const Vector3f &v2, INDEX i0, INDEX i1, INDEX i2,
                 BOOL bDoubleSided, CMaterialAttributes *pma, UBYTE ubFlags, void *pvData) {
  SGatherData &gd = *static_cast<SGatherData *>(pvData);
  // A query-only test treats all triangles as two-sided, so it also finds touches from behind.
  const ULONG ulTwoSided = (bDoubleSided ? 1U : 0U) | (gd.gd_ppmt->pmt_bQueryOnly ? 1U : 0U);
  return gd.gd_pfRoutine(v0, v1, v2, i0, i1, i2, ulTwoSided, pma, ubFlags, *gd.gd_ppmt);
}

const CCollisionMesh *CollisionMeshOf(CModelInstance *pmi) {
  // Only mesh 0 of the configuration is looked at, and a null at any step gives null, which
  // phyRunMeshTest answers with 0.
  CModelConfiguration *pmc = pmi != nullptr ? pmi->mi_pmcConfiguration.Get() : nullptr;
  CMesh *pmesh = pmc != nullptr ? pmc->GetMesh(0) : nullptr;
  return pmesh != nullptr ? pmesh->msh_pcmCollision : nullptr;
}

// The mesh's local box stretched (ends exchanged where a component turns
// them round), as an oriented box at the hull's placement.
OBox3f StretchedMeshBox(const CCollisionMesh &cm, const Vector3f &vStretch, const Matrix34f &mHull) {
  Vector3f vMin = cm.cm_boxMesh.Min(), vMax = cm.cm_boxMesh.Max();
  FLOAT *apfMin[3] = {&vMin.x, &vMin.y, &vMin.z};
  FLOAT *apfMax[3] = {&vMax.x, &vMax.y, &vMax.z};
  const FLOAT afS[3] = {vStretch.x, vStretch.y, vStretch.z};
  for (INDEX i = 0; i < 3; i++) {
    FLOAT f0 = *apfMin[i] * afS[i], f1 = *apfMax[i] * afS[i];
    // A stretch of -1 turns the ends -1 and 2 into 1 and -2; exchanging them gives -2 and 1 and
    // keeps the half extent positive.
    if (f0 > f1) std::swap(f0, f1);
    *apfMin[i] = f0;
    *apfMax[i] = f1;
  }
  const Vector3f vCenter = (vMin + vMax) * 0.5f;
  return OBox3f(Matrix34f(mHull.Rotation(), mHull.TransformPoint(vCenter)), (vMax - vMin) * 0.5f);
}

}  // namespace

void phyCheckMeshCandidates(SPrimitiveMeshTest &pmt, BOOL bDropNegative) {
  SCollisionThreadContext &ctc = *pmt.pmt_pctc;
  const CStaticStackArray<SMeshTriangle> &amt = ctc.ctc_amtTriangles;
  CStaticStackArray<SContactCandidate> &acc = ctc.ctc_accCandidates;
  for (INDEX i = 0; i < acc.Count(); i++) {
    SContactCandidate &cc = acc[i];
    // Candidates store the normal from primitive to mesh, while the edge and corner checks take it
    // the other way.
    const Vector3f vOut = -cc.cc_vNormal;
    BOOL bRecompute = TRUE;
    switch (cc.cc_iFeature) {
      case MCF_NONE: continue;
      case MCF_FACE:
        // Face candidates keep the depth their generator gave them.
        bRecompute = FALSE;
        // Keys of -1 mark a point not cut by an edge; it passes whatever its depth. When negative
        // depths are kept, face candidates are not checked at all.
        if (bDropNegative && (cc.cc_iKey1 != -1 || cc.cc_iKey2 != -1)) {
          if (!phyCheckMeshFaceCandidate(amt, cc.cc_iKey1, cc.cc_iKey2) || cc.cc_fDepth < 0.0f) {
            cc.cc_iFeature = MCF_NONE;
          }
        }
        break;
      case MCF_EDGE:
        if (!phyCheckMeshEdgeCandidate(amt, cc.cc_iKey1, cc.cc_iKey2, vOut)) {
          cc.cc_iFeature = MCF_NONE;
          bRecompute = FALSE;
        }
        break;
      case MCF_VERTEX:
        if (!phyCheckMeshVertexCandidate(amt, cc.cc_iKey1, vOut)) {
          cc.cc_iFeature = MCF_NONE;
          bRecompute = FALSE;
        }
        break;
      default: break;
    }
    if (!bRecompute) continue;
    FLOAT fDepth;
    // A ray that misses the shape has no depth to give: never emitted.
    if (!pmt.RecomputeDepth(cc.cc_vPoint, cc.cc_vNormal, fDepth) || (bDropNegative && fDepth < 0.0f)) {
      cc.cc_iFeature = MCF_NONE;
      continue;
    }
    cc.cc_fDepth = fDepth;
  }
}

void phyCheckBoxMeshCandidates(SPrimitiveMeshTest &pmt) {
  const CStaticStackArray<SMeshTriangle> &amt = pmt.pmt_pctc->ctc_amtTriangles;
  CStaticStackArray<SContactCandidate> &acc = pmt.pmt_pctc->ctc_accCandidates;
  for (INDEX i = 0; i < acc.Count(); i++) {
    SContactCandidate &cc = acc[i];
    if (cc.cc_iFeature == MCF_NONE) continue;
    if (cc.cc_iFeature == MCF_FACE) {
      // A face point inside the triangle: nothing shared to check.
      if (cc.cc_iKey1 == -1 && cc.cc_iKey2 == -1) continue;
      // Cut by an edge: only the triangle owning that edge keeps it, so a
      // point on a shared edge counts once.
      if (!phyCheckMeshFaceCandidate(amt, cc.cc_iKey1, cc.cc_iKey2)) {
        cc.cc_iFeature = MCF_NONE;
        continue;
      }
    }
    // Uncut face points have already left the loop, so they keep even a negative depth; a point
    // cut by an edge does not.
    if (cc.cc_fDepth < 0.0f) cc.cc_iFeature = MCF_NONE;
  }
}

void phyCheckCapsuleMeshCandidates(SPrimitiveMeshTest &pmt) {
  const CStaticStackArray<SMeshTriangle> &amt = pmt.pmt_pctc->ctc_amtTriangles;
  CStaticStackArray<SContactCandidate> &acc = pmt.pmt_pctc->ctc_accCandidates;
  for (INDEX i = 0; i < acc.Count(); i++) {
    SContactCandidate &cc = acc[i];
    const Vector3f vOut = -cc.cc_vNormal;
    BOOL bPass = TRUE;
    switch (cc.cc_iFeature) {
      case MCF_NONE: continue;
      case MCF_FACE:
        // An uncut face point keeps its generator's depth; whatever passes the checks below gets a
        // new one, and a negative result is kept.
        if (cc.cc_iKey1 == -1 && cc.cc_iKey2 == -1) continue;
        bPass = phyCheckMeshFaceCandidate(amt, cc.cc_iKey1, cc.cc_iKey2);
        break;
      case MCF_EDGE: bPass = phyCheckMeshEdgeCandidate(amt, cc.cc_iKey1, cc.cc_iKey2, vOut); break;
      case MCF_VERTEX: bPass = phyCheckMeshVertexCandidate(amt, cc.cc_iKey1, vOut); break;
      default: break;
    }
    FLOAT fDepth;
    // A line that misses the capsule has no depth to give: never emitted.
    if (!bPass || !pmt.RecomputeDepth(cc.cc_vPoint, cc.cc_vNormal, fDepth)) {
      cc.cc_iFeature = MCF_NONE;
      continue;
    }
    cc.cc_fDepth = fDepth;
  }
}

INDEX phyEmitMeshCandidates(SPrimitiveMeshTest &pmt) {
  SCollisionThreadContext &ctc = *pmt.pmt_pctc;
  SHullPair &hp = *pmt.pmt_php;
  const CStaticStackArray<SContactCandidate> &acc = ctc.ctc_accCandidates;
  INDEX iResult = 0;
  for (INDEX i = 0; i < acc.Count(); i++) {
    const SContactCandidate &cc = acc[i];
    if (cc.cc_iFeature == MCF_NONE) continue;
    // Set before the test for finite values, so a surviving candidate counts as a touch even when
    // no contact is emitted for it.
    ctc.ctc_bTouched = TRUE;
    iResult = 1;
    // A query needs only the fact of touching, so the first survivor ends it.
    if (ctc.ctc_bQueryOnly) break;
    if (!mthIsFiniteVector(cc.cc_vPoint) || !mthIsFiniteVector(cc.cc_vNormal) || !std::isfinite(cc.cc_fDepth)) {
      continue;
    }
    // A result of 0 ends the emission: the remaining candidates are dropped, but the pair still
    // reports a touch.
    if (ctc.EmitContact(hp, cc.cc_pmaA, cc.cc_pmaB, cc.cc_vPoint, cc.cc_vNormal, cc.cc_fDepth, cc.cc_ulFlags) == 0) {
      break;
    }
  }
  return iResult;
}

INDEX phyRunMeshTest(SCollisionThreadContext &ctc, SHullPair &hp, FMeshTriangleRoutine pfRoutine,
                     FMeshCandidateCheck pfCheck) {
  CProfileScope ps;
  if (prfIsProfilingActive()) {
    static const IDENT idScope("prim-mesh");
    ps.Begin(idScope);
  }
  SPrimitiveMeshTest pmt;
  pmt.Setup(ctc, hp);
  const CCollisionMesh *pcm = CollisionMeshOf(pmt.pmt_pmiModel);
  if (pcm == nullptr) return 0;
  const OBox3f boxMesh = StretchedMeshBox(*pcm, pmt.pmt_pmiModel->GetStretch(), pmt.pmt_mHull);
  const Box3f boxShape = pmt.pmt_phuA->hu_pdPrimitive.GetBoundingBox();
  // The cheap test of two oriented boxes comes before the gathering, and only pairs that pass it
  // are counted and marked as tested.
  if (phyBoxBoxTrivialRejection(phyPrimitiveOBox(*pmt.pmt_phuA), boxMesh)) return 0;
  phyCountNotTrivial();
  phyMarkPairTested(hp);

  // Walking boxes emit while gathering: their touching counts too.
  const BOOL bTouchedBefore = ctc.ctc_bTouched;
  // Cleared so that the flag afterwards tells whether this pair touched during the gathering. If
  // it was TRUE before and nothing touches now, the context gets TRUE back but this pair still
  // returns 0.
  ctc.ctc_bTouched = FALSE;
  SGatherData gd{&pmt, pfRoutine};
  mdlGatherCollisionTriangles(ctc.ctc_aiMeshTriangles, ctc.ctc_baMeshTriangles, pmt.pmt_pmiModel, pmt.pmt_mHull,
                              mthTransformBox(pmt.pmt_mPlacement, boxShape), &OnTriangle, &gd);

  const BOOL bTouchedWalking = ctc.ctc_bTouched;
  ctc.ctc_bTouched = bTouchedBefore || bTouchedWalking;
  // Without a check there are no candidates to emit, and the touches seen while gathering are the
  // whole result.
  if (pfCheck == nullptr) return bTouchedWalking ? 1 : 0;
  pfCheck(pmt);
  // The emission stands first because || stops at a true left side; with the operands exchanged, a
  // touch during the gathering would skip it.
  return (phyEmitMeshCandidates(pmt) || bTouchedWalking) ? 1 : 0;
}

namespace {
// These wrappers fix the second argument so that the shared check fits FMeshCandidateCheck, which
// takes only the test record.
void CheckDroppingNegative(SPrimitiveMeshTest &pmt) { phyCheckMeshCandidates(pmt, TRUE); }
void CheckKeepingNegative(SPrimitiveMeshTest &pmt) { phyCheckMeshCandidates(pmt, FALSE); }
}  // namespace

FMeshCandidateCheck phyBoxMeshCheck(const CPrimitiveHull &hu) {
  // A walking support emits from phyWalkingBoxTriangle during the gathering, so null tells
  // phyRunMeshTest to skip checking and emission.
  return hu.hu_bWalkingSupport ? nullptr : &phyCheckBoxMeshCandidates;
}

INDEX phyCollideSphereMesh(SCollisionThreadContext &ctc, SHullPair &hp) {
  // Spheres keep negative depths, so a contact whose point lies slightly outside the surface is
  // still emitted.
  return phyRunMeshTest(ctc, hp, &phySphereTriangle, &CheckKeepingNegative);
}
INDEX phyCollideCylinderMesh(SCollisionThreadContext &ctc, SHullPair &hp) {
  // Cylinders lose edge and corner contacts with a negative depth, and face points cut by an edge
  // likewise.
  return phyRunMeshTest(ctc, hp, &phyCylinderTriangle, &CheckDroppingNegative);
}
INDEX phyCollideCapsuleMesh(SCollisionThreadContext &ctc, SHullPair &hp) {
  return phyRunMeshTest(ctc, hp, &phyCapsuleTriangle, &phyCheckCapsuleMeshCandidates);
}
INDEX phyCollideBoxMesh(SCollisionThreadContext &ctc, SHullPair &hp) {
  // The cast relies on hull A being the primitive, the order that the mesh dispatch lays down.
  return phyRunMeshTest(ctc, hp, &phyBoxTriangle, phyBoxMeshCheck(*static_cast<CPrimitiveHull *>(hp.hp_phuA)));
}

void phyRegisterMeshPairTests(void) {
  phyRegisterPrimitiveMeshTest(PRT_SPHERE, &phyCollideSphereMesh);
  phyRegisterPrimitiveMeshTest(PRT_CYLINDER, &phyCollideCylinderMesh);
  phyRegisterPrimitiveMeshTest(PRT_CAPSULE, &phyCollideCapsuleMesh);
  phyRegisterPrimitiveMeshTest(PRT_BOX, &phyCollideBoxMesh);
}
