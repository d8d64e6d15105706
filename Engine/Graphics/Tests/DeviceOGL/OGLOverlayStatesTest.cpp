// The states an overlay drawn over a view sets on the GL device: depth test,
// the alpha test with its compare code and references, a translucent blend
// type, and the view and projection saved and restored around it.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Rendering/Canvas.h"
#include <gtest/gtest.h>

namespace {

class OGLOverlayStates : public testing::Test {
protected:
  CGfxDeviceOGL *os_pgd = nullptr;
  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    os_pgd = COGLTestEnvironment::Device();
    ASSERT_NE(os_pgd, nullptr);
  }
  void TearDown() override {
    // Back to the states the start-up set.
    if (os_pgd != nullptr) EXPECT_TRUE(os_pgd->ResetDevice(FALSE, -1, -1));
  }
};

TEST_F(OGLOverlayStates, DepthAndAlphaTestsReachGLAndTheFixedRegisters) {
  os_pgd->DisableDepthTest();
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  os_pgd->EnableDepthTest();
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));

  // The alpha test runs in the programs: code, reference (0..255) and switch
  // are the first three fixed registers.
  os_pgd->EnableAlphaTest(FALSE);
  const struct {
    FLOAT fRef;
    INDEX iRef;
  } acs[] = {{0.01f, 3}, {0.5f, 128}};
  for (const auto &c : acs) {
    os_pgd->SetAlphaFunction(GFX_GREATER_EQUAL, c.fRef);
    EXPECT_EQ(os_pgd->gd_gcAlphaFunc, 45);
    EXPECT_FLOAT_EQ(os_pgd->gd_fAlphaRef, c.fRef);
    const std::vector<FLOAT> &afFixed = os_pgd->ogl_afRegisters[CGfxDeviceOGL::OGL_UB_FIXED];
    ASSERT_GE(afFixed.size(), 3u);
    EXPECT_EQ(afFixed[0], (FLOAT)(GFX_GREATER_EQUAL - GFX_NEVER)) << c.fRef;
    EXPECT_EQ(afFixed[1], (FLOAT)c.iRef) << c.fRef;
    EXPECT_EQ(afFixed[2], 1.0f) << c.fRef;
  }
  os_pgd->DisableAlphaTest(FALSE);
  EXPECT_EQ(os_pgd->ogl_afRegisters[CGfxDeviceOGL::OGL_UB_FIXED][2], 0.0f);
}

TEST_F(OGLOverlayStates, TranslucentBlendTypeAndTheViewTransformComeBack) {
  os_pgd->SetBlendType(501);
  GLint iSrc = 0, iDst = 0;
  glGetIntegerv(GL_BLEND_SRC_RGB, &iSrc);
  glGetIntegerv(GL_BLEND_DST_RGB, &iDst);
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  EXPECT_EQ(iSrc, GL_SRC_ALPHA);
  EXPECT_EQ(iDst, GL_ONE_MINUS_SRC_ALPHA);

  CRenderCanvas *pcv = os_pgd->CreateRenderCanvas(64, 32, FALSE, GFX_RGBA8, GFX_DMAIN, 1);
  ASSERT_NE(pcv, nullptr);
  os_pgd->SetDrawPort(pcv->cv_pdpDrawPort, 0);
  Matrix34f mView = Matrix34f::Identity();
  mView.m03 = 3.0f;
  Matrix44f mProjection = Matrix44f::Identity();
  mProjection.m00 = 0.5f;
  os_pgd->SetViewPlacement(mView);
  os_pgd->SetProjection(mProjection);
  gfxPushDrawPort(pcv->cv_pdpDrawPort, 0);
  gfxResetViewTransform();
  EXPECT_NE(os_pgd->gd_mView, mView);
  EXPECT_NE(os_pgd->gd_mProjection, mProjection);
  EXPECT_EQ(gfxPopViewTransform(0), pcv->cv_pdpDrawPort);
  EXPECT_EQ(os_pgd->gd_mView, mView);
  EXPECT_EQ(os_pgd->gd_mProjection, mProjection);
  os_pgd->SetDrawPort(nullptr, 0);
  os_pgd->DeleteCanvas(pcv);
}

}  // namespace
