// The cube-reflection shader on the recording device: its arguments'
// normalisation and upgrade, its older class names, the fade of its
// reflection colour, its reflection map and variations, and its depth pass.
#include "Shaders/CubeReflection/CubeReflectionShader.h"
#include "Shaders/CubeReflection/CubeReflectionShaderArgs.h"
#include "Shaders/Tests/LitQuadScene.h"
#include "Shaders/Tests/ShaderArgsFileSupport.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include <gtest/gtest.h>

namespace {

// Member order matters. The device is constructed before the scene, so it is current while the
// scene sets its streams, and it is destroyed after the scene has reset them. SetUp runs after
// both, when the shader sources are already registered.
class CubeReflectionShader : public testing::Test {
protected:
  CCurrentDevice crs_cd;
  CLitQuadScene crs_lqs;
  Ptr<CCubeReflectionShader> crs_psh;
  CCubeReflectionShaderArgs *crs_psa = nullptr;

  void SetUp(void) override {
    shaSetupCubeReflectionShaderPrograms();
    crs_psh = memNewTypedObject<CCubeReflectionShader>(mdTypeOf<CCubeReflectionShader>());
    // Tests change this clone freely while the shader's default arguments stay untouched. The
    // fixture owns it and deletes it in TearDown.
    crs_psa = static_cast<CCubeReflectionShaderArgs *>(crs_psh->GetDefaultArgs()->Clone());
  }
  void TearDown(void) override {
    if (crs_psa != nullptr) obDeleteObject(crs_psa);
    shaReleaseCubeReflectionShaderPrograms();
  }
  Vector4f PixelRegister(INDEX i) {
    // The constants are a flat array with four floats to a register, so register 19 starts at
    // float 76.
    const FLOAT *pf = crs_cd->rd_afPixelConstants + i * 4;
    return Vector4f(pf[0], pf[1], pf[2], pf[3]);
  }
  // The variation of the pixel program of the last draw; -1 for none.
  INDEX DrawnVariation(void) {
    if (crs_cd->rd_ardDraws.empty()) return -1;
    // Finds the variation by comparing program handles, since the draw records the handle and not
    // the index. The index is itself a set of flags, which is why tests can compare it with values
    // such as SHA_CUBEREFLECTION_NORMAL_MAP.
    for (INDEX i = 0; i < SHA_CUBEREFLECTION_VARIATIONS; i++) {
      if (sha_cspCubeReflectionShader.csp_aiPixelPrograms[i] == crs_cd->rd_ardDraws.back().rd_iPixelProgram) return i;
    }
    return -1;
  }
};

TEST_F(CubeReflectionShader, FadingATranslucentSurfaceFadesItsReflection) {
  crs_psa->sp_eBlendType.value = GFU_BT_TRANSLUCENT;
  shaSetFadeFactor(0.5f);
  EXPECT_EQ(crs_psh->Render(crs_psa, SHA_RENDER_FLAGS_NORMAL), 1);
  // Unfaded, the register is all ones, as checked below. At fade 0.5 the alpha drops once to 0.5,
  // while the colour drops to 0.25, which is 0.5 times 0.5.
  EXPECT_EQ(PixelRegister(0), Vector4f(0.25f, 0.25f, 0.25f, 0.5f));
  // The translucent blend fades toward alpha 0 (mask 0, colour 1, alpha 0).
  EXPECT_EQ(PixelRegister(2), Vector4f(0.0f, 0.0f, 1.0f, 0.0f));
  // Unfaded, and not drawn at all at fade 0.
  shaSetFadeFactor(1.0f);
  crs_psh->Render(crs_psa, SHA_RENDER_FLAGS_NORMAL);
  EXPECT_EQ(PixelRegister(0), Vector4f(1, 1, 1, 1));
  shaSetFadeFactor(0.0f);
  // The return value counts what was drawn, so 0 means the surface was skipped altogether.
  EXPECT_EQ(crs_psh->Render(crs_psa, SHA_RENDER_FLAGS_NORMAL), 0);
}

TEST_F(CubeReflectionShader, TheReflectionMapNeedsAColourAndACube) {
  Ptr<CTexture> ptxCube = lqsTexture(TXF_RGBA8, TXF_CUBEMAP);
  crs_psa->sp_ptxReflection.value = ptxCube;
  crs_psa->sp_fReflBlur.value = 0.5f;
  // Black with alpha 1: the alpha alone does not make the reflection count, so the default cube is
  // bound although a real cube is set.
  crs_psa->sp_vcolReflection.value = Color4f(0, 0, 0, 1);
  crs_psh->Render(crs_psa, SHA_RENDER_FLAGS_NORMAL);
  EXPECT_EQ(crs_cd->rd_arsSamplers[1].rs_iTexture, gfx_aiDefaultTextures[GFX_TEX_HALF_WHITE_CUBE]);
  // The w component tells the two cases apart: 0 while a default cube stands in, 4 once the shader
  // uses the cube it was given.
  EXPECT_EQ(PixelRegister(1).w, 0.0f);
  crs_psa->sp_vcolReflection.value = Color4f(1, 1, 1, 1);
  crs_psh->Render(crs_psa, SHA_RENDER_FLAGS_NORMAL);
  EXPECT_EQ(PixelRegister(1).w, 4.0f);
  // A flat texture is reported, and the white cube stands in.
  crs_psa->sp_ptxReflection.value = lqsTexture(TXF_RGBA8);
  // Reports go out once per text through the console's output.
  svcStartConsole();
  // Must exist before the render, because the warning is written during it.
  CLogLines ll(LL_WARNING);
  // The wrong kind of texture does not stop the draw, which still returns 1.
  EXPECT_EQ(crs_psh->Render(crs_psa, SHA_RENDER_FLAGS_NORMAL), 1);
  EXPECT_TRUE(ll.HasSubstring("Reflection texture has to be a cube-map"));
  svcStopConsole();
  EXPECT_EQ(PixelRegister(1).w, 0.0f);
}

TEST_F(CubeReflectionShader, VariationsFollowTheMapsInUse) {
  EXPECT_EQ(crs_psh->Render(crs_psa, SHA_RENDER_FLAGS_NORMAL), 1);
  EXPECT_EQ(DrawnVariation(), 0);
  static const IDENT idTexture("Texture");
  Ptr<CTexture> ptxNormal = lqsTexture(TXF_RGBA8, TXF_NORMAP), ptxHeight = lqsTexture(TXF_RGBA8);
  crs_psa->sp_ptxNormal.value = ptxNormal;
  crs_psa->sp_idNormalUVMap.value = idTexture;
  crs_psa->sp_ptxHeight.value = ptxHeight;
  // The parallax method is a global shared with other tests, so it is kept here and restored once
  // both settings have been tried.
  const INDEX iOldMethod = sha_iParallaxMappingMethod;
  sha_iParallaxMappingMethod = 1;
  crs_psh->Render(crs_psa, SHA_RENDER_FLAGS_NORMAL);
  EXPECT_EQ(DrawnVariation(), SHA_CUBEREFLECTION_NORMAL_MAP | SHA_CUBEREFLECTION_PARALLAX);
  EXPECT_FLOAT_EQ(PixelRegister(19).x, 0.1f);
  // This is 0.025. Neither it nor 0.1 has an exact binary form, so the comparison allows a few
  // units of rounding.
  EXPECT_FLOAT_EQ(PixelRegister(19).z, 5.0f * 0.005f);
  // Without parallax mapping the variation never has it.
  sha_iParallaxMappingMethod = 0;
  crs_psh->Render(crs_psa, SHA_RENDER_FLAGS_NORMAL);
  EXPECT_EQ(DrawnVariation(), SHA_CUBEREFLECTION_NORMAL_MAP);
  sha_iParallaxMappingMethod = iOldMethod;
  // Bakes draw nothing.
  EXPECT_EQ(crs_psh->Render(crs_psa, 1), 0);
}

// Tries the refusals in turn: a blend other than opaque, a fade below 1, and null arguments. Each
// returns 0.
TEST_F(CubeReflectionShader, DepthOnlyWhenOpaqueAndNotFading) {
  const FLOAT afRange[2] = {0.0f, 1.0f};
  crs_psa->sp_eBlendType.value = GFU_BT_ADD;
  EXPECT_EQ(crs_psh->RenderDepth(crs_psa, afRange, FALSE), 0);
  crs_psa->sp_eBlendType.value = GFU_BT_OPAQUE;
  crs_psa->sp_bDoubleSided.value = TRUE;
  // With the blend back at opaque, the fade is the reason left to refuse, and 0.9 already counts
  // as fading.
  shaSetFadeFactor(0.9f);
  crs_cd->SetCullFace(GFX_BACK);
  EXPECT_EQ(crs_psh->RenderDepth(crs_psa, afRange, FALSE), 0);
  // The surface is double sided, yet a refused pass must leave the cull face as the caller set it.
  EXPECT_EQ(crs_cd->gd_gpfCullFace, GFX_BACK);
  EXPECT_EQ(crs_psh->RenderDepth(nullptr, afRange, FALSE), 0);
}

TEST_F(CubeReflectionShader, StateReportsTheHeightMapWithTheNormalMapping) {
  Ptr<CTexture> ptxHeight = lqsTexture(TXF_RGBA8);
  crs_psa->sp_ptxHeight.value = ptxHeight;
  crs_psa->sp_idNormalUVMap.value = IDENT("Normal");
  crs_psa->sp_fNormStretchU.value = 2.0f;
  SShaderState ss;
  ss.bInstancing = TRUE;
  // The height map has no UV map of its own here: its name and stretch are those of the normal
  // map.
  crs_psh->GetShaderState(crs_psa, &ss, TMM_HEIGHTMAP);
  EXPECT_EQ(ss.ptexTexture, ptxHeight.Get());
  EXPECT_EQ(ss.idUVMap, IDENT("Normal"));
  EXPECT_EQ(ss.fStretchU, 2.0f);
  // The caller's instancing stays.
  EXPECT_TRUE(ss.bInstancing);
  // Reuses the filled state, so the texture and UV map of the previous call have to be cleared and
  // not merely left unset.
  crs_psh->GetShaderState(crs_psa, &ss, TMM_DIFFUSE);
  EXPECT_EQ(ss.ptexTexture, nullptr);
  EXPECT_EQ(ss.idUVMap, IDENT());
}

// These tests work on arguments alone, so they need the declared types but no device or scene.
class CubeReflectionShaderArgs : public ::testing::Test {
protected:
  void SetUp(void) override { sftDeclareShadersModule(); }
};

TEST_F(CubeReflectionShaderArgs, AHeightMapWithoutAlphaLosesBiasAndDepth) {
  CCubeReflectionShaderArgs sa;
  sa.sp_fHeightBias.value = 150.0f;
  sa.Validate();
  // 150 is above the upper bound and is cut to 100.
  EXPECT_EQ(sa.sp_fHeightBias.value, 100.0f);
  EXPECT_TRUE(sa.sp_bFullBright.value);
  // This format has no alpha channel to take heights from, so the next Validate sets bias and
  // depth to 0.
  sa.sp_ptxHeight.value = lqsTexture(TXF_RGB8);
  sa.Validate();
  EXPECT_EQ(sa.sp_fHeightBias.value, 0.0f);
  EXPECT_EQ(sa.sp_fHeightDepth.value, 0.0f);
  // A fresh object, because the first one's bias and depth are already 0. With an alpha format the
  // defaults of 5 and 0.5 survive.
  CCubeReflectionShaderArgs saAlpha;
  saAlpha.sp_ptxHeight.value = lqsTexture(TXF_A8);
  saAlpha.Validate();
  EXPECT_EQ(saAlpha.sp_fHeightBias.value, 5.0f);
  EXPECT_EQ(saAlpha.sp_fHeightDepth.value, 0.5f);
}

TEST_F(CubeReflectionShaderArgs, ShadeLoadsAsMultiplyWithTheReflectionDoubled) {
  CCubeReflectionShaderArgs sa;
  sa.sp_eBlendType.value = GFU_BT_SHADE;
  CLogLines ll(LL_WARNING);
  // The replacement happens on the reading side, so the object in memory keeps its shade blend and
  // the returned one has multiply. The colour goes from 1 to 2 while alpha stays 1. The caller
  // deletes the result.
  CCubeReflectionShaderArgs *psa = sftRoundTrip(sa);
  ASSERT_NE(psa, nullptr);
  EXPECT_EQ(psa->sp_eBlendType.value, GFU_BT_MULTIPLY);
  EXPECT_EQ(psa->sp_vcolReflection.value, Color4f(2, 2, 2, 1));
  EXPECT_TRUE(psa->sp_bFullBright.value);
  EXPECT_TRUE(ll.HasPrefix("CubeReflection shader in object ["));
  EXPECT_TRUE(ll.HasSubstring("]       \"shade\" blending mode was replaced with \"multiply\""));
  obDeleteObject(psa);
}

TEST_F(CubeReflectionShaderArgs, TheOlderClassNamesReadAsTheNewClasses) {
  EXPECT_EQ(mdFindDataTypeByFormerName(IDENT::FromString("CCubeReflectionArgs")),
            mdTypeOf<CCubeReflectionShaderArgs>());
  EXPECT_EQ(mdFindDataTypeByFormerName(IDENT::FromString("CCubeReflection")), mdTypeOf<CCubeReflectionShader>());
  CCubeReflectionShaderArgs sa;
  sa.sp_fFresnelTerm.value = 0.75f;
  const std::string strBytes = sftWriteArgs(sa);
  // Written data still carries the former name. The newer name CCubeReflectionShaderArgs does not
  // contain this text, so the match cannot come from it. Reading then has to lead back to the new
  // class.
  EXPECT_NE(strBytes.find("CCubeReflectionArgs"), std::string::npos);
  CDataType *pdtRead = nullptr;
  CObject *pob = sftReadObject(strBytes, &pdtRead);
  ASSERT_NE(pob, nullptr);
  EXPECT_EQ(pdtRead, mdTypeOf<CCubeReflectionShaderArgs>());
  EXPECT_EQ(static_cast<CCubeReflectionShaderArgs *>(pob)->sp_fFresnelTerm.value, 0.75f);
  obDeleteObject(pob);
}

}  // namespace
