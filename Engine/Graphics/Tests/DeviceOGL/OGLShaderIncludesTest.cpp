// The engine's include files compile on the GL device: one small program
// per include, vertex or pixel, with the macros that switch their variants;
// and compiler messages point at the include's own lines.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Files/FileSystems/EmbeddedFileSystem.h"
#include "Engine/Graphics/Shader/Programs/IncludeHandler.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include <gtest/gtest.h>

namespace {

// Each test hands a small GLSL source with engine includes to Compiles, which expands the includes
// and gives the text to the shared GL device. The fixture forces immediate compilation for the
// length of a test, so that errors come back from the call itself. The first test runs a table of
// programs that must compile, then one that must be refused. The second breaks a program on
// purpose and checks the line numbers in the compiler's log. Compiles appends to the log it is
// given, so a caller that reuses a string has to clear it first.
class OGLShaderIncludes : public testing::Test {
protected:
  CGfxDeviceOGL *si_pgd = nullptr;
  INDEX si_iOldPrecache = 0;
  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    si_pgd = COGLTestEnvironment::Device();
    ASSERT_NE(si_pgd, nullptr);
    shaRegisterEngineSources();
    shaClearSourceCache();
    si_iOldPrecache = sha_bPrecacheShaders;
    sha_bPrecacheShaders = 2;  // compile at once
  }
  void TearDown() override {
    // Googletest runs TearDown even after SetUp has skipped or failed. A null device means the old
    // setting was never saved, and writing it back would put the initial 0 over the real value.
    if (si_pgd != nullptr) sha_bPrecacheShaders = si_iOldPrecache;
  }

  // Compiles the expanded text; the compiler's log when it fails.
  BOOL Compiles(GfxProgram gp, const char *strSource, const char *strMacros, std::string &strLog) {
    // TRUE means that a device object was made; it is released at once, since just the outcome
    // matters here. The lines caught are appended to strLog whatever the outcome, so warnings of a
    // successful compile land there too.
    CIncludeHandler ih;
    const CString strText = ih.Expand(strSource);
    // The catcher has to exist before the compile, because the messages are read from it
    // afterwards.
    CLogLines ll(LL_ERROR | LL_WARNING);
    void *pvObject = nullptr;
    ULONG ulCompiler = 0;
    const INDEX iStatus = si_pgd->CreateProgramObject(gp, strText, "main", strMacros, pvObject, ulCompiler, FALSE);
    for (const std::string &str : ll.Lines()) strLog += str;
    if (iStatus == GFXPS_OBJECT) {
      si_pgd->ReleaseProgramObject(gp, pvObject);
      return TRUE;
    }
    // With any other status there is no device object to release, yet the call may still have left
    // a memory block in pvObject. That block goes back through memFree.
    if (pvObject != nullptr) memFree(pvObject);
    return FALSE;
  }
};

// Adjacent string literals join, so the name has to be a literal too. SI_INCLUDE("Fog") becomes an
// include line for Fog.hs, and the closing newline lets another include or the program text follow
// directly.
#define SI_INCLUDE(name) "#include <Engine/Graphics/Shader/Include/" name ".hs>\n"

TEST_F(OGLShaderIncludes, EveryIncludeCompilesInItsPrograms) {
  struct SCase {
    GfxProgram c_gp;
    const char *c_strMacros;
    const char *c_strSource;
  };
  // Macros are NAME=value pairs parted by semicolons. Each source calls functions of its includes,
  // so that missing or mistyped ones fail the compile. The third case includes Misc twice, which
  // must do no harm. The distant, omni and spot light cases go with CascadedShadow, CubeShadow and
  // PlanarShadow in turn. The pixel sources write o_vColor without declaring it, so its
  // declaration has to come from outside their own text.
  const SCase acCases[] = {
    {GFX_VERTEX_PROG, "VS_VER=30",
     SI_INCLUDE("BasicTransformations") SI_INCLUDE("Skinning")
     "in vec3 TEXCOORD0;\nin vec4 TEXCOORD1;\nin vec4 TEXCOORD2;\nout vec3 v_vAbs;\nout vec2 v_vUV;\n"
     "void main() {\n"
     "  mat3x4 m = SkinningMatrix(TEXCOORD1, TEXCOORD2);\n"
     "  vec3 vPos = SkinPosition(TEXCOORD0, m);\n"
     "  gl_Position = PositionToClip(vPos);\n"
     "  v_vAbs = PositionToAbs(vPos) + DirectionToAbs(SkinNormal(TEXCOORD0, m)) + PositionToView(vPos);\n"
     "  v_vUV = SelectUV(vec4(0.0, 0.0, 0.0, 1.0), v_vAbs, TEXCOORD0.xy);\n"
     "}\n"},
    {GFX_VERTEX_PROG, "VS_VER=20",
     SI_INCLUDE("Fog") SI_INCLUDE("Lighting") SI_INCLUDE("SphericalHarmonics")
     "in vec3 TEXCOORD0;\nout vec4 v_vColor;\n"
     "void main() {\n"
     "  vec3 vToLight;\n"
     "  vec3 vLight = LightTerm(TEXCOORD0, vec3(0.0, 1.0, 0.0), vToLight) + SHLighting(vec3(0.0, 1.0, 0.0));\n"
     "  v_vColor = ApplyFogAndHaze(vec4(vLight, 1.0), FogAmount(TEXCOORD0, 10.0), HazeAmount(10.0));\n"
     "  gl_Position = vec4(TEXCOORD0, 1.0);\n"
     "}\n"},
    {GFX_PIXEL_PROG, "PS_VER=30;HAS_NORMAL_MAP=1;PARALLAX_METHOD=2;PARALLAX_STEPS=2",
     SI_INCLUDE("BumpOffsetMapping") SI_INCLUDE("Misc") SI_INCLUDE("Macros") SI_INCLUDE("Misc")
     "uniform sampler2D s0;\nuniform sampler2D s1;\nin vec2 v_vUV;\nin vec3 v_vView;\n"
     "void main() {\n"
     "  vec2 vUV = v_vUV + ParallaxOffset(s1, v_vUV, v_vView);\n"
     "  vec3 vN = BumpedNormal(texture(s0, vUV), vec3(1.0, 0.0, 0.0), vec3(0.0, 1.0, 0.0), vec3(0.0, 0.0, 1.0));\n"
     "  float f = Fresnel(vN, v_vView, 0.1, 0.9, 5.0);\n"
     "  o_vColor = DepthBlendOutput(SampleRGBE(s0, vUV) * f + SampleLightMap(s1, RasterPosition(vec4(vUV, 0.0, 1.0))),"
     " 12.0);\n"
     "}\n"},
    {GFX_PIXEL_PROG, "PS_VER=20;PARALLAX_METHOD=1;BAKING=1",
     SI_INCLUDE("BumpOffsetMapping") SI_INCLUDE("RGBEConversion") SI_INCLUDE("Reflection")
     "uniform samplerCube s0;\nuniform sampler2D s1;\nin vec3 v_vN;\n"
     "void main() {\n"
     "  vec3 vR = ReflectionVector(vec3(0.0, 0.0, 1.0), normalize(v_vN));\n"
     "  vec3 v = SampleCubeReflection(s0, vR) + SampleCubeReflectionLod(s0, vR, 2.0) + SampleSphereReflection(s1, vR);\n"
     "  o_vColor = PackRGBE(v) + vec4(ParallaxOffset(s1, vR.xy, vR), 0.0, 0.0);\n"
     "}\n"},
    {GFX_PIXEL_PROG, "PS_VER=30;HAS_DISTANT_LIGHT=1;HAS_SHADOW=1;SHADOW_FORMAT=3;SHADOW_QUALITY=2",
     SI_INCLUDE("Lighting") SI_INCLUDE("ShadowBuffer") SI_INCLUDE("Fog")
     "in vec3 v_vAbs;\n"
     "void main() {\n"
     "  vec3 vToLight;\n"
     "  vec3 v = LightTerm(v_vAbs, vec3(0.0, 1.0, 0.0), vToLight) * CascadedShadow(v_vAbs, 20.0);\n"
     "  o_vColor = ApplyFogAndHaze(vec4(v, 1.0), FogAmount(v_vAbs, 20.0), HazeAmount(20.0));\n"
     "}\n"},
    {GFX_PIXEL_PROG, "PS_VER=30;HAS_OMNI_LIGHT=1;HAS_SHADOW=1;HAS_PROJECTOR=1",
     SI_INCLUDE("Lighting") SI_INCLUDE("ShadowBuffer")
     "in vec3 v_vAbs;\n"
     "void main() {\n"
     "  vec3 vToLight;\n"
     "  vec3 v = LightTerm(v_vAbs, vec3(0.0, 1.0, 0.0), vToLight);\n"
     "  o_vColor = vec4(v * CubeShadow(-vToLight) * CubeProjector(-vToLight), 1.0);\n"
     "}\n"},
    {GFX_PIXEL_PROG, "PS_VER=30;HAS_SPOT_LIGHT=1;HAS_SHADOW=1;HDR_128BIT=1",
     SI_INCLUDE("Lighting") SI_INCLUDE("ShadowBuffer")
     "in vec3 v_vAbs;\n"
     "void main() {\n"
     "  vec3 vToLight;\n"
     "  vec3 v = LightTerm(v_vAbs, vec3(0.0, 1.0, 0.0), vToLight) * PlanarShadow(v_vAbs) * PlanarProjector(v_vAbs);\n"
     "  o_vColor = ClampHDR(vec4(v * PhongSpecular(vec3(0.0, 1.0, 0.0), vToLight, vToLight, 8.0), LINEAR_2 * PI));\n"
     "}\n"},
  };
  for (const SCase &c : acCases) {
    std::string strLog;
    // An EXPECT lets the remaining cases run after a failure, and the macros in the message tell
    // which case it was.
    EXPECT_TRUE(Compiles(c.c_gp, c.c_strSource, c.c_strMacros, strLog)) << c.c_strMacros << "\n" << strLog;
  }
  // Skinning needs the vertex registers.
  std::string strLog;
  // This main uses nothing from Skinning, so the include itself has to cause the failure.
  EXPECT_FALSE(Compiles(GFX_PIXEL_PROG, SI_INCLUDE("Skinning") "void main() { o_vColor = vec4(1.0); }\n", "PS_VER=30",
                        strLog));
  // Failing is not enough: the include's own message must be in the log, or some unrelated error
  // could pass for the refusal.
  EXPECT_NE(strLog.find("Skinning is for vertex programs"), std::string::npos) << strLog;
}

TEST_F(OGLShaderIncludes, CompilerMessagesPointIntoTheInclude) {
  // The file is registered under Sources/, while the program includes it without that prefix.
  filRegisterEmbeddedFile("Sources/IncLineTest/Bad.hs", "float f_ok1;\nfloat f_ok2;\nfloat f_bad = nothing1;\n");
  std::string strLog;
  EXPECT_FALSE(Compiles(GFX_PIXEL_PROG,
                        "float f_main;\n#include <IncLineTest/Bad.hs>\nvoid main() { o_vColor = vec4(nothing2); }\n",
                        "PS_VER=30", strLog));
  // Line 3 of the include and line 3 of the program.
  EXPECT_NE(strLog.find(":3(15): error: `nothing1'"), std::string::npos) << strLog;
  EXPECT_NE(strLog.find(":3(41): error: `nothing2'"), std::string::npos) << strLog;
  // Source string n is the n-th include opened (this driver names it in
  // the preprocessor's messages).
  filRegisterEmbeddedFile("Sources/IncLineTest/Stop.hs", "float f_ok3;\n#error stop here\n");
  // Without this the messages of the first compile would still be in the string.
  strLog.clear();
  // No main is needed, as the #error ends the compile in the preprocessor.
  EXPECT_FALSE(Compiles(GFX_PIXEL_PROG, "#include <IncLineTest/Bad.hs>\n#include <IncLineTest/Stop.hs>\n", "PS_VER=30",
                        strLog));
  EXPECT_NE(strLog.find("2:2(1): preprocessor error: #error stop here"), std::string::npos) << strLog;
}

}  // namespace
