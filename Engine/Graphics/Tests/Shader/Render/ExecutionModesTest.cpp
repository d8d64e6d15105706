// Which shader operation runs for each layer under the render, depth and
// bake modes, the forced shader, and the depth capture.
#include "Engine/Graphics/Shader/Render/ExecutionModes.h"
#include "Engine/Graphics/Shader/Render/DepthCapture.h"
#include "Engine/Graphics/Shader/Render/RenderShader.h"
#include "Engine/Graphics/Shader/Render/SurfaceRendering.h"
#include "Engine/Graphics/Shader/ShaderLayers.h"
#include "Engine/Graphics/Tests/Shader/Render/RenderTestKit.h"
#include <gtest/gtest.h>

namespace {

// Draws layer lists through shaRenderSurfaces with shaders that record their calls, and checks
// which calls arrive with which flags and arguments. Modes and forced shaders are objects that act
// while they are in scope, so the inner blocks of a test decide what a render sees. The layers of
// a list share one shader and are told apart by the address of their arguments. The depth capture
// takes the same way through objects that draw themselves when called back.
struct SEmtLayers {
  Ptr<CRtkShader> el_psh = rtkNewShader(FALSE);
  CRtkArgs el_asa[3];
  CShaderLayerList el_sll;
  SEmtLayers() {
    // The list refers to the argument blocks inside this same struct, so the struct must stay in
    // place while the list is drawn.
    for (CRtkArgs &sa : el_asa) el_sll.AddLayer(el_psh, &sa);
  }
};

// An object of a depth capture at a position, one unit in size.
class CEmtCaptureObject : public CDepthCaptureObject {
public:
  Vector3f eco_vPosition;
  INDEX eco_ctDrawn = 0;
  BOOL eco_bSawCapture = FALSE;
  explicit CEmtCaptureObject(const Vector3f &v) : eco_vPosition(v) {}
  QuatVect GetCaptureAbsolutePlacement(void) override { return QuatVect(Quaternion::Identity(), eco_vPosition); }
  Box3f GetCaptureBox(void) override { return Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f); }
  void RenderDepthCapture(const Matrix34f &) override {
    eco_ctDrawn++;
    // Has to be noted during the call, because the capture state is gone once shaCaptureDepth
    // returns.
    eco_bSawCapture = shaIsCapturingDepth() && shaGetCaptureObject() == this;
    // Passes no shader and no arguments of its own; the forced depth shader is what gets drawn.
    shaRenderShader(nullptr, nullptr);
  }
};

}  // namespace

TEST(ExecutionModes, WithNothingPushedRenderGetsEveryFlagButBitsZeroAndSixteen) {
  CRtkScene rs;
  SEmtLayers l;
  EXPECT_EQ(shaRenderSurfaces(&l.el_sll, FALSE), 3);
  ASSERT_EQ(l.el_psh->rs_arcCalls.size(), 3u);
  // All 32 bits less 0x00000001 and 0x00010000 give 0xFFFEFFFE.
  for (const SRtkCall &rc : l.el_psh->rs_arcCalls) EXPECT_EQ(rc.rc_ulFlags, 0xFFFEFFFEUL);
}

TEST(ExecutionModes, DepthModeDrawsOnlyTheFirstLayer) {
  CRtkScene rs;
  SEmtLayers l;
  // A result unlike the layer count: one drawn layer gives 5, while three would add up to 15.
  l.el_psh->rs_iResult = 5;
  {
    CShaderExecDepth sed;
    sed.sed_bShadow = TRUE;
    EXPECT_EQ(shaRenderSurfaces(&l.el_sll, FALSE), 5);
    EXPECT_EQ(shaGetTopExecutionMode(), &sed);
  }
  ASSERT_EQ(l.el_psh->rs_arcCalls.size(), 1u);
  EXPECT_TRUE(l.el_psh->rs_arcCalls[0].rc_bDepth);
  EXPECT_EQ(l.el_psh->rs_arcCalls[0].rc_psa, &l.el_asa[0]);
}

TEST(ExecutionModes, BakeWithBitSixteenBakesOnlyTheFirstLayer) {
  CRtkScene rs;
  SEmtLayers l;
  {
    // 0x10171 is 0x171 with bit 16 (0x10000) added. That bit limits the bake to the first layer,
    // and the shader still receives it among its flags.
    CShaderExecBake seb(0x10171UL);
    EXPECT_EQ(shaRenderSurfaces(&l.el_sll, FALSE), 1);
  }
  ASSERT_EQ(l.el_psh->rs_arcCalls.size(), 1u);
  EXPECT_EQ(l.el_psh->rs_arcCalls[0].rc_ulFlags, 0x10171UL);
  {
    CShaderExecBake seb(0x171UL);
    EXPECT_EQ(shaRenderSurfaces(&l.el_sll, FALSE), 3);
  }
  // One call from the first bake and three from the second.
  EXPECT_EQ(l.el_psh->rs_arcCalls.size(), 4u);
  // The modes ended: the frame's flags again.
  shaRenderSurfaces(&l.el_sll, FALSE);
  EXPECT_EQ(l.el_psh->rs_arcCalls.back().rc_ulFlags, 0xFFFEFFFEUL);
}

TEST(ExecutionModes, ForcedShaderDrawsAListOnceAndNestedForcesRestoreTheOuter) {
  CRtkScene rs;
  SEmtLayers l;
  Ptr<CRtkShader> pshOuter = rtkNewShader(FALSE), pshInner = rtkNewShader(FALSE);
  CRtkArgs saOuter, saInner;
  {
    CForceShader fsOuter(pshOuter, &saOuter);
    {
      CForceShader fsInner(pshInner, &saInner);
      // The list has three layers, but a forced shader replaces the list as a whole and is drawn
      // once with its own arguments.
      EXPECT_EQ(shaRenderSurfaces(&l.el_sll, FALSE), 1);
    }
    // The inner force has ended and the outer one is back, shader and arguments alike.
    EXPECT_EQ(shaGetForcedShader(), pshOuter.Get());
    EXPECT_EQ(shaGetForcedArgs(), &saOuter);
    shaRenderSurfaces(&l.el_sll, FALSE);
  }
  EXPECT_EQ(shaGetForcedShader(), nullptr);
  EXPECT_TRUE(l.el_psh->rs_arcCalls.empty());
  ASSERT_EQ(pshInner->rs_arcCalls.size(), 1u);
  EXPECT_EQ(pshInner->rs_arcCalls[0].rc_psa, &saInner);
  EXPECT_EQ(pshOuter->rs_arcCalls.size(), 1u);
}

TEST(ExecutionModes, DepthCaptureForcesTheDepthShaderOnObjectsInView) {
  CRtkScene rs;
  Ptr<CRtkShader> pshDepth = rtkNewShader(FALSE);
  shaSetDepthCaptureShader(pshDepth);
  // The projection below halves x, so the second object lands at 50, far outside -1..1, while the
  // first spans -0.25 to 0.25.
  CEmtCaptureObject ecoIn(Vector3f(0, 0, 0)), ecoOut(Vector3f(100, 0, 0));
  CDepthCaptureObject *apdco[2] = {&ecoIn, &ecoOut};
  // An orthographic view of the box -2..2 in x and y, -2..2 in depth.
  const Matrix44f mProjection(0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 1);
  shaCaptureDepth(Matrix34f::Identity(), mProjection, apdco, 2);
  EXPECT_EQ(ecoIn.eco_ctDrawn, 1);
  EXPECT_TRUE(ecoIn.eco_bSawCapture);
  EXPECT_EQ(ecoOut.eco_ctDrawn, 0);
  ASSERT_EQ(pshDepth->rs_arcCalls.size(), 1u);
  EXPECT_TRUE(pshDepth->rs_arcCalls[0].rc_bDepth);  // depth mode with the dummy arguments
  EXPECT_FALSE(shaIsCapturingDepth());
  EXPECT_EQ(shaGetForcedShader(), nullptr);
  // The capture shader is a global setting, so it is cleared before the test ends.
  shaSetDepthCaptureShader(nullptr);

  SDepthCaptureGrid dcg;
  ASSERT_TRUE(dcg.Prepare(4, 3, 2));
  EXPECT_EQ(dcg.dcg_ctCells, 24);
  // Marks a cell, so that the check after the second Prepare shows the kept block being filled
  // with 1 again.
  dcg.dcg_pfCells[5] = 0.25f;
  FLOAT *pfBlock = dcg.dcg_pfCells;
  ASSERT_TRUE(dcg.Prepare(2, 2, 2));  // smaller: the block stays
  EXPECT_EQ(dcg.dcg_pfCells, pfBlock);
  EXPECT_EQ(dcg.dcg_pfCells[5], 1.0f);
  // A grid without cells along one axis is refused.
  EXPECT_FALSE(dcg.Prepare(0, 2, 2));
}
