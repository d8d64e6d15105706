// A room of models made in code, lit only by fast lights (one of them with
// a cube projector), through the whole frame on the GL device: the picture
// against its reference, the lights drawn and dropped, and the light buffer
// of the multisampled and the single-sampled scene.
#include "Engine/Rendering/Tests/ScenesOGL/BoxSceneOGL.h"
#include "Engine/Rendering/Tests/ScenesOGL/ScenePictures.h"
#include "Engine/Rendering/Tests/Support/TestModels.h"
#include "Engine/Rendering/FastLights/FastLightRenCmd.h"
#include "Engine/Rendering/FastLights/FastLightRenderable.h"
#include "Engine/Rendering/FastLights/FastLightShaderService.h"
#include "Engine/Rendering/ProgramServices/ProgramServiceStops.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Rendering/HDRBuffer.h"
#include "Engine/Graphics/Buffers/GfxLeasing.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Shaders/Standard/StandardShader.h"
#include "Shaders/Standard/StandardShaderArgs.h"
#include <gtest/gtest.h>

namespace {

// A cube projector: each face its own colour with a white cross.
Ptr<CStaticTexture> ProjectorCube(void) {
  static const COLOR acolFaces[6] = {0xFFFF6040UL, 0xFF40FF60UL, 0xFF6080FFUL,
                                     0xFFFFFF40UL, 0xFF40FFFFUL, 0xFFFF40FFUL};
  std::vector<ULONG> aul(6 * 8 * 8);
  for (INDEX iFace = 0; iFace < 6; iFace++) {
    for (INDEX i = 0; i < 64; i++) {
      // Texel i sits in column i % 8 and row i / 8, and the cross covers columns and rows 3 and 4.
      // Texel 28 is in row 3, so it is white; texel 0 is in the corner and takes the face's
      // colour.
      const BOOL bCross = (i % 8) == 3 || (i / 8) == 3 || (i % 8) == 4 || (i / 8) == 4;
      // The faces lie one after another, 64 texels each: texel 5 of face 2 goes to 2 * 64 + 5 =
      // 133.
      aul[(size_t)(iFace * 64 + i)] = bCross ? 0xFFFFFFFFUL : acolFaces[iFace];
    }
  }
  Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(8, 8, TXF_RGBA8, TXF_CUBEMAP);
  ptx->SetContent((const UBYTE *)aul.data(), FALSE);
  return ptx;
}

// Borrows the frame and device of the box scene but swaps its boxes for the room. What a test
// makes is kept in the vectors below, so that TearDown can take it apart in a fixed order.
class FastLightRoomOGL : public testing::Test {
protected:
  CBoxSceneOGL fr_bs;
  BOOL fr_bPrograms = FALSE;
  // Read when the fixture is constructed, before a test can change the setting; TearDown compares
  // against it.
  INDEX fr_iSamples = gfx_iAntiAliasingSamples;
  std::vector<Ptr<CShaderPreset>> fr_apsp;
  std::vector<Ptr<CMesh>> fr_apmesh;
  std::vector<Ptr<CModelConfiguration>> fr_apmc;
  // Plain pointers, deleted by DeleteSubtree in TearDown. The order matters too: the last test
  // finds a light by its place from the end.
  std::vector<CRenderable *> fr_apre;
  std::vector<Ptr<CFastLightParams>> fr_apflp;
  Ptr<CStaticTexture> fr_ptxProjector;

  void SetUp(void) override {
    std::string strWhy;
    if (!fr_bs.Start(strWhy)) GTEST_SKIP() << strWhy;
    // The scene's own boxes would show in the picture. Their list is emptied as well, since its
    // pointers are dead after the deletion.
    for (CBoxRenderable *pbr : fr_bs.bs_apbr) pbr->DeleteSubtree();
    fr_bs.bs_apbr.clear();
    tstStartModelDrawing();
    renStartFastLightShaderService();
    // Set only once both services run. A skipped SetUp still gets its TearDown, which must not
    // stop services that never started.
    fr_bPrograms = TRUE;
    BuildRoom();
  }
  void TearDown(void) override {
    // Renderables go first and in reverse order of creation, ahead of the parameters, meshes and
    // materials they were given and while the services still run.
    for (auto it = fr_apre.rbegin(); it != fr_apre.rend(); ++it) (*it)->DeleteSubtree();
    fr_apre.clear();
    fr_apflp.clear();
    fr_apmc.clear();
    fr_apmesh.clear();
    fr_apsp.clear();
    fr_ptxProjector = nullptr;
    if (fr_bPrograms) {
      renStopFastLightShaderService();
      tstStopModelDrawing();
    }
    fr_bs.Stop();
    // Only the multisampling test changes the count. Its buffers are released so that the next
    // user does not get them with the wrong number of samples.
    if (gfx_iAntiAliasingSamples != fr_iSamples) {
      gfx_iAntiAliasingSamples = fr_iSamples;
      renReleaseHDRBuffers();
    }
  }

  // Makes a preset with one standard shader and its own base colour. The plain pointer returned
  // stays valid until TearDown because fr_apsp holds a reference.
  CShaderPreset *Material(COLOR col) {
    Ptr<CStandardShader> psh = memNewTypedObject<CStandardShader>(mdTypeOf<CStandardShader>());
    CShaderPreset *psp = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
    psp->sc_ascShaderConfigs.New(1);
    psp->sc_ascShaderConfigs[0].sc_pshShader = psh.Get();
    // The colour goes into a clone, so the shader's default arguments keep their own value.
    CStandardShaderArgs *psa = static_cast<CStandardShaderArgs *>(psh->GetDefaultArgs()->Clone());
    psa->sp_colBase.value = col;
    psp->sc_ascShaderConfigs[0].sc_pspParams = psa;
    fr_apsp.push_back(psp);
    return psp;
  }
  void Model(CMesh *pmesh, const Vector3f &vPosition) {
    fr_apmesh.push_back(pmesh);
    CModelConfiguration *pmc = tstNewModelConfiguration(pmesh, 1000.0f);
    fr_apmc.push_back(pmc);
    CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
    pmr->as_ulFlags |= ASF_OWNERLESS;
    pmr->SetModelConfiguration(pmc);
    pmr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vPosition));
    pmr->mr_vAmbientBias = Vector3f(0.03f, 0.03f, 0.04f);
    pmr->Activate();
    fr_apre.push_back(pmr);
  }
  // Makes an active light at the place given. Its parameters are held in fr_apflp, and the
  // renderable is added to the end of fr_apre behind those made before it.
  CFastLightRenderable *Light(const Vector3f &vPosition, const Color4f &col, FLOAT fFallOff, FLOAT fSmoothness,
                              CTexture *ptxProjector = nullptr) {
    Ptr<CFastLightParams> pflp = new (mdTypeOf<CFastLightParams>()) CFastLightParams;
    pflp->flp_gradColor = CGradient4f(col.r, col.g, col.b, 1.0f);
    pflp->flp_fFallOff = fFallOff;
    pflp->flp_fSmoothness = fSmoothness;
    pflp->flp_ptxProjector = ptxProjector;
    fr_apflp.push_back(pflp);
    CFastLightRenderable *pflre = new (mdTypeOf<CFastLightRenderable>()) CFastLightRenderable;
    pflre->as_ulFlags |= ASF_OWNERLESS;
    pflre->SetParams(pflp.Get(), 1.0f);
    pflre->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vPosition));
    pflre->Activate();
    fr_apre.push_back(pflre);
    return pflre;
  }

  // The six models come first and the four lights after them, so the first light is entry 6 of 10.
  // A light or model added at the end shifts the entry that the last test picks.
  void BuildRoom(void) {
    Model(tstNewFloorMesh(12.0f, Material(0xFFB0B0B0UL)), Vector3f(0, -2, -10));
    Model(tstNewBoxMesh(Vector3f(8, 3.5f, 0.25f), Material(0xFFC0C0C0UL)), Vector3f(0, -2, -20));
    Model(tstNewBoxMesh(Vector3f(0.25f, 3.5f, 12), Material(0xFFC0B0A0UL)), Vector3f(-7, -2, -10));
    Model(tstNewBoxMesh(Vector3f(0.25f, 3.5f, 12), Material(0xFFA0B0C0UL)), Vector3f(7, -2, -10));
    Model(tstNewBoxMesh(Vector3f(1, 1, 1), Material(0xFFE0E0E0UL)), Vector3f(-2.5f, -2, -13));
    Model(tstNewBoxMesh(Vector3f(0.75f, 1.5f, 0.75f), Material(0xFFE0E0E0UL)), Vector3f(3, -2, -11));
    Light(Vector3f(-4.5f, 0.0f, -11), Color4f(2.0f, 0.5f, 0.25f, 1), 6.0f, 0.5f);
    Light(Vector3f(4.5f, -0.5f, -8), Color4f(0.3f, 0.6f, 2.0f, 1), 5.0f, 0.995f);
    fr_ptxProjector = ProjectorCube();
    Light(Vector3f(0.5f, 0.5f, -17), Color4f(4.0f, 4.0f, 4.0f, 1), 7.0f, 0.6f, fr_ptxProjector.Get());
    // Too small at its distance: dropped at collection.
    Light(Vector3f(0.0f, 0.0f, -190), Color4f(5, 5, 5, 1), 1.0f, 0.5f);
  }

  // The light buffer the last pass published, read back (RGBE8 pixels).
  CCanvas *LightBuffer(void) {
    // A handle of 0 means that no buffer is published, and the caller gets null.
    const ULONG ulLease = renGetFastLightTexture();
    return ulLease != 0 ? CGfxLeasingEnvironment::FindFreeLease(ulLease) : nullptr;
  }
  // Returns -1 when the pixels can't be read, which fails the callers' checks on the count.
  INDEX CountLitPixels(CCanvas *pcv) {
    PIX pixW = 0, pixH = 0;
    UBYTE *pub = fr_bs.bs_pgd->GrabDrawPort(pcv->cv_pdpDrawPort, pixW, pixH, TRUE);
    if (pub == nullptr) return -1;
    INDEX ct = 0;
    // The top byte is masked off and the other three are compared as one number, so the highest
    // colour byte decides first: 0x110000 counts as lit, 0x0FFFFF does not.
    for (INDEX i = 0; i < pixW * pixH; i++) ct += (((const ULONG *)pub)[i] & 0x00FFFFFFUL) > 0x00101010UL;
    memFree(pub);
    return ct;
  }
};

}  // namespace

TEST_F(FastLightRoomOGL, TheRoomLitByFastLightsMatchesItsPicture) {
  fr_bs.RenderFrame();
  fr_bs.RenderFrame();
  // Four lights are in the room, and the one at z = -190 is dropped.
  EXPECT_EQ(renGetFastLightsRendered(), 3);
  const std::vector<ULONG> aul = fr_bs.Grab();
  SCENE_PICTURE_EXPECT_MATCH("FastLightRoom.tga.gz", BOX_SCENE_WIDTH, BOX_SCENE_HEIGHT, aul);
}

TEST_F(FastLightRoomOGL, MultisampledTheLightsGoStraightIntoTheirCanvas) {
  gfx_iAntiAliasingSamples = 4;
  // Buffers already made keep their sample count, so they must go before the new setting can show
  // in a frame.
  renReleaseHDRBuffers();
  fr_bs.RenderFrame();
  // A device may give fewer samples than the 4 asked for; any count from 2 up is still
  // multisampled.
  ASSERT_GE(renGetHDRSamplesInUse(), 2);
  CCanvas *pcv = LightBuffer();
  ASSERT_NE(pcv, nullptr);
  // Single-sampled on the depth the prepass laid with the depth texture: no
  // pass through the multisampled scene and no resolve of it.
  EXPECT_EQ(pcv->GetSampleCount(), 1);
  EXPECT_EQ(pcv->GetDepthFormat(), GFX_DMAIN);
  const INDEX ctMultisampled = CountLitPixels(pcv);
  EXPECT_GT(ctMultisampled, 1000);

  gfx_iAntiAliasingSamples = 1;
  renReleaseHDRBuffers();
  fr_bs.RenderFrame();
  ASSERT_EQ(renGetHDRSamplesInUse(), 1);
  // Looked up again, as the earlier canvas belongs to the multisampled frame.
  pcv = LightBuffer();
  ASSERT_NE(pcv, nullptr);
  EXPECT_NE(pcv->GetDepthFormat(), GFX_FORMAT_NONE);
  const INDEX ctSingle = CountLitPixels(pcv);
  // The same lights either way, give or take the edges.
  EXPECT_NEAR(ctSingle, ctMultisampled, ctMultisampled / 20);
}

TEST_F(FastLightRoomOGL, SwitchedOffNoLightIsDrawnAndNoBufferPublished) {
  // Put back by hand at the end. The checks between are all EXPECT, which carry on after a
  // failure; an ASSERT would return early and leave the switches changed for later tests.
  const BOOL bFastLights = ren_bFastLights, bDynamic = ren_bDynamicFastLights;
  ren_bDynamicFastLights = FALSE;
  fr_bs.RenderFrame();
  EXPECT_EQ(renGetFastLightsRendered(), 0);
  // A persistent light stays.
  static_cast<CFastLightRenderable *>(fr_apre[fr_apre.size() - 4])->flre_bPersistent = TRUE;
  // Entry size - 4 is the first light of BuildRoom. It alone is persistent now, so exactly one
  // light is drawn while the dynamic ones stay off.
  fr_bs.RenderFrame();
  EXPECT_EQ(renGetFastLightsRendered(), 1);
  ren_bFastLights = FALSE;
  fr_bs.RenderFrame();
  // The main switch stops the persistent light too, and the buffer of the frame before is no
  // longer published.
  EXPECT_EQ(renGetFastLightTexture(), 0UL);
  ren_bFastLights = bFastLights;
  ren_bDynamicFastLights = bDynamic;
}
