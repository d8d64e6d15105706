// Riders registering on rides and leaving them: the riders' step turning
// that into the start and end of riding, a ride's operator turning it on,
// all riders sitting, lost riders, tools kept aside while riding, riders at
// their ride's death, and falling out.
#include "Game/Tests/Puppet/Rides/RidingFixture.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Joints/Kinds/BalanceJoint.h"

namespace {

using VS = std::vector<std::string>;

class Riding : public RidingFixture {};

TEST_F(Riding, TheOperatorTurnsTheRideOnOnceAndAllRidersSittingFiresOnce) {
  // The recorder is made first and keeps only these three events, in the order they are sent; the
  // checks below rely on that order.
  CRecordingEvents re({"AllRidersSittingInRide", "StartedRiding", "NewRider"});
  CPuppetEntity *penRide = NewRide({"Gunner", "Driver"});
  penRide->en_pppPuppetParams->pp_opOperatingParams.op_idOperatorSeat = IDENT("Driver");
  CRdtBrain *pbrRide = GiveBrain(penRide);
  // Starting from no abilities makes the full set further down a visible change.
  pbrRide->en_ulExecutionAbilities = 0;
  CPuppetEntity *penGunner = NewRider();
  CPuppetEntity *penDriver = NewRider();
  // A ride that names an operator seat stays off while nobody sits there.
  penRide->StepRiders();
  EXPECT_FALSE(penRide->en_plfLocalFlags & PLF_ON);

  penGunner->RegisterOnRide(penRide, IDENT("Gunner"), 0);
  penGunner->SetRiding();
  penDriver->RegisterOnRide(penRide, IDENT("Driver"), 0);
  // The driver is registered but still climbing in, which is the state between the two counts
  // below: 2 riders registered, 1 sitting.
  penDriver->en_rsRidingState = RS_ENTERING;
  penGunner->StepRiders();
  penDriver->StepRiders();
  penRide->StepRiders();
  EXPECT_EQ(penRide->en_eaRiders.Count(), 2);
  EXPECT_EQ(penRide->GetCountOfRidersInRide(), 1);
  EXPECT_TRUE(pbrRide->rb_astrNotes.empty());
  // One pair of events for two registered riders: the driver's pair has to wait until it sits.
  EXPECT_EQ(re.re_astrSent, VS({"StartedRiding", "NewRider"}));

  penDriver->SetRiding();
  // Three rounds of steps, because one round could not show that the events and the turning on
  // happen once and are not repeated at each step.
  for (INDEX i = 0; i < 3; i++) {
    penDriver->StepRiders();
    penRide->StepRiders();
  }
  EXPECT_TRUE(penRide->en_plfLocalFlags & PLF_ON);
  EXPECT_EQ(pbrRide->rb_astrNotes, VS({"TurnedOn"}));
  // The second pair belongs to the driver, and the event for all riders comes after it, once the
  // last one sits.
  EXPECT_EQ(re.re_astrSent, VS({"StartedRiding", "NewRider", "StartedRiding", "NewRider", "AllRidersSittingInRide"}));
  // With all its riders in, the ride's brain works in full again.
  EXPECT_EQ(pbrRide->en_ulExecutionAbilities, 0xFFFFFFFFUL);

  // The operator leaving turns the ride off; the gunner still sits.
  penDriver->FallOutFromTheRide();
  // No step is run after the fall: the ride is off and the driver is out of its list as soon as
  // the call returns.
  EXPECT_FALSE(penRide->en_plfLocalFlags & PLF_ON);
  EXPECT_EQ(pbrRide->rb_astrNotes, VS({"TurnedOn", "TurnedOff"}));
  EXPECT_EQ(penRide->en_eaRiders.Count(), 1);
  // Another rider sitting down makes all riders sit once more.
  re.re_astrSent.clear();
  // The gunner is put back to entering and the ride steps once, so that it sees a rider who is not
  // sitting. Only after that can all riders sitting be news again.
  penGunner->en_rsRidingState = RS_ENTERING;
  penRide->StepRiders();
  penGunner->SetRiding();
  penRide->StepRiders();
  // The second step checks that the event is not sent again while nothing changes.
  penRide->StepRiders();
  EXPECT_EQ(re.re_astrSent, VS({"AllRidersSittingInRide"}));
}

TEST_F(Riding, ARideWithoutOperatorSeatIsOnAndItsRidersHearWhenRidingStartsAndStops) {
  CRecordingEvents re({"StartedRiding", "StoppedRiding", "NewRider"});
  CPuppetEntity *penRide = NewRide({"Back"});
  CPuppetEntity *penRider = NewRider();
  CRdtBrain *pbrRider = GiveBrain(penRider);
  SitOn(penRider, penRide, "Back");
  EXPECT_TRUE(penRide->en_plfLocalFlags & PLF_ON);
  EXPECT_TRUE(penRider->en_plfLocalFlags & PLF_CURRENTLY_RIDING);
  // GetRide gives the ride itself here, while the flag above tells that the riding has started.
  EXPECT_EQ(penRider->GetRide().Get(), penRide);
  // Riding ends by the state alone; the ride keeps the rider registered.
  penRider->en_rsRidingState = RS_EXITING;
  penRider->StepRiders();
  EXPECT_FALSE(penRider->en_plfLocalFlags & PLF_CURRENTLY_RIDING);
  // Its own first step found the rider, a ride without operator seat, on.
  EXPECT_EQ(pbrRider->rb_astrNotes, VS({"StartRiding", "TurnedOn", "stopped"}));
  EXPECT_EQ(re.re_astrSent, VS({"StartedRiding", "NewRider", "StoppedRiding"}));
  // Unregistering is the separate second half of leaving: it clears the rider's handle, sets the
  // way to the seat to -1 for none, and takes the rider out of the ride's list.
  penRider->UnregisterFromRide();
  EXPECT_EQ(penRider->en_henRide.Get(), nullptr);
  EXPECT_EQ(penRider->en_iWayToSeat, -1);
  EXPECT_EQ(penRide->en_eaRiders.Count(), 0);
}

TEST_F(Riding, ARiderThatDiesGoesOrRidesElsewhereIsLostAtTheRidesNextStep) {
  // Four ways to lose a rider without it unregistering: a full kill, only the alive flag cleared,
  // the entity deleted, and the rider's handle pointed at another ride.
  enum Loss { KILLED, DIES, DELETED, OTHER_RIDE };
  for (const Loss l : {KILLED, DIES, DELETED, OTHER_RIDE}) {
    // Made anew in each pass, so that exactly one lost rider is counted for each way.
    CRecordingEvents re({"RiderLost"});
    CPuppetEntity *penRide = NewRide({"Back", "Front"});
    CPuppetEntity *penOther = NewRide({"Back"});
    CPuppetEntity *penLost = NewRider();
    CPuppetEntity *penStays = NewRider();
    SitOn(penLost, penRide, "Back");
    SitOn(penStays, penRide, "Front");
    ASSERT_EQ(penRide->en_eaRiders.Count(), 2);
    if (l == KILLED) penLost->KillWithDirection(0.0f, 0.0f, 0.0f, DMT_NONE, IDENT(), nullptr);
    if (l == DIES) penLost->en_pnfNetFlags &= ~(ULONG)PNF_ALIVE;
    if (l == DELETED) penLost->Delete();
    if (l == OTHER_RIDE) penLost->en_henRide = penOther;
    // Nothing has told the ride yet, so its list still counts 2; cleaning up is left to its next
    // step.
    EXPECT_EQ(penRide->en_eaRiders.Count(), 2) << l;
    penRide->StepRiders();
    ASSERT_EQ(penRide->en_eaRiders.Count(), 1) << l;
    // The count alone would also fit if the wrong rider had been dropped, so the one that is left
    // is checked too.
    EXPECT_EQ(penRide->en_eaRiders[0].Get(), penStays) << l;
    EXPECT_EQ(re.re_astrSent, VS({"RiderLost"})) << l;
  }
}

TEST_F(Riding, StoredToolsComeBackAfterRidingButToolsPickedFromTheWorldDoNot) {
  CLogLines ll(LL_WARNING);
  CPuppetEntity *penRide = NewRide({"Back"});
  CPuppetEntity *penCrate = NewRider();
  const Ptr<CCharacterTool> pctAxe = NewRidingTool("Axe");
  const Ptr<CCharacterTool> pctCrate = NewRidingTool("Crate");
  // The same two tools are given to an ordinary rider and to a mounted one. The ordinary rider
  // goes from 2 wanted tools to 0 with 1 stored, and gets 1 back; the mounted one has 2 throughout
  // and stores none.
  for (const BOOL bMountee : {FALSE, TRUE}) {
    CPuppetEntity *penRider = NewRider();
    penRider->en_bMountee = bMountee;
    penRider->en_adctDesiredCharacterTools.Push().dct_pctTool = pctAxe;
    CDesiredCharacterTool &dctPicked = penRider->en_adctDesiredCharacterTools.Push();
    dctPicked.dct_pctTool = pctCrate;
    // The entity it was picked from is what marks this tool as taken from the world, and so as one
    // that is not stored.
    dctPicked.dct_henPickedEntity = penCrate;
    penRider->RegisterOnRide(penRide, IDENT("Back"), 0);
    // A mounted character keeps what it holds.
    EXPECT_EQ(penRider->en_adctDesiredCharacterTools.Count(), bMountee ? 2 : 0);
    EXPECT_EQ(penRider->en_adctStoredToolsBeforeRiding.Count(), bMountee ? 0 : 1);
    penRider->UnregisterFromRide();
    const INDEX ctBack = penRider->en_adctDesiredCharacterTools.Count();
    // An assertion, because the next line reads the first tool and must not do so on an empty
    // list.
    ASSERT_EQ(ctBack, bMountee ? 2 : 1);
    EXPECT_EQ(penRider->en_adctDesiredCharacterTools[0].dct_pctTool.Get(), pctAxe.Get());
    EXPECT_EQ(penRider->en_adctStoredToolsBeforeRiding.Count(), 0);
  }
  // Taking the lines also empties the log, so the message looked for below can only come from the
  // double registration.
  EXPECT_TRUE(ll.Take().empty());
  // Registering twice is reported and still registers.
  CPuppetEntity *penRider = NewRider();
  SitOn(penRider, penRide, "Back");
  // The second registration uses way 1 where SitOn used 0, so the changed way shows that it went
  // through in spite of the message.
  penRider->RegisterOnRide(penRide, IDENT("Back"), 1);
  EXPECT_TRUE(ll.Has("Rider tried to register twice onto same ride\n"));
  EXPECT_EQ(penRider->en_iWayToSeat, 1);
}

TEST_F(Riding, AtTheRidesDeathRidersOfDeadlySeatsDieAndTheOthersAreOrderedOut) {
  CPuppetEntity *penRide = NewRide({"Turret", "Back", "Roof"});
  // The flag is set on this ride's own parameters, and on one seat only, so that the riders differ
  // by their seats.
  SeatData(penRide, "Turret")->psd_sfSeatFlags = SF_RIDER_DIES_WITH_RIDE;
  CPuppetEntity *penGunner = NewRider();
  CPuppetEntity *penPassenger = NewRider();
  CPuppetEntity *penClimbing = NewRider();
  CRdtBrain *pbrGunner = GiveBrain(penGunner);
  CRdtBrain *pbrPassenger = GiveBrain(penPassenger);
  CRdtBrain *pbrClimbing = GiveBrain(penClimbing);
  pbrPassenger->rb_bTeleports = TRUE;
  SitOn(penGunner, penRide, "Turret");
  SitOn(penPassenger, penRide, "Back");
  // This rider is registered and on its way in but never seated, as the third case next to the
  // deadly and the ordinary seat.
  penClimbing->RegisterOnRide(penRide, IDENT("Roof"), 0);
  penClimbing->en_rsRidingState = RS_ENTERING;
  penClimbing->StepRiders();
  // Sitting down has left notes of its own; they are cleared so that the lists below hold only
  // what the death causes.
  pbrGunner->rb_astrNotes.clear();
  pbrPassenger->rb_astrNotes.clear();
  pbrClimbing->rb_astrNotes.clear();

  penRide->ReleaseRidersAtDeath();
  // The gunner dies by its seat's flag alone, as its brain was told nothing special.
  EXPECT_FALSE(penGunner->en_pnfNetFlags & PNF_ALIVE);
  // The passenger's brain teleports: it is off the ride at once.
  EXPECT_EQ(pbrPassenger->rb_astrNotes, VS({"exit", "stopped"}));
  EXPECT_EQ(penPassenger->en_henRide.Get(), nullptr);
  EXPECT_EQ(penPassenger->en_rsRidingState, RS_NOT_RIDING);
  // Only seated riders are released.
  EXPECT_TRUE(pbrClimbing->rb_astrNotes.empty());
  EXPECT_EQ(penClimbing->en_henRide.Get(), penRide);
}

TEST_F(Riding, ABrainThatWalksLeavesTheRideWhenItsExitIsOver) {
  CLogLines ll(LL_INFO);
  CPuppetEntity *penRide = NewRide({"Back"});
  CPuppetEntity *penRider = NewRider();
  CRdtBrain *pbr = GiveBrain(penRider);
  SitOn(penRider, penRide, "Back");
  // Neither while entering nor leaving another ride.
  for (const BrainState bs : {BS_ENTERING_RIDE, BS_EXITING_FROM_RIDE}) {
    // In both states the brain refuses to exit, so the rider must still be on the ride after each
    // call.
    pbr->en_bsState = bs;
    pbr->ExitFromRide();
    EXPECT_EQ(penRider->en_henRide.Get(), penRide);
  }
  pbr->en_bsState = BS_DEFAULT;
  // The plain puppet cannot climb: its exit is over at once.
  penRide->ExitAllRidersFromRide();
  EXPECT_EQ(penRider->en_henRide.Get(), nullptr);
  // The ride climbed from is remembered apart from the ride ridden, so it is still set although
  // the rider is off.
  EXPECT_EQ(penRider->en_henCurrentClimbingRide.Get(), penRide);
  EXPECT_EQ(pbr->en_bsState, BS_DEFAULT);
  EXPECT_EQ(penRide->en_eaRiders.Count(), 0);
  // Entering is over at once too, with a word.
  ll.Take();
  // Called directly on the puppet, with no brain order before it; the log was emptied first so
  // that the message must stem from this call.
  penRider->PlayEnteringIntoRideSequence(penRide, penRide, IDENT("Back"), 0);
  EXPECT_TRUE(ll.Has("Base puppet doesn't know how to enter a ride\n"));
}

TEST_F(Riding, FallingOutResetsOnlyALivingRidersState) {
  CPuppetEntity *penRide = NewRide({"Back", "Front"});
  for (const BOOL bAlive : {TRUE, FALSE}) {
    CPuppetEntity *penRider = NewRider();
    SitOn(penRider, penRide, "Back");
    penRider->en_psState = PS_GENERIC_ANIMATION;
    // Cleared only after sitting down, as the ride would not keep a rider that is dead from the
    // start.
    if (!bAlive) penRider->en_pnfNetFlags &= ~(ULONG)PNF_ALIVE;
    penRider->FallOutFromTheRide();
    EXPECT_EQ(penRider->en_henRide.Get(), nullptr);
    EXPECT_EQ(penRider->en_rsRidingState, RS_NOT_RIDING);
    EXPECT_EQ(penRider->en_idSeat, IDENT());
    EXPECT_NE(penRider->en_pmch, nullptr);
    // Being off the ride is the same for both, but a dead rider keeps the state it had, so falling
    // out does not undo what its death left running.
    EXPECT_EQ(penRider->en_psState, bAlive ? PS_DEFAULT : PS_GENERIC_ANIMATION) << bAlive;
  }
  // A ride drops all its riders at once.
  CPuppetEntity *penBack = NewRider();
  CPuppetEntity *penFront = NewRider();
  SitOn(penBack, penRide, "Back");
  SitOn(penFront, penRide, "Front");
  // One call on the ride empties the list that it walks over, so both riders are checked and not
  // only the first.
  penRide->FallOutAllRidersFromRide();
  EXPECT_EQ(penBack->en_henRide.Get(), nullptr);
  EXPECT_EQ(penFront->en_henRide.Get(), nullptr);
  EXPECT_EQ(penRide->en_eaRiders.Count(), 0);
}

TEST_F(Riding, ASeatsRiderMechanismFallsBackToTheDefault) {
  CPuppetEntity *penRider = NewRider();
  CPuppetSeatData psd;
  // Three steps of choice: no seat gives an empty name, a seat that names no mechanism gives
  // "Default", and a named one is used as it is.
  EXPECT_EQ(penRider->GetRiderMechanism(nullptr), IDENT());
  EXPECT_EQ(penRider->GetRiderMechanism(&psd), IDENT("Default"));
  psd.psd_idRiderMechanism = IDENT("Sitting");
  EXPECT_EQ(penRider->GetRiderMechanism(&psd), IDENT("Sitting"));
}

TEST_F(Riding, UprightingReusesItsJointAndAlwaysEndsAfterTenSeconds) {
  // Never upright enough: only the time ends the uprighting.
  plf_ggp.ggp_fWheeledVehicleFallOutPitch = -1.0f;
  CPuppetEntity *penRide = NewRide({"Back"});
  // The joint below is tied to the ride's body, so there is no point in going on without one.
  ASSERT_NE(penRide->en_pbo, nullptr);
  CPuppetEntity *penFixer = NewRider();
  penRide->StartAutoFixing(penFixer);
  EXPECT_EQ(penRide->en_psState, PS_AUTO_FIXING_RIDE);
  EXPECT_EQ(penRide->en_henFixer.Get(), penFixer);
  CBalanceJoint *pjo = dynamic_cast<CBalanceJoint *>(penRide->en_hjoCorrection.Get());
  ASSERT_NE(pjo, nullptr);
  EXPECT_FLOAT_EQ(pjo->jo_fMotorForce, 150000.0f);
  // The game parameter is in degrees a second, the joint's motor in radians.
  EXPECT_FLOAT_EQ(pjo->jo_fMotorVelocity, plf_ggp.ggp_fWheeledVehicleCorrectionVelocity * 3.14159265f / 180.0f);
  EXPECT_EQ(pjo->jo_pboSrc, penRide->en_pbo);
  EXPECT_EQ(pjo->jo_pboDst, nullptr);
  RunFor(5.0f);
  // Starting again after 5 seconds keeps the joint but begins the ten seconds anew. The ride is
  // thus still being fixed 9.8 seconds later, 14.8 after the first start, and done at 10.1. Had
  // the first start counted, it would have ended 5 seconds after this line.
  penRide->StartAutoFixing(nullptr);
  EXPECT_EQ(penRide->en_hjoCorrection.Get(), pjo);
  RunFor(9.8f);
  EXPECT_EQ(penRide->en_psState, PS_AUTO_FIXING_RIDE);
  RunFor(0.3f);
  EXPECT_EQ(penRide->en_psState, PS_DEFAULT);
  EXPECT_EQ(penRide->en_hjoCorrection.Get(), nullptr);
  // The script's callback ends it early.
  penRide->StartAutoFixing(nullptr);
  // No simulation step runs between the start and this call, so the end comes from the callback
  // and not from the time.
  penRide->FinishedRideFixing();
  EXPECT_EQ(penRide->en_psState, PS_DEFAULT);
  EXPECT_EQ(penRide->en_hjoCorrection.Get(), nullptr);
}

}  // namespace
