#pragma once
// What the hull template's fuzz entry does with one input, shared with the
// test that runs it over damaged templates: the template read from the
// bytes is asked for its size, mass, box and a pick ray, then its hull is
// created, activated into the domain, woken, moved through the grid (near,
// far beyond the grid's square, back) and deleted. The grid must hold up
// after every step and the hull must leave the domain whole. Needs the
// domain's world current.

#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include "Engine/Physics/Templates/HullTemplate.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Collision/CollisionGrid.h"
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <cstdint>

inline void phyFuzzCheckGrid(const CCollisionDomain *pcd) {
  CString strReason;
  FUZZ_CHECK(pcd->cd_pcgCollisionGrid == nullptr || pcd->cd_pcgCollisionGrid->IsConsistent(strReason));
}

// The template in the bytes, its hulls made, moved and deleted; whether
// there was one. The domain must hold no hulls before.
inline BOOL phyFuzzHullTemplate(const uint8_t *pubData, size_t ctBytes, CCollisionDomain *pcd) {
  CHullTemplate *pht = filFuzzReadObject<CHullTemplate>(pubData, ctBytes);
  if (pht == nullptr) return FALSE;
  // What tools ask of a template.
  Box3f boxLocal;
  pht->GetLocalBox(boxLocal);
  (void)pht->GetSize();
  FLOAT fMass = 0.0f;
  Vector3f vInertia(0, 0, 0);
  pht->GetMassProperties(1000.0f, fMass, vInertia);
  (void)pht->TestRay(QuatVect::Identity(), Vector3f(0, 10, 0), Vector3f(0, -1, 0));

  const Vector3f avStretch[2] = {Vector3f(1, 1, 1), Vector3f(-2, 0.5f, 3)};
  for (const Vector3f &vStretch : avStretch) {
    CHull *phu = pht->CreateHull(nullptr, fMass, vStretch);
    FUZZ_CHECK(phu != nullptr);
    // Where the template puts it, whatever that holds, then about the grid.
    phu->SetAbsolutePlacement(pht->hut_qvRelPlacement);
    phu->Activate();
    FUZZ_CHECK(phu->hu_iInDomain >= 0 && phu->hu_iInDomain < pcd->cd_chuHulls.Count());
    FUZZ_CHECK(pcd->cd_chuHulls[phu->hu_iInDomain] == phu);
    phu->WakeUp();
    phyFuzzCheckGrid(pcd);
    const QuatVect aqvMoves[3] = {QuatVect(Quaternion::Identity(), Vector3f(3, 0, -5)),
                                  QuatVect(Quaternion::Identity(), Vector3f(1e6f, 0, -1e6f)),
                                  QuatVect(Quaternion::Identity(), Vector3f(0, 0, 0))};
    for (const QuatVect &qv : aqvMoves) {
      phu->SetAbsolutePlacement(qv);
      phyFuzzCheckGrid(pcd);
    }
    Box3f box;
    phu->GetAbsoluteBox(box);
    CDynamicContainer<CHull> chuNear;
    GetCollisionHullsNearBox(pcd->cd_pcgCollisionGrid, nullptr, chuNear, box);
    phu->WakeUpSurroundings();
    phu->DeleteSubtree();
    // Deleted, it leaves the domain and every cell.
    FUZZ_CHECK(pcd->cd_chuHulls.Count() == 0);
    FUZZ_CHECK(pcd->cd_chuActiveHulls.Count() == 0);
    phyFuzzCheckGrid(pcd);
  }
  mdDeleteObject(pht->mdGetDataType(), pht);
  return TRUE;
}
