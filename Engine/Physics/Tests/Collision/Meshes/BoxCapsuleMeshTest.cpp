// The box and capsule mesh tests: their profiling and rejection, the
// walking box's early end, the candidate checks of each and the emission.

#include "Engine/Physics/Tests/Support/MeshPairFixture.h"
#include "Engine/Physics/Collision/MeshTests/MeshTests.h"
#include "Engine/Physics/Collision/MeshDispatch.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Hulls/ModelHull.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Core/Profiler/Profiler.h"
#include <gtest/gtest.h>
#include <cmath>
#include <iterator>
#include <string>

namespace {

// Drives box and capsule hulls against a floor mesh, first as whole runs and then stage by stage.
// In the staged tests, candidates are put into a record by hand, a check switches the rejected
// ones to MCF_NONE in place, and the emitter turns the rest into contacts in list order. Contacts,
// the touched flag, the query flag and the kept triangles live in the shared m_ctc, so tests that
// run several cases reset what they use between them. The record is made before a triangle is
// kept, and the keys of the candidates refer to that triangle's corners.
class BoxCapsuleMeshTest : public MeshPairFixture {
protected:
  // One kept triangle (0,0,0), (0,0,1), (1,0,0) with keys 0, 1, 2, facing
  // up and owning the features given.
  void KeepTriangle(ULONG ulFlags) { phytUnitTriangle(m_ctc.ctc_amtTriangles.Push(), ulFlags); }
};

// The box's own routine, then two face candidates at the first corner: one
// keyed by an edge no triangle holds, one without keys.
INDEX BoxTriangleWithMarkers(Vector3f v0, Vector3f v1, Vector3f v2, INDEX i0, INDEX i1, INDEX i2, ULONG ulTwoSided,
                             CMaterialAttributes *pma, UBYTE ubFlags, SPrimitiveMeshTest &pmt) {
  // The real routine runs first and its result is passed on unchanged, so the markers do not alter
  // how the walk goes on. Their depth 0.25 has an exact binary form, which lets the tests pick
  // them out of the candidates with a plain ==.
  const INDEX iResult = phyBoxTriangle(v0, v1, v2, i0, i1, i2, ulTwoSided, pma, ubFlags, pmt);
  pmt.AddCandidate(0.25f, v0, Vector3f(0, -1, 0), MCF_FACE, 90, 91);
  pmt.AddCandidate(0.25f, v0, Vector3f(0, -1, 0), MCF_FACE);
  return iResult;
}

}  // namespace

TEST_F(BoxCapsuleMeshTest, EachTestRunsInAPrimMeshScopeAndMarksBothHullsOnlyPastTheBoxRejection) {
  EXPECT_EQ((ULONG)ASF_WASTESTED, 0x1000000u);
  struct SCase {
    const char *c_strName;
    CPrimitiveDesc c_pd;
    Vector3f c_vCenter;
    SLONG c_ctTrivial;     // "Trivially rejected"
    SLONG c_ctNotTrivial;  // "Not trivial"
    INDEX c_iResult;
  };
  // Three outcomes are told apart: rejected at once (1, 0), rejected later without either timer
  // counting (0, 0), and let through (0, 1). Only the last gives contacts. The capsule of height 2
  // reaches 1 below its centre, so at y 0.95 its lower end is at -0.05.
  const SCase acases[] = {
    {"far box", phytBox(1, 1, 1), Vector3f(10, 0.4f, 0), 1, 0, 0},
    {"box beside the floor", phytBox(1, 1, 1), Vector3f(2.8f, 0.4f, 0), 0, 0, 0},
    {"box on the floor", phytBox(1, 1, 1), Vector3f(-1, 0.45f, -1), 0, 1, 1},
    {"far capsule", phytCapsule(0.5f, 2), Vector3f(0, 0.9f, 10), 1, 0, 0},
    {"capsule beside the floor", phytCapsule(0.5f, 2), Vector3f(0, 0.9f, 2.8f), 0, 0, 0},
    {"capsule on the floor", phytCapsule(0.5f, 2), Vector3f(-1, 0.95f, -1), 0, 1, 1},
  };
  // Static, so that repeating the test in one process goes on counting: one pass uses seven names,
  // 0 to 6, and the next starts at 7.
  static INDEX iRun = 0;
  for (const SCase &c : acases) {
    SCOPED_TRACE(c.c_strName);
    CModelHull *phuFloor = Floor();
    CPrimitiveHull *phu = Hull(c.c_pd, c.c_vCenter);
    // Both flags are cleared first, so a flag found set afterwards can only come from this run.
    phuFloor->as_ulFlags &= ~(ULONG)ASF_WASTESTED;
    phu->as_ulFlags &= ~(ULONG)ASF_WASTESTED;
    // Nodes live as long as the process: a node of its own for each run.
    const std::string strBase = "Test.PrimMeshScope." + std::to_string(iRun++);
    CProfileTimer *pptBase = prfGetChildNode(prfGetRootNode(), IDENT(strBase.c_str()));
    prfRequestProfiling(TRUE);
    prfUpdateProfilingSwitch();
    prfSetCurrentNode(pptBase);
    const INDEX iResult = RunMesh(phu, phuFloor);
    // Switched off again before the lookups, so that only the run itself is sampled and the quiet
    // run at the end starts without profiling.
    prfRequestProfiling(FALSE);
    prfUpdateProfilingSwitch();
    prfSetCurrentNode(nullptr);

    EXPECT_EQ(iResult, c.c_iResult);
    EXPECT_EQ(Count() > 0, c.c_iResult != 0);
    // The mark goes with "Not trivial" and not with a missing "Trivially rejected": the hulls
    // beside the floor have neither sample and must stay unmarked.
    const ULONG ulMarked = c.c_ctNotTrivial > 0 ? (ULONG)ASF_WASTESTED : 0u;
    EXPECT_EQ(phu->as_ulFlags & ASF_WASTESTED, ulMarked);
    EXPECT_EQ(phuFloor->as_ulFlags & ASF_WASTESTED, ulMarked);
    CProfileTimer *pptPrimMesh = pptBase->FindChild(IDENT("prim-mesh"));
    ASSERT_NE(pptPrimMesh, nullptr);
    EXPECT_EQ(pptPrimMesh->pt_ctSamples, 1);
    CProfileTimer *pptRejection = pptPrimMesh->FindChild(IDENT("Box-box trivial rejection"));
    ASSERT_NE(pptRejection, nullptr);
    EXPECT_EQ(pptRejection->pt_ctSamples, 1);
    CProfileTimer *pptTrivial = pptRejection->FindChild(IDENT("Trivially rejected"));
    // A missing child node reads as 0 samples here, whereas the two timers asserted above must
    // exist in every case, rejected or not.
    EXPECT_EQ(pptTrivial != nullptr ? pptTrivial->pt_ctSamples : 0, c.c_ctTrivial);
    CProfileTimer *pptNotTrivial = pptPrimMesh->FindChild(IDENT("Not trivial"));
    EXPECT_EQ(pptNotTrivial != nullptr ? pptNotTrivial->pt_ctSamples : 0, c.c_ctNotTrivial);
  }
  // Without profiling nothing is opened or counted.
  const std::string strQuiet = "Test.PrimMeshScope." + std::to_string(iRun++);
  // The base node is made even with profiling off, so the lookup at the end shows that the run
  // opened no scope below a node that was there to take it.
  CProfileTimer *pptQuiet = prfGetChildNode(prfGetRootNode(), IDENT(strQuiet.c_str()));
  prfSetCurrentNode(pptQuiet);
  RunMesh(Hull(phytBox(1, 1, 1), Vector3f(-1, 0.45f, -1)), Floor());
  prfSetCurrentNode(nullptr);
  EXPECT_EQ(pptQuiet->FindChild(IDENT("prim-mesh")), nullptr);
}

TEST_F(BoxCapsuleMeshTest, AWalkingBoxEndsAfterTheWalkWithoutCheckingOrEmittingCandidates) {
  CPrimitiveHull *phuWalking = Hull(phytBox(1, 1, 1), Vector3f(-1, 0.3f, -1));
  phuWalking->hu_bWalkingSupport = TRUE;
  CPrimitiveHull *phuPlain = Hull(phytBox(1, 1, 1), Vector3f(-1, 0.45f, -1));
  // The check pointer decides how far a run goes: null ends it after the triangle walk, while the
  // plain box goes on to its candidate check and the emission.
  EXPECT_EQ(phyBoxMeshCheck(*phuWalking), nullptr);
  EXPECT_EQ(phyBoxMeshCheck(*phuPlain), &phyCheckBoxMeshCandidates);
  struct SCase {
    const char *c_strName;
    CPrimitiveHull *c_phu;
    BOOL c_bWalking;
  };
  for (const SCase &c : {SCase{"walking", phuWalking, TRUE}, SCase{"plain", phuPlain, FALSE}}) {
    SCOPED_TRACE(c.c_strName);
    CModelHull *phuFloor = Floor();
    // Both cases share m_ctc and m_hp; contacts left from the walking box would be counted for the
    // plain one.
    m_ctc.ctc_ahcContacts.PopAll();
    m_ctc.ctc_bTouched = FALSE;
    m_hp = SHullPair();
    m_hp.hp_phuA = c.c_phu;
    m_hp.hp_phuB = phuFloor;
    EXPECT_EQ(phyRunMeshTest(m_ctc, m_hp, &BoxTriangleWithMarkers, phyBoxMeshCheck(*c.c_phu)), 1);
    ASSERT_GT(Count(), 0);
    INDEX ctMarkers = 0, ctWalking = 0;
    for (INDEX i = 0; i < Count(); i++) {
      if (Contact(i).hc_ulFlags & CF_SRC_WALKING) ctWalking++;
      // Any contact this deep counts as a marker, so the boxes must be placed where their own
      // contacts do not come out at 0.25.
      if (std::fabs(Contact(i).hc_fDepth - 0.25f) < 1e-6f) ctMarkers++;
    }
    // Walking: only the walk's own contacts; the markers stay unchecked.
    // Plain: the keyed marker is dropped, the other emitted.
    INDEX ctKeyedOn = 0, ctFreeOn = 0;
    // Each call of the marker routine adds one marker of either sort, so unchecked counts are
    // equal. A dropped candidate has the feature MCF_NONE and is passed over here, which leaves
    // the plain box with unkeyed markers only.
    for (INDEX i = 0; i < Candidates().Count(); i++) {
      const SContactCandidate &cc = Candidates()[i];
      if (cc.cc_fDepth != 0.25f || cc.cc_iFeature != MCF_FACE) continue;
      (cc.cc_iKey1 == 90 ? ctKeyedOn : ctFreeOn)++;
    }
    // Without this, a run that added no markers would pass the comparisons below as 0 == 0.
    EXPECT_GT(ctFreeOn, 0);
    if (c.c_bWalking) {
      EXPECT_EQ(ctWalking, Count());
      EXPECT_EQ(ctMarkers, 0);
      EXPECT_EQ(ctKeyedOn, ctFreeOn);
    } else {
      EXPECT_EQ(ctWalking, 0);
      EXPECT_EQ(ctMarkers, ctFreeOn);
      EXPECT_EQ(ctKeyedOn, 0);
    }
  }
}

TEST_F(BoxCapsuleMeshTest, TheBoxCheckKeepsDepthsDropsNegativeOnesAndKeyedFacePointsOnEdgesItDoesNotOwn) {
  CModelHull *phuFloor = Floor();
  CPrimitiveHull *phu = Hull(phytBox(1, 1, 1), Vector3f(-1, 0.45f, -1));
  struct SCase {
    INDEX c_iFeature;
    INDEX c_iKey1, c_iKey2;
    FLOAT c_fDepth;
    BOOL c_bKept;
  };
  // The depth limit lies just below zero: a vertex at 0.0 stays and one at -0.01 goes. A keyed
  // face needs both an owned edge and such a depth, so 0-1 passes at 0.1 and fails at -0.1.
  const SCase acases[] = {
    {MCF_NONE, -1, -1, 0.1f, FALSE},
    // Without keys: kept as it is, even behind the face.
    {MCF_FACE, -1, -1, -0.2f, TRUE},
    // Edge 0-1 is owned (either order), edge 1-2 is not, 0-7 held by none.
    {MCF_FACE, 0, 1, 0.1f, TRUE},
    {MCF_FACE, 1, 0, 0.0f, TRUE},
    {MCF_FACE, 0, 1, -0.1f, FALSE},
    {MCF_FACE, 1, 2, 0.1f, FALSE},
    {MCF_FACE, 0, 7, 0.1f, FALSE},
    {MCF_FACE, 7, -1, 0.1f, FALSE},
    // Other kinds: only the depth counts.
    {MCF_EDGE, 5, 6, 0.1f, TRUE},
    {MCF_EDGE, 5, 6, -0.1f, FALSE},
    {MCF_VERTEX, 5, -1, 0.0f, TRUE},
    {MCF_VERTEX, 5, -1, -0.01f, FALSE},
    {7, -1, -1, 0.3f, TRUE},
  };
  SPrimitiveMeshTest pmt = Record(phu, phuFloor);
  KeepTriangle(MTF_EDGE0);
  for (const SCase &c : acases) {
    // All points lie at (5, 5, 5), far from the box: the expected results depend on kind, keys and
    // depth, never on the position.
    pmt.AddCandidate(c.c_fDepth, Vector3f(5, 5, 5), Vector3f(0, -1, 0), c.c_iFeature, c.c_iKey1, c.c_iKey2);
  }
  phyCheckBoxMeshCandidates(pmt);
  // Dropping overwrites the feature and removes nothing, so all 13 candidates remain and candidate
  // i still belongs to case i.
  ASSERT_EQ(Candidates().Count(), (INDEX)std::size(acases));
  for (INDEX i = 0; i < Candidates().Count(); i++) {
    SCOPED_TRACE(i);
    const SCase &c = acases[i];
    EXPECT_EQ(Candidates()[i].cc_iFeature, c.c_bKept ? c.c_iFeature : MCF_NONE);
    // Compared exactly, for dropped candidates too, because this check must not write the depth.
    EXPECT_EQ(Candidates()[i].cc_fDepth, c.c_fDepth);
  }
}

TEST_F(BoxCapsuleMeshTest, TheCapsuleCheckTestsEachKindAgainstTheOutwardNormalAndTakesTheDepthFromTheCapsule) {
  CModelHull *phuFloor = Floor();
  // Standing, its lower sphere centred at (0, 5, 0).
  const FLOAT fR = 0.5f;
  const Vector3f vLow(0, 5, 0);
  // Half the height of 2 less the radius 0.5 leaves 0.5 from the hull's centre down to the centre
  // of the lower sphere.
  CPrimitiveHull *phu = Hull(phytCapsule(fR, 2), vLow + Vector3f(0, 0.5f, 0));
  const Vector3f vDown(0, -1, 0);
  // The outward normal is the contact normal negated. Edge 0-1 runs along z at x 0 with the face
  // at positive x, so an outward normal with negative x leans away from the face and one with
  // positive x leans over it.
  const Vector3f vAcross = Normalize(Vector3f(1, -1, 0));       // outward (-1, 1, 0) beyond border 0-1
  const Vector3f vInto = Normalize(Vector3f(-1, -1, 0));        // outward (1, 1, 0) over the face
  const Vector3f vCorner = Normalize(Vector3f(1, -1, 1));       // outward (-1, 1, -1) off corner 0
  const Vector3f vCornerIn = -Normalize(Vector3f(0.1f, 1, 0.1f));
  struct SCase {
    const char *c_strName;
    INDEX c_iFeature;
    INDEX c_iKey1, c_iKey2;
    Vector3f c_vNormal;
    FLOAT c_fInside;      // the point lies this far along the normal from the lower centre
    FLOAT c_fSide;        // and this far off the line, sideways
    BOOL c_bKept;
    FLOAT c_fDepth;       // after the check, when kept
  };
  const SCase acases[] = {
    {"off", MCF_NONE, -1, -1, vDown, 0.2f, 0, FALSE, 0},
    {"face without keys, as it is", MCF_FACE, -1, -1, vDown, 3.0f, 0, TRUE, 0.05f},
    {"face on an owned edge", MCF_FACE, 0, 1, vDown, 0.2f, 0, TRUE, 0.3f},
    {"face on an edge none holds", MCF_FACE, 0, 9, vDown, 0.2f, 0, FALSE, 0},
    {"edge, normal beyond the border", MCF_EDGE, 0, 1, vAcross, 0.2f, 0, TRUE, 0.3f},
    {"edge, normal over the face", MCF_EDGE, 0, 1, vInto, 0.2f, 0, FALSE, 0},
    {"vertex, normal off the corner, outside", MCF_VERTEX, 0, -1, vCorner, 0.7f, 0, TRUE, -0.2f},
    {"vertex, normal into the corner", MCF_VERTEX, 0, -1, vCornerIn, 0.2f, 0, FALSE, 0},
    {"another kind", 7, -1, -1, vDown, 0.1f, 0, TRUE, 0.4f},
    {"edge whose line misses the capsule", MCF_EDGE, 0, 1, vAcross, 0.2f, 3.0f, FALSE, 0},
  };
  SPrimitiveMeshTest pmt = Record(phu, phuFloor);
  KeepTriangle(0x3F);
  for (const SCase &c : acases) {
    // Perpendicular to the normal, so c_fSide shifts the line without changing the distance along
    // it. A case normal parallel to z would make the cross product zero and leave nothing to
    // normalize.
    const Vector3f vSide = Normalize(Cross(c.c_vNormal, Vector3f(0, 0, 1)));
    const Vector3f vPoint = vLow + c.c_vNormal * c.c_fInside + vSide * c.c_fSide;
    // Every candidate starts at 0.05, so any other depth found later was written by the check.
    pmt.AddCandidate(0.05f, vPoint, c.c_vNormal, c.c_iFeature, c.c_iKey1, c.c_iKey2);
  }
  phyCheckCapsuleMeshCandidates(pmt);
  ASSERT_EQ(Candidates().Count(), (INDEX)std::size(acases));
  for (INDEX i = 0; i < Candidates().Count(); i++) {
    const SCase &c = acases[i];
    SCOPED_TRACE(c.c_strName);
    const SContactCandidate &cc = Candidates()[i];
    EXPECT_EQ(cc.cc_iFeature, c.c_bKept ? c.c_iFeature : MCF_NONE);
    // The exit through the lower sphere lies r - d beyond the point.
    if (c.c_bKept) {
      EXPECT_NEAR(cc.cc_fDepth, c.c_fDepth, 1e-5f);
    }
  }
  // The kept ones reach the emitter with those depths, in list order.
  EXPECT_EQ(phyEmitMeshCandidates(pmt), 1);
  INDEX iContact = 0;
  for (INDEX i = 0; i < Candidates().Count(); i++) {
    if (!acases[i].c_bKept) continue;
    ASSERT_LT(iContact, Count());
    EXPECT_NEAR(Contact(iContact).hc_fDepth, acases[i].c_fDepth, 1e-5f) << acases[i].c_strName;
    EXPECT_VECTOR_NEAR(Contact(iContact).hc_vNormal, acases[i].c_vNormal, 1e-6f);
    iContact++;
  }
  EXPECT_EQ(Count(), iContact);
}

TEST_F(BoxCapsuleMeshTest, EmissionGoesInListOrderSkippingTheOffAndStopsInAQuery) {
  CModelHull *phuFloor = Floor();
  CPrimitiveHull *phu = Hull(phytBox(1, 1, 1), Vector3f(-1, 0.45f, -1));
  struct SCase {
    const char *c_strName;
    BOOL c_bQueryOnly;
    INDEX c_aiFeatures[3];
    INDEX c_iResult;
    INDEX c_ctContacts;
  };
  // The query row starts with a candidate that is off, so the result 1 must come from a later one.
  // It sets the touched flag but leaves no contact behind.
  const SCase acases[] = {
    {"all on", FALSE, {MCF_FACE, MCF_EDGE, MCF_VERTEX}, 1, 3},
    {"middle off", FALSE, {MCF_FACE, MCF_NONE, MCF_VERTEX}, 1, 2},
    {"all off", FALSE, {MCF_NONE, MCF_NONE, MCF_NONE}, 0, 0},
    {"query", TRUE, {MCF_NONE, MCF_EDGE, MCF_VERTEX}, 1, 0},
  };
  for (const SCase &c : acases) {
    SCOPED_TRACE(c.c_strName);
    m_ctc.ctc_ahcContacts.PopAll();
    m_ctc.ctc_bTouched = FALSE;
    SPrimitiveMeshTest pmt = Record(phu, phuFloor);
    for (INDEX i = 0; i < 3; i++) {
      // The x of each point is its list position, so the contacts show their order: "middle off"
      // must give 0 and then 2.
      pmt.AddCandidate(0.1f * (i + 1), Vector3f((FLOAT)i, 0, 0), Vector3f(0, -1, 0), c.c_aiFeatures[i]);
    }
    m_ctc.ctc_bQueryOnly = c.c_bQueryOnly;
    EXPECT_EQ(phyEmitMeshCandidates(pmt), c.c_iResult);
    // Put back at once because the next case uses the same m_ctc and may expect contacts.
    m_ctc.ctc_bQueryOnly = FALSE;
    EXPECT_EQ(m_ctc.ctc_bTouched, c.c_iResult != 0);
    ASSERT_EQ(Count(), c.c_ctContacts);
    INDEX iContact = 0;
    for (INDEX i = 0; i < 3 && !c.c_bQueryOnly; i++) {
      if (c.c_aiFeatures[i] == MCF_NONE) continue;
      EXPECT_EQ(Contact(iContact).hc_vPoint.x, (FLOAT)i);
      iContact++;
    }
  }
}
