// Decal batches drawn through their configuration's material: the streams
// they describe, and batches whose streams reach outside their buffers.
#include "Engine/Graphics/Tests/Shader/Meshes/MeshTestKit.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Graphics/Decals/DecalBatch.h"
#include "Engine/Graphics/Shader/Decals/DecalRendering.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include <gtest/gtest.h>

namespace {

// One quad decal of the given streams, appended to the holder's batches.
void DbrBuildQuadDecal(CDecalHolder &dh, CDecalConfig *pdc, BOOL bShadowUVs, BOOL bBones) {
  // The build data is one global scratch object, so it is emptied first; otherwise vertices left
  // by an earlier user would join this quad.
  CDecalBuildData &dbd = dcl_dbdBuildData;
  dbd.Clear();
  for (INDEX i = 0; i < 4; i++) {
    // The two bits of i pick the corner: 0 is (0, 0), 1 is (1, 0), 2 is (0, 1) and 3 is (1, 1).
    dbd.dbd_avPositions.Push(Vector3f((FLOAT)(i & 1), (FLOAT)(i >> 1), 0));
    dbd.dbd_avNormals.Push(Vector3f(0, 0, 1));
    dbd.dbd_avTextureUVs.Push(Vector2f((FLOAT)(i & 1), (FLOAT)(i >> 1)));
    if (bShadowUVs) dbd.dbd_avShadowUVs.Push(Vector2f(0.5f, 0.5f));
    if (bBones) {
      dbd.dbd_aulBoneWeights.Push(0xFF);
      dbd.dbd_aulBoneIndices.Push(0);
    }
  }
  // Two triangles that share the edge from corner 1 to corner 2.
  for (UWORD uw : {0, 1, 2, 1, 3, 2}) dbd.dbd_auwIndices.Push(uw);
  dclAddDecalGeometry(&dh.dh_cdtbBatches, pdc, 7);
}

// Draws made through dbr_psh end up in dbr_ms.ms_amdDraws with the streams bound at that moment,
// which is what the tests read. The configuration ties that shader's material to the two UV map
// names; the holder starts without batches, so a test builds its decals first.
class DecalBatchRendering : public testing::Test {
protected:
  CMtkScene dbr_ms;
  Ptr<CRtkShader> dbr_psh = dbr_ms.NewShader();
  Ptr<CDecalConfig> dbr_pdc = new (mdTypeOf<CDecalConfig>()) CDecalConfig;
  CDecalHolder dbr_dh;
  void SetUp() override {
    dbr_pdc->dc_pspShader = mtkNewMaterial(dbr_psh, 1);
    dbr_pdc->dc_idTextureUVMap = IDENT("Decal");
    dbr_pdc->dc_idShadowUVMap = IDENT("Shadow");
    // A guard site reports once and then stays quiet, so the sites are rearmed or a report from an
    // earlier test would hide the one counted here.
    dbgRearmCodeGuardSites();
  }
  void TearDown() override { dcl_dbdBuildData.Clear(); }
  // Valid only after a quad has been added, since it takes the first batch without a check.
  CDecalTypeBatch &Batch(void) { return *dbr_dh.dh_cdtbBatches[0]; }
};

}  // namespace

TEST_F(DecalBatchRendering, StreamsComeFromTheBatchsBuffersWithTheConfigurationsMapNames) {
  DbrBuildQuadDecal(dbr_dh, dbr_pdc, TRUE, TRUE);
  ASSERT_EQ(dbr_dh.dh_cdtbBatches.Count(), 1);
  EXPECT_EQ(shaRenderDecalBatch(Batch()), 1);
  ASSERT_EQ(dbr_ms.ms_amdDraws.size(), 1u);
  const SMtkDraw &md = dbr_ms.ms_amdDraws[0];
  const INDEX iVertices = Batch().m_pvbVertex->vb_iBuffer;
  EXPECT_EQ(md.md_ctPrimitives, 2);
  // The vertex elements share one buffer and differ in their offsets into it.
  for (INDEX iChannel : {SHA_POSITION, SHA_NORMAL, SHA_TEXCOORD0, SHA_TEXCOORD1, SHA_WEIGHTS, SHA_INDICES}) {
    EXPECT_EQ(md.md_assStreams[iChannel].ss_iBuffer, iVertices) << iChannel;
  }
  // 4 vertices of 12 bytes each.
  EXPECT_EQ(md.md_assStreams[SHA_POSITION].ss_ctSize, 48);
  EXPECT_EQ(md.md_assStreams[SHA_TEXCOORD0].ss_gutUsage, GFX_FLOAT2);
  EXPECT_EQ(md.md_assStreams[SHA_TEXCOORD0].ss_ulOffset, Batch().m_ulTextureUVOffset);
  EXPECT_EQ(md.md_assStreams[SHA_TEXCOORD0].ss_idMapName, IDENT("Decal"));
  EXPECT_EQ(md.md_assStreams[SHA_TEXCOORD1].ss_idMapName, IDENT("Shadow"));
  EXPECT_EQ(md.md_assStreams[SHA_INDICES].ss_gutUsage, GFX_UBYTE4N);
  // The build data had no tangents, so that channel must stay empty instead of pointing at some
  // other element.
  EXPECT_EQ(md.md_assStreams[SHA_TANGENT].ss_ctSize, 0);
  EXPECT_EQ(md.md_assStreams[SHA_INDEX].ss_iBuffer, Batch().m_pibIndex->vb_iBuffer);
  // 6 indices of 2 bytes each.
  EXPECT_EQ(md.md_assStreams[SHA_INDEX].ss_ctSize, 12);
  EXPECT_EQ(md.md_assStreams[SHA_INDEX].ss_gutUsage, GFX_UWORD);
}

TEST_F(DecalBatchRendering, WithoutAShadowUVElementNoStreamSixIsBound) {
  DbrBuildQuadDecal(dbr_dh, dbr_pdc, FALSE, FALSE);
  // This marker stands for an element the batch does not have; it must not be taken for a real
  // offset.
  ASSERT_EQ(Batch().m_ulShadowUVOffset, DCL_NO_OFFSET);
  shaRenderDecalBatch(Batch());
  ASSERT_EQ(dbr_ms.ms_amdDraws.size(), 1u);
  const SMtkDraw &md = dbr_ms.ms_amdDraws[0];
  EXPECT_EQ(md.md_assStreams[SHA_TEXCOORD1].ss_ctSize, 0);
  EXPECT_GT(md.md_assStreams[SHA_TEXCOORD0].ss_ctSize, 0);
  EXPECT_EQ(md.md_assStreams[SHA_WEIGHTS].ss_ctSize, 0);
}

TEST_F(DecalBatchRendering, TheHolderDrawsBatchesWithVerticesWhileRenderingIsAllowed) {
  DbrBuildQuadDecal(dbr_dh, dbr_pdc, FALSE, FALSE);
  dbr_dh.dh_cdtbBatches.Add(dclNewBatch());  // an empty batch draws nothing
  shaRenderDecalHolder(dbr_dh);
  EXPECT_EQ(dbr_ms.ms_amdDraws.size(), 1u);
  // The switch is global, so it goes back to TRUE before the check. Draws add up in the scene, and
  // a count still at 1 shows that the second call drew nothing.
  dcl_bAllowRendering = FALSE;
  shaRenderDecalHolder(dbr_dh);
  dcl_bAllowRendering = TRUE;
  EXPECT_EQ(dbr_ms.ms_amdDraws.size(), 1u);
}

// Each case breaks one stream of a good batch; none of them draws, and the
// code guard reports once for all.
TEST_F(DecalBatchRendering, BatchesWhoseStreamsLeaveTheirBuffersAreSkipped) {
  struct SCase {
    const char *c_strName;
    // Lambdas without captures convert to this plain pointer; the buffer's size is passed in for
    // the case that places its offset relative to the end.
    void (*c_pfBreak)(CDecalTypeBatch &dtb, ULONG ulVertexBytes);
  };
  // Shadow UVs take 4 * 8 = 32 bytes, so an offset of size - 31 is one byte short. The normals'
  // offset 0xFFFFFFF0 plus their 48 bytes wraps to 32 in 32 bits, which a plain sum would accept.
  // Three triangles need 9 indices where the buffer has 6.
  const SCase acCases[] = {
    {"shadow UVs one byte past the end", [](CDecalTypeBatch &dtb, ULONG ulBytes) { dtb.m_ulShadowUVOffset = ulBytes - 31; }},
    {"normals far outside", [](CDecalTypeBatch &dtb, ULONG) { dtb.m_ulNormalOffset = 0xFFFFFFF0UL; }},
    {"positions absent", [](CDecalTypeBatch &dtb, ULONG) { dtb.m_ulPositionOffset = DCL_NO_OFFSET; }},
    {"more vertices than the buffer holds", [](CDecalTypeBatch &dtb, ULONG) { dtb.m_ctVertices = 5; }},
    {"more triangles than the indices", [](CDecalTypeBatch &dtb, ULONG) { dtb.m_ctTriangles = 3; }},
    {"negative vertex count", [](CDecalTypeBatch &dtb, ULONG) { dtb.m_ctVertices = -4; }},
    {"no index buffer", [](CDecalTypeBatch &dtb, ULONG) { dtb.m_pibIndex = nullptr; }},
    {"no configuration", [](CDecalTypeBatch &dtb, ULONG) { dtb.m_pdcConfig = nullptr; }},
  };
  // Compared as a difference, because earlier tests may have raised the count.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  for (const SCase &c : acCases) {
    // A fresh holder for each case, as the break changes the batch itself.
    CDecalHolder dh;
    DbrBuildQuadDecal(dh, dbr_pdc, TRUE, FALSE);
    CDecalTypeBatch &dtb = *dh.dh_cdtbBatches[0];
    // The batch passes before it is broken, so a refusal below comes from the one changed field.
    ASSERT_EQ(shaIsDecalBatchInsideBuffers(dtb), TRUE);
    c.c_pfBreak(dtb, gfxGetBufferSize(dtb.m_pvbVertex->vb_iBuffer));
    EXPECT_EQ(shaRenderDecalBatch(dtb), 0) << c.c_strName;
    EXPECT_EQ(dbr_ms.ms_amdDraws.size(), 0u) << c.c_strName;
  }
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
}

TEST_F(DecalBatchRendering, ABatchWhoseDecalsWereAllRemovedIsNotDrawn) {
  DbrBuildQuadDecal(dbr_dh, dbr_pdc, FALSE, FALSE);
  CStaticStackArray<INDEX> aiRemove;
  aiRemove.Push(1);
  EXPECT_EQ(Batch().RemoveDecals(aiRemove), 2);
  // The emptied batch stays in the holder's array, so drawing has to pass over it by its vertex
  // count.
  EXPECT_EQ(Batch().m_ctVertices, 0);
  EXPECT_EQ(shaRenderDecalBatches(dbr_dh.dh_cdtbBatches), 0);
  EXPECT_EQ(dbr_ms.ms_amdDraws.size(), 0u);
}

// Decals test depth as less-or-equal over the surface they came from: the
// prepass's flag is off while they draw and back afterwards.
TEST_F(DecalBatchRendering, TheDepthPrepassFlagIsClearedWhileBatchesDraw) {
  DbrBuildQuadDecal(dbr_dh, dbr_pdc, FALSE, FALSE);
  DbrBuildQuadDecal(dbr_dh, dbr_pdc, FALSE, FALSE);
  const BOOL bSaved = shaGetDepthPrepassFlag();
  // Starts as TRUE so that the check below also fails when the shader's hook never runs.
  BOOL bFlagWhileDrawing = TRUE;
  dbr_psh->rs_fnInside = [&]() { bFlagWhileDrawing = shaGetDepthPrepassFlag(); };
  shaSetDepthPrepassFlag(TRUE);
  // Both quads have the same configuration and streams, so they share one batch and give one draw.
  EXPECT_EQ(shaRenderDecalBatches(dbr_dh.dh_cdtbBatches), 1);
  EXPECT_FALSE(bFlagWhileDrawing);
  EXPECT_TRUE(shaGetDepthPrepassFlag());
  // The flag is global state; the value from before the test goes back.
  shaSetDepthPrepassFlag(bSaved);
}
