// The conversion holder: its marker stands on the placement, raised along
// the placement's own up axis, and gives the entity's placement.
#include "Game/Tests/LevelLogic/Spawning/DeliveryTestSupport.h"
#include "Game/LevelLogic/Logic/Holders/ConversionHolderEntity.h"
#include <gtest/gtest.h>

namespace {
class ConversionHolder : public DeliveryFixture {};
}  // namespace

TEST_F(ConversionHolder, ItsMarkerStandsOnThePlacementAndGivesThePlacement) {
  CConversionHolderProperties *pchp = new (mdTypeOf<CConversionHolderProperties>()) CConversionHolderProperties;
  Keep(pchp);
  EXPECT_EQ(pchp->GetEditorBox(), Box3f(-0.25f, 0.0f, -0.25f, 0.25f, 0.5f, 0.25f));
  EXPECT_TRUE(pchp->ep_strProperties.IsEmpty());
  pchp->ep_strProperties = "ep_fHealth=100";
  // Tipped over by 90 degrees of bank: its up axis is the world's -x.
  pchp->ep_qvPlacement = QuatVect(mthAnglesToQuaternion(Vector3f(0, 0, 1.5707964f)), Vector3f(1, 2, 3));
  CConversionHolderEntity *pen = new (mdTypeOf<CConversionHolderEntity>()) CConversionHolderEntity;
  wldAddEntity(pen);
  pchp->ep_penEntity = pen;
  pen->OnCreate(pchp);
  pen->OnUpdateProperties(pchp);
  CEditorPrimitiveRenderable *pre = pen->en_hre.Get();
  ASSERT_NE(pre, nullptr);
  EXPECT_EQ(pre->re_pdPrimitive.pd_prtType, PRT_BOX);
  EXPECT_EQ(pre->re_pdPrimitive.GetSize(), Vector3f(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(pre->re_colColor, 0xFFFF7F3FUL);
  DfExpectNear(pen->GetPlacement().v, Vector3f(0.75f, 2, 3));
  // Without its marker it answers the identity.
  pre->DeleteSubtree();
  EXPECT_EQ(pen->GetPlacement().v, Vector3f(0, 0, 0));
}
