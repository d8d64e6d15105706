// The probe shader's service on the GL device: its programs compile and the
// level-5 sphere is made; a source that cannot be read is logged and leaves
// everything empty instead of ending the program.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Rendering/Renderables/ProbeShaderService.h"
#include <gtest/gtest.h>

namespace {

class ProbeShaderOGL : public testing::Test {
protected:
  // Stays null when SetUp skips, which is how TearDown knows that there is no service to stop.
  CGfxDeviceOGL *pso_pgd = nullptr;
  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    pso_pgd = COGLTestEnvironment::Device();
    ASSERT_NE(pso_pgd, nullptr);
    shaRegisterEngineSources();
    // Makes each test read its sources afresh instead of finding what an earlier test cached.
    shaClearSourceCache();
  }
  void TearDown() override {
    // Also runs after a test that has stopped the service itself, so a second stop in a row must
    // be harmless.
    if (pso_pgd != nullptr) svcStopProbeShader();
  }
};

}  // namespace

TEST_F(ProbeShaderOGL, ProgramsCompileAndTheSphereIsMadeAndReleased) {
  // Listens before the service starts, so messages from the start and from both compiles below are
  // caught.
  CLogLines ll(LL_ERROR | LL_WARNING);
  svcStartProbeShader();
  const SProbeShaderService &pss = ren_pssProbeShader;
  ASSERT_NE(pss.pss_iVertexProgram, 0);
  ASSERT_NE(pss.pss_iPixelProgram, 0);
  EXPECT_TRUE(pso_pgd->CompileProgram(pss.pss_iVertexProgram, FALSE));
  EXPECT_TRUE(pso_pgd->CompileProgram(pss.pss_iPixelProgram, FALSE));
  std::string strLog;
  for (const std::string &str : ll.Lines()) strLog += str;
  EXPECT_EQ(strLog, "");
  EXPECT_EQ(pss.pss_ctSphereTriangles, 2048);
  EXPECT_EQ(gfxCountVertexLayoutElements(pss.pss_uqVertexLayout), 5);
  EXPECT_EQ(pss.pss_uqVertexLayout & 0xF, (UQUAD)GFX_FLOAT3);
  const INDEX iBuffer = pss.pss_iSphereBuffer;
  // 2048 triangles x 3 corners x 12 bytes for three floats = 73728.
  EXPECT_EQ(gfxGetBufferSize(iBuffer), 73728u);
  // Copied by value, like the buffer index: pss refers to the global service, whose fields the
  // stop sets to zero.
  const INDEX iVertex = pss.pss_iVertexProgram;
  svcStopProbeShader();
  EXPECT_EQ(pss.pss_iVertexProgram, 0);
  EXPECT_EQ(pss.pss_iPixelProgram, 0);
  EXPECT_EQ(pss.pss_iSphereBuffer, 0);
  EXPECT_EQ(pss.pss_uqVertexLayout, 0u);
  // The old indices must no longer find anything, which shows that the objects are gone and not
  // just the service's fields.
  EXPECT_EQ(gfxGetProgram(iVertex), nullptr);
  EXPECT_EQ(gfxGetBufferSize(iBuffer), 0u);
}

TEST_F(ProbeShaderOGL, AnUnreadableSourceIsLoggedAndLeavesEverythingEmpty) {
  CLogLines ll(LL_ERROR);
  renStartProbeShaderFrom("Engine/Rendering/Renderables/NoSuchProbeShader.sh");
  // Exactly one line, although two programs depend on the source.
  EXPECT_EQ(ll.Count(LL_ERROR, "NoSuchProbeShader.sh"), 1);
  for (const std::string &str : ll.Lines()) EXPECT_EQ(str.back(), '\n');
  const SProbeShaderService &pss = ren_pssProbeShader;
  EXPECT_EQ(pss.pss_iVertexProgram, 0);
  EXPECT_EQ(pss.pss_iPixelProgram, 0);
  EXPECT_EQ(pss.pss_iSphereBuffer, 0);
  EXPECT_EQ(pss.pss_ctSphereTriangles, 0);
}
