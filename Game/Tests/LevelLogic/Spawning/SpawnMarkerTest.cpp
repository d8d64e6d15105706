// The spawn marker: its editor shapes, its placement and its bounds, with
// and without its box.
#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Game/LevelLogic/Spawning/SpawnMarkerEntity.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/World.h"
#include <cmath>

namespace {

// Checks the marker through its two editor shapes, a box and a cone used as an arrow, since its
// placement and bounds are answered from them. NewMarker creates a marker from the shared record
// sm_psmp inside the fixture's world. The tests then turn it, move it, take its shapes away, boot
// it again, or place one that had no record. Positions are compared with a small tolerance because
// they pass through rotations.
void ExpectNear(const Vector3f &v, const Vector3f &vExpected) {
  EXPECT_NEAR(v.x, vExpected.x, 1e-4f);
  EXPECT_NEAR(v.y, vExpected.y, 1e-4f);
  EXPECT_NEAR(v.z, vExpected.z, 1e-4f);
}

class SpawnMarker : public EntityCommandsFixture {
protected:
  CSpawnMarkerProperties *sm_psmp = nullptr;
  void SetUp(void) override {
    EntityCommandsFixture::SetUp();
    sm_psmp = new (mdTypeOf<CSpawnMarkerProperties>()) CSpawnMarkerProperties;
  }
  // The entities go first, then the record they were made from, and the base fixture last, since
  // the loop still uses its world. The loop ends only because Delete takes the entity out of the
  // world's container at once.
  void TearDown(void) override {
    while (ecf_pwo->wo_cenEntities.Count() > 0) ecf_pwo->wo_cenEntities[0]->Delete();
    obDeleteObject(sm_psmp);
    EntityCommandsFixture::TearDown();
  }
  CSpawnMarkerEntity *NewMarker(const QuatVect &qv) {
    // The one record is reused, so its placement is overwritten for the marker being made.
    sm_psmp->ep_qvPlacement = qv;
    CSpawnMarkerEntity *pen = new (mdTypeOf<CSpawnMarkerEntity>()) CSpawnMarkerEntity;
    // The marker joins the world before the record is applied, so its shapes are made for an
    // entity that is already in a world.
    wldAddEntity(pen);
    pen->OnCreate(sm_psmp);
    pen->OnUpdateProperties(sm_psmp);
    return pen;
  }
};

TEST_F(SpawnMarker, ItsBoxStandsOnThePlacedPointAndItsArrowShowsTheFacing) {
  // Turned a quarter to the left: up stays up, the facing becomes -x.
  const Quaternion q = mthAnglesToQuaternion(Vector3f(1.5707964f, 0.0f, 0.0f));
  CSpawnMarkerEntity *pen = NewMarker(QuatVect(q, Vector3f(2, 0, 5)));
  CEditorPrimitiveRenderable *pprBox = pen->en_hprBox.Get();
  CEditorPrimitiveRenderable *pprArrow = pen->en_hprArrow.Get();
  ASSERT_NE(pprBox, nullptr);
  ASSERT_NE(pprArrow, nullptr);
  EXPECT_EQ(pprBox->re_pdPrimitive.pd_prtType, PRT_BOX);
  EXPECT_EQ(pprBox->re_colColor, 0xFFAA6464UL);
  EXPECT_EQ(pprBox->re_pdPrimitive.GetSize(), Vector3f(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(pprArrow->re_pdPrimitive.pd_prtType, PRT_CONE);
  EXPECT_EQ(pprArrow->re_pdPrimitive.GetSize(), Vector3f(0.5f, 0.6f, 0.5f));
  EXPECT_EQ(pprArrow->re_colColor, 0xFFAA6464UL);
  EXPECT_EQ(pprBox->as_penOwner, pen);
  EXPECT_EQ(pprArrow->as_penOwner, pen);
  const QuatVect qvMarker = pen->GetPlacement();
  // The box is 0.5 high and stands on the placed point, so its centre is lifted by half of that,
  // from 0 to 0.25.
  ExpectNear(qvMarker.v, Vector3f(2, 0.25f, 5));
  ExpectNear(qvMarker.q.Rotate(Vector3f(0, 0, -1)), Vector3f(-1, 0, 0));
  // The arrow lies ahead of the box, its tip (the cone's up) along the facing.
  const QuatVect qvArrow = pprArrow->GetAbsolutePlacement();
  // 0.55 is half the box (0.25) plus half the cone's length of 0.6 (0.3), so the cone's base
  // touches the box's face.
  ExpectNear(qvArrow.v, Vector3f(2 - 0.55f, 0.25f, 5));
  ExpectNear(qvArrow.q.Rotate(Vector3f(0, 1, 0)), Vector3f(-1, 0, 0));
  Box3f box;
  pen->GetBoundingBox(box);
  EXPECT_EQ(box.Max() - box.Min(), Vector3f(0.5f, 0.5f, 0.5f));
  // Moved by code, the box goes there.
  pen->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(7, 1, 1)));
  // A placement set by code is the box's centre: y stays 1 and gets no lift of 0.25.
  ExpectNear(pen->GetPlacement().v, Vector3f(7, 1, 1));
}

TEST_F(SpawnMarker, WithoutItsShapesItAnswersTheIdentityAndATwoMetreBox) {
  CSpawnMarkerEntity *pen = NewMarker(QuatVect(Quaternion::Identity(), Vector3f(4, 4, 4)));
  // The arrow hangs below the box, so deleting the box's subtree takes both.
  pen->en_hprBox->DeleteSubtree();
  EXPECT_EQ(pen->en_hprArrow.Get(), nullptr);
  EXPECT_EQ(pen->GetPlacement(), QuatVect::Identity());
  Box3f box;
  pen->GetBoundingBox(box);
  EXPECT_EQ(box.Min(), Vector3f(-1, -1, -1));
  EXPECT_EQ(box.Max(), Vector3f(1, 1, 1));
  // Read back from a saved level and booted, it stands where it stood.
  pen->OnBoot();
  // The shapes are made again from the record's point, with the lift: 4 + 0.25.
  ExpectNear(pen->GetPlacement().v, Vector3f(4, 4.25f, 4));
}

TEST_F(SpawnMarker, AMarkerPlacedByCodeGetsItsShapesThere) {
  CSpawnMarkerEntity *pen = new (mdTypeOf<CSpawnMarkerEntity>()) CSpawnMarkerEntity;
  wldAddEntity(pen);
  // No record was applied here, so SetPlacement itself has to make the shapes.
  pen->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 40, 0)));
  ASSERT_NE(pen->en_hprArrow.Get(), nullptr);
  ExpectNear(pen->GetPlacement().v, Vector3f(0, 40, 0));
}

}  // namespace
