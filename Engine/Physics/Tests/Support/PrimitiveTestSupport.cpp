/*
 * Builds primitive hulls with shape and placement set before any activation, and deletes a test's
 * hulls while their world still exists.
 */
#include "Engine/Physics/Tests/Support/PrimitiveTestSupport.h"

CPrimitiveHull *phytNewPrimitiveHull(const CPrimitiveDesc &pd, const QuatVect &qvPlacement, BOOL bActivate) {
  CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  phu->SetShape(pd);
  phu->SetAbsolutePlacement(qvPlacement);
  if (bActivate) phu->Activate();
  return phu;
}

void PrimitiveWorldFixture::TearDown() {
  CCollisionDomain *pcd = m_pwo->wo_pcdCollision;
  while (pcd->cd_chuHulls.Count() > 0) pcd->cd_chuHulls[pcd->cd_chuHulls.Count() - 1]->DeleteSubtree();
  // This global may point at a list local to the finished test.
  phyt_paphuRayTests = nullptr;
  PhysicsWorldFixture::TearDown();
}
