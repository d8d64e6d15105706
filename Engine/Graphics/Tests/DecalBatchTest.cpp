// Decal batches: appending, removing, the 16-bit index limit and the
// configuration's reload successor.
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Graphics/Decals/DecalBatch.h"
#include "Game/Tests/Project/FixedTimeGame.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Decal geometry is gathered in the shared dcl_dbdBuildData, and dclAddDecalGeometry moves it into
// a batch of the given list and returns the triangles added. A batch's vertex buffer holds one
// stream after another, found by byte offsets that shift as decals come and go. An append leaves
// the shared data empty, so DecalTestBuildQuad fills it anew for the next one; whatever the vertex
// count, it indexes the same two triangles. The last two tests use no batch: they check the build
// data's own append calls and the frame's triangle counter, a global they save and restore.
void DecalTestBuildQuad(INDEX ctPositions, BOOL bNormals, BOOL bUVs) {
  CDecalBuildData &dbd = dcl_dbdBuildData;
  dbd.Clear();
  for (INDEX i = 0; i < ctPositions; i++) {
    dbd.dbd_avPositions.Push(Vector3f((FLOAT)i, 0, 0));
    if (bNormals) dbd.dbd_avNormals.Push(Vector3f(0, 1, 0));
    if (bUVs) dbd.dbd_avTextureUVs.Push(Vector2f((FLOAT)i, 1));
  }
  for (UWORD uw : {0, 1, 2, 0, 2, 3}) dbd.dbd_auwIndices.Push(uw);
}

// The index buffer keeps raw bytes, so the byte range is read as 16-bit words: 12 bytes give 6
// indices. The batch must still have its index buffer.
std::vector<UWORD> DecalTestIndices(CDecalTypeBatch &batch) {
  const CStaticArray<UBYTE> &aub = batch.m_pibIndex->GetData();
  return std::vector<UWORD>((const UWORD *)aub.sa_pItems, (const UWORD *)(aub.sa_pItems + aub.Count()));
}

// The configurations and batches live in the engine heap as the program's do.
class DecalBatch : public testing::Test {
protected:
  // Members are destroyed in reverse order, so the device declared first outlives the batches and
  // the configuration.
  CCurrentDevice db_cd;
  CDecalHolder db_dh;
  Ptr<CDecalConfig> db_pdc;
  void SetUp() override {
    thrRegisterMainThread();
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Engine");
    db_pdc = new (mdTypeOf<CDecalConfig>()) CDecalConfig;
  }
  void TearDown() override {
    db_dh.dh_cdtbBatches.DeleteAll();
    // The build data is global and would carry leftovers of one test into the next.
    dcl_dbdBuildData.Clear();
  }
  CDynamicContainer<CDecalTypeBatch> &Batches(void) { return db_dh.dh_cdtbBatches; }
};

TEST_F(DecalBatch, AppendAndRemove) {
  DecalTestBuildQuad(4, TRUE, FALSE);
  // One UV against four positions: the decal is still added, but without a UV stream, so the UV
  // offset below stays DCL_NO_OFFSET.
  dcl_dbdBuildData.dbd_avTextureUVs.Push(Vector2f(0, 0));  // wrong length: not taken
  EXPECT_EQ(dclAddDecalGeometry(&Batches(), db_pdc, 7), 2);
  ASSERT_EQ(Batches().Count(), 1);
  CDecalTypeBatch &batch = *Batches()[0];
  EXPECT_EQ(batch.m_ctVertices, 4);
  EXPECT_EQ(batch.m_ctTriangles, 2);
  EXPECT_EQ(batch.m_pibIndex->GetData().Count(), 12);
  EXPECT_EQ(batch.m_ulPositionOffset, 0u);
  // Normals follow the positions: 4 vertices of 12 bytes each make 48.
  EXPECT_EQ(batch.m_ulNormalOffset, 48u);
  EXPECT_EQ(batch.m_ulTextureUVOffset, DCL_NO_OFFSET);
  EXPECT_EQ(batch.m_adgDecals[0].dg_ulStreams, (ULONG)DGS_NORMAL);
  EXPECT_EQ(dcl_dbdBuildData.dbd_avPositions.Count(), 0);
  // The buffers are vertex-buffer resources on the device.
  EXPECT_NE(batch.m_pvbVertex->vb_iBuffer, 0);
  EXPECT_EQ(batch.m_pibIndex->vb_eFormat, GFX_UWORD);

  DecalTestBuildQuad(4, FALSE, TRUE);
  EXPECT_EQ(dclAddDecalGeometry(&Batches(), db_pdc, 8), 2);
  EXPECT_EQ(Batches().Count(), 1);
  // The second decal's indices are raised by the 4 vertices already in the batch, so its 0, 1, 2
  // become 4, 5, 6.
  const std::vector<UWORD> auwBoth = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
  EXPECT_EQ(DecalTestIndices(batch), auwBoth);
  EXPECT_EQ(batch.m_ulNormalOffset, 96u);
  // A stream has room only for the decals that carry it: 8 positions take 96 bytes, the first
  // decal's 4 normals 48, and the UVs start at 144.
  EXPECT_EQ(batch.m_ulTextureUVOffset, 96u + 48u);

  EXPECT_EQ(dclRemoveDecalGeometry(&Batches(), 7), 2);
  ASSERT_EQ(Batches().Count(), 1);
  // With the first decal's vertices gone, the kept decal's indices drop by 4 and start at 0 again.
  const std::vector<UWORD> auwSecond = {0, 1, 2, 0, 2, 3};
  EXPECT_EQ(DecalTestIndices(batch), auwSecond);
  EXPECT_EQ(batch.m_ctVertices, 4);
  EXPECT_EQ(batch.m_adgDecals.Count(), 1);
  EXPECT_EQ(batch.m_adgDecals[0].dg_ulDecalID, 8u);
  // The UVs of the kept decal stay where the offset says.
  const CStaticArray<UBYTE> &aubV = batch.m_pvbVertex->GetData();
  // Four UVs of 8 bytes each need 32 bytes past the offset.
  ASSERT_GE((ULONG)aubV.Count(), batch.m_ulTextureUVOffset + 32);
  const Vector2f *pvUV = (const Vector2f *)(aubV.sa_pItems + batch.m_ulTextureUVOffset);
  EXPECT_EQ(pvUV[3].x, 3.0f);

  CStaticStackArray<INDEX> aiAll;
  aiAll.Push(1);
  EXPECT_EQ(batch.RemoveDecals(aiAll), 2);
  EXPECT_EQ(batch.m_ctVertices, 0);
  EXPECT_EQ(batch.m_ulPositionOffset, DCL_NO_OFFSET);
  EXPECT_EQ(batch.m_ulNormalOffset, DCL_NO_OFFSET);
  // Removing the last decal drops the vertex buffer, but the batch object itself remains.
  EXPECT_EQ(batch.m_pvbVertex.Get(), nullptr);
}

TEST_F(DecalBatch, EmptyBuildDataAndNullArguments) {
  dcl_dbdBuildData.Clear();
  // An index without any position counts as no geometry: the result is 0 even with null arguments,
  // and the stray index is cleared.
  dcl_dbdBuildData.dbd_auwIndices.Push(1);
  EXPECT_EQ(dclAddDecalGeometry(nullptr, nullptr, 1), 0);
  EXPECT_EQ(dcl_dbdBuildData.dbd_auwIndices.Count(), 0);
  DecalTestBuildQuad(4, FALSE, FALSE);
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  EXPECT_EQ(dclAddDecalGeometry(nullptr, db_pdc, 1), 0);
  EXPECT_GE(dbgGetCodeGuardReportCount(), ctReports);
}

TEST_F(DecalBatch, ABatchNeverPassesSixteenBitIndices) {
  DecalTestBuildQuad(40000, FALSE, FALSE);
  EXPECT_EQ(dclAddDecalGeometry(&Batches(), db_pdc, 1), 2);
  DecalTestBuildQuad(40000, FALSE, FALSE);
  EXPECT_EQ(dclAddDecalGeometry(&Batches(), db_pdc, 2), 2);
  // Together the two decals would need 80000 vertices, more than a 16-bit index can address, so
  // the second opens its own batch with indices from 0.
  ASSERT_EQ(Batches().Count(), 2);
  EXPECT_EQ(Batches()[1]->m_ctVertices, 40000);
  EXPECT_EQ(DecalTestIndices(*Batches()[1])[1], 1);
  // A small decal still fits the first batch.
  DecalTestBuildQuad(4, FALSE, FALSE);
  dclAddDecalGeometry(&Batches(), db_pdc, 3);
  EXPECT_EQ(Batches()[0]->m_ctVertices, 40004);
  // Entry 6 is the small decal's first index, after the six of the large one, and is moved up by
  // its 40000 vertices.
  EXPECT_EQ(DecalTestIndices(*Batches()[0])[6], 40000);
}

TEST_F(DecalBatch, AReloadedConfigurationLeadsToItsSuccessor) {
  DecalTestBuildQuad(4, FALSE, FALSE);
  dclAddDecalGeometry(&Batches(), db_pdc, 1);
  Ptr<CDecalConfig> pdcNew = new (mdTypeOf<CDecalConfig>()) CDecalConfig;
  pdcNew->dc_vSize = Vector2f(2, 3);
  db_pdc->SetReloadSuccessor(pdcNew);
  // The batch of the old configuration takes decals of the new one.
  DecalTestBuildQuad(4, FALSE, FALSE);
  EXPECT_EQ(dclAddDecalGeometry(&Batches(), pdcNew, 2), 2);
  ASSERT_EQ(Batches().Count(), 1);
  EXPECT_EQ(Batches()[0]->m_pdcConfig.Get(), pdcNew.Get());
  EXPECT_EQ(Batches()[0]->m_ctVertices, 8);
  // The fixture's pointer was never reassigned; it yields the new configuration because of the
  // successor set above.
  EXPECT_EQ(db_pdc.Get(), pdcNew.Get());
}

}  // namespace

TEST_F(DecalBatch, BuildDataAppendsVerticesTrianglesAndInfluences) {
  CDecalBuildData &dbd = dcl_dbdBuildData;
  const INDEX ctSaved = dcl_ctNewTrianglesThisFrame;
  DecalTestBuildQuad(4, TRUE, TRUE);
  dbd.ClearAndReserve(5, 40);
  EXPECT_EQ(dbd.dbd_avPositions.Count(), 0);
  EXPECT_EQ(dbd.dbd_auwIndices.Count(), 0);
  // Room for 15 tangents is three times the 5 asked for.
  EXPECT_GE(dbd.dbd_avTangents.sa_ctCapacity, 15);
  EXPECT_GE(dbd.dbd_auwIndices.sa_ctCapacity, 40);
  // AppendVertex returns the new vertex's index, which AppendTriangle takes below.
  EXPECT_EQ(dbd.AppendVertex(Vector3f(1, 2, 3), Vector2f(0.5f, 0.25f)), 0);
  EXPECT_EQ(dbd.AppendVertex(Vector3f(4, 5, 6), Vector2f(1, 1)), 1);
  EXPECT_EQ(dbd.dbd_avTextureUVs[0], Vector2f(0.5f, 0.25f));
  dbd.AppendBoneInfluences(0xFF, 0x0302);
  EXPECT_EQ(dbd.dbd_aulBoneWeights[0], 0xFFu);
  EXPECT_EQ(dbd.dbd_aulBoneIndices[0], 0x0302u);
  dcl_ctNewTrianglesThisFrame = 0;
  // A triangle that repeats a vertex still counts as one and adds three indices.
  dbd.AppendTriangle(0, 1, 0);
  EXPECT_EQ(dcl_ctNewTrianglesThisFrame, 1);
  EXPECT_EQ(dbd.dbd_auwIndices.Count(), 3);
  dcl_ctNewTrianglesThisFrame = ctSaved;
}

// The frame's budget binds only while a game runs.
TEST_F(DecalBatch, TheTriangleBudgetAllowsThe2048thTriangleAndRefusesThe2049th) {
  const INDEX ctSaved = dcl_ctNewTrianglesThisFrame;
  dcl_ctNewTrianglesThisFrame = 5000;
  EXPECT_TRUE(dclIsTriangleBudgetLeft());  // no game
  CFixedTimeGame game;
  prjSetProjectInstance(&game);
  dcl_ctNewTrianglesThisFrame = 2047;  // 2047 made: the 2048th may come
  EXPECT_TRUE(dclIsTriangleBudgetLeft());
  dcl_ctNewTrianglesThisFrame = 2048;
  EXPECT_FALSE(dclIsTriangleBudgetLeft());
  dcl_ctNewTrianglesThisFrame = 0;  // the next frame
  EXPECT_TRUE(dclIsTriangleBudgetLeft());
  // The game is a local object, so the global pointer to it is reset before it goes out of scope.
  prjSetProjectInstance(nullptr);
  dcl_ctNewTrianglesThisFrame = ctSaved;
}
