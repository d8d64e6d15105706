// The particle shader on the recording device: which variation a surface
// draws with, and the constants its programs get.
#include "Game/Project/Startup/ProjectEmbeddedFiles.h"
#include "Game/Project/Shaders/ParticleShader.h"
#include "Game/Project/Shaders/ParticleShaderArgs.h"
#include "Game/Project/Shaders/ParticleShaderService.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/SceneDepthConstants.h"
#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include <gtest/gtest.h>

namespace {

// The fixture draws one quad with the particle shader and reads the programs, constants and
// samplers off the recording device. The sources are registered before the service starts, since
// it makes its programs from them. Edge smoothing is a global switch that SetUp turns on and
// TearDown puts back.
class ParticleShaderDraw : public testing::Test {
protected:
  CCurrentDevice pds_cd;
  Ptr<CParticleShader> pds_psh;
  CParticleShaderArgs *pds_psa = nullptr;
  BOOL pds_bEdge = TRUE;
  Vector3f pds_avQuad[4] = {Vector3f(0, 0, 0), Vector3f(0, 1, 0), Vector3f(1, 1, 0), Vector3f(1, 0, 0)};
  COLOR pds_acol[4] = {0xFFFFFFFFUL, 0xFFFFFFFFUL, 0xFFFFFFFFUL, 0xFFFFFFFFUL};

  void SetUp() override {
    rttDeclareCore("Engine");
    if (modFindModule("BrovikVimo_Project") == nullptr) mdDeclareModule("BrovikVimo_Project");
    shaRegisterEngineSources();
    prjRegisterEmbeddedFiles();
    shaClearSourceCache();
    svcStartParticleShader();
    pds_psh = new (mdTypeOf<CParticleShader>()) CParticleShader;
    pds_psa = memNewTypedObject<CParticleShaderArgs>(mdTypeOf<CParticleShaderArgs>());
    pds_bEdge = sha_bEdgeSmoothing;
    sha_bEdgeSmoothing = TRUE;
    shaResetStreams();
    shaSetStreamFromMemory(SHA_POSITION, pds_avQuad, GFX_FLOAT3, sizeof(pds_avQuad), 12, IDENT());
    shaSetPrimitives(GFX_QUADS, 1, 0);
    renGetObjectLightList().Reset();
  }
  void TearDown() override {
    sha_bEdgeSmoothing = pds_bEdge;
    renGetObjectLightList().Reset();
    obDeleteObject(pds_psa);
    svcStopParticleShader();
  }
  // A register is four floats, so register i starts at float 4 * i. The pointer leads into the
  // device's own array and shows what the latest draw set.
  const FLOAT *VS(INDEX i) { return &pds_cd->rd_afVertexConstants[i * 4]; }
  const FLOAT *PS(INDEX i) { return &pds_cd->rd_afPixelConstants[i * 4]; }
};

TEST_F(ParticleShaderDraw, SoftnessPicksTheVariation) {
  // Either softness alone is enough for the soft programs, but only while the edge smoothing
  // setting is on; with it off, even two nonzero values draw sharp.
  const struct {
    BOOL bSetting;
    FLOAT fDepth, fNear;
    INDEX iSlot;
  } acCases[] = {
    {TRUE, 0, 0, PARTICLE_PROGRAM_SHARP},
    {TRUE, 2, 0, PARTICLE_PROGRAM_SOFT},
    {TRUE, 0, 0.5f, PARTICLE_PROGRAM_SOFT},
    {FALSE, 2, 2, PARTICLE_PROGRAM_SHARP},
  };
  for (const auto &c : acCases) {
    SCOPED_TRACE(c.fDepth);
    sha_bEdgeSmoothing = c.bSetting;
    pds_psa->sp_fDepthSoftness.value = c.fDepth;
    pds_psa->sp_fNearSoftness.value = c.fNear;
    EXPECT_EQ(pds_psh->Render(pds_psa, 0xFFFEFFFEUL), 1);
    // The pixel program is read from the last recorded draw and the vertex program from the
    // device; both must come from the same slot, as the two are made to work together.
    EXPECT_EQ(pds_cd->rd_ardDraws.back().rd_iPixelProgram, prj_pspParticlePrograms.psp_aiPixel[c.iSlot]);
    EXPECT_EQ(pds_cd->gd_iVertexProgram, prj_pspParticlePrograms.psp_aiVertex[c.iSlot]);
  }
  // With only a depth softness the near fade term is (0, 1) and the depth
  // one (1 / d, 0); the scene depth is on sampler 7.
  EXPECT_EQ(pds_cd->rd_ardDraws.size(), 4u);
  sha_bEdgeSmoothing = TRUE;
  pds_psa->sp_fDepthSoftness.value = 4;
  pds_psa->sp_fNearSoftness.value = 0;
  pds_psh->Render(pds_psa, 0xFFFEFFFEUL);
  // Each softness is a scale and an offset. A depth softness of 4 gives 1 / 4 = 0.25 and 0; a near
  // softness of 0 must not be divided by, so its pair is 0 and 1, a constant factor of 1.
  const FLOAT afSoftness[4] = {0.25f, 0, 0, 1};
  for (INDEX i = 0; i < 4; i++) EXPECT_EQ(PS(1)[i], afSoftness[i]) << i;
  // Depths are read unfiltered, as a blend of two depths across an edge would be a depth at which
  // nothing lies; clamping keeps the screen's border from wrapping round.
  EXPECT_EQ(pds_cd->rd_arsSamplers[7].rs_gtf, GFX_NEAREST);
  EXPECT_EQ(pds_cd->rd_arsSamplers[7].rs_gtwU, GFX_CLAMP);
}

TEST_F(ParticleShaderDraw, ShadeAmbientAndColourArraysReachTheVertexProgram) {
  // Without colour streams both masks are (0, 1): colour and illumination 1.
  pds_psa->sp_colIllumination.value = Color3f(0.5f, 0.25f, 0);
  renGetObjectLightList().oll_vAmbient = Vector3f(0.1f, 0.2f, 0.3f);
  EXPECT_EQ(pds_psh->Render(pds_psa, 0xFFFEFFFEUL), 1);
  // The default shade 127 doubles to about 1.
  EXPECT_NEAR(VS(4)[0], 0.996f, 0.001f);
  EXPECT_EQ(VS(4)[3], 1.0f);
  // Each pair is a scale for the stream's value and a constant to add: (0, 1) ignores the stream
  // and gives 1, (1, 0) takes the stream as it is.
  const FLOAT afMasks[4] = {0, 1, 0, 1};
  for (INDEX i = 0; i < 4; i++) EXPECT_EQ(VS(5)[i], afMasks[i]) << i;
  // Illumination and ambient light are added per channel: 0.5 + 0.1, 0.25 + 0.2 and 0 + 0.3.
  EXPECT_NEAR(VS(6)[0], 0.6f, 1e-4f);
  EXPECT_NEAR(VS(6)[1], 0.45f, 1e-4f);
  EXPECT_NEAR(VS(6)[2], 0.3f, 1e-4f);
  EXPECT_EQ(VS(6)[3], 0.0f);
  // A colour stream named by the colour map turns its mask to (1, 0).
  shaSetStreamFromMemory(SHA_COLOR0, pds_acol, GFX_COLOR, sizeof(pds_acol), 4, IDENT::FromString("Colors"));
  pds_psh->Render(pds_psa, 0xFFFEFFFEUL);
  EXPECT_EQ(VS(5)[0], 1.0f);
  EXPECT_EQ(VS(5)[1], 0.0f);
  // Only the colour pair has changed; there is still no illumination stream, so the second pair
  // stays (0, 1).
  EXPECT_EQ(VS(5)[2], 0.0f);
  EXPECT_EQ(VS(5)[3], 1.0f);
  // Without a texture sampler 0 has the default one, not sRGB, repeated.
  EXPECT_EQ(pds_cd->rd_arsSamplers[0].rs_iTexture, gfx_aiDefaultTextures[GFX_TEX_DEFAULT]);
  EXPECT_FALSE(pds_cd->rd_arsSamplers[0].rs_bSRGB);
}

TEST_F(ParticleShaderDraw, NothingForBakesAndTheStateOfTheDiffuseTexture) {
  // A bake, null arguments and a depth pass all return 0, not an error, and must leave the list of
  // draws empty.
  EXPECT_EQ(pds_psh->Render(pds_psa, 1), 0);
  EXPECT_EQ(pds_psh->Render(nullptr, 0xFFFEFFFEUL), 0);
  EXPECT_EQ(pds_psh->RenderDepth(pds_psa, nullptr, FALSE), 0);
  EXPECT_TRUE(pds_cd->rd_ardDraws.empty());
  SShaderState ss;
  pds_psh->GetShaderState(pds_psa, &ss, TMM_DIFFUSE);
  EXPECT_EQ(ss.idUVMap, IDENT::FromString("Texture"));
  EXPECT_EQ(ss.fStretchU, 1.0f);
  EXPECT_FALSE(ss.bOccluding);
  SShaderState ssOther;
  // For a kind of texture the shader does not have, the state holds an empty UV map name and a
  // stretch of 0.
  pds_psh->GetShaderState(pds_psa, &ssOther, TMM_NORMALMAP);
  EXPECT_EQ(ssOther.idUVMap, IDENT());
  EXPECT_EQ(ssOther.fStretchU, 0.0f);
}

}  // namespace
