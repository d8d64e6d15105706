// Switching a puppet's AI on and off through its brain, the execution
// abilities, the idle and AI-enabled queries the step asks, AI moments and
// the end of the spawnee animation.
#include "Game/Tests/Puppet/AI/PuppetAISupport.h"
#include "Game/AI/Behaviors/BehaviorEntity.h"
#include "Game/Tests/AI/Behaviors/BehaviorTestActions.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/World/Properties/WorldProperties.h"

namespace {

// Calls a puppet's AI switches directly and reads the outcome from plain state: the brain's
// ability mask and behaviour handle, the foe manager's state, the puppet's move type and the
// pending scheduled calls. A typical test plants a behaviour with GiveBehavior, makes one call,
// then asks Ended and ReconsiderationPending whether the brain let go and scheduled a new choice.
// Most cases are tables that include refused calls, where the state must stay as it was set up.
class PuppetAIControl : public PuppetAIFixture {
protected:
  // The brain's reconsideration is due 0.00001 s from now.
  BOOL ReconsiderationPending(CBrainEntity *pbr) {
    // The due time is compared exactly, so ask before the world's time moves on. The same call due
    // at another time counts as not pending.
    Time tm{0};
    const FFunctionThunk pf = PendingCall(pbr, pbr->mdGetDataType(), &tm);
    return pf == &mdMethodThunk<&CBrainEntity::ReconsiderBehavior2> && tm == Now() + ectDelay(0.00001f);
  }
  // A behaviour entity the brain runs.
  static CEntity *GiveBehavior(CBrainEntity *pbr) {
    CBehaviorEntity *penBehavior = new (mdTypeOf<CBehaviorEntity>()) CBehaviorEntity;
    wldAddEntity(penBehavior);
    // Written straight into the brain's handle: whatever the brain held before is overwritten, not
    // ended.
    pbr->en_henBehavior = penBehavior;
    return penBehavior;
  }
  // The brain let the behaviour go, which ends by deleting itself in the
  // next step.
  BOOL Ended(CBrainEntity *pbr, const Handle<CEntity> &henBehavior) {
    // Callers keep a handle, not a pointer, because the entity may be gone by now; a null handle
    // counts as ended.
    CEntity *pen = henBehavior.Get();
    if (pen == nullptr) return TRUE;
    // Both halves are needed: a behaviour that was released but has no deletion pending fails, and
    // so does one about to be deleted that the brain still holds.
    return pbr->en_henBehavior.Get() != pen &&
           PendingCall(pen, pen->mdGetDataType()) == &mdMethodThunk<&SBaseEntity::ScriptDelete>;
  }
};

}  // namespace

TEST_F(PuppetAIControl, TheExecutionAbilitiesHaveTheirBits) {
  // Separate single bits, so they combine in one mask: foe manager and mover together are 0x6 and
  // leave the moment bit clear.
  EXPECT_EQ((ULONG)EAF_AI_MOMENT_HANDLING, 0x1u);
  EXPECT_EQ((ULONG)EAF_FOE_MANAGER, 0x2u);
  EXPECT_EQ((ULONG)EAF_MOVER_ENABLED, 0x4u);
}

TEST_F(PuppetAIControl, EnablingMakesTheManagerLookAndReconsidersUnlessItIsEnabled) {
  struct {
    const char *strCase;
    ULONG ulParts;
    FoeManagerState fmsBefore;
    // The effects come together or not at all. A missing manager enables just as a disabled one
    // does, but a missing character behaviour blocks the call even though the manager is disabled.
    BOOL bEnables;
  } aCases[] = {
    {"disabled manager", AIC_ALL, FMS_DISABLED, TRUE},
    {"looking manager", AIC_ALL, FMS_LOOKING_FOR_FOE, FALSE},
    {"tracking manager", AIC_ALL, FMS_TRACKING_CURRENT_FOE, FALSE},
    {"no manager", AIC_BRAIN | AIC_CHARACTER_BEHAVIOR, FMS_DISABLED, TRUE},
    {"no character behaviour", AIC_BRAIN | AIC_FOE_MANAGER, FMS_DISABLED, FALSE},
  };
  for (const auto &c : aCases) {
    CAicPuppet *pen = NewPuppet(c.ulParts);
    CAicBrain *pbr = BrainOf(pen);
    CFoeManagerEntity *pfm = pbr->GetFoeManager();
    if (pfm != nullptr) pfm->en_fmsState = c.fmsBefore;
    // A start value that differs from both 0 and the full mask, so a refused call (still 0x4) can
    // be told from one that wrote the mask.
    pbr->en_ulExecutionAbilities = EAF_MOVER_ENABLED;
    const Handle<CEntity> henBehavior = GiveBehavior(pbr);
    pen->EnableAI();
    // Enabling sets all 32 bits, not just the three named abilities.
    EXPECT_EQ(pbr->en_ulExecutionAbilities, c.bEnables ? 0xFFFFFFFFu : (ULONG)EAF_MOVER_ENABLED) << c.strCase;
    EXPECT_EQ(Ended(pbr, henBehavior), c.bEnables) << c.strCase;
    EXPECT_EQ(ReconsiderationPending(pbr), c.bEnables) << c.strCase;
    if (pfm != nullptr) {
      EXPECT_EQ(pfm->en_fmsState, c.bEnables ? FMS_LOOKING_FOR_FOE : c.fmsBefore) << c.strCase;
    }
  }
  // Without a brain nothing happens.
  NewPuppet(0)->EnableAI();
}

TEST_F(PuppetAIControl, DisablingStopsThePuppetUnlessTheManagerIsAlreadyDisabled) {
  struct {
    const char *strCase;
    ULONG ulParts;
    FoeManagerState fmsBefore;
    BOOL bDisables;
  } aCases[] = {
    {"tracking manager", AIC_ALL, FMS_TRACKING_CURRENT_FOE, TRUE},
    {"looking manager", AIC_ALL, FMS_LOOKING_FOR_FOE, TRUE},
    {"disabled manager", AIC_ALL, FMS_DISABLED, FALSE},
    {"no character behaviour", AIC_BRAIN | AIC_FOE_MANAGER, FMS_TRACKING_CURRENT_FOE, FALSE},
  };
  for (const auto &c : aCases) {
    CAicPuppet *pen = NewPuppet(c.ulParts);
    CAicPuppet *penFoe = NewPuppet(AIC_BRAIN);
    CAicBrain *pbr = BrainOf(pen);
    CFoeManagerEntity *pfm = pbr->GetFoeManager();
    // Used without a null check, unlike in the enabling test: each row here asks for a foe
    // manager.
    pfm->en_fmsState = c.fmsBefore;
    // The manager's foe is the other puppet's brain, not the puppet. Both handles are filled in
    // the refused rows too, to show that nothing is cleared there.
    pfm->en_henFoe = penFoe->GetBrain();
    pfm->en_henToBeFoe = penFoe->GetBrain();
    // A state other than BS_DEFAULT, so that the reset is visible.
    pbr->en_bsState = BS_PATROLLING_MARKERS;
    const Handle<CEntity> henBehavior = GiveBehavior(pbr);
    // Gives the puppet a movement to lose; without it, MT_NONE would not prove a stop.
    pen->SetDesiredTempoAndLookDir(Vector3f(0, 0, -1), Vector3f(0, 0, 0));
    pen->DisableAI();
    // The test never writes the mask, so the refused rows also show that a new brain starts with
    // every bit set.
    EXPECT_EQ(pbr->en_ulExecutionAbilities, c.bDisables ? 0u : 0xFFFFFFFFu) << c.strCase;
    EXPECT_EQ(pen->en_mtMoveType, c.bDisables ? MT_NONE : MT_DESIRED_TEMPO_LOOK) << c.strCase;
    EXPECT_EQ(pbr->en_bsState, c.bDisables ? BS_DEFAULT : BS_PATROLLING_MARKERS) << c.strCase;
    EXPECT_EQ(Ended(pbr, henBehavior), c.bDisables) << c.strCase;
    EXPECT_EQ(pfm->en_henFoe.Get() == nullptr, c.bDisables) << c.strCase;
    EXPECT_EQ(pfm->en_henToBeFoe.Get() == nullptr, c.bDisables) << c.strCase;
    EXPECT_EQ(pfm->en_fmsState, c.bDisables ? FMS_DISABLED : c.fmsBefore) << c.strCase;
    // A disabled manager thinks no more.
    if (c.bDisables) { EXPECT_EQ(PendingCall(pfm, pfm->mdGetDataType()), nullptr) << c.strCase; }
  }
}

TEST_F(PuppetAIControl, AbilitiesStopThePuppetOnlyWhenTheMoverBitClears) {
  CAicPuppet *pen = NewPuppet(AIC_ALL);
  CAicBrain *pbr = BrainOf(pen);
  struct {
    ULONG ulBefore, ulAfter;
    // Stopping depends on the change of the mover bit: 0x4 to 0 stops, 0 to 0x2 does not, as the
    // bit was already clear. The manager follows its own bit in the new mask.
    BOOL bStops;
    FoeManagerState fmsAfter;
  } aCases[] = {
    {EAF_MOVER_ENABLED, 0, TRUE, FMS_DISABLED},
    {EAF_MOVER_ENABLED, EAF_MOVER_ENABLED | EAF_FOE_MANAGER, FALSE, FMS_LOOKING_FOR_FOE},
    {0, EAF_FOE_MANAGER, FALSE, FMS_LOOKING_FOR_FOE},
    {EAF_FOE_MANAGER, EAF_AI_MOMENT_HANDLING, FALSE, FMS_DISABLED},
  };
  for (const auto &c : aCases) {
    // Set directly, so the manager is not told. One puppet serves all rows, and its manager's
    // state carries over: the last row finds it looking and sees it become disabled.
    pbr->en_ulExecutionAbilities = c.ulBefore;
    // Repeated for each row, because the first one stops the puppet.
    pen->SetDesiredTempoAndLookDir(Vector3f(0, 0, -1), Vector3f(0, 0, 0));
    pbr->SetExecutionAbilities(c.ulAfter);
    EXPECT_EQ(pen->en_mtMoveType == MT_NONE, c.bStops) << c.ulBefore << " -> " << c.ulAfter;
    EXPECT_EQ(pbr->GetFoeManager()->en_fmsState, c.fmsAfter) << c.ulBefore << " -> " << c.ulAfter;
  }
}

TEST_F(PuppetAIControl, TheBrainIsIdleInTheDefaultStatesAndEnabledWhileHandlingMoments) {
  CAicBrain *pbr = BrainOf(NewPuppet(AIC_ALL));
  for (BrainState bs : {BS_DEFAULT, BS_DEFAULT_CHARACTER_MOVING, BS_IDLE, BS_PATROLLING_MARKERS, BS_ENTERING_RIDE}) {
    pbr->en_bsState = bs;
    EXPECT_EQ(pbr->IsIdle(), bs == BS_DEFAULT || bs == BS_DEFAULT_CHARACTER_MOVING) << bs;
  }
  // The other two named bits together (0x6) do not count as enabled, while the moment bit alone
  // does.
  pbr->en_ulExecutionAbilities = EAF_FOE_MANAGER | EAF_MOVER_ENABLED;
  EXPECT_FALSE(pbr->IsAIEnabled());
  pbr->en_ulExecutionAbilities = EAF_AI_MOMENT_HANDLING;
  EXPECT_TRUE(pbr->IsAIEnabled());
}

TEST_F(PuppetAIControl, NotificationsOnlySetTheirBits) {
  CAicPuppet *pen = NewPuppet(0);
  // Starting from zero lets the comparisons of the whole mask show that no other flag is touched.
  pen->en_plfLocalFlags = 0;
  pen->NotifyIdle();
  EXPECT_EQ(pen->en_plfLocalFlags, (ULONG)PLF_NOTIFY_IDLE);
  pen->NotifyAIEnabled();
  // The second call must leave the bit set, neither toggling it nor adding to it.
  pen->NotifyAIEnabled();
  EXPECT_EQ(pen->en_plfLocalFlags, (ULONG)(PLF_NOTIFY_IDLE | PLF_NOTIFY_AI_ENABLED));
}

TEST_F(PuppetAIControl, MomentsWaitForMomentHandlingAndGoToThePuppetsHandlerFirst) {
  tstDeclareBehaviorTestTypes();
  // The list is shared, so entries left from earlier use would spoil the exact comparisons below.
  tstExecutedActions().clear();
  CAicPuppet *pen = NewPuppet(AIC_ALL);
  CAicBrain *pbr = BrainOf(pen);
  CAIMomentHandler *pmh = memNewTypedObject<CAIMomentHandler>(mdTypeOf<CAIMomentHandler>());
  // The action's text records which handler ran: "instance" for the puppet's own, "global" for the
  // character behaviour's.
  tstAddAction(tstAddList(*pmh, "StartRiding"), "instance");
  tstAddAction(tstAddList(*pmh, "TurnedOn"), "instance");
  pen->en_hmhMomentHandler = pmh;
  tstAddAction(tstAddList(pen->en_pcbCharacterBehavior.Get()->gdc_mhAIMomentHandler, "TurnedOff"), "global");
  // Without moment handling a riding moment is kept, others are dropped.
  pbr->en_ulExecutionAbilities = 0;
  // The instance has a list for this moment, so the refusal comes from the cleared mask.
  EXPECT_FALSE(pbr->HandleAIMoment(IDENT("TurnedOn")));
  EXPECT_EQ(pbr->en_idForceHandlingOfAIMoment, IDENT());
  pbr->OnStartRiding();
  EXPECT_EQ(pbr->en_idForceHandlingOfAIMoment, IDENT("StartRiding"));
  EXPECT_TRUE(tstExecutedActions().empty());
  // Switching handling on keeps it for the next think point, which handles it.
  pbr->SetExecutionAbilities(EAF_AI_MOMENT_HANDLING);
  // Setting the bit runs nothing by itself; the kept moment is handled and cleared by ThinkPoint.
  EXPECT_EQ(pbr->en_idForceHandlingOfAIMoment, IDENT("StartRiding"));
  pbr->ThinkPoint();
  EXPECT_EQ(pbr->en_idForceHandlingOfAIMoment, IDENT());
  EXPECT_EQ(tstExecutedActions(), std::vector<std::string>{"instance"});
  EXPECT_EQ(pbr->en_strBAHandledBy, CString("Instance"));
  // The puppet's script function reaches the instance first, then the behaviour.
  pen->ExecuteAIMoment(IDENT("TurnedOn"));
  // Only the character behaviour lists this moment, so it falls through to "global".
  pen->ExecuteAIMoment(IDENT("TurnedOff"));
  EXPECT_EQ(tstExecutedActions(), (std::vector<std::string>{"instance", "instance", "global"}));
  // Without a character behaviour nothing is handled.
  pen->en_pcbCharacterBehavior = nullptr;
  // The instance handler is still attached and lists this moment, yet it is not reached without a
  // character behaviour.
  EXPECT_FALSE(pbr->HandleAIMoment(IDENT("TurnedOn")));
  // Detached before the test deletes the handler it made, so the puppet does not refer to a
  // deleted object.
  pen->en_hmhMomentHandler = nullptr;
  mdDeleteObject(mdTypeOf<CAIMomentHandler>(), pmh);
}

TEST_F(PuppetAIControl, TheSpawneeAnimationsEndReconsidersTheBehaviourOnlyInTheDefaultStates) {
  for (BrainState bs : {BS_DEFAULT, BS_DEFAULT_CHARACTER_MOVING, BS_PATROLLING_MARKERS, BS_ENTERING_RIDE}) {
    // A new puppet for each state, so a reconsideration scheduled in one pass cannot show up in
    // the next.
    CAicPuppet *pen = NewPuppet(AIC_ALL);
    CAicBrain *pbr = BrainOf(pen);
    pbr->en_bsState = bs;
    const Handle<CEntity> henBehavior = GiveBehavior(pbr);
    pen->SpaweeAnimationFinished();
    const BOOL bDefault = bs == BS_DEFAULT || bs == BS_DEFAULT_CHARACTER_MOVING;
    EXPECT_EQ(Ended(pbr, henBehavior), bDefault) << bs;
    EXPECT_EQ(ReconsiderationPending(pbr), bDefault) << bs;
  }
}

// A live puppet's brain takes a new behaviour and moves; a dead one's has
// none.
TEST_F(PuppetAIControl, ReconsideringReplacesTheBehaviourAndDropsItForADeadPuppet) {
  CAicPuppet *pen = NewPuppet(AIC_ALL);
  CAicBrain *pbr = BrainOf(pen);
  const Handle<CEntity> henLive = GiveBehavior(pbr);
  // Called directly instead of waiting for the scheduled call that ReconsiderationPending looks
  // for.
  pbr->ReconsiderBehavior2();
  EXPECT_TRUE(Ended(pbr, henLive));
  EXPECT_EQ(pbr->en_bsState, BS_DEFAULT_CHARACTER_MOVING);
  // Replaces the behaviour the brain has just taken with one the test holds a handle to.
  const Handle<CEntity> henBehavior = GiveBehavior(pbr);
  // Clears the alive bit alone. The brain is still in BS_DEFAULT_CHARACTER_MOVING, so the return
  // to BS_DEFAULT below is a real change.
  pen->en_pnfNetFlags &= ~PNF_ALIVE;
  pbr->ReconsiderBehavior2();
  EXPECT_TRUE(Ended(pbr, henBehavior));
  EXPECT_EQ(pbr->en_bsState, BS_DEFAULT);
}
