// The light-map baker: what a bake leaves without lights, the refusal of
// supersampling for large targets, the blur kernel and contrast it applies,
// the members' limits and the ambient mask cache they keep, the format
// conversion of older bakes, and the overhead-depth block a bake frees.

#include "Engine/Graphics/Tests/Texture/Bakers/BakerTestSupport.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Graphics/Texture/Bakers/LightMap/LightMapBaker.h"
#include "Engine/Graphics/Texture/Bakers/LightMap/LightMapFilters.h"
#include "Engine/Graphics/Texture/Bakers/LightMap/LightMapLights.h"
#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Engine/Rendering/Lights/LightSource.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include "Engine/World/Worlds/World.h"
#include <gtest/gtest.h>
#include <algorithm>

namespace {

// Bakes small targets with CTextureBakerLightMap and compares the pixels, the baker's members and
// the logged warnings with fixed results. The baker takes its lights from the current world, so
// the fixture makes a world with a light grid current before a test runs and clears it afterwards.
// Tests that need lights put recording lights into that grid and read the order in which they drew
// from a shared vector. Other tests call the change, read and copy hooks directly, without a bake,
// to check clamping and the lifetime of the ambient mask cache.
class LightMapBaker : public CBakerTest {
protected:
  CWorld *lmb_pwo = nullptr;

  void SetUp(void) override {
    // Runs first because it declares the engine's types, which the mdTypeOf allocation of the
    // world below relies on.
    CBakerTest::SetUp();
    // A world without scripts: no script interface is made.
    scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
    lmb_pwo = new (mdTypeOf<CWorld>()) CWorld;
    // Set before a test adds lights, since lights are filed into this grid.
    lmb_pwo->wo_prdRendering->SetGrid(12, 4096.0f);
    wldSetCurrentWorld(lmb_pwo, FALSE);
  }
  void TearDown(void) override {
    // The current world is global state, so it is cleared here for the tests that follow; a test
    // that has already cleared it only repeats the call.
    wldSetCurrentWorld(nullptr, FALSE);
    scrSetInterfaceFactory(nullptr);
    CBakerTest::TearDown();
  }
  // A baker that neither blurs nor changes contrast.
  static CTextureBakerLightMap *PlainLightMapBaker(BOOL bAntiAliasing) {
    // Only the blur is switched off by hand: strength 0 selects kernel 0. Contrast keeps the value
    // the constructor gives it. The caller deletes the baker.
    CTextureBakerLightMap *ptb = NewBaker<CTextureBakerLightMap>();
    ptb->tb_fBlurStrength = 0.0f;
    ptb->tb_bAntiAliasing = bAntiAliasing;
    return ptb;
  }
};

// Both rounds must give the same grey, once through the direct path and once through the
// supersampled one.
TEST_F(LightMapBaker, WithoutLightsEveryTexelIsUncoveredGreyAndTheCoverageWarns) {
  Ptr<CResource> presModel = new (mdTypeOf<CDummyResource>()) CDummyResource;
  bkt_miModel.mi_presModel = presModel.Get();
  for (BOOL bAntiAliasing : {FALSE, TRUE}) {
    CTextureBakerLightMap *ptb = PlainLightMapBaker(bAntiAliasing);
    std::vector<ULONG> aul;
    // Target grows the empty vector to 32 zero pixels, so the grey found later was written by the
    // bake. The target points into the vector's storage, so the vector must not be resized before
    // the bake.
    SBakeTarget bt = Target(aul, 8, 4, TRUE);
    // The warning quotes this name, so it is set to a known text.
    bt.bt_idUVMap = IDENT::FromString("Lightmap");
    CLogLines ll(LL_WARNING);
    ptb->Bake(bt);
    EXPECT_TRUE(std::all_of(aul.begin(), aul.end(), [](ULONG ul) { return ul == TEX_UNCOVERED_LIGHTMAP_TEXEL; }));
    const std::string strExpected =
      "\"Lightmap\" UV-map has too low lightmap texture coverage in model \"" + std::string(presModel->GetFileName()) +
      "\".\n";
    // Compares the whole list, so a second warning from the same bake would fail too.
    EXPECT_EQ(ll.Lines(), std::vector<std::string>{strExpected});
    obDeleteObject(ptb);
  }
  // Without a model resource there is nobody to warn about.
  bkt_miModel.mi_presModel = nullptr;
  CTextureBakerLightMap *ptb = PlainLightMapBaker(FALSE);
  CLogLines ll(LL_WARNING);
  Bake(*ptb, 4, 4, {}, TRUE);
  EXPECT_TRUE(ll.Lines().empty());
  obDeleteObject(ptb);
}

// A light that notes when it draws and fills the light map with its colour.
class CLmbRecordingLight : public CLightSource {
public:
  // Handed back unchanged as the influence box, which decides whether the light reaches the model.
  Box3f rl_boxAbs;
  // Serves both as the fill colour and as the light's identity in the drawing record.
  COLOR rl_col;
  // Points to the test's vector, shared by its lights and not owned; the vector has to outlive
  // them.
  std::vector<COLOR> *rl_pacolDrawn;
  CLmbRecordingLight(const Box3f &box, COLOR col, BOOL bDark, std::vector<COLOR> &acolDrawn)
    : rl_boxAbs(box), rl_col(col), rl_pacolDrawn(&acolDrawn) {
    // Set in the body because an initialiser list cannot initialise a member of the base class.
    ls_bDarkLight = bDark;
  }
  CDataType *mdGetDataType(void) const override { return nullptr; }
  Box3f GetInfluenceBoxAbs(void) const override { return rl_boxAbs; }
  void GiveToShader(void) override {}
  void DrawIntoLightMap(SBakeTarget &bt, CTextureBakerLightMap &) override {
    rl_pacolDrawn->push_back(rl_col);
    // Fills the whole image, so after a bake the colour left over is that of the light that drew
    // last.
    texFillPixels(bt.bt_pulPixels, bt.CountImagePixels(), rl_col);
  }
};

// The placement moves the unit cube to (10, 0, 10)-(11, 1, 11). Of the five lights three overlap
// it: the dark one, the first, and the second, which shares only 10.5 to 11 in x and z and 0.5 to
// 1 in y.
TEST_F(LightMapBaker, LightsReachingTheModelDrawWithDarkLightsLast) {
  std::vector<COLOR> acolDrawn;
  // The model is the unit cube at (10, 0, 10).
  CLmbRecordingLight lsDark(Box3f(0, -5, 0, 20, 5, 20), 0xFF101010UL, TRUE, acolDrawn);
  CLmbRecordingLight lsFirst(Box3f(9, 0, 9, 11, 1, 11), 0xFF808080UL, FALSE, acolDrawn);
  CLmbRecordingLight lsAbove(Box3f(9, 50, 9, 11, 51, 11), 0xFF0000FFUL, FALSE, acolDrawn);  // same cells, too high
  CLmbRecordingLight lsFar(Box3f(500, 0, 500, 501, 1, 501), 0xFF00FF00UL, FALSE, acolDrawn);
  CLmbRecordingLight lsSecond(Box3f(10.5f, 0.5f, 10.5f, 30, 1, 30), 0xFF404040UL, FALSE, acolDrawn);
  CLightGrid &lg = *lmb_pwo->wo_prdRendering->rd_plgLightGrid;
  // The dark light is added first, so its place at the end of the record cannot come from the
  // order of adding.
  CLightSource *apls[] = {&lsDark, &lsFirst, &lsAbove, &lsFar, &lsSecond};
  for (CLightSource *pls : apls) lg.AddLight(pls);
  CTextureBakerLightMap *ptb = PlainLightMapBaker(FALSE);
  std::vector<ULONG> aul;
  SBakeTarget bt = Target(aul, 4, 4, TRUE);
  bt.bt_mPlacement = Matrix34f(Matrix33f::Identity(), Vector3f(10, 0, 10));
  CLogLines ll(LL_WARNING);
  ptb->Bake(bt);
  // The others in the grid's order, then the dark one.
  ASSERT_EQ(acolDrawn.size(), 3u);
  // Sorts only the two ordinary lights, whose order the test leaves open; the third entry keeps
  // its place, so the dark light must really have come last.
  std::sort(acolDrawn.begin(), acolDrawn.begin() + 2);
  EXPECT_EQ(acolDrawn, (std::vector<COLOR>{0xFF404040UL, 0xFF808080UL, 0xFF101010UL}));
  EXPECT_EQ(aul[5], 0xFF101010UL);
  EXPECT_TRUE(ll.Lines().empty());
  // The lights live on the stack and the grid refers to them, so they are taken out before they go
  // out of scope.
  for (CLightSource *pls : apls) lg.RemoveLight(pls);
  obDeleteObject(ptb);
}

TEST_F(LightMapBaker, WithoutAWorldTheTargetIsUntouched) {
  wldSetCurrentWorld(nullptr, FALSE);
  CTextureBakerLightMap *ptb = PlainLightMapBaker(TRUE);
  // With no start pixels given, the helper fills the target with 0xFF204060; finding that value
  // everywhere shows that the bake wrote nothing.
  const std::vector<ULONG> aul = Bake(*ptb, 4, 4);
  EXPECT_TRUE(std::all_of(aul.begin(), aul.end(), [](ULONG ul) { return ul == 0xFF204060UL; }));
  obDeleteObject(ptb);
}

// 2048 x 1024 is 2097152 pixels and loses supersampling, while 1024 x 1024 is 1048576 and keeps
// it. The bake changes the baker's own member, which is why the test sets it again before the
// second bake.
TEST_F(LightMapBaker, LargeTargetsBakeWithoutSupersamplingAndTheSwitchStaysOff) {
  CTextureBakerLightMap *ptb = PlainLightMapBaker(TRUE);
  std::vector<ULONG> aul = Bake(*ptb, 2048, 1024);
  EXPECT_FALSE(ptb->tb_bAntiAliasing);
  EXPECT_EQ(aul[0], TEX_UNCOVERED_LIGHTMAP_TEXEL);
  // A target of exactly a million pixels keeps it.
  ptb->tb_bAntiAliasing = TRUE;
  Bake(*ptb, 1024, 1024);
  EXPECT_TRUE(ptb->tb_bAntiAliasing);
  obDeleteObject(ptb);
}

TEST_F(LightMapBaker, BlurStrengthPicksTheKernelAndContrastChangesTheBakedImage) {
  CTextureBakerLightMap *ptb = NewBaker<CTextureBakerLightMap>();
  const FLOAT afStrengths[] = {0.0f, 0.1f, 0.5f, 0.99f, 1.0f};
  // The pairs fit one plus the whole part of 5 x strength: 0.5 gives 1 + 2 = 3, 0.99 gives 1 + 4 =
  // 5 and 1.0 gives 6. Strength 0 stands apart as kernel 0.
  const INDEX aiKernels[] = {0, 1, 3, 5, 6};
  for (INDEX i = 0; i < 5; i++) {
    ptb->tb_fBlurStrength = afStrengths[i];
    EXPECT_EQ(ptb->GetBlurKernel(), aiKernels[i]) << afStrengths[i];
  }
  EXPECT_EQ(texSetFilterKernel(ptb->GetBlurKernel()).fk_slCentre, 1);  // 1.0: the 3 x 3 box
  // A uniform grey is kept by any blur; contrast 2 moves 127 to 126 and clears alpha.
  ptb->tb_bAntiAliasing = FALSE;
  // The blur strength is still 1.0 from the loop, so this bake runs kernel 6 as well as the
  // contrast: (127 - 128) x 2 + 128 = 126 = 0x7E.
  ptb->tb_fContrast = 2.0f;
  const std::vector<ULONG> aul = Bake(*ptb, 8, 8);
  EXPECT_TRUE(std::all_of(aul.begin(), aul.end(), [](ULONG ul) { return ul == 0x007E7E7EUL; }));
  obDeleteObject(ptb);
}

TEST_F(LightMapBaker, EditsAreClampedAndOcclusionEditsDropTheMaskCache) {
  CTextureBakerLightMap *ptb = NewBaker<CTextureBakerLightMap>();
  ptb->mdPostChange();
  // Holding a reference keeps the first cache alive after the baker drops it, so a new cache
  // cannot reuse its address and the later pointer comparison is meaningful.
  Ptr<CAmbientMaskCache> pamcFirst = ptb->tb_pamcDirectionalAmbientMask;
  ASSERT_NE(pamcFirst.Get(), nullptr);
  EXPECT_EQ(pamcFirst->amc_pixSizeX, 0);
  EXPECT_EQ(pamcFirst->amc_aubMask.Count(), 0);
  // An edit of another member keeps the cache.
  ptb->tb_fContrast = 50.0f;
  ptb->tb_fOcclusionRadius = -3.7f;
  // Names only the contrast as edited, yet the radius is clamped too: clamping covers members
  // beyond the one named, while dropping the cache depends on which one is named.
  ptb->mdPostChange(CMetaPointer(), CMetaPointer(mdTypeOf<FLOAT>(), &ptb->tb_fContrast));
  EXPECT_EQ(ptb->tb_pamcDirectionalAmbientMask.Get(), pamcFirst.Get());
  EXPECT_EQ(ptb->tb_fContrast, 10.0f);
  EXPECT_EQ(ptb->tb_fOcclusionRadius, 0.0f);
  ptb->tb_ctNumSamples = 300;
  // The sample count is an occlusion setting, so this edit replaces the cache with another one
  // besides clamping 300 to 256.
  ptb->mdPostChange(CMetaPointer(), CMetaPointer(mdTypeOf<INDEX>(), &ptb->tb_ctNumSamples));
  EXPECT_EQ(ptb->tb_ctNumSamples, 256);
  ASSERT_NE(ptb->tb_pamcDirectionalAmbientMask.Get(), nullptr);
  EXPECT_NE(ptb->tb_pamcDirectionalAmbientMask.Get(), pamcFirst.Get());
  // Copies share the cache; occlusion off lets it go.
  CTextureBakerLightMap *ptbCopy = static_cast<CTextureBakerLightMap *>(ptb->Clone());
  EXPECT_EQ(ptbCopy->tb_pamcDirectionalAmbientMask.Get(), ptb->tb_pamcDirectionalAmbientMask.Get());
  ptb->tb_bAmbientOcclusion = FALSE;
  ptb->mdPostChange(CMetaPointer(), CMetaPointer(mdTypeOf<BOOL>(), &ptb->tb_bAmbientOcclusion));
  EXPECT_EQ(ptb->tb_pamcDirectionalAmbientMask.Get(), nullptr);
  obDeleteObject(ptbCopy);
  obDeleteObject(ptb);
}

TEST_F(LightMapBaker, OlderBakesGetTheirAmbientBrightnessAfterTheRead) {
  struct SCase {
    SLONG slFormat;
    BOOL bOcclusion;
    FLOAT fBrightness;
    FLOAT fExpected;
  } acases[] = {
    {12, TRUE, 0.0f, 0.4f}, {12, TRUE, 0.2f, 0.2f}, {13, TRUE, 0.0f, 0.0f}, {12, FALSE, 0.0f, 0.0f},
  };
  for (const SCase &c : acases) {
    CTextureBakerLightMap *ptb = NewBaker<CTextureBakerLightMap>();
    // Set by hand in place of a real read; mdPostRead decides by this number. Only format 12 with
    // occlusion on and a brightness of exactly 0 is raised to 0.4, so a chosen 0.2 survives.
    ptb->tb_slReadFormat = c.slFormat;
    ptb->tb_bAmbientOcclusion = c.bOcclusion;
    ptb->tb_fAmbientBrightness = c.fBrightness;
    ptb->mdPostRead();
    EXPECT_EQ(ptb->tb_fAmbientBrightness, c.fExpected) << c.slFormat;
    // The read hook also makes the mask cache, exactly when occlusion is on.
    EXPECT_EQ(ptb->tb_pamcDirectionalAmbientMask.Get() != nullptr, c.bOcclusion);
    obDeleteObject(ptb);
  }
}

TEST_F(LightMapBaker, ABakeFreesTheOverheadDepthBlockAndMarksTheTargetALightMap) {
  SDepthReadback &dr = texGetDepthReadback();
  // Plants a block in the shared readback for the bake to free, so it has to come from the
  // engine's allocator.
  dr.dr_pfDepths = (FLOAT *)memAllocate(64 * sizeof(FLOAT), nullptr);
  // A box that is not empty, so that its reset to zeros can be seen.
  dr.dr_boxBounds = Box2f(1, 2, 3, 4);
  Ptr<CStaticTexture> ptx = NewPixelTexture(4, 4, std::vector<ULONG>(16, 0));
  CTextureBakerLightMap *ptb = PlainLightMapBaker(FALSE);
  std::vector<ULONG> aul;
  SBakeTarget bt = Target(aul, 4, 4);
  // The pixels go to the vector; the texture is attached so that the bake can set its light-map
  // flag.
  bt.bt_ptxTarget = ptx.Get();
  ptb->Bake(bt);
  EXPECT_EQ(dr.dr_pfDepths, nullptr);
  EXPECT_EQ(dr.dr_boxBounds, Box2f(0, 0, 0, 0));
  EXPECT_NE(ptx->GetFlags() & TXF_LIGHTMAP, 0UL);
  obDeleteObject(ptb);
}

}  // namespace
