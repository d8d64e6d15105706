// The world information's three debug renderables: a command only while
// debugging is allowed, a box no culling drops, their keys, and the 2D pass
// giving the view back.
#include "Game/Tests/Rules/WorldInfoSupport.h"
#include "Game/Rules/WorldInfo/DebugInfoRenderables.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugValues.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <gtest/gtest.h>

namespace {

class DebugInfoRenderables : public WorldInfoFixture {
protected:
  CWitWorldInfo *dir_pwie = nullptr;
  void SetUp(void) override {
    WorldInfoFixture::SetUp();
    dir_pwie = NewWorldInfo();
    if (dbgGetDebugConfig() == nullptr) svcStartDebugConfig();
  }
  void TearDown(void) override {
    dbgGetDebugConfig()->dc_bDebuggingAllowed = FALSE;
    WorldInfoFixture::TearDown();
  }
  CDebugInfoRenderable *Renderable(INDEX i) const {
    CRenderable *apre[] = {dir_pwie->en_hreDebugInfo3D.Get(), dir_pwie->en_hreTranslucentDebugInfo3D.Get(),
                           dir_pwie->en_hreDebugInfo2D.Get()};
    return static_cast<CDebugInfoRenderable *>(apre[i]);
  }
};

TEST_F(DebugInfoRenderables, KeysAndABoxThatNoCullingDrops) {
  const ULONG aulKeys[] = {0x30000UL, 0x80000UL, 0xE0000UL};
  for (INDEX i = 0; i < 3; i++) {
    CDebugInfoRenderable *pdir = Renderable(i);
    ASSERT_NE(pdir, nullptr);
    EXPECT_EQ(pdir->GetPassKey(), aulKeys[i]);
    EXPECT_EQ(pdir->GetBoundingBox(), Box3f(-1e6f, -1e6f, -1e6f, 1e6f, 1e6f, 1e6f));
  }
  // The translucent kind is a kind of the solid one.
  EXPECT_NE(dynamic_cast<CDebugInfoRenderable3D *>(dir_pwie->en_hreTranslucentDebugInfo3D.Get()), nullptr);
}

TEST_F(DebugInfoRenderables, WithoutDebuggingNoCommandAndNoEntityDrawing) {
  CWitEntity *pen = NewEntity("listed", nullptr);
  dir_pwie->RegisterMeForTranslucent3DRendering(pen);
  dbgGetDebugConfig()->dc_bDebuggingAllowed = FALSE;
  for (INDEX i = 0; i < 3; i++) EXPECT_EQ(Renderable(i)->CollectRenderCommands(), nullptr);
  // What a command would draw: the listed entity, in its own pass only.
  dbgGetDebugConfig()->dc_bDebuggingAllowed = TRUE;
  dir_pwie->RenderTranslucent3DStuff();
  EXPECT_EQ(pen->we_actDebugDraws[2], 1);
  EXPECT_EQ(pen->we_actDebugDraws[0] + pen->we_actDebugDraws[1], 0);
}

TEST_F(DebugInfoRenderables, TheTwoDPassGivesTheViewBackAndNoWorldInfoDrawsNothing) {
  CGfxDevice *pgdPrevious = gfx_pGfxDevice;
  CRecordingDevice rd;
  gfx_pGfxDevice = &rd;
  Matrix44f mProjection;
  mthPerspectiveFromHorizontalFOV(mProjection, 1.2f, 1.5f, 0.1f, 100.0f);
  rd.SetProjection(mProjection);
  Matrix34f mView = Matrix34f::Identity();
  mView.m03 = 3.0f;
  mView.m13 = -2.0f;
  rd.SetViewPlacement(mView);
  const Vector3f vEye = rd.gd_vViewPosition;
  // The overlay puts the screen's transforms in place; they go again.
  dbgGetDebugConfig()->dc_bDebuggingAllowed = TRUE;
  Renderable(2)->RenderEffect(nullptr);
  EXPECT_EQ(rd.gd_mView, mView);
  EXPECT_EQ(rd.gd_mProjection, mProjection);
  EXPECT_EQ(rd.gd_vViewPosition, vEye);
  EXPECT_EQ(vEye, Vector3f(-3.0f, 2.0f, 0.0f));
  // Without a world information nothing is drawn, and nothing fails.
  CWorld *pwo = wldGetCurrentWorld();
  CEntity *penWorldInfo = pwo->wo_penWorldInfo;
  pwo->wo_penWorldInfo = nullptr;
  wldSetWorldInfo(nullptr);
  rd.rd_ardDraws.clear();
  for (INDEX i = 0; i < 3; i++) Renderable(i)->RenderEffect(nullptr);
  EXPECT_TRUE(rd.rd_ardDraws.empty());
  pwo->wo_penWorldInfo = penWorldInfo;
  gfx_pGfxDevice = pgdPrevious;
}

}  // namespace
