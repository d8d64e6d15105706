// The brain's activities: patrols marker to marker with their script
// events, going to a point and examining a threat sound, generic actions
// and attacks, possessing and leaving rides, free seats, and moving into
// another puppet.
#include "Game/Tests/Puppet/Patrol/PatrolSupport.h"
#include "Game/Tests/Puppet/Damage/PuppetDamageSupport.h"
#include "Game/AI/GenericBehaviors/GenericBehaviorKinds.h"
#include "Game/AI/GenericBehaviors/GoToPointBehaviorEntity.h"
#include "Game/AI/GenericBehaviors/Rides/RideBehaviorEntities.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Macro/Runtime/MacroWaitLink.h"
#include <string>
#include <vector>

namespace {

using VS = std::vector<std::string>;

// A ride that counts the riders it refused.
class CBatRide : public CAicPuppet {
public:
  // Counts over the ride's whole life; a test that refuses several times compares running totals.
  INDEX br_ctRefused = 0;
  CDataType *mdGetDataType(void) const override;
  // The base is not called, so a refusal has no effect on this ride other than the count.
  void RefuseRidePossession(CPuppetEntity *penRider) override {
    (void)penRider;
    br_ctRefused++;
  }
};

}  // namespace

// The type is known to the reflection only through the block declared below, so the module must be
// declared before a ride is created; SetUp sees to that.
CDataType *CBatRide::mdGetDataType(void) const { return mdTypeOf<CBatRide>(); }

namespace {
constexpr SDeclRecord _adrBrainActivitiesTest[] = {
  mdStruct<CBatRide>("CBatRide").Base("CAicPuppet"),
};
}  // namespace
// SetUp finds and declares the module by this name, so the two must agree.
MD_DECLARE_BLOCK("BrainActivitiesTest", "BrainActivitiesTest", _adrBrainActivitiesTest);

namespace {

// The tests drive brains without a running game. They call an activity, let a step or a very short
// delay pass, play the movement's part by calling its arrival methods, and then compare the
// brain's state, its behaviour and its execution abilities.
class BrainActivities : public PatrolFixture {
protected:
  void SetUp(void) override {
    PatrolFixture::SetUp();
    // The module may already be there from an earlier test in the same process; then only its
    // blocks are declared again.
    if (modFindModule("BrainActivitiesTest") == nullptr) mdDeclareModule("BrainActivitiesTest");
    else mdDeclareModuleBlocks("BrainActivitiesTest");
  }
  // A living ride with seats of those names and flags in its own parameters.
  CBatRide *NewRide(std::initializer_list<std::pair<const char *, ULONG>> aSeats) {
    CBatRide *pen = new (mdTypeOf<CBatRide>()) CBatRide;
    wldAddEntity(pen);
    pen->en_pnfNetFlags |= PNF_ALIVE;
    Ptr<CPuppetParams> ppp(new (mdTypeOf<CPuppetParams>()) CPuppetParams);
    for (const auto &seat : aSeats) {
      // Seats keep the order of the list, which matters to GetFreeSeat because it answers with the
      // first free one.
      CPuppetSeatData &psd = ppp->pp_csoSeats.Push();
      psd.psd_idSeatName = IDENT(seat.first);
      psd.psd_sfSeatFlags = seat.second;
    }
    pen->en_pppPuppetParams = ppp;
    return pen;
  }
  // Checks that the decision is scheduled, without running it, by comparing the method of the
  // brain's pending call with ReconsiderBehavior2.
  BOOL ReconsiderationPending(CBrainEntity *pbr) {
    return PendingCall(pbr, pbr->mdGetDataType()) == &mdMethodThunk<&CBrainEntity::ReconsiderBehavior2>;
  }
};

}  // namespace

TEST_F(BrainActivities, ASecondPatrolOrOneWithAFoeIsRefused) {
  CAicPuppet *pen = NewPuppet(AIC_ALL);
  CAicBrain *pbr = BrainOf(pen);
  EXPECT_TRUE(pbr->StartPatrolling());
  EXPECT_EQ(pbr->en_bsState, BS_PATROLLING_MARKERS);
  {
    // The inner scope ends this capture before the one further down begins.
    CLogLines ll(LL_ERROR);
    EXPECT_FALSE(pbr->StartPatrolling());
    EXPECT_EQ(ll.Lines(), VS{"Markers patrolling requested twice!\n"});
  }
  EXPECT_EQ(pbr->en_bsState, BS_PATROLLING_MARKERS);
  // A brain with a foe stays where it is, without a word.
  CAicPuppet *penHunter = NewPuppet(AIC_ALL);
  CAicPuppet *penFoe = NewPuppet(AIC_ALL, Vector3f(5, 0, 0));
  // The foe manager holds the foe's brain, not its puppet. It is set directly, so no sighting or
  // threat is needed.
  FoeManagerOf(penHunter)->en_henFoe = Handle<CEntity>(BrainOf(penFoe));
  CLogLines ll(LL_ALL);
  EXPECT_FALSE(BrainOf(penHunter)->StartPatrolling());
  EXPECT_FALSE(ll.Has("Markers patrolling requested twice!\n"));
  EXPECT_EQ(BrainOf(penHunter)->en_bsState, BS_DEFAULT);
}

// Two linked markers are walked by hand. Each arrival is played by OnGoalPointReached, and the
// following step makes the behaviour set its next goal.
TEST_F(BrainActivities, APatrolStopsOnItsLastMarkerAndTellsOnlyTheScriptsThatWaitForIt) {
  // A script gets just the events it handles. With both handled there are three: MarkerReached for
  // each of the two markers, then LastPatrolMarkerReached. With only the last one handled there is
  // one, and with none handled nothing is sent.
  const struct {
    BOOL bRotate;
    VS astrHandled;
    VS astrSent;
  } aCases[] = {
    {FALSE, VS{"MarkerReached", "LastPatrolMarkerReached"}, VS{"MarkerReached", "MarkerReached", "LastPatrolMarkerReached"}},
    {TRUE, VS{"LastPatrolMarkerReached"}, VS{"LastPatrolMarkerReached"}},
    {FALSE, VS{}, VS{}},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.astrSent.size());
    CPlacedPathMarker *penA = NewMarker(Vector3f(0, 0, -10));
    CPlacedPathMarker *penB = NewMarker(Vector3f(10, 0, -10));
    penB->ppm_qvPlacement.q = mthAnglesToQuaternion(Vector3f(1.0f, 0.0f, 0.0f));
    // The expected angles are read back from the quaternion, so they carry the same rounding as
    // those the brain computes and can be compared exactly.
    const Vector3f vTurn = mthQuaternionToAngles(penB->ppm_qvPlacement.q);
    // The second marker leads nowhere, which makes it the last.
    Link(penA, penB);
    CAicPuppet *pen = NewPuppet(AIC_ALL);
    CAicBrain *pbr = BrainOf(pen);
    CRecordingEvents re({});
    re.re_astrHandled = c.astrHandled;
    // A set label means there is something to wait for; an unset one would mean the patrol did not
    // start, and the checks below would be pointless.
    ASSERT_NE(pbr->PatrolMarkers(penA, c.bRotate), CString(MWL_UNSET_LABEL));
    EXPECT_NE(dynamic_cast<CGoToPointEntity *>(pbr->en_henBehavior.Get()), nullptr);
    SendStep();
    EXPECT_EQ(pen->en_vGoalPoint, Vector3f(0, 0, -10));
    // Another marker follows, so the puppet does not stop here; at the last marker the same flag
    // is FALSE.
    EXPECT_TRUE(pen->en_bPassThroughGoalPoint);
    pen->OnGoalPointReached();
    // The last marker: stopping on it, turned as it only when asked.
    EXPECT_EQ(pen->en_penCurrentPathMarker.Get(), penB);
    SendStep();
    EXPECT_EQ(pen->en_vGoalPoint, Vector3f(10, 0, -10));
    EXPECT_FALSE(pen->en_bPassThroughGoalPoint);
    EXPECT_EQ(pen->en_bShouldRotateOnGP, c.bRotate);
    // The angles are compared only when turning was asked for; otherwise the flag alone matters.
    if (c.bRotate) EXPECT_EQ(pen->en_vGoalPointRotationEul, vTurn);
    pen->OnGoalPointReached();
    // At the end the last marker stays remembered as reached while the current one is cleared, and
    // the brain is back in its default state with a new decision pending.
    EXPECT_EQ(pen->en_penLastReachedMarker.Get(), penB);
    EXPECT_EQ(pen->en_penCurrentPathMarker.Get(), nullptr);
    EXPECT_EQ(pen->en_vLastReachedGoalPoint, Vector3f(10, 0, -10));
    EXPECT_EQ(pen->en_mtMoveType, MT_NONE);
    EXPECT_FALSE(pen->en_bPatrollingMarkers);
    EXPECT_EQ(pbr->en_bsState, BS_DEFAULT);
    EXPECT_TRUE(ReconsiderationPending(pbr));
    // The end of the wait also posts the link's label, which is not ours.
    VS astrSent;
    for (const std::string &str : re.re_astrSent) {
      // A search from the end limited to position 0 is a test for the prefix.
      if (str.rfind("__L", 0) != 0) astrSent.push_back(str);
    }
    EXPECT_EQ(astrSent, c.astrSent);
  }
}

// A range of 0 is still a range and keeps the puppet where it is; a negative one means that there
// is none.
TEST_F(BrainActivities, AThreatSoundIsExaminedOnlyByAPuppetWithoutAnAllowedRange) {
  const struct {
    FLOAT fAllowedRange;
    BOOL bExamines;
  } aCases[] = {{5.0f, FALSE}, {0.0f, FALSE}, {-1.0f, TRUE}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fAllowedRange);
    CAicPuppet *pen = NewPuppet(AIC_ALL);
    CAicBrain *pbr = BrainOf(pen);
    pen->en_fAllowedMovingRange = c.fAllowedRange;
    pbr->ExamineThreatSound(Vector3f(3, 0, -4));
    EXPECT_EQ(pbr->en_bsState, c.bExamines ? BS_EXAMINE_THREAT_SOUND : BS_DEFAULT);
    EXPECT_EQ(pbr->en_henBehavior.Get() != nullptr, c.bExamines);
    // A puppet that stays has no behaviour and no goal, so the rest does not apply to it.
    if (!c.bExamines) continue;
    SendStep();
    EXPECT_EQ(pen->en_vGoalPoint, Vector3f(3, 0, -4));
    // The puppet stops on the point and turns there, unlike at a marker passed on a patrol.
    EXPECT_FALSE(pen->en_bPassThroughGoalPoint);
    EXPECT_TRUE(pen->en_bShouldRotateOnGP);
    // Arrived: the puppet stops and the brain decides anew.
    pen->OnGoalPointReached();
    EXPECT_EQ(pen->en_mtMoveType, MT_NONE);
    EXPECT_EQ(pbr->en_henBehavior.Get(), nullptr);
    EXPECT_TRUE(ReconsiderationPending(pbr));
  }
}

// A puppet already on the point gets no arrival from its movement.
TEST_F(BrainActivities, APointThePuppetStandsOnIsReachedInTheNextStep) {
  CPacedPuppet *pen = NewPacedPuppetOn(Vector3f(2, 0, 2), FALSE);
  pen->StopMoving();
  CAicBrain *pbr = GiveBrain(pen, TRUE);
  pbr->en_bsState = BS_CUSTOM_GOAL_POINT;
  pbr->GoToPoint(Vector3f(2, 0, 2), FALSE, FALSE, Vector3f(0, 0, 0));
  // The behaviour must still be there before the step, so that its end can be put down to the
  // step.
  ASSERT_NE(pbr->en_henBehavior.Get(), nullptr);
  // A moment just after now is enough for a call scheduled without delay to run.
  StepTo(Now() + ectDelay(0.00001f));
  EXPECT_EQ(pbr->en_henBehavior.Get(), nullptr);
  EXPECT_TRUE(ReconsiderationPending(pbr));
}

TEST_F(BrainActivities, AnActionListRunsInTheCurrentStateAndTakesTheNextBehaviourAsItsChild) {
  CAicPuppet *pen = NewPuppet(AIC_ALL);
  CAicBrain *pbr = BrainOf(pen);
  // A state other than the default shows that the list leaves the state alone and does not merely
  // reset it.
  pbr->SetState(BS_DEFAULT_CHARACTER_MOVING);
  CGBActionListBehaviorEntity *penList = new (mdTypeOf<CGBActionListBehaviorEntity>()) CGBActionListBehaviorEntity;
  wldAddEntity(penList);
  penList->en_henBrain = pbr;
  pbr->RunGenericBehavior(penList, FALSE);
  EXPECT_EQ(pbr->en_bsState, BS_DEFAULT_CHARACTER_MOVING);
  EXPECT_EQ(pbr->en_henBehavior.Get(), penList);
  // The list takes no abilities away, even with FALSE for keeping the mover; its children do that.
  EXPECT_EQ(pbr->en_ulExecutionAbilities, EAF_ALL);
  // Another behaviour while the list runs: the list's child, the mover kept.
  CGBAWaitBehaviorEntity *penWait = new (mdTypeOf<CGBAWaitBehaviorEntity>()) CGBAWaitBehaviorEntity;
  wldAddEntity(penWait);
  penWait->en_henBrain = pbr;
  // The brain's behaviour remains the list, and the new one is hung below it. State and abilities
  // still change as for a behaviour of the brain's own.
  pbr->RunGenericBehavior(penWait, TRUE);
  EXPECT_EQ(pbr->en_henBehavior.Get(), penList);
  EXPECT_EQ(penList->en_henChildBehavior.Get(), penWait);
  EXPECT_EQ(pbr->en_bsState, BS_EXECUTING_GENERIC_ACTION);
  // TRUE keeps the mover, so only moment handling is removed. The behaviour run with FALSE below
  // loses both.
  EXPECT_EQ(pbr->en_ulExecutionAbilities, EAF_ALL & ~EAF_AI_MOMENT_HANDLING);
  // Without a list it is the brain's own, and the mover stops.
  CAicBrain *pbrAlone = BrainOf(NewPuppet(AIC_ALL));
  CGBAWaitBehaviorEntity *penAlone = new (mdTypeOf<CGBAWaitBehaviorEntity>()) CGBAWaitBehaviorEntity;
  wldAddEntity(penAlone);
  penAlone->en_henBrain = pbrAlone;
  pbrAlone->RunGenericBehavior(penAlone, FALSE);
  EXPECT_EQ(pbrAlone->en_henBehavior.Get(), penAlone);
  EXPECT_EQ(pbrAlone->en_bsState, BS_EXECUTING_GENERIC_ACTION);
  EXPECT_EQ(pbrAlone->en_ulExecutionAbilities, EAF_ALL & ~(EAF_AI_MOMENT_HANDLING | EAF_MOVER_ENABLED));
}

TEST_F(BrainActivities, AMovingGenericActionKeepsOnlyTheMover) {
  for (const BOOL bMoving : {FALSE, TRUE}) {
    CAicBrain *pbr = BrainOf(NewPuppet(AIC_ALL));
    pbr->StartGenericActionMoving(bMoving);
    EXPECT_EQ(pbr->en_bsState, BS_EXECUTING_GENERIC_ACTION);
    // The abilities are set outright here, not taken away from EAF_ALL: nothing but the mover
    // remains, or nothing at all.
    EXPECT_EQ(pbr->en_ulExecutionAbilities, bMoving ? EAF_MOVER_ENABLED : EAF_NONE);
  }
}

TEST_F(BrainActivities, AGenericAttackThePuppetCannotRunIsNotWaitedFor) {
  CAicPuppet *pen = NewPuppet(AIC_ALL);
  CAicBrain *pbr = BrainOf(pen);
  // A puppet that is already shooting cannot start the burst. The call answers with the invalid
  // label, and state and abilities stay untouched, so the brain is not left in a generic action
  // that never ends.
  pen->en_psState = PS_SHOOTING;
  EXPECT_EQ(pbr->StartGenericAttack(IDENT("Burst"), 3, FALSE), CString("__LInvalid"));
  EXPECT_EQ(pbr->en_bsState, BS_DEFAULT);
  EXPECT_EQ(pbr->en_ulExecutionAbilities, EAF_ALL);
}

// One brain and one ride go through the whole sequence: ignored requests, refusals, an accepted
// request and the arrival on the seat. Later parts rely on the state the earlier ones leave, so
// their order matters.
TEST_F(BrainActivities, APossessionWhileEnteringOrLeavingIsIgnoredAndARefusedOneIsReported) {
  CBatRide *penRide = NewRide({{"Driver", 0}, {"Roof", 2}});
  CAicBrain *pbrRide = GiveBrain(penRide, FALSE);
  CAicPuppet *pen = NewPuppet(AIC_ALL);
  CAicBrain *pbr = BrainOf(pen);
  CRecordingEvents re({"CantPossesRide"});
  for (const BrainState bs : {BS_ENTERING_RIDE, BS_EXITING_FROM_RIDE}) {
    // The state is set by hand. The request must then change neither it nor the ride links, and
    // must not send the refusal event, which is checked after the loop.
    pbr->en_bsState = bs;
    pbr->PossessRide(penRide, IDENT("Driver"), 0, TRUE);
    EXPECT_EQ(pbr->en_bsState, bs);
    EXPECT_EQ(pbr->en_henRideToPossess.Get(), nullptr);
    EXPECT_EQ(pen->en_henRide.Get(), nullptr);
  }
  // Refusals are handled only outside the two states above, so the brain is put back first.
  pbr->en_bsState = BS_DEFAULT;
  EXPECT_TRUE(re.re_astrSent.empty());
  const struct {
    const char *strSeat;
    BOOL bReport;
    INDEX ctRefused;
  } aRefusals[] = {{"Roof", TRUE, 1}, {"Nowhere", FALSE, 1}, {"Nowhere", TRUE, 2}};
  for (const auto &c : aRefusals) {
    SCOPED_TRACE(c.strSeat);
    re.re_astrSent.clear();
    pbr->PossessRide(penRide, IDENT(c.strSeat), 0, c.bReport);
    EXPECT_EQ(pbr->en_bsState, BS_DEFAULT);
    EXPECT_EQ(penRide->br_ctRefused, c.ctRefused);
    EXPECT_EQ(re.re_astrSent, VS{"CantPossesRide"});
  }
  // Accepted: the rider heads for the seat and the ride waits for it.
  pbr->PossessRide(penRide, IDENT("Driver"), 1, TRUE);
  EXPECT_EQ(pbr->en_bsState, BS_ENTERING_RIDE);
  EXPECT_EQ(pbr->en_henRideToPossess.Get(), penRide);
  EXPECT_EQ(pbr->en_idSeatToPosess, IDENT("Driver"));
  EXPECT_EQ(pbr->en_iWayToSeatToPosess, 1);
  EXPECT_EQ(pen->en_henRide.Get(), penRide);
  EXPECT_EQ(pen->en_rsRidingState, RS_APPROACHING);
  // Moment handling goes at once. The other abilities follow at the next step, when the possessing
  // behaviour takes over, and are then EAF_NONE.
  EXPECT_EQ(pbr->en_ulExecutionAbilities, EAF_ALL & ~EAF_AI_MOMENT_HANDLING);
  EXPECT_FALSE(pbr->en_bSuccessfullyEnteredRide);
  // The ride's own brain is held as well, with no abilities, so it does not move off while the
  // rider approaches.
  EXPECT_EQ(pbrRide->en_bsState, BS_WAITING_RIDERS_TO_CLIMB);
  EXPECT_EQ(pbrRide->en_ulExecutionAbilities, EAF_NONE);
  StepTo(Now() + ectDelay(0.00001f));
  const CPossessRideEntity *penPossess = dynamic_cast<CPossessRideEntity *>(pbr->en_henBehavior.Get());
  ASSERT_NE(penPossess, nullptr);
  EXPECT_EQ(penPossess->en_henRide.Get(), penRide);
  EXPECT_FALSE(penPossess->en_bTeleport);
  EXPECT_EQ(pbr->en_ulExecutionAbilities, EAF_NONE);
  // Seated.
  pbr->OnMarkerReached();
  EXPECT_TRUE(pbr->en_bSuccessfullyEnteredRide);
  EXPECT_EQ(pen->en_rsRidingState, RS_RIDING);
  ASSERT_EQ(penRide->en_eaRiders.Count(), 1);
  EXPECT_EQ(penRide->en_eaRiders[0].Get(), pen);
  EXPECT_EQ(pbr->en_henBehavior.Get(), nullptr);
  EXPECT_TRUE(ReconsiderationPending(pbr));
}

// Seats are tried in their order, and the first that is allowed and not taken is the answer; with
// none left it is the empty identifier.
TEST_F(BrainActivities, AFreeSeatIsOneThatMayBePossessedAndNoRiderOrMountTakes) {
  const struct {
    const char *strCase;
    VS astrRiders;
    VS astrMounts;  // "" takes the first seat
    const char *strFree;
  } aCases[] = {
    {"all free", VS{}, VS{}, "A"},
    {"a rider", VS{"A"}, VS{}, "D"},
    {"a mount", VS{"A"}, VS{"D"}, "E"},
    {"a mount on the first seat", VS{}, VS{""}, "D"},
    {"all taken", VS{"E"}, VS{"", "D"}, ""},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    // B and C are never free because of their flags 2 and 4, while 0x10 does not rule out D. With
    // a rider on A the answer is therefore D, and with a mount on D as well it is E.
    CBatRide *penRide = NewRide({{"A", 0}, {"B", 2}, {"C", 4}, {"D", 0x10}, {"E", 0}});
    CAicBrain *pbr = GiveBrain(penRide, FALSE);
    for (const std::string &strSeat : c.astrRiders) {
      CAicPuppet *penRider = NewPuppet(0);
      // The seat is read from the rider itself; the ride's list only says who is riding.
      penRider->en_idSeat = IDENT(strSeat.c_str());
      penRide->en_eaRiders.Push() = Handle<CEntity>(penRider);
    }
    // Without mounts the handle stays unset, so the first two cases also cover a ride that has
    // none.
    if (!c.astrMounts.empty()) {
      CMetaPointer mp;
      mdCreateObjectOfType(mp, mdTypeOf<CCharacterMounts>());
      CCharacterMounts *pcms = static_cast<CCharacterMounts *>(mp.mp_pvObject);
      ASSERT_NE(pcms, nullptr);
      // In the last case the nameless mount takes A, the other one takes D and the rider sits on
      // E, which leaves nothing.
      for (const std::string &strSeat : c.astrMounts) pcms->cm_acmMounts.Push().cm_idSeat = IDENT(strSeat.c_str());
      penRide->en_hcpInstanceMounts = pcms;
    }
    EXPECT_EQ(pbr->GetFreeSeat(), IDENT(c.strFree));
  }
}

TEST_F(BrainActivities, NoExitFromARideOnANetworkClient) {
  // The client comes first, so the network state is an ordinary one again when the test ends.
  for (const BOOL bClient : {TRUE, FALSE}) {
    SCOPED_TRACE(bClient);
    SNetworkState ns;
    ns.ns_bInterface = bClient;
    ns.ns_bConnectedClient = bClient;
    netSetState(ns);
    CBatRide *penRide = NewRide({{"Driver", 0}});
    CAicPuppet *pen = NewPuppet(AIC_ALL);
    CAicBrain *pbr = BrainOf(pen);
    // The ride is set up from both sides, the puppet's link and state and the ride's list of
    // riders, without going through the approach.
    pen->RegisterOnRide(penRide, IDENT("Driver"), 0);
    pen->en_rsRidingState = RS_RIDING;
    penRide->en_eaRiders.Push() = Handle<CEntity>(pen);
    pbr->ExitFromRide();
    // The exit behaviour starts the exit at its think; the plain puppet
    // cannot climb: away at once where the exit runs.
    StepTo(Now() + ectDelay(0.00001f));
    // On a client the puppet stays on the ride; elsewhere it is off after the step. The brain's
    // state is the default in both cases.
    EXPECT_EQ(pen->en_henRide.Get() == penRide, bClient);
    EXPECT_EQ(pbr->en_bsState, BS_DEFAULT);
  }
}

TEST_F(BrainActivities, ABrainMovesIntoThePuppetInFrontAndBack) {
  CAicPuppet *pen = NewPuppet(AIC_ALL);
  CAicBrain *pbr = BrainOf(pen);
  // ReturnToDefaultPuppet goes back to this one.
  pbr->en_henDefaultPuppet = pen;
  // Parameters give the puppet its view.
  pen->en_pppPuppetParams = Ptr<CPuppetParams>(new (mdTypeOf<CPuppetParams>()) CPuppetParams);
  // An unturned puppet looks along -z, so this point is 5 units straight ahead of its view rather
  // than of its feet.
  const Vector3f vAhead = pen->GetViewPlacement().v + Vector3f(0, 0, -5);
  CAicPuppet *penAhead = NewPuppet(0, vAhead);
  // The other puppet needs a hull at that point for the probe to hit it.
  AddHull(penAhead, vAhead);
  // Nothing hit behind.
  pen->ap_qvPlacement.q = mthAnglesToQuaternion(Vector3f(3.14159265f, 0.0f, 0.0f));
  pbr->PossessPuppetInFront();
  EXPECT_EQ(pbr->GetPuppet(), pen);
  pen->ap_qvPlacement.q = Quaternion::Identity();
  pbr->PossessPuppetInFront();
  EXPECT_EQ(pbr->GetPuppet(), penAhead);
  // The links change on both sides: the new puppet knows the brain, and the one left behind has
  // none. The way back must undo both in the same manner.
  EXPECT_EQ(penAhead->GetBrain(), pbr);
  EXPECT_EQ(pen->GetBrain(), nullptr);
  pbr->ReturnToDefaultPuppet();
  EXPECT_EQ(pbr->GetPuppet(), pen);
  EXPECT_EQ(pen->GetBrain(), pbr);
  EXPECT_EQ(penAhead->GetBrain(), nullptr);
}
