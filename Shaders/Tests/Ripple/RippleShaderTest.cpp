// The ripple shader: its arguments (ranges, the upgrade of shade
// surfaces), the sliding of its bump layers, the choice of its pixel
// program and its constants on the recording device.
#include "Shaders/Ripple/RippleShader.h"
#include "Shaders/ShaderSourcesModule.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/Shader/Args/ShaderArgChecks.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Graphics/Texture/Kinds/CanvasTexture.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Graphics/Texture/TextureTypes.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Rendering/RenCmds/Objects/CurrentRenderable.h"
#include <gtest/gtest.h>

namespace {

// Covers the ripple shader from its helpers for layer sliding and program choice, through argument
// clamping and state reports, to whole renders on a recording device. For the drawing tests the
// fixture makes the arguments, registers the sources, starts the service and then sets textures
// and streams. A Render that draws adds to the device's record, from which program, samplers and
// constants are compared. The current time is global and moves the bump layers, so it is put back
// at the end. Whoever calls for an argument object here deletes it.
CRippleShaderArgs *RippleNewArgs(void) {
  rttDeclareCore("Engine");
  if (modFindModule("Shaders") == nullptr) mdDeclareModule("Shaders");
  return memNewTypedObject<CRippleShaderArgs>(mdTypeOf<CRippleShaderArgs>());
}

// Time counts in units of 1 / 2^32 second, and the factor is 2^32: 2.5 s becomes 10737418240.
Time RippleSeconds(DOUBLE dSeconds) { return Time{(SQUAD)(dSeconds * 4294967296.0)}; }

TEST(RippleShader, LayersSlideByTheFractionOfTheirPeriod) {
  // The offset is the fraction of seconds times speed with the sign kept: 2.5 x 0.5 = 1.25 gives
  // 0.25, and 1.5 x -0.5 gives -0.75. The long times check that the fraction survives a large
  // product, such as 100000.5 x 0.25 = 25000.125, which gives 0.125.
  const struct {
    DOUBLE dSeconds;
    FLOAT fSpeed, fOffset;
  } acCases[] = {
    {2.5, 0.5f, 0.25f}, {4.0, 0.5f, 0.0f},    {0.75, 1.0f, 0.75f}, {3.0, 0.0f, 0.0f},
    {1.5, -0.5f, -0.75f}, {65537.25, 1.0f, 0.25f}, {100000.5, 0.25f, 0.125f},
  };
  for (const auto &c : acCases) {
    EXPECT_NEAR(shaRippleLayerOffset(RippleSeconds(c.dSeconds), c.fSpeed), c.fOffset, 1e-4)
      << c.dSeconds << " s at " << c.fSpeed;
  }
  // A NaN speed has to leave the layer still, since a NaN offset would spoil the mapping built
  // from it.
  EXPECT_EQ(shaRippleLayerOffset(RippleSeconds(1.0), std::nanf("")), 0.0f);
}

TEST(RippleShader, TheProgramFollowsRefractionAndReflectionKind) {
  // The first argument tells whether there is refraction, the second whether the reflection is a
  // cube map.
  EXPECT_EQ(shaRipplePixelProgram(TRUE, FALSE), RIPPLE_PS_PLANAR);
  EXPECT_EQ(shaRipplePixelProgram(TRUE, TRUE), RIPPLE_PS_CUBE);
  EXPECT_EQ(shaRipplePixelProgram(FALSE, FALSE), RIPPLE_PS_PLANAR_NO_REFRACTION);
  EXPECT_EQ(shaRipplePixelProgram(FALSE, TRUE), RIPPLE_PS_CUBE_NO_REFRACTION);
}

TEST(RippleShaderArgs, RangesAndTheUpgradeOfShadeSurfaces) {
  CRippleShaderArgs *psa = RippleNewArgs();
  EXPECT_FLOAT_EQ(psa->sp_fBumpSpeedU2.value, 0.05f);
  EXPECT_FLOAT_EQ(psa->sp_fBumpSpeedV3.value, 0.07f);
  psa->sp_fFresnelPower.value = 7.0f;
  psa->sp_fBumpHeight2.value = -1.0f;
  psa->sp_fBumpHeight4.value = 9.0f;
  psa->sp_fReflectBlur.value = std::nanf("");
  psa->sp_bFullBright.value = TRUE;
  psa->sp_eBlendType.value = GFU_BT_SHADE;
  CLogLines ll(LL_WARNING);
  // The load clamps as well as upgrades: 7 falls to 5, -1 rises to 0, 9 falls to 4 and NaN becomes
  // 0.
  psa->mdPostRead();
  EXPECT_EQ(psa->sp_fFresnelPower.value, 5.0f);
  EXPECT_EQ(psa->sp_fBumpHeight2.value, 0.0f);
  EXPECT_EQ(psa->sp_fBumpHeight4.value, 4.0f);
  EXPECT_EQ(psa->sp_fReflectBlur.value, 0.0f);
  // Full bright was set to TRUE above, so the load actively clears it. The plain shader's upgrade
  // of the same blend type sets it instead.
  EXPECT_FALSE(psa->sp_bFullBright.value);
  EXPECT_EQ(psa->sp_eBlendType.value, GFU_BT_MULTIPLY);
  EXPECT_TRUE(ll.Has("Ripple shader in object [" + std::string(shaObjectText(psa)) +
                     "] \"shade\" blending mode was replaced with \"multiply\" and \"no dynamic\" lighting!\n"));
  // A clone carries the layers.
  psa->sp_fBumpRotation3.value = 30.0f;
  CRippleShaderArgs *psaCopy = static_cast<CRippleShaderArgs *>(psa->Clone());
  EXPECT_EQ(psaCopy->sp_fBumpRotation3.value, 30.0f);
  // The copy is taken after the load, so it carries the clamped 4 and not the 9 first written.
  EXPECT_EQ(psaCopy->sp_fBumpHeight4.value, 4.0f);
  obDeleteObject(psaCopy);
  obDeleteObject(psa);
}

TEST(RippleShaderArgs, TheStateReportsEachBumpLayerByItsKind) {
  CRippleShaderArgs *psa = RippleNewArgs();
  Ptr<CRippleShader> psh = new (mdTypeOf<CRippleShader>()) CRippleShader;
  Ptr<CTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  psa->sp_ptxBumpMap2.value = ptx;
  psa->sp_idBumpUVMap2.value = IDENT::FromString("Waves");
  psa->sp_fBumpStretchU2.value = 4.0f;
  psa->sp_bFullBright.value = TRUE;
  SShaderState ss;
  psh->GetShaderState(psa, &ss, TMM_DIFFUSE);
  // Layer 2 has a texture and a stretch of 4, but the diffuse query gives no texture and a stretch
  // of 1, so a layer's values do not leak into another kind.
  EXPECT_EQ(ss.ptexTexture, nullptr);
  EXPECT_EQ(ss.fStretchU, 1.0f);
  EXPECT_FALSE(ss.bOccluding);
  psh->GetShaderState(psa, &ss, TMM_NORMALMAP2);
  EXPECT_EQ(ss.ptexTexture, ptx.Get());
  EXPECT_EQ(ss.idUVMap, IDENT::FromString("Waves"));
  EXPECT_EQ(ss.fStretchU, 4.0f);
  // The state still holds layer 2's texture from the query before, so a null here shows that the
  // call overwrites it.
  psh->GetShaderState(psa, &ss, TMM_NORMALMAP);
  EXPECT_EQ(ss.ptexTexture, nullptr);
  obDeleteObject(psa);
}

// The shader on the recording device with its programs declared and a quad
// with normals and tangents in memory.
class RippleShaderDraw : public testing::Test {
protected:
  // Built first and destroyed last among these members, so the shader and the textures are
  // released while the device object still exists.
  CCurrentDevice rsd_cd;
  Ptr<CRippleShader> rsd_psh;
  CRippleShaderArgs *rsd_psa = nullptr;
  Ptr<CStaticTexture> rsd_ptxPlanar, rsd_ptxCube, rsd_ptxRefraction;
  Vector3f rsd_avQuad[4] = {Vector3f(0, 0, 0), Vector3f(0, 1, 0), Vector3f(1, 1, 0), Vector3f(1, 0, 0)};
  Vector3f rsd_avNormals[4] = {Vector3f(0, 0, 1), Vector3f(0, 0, 1), Vector3f(0, 0, 1), Vector3f(0, 0, 1)};
  Vector4f rsd_avTangents[4] = {Vector4f(1, 0, 0, 1), Vector4f(1, 0, 0, 1), Vector4f(1, 0, 0, 1),
                                Vector4f(1, 0, 0, 1)};
  Vector2f rsd_avUVs[4] = {Vector2f(0, 0), Vector2f(0, 1), Vector2f(1, 1), Vector2f(1, 0)};
  // Global time before the test, put back in TearDown because a test moves it.
  Time rsd_tmBefore = Time{0};

  void SetUp() override {
    rsd_psa = RippleNewArgs();
    shaRegisterEngineSources();
    shaRegisterShaderSources();
    shaClearSourceCache();
    svcStartRippleShader();
    rsd_psh = new (mdTypeOf<CRippleShader>()) CRippleShader;
    rsd_ptxPlanar = NewDeviceTexture(0);
    // This flag and the texture number are all that set the cube texture apart from the planar
    // one, and the choice of pixel program in Render follows from it.
    rsd_ptxCube = NewDeviceTexture(TXF_CUBEMAP);
    rsd_ptxRefraction = NewDeviceTexture(0);
    shaResetStreams();
    shaSetStreamFromMemory(SHA_POSITION, rsd_avQuad, GFX_FLOAT3, sizeof(rsd_avQuad), 12, IDENT());
    shaSetStreamFromMemory(SHA_NORMAL, rsd_avNormals, GFX_FLOAT3, sizeof(rsd_avNormals), 12, IDENT());
    shaSetStreamFromMemory(SHA_TANGENT, rsd_avTangents, GFX_FLOAT4, sizeof(rsd_avTangents), 16, IDENT());
    // The coordinates are filed under the name Waves. A bump layer has to name the same UV map for
    // its mapping to be used.
    shaSetStreamFromMemory(SHA_TEXCOORD0, rsd_avUVs, GFX_FLOAT2, sizeof(rsd_avUVs), 8, IDENT::FromString("Waves"));
    shaSetPrimitives(GFX_QUADS, 1, 0);
    renGetObjectLightList().Reset();
    rsd_tmBefore = tim_tmCurrentTime;
  }
  void TearDown() override {
    timSetCurrentTime(rsd_tmBefore);
    for (CStaticTexture *ptx : {rsd_ptxPlanar.Get(), rsd_ptxCube.Get(), rsd_ptxRefraction.Get()}) {
      ptx->tx_iGfxTexture = 0;  // not the device's: never released
    }
    renGetObjectLightList().Reset();
    obDeleteObject(rsd_psa);
    svcStopRippleShader();
  }
  static CStaticTexture *NewDeviceTexture(ULONG ulFlags) {
    CStaticTexture *ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    ptx->tx_ulFlags = ulFlags | TXF_ATLASINGCHECKED;
    // Size and texture number are set by hand, so the object passes for a texture already on the
    // device without having any pixels.
    ptx->tx_pixWidth = ptx->tx_pixHeight = 16;
    // The counter is static and runs on from test to test, so textures get different numbers and a
    // check on a sampler can tell which one was bound.
    static INDEX iNext = 900;
    ptx->tx_iGfxTexture = iNext++;
    return ptx;
  }
  INDEX Render(void) { return rsd_psh->Render(rsd_psa, 0xFFFEFFFEUL); }
  // Needs at least one recorded draw, since back() on an empty list is undefined.
  INDEX PixelProgramOfLastDraw(void) { return rsd_cd->rd_ardDraws.back().rd_iPixelProgram; }
};

TEST_F(RippleShaderDraw, PlanarOrCubeReflectionWithOrWithoutRefractionPicksTheProgram) {
  // Rows without a reflection expect the cube programs, because the texture bound in its place is
  // a black cube and the program has to sample it as one.
  const struct {
    BOOL bRefraction;
    INDEX iReflection;  // 0 none, 1 planar, 2 cube
    INDEX iProgram;
  } acCases[] = {
    {TRUE, 1, RIPPLE_PS_PLANAR},
    {TRUE, 2, RIPPLE_PS_CUBE},
    {FALSE, 1, RIPPLE_PS_PLANAR_NO_REFRACTION},
    {FALSE, 2, RIPPLE_PS_CUBE_NO_REFRACTION},
    {TRUE, 0, RIPPLE_PS_CUBE},
    {FALSE, 0, RIPPLE_PS_CUBE_NO_REFRACTION},
  };
  for (const auto &c : acCases) {
    rsd_psa->sp_ptxRefraction.value = c.bRefraction ? rsd_ptxRefraction.Get() : nullptr;
    CTexture *ptxReflection = c.iReflection == 1 ? rsd_ptxPlanar.Get() : c.iReflection == 2 ? rsd_ptxCube.Get() : nullptr;
    rsd_psa->sp_ptxReflection.value = ptxReflection;
    EXPECT_EQ(Render(), 1);
    EXPECT_EQ(PixelProgramOfLastDraw(), sha_rspRipplePrograms.rsp_aiPixel[c.iProgram])
      << c.bRefraction << " " << c.iReflection;
    if (c.bRefraction) {
      EXPECT_EQ(rsd_cd->rd_arsSamplers[0].rs_iTexture, rsd_ptxRefraction->tx_iGfxTexture);
    }
    if (ptxReflection != nullptr) {
      EXPECT_EQ(rsd_cd->rd_arsSamplers[1].rs_iTexture, ptxReflection->GetGfxTexture());
      // The last component of constant 0 turns the reflection on: 1 with a texture, 0 when the
      // black cube takes its place.
      EXPECT_EQ(rsd_cd->PixelConstant(0, 3), 1.0f);
    } else {
      // No probe either: the black cube, and no reflection.
      EXPECT_EQ(rsd_cd->rd_arsSamplers[1].rs_iTexture, gfx_aiDefaultTextures[GFX_TEX_BLACK_CUBE]);
      EXPECT_EQ(rsd_cd->PixelConstant(0, 3), 0.0f);
    }
    EXPECT_EQ(rsd_cd->rd_arsSamplers[1].rs_gtf, GFX_TRILINEAR);
  }
}

TEST_F(RippleShaderDraw, ConstantsCarryTheClampedValuesAndTheSlidingLayers) {
  rsd_psa->sp_ptxReflection.value = rsd_ptxPlanar.Get();
  rsd_psa->sp_fFresnelPower.value = 7.0f;
  rsd_psa->sp_fBumpHeight2.value = -1.0f;
  rsd_psa->sp_fRefractBlur.value = 0.5f;
  rsd_psa->sp_ptxBumpMap1.value = rsd_ptxPlanar.Get();
  rsd_psa->sp_idBumpUVMap1.value = IDENT::FromString("Waves");
  rsd_psa->sp_fBumpSpeedU1.value = 0.5f;
  rsd_psa->sp_fBumpSpeedV1.value = 0.0f;
  rsd_psa->sp_fBumpStretchU1.value = 2.0f;
  // At 2.5 s a speed of 0.5 has gone through 1.25 periods, which leaves an offset of 0.25. At 4 s,
  // further down, it is exactly 2 periods and the offset is 0 again.
  timSetCurrentTime(RippleSeconds(2.5));
  EXPECT_EQ(Render(), 1);
  // The 7 set above arrives as 5 although neither mdPostRead nor mdPostChange was called, so
  // rendering brings the value into range itself. The bump height of -1 arrives as 0 in the same
  // way.
  EXPECT_EQ(rsd_cd->PixelConstant(2, 0), 5.0f);
  EXPECT_EQ(rsd_cd->PixelConstant(2, 1), 2.0f);
  EXPECT_EQ(rsd_cd->PixelConstant(1, 1), 0.0f);
  EXPECT_FLOAT_EQ(rsd_cd->PixelConstant(1, 0), 0.03f);
  // Layer 1 slides a quarter at 2.5 s: rows (2, 0, 0, 0.25) and (1, 0, 0, 0)
  // of c8-c9; the unused layers map to nothing.
  const FLOAT *afMapping = &rsd_cd->rd_afVertexConstants[8 * 4];
  EXPECT_EQ(afMapping[0], 2.0f);
  EXPECT_FLOAT_EQ(afMapping[3], 0.25f);
  EXPECT_EQ(afMapping[5], 1.0f);
  EXPECT_EQ(afMapping[7], 0.0f);
  // Registers 10 to 15, two for each of the three layers without a texture.
  for (INDEX i = 10 * 4; i < 16 * 4; i++) EXPECT_EQ(rsd_cd->rd_afVertexConstants[i], 0.0f) << i;
  EXPECT_EQ(rsd_cd->rd_arsSamplers[2].rs_iTexture, rsd_ptxPlanar->tx_iGfxTexture);
  // Layer 2 has no texture, so its sampler gets the flat normal map.
  EXPECT_EQ(rsd_cd->rd_arsSamplers[3].rs_iTexture, gfx_aiDefaultTextures[GFX_TEX_FLAT_NORMAL]);
  // No weights stream: both weights 1.
  EXPECT_EQ(rsd_cd->rd_afVertexConstants[7 * 4 + 0], 0.0f);
  EXPECT_EQ(rsd_cd->rd_afVertexConstants[7 * 4 + 1], 1.0f);
  timSetCurrentTime(RippleSeconds(4.0));
  Render();
  EXPECT_FLOAT_EQ(afMapping[3], 0.0f);
}

TEST_F(RippleShaderDraw, CanvasTexturesAreSkippedAndOnlyOpaqueSurfacesTakeDepth) {
  Ptr<CCanvasTexture> ptxCanvas = new (mdTypeOf<CCanvasTexture>()) CCanvasTexture;
  // With a canvas number other than 0 on its refraction texture, the surface is skipped by both
  // the colour and the depth render.
  ptxCanvas->tx_iCanvas = 1;
  rsd_psa->sp_ptxRefraction.value = ptxCanvas.Get();
  EXPECT_EQ(Render(), 0);
  EXPECT_EQ(rsd_psh->RenderDepth(rsd_psa, nullptr, FALSE), 0);
  EXPECT_TRUE(rsd_cd->rd_ardDraws.empty());
  rsd_psa->sp_ptxRefraction.value = nullptr;
  ptxCanvas->tx_iCanvas = 0;
  rsd_psa->sp_eBlendType.value = GFU_BT_TRANSLUCENT;
  // From here the calls draw nothing for different reasons: blending in the depth render, then its
  // last argument on an opaque surface, then a second argument of 1 to Render, then missing
  // arguments.
  EXPECT_EQ(rsd_psh->RenderDepth(rsd_psa, nullptr, FALSE), 0);
  rsd_psa->sp_eBlendType.value = GFU_BT_OPAQUE;
  EXPECT_EQ(rsd_psh->RenderDepth(rsd_psa, nullptr, TRUE), 0);
  EXPECT_EQ(rsd_psh->Render(rsd_psa, 1), 0);
  EXPECT_EQ(rsd_psh->Render(nullptr, 0), 0);
  // A blended double-sided surface draws twice.
  rsd_psa->sp_eBlendType.value = GFU_BT_TRANSLUCENT;
  rsd_psa->sp_bDoubleSided.value = TRUE;
  EXPECT_EQ(Render(), 2);
}

TEST_F(RippleShaderDraw, AMissingTangentIsReportedForTheModelBeingDrawn) {
  // Takes away the tangents that the fixture had set and leaves the other streams in place.
  shaSetStreamFromMemory(SHA_TANGENT, nullptr, GFX_UNDEFINED, 0, 0, IDENT());
  svcStartConsole();
  CLogLines ll(LL_WARNING);
  EXPECT_EQ(Render(), 1);
  // With no current renderable the missing tangent goes unreported, and the surface is drawn all
  // the same.
  EXPECT_TRUE(ll.Lines().empty());
  CModelRenderable *pmr = memNewTypedObject<CModelRenderable>(mdTypeOf<CModelRenderable>());
  {
    // Makes the model the current renderable for this one render, and ends before the model is
    // deleted.
    CCurrentRenderableScope crs(pmr);
    EXPECT_EQ(Render(), 1);
  }
  const std::string strRenderable(CString::FromObjectAddress(pmr, "CModelRenderable"));
  // The warning names the model by its address text, and the render above still counted one pass,
  // so the missing tangent does not stop the drawing.
  EXPECT_TRUE(ll.Has("RippleShader: Tangent map has to be set! (\"\" of \"" + strRenderable + "\")\n"))
    << (ll.Lines().empty() ? "" : ll.Lines()[0]);
  obDeleteObject(pmr);
  svcStopConsole();
}

}  // namespace
