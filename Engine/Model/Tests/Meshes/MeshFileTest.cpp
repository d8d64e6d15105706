// A mesh written by the metadata writer reads back whole: levels, surfaces,
// paths, morphs, the octree and the position pivots that share identifier
// 24 with it, the collision mesh; reading resolves master surfaces and sets
// the level flags on the main thread.
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Physics/Collision/CollisionMesh.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Reflection/Types/TypeCheck.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <gtest/gtest.h>

namespace {

Ptr<CMesh> MftReadBack(CMesh *pmesh) {
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CMesh>(), pmesh);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  strm.SetPos_t(ec, 0);
  const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  if (ec.HasException() || !mdIsDerivedFrom(mp.mp_pdtDataType, mdTypeOf<CMesh>())) return Ptr<CMesh>();
  return static_cast<CMesh *>(mp.mp_pvObject);
}

}  // namespace

TEST(MeshFile, AWrittenMeshReadsBackWhole) {
  rttDeclareCore("Engine");
  mdUpdateDataTypes();
  // Read on the main thread, the fix task runs at once.
  const BOOL bRegistered = thrGetMainThreadID() != THR_NO_THREAD_ID;
  if (!bRegistered) thrRegisterMainThread();
  Ptr<CMesh> pmesh = static_cast<CMesh *>(CMesh::CreateDefault());
  CRenderMesh &rm = *pmesh->GetRenderMesh();
  CRenderMeshLOD &rml = rm.rm_aMeshLODs[0];
  rml.rml_idName = IDENT("Near");
  rml.rml_plaPlatform = (EPlatform)(PLA_PC | PLA_XENON);
  CRenderMeshSurface &rms = rml.rml_armsSurfaces[0];
  rms.rms_idName = IDENT("Box");
  rms.rms_ctColorMaps = 12;  // more than the arrays hold
  rms.rms_rmepPosPivots.Set(RMET_FLOAT4, 0, 96);
  rms.rms_tcOctTree.tc_fLooseness = 1.5f;
  rms.rms_tcOctTree.tc_auwClassifiedPolygons.Push() = 11;
  CTCNode &tcn = rms.rms_tcOctTree.tc_atcnNodes.Push();
  tcn.tcn_fSize = 4.0f;
  tcn.tcn_aiChild[7] = 3;
  rms.rms_aidWeightMaps.Push() = IDENT("Spine");
  rms.rms_asmmMorphs.New(1);
  rms.rms_asmmMorphs[0].smm_idMorphMap = IDENT("Smile");
  rms.rms_asmmMorphs[0].smm_aulIndices.New(2);
  rms.rms_asmmMorphs[0].smm_aulIndices[1] = 17;
  pmesh->msh_pcmCollision = memNewTypedObject<CCollisionMesh>(mdTypeOf<CCollisionMesh>());
  pmesh->msh_pcmCollision->cm_bUseRenderingGeometry = TRUE;
  pmesh->msh_pcmCollision->cm_ctVertices = 24;
  pmesh->msh_pcmCollision->cm_ulPositionsOffset = 0;
  pmesh->msh_ulFlags = MF_SECTOR_HOLDER;

  Ptr<CMesh> pmeshRead = MftReadBack(pmesh);
  ASSERT_NE(pmeshRead.Get(), nullptr);
  EXPECT_EQ(pmeshRead->msh_ulFlags, MF_SECTOR_HOLDER);
  CRenderMesh *prm = pmeshRead->GetRenderMesh();
  ASSERT_NE(prm, nullptr);
  EXPECT_EQ(prm->rm_iFileVersion, RM_FORMAT);
  EXPECT_EQ(prm->rm_fMaxDistance, 3.0e38f);
  ASSERT_EQ(prm->rm_aMeshLODs.Count(), 1);
  const CRenderMeshLOD &rmlRead = prm->rm_aMeshLODs[0];
  EXPECT_EQ(rmlRead.rml_idName, IDENT("Near"));
  EXPECT_EQ(rmlRead.rml_plaPlatform, (EPlatform)(PLA_PC | PLA_XENON));
  // The fix task ran on this (the main) thread.
  EXPECT_TRUE(rmlRead.rml_ulFlags & RMLODF_INSTANCING);
  ASSERT_EQ(rmlRead.rml_armsSurfaces.Count(), 1);
  const CRenderMeshSurface &rmsRead = rmlRead.rml_armsSurfaces[0];
  EXPECT_EQ(rmsRead.rms_idName, IDENT("Box"));
  EXPECT_EQ(rmsRead.rms_ctTriangles, 12);
  EXPECT_EQ(rmsRead.rms_ctColorMaps, RMS_MAX_MAPS);
  EXPECT_EQ(rmsRead.rms_armepUVMaps[0].rmep_ulOffset, 576u);
  EXPECT_EQ(rmsRead.rms_aidUVMapIDs[0], IDENT("Default"));
  // Both members stored under 24 come back to their own places.
  EXPECT_EQ(rmsRead.rms_rmepPosPivots.rmep_ulOffset, 96u);
  EXPECT_EQ(rmsRead.rms_rmepPosPivots.GetTypeCode(), RMET_FLOAT4);
  EXPECT_EQ(rmsRead.rms_tcOctTree.tc_fLooseness, 1.5f);
  ASSERT_EQ(rmsRead.rms_tcOctTree.tc_atcnNodes.Count(), 1);
  EXPECT_EQ(rmsRead.rms_tcOctTree.tc_atcnNodes[0].tcn_aiChild[7], 3);
  EXPECT_EQ(rmsRead.rms_tcOctTree.tc_auwClassifiedPolygons[0], 11);
  ASSERT_EQ(rmsRead.rms_aidWeightMaps.Count(), 1);
  EXPECT_EQ(rmsRead.rms_aidWeightMaps[0], IDENT("Spine"));
  ASSERT_EQ(rmsRead.rms_asmmMorphs.Count(), 1);
  EXPECT_EQ(rmsRead.rms_asmmMorphs[0].smm_aulIndices[1], 17u);
  ASSERT_NE(prm->GetVertexBuffer(0), nullptr);
  // A collision mesh on the render geometry takes the normals of the first
  // surface of the nearest level.
  ASSERT_NE(pmeshRead->msh_pcmCollision, nullptr);
  EXPECT_EQ(pmeshRead->msh_pcmCollision->cm_ulNormalsOffset, 288u);

  // The statistics row of the mesh.
  CString astr[3];
  pmeshRead->GetStatistics(astr);
  EXPECT_STREQ(astr[2], "ModelRelated.csv");
  const std::string strRow = (const char *)astr[0];
  EXPECT_NE(strRow.find("[0:24]"), std::string::npos) << strRow;
  EXPECT_NE(strRow.find("[0:12]"), std::string::npos) << strRow;
  if (!bRegistered) thrUnregisterMainThread();
}

// Counts a surface cannot have are mended when the mesh is read, with a
// warning each: maps past the arrays are dropped, negative counts become 0.
TEST(MeshFile, SurfaceCountsOutOfRangeAreMendedWhenRead) {
  rttDeclareCore("Engine");
  mdUpdateDataTypes();
  const BOOL bRegistered = thrGetMainThreadID() != THR_NO_THREAD_ID;
  if (!bRegistered) thrRegisterMainThread();
  const struct {
    INDEX ctTriangles, ctVertices, ctUVMaps, ctColorMaps;
    INDEX ctTrianglesRead, ctVerticesRead, ctUVMapsRead, ctColorMapsRead;
    INDEX ctWarnings;
  } atc[] = {
    {-5, 24, 1, 0, 0, 24, 1, 0, 1},
    {12, -1, 1, 0, 12, 0, 1, 0, 1},
    {12, 24, 0x7FFFFFFF, 0, 12, 24, RMS_MAX_MAPS, 0, 1},
    {12, 24, -3, -2, 12, 24, 0, 0, 2},
    {-2147483647 - 1, 24, 1, 9, 0, 24, 1, RMS_MAX_MAPS, 2},
  };
  for (const auto &tc : atc) {
    Ptr<CMesh> pmesh = static_cast<CMesh *>(CMesh::CreateDefault());
    CRenderMeshSurface &rms = pmesh->GetRenderMesh()->rm_aMeshLODs[0].rml_armsSurfaces[0];
    rms.rms_ctTriangles = tc.ctTriangles;
    rms.rms_ctVertices = tc.ctVertices;
    rms.rms_ctUVMaps = tc.ctUVMaps;
    rms.rms_ctColorMaps = tc.ctColorMaps;
    CLogLines ll(LL_WARNING);
    Ptr<CMesh> pmeshRead = MftReadBack(pmesh);
    ASSERT_NE(pmeshRead.Get(), nullptr);
    const CRenderMeshSurface &rmsRead = pmeshRead->GetRenderMesh()->rm_aMeshLODs[0].rml_armsSurfaces[0];
    EXPECT_EQ(rmsRead.rms_ctTriangles, tc.ctTrianglesRead) << tc.ctTriangles;
    EXPECT_EQ(rmsRead.rms_ctVertices, tc.ctVerticesRead) << tc.ctVertices;
    EXPECT_EQ(rmsRead.rms_ctUVMaps, tc.ctUVMapsRead) << tc.ctUVMaps;
    EXPECT_EQ(rmsRead.rms_ctColorMaps, tc.ctColorMapsRead) << tc.ctColorMaps;
    EXPECT_EQ(ll.Count(LL_WARNING, "CRenderMeshSurface::mdPostRead(): Surface "), tc.ctWarnings) << tc.ctTriangles;
  }
  if (!bRegistered) thrUnregisterMainThread();
}

TEST(MeshFile, ACopiedMeshResolvesItsMastersAndSetsItsLevelFlags) {
  rttDeclareCore("Engine");
  mdUpdateDataTypes();
  Ptr<CMesh> pmesh = mdlNewMesh();
  pmesh->NewLODs(1);
  pmesh->NewSurfaces(0, 2, 10.0f, Box3f::Empty());
  CRenderMeshLOD &rml = pmesh->GetRenderMesh()->rm_aMeshLODs[0];
  rml.rml_armsSurfaces[1].rms_iMasterSurface = 0;
  rml.rml_armsSurfaces[0].rms_idName = IDENT("Master");
  const CMetaPointer mp = mdDuplicateObject(CMetaPointer(), mdTypeOf<CMesh>(), pmesh.Get());
  ASSERT_NE(mp.mp_pvObject, nullptr);
  Ptr<CMesh> pmeshCopy = static_cast<CMesh *>(mp.mp_pvObject);
  ASSERT_NE(pmeshCopy->GetRenderMesh(), pmesh->GetRenderMesh());
  CRenderMeshLOD &rmlCopy = pmeshCopy->GetRenderMesh()->rm_aMeshLODs[0];
  ASSERT_EQ(rmlCopy.rml_armsSurfaces.Count(), 2);
  EXPECT_EQ(rmlCopy.rml_armsSurfaces[0].rms_idName, IDENT("Master"));
  EXPECT_EQ(rmlCopy.rml_armsSurfaces[1].rms_prmsMasterSurface, &rmlCopy.rml_armsSurfaces[0]);
  EXPECT_EQ(rmlCopy.rml_ulFlags, RMLODF_INSTANCING | RMLODF_NODYNAMICLIGHT);
}
