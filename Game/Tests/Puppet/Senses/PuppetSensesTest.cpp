// How events and enemy markers change what a puppet perceives, and what its
// foe manager hears of it.
#include "Engine/World/Properties/WorldProperties.h"
#include "Game/Tests/Puppet/AI/PuppetAISupport.h"
#include "Game/AI/Brains/FoeManagerEntity.h"
#include "Game/AI/Navigation/Markers/EnemyMarkerEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/LevelLogic/Logic/VQ1EventSending.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Base/Tests/LogLines.h"

namespace {

class PuppetSenses : public PuppetAIFixture {
protected:
  // The foe manager's think, when it is due 0.00001 s from now; else null.
  FFunctionThunk ThinkInNextStep(CFoeManagerEntity *pfm) {
    // The due time is compared exactly. A think planned for any other time counts as none, so a
    // null result does not mean that the manager has nothing pending.
    Time tm{0};
    const FFunctionThunk pf = PendingCall(pfm, pfm->mdGetDataType(), &tm);
    return tm == Now() + ectDelay(0.00001f) ? pf : nullptr;
  }
  static FFunctionThunk Look(void) { return &mdMethodThunk<&CFoeManagerEntity::LookForFoe>; }
  static FFunctionThunk Track(void) { return &mdMethodThunk<&CFoeManagerEntity::TrackCurrentFoe>; }
  // Sets just the two sense switches; a test that needs another switch, such as en_bStartTactics,
  // sets it on the returned marker.
  static CVQ1EnemyMarkerEntity *NewMarker(BoolEType betBlind, BoolEType betDeaf) {
    CVQ1EnemyMarkerEntity *pen = new (mdTypeOf<CVQ1EnemyMarkerEntity>()) CVQ1EnemyMarkerEntity;
    wldAddEntity(pen);
    pen->en_betBlind = betBlind;
    pen->en_betDeaf = betDeaf;
    return pen;
  }
};

}  // namespace

// From TS_BLINDANDDEAF, ending one sense's loss leaves the other: without blindness it is TS_DEAF.
// The other starting values here go to TS_STANDARD even when the event names the other sense, as
// TS_BLIND with EEID_STOPDEAFNESS shows.
TEST_F(PuppetSenses, StopEventsRestoreOneSenseOfABlindAndDeafPuppetElseBoth) {
  struct {
    EThreatSensitivity tsBefore;
    INDEX iEvent;
    EThreatSensitivity tsAfter;
  } aCases[] = {
    {TS_BLINDANDDEAF, EEID_STOPBLINDNESS, TS_DEAF}, {TS_BLINDANDDEAF, EEID_STOPDEAFNESS, TS_BLIND},
    {TS_BLIND, EEID_STOPBLINDNESS, TS_STANDARD},    {TS_DEAF, EEID_STOPBLINDNESS, TS_STANDARD},
    {TS_BLIND, EEID_STOPDEAFNESS, TS_STANDARD},     {TS_DEADHORSE, EEID_STOPDEAFNESS, TS_STANDARD},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.tsBefore << " " << c.iEvent);
    CAicPuppet *pen = NewPuppet(0);
    pen->en_tsCurrentThreatSensitivity = c.tsBefore;
    pen->HandleEvent(CEntityEvent(c.iEvent));
    EXPECT_EQ(pen->en_tsCurrentThreatSensitivity, c.tsAfter);
  }
}

// For an event it has no reaction to, HandleEvent returns the event's identifier. A trigger
// differs: the next test expects 1 when a foe was taken and 0 when not.
TEST_F(PuppetSenses, AnOtherEventIsAnsweredWithItsIdentifierAndChangesNothing) {
  CAicPuppet *pen = NewPuppet(AIC_ALL);
  pen->en_tsCurrentThreatSensitivity = TS_BLIND;
  EXPECT_EQ(pen->HandleEvent(EStart()), EEID_START);
  EXPECT_EQ(pen->HandleEvent(EStopAttack()), EEID_STOPATTACK);
  EXPECT_EQ(pen->en_tsCurrentThreatSensitivity, TS_BLIND);
  EXPECT_EQ(FoeManagerOf(pen)->en_henFoe.Get(), nullptr);
}

TEST_F(PuppetSenses, ATriggerForcesTheCausingPlayersBrainOnAnEnabledFoeManager) {
  CPlayerPuppetEntity *ppup = new (mdTypeOf<CPlayerPuppetEntity>()) CPlayerPuppetEntity;
  wldAddEntity(ppup);
  CAicBrain *pbrPlayer = new (mdTypeOf<CAicBrain>()) CAicBrain;
  wldAddEntity(pbrPlayer);
  // The foe is the player's brain, not its puppet. The trigger carries the puppet, and the brain
  // is reached through this handle, so it must be set before the event is handled.
  ppup->en_henBrain = pbrPlayer;
  ETrigger ee;
  ee.ee_henCaused = ppup;

  CAicPuppet *penNoBrain = NewPuppet(0);
  EXPECT_EQ(penNoBrain->HandleEvent(ee), 0);
  CAicPuppet *penNoManager = NewPuppet(AIC_BRAIN);
  EXPECT_EQ(penNoManager->HandleEvent(ee), 0);

  CAicPuppet *pen = NewPuppet(AIC_ALL);
  CFoeManagerEntity *pfm = FoeManagerOf(pen);
  // A disabled manager takes no foe.
  pfm->Disable();
  EXPECT_EQ(pen->HandleEvent(ee), 0);
  EXPECT_EQ(pfm->en_henFoe.Get(), nullptr);
  // Leaving the disabled state is the one thing changed between the two calls: the same event,
  // refused with 0 above, is now answered with 1 and sets the foe.
  pfm->SetFMState(FMS_LOOKING_FOR_FOE);
  EXPECT_EQ(pen->HandleEvent(ee), 1);
  EXPECT_EQ(pfm->en_henFoe.Get(), pbrPlayer);
  EXPECT_EQ(pfm->en_fhFoeHostility, FH_FORCED);
  EXPECT_EQ(pfm->en_fAutoLoseFoePeriod, -1.0f);
}

// The manager's state picks the think that is brought forward: LookForFoe while looking,
// TrackCurrentFoe while tracking, none while disabled. The "same value" case relies on a new
// puppet starting at TS_STANDARD, so that setting it again is no change.
TEST_F(PuppetSenses, AChangeMakesAnEnabledFoeManagerThinkAgainInTheNextStep) {
  struct {
    const char *strCase;
    FoeManagerState fms;
    EThreatSensitivity tsNew;
    FFunctionThunk pfThink;  // null: nothing due in the next step
  } aCases[] = {
    {"looking, changed", FMS_LOOKING_FOR_FOE, TS_DEAF, Look()},
    {"looking, same value", FMS_LOOKING_FOR_FOE, TS_STANDARD, nullptr},
    {"tracking, changed", FMS_TRACKING_CURRENT_FOE, TS_DEAF, Track()},
    {"disabled", FMS_DISABLED, TS_DEAF, nullptr},
  };
  for (const auto &c : aCases) {
    CAicPuppet *pen = NewPuppet(AIC_ALL);
    CFoeManagerEntity *pfm = FoeManagerOf(pen);
    // Written straight to the field, so the think found below is due to the new sensitivity and
    // not to a call that changes the state.
    pfm->en_fmsState = c.fms;
    pen->ChangeThreatSensitivity(c.tsNew);
    EXPECT_EQ(pen->en_tsCurrentThreatSensitivity, c.tsNew) << c.strCase;
    EXPECT_EQ(ThinkInNextStep(pfm), c.pfThink) << c.strCase;
  }
  // Without a brain the value is still stored.
  CAicPuppet *pen = NewPuppet(0);
  pen->ChangeThreatSensitivity(TS_BLIND);
  EXPECT_EQ(pen->en_tsCurrentThreatSensitivity, TS_BLIND);
}

// Each switch acts on its own sense: BET_TRUE takes it away, BET_FALSE gives it back and
// BET_IGNORE keeps it. TS_BLIND with blind false and deaf true thus ends as TS_DEAF. TS_DAMAGEONLY
// and TS_DEADHORSE count as blind and deaf: giving TS_DAMAGEONLY its hearing back leaves TS_BLIND.
// When neither sense changes, the special value is kept, as TS_INFINITE_SENSE is.
TEST_F(PuppetSenses, AnEnemyMarkerBlindsAndDeafensAsItsSwitchesSay) {
  struct {
    BoolEType betBlind;
    BoolEType betDeaf;
    EThreatSensitivity tsBefore;
    EThreatSensitivity tsAfter;
  } aCases[] = {
    {BET_TRUE, BET_IGNORE, TS_STANDARD, TS_BLIND},
    {BET_TRUE, BET_IGNORE, TS_DEAF, TS_BLINDANDDEAF},
    {BET_IGNORE, BET_IGNORE, TS_BLIND, TS_BLIND},
    {BET_FALSE, BET_FALSE, TS_BLINDANDDEAF, TS_STANDARD},
    {BET_FALSE, BET_IGNORE, TS_BLINDANDDEAF, TS_DEAF},
    {BET_IGNORE, BET_FALSE, TS_BLINDANDDEAF, TS_BLIND},
    {BET_IGNORE, BET_TRUE, TS_STANDARD, TS_DEAF},
    {BET_FALSE, BET_TRUE, TS_BLIND, TS_DEAF},
    {BET_FALSE, BET_IGNORE, TS_INFINITE_SENSE, TS_INFINITE_SENSE},
    // Blinded and deafened, a dead horse or damage-only puppet stays so.
    {BET_TRUE, BET_TRUE, TS_DEADHORSE, TS_DEADHORSE},
    {BET_IGNORE, BET_IGNORE, TS_DAMAGEONLY, TS_DAMAGEONLY},
    {BET_TRUE, BET_FALSE, TS_DAMAGEONLY, TS_BLIND},
    {BET_FALSE, BET_FALSE, TS_DEADHORSE, TS_STANDARD},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.betBlind << " " << c.betDeaf << " " << c.tsBefore);
    CAicPuppet *pen = NewPuppet(0);
    pen->en_tsCurrentThreatSensitivity = c.tsBefore;
    // ApplyMarkerSenses takes no argument and reads the current path marker, so the marker has to
    // be in place before the call.
    pen->en_penCurrentPathMarker = NewMarker(c.betBlind, c.betDeaf);
    pen->ApplyMarkerSenses();
    EXPECT_EQ(pen->en_tsCurrentThreatSensitivity, c.tsAfter);
  }
}

// With both switches on ignore, the marker leaves the senses alone, so the desired tactic can come
// only from en_bStartTactics. It is copied from the puppet's default tactic, and stays null while
// the switch is off.
TEST_F(PuppetSenses, AStartTacticsMarkerDesiresTheDefaultTacticWhateverItsSenses) {
  CAicPuppet *penTactic = NewPuppet(0);
  CAicPuppet *pen = NewPuppet(0);
  pen->en_henDefaultTacticEntity = penTactic;
  CVQ1EnemyMarkerEntity *penMarker = NewMarker(BET_IGNORE, BET_IGNORE);
  pen->en_penCurrentPathMarker = penMarker;
  pen->ApplyMarkerSenses();
  EXPECT_EQ(pen->en_henDesiredTacticEntity.Get(), nullptr);
  penMarker->en_bStartTactics = TRUE;
  pen->ApplyMarkerSenses();
  EXPECT_EQ(pen->en_henDesiredTacticEntity.Get(), penTactic);
  // A path marker of another kind sets nothing.
  pen->en_henDesiredTacticEntity = nullptr;
  // A value other than the standard one, so that a wrongly applied marker would show as a change.
  pen->en_tsCurrentThreatSensitivity = TS_BLIND;
  CPathMarkerEntity *penPlain = new (mdTypeOf<CPathMarkerEntity>()) CPathMarkerEntity;
  wldAddEntity(penPlain);
  pen->en_penCurrentPathMarker = penPlain;
  pen->ApplyMarkerSenses();
  EXPECT_EQ(pen->en_tsCurrentThreatSensitivity, TS_BLIND);
  EXPECT_EQ(pen->en_henDesiredTacticEntity.Get(), nullptr);
}

TEST_F(PuppetSenses, AnEventSentByItsScriptEventNameReachesThePuppetAndAnyOtherNameIsAnError) {
  CAicPuppet *pen = NewPuppet(0);
  // Both senses start out lost so that the good name, which ends blindness, leaves TS_DEAF. A
  // wrong name taken for the deafness event would then change TS_DEAF to TS_STANDARD and be
  // noticed.
  pen->en_tsCurrentThreatSensitivity = TS_BLINDANDDEAF;
  {
    CLogLines ll(LL_WARNING | LL_ERROR);
    SendVQ1EventToTarget(pen, "VQ1StopBlindness", nullptr);
    EXPECT_EQ(pen->en_tsCurrentThreatSensitivity, TS_DEAF);
    EXPECT_EQ(ll.Lines(), std::vector<std::string>{});
  }
  // The name must match exactly: an enumerator's spelling, a descriptive text and a lower-case
  // form are all refused. The log collector is made anew in each pass, so the expected list holds
  // one message.
  for (const char *strName : {"EET_STOPDEAFNESS", "Stop deafness event", "vq1stopdeafness", ""}) {
    CLogLines ll(LL_WARNING | LL_ERROR);
    SendVQ1EventToTarget(pen, strName, pen);
    EXPECT_EQ(pen->en_tsCurrentThreatSensitivity, TS_DEAF) << strName;
    EXPECT_EQ(ll.Lines(), std::vector<std::string>{std::string("Error sending VQ1 event to target! Invalid event type '") +
                                                  strName + "'.\n"});
  }
  // A null target receives nothing and is reported.
  CLogLines ll(LL_WARNING | LL_ERROR);
  // The event name is a valid one here, so the message can only be about the target.
  SendVQ1EventToTarget(nullptr, "VQ1StopDeafness", nullptr);
  EXPECT_EQ(ll.Lines(), std::vector<std::string>{"Error sending VQ1 event to target! Invalid target.\n"});
}

// The text is matched without regard to case, as "standard" shows. "Blind and deaf" leaves the
// puppet at TS_STANDARD, where it began, so the manager is not told. The manager's state is not
// set here: Look() as the expected think relies on a new manager already looking for a foe.
TEST_F(PuppetSenses, AScriptsSensitivityIsAChangeTheLookingFoeManagerHearsOf) {
  const struct {
    const char *strName;
    EThreatSensitivity ts;
    BOOL bReEvaluates;
  } aCases[] = {{"Deaf", TS_DEAF, TRUE}, {"standard", TS_STANDARD, FALSE}, {"Blind and deaf", TS_STANDARD, FALSE}};
  for (const auto &c : aCases) {
    CAicPuppet *pen = NewPuppet(AIC_ALL);
    CFoeManagerEntity *pfm = FoeManagerOf(pen);
    pen->SetThreatSensitivity(CString(c.strName));
    EXPECT_EQ(pen->en_tsCurrentThreatSensitivity, c.ts) << c.strName;
    EXPECT_EQ(ThinkInNextStep(pfm), c.bReEvaluates ? Look() : nullptr) << c.strName;
  }
}
