// Render states per blend type and the draw step of the lit shaders.
#include "Engine/Graphics/Shader/Common/SurfaceStates.h"
#include "Engine/Graphics/Shader/Args/ShaderCommonParams.h"
#include "Engine/Graphics/Shader/Render/SurfaceRendering.h"
#include "Engine/Graphics/Tests/Shader/Common/CommonShadingFixture.h"

// Sets surface states for a blend type, draws a small quad and reads back what the recording
// device saw: the draws with their cull modes, and the depth, blend and alpha states. The states
// persist between calls, so a test clears the recorded draws, or resets the states, before the
// next case. The depth prepass flag and the carving switch are globals too, and the tests that
// change them put them back at the end.
static const FLOAT _afSurfaceQuad[12] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};

static void ssfSetQuad(void) {
  // A fan of two triangles uses the quad's four corners; the stride of 12 bytes is three floats.
  shaSetPrimitives(GFX_TRIFAN, 2, 0);
  shaSetStreamFromMemory(SHA_POSITION, _afSurfaceQuad, GFX_FLOAT3, sizeof(_afSurfaceQuad), 12, IDENT());
}

TEST_F(CommonShading, BlendedDoubleSidedSurfaceDrawsBackFacesThenFrontFaces) {
  ssfSetQuad();
  shaSetSurfaceStates(GFU_BT_TRANSLUCENT, -1.0f, TRUE, GFX_LESS_EQUAL);
  // Blending depends on order: culling front faces first draws the far side, and the near side
  // then blends over it.
  EXPECT_EQ(shaDrawSurface(), 2);
  // Stops the test before the indexing below could run past the recorded draws.
  ASSERT_EQ(cs_cd->rd_ardDraws.size(), 2u);
  EXPECT_EQ(cs_cd->rd_ardDraws[0].rd_gpfCull, GFX_FRONT);
  EXPECT_EQ(cs_cd->rd_ardDraws[1].rd_gpfCull, GFX_BACK);
  EXPECT_TRUE(cs_cd->gd_bAlphaBlend);
  EXPECT_FALSE(cs_cd->gd_bDepthWrite);

  // Opaque and double-sided: once, nothing culled.
  cs_cd->rd_ardDraws.clear();
  shaSetSurfaceStates(GFU_BT_OPAQUE, -1.0f, TRUE, GFX_LESS_EQUAL);
  EXPECT_EQ(shaDrawSurface(), 1);
  ASSERT_EQ(cs_cd->rd_ardDraws.size(), 1u);
  EXPECT_EQ(cs_cd->rd_ardDraws[0].rd_gpfCull, GFX_NONE);

  // Depth compare "always" clears the opaque mark: double-sided draws twice.
  cs_cd->rd_ardDraws.clear();
  // Same blend type as above, yet two draws: only the depth compare differs.
  shaSetSurfaceStates(GFU_BT_OPAQUE, -1.0f, TRUE, GFX_ALWAYS);
  EXPECT_FALSE(cs_cd->gd_bDepthTest);
  EXPECT_EQ(shaDrawSurface(), 2);

  // One-sided: once, in the cull mode set before.
  cs_cd->rd_ardDraws.clear();
  shaResetSurfaceStates();
  shaSetSurfaceStates(GFU_BT_TRANSLUCENT, -1.0f, FALSE, GFX_LESS_EQUAL);
  EXPECT_EQ(shaDrawSurface(), 1);
  ASSERT_EQ(cs_cd->rd_ardDraws.size(), 1u);
  EXPECT_EQ(cs_cd->rd_ardDraws[0].rd_gpfCull, GFX_BACK);
}

TEST_F(CommonShading, OpaqueWritesDepthOnlyWithoutThePrepass) {
  const BOOL bPrepass = shaGetDepthPrepassFlag();
  shaSetDepthPrepassFlag(FALSE);
  // The negative alpha reference leaves the alpha test off, as checked below.
  shaSetSurfaceStates(GFU_BT_OPAQUE, -1.0f, FALSE, GFX_LESS);
  EXPECT_TRUE(cs_cd->gd_bDepthTest);
  EXPECT_TRUE(cs_cd->gd_bDepthWrite);
  EXPECT_EQ(cs_cd->gd_gcDepthFunc, GFX_LESS);
  EXPECT_FALSE(cs_cd->gd_bAlphaTest);
  shaSetDepthPrepassFlag(TRUE);
  shaSetSurfaceStates(GFU_BT_OPAQUE, -1.0f, FALSE, GFX_LESS_EQUAL);
  EXPECT_FALSE(cs_cd->gd_bDepthWrite);
  shaSetDepthPrepassFlag(bPrepass);
}

TEST_F(CommonShading, AlphaTestGivesWayToDepthCarvingOnlyWhereThePrepassCutTheHoles) {
  const BOOL bPrepass = shaGetDepthPrepassFlag(), bCarving = sha_bUseDepthCarving;
  ASSERT_TRUE(shaGetFirstLayerFlag());  // outside any surface list
  sha_bUseDepthCarving = TRUE;
  struct SCase { BOOL bPrepass; GfuBlendType gbt; GfxComp gcIn; BOOL bCarved; };
  // Carving needs the prepass, an opaque surface and a compare that accepts equal depth. GFX_LESS
  // would reject the very depth the prepass stored, so that row keeps its own compare and the
  // alpha test.
  static const SCase acCases[] = {
    {TRUE, GFU_BT_OPAQUE, GFX_LESS_EQUAL, TRUE},
    {TRUE, GFU_BT_OPAQUE, GFX_EQUAL, TRUE},
    {TRUE, GFU_BT_OPAQUE, GFX_LESS, FALSE},
    {TRUE, GFU_BT_TRANSLUCENT, GFX_LESS_EQUAL, FALSE},
    {FALSE, GFU_BT_OPAQUE, GFX_LESS_EQUAL, FALSE},
  };
  for (const SCase &c : acCases) {
    shaSetDepthPrepassFlag(c.bPrepass);
    shaSetSurfaceStates(c.gbt, 0.25f, FALSE, c.gcIn);
    EXPECT_EQ(cs_cd->gd_bAlphaTest, !c.bCarved) << c.gcIn;
    // A carved surface is drawn with GFX_EQUAL even if GFX_LESS_EQUAL was asked for, so pixels cut
    // out in the prepass fail the depth test.
    EXPECT_EQ(cs_cd->gd_gcDepthFunc, c.bCarved ? GFX_EQUAL : c.gcIn) << c.gcIn;
    if (!c.bCarved) {
      EXPECT_EQ(cs_cd->gd_gcAlphaFunc, GFX_GREATER);
      EXPECT_EQ(cs_cd->gd_fAlphaRef, 0.25f);
    }
  }
  sha_bUseDepthCarving = FALSE;
  shaSetDepthPrepassFlag(TRUE);
  // The same arguments as the first carved row, so only the switch can bring the alpha test back.
  shaSetSurfaceStates(GFU_BT_OPAQUE, 0.25f, FALSE, GFX_LESS_EQUAL);
  EXPECT_TRUE(cs_cd->gd_bAlphaTest);
  shaSetDepthPrepassFlag(bPrepass);
  sha_bUseDepthCarving = bCarving;
}

TEST_F(CommonShading, ResetSurfaceStatesRestoresTheDefaults) {
  // Depth compare and alpha reference are first moved off their defaults, so that the reset has
  // something to undo.
  shaSetSurfaceStates(GFU_BT_TRANSLUCENT, 0.1f, TRUE, GFX_GREATER);
  shaResetSurfaceStates();
  EXPECT_EQ(cs_cd->gd_gcDepthFunc, GFX_LESS_EQUAL);
  EXPECT_EQ(cs_cd->gd_gcAlphaFunc, GFX_GREATER);
  EXPECT_EQ(cs_cd->gd_fAlphaRef, 0.5f);
  EXPECT_EQ(cs_cd->gd_gpfCullFace, GFX_BACK);
}
