// Bodies dropped into a sloped valley of mesh triangles and stepped
// through the physics step: the mesh tests hold them up across the
// triangles' shared edges and they come to rest at the bottom.
#include "Engine/Physics/Tests/Support/PhysicsTestSupport.h"
#include "Engine/Physics/Tests/Support/PrimitiveTestSupport.h"
#include "Engine/Physics/Tests/Support/MeshTestSupport.h"
#include "Engine/Physics/Collision/PairDispatch.h"
#include "Engine/Physics/Hulls/ModelHull.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include <cmath>
#include <vector>

class MeshRestStepTest : public PhysicsFixture {
protected:
  std::vector<CPhtTestEntity *> m_apenOwners;

  void SetUp() override {
    PhysicsFixture::SetUp();
    phyRegisterPairHandlers();
  }
  void TearDown() override {
    CCollisionDomain *pcd = m_pwo->wo_pcdCollision;
    while (pcd->cd_chuHulls.Count() > 0) pcd->cd_chuHulls[pcd->cd_chuHulls.Count() - 1]->DeleteSubtree();
    CPhysicsDomain &pd = Domain();
    while (pd.pd_cboBodies.Count() > 0) pd.pd_cboBodies[pd.pd_cboBodies.Count() - 1]->DeleteSubtree();
    for (CPhtTestEntity *pen : m_apenOwners) pen->Delete();
    m_apenOwners.clear();
    PhysicsFixture::TearDown();
  }
  void Own(CHull *phu) {
    CPhtTestEntity *pen = new (mdTypeOf<CPhtTestEntity>()) CPhtTestEntity;
    phu->as_penOwner = pen;
    m_apenOwners.push_back(pen);
  }
  CDynamicBody *Drop(const CPrimitiveDesc &pd, const QuatVect &qv) {
    CDynamicBody *pbo = NewBody(qv.v);
    pbo->SetAbsolutePlacement(qv);
    pbo->SetMass(pd, 1.0f);
    CPrimitiveHull *phu = phytNewPrimitiveHull(pd, qv, FALSE);
    phu->SetParent(pbo);
    phu->SetBody(pbo);
    phu->hu_bUseRollingFriction = TRUE;
    phu->Activate();
    phu->WakeUp();
    Own(phu);
    return pbo;
  }
};

TEST_F(MeshRestStepTest, EachKindComesToRestInASlopedValley) {
  // A valley along Z whose two sides rise 6 degrees from the bottom line
  // (x 0, y 0), each side two strips of two triangles.
  const FLOAT fTan = std::tan(6.0f * 3.14159265f / 180.0f);
  std::vector<Vector3f> av;
  std::vector<SMeshTestTriangle> att;
  const FLOAT afX[5] = {-6, -3, 0, 3, 6};
  for (INDEX i = 0; i < 5; i++) {
    av.push_back(Vector3f(afX[i], std::fabs(afX[i]) * fTan, -6));
    av.push_back(Vector3f(afX[i], std::fabs(afX[i]) * fTan, 6));
  }
  for (INDEX i = 0; i < 4; i++) {
    const INDEX a = 2 * i, b = 2 * i + 1, c = 2 * i + 2, d = 2 * i + 3;
    att.push_back({{a, b, c}});
    att.push_back({{c, b, d}});
  }
  CModelHull *phuValley = new (mdTypeOf<CModelHull>()) CModelHull;
  phuValley->SetModelConfiguration(phytNewMeshConfiguration(phytNewCollisionMesh(av, att)));
  phuValley->SetCollisionType(CCollisionCategory("solid"));
  phuValley->SetAbsolutePlacement(QuatVect::Identity());
  phuValley->Activate();
  Own(phuValley);
  struct SCase {
    const char *c_strName;
    CPrimitiveDesc c_pd;
    Quaternion c_q;
    FLOAT c_fRest;   // the centre's height at rest, touching both sides
  };
  const FLOAT fCos = 1.0f / std::sqrt(1.0f + fTan * fTan);
  const SCase acases[] = {
    {"sphere", CPrimitiveDesc(PRT_SPHERE, 1.0f, 0, 0), Quaternion::Identity(), 0.5f / fCos},
    // Lying along the valley.
    {"capsule", CPrimitiveDesc(PRT_CAPSULE, 0.6f, 2.0f, 0), mthAxisAngleToQuaternion(1, 0, 0, 1.5707963f),
     0.3f / fCos},
    {"cylinder", CPrimitiveDesc(PRT_CYLINDER, 1.0f, 1.0f, 0), Quaternion::Identity(), 0.5f + 0.5f * fTan},
    {"box", CPrimitiveDesc(PRT_BOX, 1.0f, 1.0f, 1.0f), Quaternion::Identity(), 0.5f + 0.5f * fTan},
  };
  // Dropped 0.3 above their rest; the round ones off the bottom line so
  // that they roll into it (friction holds the others where they land).
  std::vector<CDynamicBody *> apbo;
  for (INDEX i = 0; i < 4; i++) {
    const FLOAT fX = i < 2 ? 0.4f : 0.0f;
    const Vector3f vAt(fX, acases[i].c_fRest + 0.3f + fX * fTan, -4.5f + 3.0f * i);
    apbo.push_back(Drop(acases[i].c_pd, QuatVect(acases[i].c_q, vAt)));
  }
  DOUBLE dTime = 100.0;
  std::vector<FLOAT> afLowest(4, 1e9f);
  for (INDEX iStep = 1; iStep <= 600; iStep++) {
    dTime += 0.01;
    SetTime(dTime, 0.01f);
    Domain().Step();
    for (INDEX i = 0; i < 4; i++) afLowest[i] = std::min(afLowest[i], apbo[i]->as_qvAbsPlacement.v.y);
  }
  for (INDEX i = 0; i < 4; i++) {
    SCOPED_TRACE(acases[i].c_strName);
    const CDynamicBody *pbo = apbo[i];
    EXPECT_NEAR(pbo->as_qvAbsPlacement.v.y, acases[i].c_fRest, 0.03f);
    EXPECT_NEAR(pbo->as_qvAbsPlacement.v.x, 0.0f, 0.1f);
    EXPECT_GT(afLowest[i], acases[i].c_fRest - 0.08f);
    EXPECT_LT(Length(pbo->GetLinearVelocity()), 0.05f);
  }
}
