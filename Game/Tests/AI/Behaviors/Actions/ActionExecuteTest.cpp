// What the actions do when they run: the wait's period, the moving
// abilities, the failures of run-over, emotion, shield and teleport, the
// teleport onto a spot, the behaviours that refuse to start, and a table
// of the simple actions with what each changes.
#include "Game/Tests/AI/Behaviors/Actions/ActionTestSupport.h"
#include "Game/AI/Behaviors/Actions/BAAttacks.h"
#include "Game/AI/Behaviors/Actions/BAFlow.h"
#include "Game/AI/Behaviors/Actions/BAFoes.h"
#include "Game/AI/Behaviors/Actions/BAMoving.h"
#include "Game/AI/Behaviors/Actions/BAPuppetState.h"
#include "Game/AI/Behaviors/Actions/BAScriptTools.h"
#include "Game/AI/Behaviors/Actions/BASleep.h"
#include "Game/AI/Behaviors/Actions/BATactics.h"
#include "Game/AI/GenericBehaviors/GenericBehaviorKinds.h"
#include "Game/AI/Movers/HidingSpots/OnHidingSpot.h"
#include "Game/AI/Navigation/HidingSpots/HidingSpot.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include <functional>
#include <string>
#include <vector>

namespace {

// Fixture for running actions on real brains. It keeps the hiding spots a test adds, so that a
// test can hold plain pointers to them and leave the deleting to TearDown.
class BehaviorActionRuns : public BehaviorActionsFixture {
protected:
  std::vector<CHidingSpot *> bar_aphs;

  void TearDown(void) override {
    // The spots were registered with the world, so they are deleted first, before the base fixture
    // takes down its own state.
    for (CHidingSpot *phs : bar_aphs) obDeleteObject(phs);
    BehaviorActionsFixture::TearDown();
  }
  // Makes a spot of the given type with no rotation, registers it so that the teleport's search
  // can find it, and records it for TearDown. The pointer stays valid until the test ends.
  CHidingSpot *AddSpot(HidingSpotType hst, const Vector3f &vPosition) {
    CHidingSpot *phs = new (mdTypeOf<CHidingSpot>()) CHidingSpot;
    phs->SetFromParams(QuatVect(Quaternion::Identity(), vPosition), CHidingSpotParams{hst, 1.0f, 1.0f, 1.0f});
    phs->RegisterWithWorld();
    bar_aphs.push_back(phs);
    return phs;
  }
};

using VS = std::vector<std::string>;

}  // namespace

// With a minimum of 2 and a maximum of 1 the draw still spans the two bounds, but the ends swap
// roles: 2 can be drawn, while 1 is never reached. That is why the lower check is strict and the
// upper one is not.
TEST_F(BehaviorActionRuns, AWaitDrawsItsPeriodBetweenBoundsItDoesNotReorder) {
  CBAWait ba;
  ba.baw_fMinPeriod = 2.0f;
  ba.baw_fMaxPeriod = 1.0f;
  // Both start values lie outside the drawn range on the far side, so the first draw replaces
  // them.
  FLOAT fLowest = 3.0f, fHighest = 0.0f;
  for (INDEX i = 0; i < 500; i++) {
    const FLOAT f = ba.DrawPeriod();
    fLowest = std::min(fLowest, f);
    fHighest = std::max(fHighest, f);
  }
  EXPECT_GT(fLowest, 1.0f);
  // The margins rely on the number of draws. For an even spread, the chance that 500 draws all
  // miss a band of 0.05 in a range of 1 is 0.95 to the power of 500, about 7e-12.
  EXPECT_LT(fLowest, 1.05f);
  EXPECT_LE(fHighest, 2.0f);
  EXPECT_GT(fHighest, 1.95f);
  ba.baw_fMaxPeriod = std::numeric_limits<FLOAT>::infinity();
  // An infinite bound yields a period of 0, so the wait ends at once instead of never.
  EXPECT_EQ(ba.DrawPeriod(), 0.0f);

  // Started, the brain is prepared first and then runs the behaviour.
  CAicBrain *pbr = NewBrain();
  // A finite maximum has to be put back after the infinite one. The minimum is still 2, so this
  // wait takes between 2 and 3 seconds and is surely running when the checks below look at it.
  ba.baw_fMaxPeriod = 3.0f;
  ba.baw_bMoveDuringWait = TRUE;
  ASSERT_EQ(ba.Execute(pbr), 1);
  EXPECT_EQ(pbr->en_bsState, BS_EXECUTING_GENERIC_ACTION);
  // The execution abilities come from the action: baw_bMoveDuringWait is what leaves the mover
  // enabled while the wait runs.
  EXPECT_NE(pbr->en_ulExecutionAbilities & EAF_MOVER_ENABLED, 0u);
  EXPECT_NE(dynamic_cast<CGBAWaitBehaviorEntity *>(pbr->en_henBehavior.Get()), nullptr);
}

TEST_F(BehaviorActionRuns, ABehaviourThatCannotStartGoesAtOnceAndThePreparedBrainDecidesAnew) {
  // A brain without a puppet: the behaviour cannot perform its action.
  CAicBrain *pbr = NewBrain();
  // Clearing the handle is enough to make the behaviour fail, because the brain itself stays alive
  // and can still be prepared.
  pbr->en_henPuppet = nullptr;
  CBAAnimation baAnimation;
  baAnimation.baa_idAnimation = IDENT("Roar");
  EXPECT_EQ(baAnimation.Execute(pbr), 0);
  EXPECT_EQ(pbr->en_henBehavior.Get(), nullptr);
  Time tm{0};
  // The failed start leaves the brain without a behaviour, so something must wake it again. The
  // pending call found here is that wake-up; without it the brain would stay in its prepared
  // state.
  EXPECT_EQ(PendingCall(pbr, pbr->mdGetDataType(), &tm), &mdMethodThunk<&CBrainEntity::ReconsiderBehavior2>);
  CBAMelee baMelee;
  EXPECT_EQ(baMelee.Execute(pbr), 0);
  // A second failure leaves the same state: preparing the brain is not undone when the behaviour
  // refuses to start.
  EXPECT_EQ(pbr->en_bsState, BS_PREPARED_FOR_GENERIC_BEHAVIOR);
}

// Shows that adding comes before removing. Walk and swim plus fly and strafe gives all four;
// taking away fly and swim leaves walk and strafe. In the opposite order fly would survive.
TEST_F(BehaviorActionRuns, AFlagInBothMovingAbilityMembersEndsCleared) {
  CAicBrain *pbr = NewBrain();
  CPuppetEntity *pen = pbr->GetPuppet();
  pen->en_maMoveAbilities = MA_WALK | MA_SWIM;
  CBAChangeMovingAbilities ba;
  ba.bacma_maToAdd = MA_FLY | MA_CANSTRAFEH;
  ba.bacma_maToRemove = MA_FLY | MA_SWIM;
  ASSERT_EQ(ba.Execute(pbr), 1);
  EXPECT_EQ(pen->en_maMoveAbilities, (ULONG)(MA_WALK | MA_CANSTRAFEH));
}

TEST_F(BehaviorActionRuns, ARunOverAttackThePuppetLacksIsWarnedAbout) {
  CAicBrain *pbr = NewBrain();
  CBARunOverFoe ba;
  ba.rof_idRunOverFoe = IDENT("Trample");
  {
    // The braces end this collector before the second one below is made, so the expected warning
    // can't show up among the lines of the run that must log none.
    CLogLines ll(LL_WARNING);
    EXPECT_EQ(ba.Execute(pbr), 0);
    EXPECT_EQ(ll.Lines(), VS{"Attack of type run over foe with ID \"Trample\" can't be found\n"});
  }
  // With the attack in the parameters the run starts.
  Ptr<CPuppetParams> ppp = new (mdTypeOf<CPuppetParams>()) CPuppetParams;
  // Push returns the new element by reference, so the attack is named in place. The name has to
  // equal the action's rof_idRunOverFoe, as the attack is looked up by it.
  CRunOverFoeAttack &rof = ppp->pp_paPuppetAttack.pa_crofRunOverFoe.Push();
  rof.rof_idName = IDENT("Trample");
  pbr->GetPuppet()->en_pppPuppetParams = ppp;
  // The foe handle takes a brain, not its puppet. The run needs both this foe and the attack in
  // the parameters.
  pbr->GetFoeManager()->en_henFoe = NewBrain(Vector3f(0, 0, -5));
  CLogLines ll(LL_WARNING);
  EXPECT_EQ(ba.Execute(pbr), 1);
  EXPECT_TRUE(ll.Lines().empty());
  EXPECT_NE(dynamic_cast<CGBARunOverFoeBehaviorEntity *>(pbr->en_henBehavior.Get()), nullptr);
}

// Runs the same two actions first on a brain whose puppet has no legs, where each returns 0 with
// its own warning, and then on a legged one, where both take effect.
TEST_F(BehaviorActionRuns, EmotionAndShieldAreForLeggedPuppetsOnly) {
  CAicBrain *pbr = NewBrain();
  CBAEmotion baEmotion;
  baEmotion.bae_ceEmotion = CE_ENRAGE;
  CBAShieldStatus baShield;
  baShield.bass_cssChieldStatus = CSS_SHIELDED;
  {
    CLogLines ll(LL_WARNING);
    EXPECT_EQ(baEmotion.Execute(pbr), 0);
    EXPECT_EQ(baShield.Execute(pbr), 0);
    EXPECT_EQ(ll.Lines(), (VS{"Emotion state behavior action is valid only for legged puppets.\n",
                              "Shield state behavior action is valid only for legged puppets.\n"}));
  }
  CAatLeggedPuppet *pen = NewLeggedPuppet();
  CBrainEntity *pbrLegged = pen->GetBrain();
  // Kept to show that an emotion without an automatic end leaves the reset time alone. The shield
  // below does set an end time and moves its own.
  const Time tmLongAgo = pen->en_tmResetEmotionState;
  ASSERT_EQ(baEmotion.Execute(pbrLegged), 1);
  EXPECT_EQ(pen->en_ceCharacterEmotion, CE_ENRAGE);
  EXPECT_EQ(pen->en_tmResetEmotionState, tmLongAgo);
  baShield.bass_fAutoOffTime = 1.5f;
  ASSERT_EQ(baShield.Execute(pbrLegged), 1);
  EXPECT_EQ(pen->en_cssShieldStatus, CSS_SHIELDED);
  // Time counts in steps of 1/2^32 second, so 3 << 31 is 3 * 2^31 / 2^32 = 1.5 seconds. The cast
  // to SQUAD comes before the shift, since the result does not fit 32 bits.
  EXPECT_EQ(pen->en_tmResetShieldState, Now() + Time{(SQUAD)3 << 31});
}

TEST_F(BehaviorActionRuns, ATeleportTakesTheNearestFreeSpotOrNoneWhenAllAreReserved) {
  CAatLeggedPuppet *pen = NewLeggedPuppet();
  CBrainEntity *pbr = pen->GetBrain();
  CAicPuppet *penOther = NewPuppet(0);
  CHidingSpot *phsNear = AddSpot(HST_WALL, Vector3f(1, 0, 0));
  CHidingSpot *phsFar = AddSpot(HST_LEDGE, Vector3f(5, 0, 0));
  // Both spots are held by another puppet, so the search finds none: the action returns 0 and the
  // puppet gets no reservation.
  phsNear->hs_penReservingPuppet = penOther;
  phsFar->hs_penReservingPuppet = penOther;
  CBATeleportToHidingSpot ba;
  EXPECT_EQ(ba.Execute(pbr), 0);
  EXPECT_EQ(pen->en_phsReservedHidingSpot, nullptr);

  // The free one of the two, even though farther: a ledge drops flying.
  phsFar->hs_penReservingPuppet = nullptr;
  // The puppet starts out able to fly so that the loss of MA_FLY on the ledge can be seen.
  pen->en_maMoveAbilities = MA_WALK | MA_FLY;
  ASSERT_EQ(ba.Execute(pbr), 1);
  EXPECT_EQ(pen->en_psState, LPS_ON_HIDING_SPOT);
  EXPECT_EQ(pen->en_phsReservedHidingSpot, phsFar);
  // A reservation is kept on both sides, the puppet's pointer to the spot and the spot's handle to
  // the puppet, and the two must change together.
  EXPECT_EQ(phsFar->hs_penReservingPuppet.Get(), pen);
  EXPECT_EQ(pen->alp_qvPlacement.v, Vector3f(5, 0, 0));
  EXPECT_EQ(pen->alp_idMechanism, IDENT("Default"));
  EXPECT_EQ(pen->en_maMoveAbilities, (ULONG)MA_WALK);
  ASSERT_NE(pbr->en_hmcCharacterMover, nullptr);
  EXPECT_EQ(pbr->en_hmcCharacterMover->mdGetDataType(), mdTypeOf<CMCOnHidingSpot>());
  // A wall frees the ledge it held and makes it fly on the "Wall" mechanism.
  phsNear->hs_penReservingPuppet = nullptr;
  // The puppet now stands on the ledge, 0 away from it and 4 away from the wall. The wall is still
  // chosen, so a spot the puppet already holds is not picked again.
  ASSERT_EQ(ba.Execute(pbr), 1);
  EXPECT_EQ(pen->en_phsReservedHidingSpot, phsNear);
  EXPECT_EQ(phsFar->hs_penReservingPuppet.Get(), nullptr);
  EXPECT_EQ(pen->alp_idMechanism, IDENT("Wall"));
  EXPECT_EQ(pen->en_maMoveAbilities, (ULONG)(MA_WALK | MA_FLY));
}

// Each round makes three refused calls, six in all, yet the report count rises by 3: a site that
// has reported stays quiet until it is rearmed, so the second round adds nothing.
TEST_F(BehaviorActionRuns, TheCheckedActionsReportTheCodeGuardOnceForAnArgumentThatIsNoBrain) {
  // Sites that an earlier test set off would stay quiet and make the count too low.
  dbgRearmCodeGuardSites();
  CAicBrain *pbrPlain = NewBrain();
  CBATeleportToHidingSpot baTeleport;
  CBALaunchOntoFoe baLaunch;
  const INDEX ctBefore = dbgGetCodeGuardReportCount();
  for (INDEX i = 0; i < 2; i++) {
    EXPECT_EQ(baTeleport.Execute(nullptr), 0);
    EXPECT_EQ(baTeleport.Execute(pbrPlain), 0);  // not legged
    // A puppet is passed where a brain is expected; the action has to notice the type by itself.
    EXPECT_EQ(baLaunch.Execute(pbrPlain->GetPuppet()), 0);
  }
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctBefore + 3);
  // Rearmed again so that later tests get their reports from these sites too.
  dbgRearmCodeGuardSites();
}

TEST_F(BehaviorActionRuns, TheSimpleActionsChangeWhatTheyName) {
  // One row of the table: how to make the action, what to set up on the brain, what to check
  // afterwards and what Execute must return. An empty pfBefore or pfCheck is skipped by the loop.
  struct SCase {
    const char *strCase;
    std::function<CBehaviorAction *(void)> pfNew;
    std::function<void(CAicBrain *)> pfBefore;
    std::function<void(CAicBrain *)> pfCheck;
    INDEX iResult;
  };
  // Made before the table because the lambdas capture this pointer by value. The one puppet is
  // shared by several rows, while each row gets a brain of its own.
  CAicPuppet *penPlayerLike = NewPuppet(AIC_BRAIN, Vector3f(3, 0, 0));
  const SCase acase[] = {
    {"lose foe",
     [] { return new (mdTypeOf<CBALoseFoe>()) CBALoseFoe; },
     [penPlayerLike](CAicBrain *pbr) {
       pbr->GetFoeManager()->en_henFoe = penPlayerLike->en_henBrain;
     },
     [](CAicBrain *pbr) { EXPECT_EQ(pbr->GetFoeManager()->en_henFoe.Get(), nullptr); }, 1},
    {"foe assigning",
     [] {
       CBAFoeAssigning *p = new (mdTypeOf<CBAFoeAssigning>()) CBAFoeAssigning;
       p->pa_bAllowPlayerToBeFoe = FALSE;
       return p;
     },
     nullptr,
     [](CAicBrain *pbr) {
       // The action says what is allowed and the manager stores what is forbidden, so FALSE in the
       // action turns into TRUE here. Foes that are not players stay allowed by the action's
       // default.
       EXPECT_TRUE(pbr->GetFoeManager()->en_bCantAssignPlayerAsFoe);
       EXPECT_FALSE(pbr->GetFoeManager()->en_bCantAssignNonPlayerAsFoe);
     },
     1},
    {"foe assigning without a foe manager", [] { return new (mdTypeOf<CBAFoeAssigning>()) CBAFoeAssigning; },
     [](CAicBrain *pbr) { pbr->en_henFoeManager = nullptr; }, nullptr, 0},
    {"player foe without players", [] { return new (mdTypeOf<CBAForcePlayerFoe>()) CBAForcePlayerFoe; }, nullptr,
     nullptr, 0},
    {"stop tactic", [] { return new (mdTypeOf<CBAStopTactic>()) CBAStopTactic; },
     [](CAicBrain *pbr) { pbr->en_mrMoverReason = MR_TACTIC; },
     [](CAicBrain *pbr) { EXPECT_EQ(pbr->en_mrMoverReason, MR_NONE); }, 1},
    {"stop tactic of another mover", [] { return new (mdTypeOf<CBAStopTactic>()) CBAStopTactic; },
     [](CAicBrain *pbr) { pbr->en_mrMoverReason = MR_AREA; },
     [](CAicBrain *pbr) { EXPECT_EQ(pbr->en_mrMoverReason, MR_AREA); }, 1},
    {"stop using tactic", [] { return new (mdTypeOf<CBAStopUsingTactic>()) CBAStopUsingTactic; },
     [penPlayerLike](CAicBrain *pbr) {
       // A puppet fills the tactic handle here, as the row only checks that the handle is emptied.
       // The mover reason is set to MR_TACTIC because that is the one the action resets.
       pbr->GetPuppet()->en_henDesiredTacticEntity = penPlayerLike;
       pbr->en_mrMoverReason = MR_TACTIC;
     },
     [](CAicBrain *pbr) {
       EXPECT_EQ(pbr->GetPuppet()->en_henDesiredTacticEntity.Get(), nullptr);
       EXPECT_EQ(pbr->en_mrMoverReason, MR_NONE);
     },
     1},
    {"reuse tactic", [] { return new (mdTypeOf<CBAReuseTactic>()) CBAReuseTactic; },
     [penPlayerLike](CAicBrain *pbr) { pbr->GetPuppet()->en_henDefaultTacticEntity = penPlayerLike; },
     [penPlayerLike](CAicBrain *pbr) {
       // Reusing means that the default tactic becomes the desired one; the row sets just the
       // default beforehand.
       EXPECT_EQ(pbr->GetPuppet()->en_henDesiredTacticEntity.Get(), penPlayerLike);
     },
     1},
    {"state",
     [] {
       CBAChangeState *p = new (mdTypeOf<CBAChangeState>()) CBAChangeState;
       p->bacs_idNewState = IDENT("Hunt");
       return p;
     },
     nullptr, [](CAicBrain *pbr) { EXPECT_EQ(pbr->en_idDesiredState, IDENT("Hunt")); }, 1},
    {"action set",
     [] {
       CBASetActionSet *p = new (mdTypeOf<CBASetActionSet>()) CBASetActionSet;
       p->sas_idNewActionSet = IDENT("Fight");
       return p;
     },
     nullptr, [](CAicBrain *pbr) { EXPECT_EQ(pbr->en_idCurrentActionSet, IDENT("Fight")); }, 1},
    {"alignment",
     [] {
       CBAChangeAligment *p = new (mdTypeOf<CBAChangeAligment>()) CBAChangeAligment;
       p->ca_baNewAligment = BA_HATE_ALL;
       return p;
     },
     nullptr, [](CAicBrain *pbr) { EXPECT_EQ(pbr->GetPuppet()->en_baAlignment, BA_HATE_ALL); }, 1},
    {"crouch", [] { return new (mdTypeOf<CBACrouch>()) CBACrouch; }, nullptr,
     [](CAicBrain *pbr) {
       // Crouching is a desired tempo pointing straight down, not a pose. The next row stops
       // movement by setting a zero tempo and MT_NONE.
       EXPECT_EQ(pbr->GetPuppet()->en_vDesiredTempoAbs, Vector3f(0, -1, 0));
       EXPECT_EQ(pbr->GetPuppet()->en_mtMoveType, MT_DESIRED_TEMPO_LOOK);
     },
     1},
    {"stop moving", [] { return new (mdTypeOf<CBAStopMoving>()) CBAStopMoving; },
     [](CAicBrain *pbr) { pbr->GetPuppet()->SetDesiredTempo(Vector3f(1, 0, 0)); },
     [](CAicBrain *pbr) {
       EXPECT_EQ(pbr->GetPuppet()->en_vDesiredTempoAbs, Vector3f(0, 0, 0));
       EXPECT_EQ(pbr->GetPuppet()->en_mtMoveType, MT_NONE);
     },
     1},
    {"sleep", [] { return new (mdTypeOf<CBASleep>()) CBASleep; }, nullptr,
     [](CAicBrain *pbr) { EXPECT_EQ(pbr->en_bsState, BS_SLEEPING); }, 1},
    {"macro event without scripts", [] { return new (mdTypeOf<CBAThrowMacroEvent>()) CBAThrowMacroEvent; }, nullptr,
     nullptr, 1},
    {"draw without a tool", [] { return new (mdTypeOf<CBADrawTool>()) CBADrawTool; }, nullptr, nullptr, 1},
    {"no action keeps the reset flag", [] { return new (mdTypeOf<CBANoAction>()) CBANoAction; }, nullptr,
     [](CAicBrain *pbr) { EXPECT_FALSE(pbr->en_bResetTimerAfterBehaviorAction); }, 1},
    {"pass on", [] { return new (mdTypeOf<CBADefaultAction>()) CBADefaultAction; }, nullptr, nullptr, 0},
  };
  for (const SCase &c : acase) {
    SCOPED_TRACE(c.strCase);
    // A fresh brain for each row keeps the state, foe or tempo set by one action from deciding the
    // result of the next.
    CAicBrain *pbr = NewBrain();
    CBehaviorAction *pba = c.pfNew();
    // Set for every row, though only the "no action" row looks at the brain's own flag, which must
    // be FALSE after the run.
    pba->ba_bResetActionTime = TRUE;
    if (c.pfBefore) c.pfBefore(pbr);
    // The set-up has to come before this call and the check after it, while the action still
    // exists.
    EXPECT_EQ(pba->Execute(pbr), c.iResult);
    if (c.pfCheck) c.pfCheck(pbr);
    obDeleteObject(pba);
  }
}
