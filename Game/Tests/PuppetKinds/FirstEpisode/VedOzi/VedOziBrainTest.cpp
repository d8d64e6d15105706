// The Ved-Ozi's brain: the marker commands of its think points, how it
// steps along the chain, the devil commands, the end of the city walk and
// the roars of the hunt.
#include "Game/Tests/PuppetKinds/FirstEpisode/VedOzi/VedOziTestSupport.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/World/Events/EntityEvents.h"

namespace {

using VS = std::vector<std::string>;

// Counts the triggers it hears.
class CVbtTarget : public SBaseEntity {
public:
  INDEX vt_ctTriggers = 0;
  INDEX HandleEvent(const CEntityEvent &ee) override {
    // Other events are swallowed without being counted, so the total reflects triggers alone.
    if (ee.ee_iEventID == EEID_TRIGGER) vt_ctTriggers++;
    return 0;
  }
};

class VedOziBrain : public VedOziFixture {};

}  // namespace

TEST_F(VedOziBrain, AThinkPointWithoutAMarkerOrWithAnUnhandledMomentLogsIt) {
  CLogLines ll(LL_ERROR);
  // The flag sends ThinkPoint down the marker path; with it off the brain thinks as it does on the
  // hunt.
  vo_pbr->en_bExecutingMarkerCommands = TRUE;
  vo_pbr->ThinkPoint();
  EXPECT_EQ(ll.Take(), VS{"VedOzi marker is not set!\n"});
  const struct {
    DevilActionType dat;
    const char *strMoment;
  } aCases[] = {{DAT_RISE, "Rise"}, {DAT_ROAR, "Roar"}, {DAT_HIT_GROUND, "HitGround"}, {DAT_WAIT, "WaitIdle"},
                {DAT_PUNCH, "Punch"}, {DAT_SMASH, "Smash"}};
  for (const auto &c : aCases) {
    // The marker is put in place directly, without a chain, so each case depends on its action
    // alone. No moment is listed as handled here, which is why each one ends in the log.
    vo_pen->en_penAction = NewMarker(c.dat);
    vo_pbr->ThinkPoint();
    EXPECT_EQ(ll.Take(), VS{std::string("VedOzi didn't handle AI moment \"") + c.strMoment + "\".\n"});
  }
  // Unhandled moments change nothing.
  EXPECT_EQ(vo_pbr->en_tmLastAngry, Time{0});
  // A failed roar must not count as the last one, and a failed idle must not use up or change the
  // wait count.
  EXPECT_EQ(vo_pbr->en_iWaitIdles, 0);
}

TEST_F(VedOziBrain, TheObsoleteAndMarkerOnlyActionsDoNothingAtAThinkPoint) {
  CLogLines ll(LL_ERROR | LL_WARNING);
  vo_pbr->en_bExecutingMarkerCommands = TRUE;
  for (DevilActionType dat : {DAT_NONE, DAT_PUNCH_LEFT, DAT_PUNCH_RIGHT, DAT_JUMP, DAT_SMASH_LEFT, DAT_SMASH_RIGHT,
                              DAT_NEXT_ACTION, DAT_GRAB_LOWER_WEAPONS}) {
    vo_pen->en_penAction = NewMarker(dat);
    vo_pbr->ThinkPoint();
  }
  // Silence is checked on both sides: no moment reached the handler, and neither an error nor a
  // warning was logged.
  EXPECT_TRUE(vo_pbr->vb_astrMoments.empty());
  EXPECT_TRUE(ll.Lines().empty());
  EXPECT_EQ(vo_pen->en_dsDevilState, DS_NOT_EXISTING);
}

TEST_F(VedOziBrain, AWaitMarkerIdlesItsCountBeforeItAdvancesAndTheLastMarkerRepeats) {
  vo_pbr->vb_setHandled = {"WaitIdle", "Roar"};
  // A positive count is spent in idles, while zero and a negative count must both let the brain go
  // on without idling.
  for (INDEX ctIdles : {2, 0, -3}) {
    SCOPED_TRACE(ctIdles);
    CVQ1VedOziMarkerEntity *penStart = NewMarker(DAT_RISE);
    CVQ1VedOziMarkerEntity *penWait = NewMarker(DAT_WAIT, Vector3f(0, 0, 0), ctIdles);
    CVQ1VedOziMarkerEntity *penRoar = NewMarker(DAT_ROAR);
    Chain({penStart, penWait, penRoar});
    vo_pen->en_penAction = penStart;
    vo_pbr->en_bExecutingMarkerCommands = TRUE;
    // Arriving at the wait marker loads its count into en_iWaitIdles as it is, so -3 is stored
    // without being clamped.
    vo_pbr->NextMarker();
    ASSERT_EQ(vo_pen->GetActionMarker(), penWait);
    EXPECT_EQ(vo_pbr->en_iWaitIdles, ctIdles);
    vo_pbr->vb_astrMoments.clear();
    INDEX ctThinks = 0;
    // The limit of five turns a brain stuck on the marker into a failed expectation below instead
    // of an endless loop.
    while (vo_pen->GetActionMarker() == penWait && ctThinks < 5) {
      // Without idles to spend, OnMarkerReached alone has to move the brain on, so no think point
      // is given.
      if (ctIdles > 0) vo_pbr->ThinkPoint();
      vo_pbr->OnMarkerReached();
      ctThinks++;
    }
    EXPECT_EQ(vo_pen->GetActionMarker(), penRoar);
    // One moment is expected for each idle: 2 for a count of 2, and none for 0 or -3, which the
    // maximum raises to 0.
    EXPECT_EQ(vo_pbr->vb_astrMoments.size(), (size_t)std::max<INDEX>(ctIdles, 0));
    // The last marker keeps its place and roars at every think point.
    vo_pbr->vb_astrMoments.clear();
    vo_pbr->OnMarkerReached();
    vo_pbr->ThinkPoint();
    vo_pbr->ThinkPoint();
    EXPECT_EQ(vo_pen->GetActionMarker(), penRoar);
    EXPECT_EQ(vo_pbr->vb_astrMoments, (VS{"Roar", "Roar"}));
  }
}

TEST_F(VedOziBrain, AMarkerTriggersItsTargetAtEveryThinkPointSpentOnIt) {
  CVbtTarget *penTarget = new (mdTypeOf<SBaseEntity>()) CVbtTarget;
  wldAddEntity(penTarget);
  // DAT_NONE raises no moment of its own, which shows that the trigger does not depend on the
  // marker's action.
  CVQ1VedOziMarkerEntity *pen = NewMarker(DAT_NONE);
  pen->en_penTrigger = penTarget;
  vo_pen->en_penAction = pen;
  vo_pbr->en_bExecutingMarkerCommands = TRUE;
  vo_pbr->ThinkPoint();
  vo_pbr->ThinkPoint();
  EXPECT_EQ(penTarget->vt_ctTriggers, 2);
}

TEST_F(VedOziBrain, StopDestroyingStartsTheHuntAsTheLevelsBoss) {
  vo_pbr->vb_setHandled = {"Roar"};
  CVQ1VedOziMarkerEntity *penStop = NewMarker(DAT_STOP_DESTROYING);
  CVQ1VedOziMarkerEntity *penAfter = NewMarker(DAT_NONE);
  Chain({penStop, penAfter});
  vo_pen->en_penAction = penStop;
  vo_pen->en_dsDevilState = DS_DESTROYING_CITY;
  vo_pbr->en_bExecutingMarkerCommands = TRUE;
  // A single think point does the whole change: it ends the marker walk, steps past the stop
  // marker, makes the devil an enemy and registers it as the boss.
  vo_pbr->ThinkPoint();
  EXPECT_FALSE(vo_pbr->en_bExecutingMarkerCommands);
  // The chain has advanced although the brain no longer executes marker commands.
  EXPECT_EQ(vo_pen->GetActionMarker(), penAfter);
  EXPECT_EQ(vo_pen->en_dsDevilState, DS_ENEMY);
  EXPECT_EQ(vo_pen->en_dapAttackPower, DAP_PLAYER_HUNT);
  EXPECT_EQ(vo_pen->en_tsCurrentThreatSensitivity, TS_INFINITE_SENSE);
  EXPECT_EQ(vo_pbr->en_idDesiredState, IDENT("PlayerHunt"));
  EXPECT_EQ(vo_wi.en_henBoss.Get(), vo_pen);
  EXPECT_STREQ(vo_wi.en_strBossName, "Ved-Ozi III");
  EXPECT_EQ(vo_wi.en_cenPuppetsInExisting.Count(), 1);

  // On the hunt it roars when more than 10 s have passed since the last
  // handled roar, and then waits 7.5 to 19.5 s for its next think point.
  StepTo(simSecondsToTime(10.5f));
  vo_pbr->vb_astrMoments.clear();
  vo_pbr->ThinkPoint();
  ASSERT_FALSE(vo_pbr->vb_astrMoments.empty());
  EXPECT_EQ(vo_pbr->vb_astrMoments[0], "Roar");
  EXPECT_EQ(vo_pbr->en_tmLastAngry, simSecondsToTime(10.5f));
  EXPECT_GE(vo_pbr->en_fNextThinkPointDelay, 7.5f);
  // The delay is checked from 7.5 s inclusive up to 12.5 * 1.3 = 16.25 s exclusive.
  EXPECT_LT(vo_pbr->en_fNextThinkPointDelay, 12.5f * 1.3f);
  StepTo(simSecondsToTime(20.0f));
  vo_pbr->vb_astrMoments.clear();
  vo_pbr->ThinkPoint();
  // Only 9.5 s have passed since the roar at 10.5 s, so none is due. Another moment may still come
  // up, hence the check rules out just the roar.
  EXPECT_TRUE(vo_pbr->vb_astrMoments.empty() || vo_pbr->vb_astrMoments[0] != "Roar");
  // An unhandled roar is tried again at every later think point.
  vo_pbr->vb_setHandled.clear();
  // At 21 s the last handled roar is 10.5 s old, so a roar is due again, now with nothing handling
  // it.
  StepTo(simSecondsToTime(21.0f));
  CLogLines ll(LL_ERROR);
  vo_pbr->ThinkPoint();
  vo_pbr->ThinkPoint();
  EXPECT_EQ(ll.Take(), (VS{"VedOzi didn't handle AI moment \"Roar\".\n", "VedOzi didn't handle AI moment \"Roar\".\n"}));
  // The failed tries leave the time at 10.5 s, which is what keeps the roar due at the second
  // think point too.
  EXPECT_EQ(vo_pbr->en_tmLastAngry, simSecondsToTime(10.5f));
}

TEST_F(VedOziBrain, TheMediumPowerAttackPausesSixSecondsInTwelve) {
  vo_pen->en_dapAttackPower = DAP_MEDIUM_POWER_ATTACK;
  StepTo(simSecondsToTime(7.0f));
  vo_pbr->ThinkPoint();
  EXPECT_EQ(vo_pbr->en_fNextThinkPointDelay, 6.0f);
  // The stored walk time is the end of the pause, 7 + 6 = 13 s, and so lies ahead of the current
  // time.
  EXPECT_EQ(vo_pbr->en_tmLastWalkTime, simSecondsToTime(13.0f));
  EXPECT_TRUE(vo_pbr->vb_astrMoments.empty());
}

// The limit is exclusive: 21.5 drops to 1.5, but 21 stays. What is left after a cut is therefore
// more than 1, and the command cannot bring a range to zero or below.
TEST_F(VedOziBrain, DecreasingTheAttackRadiusTakesTwentyOffARangeAboveTwentyOne) {
  const struct {
    FLOAT fRange, fAfter;
  } aCases[] = {{50.0f, 30.0f}, {21.5f, 1.5f}, {21.0f, 21.0f}, {5.0f, 5.0f}, {0.0f, 0.0f}};
  for (const auto &c : aCases) {
    vo_pen->en_fAllowedMovingRange = c.fRange;
    vo_pbr->ExecuteDevilCommand(DC_DECREASE_ATTACK_RADIUS, nullptr, 0.0f, Vector3f(0, 0, 0));
    EXPECT_EQ(vo_pen->en_fAllowedMovingRange, c.fAfter) << c.fRange;
  }
}

TEST_F(VedOziBrain, TheFirstDirectCommandEndsTheCityWalkAndRangesFollowTheirMarker) {
  CVQ1VedOziMarkerEntity *pen = NewMarker(DAT_FORCE_ATTACK_RADIUS, Vector3f(30, 0, 40));
  vo_pbr->en_bExecutingMarkerCommands = TRUE;
  vo_pbr->ExecuteDevilCommand(DC_FORCE_ATTACK_RADIUS, pen, 75.0f, Vector3f(0, 0, 0));
  EXPECT_FALSE(vo_pbr->en_bExecutingMarkerCommands);
  EXPECT_EQ(vo_pen->en_dsDevilState, DS_ENEMY);
  // The radius comes from the command's number, while the centre comes from the marker's
  // placement.
  EXPECT_EQ(vo_pen->en_fAllowedMovingRange, 75.0f);
  EXPECT_EQ(vo_pen->en_vStartPoint, Vector3f(30, 0, 40));
  // The movers hold it within that range of the marker.
  EXPECT_EQ(vo_pen->GetHomePoint(), Vector3f(30, 0, 40));
  // A radius that is no number is no range.
  vo_pbr->ExecuteDevilCommand(DC_FORCE_ATTACK_RADIUS, pen, std::numeric_limits<FLOAT>::infinity(), Vector3f(0, 0, 0));
  EXPECT_EQ(vo_pen->en_fAllowedMovingRange, 0.0f);
  // Raised from zero first, so that the zero checked next must come from the stop command and not
  // from the rejected radius.
  vo_pen->en_fAllowedMovingRange = 40.0f;
  vo_pbr->ExecuteDevilCommand(DC_STOP_MOVING, NewMarker(DAT_STOP_MOVING, Vector3f(1, 2, 3)), 0.0f, Vector3f(0, 0, 0));
  EXPECT_EQ(vo_pen->en_fAllowedMovingRange, 0.0f);
  EXPECT_EQ(vo_pen->en_vStartPoint, Vector3f(1, 2, 3));
  // Forcing an action takes the marker and the walk up again.
  CVQ1VedOziMarkerEntity *penNext = NewMarker(DAT_ROAR);
  vo_pbr->ExecuteDevilCommand(DC_FORCE_ACTION, penNext, 0.0f, Vector3f(0, 0, 0));
  EXPECT_TRUE(vo_pbr->en_bExecutingMarkerCommands);
  EXPECT_EQ(vo_pen->GetActionMarker(), penNext);
  // A command naming an entity of another class does nothing.
  CAicPuppet *penOther = NewPuppet(0);
  // A position used nowhere else in the test; had the command accepted this puppet, the start
  // point would show it.
  penOther->ap_qvPlacement.v = Vector3f(9, 9, 9);
  vo_pbr->en_bExecutingMarkerCommands = FALSE;
  vo_pbr->ExecuteDevilCommand(DC_FORCE_ACTION, penOther, 0.0f, Vector3f(0, 0, 0));
  vo_pbr->ExecuteDevilCommand(DC_STOP_MOVING, penOther, 0.0f, Vector3f(0, 0, 0));
  EXPECT_EQ(vo_pen->GetActionMarker(), penNext);
  EXPECT_FALSE(vo_pbr->en_bExecutingMarkerCommands);
  EXPECT_EQ(vo_pen->en_vStartPoint, Vector3f(1, 2, 3));
  // No target: the action is none.
  vo_pbr->ExecuteDevilCommand(DC_STOP_ATTACK, nullptr, 0.0f, Vector3f(0, 0, 0));
  EXPECT_EQ(vo_pen->GetActionMarker(), nullptr);
}

TEST_F(VedOziBrain, ItsOwnWoundIsOnlyLogged) {
  CLogLines ll(LL_ERROR);
  // Compared with the state before the call, so the test does not depend on which state the
  // fixture starts the brain in.
  const BrainState bs = vo_pbr->en_bsState;
  vo_pbr->OnWound();
  EXPECT_EQ(ll.Take(), VS{"CVQ1VedOziBrainEntity::OnWounded() Dev ivu brain should never get wounded this way!\n"});
  EXPECT_EQ(vo_pbr->en_bsState, bs);
  EXPECT_TRUE(vo_pbr->vb_astrMoments.empty());
}
