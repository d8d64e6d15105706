// Baking the terrain made in code on the GL device with a lit material:
// the five passes give heights that follow the terrain and the material's
// colour, a distant light's colour becomes the sun, and the four previews
// are made.
#include "Engine/Rendering/Tests/ScenesOGL/BoxSceneOGL.h"
#include "Engine/Rendering/Tests/Support/TestModels.h"
#include "Engine/Base/Color/RGBE8.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Rendering/Lights/DistantLightSource.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "ProcRender/Crumbs/CrumbsBakerShader.h"
#include "ProcRender/ProcRenderModule.h"
#include "ProcRender/ProcRenderSources.h"
#include "ProcRender/Tests/Support/CrumbTerrain.h"
#include "Shaders/Standard/StandardShader.h"
#include "Shaders/Standard/StandardShaderArgs.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

// Bakes one crumb map from a generated terrain and decodes samples of it against the height
// function the terrain is built from. SetUp starts the scene, model drawing, the module and the
// baker shader in that order, then builds the terrain with one green preset; TearDown frees the
// terrain and the preset before stopping what they were made on. The test adds a light, sets the
// baker's size and preview switch, bakes, and reads the results from the layout and the baker.
class CrumbTerrainBakeOGL : public testing::Test {
protected:
  CBoxSceneOGL ctb_bs;
  // Google Test runs TearDown even when SetUp skips, so this flag keeps it from stopping a scene
  // that did not start.
  BOOL ctb_bStarted = FALSE;
  CTstCrumbTerrain ctb_ctt;
  Ptr<CShaderPreset> ctb_psp;

  void SetUp() override {
    std::string strWhy;
    if (!ctb_bs.Start(strWhy)) GTEST_SKIP() << strWhy;
    ctb_bStarted = TRUE;
    tstStartModelDrawing();
    CExceptionContext ec;
    ProcRender_Startup_t(ec, nullptr);
    prcRegisterProcRenderSources();
    svcStartCrumbsBakerShader();
    ctb_psp = tstNewStandardMaterial(0xFF40C040UL);
    ctb_ctt.Make(ctb_psp.Get(), ctb_psp.Get(), 16.0f, 32, 1.0f);
    ctb_ctt.ctt_pmrTarget->Activate();
  }
  void TearDown() override {
    if (!ctb_bStarted) return;
    ctb_ctt.Free();
    ctb_psp = nullptr;
    svcStopCrumbsBakerShader();
    tstStopModelDrawing();
    ctb_bs.Stop();
  }
};

}  // namespace

TEST_F(CrumbTerrainBakeOGL, TheMapFollowsTheTerrainAndItsMaterial) {
  CDistantLightSource *pdl = new (mdTypeOf<CDistantLightSource>()) CDistantLightSource;
  pdl->as_ulFlags |= ASF_OWNERLESS;
  pdl->ls_vcolDiffuse = Color3f(0.9f, 0.8f, 0.7f);
  pdl->ls_boxInfluence = Box3f(-100, -100, -100, 100, 100, 100);
  pdl->SetAbsolutePlacement(QuatVect(mthAxisAngleToQuaternion(1, 0, 0, -1.0f), Vector3f(0, 10, 0)));
  pdl->Activate();
  CCrumbMapBaker &cmb = *ctb_ctt.ctt_pclLayout->cl_cmbMapBaker;
  cmb.cmb_slWidth = 32;
  cmb.cmb_slHeight = 32;
  cmb.cmb_bPreview = TRUE;
  CCrumbMapBaker::Bake(&cmb, ctb_ctt.ctt_pci);
  // The light is gone before the checks, so the sun colour below has to be what the bake stored in
  // the layout.
  pdl->DeleteSubtree();

  const CCrumbsLayout &cl = *ctb_ctt.ctt_pclLayout;
  ASSERT_EQ(cl.cl_acmdCrumbMap.Count(), 32 * 32);
  EXPECT_NEAR(cl.cl_vSunColor.x, 0.9f, 1e-6f);
  const Box3f &box = cl.cl_boxArea;
  const FLOAT fSizeY = box.y1 - box.y0;
  // Steps of 5 visit 0, 5 .. 30 on each axis, 7 x 7 = 49 samples, so more than 30 is a clear
  // majority.
  INDEX ctGreen = 0;
  for (INDEX r = 0; r < 32; r += 5) {
    for (INDEX c = 0; c < 32; c += 5) {
      const CCrumbMapData &cmd = cl.cl_acmdCrumbMap[r * 32 + c];
      const FLOAT fX = box.x0 + (box.x1 - box.x0) * ((FLOAT)c + 0.5f) / 32.0f;
      const FLOAT fZ = box.z0 + (box.z1 - box.z0) * ((FLOAT)r + 0.5f) / 32.0f;
      // Stored heights run from 1 at the bottom of the box to 65535 at its top: 32768 gives 32767
      // / 65534 = 0.5, half way up.
      const FLOAT fHeight = box.y0 + (FLOAT)(cmd.cmd_uwHeight - 1) / 65534.0f * fSizeY;
      EXPECT_NEAR(fHeight, tstCrumbTerrainHeight(fX, fZ, 1.0f), 0.06f) << c << "," << r;
      const ULONG ulG = (cmd.cmd_colDiffuse >> 8) & 0xFF, ulR = (cmd.cmd_colDiffuse >> 16) & 0xFF;
      ctGreen += ulG > ulR;
    }
  }
  // The material is green.
  EXPECT_GT(ctGreen, 30);
  EXPECT_NE(cmb.cmb_ptxHeight.Get(), nullptr);
  EXPECT_NE(cmb.cmb_ptxDiffuse.Get(), nullptr);
  EXPECT_NE(cmb.cmb_ptxLightmap.Get(), nullptr);
  EXPECT_NE(cmb.cmb_ptxLightmapAll.Get(), nullptr);
}

