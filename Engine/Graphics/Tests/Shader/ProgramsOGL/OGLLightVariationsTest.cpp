// The light variations of the lit shaders on the GL device: every valid
// light code with the common macros compiles against the include files, and
// a spot light set up by the common machinery lights inside its cone only.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/Shader/Common/LightCodes.h"
#include "Engine/Graphics/Shader/Common/ObjectLights.h"
#include "Engine/Graphics/Shader/Programs/IncludeHandler.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/ExecutionModes.h"
#include "Engine/Graphics/Tests/GfxTestScene.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include <gtest/gtest.h>
#include <string>

// The tests draw on the device of the shared test environment and are skipped, with the reason,
// where it cannot start.
class OGLLightVariations : public testing::Test {
protected:
  CGfxDeviceOGL *olv_pgd = nullptr;
  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    olv_pgd = COGLTestEnvironment::Device();
    ASSERT_NE(olv_pgd, nullptr);
    // The sources are registered before the cache is cleared, so that the include files are read
    // afresh from the embedded texts.
    shaRegisterEngineSources();
    shaClearSourceCache();
  }
  // The lights are shared state that outlives a test. Google Test runs this after a skipped SetUp
  // as well, so it must not rely on olv_pgd.
  void TearDown() override { renResetShaderLights(); }
};

// Adjacent string literals join into one. The line feed at the end keeps the next directive on a
// line of its own.
#define OLV_INCLUDE(name) "#include <Engine/Graphics/Shader/Include/" name ".hs>\n"

// The terms each variation's macros switch on, as a lit pass uses them.
static const char *const olv_strPassProgram =
  OLV_INCLUDE("Lighting") OLV_INCLUDE("ShadowBuffer") OLV_INCLUDE("Fog") OLV_INCLUDE("SphericalHarmonics")
  "in vec3 v_vAbs;\n"
  "void main() {\n"
  "  vec3 vN = vec3(0.0, 1.0, 0.0), vToLight;\n"
  "  vec3 v = LightTerm(v_vAbs, vN, vToLight);\n"
  "#if defined(HAS_SHADOW)\n"
  "#if defined(HAS_DISTANT_LIGHT)\n"
  "  v *= CascadedShadow(v_vAbs, 20.0);\n"
  "#elif defined(HAS_OMNI_LIGHT)\n"
  "  v *= CubeShadow(-vToLight);\n"
  "#else\n"
  "  v *= PlanarShadow(v_vAbs);\n"
  "#endif\n"
  "#endif\n"
  "#if defined(HAS_PROJECTOR) && defined(HAS_SPOT_LIGHT)\n"
  "  v *= PlanarProjector(v_vAbs);\n"
  "#elif defined(HAS_PROJECTOR) && defined(HAS_OMNI_LIGHT)\n"
  "  v *= CubeProjector(-vToLight);\n"
  "#endif\n"
  "#if defined(HAS_AMBIENT_LIGHT)\n"
  "  v += SHLighting(vN);\n"
  "#endif\n"
  "  o_vColor = ApplyFogAndHaze(vec4(v, 1.0), FogAmount(v_vAbs, 20.0), HazeAmount(20.0));\n"
  "}\n";

// Includes are expanded once for all codes, because the conditions in the text are decided later,
// by the macros handed to each compile.
TEST_F(OGLLightVariations, EveryValidLightCodeCompilesWithTheCommonMacros) {
  CIncludeHandler ih;
  const CString strText = ih.Expand(olv_strPassProgram);
  const CString strCommon = CString("PS_VER=30;") + shaGetCommonMacros().ConstData();
  // Without this count the test would also pass if shaIsValidLightCode refused every code and
  // nothing was compiled.
  INDEX ctValid = 0;
  for (INDEX iCode = 0; iCode < SHA_LIGHT_CODE_COUNT; iCode++) {
    if (!shaIsValidLightCode(iCode)) continue;
    ctValid++;
    const CString strMacros = strCommon + shaGetLightCodeMacros(iCode).ConstData();
    // Made anew for each code, so a failure prints only the lines of its own compile.
    CLogLines ll(LL_ERROR | LL_WARNING);
    void *pvObject = nullptr;
    ULONG ulCompiler = 0;
    const INDEX iStatus = olv_pgd->CreateProgramObject(GFX_PIXEL_PROG, strText, "main", strMacros, pvObject,
                                                       ulCompiler, FALSE);
    std::string strLog;
    for (const std::string &str : ll.Lines()) strLog += str;
    EXPECT_EQ(iStatus, GFXPS_OBJECT) << strMacros.ConstData() << "\n" << strLog;
    // What pvObject points to depends on the status: a program object goes back to the device,
    // while any other result is a memory block for memFree.
    if (iStatus == GFXPS_OBJECT) olv_pgd->ReleaseProgramObject(GFX_PIXEL_PROG, pvObject);
    else if (pvObject != nullptr) memFree(pvObject);
  }
  // Ambient alone, 3 kinds with and without ambient, and shadow, shadow with
  // projector for each of them.
  EXPECT_EQ(ctValid, 1 + 6 + 12);
}

// Runs the whole path of a spot light, from the object's light list through the constants to the
// drawn pixels, and then reads single pixels at known angles from the axis.
TEST_F(OGLLightVariations, SpotLightLightsInsideItsConeOnly) {
  // Clip coordinates from -1 to 1 are stretched to -10 to 10 on the ground plane. On the 20 pixel
  // canvas one pixel is then 1 m wide, and the centre of column 10 lies at 0.5 m.
  static const char *const strVertex =
    "in vec3 TEXCOORD0;\nout vec3 v_vAbs;\n"
    "void main() {\n"
    "  gl_Position = vec4(TEXCOORD0.xy, 0.5, 1.0);\n"
    "  v_vAbs = vec3(TEXCOORD0.x * 10.0, 0.0, TEXCOORD0.y * 10.0);\n"
    "}\n";
  static const char *const strPixel =
    OLV_INCLUDE("Lighting")
    "in vec3 v_vAbs;\n"
    "void main() {\n"
    "  vec3 vToLight;\n"
    "  o_vColor = vec4(LightTerm(v_vAbs, vec3(0.0, 1.0, 0.0), vToLight), 1.0);\n"
    "}\n";
  CIncludeHandler ih;
  const INDEX iVertex = olv_pgd->CreateVertexProgram(strVertex, "main", "VS_VER=30");
  const INDEX iPixel = olv_pgd->CreatePixelProgram(ih.Expand(strPixel), "main", "PS_VER=30;HAS_SPOT_LIGHT=1");
  // Index 0 stands for no program; it is also what unbinds the programs after drawing.
  ASSERT_NE(iVertex, 0);
  ASSERT_NE(iPixel, 0);

  // Straight down from 5 m: inner cone cos 0.95, outer 0.8, white.
  CShaderLight ol;
  ol.ol_vColor = Vector3f(1, 1, 1);
  ol.ol_vPosition = Vector3f(0, 5, 0);
  ol.ol_vDirection = Vector3f(0, -1, 0);
  ol.ol_fConeA = 0.95f;
  ol.ol_fConeB = 0.8f;
  ol.ol_fFalloffRange = 100.0f;
  renResetShaderLights();
  // The object is the flat square that is drawn, 20 m wide at height 0. Its placement and the
  // light must both be set before shaPrepareObjectLights, which gets neither as an argument.
  shaSetObjectPlacement(Matrix34f::Identity(), Box3f(-10, 0, -10, 10, 0, 10), FALSE, FALSE);
  renGetObjectLightList().GiveLight(ol);
  shaPrepareObjectLights(FALSE);
  FLOAT afLight[SHA_LIGHT_CONSTANTS], afShadow[SHA_SHADOW_CONSTANTS];
  // Fills the constants that are uploaded for the pixel program. The kind has to be a spot light,
  // because the program was compiled with HAS_SPOT_LIGHT only; afShadow is filled in but not used
  // here.
  ASSERT_EQ(shaSetupNextLight(14, afLight, afShadow, SHA_RENDER_FLAGS_NORMAL), SHA_LIGHT_SPOT);

  const PIX pixSize = 20;
  CRenderCanvas *prc = olv_pgd->CreateRenderCanvas(pixSize, pixSize, TRUE, GFX_RGBA8, GFX_FORMAT_NONE, 1);
  ASSERT_NE(prc, nullptr);
  {
    // Lives in a block of its own, so that it is destroyed before GrabCanvas reads the pixels.
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, prc->cv_pdpDrawPort, GFX_DRAW_2D);
    gfxTestBeginOpaqueDrawing(olv_pgd, 0xFF0000FFUL);
    olv_pgd->SetProgram(GFX_VERTEX_PROG, iVertex);
    olv_pgd->SetProgram(GFX_PIXEL_PROG, iPixel);
    // Three registers of four floats each, so twelve values are read from afLight.
    olv_pgd->SetPixelProgramConstantsF(29, 3, afLight);
    // The four corners of clip space, so the quad covers every pixel of the canvas.
    const Vector3f av[4] = {Vector3f(-1, -1, 0), Vector3f(-1, 1, 0), Vector3f(1, 1, 0), Vector3f(1, -1, 0)};
    olv_pgd->ResetStreams(0xFFFF);
    olv_pgd->SetStreamFromMemory(0, av, GFX_FLOAT3, sizeof(av), sizeof(Vector3f));
    olv_pgd->DrawPrimitives(GFX_QUADS, 1, 0);
    olv_pgd->SetProgram(GFX_VERTEX_PROG, 0);
    olv_pgd->SetProgram(GFX_PIXEL_PROG, 0);
  }
  UBYTE *pub = olv_pgd->GrabCanvas(prc, 0, 0, pixSize, pixSize, GFX_FACE_NONE, TRUE);
  ASSERT_NE(pub, nullptr);
  const ULONG *pul = (const ULONG *)pub;
  // Below the light (inside the inner cone): the falloff (1 - 5/100)^2 of white.
  const INDEX iCentre = (pul[10 * pixSize + 10] >> 8) & 0xFF;
  // At 5 m the falloff is 0.95 squared, or 0.9025, and 255 times that is about 230. The tolerance
  // takes up rounding and the pixel centre lying 0.5 m off the axis in both directions.
  EXPECT_NEAR(iCentre, 230, 6);
  // A corner lies about 70 degrees off the axis: dark.
  EXPECT_EQ(pul[0] & 0x00FFFFFFUL, 0u);
  // The opposite corner. Its centre is 9.5 m away along both axes, about 13.4 m in all, and seen
  // from 5 m up that is the same 70 degrees.
  EXPECT_EQ(pul[pixSize * pixSize - 1] & 0x00FFFFFFUL, 0u);
  // 8.5 m off the axis (cos 0.51) the cone is closed, 1.5 m off (cos 0.954) open.
  EXPECT_EQ(pul[10 * pixSize + 18] & 0x0000FF00UL, 0u);
  // The cosine here is still above the inner limit of 0.95, so the cone does not dim the light and
  // only the falloff lowers it, to about 229.
  EXPECT_GT((INDEX)((pul[10 * pixSize + 11] >> 8) & 0xFF), 200);
  // The grabbed pixels are the caller's to free, with memFree as for other engine blocks.
  memFree(pub);
  olv_pgd->DeleteCanvas(prc);
  olv_pgd->DeleteProgram(iVertex);
  olv_pgd->DeleteProgram(iPixel);
}
