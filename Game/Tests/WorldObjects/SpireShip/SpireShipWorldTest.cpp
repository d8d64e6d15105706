// The spire ship in a world: it flies a three-marker loop to its "Stop
// moving" marker, opens its doors, fires a killing beam that hurts the
// Ved-Ozi below, fires the deactivated beam, closes its doors and flies
// away; a client twin fed its four replicated members plays the same door
// and beam animations and follows the server's placement.
#include "Game/Tests/WorldObjects/SpireShip/SpireShipSupport.h"
#include "Game/Tests/Support/NetTwin.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Network/NetworkState.h"
#include <cmath>
#include <limits>

namespace {

class SpireShipWorld : public SpireShipFixture {
protected:
  SNetworkState sw_nsSaved;
  CVQ1SpireSpaceShipEntity *sw_penTwin = nullptr;
  std::vector<std::vector<IDENT>> sw_aaidServer, sw_aaidTwin;

  void SetUp(void) override {
    SpireShipFixture::SetUp();
    sw_nsSaved = netGetState();
  }
  void TearDown(void) override {
    netSetState(sw_nsSaved);
    SpireShipFixture::TearDown();
  }
  // The client's ship: stepped by the test, as a client, after each update.
  CVQ1SpireSpaceShipEntity *NewTwin(const Vector3f &v) {
    CVQ1SpireSpaceShipEntity *pen = NewShip(v);
    pen->StopStepping();
    return pen;
  }
  // The twin's update from the server, then its step as a client.
  void Replicate(CVQ1SpireSpaceShipEntity *pen) {
    pen->PrepareNetSync();
    ASSERT_TRUE(netCopyUpdateMembers(pen, sw_penTwin));
    netBeTestClient();
    sw_penTwin->ApplyReceivedState(0);
    sw_penTwin->OnStep();
    netSetState(sw_nsSaved);
  }
  // Server and twin step; animation states seen are noted when they change.
  void StepBoth(CVQ1SpireSpaceShipEntity *pen, FLOAT fSeconds) {
    const Time tmEnd = Now() + timFromSeconds(fSeconds);
    // At least one step.
    do {
      Step(pen);
      Replicate(pen);
      const std::vector<IDENT> aidServer = NewestState(pen), aidTwin = NewestState(sw_penTwin);
      if (sw_aaidServer.empty() || sw_aaidServer.back() != aidServer) sw_aaidServer.push_back(aidServer);
      if (sw_aaidTwin.empty() || sw_aaidTwin.back() != aidTwin) sw_aaidTwin.push_back(aidTwin);
    } while (Now() < tmEnd);
  }
};

}  // namespace

TEST_F(SpireShipWorld, TheShipFliesToItsStopOpensFiresAtTheVedOziAndFliesAwayAsItsTwinPlaysAlong) {
  CVQ1SpireSpaceShipProperties *psp = nullptr;
  CVQ1SpireSpaceShipEntity *pen = NewShip(Vector3f(0, 300, 0), &psp);
  sw_penTwin = NewTwin(Vector3f(0, 300, 0));
  CVQ1SpireSpaceShipMarkerEntity *penA = NewMarker(Vector3f(0, 300, 0), 2.0f);
  CVQ1SpireSpaceShipMarkerEntity *penB = NewMarker(Vector3f(200, 300, 0), 2.0f);
  CVQ1SpireSpaceShipMarkerEntity *penC = NewMarker(Vector3f(200, 300, 200), 2.0f, TRUE);
  Chain({penA, penB, penC}, TRUE);
  CVQ1SpireSpaceShipMarkerEntity *penAway1 = NewMarker(Vector3f(0, 500, 0)), *penAway2 = NewMarker(Vector3f(0, 500, 500));
  Chain({penAway1, penAway2}, TRUE);
  CVQ1SpireSpaceShipMarkerEntity *penHit = NewMarker(Vector3f(200, 0, 200));
  CSstVedOzi *penBoss = NewBoss(Vector3f(200, 5, 200));
  pen->en_penTarget = penA;
  pen->en_penFlyAwayTarget = penAway1;
  pen->en_penBeamHit = penHit;

  pen->HandleEvent(EActivate());
  EXPECT_EQ(pen->en_epssState, PSSS_MOVING);
  // Triggers on the way do nothing.
  pen->HandleEvent(ETrigger());
  StepBoth(pen, 5.0f);
  ASSERT_EQ(pen->en_epssState, PSSS_REACHED_DESTINATION);
  EXPECT_EQ(pen->en_ulSpaceShipFlags, 0u);
  // It stands at the marker: the step that reached it evaluated the new
  // segment just before its start.
  EXPECT_LT(Length(pen->GetPlacement().v - Vector3f(200, 300, 200)), 5.0f);
  EXPECT_LT(Length(sw_penTwin->GetPlacement().v - pen->GetPlacement().v), 5.0f);

  pen->HandleEvent(ETrigger());
  StepBoth(pen, 1.0f);
  pen->HandleEvent(ETrigger());
  StepBoth(pen, 8.0f);
  EXPECT_NE(sw_penTwin->en_ulSpaceShipFlags & SPF_FIRING_BEAM, 0u);
  EXPECT_FALSE(penBoss->sv_admg.empty());
  StepBoth(pen, 16.0f);
  EXPECT_EQ(pen->en_ulSpaceShipFlags, SPF_DOORS_OPENED);
  const size_t ctHits = penBoss->sv_admg.size();

  pen->HandleEvent(EDeactivate());
  pen->HandleEvent(ETrigger());
  const Time tmTrigger = Now();
  while (pen->en_epssState != PSSS_DOORS_CLOSED && Now() < tmTrigger + timFromSeconds(30.0f)) StepBoth(pen, 0.0f);
  // 3 + 2 + 1.5 + 1 + 10 + 2 + 3 s to the machine's return.
  EXPECT_NEAR(timToSeconds(Now() - tmTrigger), 22.5f, 0.05f);
  EXPECT_EQ(penBoss->sv_admg.size(), ctHits);
  const Time tmClosed = Now();
  while (pen->en_epssState == PSSS_DOORS_CLOSED && Now() < tmClosed + timFromSeconds(10.0f)) StepBoth(pen, 0.0f);
  EXPECT_NEAR(timToSeconds(Now() - tmClosed), 6.4f, 0.05f);
  EXPECT_EQ(pen->en_epssState, PSSS_MOVING);
  EXPECT_TRUE(pen->en_bMoving);
  EXPECT_EQ(pen->en_penTarget.Get(), penAway1);
  StepBoth(pen, 1.0f);
  EXPECT_GT(pen->GetPlacement().v.y, 301.0f);

  // The twin played every animation state the server did, in order.
  EXPECT_EQ(sw_aaidTwin, sw_aaidServer);
  const std::vector<IDENT> aidClosing{IDENT("ClosingDoors")};
  EXPECT_EQ(sw_aaidServer.back(), aidClosing);
  EXPECT_GE(sw_aaidServer.size(), 5u);
}

TEST_F(SpireShipWorld, AClientFarFromTheServerJumpsToItAndNumbersThatAreNotFiniteAreIgnored) {
  CVQ1SpireSpaceShipEntity *pen = NewShip(Vector3f(0, 0, 0));
  sw_penTwin = NewTwin(Vector3f(0, 0, 0));
  const struct {
    Vector3f vServer;
    BOOL bJumps;
  } acs[] = {{Vector3f(60, 0, 0), TRUE}, {Vector3f(0, 0, 51), TRUE}, {Vector3f(49, 0, 0), FALSE}};
  for (const auto &cs : acs) {
    sw_penTwin->SetPlacement(QuatVect::Identity());
    pen->SetPlacement(QuatVect(Quaternion::Identity(), cs.vServer));
    pen->en_qvServer = pen->GetPlacement();
    pen->en_vServerVelocity = Vector3f(0, 0, 0);
    Replicate(pen);
    const Vector3f v = sw_penTwin->GetPlacement().v;
    if (cs.bJumps) {
      EXPECT_EQ(v, cs.vServer);
    } else {
      EXPECT_GT(Length(v), 0.0f);
      EXPECT_LT(Length(v), Length(cs.vServer) * 0.5f);
    }
  }
  // A broken update leaves the last good placement and velocity.
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const QuatVect qvGood = sw_penTwin->en_qvServer;
  pen->en_qvServer.v.x = fNaN;
  pen->en_vServerVelocity = Vector3f(0, fNaN, 0);
  pen->en_ulSpaceShipFlags = 0xFF80u;
  pen->en_epssState = (PSSState)77;
  Replicate(pen);
  EXPECT_EQ(sw_penTwin->en_qvServer, qvGood);
  EXPECT_EQ(sw_penTwin->en_vServerVelocity, Vector3f(0, 0, 0));
  EXPECT_EQ(sw_penTwin->en_ulSpaceShipFlags, 0u);
  EXPECT_EQ(sw_penTwin->en_epssState, PSSS_IDLE);
  const Vector3f v = sw_penTwin->GetPlacement().v;
  EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
}
