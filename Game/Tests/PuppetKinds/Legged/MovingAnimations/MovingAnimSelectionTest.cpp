// A legged puppet's moving animations on a model with a scheme: the key of
// the step, the chosen animations on their channels at their speed, pose
// transitions and how long they keep the selection away, the idle
// animations, switching the selection off, and the debug texts.
#include "Game/Tests/PuppetKinds/Legged/MovingAnimations/MovingAnimTestPuppet.h"
#include "Game/Tests/Project/FixedTimeGame.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Puppet/Debug/DebugObjectsOfOwner.h"
#include "Game/Puppet/Entity/PuppetEnumerations.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugValues.h"
#include "Debug/Config/DebugCategories.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Runs a legged puppet without a world through the choice of its moving animations and reads the
// outcome back from the model's animation queue. The fixture builds one scheme and one model, and
// holds the clock still until a test moves it. UpdateMovingAnimData turns speed, direction, pose
// and tools into the key en_mad, and SelectMovingAnimation then matches that key against the
// scheme, so the two have to run in that order. PlayPoseChangeAnimation is the other way into the
// same queue, and it sets the time until which the selection has to wait.
class MovingAnimSelection : public GameTypesFixture {
protected:
  CFixedTimeGame *mas_pgame = nullptr;
  CProjectInstance *mas_ppiSaved = nullptr;
  Time mas_tmSaved{0};
  Ptr<CMovingAnimationScheme> mas_pmas = mdlNewMovingAnimationScheme();
  Ptr<CModelConfiguration> mas_pmc;
  CLeggedPuppetEntity *mas_pen = nullptr;

  void SetUp(void) override {
    GameTypesFixture::SetUp();
    mas_ppiSaved = prjGetProjectInstance();
    mas_tmSaved = tim_tmCurrentTime;
    mas_pgame = new CFixedTimeGame;
    prjSetProjectInstance(mas_pgame);
    SetClock(100.0);
    // The lengths feed the blocking times expected later: 0.25 s for Crouch and 0.5 s for FallDown
    // give other results than the 1 s animations. The scheme may still be empty here, as the model
    // keeps a pointer to it and the records are pushed below.
    mas_pmc = tstMovingAnimModel(mas_pmas, {{"Idle", 1.0f}, {"Walk", 1.0f}, {"Run", 1.0f}, {"Aim", 1.0f},
                                            {"Crouch", 0.25f}, {"StandUp", 1.0f}, {"GetUp", 1.0f},
                                            {"FallDown", 0.5f}});
    // The order of the pushes matters: Idle, Walk and Run get the indexes 0, 1 and 2, and later
    // tests change Walk through mas_aamaAllAnimations[1]. Idle keeps the helper's nominal velocity
    // of -1 and is expected to play at factor 1.
    tstAddAllAnim(mas_pmas, "Idle", MAP_STAND, MAD_NOT_MOVING, MAS_IDLE);
    tstAddAllAnim(mas_pmas, "Walk", MAP_STAND, MAD_FORWARD, MAS_SLOW, 2.0f);
    tstAddAllAnim(mas_pmas, "Run", MAP_STAND, MAD_FORWARD, MAS_FAST, 4.0f);
    // Nothing but the name is set, so the record's other fields keep their defaults, and Aim is
    // expected on channel 2 beside each whole-body animation chosen in these tests.
    mas_pmas->mas_abmaBodyAnimations.Push().bma_idAnim = IDENT("Aim");
    tstAddTransition(mas_pmas, "Crouch", MAP_STAND, MAP_CROUCH);
    tstAddTransition(mas_pmas, "StandUp", MAP_CROUCH, MAP_STAND).pta_bReverse = TRUE;
    tstAddTransition(mas_pmas, "GetUp", MAP_KO, MAP_STAND).pta_fAnimLerpTime = 0.5f;
    tstAddTransition(mas_pmas, "FallDown", MAP_ANY, MAP_KO);
    mas_pen = tstNewMovingAnimPuppet(mas_pmc);
  }
  void TearDown(void) override {
    // The puppet goes first, while the configuration its renderable shows is still held by the
    // fixture. The saved project instance is put back before the game is deleted, or the global
    // pointer would be left on freed memory.
    tstDeleteMovingAnimPuppet(mas_pen);
    mas_pmc = nullptr;
    prjSetProjectInstance(mas_ppiSaved);
    delete mas_pgame;
    timSetCurrentTime(mas_tmSaved);
    GameTypesFixture::TearDown();
  }
  // Sets the game's own time and the engine's global time together, so that code reading either
  // one sees the same moment.
  void SetClock(DOUBLE dSeconds) {
    mas_pgame->ftg_tmNow = simSecondsToTime(dSeconds);
    timSetCurrentTime(mas_pgame->ftg_tmNow);
  }
  // The newest animation state as "name@channel/flags".
  std::vector<std::string> Playing(void) { return tstNewestAnimState(tstPuppetAnimQueue(mas_pen)); }
  // Searches the newest state by name and gives null if there is no state or the animation is not
  // in it. The pointer leads into that state's array, so the tests fetch it again after each
  // selection.
  const PlayedAnimImp *Played(const char *strAnim) {
    PlayedListImp *ppli = tstPuppetAnimQueue(mas_pen)->GetNewestState();
    for (INDEX i = 0; ppli != nullptr && i < ppli->pli_apaPlayedAnims.Count(); i++) {
      if (ppli->pli_apaPlayedAnims[i].pai_idAnimation == IDENT(strAnim)) return &ppli->pli_apaPlayedAnims[i];
    }
    return nullptr;
  }
  // Sets pose and direction anew on each call, because EnableAutoAnimations leaves both invalid
  // and the Walk and Run records match a standing puppet moving forward.
  void Walk(FLOAT fSpeed) {
    mas_pen->en_ppPuppetPose = PP_STAND;
    mas_pen->en_mdMoveDirection = MD_FORWARD;
    mas_pen->UpdateMovingAnimData(fSpeed);
    mas_pen->SelectMovingAnimation(fSpeed);
  }
};

TEST_F(MovingAnimSelection, TheKeyTakesTheSpeedClassDirectionReadinessAndTools) {
  const FLOAT fWalk = mas_pen->GetEnvironmentParams()->pep_fWalkVelocity;
  const struct {
    FLOAT fSpeed;
    MovingAnimationSpeed mas;
  } aSpeeds[] = {{0.0f, MAS_IDLE}, {fWalk * 0.5f, MAS_SLOW}, {fWalk, MAS_SLOW}, {fWalk + 0.01f, MAS_FAST}};
  for (const auto &c : aSpeeds) {
    mas_pen->UpdateMovingAnimData(c.fSpeed);
    EXPECT_EQ(mas_pen->en_mad.mad_masSpeed, c.mas) << c.fSpeed;
  }
  // MD_INVALID has no counterpart of its own and is expected to come out as MAD_DOWN, like
  // MD_DOWN.
  const struct {
    EMovingDirection md;
    MovingAnimationDirection mad;
  } aDirections[] = {{MD_LEFT, MAD_LEFT},         {MD_FORWARD, MAD_FORWARD},     {MD_RIGHT, MAD_RIGHT},
                     {MD_BACKWARD, MAD_BACKWARD}, {MD_STOP, MAD_NOT_MOVING},     {MD_TURNLEFT, MAD_TURNLEFT},
                     {MD_TURNRIGHT, MAD_TURNRIGHT}, {MD_UP, MAD_UP},             {MD_DOWN, MAD_DOWN},
                     {MD_INVALID, MAD_DOWN}};
  for (const auto &c : aDirections) {
    mas_pen->en_mdMoveDirection = c.md;
    mas_pen->UpdateMovingAnimData(1.0f);
    EXPECT_EQ(mas_pen->en_mad.mad_madDirection, c.mad) << c.md;
  }
  // Readiness: forced, else whether the puppet has a foe.
  mas_pen->en_pnfNetFlags |= PNF_HAS_FOE;
  mas_pen->UpdateMovingAnimData(1.0f);
  EXPECT_EQ(mas_pen->en_mad.mad_marReadiness, MAR_READY);
  // The foe flag is still set, so MAR_NOT_READY here shows that the desired readiness wins over
  // it.
  mas_pen->en_marDesiredReadiness = MAR_NOT_READY;
  mas_pen->UpdateMovingAnimData(1.0f);
  EXPECT_EQ(mas_pen->en_mad.mad_marReadiness, MAR_NOT_READY);
  // The first four tools; the rest empty.
  for (const char *str : {"Axe", "Shield", "Rope", "Lamp", "Horn"}) mas_pen->en_aactAttachedTools.Push().act_idTool = IDENT(str);
  mas_pen->UpdateMovingAnimData(1.0f);
  // Five tools are attached and index 3 holds the fourth, Lamp; Horn finds no slot left.
  EXPECT_EQ(mas_pen->en_mad.mad_aidTools[3], IDENT("Lamp"));
  mas_pen->en_aactAttachedTools.PopAll();
  mas_pen->en_aactAttachedTools.Push().act_idTool = IDENT("Axe");
  mas_pen->UpdateMovingAnimData(1.0f);
  EXPECT_EQ(mas_pen->en_mad.mad_aidTools[0], IDENT("Axe"));
  // Slot 1 held Shield after the update with five tools, so an empty one shows that an update also
  // clears the slots it no longer fills.
  EXPECT_TRUE(mas_pen->en_mad.mad_aidTools[1].IsEmpty());
  mas_pen->en_aactAttachedTools.PopAll();
}

TEST_F(MovingAnimSelection, TheChosenAnimationPlaysOnChannelOneAtItsNominalVelocityOverTheStretch) {
  // The factor is speed / (nominal velocity * stretch): 2 / (2 * 2) = 0.5 for Walk on a puppet
  // stretched twice, 5 / (4 * 1) = 1.25 for Run. A stretch of 0 or -1 gives the same factor as a
  // stretch of 1. The rows need a walk velocity of at least 2 and below 5, so that 2 is slow and 5
  // is fast.
  const struct {
    FLOAT fSpeed, fStretch;
    const char *strAnim;
    FLOAT fFactor;
  } aCases[] = {{2.0f, 1.0f, "Walk", 1.0f}, {2.0f, 2.0f, "Walk", 0.5f}, {1.0f, 1.0f, "Walk", 0.5f},
                {5.0f, 1.0f, "Run", 1.25f}, {0.0f, 1.0f, "Idle", 1.0f}, {2.0f, 0.0f, "Walk", 1.0f},
                {2.0f, -1.0f, "Walk", 1.0f}};
  for (const auto &c : aCases) {
    // Gives each row a number of its own: speed 2 with stretch 1 shows as 21, and speed 2 with
    // stretch -1 as 19.
    SCOPED_TRACE(c.fSpeed * 10 + c.fStretch);
    mas_pen->en_fStretch = c.fStretch;
    // Makes each row start its animation afresh. Several rows repeat Walk at speed 2 and differ in
    // the stretch alone, which would otherwise meet an animation already playing at that speed.
    mas_pen->en_bLastPlayedMoveAnim = FALSE;
    // Idle's record asks for MAD_NOT_MOVING, so speed 0 has to come with MD_STOP to find it.
    mas_pen->en_mdMoveDirection = c.fSpeed > 0.0f ? MD_FORWARD : MD_STOP;
    mas_pen->en_ppPuppetPose = PP_STAND;
    mas_pen->UpdateMovingAnimData(c.fSpeed);
    mas_pen->SelectMovingAnimation(c.fSpeed);
    EXPECT_EQ(Playing(), (std::vector<std::string>{std::string(c.strAnim) + "@1/1", "Aim@2/1"}));
    ASSERT_NE(Played(c.strAnim), nullptr);
    EXPECT_FLOAT_EQ(Played(c.strAnim)->pai_fSpeedMul, c.fFactor);
    EXPECT_EQ(mas_pen->en_idAllAnim, IDENT(c.strAnim));
    EXPECT_EQ(mas_pen->en_idBodyAnim, IDENT("Aim"));
    EXPECT_TRUE(mas_pen->en_bLastPlayedMoveAnim);
    EXPECT_EQ(mas_pen->en_fLastTestedMoveSpeed, c.fSpeed);
  }
  // Nominal velocity 4 at 2 m/s by a puppet stretched twice: a quarter.
  mas_pen->en_fStretch = 2.0f;
  mas_pen->en_bLastPlayedMoveAnim = FALSE;
  mas_pmas->mas_aamaAllAnimations[1].ama_fNominalVelocity = 4.0f;
  Walk(2.0f);
  EXPECT_FLOAT_EQ(Played("Walk")->pai_fSpeedMul, 0.25f);
}

TEST_F(MovingAnimSelection, TheSameAnimationOnlyChangesItsSpeedKeepingItsPhaseAndIgnoresSmallChanges) {
  // A reversed record adds 4 to the flags: the usual 1 of a moving animation becomes the 5
  // expected below.
  mas_pmas->mas_aamaAllAnimations[1].ama_bReverse = TRUE;
  Walk(1.0f);
  EXPECT_EQ(Playing(), (std::vector<std::string>{"Walk@1/5", "Aim@2/1"}));
  // A restarted walk would add a list to the queue, so an equal count at the end proves that the
  // speed was changed in place.
  const INDEX ctStates = tstPuppetAnimQueue(mas_pen)->aq_paqi->aq_aplLists.Count();
  SetClock(100.5);
  const struct {
    FLOAT fSpeed;
    FLOAT fFactor;
  } aCases[] = {{1.2f, 0.5f}, {1.26f, 0.63f}, {1.3f, 0.63f}, {0.9f, 0.45f}};
  for (const auto &c : aCases) {
    Walk(c.fSpeed);
    EXPECT_NEAR(Played("Walk")->pai_fSpeedMul, c.fFactor, 1e-5f) << c.fSpeed;
  }
  // No new state: the walk went on.
  EXPECT_EQ(tstPuppetAnimQueue(mas_pen)->aq_paqi->aq_aplLists.Count(), ctStates);
  EXPECT_EQ(mas_pen->en_fLastSeenMoveSpeed, 0.9f);
  // A new nominal velocity counts even for a small change.
  mas_pmas->mas_aamaAllAnimations[1].ama_fNominalVelocity = 1.0f;
  // The speed moves by just 0.05 from 0.9, but the factor goes from 0.45 to 0.95 / 1 = 0.95.
  Walk(0.95f);
  EXPECT_NEAR(Played("Walk")->pai_fSpeedMul, 0.95f, 1e-5f);
}

TEST_F(MovingAnimSelection, NothingChangesWithoutASchemeAMatchOrAutomaticAnimations) {
  Walk(1.0f);
  const std::vector<std::string> astrWalk = Playing();
  // Without this, the unchanged state could come from the walk still counting as played, and not
  // from the automatic animations being off.
  mas_pen->en_bLastPlayedMoveAnim = FALSE;
  mas_pen->DisableAutoAnimations();
  mas_pen->en_mdMoveDirection = MD_STOP;
  mas_pen->UpdateMovingAnimData(0.0f);
  mas_pen->SelectMovingAnimation(0.0f);
  // The scheme has a record from standing to crouching, so the refusal comes from the switch
  // alone.
  EXPECT_FALSE(mas_pen->PlayPoseChangeAnimation(0.0f, PP_STAND, PP_CROUCH, TRUE));
  EXPECT_EQ(Playing(), astrWalk);
  mas_pen->EnableAutoAnimations();
  // Switching back on forgets what played.
  EXPECT_TRUE(mas_pen->en_idAllAnim.IsEmpty());
  EXPECT_EQ(mas_pen->en_ppPuppetPose, PP_INVALID);
  EXPECT_EQ(mas_pen->en_mdMoveDirection, MD_INVALID);
  EXPECT_EQ(mas_pen->en_mad.mad_ceCharacterEmotion, CE_INVALID);
  // A scheme whose records all ask for tools the puppet lacks.
  for (INDEX i = 0; i < mas_pmas->mas_aamaAllAnimations.Count(); i++) {
    // Whole-body records alone get the tool; Aim's record still suits the puppet.
    tstSetTools(mas_pmas->mas_aamaAllAnimations[i].ama_aidTools, {"Rifle"});
  }
  Walk(1.0f);
  EXPECT_EQ(Playing(), astrWalk);
  // No scheme at all.
  CJorrCustomModelData *pjcmd = static_cast<CJorrCustomModelData *>(mas_pmc->mc_pcmdScheme.Get());
  pjcmd->jcmd_pmasMovingAnimationScheme = nullptr;
  EXPECT_EQ(mas_pen->GetMovingAnimationScheme(), nullptr);
  Walk(3.0f);
  EXPECT_FALSE(mas_pen->PlayPoseChangeAnimation(0.0f, PP_STAND, PP_CROUCH, TRUE));
  EXPECT_EQ(Playing(), astrWalk);
}

TEST_F(MovingAnimSelection, ATransitionKeepsTheSelectionAwayForItsLengthLessAFifthOfASecond) {
  const struct {
    EPuppetPose ppOld, ppNew;
    BOOL bWithBody;
    const char *strState;
    // The length less 0.2 s, but 0.1 s for the shortest: Crouch would leave 0.25 - 0.2 = 0.05 and
    // is expected to block for 0.1. FallDown gives 0.5 - 0.2 = 0.3, and the two of 1 s give 0.8.
    FLOAT fBlocked;
    // 0.2 s unless the record brings its own lerp time, as GetUp does with 0.5.
    FLOAT fFade;
  } aCases[] = {
    {PP_STAND, PP_CROUCH, TRUE, "Crouch@1/0", 0.1f, 0.2f},   // 0.25 s long
    {PP_CROUCH, PP_STAND, FALSE, "StandUp@1/4", 0.8f, 0.2f}, // 1 s, backwards
    {PP_KO, PP_STAND, TRUE, "GetUp@1/0", 0.8f, 0.5f},        // getting up
    {PP_CROUCH, PP_KO, FALSE, "FallDown@1/0", 0.3f, 0.2f},   // knocked out
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strState);
    // Each row goes back to the same moment, before the end of the row before it, so a transition
    // still running does not hold off the next.
    SetClock(200.0);
    ASSERT_TRUE(mas_pen->PlayPoseChangeAnimation(0.0f, c.ppOld, c.ppNew, c.bWithBody));
    std::vector<std::string> astr{c.strState};
    if (c.bWithBody) astr.push_back("Aim@2/0");
    EXPECT_EQ(Playing(), astr);
    EXPECT_NEAR(timToSeconds(mas_pen->en_tmPoseChangeEnd - mas_pgame->ftg_tmNow), c.fBlocked, 1e-4f);
    EXPECT_FLOAT_EQ(tstPuppetAnimQueue(mas_pen)->GetNewestState()->pli_fFadeTime, c.fFade);
    EXPECT_FALSE(mas_pen->en_bLastPlayedMoveAnim);
    EXPECT_EQ(mas_pen->en_idPoseChangeAllAnim, mas_pen->en_idAllAnim);
    EXPECT_EQ(mas_pen->en_idPoseChangeBodyAnim, c.bWithBody ? IDENT("Aim") : IDENT());
    // The key holds the pose being left: MAP_STAND in the first row, not MAP_CROUCH.
    EXPECT_EQ(mas_pen->en_mad.mad_mapPose, mas_pen->PoseToMovingAnimationPose(c.ppOld));
  }
  // A change no record suits plays nothing and clears the last one's names.
  EXPECT_FALSE(mas_pen->PlayPoseChangeAnimation(0.0f, PP_SWIM, PP_DIVE, TRUE));
  EXPECT_TRUE(mas_pen->en_idPoseChangeAllAnim.IsEmpty());
}

TEST_F(MovingAnimSelection, IdleAnimationsStartAtOnceAndLeaveThePoseToTheNextStep) {
  mas_pen->DisableAutoAnimations();
  mas_pen->PlayIdleAnimations();
  EXPECT_TRUE(mas_pen->en_bAutoAnimations);
  // Idle's record asks for MAP_STAND while PP_FALL maps to MAP_FALL, so the choice was not made
  // from the pose left here.
  EXPECT_EQ(mas_pen->en_ppPuppetPose, PP_FALL);
  EXPECT_EQ(mas_pen->en_mdMoveDirection, MD_STOP);
  EXPECT_EQ(Playing(), (std::vector<std::string>{"Idle@1/1", "Aim@2/1"}));
  // No fade at all, where a pose change without its own lerp time takes 0.2 s.
  EXPECT_EQ(tstPuppetAnimQueue(mas_pen)->GetNewestState()->pli_fFadeTime, 0.0f);
  // Not while riding.
  mas_pen->en_rsRidingState = RS_RIDING;
  mas_pen->en_ppPuppetPose = PP_RIDDING;
  mas_pen->PlayIdleAnimations();
  // A call that went through would have left PP_FALL, as it did above.
  EXPECT_EQ(mas_pen->en_ppPuppetPose, PP_RIDDING);
  mas_pen->en_rsRidingState = RS_NOT_RIDING;
}

TEST_F(MovingAnimSelection, PosesMapToTheirMovingAnimationPosesAndBack) {
  const struct {
    EPuppetPose pp;
    MovingAnimationPose map;
  } aCases[] = {{PP_STAND, MAP_STAND}, {PP_CROUCH, MAP_CROUCH}, {PP_DIVE, MAP_DIVE}, {PP_SWIM, MAP_SWIM},
                {PP_FLY, MAP_FLY},     {PP_FALL, MAP_FALL},     {PP_ROLL, MAP_ROLL}, {PP_KO, MAP_KO},
                {PP_RIDDING, MAP_RIDDING}, {PP_RIDDEN, MAP_RIDDEN}};
  for (const auto &c : aCases) {
    EXPECT_EQ(mas_pen->PoseToMovingAnimationPose(c.pp), c.map) << c.pp;
    EXPECT_EQ(mas_pen->MovingAnimationPoseToPose(c.map), c.pp) << c.map;
  }
  EXPECT_EQ(mas_pen->PoseToMovingAnimationPose(PP_INVALID), MAP_STAND);
  // These have no partner in the pairs above, so the way back is lossy: MAP_LADDER becomes
  // PP_STAND, which maps to MAP_STAND.
  for (MovingAnimationPose map : {MAP_ANY, MAP_INVALID, MAP_LADDER, MAP_PARACHUTE, MAP_DEATH}) {
    EXPECT_EQ(mas_pen->MovingAnimationPoseToPose(map), PP_STAND) << map;
  }
}

TEST_F(MovingAnimSelection, TheSelectionTextsShowWhileTheirCategoriesAreOnAndChangeNothing) {
  // The debug configuration is global. It is started here if there is none, and the same flag
  // decides at the end whether to stop it, so one that was already running stays.
  const BOOL bStarted = dbgGetDebugConfig() == nullptr;
  if (bStarted) svcStartDebugConfig();
  // The lookups below go by these ids, so the names have to be those of the categories the
  // selection writes its texts under.
  const IDENT idText = dbgRegisterDebugCategory(IDENT::FromString("Legged puppet animation selection"));
  const IDENT id3D = dbgRegisterDebugCategory(IDENT::FromString("Legged puppet animation selection 3D"));
  CDebugConfig *pdc = dbgGetDebugConfig();
  const BOOL bAllowed = pdc->dc_bDebuggingAllowed;
  const BOOL bText = dbgIsCategoryActive(idText), b3D = dbgIsCategoryActive(id3D);
  pdc->dc_bDebuggingAllowed = TRUE;
  dbgSetCategoryActive(idText, TRUE);
  dbgSetCategoryActive(id3D, TRUE);
  mas_pen->en_strName = "Grunt";
  const CMetaHandle mh(mas_pen, mas_pen->mdGetDataType());

  Walk(1.0f);
  EXPECT_EQ(Playing(), (std::vector<std::string>{"Walk@1/1", "Aim@2/1"}));
  CDebugObject *pdo = dbgFindDebugObject(mh, idText, "Moving animation data");
  ASSERT_NE(pdo, nullptr);
  // The 100 is the clock from SetUp, and the nominal velocity of 2 is that of Walk's record.
  EXPECT_STREQ(pdo->do_strText.ConstData(),
               "Grunt (100)\nStand,Slow,Forward,Not ready,Not shielded,Normal\n"
               "Desired moving speed = 1, animation's nominal velocity = 2\n"
               "Found \"all\" anim: Walk\nFound \"body\" anim: Aim\n");
  CDebugObject *pdo3D = dbgFindDebugObject(mh, CMetaHandle(), IDENT(), id3D, "MAS 3D");
  ASSERT_NE(pdo3D, nullptr);
  EXPECT_STREQ(pdo3D->do_strText.ConstData(), pdo->do_strText.ConstData());

  mas_pen->PlayPoseChangeAnimation(0.0f, PP_CROUCH, PP_STAND, TRUE);
  CDebugObject *pdoPose = dbgFindDebugObject(mh, idText, "Pose change");
  ASSERT_NE(pdoPose, nullptr);
  // Idle comes from the speed 0 passed to the call, while Forward is left over from the Walk
  // before it. Crouch is again the pose being left.
  EXPECT_STREQ(pdoPose->do_strText.ConstData(),
               "Grunt Crouch to Stand (100)\nCrouch,Idle,Forward,Not ready,Not shielded,Normal\n"
               "All anim: StandUp (reverse)\nBody anim: Aim\n");

  // The objects were made for the puppet that TearDown deletes, so they go while it still exists.
  dbgRemoveAllDebugObjects();
  dbgSetCategoryActive(idText, bText);
  dbgSetCategoryActive(id3D, b3D);
  pdc->dc_bDebuggingAllowed = bAllowed;
  if (bStarted) svcStopDebugConfig();
}

}  // namespace
