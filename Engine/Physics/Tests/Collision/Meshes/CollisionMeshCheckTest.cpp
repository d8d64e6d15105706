// Collision meshes from content are checked once when read: a damaged tree,
// range or index leaves the mesh without collision (one warning naming the
// file) so that no query loops or reads outside an array. Validation before
// writing reports bad vertices and triangles.

#include "Engine/Physics/Tests/Support/MeshTestSupport.h"
#include "Engine/Physics/Tests/Support/PhysicsTestHull.h"
#include "Engine/Physics/Collision/Meshes/CollisionMeshQueries.h"
#include "Engine/Physics/Rays/RayCaster.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <limits>

namespace {

// Builds small collision meshes, spoils them one field at a time and follows them through the
// structure check, the gather and ray queries, and writing and reading. The structure check leaves
// its verdict in cm_iCheck, and a broken mesh must then answer nothing, even for its intact
// triangles. Validate is a separate pass over positions and triangle shapes; it only warns, and
// the mesh is still written. A mesh given to a configuration or a CMesh is left to its holder,
// while a bare one is deleted by the test.
class CollisionMeshCheckTest : public ::testing::Test {
protected:
  void SetUp() override { phytDeclareTypes(); }

  // Two triangles facing up, x 0..1 and 2..3, one in each leaf of a split.
  static CCollisionMesh *NewGoodMesh(void) {
    // This gives three nodes, root 0 with leaves 1 and 2, over six vertices and two triangles. The
    // damage cases are written against these numbers.
    return phytNewCollisionMesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {2, 0, 0}, {2, 0, 1}, {3, 0, 0}},
                                {{{0, 1, 2}, 0}, {{3, 4, 5}, 0}}, 1);
  }

  // A node after the others, which no child index names.
  static void AppendNode(CCollisionMesh &cm, UWORD uwSplit, UWORD uwFront, UWORD uwFirst, UWORD ctTris) {
    // The nodes are copied out before New sizes the array and written back afterwards, so nothing
    // depends on what New leaves in it. Old nodes keep their places and the added one becomes node
    // 3.
    std::vector<CCollisionMeshNode> and_(cm.cm_aNodes.begin(), cm.cm_aNodes.end());
    CCollisionMeshNode nd;
    nd.mnd_uwSplitOffset = uwSplit;
    nd.mnd_uwFrontNodeIndex = uwFront;
    nd.mnd_iFirstTri = uwFirst;
    nd.mnd_ctTriCount = ctTris;
    and_.push_back(nd);
    cm.cm_aNodes.New((INDEX)and_.size());
    for (size_t i = 0; i < and_.size(); i++) cm.cm_aNodes[(INDEX)i] = and_[i];
  }

  // Gathers everything near the whole mesh; the count handed out.
  static INDEX GatherAll(CModelConfiguration *pmc) {
    CModelInstance *pmi = mdlCreateModelInstance();
    pmi->SetConfiguration(pmc);
    CStaticStackArray<INDEX> ai;
    CBitArray ba;
    INDEX ct = 0;
    mdlGatherCollisionTriangles(ai, ba, pmi, Matrix34f::Identity(), Box3f(-10, -10, -10, 10, 10, 10),
                                [](const Vector3f &, const Vector3f &, const Vector3f &, INDEX, INDEX, INDEX, BOOL,
                                   CMaterialAttributes *, UBYTE, void *pv) -> INDEX {
                                  (*(INDEX *)pv)++;
                                  // Returning 0 keeps the gathering going; 1 would end it at the
                                  // first triangle and spoil the count.
                                  return 0;
                                },
                                &ct);
    mdlDeleteModelInstance(pmi);
    return ct;
  }
};

}  // namespace

TEST_F(CollisionMeshCheckTest, DamagedMeshesFailTheCheckAndAnswerNoQuery) {
  struct CDamage {
    const char *d_strName;
    std::function<void(CCollisionMesh &)> d_pfDamage;
  };
  // The two children lie side by side from the front index on: front 2 puts the second at 3,
  // outside the three nodes, and front 0 makes the root its own child, so a walk would never end.
  const std::vector<CDamage> ad = {
    {"sound", [](CCollisionMesh &) {}},
    {"child outside the node array", [](CCollisionMesh &cm) { cm.cm_aNodes[0].mnd_uwFrontNodeIndex = 2; }},
    {"child back to the root", [](CCollisionMesh &cm) { cm.cm_aNodes[0].mnd_uwFrontNodeIndex = 0; }},
    {"range past the list", [](CCollisionMesh &cm) { cm.cm_aNodes[1].mnd_ctTriCount = 5; }},
    {"listed triangle too high", [](CCollisionMesh &cm) { cm.cm_aiTriangles[0] = 2; }},
    {"listed triangle negative", [](CCollisionMesh &cm) { cm.cm_aiTriangles[1] = -1; }},
    {"corner past the vertices", [](CCollisionMesh &cm) { cm.cm_auwIndices[4] = 6; }},
    {"render vertex count too low",
     [](CCollisionMesh &cm) {
       cm.cm_bUseRenderingGeometry = TRUE;
       // The highest corner index in use is 5, which needs six vertices.
       cm.cm_ctVertices = 5;
     }},
    // A node the walk from the root never reaches is still checked.
    {"unreached node's range past the list",
     [](CCollisionMesh &cm) { AppendNode(cm, 0xFFFF, 0, 0, 9); }},
    {"unreached node's children outside", [](CCollisionMesh &cm) { AppendNode(cm, 0, 100, 0, 0); }},
    {"surface numbers missing",
     [](CCollisionMesh &cm) {
       // With two surfaces each triangle needs a number of its own, and one entry for two
       // triangles is too few.
       cm.cm_acmsSurfaces.New(2);
       cm.cm_aubSurfaceIndices.New(1);
     }},
  };
  for (const CDamage &d : ad) {
    SCOPED_TRACE(d.d_strName);
    CCollisionMesh *pcm = NewGoodMesh();
    // The damages index nodes 0 and 1 directly, so the tree must have the expected shape before
    // any of them runs.
    ASSERT_EQ(pcm->cm_aNodes.Count(), 3);
    d.d_pfDamage(*pcm);
    const BOOL bSound = d.d_strName == std::string("sound");
    CString strFault;
    EXPECT_EQ(pcm->CheckStructure(strFault), bSound);
    EXPECT_EQ(pcm->cm_iCheck, bSound ? CMC_SOUND : CMC_BROKEN);
    EXPECT_EQ(strFault.IsEmpty(), bSound);
    Ptr<CModelConfiguration> pmc = phytNewMeshConfiguration(pcm);
    // A broken mesh answers nothing, whatever the rest of it says.
    EXPECT_EQ(GatherAll(pmc), bSound ? 2 : 0);
    CModelInstance *pmi = mdlCreateModelInstance();
    pmi->SetConfiguration(pmc);
    CCollisionRayCaster crc;
    // The ray comes down at x 0.25, z 0.25, inside the first triangle since x + z is below 1. The
    // damaged corner index 4 belongs to the second triangle, yet the ray must miss there too: one
    // fault silences the whole mesh.
    crc.SetRay(Vector3f(0.25f, 1, 0.25f), Vector3f(0, -1, 0));
    EXPECT_EQ(mdlTestRayCollisionMesh(crc, pmi, Matrix34f::Identity()), bSound);
    mdlDeleteModelInstance(pmi);
  }
}

TEST_F(CollisionMeshCheckTest, ABrokenMeshWarnsOnceNamingItsFile) {
  CCollisionMesh *pcm = NewGoodMesh();
  pcm->cm_aNodes[0].mnd_uwFrontNodeIndex = 0;
  mdlPrepareReadCollisionMesh(*pcm);
  // Opened only after the preparation, so the single line counted is the one from the warning
  // call.
  CLogLines ll(LL_WARNING);
  mdlWarnBrokenCollisionMesh(*pcm, "Models/Level/Rock.bmf");
  const std::vector<std::string> astr = ll.Lines();
  ASSERT_EQ(astr.size(), 1u);
  EXPECT_NE(astr[0].find("\"Models/Level/Rock.bmf\""), std::string::npos) << astr[0];
  EXPECT_NE(astr[0].find("node 0 is reached twice"), std::string::npos) << astr[0];
  memDeleteTypedObject(pcm, mdTypeOf<CCollisionMesh>());
}

TEST_F(CollisionMeshCheckTest, AMeshReadFromAFileIsCheckedAndGetsTheDefaultSurface) {
  // The main thread may already be registered by another test; only a registration made here is
  // undone at the end.
  const BOOL bRegistered = thrGetMainThreadID() != THR_NO_THREAD_ID;
  if (!bRegistered) thrRegisterMainThread();
  for (const BOOL bDamaged : {FALSE, TRUE}) {
    Ptr<CMesh> pmesh = mdlNewMesh();
    CCollisionMesh *pcm = NewGoodMesh();
    // With numbers and surfaces both emptied, whatever the read mesh has of them was supplied by
    // the reading.
    pcm->cm_aubSurfaceIndices.Clear();
    pcm->cm_acmsSurfaces.Clear();
    // Only triangles 0 and 1 exist, so 7 breaks the list. The write still goes through; the fault
    // has to be found on reading.
    if (bDamaged) pcm->cm_aiTriangles[0] = 7;
    pmesh->msh_pcmCollision = pcm;
    CExceptionContext ec;
    CStream strm;
    strm.CreateMemoryStream();
    mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CMesh>(), pmesh.Get());
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
    // Writing left the position at the end of the data, so the stream is rewound before it is
    // read.
    strm.SetPos_t(ec, 0);
    // Collecting starts after the write, so the expected count covers warnings from the read
    // alone.
    CLogLines ll(LL_WARNING);
    const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
    ASSERT_TRUE(mdIsDerivedFrom(mp.mp_pdtDataType, mdTypeOf<CMesh>()));
    Ptr<CMesh> pmeshRead = static_cast<CMesh *>(mp.mp_pvObject);
    const CCollisionMesh &cmRead = *pmeshRead->msh_pcmCollision;
    EXPECT_EQ(cmRead.cm_iCheck, bDamaged ? CMC_BROKEN : CMC_SOUND);
    EXPECT_EQ(ll.Lines().size(), bDamaged ? 1u : 0u);
    // The default surface is expected in the broken mesh as well, and its one number also serves
    // triangle 1.
    ASSERT_EQ(cmRead.cm_aubSurfaceIndices.Count(), 1);
    ASSERT_EQ(cmRead.cm_acmsSurfaces.Count(), 1);
    EXPECT_FALSE(cmRead.cm_acmsSurfaces[0].cms_bDoubleSided);
    EXPECT_EQ(cmRead.GetStoredSurface(1), 0);
  }
  if (!bRegistered) thrUnregisterMainThread();
}

TEST_F(CollisionMeshCheckTest, ValidationNamesBadVerticesAndTrianglesAndTheWriteReportsIt) {
  Ptr<CMesh> pmesh = mdlNewMesh();
  // Vertices 2 and 3 are the same point, so the second triangle has no area although its indices
  // all differ.
  CCollisionMesh *pcm = phytNewCollisionMesh(
    {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 0}}, {{{0, 1, 2}, 0}, {{2, 1, 3}, 0}}, 1);
  pmesh->msh_pcmCollision = pcm;
  {
    CLogLines ll(LL_WARNING);
    CCollisionMesh *pcmGood = NewGoodMesh();
    EXPECT_TRUE(pcmGood->Validate(nullptr));
    memDeleteTypedObject(pcmGood, mdTypeOf<CCollisionMesh>());
    EXPECT_TRUE(ll.Lines().empty());
  }
  pcm->cm_avPositions[1] = Vector3f(0, std::numeric_limits<FLOAT>::infinity(), 1);
  CLogLines ll(LL_WARNING);
  EXPECT_FALSE(pcm->Validate(pmesh.Get()));
  // Only the start of each message is compared: the infinite coordinate comes next, and its
  // printed form is left open.
  EXPECT_TRUE(ll.HasSubstring("has invalid vertex 1 (0,"));
  // Two equal corners: the triangle is printed with its three corners.
  EXPECT_TRUE(ll.HasSubstring("has invalid triangle at coordinates (1,0,0), ("));
  // Drops the lines of the direct call, so that the matches below can only come from the
  // validation during the write.
  ll.Take();
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CMesh>(), pmesh.Get());
  EXPECT_FALSE(ec.HasException());
  EXPECT_TRUE(ll.HasPrefix("A collision mesh for resource "));
  EXPECT_TRUE(ll.HasSubstring(" has errors!\n"));
}

TEST_F(CollisionMeshCheckTest, RenderBufferPositionsMustLieInsideTheBuffer) {
  Ptr<CMesh> pmesh = mdlNewMesh();
  CCollisionMesh *pcm = NewGoodMesh();
  pcm->cm_bUseRenderingGeometry = TRUE;
  pcm->cm_ctVertices = 6;
  pcm->cm_ulPositionsOffset = 8;
  CString strFault;
  // The structure check runs before any render buffer exists; it goes by cm_ctVertices, while the
  // size of the buffer is tested when the positions are locked.
  ASSERT_TRUE(pcm->CheckStructure(strFault));
  // Saved before the mesh's own array is cleared, because these positions become the content of
  // the buffer.
  std::vector<Vector3f> av(pcm->cm_avPositions.begin(), pcm->cm_avPositions.end());
  pcm->cm_avPositions.Clear();
  pmesh->msh_pcmCollision = pcm;
  CRenderMesh *prm = pmesh->CreateRenderMesh();
  std::vector<UBYTE> aub(8 + 72, 0);
  memcpy(aub.data() + 8, av.data(), 72);
  // Six vertices of 12 bytes behind an offset of 8 need 80 bytes. The first pass has exactly that;
  // the second lacks the last byte and must be refused.
  for (const INDEX ctBytes : {(INDEX)aub.size(), (INDEX)aub.size() - 1}) {
    SCOPED_TRACE(ctBytes);
    prm->rm_avbVertexBuffers.New(1);
    CVertexBuffer *pvb = vbNewVertexBuffer();
    pvb->SetContent(aub.data(), ctBytes);
    prm->rm_avbVertexBuffers[0].vbh_vb = pvb;
    SCollisionPositions cp;
    const BOOL bInside = ctBytes == (INDEX)aub.size();
    EXPECT_EQ(mdlLockCollisionPositions(*pcm, prm, cp), bInside);
    if (bInside) {
      // Vertex 3 starts at byte 8 + 3 * 12 = 44, so a wrong offset or stride would not give 2.
      EXPECT_EQ(cp.Get(3).x, 2.0f);
    }
    // Called after a refused lock too, so the lock must leave cp in a state that can be unlocked.
    mdlUnlockCollisionPositions(cp);
    CLogLines ll(LL_WARNING);
    EXPECT_EQ(pcm->Validate(pmesh.Get()), bInside);
    EXPECT_EQ(ll.Has("Collision mesh <unnamed> has no collision vertices; please reinitialize!\n"), !bInside);
  }
}
