/*
 * Lets the registered hulls draw themselves for debugging, passing over null entries and hulls
 * whose reflected type counts as derived from CPrimitiveHull.
 */
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Reflection/Types/TypeRelations.h"

void phyRenderCollisionDomainHulls(CCollisionDomain *pcd) {
  if (pcd == nullptr) return;
  CDataType *pdtPrimitive = mdTypeOf<CPrimitiveHull>();
  for (INDEX i = 0; i < pcd->cd_chuHulls.Count(); i++) {
    CHull *phu = pcd->cd_chuHulls[i];
    if (phu == nullptr || mdIsDerivedFrom(phu->mdGetDataType(), pdtPrimitive)) continue;
    phu->RenderDebug();
  }
}
