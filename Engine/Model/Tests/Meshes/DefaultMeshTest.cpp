// The default mesh: a unit cube of 12 outward-facing triangles over 24
// vertices, its buffers uploaded, registered as the default "CMesh".
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Meshes/MeshService.h"
#include "Engine/Files/Stock/ResourceProxy.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>
#include <cstring>

namespace {

// The cube's data read back from its memory copies or device buffers.
class DefaultMesh : public testing::Test {
protected:
  Ptr<CMesh> dm_pmesh;
  CStaticArray<UBYTE> dm_aubIndices, dm_aubVertices;
  void SetUp() override {
    rttDeclareCore("Engine");
    dm_pmesh = static_cast<CMesh *>(CMesh::CreateDefault());
    ASSERT_NE(dm_pmesh.Get(), nullptr);
    CRenderMesh &rm = *dm_pmesh->GetRenderMesh();
    ASSERT_EQ(rm.rm_avbIndexBuffers.Count(), 1);
    ASSERT_EQ(rm.rm_avbVertexBuffers.Count(), 1);
    dm_aubIndices = rm.rm_avbIndexBuffers[0].vbh_vb->GetData();
    dm_aubVertices = rm.rm_avbVertexBuffers[0].vbh_vb->GetData();
  }
  Vector3f Vec3At(ULONG ulOffset, INDEX i) {
    Vector3f v;
    memcpy(&v, &dm_aubVertices[(INDEX)ulOffset + i * 12], 12);
    return v;
  }
  UWORD IndexAt(INDEX i) {
    UWORD uw;
    memcpy(&uw, &dm_aubIndices[i * 2], 2);
    return uw;
  }
};

}  // namespace

TEST_F(DefaultMesh, IsAUnitCubeOfThirtySixIndicesOverTwentyFourVertices) {
  EXPECT_EQ(dm_pmesh->GetRenderMesh()->rm_aMeshLODs.Count(), 1);
  EXPECT_EQ(dm_pmesh->GetRenderMesh()->rm_fMaxDistance, 3.0e38f);
  const CRenderMeshLOD &rml = dm_pmesh->GetRenderMesh()->rm_aMeshLODs[0];
  EXPECT_EQ(rml.rml_fMaxDistance, 3.0e38f);
  ASSERT_EQ(rml.rml_armsSurfaces.Count(), 1);
  const CRenderMeshSurface &rms = rml.rml_armsSurfaces[0];
  EXPECT_EQ(rms.rms_ctTriangles, 12);
  EXPECT_EQ(rms.rms_ctVertices, 24);
  EXPECT_EQ(dm_aubIndices.Count(), 36 * 2);
  EXPECT_EQ(dm_aubVertices.Count(), 768);
  EXPECT_EQ(rms.rms_rmepIndices.GetTypeCode(), RMET_UWORD);
  EXPECT_EQ(rms.rms_rmepNormals.rmep_ulOffset, 24u * 12);
  ASSERT_EQ(rms.rms_ctUVMaps, 1);
  EXPECT_EQ(rms.rms_aidUVMapIDs[0], IDENT("Default"));
  EXPECT_EQ(rms.rms_armepUVMaps[0].rmep_ulOffset, 24u * 24);
  EXPECT_EQ(rms.rms_armepUVMaps[0].GetTypeCode(), RMET_FLOAT2);

  Box3f box = Box3f::Empty();
  for (INDEX i = 0; i < 24; i++) box.Include(Vec3At(0, i));
  EXPECT_EQ(box.Min(), Vector3f(-0.5f, -0.5f, -0.5f));
  EXPECT_EQ(box.Max(), Vector3f(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(rml.rml_boxBoundingBox.Min(), box.Min());
  EXPECT_EQ(rml.rml_boxBoundingBox.Max(), box.Max());
  // Every path the cube builds lies in a buffer, so finalizing keeps them.
  EXPECT_TRUE(rms.rms_rmepPositions.IsInBuffer());
  EXPECT_TRUE(rms.rms_armepUVMaps[0].IsInBuffer());
  const UWORD auwFirst[6] = {2, 0, 1, 2, 1, 3};
  for (INDEX i = 0; i < 6; i++) EXPECT_EQ(IndexAt(i), auwFirst[i]);
}

TEST_F(DefaultMesh, EveryFaceLiesOnItsOutwardNormal) {
  for (INDEX i = 0; i < 24; i++) {
    const Vector3f vPos = Vec3At(0, i), vNormal = Vec3At(24 * 12, i);
    EXPECT_EQ(LengthSquared(vNormal), 1.0f) << i;
    EXPECT_EQ(Dot(vPos, vNormal), 0.5f) << i;
  }
  // All triangles wind the same way against their face normals.
  INDEX ctOneWay = 0;
  for (INDEX t = 0; t < 12; t++) {
    const Vector3f a = Vec3At(0, IndexAt(t * 3)), b = Vec3At(0, IndexAt(t * 3 + 1)), c = Vec3At(0, IndexAt(t * 3 + 2));
    const FLOAT fFacing = Dot(Cross(b - a, c - a), Vec3At(24 * 12, IndexAt(t * 3)));
    EXPECT_NE(fFacing, 0.0f) << t;
    ctOneWay += fFacing > 0;
  }
  EXPECT_TRUE(ctOneWay == 0 || ctOneWay == 12) << ctOneWay;
}

TEST_F(DefaultMesh, IsTheDefaultResourceOfCMesh) {
  svcStartMesh();
  CResource *pres = resCreateDefaultResource(IDENT("CMesh"));
  Ptr<CResource> pHold = pres;
  EXPECT_NE(dynamic_cast<CMesh *>(pres), nullptr);
  svcStopMesh();
  EXPECT_EQ(resCreateDefaultResource(IDENT("CMesh")), nullptr);
}
