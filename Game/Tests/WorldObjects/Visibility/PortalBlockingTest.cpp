// Doors and moving walls close the doorway their model covers: a model too
// small against the opening never does, a portal someone else closed is
// not listed (so never reopened), and a list kept across a rebuild of the
// visibility domain is forgotten without opening anything.

#include "Game/WorldObjects/Visibility/PortalBlocking.h"
#include "Game/Tests/Support/DoorwayVisibility.h"
#include "Engine/Rendering/Domains/VisibilityPortals.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// A doorway 2 m wide and 3 m high (diagonal about 3.61) at the origin's
// plane x = 0, centred at (0, 1.5, 0).
const Vector3f PBT_CENTRE(0, 1.5f, 0);

class PortalBlocking : public ::testing::Test {
protected:
  CWorld *pbt_pwo = nullptr;
  SDoorwayVisibility pbt_dv;
  std::vector<CModelRenderable *> pbt_apmr;

  void SetUp() override {
    rttDeclareCore("Engine");
    scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
    pbt_pwo = new (mdTypeOf<CWorld>()) CWorld;
    wldSetCurrentWorld(pbt_pwo, FALSE);
    pbt_dv = tstBuildDoorwayVisibility(PBT_CENTRE, 2.0f, 3.0f);
  }
  void TearDown() override {
    for (CModelRenderable *pmr : pbt_apmr) pmr->DeleteSubtree();
    wldSetCurrentWorld(nullptr, FALSE);
    scrSetInterfaceFactory(nullptr);
  }
  // A model renderable of the box (in its space) shown at the position.
  CModelRenderable *Show(const Box3f &box, const Vector3f &vPos) {
    Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
    pmc->SetBoundingBox(box);
    CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
    pmr->SetModelConfiguration(pmc);
    pmr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vPos));
    pmr->Activate();
    pbt_apmr.push_back(pmr);
    return pmr;
  }
  CModelRenderable *ShowDoor(void) { return Show(Box3f(-0.1f, -1.5f, -1.0f, 0.1f, 1.5f, 1.0f), PBT_CENTRE); }
  BOOL IsClosed(INDEX iSide) { return renIsPortalClosed(pbt_dv.dv_avplPortal[iSide]); }
};

TEST_F(PortalBlocking, ADoorClosesBothSidesOfItsDoorwayAndReopensThem) {
  CModelRenderable *pmr = ShowDoor();
  // Made again under a shown model, the doorway links it to both rooms.
  pbt_dv = tstBuildDoorwayVisibility(PBT_CENTRE, 2.0f, 3.0f, pbt_pwo);
  CStaticStackArray<INDEX> aiSectors;
  renGetRenderableSectors(pmr, aiSectors);
  ASSERT_EQ(aiSectors.Count(), 2);

  CStaticStackArray<VisPolyLocator> avpl;
  ULONG ulAge = 0xFFFFFFFFUL;
  wobClosePortals(ulAge, avpl, pmr);
  EXPECT_EQ(ulAge, renGetVisibilityAge());
  // The doorway is listed once, by whichever side was met first.
  ASSERT_EQ(avpl.Count(), 1);
  EXPECT_TRUE(avpl[0].vpl_iSector == pbt_dv.dv_aiSector[0] || avpl[0].vpl_iSector == pbt_dv.dv_aiSector[1]);
  EXPECT_TRUE(IsClosed(0));
  EXPECT_TRUE(IsClosed(1));
  // Closing again first reopens what it holds: the same one portal.
  wobClosePortals(ulAge, avpl, pmr);
  EXPECT_EQ(avpl.Count(), 1);
  wobReopenPortals(ulAge, avpl);
  EXPECT_EQ(avpl.Count(), 0);
  EXPECT_FALSE(IsClosed(0));
  EXPECT_FALSE(IsClosed(1));
}

TEST_F(PortalBlocking, OnlyAModelTouchingTheDoorwayAndNotTinyAgainstItClosesIt) {
  // A quarter of the doorway's diagonal is 0.901; a cube of half size h has
  // the diagonal 2h * sqrt(3). Each cube holds or nears the doorway's
  // corner point (0, 0, -1).
  struct SCase {
    FLOAT c_fHalf;
    Vector3f c_vPos;
    BOOL c_bCloses;
  } acCases[] = {
    {0.25f, Vector3f(0, 0.2f, -0.8f), FALSE},      // 0.866
    {0.27f, Vector3f(0, 0.2f, -0.8f), TRUE},       // 0.935
    {0.27f, Vector3f(0.35f, 0.3f, -1.3f), TRUE},   // 0.08 outside the box
    {0.27f, Vector3f(0.40f, 0.3f, -1.3f), FALSE},  // 0.13 outside
  };
  for (const SCase &c : acCases) {
    const FLOAT h = c.c_fHalf;
    CModelRenderable *pmr = Show(Box3f(-h, -h, -h, h, h, h), c.c_vPos);
    CStaticStackArray<VisPolyLocator> avpl;
    ULONG ulAge = 0xFFFFFFFFUL;
    wobClosePortals(ulAge, avpl, pmr);
    EXPECT_EQ(avpl.Count(), c.c_bCloses ? 1 : 0) << h << " at x " << c.c_vPos.x;
    EXPECT_EQ(IsClosed(0), c.c_bCloses);
    wobReopenPortals(ulAge, avpl);
    EXPECT_FALSE(IsClosed(0));
  }
}

TEST_F(PortalBlocking, APortalClosedByAnotherDoorIsNeitherListedNorReopened) {
  CModelRenderable *pmrFirst = ShowDoor();
  CModelRenderable *pmrSecond = ShowDoor();
  CStaticStackArray<VisPolyLocator> avplFirst, avplSecond;
  ULONG ulAgeFirst = 0xFFFFFFFFUL, ulAgeSecond = 0xFFFFFFFFUL;
  wobClosePortals(ulAgeFirst, avplFirst, pmrFirst);
  wobClosePortals(ulAgeSecond, avplSecond, pmrSecond);
  EXPECT_EQ(avplFirst.Count(), 1);
  EXPECT_EQ(avplSecond.Count(), 0);
  EXPECT_EQ(ulAgeSecond, renGetVisibilityAge());
  // The second door opening leaves the first one's doorway shut.
  wobReopenPortals(ulAgeSecond, avplSecond);
  EXPECT_TRUE(IsClosed(0));
  EXPECT_TRUE(IsClosed(1));
  wobReopenPortals(ulAgeFirst, avplFirst);
  EXPECT_FALSE(IsClosed(0));
}

TEST_F(PortalBlocking, AfterARebuildTheListIsDroppedWithoutOpeningAnything) {
  CModelRenderable *pmr = ShowDoor();
  CStaticStackArray<VisPolyLocator> avpl;
  ULONG ulAge = 0xFFFFFFFFUL;
  wobClosePortals(ulAge, avpl, pmr);
  ASSERT_EQ(avpl.Count(), 1);
  // The domain's build age moves on; its polygons (here the same ones) are
  // no longer this door's to open.
  pbt_pwo->wo_pvdVisibility->OnDataChanged();
  ASSERT_NE(ulAge, renGetVisibilityAge());
  wobReopenPortals(ulAge, avpl);
  EXPECT_EQ(avpl.Count(), 0);
  EXPECT_TRUE(IsClosed(0));
  EXPECT_TRUE(IsClosed(1));
  // Without a renderable nothing is closed, but the age is taken.
  wobClosePortals(ulAge, avpl, nullptr);
  EXPECT_EQ(avpl.Count(), 0);
  EXPECT_EQ(ulAge, renGetVisibilityAge());
}

}  // namespace
