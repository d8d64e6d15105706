// The navigation mesh in a world: the main chapter chain and the markers
// seed it, the world information's renderable rebuilds and draws it, and
// the mesh labels its parts in the debugging view.

#include "Engine/World/Properties/WorldProperties.h"
#include "Game/Tests/Rules/WorldInfoSupport.h"
#include "Game/AI/Brains/AIConstants.h"
#include "Game/AI/Navigation/NavigationDomain.h"
#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Game/AI/Navigation/Mesh/NavMeshMarkerEntity.h"
#include "Game/LevelLogic/Progress/ChapterInfoEntity.h"
#include "Game/AI/Navigation/Obstacles/NavigationObstacles.h"
#include "Game/AI/Navigation/Mesh/TriangularNavMeshRenderable.h"
#include "Debug/Config/DebugCategories.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugObjects.h"
#include "Debug/Objects/DebugValues.h"
#include "Debug/Objects/DebugViews.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Rendering/RenCmds/Surroundings/FrameEnvironment.h"
#include "Engine/Rendering/RenCmds/Frame/FrameMemory.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <map>
#include <string>
#include <vector>

namespace {

// A unit square of two linked triangles at x 10..11.
void NmwSquareSource(CTriangularNavMesh &tnm) {
  // Corners run 0 to 3 around the square, so the diagonal both triangles share joins corner 0 and
  // corner 2.
  for (const Vector3f &v : {Vector3f(10, 0, 0), Vector3f(11, 0, 0), Vector3f(11, 0, 1), Vector3f(10, 0, 1)}) {
    tnm.tnm_avVertices.Push() = v;
  }
  // The indices are absolute, not relative to the vertices already there. A second call on the
  // same mesh adds four vertices, but its two triangles still refer to vertices 0 to 3.
  for (UWORD uw : {0, 3, 2, 0, 2, 1}) tnm.tnm_auwNodeVertices.Push() = uw;
  // Edge e of triangle t has its link in slot 3 * t + e. Slot 2 (triangle 0, edge 2) names
  // triangle 1 and slot 3 (triangle 1, edge 0) names triangle 0; the outer edges have no
  // neighbour.
  for (UWORD uw : {NAV_NONE, NAV_NONE, 1, 0, NAV_NONE, NAV_NONE}) tnm.tnm_auwNodeLinks.Push() = uw;
}

// The seeds a build was given.
std::vector<Vector3f> _avNmwBuildSeeds;
// A build source that notes the starting positions before it fills the mesh. It clears the list
// first, so the list describes the latest build and not a sum of several.
void NmwSeedNotingSource(CTriangularNavMesh &tnm) {
  _avNmwBuildSeeds.clear();
  for (INDEX i = 0; i < tnm.tnm_avStartingPositions.Count(); i++) _avNmwBuildSeeds.push_back(tnm.tnm_avStartingPositions[i]);
  NmwSquareSource(tnm);
}

// What the mesh's draws were made with.
struct SNmwDraw {
  COLOR nd_col;
  GfxPolyMode nd_gpm;
  FLOAT nd_fFactor, nd_fUnits;
  INDEX nd_ctTriangles;
};
// Ties each draw to the state in force when it was issued. The state changes between passes, so
// reading it after rendering would show just the last values.
class CNmwRecordingDevice : public CRecordingDevice {
public:
  std::vector<SNmwDraw> nrd_and;
  FLOAT nrd_fFactor = 0.0f, nrd_fUnits = 0.0f;
  // Only remembers the bias; the next draw copies it into its record.
  void SetPolygonOffset(FLOAT fFactor, FLOAT fUnits) override {
    nrd_fFactor = fFactor;
    nrd_fUnits = fUnits;
  }
  void DrawIndexedPrimitives(GfxPrimitive gp, INDEX ct, INDEX ctVertices, INDEX iLowest) override {
    // The snapshot is taken here because the colour, polygon mode and bias are set by separate
    // calls before the draw.
    nrd_and.push_back(SNmwDraw{gfu_colCurrent, gd_gpmPolygonMode, nrd_fFactor, nrd_fUnits, ct});
    // The base class still has to see the draw: the tests read the indices and stream size from
    // its rd_ardDraws.
    CRecordingDevice::DrawIndexedPrimitives(gp, ct, ctVertices, iLowest);
  }
};

// A world with a world information entity, whose creation gives the tests the mesh renderable they
// reach through en_hreTriNavMesh.
class NavMeshWorld : public WorldInfoFixture {
protected:
  CWitWorldInfo *nmw_pwie = nullptr;
  // Properties made by NewMarker. The fixture owns them and deletes them itself; deleting a marker
  // entity does not stand in for that.
  std::vector<CNavMeshMarkerProperties *> nmw_apep;
  void SetUp(void) override {
    WorldInfoFixture::SetUp();
    nmw_pwie = NewWorldInfo();
  }
  void TearDown(void) override {
    // The build source is global, so one left set would feed its square to the builds of later
    // tests.
    navSetBuildSource(nullptr);
    while (ecf_pwo->wo_cenEntities.Count() > 0) ecf_pwo->wo_cenEntities[0]->Delete();
    // The properties go after the entities that were created from them, so no entity outlives the
    // properties it was given.
    for (CNavMeshMarkerProperties *pep : nmw_apep) obDeleteObject(pep);
    WorldInfoFixture::TearDown();
  }
  // Looked up through the world's navigation domain at each call, so no test keeps a pointer to
  // the mesh itself.
  CTriangularNavMesh &Mesh(void) { return *ecf_pwo->wo_pndNavigation->nd_ptnmTriNavMesh; }
  // Adds the entity to the world before OnCreate runs on it. The entity is left to the world and
  // goes in TearDown, or earlier if a test deletes it.
  CNavMeshMarkerEntity *NewMarker(const QuatVect &qv) {
    CNavMeshMarkerProperties *pep = new (mdTypeOf<CNavMeshMarkerProperties>()) CNavMeshMarkerProperties;
    pep->ep_qvPlacement = qv;
    nmw_apep.push_back(pep);
    CNavMeshMarkerEntity *pen = new (mdTypeOf<CNavMeshMarkerEntity>()) CNavMeshMarkerEntity;
    wldAddEntity(pen);
    pen->OnCreate(pep);
    return pen;
  }
};

// Switches debugging and categories on for a test and back after it.
class CNmwDebugSwitches {
public:
  // TRUE when this object started the configuration, and so has to stop it too.
  BOOL nds_bStartedConfig;
  BOOL nds_bAllowedWas;
  // Each category with the state it had before. A category should be listed once: the states go
  // back in list order, so a repeated entry would restore the TRUE it had just been given.
  std::vector<std::pair<IDENT, BOOL>> nds_aWas;
  explicit CNmwDebugSwitches(std::initializer_list<IDENT> aidCategories) {
    // The configuration may already run for another user, so it is started only when there is
    // none. This must come before the lines below, which use the pointer without a check.
    nds_bStartedConfig = dbgGetDebugConfig() == nullptr;
    if (nds_bStartedConfig) svcStartDebugConfig();
    nds_bAllowedWas = dbgGetDebugConfig()->dc_bDebuggingAllowed;
    dbgGetDebugConfig()->dc_bDebuggingAllowed = TRUE;
    for (IDENT id : aidCategories) {
      // A stop of the configuration elsewhere dropped the registered list.
      dbgRegisterDebugCategory(id);
      // The old state has to be read before the category is switched on, or the destructor would
      // have nothing but TRUE to restore.
      nds_aWas.push_back({id, dbgIsCategoryActive(id)});
      dbgSetCategoryActive(id, TRUE);
    }
  }
  ~CNmwDebugSwitches() {
    // Categories and the permission go back while the configuration still exists; stopping it
    // comes last.
    for (const auto &was : nds_aWas) dbgSetCategoryActive(was.first, was.second);
    dbgGetDebugConfig()->dc_bDebuggingAllowed = nds_bAllowedWas;
    if (nds_bStartedConfig) svcStopDebugConfig();
  }
};

// The mesh's debug objects by name: text and colour.
std::map<std::string, const CDebugObject *> NmwDebugObjects(const CTriangularNavMesh &tnm) {
  std::map<std::string, const CDebugObject *> mObjects;
  // The handle takes a non-const pointer, hence the cast; it serves only for comparing owners and
  // nothing is changed through it.
  const CMetaHandle mh(const_cast<CTriangularNavMesh *>(&tnm), tnm.mdGetDataType());
  for (INDEX i = 0; i < dbgGetDebugObjectCount(); i++) {
    const CDebugObject *pdo = dbgGetDebugObject(i);
    // Labels of other owners share the same global list and are passed over.
    if (pdo->do_mhOwner != mh) continue;
    // A later object of the same name replaces an earlier one, so a count of 1 shows that a name
    // exists, not that it is unique. The pointers are borrowed and hold only until the mesh writes
    // its labels again or they are removed.
    mObjects[pdo->do_strName.ConstData()] = pdo;
  }
  return mObjects;
}

}  // namespace

TEST_F(NavMeshWorld, TheMarkerShowsAConePointingDownAndIsPlacedByIt) {
  CNavMeshMarkerEntity *pen = NewMarker(QuatVect(Quaternion::Identity(), Vector3f(3, 1, -2)));
  CEditorPrimitiveRenderable *pepr = pen->en_hre.Get();
  ASSERT_NE(pepr, nullptr);
  EXPECT_EQ(pepr->re_pdPrimitive.pd_prtType, 4);
  EXPECT_EQ(pepr->re_pdPrimitive.GetSize(), Vector3f(1.0f, 1.2f, 1.0f));
  EXPECT_EQ(pepr->re_colColor, 0xFFBFBFFFUL);
  EXPECT_EQ(pepr->GetOwner(), pen);
  EXPECT_TRUE(pepr->IsInitialized());
  // Pitched by -pi: its up axis points down, its forward axis backwards.
  const QuatVect qv = pepr->GetAbsolutePlacement();
  EXPECT_EQ(qv.v, Vector3f(3, 1, -2));
  const Vector3f vUp = qv.q.Rotate(Vector3f(0, 1, 0));
  const Vector3f vForward = qv.q.Rotate(Vector3f(0, 0, -1));
  // Compared with a tolerance because the rotation comes from a rounded pi: (0, 1, 0) turns to
  // about (0, -1, 0) and (0, 0, -1) to about (0, 0, 1).
  EXPECT_NEAR(vUp.y, -1.0f, 1e-5f);
  EXPECT_NEAR(vForward.z, 1.0f, 1e-5f);
  // The marker's placement is its primitive's.
  EXPECT_EQ(pen->GetPlacement().v, Vector3f(3, 1, -2));
  // Moving the entity has to move the primitive, since the two share one placement.
  pen->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(5, 0, 5)));
  EXPECT_EQ(pepr->GetAbsolutePlacement().v, Vector3f(5, 0, 5));
  CDynamicContainer<CAspect> caAspects;
  pen->CollectAspects(caAspects);
  EXPECT_TRUE(caAspects.Contains(pepr));
  // Initialising again keeps the same one; deleting takes it along.
  pen->OnCreate(nmw_apep.back());
  EXPECT_EQ(pen->en_hre.Get(), pepr);
  // The handle is copied out first, because the entity must not be read once it is deleted. The
  // copy then reads null when the primitive has gone with its owner.
  Handle<CEditorPrimitiveRenderable> hepr = pen->en_hre;
  pen->Delete();
  EXPECT_EQ(hepr.Get(), nullptr);
}

TEST_F(NavMeshWorld, SeedsFollowTheMainChapterChainThenTheMarkers) {
  // The marker is made before the chapters are known and still has to come last among the seeds,
  // so creation order plays no part.
  NewMarker(QuatVect(Quaternion::Identity(), Vector3f(7, 0, 7)));
  // Two chapters of the main chain as placed, the second under a parent;
  // a chapter of the secret chain is no seed.
  CChapterInfoProperties *apcip[4];
  // The loop variable is a reference to the pointer, so the new objects land in the array itself.
  for (CChapterInfoProperties *&pcip : apcip) pcip = new (mdTypeOf<CChapterInfoProperties>()) CChapterInfoProperties;
  apcip[0]->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3));
  apcip[1]->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(4, 5, 6));
  apcip[3]->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(10, 0, 0));
  // Chapter 1 is placed relative to its parent, so its seed is (10, 0, 0) + (4, 5, 6) = (14, 5,
  // 6).
  apcip[1]->ep_pepParent = apcip[3];
  apcip[0]->ep_hepNextChapter = apcip[1];
  CWorldInfoProperties *pwip = new (mdTypeOf<CWorldInfoProperties>()) CWorldInfoProperties;
  pwip->ep_hepFirstChapter = apcip[0];
  // Chapter 2 hangs on the secret chain alone. Were it followed, the count below would be 4
  // instead of 3.
  pwip->en_hepFirstSecreetChapter = apcip[2];
  Mesh().tnm_avStartingPositions.Push() = Vector3f(-1, -1, -1);  // what the list held goes
  // The second round shows that an update replaces the list: appending would leave 6 seeds after
  // it.
  for (INDEX iUpdate = 0; iUpdate < 2; iUpdate++) {
    nmw_pwie->OnUpdateProperties(pwip);
    const CStaticStackArray<Vector3f> &avSeeds = Mesh().tnm_avStartingPositions;
    ASSERT_EQ(avSeeds.Count(), 3);
    EXPECT_EQ(avSeeds[0], Vector3f(1, 2, 3));
    EXPECT_EQ(avSeeds[1], Vector3f(14, 5, 6));
    EXPECT_EQ(avSeeds[2], Vector3f(7, 0, 7));
  }
  // A chain that loops ends.
  apcip[1]->ep_hepNextChapter = apcip[0];
  nmw_pwie->OnUpdateProperties(pwip);
  // With 0 -> 1 -> 0 the walk never meets a null, so only the limit stops it. Chapters seen again
  // count as seeds again, which gives the limit itself plus one for the marker.
  EXPECT_EQ(Mesh().tnm_avStartingPositions.Count(), WORLD_CHAPTER_CHAIN_LIMIT + 1);
  apcip[1]->ep_pepParent = nullptr;
  obDeleteObject(pwip);
  for (CChapterInfoProperties *pcip : apcip) obDeleteObject(pcip);
}

TEST_F(NavMeshWorld, TheRebuildRequestBuildsWithSeedsAndRefreshesCentresAndLinks) {
  // The one seed this world has, since no chapters are given; it is the middle of the square.
  NewMarker(QuatVect(Quaternion::Identity(), Vector3f(10.5f, 0, 0.5f)));
  CTriangularNavMeshRenderable *pre = nmw_pwie->en_hreTriNavMesh.Get();
  ASSERT_NE(pre, nullptr);
  // A mesh that was there goes, its obstacle islands with it.
  NmwSquareSource(Mesh());
  Mesh().FillGrid(12, 4096.0f);
  // The old mesh is finished as a built one, so the request meets a mesh in full use and not a
  // half-filled one.
  Mesh().MarkCurrentAsStatic();
  CNavObstacleIsland *pnoi = new (mdTypeOf<CNavObstacleIsland>()) CNavObstacleIsland;
  ecf_pwo->wo_pndNavigation->nd_cnoiObstacleIslands.Add(pnoi);
  // The island is known in two places, the domain's list and the cutter's list. Both have to be
  // emptied, or one would keep pointing at an island the other had let go.
  Mesh().tnm_nmcCutter.AddCutIsland(pnoi);
  navSetBuildSource(NmwSeedNotingSource);
  CLogLines ll(LL_ALL);
  // Takes the whole path: the old mesh and islands go, the source is called with the seeds, and
  // the renderable refreshes what it draws from.
  pre->RequestRebuild();
  EXPECT_EQ(ecf_pwo->wo_pndNavigation->nd_cnoiObstacleIslands.Count(), 0);
  EXPECT_EQ(Mesh().tnm_nmcCutter.nmc_cnmciCutIslands.Count(), 0);
  ASSERT_EQ(_avNmwBuildSeeds.size(), 1u);
  EXPECT_EQ(_avNmwBuildSeeds[0], Vector3f(10.5f, 0, 0.5f));
  // 2 and not 4: had the old square stayed, the source would have added its triangles to it.
  EXPECT_TRUE(ll.Has("  Triangles: 2\n"));
  // One centre for each triangle, at the triangle's own index, so that a link's two triangle
  // indices can pick its end points.
  ASSERT_EQ(pre->nmr_avTriangleCenters.Count(), 2);
  EXPECT_EQ(pre->nmr_avTriangleCenters[0], Mesh().GetTriangleCentroid(0));
  EXPECT_EQ(pre->nmr_avTriangleCenters[1], Mesh().GetTriangleCentroid(1));
  // One pair per link: (0, 1) from triangle 0's edge 2, (1, 0) back.
  ASSERT_EQ(pre->nmr_auwLinkIndices.Count(), 4);
  EXPECT_EQ(pre->nmr_auwLinkIndices[0], 0);
  EXPECT_EQ(pre->nmr_auwLinkIndices[1], 1);
  EXPECT_EQ(pre->nmr_auwLinkIndices[2], 1);
  EXPECT_EQ(pre->nmr_auwLinkIndices[3], 0);
}

// A world without a qualifying hull gives an empty mesh and statistics of 0.
TEST_F(NavMeshWorld, AWorldWithoutHullsBuildsAnEmptyMesh) {
  CLogLines ll(LL_ALL);
  // No build source is set here, so the build works from the world's own contents.
  wldRebuildNavigationMesh(TRUE);
  EXPECT_EQ(Mesh().GetTriangleCount(), 0);
  EXPECT_TRUE(ll.Has("  Vertices:  0\n"));
  EXPECT_TRUE(ll.Has("  Triangles: 0\n"));
  EXPECT_TRUE(ll.Has("  Links:     0\n"));
  // The real clock runs in this test, so only the leading part of the time can be known: an empty
  // build takes under a second.
  EXPECT_TRUE(ll.HasPrefix("Build time : 0."));
}

TEST_F(NavMeshWorld, TheRebuildRequestWithoutAWorldChangesNothing) {
  CTriangularNavMeshRenderable *pre = nmw_pwie->en_hreTriNavMesh.Get();
  // A value no build would give. If the request refreshed the centres after all, this entry would
  // be gone.
  pre->nmr_avTriangleCenters.Push() = Vector3f(1, 1, 1);
  navSetBuildSource(NmwSquareSource);
  Ptr<CWorld> pwoKept = ecf_pwo;  // held only as the current world otherwise
  wldSetCurrentWorld(nullptr, FALSE);
  pre->RequestRebuild();
  // The world is made current again before the checks, so that TearDown finds things as SetUp left
  // them.
  wldSetCurrentWorld(ecf_pwo, FALSE);
  EXPECT_EQ(pre->nmr_avTriangleCenters.Count(), 1);
  // The square source was set and would have given 2 triangles, so 0 shows that it was not called.
  EXPECT_EQ(Mesh().GetTriangleCount(), 0);
}

TEST_F(NavMeshWorld, TheMeshDrawsItsTrianglesInUseSolidThenWired) {
  CTriangularNavMeshRenderable *pre = nmw_pwie->en_hreTriNavMesh.Get();
  // The box is fixed and huge and does not follow the mesh, which is still empty here.
  EXPECT_EQ(pre->GetBoundingBox(), Box3f(-1e6f, -1e6f, -1e6f, 1e6f, 1e6f, 1e6f));
  NmwSquareSource(Mesh());
  NmwSquareSource(Mesh());  // a second square of its own four vertices
  // Has to come before the bit below is cleared, because marking static sets the use bit of every
  // triangle.
  Mesh().MarkCurrentAsStatic();
  Mesh().tnm_abTrianglesUsed.Set(3, FALSE);  // cut out: not drawn
  CCurrentDevice cd;
  CNmwRecordingDevice nrd;
  CExceptionContext ec;
  PIX w = 0, h = 0;
  nrd.Initialize(ec, w, h, 0);
  // Draws go to the recording device from here on. It is a local, so the global must point
  // elsewhere again before the test ends.
  gfx_pGfxDevice = &nrd;
  const BOOL bEditingWas = renIsEditingMode();
  // Outside the editor-object display nothing is collected or drawn.
  renSetEditingMode(FALSE);
  EXPECT_EQ(pre->CollectRenderCommands(), nullptr);
  pre->Render(nullptr);
  EXPECT_TRUE(nrd.nrd_and.empty());
  renSetEditingMode(TRUE);
  pre->Render(nullptr);
  // Put back before the assertions, since a failing ASSERT leaves the test at once and would carry
  // the mode into other tests.
  renSetEditingMode(bEditingWas);
  ASSERT_EQ(nrd.nrd_and.size(), 2u);
  EXPECT_EQ(nrd.nrd_and[0].nd_col, 0xFF003F00UL);
  EXPECT_EQ(nrd.nrd_and[0].nd_gpm, GFX_FILL);
  // The wires get a stronger negative bias (-3, -2) than the fill (-2, -1). In the usual depth
  // convention that brings them nearer to the viewer, so the fill does not hide them.
  EXPECT_EQ(nrd.nrd_and[0].nd_fFactor, -2.0f);
  EXPECT_EQ(nrd.nrd_and[0].nd_fUnits, -1.0f);
  // 3 of the 4 triangles, as triangle 3 is not in use.
  EXPECT_EQ(nrd.nrd_and[0].nd_ctTriangles, 3);
  EXPECT_EQ(nrd.nrd_and[1].nd_col, 0xFFFFFF00UL);
  EXPECT_EQ(nrd.nrd_and[1].nd_gpm, GFX_LINE);
  EXPECT_EQ(nrd.nrd_and[1].nd_fFactor, -3.0f);
  EXPECT_EQ(nrd.nrd_and[1].nd_fUnits, -2.0f);
  ASSERT_EQ(nrd.rd_ardDraws.size(), 2u);
  // Triangles 0, 1 and 2 in order. Triangle 2 repeats 0, 3, 2 because the source's indices are
  // absolute; the 0, 2, 1 of triangle 3 is missing.
  EXPECT_EQ(nrd.rd_ardDraws[0].rd_auwIndices, (std::vector<UWORD>{0, 3, 2, 0, 2, 1, 0, 3, 2}));
  // All 8 vertices are sent, each of three 4-byte floats, even though the indices reach only the
  // first 4.
  EXPECT_EQ(nrd.rd_ardDraws[0].rd_slStreamBytes, 8 * 12);
  // The bias and fill are put back.
  EXPECT_EQ(nrd.nrd_fFactor, 0.0f);
  EXPECT_EQ(nrd.nrd_fUnits, 0.0f);
  EXPECT_EQ(nrd.gd_gpmPolygonMode, GFX_FILL);
  gfx_pGfxDevice = &cd.cd_rd;

  CNavMeshRenderable nmr;
  EXPECT_TRUE(nmr.GetBoundingBox().IsEmpty());
  // The minimum of an empty box starts at a huge positive value, so the first point added becomes
  // the minimum.
  EXPECT_EQ(nmr.GetBoundingBox().x0, 3e38f);
}

TEST_F(NavMeshWorld, WhileEditorObjectsAreShownItIsCollectedAmongTheTranslucentObjects) {
  CTriangularNavMeshRenderable *pre = nmw_pwie->en_hreTriNavMesh.Get();
  renSetCurrentView(nullptr);
  Matrix44f mProjection;
  mthFrustumMatrix(mProjection, -0.1f, 0.1f, 0.1f, -0.1f, 0.1f, 1000.0f);
  // The command comes from frame memory, so it is not deleted here but goes with renFreeFrame at
  // the end.
  CViewRenCmd *pvrc = renNewRenCmd<CViewRenCmd>();
  pvrc->Activate();
  pvrc->Setup(Matrix34f::Identity(), mProjection, CDrawPort(), 0.0f, 1.0f, 0x4550);
  // Collecting needs a view to sort against, so the view is set up and applied before the
  // renderable is asked.
  pvrc->Apply();
  const BOOL bEditingWas = renIsEditingMode();
  renSetEditingMode(FALSE);
  EXPECT_EQ(pre->CollectRenderCommands(), nullptr);
  renSetEditingMode(TRUE);
  CObjRenCmd *porc = pre->CollectRenderCommands();
  // Restored ahead of the ASSERT, which would otherwise skip it on failure.
  renSetEditingMode(bEditingWas);
  ASSERT_NE(porc, nullptr);
  EXPECT_EQ(porc->rc_ulSortKey, 0x0008012CUL);
  EXPECT_EQ(porc->GetRenderable(), pre);
  // The current view is cleared before the frame is freed, so it cannot be left pointing into
  // released memory.
  renSetCurrentView(nullptr);
  renFreeFrame();
}

TEST_F(NavMeshWorld, TheMeshLabelsItsPartsUnderTheirCategories) {
  NmwSquareSource(Mesh());
  Mesh().FillGrid(12, 4096.0f);
  Mesh().MarkCurrentAsStatic();
  // A dynamic triangle cut from triangle 1 over a dynamic vertex, and one
  // freed dynamic triangle.
  const UWORD uwVertex = Mesh().AddVertex(Vector3f(10.5f, 0, 0.5f));
  const UWORD uwDynamic = Mesh().AddTriangle(0, uwVertex, 1, 1);
  const UWORD uwFreed = Mesh().AddTriangle(0, uwVertex, 1, 1);
  // Freeing takes two steps, clearing the use bit and listing the index for reuse; the labels and
  // the freed count depend on them.
  Mesh().tnm_abTrianglesUsed.Set(uwFreed, FALSE);
  Mesh().tnm_auwFreedDynTriangles.Push() = uwFreed;
  // Slot 8, edge 2 of triangle 2, now names triangle 0. Its edges 0 and 1 keep no neighbour and
  // are labelled -1.
  Mesh().tnm_auwNodeLinks[3 * uwDynamic + 2] = 0;
  {
    // The static neighbours' category is left out on purpose, so that a missing P0N2=1 can be
    // checked below.
    CNmwDebugSwitches nds({dbg_idNavMeshStaticVertices, dbg_idNavMeshDynamicVertices, dbg_idNavMeshStaticTriangles,
                           dbg_idNavMeshDynamicTriangles, dbg_idNavMeshDynamicNeighbors});
    // Without debugging, nothing.
    dbgGetDebugConfig()->dc_bDebuggingAllowed = FALSE;
    Mesh().WriteDebugLabels();
    EXPECT_TRUE(NmwDebugObjects(Mesh()).empty());
    dbgGetDebugConfig()->dc_bDebuggingAllowed = TRUE;
    Mesh().WriteDebugLabels();
    // Twice gives the same: the old labels go first.
    Mesh().WriteDebugLabels();
    // Collected only after the last write, because each write removes the labels before it.
    std::map<std::string, const CDebugObject *> mObjects = NmwDebugObjects(Mesh());
    const struct {
      const char *strName;
      IDENT idCategory;
      COLOR col;
    } alabels[] = {
      {"Vs0", dbg_idNavMeshStaticVertices, 0xFFBFBFFFUL},
      {"Vs3", dbg_idNavMeshStaticVertices, 0xFFBFBFFFUL},
      {"Vd4", dbg_idNavMeshDynamicVertices, 0xFFBFBFFFUL},
      {"P1", dbg_idNavMeshStaticTriangles, 0xFFBFFFBFUL},
      {"P2", dbg_idNavMeshDynamicTriangles, 0xFF7FFF7FUL},
      {"P2N2=0", dbg_idNavMeshDynamicNeighbors, 0xFFFFFFBFUL},
      {"P2N0=-1", dbg_idNavMeshDynamicNeighbors, 0xFFFFFFBFUL},
    };
    for (const auto &l : alabels) {
      SCOPED_TRACE(l.strName);
      // Checked before the lookup by [], which would insert a null pointer for a missing name.
      ASSERT_EQ(mObjects.count(l.strName), 1u);
      const CDebugObject *pdo = mObjects[l.strName];
      EXPECT_STREQ(pdo->do_strText.ConstData(), l.strName);
      EXPECT_EQ(pdo->do_idCategory, l.idCategory);
      EXPECT_EQ(pdo->do_colLabel, l.col);
      EXPECT_EQ(pdo->do_colBackground, 0x80FFFFFFUL);
    }
    // The freed triangle and the static links (category off) are not shown.
    EXPECT_EQ(mObjects.count("P3"), 0u);
    EXPECT_EQ(mObjects.count("P0N2=1"), 0u);
    const CDebugViewPoint *pdvp = dynamic_cast<const CDebugViewPoint *>(mObjects["P2N2=0"]);
    ASSERT_NE(pdvp, nullptr);
    // Edge 2 joins the triangle's third corner (vertex 1) and its first (vertex 0). The weights
    // 0.48, 0.48 and 0.04 add up to 1 and move the label slightly inward: x = 21 * 0.48 + 10.5 *
    // 0.04 = 10.5 and z = 0.5 * 0.04 = 0.02.
    const Vector3f vExpected =
      (Mesh().tnm_avVertices[1] + Mesh().tnm_avVertices[0]) * 0.48f + Mesh().tnm_avVertices[uwVertex] * 0.04f;
    EXPECT_NEAR(pdvp->dvp_vPoint.x, vExpected.x, 1e-5f);
    EXPECT_NEAR(pdvp->dvp_vPoint.z, vExpected.z, 1e-5f);
    ASSERT_EQ(mObjects.count("Nav mesh vertices"), 1u);
    // 4 static vertices and the dynamic one.
    EXPECT_STREQ(static_cast<const CDebugString *>(mObjects["Nav mesh vertices"])->ds_strValue.ConstData(),
                 "5 (freed 0)");
    ASSERT_EQ(mObjects.count("Nav mesh triangles"), 1u);
    // The mesh holds 4 triangles, but the first number leaves out the freed one.
    EXPECT_STREQ(static_cast<const CDebugString *>(mObjects["Nav mesh triangles"])->ds_strValue.ConstData(),
                 "3 (freed 1)");
    // The labels are taken away while the mesh and the debug configuration still exist, as both
    // outlive this block at most briefly.
    dbgRemoveDebugObjects(CMetaHandle(&Mesh(), Mesh().mdGetDataType()), IDENT(), IDENT());
  }
}
