// The vegetation and grass shaders on the GL device: every declared program
// compiles on llvmpipe, and pictures of a bush and of grass blades lit by a
// test light match their reference images in Game/Tests/Data (a missing
// reference is written and the test skipped, a failure under CI=true).
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Graphics/Tests/Shader/Meshes/CubePictureScene.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Graphics/Shader/Args/ShaderCommonParams.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Shader/Render/ExecutionModes.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include "Engine/Rendering/RenCmds/Frame/PreparedScene.h"
#include "Game/Project/Startup/ProjectEmbeddedFiles.h"
#include "Game/Project/Shaders/Grass/GrassShader.h"
#include "Game/Project/Shaders/Grass/GrassShaderArgs.h"
#include "Game/Project/Shaders/Grass/GrassShaderService.h"
#include "Game/Project/Shaders/Vegetation/VegetationShader.h"
#include "Game/Project/Shaders/Vegetation/VegetationShaderArgs.h"
#include "Game/Project/Shaders/Vegetation/VegetationShaderService.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Doubles as the test for an undrawn pixel: the grass tests count pixels whose colour differs from
// it.
#define OVG_CLEAR_COLOR 0xFF203040UL
// The game's reference images, named from the graphics tests' data folder.
#define OVG_DATA "../../../../Game/Tests/Data/"

// A texture of the pixels (0xAARRGGBB), uploaded.
Ptr<CTexture> OvgNewTexture(PIX pixSize, ULONG (*pfPixel)(INDEX x, INDEX y, PIX pixSize)) {
  std::vector<ULONG> aul((size_t)pixSize * pixSize);
  for (INDEX y = 0; y < pixSize; y++) {
    // Row by row without padding, the layout handed to SetContent below.
    for (INDEX x = 0; x < pixSize; x++) aul[y * pixSize + x] = pfPixel(x, y, pixSize);
  }
  CStaticTexture *ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(pixSize, pixSize, TXF_RGBA8, 0);
  ptx->SetContent((const UBYTE *)aul.data(), FALSE);
  ptx->Upload();
  return ptx;
}

// A leaf: green inside an ellipse with a lighter vein, clear outside.
ULONG OvgLeafPixel(INDEX x, INDEX y, PIX pixSize) {
  // Maps texel centres to -1..1 on both axes. In a 32 texel texture x = 0 gives u = -0.96875 and x
  // = 16 gives 0.03125.
  const FLOAT u = (x + 0.5f) / pixSize * 2.0f - 1.0f, v = (y + 0.5f) / pixSize * 2.0f - 1.0f;
  // The ellipse reaches |v| = 1 but only |u| = 0.63 (1 / sqrt(2.5)), so the leaf is narrower than
  // its card. The zero alpha outside is what the bush's alpha test cuts away at its threshold of
  // 0.5.
  if (u * u * 2.5f + v * v > 1.0f) return 0x00000000UL;
  // At 32 texels only columns 15 and 16 (u = -0.03125 and 0.03125) fall within 0.08, so the vein
  // is two texels wide.
  return std::fabs(u) < 0.08f ? 0xFFD0F090UL : 0xFF70D048UL;
}
ULONG OvgTranslucencyPixel(INDEX, INDEX, PIX) { return 0xC0F0E060UL; }
// Bumps across the leaf (blue 0: the normal's y is in green).
ULONG OvgNormalPixel(INDEX x, INDEX, PIX) { return (x / 4) % 2 == 0 ? 0xFF5A7F00UL : 0xFFA47F00UL; }
ULONG OvgGreyPixel(INDEX x, INDEX y, PIX) { return ((x + y) % 2) == 0 ? 0xFF808080UL : 0xFF707070UL; }

// A light from above, front left, and a bluish sky ambient.
void OvgGiveTestLight(void) {
  // The light list is global, so it is reset before every draw; otherwise a second picture in the
  // same test would add its light to the first one's.
  renResetShaderLights();
  CObjectLightList &oll = renGetObjectLightList();
  oll.oll_vAmbient = Vector3f(0.25f, 0.3f, 0.4f);
  CShaderLight ol;
  ol.ol_vColor = Vector3f(1.6f, 1.5f, 1.3f);
  ol.ol_vDirection = Normalize(Vector3f(0.5f, -1.0f, -0.6f));
  ol.ol_fConeA = ol.ol_fConeB = 1.0f;
  oll.GiveLight(ol);
}

class OGLVegetationGrass : public testing::Test {
protected:
  // Set last in SetUp. GoogleTest calls TearDown even after a skipped SetUp, and without this flag
  // TearDown would write the members' initial values over globals that were not yet saved.
  BOOL ovg_bStarted = FALSE;
  BOOL ovg_bCombine = FALSE, ovg_bVertexShadows = FALSE;
  Time ovg_tmBefore{0};
  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    rttDeclareCore("Engine");
    if (modFindModule("BrovikVimo_Project") == nullptr) mdDeclareModule("BrovikVimo_Project");
    shaRegisterEngineSources();
    prjRegisterEmbeddedFiles();
    shaClearSourceCache();
    // These globals are saved before a test or a derived SetUp changes them, and TearDown puts
    // them back, so that no setting leaks into the next test.
    ovg_bCombine = sha_bCombineLightPasses;
    ovg_bVertexShadows = sha_bVertexShadows;
    ovg_tmBefore = tim_tmCurrentTime;
    svcStartVegetationShader();
    svcStartGrassShader();
    ovg_bStarted = TRUE;
  }
  void TearDown() override {
    if (!ovg_bStarted) return;
    svcStopGrassShader();
    svcStopVegetationShader();
    sha_bCombineLightPasses = ovg_bCombine;
    sha_bVertexShadows = ovg_bVertexShadows;
    tim_tmCurrentTime = ovg_tmBefore;
    renSetPreparedViewerPosition(Vector3f(0, 0, 0));
    renResetShaderLights();
    shaResetStreams();
  }
  static void CompileAll(INDEX ct, const INDEX *ai) {
    for (INDEX i = 0; i < ct; i++) {
      // Index 0 marks a variation that is not declared, so it is passed over. A table of zeros
      // would therefore pass without compiling anything, which is why the caller first asserts
      // that a known slot is filled.
      if (ai[i] == 0) continue;
      SCOPED_TRACE(i);
      EXPECT_TRUE(COGLTestEnvironment::Device()->CompileProgram(ai[i], FALSE));
    }
  }
  // Draws fDraw over the clear colour in the cube pictures' view and returns the grabbed pixels.
  // Whatever fDraw captures by reference has to live until this returns.
  template<class FDraw> static std::vector<ULONG> Picture(FDraw fDraw) {
    return gfxTestDrawAndGrab(CUBE_PICTURE_SIZE, CUBE_PICTURE_SIZE, [&fDraw](CDrawPort *pdp) {
      cubePictureDrawInView(pdp, OVG_CLEAR_COLOR, fDraw);
    });
  }
};

TEST_F(OGLVegetationGrass, EveryDeclaredProgramCompiles) {
  // Both settings of vertex shadows, which add the fast-shadow variations.
  for (INDEX iVertexShadows = 0; iVertexShadows < 2; iVertexShadows++) {
    SCOPED_TRACE(iVertexShadows);
    // Set before the services start, because the variations they declare depend on it. TearDown
    // restores the saved value.
    sha_bVertexShadows = iVertexShadows;
    svcStartVegetationShader();
    svcStartGrassShader();
    const SVegetationShaderPrograms &vsp = prj_vspVegetationPrograms;
    ASSERT_NE(vsp.vsp_aiPixel[VEGETATION_PIXEL_NO_DYNAMIC_LIGHT], 0);
    CompileAll(VEGETATION_VERTEX_PROGRAMS, vsp.vsp_aiVertex);
    CompileAll(VEGETATION_PIXEL_PROGRAMS, vsp.vsp_aiPixel);
    CompileAll(VEGETATION_VERTEX_PROGRAMS, vsp.vsp_aiDepthVertex);
    // A single program index is passed as an array of one, so an undeclared one is skipped here
    // too.
    CompileAll(1, &vsp.vsp_iBakeVertex);
    CompileAll(1, &vsp.vsp_iBakePixel);
    const SGrassShaderPrograms &gsp = prj_gspGrassPrograms;
    ASSERT_NE(gsp.gsp_aiPixel[GRASS_PIXEL_NO_DYNAMIC_LIGHT], 0);
    CompileAll(GRASS_VERTEX_PROGRAMS, gsp.gsp_aiVertex);
    CompileAll(1, &gsp.gsp_iDepthVertex);
    CompileAll(GRASS_PIXEL_PROGRAMS, gsp.gsp_aiPixel);
  }
}

// Three leaf cards side by side, turned differently, swaying.
struct SOvgBush {
  // Three cards of four corners each, without shared vertices; card c owns vertices 4c to 4c + 3
  // in all five arrays.
  Vector3f ob_avPositions[12];
  Vector3f ob_avNormals[12];
  Vector4f ob_avTangents[12];
  Vector2f ob_avUVs[12];
  COLOR ob_acolWeights[12];
  SOvgBush() {
    for (INDEX iCard = 0; iCard < 3; iCard++) {
      // The cards turn by -0.4, 0.1 and 0.6 radians. The normal below is at right angles to vSide,
      // and vSide has length 0.5, which makes a card 1 wide.
      const FLOAT fAngle = iCard * 0.5f - 0.4f;
      const Vector3f vSide(std::cos(fAngle) * 0.5f, 0, std::sin(fAngle) * 0.5f);
      const Vector3f vNormal(-std::sin(fAngle), 0.0f, std::cos(fAngle));
      // afY, afS and avUV run in step: upper left, lower left, lower right, upper right. Changing
      // the order of one alone would twist the quad or its texture.
      const FLOAT afY[4] = {0.6f, -0.8f, -0.8f, 0.6f}, afS[4] = {-1, -1, 1, 1};
      const Vector2f avUV[4] = {Vector2f(0, 0), Vector2f(0, 1), Vector2f(1, 1), Vector2f(1, 0)};
      for (INDEX i = 0; i < 4; i++) {
        const INDEX iVertex = iCard * 4 + i;
        // Card centres stand at x = -0.5, 0 and 0.5 and z = 0, 0.2 and 0.4, so neighbouring cards
        // overlap in x at different depths.
        ob_avPositions[iVertex] = vSide * afS[i] + Vector3f((iCard - 1) * 0.5f, afY[i], iCard * 0.2f);
        ob_avNormals[iVertex] = vNormal;
        // Dividing by 0.5 brings vSide back to unit length; it points the way U grows, from 0 at
        // the left edge to 1 at the right.
        ob_avTangents[iVertex] = Vector4f(vSide.x / 0.5f, 0, vSide.z / 0.5f, 1);
        ob_avUVs[iVertex] = avUV[i];
        // Upper corners sway with their branch; the lower are occluded.
        ob_acolWeights[iVertex] = afY[i] > 0 ? 0xFFFF80FFUL : 0x60000000UL;
      }
    }
  }
};

void OvgDrawBush(CVegetationShader *psh, CVegetationShaderArgs *psa, const SOvgBush &ob) {
  static const IDENT idLeaves("Leaves");
  shaResetStreams();
  shaSetPrimitives(GFX_QUADS, 3, 0);
  shaSetStreamFromMemory(SHA_POSITION, ob.ob_avPositions, GFX_FLOAT3, sizeof(ob.ob_avPositions), 12, IDENT());
  shaSetStreamFromMemory(SHA_NORMAL, ob.ob_avNormals, GFX_FLOAT3, sizeof(ob.ob_avNormals), 12, IDENT());
  shaSetStreamFromMemory(SHA_TANGENT, ob.ob_avTangents, GFX_FLOAT4, sizeof(ob.ob_avTangents), 16, IDENT());
  // The stream's name has to equal the material's sp_idUVMap, which the test sets to "Leaves".
  shaSetStreamFromMemory(SHA_TEXCOORD0, ob.ob_avUVs, GFX_FLOAT2, sizeof(ob.ob_avUVs), 8, idLeaves);
  shaSetStreamFromMemory(SHA_WEIGHTS, ob.ob_acolWeights, GFX_COLOR, sizeof(ob.ob_acolWeights), 4, IDENT());
  const Matrix34f mPlacement = Matrix34f::Identity();
  gfx_pGfxDevice->SetObjectPlacement(mPlacement);
  // The box encloses all the cards at rest: x stays within -0.96 to 0.92 and y within -0.8 to 0.6.
  shaSetObjectPlacement(mPlacement, Box3f(Vector3f(-1, -1, -1), Vector3f(1, 1, 1)), TRUE, FALSE);
  OvgGiveTestLight();
  EXPECT_EQ(psh->Render(psa, SHA_RENDER_FLAGS_NORMAL), 1);
}

TEST_F(OGLVegetationGrass, ABushOfLeafCardsInTheWind) {
  sha_bCombineLightPasses = TRUE;
  // A fixed time of 1.25 seconds holds the sway at the same phase in every run; with a running
  // clock the picture could not match its reference.
  tim_tmCurrentTime = Time{5 * TIM_ONESECOND / 4};
  Ptr<CVegetationShader> psh = new (mdTypeOf<CVegetationShader>()) CVegetationShader;
  CVegetationShaderArgs *psa = memNewTypedObject<CVegetationShaderArgs>(mdTypeOf<CVegetationShaderArgs>());
  Ptr<CTexture> ptxLeaf = OvgNewTexture(32, OvgLeafPixel), ptxTrans = OvgNewTexture(4, OvgTranslucencyPixel);
  Ptr<CTexture> ptxNormal = OvgNewTexture(16, OvgNormalPixel);
  psa->sp_ptxDiffuse.value = ptxLeaf;
  psa->sp_ptxTranslucency.value = ptxTrans;
  psa->sp_ptxNormal.value = ptxNormal;
  psa->sp_idUVMap.value = IDENT("Leaves");
  psa->sp_bAlphaTest.value = TRUE;
  psa->sp_fAlphaThreshold.value = 0.5f;
  psa->sp_bDoubleSided.value = TRUE;
  psa->sp_fBranchSwayStrength.value = 0.3f;
  psa->sp_fEdgeSwayStrength.value = 0.2f;
  const SOvgBush ob;
  const std::vector<ULONG> aul = Picture([&]() { OvgDrawBush(psh, psa, ob); });
  obDeleteObject(psa);
  // Asserted before the comparison, so an empty picture ends the test here and can't be written
  // out as a missing reference.
  ASSERT_TRUE(cubePictureShowsTheCube(aul, OVG_CLEAR_COLOR));
  CUBE_PICTURE_EXPECT_MATCH(OVG_DATA "ogl_vegetation.ppm", aul);
}

// Five blades standing on a line, pivots at their feet, swaying at the top.
struct SOvgGrass {
  Vector3f og_avPositions[20];
  Vector3f og_avPivots[20];
  Vector2f og_avUVs[20];
  COLOR og_acolWeights[20];
  COLOR og_acolColors[20];
  COLOR og_acolGround[20];
  SOvgGrass() {
    static const COLOR acolBlades[5] = {0xFF406030UL, 0xFF486830UL, 0xFF506028UL, 0xFF385838UL, 0xFF4A6A3AUL};
    for (INDEX iBlade = 0; iBlade < 5; iBlade++) {
      // Blades stand at x = -0.8, -0.4, 0, 0.4 and 0.8, with every second one 0.3 nearer the
      // viewer.
      const FLOAT x = -0.8f + iBlade * 0.4f, z = (iBlade % 2) * 0.3f;
      const Vector3f av[4] = {Vector3f(x - 0.12f, 0.5f, z), Vector3f(x - 0.12f, -0.6f, z),
                              Vector3f(x + 0.12f, -0.6f, z), Vector3f(x + 0.12f, 0.5f, z)};
      const Vector2f avUV[4] = {Vector2f(0, 0), Vector2f(0, 1), Vector2f(1, 1), Vector2f(1, 0)};
      for (INDEX i = 0; i < 4; i++) {
        const INDEX iVertex = iBlade * 4 + i;
        og_avPositions[iVertex] = av[i];
        // All four corners share one pivot, the middle of the blade's foot, so a blade collapsed
        // to it has no area and covers no pixel.
        og_avPivots[iVertex] = Vector3f(x, -0.6f, z);
        og_avUVs[iVertex] = avUV[i];
        // Only the top corners (y = 0.5) get a weight; the zero at y = -0.6 keeps the feet in
        // place.
        og_acolWeights[iVertex] = av[i].y > 0 ? 0x40404040UL : 0x00000000UL;
        og_acolColors[iVertex] = acolBlades[iBlade];
        // The ground's light, RGBE with an exponent of about 1.
        og_acolGround[iVertex] = 0x80C0B0A0UL;
      }
    }
  }
};

void OvgDrawGrass(CGrassShader *psh, CGrassShaderArgs *psa, const SOvgGrass &og) {
  // These names must equal the UV, colour and ambient map names that OGLGrassPictures::SetUp gives
  // the material.
  static const IDENT idBlade("Blade"), idColors("Colors"), idGround("Ground");
  shaResetStreams();
  shaSetPrimitives(GFX_QUADS, 5, 0);
  shaSetStreamFromMemory(SHA_POSITION, og.og_avPositions, GFX_FLOAT3, sizeof(og.og_avPositions), 12, IDENT());
  shaSetStreamFromMemory(SHA_POSPIVOT, og.og_avPivots, GFX_FLOAT3, sizeof(og.og_avPivots), 12, IDENT());
  shaSetStreamFromMemory(SHA_TEXCOORD0, og.og_avUVs, GFX_FLOAT2, sizeof(og.og_avUVs), 8, idBlade);
  shaSetStreamFromMemory(SHA_WEIGHTS, og.og_acolWeights, GFX_COLOR, sizeof(og.og_acolWeights), 4, IDENT());
  shaSetStreamFromMemory(SHA_COLOR0, og.og_acolColors, GFX_COLOR, sizeof(og.og_acolColors), 4, idColors);
  shaSetStreamFromMemory(SHA_COLOR1, og.og_acolGround, GFX_COLOR, sizeof(og.og_acolGround), 4, idGround);
  gfx_pGfxDevice->SetObjectPlacement(Matrix34f::Identity());
  shaSetObjectPlacement(Matrix34f::Identity(), Box3f(Vector3f(-1, -1, -1), Vector3f(1, 1, 1)), TRUE, FALSE);
  OvgGiveTestLight();
  psh->Render(psa, SHA_RENDER_FLAGS_NORMAL);
}

class OGLGrassPictures : public OGLVegetationGrass {
protected:
  Ptr<CGrassShader> ogp_psh;
  // Owned by the fixture and deleted in TearDown; stays null when SetUp is skipped.
  CGrassShaderArgs *ogp_psa = nullptr;
  Ptr<CTexture> ogp_ptxBlade;
  void SetUp() override {
    OGLVegetationGrass::SetUp();
    // The skip in the base SetUp returns only from that function, so this one has to stop by
    // itself before it creates anything.
    if (IsSkipped()) return;
    sha_bCombineLightPasses = TRUE;
    tim_tmCurrentTime = Time{7 * TIM_ONESECOND / 4};
    renSetPreparedViewerPosition(Vector3f(0, 0, 2.4f));
    ogp_psh = new (mdTypeOf<CGrassShader>()) CGrassShader;
    ogp_psa = memNewTypedObject<CGrassShaderArgs>(mdTypeOf<CGrassShaderArgs>());
    ogp_ptxBlade = OvgNewTexture(8, OvgGreyPixel);
    ogp_psa->sp_ptxDiffuse.value = ogp_ptxBlade;
    ogp_psa->sp_idDiffuseUVMap.value = IDENT("Blade");
    ogp_psa->sp_idColorMap.value = IDENT("Colors");
    ogp_psa->sp_idAmbientMap.value = IDENT("Ground");
    ogp_psa->sp_bDoubleSided.value = TRUE;
    ogp_psa->sp_fSwayStrength.value = 0.2f;
  }
  void TearDown() override {
    if (ogp_psa != nullptr) obDeleteObject(ogp_psa);
    OGLVegetationGrass::TearDown();
  }
  std::vector<ULONG> GrassPicture(void) {
    // The arrays live on this stack frame, which lasts until Picture has drawn them. Each call
    // draws anew with the current arguments, so a test may change ogp_psa between two pictures.
    const SOvgGrass og;
    return Picture([&]() { OvgDrawGrass(ogp_psh, ogp_psa, og); });
  }
};

TEST_F(OGLGrassPictures, BladesLitByTheGroundAndALight) {
  const std::vector<ULONG> aul = GrassPicture();
  ASSERT_TRUE(cubePictureShowsTheCube(aul, OVG_CLEAR_COLOR));
  CUBE_PICTURE_EXPECT_MATCH(OVG_DATA "ogl_grass.ppm", aul);
}

TEST_F(OGLGrassPictures, BladesBeyondTheFadeOutEndCollapseToTheirPivots) {
  // The pivots lie 2.4 to 3.1 from the viewer.
  ogp_psa->sp_fFadeOutStart.value = 1.0f;
  // The nearest pivots, such as (-0.4, -0.6, 0.3), are sqrt(0.4² + 0.6² + 2.1²) = about 2.22 from
  // the viewer at z = 2.4, so all five lie past the end at 2.
  ogp_psa->sp_fFadeOutEnd.value = 2.0f;
  std::vector<ULONG> aul = GrassPicture();
  // Without this check an empty result would count zero drawn pixels and pass.
  ASSERT_EQ(aul.size(), (size_t)CUBE_PICTURE_SIZE * CUBE_PICTURE_SIZE);
  INDEX ctDrawn = 0;
  for (ULONG ul : aul) ctDrawn += (ul & 0xFFFFFF) != (OVG_CLEAR_COLOR & 0xFFFFFF);
  EXPECT_EQ(ctDrawn, 0);
  // Fading out farther away, they stand.
  ogp_psa->sp_fFadeOutStart.value = 10.0f;
  ogp_psa->sp_fFadeOutEnd.value = 20.0f;
  // The same blades under a later fade show that the zero above came from the fade distances and
  // not from a draw that fails altogether.
  aul = GrassPicture();
  ctDrawn = 0;
  for (ULONG ul : aul) ctDrawn += (ul & 0xFFFFFF) != (OVG_CLEAR_COLOR & 0xFFFFFF);
  EXPECT_GT(ctDrawn, 100);
}

}  // namespace
