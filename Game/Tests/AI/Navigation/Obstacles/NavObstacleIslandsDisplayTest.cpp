// The obstacle islands in the debugging view, drawn by the domain step
// while debugging is allowed and their category is active.
#include "Game/Tests/AI/Navigation/Support/NavObstacleWorldFixture.h"
#include "Game/AI/Navigation/NavigationDomain.h"
#include "Game/AI/Navigation/Obstacles/NavigationObstacles.h"
#include "Game/AI/Brains/AIConstants.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugObjects.h"
#include "Debug/Objects/DebugValues.h"
#include "Engine/Base/Math/Numeric/Random.h"

namespace {

// Steps the navigation domain and looks up by name the debug objects it leaves under the obstacle
// island category. An island is drawn only after a fixed order: a step finds the obstacles'
// triangles, a ray hits one of them, and the next step forms the island. Debugging state is shared
// with other tests, so the fixture saves what it changes and puts it back.
class NavIslandsDisplay : public NavObstacleWorldFixture {
protected:
  BOOL nid_bStartedConfig = FALSE;
  BOOL nid_bWasAllowed = FALSE;
  BOOL nid_bWasActive = FALSE;

  void SetUp(void) override {
    NavObstacleWorldFixture::SetUp();
    // Remembered so that TearDown stops only a config this fixture started.
    nid_bStartedConfig = dbgGetDebugConfig() == nullptr;
    if (nid_bStartedConfig) svcStartDebugConfig();
    dbgRegisterDebugCategory(dbg_idNavMeshObstacleIslands);
    nid_bWasAllowed = dbgGetDebugConfig()->dc_bDebuggingAllowed;
    nid_bWasActive = dbgIsCategoryActive(dbg_idNavMeshObstacleIslands);
    dbgGetDebugConfig()->dc_bDebuggingAllowed = TRUE;
    dbgSetCategoryActive(dbg_idNavMeshObstacleIslands, TRUE);
    MakeStrip(2);
  }
  // Undoes SetUp backwards: the flags go back while the config still exists, and the debug objects
  // go before the domain their handles name.
  void TearDown(void) override {
    dbgRemoveAllDebugObjects();
    dbgSetCategoryActive(dbg_idNavMeshObstacleIslands, nid_bWasActive);
    dbgGetDebugConfig()->dc_bDebuggingAllowed = nid_bWasAllowed;
    if (nid_bStartedConfig) svcStopDebugConfig();
    NavObstacleWorldFixture::TearDown();
  }
  CDebugObject *Find(const char *strName) {
    return dbgFindDebugObject(CMetaHandle(nowf_pnd, nowf_pnd->mdGetDataType()), dbg_idNavMeshObstacleIslands,
                              strName);
  }
};

TEST_F(NavIslandsDisplay, TrianglesEdgesAndBoxesOfEachIslandAreLabelledInItsColour) {
  NewObstacle(Vector3f(5, 0, 3));
  CNavObstacleTestEntity *penB = NewObstacle(Vector3f(7, 0, 7));
  Step();
  nowf_pnd->FindObstacleOnRay(Vector3f(0, 0.5f, 3), Vector3f(1, 0, 0), 10);
  // Taken right before the step that draws, so that only this step's effect is compared.
  const SRandomState rsBefore = mth_rsRandom;
  Step();
  // The shared generator is not drawn from.
  EXPECT_EQ(mth_rsRandom.rs_ulA, rsBefore.rs_ulA);
  EXPECT_EQ(mth_rsRandom.rs_ulB, rsBefore.rs_ulB);

  CDebugViewPoint *pdvp0 = dynamic_cast<CDebugViewPoint *>(Find("P0"));
  CDebugViewPoint *pdvp2 = dynamic_cast<CDebugViewPoint *>(Find("P2"));
  ASSERT_NE(pdvp0, nullptr);
  ASSERT_NE(pdvp2, nullptr);
  // The obstacles claim triangles 0, 1 and 2 of the strip's four; 3 belongs to no island and gets
  // no label.
  EXPECT_EQ(Find("P3"), nullptr);
  EXPECT_STREQ(pdvp0->do_strText.ConstData(), "P0=0");
  EXPECT_STREQ(pdvp2->do_strText.ConstData(), "P2=0");
  EXPECT_EQ(pdvp0->dvp_col >> 24, 0xFFUL);
  EXPECT_EQ(pdvp0->dvp_col, pdvp2->dvp_col);
  for (INDEX iEdge = 0; iEdge < 3; iEdge++) {
    const CString strName = CString::PrintF("P0E%1", iEdge);
    // Edges are vectors, looked up with a second, empty handle and a type name, which Find does
    // not pass.
    CDebugViewPointVector *pdvv = dynamic_cast<CDebugViewPointVector *>(
      dbgFindDebugObject(CMetaHandle(nowf_pnd, nowf_pnd->mdGetDataType()), CMetaHandle(), IDENT("Vector"),
                         dbg_idNavMeshObstacleIslands, strName.ConstData()));
    ASSERT_NE(pdvv, nullptr) << iEdge;
    EXPECT_STREQ(pdvv->do_strText.ConstData(), CString::FromInt(iEdge).ConstData());
    EXPECT_EQ(pdvv->dvpv_fSize, 0.015f);
    EXPECT_EQ(pdvv->dvpv_col, pdvp0->dvp_col);
  }
  ASSERT_NE(Find("Nav mesh islands"), nullptr);
  ASSERT_NE(Find("Nav obstacles islands"), nullptr);
  // Island 0, obstacle 1: the second of the two obstacles the island holds. The ray hit only one
  // of them, but both belong to the island through shared triangles.
  CDebugViewBoundingBox *pdvb = dynamic_cast<CDebugViewBoundingBox *>(Find("I0O1"));
  ASSERT_NE(pdvb, nullptr);
  EXPECT_STREQ(pdvb->do_strText.ConstData(), "I0O1");
  EXPECT_EQ(pdvb->dvb_colLine, pdvp0->dvp_col);

  // Gone with the island.
  penB->SetPlacement(nowfPlacement(Vector3f(17, 0, 7)));
  // The move dissolves the island, and without a new ray hit this step forms no other, so nothing
  // is drawn again.
  Step();
  EXPECT_EQ(Find("P0"), nullptr);
  EXPECT_EQ(Find("I0O1"), nullptr);
}

TEST_F(NavIslandsDisplay, NothingIsDrawnWhileTheCategoryIsOff) {
  dbgSetCategoryActive(dbg_idNavMeshObstacleIslands, FALSE);
  NewObstacle(Vector3f(5, 0, 3));
  Step();
  nowf_pnd->FindObstacleOnRay(Vector3f(0, 0.5f, 3), Vector3f(1, 0, 0), 10);
  Step();
  // Shows that the island was formed, so the missing objects below are due to the category alone.
  ASSERT_EQ(nowf_pnd->nd_cnoiObstacleIslands.Count(), 1);
  EXPECT_EQ(Find("P0"), nullptr);
  EXPECT_EQ(Find("Nav mesh islands"), nullptr);
}

}  // namespace
