// The zoom and refraction shaders on the recording device: the settings
// they clamp, the leased copies, the area rules and the constants they
// give their programs.
#include "Shaders/ScreenSpace/RefractionShader.h"
#include "Shaders/ScreenSpace/ZoomShader.h"
#include "Shaders/ShaderSourcesModule.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/Shader/Args/ShaderCommonParams.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Graphics/Texture/Leasing/TextureLeasing.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Graphics/Texture/TextureTypes.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Drives the zoom and refraction shaders without a GPU and reads back what the recording device
// was told: copies, draws, samplers and constants. The fixture saves the global settings, starts
// the shader programs and the canvas pool, and sets up one quad; a test then picks a draw port
// size, changes settings or arguments, renders and inspects the record. Rendering also writes
// clamped values back into the settings and arguments, so the tests check those too. The state
// tests at the end need only the declared types and no device.
void ScreenSpaceDeclareTypes(void) {
  rttDeclareCore("Engine");
  // Each fixture start and each new arguments object comes through here, so the lookup keeps the
  // module from being declared twice in one process.
  if (modFindModule("Shaders") == nullptr) mdDeclareModule("Shaders");
}

// Declares the types first, because the allocation asks for the type of TArgs. The caller owns the
// result and frees it with obDeleteObject.
template<class TArgs> TArgs *ScreenSpaceNewArgs(void) {
  ScreenSpaceDeclareTypes();
  return memNewTypedObject<TArgs>(mdTypeOf<TArgs>());
}

// Both shaders on the recording device with pixel programs 3.0, their
// programs declared, the texture canvas pool started and a quad in memory
// at depth 1 before a square 90-degree view, whose box fills the view.
class ScreenSpaceDraw : public testing::Test {
protected:
  // Declared before the shader pointers, so it is constructed before them and destroyed after they
  // let go of their shaders.
  CCurrentDevice ssd_cd;
  INDEX ssd_iVersionBefore = 0;
  INDEX ssd_iZoomMipBefore = 0, ssd_iRefractionMipBefore = 0;
  CRenderCanvas *ssd_prc = nullptr;
  Ptr<CZoomShader> ssd_pshZoom;
  Ptr<CRefractionShader> ssd_pshRefraction;
  CZoomShaderArgs *ssd_pzsa = nullptr;
  CRefractionShaderArgs *ssd_prsa = nullptr;
  // The quad's arrays are members because SetUp hands their addresses to the streams and the draws
  // come later, in the test body. At depth 1 a 90-degree view reaches tan(45) = 1 to each side, so
  // corners at -1 and 1 fill it.
  Vector3f ssd_avQuad[4] = {Vector3f(-1, -1, -1), Vector3f(-1, 1, -1), Vector3f(1, 1, -1), Vector3f(1, -1, -1)};
  Vector3f ssd_avNormals[4] = {Vector3f(0, 0, 1), Vector3f(0, 0, 1), Vector3f(0, 0, 1), Vector3f(0, 0, 1)};
  Vector2f ssd_avUVs[4] = {Vector2f(0, 0), Vector2f(0, 1), Vector2f(1, 1), Vector2f(1, 0)};

  void SetUp() override {
    thrRegisterMainThread();
    ScreenSpaceDeclareTypes();
    // Saved before anything below can change them. The mips are saved too, as the tests set them
    // and rendering can store a clamped value.
    ssd_iVersionBefore = gfx_iPixelProgramVersion;
    ssd_iZoomMipBefore = sha_iZoomBlurMip;
    ssd_iRefractionMipBefore = sha_iRefractionMip;
    // Has to come before the two shader starts: below 3.0 they declare no programs and leave the
    // indices at 0.
    gfx_iPixelProgramVersion = 30;
    shaRegisterEngineSources();
    shaRegisterShaderSources();
    shaClearSourceCache();
    svcStartZoomShader();
    svcStartRefractionShader();
    texStartTextureCanvasPool();
    ssd_pshZoom = new (mdTypeOf<CZoomShader>()) CZoomShader;
    ssd_pshRefraction = new (mdTypeOf<CRefractionShader>()) CRefractionShader;
    ssd_pzsa = ScreenSpaceNewArgs<CZoomShaderArgs>();
    ssd_prsa = ScreenSpaceNewArgs<CRefractionShaderArgs>();
    shaResetStreams();
    shaSetStreamFromMemory(SHA_POSITION, ssd_avQuad, GFX_FLOAT3, sizeof(ssd_avQuad), 12, IDENT());
    shaSetStreamFromMemory(SHA_NORMAL, ssd_avNormals, GFX_FLOAT3, sizeof(ssd_avNormals), 12, IDENT());
    shaSetStreamFromMemory(SHA_TEXCOORD0, ssd_avUVs, GFX_FLOAT2, sizeof(ssd_avUVs), 8, IDENT::FromString("Bumps"));
    shaSetPrimitives(GFX_QUADS, 1, 0);
    shaSetFadeFactor(1.0f);
    UseDrawPort(64, 64);
  }
  void TearDown() override {
    // Still null if SetUp ended before it made a canvas.
    if (ssd_prc != nullptr) ssd_cd->DeleteCanvas(ssd_prc);
    obDeleteObject(ssd_pzsa);
    obDeleteObject(ssd_prsa);
    texStopTextureCanvasPool();
    svcStopZoomShader();
    svcStopRefractionShader();
    // These are globals of the process, so without this a later test would start with this one's
    // settings.
    gfx_iPixelProgramVersion = ssd_iVersionBefore;
    sha_iZoomBlurMip = ssd_iZoomMipBefore;
    sha_iRefractionMip = ssd_iRefractionMipBefore;
  }
  // A new canvas of the size, current, under the view.
  void UseDrawPort(PIX pixWidth, PIX pixHeight) {
    // A test may call this several times; the previous canvas goes first, so that the fixture has
    // one to delete at the end. The record of copies and draws is not cleared here.
    if (ssd_prc != nullptr) ssd_cd->DeleteCanvas(ssd_prc);
    ssd_prc = ssd_cd->CreateRenderCanvas(pixWidth, pixHeight, TRUE, GFX_RGBA8, GFX_DMAIN, 1);
    ssd_cd->SetDrawPort(ssd_prc->cv_pdpDrawPort, 0);
    Matrix44f mProjection;
    mthPerspectiveFromVerticalFOV(mProjection, 3.14159265f / 2.0f, 1.0f, 0.1f, 100.0f);
    ssd_cd->SetProjection(mProjection);
    ssd_cd->SetViewPlacement(Matrix34f::Identity());
    ssd_cd->SetObjectPlacement(Matrix34f::Identity());
    // The flat box around the quad. The shaders project it to get the area they cover, so it has
    // to match the quad.
    shaSetObjectPlacement(Matrix34f::Identity(), Box3f(-1, -1, -1, 1, 1, -1), TRUE, FALSE);
  }
  // Bit 0 is clear in this mask; a call that passes 1 instead is expected to draw nothing.
  INDEX RenderZoom(void) { return ssd_pshZoom->Render(ssd_pzsa, 0xFFFEFFFEUL); }
  INDEX RenderRefraction(void) { return ssd_pshRefraction->Render(ssd_prsa, 0xFFFEFFFEUL); }
  // The size of the canvas the last copy went into.
  std::pair<PIX, PIX> LastLeaseSize(void) {
    // Without a copy there is no last element to read, so the answer is 0 by 0.
    if (ssd_cd->rd_arcCopies.empty()) return {0, 0};
    const CCanvas *pcv = ssd_cd->rd_arcCopies.back().rc_pcvTarget;
    return {pcv->cv_pixWidth, pcv->cv_pixHeight};
  }
  FLOAT PixelConstant(INDEX iRegister, INDEX iComponent) { return ssd_cd->PixelConstant(iRegister, iComponent); }
};

TEST_F(ScreenSpaceDraw, ZoomSamplesAreClampedWhenTheProgramsAreBuilt) {
  const INDEX iBefore = sha_iZoomBlurSamples;
  // Values are held to 8..32: 100 comes back as 32, 2 as 8, and 16 is kept.
  const struct {
    INDEX iSet, iStored;
  } acCases[] = {{100, 32}, {2, 8}, {16, 16}};
  for (const auto &c : acCases) {
    sha_iZoomBlurSamples = c.iSet;
    // Starting again is what clamps the setting and declares the program with the new count;
    // setting the variable alone does neither.
    svcStartZoomShader();
    EXPECT_EQ(sha_iZoomBlurSamples, c.iStored);
    // Looked up anew for each case, as the start may have given another program.
    const TGfxProgram *ppr = gfxGetProgram(sha_zspZoomPrograms.zsp_iPixel);
    ASSERT_NE(ppr, nullptr);
    const std::string strMacros = (const char *)ppr->gp_strMacros;
    // The semicolon ends the number, so that a count of 8 is not found in a longer one such as 80.
    EXPECT_NE(strMacros.find("ZOOM_SAMPLES=" + std::to_string(c.iStored) + ";"), std::string::npos) << strMacros;
  }
  sha_iZoomBlurSamples = iBefore;
  // Below pixel programs 3.0 nothing is declared.
  gfx_iPixelProgramVersion = 20;
  // SetUp declared both programs at 3.0, so this also shows that a new start resets the old
  // indices to 0.
  svcStartZoomShader();
  svcStartRefractionShader();
  EXPECT_EQ(sha_zspZoomPrograms.zsp_iPixel, 0);
  EXPECT_EQ(sha_rspRefractionPrograms.rsp_iPixel, 0);
}

// A draw port that spans its canvas is copied as the whole surface.
static const Box2l _boxZoomWholeSurface(GFX_SCISSOR_NONE_MIN, GFX_SCISSOR_NONE_MIN, GFX_SCISSOR_NONE_MAX,
                                        GFX_SCISSOR_NONE_MAX);

TEST_F(ScreenSpaceDraw, ZoomLeasesTheDrawPortShiftedByTheMip) {
  UseDrawPort(1920, 1080);
  sha_iZoomBlurMip = 1;
  EXPECT_EQ(RenderZoom(), 1);
  // 1920 >> 1 = 960 and 1080 >> 1 = 540, both under the limit of 1024.
  EXPECT_EQ(LastLeaseSize(), std::make_pair(960, 540));
  ASSERT_EQ(ssd_cd->rd_arcCopies.size(), 1u);
  EXPECT_EQ(ssd_cd->rd_arcCopies[0].rc_boxSource, _boxZoomWholeSurface);
  EXPECT_EQ(ssd_cd->rd_arcCopies[0].rc_boxTarget, _boxZoomWholeSurface);
  EXPECT_EQ(ssd_cd->rd_arcCopies[0].rc_pcvSource, ssd_prc);
  // The leased texture on sampler 0, clamped and bilinear.
  const SRecordedSampler &rs = ssd_cd->rd_arsSamplers[0];
  EXPECT_EQ(rs.rs_iTexture, ssd_cd->rd_arcCopies[0].rc_pcvTarget->GetTextureHandle());
  EXPECT_EQ(rs.rs_gtf, GFX_BILINEAR);
  EXPECT_EQ(rs.rs_gtwU, GFX_CLAMP);
  // A shift of 5 is stored as 2; each side then a quarter, at most 1024.
  sha_iZoomBlurMip = 5;
  EXPECT_EQ(RenderZoom(), 1);
  EXPECT_EQ(sha_iZoomBlurMip, 2);
  EXPECT_EQ(LastLeaseSize(), std::make_pair(480, 270));
  sha_iZoomBlurMip = 0;
  EXPECT_EQ(RenderZoom(), 1);
  // Unshifted, both sides are above 1024 and each is cut on its own, so the lease is square
  // although the draw port is not. The copy still fills it.
  EXPECT_EQ(LastLeaseSize(), std::make_pair(1024, 1024));
  EXPECT_EQ(ssd_cd->rd_arcCopies.back().rc_boxTarget, _boxZoomWholeSurface);
}

TEST_F(ScreenSpaceDraw, ZoomNeedsMoreThan1024PixelsOfProjectedArea) {
  sha_iZoomBlurMip = 0;
  // The box fills the view, so the area is the draw port's: 32 * 32 = 1024 is not enough, while 33
  // * 32 = 1056 is.
  UseDrawPort(32, 32);
  EXPECT_EQ(RenderZoom(), 0);
  EXPECT_TRUE(ssd_cd->rd_ardDraws.empty());
  EXPECT_TRUE(ssd_cd->rd_arcCopies.empty());
  UseDrawPort(33, 32);
  EXPECT_EQ(RenderZoom(), 1);
  EXPECT_EQ(ssd_cd->rd_ardDraws.size(), 1u);
  EXPECT_EQ(ssd_cd->rd_arcCopies.back().rc_boxSource, _boxZoomWholeSurface);
}

TEST_F(ScreenSpaceDraw, ZoomRayLengthIsClampedAndScaledByTheFade) {
  sha_iZoomBlurMip = 1;
  ssd_pzsa->sp_fRaysLen.value = 1.5f;
  shaSetFadeFactor(0.5f);
  EXPECT_EQ(RenderZoom(), 1);
  EXPECT_EQ(ssd_pzsa->sp_fRaysLen.value, 1.0f);
  // The length is clamped first and then faded: 1.5 becomes 1, times 0.5 gives 0.5. Fading the
  // unclamped value would give 0.75.
  EXPECT_FLOAT_EQ(PixelConstant(2, 3), 0.5f);
  // The box's centre is on the view axis at depth 1: the middle of the
  // draw port, in eye space (0, 0, -1).
  EXPECT_FLOAT_EQ(PixelConstant(2, 2), -1.0f);
  // The 64-pixel draw port shifted by 1 gives a 32-texel copy. Half a texel is taken off, 31.5 /
  // 32 = 0.984375, and register 0 also holds half of that, 0.4921875.
  const FLOAT fRatio = (32.0f - 0.5f) / 32.0f;
  EXPECT_FLOAT_EQ(PixelConstant(0, 2), fRatio);
  EXPECT_FLOAT_EQ(PixelConstant(0, 0), 0.5f * fRatio);
  EXPECT_FLOAT_EQ(PixelConstant(1, 0), 1.0f / 64.0f);
  // Translucent, depth tested without writing.
  EXPECT_TRUE(ssd_cd->gd_bDepthTest);
  EXPECT_FALSE(ssd_cd->gd_bDepthWrite);
  EXPECT_EQ(ssd_cd->gd_gbBlendSrc, GFX_SRC_ALPHA);
}

TEST_F(ScreenSpaceDraw, NothingIsDrawnWhenOffForBakesFadedOrWithoutPixelPrograms3) {
  const BOOL bZoomBefore = sha_bAllowZoomBlurring, bRefractionBefore = sha_bAllowRefractions;
  sha_bAllowZoomBlurring = FALSE;
  sha_bAllowRefractions = FALSE;
  EXPECT_EQ(RenderZoom(), 0);
  EXPECT_EQ(RenderRefraction(), 0);
  // Put back at once, so that the cases below fail to draw for their own reason and not for this
  // one.
  sha_bAllowZoomBlurring = bZoomBefore;
  sha_bAllowRefractions = bRefractionBefore;
  EXPECT_EQ(ssd_pshZoom->Render(ssd_pzsa, 1), 0);
  EXPECT_EQ(ssd_pshRefraction->Render(ssd_prsa, 1), 0);
  // Null arguments must give 0 as well, so they may not be read before they are checked.
  EXPECT_EQ(ssd_pshZoom->Render(nullptr, 0), 0);
  shaSetFadeFactor(0.0f);
  EXPECT_EQ(RenderZoom(), 0);
  EXPECT_EQ(RenderRefraction(), 0);
  // Full strength again, so that only the program version can stop the next two draws.
  shaSetFadeFactor(1.0f);
  gfx_iPixelProgramVersion = 20;
  EXPECT_EQ(RenderZoom(), 0);
  EXPECT_EQ(RenderRefraction(), 0);
  // The record has been growing since SetUp, so this one check covers all the render calls above.
  EXPECT_TRUE(ssd_cd->rd_ardDraws.empty());
  EXPECT_EQ(ssd_pshZoom->RenderDepth(ssd_pzsa, nullptr, FALSE), 0);
  EXPECT_EQ(ssd_pshRefraction->RenderDepth(ssd_prsa, nullptr, FALSE), 0);
}

TEST_F(ScreenSpaceDraw, RefractionLeasesUpTo2048AndGrowsWithTheArea) {
  UseDrawPort(1920, 1080);
  sha_iRefractionMip = 0;
  ssd_prsa->sp_fDistortion.value = 1.0f;
  EXPECT_EQ(RenderRefraction(), 1);
  // Both sides fit under 2048, so nothing is cut, where the zoom shader's limit of 1024 would have
  // cut both.
  EXPECT_EQ(LastLeaseSize(), std::make_pair(1920, 1080));
  // At full area a distortion of 1 reaches the program as a quarter.
  EXPECT_FLOAT_EQ(PixelConstant(0, 0), 0.25f);
  // 96 x 96 pixels draw at half strength.
  UseDrawPort(96, 96);
  ssd_prsa->sp_fBumpStrength.value = -2.0f;
  EXPECT_EQ(RenderRefraction(), 1);
  EXPECT_EQ(ssd_prsa->sp_fBumpStrength.value, -1.0f);
  // The area factor for 96 x 96 is 0.5, and 0.25 * 0.5 = 0.125.
  EXPECT_FLOAT_EQ(PixelConstant(0, 0), 0.125f);
  // Without a bump map the flat normal map, the identity mapping and no
  // bump power.
  EXPECT_EQ(ssd_cd->rd_arsSamplers[1].rs_iTexture, gfx_aiDefaultTextures[GFX_TEX_FLAT_NORMAL]);
  // The constants lie four floats to a register: this is register 10, component 0, and the next is
  // register 11, component 1, the diagonal of the mapping.
  EXPECT_EQ(ssd_cd->rd_afVertexConstants[10 * 4 + 0], 1.0f);
  EXPECT_EQ(ssd_cd->rd_afVertexConstants[11 * 4 + 1], 1.0f);
  EXPECT_EQ(PixelConstant(0, 1), 0.0f);
  // With one, its strength (normalised from -2 to -1) at half the area.
  Ptr<CStaticTexture> ptxBumps = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptxBumps->tx_ulFlags = TXF_NORMAP | TXF_ATLASINGCHECKED;
  ptxBumps->tx_pixWidth = ptxBumps->tx_pixHeight = 16;
  // The texture is never uploaded; its size and handle are set by hand, to give the sampler check
  // a number to look for.
  ptxBumps->tx_iGfxTexture = 950;
  ssd_prsa->sp_ptxBumpMap.value = ptxBumps.Get();
  ssd_prsa->sp_idBumpUVMap.value = IDENT::FromString("Bumps");
  ssd_prsa->sp_fBumpStretchU.value = 2.0f;
  EXPECT_EQ(RenderRefraction(), 1);
  // Strength -1 times area factor 0.5 times the same quarter as the distortion gives -0.125.
  EXPECT_FLOAT_EQ(PixelConstant(0, 1), -0.125f);
  EXPECT_EQ(ssd_cd->rd_arsSamplers[1].rs_iTexture, 950);
  EXPECT_EQ(ssd_cd->rd_afVertexConstants[10 * 4 + 0], 2.0f);
  ptxBumps->tx_iGfxTexture = 0;  // not the device's: never released
  // 32 x 32 is too small.
  UseDrawPort(32, 32);
  // 32 * 32 = 1024 brings the area factor down to 0 or less, and then nothing is drawn.
  EXPECT_EQ(RenderRefraction(), 0);
}

TEST_F(ScreenSpaceDraw, RefractionAreaAndEdgeSoftness) {
  // The values fit (area - 1024) / 16384, held to at most 1: 96 * 96 = 9216 gives 8192 / 16384 =
  // 0.5, 17408 gives exactly 1, and 200 * 200 = 40000 stays at 1.
  EXPECT_FLOAT_EQ(shaRefractionAreaFactor(96, 96), 0.5f);
  EXPECT_FLOAT_EQ(shaRefractionAreaFactor(17408, 1), 1.0f);
  EXPECT_FLOAT_EQ(shaRefractionAreaFactor(200, 200), 1.0f);
  EXPECT_LE(shaRefractionAreaFactor(32, 32), 0.0f);
  // The values fit z = softness / 20 and y = 1 / (1 - z): softness 5 gives z = 0.25 and y = 1 /
  // 0.75, and softness 0 gives 1 and 0.
  const struct {
    FLOAT fSoftness;
    Vector3f vExpected;
  } acCases[] = {{10, Vector3f(10, 2, 0.5f)}, {0, Vector3f(0, 1, 0)}, {5, Vector3f(5, 1.0f / 0.75f, 0.25f)}};
  for (const auto &c : acCases) {
    const Vector3f v = shaRefractionEdgeSoftness(c.fSoftness);
    EXPECT_FLOAT_EQ(v.x, c.vExpected.x);
    EXPECT_FLOAT_EQ(v.y, c.vExpected.y);
    EXPECT_FLOAT_EQ(v.z, c.vExpected.z);
  }
  // As the program gets it, with double-sided surfaces drawn unculled.
  ssd_prsa->sp_fEdgeSoftness.value = 10.0f;
  ssd_prsa->sp_bDoubleSided.value = TRUE;
  EXPECT_EQ(RenderRefraction(), 1);
  EXPECT_EQ(PixelConstant(2, 0), 10.0f);
  EXPECT_EQ(PixelConstant(2, 1), 2.0f);
  EXPECT_EQ(PixelConstant(2, 2), 0.5f);
  ASSERT_EQ(ssd_cd->rd_ardDraws.size(), 1u);
  EXPECT_EQ(ssd_cd->rd_ardDraws[0].rd_gpfCull, GFX_NONE);
  // Culling is switched off for the draw only and is back afterwards; otherwise later meshes would
  // be drawn with their back faces.
  EXPECT_EQ(ssd_cd->gd_gpfCullFace, GFX_BACK);
}

TEST(ScreenSpaceShaderState, ZoomAndRefractionAreTranslucentAndUnlit) {
  // There is no fixture here, so the test declares the types itself before it creates the shaders.
  ScreenSpaceDeclareTypes();
  Ptr<CZoomShader> pshZoom = new (mdTypeOf<CZoomShader>()) CZoomShader;
  Ptr<CRefractionShader> pshRefraction = new (mdTypeOf<CRefractionShader>()) CRefractionShader;
  CRefractionShaderArgs *prsa = ScreenSpaceNewArgs<CRefractionShaderArgs>();
  prsa->sp_bDoubleSided.value = TRUE;
  prsa->sp_idBumpUVMap.value = IDENT::FromString("Bumps");
  prsa->sp_fBumpStretchU.value = 3.0f;
  for (INDEX iKind = TMM_NONE; iKind < TMM_MAX; iKind++) {
    // A new state for each kind, so that a value left by the kind before cannot pass for this
    // one's.
    SShaderState ss;
    pshZoom->GetShaderState(pshZoom->GetDefaultArgs(), &ss, iKind);
    EXPECT_FALSE(ss.bOpaque);
    EXPECT_TRUE(ss.bFullBright);
    EXPECT_FALSE(ss.bOccluding);
    EXPECT_EQ(ss.eBlendType, GFU_BT_TRANSLUCENT);
    EXPECT_EQ(ss.fStretchU, 0.0f) << iKind;
    EXPECT_EQ(ss.fStretchV, 0.0f) << iKind;
    SShaderState ssR;
    pshRefraction->GetShaderState(prsa, &ssR, iKind);
    EXPECT_TRUE(ssR.bDoubleSided);
    EXPECT_EQ(ssR.eBlendType, GFU_BT_TRANSLUCENT);
    EXPECT_EQ(ssR.fAlphaThreshold, -1.0f);
    // The bump map's UV map and stretch are reported for the normal map kind alone. The blend mask
    // gets a plain stretch of 1, and the other kinds 0, as the zoom shader gives for every kind.
    if (iKind == TMM_NORMALMAP) {
      EXPECT_EQ(ssR.idUVMap, IDENT::FromString("Bumps"));
      EXPECT_EQ(ssR.fStretchU, 3.0f);
    } else if (iKind == TMM_BLENDMASK) {
      EXPECT_EQ(ssR.fStretchU, 1.0f);
    } else {
      EXPECT_EQ(ssR.fStretchU, 0.0f) << iKind;
    }
  }
  obDeleteObject(prsa);
}

}  // namespace
