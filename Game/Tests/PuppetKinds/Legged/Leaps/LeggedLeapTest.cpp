// Leap attacks of a legged puppet: unknown leaps, the take-off towards the
// look target, the contact rules (the first half second, the first puppet
// touched, authority, run-away), the chain of animations, turn and wait that
// ends a leap, a leap whose attack went away, and one real leap in a world.
#include "Game/Tests/PuppetKinds/Legged/Leaps/LeapsWorld.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Numeric/ScalarFunctions.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Drives a leap by hand in most tests: Leap() starts it, AgeLeap() makes it look older, and
// TouchFloor() or a built contact stands in for what the physics would report. Calling them in
// that order lets a test check one contact rule without waiting for a jump to come down. Once the
// leap has landed, the tests read the puppet's state and flags, or count the ticks it still spends
// in LPS_LEAP. The last test leaves the whole leap to the stepped world.
class LeggedLeap : public LeggedLeapsFixture {
protected:
  // A puppet standing at the position, stepped until it stands.
  CGenericLeggedPuppetEntity *NewStanding(const Vector3f &vPosition) {
    // The tests call Steps() themselves after placing their puppets, so that all of them settle
    // together.
    CGenericLeggedPuppetEntity *pen = NewPuppet(vPosition);
    return pen;
  }
  // The leap's start lies that long ago; the core's contact handling left a
  // floor below.
  static void AgeLeap(CLeggedPuppetEntity *pen, FLOAT fSeconds) {
    // Moving the start into the past makes now minus start equal fSeconds without a step. With
    // 0.25 the leap looks a quarter of a second old, while the puppet has not moved.
    pen->en_tmLeapAttackStarted = prjGetCurrentTime() - simSecondsToTime(fSeconds);
    pen->en_vFloorNormal = Vector3f(0, -1, 0);
  }
  // Hands the floor contact straight to the handler, at the puppet's own position. The result
  // depends on the leap's age and on en_vFloorNormal, so AgeLeap() has to come first.
  void TouchFloor(CLeggedPuppetEntity *pen) {
    pen->OnLeapContact(Contact(pen, pwf_phuFloor, PlacementOf(pen).v));
  }
};

}  // namespace

TEST_F(LeggedLeap, AnUnknownLeapIsLoggedAndReturnsThePuppetToTheDefaultState) {
  // An attack without an animation: the name is found, but the leap can't be played. "Missing"
  // covers the other way, a name that was never added.
  AddLeap("Silent").la_idAnimation = IDENT();
  CGenericLeggedPuppetEntity *pen = NewStanding(Vector3f(0, 0, 0));
  Steps(2);
  // The expected message quotes this id, so it needs a known value.
  pen->en_idPuppet = IDENT("Grunt");
  for (const char *strLeap : {"Missing", "Silent"}) {
    // Starting each pass from idle makes PS_DEFAULT afterwards a change that the refused leap
    // itself made; the second pass would otherwise begin in the state the first one left.
    pen->SetState(PS_IDLE);
    CBrainEntity *pbr = pen->GetBrain();
    ASSERT_NE(pbr, nullptr);
    // Zeroed so that the later match with the current time proves that the refused leap stamps the
    // end of an action.
    pbr->en_tmLastActionEnd = Time{0};
    CLogLines ll;
    pen->Leap(IDENT(strLeap));
    EXPECT_TRUE(ll.Has(std::string("Leap attack \"") + strLeap +
                       "\" for character \"Grunt\" doesn't exist or is not properly defined in character.\n"))
      << strLeap;
    EXPECT_EQ(pen->en_psState, PS_DEFAULT) << strLeap;
    EXPECT_EQ(pbr->en_tmLastActionEnd.value, prjGetCurrentTime().value) << strLeap;
  }
}

TEST_F(LeggedLeap, ALeapTakesOffTowardsItsLookTargetAtItsOwnUpSpeed) {
  CLeapAttack &la = AddLeap("Pounce");
  la.la_fForwardVelocityMultiplier = 1.5f;
  la.la_fUpVelocityImpulse = 4.0f;
  CGenericLeggedPuppetEntity *pen = NewStanding(Vector3f(0, 0, 0));
  // High above: the up speed does not follow the target's height.
  CGenericLeggedPuppetEntity *penTarget = NewStanding(Vector3f(3, 5, -4));
  Steps(2);
  pen->SetLookTarget(penTarget);
  pen->Leap(IDENT("Pounce"));
  ASSERT_EQ(pen->en_psState, LPS_LEAP);
  EXPECT_STREQ(pen->en_idCurrentAttackID.GetName(), "Pounce");
  // The direction is normalized in three dimensions, so height takes its share. From the origin to
  // about (3, 5, -4) the length is about 7.07, which gives x 0.42 and z -0.57, or 0.64 and -0.85
  // after the multiplier of 1.5.
  const Vector3f vDir = Normalize(penTarget->GetPlacement().v - pen->GetPlacement().v);
  EXPECT_NEAR(pen->en_vDesiredTempoAbs.x, vDir.x * 1.5f, 1e-4f);
  EXPECT_NEAR(pen->en_vDesiredTempoAbs.z, vDir.z * 1.5f, 1e-4f);
  // The vertical tempo is a fraction of the jump speed, so multiplying the two gives back the
  // impulse of 4. The lower bound of 0.1 is part of the expectation: it keeps the division finite
  // for a puppet that can't jump.
  EXPECT_NEAR(pen->en_vDesiredTempoAbs.y * std::max(pen->GetJumpSpeed(), 0.1f), 4.0f, 1e-4f);
  // The leap holds its heading as long as no random spread is set; with a spread the multiplier
  // becomes 1, as checked in the loop below.
  EXPECT_EQ(pen->en_fTurningVelocityMultiplier, 0.0f);
  EXPECT_TRUE(pen->en_bLookAhead);
  EXPECT_FALSE(pen->en_bAutoAnimations);
  // With this bit cleared the operator's move is not applied during the leap. It has to come back
  // when the leap ends, which the test of the attack that went away checks.
  EXPECT_EQ(pen->en_ulPuppetExecutionAbilities & PEAF_APPLY_OPERATOR_MOVE, 0u);

  // A spread of 30 degrees about the target's heading, free to turn.
  la.la_fHeadingRandomAngle = 30.0f;
  // A heading of zero looks along -z, hence both minus signs. For x 3 and z -4 this is atan2(-3,
  // 4), about -36.9 degrees.
  const FLOAT fTargetHeading = std::atan2(-vDir.x, -vDir.z);
  // Both start values lie outside the range of a wrapped angle in radians, so the first draw
  // replaces them.
  FLOAT fLowest = 10.0f, fHighest = -10.0f;
  for (INDEX i = 0; i < 20; i++) {
    pen->Leap(IDENT("Pounce"));
    const Vector3f &t = pen->en_vDesiredTempoAbs;
    // Wrapping the difference keeps it small even where the two headings lie on either side of 180
    // degrees.
    const FLOAT fOff = mthWrapAngle(std::atan2(-t.x, -t.z) - fTargetHeading);
    fLowest = std::min(fLowest, fOff);
    fHighest = std::max(fHighest, fOff);
    EXPECT_EQ(pen->en_fTurningVelocityMultiplier, 1.0f);
  }
  // The attack holds its spread in degrees while the offsets are in radians: 30 degrees are about
  // 0.524, with a small margin for rounding.
  EXPECT_GE(fLowest, -30.0f * 3.14159265f / 180.0f - 1e-4f);
  EXPECT_LE(fHighest, 30.0f * 3.14159265f / 180.0f + 1e-4f);
  // More than 0.1 rad, about 5.7 degrees, between the extremes shows that the heading is drawn
  // anew for a leap and is not one fixed offset.
  EXPECT_GT(fHighest - fLowest, 0.1f);
}

TEST_F(LeggedLeap, AGroundContactInTheFirstHalfSecondDoesNotEndALeap) {
  // Without a run-away period the landing leads straight to PS_DEFAULT. With one, the puppet would
  // stay in LPS_LEAP after the touch, and the state could not tell whether the contact had
  // counted.
  AddLeap("Pounce").la_fRunAwayTime = 0.0f;
  CGenericLeggedPuppetEntity *pen = NewStanding(Vector3f(0, 0, 0));
  Steps(2);
  // The limit itself already counts: at 0.49 s the touch is ignored, at 0.5 s it ends the leap.
  const struct {
    FLOAT fAge;
    BOOL bEnds;
  } aCases[] = {{0.0f, FALSE}, {0.25f, FALSE}, {0.49f, FALSE}, {0.5f, TRUE}, {2.0f, TRUE}};
  for (const auto &c : aCases) {
    pen->Leap(IDENT("Pounce"));
    AgeLeap(pen, c.fAge);
    TouchFloor(pen);
    EXPECT_EQ(pen->en_bLeapGroundTouched, c.bEnds) << c.fAge;
    EXPECT_EQ(pen->en_psState, c.bEnds ? PS_DEFAULT : LPS_LEAP) << c.fAge;
  }
  // Only a contact below 0.8 counts (seen from the puppet, a floor is -1).
  pen->Leap(IDENT("Pounce"));
  AgeLeap(pen, 1.0f);
  // At one second the leap is old enough to end, so it is the normal alone, 1 against the limit of
  // 0.8, that keeps it going.
  pen->en_vFloorNormal = Vector3f(0, 1, 0);
  TouchFloor(pen);
  EXPECT_EQ(pen->en_psState, LPS_LEAP);
}

TEST_F(LeggedLeap, ALeapThatTouchedItsTargetDoesNotRunAway) {
  CLeapAttack &la = AddLeap("Pounce");
  CGenericLeggedPuppetEntity *pen = NewStanding(Vector3f(0, 0, 0));
  CGenericLeggedPuppetEntity *penTarget = NewStanding(Vector3f(0, 0, -3));
  Steps(2);
  // Running on needs both a target that was not touched and a run-away time above zero; the rows
  // take away one of the two in turn.
  const struct {
    BOOL bTouchesTarget;
    FLOAT fRunAway;
    BOOL bRunsOn;
  } aCases[] = {{TRUE, 1.0f, FALSE}, {FALSE, 1.0f, TRUE}, {FALSE, 0.0f, FALSE}};
  for (const auto &c : aCases) {
    // la refers to the attack the puppet looks up, so a change here takes effect with the next
    // Leap().
    la.la_fRunAwayTime = c.fRunAway;
    pen->SetLookTarget(penTarget);
    pen->Leap(IDENT("Pounce"));
    // The contact comes right after the take-off, at age zero, and counts all the same: the
    // half-second rule holds for the ground, not for puppets.
    if (c.bTouchesTarget) pen->OnLeapContact(Contact(pen, HullOf(penTarget), Vector3f(0, 1, -2.6f)));
    // The flag reads the other way round from its name: it is true while the target is still
    // untouched and turns false with the touch.
    EXPECT_EQ(pen->en_bLeapFoeHit, !c.bTouchesTarget);
    // At 0.6 s the leap is past the half second, so the floor contact that follows counts.
    AgeLeap(pen, 0.6f);
    TouchFloor(pen);
    ASSERT_EQ(pen->en_psState, c.bRunsOn ? LPS_LEAP : PS_DEFAULT) << c.bTouchesTarget << " " << c.fRunAway;
    EXPECT_TRUE(pen->en_bAutoAnimations);
    if (!c.bRunsOn) continue;
    // Straight on at full tempo, for the run-away period.
    EXPECT_EQ(pen->en_mtMoveType, MT_DESIRED_TEMPO_LOOK);
    // The difference to the front direction is close to zero only if the tempo has both that
    // direction and length one.
    EXPECT_LT(Length(pen->en_vDesiredTempoAbs - pen->GetFrontDir()), 1e-5f);
    // The count starts after the landing, so it measures the run-away period alone. The cap of 300
    // ticks keeps a leap that never ends from hanging the test.
    EXPECT_NEAR(TicksIn(pen, LPS_LEAP, 300) * LWW_TICK, c.fRunAway, 0.03f);
    EXPECT_EQ(pen->en_psState, PS_DEFAULT);
  }
}

TEST_F(LeggedLeap, ALeapThatTouchesTwoPuppetsDamagesAndKicksOnlyTheFirstWithAuthority) {
  CLeapAttack &la = AddLeap("Pounce");
  la.la_slInflictedDamage = 30;
  la.la_fFoeKickImpulse = 400.0f;
  la.la_fLaunchPitch = 45.0f;
  CGenericLeggedPuppetEntity *pen = NewStanding(Vector3f(0, 0, 0));
  CGenericLeggedPuppetEntity *penFirst = NewStanding(Vector3f(-1.5f, 0, -2));
  CGenericLeggedPuppetEntity *penSecond = NewStanding(Vector3f(1.5f, 0, -2));
  Steps(20);
  // A connected client has no authority over damage; the assertion in the loop confirms that this
  // state really gives that answer.
  SNetworkState nsClient;
  nsClient.ns_bInterface = TRUE;
  nsClient.ns_bConnectedClient = TRUE;
  for (const BOOL bAuthority : {TRUE, FALSE}) {
    // Health is read anew in each pass, because the pass with authority has already taken 30 from
    // the first puppet.
    const SLONG slFirst = penFirst->GetHealth(), slSecond = penSecond->GetHealth();
    // The leap starts before the network state is switched, so just the two contacts run as the
    // client.
    pen->Leap(IDENT("Pounce"));
    netSetState(bAuthority ? llf_nsSaved : nsClient);
    ASSERT_EQ(netHasAuthority(), bAuthority);
    // The normal is the unit vector from the leaper to this puppet: (-1.5, -2) divided by its
    // length of 2.5 gives (-0.6, -0.8). The second contact mirrors it in x.
    pen->OnLeapContact(Contact(pen, HullOf(penFirst), Vector3f(-1, 1, -1.6f), Vector3f(-0.6f, 0, -0.8f)));
    pen->OnLeapContact(Contact(pen, HullOf(penSecond), Vector3f(1, 1, -1.6f), Vector3f(0.6f, 0, -0.8f)));
    // Put back before anything else runs, so that the steps at the end of the pass have the usual
    // authority again.
    netSetState(llf_nsSaved);
    Vector3f vFirst(0, 0, 0), vSecond(0, 0, 0);
    penFirst->GetLinearVelocity(vFirst);
    penSecond->GetLinearVelocity(vSecond);
    // In the second pass this must be false although the first one set it, so a new leap has to
    // clear it.
    EXPECT_EQ(pen->en_bAttackDamageApplied, bAuthority);
    EXPECT_EQ(penFirst->GetHealth(), bAuthority ? slFirst - 30 : slFirst);
    EXPECT_EQ(penSecond->GetHealth(), slSecond);
    // Kicked up and forward (the leaper's -z), as the attack's pitch says.
    EXPECT_EQ(vFirst.y > 1.0f && vFirst.z < -1.0f, bAuthority) << vFirst.y << " " << vFirst.z;
    EXPECT_LT(std::fabs(vSecond.y), 1.0f);
    // No floor contact was given, so the leap is ended by hand. The hundred steps then let the
    // kicked puppet come down, or its old speed would pass for a kick in the next round.
    pen->SetState(PS_DEFAULT);
    Steps(100);
  }
}

TEST_F(LeggedLeap, ALeapWhoseAttackWentAwayStopsWhereItIsAndReportsOncePerPlace) {
  CLeapAttack &la = AddLeap("Pounce");
  CGenericLeggedPuppetEntity *pen = NewStanding(Vector3f(0, 0, 0));
  Steps(2);
  pen->Leap(IDENT("Pounce"));
  // The running leap keeps the name "Pounce", so renaming the attack makes each later lookup fail
  // while the state is still LPS_LEAP.
  la.la_idName = IDENT("Reloaded");
  // The counter covers the whole run, so the test compares the difference.
  const INDEX ctBefore = dbgGetCodeGuardReportCount();
  for (INDEX i = 0; i < 2; i++) {
    AgeLeap(pen, 1.0f);
    TouchFloor(pen);
    pen->Leap_AnimationAfterRunningAway();
    pen->Leap_AfterRunAwayAnimation();
  }
  // Three places look the attack up: the ground contact and the two steps called after it. Two
  // rounds make six failed lookups, but a place reports just the first time.
  EXPECT_EQ(dbgGetCodeGuardReportCount() - ctBefore, 3);
  EXPECT_EQ(pen->en_psState, LPS_LEAP);
  EXPECT_FALSE(pen->en_bLeapGroundTouched);
  // Another state ends it as any leap.
  pen->SetState(PS_DEFAULT);
  // Leaving the state clears the attack's name and gives back the ability that Leap() took away,
  // even though the attack itself can't be found any more.
  EXPECT_TRUE(pen->en_idCurrentAttackID.IsEmpty());
  EXPECT_NE(pen->en_ulPuppetExecutionAbilities & PEAF_APPLY_OPERATOR_MOVE, 0u);
}

TEST_F(LeggedLeap, TheEndOfALeapWaitsForItsAnimationsTurnAndWait) {
  CLeapAttack &la = AddLeap("Pounce");
  CGenericLeggedPuppetEntity *pen = NewStanding(Vector3f(0, 0, 0));
  CGenericLeggedPuppetEntity *penAhead = NewStanding(Vector3f(0, 0, -5));
  Steps(2);
  // fSeconds is the time from the landing to PS_DEFAULT. Turning to a target takes time even when
  // it is already in front: a wait of 0.5 s ends after 1 s. Without a target there is nothing to
  // turn to, and a wait of 0.3 s stays 0.3 s.
  const struct {
    const char *strCase;
    const char *strBefore;
    FLOAT fBeforeProbability;
    BOOL bRotate;
    BOOL bTarget;
    const char *strAfter;
    FLOAT fWait;
    FLOAT fSeconds;
  } aCases[] = {
    {"nothing", "", 1.0f, FALSE, TRUE, "", 0.0f, 0.0f},
    {"a wait", "", 1.0f, FALSE, TRUE, "", 1.0f, 1.0f},
    // Shorter than the fade: the next step.
    {"a short animation", "BeforeRotate", 1.0f, FALSE, TRUE, "", 0.0f, 0.01f},
    {"an animation never drawn", "BeforeRotate", 0.0f, FALSE, TRUE, "", 0.0f, 0.0f},
    {"turning to a target in front", "", 1.0f, TRUE, TRUE, "", 0.5f, 1.0f},
    {"turning with an animation", "", 1.0f, TRUE, TRUE, "AfterRotate", 0.2f, 0.8f},
    {"turning without a target", "", 1.0f, TRUE, FALSE, "", 0.3f, 0.3f},
  };
  for (const auto &c : aCases) {
    la.la_idBeforeRotateAnimation = IDENT(c.strBefore);
    la.la_fBeforeAnimationProbability = c.fBeforeProbability;
    la.la_bRotateTowardsFoeDuringWait = c.bRotate;
    la.la_idAfterRotateAnimation = IDENT(c.strAfter);
    la.la_fWaitAfterAttackTime = c.fWait;
    pen->SetLookTarget(c.bTarget ? penAhead : nullptr);
    pen->Leap(IDENT("Pounce"));
    // Landed already: the floor's contacts change nothing more.
    pen->en_bLeapGroundTouched = TRUE;
    // Enters the chain behind the contact and the run-away, so the ticks counted below belong to
    // the animations, the turn and the wait.
    pen->Leap_AnimationAfterRunningAway();
    EXPECT_EQ(pen->en_mtMoveType, MT_NONE) << c.strCase;
    EXPECT_NEAR(TicksIn(pen, LPS_LEAP, 600) * LWW_TICK, c.fSeconds, 0.025f) << c.strCase;
    EXPECT_EQ(pen->en_psState, PS_DEFAULT) << c.strCase;
    // Leap() had set the multiplier to zero; turning towards the target needs it back at 1.
    if (c.bRotate) { EXPECT_EQ(pen->en_fTurningVelocityMultiplier, 1.0f) << c.strCase; }
  }
}

TEST_F(LeggedLeap, ARealLeapAtAPuppetInItsWayHitsItOnceAndDoesNotRunAway) {
  CLeapAttack &la = AddLeap("Pounce");
  la.la_fUpVelocityImpulse = 3.0f;
  la.la_slInflictedDamage = 30;
  // Two seconds of running on would make a miss plain to see, because the leap would then last
  // longer than the limit checked at the end.
  la.la_fRunAwayTime = 2.0f;
  CGenericLeggedPuppetEntity *pen = NewStanding(Vector3f(0, 0, 0));
  CGenericLeggedPuppetEntity *penTarget = NewStanding(Vector3f(0, 0, -2.5f));
  Steps(20);
  const SLONG slHealth = penTarget->GetHealth();
  pen->SetLookTarget(penTarget);
  pen->Leap(IDENT("Pounce"));
  FLOAT fHighest = 0.0f;
  INDEX ct = 0;
  // Stops with the leap, or after 300 ticks if it never lands. The highest point is kept on the
  // way, since the puppet is down again when the loop ends.
  for (; ct < 300 && pen->en_psState == LPS_LEAP; ct++) {
    Steps(1);
    fHighest = std::max(fHighest, PlacementOf(pen).v.y);
  }
  // 3 m/s up under the world's gravity of 30 rises 0.15 m; the body stays
  // upright, so only the jump lifts its feet.
  EXPECT_GT(fHighest, 0.1f) << "it did not leave the floor";
  // False means that the target was touched.
  EXPECT_FALSE(pen->en_bLeapFoeHit) << "it did not reach its target";
  EXPECT_EQ(penTarget->GetHealth(), slHealth - 30);
  // Down without the two seconds of running away.
  EXPECT_EQ(pen->en_psState, PS_DEFAULT);
  EXPECT_LT(ct * LWW_TICK, 2.0f);
}
