// Lights taken one pass at a time: their constants, codes and samplers.
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Graphics/Shader/Common/LightCodes.h"
#include "Engine/Graphics/Shader/Common/ObjectLights.h"
#include "Engine/Graphics/Shader/Render/ExecutionModes.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Graphics/Tests/Shader/Common/CommonShadingFixture.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include <cmath>

#define OLT_SHADOW_TEXTURE 77
#define OLT_PROJECTOR_TEXTURE 78
#define OLT_SAMPLER 14

static CShaderLight oltMakeLight(INDEX iKind, BOOL bShadow) {
  CShaderLight ol;
  ol.ol_vColor = Vector3f(0.5f, 0.25f, 2.0f);
  ol.ol_vPosition = Vector3f(1, 2, 3);
  ol.ol_vDirection = Vector3f(0, -1, 0);
  ol.ol_fFalloffRange = 20.0f;
  switch (iKind) {
    case SHA_LIGHT_DISTANT: ol.ol_fConeA = ol.ol_fConeB = 1.0f; break;
    case SHA_LIGHT_SPOT: ol.ol_fConeA = 0.9f; ol.ol_fConeB = 0.7f; break;
    default: ol.ol_fConeA = ol.ol_fConeB = -1.0f; break;
  }
  if (bShadow) {
    ol.ol_spShadow.sp_iShadowTexture = OLT_SHADOW_TEXTURE;
    ol.ol_spShadow.sp_pixShadowSize = 512;
    for (INDEX i = 0; i < 16; i++) (&ol.ol_spShadow.sp_amViewProjections[0].m00)[i] = (FLOAT)(i + 1);
    ol.ol_spShadow.sp_vProjMapping = Vector4f(0.5f, -0.5f, 0.5f, 0.5f);
  }
  return ol;
}

TEST_F(CommonShading, CurrentLightKindComesFromTheConeValues) {
  struct SCase { FLOAT fA, fB; INDEX iKind; };
  static const SCase acCases[] = {
    {1.0f, 1.0f, SHA_LIGHT_DISTANT}, {0.2f, 1.0f, SHA_LIGHT_DISTANT}, {0.9f, 0.7f, SHA_LIGHT_SPOT},
    {-1.0f, -1.0f, SHA_LIGHT_OMNI},  {-1.0f, 0.5f, SHA_LIGHT_OMNI},  {0.5f, 1.5f, SHA_LIGHT_OMNI},
  };
  CObjectLightList &oll = renGetObjectLightList();
  EXPECT_EQ(shaGetCurrentLightKind(), SHA_LIGHT_NONE);
  for (const SCase &c : acCases) {
    oll.Reset();
    CShaderLight ol;
    ol.ol_fConeA = c.fA;
    ol.ol_fConeB = c.fB;
    oll.GiveLight(ol);
    EXPECT_EQ(shaGetCurrentLightKind(), c.iKind) << c.fA << " " << c.fB;
  }
}

TEST_F(CommonShading, LightWithoutShadowGetsItsConstantsAndDefaultSamplers) {
  renGetObjectLightList().GiveLight(oltMakeLight(SHA_LIGHT_SPOT, FALSE));
  ASSERT_EQ(shaPrepareObjectLights(FALSE), 1);
  FLOAT afLight[SHA_LIGHT_CONSTANTS], afShadow[SHA_SHADOW_CONSTANTS];
  EXPECT_EQ(shaSetupNextLight(OLT_SAMPLER, afLight, afShadow, SHA_RENDER_FLAGS_NORMAL), SHA_LIGHT_SPOT);
  const FLOAT fCone = 1.0f / (0.7f - 0.001f - (0.9f + 0.001f));
  const FLOAT afExpected[SHA_LIGHT_CONSTANTS] = {0.5f, 0.25f, 2, fCone, 1, 2, 3, 0.7f * fCone, 0, -1, 0, 20};
  for (INDEX i = 0; i < SHA_LIGHT_CONSTANTS; i++) EXPECT_FLOAT_EQ(afLight[i], afExpected[i]) << i;
  const SRecordedSampler &rsShadow = cs_cd->rd_arsSamplers[OLT_SAMPLER];
  EXPECT_EQ(rsShadow.rs_iTexture, gfx_aiDefaultTextures[GFX_TEX_DEFAULT]);
  EXPECT_EQ(rsShadow.rs_gtwU, GFX_BORDER);
  EXPECT_EQ(rsShadow.rs_gtf, GFX_BILINEAR);
  const SRecordedSampler &rsProjector = cs_cd->rd_arsSamplers[OLT_SAMPLER + 1];
  EXPECT_EQ(rsProjector.rs_iTexture, gfx_aiDefaultTextures[GFX_TEX_DEFAULT]);
  EXPECT_EQ(rsProjector.rs_gtwU, GFX_CLAMP);
  // The list is used up.
  EXPECT_EQ(shaSetupNextLight(OLT_SAMPLER, afLight, afShadow, SHA_RENDER_FLAGS_NORMAL), 0);
  EXPECT_EQ(shaGetCurrentLightKind(), SHA_LIGHT_NONE);
}

TEST_F(CommonShading, ShadowedLightsBindTheirBufferPerKind) {
  struct SCase { INDEX iKind; GfxTexWrap gtw; INDEX iCode; };
  static const SCase acCases[] = {
    // No projector: shadow without the projector bit.
    {SHA_LIGHT_DISTANT, GFX_BORDER, 0x09},
    {SHA_LIGHT_SPOT, GFX_BORDER, 0x0A},
    {SHA_LIGHT_OMNI, GFX_CLAMP, 0x0B},
  };
  for (const SCase &c : acCases) {
    renResetShaderLights();
    renGetObjectLightList().GiveLight(oltMakeLight(c.iKind, TRUE));
    shaPrepareObjectLights(FALSE);
    FLOAT afLight[SHA_LIGHT_CONSTANTS], afShadow[SHA_SHADOW_CONSTANTS];
    const INDEX iCode = shaSetupNextLight(OLT_SAMPLER, afLight, afShadow, SHA_RENDER_FLAGS_NORMAL);
    EXPECT_EQ(iCode, c.iCode) << c.iKind;
    EXPECT_TRUE(shaIsValidLightCode(iCode | SHA_LIGHT_AMBIENT));
    const SRecordedSampler &rs = cs_cd->rd_arsSamplers[OLT_SAMPLER];
    EXPECT_EQ(rs.rs_iTexture, OLT_SHADOW_TEXTURE);
    EXPECT_FALSE(rs.rs_bSRGB);
    EXPECT_EQ(rs.rs_gtwU, c.gtw);
    EXPECT_EQ(rs.rs_gtwW, c.gtw);
    EXPECT_EQ(rs.rs_gtf, GFX_BILINEAR);
    EXPECT_EQ(rs.rs_iAnisotropy, 1);
    EXPECT_EQ(rs.rs_colBorder, 0xFFFFFFFFUL);
    // c33: shadow values, c34: size and its inverse, c35-c38: the matrix.
    EXPECT_EQ(afShadow[0], 0.5f);
    EXPECT_EQ(afShadow[1], -0.5f);
    EXPECT_EQ(afShadow[4], 512.0f);
    EXPECT_EQ(afShadow[5], 1.0f / 512.0f);
    for (INDEX i = 0; i < 16; i++) EXPECT_EQ(afShadow[8 + i], (FLOAT)(i + 1)) << i;
  }
  // Filtering in the program: point sampling.
  sha_bShadowFiltering = 2;
  renResetShaderLights();
  renGetObjectLightList().GiveLight(oltMakeLight(SHA_LIGHT_SPOT, TRUE));
  shaPrepareObjectLights(FALSE);
  FLOAT afLight[SHA_LIGHT_CONSTANTS], afShadow[SHA_SHADOW_CONSTANTS];
  shaSetupNextLight(OLT_SAMPLER, afLight, afShadow, SHA_RENDER_FLAGS_NORMAL);
  EXPECT_EQ(cs_cd->rd_arsSamplers[OLT_SAMPLER].rs_gtf, GFX_NEAREST);
}

TEST_F(CommonShading, ShadowNeedsAReceiverAndPixelPrograms30) {
  FLOAT afLight[SHA_LIGHT_CONSTANTS], afShadow[SHA_SHADOW_CONSTANTS];
  shaSetObjectPlacement(Matrix34f::Identity(), Box3f(-1, -1, -1, 1, 1, 1), FALSE, FALSE);
  renGetObjectLightList().GiveLight(oltMakeLight(SHA_LIGHT_OMNI, TRUE));
  shaPrepareObjectLights(FALSE);
  EXPECT_EQ(shaSetupNextLight(OLT_SAMPLER, afLight, afShadow, SHA_RENDER_FLAGS_NORMAL), SHA_LIGHT_OMNI);
  EXPECT_EQ(cs_cd->rd_arsSamplers[OLT_SAMPLER].rs_iTexture, gfx_aiDefaultTextures[GFX_TEX_DEFAULT]);
  EXPECT_EQ(afShadow[8], 0.0f);

  shaSetObjectPlacement(Matrix34f::Identity(), Box3f(-1, -1, -1, 1, 1, 1), TRUE, FALSE);
  gfx_iPixelProgramVersion = 20;
  renResetShaderLights();
  renGetObjectLightList().GiveLight(oltMakeLight(SHA_LIGHT_OMNI, TRUE));
  shaPrepareObjectLights(FALSE);
  EXPECT_EQ(shaSetupNextLight(OLT_SAMPLER, afLight, afShadow, SHA_RENDER_FLAGS_NORMAL), SHA_LIGHT_OMNI);
}

TEST_F(CommonShading, CascadedDistantLightGetsScaledSplitsAndDepthRanges) {
  CShaderLight ol = oltMakeLight(SHA_LIGHT_DISTANT, TRUE);
  const FLOAT afSplits[4] = {10, 40, 160, 640};
  std::copy(afSplits, afSplits + 4, ol.ol_spShadow.sp_afCascadeRadii);
  for (INDEX i = 0; i < 4; i++) {
    ol.ol_spShadow.sp_afCascadeNear[i] = (FLOAT)i;
    ol.ol_spShadow.sp_afCascadeFar[i] = (FLOAT)(i + 4);
  }
  ol.ol_spShadow.sp_amViewProjections[3].m23 = 9.0f;
  renGetObjectLightList().GiveLight(ol);
  shaPrepareObjectLights(FALSE);
  sha_fCascadeChoiceBias = 5.0f;
  FLOAT afLight[SHA_LIGHT_CONSTANTS], afShadow[SHA_SHADOW_CONSTANTS];
  EXPECT_EQ(shaSetupNextLight(OLT_SAMPLER, afLight, afShadow, SHA_RENDER_FLAGS_NORMAL), 0x09);
  EXPECT_FLOAT_EQ(sha_fCascadeChoiceBias, 0.99f);
  for (INDEX i = 0; i < 4; i++) {
    EXPECT_FLOAT_EQ(afShadow[i], afSplits[i] * (1.0f - 0.99f)) << i;
    EXPECT_FLOAT_EQ(afShadow[60 + i * 2], 0.25f) << i;
    EXPECT_FLOAT_EQ(afShadow[61 + i * 2], -(FLOAT)i / 4.0f) << i;
  }
  EXPECT_EQ(afShadow[24], 1.0f);       // first cascade matrix, m00
  EXPECT_EQ(afShadow[24 + 35], 9.0f);  // third cascade matrix, m23
}

TEST_F(CommonShading, DistantLightDepthsAreReadInTheLightBoxRange) {
  // A light box from 100 behind the light to 100 before it: the stored
  // linear depth d / 100 becomes the box's (d + 100) / 200.
  CShaderLight ol = oltMakeLight(SHA_LIGHT_DISTANT, TRUE);
  mthMakeOrthographicMatrix(ol.ol_spShadow.sp_amProjections[0], -1, 1, 1, -1, -100, 100);
  const FLOAT afCases[2][2] = {{0, 0}, {0.25f, 0.75f}};  // uncascaded; cascade ranges
  for (const FLOAT *afRange : afCases) {
    CShaderLight olCase = ol;
    if (afRange[1] > 0.0f) {
      for (INDEX i = 0; i < 4; i++) {
        olCase.ol_spShadow.sp_afCascadeRadii[i] = 1.0f;
        olCase.ol_spShadow.sp_afCascadeNear[i] = afRange[0];
        olCase.ol_spShadow.sp_afCascadeFar[i] = afRange[1];
      }
    }
    renResetShaderLights();
    renGetObjectLightList().GiveLight(olCase);
    shaPrepareObjectLights(FALSE);
    FLOAT afLight[SHA_LIGHT_CONSTANTS], afShadow[SHA_SHADOW_CONSTANTS];
    shaSetupNextLight(OLT_SAMPLER, afLight, afShadow, SHA_RENDER_FLAGS_NORMAL);
    const FLOAT fScale = afRange[1] > 0.0f ? 1.0f / (afRange[1] - afRange[0]) : 1.0f;
    EXPECT_FLOAT_EQ(afShadow[60], 0.5f * fScale);
    EXPECT_FLOAT_EQ(afShadow[61], (0.5f - afRange[0]) * fScale);
    // The quadrants of the cascades, or the whole canvas.
    EXPECT_FLOAT_EQ(afShadow[6], afRange[1] > 0.0f ? 0.5f : 1.0f);
  }
}

TEST_F(CommonShading, SpotProjectorBindsOnTheNextSamplerWithShadowVariation) {
  Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->tx_ulFlags = TXF_ATLASINGCHECKED;
  ptx->tx_iGfxTexture = OLT_PROJECTOR_TEXTURE;
  for (BOOL bShadow : {TRUE, FALSE}) {
    renResetShaderLights();
    CShaderLight ol = oltMakeLight(SHA_LIGHT_SPOT, bShadow);
    ol.ol_spShadow.sp_ptxProjector = ptx;
    for (INDEX i = 0; i < 16; i++) (&ol.ol_spShadow.sp_amViewProjections[0].m00)[i] = 2.0f;
    renGetObjectLightList().GiveLight(ol);
    shaPrepareObjectLights(FALSE);
    FLOAT afLight[SHA_LIGHT_CONSTANTS], afShadow[SHA_SHADOW_CONSTANTS];
    const INDEX iCode = shaSetupNextLight(OLT_SAMPLER, afLight, afShadow, SHA_RENDER_FLAGS_NORMAL);
    // A projector alone still projects through the shadow matrix, in a
    // variation that exists.
    EXPECT_EQ(iCode, 0x1A) << bShadow;
    EXPECT_TRUE(shaIsValidLightCode(iCode));
    EXPECT_EQ(afShadow[8], 2.0f);
    EXPECT_EQ(cs_cd->rd_arsSamplers[OLT_SAMPLER + 1].rs_iTexture, OLT_PROJECTOR_TEXTURE);
    EXPECT_TRUE(cs_cd->rd_arsSamplers[OLT_SAMPLER + 1].rs_bSRGB);
    EXPECT_EQ(cs_cd->rd_arsSamplers[OLT_SAMPLER].rs_iTexture,
              bShadow ? OLT_SHADOW_TEXTURE : gfx_aiDefaultTextures[GFX_TEX_DEFAULT]);
  }
  // Distant lights take no projector.
  renResetShaderLights();
  CShaderLight ol = oltMakeLight(SHA_LIGHT_DISTANT, FALSE);
  ol.ol_spShadow.sp_ptxProjector = ptx;
  renGetObjectLightList().GiveLight(ol);
  shaPrepareObjectLights(FALSE);
  FLOAT afLight[SHA_LIGHT_CONSTANTS], afShadow[SHA_SHADOW_CONSTANTS];
  EXPECT_EQ(shaSetupNextLight(OLT_SAMPLER, afLight, afShadow, SHA_RENDER_FLAGS_NORMAL), SHA_LIGHT_DISTANT);
  renResetShaderLights();
  ptx->tx_iGfxTexture = 0;  // not the device's: never released
}

TEST_F(CommonShading, RenderFlagsPickLightsAndTheTakenOneMovesToTheFront) {
  CObjectLightList &oll = renGetObjectLightList();
  oll.GiveLight(oltMakeLight(SHA_LIGHT_OMNI, FALSE));
  oll.GiveLight(oltMakeLight(SHA_LIGHT_DISTANT, FALSE));
  oll.GiveLight(oltMakeLight(SHA_LIGHT_SPOT, FALSE));
  ASSERT_EQ(shaPrepareObjectLights(TRUE), 3);
  FLOAT afLight[SHA_LIGHT_CONSTANTS], afShadow[SHA_SHADOW_CONSTANTS];
  const ULONG ulFlags = SHA_RENDER_DISTANT_LIGHTS | SHA_RENDER_SPOT_LIGHTS;
  EXPECT_EQ(shaSetupNextLight(OLT_SAMPLER, afLight, afShadow, ulFlags), SHA_LIGHT_DISTANT);
  EXPECT_EQ(oll.oll_iCurrent, 1);
  EXPECT_EQ(oll[0].ol_fConeB, 1.0f);
  EXPECT_EQ(oll[1].ol_fConeA, -1.0f);  // the omni light took its place
  EXPECT_EQ(shaSetupNextLight(OLT_SAMPLER, afLight, afShadow, ulFlags), SHA_LIGHT_SPOT);
  EXPECT_EQ(shaSetupNextLight(OLT_SAMPLER, afLight, afShadow, ulFlags), 0);
  EXPECT_EQ(shaSetupNextLight(OLT_SAMPLER, afLight, afShadow, SHA_RENDER_OMNI_LIGHTS), 0);
}

TEST_F(CommonShading, ConeValuesThatMeetGiveAFiniteFactor) {
  struct SCase { FLOAT fA, fB, fFactor; };
  static const SCase acCases[] = {
    {-0.001f, 0.001f, 1e6f},             // divisor exactly 0: positive
    {-0.001f, 0.001f + 5e-7f, 1e6f},     // below 1e-6: kept at 1e-6
    {-0.001f, 0.001f - 5e-7f, -1e6f},    // below 1e-6, negative: its sign stays
    {1.0f, 1.0f, -500.0f},        // distant and omni lights: -0.002
    {-1.0f, -1.0f, -500.0f},
    {0.9f, 0.7f, 1.0f / (0.7f - 0.001f - 0.901f)},
  };
  for (const SCase &c : acCases) {
    const FLOAT f = shaGetLightConeFactor(c.fA, c.fB);
    EXPECT_TRUE(std::isfinite(f)) << c.fA << " " << c.fB;
    EXPECT_NEAR(f, c.fFactor, std::fabs(c.fFactor) * 1e-3f) << c.fA << " " << c.fB;
  }
  // Through the light block as well.
  CShaderLight ol = oltMakeLight(SHA_LIGHT_SPOT, FALSE);
  ol.ol_fConeA = -0.001f;
  ol.ol_fConeB = 0.001f;
  renGetObjectLightList().GiveLight(ol);
  shaPrepareObjectLights(FALSE);
  FLOAT afLight[SHA_LIGHT_CONSTANTS], afShadow[SHA_SHADOW_CONSTANTS];
  shaSetupNextLight(OLT_SAMPLER, afLight, afShadow, SHA_RENDER_FLAGS_NORMAL);
  for (FLOAT f : afLight) EXPECT_TRUE(std::isfinite(f));
}

TEST_F(CommonShading, PreparingAddsTheDefaultLightOnlyWhereNothingElseLights) {
  cs_vrc.vrc_fLightHeading = 90.0f;
  ASSERT_EQ(shaPrepareObjectLights(TRUE), 1);
  CObjectLightList &oll = renGetObjectLightList();
  const FLOAT fExposure = cs_cd->GetHDRExposureScale();
  EXPECT_FLOAT_EQ(oll[0].ol_vColor.x, 1.25f * fExposure);
  EXPECT_FLOAT_EQ(oll.oll_vAmbient.y, 0.25f * fExposure);
  EXPECT_EQ(shaGetCurrentLightKind(), SHA_LIGHT_DISTANT);
  // Turned a quarter about the vertical: x takes z, z takes -x.
  EXPECT_NEAR(oll[0].ol_vDirection.x, 0.57735f, 1e-5f);
  EXPECT_NEAR(oll[0].ol_vDirection.y, -1.0f, 1e-5f);
  EXPECT_NEAR(oll[0].ol_vDirection.z, 0.57735f, 1e-5f);

  // Not asked, not allowed by the scene, or with a probe: no default light.
  renResetShaderLights();
  EXPECT_EQ(shaPrepareObjectLights(FALSE), 0);
  cs_vrc.vrc_bAllowDefaultLight = FALSE;
  EXPECT_EQ(shaPrepareObjectLights(TRUE), 0);
  cs_vrc.vrc_bAllowDefaultLight = TRUE;
  const FLOAT afCoefficients[36] = {1};
  oll.AddProbe(afCoefficients, nullptr, 0.5f);
  EXPECT_EQ(shaPrepareObjectLights(TRUE), 0);

  // Full bright: no lights, white ambient.
  oll.GiveLight(oltMakeLight(SHA_LIGHT_OMNI, FALSE));
  cs_vrc.vrc_eRenderingMode = RSM_FULLBRIGHT;
  EXPECT_EQ(shaPrepareObjectLights(TRUE), 0);
  EXPECT_EQ(oll.Count(), 0);
  EXPECT_EQ(oll.oll_vAmbient.x, 1.0f);
  EXPECT_EQ(oll.oll_vAmbient.z, 1.0f);
}

// The added pass of a spot or omni light keeps to the screen rectangle of
// its reach; distant lights, and lights that reach the viewer, take none.
TEST_F(CommonShading, AnAddedLightPassKeepsToTheRectangleOfTheLightsReach) {
  CDrawPort dp;
  dp.dp_slFullRight = dp.dp_slVisRight = 640;
  dp.dp_slFullBottom = dp.dp_slVisBottom = 480;
  cs_cd->gd_pdpCurrent = &dp;
  Matrix44f mProjection;
  mthPerspectiveFromVerticalFOV(mProjection, 90.0f, 640.0f / 480.0f, 0.1f, 1000.0f);
  cs_cd->SetProjection(mProjection);
  cs_cd->SetViewPlacement(Matrix34f::Identity());
  // Ahead is the side of z whose points project in front of the viewer.
  const FLOAT fAhead = (mProjection * Vector4f(0, 0, -10, 1)).w > 0 ? -1.0f : 1.0f;
  struct SCase {
    INDEX iKind;
    Vector3f vPosition, vDirection;
    FLOAT fRange;
    BOOL bScissor, bEmpty;
  };
  const SCase acCases[] = {
    {SHA_LIGHT_OMNI, Vector3f(0, 0, 10 * fAhead), Vector3f(0, -1, 0), 1.0f, TRUE, FALSE},
    {SHA_LIGHT_SPOT, Vector3f(0, 0, 10 * fAhead), Vector3f(0, -1, 0), 2.0f, TRUE, FALSE},
    {SHA_LIGHT_DISTANT, Vector3f(0, 0, 10 * fAhead), Vector3f(0, -1, 0), 1.0f, FALSE, FALSE},
    // Far to the side ahead, and wholly behind the viewer: nothing on screen.
    {SHA_LIGHT_OMNI, Vector3f(100, 0, 10 * fAhead), Vector3f(0, -1, 0), 1.0f, TRUE, TRUE},
    {SHA_LIGHT_OMNI, Vector3f(0, 0, -10 * fAhead), Vector3f(0, -1, 0), 3.0f, TRUE, TRUE},
  };
  // The one light of the kind as the next pass's, and its scissor.
  auto ScissorOfTheLight = [this](INDEX iKind, const Vector3f &vPosition, const Vector3f &vDirection, FLOAT fRange) {
    renResetShaderLights();
    CShaderLight ol = oltMakeLight(iKind, FALSE);
    ol.ol_vPosition = vPosition;
    ol.ol_vDirection = vDirection;
    ol.ol_fFalloffRange = fRange;
    renGetObjectLightList().GiveLight(ol);
    shaPrepareObjectLights(FALSE);
    FLOAT afLight[SHA_LIGHT_CONSTANTS], afShadow[SHA_SHADOW_CONSTANTS];
    EXPECT_NE(shaSetupNextLight(OLT_SAMPLER, afLight, afShadow, SHA_RENDER_FLAGS_NORMAL), 0);
    shaScissorToCurrentLight();
    return cs_cd->rd_apixScissor;
  };
  // Around the viewer, and behind it reaching past its plane: the whole
  // screen, or no scissor.
  const SCase acWhole[] = {
    {SHA_LIGHT_OMNI, Vector3f(0.5f, 0, 0), Vector3f(0, -1, 0), 3.0f, TRUE, FALSE},
    {SHA_LIGHT_OMNI, Vector3f(0, 0, -2 * fAhead), Vector3f(0, -1, 0), 3.0f, TRUE, FALSE},
  };
  for (const SCase &c : acWhole) {
    const PIX *apix = ScissorOfTheLight(c.iKind, c.vPosition, c.vDirection, c.fRange);
    EXPECT_TRUE(apix[2] < 0 || (apix[0] <= 0 && apix[1] <= 0 && apix[0] + apix[2] >= 640 && apix[1] + apix[3] >= 480))
      << apix[0] << " " << apix[1] << " " << apix[2] << " " << apix[3];
  }
  // A spot before the viewer whose cone reaches back past it: its
  // rectangle still ends at the cone, short of the screen's top.
  {
    const PIX *apix = ScissorOfTheLight(SHA_LIGHT_SPOT, Vector3f(0, 0, 3 * fAhead), Vector3f(0, -1, 0), 8.0f);
    EXPECT_GE(apix[1], 200);
    EXPECT_GT(apix[3], 0);
  }
  for (const SCase &c : acCases) {
    const PIX *apix = ScissorOfTheLight(c.iKind, c.vPosition, c.vDirection, c.fRange);
    if (!c.bScissor) {
      EXPECT_LT(apix[2], 0) << c.iKind << " " << c.vPosition.x;
      continue;
    }
    if (c.bEmpty) {
      // Left of the screen's right edge it holds nothing: all to the right.
      EXPECT_TRUE(apix[2] == 0 || apix[0] >= 640) << apix[0] << " " << apix[2];
      continue;
    }
    // The light's centre, the middle of the screen, lies inside; the
    // rectangle is a part of the screen only.
    ASSERT_GT(apix[2], 0);
    ASSERT_GT(apix[3], 0);
    EXPECT_LE(apix[0], 320);
    EXPECT_GE(apix[0] + apix[2], 320);
    EXPECT_LE(apix[1], 240);
    EXPECT_GE(apix[1] + apix[3], 240);
    EXPECT_LT(apix[2], 640);
    EXPECT_LT(apix[3], 480);
    // The sphere's rectangle: at least the projected range each way from
    // the centre, at most that of its box's nearer face, a pixel of margin.
    const Vector4f vEdge = mProjection * Vector4f(0, c.fRange, 10 * fAhead, 1);
    const FLOAT fRadius = vEdge.y / vEdge.w * 240.0f;
    if (c.iKind == SHA_LIGHT_OMNI) {
      EXPECT_GE(apix[3], 2 * fRadius);
      EXPECT_LE(apix[3], 2 * fRadius * 10.0f / (10.0f - c.fRange) + 4);
    }
    // The spot looks down: its cone lies below the light only, so the
    // rectangle begins at the light's height, far below its sphere's top.
    if (c.iKind == SHA_LIGHT_SPOT) {
      EXPECT_GE(apix[1], 236);
      EXPECT_LT(apix[1], 244);
    }
  }
  shaEndLightScissor();
  EXPECT_LT(cs_cd->rd_apixScissor[2], 0);
  cs_cd->gd_pdpCurrent = nullptr;
}
