// The crumbs baker shader: one pass of positions with its programs, the
// utility shaders' state, and its per-instance record appended as three
// 16-byte elements, or not at all where the stack cannot hold it.
#include "ProcRender/Crumbs/CrumbsBakerShader.h"
#include "ProcRender/ProcRenderModule.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>

namespace {

class CrumbsBakerShader : public testing::Test {
protected:
  CCurrentDevice cbs_cd;
  void SetUp() override {
    rttDeclareCore("Engine");
    CExceptionContext ec;
    ProcRender_Startup_t(ec, nullptr);
    shaRegisterEngineSources();
    static const FLOAT afTriangle[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    shaResetStreams();
    shaSetPrimitives(GFX_TRIANGLES, 1, 0);
    shaSetStreamFromMemory(SHA_POSITION, afTriangle, GFX_FLOAT3, sizeof(afTriangle), 12, IDENT());
  }
  void TearDown() override {
    svcStopCrumbsBakerShader();
    shaResetStreams();
  }
};

}  // namespace

TEST_F(CrumbsBakerShader, OnePassWithTheObjectToClipMatrix) {
  svcStartCrumbsBakerShader();
  const SCrumbsBakerShaderService &cbs = prc_cbsCrumbsBaker;
  ASSERT_NE(cbs.cbs_pshShader.Get(), nullptr);
  ASSERT_NE(cbs.cbs_iVertexProgram, 0);
  ASSERT_NE(cbs.cbs_iPixelProgram, 0);
  CRecordingDevice &rd = cbs_cd.cd_rd;
  rd.SetObjectPlacement(Matrix34f::Identity());
  rd.SetViewPlacement(Matrix34f::Identity());
  rd.SetProjection(Matrix44f(2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0.5f, 0.25f, 0, 0, 1, 0));
  CDummyShaderArgs sa;
  EXPECT_EQ(cbs.cbs_pshShader->Render(&sa, 0), 1);
  ASSERT_EQ(rd.rd_ardDraws.size(), 1u);
  EXPECT_EQ(rd.gd_iVertexProgram, cbs.cbs_iVertexProgram);
  EXPECT_EQ(rd.gd_iPixelProgram, cbs.cbs_iPixelProgram);
  const Matrix44f &m = rd.GetObjectToClipMatrix();
  EXPECT_EQ(rd.rd_afVertexConstants[0], m.m00);
  EXPECT_EQ(rd.rd_afVertexConstants[10], m.m22);
  EXPECT_EQ(rd.rd_afVertexConstants[11], m.m23);
  EXPECT_EQ(rd.rd_afVertexConstants[14], m.m32);

  // Its state: the utility shaders' default with no dynamic lighting.
  SShaderState ss;
  ss.bOpaque = FALSE;
  shaGetShaderState(cbs.cbs_pshShader.Get(), &sa, &ss, TMM_DIFFUSE);
  EXPECT_TRUE(ss.bFullBright);
  EXPECT_TRUE(ss.bOpaque);
  EXPECT_FALSE(ss.bDoubleSided);
  EXPECT_EQ(ss.fAlphaThreshold, -1.0f);
  EXPECT_EQ(ss.eBlendType, GFU_BT_OPAQUE);

  // Without its programs the GL device cannot draw it.
  svcStopCrumbsBakerShader();
  Ptr<CShader> psh = new (mdTypeOf<CCrumbsBakerShader>()) CCrumbsBakerShader;
  EXPECT_EQ(psh->Render(&sa, 0), -1);
}

TEST_F(CrumbsBakerShader, TheInstanceRecordIsThreeElementsOrNothing) {
  Ptr<CShader> psh = new (mdTypeOf<CCrumbsBakerShader>()) CCrumbsBakerShader;
  CDummyShaderArgs sa;
  Matrix34f m = Matrix34f::Identity();
  m.m03 = 5.0f;
  m.m13 = 6.0f;
  m.m23 = 7.0f;
  CShaderInstanceStack asInstances;
  psh->SetupDepthStreams(&sa, m, asInstances);
  psh->SetupDepthStreams(&sa, m, asInstances);
  ASSERT_EQ(asInstances.Count(), 6);
  EXPECT_EQ(asInstances[3].w, 5.0f);
  EXPECT_EQ(asInstances[4].y, 1.0f);
  EXPECT_EQ(asInstances[5].w, 7.0f);
  // Another array above it: the stack cannot grow it, so nothing is appended.
  CGlobalStackArray<INDEX> aiAbove;
  aiAbove.SetCount(1);
  psh->SetupDepthStreams(&sa, m, asInstances);
  EXPECT_EQ(asInstances.Count(), 6);
  EXPECT_TRUE(gsa_cgPushCannotHold.cg_bReported.load());
}
