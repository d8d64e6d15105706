// A static model and its client twin: what the server puts into the synced
// members, how the twin replays a changed command, measures and melts its
// animation time error, follows the model and its visibility, and what it
// makes of values no server sends.
#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Game/Tests/Support/NetTwin.h"
#include "Game/Fuzz/WorldObjects/StaticModelReplicationFuzzing.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Model/Animation/AnimationComponent.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Tests/AnimTestSupport.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Network/NetworkState.h"
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Puts a server model and a client twin into one test world and checks what the twin makes of the
// server's updates. PrepareNetSync fills the members that are sent from the model and its command,
// netCopyUpdateMembers carries them over, and ApplyReceivedState makes the twin act on them; Sync
// runs the three in that order. The checks then read the twin's animation queue, its
// en_fClientOffsetError, its visibility and whether it is stepping. Network state and the global
// parameters are shared with other tests, so SetUp saves them and TearDown puts them back. The
// last test sends whole updates as bytes through smrFuzzReceived.
class StaticModelReplication : public EntityCommandsFixture {
protected:
  // Set by SetUp. NewModel creates its properties through this one class, so a model and its twin
  // have the same class.
  CEntityClass *smr_pec = nullptr;
  Ptr<CModelConfiguration> smr_pmc;
  // Installed as the global parameters while a test runs. It is a member of the fixture, so
  // TearDown has to put the saved pointer back before the fixture goes.
  CGlobalGameJorrParams smr_ggp;
  CGlobalGameJorrParams *smr_pggpSaved = nullptr;
  SNetworkState smr_nsSaved;

  // The base fixture goes first because the class is registered through it. The network state is
  // saved here, before a test body can call BeClient.
  void SetUp(void) override {
    EntityCommandsFixture::SetUp();
    smr_pec = RegisterClass("CStaticModelEntity", "CStaticModelProperties", 0xA);
    smr_pmc = ectNewAnimatedModel();
    smr_pggpSaved = netUseTestAnimOffsetErrors(smr_ggp);
    // Melted computes with the same 0.05 s, so a change of this step must be made there too.
    ecf_game.ftg_fStep = 0.05f;
    smr_nsSaved = netGetState();
  }
  // Global state goes back first, then the fixture lets go of its model, and the base fixture is
  // torn down last.
  void TearDown(void) override {
    netSetState(smr_nsSaved);
    prjSetGlobalGameJorrParams(smr_pggpSaved);
    gmForgetValueRepairReports();
    smr_pmc = nullptr;
    EntityCommandsFixture::TearDown();
  }
  static void BeClient(void) { netBeTestClient(); }
  // A placed model of the shared animated model, controlled by macro.
  CStaticModelEntity *NewModel(void) {
    CStaticModelProperties *pep = static_cast<CStaticModelProperties *>(smr_pec->CreateProperties());
    pep->ep_pmcModel = smr_pmc;
    // Without collision no mechanism is built, which these tests do not need: they look at
    // animations, the model and visibility.
    pep->ep_cltCollisionType = CT_NO_COLLISION;
    // Macro control gives a model without destructions the net behaviour NEB_STATIC. Without it
    // such a model answers NEB_NONE, as the set-up tests check.
    pep->ep_bControlByMacro = TRUE;
    CStaticModelEntity *pen = Place(pep);
    EXPECT_NE(pen, nullptr);
    EXPECT_NE(pen->en_pecoAnimation, nullptr);
    return pen;
  }
  // The server's update as the twin receives it.
  static void Sync(CStaticModelEntity *pen, CStaticModelEntity *penTwin) {
    // This must come before the copy, which takes the members as they stand; without it the twin
    // would get the values of the update before.
    pen->PrepareNetSync();
    // A failed ASSERT leaves just this helper; the test that called it goes on with its next line.
    ASSERT_TRUE(netCopyUpdateMembers(pen, penTwin));
    penTwin->ApplyReceivedState(0);
  }
  static CAnimQueue *Queue(CStaticModelEntity *pen) { return pen->en_pecoAnimation->GetAnimQueue(); }
  // The tests compare this count before and after an update: a replay that opens a new state
  // raises it, one that edits the newest state does not.
  static INDEX States(CStaticModelEntity *pen) { return Queue(pen)->aq_paqi->aq_aplLists.Count(); }
  // Names of the plays in the newest state, in the order of its array. The list is empty when
  // there is no state and also when the newest state plays nothing.
  static std::vector<std::string> Newest(CStaticModelEntity *pen) {
    std::vector<std::string> astr;
    const PlayedListImp *ppli = Queue(pen)->GetNewestState();
    for (INDEX i = 0; ppli != nullptr && i < ppli->pli_apaPlayedAnims.Count(); i++) {
      astr.push_back(ppli->pli_apaPlayedAnims[i].pai_idAnimation.GetName());
    }
    return astr;
  }
  // The handle that FindAnim gives for a name it cannot find has pa_ulAnim of -1, which becomes
  // null here. Otherwise the result is the live play in the queue, so writing its pai_tmStartTime
  // shifts the animation.
  static PlayedAnimImp *Play(CStaticModelEntity *pen, const char *strAnim) {
    const PlayedAnim pa = CAnimQueue::FindAnim(Queue(pen), IDENT(strAnim));
    return pa.pa_ulAnim == (ULONG)-1 ? nullptr : CAnimQueue::FindPlayingAnim(&pa);
  }
  // A command as the server's command members hold it.
  static void SetCommand(CStaticModelEntity *pen, StaticModelAnimAction smaa, const char *strAnim) {
    // This flag is what lets PrepareNetSync send the command at all; with FALSE the defaults go
    // out instead. The other command members keep the values they have.
    pen->en_bAnimPlayedByMacro = TRUE;
    pen->en_smaaAnimAction = smaa;
    pen->en_idAnimName = IDENT(strAnim);
  }
  // The twin takes the server's command members as its own, so that an
  // update of them replays nothing.
  static void TakeCommand(CStaticModelEntity *penTwin, const CStaticModelEntity *pen) {
    // These are the ten members of a command. en_bAnimPlayedByMacro is not one of them; a twin
    // from NewCorrectingTwin has it set already.
    penTwin->en_smaaAnimAction = pen->en_smaaAnimAction;
    penTwin->en_idAnimName = pen->en_idAnimName;
    penTwin->en_fAnimFadeInTime = pen->en_fAnimFadeInTime;
    penTwin->en_fAnimCutBackTime = pen->en_fAnimCutBackTime;
    penTwin->en_fAnimFadeInNewState = pen->en_fAnimFadeInNewState;
    penTwin->en_ulAnimFlags = pen->en_ulAnimFlags;
    penTwin->en_fAnimSpeedMultiplier = pen->en_fAnimSpeedMultiplier;
    penTwin->en_fAnimStrength = pen->en_fAnimStrength;
    penTwin->en_bAnimWait = pen->en_bAnimWait;
    penTwin->en_fAnimLoopsCount = pen->en_fAnimLoopsCount;
  }
  // The twin on "Wave" with the server's command for it, ready to correct.
  CStaticModelEntity *NewCorrectingTwin(void) {
    CStaticModelEntity *penTwin = NewModel();
    // The play starts at the current world time, so a twin made later than the server's play lags
    // by the time between.
    penTwin->en_pecoAnimation->PlayAnim(IDENT("Wave"), PAF_LOOPING, 1.0f, 1.0f, 0);
    penTwin->en_bAnimPlayedByMacro = TRUE;
    penTwin->en_idAnimName = IDENT("Wave");
    // Has to equal en_idAnimName, or CorrectClientAnimation drops the error and moves nothing.
    penTwin->en_idNetAnimName = IDENT("Wave");
    return penTwin;
  }
  // What one step of 0.05 s leaves of an error that decays at a rate of 5 per second: the factor
  // is e^-0.25, about 0.779, so -0.2 becomes about -0.156.
  static FLOAT Melted(FLOAT fError) { return fError * std::exp(-0.05f * 5.0f); }
};

}  // namespace

// The same command members are prepared twice, first with en_bAnimPlayedByMacro unset and then
// set, so the difference between the two results comes from that flag.
TEST_F(StaticModelReplication, PrepareSendsTheModelAndVisibilityAndTheCommandOnlyAfterOne) {
  CStaticModelEntity *pen = NewModel();
  pen->en_pecoAnimation->PlayAnim(IDENT("Wave"), PAF_LOOPING, 1.0f, 1.0f, 0);
  // The world's time starts at 100 s, so "Wave" has now played for 0.25 s.
  StepTo(atsSeconds(100.25));
  // A command in the members, but none was given.
  pen->en_smaaAnimAction = SMAA_STOP_ANIM;
  pen->en_idAnimName = IDENT("Wave");
  // This value and those that follow differ from the defaults expected below, so a member sent too
  // early, or not sent later, shows up.
  pen->en_fAnimFadeInTime = 0.3f;
  pen->en_fAnimCutBackTime = 0.1f;
  pen->en_fAnimFadeInNewState = 0.4f;
  pen->en_ulAnimFlags = SMAF_LOOPING;
  pen->en_fAnimSpeedMultiplier = 2.0f;
  pen->en_fAnimStrength = 0.5f;
  pen->en_bAnimWait = TRUE;
  pen->en_fAnimLoopsCount = 3.0f;
  // Hides the model component itself; PrepareNetSync reads the visibility from there into
  // en_bHidden.
  pen->en_pecoModel->Hide();
  pen->PrepareNetSync();
  EXPECT_TRUE(pen->en_bHidden);
  EXPECT_EQ(pen->en_pmcCurrentModel.Get(), smr_pmc.Get());
  EXPECT_EQ(pen->en_smaaNetAnimAction, SMAA_NONE);
  EXPECT_EQ(pen->en_idNetAnimName, IDENT());
  EXPECT_EQ(pen->en_fNetAnimFadeInTime, 0.2f);
  EXPECT_EQ(pen->en_fNetAnimCutBackTime, 0.0f);
  EXPECT_EQ(pen->en_fNetAnimFadeInNewState, 0.2f);
  EXPECT_EQ(pen->en_ulNetAnimFlags, 0u);
  EXPECT_EQ(pen->en_fNetAnimSpeedMultiplier, 1.0f);
  EXPECT_EQ(pen->en_fNetAnimStrength, 1.0f);
  EXPECT_FALSE(pen->en_bNetAnimWait);
  EXPECT_EQ(pen->en_fNetAnimLoopsCount, -1.0f);
  // "Wave" has played 0.25 s by now, but without a command its time is not sent either.
  EXPECT_EQ(pen->en_fNetCurrentAnimOffset, 0.0f);

  // Once a command was given all ten go, with the time "Wave" has played.
  pen->en_bAnimPlayedByMacro = TRUE;
  pen->en_pecoModel->Show();
  pen->PrepareNetSync();
  EXPECT_FALSE(pen->en_bHidden);
  EXPECT_EQ(pen->en_smaaNetAnimAction, SMAA_STOP_ANIM);
  EXPECT_EQ(pen->en_idNetAnimName, IDENT("Wave"));
  EXPECT_EQ(pen->en_fNetAnimFadeInTime, 0.3f);
  EXPECT_EQ(pen->en_fNetAnimCutBackTime, 0.1f);
  EXPECT_EQ(pen->en_fNetAnimFadeInNewState, 0.4f);
  EXPECT_EQ(pen->en_ulNetAnimFlags, SMAF_LOOPING);
  EXPECT_EQ(pen->en_fNetAnimSpeedMultiplier, 2.0f);
  EXPECT_EQ(pen->en_fNetAnimStrength, 0.5f);
  EXPECT_TRUE(pen->en_bNetAnimWait);
  EXPECT_EQ(pen->en_fNetAnimLoopsCount, 3.0f);
  EXPECT_FLOAT_EQ(pen->en_fNetCurrentAnimOffset, 0.25f);
}

// GetAnimOffset has two choices to make: which state to search and which of several plays of the
// name to measure. Each is set up here so that the wrong choice gives another number.
TEST_F(StaticModelReplication, TheOffsetIsTheNewestPlayOfTheNameInTheNewestState) {
  CStaticModelEntity *pen = NewModel();
  SetCommand(pen, SMAA_PLAY_ANIM, "Wave");
  pen->en_pecoAnimation->PlayAnim(IDENT("Wave"), PAF_LOOPING, 1.0f, 1.0f, 0);
  StepTo(atsSeconds(100.5));
  // A second play of the name, in the same state, is the one measured.
  CAnimQueue::AddAnim(Queue(pen), IDENT("Wave"), PAF_LOOPING, 1.0f, 1.0f, 0);
  StepTo(atsSeconds(100.75));
  // The first play began at 100 s and would give 0.75; the second began at 100.5 s and gives 0.25.
  EXPECT_FLOAT_EQ(pen->GetAnimOffset(IDENT("Wave")), 0.25f);
  pen->PrepareNetSync();
  EXPECT_FLOAT_EQ(pen->en_fNetCurrentAnimOffset, 0.25f);
  // A name that does not play, the empty name, and a state without it: 0.
  EXPECT_EQ(pen->GetAnimOffset(IDENT("Idle")), 0.0f);
  EXPECT_EQ(pen->GetAnimOffset(IDENT()), 0.0f);
  // "Wave" still stands in the older state, but the new one on top is empty, and that is the one
  // searched.
  pen->en_pecoAnimation->NewClearState(0.2f);
  pen->PrepareNetSync();
  EXPECT_EQ(pen->en_fNetCurrentAnimOffset, 0.0f);
}

// Each row gives a fresh twin one command and states how many states the replay adds, how the new
// one fades and what it plays.
TEST_F(StaticModelReplication, ATwinReplaysEachChangedCommandOnItsQueue) {
  const struct {
    StaticModelAnimAction smaa;
    // Removing an animation edits the newest state in place, so it adds none, just as SMAA_NONE
    // does.
    INDEX ctNewStates;
    FLOAT fFade;  // of the new state
    std::vector<std::string> astrNewest;
  } atc[] = {
    {SMAA_STOP_ANIM, 1, 0.2f, {"Idle"}},
    {SMAA_STOP_ALL_ANIMS, 1, 0.2f, {}},
    {SMAA_NEW_CLEAR_STATE, 1, 0.5f, {}},
    {SMAA_NEW_CLONED_STATE, 1, 0.5f, {"Wave", "Idle"}},
    {SMAA_REMOVE_ANIM, 0, 0.0f, {"Idle"}},
    {SMAA_NONE, 0, 0.0f, {"Wave", "Idle"}},
  };
  for (const auto &tc : atc) {
    CStaticModelEntity *pen = NewModel();
    CStaticModelEntity *penTwin = NewModel();
    // Two plays are needed to tell stopping "Wave", which leaves "Idle", from stopping everything,
    // which leaves nothing.
    penTwin->en_pecoAnimation->PlayAnim(IDENT("Wave"), PAF_LOOPING, 1.0f, 1.0f, 0);
    penTwin->en_pecoAnimation->PlayAnim(IDENT("Idle"), PAF_LOOPING, 1.0f, 1.0f, 0);
    // Counted after the twin's own plays, so that the difference later is the work of the replay
    // alone.
    const INDEX ctStates = States(penTwin);
    SetCommand(pen, tc.smaa, "Wave");
    // Differs from the 0.2 s with which the two stop actions fade, so the fade check shows which
    // actions take their time from this member.
    pen->en_fAnimFadeInNewState = 0.5f;
    pen->en_fAnimSpeedMultiplier = 2.0f;
    pen->en_ulAnimFlags = SMAF_REMOVE_ON_END;
    Sync(pen, penTwin);
    EXPECT_TRUE(penTwin->en_bAnimPlayedByMacro) << tc.smaa;
    // The command is taken over in the SMAA_NONE row too, although nothing is replayed there.
    EXPECT_EQ(penTwin->en_smaaAnimAction, tc.smaa);
    EXPECT_EQ(penTwin->en_idAnimName, IDENT("Wave")) << tc.smaa;
    EXPECT_EQ(penTwin->en_fAnimFadeInNewState, 0.5f) << tc.smaa;
    EXPECT_EQ(penTwin->en_fAnimSpeedMultiplier, 2.0f) << tc.smaa;
    EXPECT_EQ(penTwin->en_ulAnimFlags, SMAF_REMOVE_ON_END) << tc.smaa;
    EXPECT_EQ(States(penTwin), ctStates + tc.ctNewStates) << tc.smaa;
    EXPECT_EQ(Newest(penTwin), tc.astrNewest) << tc.smaa;
    if (tc.ctNewStates > 0) {
      EXPECT_EQ(Queue(penTwin)->GetNewestState()->pli_fFadeTime, tc.fFade) << tc.smaa;
    }
    // The same update again replays nothing.
    const INDEX ctAfter = States(penTwin);
    // The first update made the twin's command members equal to those sent, so this one brings no
    // change and must not open another state.
    Sync(pen, penTwin);
    EXPECT_EQ(States(penTwin), ctAfter) << tc.smaa;
    EXPECT_EQ(Newest(penTwin), tc.astrNewest) << tc.smaa;
  }
}

// The server holds a stop of all animations but en_bAnimPlayedByMacro is unset, so SMAA_NONE is
// sent and the twin's "Wave" plays on.
TEST_F(StaticModelReplication, WithoutACommandGivenTheTwinKeepsItsAnimations) {
  CStaticModelEntity *pen = NewModel();
  CStaticModelEntity *penTwin = NewModel();
  penTwin->en_pecoAnimation->PlayAnim(IDENT("Wave"), PAF_LOOPING, 1.0f, 1.0f, 0);
  const INDEX ctStates = States(penTwin);
  pen->en_smaaAnimAction = SMAA_STOP_ALL_ANIMS;
  Sync(pen, penTwin);
  EXPECT_EQ(penTwin->en_smaaAnimAction, SMAA_NONE);
  EXPECT_EQ(States(penTwin), ctStates);
  EXPECT_EQ(Newest(penTwin), std::vector<std::string>{"Wave"});
  EXPECT_EQ(penTwin->en_fClientOffsetError, 0.0f);
}

// An update whose command the twin already has must not restart the animation; it just compares
// the two play times and shifts the twin's.
TEST_F(StaticModelReplication, AnUnchangedCommandReplaysNothingButItsErrorIsMeasuredAndMelts) {
  CStaticModelEntity *pen = NewModel();
  pen->en_pecoAnimation->PlayAnim(IDENT("Wave"), PAF_LOOPING, 1.0f, 1.0f, 0);
  SetCommand(pen, SMAA_PLAY_ANIM, "Wave");
  pen->en_ulAnimFlags = SMAF_LOOPING;
  // The twin started the same command 0.2 s later.
  StepTo(atsSeconds(100.2));
  // The server's "Wave" began at 100 s and this one begins at 100.2 s. At 100.5 s they have played
  // 0.5 and 0.3 s, so the error, twin minus server, is -0.2.
  CStaticModelEntity *penTwin = NewCorrectingTwin();
  TakeCommand(penTwin, pen);
  const INDEX ctStates = States(penTwin);
  StepTo(atsSeconds(100.5));
  // Kept from before the update, to measure how far the correction shifts the start.
  const Time tmStart = Play(penTwin, "Wave")->pai_tmStartTime;
  EXPECT_FALSE(penTwin->IsStepping());
  Sync(pen, penTwin);
  EXPECT_EQ(States(penTwin), ctStates);
  EXPECT_EQ(Newest(penTwin), std::vector<std::string>{"Wave"});
  // Measured -0.2, melted at once, and the twin keeps stepping to melt the
  // rest.
  const FLOAT fLeft = Melted(-0.2f);
  EXPECT_NEAR(penTwin->en_fClientOffsetError, fLeft, 1e-5f);
  // The start moves back by about 0.044 s, from -0.2 to -0.156, which makes the twin's elapsed
  // time longer by as much.
  EXPECT_NEAR(timToSeconds(tmStart - Play(penTwin, "Wave")->pai_tmStartTime), fLeft + 0.2f, 1e-5f);
  EXPECT_TRUE(penTwin->IsStepping());
  // A twin on time measures nothing to correct.
  StepTo(atsSeconds(101.0));
  // With equal start times both plays have the same elapsed time, so the next update measures
  // zero.
  Play(penTwin, "Wave")->pai_tmStartTime = Play(pen, "Wave")->pai_tmStartTime;
  Sync(pen, penTwin);
  EXPECT_EQ(penTwin->en_fClientOffsetError, 0.0f);
  EXPECT_FALSE(penTwin->CorrectClientAnimation());
}

// With the fixture's parameters an error below 0.05 s is dropped without moving the play, one from
// 0.05 s melts step by step, and one of 0.5 s or more is corrected in full. The rows at 0.049,
// 0.05 and 0.5 hold the limits; the sign makes no difference.
TEST_F(StaticModelReplication, TheErrorIsIgnoredSnappedOrMeltedByItsSize) {
  const struct {
    FLOAT fError;
    FLOAT fLeft;
  } atc[] = {
    {0.03f, 0.0f},  {-0.03f, 0.0f},  {0.049f, 0.0f},  {0.7f, 0.0f}, {-0.7f, 0.0f},
    {0.5f, 0.0f},   {0.2f, Melted(0.2f)}, {-0.2f, Melted(-0.2f)}, {0.05f, Melted(0.05f)},
  };
  for (const auto &tc : atc) {
    CStaticModelEntity *penTwin = NewCorrectingTwin();
    PlayedAnimImp *ppai = Play(penTwin, "Wave");
    ASSERT_NE(ppai, nullptr);
    const Time tmStart = ppai->pai_tmStartTime;
    penTwin->en_fClientOffsetError = tc.fError;
    // TRUE means that some error is left and the twin has to go on stepping.
    EXPECT_EQ(penTwin->CorrectClientAnimation(), tc.fLeft != 0.0f) << tc.fError;
    EXPECT_NEAR(penTwin->en_fClientOffsetError, tc.fLeft, 1e-6f) << tc.fError;
    // An ignored error moves nothing; otherwise the elapsed time grows by
    // the correction.
    const FLOAT fCorrection = std::fabs(tc.fError) < 0.05f ? 0.0f : tc.fLeft - tc.fError;
    EXPECT_NEAR(timToSeconds(tmStart - ppai->pai_tmStartTime), fCorrection, 1e-6f) << tc.fError;
  }
  // A longer step melts more.
  ecf_game.ftg_fStep = 0.1f;
  CStaticModelEntity *penTwin = NewCorrectingTwin();
  penTwin->en_fClientOffsetError = 0.2f;
  penTwin->CorrectClientAnimation();
  // With a step of 0.1 s the factor is e^-0.5, about 0.607, so 0.2 leaves about 0.121 instead of
  // 0.156.
  EXPECT_NEAR(penTwin->en_fClientOffsetError, 0.2f * std::exp(-0.1f * 5.0f), 1e-6f);
}

// Each row takes away one thing a correction needs: a given command, equal names on both sides, or
// a play of that name.
TEST_F(StaticModelReplication, WithoutTheCommandedAnimationPlayingTheErrorIsDroppedAndNothingMoves) {
  const struct {
    const char *strCase;
    BOOL bPlayedByMacro;
    const char *strName;
    const char *strNetName;
  } atc[] = {
    {"no command given", FALSE, "Wave", "Wave"},
    {"another name sent", TRUE, "Wave", "Idle"},
    {"the name does not play", TRUE, "Idle", "Idle"},
  };
  for (const auto &tc : atc) {
    CStaticModelEntity *penTwin = NewCorrectingTwin();
    const Time tmStart = Play(penTwin, "Wave")->pai_tmStartTime;
    penTwin->en_bAnimPlayedByMacro = tc.bPlayedByMacro;
    penTwin->en_idAnimName = IDENT(tc.strName);
    penTwin->en_idNetAnimName = IDENT(tc.strNetName);
    // 0.3 is in the range that melts, so if it is gone without a shift of the play, the missing
    // condition was the cause and not its size.
    penTwin->en_fClientOffsetError = 0.3f;
    // The error is dropped, so that the model leaves the steppers.
    EXPECT_FALSE(penTwin->CorrectClientAnimation()) << tc.strCase;
    EXPECT_EQ(penTwin->en_fClientOffsetError, 0.0f) << tc.strCase;
    EXPECT_EQ(Play(penTwin, "Wave")->pai_tmStartTime, tmStart) << tc.strCase;
  }
}

// Writes unusable values straight into the twin's received members and applies them, one group
// after the other.
TEST_F(StaticModelReplication, ValuesNoServerSendsAreMadeSafe) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  CStaticModelEntity *pen = NewModel();
  pen->en_pecoAnimation->PlayAnim(IDENT("Wave"), PAF_LOOPING, 1.0f, 1.0f, 0);
  SetCommand(pen, SMAA_PLAY_ANIM, "Wave");
  StepTo(atsSeconds(100.5));
  CStaticModelEntity *penTwin = NewCorrectingTwin();
  TakeCommand(penTwin, pen);
  pen->PrepareNetSync();
  // The copy is made once. From here the test calls ApplyReceivedState without Sync, as a new copy
  // would overwrite the values put in by hand.
  ASSERT_TRUE(netCopyUpdateMembers(pen, penTwin));

  // Flags beyond the defined ones are dropped.
  penTwin->en_mfFlags = 0xFFFFFFFFUL;
  // A server time that is no number leaves the error as it was.
  penTwin->en_fClientOffsetError = 0.01f;
  penTwin->en_fNetCurrentAnimOffset = fNaN;
  const Time tmStart = Play(penTwin, "Wave")->pai_tmStartTime;
  const INDEX ctStates = States(penTwin);
  penTwin->ApplyReceivedState(0);
  EXPECT_EQ(penTwin->en_mfFlags, MF_MASK_DEFINED);
  // 0.01 is below the ignored limit, so a correction would have set it to 0. That it stays shows
  // that neither measuring nor correcting took place.
  EXPECT_EQ(penTwin->en_fClientOffsetError, 0.01f);
  EXPECT_EQ(Play(penTwin, "Wave")->pai_tmStartTime, tmStart);
  EXPECT_EQ(States(penTwin), ctStates);
  penTwin->en_fNetCurrentAnimOffset = fInf;
  penTwin->ApplyReceivedState(0);
  EXPECT_EQ(penTwin->en_fClientOffsetError, 0.01f);

  // An unknown action is none: copied, and nothing replayed.
  penTwin->en_fNetCurrentAnimOffset = 0.5f;
  // The value is changed in the received member first and copied to the command after that, which
  // is why both are checked.
  penTwin->en_smaaNetAnimAction = (StaticModelAnimAction)9;
  penTwin->ApplyReceivedState(0);
  EXPECT_EQ(penTwin->en_smaaNetAnimAction, SMAA_NONE);
  EXPECT_EQ(penTwin->en_smaaAnimAction, SMAA_NONE);
  EXPECT_EQ(States(penTwin), ctStates);
  penTwin->en_smaaNetAnimAction = (StaticModelAnimAction)-3;
  penTwin->ApplyReceivedState(0);
  EXPECT_EQ(penTwin->en_smaaAnimAction, SMAA_NONE);

  // Numbers that are not finite take their defaults, and unknown play
  // flags go.
  penTwin->en_smaaNetAnimAction = SMAA_NEW_CLONED_STATE;
  // The action set above differs from the twin's current SMAA_NONE, so it is replayed, and the
  // state it opens shows which fade time was used after the repair.
  penTwin->en_fNetAnimFadeInTime = fNaN;
  penTwin->en_fNetAnimCutBackTime = fInf;
  penTwin->en_fNetAnimFadeInNewState = -fInf;
  penTwin->en_fNetAnimSpeedMultiplier = fNaN;
  penTwin->en_fNetAnimStrength = fInf;
  penTwin->en_fNetAnimLoopsCount = fNaN;
  penTwin->en_ulNetAnimFlags = 0xFFu;
  penTwin->ApplyReceivedState(0);
  EXPECT_EQ(penTwin->en_smaaAnimAction, SMAA_NEW_CLONED_STATE);
  EXPECT_EQ(penTwin->en_fAnimFadeInTime, 0.2f);
  EXPECT_EQ(penTwin->en_fAnimCutBackTime, 0.0f);
  EXPECT_EQ(penTwin->en_fAnimFadeInNewState, 0.2f);
  EXPECT_EQ(penTwin->en_fAnimSpeedMultiplier, 1.0f);
  EXPECT_EQ(penTwin->en_fAnimStrength, 1.0f);
  EXPECT_EQ(penTwin->en_fAnimLoopsCount, -1.0f);
  EXPECT_EQ(penTwin->en_ulAnimFlags, SMAF_LOOPING | SMAF_REMOVE_ON_END);
  // ctStates is still the count from the start of the test, so this also shows that the unknown
  // actions before added no state.
  EXPECT_EQ(States(penTwin), ctStates + 1);
  EXPECT_EQ(Queue(penTwin)->GetNewestState()->pli_fFadeTime, 0.2f);

  // A name the model lacks has no time to correct, even when its queue
  // holds a play of it.
  const Time tmWave = Play(penTwin, "Wave")->pai_tmStartTime;
  CAnimQueue::AddAnim(Queue(penTwin), IDENT("Nope"), 0, 1.0f, 1.0f, 0);
  const Time tmNope = Play(penTwin, "Nope")->pai_tmStartTime;
  penTwin->en_idNetAnimName = IDENT("Nope");
  // Far from the time the play has run. If it were measured, the error would be large enough to be
  // corrected at once and the start would move.
  penTwin->en_fNetCurrentAnimOffset = 7.0f;
  penTwin->ApplyReceivedState(0);
  EXPECT_EQ(penTwin->en_idAnimName, IDENT("Nope"));
  EXPECT_EQ(penTwin->en_fClientOffsetError, 0.0f);
  EXPECT_FALSE(penTwin->CorrectClientAnimation());
  ASSERT_NE(Play(penTwin, "Nope"), nullptr);
  EXPECT_EQ(Play(penTwin, "Nope")->pai_tmStartTime, tmNope);
  EXPECT_EQ(Play(penTwin, "Wave")->pai_tmStartTime, tmWave);
}

// The copy alone is tested, without PrepareNetSync, which would overwrite the values set by hand.
TEST_F(StaticModelReplication, TheTwinCopyTakesExactlyTheSyncedMembers) {
  CStaticModelEntity *pen = NewModel();
  CStaticModelEntity *penTwin = NewModel();
  Ptr<CModelConfiguration> pmcOther = ectNewAnimatedModel();
  pen->en_pmcCurrentModel = pmcOther;
  pen->en_bHidden = TRUE;
  pen->en_mfFlags = MF_CAN_BE_USED;
  pen->en_idNetAnimName = IDENT("Wave");
  pen->en_fNetCurrentAnimOffset = 1.5f;
  // Not synced.
  pen->en_idAnimName = IDENT("Idle");
  pen->en_fClientOffsetError = 3.0f;
  ASSERT_TRUE(netCopyUpdateMembers(pen, penTwin));
  EXPECT_EQ(penTwin->en_pmcCurrentModel.Get(), pmcOther.Get());
  EXPECT_TRUE(penTwin->en_bHidden);
  EXPECT_EQ(penTwin->en_mfFlags, MF_CAN_BE_USED);
  EXPECT_EQ(penTwin->en_idNetAnimName, IDENT("Wave"));
  EXPECT_EQ(penTwin->en_fNetCurrentAnimOffset, 1.5f);
  // Still the value of a new entity: the twin's own command name is filled by ApplyReceivedState,
  // not by the copy.
  EXPECT_EQ(penTwin->en_idAnimName, IDENT());
  EXPECT_EQ(penTwin->en_fClientOffsetError, 0.0f);
  // Entities of two classes are no twins.
  EXPECT_FALSE(netCopyUpdateMembers(pen, nullptr));
  // Both entities let go of the model put in by hand before the test ends.
  pen->en_pmcCurrentModel = nullptr;
  penTwin->en_pmcCurrentModel = nullptr;
}

// Follows one play from the command to the point where the twin has caught up and stops stepping.
TEST_F(StaticModelReplication, ATwinReplaysAPlayAndStepsItsTimeToTheServersThenStops) {
  CStaticModelEntity *pen = NewModel();
  CStaticModelEntity *penTwin = NewModel();
  pen->PlayAnimLoop(IDENT("Wave"));
  StepTo(atsSeconds(100.3));
  // The twin starts "Wave" now, at 0 s, while the server's has run 0.3 s. After a replay the error
  // is just measured; the first melt comes with the next step, so -0.3 is still whole below.
  Sync(pen, penTwin);
  ASSERT_NE(Play(penTwin, "Wave"), nullptr);
  EXPECT_EQ(Play(penTwin, "Wave")->pai_ulFlags, (ULONG)PAF_LOOPING);
  EXPECT_EQ(penTwin->en_smaaAnimAction, SMAA_PLAY_ANIM);
  // 0.3 s behind. The play made the twin a stepper, so the steps melt it.
  EXPECT_NEAR(penTwin->en_fClientOffsetError, -0.3f, 1e-5f);
  EXPECT_TRUE(penTwin->IsStepping());
  BeClient();
  Time tm = atsSeconds(100.3);
  INDEX ctSteps = 0;
  // The limit of 100 ends the loop if the twin never leaves the steppers; the count checked below
  // then fails.
  for (; ctSteps < 100 && penTwin->IsStepping(); ctSteps++) {
    // The clock moves by the same 0.05 s that the fixture gives as the step, so play time and
    // melting keep the same pace.
    tm += atsSeconds(0.05);
    StepTo(tm);
  }
  // -0.3 x e^(-0.25 n) is below 0.05 after the eighth melt; the ninth step
  // drops it and leaves the steppers.
  EXPECT_EQ(ctSteps, 9);
  EXPECT_EQ(penTwin->en_fClientOffsetError, 0.0f);
  // After seven melts about 0.052 is left and after eight about 0.041. That rest is dropped
  // without moving the play, so the two times end up close but not equal.
  EXPECT_LT(std::fabs(penTwin->GetAnimOffset(IDENT("Wave")) - pen->GetAnimOffset(IDENT("Wave"))), 0.05f);
  // The server's next update finds the twin within the ignored error.
  Sync(pen, penTwin);
  EXPECT_EQ(penTwin->en_fClientOffsetError, 0.0f);
  EXPECT_FALSE(penTwin->IsStepping());
}

// The twin's component has to follow both the model and the visibility, in either order and also
// when they change in one update.
TEST_F(StaticModelReplication, TheTwinFollowsTheServersModelAndVisibility) {
  CStaticModelEntity *pen = NewModel();
  CStaticModelEntity *penTwin = NewModel();
  pen->Disappear();
  Sync(pen, penTwin);
  EXPECT_TRUE(penTwin->IsDisappeared());
  pen->Appear();
  Sync(pen, penTwin);
  EXPECT_FALSE(penTwin->IsDisappeared());
  // Another model, shown or hidden.
  Ptr<CModelConfiguration> pmcOther = ectNewAnimatedModel();
  // The change is made on the component; PrepareNetSync reads the model from it, so no member
  // needs to be set here.
  pen->en_pecoModel->ChangeToModel(pmcOther);
  pen->Disappear();
  Sync(pen, penTwin);
  EXPECT_EQ(penTwin->en_pecoModel->GetModelConfiguration(), pmcOther.Get());
  EXPECT_TRUE(penTwin->IsDisappeared());
  pen->Appear();
  Sync(pen, penTwin);
  EXPECT_FALSE(penTwin->IsDisappeared());
  // A model the client could not find hides the old one, also while the
  // server shows its own.
  pen->PrepareNetSync();
  // Sync is taken apart here so that the model can be cleared between the copy and its use.
  ASSERT_TRUE(netCopyUpdateMembers(pen, penTwin));
  penTwin->en_pmcCurrentModel = nullptr;
  penTwin->ApplyReceivedState(0);
  EXPECT_TRUE(penTwin->IsDisappeared());
  EXPECT_EQ(penTwin->en_pecoModel->GetModelConfiguration(), pmcOther.Get());
  // A complete update brings the twin back, so the missing model leaves no lasting state behind.
  Sync(pen, penTwin);
  EXPECT_FALSE(penTwin->IsDisappeared());
}

// OnBoot reads en_bHidden on a client and not on the server, so the same flag must lead to
// different results here.
TEST_F(StaticModelReplication, AClientHiddenByTheServerStaysHiddenAtBootWhileTheServerShows) {
  CStaticModelEntity *pen = NewModel();
  CStaticModelEntity *penTwin = NewModel();
  pen->Disappear();
  Sync(pen, penTwin);
  ASSERT_TRUE(penTwin->IsDisappeared());
  BeClient();
  penTwin->OnBoot();
  EXPECT_TRUE(penTwin->IsDisappeared());
  // Told to show, the client shows at boot.
  penTwin->en_bHidden = FALSE;
  penTwin->OnBoot();
  EXPECT_FALSE(penTwin->IsDisappeared());
  // The server shows whatever it last sent.
  netSetState(smr_nsSaved);
  // Without authority the boot below would take the client's way and the last check would test the
  // wrong case.
  ASSERT_TRUE(netHasAuthority());
  pen->en_bHidden = TRUE;
  pen->OnBoot();
  EXPECT_FALSE(pen->IsDisappeared());
}

namespace {

// Shares nothing with the fixture above: the model, its update and the client are set up inside
// smrFuzzReceived.
class StaticModelReplicationBytes : public PuppetFuzzBytesFixture {
protected:
  void TearDown(void) override {
    gmForgetValueRepairReports();
    PuppetFuzzBytesFixture::TearDown();
  }
  static BOOL Run(const std::string &str) {
    return smrFuzzReceived(reinterpret_cast<const uint8_t *>(str.data()), str.size());
  }
};

}  // namespace

// The member list is checked first, so adding, removing or moving a synced member fails here and
// the list has to be changed with it.
TEST_F(StaticModelReplicationBytes, AnyUpdateLeavesTheClientsModelSound) {
  // The fifteen synced members, in their order.
  std::vector<std::string> astrMembers;
  for (const CDataType_StructMember *pstm : smrFuzzMembers()) astrMembers.push_back(pstm->stm_idName.GetName());
  EXPECT_EQ(astrMembers, (std::vector<std::string>{
                           "en_pmcCurrentModel", "en_bHidden", "en_mfFlags", "en_bAnimPlayedByMacro",
                           "en_smaaNetAnimAction", "en_idNetAnimName", "en_fNetAnimFadeInTime",
                           "en_fNetAnimCutBackTime", "en_fNetAnimFadeInNewState", "en_ulNetAnimFlags",
                           "en_fNetAnimSpeedMultiplier", "en_fNetAnimStrength", "en_bNetAnimWait",
                           "en_fNetAnimLoopsCount", "en_fNetCurrentAnimOffset"}));
  const std::string strPlay = smrFuzzSeed(FALSE);
  const std::string strCommands = smrFuzzSeed(TRUE);
  ASSERT_GT(strPlay.size(), 40u);
  // The seed with commands has to be more than twice as long as the one with a single play, which
  // shows that it really carries more updates.
  ASSERT_GT(strCommands.size(), strPlay.size() * 2);
  EXPECT_FALSE(Run(std::string()));
  for (const std::string &strSeed : {strPlay, strCommands}) {
    EXPECT_TRUE(Run(strSeed));
    // An update cut in half still counts as run, while an empty one above does not.
    EXPECT_TRUE(Run(strSeed.substr(0, strSeed.size() / 2)));
    for (size_t i = 0; i < strSeed.size(); i += 3) {
      std::string strDamaged = strSeed;
      // The mask is not zero, so the byte differs from the seed each time.
      strDamaged[i] = (char)(strDamaged[i] ^ 0xA5);
      EXPECT_TRUE(Run(strDamaged)) << i;
    }
  }
  // Numbers that are none, and times far off.
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  for (const std::string &str : {tstWithWords(strCommands, 1.0f, fNaN), tstWithWords(strCommands, 0.2f, -fInf),
                                 tstWithWords(strCommands, -1.0f, 1e30f), tstWithWords(strCommands, 0.3f, fInf)}) {
    // Makes sure the seed held the number to be replaced; otherwise the undamaged seed would run
    // again and prove nothing.
    ASSERT_NE(str, strCommands);
    EXPECT_TRUE(Run(str));
  }
  // Every action, known or not.
  for (SLONG sl : {0, 1, 2, 3, 4, 5, 6, 7, -1, 1000}) {
    EXPECT_TRUE(Run(tstWithWords(strPlay, (SLONG)SMAA_PLAY_ANIM, sl))) << sl;
  }
}
