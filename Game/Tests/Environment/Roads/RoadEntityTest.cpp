// Roads in a test world: the values their properties are held to, how the
// marker chain links and rebuilds its road, the decal laid on a terrain
// model and replaced when a marker moves, what holds the rebuild back, and
// the decal identifiers.

#include "Game/Tests/Environment/Roads/RoadTestWorld.h"
#include "Game/WorldObjects/WorldObjectConstants.h"
#include "Debug/Objects/DebugValues.h"
#include "Debug/Objects/DebugViews.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/SmartObject.h"
#include "Engine/Graphics/Decals/DecalBatch.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Rendering/Decals/WorldDecals.h"
#include "Engine/Rendering/Domains/DecalDomain.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

// Builds roads from a road's properties and a chain of marker properties, then checks the knots,
// widths, links and terrain decal that result. Links are handles between properties; a change
// takes effect when the entity's OnUpdateProperties is called, and a marker's update walks the
// back links to find the road to rebuild. A rebuild takes a new decal identifier from the world's
// counter, so an unchanged identifier shows that nothing was rebuilt. The last test needs no world
// and covers the debug planes alone.
class RoadEntity : public RoadTestWorld {};

// Goes from the road's glue target to its entity and on to the model's instance. The road must
// have a glue target; null comes back if that is no terrain entity or has no model.
CModelInstance *TerrainInstance(CRoadProperties *prp) {
  CRdtTerrainEntity *pen = dynamic_cast<CRdtTerrainEntity *>(prp->ep_pepGlueTarget->ep_penEntity);
  return pen != nullptr && pen->te_pmr != nullptr ? pen->te_pmr->GetModelInstance() : nullptr;
}

}  // namespace

TEST_F(RoadEntity, PropertiesAreRepairedAndClampedWhenTheRoadIsMade) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  // The first three values are set, the last three are what must be stored after placing. Knots
  // are held to 1 to 100000 and both lengths to 0.0001 to 100000; values that are no numbers
  // become 10000, 1 and 10.
  struct SCase {
    FLOAT fKnots, fSubdivision, fTangent;
    FLOAT fKnotsStored, fSubdivisionStored, fMarkerTangentStored;
  } const acs[] = {
    {0.7f, 1.0f, 10.0f, 1.0f, 1.0f, 10.0f},
    {250000.0f, 0.0f, 0.0f, 100000.0f, 0.0001f, 0.0001f},
    {-3.0f, 1e9f, 1e9f, 1.0f, 100000.0f, 100000.0f},
    {fNaN, fNaN, fNaN, 10000.0f, 1.0f, 10.0f},
  };
  for (const SCase &c : acs) {
    SCOPED_TRACE(c.fKnots);
    CRoadProperties *prp = NewRoad(Vector3f(0, 0, 0));
    CRoadMarkerProperties *prmp = NewMarker(Vector3f(0, 0, -10));
    prp->ep_iMaxNumberOfKnots = c.fKnots;
    prp->ep_fSubdivisionDistance = c.fSubdivision;
    prmp->ep_fTangentLength = c.fTangent;
    // The handle names the marker's properties, not its entity, so the link can be made before
    // either is placed.
    prp->ep_hepRoadMarker = prmp->GetHandle();
    CRoadEntity *pen = dynamic_cast<CRoadEntity *>(Place(prp));
    CRoadMarkerEntity *penMarker = dynamic_cast<CRoadMarkerEntity *>(Place(prmp));
    ASSERT_NE(pen, nullptr);
    ASSERT_NE(penMarker, nullptr);
    EXPECT_EQ(prp->ep_iMaxNumberOfKnots, c.fKnotsStored);
    EXPECT_EQ(prp->ep_fSubdivisionDistance, c.fSubdivisionStored);
    EXPECT_EQ(prmp->ep_fTangentLength, c.fMarkerTangentStored);
    EXPECT_EQ(penMarker->en_fTangentLength, c.fMarkerTangentStored);
    EXPECT_GE(pen->en_avKnots.Count(), 2);
    // The cap ends refinement but does not drop control points. Road and marker make two of them,
    // so a cap of 1 allows up to 3 knots.
    EXPECT_LE(pen->en_avKnots.Count(), (INDEX)c.fKnotsStored + 2);
  }
}

TEST_F(RoadEntity, MarkerWidthOverridesOnlyAbove0) {
  struct SCase {
    FLOAT fOverride, fWidth;
  } const acs[] = {{0.0f, 3.0f}, {-1.0f, 3.0f}, {0.01f, 0.01f}, {5.0f, 5.0f}};
  for (const SCase &c : acs) {
    SCOPED_TRACE(c.fOverride);
    CRoadProperties *prp = NewRoad(Vector3f(0, 0, 0));
    prp->ep_fWidth = 3.0f;
    CRoadMarkerProperties *prmp = NewMarker(Vector3f(0, 0, -10));
    prmp->ep_fWidthOverride = c.fOverride;
    prp->ep_hepRoadMarker = prmp->GetHandle();
    // Only the road is placed. The marker has no entity here, so its width is taken from its
    // properties.
    CRoadEntity *pen = dynamic_cast<CRoadEntity *>(Place(prp));
    ASSERT_NE(pen, nullptr);
    ASSERT_GE(pen->en_afWidths.Count(), 2);
    EXPECT_EQ(pen->en_afWidths[0], 3.0f);
    // The last knot is the marker's. Overrides of 0 and -1 fall back to the road's 3, while 0.01
    // is already used as it is.
    EXPECT_EQ(pen->en_afWidths[pen->en_afWidths.Count() - 1], c.fWidth);
  }
}

// The road's decal lies on the terrain's instance under one identifier; a
// moved marker replaces it under a fresh one, and deleting the road takes
// it away.
TEST_F(RoadEntity, ARoadOfThreeMarkersIsLaidOnTheTerrainAndReplacedWhenAMarkerMoves) {
  CRoadProperties *prp = nullptr;
  CRoadMarkerProperties *aprmp[3] = {};
  CRoadEntity *pen = PlaceThreeMarkerRoad(prp, aprmp);
  ASSERT_NE(pen, nullptr);
  CModelInstance *pmi = TerrainInstance(prp);
  ASSERT_NE(pmi, nullptr);
  ASSERT_EQ(pen->en_aulDecalIDs.Count(), 1);
  ASSERT_EQ(pen->en_ahmiTargets.Count(), 1);
  EXPECT_EQ(pen->en_ahmiTargets[0].Get(), pmi);
  const ULONG ulFirst = pen->en_aulDecalIDs[0];
  // The counter holds the identifier given out last, which is this road's.
  EXPECT_EQ(ulFirst, (ULONG)ecf_pwo->wo_pddDecals->dd_iDecalID);
  EXPECT_GT(DecalTriangles(pmi, ulFirst), 0);
  // No triangles lie on the instance under any other identifier.
  EXPECT_EQ(DecalTriangles(pmi, ulFirst), AllDecalTriangles(pmi));
  // Every marker links back, the first one to the road.
  EXPECT_EQ(aprmp[0]->ep_hepPrevMarker.Get(), prp);
  EXPECT_EQ(aprmp[2]->ep_hepPrevMarker.Get(), aprmp[1]);
  for (INDEX i = 0; i < 3; i++) {
    EXPECT_EQ(aprmp[i]->ep_hepRoad.Get(), prp);
    EXPECT_EQ(dynamic_cast<CRoadMarkerEntity *>(aprmp[i]->ep_penEntity)->en_penRoad.Get(), pen);
  }

  const INDEX ctKnotsBefore = pen->en_avKnots.Count();
  aprmp[1]->ep_qvPlacement.v = Vector3f(5, 0, -25);
  // Writing the placement alone changes nothing; the update carries it to the road.
  aprmp[1]->ep_penEntity->OnUpdateProperties(aprmp[1]);
  ASSERT_EQ(pen->en_aulDecalIDs.Count(), 1);
  const ULONG ulSecond = pen->en_aulDecalIDs[0];
  EXPECT_NE(ulSecond, ulFirst);
  EXPECT_EQ(DecalTriangles(pmi, ulFirst), 0);
  EXPECT_GT(DecalTriangles(pmi, ulSecond), 0);
  EXPECT_EQ(DecalTriangles(pmi, ulSecond), AllDecalTriangles(pmi));
  // The new line could happen to have as many knots as the old, so a third knot that moved counts
  // as well.
  EXPECT_TRUE(pen->en_avKnots.Count() != ctKnotsBefore || pen->en_avKnots[2] != Vector3f(10, 0, -20));

  pen->Delete();
  EXPECT_EQ(AllDecalTriangles(pmi), 0);
}

TEST_F(RoadEntity, AMarkerChangeRebuildsTheRoadItLeadsBackTo) {
  CRoadProperties *prp = nullptr;
  CRoadMarkerProperties *aprmp[3] = {};
  CRoadEntity *pen = PlaceThreeMarkerRoad(prp, aprmp);
  ASSERT_NE(pen, nullptr);
  const INDEX ctBefore = pen->en_avKnots.Count();
  // The last marker is changed, so the update has to pass both other markers on its way back to
  // the road.
  aprmp[2]->ep_fTangentLength = 40.0f;
  aprmp[2]->ep_penEntity->OnUpdateProperties(aprmp[2]);
  EXPECT_NE(pen->en_avKnots.Count(), ctBefore);

  // A marker no road reaches rebuilds nothing and knows no road.
  CRoadMarkerProperties *prmpLoose = NewMarker(Vector3f(30, 0, 0));
  CRoadMarkerEntity *penLoose = dynamic_cast<CRoadMarkerEntity *>(Place(prmpLoose));
  ASSERT_NE(penLoose, nullptr);
  // Taken before the loose marker's update, to show afterwards that the road was left alone.
  const ULONG ulID = pen->en_aulDecalIDs[0];
  penLoose->OnUpdateProperties(prmpLoose);
  EXPECT_EQ(prmpLoose->ep_hepRoad.Get(), nullptr);
  EXPECT_EQ(penLoose->en_penRoad.Get(), nullptr);
  EXPECT_EQ(pen->en_aulDecalIDs[0], ulID);

  // The road relinked to the loose marker: the old first marker's back
  // link is stale and goes at its next update.
  prp->ep_hepRoadMarker = prmpLoose->GetHandle();
  // Relinks the road to the loose marker. The old first marker is not visited and keeps its back
  // link until its own update finds that the road no longer points to it.
  pen->OnCreate(prp);
  aprmp[0]->ep_penEntity->OnUpdateProperties(aprmp[0]);
  EXPECT_EQ(aprmp[0]->ep_hepPrevMarker.Get(), nullptr);
  EXPECT_EQ(aprmp[0]->ep_hepRoad.Get(), nullptr);
  EXPECT_EQ(prmpLoose->ep_hepPrevMarker.Get(), prp);
}

TEST_F(RoadEntity, AChainThatLoopsBackIsLaidOnce) {
  CRoadProperties *prp = nullptr;
  CRoadMarkerProperties *aprmp[3] = {};
  CRoadEntity *pen = PlaceThreeMarkerRoad(prp, aprmp);
  ASSERT_NE(pen, nullptr);
  const INDEX ctKnots = pen->en_avKnots.Count();
  // The last marker now leads to the first, closing the chain into a ring.
  aprmp[2]->ep_hepNextMarker = aprmp[0]->GetHandle();
  aprmp[2]->ep_penEntity->OnUpdateProperties(aprmp[2]);
  // The first marker's back link now names the last marker: the walk
  // back goes round the loop and ends without a road.
  EXPECT_EQ(aprmp[2]->ep_hepRoad.Get(), nullptr);
  // Walking forward from the road, the chain ends where it meets a marker it has already passed.
  // The knot count therefore stays that of the open chain.
  pen->OnUpdateProperties(prp);
  EXPECT_EQ(pen->en_avKnots.Count(), ctKnots);
}

TEST_F(RoadEntity, HeldBackUpdatesKeepTheRoadAsItWas) {
  CRoadProperties *prp = nullptr;
  CRoadMarkerProperties *aprmp[3] = {};
  CRoadEntity *pen = PlaceThreeMarkerRoad(prp, aprmp);
  ASSERT_NE(pen, nullptr);
  CModelInstance *pmi = TerrainInstance(prp);
  const ULONG ulID = pen->en_aulDecalIDs[0];
  const INDEX ctKnots = pen->en_avKnots.Count();
  dcl_iDynamicUpdateLevel = 1;
  // A finer subdivision would change the knot count if the road were rebuilt, so an equal count
  // shows that the update was held back.
  prp->ep_fSubdivisionDistance = 0.01f;
  pen->OnUpdateProperties(prp);
  EXPECT_EQ(pen->en_avKnots.Count(), ctKnots);
  ASSERT_EQ(pen->en_aulDecalIDs.Count(), 1);
  EXPECT_EQ(pen->en_aulDecalIDs[0], ulID);
  EXPECT_GT(DecalTriangles(pmi, ulID), 0);
}

TEST_F(RoadEntity, ATargetWithAZeroStretchGetsNoDecalAndOneReport) {
  CRoadProperties *prp = nullptr;
  CRoadMarkerProperties *aprmp[3] = {};
  CRoadEntity *pen = PlaceThreeMarkerRoad(prp, aprmp);
  ASSERT_NE(pen, nullptr);
  CModelInstance *pmi = TerrainInstance(prp);
  // Set as read data could hold it (the setter keeps a least stretch).
  pmi->mi_vStretch = Vector3f(1, 0, 1);
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  // The second update meets the same zero stretch but must not report again. The earlier decal is
  // taken away too, leaving no identifiers.
  pen->OnUpdateProperties(prp);
  pen->OnUpdateProperties(prp);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ(pen->en_aulDecalIDs.Count(), 0);
  EXPECT_EQ(AllDecalTriangles(pmi), 0);
  // A usable stretch is put back before the world is taken down.
  pmi->mi_vStretch = Vector3f(1, 1, 1);
}

TEST_F(RoadEntity, NewDecalIDsCountOnFromTheWorldsCounter) {
  ecf_pwo->wo_pddDecals->dd_iDecalID = 41;
  EXPECT_EQ(wldNewDecalID(), 42u);
  EXPECT_EQ(ecf_pwo->wo_pddDecals->dd_iDecalID, 42);
  // Keeps the world alive while it is not the current one. The reference is given back only after
  // the world is current again.
  CSmartObject::AddReference(ecf_pwo);
  wldSetCurrentWorld(nullptr, FALSE);
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  // 0 stands for no identifier. It is returned each time there is no world, but reported once.
  EXPECT_EQ(wldNewDecalID(), 0u);
  EXPECT_EQ(wldNewDecalID(), 0u);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  wldSetCurrentWorld(ecf_pwo, FALSE);
  CSmartObject::RemoveReference(ecf_pwo);
}

TEST_F(RoadEntity, EditorSizesAndBoxesFollowTheTangentLength) {
  CRoadProperties *prp = NewRoad(Vector3f(0, 0, 0));
  CRoadMarkerProperties *prmp = NewMarker(Vector3f(0, 0, -10));
  CEntityProperties *apep[2] = {prp, prmp};
  // Road and marker each store a single length: X is taken, Y and Z are ignored, so (7, 8, 9)
  // reads back as 7 on all axes.
  for (CEntityProperties *pep : apep) {
    EXPECT_TRUE(pep->SetEditorSize(Vector3f(7, 8, 9)));
    Vector3f v;
    EXPECT_TRUE(pep->GetEditorSize(v));
    EXPECT_EQ(v, Vector3f(7, 7, 7));
  }
  // The box keeps its half metre although the size was just set to 7; it stands on the ground
  // instead of being centred on it.
  EXPECT_EQ(prmp->GetEditorBox(), Box3f(-0.25f, 0, -0.25f, 0.25f, 0.5f, 0.25f));
  // The marker stands where its box is, a quarter metre up.
  CRoadMarkerEntity *pen = dynamic_cast<CRoadMarkerEntity *>(Place(prmp));
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->GetPlacement().v, Vector3f(0, 0.25f, -10));
}

TEST(RoadDebugObjects, PlanesAreFoundByKeyAndCategoriesRemovedWhole) {
  const IDENT idOther("Road test other");
  const CMetaHandle mhNone;
  // A plane is found by its two handles, category and name together. The second call matches all
  // four, so it returns the same object with the plane and colour overwritten.
  CDebugViewPlane *pdvpl =
    dbgGetDebugPlane(mhNone, mhNone, dbg_idRoadClipPlanes, "Start cap", QuatVect::Identity(), Plane4f(1, 0, 0, 2), 7);
  CDebugViewPlane *pdvplAgain =
    dbgGetDebugPlane(mhNone, mhNone, dbg_idRoadClipPlanes, "Start cap", QuatVect::Identity(), Plane4f(0, 1, 0, 3), 9);
  EXPECT_EQ(pdvplAgain, pdvpl);
  EXPECT_EQ(pdvpl->dvpl_plPlane, Plane4f(0, 1, 0, 3));
  EXPECT_EQ(pdvpl->dvpl_col, 9u);
  // The same name in another category is a separate object and must survive the removal below.
  dbgGetDebugPlane(mhNone, mhNone, idOther, "Start cap", QuatVect::Identity(), Plane4f(1, 0, 0, 0), 1);
  dbgGetDebugPlane(mhNone, mhNone, dbg_idRoadClipPlanes, "End cap", QuatVect::Identity(), Plane4f(1, 0, 0, 0), 1);
  const INDEX ctBefore = dbgGetDebugObjectCount();
  dbgRemoveDebugObjectsOfCategory(dbg_idRoadClipPlanes);
  // Two objects go, the start cap and the end cap; the repeated start cap had not added another.
  EXPECT_EQ(dbgGetDebugObjectCount(), ctBefore - 2);
  EXPECT_NE(dbgFindDebugObject(mhNone, mhNone, idOther, "Start cap"), nullptr);
  // Debug objects are kept outside the test, so the remaining one is removed here.
  dbgRemoveDebugObjectsOfCategory(idOther);
}
