// Baking members of a model group into its atlas and combined buffers:
// winding under mirroring stretches, positions and atlas coordinates, the
// one-member-a-frame cache step and members that reach outside the buffers.
#include "Engine/Rendering/ModelGroups/ModelGroupBaking.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Graphics/Buffers/GfxLeasing.h"
#include "Engine/Graphics/Texture/Kinds/CanvasTexture.h"
#include "Engine/Graphics/Texture/Leasing/TextureLeasing.h"
#include "Engine/Graphics/Texture/ModelGroups/ModelGroupCache.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/ModelRendering.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Rendering/ModelGroups/ModelGroupRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Six faces of four corners make 24 vertices, and six faces of two triangles make 36 indices.
constexpr INDEX MGB_CUBE_VERTICES = 24, MGB_CUBE_INDICES = 36;
// A row holds 256 / 64 = 4 squares, so a group made by MakeGroup fits the atlas with up to four
// members.
constexpr INDEX MGB_ATLAS_SIZE = 256;

INDEX _ctMgbModelsDrawn = 0;
// Takes the place of the model renderer and draws nothing. Its count shows how many times baking
// went as far as drawing a member's model.
void MgbCountModel(CModelInstance *, const Matrix34f &, FLOAT) { _ctMgbModelsDrawn++; }

// One member: a unit cube of the default mesh whose UV map is "Shadow".
struct SMgbMember {
  Ptr<CMesh> mm_pmesh;
  Ptr<CModelConfiguration> mm_pmc;
  CModelInstance mm_mi;
  CModelRenderable mm_mr;
};

class ModelGroupBaking : public testing::Test {
protected:
  // Declared first and so destroyed last, after the group and the members.
  CCurrentDevice mgb_cd;
  CModelGroupRenderable mgb_mgr;
  // Members sit behind pointers because the group's entries keep the addresses of their
  // renderables. When this vector grows it moves the pointers, not the members.
  std::vector<std::unique_ptr<SMgbMember>> mgb_apmm;
  FModelRenderer mgb_pfOldRenderer = nullptr;

  void SetUp() override {
    thrRegisterMainThread();
    rttDeclareCore("Engine");
    texStartTextureCanvasPool();
    gfxStartVertexBufferPool();
    mgb_pfOldRenderer = mdlSetModelRenderer(MgbCountModel);
    _ctMgbModelsDrawn = 0;
    // A guard site that has already reported stays quiet, so the sites are armed again to keep the
    // report counts independent of earlier tests.
    dbgRearmCodeGuardSites();
  }
  void TearDown() override {
    // The pause switch is global, so it is cleared here in case a test stopped while it was on.
    mgr_bPauseModelBatching = FALSE;
    mdlSetModelRenderer(mgb_pfOldRenderer);
    // The cache goes before the pools are stopped, because its buffers and atlas are leased from
    // them.
    if (mgb_mgr.mgr_pmgcCache != nullptr) obDeleteObject(mgb_mgr.mgr_pmgcCache);
    mgb_mgr.mgr_pmgcCache = nullptr;
    gfxStopVertexBufferPool();
    texStopTextureCanvasPool();
  }

  // Members of cubes in squares of 64 along the top row of the atlas, with
  // the leased atlas and buffers of the cache.
  void MakeGroup(INDEX ctMembers) {
    // This appends to the members and entries and overwrites the cache pointer. A second call in
    // the same test needs the old cache deleted and both lists emptied first.
    CModelGroupCache *pmgc = memNewTypedObject<CModelGroupCache>(mdTypeOf<CModelGroupCache>());
    mgb_mgr.mgr_pmgcCache = pmgc;
    for (INDEX i = 0; i < ctMembers; i++) {
      SMgbMember *pmm = mgb_apmm.emplace_back(new SMgbMember).get();
      pmm->mm_pmesh = static_cast<CMesh *>(CMesh::CreateDefault());
      pmm->mm_pmesh->GetRenderSurface(0, 0).rms_aidUVMapIDs[0] = IDENT("Shadow");
      pmm->mm_pmc = CModelConfiguration::CreateObject();
      pmm->mm_pmc->AddMesh(pmm->mm_pmesh);
      pmm->mm_mi.mi_pmcConfiguration = pmm->mm_pmc;
      pmm->mm_mr.mr_pmiModel = &pmm->mm_mi;
      CModelGroupEntry &mge = mgb_mgr.mgr_amgeGroupModels.Push();
      mge.mge_pmr = &pmm->mm_mr;
      mge.mge_ctIndices = MGB_CUBE_INDICES;
      mge.mge_ctVertices = MGB_CUBE_VERTICES;
      // Offsets count elements, not bytes: member 1 starts at index 36 and vertex 24.
      mge.mge_iIndexOffset = i * MGB_CUBE_INDICES;
      mge.mge_iVertexOffset = i * MGB_CUBE_VERTICES;
      CTextureSpreadInfo *ptsi = memNewTypedObject<CTextureSpreadInfo>(mdTypeOf<CTextureSpreadInfo>());
      ptsi->tsi_iModel = i;
      ptsi->tsi_pixSize = ptsi->tsi_pixSizeClass = 64;
      ptsi->tsi_boxPlace = Box2l(i * 64, 0, (i + 1) * 64, 64);
      // Squares are added in member order, so the position in this array equals tsi_iModel and
      // Square(i) belongs to Entry(i).
      pmgc->mgc_atsi.Add(ptsi);
    }
    pmgc->mgc_ctTotalIndices = ctMembers * MGB_CUBE_INDICES;
    pmgc->mgc_ctTotalVertices = ctMembers * MGB_CUBE_VERTICES;
    pmgc->mgc_vTextureSize = Vector2l(MGB_ATLAS_SIZE, MGB_ATLAS_SIZE);
    // The largest rectangle one member may fill. A wider one is refused even when it fits the
    // atlas.
    pmgc->mgc_vBakeTextureSize = Vector2l(64, 64);
    pmgc->mgc_ulIndexBufferID =
      gfxLeaseVertexOrIndexBuffer(&mgb_mgr, GFX_DYNAMIC, GFX_ULONG, pmgc->mgc_ctTotalIndices * 4, 0.0f, nullptr);
    // A vertex takes 20 bytes, 12 for the position and 8 for the atlas coordinate. They are not
    // interleaved: all positions come first, then all coordinates. Two members have 48 vertices
    // and need 960 bytes, with the coordinates starting at byte 576.
    pmgc->mgc_ulVertexBufferID =
      gfxLeaseVertexOrIndexBuffer(&mgb_mgr, GFX_DYNAMIC, GFX_UNDEFINED, pmgc->mgc_ctTotalVertices * 20, 0.0f, nullptr);
    CTextureLeasingEnvironment *ple = (CTextureLeasingEnvironment *)CExecutionEnvironment::FindInSet(
      CExecutionEnvironment::GetThreadBaseEnvironment(), CExecutionEnvironment::ClassDataType<CTextureLeasingEnvironment>());
    // The address of this variable is the key of the lease. Being static, it keeps the same
    // address in every call.
    static const int iAtlasKey = 0;
    pmgc->mgc_pctTexture->tx_iCanvasLeaseKind = (INDEX)texLeaseTextureCanvas(
      ple, &iAtlasKey, MGB_ATLAS_SIZE, MGB_ATLAS_SIZE, FALSE, FALSE, GFX_RGBE8, GFX_FORMAT_NONE, 0, 1000.0f, nullptr);
    pmgc->mgc_pctTexture->tx_iCanvas = 1;
  }
  CModelGroupEntry &Entry(INDEX i) { return mgb_mgr.mgr_amgeGroupModels[i]; }
  const CTextureSpreadInfo &Square(INDEX i) { return *mgb_mgr.mgr_pmgcCache->mgc_atsi[i]; }
  template<class T> std::vector<T> Read(ULONG ulLease, INDEX iFirst, INDEX ct, SLONG slByteOffset = 0) {
    const INDEX iBuffer = gfxGetLeasedBuffer(ulLease);
    const T *p = (const T *)gfx_pGfxDevice->LockBuffer(iBuffer, GFX_READ, 0, 0);
    std::vector<T> a;
    // The byte offset is applied first, then iFirst counts in elements. The atlas coordinates of
    // member 1 in a group of two start at byte 576 + 24 * 8 = 768.
    if (p != nullptr) a.assign((const T *)((const UBYTE *)p + slByteOffset) + iFirst,
                               (const T *)((const UBYTE *)p + slByteOffset) + iFirst + ct);
    gfx_pGfxDevice->UnlockBuffer(iBuffer);
    return a;
  }
  std::vector<ULONG> Indices(INDEX iMember) {
    return Read<ULONG>(mgb_mgr.mgr_pmgcCache->mgc_ulIndexBufferID, iMember * MGB_CUBE_INDICES, MGB_CUBE_INDICES);
  }
  std::vector<Vector3f> Positions(INDEX iMember) {
    return Read<Vector3f>(mgb_mgr.mgr_pmgcCache->mgc_ulVertexBufferID, iMember * MGB_CUBE_VERTICES, MGB_CUBE_VERTICES);
  }
  std::vector<Vector2f> AtlasUVs(INDEX iMember) {
    const SLONG slUVs = mgb_mgr.mgr_pmgcCache->mgc_ctTotalVertices * 12;
    return Read<Vector2f>(mgb_mgr.mgr_pmgcCache->mgc_ulVertexBufferID, iMember * MGB_CUBE_VERTICES, MGB_CUBE_VERTICES,
                          slUVs);
  }
  // The member's mesh data as stored.
  template<class T> std::vector<T> MeshData(INDEX iMember, BOOL bIndices, ULONG ulOffset, INDEX ct) {
    // Reads the member's own mesh, so the result is neither stretched nor moved and its indices
    // start at 0. Tests work out the expected values from it.
    CRenderMesh &rm = *mgb_apmm[iMember]->mm_pmesh->GetRenderMesh();
    CVertexBuffer *pvb = (bIndices ? rm.rm_avbIndexBuffers : rm.rm_avbVertexBuffers)[0].vbh_vb;
    const T *p = (const T *)pvb->Lock(GFX_READ, ct * (SLONG)sizeof(T), (SLONG)ulOffset);
    std::vector<T> a(p, p + ct);
    pvb->Unlock();
    return a;
  }
};

}  // namespace

TEST_F(ModelGroupBaking, AnOddNumberOfNegativeStretchesReversesTheTriangles) {
  MakeGroup(2);
  // One negative stretch turns the cube inside out, so its triangles must be reversed to keep
  // facing outwards. Two negative stretches amount to a half turn, which leaves the winding as it
  // was.
  mgb_apmm[0]->mm_mr.mr_vStretch = Vector3f(-1, 1, 1);
  mgb_apmm[1]->mm_mr.mr_vStretch = Vector3f(-1, -1, 1);
  renBakeModelGroupEntry(mgb_mgr, Entry(0), Square(0));
  renBakeModelGroupEntry(mgb_mgr, Entry(1), Square(1));
  ASSERT_TRUE(Entry(0).mge_bPrepared);
  ASSERT_TRUE(Entry(1).mge_bPrepared);
  EXPECT_EQ(_ctMgbModelsDrawn, 2);
  const std::vector<UWORD> auwMesh = MeshData<UWORD>(0, TRUE, 0, MGB_CUBE_INDICES);
  const std::vector<ULONG> aulReversed = Indices(0), aulKept = Indices(1);
  for (INDEX t = 0; t < MGB_CUBE_INDICES / 3; t++) {
    for (INDEX c = 0; c < 3; c++) {
      // Corner c is compared with mesh corner 2 - c, so a triangle stored as 0, 1, 2 must be
      // written as 2, 1, 0.
      EXPECT_EQ(aulReversed[t * 3 + c], (ULONG)auwMesh[t * 3 + 2 - c]) << t;
      // The members share one vertex buffer, so the indices of member 1 are raised by the 24
      // vertices of member 0. The mesh stores 16-bit indices and the combined buffer 32-bit ones.
      EXPECT_EQ(aulKept[t * 3 + c], (ULONG)MGB_CUBE_VERTICES + auwMesh[t * 3 + c]) << t;
    }
  }
  // Positions: stretched, then moved by the member's offset from the group.
  const std::vector<Vector3f> avMesh = MeshData<Vector3f>(1, FALSE, 0, MGB_CUBE_VERTICES);
  const std::vector<Vector3f> avWritten = Positions(1);
  for (INDEX v = 0; v < MGB_CUBE_VERTICES; v++) {
    // Neither the group nor the member has been moved here, so only the signs of x and y differ
    // from the mesh.
    EXPECT_EQ(avWritten[v], Vector3f(-avMesh[v].x, -avMesh[v].y, avMesh[v].z)) << v;
  }
}

TEST_F(ModelGroupBaking, PositionsAreRotatedAndPlacedRelativeToTheGroup) {
  MakeGroup(1);
  mgb_mgr.SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(10, 0, 0)));
  SMgbMember &mm = *mgb_apmm[0];
  mm.mm_mr.as_qvAbsPlacement = QuatVect(Quaternion::Identity(), Vector3f(13, 2, -1));
  mm.mm_mr.mr_vStretch = Vector3f(2, 2, 2);
  renBakeModelGroupEntry(mgb_mgr, Entry(0), Square(0));
  const std::vector<Vector3f> avMesh = MeshData<Vector3f>(0, FALSE, 0, MGB_CUBE_VERTICES);
  const std::vector<Vector3f> avWritten = Positions(0);
  for (INDEX v = 0; v < MGB_CUBE_VERTICES; v++) {
    // The member's offset is (13, 2, -1) - (10, 0, 0) = (3, 2, -1), and the stretch is applied
    // before it. A mesh point at (1, 0, 0) would be written as (5, 2, -1).
    EXPECT_EQ(avWritten[v], avMesh[v] * 2.0f + Vector3f(3, 2, -1)) << v;
  }
}

TEST_F(ModelGroupBaking, ShadowCoordinatesMoveIntoTheAtlasRectangle) {
  MakeGroup(2);
  // The mesh's first "Shadow" coordinate becomes (0.5, 0.5).
  CVertexBuffer *pvb = mgb_apmm[1]->mm_pmesh->GetRenderMesh()->rm_avbVertexBuffers[0].vbh_vb;
  const ULONG ulUVs = mgb_apmm[1]->mm_pmesh->GetRenderSurface(0, 0).rms_armepUVMaps[0].rmep_ulOffset;
  // Locks just the 8 bytes of one coordinate. The change has to be made before baking, which reads
  // the mesh.
  Vector2f *pvUV = (Vector2f *)pvb->Lock(GFX_WRITE, 8, (SLONG)ulUVs);
  ASSERT_NE(pvUV, nullptr);
  *pvUV = Vector2f(0.5f, 0.5f);
  pvb->Unlock();
  ASSERT_EQ(Square(1).tsi_boxPlace, Box2l(64, 0, 128, 64));
  renBakeModelGroupEntry(mgb_mgr, Entry(1), Square(1));
  const std::vector<Vector2f> avUVs = AtlasUVs(1);
  // The square covers x from 64 to 128 and y from 0 to 64. The middle of the map lands at (64 +
  // 0.5 * 64) / 256 = 0.375 across and 0.5 * 64 / 256 = 0.125 down.
  EXPECT_FLOAT_EQ(avUVs[0].x, 0.375f);
  EXPECT_FLOAT_EQ(avUVs[0].y, 0.125f);
  const std::vector<Vector2f> avMesh = MeshData<Vector2f>(1, FALSE, ulUVs, MGB_CUBE_VERTICES);
  for (INDEX v = 1; v < MGB_CUBE_VERTICES; v++) {
    // The left edge and the width of the square are both 64 of 256 pixels, hence 0.25 twice. The
    // square starts at y = 0, so y is only scaled.
    EXPECT_FLOAT_EQ(avUVs[v].x, 0.25f + avMesh[v].x * 0.25f) << v;
    EXPECT_FLOAT_EQ(avUVs[v].y, avMesh[v].y * 0.25f) << v;
  }
}

TEST_F(ModelGroupBaking, TheCacheStepBakesOneMemberAFrameUnlessPaused) {
  MakeGroup(3);
  Entry(0).mge_bHidden = TRUE;
  mgr_bPauseModelBatching = TRUE;
  mgb_mgr.CacheNextMember();
  EXPECT_EQ(_ctMgbModelsDrawn, 0);
  for (INDEX i = 0; i < 3; i++) EXPECT_FALSE(Entry(i).mge_bPrepared);

  mgr_bPauseModelBatching = FALSE;
  // The hidden member 0 is passed over and does not use up the step: member 1 is baked in the same
  // call and member 2 waits for the next.
  mgb_mgr.CacheNextMember();
  EXPECT_FALSE(Entry(0).mge_bPrepared);
  EXPECT_TRUE(Entry(1).mge_bPrepared);
  EXPECT_FALSE(Entry(2).mge_bPrepared);
  mgb_mgr.CacheNextMember();
  EXPECT_TRUE(Entry(2).mge_bPrepared);
  EXPECT_EQ(_ctMgbModelsDrawn, 2);
  mgb_mgr.mgr_pmgcCache->mgc_bFinished = TRUE;
  // Member 2 is made to look unbaked again, so only the finished flag can hold the step back.
  Entry(2).mge_bPrepared = FALSE;
  mgb_mgr.CacheNextMember();
  EXPECT_EQ(_ctMgbModelsDrawn, 2);
}

// Members and squares come from saved worlds: each case leaves the member
// unprepared and writes nothing; the code guard reports once for the cases
// that reach outside.
TEST_F(ModelGroupBaking, MembersOutsideTheBuffersOrAtlasStayUnprepared) {
  struct SCase {
    const char *c_strName;
    // Gets a sound second member and spoils one value, so each case tests one check. The lambdas
    // capture nothing and therefore convert to plain function pointers.
    void (*c_pfBreak)(CModelGroupCache &mgc, CModelGroupEntry &mge, CTextureSpreadInfo &tsi);
  };
  // Two members total 72 indices and 48 vertices. Offset 40 + 36 indices ends at 76, and 49
  // vertices exceed the total on their own. A total of 1000 vertices would need 20000 bytes where
  // 960 are leased. The rectangle from 224 to 288 is 64 wide but crosses the atlas edge at 256,
  // while the one from 0 to 128 stays inside the atlas but is wider than the bake size.
  const SCase acCases[] = {
    {"indices past the total", [](CModelGroupCache &, CModelGroupEntry &mge, CTextureSpreadInfo &) { mge.mge_iIndexOffset = 40; }},
    {"vertices past the total", [](CModelGroupCache &, CModelGroupEntry &mge, CTextureSpreadInfo &) { mge.mge_ctVertices = 49; }},
    {"negative offset", [](CModelGroupCache &, CModelGroupEntry &mge, CTextureSpreadInfo &) { mge.mge_iVertexOffset = -1; }},
    {"totals past the leased buffer", [](CModelGroupCache &mgc, CModelGroupEntry &, CTextureSpreadInfo &) { mgc.mgc_ctTotalVertices = 1000; }},
    {"rectangle past the atlas", [](CModelGroupCache &, CModelGroupEntry &, CTextureSpreadInfo &tsi) { tsi.tsi_boxPlace = Box2l(224, 0, 288, 64); }},
    {"rectangle past the bake size", [](CModelGroupCache &, CModelGroupEntry &, CTextureSpreadInfo &tsi) { tsi.tsi_boxPlace = Box2l(0, 0, 128, 64); }},
    {"an empty atlas size", [](CModelGroupCache &mgc, CModelGroupEntry &, CTextureSpreadInfo &) { mgc.mgc_vTextureSize = Vector2l(0, 0); }},
    {"fewer vertices than the mesh has", [](CModelGroupCache &, CModelGroupEntry &mge, CTextureSpreadInfo &) { mge.mge_ctVertices = 20; }},
  };
  // The count runs on across tests, so only the difference from here is compared.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  for (const SCase &c : acCases) {
    MakeGroup(2);
    CModelGroupCache &mgc = *mgb_mgr.mgr_pmgcCache;
    c.c_pfBreak(mgc, Entry(1), *mgc.mgc_atsi[1]);
    renBakeModelGroupEntry(mgb_mgr, Entry(1), Square(1));
    EXPECT_FALSE(Entry(1).mge_bPrepared) << c.c_strName;
    // A refused member must not be drawn either; the checks have to come before the atlas is
    // touched.
    EXPECT_EQ(_ctMgbModelsDrawn, 0) << c.c_strName;
    obDeleteObject(mgb_mgr.mgr_pmgcCache);
    mgb_mgr.mgr_pmgcCache = nullptr;
    // Entries point at the members' renderables, so they are dropped before the members. Both
    // lists are then empty for the next MakeGroup.
    mgb_mgr.mgr_amgeGroupModels.PopAll();
    mgb_apmm.clear();
  }
  // Eight broken cases raise the count by two, not eight, because the sites are armed only once,
  // in SetUp.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 2);

  // Without its leased buffers the member waits, without a report.
  MakeGroup(1);
  mgb_mgr.mgr_pmgcCache->mgc_ulVertexBufferID = 0xFFFFFFFFUL;
  renBakeModelGroupEntry(mgb_mgr, Entry(0), Square(0));
  EXPECT_FALSE(Entry(0).mge_bPrepared);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 2);
}
