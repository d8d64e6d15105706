// Decal batches: appending, removing and the 16-bit index limit.
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Graphics/Decals/DecalBatch.h"
#include <gtest/gtest.h>

namespace {

void BuildQuad(INDEX ctPositions, BOOL bNormals, BOOL bUVs) {
  CDecalBuildData &dbd = dcl_dbdBuildData;
  dbd.Clear();
  for (INDEX i = 0; i < ctPositions; i++) {
    dbd.dbd_avPositions.push_back(Vector3f((FLOAT)i, 0, 0));
    if (bNormals) dbd.dbd_avNormals.push_back(Vector3f(0, 1, 0));
    if (bUVs) dbd.dbd_avTextureUVs.push_back(Vector2f((FLOAT)i, 1));
  }
  for (UWORD uw : {0, 1, 2, 0, 2, 3}) dbd.dbd_auwIndices.push_back(uw);
}

std::vector<UWORD> Indices(CDecalTypeBatch &batch) {
  const std::vector<UBYTE> &aub = batch.m_pibIndex->GetData();
  return std::vector<UWORD>((const UWORD *)aub.data(), (const UWORD *)(aub.data() + aub.size()));
}

TEST(DecalBatch, AppendAndRemove) {
  thrRegisterMainThread();
  CCurrentDevice cd;
  CDecalConfig dc;
  std::vector<std::unique_ptr<CDecalTypeBatch>> abatches;
  BuildQuad(4, TRUE, FALSE);
  dcl_dbdBuildData.dbd_avTextureUVs.push_back(Vector2f(0, 0));  // wrong length: not taken
  EXPECT_EQ(dclAddDecalGeometry(&abatches, &dc, 7), 2);
  ASSERT_EQ(abatches.size(), 1u);
  CDecalTypeBatch &batch = *abatches[0];
  EXPECT_EQ(batch.m_ctVertices, 4);
  EXPECT_EQ(batch.m_ctTriangles, 2);
  EXPECT_EQ(batch.m_pibIndex->GetData().size(), 12u);
  EXPECT_EQ(batch.m_ulPositionOffset, 0u);
  EXPECT_EQ(batch.m_ulNormalOffset, 48u);
  EXPECT_EQ(batch.m_ulTextureUVOffset, DCL_NO_OFFSET);
  EXPECT_EQ(batch.m_adgDecals[0].dg_ulStreams, (ULONG)DGS_NORMAL);
  EXPECT_TRUE(dcl_dbdBuildData.dbd_avPositions.empty());

  BuildQuad(4, FALSE, TRUE);
  EXPECT_EQ(dclAddDecalGeometry(&abatches, &dc, 8), 2);
  EXPECT_EQ(abatches.size(), 1u);
  const std::vector<UWORD> auwBoth = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
  EXPECT_EQ(Indices(batch), auwBoth);
  EXPECT_EQ(batch.m_ulNormalOffset, 96u);
  EXPECT_EQ(batch.m_ulTextureUVOffset, 96u + 48u);

  EXPECT_EQ(dclRemoveDecalGeometry(&abatches, 7), 2);
  ASSERT_EQ(abatches.size(), 1u);
  const std::vector<UWORD> auwSecond = {0, 1, 2, 0, 2, 3};
  EXPECT_EQ(Indices(batch), auwSecond);
  EXPECT_EQ(batch.m_ctVertices, 4);
  EXPECT_EQ(batch.m_adgDecals.size(), 1u);
  EXPECT_EQ(batch.m_adgDecals[0].dg_ulDecalID, 8u);
  // The UVs of the kept decal stay where the offset says.
  const std::vector<UBYTE> &aubV = batch.m_pvbVertex->GetData();
  ASSERT_GE(aubV.size(), batch.m_ulTextureUVOffset + 32);
  const Vector2f *pvUV = (const Vector2f *)(aubV.data() + batch.m_ulTextureUVOffset);
  EXPECT_EQ(pvUV[3].x, 3.0f);

  std::vector<INDEX> aiAll(1, 1);
  EXPECT_EQ(batch.RemoveDecals(aiAll), 2);
  EXPECT_EQ(batch.m_ctVertices, 0);
  EXPECT_EQ(batch.m_ulPositionOffset, DCL_NO_OFFSET);
  EXPECT_EQ(batch.m_ulNormalOffset, DCL_NO_OFFSET);
  EXPECT_EQ(batch.m_pvbVertex, nullptr);
}

TEST(DecalBatch, EmptyBuildDataAndNullArguments) {
  CDecalConfig dc;
  dcl_dbdBuildData.Clear();
  dcl_dbdBuildData.dbd_auwIndices.push_back(1);
  EXPECT_EQ(dclAddDecalGeometry(nullptr, nullptr, 1), 0);
  EXPECT_TRUE(dcl_dbdBuildData.dbd_auwIndices.empty());
  BuildQuad(4, FALSE, FALSE);
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  EXPECT_EQ(dclAddDecalGeometry(nullptr, &dc, 1), 0);
  EXPECT_GE(dbgGetCodeGuardReportCount(), ctReports);
  dcl_dbdBuildData.Clear();
}

TEST(DecalBatch, ABatchNeverPassesSixteenBitIndices) {
  thrRegisterMainThread();
  CCurrentDevice cd;
  CDecalConfig dc;
  std::vector<std::unique_ptr<CDecalTypeBatch>> abatches;
  BuildQuad(40000, FALSE, FALSE);
  EXPECT_EQ(dclAddDecalGeometry(&abatches, &dc, 1), 2);
  BuildQuad(40000, FALSE, FALSE);
  EXPECT_EQ(dclAddDecalGeometry(&abatches, &dc, 2), 2);
  ASSERT_EQ(abatches.size(), 2u);
  EXPECT_EQ(abatches[1]->m_ctVertices, 40000);
  const std::vector<UWORD> auw = Indices(*abatches[1]);
  EXPECT_EQ(auw[1], 1);
  // A small decal still fits the first batch.
  BuildQuad(4, FALSE, FALSE);
  dclAddDecalGeometry(&abatches, &dc, 3);
  EXPECT_EQ(abatches[0]->m_ctVertices, 40004);
  EXPECT_EQ(Indices(*abatches[0])[6], 40000);
}

}  // namespace
