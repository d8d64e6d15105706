#pragma once
// For tests of the primitive-against-mesh tests: model hulls of small
// collision meshes, the tests run through the dispatch or one record at a
// time, and the triangles and candidates they left.

#include "Engine/Physics/Tests/Support/MeshTestSupport.h"
#include "Engine/Physics/Tests/Support/PairTestFixture.h"
#include "Engine/Physics/Collision/MeshTests/MeshTests.h"
#include "Engine/Physics/Collision/MeshDispatch.h"
#include "Engine/Physics/Hulls/ModelHull.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include <gtest/gtest.h>
#include <vector>

// The triangle (0,0,0), (0,0,1), (1,0,0) with keys 0, 1, 2, facing up and
// owning the features of the flags.
inline void phytUnitTriangle(SMeshTriangle &mt, ULONG ulFlags) {
  mt = SMeshTriangle();
  mt.mt_aiKeys[0] = 0;
  mt.mt_aiKeys[1] = 1;
  mt.mt_aiKeys[2] = 2;
  mt.mt_avCorners[0] = Vector3f(0, 0, 0);
  mt.mt_avCorners[1] = Vector3f(0, 0, 1);
  mt.mt_avCorners[2] = Vector3f(1, 0, 0);
  mt.mt_vNormal = Vector3f(0, 1, 0);
  mt.mt_ulFlags = ulFlags;
}

class MeshPairFixture : public PairTestFixture {
protected:
  void SetUp() override {
    PairTestFixture::SetUp();
    phyRegisterMeshPairTests();
  }
  void TearDown() override {
    m_ctc.ctc_bQueryOnly = FALSE;
    PairTestFixture::TearDown();
  }
  // A model hull of the mesh at the origin (its edge flags set to ubFlags
  // unless 0xFF).
  CModelHull *MeshHull(const std::vector<Vector3f> &av, const std::vector<SMeshTestTriangle> &att,
                       UBYTE ubFlags = 0xFF, const Vector3f &vStretch = Vector3f(1, 1, 1)) {
    CCollisionMesh *pcm = phytNewCollisionMesh(av, att);
    if (ubFlags != 0xFF) {
      for (size_t i = 0; i < att.size(); i++) pcm->cm_aubEdgeVtxBits.Push(ubFlags);
    }
    CString strFault;
    EXPECT_TRUE(pcm->CheckStructure(strFault)) << (const char *)strFault;
    CModelHull *phu = new (mdTypeOf<CModelHull>()) CModelHull;
    phu->SetModelConfiguration(phytNewMeshConfiguration(pcm));
    phu->SetStretch(vStretch);
    phu->SetCollisionType(CCollisionCategory("solid"));
    phu->SetAbsolutePlacement(QuatVect::Identity());
    phu->Activate();
    return phu;
  }
  // A 4 x 4 square at y 0 of two triangles facing up; the diagonal is
  // shared.
  CModelHull *Floor(UBYTE ubFlags = 0xFF, const Vector3f &vStretch = Vector3f(1, 1, 1)) {
    return MeshHull({{-2, 0, -2}, {-2, 0, 2}, {2, 0, -2}, {2, 0, 2}}, {{{0, 1, 2}}, {{2, 1, 3}}}, ubFlags, vStretch);
  }
  // Two slopes meeting at a ridge along z at x 0, y 0.5.
  CModelHull *Ridge(void) {
    return MeshHull({{-2, 0, -2}, {-2, 0, 2}, {0, 0.5f, -2}, {0, 0.5f, 2}, {2, 0, -2}, {2, 0, 2}},
                    {{{0, 1, 2}}, {{2, 1, 3}}, {{2, 3, 4}}, {{4, 3, 5}}});
  }
  INDEX RunMesh(CPrimitiveHull *phuA, CModelHull *phuB) {
    m_ctc.ctc_ahcContacts.PopAll();
    m_ctc.ctc_bTouched = FALSE;
    m_hp = SHullPair();
    m_hp.hp_phuA = phuA;
    m_hp.hp_phuB = phuB;
    return phyDispatchPrimitiveMesh(m_ctc, m_hp);
  }
  // A test record of the primitive against the hull, for calling the
  // routines one triangle at a time.
  SPrimitiveMeshTest Record(CPrimitiveHull *phuA, CModelHull *phuB) {
    m_hp = SHullPair();
    m_hp.hp_phuA = phuA;
    m_hp.hp_phuB = phuB;
    SPrimitiveMeshTest pmt;
    pmt.Setup(m_ctc, m_hp);
    return pmt;
  }
  // The collision mesh a hull of MeshHull wraps.
  static CCollisionMesh &MeshOf(CModelHull *phu) {
    return *phu->hu_pmiModel->mi_pmcConfiguration->GetMesh(0)->msh_pcmCollision;
  }
  // The candidates of a feature kind whose keys are the two given, in
  // either order (-1 for a vertex's second key).
  INDEX CountCandidates(INDEX iFeature, INDEX iKey1, INDEX iKey2 = -1) const {
    INDEX ct = 0;
    for (INDEX i = 0; i < Candidates().Count(); i++) {
      const SContactCandidate &cc = Candidates()[i];
      const BOOL bKeys = (cc.cc_iKey1 == iKey1 && cc.cc_iKey2 == iKey2) || (cc.cc_iKey1 == iKey2 && cc.cc_iKey2 == iKey1);
      if (cc.cc_iFeature == iFeature && bKeys) ct++;
    }
    return ct;
  }
  const CStaticStackArray<SContactCandidate> &Candidates(void) const { return m_ctc.ctc_accCandidates; }
  const CStaticStackArray<SMeshTriangle> &Triangles(void) const { return m_ctc.ctc_amtTriangles; }
};
