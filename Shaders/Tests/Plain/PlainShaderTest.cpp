// The plain shader's arguments (ranges and the upgrade of shade surfaces)
// and its drawing on the recording device: passes, program variations,
// textures and constants.
#include "Shaders/Plain/PlainShader.h"
#include "Shaders/Plain/PlainShaderArgs.h"
#include "Shaders/Plain/PlainShaderService.h"
#include "Shaders/ShaderSourcesModule.h"
#include "Shaders/ShadersModule.h"
#include "Engine/Files/FileSystems/EmbeddedFileSystem.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Graphics/Shader/Args/ShaderCommonParams.h"
#include "Engine/Graphics/Shader/Common/LightCodes.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/SceneDepthConstants.h"
#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Checks the plain shader at two levels: argument objects by themselves, for load upgrades,
// clamping and the softening threshold, and whole Render calls on a recording device, whose stored
// draws, samplers and constants are compared with expected ones. The drawing tests depend on
// global state such as the vertex streams, the object light list and the pass settings, so the
// fixture sets these up afresh. Types have to be declared before an argument object is made, and
// shader sources registered before the service declares its programs.
void PlainDeclareTypes(void) {
  rttDeclareCore("Engine");
  if (modFindModule("Shaders") == nullptr) mdDeclareModule("Shaders");
}

// The object is allocated through its run-time type, so the types are declared first. The caller
// owns the result and frees it with obDeleteObject.
CPlainShaderArgs *NewPlainArgs(void) {
  PlainDeclareTypes();
  return memNewTypedObject<CPlainShaderArgs>(mdTypeOf<CPlainShaderArgs>());
}

TEST(PlainShaderModule, TheModuleFilesThePlainShaderAndItsTexts) {
  PlainDeclareTypes();
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  CExceptionContext ec;
  // Start-up files its resources in the object passed in and reports failure through the exception
  // context, which is why the context is checked before the lookup by ID.
  Shaders_Startup_t(ec, prf);
  EXPECT_FALSE(ec.HasException());
  Ptr<CResource> pres = prf->GetResourceByID(1150);
  ASSERT_NE(pres.Get(), nullptr);
  EXPECT_EQ(pres->mdGetDataType(), mdTypeOf<CPlainShader>());
  // The local reference is let go here so that it does not outlast the resource file deleted at
  // the end.
  pres = nullptr;
  shaRegisterShaderSources();
  EXPECT_NE(filFindEmbeddedFile("Sources/Shaders/PlainShader.psh"), nullptr);
  EXPECT_NE(filFindEmbeddedFile("Sources/Shaders/PlainShader.vsh"), nullptr);
  obDeleteObject(prf);
}

TEST(PlainShaderArgs, ShadeSurfacesLoadAsMultiplyFullBrightWithDoubledIllumination) {
  // The rule looks at the whole colour, not at single channels. Pure black loads as 2, 2, 2, as if
  // white had been doubled, while the zero blue in the second row stays 0 beside 0.5 and 0.25,
  // which double to 1 and 0.5.
  const struct {
    Color3f colStored;
    Color3f colLoaded;
  } acCases[] = {
    {Color3f(0, 0, 0), Color3f(2, 2, 2)},
    {Color3f(0.5f, 0.25f, 0), Color3f(1, 0.5f, 0)},
  };
  for (const auto &c : acCases) {
    CPlainShaderArgs *psa = NewPlainArgs();
    psa->sp_eBlendType.value = GFU_BT_SHADE;
    psa->sp_vcolIlluminate.value = c.colStored;
    // Collects warnings from its construction on, so it has to exist before mdPostRead logs the
    // replacement.
    CLogLines ll(LL_WARNING);
    psa->mdPostRead();
    EXPECT_EQ(psa->sp_eBlendType.value, GFU_BT_MULTIPLY);
    EXPECT_TRUE(psa->sp_bFullBright.value);
    EXPECT_EQ(psa->sp_vcolIlluminate.value, c.colLoaded);
    // The message contains the object's address text, so the expected line is built anew for the
    // object of this round.
    const std::string strExpected = "Plain shader in object [" +
                                    std::string(CString::FromObjectAddress(psa, "CPlainShaderArgs")) +
                                    "] \"shade\" blending mode was replaced with \"multiply\" and \"no dynamic\" "
                                    "lighting!\n";
    EXPECT_TRUE(ll.Has(strExpected)) << (ll.Lines().empty() ? "" : ll.Lines()[0]);
    obDeleteObject(psa);
  }
  // Other blend types load as they were, without a word.
  CPlainShaderArgs *psa = NewPlainArgs();
  psa->sp_eBlendType.value = GFU_BT_ADD;
  CLogLines ll(LL_WARNING);
  psa->mdPostRead();
  EXPECT_EQ(psa->sp_eBlendType.value, GFU_BT_ADD);
  EXPECT_FALSE(psa->sp_bFullBright.value);
  EXPECT_EQ(psa->sp_vcolIlluminate.value, Color3f(0, 0, 0));
  // The collector covers just this load, as it was made after the loop, so an empty list shows
  // that an additive surface causes no warning.
  EXPECT_TRUE(ll.Lines().empty());
  obDeleteObject(psa);
}

TEST(PlainShaderArgs, ValidateBringsValuesIntoRange) {
  const FLOAT fNaN = std::nanf("");
  // Rotation loses whole turns and keeps its sign: 725 - 720 = 5, -725 + 720 = -5, and 360 becomes
  // 0. Softness is held to 0..100 and the threshold to 0..1. NaN, which an ordinary comparison
  // would let through, becomes 0 in all of these fields.
  const struct {
    FLOAT fRotation, fSoftness, fThreshold;
    FLOAT fRotationAfter, fSoftnessAfter, fThresholdAfter;
  } acCases[] = {
    {725, 0.5f, 0.5f, 5, 0.5f, 0.5f},   {-30, -1, -0.5f, -30, 0, 0},
    {-725, 150, 2, -5, 100, 1},         {360, 100, 1, 0, 100, 1},
    {fNaN, fNaN, fNaN, 0, 0, 0},
  };
  for (const auto &c : acCases) {
    SCOPED_TRACE(c.fRotation);
    CPlainShaderArgs *psa = NewPlainArgs();
    psa->sp_fBaseRotation.value = c.fRotation;
    psa->sp_fDepthSoftness.value = c.fSoftness;
    psa->sp_fNearSoftness.value = c.fSoftness;
    psa->sp_fAlphaThreshold.value = c.fThreshold;
    psa->mdPostChange();
    EXPECT_EQ(psa->sp_fBaseRotation.value, c.fRotationAfter);
    EXPECT_EQ(psa->sp_fDepthSoftness.value, c.fSoftnessAfter);
    EXPECT_EQ(psa->sp_fNearSoftness.value, c.fSoftnessAfter);
    EXPECT_EQ(psa->sp_fAlphaThreshold.value, c.fThresholdAfter);
    // A copy carries every value.
    CShaderArgs *psaCopy = psa->Clone();
    EXPECT_EQ(static_cast<CPlainShaderArgs *>(psaCopy)->sp_fDepthSoftness.value, c.fSoftnessAfter);
    obDeleteObject(psaCopy);
    obDeleteObject(psa);
  }
}

TEST(PlainShaderArgs, EdgeSofteningStartsAtOneThousandth) {
  const BOOL bWas = sha_bEdgeSmoothing;
  // One softness at 0.001 is enough, whichever of the two it is, and the bound itself counts. The
  // global setting overrules both values, as the last row shows with 5 and 5.
  const struct {
    BOOL bSetting;
    FLOAT fDepth, fNear;
    BOOL bEdge;
  } acCases[] = {
    {TRUE, 0.0005f, 0, FALSE}, {TRUE, 0.001f, 0, TRUE}, {TRUE, 0, 0.001f, TRUE},
    {TRUE, 0, 0, FALSE},       {FALSE, 5, 5, FALSE},
  };
  for (const auto &c : acCases) {
    sha_bEdgeSmoothing = c.bSetting;
    EXPECT_EQ(shaPlainUsesEdgeSoftening(c.fDepth, c.fNear), c.bEdge) << c.fDepth << " " << c.fNear;
  }
  // The setting is global, so the former value goes back for the tests that follow.
  sha_bEdgeSmoothing = bWas;
}

// The plain shader on the recording device with its programs declared and
// a quad in memory.
class PlainShaderDraw : public testing::Test {
protected:
  // Members are destroyed in reverse order, so the device, declared first, outlives the shader
  // reference below.
  CCurrentDevice psd_cd;
  Ptr<CPlainShader> psd_psh;
  CPlainShaderArgs *psd_psa = nullptr;
  // Value of sha_bCombineLightPasses before the test, put back in TearDown because the tests
  // change it.
  BOOL psd_bCombine = FALSE;
  // Held in the fixture so that the memory given to the position stream stays valid for all
  // renders of a test.
  Vector3f psd_avQuad[4] = {Vector3f(0, 0, 0), Vector3f(0, 1, 0), Vector3f(1, 1, 0), Vector3f(1, 0, 0)};

  void SetUp() override {
    PlainDeclareTypes();
    shaRegisterEngineSources();
    shaRegisterShaderSources();
    // Comes after the registrations and before the service start, so that the programs are
    // declared from the texts registered here and not from ones cached earlier.
    shaClearSourceCache();
    svcStartPlainShader();
    psd_psh = new (mdTypeOf<CPlainShader>()) CPlainShader;
    psd_psa = NewPlainArgs();
    psd_bCombine = sha_bCombineLightPasses;
    shaResetStreams();
    shaSetStreamFromMemory(SHA_POSITION, psd_avQuad, GFX_FLOAT3, sizeof(psd_avQuad), 12, IDENT());
    shaSetPrimitives(GFX_QUADS, 1, 0);
    // The list is shared by the whole process. A light left in it by an earlier test would change
    // the number of passes and the program of the first one.
    renGetObjectLightList().Reset();
  }
  void TearDown() override {
    sha_bCombineLightPasses = psd_bCombine;
    renGetObjectLightList().Reset();
    obDeleteObject(psd_psa);
    svcStopPlainShader();
  }
  INDEX Render(void) { return psd_psh->Render(psd_psa, 0xFFFEFFFEUL); }
  INDEX PixelProgramOfDraw(INDEX iDraw) { return psd_cd->rd_ardDraws[iDraw].rd_iPixelProgram; }
  // The table holds two entries for a light code, the plain one at the even index and the
  // edge-softened one at the odd index after it: the ambient-only code 4 with softening is entry 4
  // * 2 + 1 = 9. The entry is a program index, which can be compared with what a draw recorded.
  INDEX PixelSlot(INDEX iCode, BOOL bEdge) { return sha_pspPlainPrograms.psp_aiPixel[iCode * 2 + (bEdge ? 1 : 0)]; }
  // A register is four floats wide, so register 26 starts at float 104, and reading eight floats
  // from there runs on into register 27.
  const FLOAT *VertexRegister(INDEX i) { return &psd_cd->rd_afVertexConstants[i * 4]; }
};

// Adds one white light with a range of 10 to the shared list. The tests pass cone values of -2 and
// 0.5 and expect the light to be drawn with the omni program.
void PlainGiveLight(FLOAT fConeA, FLOAT fConeB) {
  CShaderLight ol;
  ol.ol_vColor = Vector3f(1, 1, 1);
  ol.ol_fConeA = fConeA;
  ol.ol_fConeB = fConeB;
  ol.ol_fFalloffRange = 10;
  renGetObjectLightList().GiveLight(ol);
}

TEST_F(PlainShaderDraw, AFullBrightSurfaceDrawsOnePassTwoWhenBlendedDoubleSided) {
  psd_psa->sp_bFullBright.value = TRUE;
  // With a light in the list, the single ambient pass shows that a full-bright surface ignores
  // lights.
  PlainGiveLight(-2, 0.5f);
  EXPECT_EQ(Render(), 1);
  ASSERT_EQ(psd_cd->rd_ardDraws.size(), 1u);
  EXPECT_EQ(PixelProgramOfDraw(0), PixelSlot(SHA_LIGHT_AMBIENT, FALSE));
  psd_psa->sp_eBlendType.value = GFU_BT_TRANSLUCENT;
  psd_psa->sp_bDoubleSided.value = TRUE;
  EXPECT_EQ(Render(), 2);
  // The record grows from render to render: 1 draw from the first and 2 from the second make 3.
  EXPECT_EQ(psd_cd->rd_ardDraws.size(), 3u);
}

TEST_F(PlainShaderDraw, LightsAreCombinedIntoTheFirstPassOrAddedOnePassEach) {
  // Combined: the first of three omni lights in the ambient pass.
  sha_bCombineLightPasses = TRUE;
  for (INDEX i = 0; i < 3; i++) PlainGiveLight(-2, 0.5f);
  // Light 1 shares its pass with ambient and lights 2 and 3 follow alone, which makes 3. With
  // separate passes the same lights take 1 + 3 = 4.
  EXPECT_EQ(Render(), 3);
  ASSERT_EQ(psd_cd->rd_ardDraws.size(), 3u);
  EXPECT_EQ(PixelProgramOfDraw(0), PixelSlot(SHA_LIGHT_OMNI | SHA_LIGHT_AMBIENT, FALSE));
  EXPECT_EQ(PixelProgramOfDraw(1), PixelSlot(SHA_LIGHT_OMNI, FALSE));
  // The added passes blend onto the first without ambient.
  EXPECT_TRUE(psd_cd->gd_bAlphaBlend);
  // Blend factors and constants are read from the device as the last draw left them, so these
  // checks describe the last added pass and not the first one.
  EXPECT_EQ(psd_cd->gd_gbBlendSrc, GFX_ONE);
  EXPECT_EQ(psd_cd->gd_gbBlendDst, GFX_ONE);
  EXPECT_EQ(VertexRegister(24)[0], 0.0f);
  // Separate: the ambient-only code 4 first, then every light.
  sha_bCombineLightPasses = FALSE;
  // Draws are appended to the same record, so it is emptied to let the indices below start at 0
  // again. The light list is refilled from empty for a like reason: three more lights on top of
  // the old ones would make six.
  psd_cd->rd_ardDraws.clear();
  renGetObjectLightList().Reset();
  for (INDEX i = 0; i < 3; i++) PlainGiveLight(-2, 0.5f);
  EXPECT_EQ(Render(), 4);
  ASSERT_EQ(psd_cd->rd_ardDraws.size(), 4u);
  EXPECT_EQ(PixelProgramOfDraw(0), PixelSlot(SHA_LIGHT_AMBIENT, FALSE));
  for (INDEX i = 1; i < 4; i++) EXPECT_EQ(PixelProgramOfDraw(i), PixelSlot(SHA_LIGHT_OMNI, FALSE));
}

TEST_F(PlainShaderDraw, SoftnessPicksTheEdgeVariation) {
  const BOOL bWas = sha_bEdgeSmoothing;
  sha_bEdgeSmoothing = TRUE;
  psd_psa->sp_bFullBright.value = TRUE;
  // Just below the 0.001 at which softening starts, so the plain variation is still expected.
  psd_psa->sp_fDepthSoftness.value = 0.0005f;
  Render();
  EXPECT_EQ(PixelProgramOfDraw(0), PixelSlot(SHA_LIGHT_AMBIENT, FALSE));
  psd_psa->sp_fDepthSoftness.value = 0.001f;
  Render();
  // Index 1 is the draw of the second render, as the first one is still in the record.
  EXPECT_EQ(PixelProgramOfDraw(1), PixelSlot(SHA_LIGHT_AMBIENT, TRUE));
  // 1 / softness in c3, 65536 for the unused one.
  EXPECT_FLOAT_EQ(psd_cd->rd_afPixelConstants[3 * 4 + 0], 1000.0f);
  // The near softness is still 0, for which 1 / softness has no finite value, so the constant is
  // 65536 instead.
  EXPECT_EQ(psd_cd->rd_afPixelConstants[3 * 4 + 1], 65536.0f);
  sha_bEdgeSmoothing = bWas;
}

TEST_F(PlainShaderDraw, WithoutATextureTheDefaultTextureAndIdentityMapping) {
  psd_psa->sp_bFullBright.value = TRUE;
  // Rotation and UV map are set but no texture is. The mapping still has to come out as identity,
  // so a rotation of 45 is not applied to the default texture.
  psd_psa->sp_fBaseRotation.value = 45;
  psd_psa->sp_idBaseUVMap.value = IDENT::FromString("Texture");
  psd_psa->sp_bFaceForward.value = TRUE;
  EXPECT_EQ(Render(), 1);
  const SRecordedSampler &rs = psd_cd->rd_arsSamplers[0];
  EXPECT_EQ(rs.rs_iTexture, gfx_aiDefaultTextures[GFX_TEX_DEFAULT]);
  EXPECT_TRUE(rs.rs_bSRGB);
  EXPECT_EQ(rs.rs_gtf, GFX_BILINEAR);
  EXPECT_EQ(rs.rs_gtwU, GFX_REPEAT);
  // Two rows of four floats, the first two of an identity matrix, expected in registers 26 and 27.
  const FLOAT afIdentity[8] = {1, 0, 0, 0, 0, 1, 0, 0};
  for (INDEX i = 0; i < 8; i++) EXPECT_EQ(VertexRegister(26)[i], afIdentity[i]) << i;
  // Face-forward needs pivots; without them it is off. No wind weights, no fog.
  EXPECT_FALSE(psd_cd->rd_abVertexBools[1]);
  EXPECT_FALSE(psd_cd->rd_abVertexBools[2]);
  EXPECT_FALSE(psd_cd->rd_abVertexBools[3]);
  // The colour arrays are off: colour 1, no illumination map.
  EXPECT_EQ(VertexRegister(28)[0], 0.0f);
  EXPECT_EQ(VertexRegister(28)[1], 1.0f);
  EXPECT_EQ(VertexRegister(28)[2], 0.0f);
}

TEST_F(PlainShaderDraw, NothingIsDrawnForBakesMissingArgumentsOrAFadedObject) {
  EXPECT_EQ(psd_psh->Render(psd_psa, 1), 0);
  EXPECT_EQ(psd_psh->Render(nullptr, 0xFFFEFFFEUL), 0);
  // A fully faded object gives no pass. The factor is global, so it goes back to 1 before the draw
  // further down, which expects one pass.
  shaSetFadeFactor(0.0f);
  EXPECT_EQ(Render(), 0);
  shaSetFadeFactor(1.0f);
  // One check covers the three attempts above: besides returning 0, none of them may have reached
  // the device.
  EXPECT_TRUE(psd_cd->rd_ardDraws.empty());
  // The depth pre-pass flag is back as it was after a draw.
  shaSetDepthPrepassFlag(TRUE);
  psd_psa->sp_bFullBright.value = TRUE;
  EXPECT_EQ(Render(), 1);
  EXPECT_TRUE(shaGetDepthPrepassFlag());
  shaSetDepthPrepassFlag(FALSE);
}

TEST_F(PlainShaderDraw, TheStateReportsTheBaseTextureOnlyForDiffuse) {
  psd_psa->sp_idBaseUVMap.value = IDENT::FromString("Texture");
  psd_psa->sp_fBaseStretchU.value = 2;
  psd_psa->sp_fBaseOffsetV.value = 0.25f;
  psd_psa->sp_eBlendType.value = GFU_BT_ADD;
  SShaderState ss;
  psd_psh->GetShaderState(psd_psa, &ss, TMM_DIFFUSE);
  EXPECT_EQ(ss.idUVMap, IDENT::FromString("Texture"));
  EXPECT_EQ(ss.fStretchU, 2.0f);
  EXPECT_EQ(ss.fOffsetV, 0.25f);
  // Additive blending lets the background show through, so the surface is reported neither as
  // opaque nor as occluding.
  EXPECT_FALSE(ss.bOpaque);
  EXPECT_FALSE(ss.bOccluding);
  EXPECT_EQ(ss.iMaxBones, 0);
  // A fresh state, so that nothing reported for the diffuse texture can linger in it. The stretch
  // of 2 set above must not appear for the normal map.
  SShaderState ssNormal;
  psd_psh->GetShaderState(psd_psa, &ssNormal, TMM_NORMALMAP);
  EXPECT_EQ(ssNormal.idUVMap, IDENT());
  EXPECT_EQ(ssNormal.fStretchU, 0.0f);
  EXPECT_EQ(ssNormal.fStretchV, 0.0f);
}

}  // namespace
