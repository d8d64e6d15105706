// A first-episode camera and its ring in a world's file: the live entities
// go with their editor bodies, which hold their placements, and come back
// with the camera's and markers' links and the spline's state as written.
#include "Game/Environment/Cameras/VQ1CameraEntity.h"
#include "Game/Tests/Support/CoreFileTypesScope.h"
#include "Game/Tests/Support/WorldFileRoundTrip.h"
#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/World.h"
#include <vector>

namespace {

// Builds a camera and two markers that point at each other, deletes the property objects they were
// made from, and checks what the entities hold once the world has gone through a file.
// VcwNewEntity makes each live entity by hand, OnUpdateProperties then sets the links, and
// CWorldFileRoundTrip reads the world back. The checks walk from the camera to A, on to B and back
// to A, so a lost or crossed link shows.
class VQ1CameraWorldFile : public EntityCommandsFixture {
protected:
  CCoreFileTypesScope vcw_cft;
};

// The identifier, the place in the world and the properties' link to the entity are all set before
// OnCreate runs, so OnCreate works on an entity that is already in the world.
template <class T> T *VcwNewEntity(CEntityProperties *pep, ULONG ulID) {
  T *pen = new (mdTypeOf<T>()) T;
  pen->en_ulEntityID = ulID;
  wldAddEntity(pen);
  pep->ep_penEntity = pen;
  pen->OnCreate(pep);
  return pen;
}

}  // namespace

TEST_F(VQ1CameraWorldFile, TheCameraAndItsRingComeBackPlacedAndLinked) {
  CWorldFileRoundTrip rt(ecf_pwo);
  auto *pmpA = new (mdTypeOf<CVQ1CameraMarkerProperties>()) CVQ1CameraMarkerProperties;
  auto *pmpB = new (mdTypeOf<CVQ1CameraMarkerProperties>()) CVQ1CameraMarkerProperties;
  pmpA->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3)));
  pmpB->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(-4, 5, 6)));
  pmpA->ep_hepTarget = pmpB;
  pmpB->ep_hepTarget = pmpA;
  pmpB->ep_fDeltaTime = 2.5f;
  pmpB->ep_bStopMoving = TRUE;
  auto *pcp = new (mdTypeOf<CVQ1CameraProperties>()) CVQ1CameraProperties;
  pcp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(7, 8, 9)));
  pcp->ep_hepTarget = pmpA;
  pcp->ep_bWideScreen = FALSE;
  VcwNewEntity<CVQ1CameraMarkerEntity>(pmpA, 1);
  VcwNewEntity<CVQ1CameraMarkerEntity>(pmpB, 2);
  CVQ1CameraEntity *pen = VcwNewEntity<CVQ1CameraEntity>(pcp, 3);
  const std::vector<CEntityProperties *> apep = {pmpA, pmpB, pcp};
  // The update waits for a second pass: when marker A is created, its target B has no entity yet.
  for (CEntityProperties *pep : apep) pep->ep_penEntity->OnUpdateProperties(pep);
  // Set after the update, so the update cannot overwrite it; 0.36 + 0.64 = 1 keeps it a unit
  // quaternion.
  pen->en_qANp1 = Quaternion(0.0f, 0.6f, 0.0f, 0.8f);
  for (CEntityProperties *pep : apep) {
    pep->ep_penEntity = nullptr;
    obDeleteObject(pep);
  }

  ASSERT_NE(rt.ReadBack(), nullptr);
  CVQ1CameraEntity *penRead = rt.FindEntity<CVQ1CameraEntity>();
  ASSERT_NE(penRead, nullptr);
  ASSERT_NE(penRead->en_pre.Get(), nullptr);
  EXPECT_EQ(penRead->GetPlacement().v, Vector3f(7, 8, 9));
  EXPECT_EQ(penRead->GetAspectRatio(), 1.3333f);
  EXPECT_EQ(penRead->en_qANp1, Quaternion(0.0f, 0.6f, 0.0f, 0.8f));
  CVQ1CameraMarkerEntity *penA = CVQ1CameraEntity::MarkerOf(penRead->en_henTarget);
  ASSERT_NE(penA, nullptr);
  CVQ1CameraMarkerEntity *penB = CVQ1CameraEntity::MarkerOf(penA->en_henTarget);
  ASSERT_NE(penB, nullptr);
  EXPECT_EQ(CVQ1CameraEntity::MarkerOf(penB->en_henTarget), penA);
  EXPECT_EQ(penA->GetPlacement().v, Vector3f(1, 2, 3));
  EXPECT_EQ(penB->GetPlacement().v, Vector3f(-4, 5, 6));
  EXPECT_EQ(penB->en_fDeltaTime, 2.5f);
  EXPECT_TRUE(penB->en_bStopMoving);
}
