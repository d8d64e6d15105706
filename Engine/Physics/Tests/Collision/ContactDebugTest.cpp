// The contact debug display: what it draws for each contact, and that it
// leaves the contact store empty.

#include "Engine/Physics/Tests/Support/PhysicsTestSupport.h"
#include "Engine/Physics/Tests/Support/GizmoRecordingDevice.h"
#include "Engine/Physics/Collision/ContactDebug.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Rendering/RenCmds/FrameEnvironment.h"

namespace {

class ContactDebugTest : public PhysicsSceneFixture {};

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

// Detection for the display hands the store nothing of its own: what is shown
// is what the store holds (the last step's contacts), and nothing wakes.
TEST_F(ContactDebugTest, TheDisplayWakesNoBodyAndLeavesTheStoreEmpty) {
  CDynamicBody *pboA = NewBody(Vector3f(0, 0, 0));
  CDynamicBody *pboB = NewBody(Vector3f(0, 0.9f, 0));
  NewHull(pboA, Vector3f(0, 0, 0), 0.5f);
  NewHull(pboB, Vector3f(0, 0.9f, 0), 0.5f);
  CPhysicsDomain &pd = Domain();
  pd.RemoveActiveBody(pboA);
  pd.RemoveActiveBody(pboB);
  pd.pd_ahcContacts.Push() = Contact(pboA, pboB, Vector3f(0, 0.45f, 0), Vector3f(0, 1, 0), 0.1f, CF_VALID);
  CGizmoDeviceScope gds;
  phyDrawCollisionContacts(pd);
  EXPECT_EQ(pd.pd_ahcContacts.Count(), 0);
  const COLOR colPoint = 0xFF00FF00UL;
  EXPECT_EQ(gds.gds_dev.DrawsOf(GFX_POINTS, &colPoint).size(), 1u);
  EXPECT_FALSE(pd.IsActiveBody(pboA));
  EXPECT_FALSE(pd.IsActiveBody(pboB));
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
