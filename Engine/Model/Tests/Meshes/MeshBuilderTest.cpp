// Meshes built in code: blocks, cylinders and spheres of the right size
// with outward faces and UVs in metres, and meshes whose surfaces read back
// through their own paths while the combined surface covers them all.
#include "Engine/Model/Meshes/MeshBuilder.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Graphics/Shader/Shader.h"
#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>

namespace {

constexpr FLOAT MBT_EPSILON = 1e-4f;

void ExpectNear(const Vector3f &v, const Vector3f &vExpected, const char *strWhat) {
  EXPECT_NEAR(v.x, vExpected.x, MBT_EPSILON) << strWhat;
  EXPECT_NEAR(v.y, vExpected.y, MBT_EPSILON) << strWhat;
  EXPECT_NEAR(v.z, vExpected.z, MBT_EPSILON) << strWhat;
}

// Every triangle of the surface faces the way its corners' normals point,
// and every normal and tangent is of unit length, the tangent across the
// normal.
void ExpectFacingTriangles(const CMeshBuildSurface &mbs) {
  ASSERT_EQ(mbs.mbs_auwIndices.size() % 3, 0u);
  for (size_t i = 0; i < mbs.mbs_auwIndices.size(); i += 3) {
    const UWORD uw0 = mbs.mbs_auwIndices[i], uw1 = mbs.mbs_auwIndices[i + 1], uw2 = mbs.mbs_auwIndices[i + 2];
    ASSERT_LT(std::max({uw0, uw1, uw2}), mbs.mbs_avPositions.size());
    const Vector3f vCross = Cross(mbs.mbs_avPositions[uw1] - mbs.mbs_avPositions[uw0],
                                  mbs.mbs_avPositions[uw2] - mbs.mbs_avPositions[uw0]);
    EXPECT_GT(Dot(vCross, mbs.mbs_avNormals[uw0] + mbs.mbs_avNormals[uw1] + mbs.mbs_avNormals[uw2]), 0.0f)
      << "triangle " << i / 3;
  }
  for (size_t i = 0; i < mbs.mbs_avNormals.size(); i++) {
    const Vector4f &vT = mbs.mbs_avTangents[i];
    const Vector3f vTangent(vT.x, vT.y, vT.z);
    EXPECT_NEAR(Length(mbs.mbs_avNormals[i]), 1.0f, MBT_EPSILON);
    EXPECT_NEAR(Length(vTangent), 1.0f, MBT_EPSILON);
    EXPECT_NEAR(Dot(vTangent, mbs.mbs_avNormals[i]), 0.0f, MBT_EPSILON);
    EXPECT_EQ(std::fabs(vT.w), 1.0f);
  }
}

// The vertices of the surface whose normal is the one given.
std::vector<size_t> VerticesFacing(const CMeshBuildSurface &mbs, const Vector3f &vNormal) {
  std::vector<size_t> ai;
  for (size_t i = 0; i < mbs.mbs_avNormals.size(); i++) {
    if (Dot(mbs.mbs_avNormals[i], vNormal) > 0.999f) ai.push_back(i);
  }
  return ai;
}

}  // namespace

TEST(MeshBuilder, ABlockHasItsSizeOutwardFacesAndUVsInMetres) {
  CMeshBuildLevel mbl;
  // 4 m wide, 1 m high, 2 m deep; a texture repeats every 2 m.
  mbl.AddBlock(Vector3f(10, 0.5f, 0), Vector3f(4, 1, 2), 2.0f);
  const CMeshBuildSurface &mbs = mbl.mbl_ambsSurfaces[0];
  EXPECT_EQ(mbs.GetVertexCount(), 24);
  EXPECT_EQ(mbs.GetTriangleCount(), 12);
  const Box3f box = mbl.GetBounds();
  ExpectNear(box.Min(), Vector3f(8, 0, -1), "min");
  ExpectNear(box.Max(), Vector3f(12, 1, 1), "max");
  ExpectFacingTriangles(mbs);
  // Each face's vertices lie on its side of the block and span its size
  // in UV over the repeat length, from 0.
  struct SFace {
    Vector3f vNormal;
    FLOAT fU, fV;
  } const afc[] = {{Vector3f(0, 1, 0), 2.0f, 1.0f},  {Vector3f(0, -1, 0), 2.0f, 1.0f}, {Vector3f(0, 0, 1), 2.0f, 0.5f},
                   {Vector3f(0, 0, -1), 2.0f, 0.5f}, {Vector3f(1, 0, 0), 1.0f, 0.5f},  {Vector3f(-1, 0, 0), 1.0f, 0.5f}};
  for (const SFace &fc : afc) {
    const std::vector<size_t> ai = VerticesFacing(mbs, fc.vNormal);
    ASSERT_EQ(ai.size(), 4u);
    Vector2f vMin(1e9f, 1e9f), vMax(-1e9f, -1e9f);
    for (size_t i : ai) {
      const Vector3f vOut = mbs.mbs_avPositions[i] - Vector3f(10, 0.5f, 0);
      EXPECT_NEAR(Dot(vOut, fc.vNormal), Dot(Vector3f(2, 0.5f, 1), Vector3f(std::fabs(fc.vNormal.x),
                                                                          std::fabs(fc.vNormal.y),
                                                                          std::fabs(fc.vNormal.z))),
                  MBT_EPSILON);
      vMin = Vector2f(std::min(vMin.x, mbs.mbs_avUVs[i].x), std::min(vMin.y, mbs.mbs_avUVs[i].y));
      vMax = Vector2f(std::max(vMax.x, mbs.mbs_avUVs[i].x), std::max(vMax.y, mbs.mbs_avUVs[i].y));
    }
    EXPECT_NEAR(vMin.x, 0.0f, MBT_EPSILON);
    EXPECT_NEAR(vMin.y, 0.0f, MBT_EPSILON);
    EXPECT_NEAR(vMax.x, fc.fU, MBT_EPSILON);
    EXPECT_NEAR(vMax.y, fc.fV, MBT_EPSILON);
  }
  // On the sides V grows downwards: the top edge has V 0.
  for (size_t i : VerticesFacing(mbs, Vector3f(0, 0, 1))) {
    EXPECT_NEAR(mbs.mbs_avUVs[i].y, mbs.mbs_avPositions[i].y > 0.5f ? 0.0f : 0.5f, MBT_EPSILON);
  }
}

TEST(MeshBuilder, ATurnedBlockTurnsItsNormalsAndTangentsAndACellSizeCutsItsFaces) {
  CMeshBuildLevel mbl;
  // A quarter turn of heading takes the block's x along -z.
  const Quaternion q = mthAnglesToQuaternion(Vector3f(MTH_PI * 0.5f, 0, 0));
  mbl.AddBlock(QuatVect(q, Vector3f(0, 0, 0)), Vector3f(4, 1, 2), 1.0f);
  const CMeshBuildSurface &mbs = mbl.mbl_ambsSurfaces[0];
  const Box3f box = mbl.GetBounds();
  ExpectNear(box.Max() - box.Min(), Vector3f(2, 1, 4), "size");
  ExpectFacingTriangles(mbs);
  const Vector3f vTurnedX = q.Rotate(Vector3f(1, 0, 0));
  EXPECT_EQ(VerticesFacing(mbs, vTurnedX).size(), 4u);
  // The top's tangents run along the turned x.
  for (size_t i : VerticesFacing(mbs, Vector3f(0, 1, 0))) {
    ExpectNear(Vector3f(mbs.mbs_avTangents[i].x, mbs.mbs_avTangents[i].y, mbs.mbs_avTangents[i].z), vTurnedX, "tangent");
  }

  // Cells of at most 1 m: the 4 x 2 top becomes 8 cells over 15 corners.
  CMeshBuildLevel mblCells;
  mblCells.AddBlock(Vector3f(0, 0, 0), Vector3f(4, 1, 2), 1.0f, 1.0f);
  const CMeshBuildSurface &mbsCells = mblCells.mbl_ambsSurfaces[0];
  ExpectFacingTriangles(mbsCells);
  EXPECT_EQ(VerticesFacing(mbsCells, Vector3f(0, 1, 0)).size(), 15u);
  // 8 + 8 (top, bottom), 4 + 4 (front, back), 2 + 2 (the ends): 28 cells.
  EXPECT_EQ(mbsCells.GetTriangleCount(), 56);
}

TEST(MeshBuilder, CylindersAndSpheresAreClosedOutwardAndOfTheirSize) {
  CMeshBuildLevel mbl;
  // A barrel lying along x: its axis (y) turned down onto x.
  const Quaternion qLying = mthAnglesToQuaternion(Vector3f(0, 0, -MTH_PI * 0.5f));
  mbl.AddCylinder(QuatVect(qLying, Vector3f(0, 1, 0)), 0.25f, 2.0f, 16, 1.0f);
  const CMeshBuildSurface &mbs = mbl.mbl_ambsSurfaces[0];
  ExpectFacingTriangles(mbs);
  const Box3f box = mbl.GetBounds();
  ExpectNear(box.Max() - box.Min(), Vector3f(2.0f, 0.5f, 0.5f), "cylinder size");
  // 16 side quads and two caps of 16 triangles.
  EXPECT_EQ(mbs.GetTriangleCount(), 16 * 2 + 16 * 2);
  // The side's normals point away from the axis; U runs round it in metres.
  FLOAT fMaxU = 0.0f;
  for (size_t i = 0; i < mbs.mbs_avPositions.size(); i++) {
    const Vector3f &v = mbs.mbs_avPositions[i], &vN = mbs.mbs_avNormals[i];
    if (std::fabs(vN.x) > 0.5f) continue;
    EXPECT_GT(Dot(Vector3f(0, v.y - 1, v.z), vN), 0.24f);
    fMaxU = std::max(fMaxU, mbs.mbs_avUVs[i].x);
  }
  EXPECT_NEAR(fMaxU, 2.0f * MTH_PI * 0.25f, MBT_EPSILON);

  CMeshBuildLevel mblSphere;
  mblSphere.AddSphere(Vector3f(1, 2, 3), 0.4f, 12, 1.0f);
  const CMeshBuildSurface &mbsSphere = mblSphere.mbl_ambsSurfaces[0];
  ExpectFacingTriangles(mbsSphere);
  const Box3f boxSphere = mblSphere.GetBounds();
  ExpectNear(boxSphere.Min(), Vector3f(0.6f, 1.6f, 2.6f), "sphere min");
  ExpectNear(boxSphere.Max(), Vector3f(1.4f, 2.4f, 3.4f), "sphere max");
  for (size_t i = 0; i < mbsSphere.mbs_avPositions.size(); i++) {
    ExpectNear(mbsSphere.mbs_avPositions[i], Vector3f(1, 2, 3) + mbsSphere.mbs_avNormals[i] * 0.4f, "on the sphere");
  }
  // Six rings of twelve quads; the poles' quads lose a triangle each.
  EXPECT_EQ(mbsSphere.GetTriangleCount(), 6 * 12 * 2 - 2 * 12);
}

TEST(MeshBuilder, ScalingKeepsTheUVsAndTurnsTheNormalsWithTheFaces) {
  // A door of its real size, scaled into the unit cube its owner stretches.
  CMeshBuildLevel mbl;
  mbl.AddBlock(Vector3f(0, 0, 0), Vector3f(2.0f, 2.5f, 0.2f), 1.0f);
  mbl.AddSphere(Vector3f(0.5f, 0, 0), 0.1f, 8, 1.0f);
  const std::vector<Vector2f> avUVs = mbl.mbl_ambsSurfaces[0].mbs_avUVs;
  mbl.Scale(Vector3f(0.5f, 0.4f, 5.0f));
  const CMeshBuildSurface &mbs = mbl.mbl_ambsSurfaces[0];
  const Box3f box = mbl.GetBounds();
  ExpectNear(box.Min(), Vector3f(-0.5f, -0.5f, -0.5f), "min");
  ExpectNear(box.Max(), Vector3f(0.5f, 0.5f, 0.5f), "max");
  ExpectFacingTriangles(mbs);
  EXPECT_EQ(mbs.mbs_avUVs.size(), avUVs.size());
  EXPECT_EQ(memcmp(mbs.mbs_avUVs.data(), avUVs.data(), avUVs.size() * sizeof(Vector2f)), 0);
  // The block's faces still face along the axes.
  for (INDEX i = 0; i < 24; i++) {
    const Vector3f &vN = mbs.mbs_avNormals[(size_t)i];
    EXPECT_NEAR(std::fabs(vN.x) + std::fabs(vN.y) + std::fabs(vN.z), 1.0f, MBT_EPSILON) << i;
  }
  // The squashed ball's normals still point out of it.
  for (size_t i = 24; i < mbs.mbs_avPositions.size(); i++) {
    EXPECT_GT(Dot(mbs.mbs_avPositions[i] - Vector3f(0.25f, 0, 0), mbs.mbs_avNormals[i]), 0.0f) << i;
  }
}

namespace {

class MeshBuilderMesh : public testing::Test {
protected:
  void SetUp() override { rttDeclareCore("Engine"); }
};

template<class T> std::vector<T> ReadElements(CRenderMesh &rm, const CRenderMeshElementPath &rmep, BOOL bIndices,
                                              INDEX ct) {
  std::vector<T> at((size_t)ct);
  const UBYTE *pub = rm.GetElementBytes(rmep, bIndices, ct);
  EXPECT_NE(pub, nullptr);
  if (pub != nullptr) memcpy(at.data(), pub, sizeof(T) * (size_t)ct);
  return at;
}

}  // namespace

TEST_F(MeshBuilderMesh, EachSurfaceReadsBackThroughItsPathsAndTheCombinedSurfaceCoversThemAll) {
  CMeshBuildLevel mbl;
  mbl.AddBlock(Vector3f(0, 0.5f, 0), Vector3f(1, 1, 1), 1.0f);
  mbl.UseSurface(1);
  mbl.AddCylinder(QuatVect(Quaternion::Identity(), Vector3f(0, 1.5f, 0)), 0.2f, 1.0f, 8, 1.0f);
  Ptr<CShaderPreset> pspA = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
  Ptr<CShaderPreset> pspB = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
  CMeshBuildLevel mblFar;
  mblFar.AddBlock(Vector3f(0, 1, 0), Vector3f(1, 2, 1), 1.0f);
  Ptr<CMesh> pmesh = mdlBuildMesh({mbl, mblFar}, {20.0f, 1.0e6f}, {pspA.Get(), pspB.Get()});
  ASSERT_NE(pmesh.Get(), nullptr);
  CRenderMesh &rm = *pmesh->GetRenderMesh();
  ASSERT_EQ(rm.rm_aMeshLODs.Count(), 2);
  EXPECT_EQ(rm.rm_aMeshLODs[0].rml_fMaxDistance, 20.0f);
  EXPECT_EQ(rm.rm_fMaxDistance, 1.0e6f);
  const CRenderMeshLOD &rml = rm.rm_aMeshLODs[0];
  ASSERT_EQ(rml.rml_armsSurfaces.Count(), 2);
  EXPECT_EQ(rml.rml_boxBoundingBox.Max().y, 2.0f);
  // A surface each, with its own material; the far level's one surface
  // takes the first.
  EXPECT_EQ(rml.rml_armsSurfaces[0].rms_pspShaderPreset.Get(), pspA.Get());
  EXPECT_EQ(rml.rml_armsSurfaces[1].rms_pspShaderPreset.Get(), pspB.Get());
  EXPECT_EQ(rm.rm_aMeshLODs[1].rml_armsSurfaces[0].rms_pspShaderPreset.Get(), pspA.Get());

  // Each surface's positions, normals and UVs through its own paths are
  // what was built, and its indices count from its own first vertex.
  INDEX ctAll = 0;
  for (INDEX iSurface = 0; iSurface < 2; iSurface++) {
    const CRenderMeshSurface &rms = rml.rml_armsSurfaces[iSurface];
    const CMeshBuildSurface &mbs = mbl.mbl_ambsSurfaces[(size_t)iSurface];
    ASSERT_EQ(rms.rms_ctVertices, mbs.GetVertexCount());
    ASSERT_EQ(rms.rms_ctTriangles, mbs.GetTriangleCount());
    EXPECT_TRUE((rms.rms_ulFlags & RMSF_COMBINED) != 0);
    ASSERT_EQ(rms.rms_ctUVMaps, 2);
    EXPECT_EQ(rms.rms_aidUVMapIDs[0], IDENT("Default"));
    EXPECT_EQ(rms.rms_aidUVMapIDs[1], IDENT("Shadow"));
    const INDEX ct = rms.rms_ctVertices;
    const std::vector<Vector3f> av = ReadElements<Vector3f>(rm, rms.rms_rmepPositions, FALSE, ct);
    const std::vector<Vector3f> avN = ReadElements<Vector3f>(rm, rms.rms_rmepNormals, FALSE, ct);
    const std::vector<Vector2f> avUV = ReadElements<Vector2f>(rm, rms.rms_armepUVMaps[0], FALSE, ct);
    const std::vector<Vector4f> avT = ReadElements<Vector4f>(rm, rms.rms_rmepTangents, FALSE, ct);
    const std::vector<UWORD> auw = ReadElements<UWORD>(rm, rms.rms_rmepIndices, TRUE, rms.rms_ctTriangles * 3);
    for (INDEX i = 0; i < ct; i++) {
      EXPECT_EQ(memcmp(&av[i], &mbs.mbs_avPositions[i], sizeof(Vector3f)), 0) << iSurface << ":" << i;
      EXPECT_EQ(memcmp(&avN[i], &mbs.mbs_avNormals[i], sizeof(Vector3f)), 0) << iSurface << ":" << i;
      EXPECT_EQ(memcmp(&avUV[i], &mbs.mbs_avUVs[i], sizeof(Vector2f)), 0) << iSurface << ":" << i;
      EXPECT_EQ(memcmp(&avT[i], &mbs.mbs_avTangents[i], sizeof(Vector4f)), 0) << iSurface << ":" << i;
    }
    EXPECT_EQ(auw, mbs.mbs_auwIndices);
    ctAll += ct;
  }

  // The combined surface: every triangle of the level over its positions.
  const CCombinedMeshSurface &cms = rml.rml_rmepShadows;
  EXPECT_EQ(cms.cms_ctUsedVertices, ctAll);
  ASSERT_EQ(cms.cms_ctTriangles, mbl.mbl_ambsSurfaces[0].GetTriangleCount() + mbl.mbl_ambsSurfaces[1].GetTriangleCount());
  ASSERT_NE(cms.cms_pvbIndex.Get(), nullptr);
  EXPECT_EQ(cms.cms_pvbIndex.Get(), rm.rm_avbIndexBuffers[cms.cms_rmepIndices.rmep_ubIndex].vbh_vb.Get());
  const std::vector<Vector3f> avAll = ReadElements<Vector3f>(rm, cms.cms_rmepPositions, FALSE, ctAll);
  const std::vector<UWORD> auwAll = ReadElements<UWORD>(rm, cms.cms_rmepIndices, TRUE, cms.cms_ctTriangles * 3);
  size_t iCombined = 0;
  for (const CMeshBuildSurface &mbs : mbl.mbl_ambsSurfaces) {
    for (UWORD uw : mbs.mbs_auwIndices) {
      ASSERT_LT(auwAll[iCombined], ctAll);
      EXPECT_EQ(memcmp(&avAll[auwAll[iCombined]], &mbs.mbs_avPositions[uw], sizeof(Vector3f)), 0) << iCombined;
      iCombined++;
    }
  }
  // One surface's indices serve its level's combined surface as they are.
  const CRenderMeshLOD &rmlFar = rm.rm_aMeshLODs[1];
  EXPECT_EQ(rmlFar.rml_rmepShadows.cms_rmepIndices.rmep_ubIndex, rmlFar.rml_armsSurfaces[0].rms_rmepIndices.rmep_ubIndex);
}

namespace {

// A shader whose surfaces add to what is behind them.
class CMbtAddingShader : public CShader {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CMbtAddingShader>(); }
  void GetShaderState(CShaderArgs *, SShaderState *pss, INDEX) override {
    pss->bOpaque = FALSE;
    pss->eBlendType = GFU_BT_ADD;
  }
};

constexpr SDeclRecord _adrMeshBuilderTest[] = {
  mdStruct<CMbtAddingShader>("CMbtAddingShader").Base("CShader"),
};

}  // namespace

MD_DECLARE_BLOCK("MeshBuilderTest", "Types", _adrMeshBuilderTest);

// A surface that lets what is behind it show (a flash added to the view)
// stays out of the combined surface the depth passes draw: its depth would
// hide what it adds to.
TEST_F(MeshBuilderMesh, TheCombinedSurfaceLeavesOutTheSurfacesThatShowWhatIsBehind) {
  CMeshBuildLevel mbl;
  mbl.AddBlock(Vector3f(0, 0.5f, 0), Vector3f(1, 1, 1), 1.0f);
  mbl.UseSurface(1);
  mbl.AddQuad(Vector3f(-1, 0, 0), Vector3f(1, 0, 0), Vector3f(1, 1, 0), Vector3f(-1, 1, 0), Vector3f(0, 0, 1));
  if (modFindModule("MeshBuilderTest") == nullptr) mdDeclareModule("MeshBuilderTest");
  mdDeclareModuleBlocks("MeshBuilderTest");
  Ptr<CShader> pshAdding = memNewTypedObject<CMbtAddingShader>(mdTypeOf<CMbtAddingShader>());
  Ptr<CShaderPreset> pspSolid = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
  Ptr<CShaderPreset> pspAdded = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
  pspAdded->ResizeConfigs(1);
  pspAdded->sc_ascShaderConfigs[0].sc_pshShader = pshAdding;
  Ptr<CMesh> pmesh = mdlBuildMesh({mbl}, {1.0e6f}, {pspSolid.Get(), pspAdded.Get()});
  ASSERT_NE(pmesh.Get(), nullptr);
  CRenderMesh &rm = *pmesh->GetRenderMesh();
  const CRenderMeshLOD &rml = rm.rm_aMeshLODs[0];
  EXPECT_TRUE((rml.rml_armsSurfaces[0].rms_ulFlags & RMSF_COMBINED) != 0);
  EXPECT_FALSE((rml.rml_armsSurfaces[1].rms_ulFlags & RMSF_COMBINED) != 0);
  const CCombinedMeshSurface &cms = rml.rml_rmepShadows;
  ASSERT_EQ(cms.cms_ctTriangles, mbl.mbl_ambsSurfaces[0].GetTriangleCount());
  // The block's own triangles, over the positions of the whole level.
  const CMeshBuildSurface &mbsBlock = mbl.mbl_ambsSurfaces[0];
  const std::vector<UWORD> auwAll = ReadElements<UWORD>(rm, cms.cms_rmepIndices, TRUE, cms.cms_ctTriangles * 3);
  EXPECT_EQ(auwAll, mbsBlock.mbs_auwIndices);
  // Only the added surface: nothing to draw into depth.
  Ptr<CMesh> pmeshAdded = mdlBuildMesh({mbl}, {1.0e6f}, {pspAdded.Get()});
  ASSERT_NE(pmeshAdded.Get(), nullptr);
  EXPECT_EQ(pmeshAdded->GetRenderMesh()->rm_aMeshLODs[0].rml_rmepShadows.cms_ctTriangles, 0);
}

TEST_F(MeshBuilderMesh, LevelsBeyondSixteenBitIndicesOrWithoutDistancesMakeNoMesh) {
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  CMeshBuildLevel mbl;
  // 2731 blocks of 24 vertices: one vertex past what 16 bits address.
  for (INDEX i = 0; i < 2731; i++) mbl.AddBlock(Vector3f((FLOAT)i, 0, 0), Vector3f(1, 1, 1), 1.0f);
  EXPECT_EQ(mdlBuildMesh({mbl}, {1.0e6f}, {}), nullptr);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  CMeshBuildLevel mblSmall;
  mblSmall.AddBlock(Vector3f(0, 0, 0), Vector3f(1, 1, 1), 1.0f);
  EXPECT_EQ(mdlBuildMesh({mblSmall}, {}, {}), nullptr);
  EXPECT_EQ(mdlBuildMesh({}, {}, {}), nullptr);
}
