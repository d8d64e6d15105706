// The probe-light baker with a view renderer that fills each face with a
// colour of its own: face order, copying, the two passes, the settings a
// bake forces and restores, the analytic lights it takes, and a bake whose
// canvas cannot be made.

#include "Engine/Graphics/Tests/Software/SoftDeviceFixture.h"
#include "Engine/Base/Color/RGBE8.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Graphics/Texture/Bakers/ProbeLight/ProbeCubeRender.h"
#include "Engine/Graphics/Texture/Bakers/ProbeLight/ProbeLightBaker.h"
#include "Engine/Graphics/Texture/Kinds/DynamicLightMultiContentTexture.h"
#include "Engine/Graphics/Texture/Probes/CubeFaces.h"
#include "Engine/Graphics/Texture/Probes/ReflectionMap.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Graphics/DeviceOGL/GfxDeviceOGL.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Engine/Rendering/HDRBuffer.h"
#include "Engine/Rendering/Lights/DistantLightSource.h"
#include "Engine/Rendering/Lights/PointLightSources.h"
#include "Engine/Rendering/PrebakedDynamicLights.h"
#include "Engine/Rendering/RenderingRatios.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <stdexcept>
#include <vector>

namespace {

// What the face-colouring view renderer saw.
struct SProbeFaceCalls {
  // The lists run in parallel: entry n of each belongs to the n-th call of the renderer, so a full
  // bake leaves twelve entries, six for each pass.
  std::vector<INDEX> pfc_aiFaces;
  std::vector<PIX> pfc_apixWidths;
  std::vector<BOOL> pfc_abPrebaked;
  std::vector<FLOAT> pfc_afSizeRatios;
  std::vector<Matrix34f> pfc_amViews;
  std::vector<INDEX> pfc_actSamples;
  // Memory the current canvas is bound to. It has to stay valid after the renderer returns,
  // because the baker reads the face from it afterwards.
  std::vector<ULONG> pfc_aulColor, pfc_aulDepth;
  // Makes the renderer throw once it has noted the call, before it supplies any pixels.
  BOOL pfc_bThrow = FALSE;
};
// Global because the renderer is installed as a plain function and has no other way to reach the
// test's record.
SProbeFaceCalls _pfcProbeCalls;

// Face i in colour i (times 2 in the prebaked pass), RGBE-encoded.
Vector3f ProbeFaceColour(INDEX iFace, BOOL bPrebaked) {
  // The six colours differ, so a face stored in the wrong place shows up. Each channel is lit in
  // three faces, red in 0, 3 and 5, which gives an average of one half.
  const Vector3f av[CUBE_FACES] = {Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1),
                                   Vector3f(1, 1, 0), Vector3f(0, 1, 1), Vector3f(1, 0, 1)};
  return av[iFace] * (bPrebaked ? 2.0f : 1.0f);
}

// Stands in for the scene renderer: it notes the settings in force during the call, then gives the
// current canvas memory already filled with the face's colour.
void ProbeFaceColouringRenderer(INDEX iFace, const Matrix34f &mView) {
  SProbeFaceCalls &pfc = _pfcProbeCalls;
  CGfxDevice *pgd = gfx_pGfxDevice;
  CCanvas *pcv = pgd->gd_pcvCurrent;
  const PIX pixW = pgd->gd_pdpCurrent->GetVisibleWidth(), pixH = pgd->gd_pdpCurrent->GetVisibleHeight();
  pfc.pfc_aiFaces.push_back(iFace);
  pfc.pfc_apixWidths.push_back(pixW);
  pfc.pfc_abPrebaked.push_back(ren_bPrebakedDynamicLights);
  pfc.pfc_afSizeRatios.push_back(ren_fRenderingSizeRatio);
  pfc.pfc_amViews.push_back(mView);
  pfc.pfc_actSamples.push_back(gfx_iAntiAliasingSamples);
  if (pfc.pfc_bThrow) throw std::runtime_error("view renderer failed");
  const Vector3f v = ProbeFaceColour(iFace, ren_bPrebakedDynamicLights);
  pfc.pfc_aulColor.assign((size_t)pixW * pixH, gfxEncodeRGBE8(v.x, v.y, v.z));
  pfc.pfc_aulDepth.assign((size_t)pixW * pixH, 0);
  // Binding replaces drawing: whatever the baker then reads from the canvas comes from these two
  // blocks.
  gfxBindSoftwareCanvasMemory(pgd, pcv, pfc.pfc_aulColor.data(), pfc.pfc_aulDepth.data(), pixW, pixH);
}

// Runs the baker on a software device with a world, a probe resource and a renderable at (10, 0,
// 10). The global settings that a bake or a test may change are saved in SetUp and put back in
// TearDown, so tests do not affect each other.
class ProbeLightBaker : public SoftDeviceFixture {
protected:
  Ptr<CWorld> plt_pwo;
  CProbeLightBakerRenderable *plt_pplb = nullptr;
  Ptr<CProbeResource> plt_ppr;
  BOOL plt_bPrebaked = FALSE;
  FLOAT plt_fSizeRatio = 1.0f;
  BOOL plt_bHDR = FALSE;
  INDEX plt_ctSamples = 1;
  FProbeViewRenderer plt_pfOld = nullptr;
  // Lights added through AddLight; TearDown removes and deletes them.
  std::vector<CLightSource *> plt_aplsLights;

  void SetUp(void) override {
    // The main thread and the types are registered before the device starts and before the
    // mdTypeOf allocations below.
    thrRegisterMainThread();
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
    SoftDeviceFixture::SetUp();
    // The settings are saved before HDR is switched off below, so TearDown gives back the values
    // found here.
    plt_bPrebaked = ren_bPrebakedDynamicLights;
    plt_fSizeRatio = ren_fRenderingSizeRatio;
    plt_bHDR = gfx_bHDRRendering;
    plt_ctSamples = gfx_iAntiAliasingSamples;
    // Without HDR the faces are read from the canvas that the test renderer fills; the HDR test
    // switches it on for itself.
    gfx_bHDRRendering = FALSE;
    // Clears what an earlier test recorded, including a pending request to throw.
    _pfcProbeCalls = SProbeFaceCalls();
    plt_pfOld = texSetProbeViewRenderer(&ProbeFaceColouringRenderer);
    // The worlds here run no scripts.
    scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
    plt_pwo = new (mdTypeOf<CWorld>()) CWorld;
    wldSetCurrentWorld(plt_pwo.Get(), FALSE);
    plt_pwo->Regrid();
    plt_ppr = new (mdTypeOf<CProbeResource>()) CProbeResource;
    plt_pplb = new (mdTypeOf<CProbeLightBakerRenderable>()) CProbeLightBakerRenderable;
    plt_pplb->plb_ppr = plt_ppr;
    // A small size for speed; the texel offsets and the HDR canvas size in the tests count on 8.
    plt_pplb->plb_pixSize = 8;
    plt_pplb->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(10, 0, 10)));
  }
  void TearDown(void) override {
    for (CLightSource *pls : plt_aplsLights) {
      // The domain refers to the light, so it is removed there before it is deleted, and both
      // happen while the world still exists.
      plt_pwo->wo_prdRendering->RemoveLight(pls);
      pls->DeleteSubtree();
    }
    plt_pplb->DeleteSubtree();
    plt_ppr = nullptr;
    // The world stops being the current one before the last reference held here is let go.
    wldSetCurrentWorld(nullptr, FALSE);
    plt_pwo = nullptr;
    scrSetInterfaceFactory(nullptr);
    texSetProbeViewRenderer(plt_pfOld);
    ren_bPrebakedDynamicLights = plt_bPrebaked;
    ren_fRenderingSizeRatio = plt_fSizeRatio;
    gfx_bHDRRendering = plt_bHDR;
    gfx_iAntiAliasingSamples = plt_ctSamples;
    SoftDeviceFixture::TearDown();
  }
  // An omni light whose influence box is the cube of its range.
  static COmniLightSource *NewOmni(const Vector3f &vPosition, FLOAT fRange) {
    COmniLightSource *pol = new (mdTypeOf<COmniLightSource>()) COmniLightSource;
    pol->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vPosition));
    pol->ls_fMaxRange = fRange;
    pol->ls_boxInfluence = Box3f(-fRange, -fRange, -fRange, fRange, fRange, fRange);
    pol->ls_vcolDiffuse = Color3f(1, 1, 1);
    // Static, so that the baker adds the light analytically; dynamic lights are left to the view
    // renderer.
    pol->ls_bDynamic = FALSE;
    return pol;
  }
  // Hands the light to the fixture, which deletes it. Place the light first, because the grid
  // files it by its position at this moment.
  template<class T> T *AddLight(T *pls) {
    plt_aplsLights.push_back(pls);
    plt_pwo->wo_prdRendering->AddLight(pls);
    return pls;
  }
  std::vector<Vector4f> Coefficients(BOOL bPrebaked) const {
    const Vector4f *pv = bPrebaked ? plt_ppr->pr_avSHCPrebaked : plt_ppr->pr_avSHC;
    // Returns a copy, so a test can keep the coefficients of one bake and compare them with the
    // next, which overwrites the probe's arrays.
    return std::vector<Vector4f>(pv, pv + SHC_COEFFICIENTS);
  }
};

TEST_F(ProbeLightBaker, FaceSizeComesFromTheRenderableThenTheReflectionThenThirtyTwo) {
  struct SSizeCase { INDEX iPixSize; PIX pixReflection; PIX pixExpected; };
  // Sizes of 0 or less mean automatic: the reflection's width, or 32 without one. Positive sizes
  // go down to a power of two, 5 to 4, and stop at 1024. An explicit 8 wins over a reflection of
  // 16.
  for (const SSizeCase &sc : {SSizeCase{-1, 0, 32}, SSizeCase{0, 0, 32}, SSizeCase{1, 0, 1}, SSizeCase{5, 0, 4},
                              SSizeCase{2000, 0, 1024}, SSizeCase{-1, 16, 16}, SSizeCase{8, 16, 8}}) {
    plt_pplb->plb_pixSize = sc.iPixSize;
    // Drops the texture of the previous case, which would otherwise set the automatic size.
    plt_ppr->pr_ptxEnvReflection = nullptr;
    if (sc.pixReflection > 0) {
      // The texture keeps separate contents chosen by this flag, so it is fixed before the texture
      // is initialised.
      ren_bPrebakedDynamicLights = FALSE;
      CTexture *ptx = new (mdTypeOf<CDynamicLightMultiContentTexture>()) CDynamicLightMultiContentTexture;
      plt_ppr->pr_ptxEnvReflection = ptx;
      ptx->Initialize(sc.pixReflection, sc.pixReflection, TXF_RGBE8, TXF_CUBEMAP | TXF_MIPMAPS);
    }
    EXPECT_EQ(plt_pplb->GetBakeFaceSize(), sc.pixExpected) << sc.iPixSize << " " << sc.pixReflection;
  }
  // Automatic without a reflection texture: six faces of 32 x 32 in each pass.
  plt_ppr->pr_ptxEnvReflection = nullptr;
  plt_pplb->plb_pixSize = -1;
  plt_pplb->Bake();
  // The plain pass renders all six faces before the prebaked pass starts.
  EXPECT_EQ(_pfcProbeCalls.pfc_aiFaces, (std::vector<INDEX>{0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(_pfcProbeCalls.pfc_apixWidths, std::vector<PIX>(12, 32));
  ASSERT_NE(plt_ppr->pr_ptxEnvReflection.Get(), nullptr);
  EXPECT_EQ(plt_ppr->pr_ptxEnvReflection->GetWidth(), 32);
}

TEST_F(ProbeLightBaker, BothPassesFillTheirSetsAndEachFaceLandsInItsOwnFace) {
  // An unusual value, so that the check after the bakes would notice a contrast that was not put
  // back.
  plt_ppr->pr_fContrast = 0.5f;
  // Starting from either value of the flag, both passes must run in the same order and the flag
  // must return to where it was.
  for (BOOL bBefore : {FALSE, TRUE}) {
    _pfcProbeCalls = SProbeFaceCalls();
    ren_bPrebakedDynamicLights = bBefore;
    // The bake has to force this ratio to 1 while it renders and then restore 0.5; the recorded
    // ratios prove the first, the check after the bake the second.
    ren_fRenderingSizeRatio = 0.5f;
    plt_pplb->Bake();
    EXPECT_EQ(ren_bPrebakedDynamicLights, bBefore);
    EXPECT_EQ(ren_fRenderingSizeRatio, 0.5f);
    EXPECT_EQ(_pfcProbeCalls.pfc_afSizeRatios, std::vector<FLOAT>(12, 1.0f));
    EXPECT_EQ(_pfcProbeCalls.pfc_abPrebaked, (std::vector<BOOL>{0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1}));
  }
  EXPECT_EQ(plt_ppr->pr_fContrast, 0.5f);
  // Views stand at the probe, world-aligned, each looking down its face.
  for (INDEX iFace = 0; iFace < CUBE_FACES; iFace++) {
    // Entries 0 to 5 are the plain pass of the last bake.
    const Matrix34f &mView = _pfcProbeCalls.pfc_amViews[iFace];
    EXPECT_EQ(mView.Translation(), Vector3f(10, 0, 10));
    // A view looks down its own -Z, so the direction is the negated Z axis. The axes are whole
    // units, which allows an exact comparison.
    const Vector3f vLook = -mView.TransformDirection(Vector3f(0, 0, 1));
    EXPECT_EQ(vLook, texCubeFaceVector(iFace, 0, 0)) << iFace;
    // Going one unit to the right on the face changes the face vector by the face's right axis, so
    // the difference isolates that axis.
    const Vector3f vRight = mView.TransformDirection(Vector3f(1, 0, 0));
    EXPECT_EQ(vRight, texCubeFaceVector(iFace, 1, 0) - texCubeFaceVector(iFace, 0, 0)) << iFace;
  }
  const SCubeChain cc(8);
  for (BOOL bPrebaked : {FALSE, TRUE}) {
    // Selects which of the reflection's two contents LockPixels gives, so each round checks the
    // pass it names.
    ren_bPrebakedDynamicLights = bPrebaked;
    const Vector4f vAmbient = Coefficients(bPrebaked)[0];
    // Each channel lights three of the six faces: half of it on average.
    EXPECT_NEAR(vAmbient.x, (bPrebaked ? 2.0f : 1.0f) / 2, 0.01f) << bPrebaked;
    // The faces differ in colour, so a directional coefficient must not vanish; in an evenly lit
    // cube it would.
    EXPECT_GT(Length(Coefficients(bPrebaked)[1]), 0.01f) << bPrebaked;
    const ULONG *pul = (const ULONG *)plt_ppr->pr_ptxEnvReflection->LockPixels(TEX_LOCK_READ);
    ASSERT_NE(pul, nullptr);
    for (INDEX iFace = 0; iFace < CUBE_FACES; iFace++) {
      // An inner texel: the seam pass leaves it alone.
      Vector3f v;
      // Skips the texels of the faces before this one, then takes row 3, column 4 of the 8 x 8
      // face.
      gfxDecodeRGBE8(pul[iFace * cc.cc_ctFaceTexels + 3 * 8 + 4], v.x, v.y, v.z);
      const Vector3f vExpected = ProbeFaceColour(iFace, bPrebaked);
      // The reflection is stored relative to the ambient term, so multiplying by that term gives
      // back the face's colour. The tolerance grows with the value, as the shared-exponent
      // encoding loses more on brighter colours.
      EXPECT_NEAR(v.x * vAmbient.x, vExpected.x, 0.03f * (1 + vExpected.x)) << iFace << " " << bPrebaked;
      EXPECT_NEAR(v.y * vAmbient.y, vExpected.y, 0.03f * (1 + vExpected.y)) << iFace << " " << bPrebaked;
      EXPECT_NEAR(v.z * vAmbient.z, vExpected.z, 0.03f * (1 + vExpected.z)) << iFace << " " << bPrebaked;
    }
  }
}

TEST_F(ProbeLightBaker, OnlyLightsWithinTheBoxAndWithoutLinearFalloffAddAnalytically) {
  plt_pplb->Bake();
  // The rendered faces add to the coefficients too, so the later checks measure a light by its
  // difference from this bake.
  const std::vector<Vector4f> avNoLights = Coefficients(FALSE);

  // Outside the box, or falling off linearly: nothing. (The grid files a
  // light by where it is when it is added.)
  COmniLightSource *polFar = NewOmni(Vector3f(10, 0, 20), 2.0f);
  // With range 2 around z = 20 its box spans z 18 to 22 and does not reach the probe at z = 10.
  AddLight(polFar);
  // Two units above the probe and well within range 5, so only its linear falloff keeps it out.
  COmniLightSource *polLinear = NewOmni(Vector3f(10, 2, 10), 5.0f);
  polLinear->ls_bLinearFalloff = TRUE;
  AddLight(polLinear);
  CDistantLightSource *pdlLinear = new (mdTypeOf<CDistantLightSource>()) CDistantLightSource;
  // Large enough to contain the probe, so here too the falloff alone decides.
  pdlLinear->ls_boxAbsolute = Box3f(-100, -100, -100, 100, 100, 100);
  pdlLinear->ls_bLinearFalloff = TRUE;
  pdlLinear->ls_bDynamic = FALSE;
  AddLight(pdlLinear);
  plt_pplb->Bake();
  EXPECT_EQ(Coefficients(FALSE), avNoLights);

  // A dynamic light is left to the renderer in both passes.
  polLinear->ls_bLinearFalloff = FALSE;
  polLinear->ls_bDynamic = TRUE;
  plt_pplb->Bake();
  EXPECT_EQ(Coefficients(FALSE), avNoLights);
  // The prebaked faces are twice as bright, so a doubled coefficient means that the dynamic light
  // added nothing of its own.
  EXPECT_NEAR(Coefficients(TRUE)[2].x, avNoLights[2].x * 2, 0.01f);
  polLinear->ls_bDynamic = FALSE;
  plt_pplb->Bake();
  const std::vector<Vector4f> avLit = Coefficients(FALSE);
  // From 2 above: a quarter of white along +Y.
  EXPECT_NEAR(avLit[2].x - avNoLights[2].x, 0.25f * 0.4705892f, 1e-4f);
  // The light's strength at distance 2 is 1 / 4. The ambient coefficient takes half the
  // directional factor: 0.25 x 0.2352944 = 0.0588 against 0.1176 along +Y.
  EXPECT_NEAR(avLit[0].x - avNoLights[0].x, 0.25f * 0.2352944f, 1e-4f);

  // A distant light shining down -Z comes from +Z.
  polLinear->ls_bDynamic = TRUE;
  // With the omni light dynamic again, the distant light is the only one that adds to the
  // coefficients.
  pdlLinear->ls_bLinearFalloff = FALSE;
  pdlLinear->ls_vcolDiffuse = Color3f(0.5f, 0.5f, 0.5f);
  plt_pplb->Bake();
  EXPECT_NEAR(Coefficients(FALSE)[3].x - avNoLights[3].x, 0.5f * 0.4705892f, 1e-4f);
  // The faces' share doubles in the prebaked pass but the light's share does not: it stays 0.5 x
  // 0.4705892 = 0.2353 in both.
  EXPECT_NEAR(Coefficients(TRUE)[3].x - 2 * avNoLights[3].x, 0.5f * 0.4705892f, 0.01f);
}

TEST_F(ProbeLightBaker, AFailedCanvasLeavesTheProbeAsItWasAndRestoresTheSettings) {
  // A successful bake first, so that the probe holds coefficients and a texture which a failed
  // bake could damage.
  plt_pplb->Bake();
  const std::vector<Vector4f> avBefore = Coefficients(FALSE), avBeforePrebaked = Coefficients(TRUE);
  CTexture *ptxBefore = plt_ppr->pr_ptxEnvReflection.Get();
  ASSERT_NE(ptxBefore, nullptr);
  // The dummy device makes no canvases.
  CGfxDevice *pgdSoft = gfx_pGfxDevice;
  // Switches to the device that was current before the fixture made its own.
  gfx_pGfxDevice = sdf_pgdBefore;
  ren_bPrebakedDynamicLights = TRUE;
  ren_fRenderingSizeRatio = 0.25f;
  // Emptied so that the check below can tell that no face was rendered in the failed bake.
  _pfcProbeCalls = SProbeFaceCalls();
  {
    CLogLines ll;
    plt_pplb->Bake();
    EXPECT_TRUE(ll.HasSubstring("Cannot create off-screen rendering canvas."));
  }
  // Put back before the checks, because the throwing case below needs canvases again and TearDown
  // expects the software device.
  gfx_pGfxDevice = pgdSoft;
  EXPECT_TRUE(_pfcProbeCalls.pfc_aiFaces.empty());
  EXPECT_EQ(Coefficients(FALSE), avBefore);
  EXPECT_EQ(Coefficients(TRUE), avBeforePrebaked);
  EXPECT_EQ(plt_ppr->pr_ptxEnvReflection.Get(), ptxBefore);
  EXPECT_EQ(ren_bPrebakedDynamicLights, TRUE);
  EXPECT_EQ(ren_fRenderingSizeRatio, 0.25f);

  // A view renderer that throws: the settings come back all the same.
  _pfcProbeCalls.pfc_bThrow = TRUE;
  // The exception comes out of the first face and passes through Bake, so the settings must be
  // restored while the stack unwinds, not only on the normal way out.
  EXPECT_THROW(plt_pplb->Bake(), std::runtime_error);
  EXPECT_EQ(ren_bPrebakedDynamicLights, TRUE);
  EXPECT_EQ(ren_fRenderingSizeRatio, 0.25f);
  EXPECT_EQ(plt_ppr->pr_ptxEnvReflection.Get(), ptxBefore);
}

TEST_F(ProbeLightBaker, WithHDRTheFacesComeFromTheHDRResultOfTheirSize) {
  // Without HDR the canvas takes four samples.
  gfx_iAntiAliasingSamples = 2;
  plt_pplb->Bake();
  // The global asks for 2 samples, but all twelve renders see 4; the next check shows that the 2
  // is back afterwards.
  EXPECT_EQ(_pfcProbeCalls.pfc_actSamples, std::vector<INDEX>(12, 4));
  EXPECT_EQ(gfx_iAntiAliasingSamples, 2);

  // With HDR: one sample, and the faces read from the HDR buffer.
  std::vector<ULONG> aulHDR(8 * 8, gfxEncodeRGBE8(0.25f, 0.25f, 0.25f)), aulDepth(8 * 8, 0);
  CRenderCanvas *pcvHDR = sdf_pgd->CreateRenderCanvas(8, 8, TRUE, GFX_RGBA8, GFX_DMAIN, 1);
  // The canvas uses the memory of the two local vectors, which therefore must stay alive until it
  // is deleted.
  gfxBindSoftwareCanvasMemory(sdf_pgd, pcvHDR, aulHDR.data(), aulDepth.data(), 8, 8);
  // Its 8 x 8 size matches the face size, which is what lets the baker take its faces from this
  // buffer.
  renSetHDRBufferDrawPortForTests(pcvHDR->cv_pdpDrawPort);
  gfx_bHDRRendering = TRUE;
  _pfcProbeCalls = SProbeFaceCalls();
  plt_pplb->Bake();
  // Taken out right after the bake, so that the global does not keep pointing to the test's
  // canvas.
  renSetHDRBufferDrawPortForTests(nullptr);
  EXPECT_EQ(_pfcProbeCalls.pfc_actSamples, std::vector<INDEX>(12, 1));
  EXPECT_EQ(gfx_iAntiAliasingSamples, 2);
  // An even grey everywhere: the view renderer's face colours are not read.
  EXPECT_NEAR(Coefficients(FALSE)[0].x, 0.25f, 0.01f);
  // Equal light from all sides cancels out in a directional coefficient. The face colours would
  // have given an ambient of 0.5 and a clear direction.
  EXPECT_NEAR(Length(Coefficients(FALSE)[1]), 0.0f, 0.001f);

  // An HDR buffer of another size is not the faces' result.
  plt_pplb->plb_pixSize = 4;
  renSetHDRBufferDrawPortForTests(pcvHDR->cv_pdpDrawPort);
  plt_pplb->Bake();
  renSetHDRBufferDrawPortForTests(nullptr);
  EXPECT_GT(Length(Coefficients(FALSE)[1]), 0.01f);
  sdf_pgd->DeleteCanvas(pcvHDR);
}

TEST_F(ProbeLightBaker, WithoutAWorldOrAProbeNothingIsRendered) {
  plt_pplb->plb_ppr = nullptr;
  plt_pplb->Bake();
  // The probe is given back first, so that the second bake lacks nothing but the world.
  plt_pplb->plb_ppr = plt_ppr;
  wldSetCurrentWorld(nullptr, FALSE);
  plt_pplb->Bake();
  // Checked once after both bakes, since neither may call the renderer or make a reflection
  // texture.
  EXPECT_TRUE(_pfcProbeCalls.pfc_aiFaces.empty());
  EXPECT_EQ(plt_ppr->pr_ptxEnvReflection.Get(), nullptr);
  wldSetCurrentWorld(plt_pwo.Get(), FALSE);
}

TEST_F(ProbeLightBaker, PreviewSpheresTakeTheNearestHitBeyondTheMinimum) {
  // Goes in as the farthest distance still accepted and comes out as the distance of the hit.
  FLOAT fNearest = 100.0f;
  EXPECT_TRUE(texHitPreviewSphere(Vector3f(0, 0, 0), Vector3f(0, 0, -1), 0.0f, Vector3f(0, 0, -5), 1.0f, fNearest));
  // The ray meets the sphere at 4 and 6, and the nearer value is kept.
  EXPECT_FLOAT_EQ(fNearest, 4.0f);
  // A farther sphere does not replace it; one behind the minimum neither.
  EXPECT_FALSE(texHitPreviewSphere(Vector3f(0, 0, 0), Vector3f(0, 0, -1), 0.0f, Vector3f(0, 0, -9), 1.0f, fNearest));
  // This sphere is met at 1 and 3, both short of the minimum 3.5.
  EXPECT_FALSE(texHitPreviewSphere(Vector3f(0, 0, 0), Vector3f(0, 0, -1), 3.5f, Vector3f(0, 0, -2), 1.0f, fNearest));
  // The ray runs along +X and passes the sphere by.
  EXPECT_FALSE(texHitPreviewSphere(Vector3f(0, 0, 0), Vector3f(1, 0, 0), 0.0f, Vector3f(0, 0, -2), 1.0f, fNearest));
  // A miss leaves the distance unchanged, so one variable can be carried through a list of
  // spheres.
  EXPECT_FLOAT_EQ(fNearest, 4.0f);
  // From inside, the far side counts.
  EXPECT_TRUE(texHitPreviewSphere(Vector3f(0, 0, -2), Vector3f(0, 0, -1), 0.0f, Vector3f(0, 0, -2), 1.0f, fNearest));
  // From the centre the surface lies at -1 and 1; the first is behind the minimum, so 1 counts.
  EXPECT_FLOAT_EQ(fNearest, 1.0f);
}

}  // namespace
