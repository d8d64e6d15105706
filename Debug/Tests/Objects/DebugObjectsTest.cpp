// Debug objects as the scene's passes see them: the display filter, panel
// lines and labels, the kinds' drawers by pass, and the list registered
// with the renderer while the debug configuration runs.
#include "Debug/Config/DebugCategories.h"
#include "Debug/Objects/DebugObjects.h"
#include "Debug/Objects/DebugValues.h"
#include "Debug/Objects/DebugViews.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Rendering/Passes/DebugObjectPasses.h"
#include <gtest/gtest.h>

namespace {

// The configuration running, the list empty afterwards.
class DebugObjects : public testing::Test {
protected:
  // Remembers who started the configuration: only a fixture that did so stops it again, and only
  // then may a test stop it halfway.
  BOOL do_bStarted = FALSE;
  void SetUp() override {
    do_bStarted = dbgGetDebugConfig() == nullptr;
    if (do_bStarted) svcStartDebugConfig();
  }
  void TearDown() override {
    // Takes away what a test added, since the tests here read the list by count and by index.
    dbgRemoveAllDebugObjects();
    if (do_bStarted) svcStopDebugConfig();
  }
};

// The conditions are added one at a time to a single point, so each change of the answer comes
// from the line just before it. A point left at its defaults passes, having neither a category nor
// an owner to check.
TEST_F(DebugObjects, TheFilterAsksTheObjectAndTheTwoSelections) {
  const IDENT idCategory = dbgRegisterDebugCategory(IDENT("Debug objects test category"));
  CDebugConfig *pdc = dbgGetDebugConfig();
  CDebugViewPoint dvp;
  EXPECT_TRUE(dvp.IsShown());
  dvp.do_bVisible = FALSE;
  EXPECT_FALSE(dvp.IsShown());
  dvp.do_bVisible = TRUE;
  // A named category must be switched on.
  dvp.do_idCategory = idCategory;
  EXPECT_FALSE(dvp.IsShown());
  dbgSetCategoryActive(idCategory, TRUE);
  EXPECT_TRUE(dvp.IsShown());
  // The owner selection only for objects that follow it.
  dvp.do_mhOwner = CMetaHandle::FromValue(5, nullptr);
  // The selection names owner 6 and the point belongs to 5, yet it still shows, because it has not
  // been told to follow the selection.
  pdc->dc_mhSelectedOwner = CMetaHandle::FromValue(6, nullptr);
  EXPECT_TRUE(dvp.IsShown());
  dvp.do_bFollowOwnerSelection = TRUE;
  EXPECT_FALSE(dvp.IsShown());
  pdc->dc_mhSelectedOwner = dvp.do_mhOwner;
  EXPECT_TRUE(dvp.IsShown());
  // An empty selection hides nothing, even for an object that follows it.
  pdc->dc_mhSelectedOwner = CMetaHandle();
  EXPECT_TRUE(dvp.IsShown());
}

TEST_F(DebugObjects, PanelLinesAndLabels) {
  CDebugViewLine dvl;
  dvl.do_strName = "Aim";
  EXPECT_STREQ(dvl.GetPanelLine(), "");
  EXPECT_STREQ(dvl.GetLabel(), "");
  dvl.do_bDrawLabel = TRUE;
  EXPECT_STREQ(dvl.GetLabel(), "Aim");
  dvl.do_strText = "12 m";
  // The flag acts in two places: it breaks the line between "Aim:" and the text in the label, and
  // it ends the panel line. Without it the panel line is the bare text, as with "p" in the next
  // test.
  dvl.do_ulLabelFlags = DOLF_LINE_END;
  EXPECT_STREQ(dvl.GetLabel(), "Aim:\n12 m");
  EXPECT_STREQ(dvl.GetPanelLine(), "12 m\n");
}

TEST_F(DebugObjects, TheListIsTheRenderersSourceWhileTheConfigurationRuns) {
  const IDebugObjectSource *pdos = renGetDebugObjectSource();
  ASSERT_NE(pdos, nullptr);
  // The source reads the switch at each call, so a change shows at once without registering the
  // list again.
  dbgGetDebugConfig()->dc_bDebuggingAllowed = FALSE;
  EXPECT_FALSE(pdos->IsDebuggingAllowed());
  dbgGetDebugConfig()->dc_bDebuggingAllowed = TRUE;
  EXPECT_TRUE(pdos->IsDebuggingAllowed());
  CDebugViewPoint *pdvp = new CDebugViewPoint;
  pdvp->do_strText = "p";
  dbgAddDebugObject(pdvp);
  EXPECT_EQ(pdos->Count(), 1);
  EXPECT_EQ(dbgGetDebugObjects().Count(), 1);
  EXPECT_EQ(dbgGetDebugObjects()[0], pdvp);
  EXPECT_STREQ(pdos->GetPanelLine(0), "p");
  // Stopping takes the source away from the renderer. This is tried only when the fixture started
  // the configuration, and it is started again so that TearDown has one to stop.
  if (do_bStarted) {
    svcStopDebugConfig();
    EXPECT_EQ(renGetDebugObjectSource(), nullptr);
    svcStartDebugConfig();
  }
}

TEST_F(DebugObjects, PointsDrawInTheOpaquePassFromAlpha128AndInTheTranslucentOneBelow) {
  CGfxDevice *pgdPrevious = gfx_pGfxDevice;
  CRecordingDevice pd;
  gfx_pGfxDevice = &pd;
  // The split lies at alpha 128: 0x80 draws in the opaque pass, 0x7F in the translucent one. Alpha
  // 0 still draws there, unlike a debug line, which is dropped below 128.
  struct SCase { COLOR col; INDEX ctOpaque, ctTranslucent; } acase[] = {
    {0x80FF0000UL, 1, 0}, {0x7FFF0000UL, 0, 1}, {0xFF00FF00UL, 1, 0}, {0x00000000UL, 0, 1},
  };
  for (const SCase &c : acase) {
    CDebugViewPoint dvp;
    dvp.dvp_col = c.col;
    dvp.dvp_fRadius = 0.5f;
    pd.rd_ardDraws.clear();
    dvp.DrawOpaque();
    EXPECT_EQ((INDEX)pd.rd_ardDraws.size(), c.ctOpaque) << std::hex << c.col;
    // Cleared between the passes, so that each count belongs to one pass alone.
    pd.rd_ardDraws.clear();
    dvp.DrawTranslucent();
    EXPECT_EQ((INDEX)pd.rd_ardDraws.size(), c.ctTranslucent) << std::hex << c.col;
    if (c.ctTranslucent > 0) {
      EXPECT_FALSE(pd.gd_bDepthTest);
    }
    // The placement goes back to the identity after the sphere.
    EXPECT_EQ(pd.gd_mObject, Matrix34f::Identity());
  }
  gfx_pGfxDevice = pgdPrevious;
}

TEST_F(DebugObjects, VectorsPlacementsAndMatricesDrawArrowsInTheOpaquePass) {
  CGfxDevice *pgdPrevious = gfx_pGfxDevice;
  CRecordingDevice pd;
  gfx_pGfxDevice = &pd;
  // A shaft and a head per arrow; nothing for a vector of no length.
  CDebugViewPointVector dvpv;
  dvpv.dvpv_vPoint = Vector3f(1, 2, 3);
  // The vector is a direction from the point and not an end point, so a zero vector draws nothing
  // wherever the point lies.
  dvpv.dvpv_vVector = Vector3f(0, 0, -2);
  dvpv.DrawOpaque();
  EXPECT_EQ(pd.rd_ardDraws.size(), 2u);
  pd.rd_ardDraws.clear();
  dvpv.dvpv_vVector = Vector3f(0, 0, 0);
  dvpv.DrawOpaque();
  EXPECT_TRUE(pd.rd_ardDraws.empty());
  dvpv.DrawTranslucent();
  EXPECT_TRUE(pd.rd_ardDraws.empty());
  // Three axes each.
  CDebugViewQuatVect dvqv;
  dvqv.dvqv_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0));
  dvqv.DrawOpaque();
  // Three arrows of two draws each make 6. The record was still empty here, as the zero vector had
  // added nothing.
  EXPECT_EQ(pd.rd_ardDraws.size(), 6u);
  pd.rd_ardDraws.clear();
  CDebugViewMatrix dvm;
  dvm.DrawOpaque();
  EXPECT_EQ(pd.rd_ardDraws.size(), 6u);
  // Objects drawn later in the pass would be misplaced if an arrow's own placement stayed set on
  // the device.
  EXPECT_EQ(pd.gd_mObject, Matrix34f::Identity());
  gfx_pGfxDevice = pgdPrevious;
}

TEST_F(DebugObjects, DebugVectorsAreUpdatedByTheirKey) {
  const IDENT idCategory("Vectors");
  CDebugViewPointVector *pdvv = dbgAddDebugVector(CMetaHandle(), idCategory, "Aim", Vector3f(1, 0, 0),
                                                  Vector3f(0, 1, 0), 0xFF00FF00UL, 2.0f);
  EXPECT_EQ(pdvv->dvpv_vPoint, Vector3f(1, 0, 0));
  EXPECT_EQ(pdvv->dvpv_vVector, Vector3f(0, 1, 0));
  EXPECT_EQ(pdvv->dvpv_fSize, 2.0f);
  // "aim" matches "Aim", so the call returns the first object and overwrites its point, vector,
  // colour and size.
  EXPECT_EQ(dbgAddDebugVector(CMetaHandle(), idCategory, "aim", Vector3f(0, 0, 0), Vector3f(0, 0, 1), 0xFFFF0000UL,
                              3.0f), pdvv);
  EXPECT_EQ(pdvv->dvpv_vPoint, Vector3f(0, 0, 0));
  EXPECT_EQ(pdvv->dvpv_vVector, Vector3f(0, 0, 1));
  EXPECT_EQ(pdvv->dvpv_fSize, 3.0f);
  EXPECT_EQ(pdvv->dvpv_col, 0xFFFF0000u);
  EXPECT_EQ(dbgGetDebugObjectCount(), 1);
  // The owner and category are the same; the new name alone is enough for a second object.
  EXPECT_NE(dbgAddDebugVector(CMetaHandle(), idCategory, "Other", Vector3f(0, 0, 0), Vector3f(0, 0, 1), 0, 1.0f), pdvv);
  EXPECT_EQ(dbgGetDebugObjectCount(), 2);
}

}  // namespace
