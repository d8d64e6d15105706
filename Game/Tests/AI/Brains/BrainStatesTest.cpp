// The brain's state machine: a new brain's values and its boot, nested
// state changes, death, the patrolling and generic-action states, the end
// of a puppet's action per state, the execution abilities, the generic
// legged brain, birth and death with a puppet, and brains read from bytes.
#include "Game/Tests/Puppet/AI/PuppetAISupport.h"
#include "Game/Tests/Support/TestWorldInfo.h"
#include "Game/AI/Brains/CharacterBrainEntity.h"
#include "Game/AI/Fuzz/BrainFuzzing.h"
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <string>

namespace {

// A brain whose knock-out leave action asks for the idle state itself.
class CBstNestingBrain : public CBrainEntity {
public:
  CDataType *mdGetDataType(void) const override;
  void LeaveKnockOut(void) override {
    CBrainEntity::LeaveKnockOut();
    // Runs while an outer SetState is still leaving the knock-out, so two state changes are
    // nested.
    SetState(BS_IDLE);
  }
};

// A ride with two seats.
class CBstRidePuppet : public CAicPuppet {
public:
  CDataType *mdGetDataType(void) const override;
  INDEX GetSeatCount(void) override { return 2; }
};

}  // namespace

CDataType *CBstNestingBrain::mdGetDataType(void) const { return mdTypeOf<CBstNestingBrain>(); }
CDataType *CBstRidePuppet::mdGetDataType(void) const { return mdTypeOf<CBstRidePuppet>(); }

namespace {
constexpr SDeclRecord _adrBrainStatesTest[] = {
  mdStruct<CBstNestingBrain>("CBstNestingBrain").Base("CBrainEntity"),
  mdStruct<CBstRidePuppet>("CBstRidePuppet").Base("CAicPuppet"),
};
}  // namespace
MD_DECLARE_BLOCK("BrainStatesTest", "BrainStatesTest", _adrBrainStatesTest);

namespace {

class BrainStates : public PuppetAIFixture {
protected:
  // Belongs to the fixture object, which gtest builds anew for each test, so the lists of rides
  // and of brains without a foe start fresh. The world only points to it, so TearDown must take it
  // out before the fixture goes.
  CTestWorldInfo bs_wi;

  void SetUp(void) override {
    PuppetAIFixture::SetUp();
    if (modFindModule("BrainStatesTest") == nullptr) mdDeclareModule("BrainStatesTest");
    else mdDeclareModuleBlocks("BrainStatesTest");
    RegisterClass("CFoeManagerEntity", "CFoeManagerProperties", 9301);
    RegisterClass("CThinkPointOscilatorEntity", "CThinkPointOscilatorProperties", 9302);
    wldSetWorldInfo(&bs_wi);
  }
  void TearDown(void) override {
    bs_wi.en_eaBrainsWithoutFoe.Clear();
    wldSetWorldInfo(nullptr);
    PuppetAIFixture::TearDown();
  }

  // Looks the call up under the entity's own reflected type, so it works for derived brains too.
  // The tests read nullptr as nothing pending, and ptm, when given, takes the time at which the
  // call is due.
  FFunctionThunk Pending(CEntity *pen, Time *ptm = nullptr) { return PendingCall(pen, pen->mdGetDataType(), ptm); }
  // ReconsiderBehavior2 is due in the next step.
  BOOL ReconsiderationPending(CBrainEntity *pbr) {
    Time tm{0};
    // Both the method and the exact due time must match. Now() is read here, so the check has to
    // come before the world steps on from the moment of the request.
    return Pending(pbr, &tm) == &mdMethodThunk<&CBrainEntity::ReconsiderBehavior2> &&
           tm == Now() + ectDelay(0.00001f);
  }
  template<class T> T *NewEntity(void) {
    // Allocates through the reflected type and adds the entity to the world. The tests call OnBoot
    // or OnBorn themselves where they need them.
    T *pen = new (mdTypeOf<T>()) T;
    wldAddEntity(pen);
    return pen;
  }
  // A brain of the class attached to the puppet.
  template<class T> T *AttachNewBrain(CPuppetEntity *pen) {
    T *pbr = NewEntity<T>();
    // The link goes both ways and both handles must be set: the brain finds its puppet through
    // one, the puppet its brain through the other.
    pbr->en_henPuppet = pen;
    pen->en_henBrain = pbr;
    return pbr;
  }
};

}  // namespace

TEST_F(BrainStates, ANewBrainHoldsItsDefaultsAndItsBootAsksForADecision) {
  CBrainEntity *pbr = NewEntity<CBrainEntity>();
  EXPECT_EQ(pbr->en_fNextThinkPointDelay, -1.0f);
  // The cast binds before the shift, so -100 is widened first; a plain int can't be shifted by 32.
  EXPECT_EQ(pbr->en_tmMoverStarted, Time{(SQUAD)-100 << 32});
  EXPECT_EQ(pbr->en_idCurrentActionSet, IDENT("Action"));
  EXPECT_EQ(pbr->en_idState, IDENT("Default"));
  EXPECT_EQ(pbr->en_idDesiredState, IDENT());
  EXPECT_EQ(pbr->en_ulExecutionAbilities, (ULONG)EAF_ALL);
  EXPECT_EQ(pbr->en_bsState, BS_DEFAULT);
  EXPECT_EQ(pbr->en_mrMoverReason, MR_NONE);
  EXPECT_EQ(pbr->en_mlidLatentID.GetLabel(), CString(MWL_UNSET_LABEL));
  // Nothing is scheduled before the boot, so the reconsideration found below comes from OnBoot.
  EXPECT_EQ(Pending(pbr), nullptr);
  // Set by hand so that the boot's clearing of it can be seen.
  pbr->en_bFoeAssignedBefore = TRUE;
  pbr->OnBoot();
  EXPECT_EQ(pbr->en_fNextThinkPointDelay, 0.00001f);
  EXPECT_FALSE(pbr->en_bFoeAssignedBefore);
  EXPECT_TRUE(ReconsiderationPending(pbr));
  // A patrol goes on through a boot.
  CBrainEntity *pbrPatrol = NewEntity<CBrainEntity>();
  // Written directly instead of through SetState, whose enter action would schedule the walk to
  // the marker and hide what OnBoot itself does.
  pbrPatrol->en_bsState = BS_PATROLLING_MARKERS;
  pbrPatrol->OnBoot();
  EXPECT_EQ(Pending(pbrPatrol), nullptr);
  // Decided without a puppet: the default state.
  StepTo(Now() + ectDelay(0.001f));
  // The step of 0.001 goes past the 0.00001 delay, so the reconsideration has run by now.
  EXPECT_EQ(pbr->en_bsState, BS_DEFAULT);
  EXPECT_EQ(Pending(pbr), nullptr);
}

TEST_F(BrainStates, ALeaveActionThatSetsAStateWinsOverTheRequest) {
  CBstNestingBrain *pbr = NewEntity<CBstNestingBrain>();
  pbr->SetState(BS_KNOCK_OUT);
  EXPECT_EQ(pbr->en_ulExecutionAbilities, (ULONG)EAF_NONE);
  // Leaving the knock-out sets BS_IDLE from within, and the outer request then gives way. Had the
  // attack been entered as well, the abilities would be all but moment handling and
  // ExecutingGenericAttackState would be pending.
  pbr->SetState(BS_EXECUTE_GENERIC_ATTACK);
  EXPECT_EQ(pbr->en_bsState, BS_IDLE);
  EXPECT_EQ(pbr->en_ulExecutionAbilities, (ULONG)EAF_NONE);  // the idle's enter action
  EXPECT_EQ(Pending(pbr), nullptr);
}

TEST_F(BrainStates, ADeadBrainStaysDead) {
  CAicPuppet *pen = NewPuppet(AIC_ALL);
  CAicBrain *pbr = BrainOf(pen);
  pbr->SetState(BS_DEAD);
  EXPECT_EQ(pbr->en_ulExecutionAbilities, (ULONG)EAF_NONE);
  // Each way out of death is tried in turn: a direct request, the switch off and on, and a new
  // decision.
  pbr->SetState(BS_DEFAULT);
  EXPECT_EQ(pbr->en_bsState, BS_DEAD);
  pbr->Disable();
  EXPECT_EQ(pbr->en_bsState, BS_DEAD);
  pbr->Enable();
  EXPECT_EQ(pbr->en_bsState, BS_DEAD);
  pbr->ReconsiderBehavior2();
  EXPECT_EQ(pbr->en_bsState, BS_DEAD);
}

TEST_F(BrainStates, PatrollingLeavesOnlyTheWalkToTheMarkerPendingAndNoMovingLoop) {
  CAicPuppet *pen = NewPuppet(AIC_ALL);
  CAicBrain *pbr = BrainOf(pen);
  pbr->SetState(BS_DEFAULT_CHARACTER_MOVING);
  EXPECT_EQ(Pending(pbr), &mdMethodThunk<&CBrainEntity::CharacterMovingLoop>);
  // The loop scheduled by the moving state must be replaced, not joined, or the loop and the
  // patrol would both steer the puppet.
  pbr->SetState(BS_PATROLLING_MARKERS);
  EXPECT_TRUE(pen->en_bPatrollingMarkers);
  Time tm{0};
  EXPECT_EQ(Pending(pbr, &tm), &mdMethodThunk<&CBrainEntity::SendPuppetTowardsCurrentMarker>);
  EXPECT_EQ(tm, Now() + ectDelay(0.00001f));
  // A moving loop that still runs does nothing.
  pbr->CharacterMovingLoop();
  EXPECT_EQ(Pending(pbr), &mdMethodThunk<&CBrainEntity::SendPuppetTowardsCurrentMarker>);
  // No behaviour was made, so the direct call returned before doing any moving. The same call
  // after the patrol does make one.
  EXPECT_EQ(pbr->en_henBehavior.Get(), nullptr);
  // Outside the patrol it moves and comes again after its step's delay.
  pbr->SetState(BS_DEFAULT);
  // The flag on the puppet is cleared as the patrol state is left.
  EXPECT_FALSE(pen->en_bPatrollingMarkers);
  pbr->CharacterMovingLoop();
  EXPECT_NE(pbr->en_henBehavior.Get(), nullptr);
  EXPECT_EQ(Pending(pbr, &tm), &mdMethodThunk<&CBrainEntity::CharacterMovingLoop>);
  // A puppet that never touched the floor waits 0.1 s before it moves.
  EXPECT_EQ(tm, Now() + ectDelay(0.1f));
}

TEST_F(BrainStates, AGenericActionHoldsMomentsBackAndItsEndReleasesTheMacro) {
  CAicPuppet *pen = NewPuppet(AIC_ALL);
  CAicBrain *pbr = BrainOf(pen);
  // Both states hold back the same ability and clean up alike, but each schedules its own method.
  for (BrainState bs : {BS_EXECUTING_GENERIC_ACTION, BS_EXECUTE_GENERIC_ATTACK}) {
    SCOPED_TRACE(bs);
    pbr->SetState(bs);
    EXPECT_EQ(pbr->en_ulExecutionAbilities, (ULONG)EAF_ALL & ~(ULONG)EAF_AI_MOMENT_HANDLING);
    EXPECT_EQ(Pending(pbr), bs == BS_EXECUTING_GENERIC_ACTION
                              ? &mdMethodThunk<&CBrainEntity::ExecutingGenericActionState>
                              : &mdMethodThunk<&CBrainEntity::ExecutingGenericAttackState>);
    // Arming gives the id a real label, so that its return to the unset label when the state is
    // left can be seen.
    const CString strLabel = pbr->en_mlidLatentID.Arm();
    EXPECT_NE(strLabel, CString(MWL_UNSET_LABEL));
    // Narrowed by hand, so the full set found after SetState can't be a leftover and must come
    // from leaving the state.
    pbr->en_ulExecutionAbilities = EAF_FOE_MANAGER;
    pbr->SetState(BS_DEFAULT);
    EXPECT_EQ(pbr->en_ulExecutionAbilities, (ULONG)EAF_ALL);
    EXPECT_EQ(pbr->en_mlidLatentID.GetLabel(), CString(MWL_UNSET_LABEL));
  }
  // Without the mover the loop stops: the behaviour moves the puppet alone.
  pbr->SetState(BS_EXECUTING_GENERIC_ACTION);
  pbr->SetExecutionAbilities(EAF_FOE_MANAGER);
  // Drops the call that SetState scheduled. Anything pending after the direct call below would
  // then be the loop scheduling itself again.
  pbr->CancelThinks();
  pbr->ExecutingGenericActionState();
  EXPECT_EQ(Pending(pbr), nullptr);
}

// The end of the puppet's action only asks for a decision in the waiting
// states: the state itself stays until that decision, in the next step,
// leaves it and runs its leave action (a ride's exit gives the abilities
// back only then).
TEST_F(BrainStates, TheEndOfThePuppetsActionDependsOnTheState) {
  // ulAfter holds the brain's abilities right after the puppet's action ends, ulDecided those
  // after the decision that follows. They differ where leaving the state gives abilities back: a
  // ride's exit goes from EAF_FOE_MANAGER to EAF_ALL, while sleeping keeps EAF_FOE_MANAGER
  // throughout.
  const struct {
    BrainState bs;
    BOOL bReconsiders;
    ULONG ulAfter;
    ULONG ulDecided;
  } aCases[] = {
    {BS_KNOCK_OUT, TRUE, EAF_ALL, EAF_ALL},
    {BS_BEING_WOUNDED, TRUE, EAF_FOE_MANAGER | EAF_AI_MOMENT_HANDLING | EAF_MOVER_ENABLED,
     EAF_FOE_MANAGER | EAF_AI_MOMENT_HANDLING | EAF_MOVER_ENABLED},
    {BS_SLEEPING, TRUE, EAF_FOE_MANAGER, EAF_FOE_MANAGER},
    {BS_EXITING_FROM_RIDE, TRUE, EAF_FOE_MANAGER, EAF_ALL},
    {BS_EXECUTING_GENERIC_ACTION, TRUE, EAF_FOE_MANAGER, EAF_ALL},
    {BS_EXECUTE_GENERIC_ATTACK, TRUE, EAF_FOE_MANAGER, EAF_ALL},
    {BS_DEFAULT, FALSE, EAF_FOE_MANAGER, EAF_FOE_MANAGER},
    {BS_PATROLLING_MARKERS, FALSE, EAF_FOE_MANAGER, EAF_FOE_MANAGER},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.bs);
    CAicPuppet *pen = NewPuppet(AIC_ALL);
    CAicBrain *pbr = BrainOf(pen);
    pbr->SetState(c.bs);
    // Clears what entering the state scheduled, so that a pending reconsideration can only come
    // from OnPuppetActionFinished.
    pbr->CancelThinks();
    // Both ability sets are narrowed after the state's enter action has run, so that each bit
    // given back shows. A wounded brain starts here with EAF_FOE_MANAGER and gains moment handling
    // and the mover.
    pbr->en_ulExecutionAbilities = EAF_FOE_MANAGER;
    pen->en_ulPuppetExecutionAbilities = PEAF_MACRO_ACTIONS;
    pbr->OnPuppetActionFinished();
    EXPECT_EQ(ReconsiderationPending(pbr), c.bReconsiders);
    EXPECT_EQ(pbr->en_ulExecutionAbilities, c.ulAfter);
    // Of the states in the table, only being wounded gives the puppet its rotation back.
    const BOOL bRotates = c.bs == BS_BEING_WOUNDED;
    EXPECT_EQ(pen->en_ulPuppetExecutionAbilities, bRotates ? (ULONG)(PEAF_MACRO_ACTIONS | PEAF_ENABLE_ROTATION)
                                                           : (ULONG)PEAF_MACRO_ACTIONS);
    // The end of the action leaves the state as it was, even where a decision has been asked for.
    EXPECT_EQ(pbr->en_bsState, c.bs);
    if (!c.bReconsiders) continue;
    // The decision: the brain of a puppet with a character behaviour moves.
    pbr->ReconsiderBehavior2();
    EXPECT_EQ(pbr->en_bsState, BS_DEFAULT_CHARACTER_MOVING);
    EXPECT_EQ(pbr->en_ulExecutionAbilities, c.ulDecided);
  }
}

TEST_F(BrainStates, AbilitiesStopThePuppetAndSwitchTheFoeManager) {
  CAicPuppet *pen = NewPuppet(AIC_ALL);
  CAicPuppet *penFoe = NewPuppet(AIC_BRAIN);
  CAicBrain *pbr = BrainOf(pen);
  CFoeManagerEntity *pfm = pbr->GetFoeManager();
  pfm->SetFMState(FMS_LOOKING_FOR_FOE);
  // Gives the manager a foe, so that losing it when disabled can be seen.
  pfm->ForceFoe(penFoe->GetBrain(), -1.0f);
  // Starts the puppet moving, or MT_NONE below would prove nothing.
  pen->SetDesiredTempoAndLookDir(Vector3f(0, 0, -1), Vector3f(0, 0, 0));
  pbr->SetExecutionAbilities(EAF_ALL & ~(ULONG)EAF_MOVER_ENABLED);
  EXPECT_EQ(pen->en_mtMoveType, MT_NONE);
  // Only the mover was taken away, so the foe manager goes on.
  EXPECT_FALSE(pfm->IsDisabled());
  pbr->SetExecutionAbilities(EAF_AI_MOMENT_HANDLING);
  EXPECT_TRUE(pfm->IsDisabled());
  EXPECT_EQ(pfm->en_fmsState, FMS_DISABLED);
  // Disabling also drops the foe. When the ability comes back, the manager is looking for a foe
  // again.
  EXPECT_EQ(pfm->en_henFoe.Get(), nullptr);
  pbr->SetExecutionAbilities(EAF_FOE_MANAGER);
  EXPECT_FALSE(pfm->IsDisabled());
  EXPECT_EQ(pfm->en_fmsState, FMS_LOOKING_FOR_FOE);
  EXPECT_EQ(pbr->en_ulExecutionAbilities, (ULONG)EAF_FOE_MANAGER);
}

TEST_F(BrainStates, AGenericLeggedBrainNeverHasAFoeManagerAndIgnoresTheAISwitch) {
  CAicPuppet *pen = NewPuppet(AIC_CHARACTER_BEHAVIOR);
  CGenericLeggedBrainEntity *pbr = AttachNewBrain<CGenericLeggedBrainEntity>(pen);
  // The puppet was made with a character behaviour, yet this kind of brain says it has none. That
  // fits its birth without a foe manager and its decision below.
  EXPECT_FALSE(pbr->HasCharacterBehavior());
  pbr->OnBorn();
  EXPECT_EQ(pbr->en_henFoeManager.Get(), nullptr);
  EXPECT_EQ(pbr->en_henDefaultPuppet.Get(), pen);
  pbr->SetState(BS_WAITING_ANIM_TO_END);
  // Kept for comparison, since switching the AI off and on must change neither the state nor the
  // abilities.
  const ULONG ulAbilities = pbr->en_ulExecutionAbilities;
  pbr->DisableAI();
  pbr->EnableAI();
  EXPECT_EQ(pbr->en_bsState, BS_WAITING_ANIM_TO_END);
  EXPECT_EQ(pbr->en_ulExecutionAbilities, ulAbilities);
  // Its decision is the default state, never the moving loop.
  pbr->ReconsiderBehavior2();
  EXPECT_EQ(pbr->en_bsState, BS_DEFAULT);
  EXPECT_EQ(Pending(pbr), nullptr);
  // The classes are reflected under their names.
  EXPECT_EQ(static_cast<CDataType_Struct *>(mdTypeOf<CGenericLeggedBrainEntity>())->dtst_idDisplayName,
            IDENT("Generic legged brain"));
  EXPECT_TRUE(mdIsDerivedFrom(mdTypeOf<CGenericLeggedBrainParams>(), mdTypeOf<CEntityParams>()));
  // Lookup by a former name must still lead to the present class.
  EXPECT_EQ(mdFindDataTypeByFormerName(IDENT("SBrainEntity")), mdTypeOf<CBrainEntity>());
  EXPECT_EQ(mdFindDataTypeByFormerName(IDENT("SCharacterBrainEntity")), mdTypeOf<CCharacterBrainEntity>());
}

TEST_F(BrainStates, ARideIsBornIntoTheListOfRidesOnceAndLeavesItWithItsBrain) {
  CBstRidePuppet *pen = NewEntity<CBstRidePuppet>();
  // This puppet is not made by NewPuppet, so the test sets the alive flag, the character behaviour
  // and the default state itself. They have to be in place before OnBorn, which takes the brain's
  // state "Guard" from the puppet.
  pen->en_pnfNetFlags |= PNF_ALIVE;
  pen->en_pcbCharacterBehavior = new (mdTypeOf<CCharacterBehavior>()) CCharacterBehavior;
  pen->en_idDefaultState = IDENT("Guard");
  CBrainEntity *pbr = AttachNewBrain<CCharacterBrainEntity>(pen);
  pbr->OnBorn();
  // Born twice on purpose: the ride must still be listed once.
  pbr->OnBorn();
  ASSERT_EQ(bs_wi.en_eaRidesInExisting.Count(), 1);
  EXPECT_EQ(bs_wi.en_eaRidesInExisting[0].Get(), pen);
  EXPECT_EQ(pbr->en_idState, IDENT("Guard"));
  // A character behaviour brings a foe manager that serves this brain; the
  // second birth replaced the first one.
  CFoeManagerEntity *pfm = pbr->GetFoeManager();
  ASSERT_NE(pfm, nullptr);
  EXPECT_EQ(pfm->en_henBrain.Get(), pbr);
  // The handle outlives the manager and reads as null once it is gone. The raw pfm must not be
  // used after the Delete.
  const Handle<CFoeManagerEntity> hfm(pfm);
  // Deleting the brain takes the ride off the list, deletes the foe manager with it and empties
  // the puppet's handle to the brain.
  pbr->Delete();
  EXPECT_EQ(bs_wi.en_eaRidesInExisting.Count(), 0);
  EXPECT_EQ(hfm.Get(), nullptr);
  EXPECT_EQ(pen->en_henBrain.Get(), nullptr);
}

TEST_F(BrainStates, ADeathScreamsUnlessCutOrSawnAndTakesTheFoeManager) {
  const struct {
    EDamageType dmt;
    BOOL bScream;
  } aCases[] = {{DMT_CUT, FALSE}, {DMT_SAWING, FALSE}, {DMT_BULLET, TRUE}, {DMT_EXPLOSION, TRUE}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.dmt);
    // A puppet looking for a foe within the scream's 25 m goes to look.
    CAicPuppet *penNear = NewPuppet(AIC_ALL, Vector3f(0, 0, 25));
    // Just past the limit, while the near puppet at exactly 25 still hears the scream.
    CAicPuppet *penFar = NewPuppet(AIC_ALL, Vector3f(0, 0, 25.1f));
    for (CAicPuppet *penListener : {penNear, penFar}) {
      penListener->en_fAllowedMovingRange = -1.0f;  // free to go and look
      // Puts the listener on the list of brains without a foe, from which the scream draws those
      // that react.
      bs_wi.RegisterBrainWithoutFoe(penListener->en_henBrain);
    }
    CAicPuppet *pen = NewPuppet(AIC_ALL);
    CAicBrain *pbr = BrainOf(pen);
    // Taken before the death, because afterwards the handle is what shows that the manager is
    // gone.
    const Handle<CFoeManagerEntity> hfm = pbr->en_henFoeManager;
    // Must be set before OnPuppetDied, which decides by it whether to scream.
    pen->en_dmtDeathDamageType = c.dmt;
    pbr->OnPuppetDied();
    EXPECT_EQ(pbr->en_bsState, BS_DEAD);
    EXPECT_EQ(pbr->en_ulExecutionAbilities, (ULONG)EAF_NONE);
    EXPECT_EQ(hfm.Get(), nullptr);
    // The comparison gives true or false, so one line covers both kinds of case: a bullet must
    // send the near puppet to look, a cut must not.
    EXPECT_EQ(BrainOf(penNear)->en_bsState == BS_EXAMINE_THREAT_SOUND, c.bScream);
    EXPECT_NE(BrainOf(penFar)->en_bsState, BS_EXAMINE_THREAT_SOUND);
    // Each case registers two new listeners, so those of this one must not stay on the list for
    // the next scream.
    bs_wi.en_eaBrainsWithoutFoe.Clear();
  }
}

TEST_F(BrainStates, ABrainReadFromBytesTakesItsStatesValuesAndADeadOneStaysDead) {
  const struct {
    const char *strCase;
    // Kept as plain numbers, so that the table can hold values no enumerator has, such as the
    // state 19.
    INDEX iState, iReason;
    BrainState bsRead;
  } aCases[] = {
    {"patrolling", BS_PATROLLING_MARKERS, MR_AREA, BS_PATROLLING_MARKERS},
    {"dead", BS_DEAD, MR_NONE, BS_DEAD},
    {"state past the last", 19, MR_AREA, BS_DEFAULT},
    {"invalid state", BS_INVALID, 6, BS_DEFAULT},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    // Never added to the world, so the loop deletes it itself once its bytes are written.
    CBrainEntity *pbr = new (mdTypeOf<CBrainEntity>()) CBrainEntity;
    // Assigned directly: no enter action runs, and an invalid state gets into the bytes unchanged.
    pbr->en_bsState = (BrainState)c.iState;
    pbr->en_mrMoverReason = (MoverReason)c.iReason;
    CStream strm;
    strm.CreateMemoryStream();
    CExceptionContext ec;
    mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CBrainEntity>(), pbr);
    ASSERT_FALSE(ec.HasException());
    mdDeleteObject(mdTypeOf<CBrainEntity>(), pbr);
    const std::string strBytes = fuzzStreamBytes(strm);
    // Points into strBytes, which must stay alive and unchanged until the last read in this pass.
    const uint8_t *pub = reinterpret_cast<const uint8_t *>(strBytes.data());
    // The caller owns the brain that was read, which is why it is deleted below.
    CBrainEntity *pbrRead = aiFuzzReadBrain(pub, strBytes.size());
    ASSERT_NE(pbrRead, nullptr);
    EXPECT_EQ(pbrRead->en_bsState, c.bsRead);
    // The reason is checked apart from the state. With state 19 the state falls back to BS_DEFAULT
    // while MR_AREA is kept; a reason above MR_LAST becomes MR_NONE.
    EXPECT_EQ(pbrRead->en_mrMoverReason, c.iReason <= MR_LAST ? (MoverReason)c.iReason : MR_NONE);
    mdDeleteObject(mdTypeOf<CBrainEntity>(), pbrRead);
    EXPECT_TRUE(aiFuzzBrain(pub, strBytes.size()));
  }
  // Bytes that hold no brain, and a cut-off one.
  const std::string strSeed = aiFuzzBrainSeed(BS_IDLE);
  // True is expected for unreadable bytes too, so the result doesn't say that a brain was read.
  EXPECT_TRUE(aiFuzzBrain(reinterpret_cast<const uint8_t *>("VIMO"), 4));
  // Half of a good brain's bytes, so the data ends partway through.
  EXPECT_TRUE(aiFuzzBrain(reinterpret_cast<const uint8_t *>(strSeed.data()), strSeed.size() / 2));
}
