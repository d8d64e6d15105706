// Launches of a legged puppet onto a foe and onto a hiding spot: who may
// launch a puppet and with what velocity, a send that fails, real flights
// that reach the foe, land or come down off a wall, the spot's contact rule,
// and what leaving a launch or a spot leaves the brain with.
#include "Game/Tests/PuppetKinds/Legged/Leaps/LeapsWorld.h"
#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/AI/Movers/MoveCharacter.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/PuppetKinds/Legged/Leaps/HidingSpotVolume.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Game/Tests/Puppet/World/PuppetWorldSupport.h"
#include <cmath>
#include <limits>
#include <gtest/gtest.h>

namespace {

// Launches puppets onto foes and hiding spots and follows the flight until it hits, lands or
// settles on the spot. The first launch tests deal with permission and sending: the network state,
// the received-call mark and the velocity decide whether a call runs. Others step the world
// through real flights, or hand a made-up contact to OnLeapContact to test the arrival rule on its
// own. A launch swaps the puppet to its "Air" mechanism, so tests that reuse one puppet must reset
// both its state and its mechanism between cases. The spot's volume is tested separately, without
// a world.
class LeggedLaunch : public LeggedLeapsFixture {
protected:
  // A wall spot whose room (width along -z, height along y, 0.5 deep along
  // x) stands at the position, its outward axis along -x.
  CHidingSpot *ReserveWallSpot(CPuppetEntity *pen, const Vector3f &vPosition, FLOAT fWidth, FLOAT fHeight) {
    const QuatVect qv(mthAnglesToQuaternion(Vector3f(3.14159265f * 0.5f, 0, 0)), vPosition);
    return ReserveSpot(pen, HST_WALL, qv, fWidth, fHeight, 1.0f);
  }
};

// A server whose sends fail.
class CLltBrokenNetwork : public CGitNetwork {
public:
  // The failure is reported through the exception context and nothing is sent, so the caller has
  // to look at ec to notice it.
  void SendRemoteCall_t(CExceptionContext &ec, IArgumentStack &, const IDENT &, ULONG, BOOL) override {
    ec.SetErrorF("The line to the clients is down.");
  }
};

}  // namespace

TEST(LeggedHidingSpotVolume, AColumnIsACylinderAboutItsAxisAndTheOthersAreBoxesAlongTheirAxes) {
  CHidingSpot hsColumn;
  // Width 2 gives a radius of 1, and height 4 about y = 2 reaches from 0 to 4. The points below
  // allow a small margin sideways: 1.05 from the axis is inside, 1.15 is outside.
  hsColumn.Set(HST_COLUMN, QuatVect(Quaternion::Identity(), Vector3f(10, 2, 0)), 2.0f, 4.0f, 1.0f);
  CHidingSpot hsWall;
  // Turned a quarter about y: its z axis (length 0.5) along world x.
  hsWall.Set(HST_WALL, QuatVect(mthAnglesToQuaternion(Vector3f(3.14159265f * 0.5f, 0, 0)), Vector3f(0, 2, 0)), 4.0f,
             2.0f, 3.0f);
  // The point (10.7, 2, 0.7) is about 0.99 from the column's axis and counts as inside, though a
  // box using the length 1 would end at z = 0.5. For the wall, width 4 reaches 2 each way along
  // world z and height 2 spans y from 1 to 3. Its depth ignores the given length 3: x = 0.2 is
  // inside and 0.3 is already outside.
  const struct {
    const CHidingSpot *phs;
    Vector3f vPoint;
    BOOL bInside;
  } aCases[] = {
    {&hsColumn, Vector3f(10, 2, 0), TRUE},           {&hsColumn, Vector3f(11.05f, 3.9f, 0), TRUE},
    {&hsColumn, Vector3f(10.7f, 2, 0.7f), TRUE},     {&hsColumn, Vector3f(11.15f, 2, 0), FALSE},
    {&hsColumn, Vector3f(10, 4.1f, 0), FALSE},       {&hsColumn, Vector3f(10, -0.1f, 0), FALSE},
    {&hsWall, Vector3f(0.2f, 2.9f, 1.9f), TRUE},     {&hsWall, Vector3f(0.3f, 2, 0), FALSE},
    {&hsWall, Vector3f(0, 2, -2.1f), FALSE},         {&hsWall, Vector3f(0, 3.1f, 0), FALSE},
  };
  for (const auto &c : aCases) {
    EXPECT_EQ(lgdIsInHidingSpotVolume(*c.phs, c.vPoint), c.bInside) << c.vPoint.x << " " << c.vPoint.y << " " << c.vPoint.z;
  }
}

TEST_F(LeggedLaunch, ALaunchRunsOnAClientOnlyAsTheServerSentItWithAFiniteVelocity) {
  CGenericLeggedPuppetEntity *pen = NewPuppet(Vector3f(0, 0, 0));
  Steps(2);
  pen->en_idPuppet = IDENT("Grunt");
  SNetworkState nsServer;
  nsServer.ns_bInterface = TRUE;
  nsServer.ns_bServer = TRUE;
  nsServer.ns_bAuthority = TRUE;
  SNetworkState nsClient;
  nsClient.ns_bInterface = TRUE;
  nsClient.ns_bConnectedClient = TRUE;
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  // A call runs if it starts where the authority is, or if it reaches a client from the server. A
  // client's own call is refused, as is one the server receives from client 3. Non-finite
  // velocities are refused even when the caller is entitled to launch.
  const struct {
    const char *strCase;
    const SNetworkState *pns;
    BOOL bReceived;
    INDEX iSender;
    Vector3f vVelocity;
    BOOL bRuns;
  } aCases[] = {
    {"the authority's own", &llf_nsSaved, FALSE, -1, Vector3f(0, 5, -5), TRUE},
    {"the server's own", &nsServer, FALSE, -1, Vector3f(0, 5, -5), TRUE},
    {"the server's, on a client", &nsClient, TRUE, -1, Vector3f(0, 5, -5), TRUE},
    {"a client's own script", &nsClient, FALSE, -1, Vector3f(0, 5, -5), FALSE},
    {"a client's, on the server", &nsServer, TRUE, 3, Vector3f(0, 5, -5), FALSE},
    {"the server's, not a number", &nsClient, TRUE, -1, Vector3f(0, fNaN, 0), FALSE},
    {"the authority's, infinite", &llf_nsSaved, FALSE, -1, Vector3f(fInf, 0, 0), FALSE},
  };
  for (const char *strFunction : {"DoLaunchOntoFoe", "DoLaunchOntoHidingSpot"}) {
    const BOOL bFoe = std::string(strFunction) == "DoLaunchOntoFoe";
    for (const auto &c : aCases) {
      netSetState(*c.pns);
      // The received mark and the sender are set anew for each case, because the call itself
      // clears the mark.
      netGetFunctionCaller().nfc_bExecutingReceivedCall = c.bReceived;
      netGetFunctionCaller().nfc_iSenderClient = c.iSender;
      CLogLines ll(LL_WARNING);
      if (bFoe) pen->DoLaunchOntoFoe(c.vVelocity);
      else pen->DoLaunchOntoHidingSpot(c.vVelocity);
      const PuppetState psLaunch = bFoe ? LPS_LAUNCHING_ONTO_FOE : LPS_LAUNCHING_ONTO_HIDING_SPOT;
      EXPECT_EQ(pen->en_psState == psLaunch, c.bRuns) << strFunction << ": " << c.strCase;
      // A refusal must be logged exactly once under the function's name, and a permitted launch
      // must not warn at all.
      EXPECT_EQ(ll.Count(LL_WARNING, strFunction), c.bRuns ? 0 : 1) << strFunction << ": " << c.strCase;
      // The mark has to be gone after refused calls too; if it stayed, the next local call would
      // pass for one received from the network.
      EXPECT_FALSE(netGetFunctionCaller().nfc_bExecutingReceivedCall) << c.strCase;
      // The saved network state returns before the puppet is reset, so the reset does not run
      // under the case's client or server role.
      netSetState(llf_nsSaved);
      pen->SetState(PS_DEFAULT);
      // Going back to the default state is followed by an explicit change of mechanism, so the
      // next case starts from the standing body and not from "Air".
      pen->SetCurrentMechanism(pen->GetDefaultMechanismName(), pen->GetCollisionCategoryName(), 0);
    }
  }
}

TEST_F(LeggedLaunch, TheServerSendsALaunchToItsClientsAndAFailedSendStillLaunchesHere) {
  CGenericLeggedPuppetEntity *pen = NewPuppet(Vector3f(0, 0, 0));
  Steps(2);
  CGitNetwork gn;
  netSetNetworkInterface(&gn);
  pen->DoLaunchOntoFoe(Vector3f(0, 5, -5));
  // One launch leads to exactly one send, and the server also carries it out itself, as the state
  // below shows.
  EXPECT_EQ(gn.gn_astrSent, (std::vector<std::string>{"DoLaunchOntoFoe"}));
  EXPECT_EQ(pen->en_psState, LPS_LAUNCHING_ONTO_FOE);
  CLltBrokenNetwork bn;
  netSetNetworkInterface(&bn);
  CLogLines ll(LL_ERROR);
  // This launch starts while the first one is still in the air, so the state changes directly from
  // one launch to the other.
  pen->DoLaunchOntoHidingSpot(Vector3f(0, 5, 5));
  EXPECT_TRUE(ll.Has("The line to the clients is down.\n"));
  // The error is logged but does not stop the local launch: the server's puppet flies although the
  // clients were not told.
  EXPECT_EQ(pen->en_psState, LPS_LAUNCHING_ONTO_HIDING_SPOT);
  // The interface points at a local object. TearDown clears it as well, but only after bn and gn
  // have been destroyed.
  netSetNetworkInterface(nullptr);
}

TEST_F(LeggedLaunch, ALaunchOntoAFoeMeetsItLandsOrLosesItAndTheBrainRunsAway) {
  // In the first case 0.2 s at speed 12 covers 2.4, so a foe 4 away comes within reach after
  // roughly 1.6 of flight. In the third the foe is 40 away and the forward speed is only 2, so the
  // puppet lands long before. Only that landing with a foe still ahead brings the pause.
  const struct {
    const char *strCase;
    Vector3f vFoe;  // none without a foe
    BOOL bFoe;
    Vector3f vVelocity;
    BOOL bFlyer;  // its "Air" body has no gravity: it flies straight
    PuppetState psAfter;
    BOOL bPause;
  } aCases[] = {
    // Within 0.2 s of flight of the foe long before it could land.
    {"reaching the foe", Vector3f(0, 0, -4), TRUE, Vector3f(0, 3, -12), FALSE, PS_MELEE, FALSE},
    {"a flyer reaching the foe", Vector3f(0, 1, -6), TRUE, Vector3f(0, 1, -12), TRUE, PS_MELEE, FALSE},
    {"coming down short", Vector3f(0, 0, -40), TRUE, Vector3f(0, 5, -2), FALSE, PS_DEFAULT, TRUE},
    {"without a foe", Vector3f(0, 0, -4), FALSE, Vector3f(0, 5, -2), FALSE, PS_DEFAULT, FALSE},
  };
  for (const auto &c : aCases) {
    CGenericLeggedPuppetEntity *pen = NewPuppet(Vector3f(0, 0, 0));
    // The second puppet is created in every case; without a foe it merely stands there and is not
    // entered in the foe manager.
    CGenericLeggedPuppetEntity *penFoe = NewPuppet(c.vFoe);
    Steps(20);
    SetFoe(pen, c.bFoe ? penFoe : nullptr);
    // The ability is granted before the launch, which takes it away again for the flight, as the
    // check of MA_FLY below expects for flyers and walkers alike.
    if (c.bFlyer) pen->en_maMoveAbilities |= MA_FLY;
    pen->DoLaunchOntoFoe(c.vVelocity);
    ASSERT_EQ(pen->en_psState, LPS_LAUNCHING_ONTO_FOE) << c.strCase;
    EXPECT_STREQ(pen->en_idCurrentMechanism.GetName(), "Air") << c.strCase;
    EXPECT_EQ(pen->en_maMoveAbilities & MA_FLY, 0u) << c.strCase;
    EXPECT_FALSE(pen->en_bLookAheadAllowed) << c.strCase;
    EXPECT_EQ(pen->en_henLookTarget.Get(), c.bFoe ? penFoe : nullptr) << c.strCase;
    const INDEX ct = TicksIn(pen, LPS_LAUNCHING_ONTO_FOE, 400);
    EXPECT_EQ(pen->en_psState, c.psAfter) << c.strCase << " after " << ct << " ticks";
    if (c.psAfter == PS_MELEE) { EXPECT_STREQ(pen->en_idCurrentAttackID.GetName(), "Melee") << c.strCase; }
    // The short flight has to last more than 25 ticks, which rules out a landing recognised right
    // at take-off while the puppet still touches the floor.
    EXPECT_GT(ct, c.bPause ? 25 : 0) << c.strCase;
    EXPECT_STREQ(pen->en_idCurrentMechanism.GetName(), "Default") << c.strCase;
    EXPECT_TRUE(pen->en_bLookAheadAllowed) << c.strCase;
    EXPECT_STREQ(pen->GetBrain()->en_idState.GetName(), "RunAway") << c.strCase;
    // TicksIn stops on the very tick that ends the launch, so the current time is still the time
    // of landing and the pause can be compared exactly.
    const Time tmPause = prjGetCurrentTime() + simSecondsToTime(0.5);
    EXPECT_EQ(pen->en_tmLaunchEndTime.value == tmPause.value, c.bPause) << c.strCase;
    // Both puppets are removed and one tick is run before the next case, which puts its launcher
    // at the same place.
    pen->OnShutDown();
    pen->Delete();
    penFoe->OnShutDown();
    penFoe->Delete();
    Steps(1);
  }
}

TEST_F(LeggedLaunch, LeavingAHidingSpotSendsTheBrainLookingForTheNextOne) {
  // The spot can be left in two ways, by a plain change of state or by releasing it. Both must
  // give the brain the same forced mover, but only the release frees the reservation and makes the
  // brain run away.
  for (const BOOL bReleased : {FALSE, TRUE}) {
    CGenericLeggedPuppetEntity *pen = NewPuppet(Vector3f(0, 0, 0));
    Steps(2);
    CHidingSpot *phs = ReserveWallSpot(pen, Vector3f(0, 1, -1), 2.0f, 2.0f);
    pen->SetState(LPS_ON_HIDING_SPOT);
    if (bReleased) pen->ReleaseHidingSpot();
    else pen->SetState(PS_DEFAULT);
    // ReleaseHidingSpot ends the hiding state by itself; the test does not set the default state
    // in that branch.
    EXPECT_EQ(pen->en_psState, PS_DEFAULT);
    CBrainEntity *pbr = pen->GetBrain();
    ASSERT_NE(pbr, nullptr);
    SMoveCharacter *pmc = pbr->en_hmcCharacterMover;
    ASSERT_NE(pmc, nullptr) << bReleased;
    EXPECT_STREQ(pmc->GetDisplayName().ConstData(), "Looking for hiding spot");
    EXPECT_EQ(pbr->en_mrMoverReason, MR_FORCED);
    EXPECT_EQ(pmc->mc_fAutoOffTime, -1.0f);
    EXPECT_FALSE(pmc->mc_bLookAtFoe);
    // Released, the spot is free and the brain runs from where it hid.
    EXPECT_EQ(pen->en_phsReservedHidingSpot == nullptr, bReleased);
    EXPECT_EQ(phs->hs_penReservingPuppet.Get() == nullptr, bReleased);
    if (bReleased) { EXPECT_STREQ(pbr->en_idState.GetName(), "RunAway"); }
  }
}

TEST_F(LeggedLaunch, OnlyStaticGeometryInsideTheReservedSpotPutsTheLaunchOnIt) {
  CGenericLeggedPuppetEntity *pen = NewPuppet(Vector3f(0, 0, 0));
  Steps(2);
  // The box is 1 deep about z = -4, so its near face lies at z = -3.5, where the contact points
  // below are placed.
  CPrimitiveHull *phuStatic = NewBox<CStaticModelEntity>(Vector3f(0, 2, -4), Vector3f(4, 4, 1));
  // This box stands on the other side of the puppet, but the contact is made by hand with a point
  // of its own, so only the class of the hull's owner differs from the static case.
  CPrimitiveHull *phuOther = NewBox<CPwtEventTarget>(Vector3f(0, 2, 4), Vector3f(4, 4, 1));
  // The room is 2 wide about x = 0, so x = 0.5 is inside and x = 2.5 is outside. Arrival needs
  // both a static model as owner and a point inside the room; failing either one leaves the puppet
  // flying.
  const struct {
    const char *strCase;
    HidingSpotType hst;
    BOOL bStatic;
    Vector3f vPoint;
    BOOL bArrives;
  } aCases[] = {
    {"a wall inside", HST_WALL, TRUE, Vector3f(0.5f, 1.5f, -3.5f), TRUE},
    {"a wall outside", HST_WALL, TRUE, Vector3f(2.5f, 1.5f, -3.5f), FALSE},
    {"something else inside", HST_WALL, FALSE, Vector3f(0.5f, 1.5f, -3.5f), FALSE},
    {"a ledge inside", HST_LEDGE, TRUE, Vector3f(0.5f, 1.5f, -3.5f), TRUE},
  };
  for (const auto &c : aCases) {
    // Its room: 2 wide, 2 high, 1 deep about (0, 1.5, -3.5).
    ReserveSpot(pen, c.hst, QuatVect(Quaternion::Identity(), Vector3f(0, 1.5f, -3.5f)), 2.0f, 2.0f, 1.0f);
    pen->DoLaunchOntoHidingSpot(Vector3f(0, 4, -4));
    ASSERT_EQ(pen->en_psState, LPS_LAUNCHING_ONTO_HIDING_SPOT) << c.strCase;
    EXPECT_EQ(pen->en_henLookTarget.Get(), nullptr);
    const Vector3f vPosition = PlacementOf(pen).v;
    // No tick runs between the launch and this call, so the position and time checked afterwards
    // can only have been changed by the contact itself.
    pen->OnLeapContact(Contact(pen, c.bStatic ? phuStatic : phuOther, c.vPoint, Vector3f(0, 0, -1)));
    EXPECT_EQ(pen->en_psState == LPS_ON_HIDING_SPOT, c.bArrives) << c.strCase;
    if (c.bArrives) {
      // The vector starts away from zero, so a query that left it unwritten would fail the check
      // instead of looking like a puppet at rest.
      Vector3f vVelocity(1, 1, 1);
      pen->GetLinearVelocity(vVelocity);
      EXPECT_LT(Length(vVelocity), 1e-4f) << c.strCase;
      EXPECT_FALSE(pen->en_bLookAhead);
      EXPECT_TRUE(pen->en_bAutoAnimations);
      // The pause on a spot is a full second, twice the half second after a landing short of a
      // foe.
      EXPECT_EQ(pen->en_tmLaunchEndTime.value, (prjGetCurrentTime() + simSecondsToTime(1.0)).value);
      // It stays where it touched, on a wall in the flying pose.
      EXPECT_LT(Length(PlacementOf(pen).v - vPosition), 1e-4f) << c.strCase;
      EXPECT_EQ(pen->en_ppPuppetPose == PP_FLY, c.hst != HST_LEDGE) << c.strCase;
    }
    pen->SetState(PS_DEFAULT);
    pen->SetCurrentMechanism(pen->GetDefaultMechanismName(), pen->GetCollisionCategoryName(), 0);
  }
}

TEST_F(LeggedLaunch, ALaunchOntoAHidingSpotThatGrazesAStaticWallOutsideTheSpotFliesOn) {
  // A static wall whose face towards the puppet is at x = 3.5.
  NewBox<CStaticModelEntity>(Vector3f(4, 4, 0), Vector3f(1, 8, 6));
  // The same flight is made twice and only the spot's z differs. At z = 0 its width of 6 covers -3
  // to 3, just like the wall; at z = 10 it covers 7 to 13, so the strike near z = 0 falls outside.
  for (const BOOL bSpotThere : {TRUE, FALSE}) {
    CGenericLeggedPuppetEntity *pen = NewPuppet(Vector3f(0, 0, 0));
    Steps(20);
    // The spot's room on the wall's face where the puppet strikes it, or
    // far along the wall.
    CHidingSpot *phs = ReserveWallSpot(pen, Vector3f(3.5f, 2.0f, bSpotThere ? 0.0f : 10.0f), 6.0f, 4.0f);
    pen->DoLaunchOntoHidingSpot(Vector3f(10, 8, 0));
    // It faces as it would sit on the spot.
    EXPECT_NEAR(pen->en_vDesiredLookDirEul.x, 3.14159265f * 0.5f, 1e-4f);
    FLOAT fNearest = 0.0f;
    INDEX ct = 0;
    for (; ct < 400 && pen->en_psState == LPS_LAUNCHING_ONTO_HIDING_SPOT; ct++) {
      Steps(1);
      // The largest x is recorded only while the launch is still going on, so it tells how close
      // the flight came to the wall and not where the puppet ended up.
      if (pen->en_psState == LPS_LAUNCHING_ONTO_HIDING_SPOT) fNearest = std::max(fNearest, PlacementOf(pen).v.x);
    }
    if (bSpotThere) {
      EXPECT_EQ(pen->en_psState, LPS_ON_HIDING_SPOT) << "after " << ct << " ticks";
      EXPECT_EQ(pen->en_phsReservedHidingSpot, phs);
      // The puppet's origin stays short of the wall's face at 3.5 because its body touches first;
      // beyond 2.9 it can only have come up against the wall.
      EXPECT_GT(PlacementOf(pen).v.x, 2.9f);
    } else {
      // It came to the wall, went on flying and came down on the floor.
      EXPECT_GT(fNearest, 2.9f);
      EXPECT_EQ(pen->en_psState, PS_DEFAULT) << "after " << ct << " ticks";
      // A launch that misses its spot gives up the reservation on both sides, in the puppet and in
      // the spot, so the spot can be taken again.
      EXPECT_EQ(pen->en_phsReservedHidingSpot, nullptr);
      EXPECT_EQ(phs->hs_penReservingPuppet.Get(), nullptr);
      EXPECT_STREQ(pen->en_idCurrentMechanism.GetName(), "Default");
    }
    pen->OnShutDown();
    // The puppet is removed before the second pass, which starts another one from the same place.
    pen->Delete();
    Steps(1);
  }
}
