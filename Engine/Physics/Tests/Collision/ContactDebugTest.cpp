// The contact debug display: what it draws for each contact, that it shows
// what its own detection finds without waking or moving anything, and that
// it leaves the contact store empty.

#include "Engine/Physics/Tests/Support/PhysicsTestSupport.h"
#include "Engine/Physics/Tests/Support/GizmoRecordingDevice.h"
#include "Engine/Physics/Collision/ContactDebug.h"
#include "Engine/Physics/Collision/PairDispatch.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Rendering/RenCmds/Surroundings/FrameEnvironment.h"
#include <cmath>

namespace {

class ContactDebugTest : public PhysicsSceneFixture {
protected:
  DOUBLE cdt_dTime = 100.0;

  void Step(INDEX ctSteps) {
    for (INDEX i = 0; i < ctSteps; i++) {
      cdt_dTime += 0.01;
      SetTime(cdt_dTime, 0.01f);
      Domain().Step();
    }
  }
  // A floor whose top is at y = 0, a box standing on it and a second box on
  // that one, stepped until they rest; then the lower box is woken (as by a
  // push) and the upper one is left asleep, so that only the lower one's
  // hull looks for contacts.
  void BuildSteppedStack(CDynamicBody *&pboLower, CDynamicBody *&pboUpper) {
    Own(phytNewPrimitiveHull(CPrimitiveDesc(PRT_BOX, 20, 1, 20), Vector3f(0, -0.5f, 0)));
    const CPrimitiveDesc pdBox(PRT_BOX, 1, 1, 1);
    pboLower = PrimitiveBody<CDynamicBody>(pdBox, QuatVect(Quaternion::Identity(), Vector3f(0, 0.49f, 0)));
    pboUpper = PrimitiveBody<CDynamicBody>(pdBox, QuatVect(Quaternion::Identity(), Vector3f(0, 1.48f, 0)));
    Step(5);
    pboLower->WakeUp();
    pboUpper->Sleep();
  }
};

TEST_F(ContactDebugTest, EachContactIsAGreenPointAndALineAlongTheNormalScaledByDepth) {
  CDynamicBody *pboA = NewBody(Vector3f(0, 0, 0));
  CDynamicBody *pboB = NewBody(Vector3f(5, 0, 0));
  struct SCase {
    FLOAT fDepth;
    COLOR colLine;
    Vector3f vEnd;
  };
  // Depth 0 counts as not negative: a line of zero length in magenta.
  const SCase acs[] = {
    {0.5f, 0xFFFF00FFUL, Vector3f(1, 2.5f, 3)},
    {0.0f, 0xFFFF00FFUL, Vector3f(1, 2, 3)},
    {-0.25f, 0xFF00FFFFUL, Vector3f(1, 1.75f, 3)},
  };
  for (const SCase &cs : acs) {
    SCOPED_TRACE(cs.fDepth);
    CGizmoDeviceScope gds;
    gds.gds_dev.SetObjectPlacement(Matrix34f(1, 0, 0, 7, 0, 1, 0, 7, 0, 0, 1, 7));
    gds.gds_dev.EnableDepthTest();
    gds.gds_dev.EnableDepthWrite();
    CPhysicsDomain &pd = Domain();
    pd.pd_ahcContacts.Push() = Contact(pboA, pboB, Vector3f(1, 2, 3), Vector3f(0, 1, 0), cs.fDepth, CF_VALID);
    phyDrawCollisionContacts(pd);

    EXPECT_EQ(pd.pd_ahcContacts.Count(), 0);
    EXPECT_TRUE(pd.pd_bWakeOnContact);
    EXPECT_FALSE(gds.gds_dev.gd_bDepthTest);
    EXPECT_FALSE(gds.gds_dev.gd_bDepthWrite);
    const COLOR colPoint = 0xFF00FF00UL;
    const auto agdPoints = gds.gds_dev.DrawsOf(GFX_POINTS, &colPoint);
    ASSERT_EQ(agdPoints.size(), 1u);
    EXPECT_EQ(agdPoints[0].gzd_avPositions, std::vector<Vector3f>{Vector3f(1, 2, 3)});
    EXPECT_EQ(agdPoints[0].gzd_mObject, Matrix34f::Identity());
    const auto agdLines = gds.gds_dev.DrawsOf(GFX_LINES, &cs.colLine);
    ASSERT_EQ(agdLines.size(), 1u);
    EXPECT_EQ(agdLines[0].gzd_avPositions, (std::vector<Vector3f>{Vector3f(1, 2, 3), cs.vEnd}));
  }
}

// The display draws what its own detection finds, and wakes nothing that
// this touches: an awake body's hull against a sleeping one's.
TEST_F(ContactDebugTest, TheDisplayDrawsWhatItsDetectionFindsAndWakesNoBody) {
  CDynamicBody *pboA = NewBody(Vector3f(0, 0, 0));
  CDynamicBody *pboB = NewBody(Vector3f(0, 0.9f, 0));
  NewHull(pboA, Vector3f(0, 0, 0), 0.5f);
  NewHull(pboB, Vector3f(0, 0.9f, 0), 0.5f);
  pboB->Sleep();
  CPhysicsDomain &pd = Domain();
  CGizmoDeviceScope gds;
  phyDrawCollisionContacts(pd);
  EXPECT_EQ(pd.pd_ahcContacts.Count(), 0);
  EXPECT_TRUE(pd.pd_bWakeOnContact);
  const COLOR colPoint = 0xFF00FF00UL, colLine = 0xFFFF00FFUL;
  const auto agdPoints = gds.gds_dev.DrawsOf(GFX_POINTS, &colPoint);
  ASSERT_EQ(agdPoints.size(), 1u);
  ASSERT_EQ(agdPoints[0].gzd_avPositions.size(), 1u);
  const Vector3f vPoint = agdPoints[0].gzd_avPositions[0];
  EXPECT_NEAR(vPoint.y, 0.45f, 1e-5f);
  const auto agdLines = gds.gds_dev.DrawsOf(GFX_LINES, &colLine);
  ASSERT_EQ(agdLines.size(), 1u);
  ASSERT_EQ(agdLines[0].gzd_avPositions.size(), 2u);
  EXPECT_NEAR(agdLines[0].gzd_avPositions[1].y - vPoint.y, 0.1f, 1e-5f);
  EXPECT_FALSE(pboB->as_ulFlags & ASF_ACTIVE);
  EXPECT_FALSE(pd.IsActiveBody(pboB));
}

// Bodies touching in a stepped domain: every step empties the store when it
// ends, so what the frame shows is what the display's own detection finds.
// The bodies stay where and as they were, and the next step comes out bit
// for bit as it does without the display.
TEST_F(ContactDebugTest, TheFrameShowsTheContactsOfBodiesTouchingInASteppedDomain) {
  const BOOL bSaved = phy_bShowContacts;
  phyRegisterPairHandlers();
  QuatVect aqvAfterNextStep[2];
  for (BOOL bShow : {FALSE, TRUE}) {
    SCOPED_TRACE(bShow ? "shown" : "not shown");
    cdt_dTime = 100.0;
    CDynamicBody *pboLower = nullptr, *pboUpper = nullptr;
    BuildSteppedStack(pboLower, pboUpper);
    CPhysicsDomain &pd = Domain();
    ASSERT_EQ(pd.pd_ahcContacts.Count(), 0);
    ASSERT_EQ(pd.pd_acjContactJoints.Count(), 0);
    const QuatVect qvLower = pboLower->as_qvAbsPlacement, qvUpper = pboUpper->as_qvAbsPlacement;
    const Vector3f vLowerVelocity = pboLower->GetLinearVelocity();

    CGizmoDeviceScope gds;
    phy_bShowContacts = bShow;
    renDrawDomainDebugVisualisations(nullptr);
    phy_bShowContacts = bSaved;

    const COLOR colPoint = 0xFF00FF00UL;
    const auto agdPoints = gds.gds_dev.DrawsOf(GFX_POINTS, &colPoint);
    if (bShow) {
      // Contacts at the floor (y = 0) and between the boxes (y = 1), each
      // with its line.
      ASSERT_FALSE(agdPoints.empty());
      INDEX ctFloor = 0, ctBetween = 0;
      for (const SGizmoDraw &gzd : agdPoints) {
        ASSERT_EQ(gzd.gzd_avPositions.size(), 1u);
        const FLOAT fY = gzd.gzd_avPositions[0].y;
        if (std::fabs(fY) < 0.05f) ctFloor++;
        if (std::fabs(fY - 1.0f) < 0.05f) ctBetween++;
      }
      EXPECT_GT(ctFloor, 0);
      EXPECT_GT(ctBetween, 0);
      EXPECT_EQ(ctFloor + ctBetween, (INDEX)agdPoints.size());
      EXPECT_EQ(gds.gds_dev.DrawsOf(GFX_LINES).size(), agdPoints.size());
    } else {
      EXPECT_TRUE(agdPoints.empty());
    }
    // Nothing moved, woke or waits to be told, and the store is empty again.
    EXPECT_EQ(pd.pd_ahcContacts.Count(), 0);
    EXPECT_EQ(pd.pd_acjContactJoints.Count(), 0);
    EXPECT_TRUE(pd.pd_pcnqNotifications->IsEmpty());
    EXPECT_EQ(pboLower->as_qvAbsPlacement, qvLower);
    EXPECT_EQ(pboUpper->as_qvAbsPlacement, qvUpper);
    EXPECT_EQ(pboLower->GetLinearVelocity(), vLowerVelocity);
    EXPECT_FALSE(pboUpper->as_ulFlags & ASF_ACTIVE);

    Step(1);
    aqvAfterNextStep[bShow ? 1 : 0] = pboUpper->as_qvAbsPlacement;
    ClearScene();
  }
  EXPECT_EQ(aqvAfterNextStep[1], aqvAfterNextStep[0]);
  phy_bShowContacts = bSaved;
}

// Both the physics pass and the frame's debug pass (run in every root view)
// draw the contacts while the display is on, and leave them alone while off.
TEST_F(ContactDebugTest, ThePhysicsAndFrameDebugPassesDrawContactsOnlyWhileSwitchedOn) {
  const BOOL bSaved = phy_bShowContacts;
  CDynamicBody *pboA = NewBody(Vector3f(0, 0, 0));
  CDynamicBody *pboB = NewBody(Vector3f(5, 0, 0));
  const COLOR colPoint = 0xFF00FF00UL;
  struct SPass {
    const char *strName;
    void (*pDraw)(void);
  };
  const SPass aps[] = {
    {"physics pass", [] { phyDrawPhysicsDebug(); }},
    {"frame debug pass", [] { renDrawDomainDebugVisualisations(nullptr); }},
  };
  for (const SPass &ps : aps) {
    SCOPED_TRACE(ps.strName);
    for (BOOL bOn : {FALSE, TRUE}) {
      CGizmoDeviceScope gds;
      phy_bShowContacts = bOn;
      Domain().pd_ahcContacts.PopAll();
      Domain().pd_ahcContacts.Push() = Contact(pboA, pboB, Vector3f(1, 2, 3), Vector3f(0, 1, 0), 0.5f, CF_VALID);
      ps.pDraw();
      EXPECT_EQ(gds.gds_dev.DrawsOf(GFX_POINTS, &colPoint).size(), bOn ? 1u : 0u);
      EXPECT_EQ(Domain().pd_ahcContacts.Count(), bOn ? 0 : 1);
    }
  }
  Domain().pd_ahcContacts.PopAll();
  phy_bShowContacts = bSaved;
}

}  // namespace
